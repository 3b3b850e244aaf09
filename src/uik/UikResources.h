// The GUI framework's shared resources: the UIK sprite collection and the fonts, created once.
#pragma once

#include <memory>

#include "gfx/Font.h"
#include "gfx/PictureCache.h"
#include "gfx/SpriteCollection.h"
#include "uik/FontDefine.h"

namespace tb {

class UikResources {
public:
    static constexpr const char* kCollectionFile = "UIK\\Data\\UIK_Alpha.gan";
    static constexpr const char* kBuiltinLayout = "UIK\\Data\\Tahoma_16.pgf";
    static constexpr int kBuiltinFontCount = 4;
    // The glyph images of the built-in font types 0 to 3.
    static const char* const kBuiltinImages[kBuiltinFontCount];

    // The process-wide set.
    static UikResources& Get();

    // Loads the four built-in fonts, the collection and the font definitions. Missing files are logged; widgets then
    // skip the pictures they cannot find and text falls back to a fixed measure. Returns 1 when
    // the collection loaded.
    int Load();
    // Frees everything (at shutdown, or before a test loads another set).
    void Release();
    int IsLoaded() const { return m_loaded; }

    // The widget picture of that key, or null.
    const Sprite* Find(const char* key) const;
    SpriteCollection& Collection() { return *m_collection; }
    // A built-in font (a type outside 0..3 gives type 0); null when its files did not load. The
    // white form has the same glyph shapes with every glyph pixel white: the windows' own text
    // (their built-in font text) is white whatever colour the type's glyph image has.
    Font* BuiltinFont(int type, bool white = false);
    // The font definitions ("UIK\Data\Font\FontDefine.txt").
    FontDefine& Fonts() { return *m_fonts; }

private:
    UikResources();

    // The cache is declared first so that it outlives the collection's pictures.
    std::unique_ptr<PictureCache> m_cache;
    std::unique_ptr<SpriteCollection> m_collection;
    std::unique_ptr<Font> m_builtin[kBuiltinFontCount];
    std::unique_ptr<Font> m_builtinWhite[kBuiltinFontCount];
    std::unique_ptr<FontDefine> m_fonts;
    int m_loaded = 0;
};

} // namespace tb
