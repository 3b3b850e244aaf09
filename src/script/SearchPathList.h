// Search paths for script files: directories tried, last to first, when a file is not found as named.
#pragma once

#include <cstddef>

#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

// Sorted by the upper-cased directory; each directory is stored as written, ending with "\".
class SearchPathList {
public:
    // Adds a directory (a trailing "\" is appended when missing). 0 for an empty directory or one
    // already present in any letter case.
    int Add(const char* directory);
    void Clear();
    size_t Count() const { return m_entries.size(); }
    // The directory as stored (with its trailing backslash).
    const string& Directory(size_t index) const { return m_entries[index].directory; }
    const string& Key(size_t index) const { return m_entries[index].key; }

private:
    struct Entry {
        string key;
        string directory;
    };
    GrowArray<Entry> m_entries;
};

} // namespace tb
