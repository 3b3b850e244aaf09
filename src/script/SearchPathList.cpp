/*
 * Keeps directories sorted by an upper-cased copy, so a directory already added in any letter case
 * is refused.
 */
#include "script/SearchPathList.h"

#include "util/SortedNames.h"

namespace tb {

int SearchPathList::Add(const char* directory) {
    string dir(directory);
    if (dir.empty()) return 0;
    // The backslash is added before the key is made, so "a" and "a\" are the same entry.
    if (dir[dir.length() - 1] != '\\') dir += '\\';
    const string key = dir.Upper();
    auto nameOf = [this](size_t i) { return m_entries[i].key.c_str(); };
    if (FindSortedName(m_entries.size(), key.c_str(), nameOf) >= 0) return 0;
    const size_t at = SortedInsertPosition(m_entries.size(), key.c_str(), nameOf);
    m_entries.insert(at, Entry{key, dir});
    return 1;
}

void SearchPathList::Clear() { m_entries.clear(); }

} // namespace tb
