// User-defined functions of the command language: parameter lists and bodies by upper-cased name.
#pragma once

#include <cstddef>

#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

// Two tables sorted by the upper-cased function name: the parameter names (upper-cased, joined by
// single blanks) and the body text. The first definition of a name wins.
class FunctionTable {
public:
    // 0 when a function of that name exists already (the old definition stays).
    int Define(const string& name, const string& parameters, const string& body);
    // Both outputs set and 1 when the (upper-cased) name is defined.
    int Find(const string& name, string* parameters, string* body) const;
    bool Contains(const string& name) const { return Find(name, nullptr, nullptr) != 0; }
    void Clear();
    size_t Count() const { return m_parameters.size(); }

private:
    struct Entry {
        string key;
        string value;
    };
    GrowArray<Entry> m_parameters;
    GrowArray<Entry> m_bodies;
};

} // namespace tb
