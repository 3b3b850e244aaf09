/*
 * Keeps functions in two parallel arrays, each sorted by the upper-cased name. Define inserts into
 * both at each one's sorted position, Find searches each separately, and Clear empties both.
 */
#include "script/FunctionTable.h"

#include "util/SortedNames.h"

namespace tb {

int FunctionTable::Define(const string& name, const string& parameters, const string& body) {
    const string key = name.Upper();
    auto paramName = [this](size_t i) { return m_parameters[i].key.c_str(); };
    auto bodyName = [this](size_t i) { return m_bodies[i].key.c_str(); };
    // The duplicate test ignores letter case: after Abc is defined, defining ABC returns 0.
    if (FindSortedName(m_parameters.size(), key.c_str(), paramName) >= 0) return 0;
    m_parameters.insert(SortedInsertPosition(m_parameters.size(), key.c_str(), paramName), Entry{key, parameters});
    m_bodies.insert(SortedInsertPosition(m_bodies.size(), key.c_str(), bodyName), Entry{key, body});
    return 1;
}

int FunctionTable::Find(const string& name, string* parameters, string* body) const {
    const string key = name.Upper();
    const long p = FindSortedName(m_parameters.size(), key.c_str(),
                                  [this](size_t i) { return m_parameters[i].key.c_str(); });
    if (p < 0) return 0;
    const long b = FindSortedName(m_bodies.size(), key.c_str(),
                                  [this](size_t i) { return m_bodies[i].key.c_str(); });
    if (b < 0) return 0;
    // Null outputs are skipped, which lets Contains test a name alone.
    if (parameters) *parameters = m_parameters[size_t(p)].value;
    if (body) *body = m_bodies[size_t(b)].value;
    return 1;
}

void FunctionTable::Clear() {
    m_parameters.clear();
    m_bodies.clear();
}

} // namespace tb
