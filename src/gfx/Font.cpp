/*
 * Loads fonts from .pgf data and draws or measures text in bitmap or GDI mode. A .pgf is either a
 * text form naming a binary glyph file and an image, or the binary layout itself. Loading fills
 * the public metric tables and the glyph surface, and bitmap drawing runs LayoutBitmap, which
 * walks the bytes and hands each glyph position to a lambda that blits through the device or a
 * surface's GC. GDI mode skips the tables and passes each line to a TextRenderer built on first
 * draw or measure and dropped whenever CreateGdi installs a new description. LoadPgfMemory clears
 * gdiMode, so the last load decides the mode.
 */
#include "gfx/Font.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/Gf2D.h"
#include "platform/TextRenderer.h"
#include "util/FileReader.h"
#include "util/Log.h"
#include "util/TokenStream.h"

namespace tb {
namespace {

// TIS-620 classes used to place Thai vowels and tone marks over their base letters.
bool IsTallConsonant(int c) { return c == 187 || c == 189 || c == 191 || c == 204; }
bool IsUpperVowel(int c) { return c == 209 || c == 211 || (c >= 212 && c <= 215); }
bool IsToneMark(int c) { return c >= 231 && c <= 236; }
bool IsLowerVowel(int c) { return c == 216 || c == 217; }
bool IsNonAdvancing(int c) { return c == 209 || (c >= 212 && c <= 218) || (c >= 231 && c <= 238); }
bool IsShiftedLeft(int c) { return c == 209 || (c >= 211 && c <= 218) || (c >= 231 && c <= 238); }

// Positions far outside any surface are not drawn (and never overflow an int).
bool InDrawRange(long long v) { return v > -(1LL << 30) && v < (1LL << 30); }

// Everything up to and including the last separator of a game path.
string FolderOf(const char* path) {
    const string p(path ? path : "");
    // i-- > 0 visits the last index down to 0 and stops without underflow on an empty path;
    // "data\fonts\a.pgf" gives "data\fonts\", a bare name gives "".
    for (size_t i = p.length(); i-- > 0;)
        if (p[i] == '\\' || p[i] == '/') return p.mid(0, i + 1);
    return string();
}

// Cuts the glyph rectangle to the glyph image; the destination moves by what was cut on the left/top.
bool CutToImage(const Surface& image, int& sx, int& sy, int& w, int& h, int& offX, int& offY) {
    // Computed in long long so sx + w cannot overflow. Example: sx = -3, w = 10 on a 100-wide
    // image gives offX = 3, sx = 0, w = 7, so the 7 visible columns land 3 pixels further right.
    long long x0 = sx, y0 = sy, x1 = (long long)sx + w, y1 = (long long)sy + h;
    offX = offY = 0;
    if (x0 < 0) { offX = int(-x0); x0 = 0; }
    if (y0 < 0) { offY = int(std::min(-y0, (long long)INT_MAX)); y0 = 0; }
    if (x1 > image.width) x1 = image.width;
    if (y1 > image.height) y1 = image.height;
    // A rectangle wholly outside the image, or of zero or negative size, yields false and the
    // caller draws nothing.
    if (x1 <= x0 || y1 <= y0) return false;
    sx = int(x0);
    sy = int(y0);
    w = int(x1 - x0);
    h = int(y1 - y0);
    return true;
}

} // namespace

Font::Font() = default;
Font::~Font() = default;

template <typename DrawFn>
void Font::LayoutBitmap(long long x0, long long y0, const char* text, DrawFn draw) const {
    if (!text) return;
    long long x = x0, y = y0;
    // Both start at a byte in none of the mark classes, so the first bytes of the text get no
    // context shifts.
    int prev = 'a', prevPrev = 'a';
    // The width of glyph 161 is the extra left shift given to every byte in the shifted-left
    // class.
    const int shift = glyphWidth[161];
    const bool thai = PlacesThaiMarks();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const int ch = *p;
        // p[1] is at most the terminator, so looking one byte ahead stays inside the string.
        const int next = p[1];
        if (!thai) {
            // Windows-1252: every byte is a letter of its own ("é" is 233, a Thai tone mark's byte).
            if (ch != ' ') draw(ch, x, y);
            if (ch == '\n') {
                x = x0;
                y += glyphHeight[0];
            } else {
                x += glyphWidth[ch];
            }
            continue;
        }
        // Offsets accumulate. Example: a tone mark after an upper vowel that follows a tall
        // consonant gets dy = -markShiftY from the vowel, dx = -markShiftX from the consonant two
        // back, and -shift from the shifted-left class; with markShiftX = 2, markShiftY = 4 and
        // glyph 161 width 3 that is (-5, -4).
        long long dx = 0, dy = 0;
        if (IsTallConsonant(prev)) {
            if (IsUpperVowel(ch)) dx = -markShiftX;
            else if (IsToneMark(ch)) dx = -markShiftX;
        }
        if (IsUpperVowel(prev) && IsToneMark(ch)) dy = -markShiftY;
        // Stacks with the rule above: a tone mark that both follows an upper vowel and precedes
        // byte 211 rises by 2 x markShiftY.
        if (next == 211 && IsToneMark(ch)) dy -= markShiftY;
        if (IsTallConsonant(prevPrev) && (IsUpperVowel(prev) || IsLowerVowel(prev)) && IsToneMark(ch))
            dx -= markShiftX;
        if (IsShiftedLeft(ch)) dx -= shift;
        if (ch != ' ') draw(ch, x + dx, y + dy);
        if (ch == '\n') {
            x = x0;
            y += glyphHeight[0];
        } else if (IsNonAdvancing(ch)) {
            // stays over the letter before it
        } else if (ch == 211) {
            draw(210, x, y);
            x += glyphWidth[210];
        } else {
            x += glyphWidth[ch];
        }
        // A newline also becomes prev, so marks at the start of a line see no tall consonant
        // before them.
        prevPrev = prev;
        prev = ch;
    }
}

int Font::LoadPgf(const char* path) {
    FileReader reader;
    if (!path || !reader.Open(path)) {
        ReportError(string("Error : Can not open file in Font::LoadPgf: ") + (path ? path : ""));
        return 0;
    }
    return LoadPgfBytes(path, reader.Data(), reader.Size());
}

int Font::LoadPgfBytes(const char* path, const uint8_t* data, size_t size) {
    // The text form is tried first; when it names no usable FONTFILE, or its glyph file fails to
    // load, the same bytes are parsed as the binary layout.
    if (ReadTextForm(path, data, size)) return 1;
    if (!LoadPgfMemory(data, size)) {
        ReportError(string("Error : Invalid file in Font::LoadPgf: ") + (path ? path : ""));
        return 0;
    }
    return 1;
}

// Goes straight to the binary layout, so a text form that names another text file cannot recurse.
int Font::LoadPgfBinaryFile(const char* path) {
    FileReader reader;
    if (!reader.Open(path)) return 0;
    return LoadPgfMemory(reader.Data(), reader.Size());
}

// The text form: a combination body whose BG or FG block names the glyph file and image. The
// foreground layer is preferred; names are relative to this file's folder.
int Font::ReadTextForm(const char* path, const uint8_t* data, size_t size) {
    if (!data || size == 0) return 0;
    // A copy with one trailing NUL byte, so the input bytes need not be terminated.
    std::vector<char> text(size + 1, '\0');
    std::memcpy(text.data(), data, size);
    TokenStream tokens;
    tokens.Tokenize(text.data(), size);
    string fontFile[2], imageFile[2]; // 0 background, 1 foreground
    // Names before any BG or FG word count as foreground; per layer the first FONTFILE and first
    // IMGFILE stay and later ones are ignored.
    int layer = 1;
    do {
        const string word = tokens.UpperTokenAt(0);
        if (word == "BG") layer = 0;
        else if (word == "FG") layer = 1;
        string value;
        if (fontFile[layer].empty() && tokens.ReadNamedString("FONTFILE", value)) fontFile[layer] = value;
        else if (imageFile[layer].empty() && tokens.ReadNamedString("IMGFILE", value)) imageFile[layer] = value;
    } while (!tokens.Seek(1, 1));
    // Foreground wins whenever it names a font file, and its image then comes only from the
    // foreground: a BG block with both names and an FG block with only FONTFILE load FG's glyph
    // file and no separate image.
    const int use = !fontFile[1].empty() ? 1 : 0;
    if (fontFile[use].empty()) return 0;
    const string folder = FolderOf(path);
    if (!LoadPgfBinaryFile((folder + fontFile[use]).c_str())) return 0;
    // An image that fails to load is reported, but the font still counts as loaded.
    if (!imageFile[use].empty()) LoadGlyphImage((folder + imageFile[use]).c_str());
    return 1;
}

int Font::LoadPgfMemory(const uint8_t* data, size_t size) {
    FileReader r;
    if (!data || !r.OpenMemory(data, size)) return 0;
    // Layout: int32 name length and name bytes, five int32 metrics, four tables of 256 int32 (x,
    // y, width, height per byte), int32 image width and height, then the run-length image.
    int32_t nameLength = 0;
    if (!r.ReadI32(nameLength)) return 0;
    string name;
    if (nameLength > 0) {
        // A length beyond the remaining bytes fails before allocating; zero or negative gives an
        // empty name.
        if (size_t(nameLength) > r.Remaining()) return 0;
        std::vector<char> bytes(size_t(nameLength), '\0');
        r.Read(bytes.data(), bytes.size());
        name = string(bytes.data(), bytes.size());
    }
    int32_t head[5];
    for (int32_t& v : head)
        if (!r.ReadI32(v)) return 0;
    int32_t tables[4][256];
    for (auto& table : tables)
        for (int32_t& v : table)
            if (!r.ReadI32(v)) return 0;
    int32_t w = 0, h = 0;
    if (!r.ReadI32(w) || !r.ReadI32(h)) return 0;

    // Nothing is stored until every field through the image size has been read, so a cut-short
    // file leaves the font unchanged and returns 0.
    faceName = name;
    lineHeight = head[0];
    metricA = head[1];
    metricB = head[2];
    markShiftX = head[3];
    markShiftY = head[4];
    for (int i = 0; i < 256; ++i) {
        glyphX[i] = tables[0][i];
        glyphY[i] = tables[1][i];
        glyphWidth[i] = tables[2][i];
        glyphHeight[i] = tables[3][i];
    }
    // Any binary load leaves GDI mode and releases the previous glyph image, even when no new
    // image follows.
    gdiMode = 0;
    glyphs.Release();
    if (w == 0 || h == 0) return 1; // a font without image: text draws nothing
    // Sizes out of range are reported, but 1 is still returned: the metrics stay loaded with an
    // empty glyph image, as they do when Create fails.
    if (w < 0 || h < 0 || w > kMaxImageSide || h > kMaxImageSide || (long long)w * h > kMaxGlyphImagePixels) {
        ReportError("Error : Invalid glyph image size in Font::LoadPgf");
        return 1;
    }
    if (!glyphs.Create(w, h)) return 1;
    glyphs.image.Clear(Color(0));
    // Alternating runs over the pixels in row order, black first; a length byte of 0 is followed
    // by an int32 length.
    const long long total = (long long)w * h;
    // Example: bytes 3, 2 on a 5-pixel image give 3 black then 2 white pixels; a 0 byte followed
    // by int32 300 is one run of 300. Black needs no writes after the Clear.
    long long pos = 0;
    bool white = false;
    uint16_t* pixels = glyphs.image.Pixels();
    while (pos < total) {
        uint8_t c = 0;
        if (!r.ReadU8(c)) break;
        long long length = c;
        if (c == 0) {
            int32_t wide = 0;
            if (!r.ReadI32(wide)) break;
            // A negative wide length stops decoding; a wide length of 0 just switches colour.
            if (wide < 0) break;
            length = wide;
        }
        // A run past the end is cut to the pixels left, so a long run cannot write outside the
        // image.
        length = std::min(length, total - pos);
        if (white) std::fill(pixels + pos, pixels + pos + length, uint16_t(0xFFFF));
        pos += length;
        white = !white;
    }
    // A cut-short image is reported but still loads, with the undecoded rest black.
    if (pos < total) ReportError("Error : Glyph image cut short in Font::LoadPgf");
    return 1;
}

int Font::LoadGlyphImage(const char* path) {
    // Colour and key are reset before the load, so they hold even when it fails.
    glyphColor = Color(0xFFFFFF);
    glyphKey = Color(0x000000);
    if (!path || !glyphs.LoadFromFile(path)) {
        ReportError(string("Error : Can not load glyph image in Font::LoadGlyphImage: ") + (path ? path : ""));
        return 0;
    }
    return 1;
}

int Font::CreateGdi(const FontDesc& description) {
    desc = description;
    faceName = desc.faceName;
    lineHeight = desc.height;
    gdiMode = 1;
    // Dropping the renderer and clearing the tried flag makes Renderer build a face from the new
    // description on next use.
    m_renderer.reset();
    m_rendererTried = false;
    return 1;
}

TextRenderer* Font::Renderer() {
    // One attempt per description: a failed creation is reported once, and later calls return null
    // until CreateGdi runs again.
    if (!m_rendererTried) {
        m_rendererTried = true;
        TextStyle style;
        style.faceName = desc.faceName.std();
        style.height = desc.height;
        style.width = desc.width;
        style.weight = desc.weight;
        style.italic = desc.italic;
        style.underline = desc.underline;
        style.strikeOut = desc.strikeOut;
        style.charSet = desc.charSet;
        m_renderer = TextRenderer::Create(style);
        if (!m_renderer) ReportError(string("Error : Create font failed in Font::DrawText: ") + desc.faceName);
    }
    return m_renderer.get();
}

int Font::DrawGdi(uint16_t* pixels, int width, int height, int pitch, int x, int y, const char* text, int clipLeft,
                  int clipTop, int clipRight, int clipBottom) {
    TextRenderer* renderer = Renderer();
    if (!renderer || !pixels || !text) return 0;
    const TextClip clip{clipLeft, clipTop, clipRight, clipBottom};
    // The absolute value makes a negative lineHeight still step down; lineY is long long so many
    // lines cannot overflow.
    const long long step = std::llabs((long long)lineHeight);
    long long lineY = y;
    const char* line = text;
    for (;;) {
        const char* end = std::strchr(line, '\n');
        const size_t length = end ? size_t(end - line) : std::strlen(line);
        // Lines far off the surface are skipped but y still advances, so later lines keep their
        // place.
        if (InDrawRange(lineY))
            renderer->DrawLine(pixels, width, height, pitch, x, int(lineY), line, length, desc.textColor.value, clip);
        if (!end) break;
        line = end + 1;
        lineY += step;
    }
    return 1;
}

int Font::DrawText(Surface& target, int x, int y, const char* text, int useAlpha, float alpha) {
    if (!text) return 0;
    if (gdiMode)
        return DrawGdi(target.image.Pixels(), target.width, target.height, target.width, x, y, text, 0, 0,
                       target.width, target.height);
    // Bitmap drawing needs the surface's GC; it is created on demand, and the call returns 0 when
    // that fails.
    if (!target.GetGC() && !target.CreateGC()) return 0;
    LayoutBitmap(x, y, text, [&](int ch, long long gx, long long gy) {
        if (InDrawRange(gx) && InDrawRange(gy)) DrawGlyph(target, uint8_t(ch), int(gx), int(gy), useAlpha, alpha);
    });
    return 1;
}

int Font::DrawTextClipped(Gf2D& device, float x, float y, const char* text, int useAlpha, float alpha) {
    if (!text) return 0;
    if (gdiMode) {
        const Vec2 origin = device.GetOrigin();
        // Device clip edges are relative to the origin, so the origin is added to each set edge;
        // an unset left or top becomes -1, an unset right or bottom the device size.
        const int left = IsClipEdgeSet(device.GetClipLeft()) ? device.GetClipLeft() + int(origin.x) : -1;
        const int top = IsClipEdgeSet(device.GetClipTop()) ? device.GetClipTop() + int(origin.y) : -1;
        const int right =
            IsClipEdgeSet(device.GetClipRight()) ? device.GetClipRight() + int(origin.x) : device.GetWidth();
        const int bottom =
            IsClipEdgeSet(device.GetClipBottom()) ? device.GetClipBottom() + int(origin.y) : device.GetHeight();
        Surface& back = device.GetBackBuffer();
        return DrawGdi(back.image.Pixels(), back.width, back.height, back.width, int(x + origin.x),
                       int(y + origin.y), text, left, top, right, bottom);
    }
    // Layout runs from (0, 0) in integer offsets and the float position is added per glyph, so
    // every glyph keeps the fractional x and y.
    LayoutBitmap(0, 0, text, [&](int ch, long long gx, long long gy) {
        if (InDrawRange(gx) && InDrawRange(gy))
            DrawGlyph(device, uint8_t(ch), x + float(gx), y + float(gy), useAlpha, alpha);
    });
    return 1;
}

int Font::DrawGlyph(Gf2D& device, uint8_t ch, float x, float y, int useAlpha, float alpha) {
    int sx = glyphX[ch], sy = glyphY[ch], w = glyphWidth[ch], h = glyphHeight[ch], offX = 0, offY = 0;
    // An empty glyph image or a rectangle wholly outside it draws nothing and still returns 1;
    // offX and offY carry what was cut from the left or top.
    if (glyphs.IsEmpty() || !CutToImage(glyphs, sx, sy, w, h, offX, offY)) return 1;
    return device.DrawSurfaceRect(glyphs, sx, sy, w, h, x + float(offX), y + float(offY), 1, glyphKey, useAlpha,
                                  alpha);
}

int Font::DrawGlyph(Surface& target, uint8_t ch, int x, int y, int useAlpha, float alpha) {
    int sx = glyphX[ch], sy = glyphY[ch], w = glyphWidth[ch], h = glyphHeight[ch], offX = 0, offY = 0;
    // Unlike DrawText, this overload does not create a missing GC; without one it draws nothing
    // and returns 1.
    if (glyphs.IsEmpty() || !target.GetGC() || !CutToImage(glyphs, sx, sy, w, h, offX, offY)) return 1;
    return target.GetGC()->Draw(glyphs.image, sx, sy, w, h, float(x + offX), float(y + offY), 1, glyphKey,
                                useAlpha, alpha);
}

int Font::GetTextWidth(const char* text) {
    if (!text) return 0;
    if (gdiMode) {
        TextRenderer* renderer = Renderer();
        if (!renderer) return 0;
        int widest = 0;
        const char* line = text;
        for (;;) {
            const char* end = std::strchr(line, '\n');
            const size_t length = end ? size_t(end - line) : std::strlen(line);
            widest = std::max(widest, renderer->MeasureLine(line, length));
            if (!end) break;
            line = end + 1;
        }
        return widest;
    }
    // The advance rules of the layout, without drawing; the largest x reached on any line.
    long long widest = 0;
    long long x = 0;
    const bool thai = PlacesThaiMarks();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const int ch = *p;
        // Example: "ab\nc" with widths a = 5, b = 6, c = 4 gives 11, since widest survives the
        // newline and x restarts at 0; the drawing offsets are not counted.
        if (ch == '\n') x = 0;
        else if (thai && IsNonAdvancing(ch)) continue;
        else if (thai && ch == 211) x += glyphWidth[210];
        else x += glyphWidth[ch];
        widest = std::max(widest, x);
    }
    return int(std::min(widest, (long long)INT_MAX));
}

int Font::GetTextHeight(const char* text) {
    if (!text) return 0;
    // Lines are newlines plus one, so "" measures one line and a trailing newline adds a line.
    long long lines = 1;
    for (const char* p = text; *p; ++p)
        if (*p == '\n') ++lines;
    // Bitmap text steps by glyph 0's height, as LayoutBitmap does on a newline; GDI steps by
    // |lineHeight|, as DrawGdi does.
    const long long step = gdiMode ? std::llabs((long long)lineHeight) : (long long)glyphHeight[0];
    const long long height = step * lines;
    // Clamped to the int range; a negative glyph 0 height gives a negative result.
    return int(std::max((long long)INT_MIN, std::min(height, (long long)INT_MAX)));
}

} // namespace tb
