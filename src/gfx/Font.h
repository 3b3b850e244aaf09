// Text drawing: bitmap fonts (.pgf glyph tables with a glyph image) and outline fonts described like GDI fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/Surface.h"
#include "util/Color.h"
#include "util/String.h"

namespace tb {

class Gf2D;
class TextRenderer;

// The arguments a GDI font is made from (the fields of LOGFONT), and its text colour.
struct FontDesc {
    string faceName = "Tahoma";
    int height = 16;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 222;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    Color textColor;
};

// A font in one of two modes. Bitmap: glyph rectangles per byte in a glyph image, drawn as keyed
// blits (key black); a Thai (TIS-620) font places its vowels and tone marks over their base
// letters, any other font (Windows-1252) advances by every byte, so "é" (233, a tone mark's byte in
// TIS-620) is a letter of its own. GDI: an outline face drawn in the text colour (platform
// TextRenderer), made on first use.
class Font {
public:
    // Largest glyph image area a .pgf may describe (a font image is a few hundred pixels a side).
    static constexpr long long kMaxGlyphImagePixels = 4096LL * 4096LL;

    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A .pgf: first tried as a text file naming a glyph file (FONTFILE) and image (IMGFILE) in a
    // BG or FG block, else read as the binary layout. 0 when the file cannot be opened or its
    // metrics are cut short (the font is then unchanged).
    int LoadPgf(const char* path);
    // The same over bytes already read; path names the file (its folder anchors the text form's names).
    int LoadPgfBytes(const char* path, const uint8_t* data, size_t size);
    // The binary layout from bytes (no text attempt). 0 when the metrics are cut short.
    int LoadPgfMemory(const uint8_t* data, size_t size);
    // Replaces the glyph image by a coloured one of the same layout (glyph colour white, key black).
    int LoadGlyphImage(const char* path);
    // GDI mode from a description; the face is made on first use.
    int CreateGdi(const FontDesc& desc);

    // Integer position straight into a surface (no origin, no clip).
    int DrawText(Surface& target, int x, int y, const char* text, int useAlpha = 0, float alpha = 1.0f);
    // Through the display device: its origin is added and its clip applies.
    int DrawTextClipped(Gf2D& device, float x, float y, const char* text, int useAlpha = 0, float alpha = 1.0f);
    int GetTextWidth(const char* text);
    int GetTextHeight(const char* text);

    // One glyph through the device (origin and clip) / straight into a surface's GC.
    virtual int DrawGlyph(Gf2D& device, uint8_t ch, float x, float y, int useAlpha, float alpha);
    virtual int DrawGlyph(Surface& target, uint8_t ch, int x, int y, int useAlpha, float alpha);

    bool IsGdi() const { return gdiMode != 0; }
    const FontDesc& Desc() const { return desc; }
    // The line step of bitmap text.
    int LineStep() const { return glyphHeight[0]; }
    // A Thai font: its .pgf gives the tone marks a shift. Fonts without one (the game's own, all
    // Windows-1252) lay every byte out as a letter.
    bool PlacesThaiMarks() const { return markShiftX != 0 || markShiftY != 0; }

    // Bitmap metrics as read from the .pgf.
    Surface glyphs;
    string faceName;
    int lineHeight = 0;
    int metricA = 0;
    int metricB = 0;
    int markShiftX = 0;
    int markShiftY = 0;
    int glyphX[256] = {};
    int glyphY[256] = {};
    int glyphWidth[256] = {};
    int glyphHeight[256] = {};
    Color glyphColor = Color(0xFFFFFF);
    Color glyphKey = Color(0x000000);
    int gdiMode = 0;

protected:
    // Lays bitmap text out from (x0, y0), calling draw(ch, x, y) for every glyph that is drawn.
    template <typename DrawFn>
    void LayoutBitmap(long long x0, long long y0, const char* text, DrawFn draw) const;
    TextRenderer* Renderer();

private:
    int ReadTextForm(const char* path, const uint8_t* data, size_t size);
    int LoadPgfBinaryFile(const char* path);
    int DrawGdi(uint16_t* pixels, int width, int height, int pitch, int x, int y, const char* text, int clipLeft,
                int clipTop, int clipRight, int clipBottom);

    FontDesc desc;
    std::unique_ptr<TextRenderer> m_renderer;
    bool m_rendererTried = false;
};

} // namespace tb
