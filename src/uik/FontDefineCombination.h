// One font combination of the font definitions: a background and a foreground layer, each at its own offset.
#pragma once

#include <memory>

#include "gfx/Font.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class Gf2D;
class Surface;
class TokenStream;

// Each layer is a bitmap font (glyph file and image, shared through the FontCache) or an outline
// font from a SYSTEMFONT block (owned here). Drawing draws the background layer, then the
// foreground layer over it.
class FontCombination {
public:
    // The font file of a layer that is an outline font.
    static constexpr const char* kSystemFont = "SYSTEMFONT";

    FontCombination();
    ~FontCombination();
    FontCombination(const FontCombination&) = delete;
    FontCombination& operator=(const FontCombination&) = delete;

    // Reads a body at the cursor: skips to "{", then BG / FG layer blocks up to the matching "}".
    // File names are taken relative to folder. Leaves the cursor after the body.
    int ReadBody(TokenStream& tokens, const string& folder);
    // Takes the layers' fonts (cache or outline); 0 (invalid) when neither layer names a font file.
    int LoadFonts();
    // A combination kept in a file of its own: the first body in it.
    int LoadFromFile(const char* path);

    // Background at (x, y) + its offset, then foreground at (x, y) + its offset, through the device.
    int Draw(Gf2D& device, float x, float y, const char* text, int useAlpha = 0, float alpha = 1.0f);
    // The same straight into a surface.
    int DrawOnSurface(Surface& target, int x, int y, const char* text, int useAlpha = 0, float alpha = 1.0f);
    // Measures of the foreground font (the background one when there is no foreground).
    int GetTextWidth(const char* text);
    int GetTextHeight(const char* text);

    Font* fgFont = nullptr;
    Font* bgFont = nullptr;
    string fgFontFile, bgFontFile, fgImageFile, bgImageFile;
    Vec2 fgOffset, bgOffset;
    int valid = 0;

private:
    void ReadLayer(TokenStream& tokens, const string& folder, bool foreground);
    Font* MainFont() const { return fgFont ? fgFont : bgFont; }

    std::unique_ptr<Font> m_fgSystem;
    std::unique_ptr<Font> m_bgSystem;
};

// Reads the SYSTEMFONT block at or after the cursor into desc: skips to the word SYSTEMFONT (0 when
// it is absent) and its "{", then reads keys up to "}". Symbolic values (FW_BOLD...) are looked up
// case-insensitively. Leaves the cursor after the block.
int ReadSystemFontBlock(TokenStream& tokens, FontDesc& desc);
// The value of a GDI constant name for a key (WEIGHT, CHARSET, OUTPUTPRECISION, CLIPPRECISION,
// QUALITY, PITCHANDFAMILY); false when the name is not in that key's map.
bool LookUpFontSymbol(const string& key, const string& name, int& value);

} // namespace tb
