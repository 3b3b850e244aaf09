/*
 * Keeps heap-allocated entries sorted by key, each with a reference count and the Surface loaded
 * for it. Acquire finds or inserts by binary search and loads only new keys; Release erases an
 * entry when its count reaches zero.
 */
#include "gfx/PictureCache.h"

#include "gfx/Surface.h"
#include "util/SortedNames.h"

namespace tb {

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

long PictureCache::IndexOf(const string& key) const {
    return FindSortedName(m_entries.size(), key.c_str(),
                          [this](size_t i) { return m_entries[i]->key.c_str(); });
}

size_t PictureCache::Bytes() const {
    size_t bytes = 0;
    // Pixels count two bytes each and alpha one byte each; failed entries have no surface and add
    // nothing.
    for (const auto& e : m_entries)
        if (e->surface) bytes += e->surface->image.pixels.size() * sizeof(uint16_t) + e->surface->image.alpha.size();
    return bytes;
}

int PictureCache::Acquire(const string& key, Surface** surface) {
    if (surface) *surface = nullptr;
    const long found = IndexOf(key);
    if (found >= 0) {
        Entry& e = *m_entries[size_t(found)];
        ++e.refs;
        if (surface) *surface = e.surface.get();
        return 1;
    }
    const size_t at = SortedInsertPosition(m_entries.size(), key.c_str(),
                                           [this](size_t i) { return m_entries[i]->key.c_str(); });
    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->refs = 1;
    entry->surface = std::make_unique<Surface>();
    // Entries are held by unique_ptr, so e still points at this Entry after the insert moves the
    // array's elements.
    Entry* e = entry.get();
    m_entries.insert(at, std::move(entry));
    // At 1/373 per entry, the tenth entry reports about 0.027.
    if (m_observer) m_observer(float(m_entries.size()) * kProgressPerEntry);

    // The observer may have drawn frames; the entry stays where it was inserted.
    const int loaded = m_loader ? m_loader(*e->surface, key.c_str()) : e->surface->LoadFromFile(key.c_str());
    if (!loaded) {
        // The entry keeps its reference with a null surface, so a later Acquire of this key
        // returns 1 without loading the file again.
        e->surface.reset();
        return 0;
    }
    if (surface) *surface = e->surface.get();
    return 1;
}

int PictureCache::Release(const string& key) {
    const long index = IndexOf(key);
    if (index < 0) return 0;
    // Erasing destroys the unique_ptr, which frees the Entry and its Surface together.
    if (--m_entries[size_t(index)]->refs <= 0) m_entries.erase(size_t(index));
    return 1;
}

Surface* PictureCache::Find(const string& key) const {
    const long index = IndexOf(key);
    return index >= 0 ? m_entries[size_t(index)]->surface.get() : nullptr;
}

int PictureCache::RefCount(const string& key) const {
    const long index = IndexOf(key);
    return index >= 0 ? m_entries[size_t(index)]->refs : 0;
}

void PictureCache::Clear() { m_entries.clear(); }

} // namespace tb
