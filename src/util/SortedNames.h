// Binary search and insertion point over arrays sorted by name (scenes, pictures, sprites, fonts).
#pragma once

#include <cstddef>

#include "util/String.h"

namespace tb {

// Searches entries [0, count) whose names, read through nameOf(i), are sorted in signed-char byte
// order. Returns the index of the entry equal to name, or -1. The narrowing is the registries' own
// (hi = mid - 1 / lo = mid + 1, then lo and hi tested), so lookups and insertions agree.
template <typename NameOf>
long FindSortedName(size_t count, const char* name, NameOf nameOf) {
    if (count == 0) return -1;
    long lo = 0;
    long hi = long(count) - 1;
    while (hi - lo > 1) {
        const long mid = (lo + hi) / 2;
        const int c = string::Compare(name, nameOf(size_t(mid)));
        if (c == 0) return mid;
        if (c < 0) hi = mid - 1;
        else lo = mid + 1;
    }
    if (lo >= 0 && lo < long(count) && string::Compare(name, nameOf(size_t(lo))) == 0) return lo;
    if (hi >= 0 && hi < long(count) && string::Compare(name, nameOf(size_t(hi))) == 0) return hi;
    return -1;
}

// Where a new name goes so the array stays sorted (the caller has rejected duplicates already).
template <typename NameOf>
size_t SortedInsertPosition(size_t count, const char* name, NameOf nameOf) {
    if (count == 0) return 0;
    long lo = 0;
    long hi = long(count) - 1;
    while (hi - lo > 1) {
        const long mid = (lo + hi) / 2;
        if (string::Compare(name, nameOf(size_t(mid))) < 0) hi = mid - 1;
        else lo = mid + 1;
    }
    if (lo < 0) lo = 0;
    if (hi < lo) hi = lo;
    if (hi >= long(count)) hi = long(count) - 1;
    if (string::Compare(name, nameOf(size_t(lo))) < 0) return size_t(lo);
    if (string::Compare(name, nameOf(size_t(hi))) <= 0) return size_t(hi);
    return size_t(hi) + 1;
}

} // namespace tb
