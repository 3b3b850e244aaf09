/*
 * Renders single-byte text with one FreeType face chosen through fontconfig, at a size derived
 * from a GDI-style TextStyle, into R5G6B5 buffers. Each byte is mapped to Unicode as TIS-620 or
 * Windows-1252 and rendered to an 8-bit coverage bitmap on first use. That bitmap is kept in
 * Impl's 256-slot table, so MeasureLine and DrawLine share one cache. Create picks the face and
 * size. One FreeType library and one fontconfig setup serve every renderer.
 */
#include "platform/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/CodePage.h"

namespace tb {
namespace {

// One FreeType library for the whole run.
FT_Library Library() {
    // The static lambda runs once; if FreeType fails to start, nullptr is kept, so every later
    // Create returns null.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// The font file fontconfig picks for a family, weight and slant; false when nothing matches.
bool MatchFace(const std::string& family, int weight, bool italic, std::string& path, int& index) {
    // fontconfig's configuration is made once and released when the program ends.
    static const bool ready = [] {
        // FcFini is registered only after a successful FcInit.
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    if (!ready) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A weight of 0 or below means 400; the OpenType weight is clamped to 1..1000 and converted to
    // fontconfig's scale.
    const int w = std::clamp(weight <= 0 ? 400 : weight, 1, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(w));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only scalable faces are asked for, so any pixel size can be requested later.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration rules and defaults are applied to the pattern before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    // The file string belongs to `match`, so it is copied into path before `match` is destroyed.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        path = reinterpret_cast<const char*>(file);
        // The index picks a face inside a collection file; 0 when the match gives none.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

// A cached rendering of one byte; ready marks that it was tried, so a byte that failed to load
// stays zero-sized and is not retried.
struct Glyph {
    bool ready = false;
    int advance = 0; // pixels
    int left = 0;    // bitmap offset from the pen
    int top = 0;     // bitmap top above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

} // namespace

struct TextRenderer::Impl {
    FT_Face face = nullptr;
    std::string path;
    int ascent = 0;
    int cellHeight = 0;
    bool thai = false;
    bool underline = false;
    bool strikeOut = false;
    bool synthesiseBold = false;
    Glyph glyphs[256];

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    uint32_t CodePoint(uint8_t byte) const {
        return thai ? codepage::Tis620ToUnicode(byte) : codepage::Cp1252ToUnicode(byte);
    }

    const Glyph& Get(uint8_t byte) {
        Glyph& g = glyphs[byte];
        if (g.ready) return g;
        g.ready = true;
        if (byte < 32) return g; // control bytes (CR, tab...) draw and advance nothing
        const FT_UInt index = FT_Get_Char_Index(face, CodePoint(byte));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return g;
        // Strength is in 26.6 units: at 32 pixels per em, 32 * 2 = 64, or one pixel of
        // emboldening.
        if (synthesiseBold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&face->glyph->outline, face->size->metrics.x_ppem * 2);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_GlyphSlot slot = face->glyph;
        // The advance is 26.6 fixed point, rounded to the nearest pixel: 600 -> 632 >> 6 = 9, 608
        // -> 640 >> 6 = 10.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        for (int y = 0; y < g.height; ++y) {
            // The bitmap pitch can differ from its width, so rows are copied one at a time into a
            // tightly packed width * height block.
            const uint8_t* row = slot->bitmap.buffer + long(y) * slot->bitmap.pitch;
            std::copy(row, row + g.width, g.coverage.begin() + long(y) * g.width);
        }
        return g;
    }
};

TextRenderer::TextRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
TextRenderer::~TextRenderer() = default;

std::unique_ptr<TextRenderer> TextRenderer::Create(const TextStyle& style) {
    FT_Library library = Library();
    if (!library) return nullptr;
    auto impl = std::make_unique<Impl>();
    std::string path;
    int index = 0;
    // The style's family is tried first, then DejaVu Sans through fontconfig, and last a fixed
    // DejaVu file path.
    const char* candidates[] = {style.faceName.c_str(), "DejaVu Sans"};
    for (const char* family : candidates) {
        if (MatchFace(family, style.weight, style.italic != 0, path, index) &&
            FT_New_Face(library, path.c_str(), index, &impl->face) == 0)
            break;
        // Cleared after a failed attempt so the checks below see no face.
        impl->face = nullptr;
    }
    if (!impl->face &&
        FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &impl->face) == 0)
        path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!impl->face) return nullptr;
    impl->path = path;
    // CodePoint yields Unicode, so the Unicode charmap is selected for FT_Get_Char_Index.
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);

    // GDI heights: positive is the cell (ascent + descent), negative the character height, 0 a default.
    // Sizes are kept within a screen's height: every rendered glyph is cached, and a hostile
    // definition must not make each of them megabytes large.
    const int height = style.height == 0 ? 16 : int(std::min(std::llabs((long long)style.height), (long long)kMaxPixelSize));
    const int width = int(std::min(std::llabs((long long)style.width), (long long)kMaxPixelSize));
    FT_Size_RequestRec request{};
    // A positive height asks for the real cell height (16 -> a 16-pixel cell); a negative one asks
    // for the nominal em size (-12 -> a 12-pixel em).
    request.type = style.height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = FT_Long(height) << 6;
    // A width of 0 leaves the width request empty, so FreeType scales the width from the height.
    request.width = width > 0 ? FT_Long(width * 2) << 6 : 0;
    if (FT_Request_Size(impl->face, &request) != 0) return nullptr;
    // Metrics are rounded up to whole pixels; DrawLine puts the baseline at y + ascent.
    impl->ascent = int((impl->face->size->metrics.ascender + 63) >> 6);
    impl->cellHeight = int((impl->face->size->metrics.height + 63) >> 6);
    impl->thai = style.charSet == 222;
    impl->underline = style.underline != 0;
    impl->strikeOut = style.strikeOut != 0;
    // A bold weight on a face that is not bold itself is drawn emboldened.
    impl->synthesiseBold = style.weight >= 600 && !(impl->face->style_flags & FT_STYLE_FLAG_BOLD);
    return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(impl)));
}

const std::string& TextRenderer::FacePath() const { return m_impl->path; }

// Every byte goes through Get, so measuring also fills the cache; the sum is capped at 2^30 to fit
// in int.
int TextRenderer::MeasureLine(const char* bytes, size_t length) {
    long long width = 0;
    for (size_t i = 0; i < length; ++i) width += m_impl->Get(uint8_t(bytes[i])).advance;
    return int(std::min(width, 1LL << 30));
}

void TextRenderer::DrawLine(uint16_t* pixels, int width, int height, int pitchPixels, int x, int y,
                            const char* bytes, size_t length, uint32_t rgb, const TextClip& clip) {
    if (!pixels) return;
    // The clip is first cut to the buffer; an empty result draws nothing.
    const int left = std::max(clip.left, 0), top = std::max(clip.top, 0);
    const int right = std::min(clip.right, width), bottom = std::min(clip.bottom, height);
    if (left >= right || top >= bottom) return;
    const int cr = int((rgb >> 16) & 0xFF), cg = int((rgb >> 8) & 0xFF), cb = int(rgb & 0xFF);
    // Example: black pixel, white colour, coverage 128: oldR = 0, r = 255 * 128 / 255 = 128,
    // stored as 128 >> 3 = 16.
    auto blend = [&](int px, int py, int coverage) {
        if (px < left || px >= right || py < top || py >= bottom || coverage <= 0) return;
        uint16_t& d = pixels[long(py) * pitchPixels + px];
        // The pixel widened to 8 bits a channel (low bits zero), blended, and cut back to 5-6-5.
        const int oldR = ((d >> 11) & 0x1F) << 3, oldG = ((d >> 5) & 0x3F) << 2, oldB = (d & 0x1F) << 3;
        const int r = (oldR + (cr - oldR) * coverage / 255) & 0xFF;
        const int g = (oldG + (cg - oldG) * coverage / 255) & 0xFF;
        const int b = (oldB + (cb - oldB) * coverage / 255) & 0xFF;
        d = uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    };
    const long long baseline = (long long)y + m_impl->ascent;
    long long pen = x;
    // Drawing stops once the pen reaches the clip's right edge.
    for (size_t i = 0; i < length && pen < right; ++i) {
        const Glyph& g = m_impl->Get(uint8_t(bytes[i]));
        const long long gx = pen + g.left, gy = baseline - g.top;
        // Glyphs whose box misses the clip are skipped whole; blend still checks each pixel of the
        // rest.
        if (gx + g.width > left && gx < right && gy + g.height > top && gy < bottom) {
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col)
                    blend(int(gx + col), int(gy + row), g.coverage[size_t(row) * g.width + col]);
        }
        pen += g.advance;
    }
    // Underline and strike-out as one-pixel rules across the advance.
    auto rule = [&](long long ry) {
        if (ry < top || ry >= bottom) return;
        for (long long px = std::max<long long>(x, left); px < std::min<long long>(pen, right); ++px)
            blend(int(px), int(ry), 255);
    };
    // Both rules run from x to the final pen; the underline sits one pixel below the baseline and
    // the strike-out a third of the ascent above it.
    if (m_impl->underline) rule(baseline + 1);
    if (m_impl->strikeOut) rule(baseline - m_impl->ascent / 3);
}

} // namespace tb
