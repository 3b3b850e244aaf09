// Draws bitmap text in the four glyph-image variants and a shadowed caption through a font
// definition into the headless back buffer, checks glyph pixels exactly and leaves a PNG to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Gf2D.h"
#include "gfx/PgfFixture.h"
#include "platform/PngWriter.h"
#include "platform/TextRenderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ScratchFolder.h"
#include "uik/FontDefine.h"
#include "uik/FontDefineCache.h"
#include "util/ByteWriter.h"

namespace tb {
namespace {

using test::ScratchFolder;

// The glyph cell height in pixels, used for the atlas rows, each PGF glyph height and the BMP
// height.
constexpr int kCell = 16;

// A one-bit glyph atlas of the printable ASCII bytes in one row, cut from outline text.
struct Atlas {
    // width is the sum of the advances of bytes 32 to 126; x and advance give each byte's column
    // and width, and stay 0 for every other byte.
    int width = 0;
    std::vector<uint8_t> bits; // width x kCell, row order
    int x[256] = {};
    int advance[256] = {};
    // Coordinates outside the atlas read as unset, so callers may probe past the edges.
    bool Bit(int px, int py) const {
        return px >= 0 && px < width && py >= 0 && py < kCell && bits[size_t(py) * width + px] != 0;
    }
};

// Measures each printable byte with a bold 16-pixel DejaVu Sans renderer to lay out slots side by
// side, draws each glyph into its slot and thresholds the result; with no renderer the width stays
// 0, which the test reports.
Atlas BuildAtlas() {
    Atlas atlas;
    TextStyle style;
    style.faceName = "DejaVu Sans";
    style.height = kCell;
    style.weight = 700;
    auto renderer = TextRenderer::Create(style);
    if (!renderer) return atlas;
    for (int c = 32; c < 127; ++c) {
        const char ch = char(c);
        atlas.x[c] = atlas.width;
        // Each advance is at least 1, so a zero-width glyph still gets a column.
        atlas.advance[c] = std::max(1, renderer->MeasureLine(&ch, 1));
        atlas.width += atlas.advance[c];
    }
    std::vector<uint16_t> pixels(size_t(atlas.width) * kCell, 0);
    // Drawing starts at 33: the space slot keeps its width but stays black.
    for (int c = 33; c < 127; ++c) {
        const char ch = char(c);
        // The clip keeps each glyph inside its own slot, so overhangs do not spill into
        // neighbours.
        const TextClip clip{atlas.x[c], 0, atlas.x[c] + atlas.advance[c], kCell};
        renderer->DrawLine(pixels.data(), atlas.width, kCell, atlas.width, atlas.x[c], 0, &ch, 1, 0xFFFFFFu, clip);
    }
    atlas.bits.resize(pixels.size());
    // Glyphs are drawn white, so a green channel of 128 or more marks a set bit.
    for (size_t i = 0; i < pixels.size(); ++i) atlas.bits[i] = Color::FromPixel(pixels[i]).G() >= 128 ? 1 : 0;
    return atlas;
}

// Describes the atlas as a PGF: each byte's x and width come from the atlas, every height is
// kCell, and the image is the bit map as runs.
std::string PgfFor(const Atlas& atlas) {
    test::PgfSpec spec;
    spec.faceName = "Atlas";
    spec.glyphHeight[0] = kCell; // the line step; bytes 10 and 13 stay empty
    for (int c = 32; c < 127; ++c) {
        spec.glyphX[c] = atlas.x[c];
        spec.glyphWidth[c] = atlas.advance[c];
        spec.glyphHeight[c] = kCell;
    }
    spec.imageWidth = atlas.width;
    spec.imageHeight = kCell;
    spec.runBytes = test::EncodeRuns(atlas.bits);
    const std::vector<uint8_t> bytes = test::BuildPgf(spec);
    return std::string(bytes.begin(), bytes.end());
}

// A 24-bit bottom-up BMP of the atlas in one colour on black.
std::string BmpFor(const Atlas& atlas, Color color) {
    // Rows are padded to a multiple of 4 bytes: a width of 10 gives 30 bytes, padded to 32.
    const int stride = (atlas.width * 3 + 3) & ~3;
    ByteWriter w;
    // "BM" signature, file size (the 54-byte headers plus pixel data), reserved 0, data offset 54
    // and a 40-byte info header.
    w.U16(0x4D42);
    w.U32(uint32_t(54 + stride * kCell));
    w.U32(0);
    w.U32(54);
    w.U32(40);
    w.I32(atlas.width);
    // A positive height marks the rows as bottom-up; 1 plane at 24 bits, and the six zeros leave
    // compression, sizes and palette at their defaults.
    w.I32(kCell);
    w.U16(1);
    w.U16(24);
    for (int i = 0; i < 6; ++i) w.U32(0);
    // Rows are written from the bottom row up, each pixel in blue, green, red order.
    for (int y = kCell - 1; y >= 0; --y) {
        for (int x = 0; x < atlas.width; ++x) {
            const bool on = atlas.Bit(x, y);
            w.U8(uint8_t(on ? color.B() : 0));
            w.U8(uint8_t(on ? color.G() : 0));
            w.U8(uint8_t(on ? color.R() : 0));
        }
        for (int p = atlas.width * 3; p < stride; ++p) w.U8(0);
    }
    return std::string(w.Data().begin(), w.Data().end());
}

TEST(FontPictureTest, GlyphVariantsAndShadowedCaption) {
    ScratchFolder folder;
    const Atlas atlas = BuildAtlas();
    ASSERT_GT(atlas.width, 0) << "no outline face to cut the fixture from";
    const std::string pgf = PgfFor(atlas);
    // Each colour pairs with the name at the same index; W and B in the font folder reuse white
    // and dark grey for the foreground and shadow.
    const Color variants[4] = {Color(0xF0E080), Color(0xFFFFFF), Color(0x404040), Color(0x1030C8)};
    const char* names[4] = {"Tahoma_16", "Tahoma_16W", "Tahoma_16B", "Tahoma_16Blue"};
    ScratchFolder::Write("UIK\\Data\\Tahoma_16.pgf", pgf);
    for (int k = 0; k < 4; ++k) ScratchFolder::Write(std::string("UIK\\Data\\") + names[k] + ".bmp", BmpFor(atlas, variants[k]));
    ScratchFolder::Write("UIK\\Data\\Font\\Tahoma_16.pgf", pgf);
    ScratchFolder::Write("UIK\\Data\\Font\\W.bmp", BmpFor(atlas, variants[1]));
    ScratchFolder::Write("UIK\\Data\\Font\\B.bmp", BmpFor(atlas, variants[2]));
    // NORMAL draws a shadow from B.bmp offset 2 right and 2 down, then the foreground from W.bmp;
    // SYSTEM uses an outline face in colour 255, 200, 64.
    ScratchFolder::Write("UIK\\Data\\Font\\FontDefine.txt",
                         "FONTSET \"DEFAULT\" {\r\n"
                         "  SITUATION \"NORMAL\" {\r\n"
                         "    BG { RTX = 2 RTY = 2 FONTFILE = \"Tahoma_16.pgf\" IMGFILE = \"B.bmp\" }\r\n"
                         "    FG { RTX = 0 RTY = 0 FONTFILE = \"Tahoma_16.pgf\" IMGFILE = \"W.bmp\" }\r\n"
                         "  }\r\n"
                         "  SITUATION \"SYSTEM\" { FG { SYSTEMFONT { NAME = \"DejaVu Serif\" HEIGHT = 22 "
                         "WEIGHT = FW_BOLD RED = 255 GREEN = 200 BLUE = 64 } } }\r\n"
                         "}\r\n");

    HeadlessPlatform platform;
    Gf2D device;
    ASSERT_EQ(device.Create(&platform, 0), 1);
    const Color background(0x6A8CB8);
    device.Clear(background);
    const int width = device.GetWidth();
    auto screen = [&](int x, int y) { return device.Pixels()[y * width + x]; };

    const char* line = "Tobble 0123456789 The quick brown fox jumps over the lazy dog.";
    for (int k = 0; k < 4; ++k) {
        Font font;
        ASSERT_EQ(font.LoadPgf("UIK\\Data\\Tahoma_16.pgf"), 1);
        ASSERT_EQ(font.LoadGlyphImage((std::string("UIK\\Data\\") + names[k] + ".bmp").c_str()), 1);
        // Each variant is drawn on its own line, 24 pixels below the last.
        const int y = 20 + 24 * k;
        font.DrawTextClipped(device, 20.0f, float(y), line);
        // The first glyph, pixel by pixel: the variant's colour where the atlas bit is set (key black
        // elsewhere, so the background stays).
        const int t = 'T';
        for (int gy = 0; gy < kCell; ++gy)
            for (int gx = 0; gx < atlas.advance[t]; ++gx) {
                // Set bits must show the variant colour exactly and clear bits the untouched
                // background.
                const uint16_t want = atlas.Bit(atlas.x[t] + gx, gy) ? variants[k].ToPixel() : background.ToPixel();
                ASSERT_EQ(screen(20 + gx, y + gy), want) << "variant " << k << " at " << gx << "," << gy;
            }
    }

    FontDefine defs;
    ASSERT_EQ(defs.Load(FontDefine::kDefaultPath), 1);
    const char* caption = "Shadowed caption through a font definition";
    const int cx = 40, cy = 140;
    EXPECT_EQ(defs.Draw(device, "Caption", "NORMAL", float(cx), float(cy), caption), 1); // falls back to DEFAULT
    // The first glyph of the caption: foreground white over the dark shadow 2 pixels down and right.
    const int s = 'S';
    for (int py = cy; py < cy + kCell + 2; ++py)
        for (int px = cx; px < cx + atlas.advance[s]; ++px) { // the next glyph starts after the advance
            const int fx = px - cx, fy = py - cy;
            // The foreground bit is read at the pixel itself and the shadow bit 2 up and 2 left;
            // where both are set, the foreground wins.
            const bool fg = fx < atlas.advance[s] && fy < kCell && atlas.Bit(atlas.x[s] + fx, fy);
            const bool bg = fx >= 2 && fy >= 2 && fx - 2 < atlas.advance[s] && atlas.Bit(atlas.x[s] + fx - 2, fy - 2);
            const uint16_t want = fg ? variants[1].ToPixel() : bg ? variants[2].ToPixel() : background.ToPixel();
            ASSERT_EQ(screen(px, py), want) << px - cx << "," << py - cy;
        }
    // An outline caption from a SYSTEMFONT block.
    EXPECT_EQ(defs.Draw(device, "DEFAULT", "SYSTEM", 40.0f, 180.0f, "Outline caption (SYSTEMFONT)"), 1);
    int coloured = 0;
    for (int py = 180; py < 210; ++py)
        for (int px = 40; px < 400; ++px) coloured += screen(px, py) == Color(0xFFC840).ToPixel();
    EXPECT_GT(coloured, 50);

    std::filesystem::create_directories(TOBBLE_TEST_OUTPUT_DIR);
    const std::string out = std::string(TOBBLE_TEST_OUTPUT_DIR) + "/font_variants.png";
    EXPECT_TRUE(SavePng(out.c_str(), device.Pixels(), width, device.GetHeight(), width));
    // The font cache is cleared so fonts loaded from the scratch folder are not reused by later
    // tests.
    FontCache::Clear();
}

// The same picture from the generated game data, when the build has made it.
TEST(FontPictureTest, GeneratedFontsDrawReadably) {
    const std::filesystem::path game(TOBBLE_GAME_DIR);
    // Skipped when the build has not produced the game data.
    if (!std::filesystem::exists(game / "UIK" / "Data" / "Tahoma_16.pgf")) GTEST_SKIP() << "no generated game data";
    const std::filesystem::path old = std::filesystem::current_path();
    // The working folder moves to the game data so the relative UIK paths resolve, and it is put
    // back before the PNG is written.
    std::filesystem::current_path(game);
    HeadlessPlatform platform;
    Gf2D device;
    ASSERT_EQ(device.Create(&platform, 0), 1);
    const Color background(0x6A8CB8);
    device.Clear(background);
    const char* images[4] = {"UIK\\Data\\Tahoma_16.gif", "UIK\\Data\\Tahoma_16W.gif", "UIK\\Data\\Tahoma_16B.gif",
                             "UIK\\Data\\Tahoma_16Blue.gif"};
    for (int k = 0; k < 4; ++k) {
        Font font;
        ASSERT_EQ(font.LoadPgf("UIK\\Data\\Tahoma_16.pgf"), 1);
        ASSERT_EQ(font.LoadGlyphImage(images[k]), 1);
        EXPECT_GT(font.GetTextWidth("Tobble"), 0);
        font.DrawTextClipped(device, 20.0f, float(20 + 24 * k), "Tobble 0123456789 The quick brown fox jumps over the lazy dog.");
    }
    FontDefine defs;
    ASSERT_EQ(defs.Load(FontDefine::kDefaultPath), 1);
    ASSERT_NE(defs.Resolve("DEFAULT", "NORMAL"), nullptr);
    for (int k = 0; k < 4; ++k) {
        const char* situations[4] = {"NORMAL", "HILIGHT", "DISABLE", "SELECTED"};
        // Each situation draws its own name on its own line.
        EXPECT_EQ(defs.Draw(device, "DEFAULT", situations[k], 40.0f, float(140 + 24 * k), situations[k]), 1);
    }
    int changed = 0;
    // More than 1,000 pixels differing from the background shows that the text was drawn.
    for (int i = 0; i < device.GetWidth() * device.GetHeight(); ++i) changed += device.Pixels()[i] != background.ToPixel();
    EXPECT_GT(changed, 1000);
    std::filesystem::current_path(old);
    std::filesystem::create_directories(TOBBLE_TEST_OUTPUT_DIR);
    const std::string out = std::string(TOBBLE_TEST_OUTPUT_DIR) + "/font_variants_game.png";
    EXPECT_TRUE(SavePng(out.c_str(), device.Pixels(), device.GetWidth(), device.GetHeight(), device.GetWidth()));
    FontCache::Clear();
}

} // namespace
} // namespace tb
