// Bitmap fonts: glyphs of the DejaVu faces rendered with FreeType into one atlas per font, written
// as a binary .pgf (metrics and a black/white run-length image) plus coloured GIF glyph images of
// the same size (black is the key colour). Glyphs are hinted and rendered one bit deep, so every
// glyph-image pixel is either the key or a full glyph (or outline) colour: anti-aliasing toward the
// black key would leave a dark fringe on every background the text is drawn over.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "datagen/Context.h"
#include "datagen/Fonts.h"
#include "datagen/Palette.h"
#include "platform/CodePage.h"
#include "util/ByteWriter.h"

namespace tb::datagen {

namespace {

// The bytes that get a glyph: every printable character of the game's code page (Windows-1252),
// so names like "Café" or "Zoë" draw whole. The bytes the page leaves undefined stay empty.
std::vector<int> GlyphBytes() {
    std::vector<int> bytes;
    for (int ch = 32; ch < 256; ++ch) {
        if (ch == 127) continue;
        const uint32_t code = codepage::Cp1252ToUnicode(uint8_t(ch));
        if (ch >= 0x80 && code < 0xA0) continue; // undefined in the page: mapped to a control code
        bytes.push_back(ch);
    }
    return bytes;
}

struct Atlas {
    int w = 0, h = 0;
    std::vector<uint8_t> coverage; // 0..255
    int glyphX[256] = {}, glyphY[256] = {}, glyphW[256] = {}, glyphH[256] = {};
    int ascent = 0, descent = 0;
};

Atlas Render(const std::string& faceFile, int pixelSize, int lineHeight, int outline) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) Fail("FreeType did not start");
    FT_Face face;
    std::string path = "/usr/share/fonts/truetype/dejavu/" + faceFile;
    if (FT_New_Face(lib, path.c_str(), 0, &face)) Fail("cannot open font " + path);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    Atlas a;
    a.ascent = int(face->size->metrics.ascender >> 6);
    a.descent = int(-face->size->metrics.descender >> 6);
    int baseline = (lineHeight - (a.ascent + a.descent)) / 2 + a.ascent;

    // Lay the glyphs out in rows of a 256-px wide atlas (first pass: sizes).
    const std::vector<int> glyphs = GlyphBytes();
    std::vector<std::vector<uint8_t>> bitmaps(256);
    std::vector<int> bw(256), bh(256), bl(256), bt(256), adv(256);
    for (int ch : glyphs) {
        const FT_ULong code = codepage::Cp1252ToUnicode(uint8_t(ch));
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
        FT_GlyphSlot g = face->glyph;
        // An outline needs one column of room right of the advance; the left one comes from the
        // glyph's own side bearing (the glyph is shifted right when that is too small).
        adv[ch] = int(std::lround(g->advance.x / 64.0)) + outline;
        bw[ch] = int(g->bitmap.width);
        bh[ch] = int(g->bitmap.rows);
        bl[ch] = g->bitmap_left;
        bt[ch] = g->bitmap_top;
        bitmaps[ch].resize(size_t(bw[ch]) * bh[ch]);
        const bool mono = g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        for (int y = 0; y < bh[ch]; ++y) {
            const uint8_t* row = g->bitmap.buffer + y * g->bitmap.pitch;
            for (int x = 0; x < bw[ch]; ++x) {
                const bool on = mono ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
                bitmaps[ch][size_t(y) * bw[ch] + x] = on ? 255 : 0;
            }
        }
    }
    const int W = 256;
    int x = 0, y = 0;
    for (int ch : glyphs) {
        int cw = std::max(adv[ch], 1);
        if (x + cw > W) { x = 0; y += lineHeight; }
        a.glyphX[ch] = x;
        a.glyphY[ch] = y;
        a.glyphW[ch] = adv[ch];
        a.glyphH[ch] = lineHeight;
        x += cw;
    }
    a.w = W;
    a.h = y + lineHeight;
    a.coverage.assign(size_t(a.w) * a.h, 0);
    for (int ch : glyphs) {
        int ox = a.glyphX[ch] + std::max(outline, bl[ch]), oy = a.glyphY[ch] + baseline - bt[ch];
        for (int gy = 0; gy < bh[ch]; ++gy)
            for (int gx = 0; gx < bw[ch]; ++gx) {
                int px = ox + gx, py = oy + gy;
                if (px < a.glyphX[ch] || px >= a.glyphX[ch] + a.glyphW[ch] || py < a.glyphY[ch] || py >= a.glyphY[ch] + lineHeight) continue;
                uint8_t v = bitmaps[ch][size_t(gy) * bw[ch] + gx];
                uint8_t& dst = a.coverage[size_t(py) * a.w + px];
                dst = std::max(dst, v);
            }
    }
    // Line step lives in glyphHeight[0]; bytes 0, 10 and 13 draw nothing and do not advance.
    a.glyphH[0] = lineHeight;
    a.glyphX[10] = a.glyphY[10] = a.glyphW[10] = a.glyphH[10] = 0;
    a.glyphX[13] = a.glyphY[13] = a.glyphW[13] = a.glyphH[13] = 0;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return a;
}

// Grows each glyph's coverage by `radius` px inside its own rectangle (for outline variants), so an
// outline never spills into a neighbouring glyph of the atlas.
std::vector<uint8_t> Dilate(const Atlas& a, int radius) {
    std::vector<uint8_t> out(a.coverage.size(), 0);
    for (int ch : GlyphBytes()) {
        const int x0 = a.glyphX[ch], y0 = a.glyphY[ch], x1 = x0 + a.glyphW[ch], y1 = y0 + a.glyphH[ch];
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint8_t best = 0;
                for (int dy = -radius; dy <= radius; ++dy)
                    for (int dx = -radius; dx <= radius; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < x0 || sy < y0 || sx >= x1 || sy >= y1) continue;
                        best = std::max(best, a.coverage[size_t(sy) * a.w + sx]);
                    }
                out[size_t(y) * a.w + x] = best;
            }
    }
    return out;
}

std::vector<uint8_t> EncodePgf(const Atlas& a, const std::string& faceName, int lineHeight) {
    ByteWriter w;
    w.I32(int32_t(faceName.size()));
    w.Bytes(faceName.data(), faceName.size());
    w.I32(lineHeight);
    w.I32(a.ascent);
    w.I32(a.descent);
    w.I32(0); // no Thai mark shifts in these fonts
    w.I32(0);
    for (const int* table : {a.glyphX, a.glyphY, a.glyphW, a.glyphH})
        for (int i = 0; i < 256; ++i) w.I32(table[i]);
    w.I32(a.w);
    w.I32(a.h);
    // Alternating runs, black first; a run longer than 255 (or empty) is 0 + int32 length.
    bool white = false;
    size_t i = 0, n = a.coverage.size();
    while (i < n) {
        size_t run = 0;
        while (i + run < n && (a.coverage[i + run] >= 128) == white) ++run;
        if (run >= 1 && run <= 255) w.U8(uint8_t(run));
        else { w.U8(0); w.I32(int32_t(run)); }
        i += run;
        white = !white;
    }
    return std::move(w.Data());
}

void SaveVariant(Context& ctx, const Atlas& a, const std::vector<uint8_t>& cov, const std::string& gamePath, uint32_t color,
                 const std::vector<uint8_t>* under = nullptr, uint32_t underColor = 0) {
    Canvas c(a.w, a.h);
    cairo_surface_flush(c.surface());
    uint8_t* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            size_t k = size_t(y) * a.w + x;
            // Coverage is 0 or 255 here, so a pixel is the key, the face colour or the outline colour.
            int v = cov[k] / 16 * 17;
            int u = under ? (*under)[k] / 16 * 17 : 0;
            auto channel = [&](int shift) {
                double face = ((color >> shift) & 255) * v / 255.0;
                double back = ((underColor >> shift) & 255) * u / 255.0;
                return uint32_t(std::lround(face + back * (1 - v / 255.0)));
            };
            uint32_t px = 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] = px;
        }
    cairo_surface_mark_dirty(c.surface());
    ctx.pics.Save(c, gamePath);
}

} // namespace

void MakeBitmapFont(Context& ctx, const FontSpec& spec) {
    Atlas a = Render(spec.faceFile, spec.pixelSize, spec.lineHeight, spec.outline);
    ctx.out.Write(spec.folder + spec.pgfName, EncodePgf(a, spec.faceName, spec.lineHeight));
    std::vector<uint8_t> grown;
    if (spec.outline > 0) grown = Dilate(a, spec.outline);
    for (const FontVariant& v : spec.variants) {
        if (v.outlined && spec.outline > 0) SaveVariant(ctx, a, a.coverage, spec.folder + v.gifName, v.color, &grown, v.outlineColor);
        else SaveVariant(ctx, a, a.coverage, spec.folder + v.gifName, v.color);
    }
}

void GenerateFonts(Context& ctx) {
    // The GUI's built-in fonts (types 0..3 share one glyph layout).
    MakeBitmapFont(ctx, {"UIK\\Data\\", "Tahoma_16.pgf", "DejaVu Sans", "DejaVuSans.ttf", 12, 16, 0,
                         {{"Tahoma_16.gif", pal::kFontGold}, {"Tahoma_16W.gif", pal::kWhite}, {"Tahoma_16B.gif", pal::kFontDark},
                          {"Tahoma_16Blue.gif", pal::kFontBlue}}});
    // Fonts of the definition file: widget captions and the console's small font.
    MakeBitmapFont(ctx, {"UIK\\Data\\Font\\", "Ui16.pgf", "DejaVu Sans", "DejaVuSans.ttf", 12, 16, 0,
                         {{"Ui16W.gif", pal::kUiWhite}, {"Ui16Gold.gif", pal::kUiGold}, {"Ui16Grey.gif", pal::kUiGrey},
                          {"Ui16Blue.gif", pal::kUiBlue}, {"Ui16B.gif", pal::kUiDark}}});
    MakeBitmapFont(ctx, {"UIK\\Data\\Font\\", "Con13.pgf", "DejaVu Sans Mono", "DejaVuSansMono.ttf", 11, 14, 0,
                         {{"Con13W.gif", pal::kConWhite}, {"Con13Gold.gif", pal::kConGold}, {"Con13Grey.gif", pal::kConGrey},
                          {"Con13Blue.gif", pal::kConBlue}, {"Con13B.gif", pal::kInk}}});
    // Scene font definition: the main menu's mode descriptions and the editor's labels.
    // 11 px, so the longest description line ("to the game play but ") fits the menu's panel.
    MakeBitmapFont(ctx, {"data\\", "Desc.pgf", "DejaVu Sans Bold", "DejaVuSans-Bold.ttf", 11, 17, 1,
                         {{"DescW.gif", pal::kDescWhite, true, pal::kDescWhiteEdge}, {"DescGold.gif", pal::kDescGold, true, pal::kDescGoldEdge},
                          {"DescShadow.gif", pal::kDescShadow}, {"DescGrey.gif", pal::kGreyText, true, pal::kDescGreyEdge},
                          {"DescBlue.gif", pal::kDescBlue, true, pal::kDescBlueEdge}}});
    // Credit fonts: plain lines and headings with a drop shadow.
    MakeBitmapFont(ctx, {"UIK\\Data\\Font\\Varsen\\", "CreditBody.pgf", "DejaVu Sans", "DejaVuSans.ttf", 15, 21, 0,
                         {{"CreditBody.gif", pal::kCreditText}, {"CreditBodyGold.gif", pal::kGoldLight}}});
    MakeBitmapFont(ctx, {"UIK\\Data\\Font\\Varsen\\", "CreditHead.pgf", "DejaVu Serif Bold", "DejaVuSerif-Bold.ttf", 19, 28, 0,
                         {{"CreditHeadFace.gif", pal::kGoldLogo}, {"CreditHeadShadow.gif", pal::kCreditShadow}}});
}

} // namespace tb::datagen
