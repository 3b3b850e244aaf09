/*
 * Builds and holds the single set of GUI resources: four built-in fonts sharing one glyph layout,
 * a white copy of each, the UIK sprite collection backed by a picture cache, and the font
 * definitions. Load always starts from Release, so a second call replaces everything rather than
 * adding to it.
 */
#include "uik/UikResources.h"

#include "gfx/Sprite.h"
#include "util/Log.h"

namespace tb {

const char* const UikResources::kBuiltinImages[kBuiltinFontCount] = {
    "UIK\\Data\\Tahoma_16.gif",
    "UIK\\Data\\Tahoma_16W.gif",
    "UIK\\Data\\Tahoma_16B.gif",
    "UIK\\Data\\Tahoma_16Blue.gif",
};

namespace {

// out becomes glyphs with every pixel that is not the key white and the key pixels black.
void PaintGlyphsWhite(const Surface& glyphs, Color key, Surface& out) {
    // An empty source or a failed Create returns before any pixel is written.
    if (glyphs.width < 1 || glyphs.height < 1 || !out.Create(glyphs.width, glyphs.height)) return;
    const uint16_t keyPixel = key.ToPixel();
    const uint16_t white = Color(0xFFFFFF).ToPixel(), black = Color(0).ToPixel();
    for (int y = 0; y < glyphs.height; ++y) {
        const uint16_t* from = glyphs.image.Row(y);
        uint16_t* to = out.image.Row(y);
        // Pixels are compared as raw 16-bit values, so only an exact key match turns black.
        for (int x = 0; x < glyphs.width; ++x) to[x] = from[x] == keyPixel ? black : white;
    }
}

} // namespace

UikResources& UikResources::Get() {
    static UikResources resources;
    return resources;
}

UikResources::UikResources()
    : m_cache(std::make_unique<PictureCache>()),
      m_collection(std::make_unique<SpriteCollection>(m_cache.get())),
      m_fonts(std::make_unique<FontDefine>()) {}

int UikResources::Load() {
    Release();
    for (int type = 0; type < kBuiltinFontCount; ++type) {
        auto font = std::make_unique<Font>();
        // A failed layout stops the loop, so this type and every later one keep a null font.
        if (!font->LoadPgf(kBuiltinLayout)) {
            ReportError(string("Error : Can not load font ") + kBuiltinLayout + " in UikResources::Load");
            break;
        }
        // A missing colour variant keeps the layout's own white-on-black glyphs.
        font->LoadGlyphImage(kBuiltinImages[type]);
        auto white = std::make_unique<Font>();
        if (white->LoadPgf(kBuiltinLayout)) {
            // The white copy reuses the loaded glyphs and key, so its shapes follow whichever
            // glyph image took effect.
            PaintGlyphsWhite(font->glyphs, font->glyphKey, white->glyphs);
            m_builtinWhite[type] = std::move(white);
        }
        m_builtin[type] = std::move(font);
    }
    // Only the collection decides the result; a missing font or definitions file is logged, but
    // Load still returns 1 if the collection loaded.
    m_loaded = m_collection->LoadFromFile(kCollectionFile) ? 1 : 0;
    if (!m_fonts->Load(FontDefine::kDefaultPath))
        ReportError(string("Error : Can not load font definitions ") + FontDefine::kDefaultPath + " in UikResources::Load");
    return m_loaded;
}

void UikResources::Release() {
    // The collection is cleared before the cache whose pictures it uses.
    m_collection->Clear();
    m_cache->Clear();
    for (auto& font : m_builtin) font.reset();
    for (auto& font : m_builtinWhite) font.reset();
    m_fonts->Clear();
    m_loaded = 0;
}

const Sprite* UikResources::Find(const char* key) const {
    if (!key || m_collection->Count() == 0) return nullptr;
    return m_collection->Find(string(key));
}

} // namespace tb

namespace tb {

Font* UikResources::BuiltinFont(int type, bool white) {
    if (type < 0 || type >= kBuiltinFontCount) type = 0;
    return (white ? m_builtinWhite[type] : m_builtin[type]).get();
}

} // namespace tb
