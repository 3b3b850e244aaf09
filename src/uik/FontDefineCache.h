// The process-wide cache of bitmap fonts named by font definitions, keyed by glyph file and image.
#pragma once

#include <cstddef>
#include <memory>

#include "gfx/Font.h"
#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

// Bitmap fonts are shared by every combination that names the same glyph file and image; they
// live until Clear (at shutdown).
class FontCache {
public:
    // The font for (glyph file, image file), loaded on a miss; null when it cannot be loaded.
    static Font* Get(const string& fontFile, const string& imageFile);
    static size_t Count();
    static void Clear();
    // "FONTFILE_IMAGEFILE", both upper-cased.
    static string Key(const string& fontFile, const string& imageFile);

private:
    struct Entry {
        string key;
        std::unique_ptr<Font> font;
    };
    static GrowArray<Entry>& Entries();
};

} // namespace tb
