// Sorted sets of upper-cased names: the guards that keep files and functions from running inside themselves.
#pragma once

#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

class NameSet {
public:
    bool Contains(const string& name) const;
    // 0 when the name is present already.
    int Insert(const string& name);
    int Remove(const string& name);
    void Clear() { m_names.clear(); }
    size_t Count() const { return m_names.size(); }

private:
    GrowArray<string> m_names;
};

// One spelling per file for a game path ("a.cs", ".\A.CS" and "x\..\a.cs" agree when they name the
// same file), so guards keyed by it also catch a file reached under another spelling. A path that
// does not resolve gives its upper-cased text.
string FileIdentity(const string& gamePath);

// Holds a name in a set for the lifetime of the object (inserted only when it was absent).
class NameSetEntry {
public:
    NameSetEntry(NameSet& set, const string& name) : m_set(set), m_name(name), m_held(set.Insert(name) != 0) {}
    ~NameSetEntry() { if (m_held) m_set.Remove(m_name); }
    NameSetEntry(const NameSetEntry&) = delete;
    NameSetEntry& operator=(const NameSetEntry&) = delete;
    bool Held() const { return m_held; }

private:
    NameSet& m_set;
    string m_name;
    bool m_held;
};

} // namespace tb
