/*
 * Keeps a sorted, duplicate-free array of names, using the shared sorted-name search for lookups
 * and insertion points, and maps game paths to one canonical spelling per file.
 */
#include "util/NameSet.h"

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"
#include "util/SortedNames.h"

namespace tb {

bool NameSet::Contains(const string& name) const {
    return FindSortedName(m_names.size(), name.c_str(), [this](size_t i) { return m_names[i].c_str(); }) >= 0;
}

int NameSet::Insert(const string& name) {
    auto nameOf = [this](size_t i) { return m_names[i].c_str(); };
    // Duplicates are refused before the insertion point is computed, as SortedInsertPosition
    // requires.
    if (FindSortedName(m_names.size(), name.c_str(), nameOf) >= 0) return 0;
    m_names.insert(SortedInsertPosition(m_names.size(), name.c_str(), nameOf), name);
    return 1;
}

string FileIdentity(const string& gamePath) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so dot
    // segments collapse even for a missing file.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(fs::HostPath(gamePath.c_str()), ec);
    // On error the upper-cased game path is used instead.
    if (ec || canonical.empty()) return gamePath.Upper();
    return string(canonical.string());
}

int NameSet::Remove(const string& name) {
    const long at = FindSortedName(m_names.size(), name.c_str(), [this](size_t i) { return m_names[i].c_str(); });
    if (at < 0) return 0;
    m_names.erase(size_t(at));
    return 1;
}

} // namespace tb
