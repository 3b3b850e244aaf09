/*
 * Keeps loaded bitmap fonts in one static array sorted by key. A font is loaded on its first
 * request, and later requests get the same pointer.
 */
#include "uik/FontDefineCache.h"

#include "util/SortedNames.h"

namespace tb {

GrowArray<FontCache::Entry>& FontCache::Entries() {
    static GrowArray<Entry> entries;
    return entries;
}

// Example: ("a.pgf", "") gives "A.PGF_", so a font without an image has its own key.
string FontCache::Key(const string& fontFile, const string& imageFile) {
    return fontFile.Upper() + "_" + imageFile.Upper();
}

Font* FontCache::Get(const string& fontFile, const string& imageFile) {
    GrowArray<Entry>& entries = Entries();
    const string key = Key(fontFile, imageFile);
    auto nameOf = [&entries](size_t i) { return entries[i].key.c_str(); };
    const long at = FindSortedName(entries.size(), key.c_str(), nameOf);
    if (at >= 0) return entries[size_t(at)].font.get();
    auto font = std::make_unique<Font>();
    // Failed loads are not stored, so the next request for the same pair tries again.
    if (!font->LoadPgf(fontFile.c_str())) return nullptr;
    if (!imageFile.empty() && !font->LoadGlyphImage(imageFile.c_str())) return nullptr;
    Font* result = font.get();
    entries.insert(SortedInsertPosition(entries.size(), key.c_str(), nameOf), Entry{key, std::move(font)});
    return result;
}

size_t FontCache::Count() { return Entries().size(); }

void FontCache::Clear() { Entries().clear(); }

} // namespace tb
