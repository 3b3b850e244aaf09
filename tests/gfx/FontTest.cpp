#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Gf2D.h"
#include "gfx/PgfFixture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ScratchFolder.h"

namespace tb {
namespace {

using Placed = std::tuple<int, int, int>; // byte, x, y

// Records where glyphs go instead of drawing them.
class RecordingFont : public Font {
public:
    int DrawGlyph(Gf2D&, uint8_t ch, float x, float y, int, float) override {
        placed.emplace_back(ch, int(x), int(y));
        return 1;
    }
    using Font::DrawGlyph;
    std::vector<Placed> placed;
};

void SetUpThai(Font& f) {
    f.markShiftX = 2;
    f.markShiftY = 3;
    f.glyphHeight[0] = 15;
    f.glyphWidth[161] = 4;  // the mark shift
    f.glyphWidth[187] = 10; // a tall consonant
    f.glyphWidth[210] = 6;
    f.glyphWidth[211] = 9;
    f.glyphWidth[212] = 5;
    f.glyphWidth[232] = 7;
    f.glyphWidth['a'] = 5;
    f.glyphWidth['b'] = 7;
    f.glyphWidth['c'] = 3;
    f.glyphWidth['d'] = 4;
    f.glyphWidth[' '] = 8;
}

TEST(FontTest, BitmapPlacement) {
    struct Case {
        const char* text;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        // A space advances by its width without drawing.
        {"a b", {{'a', 0, 0}, {'b', 13, 0}}},
        // Line feed: glyph 10 is drawn, then the next line starts at x0, one glyphHeight[0] down.
        {"ab\ncd", {{'a', 0, 0}, {'b', 5, 0}, {10, 12, 0}, {'c', 0, 15}, {'d', 3, 15}}},
        // Tone mark after a tall consonant: markShiftX + glyphWidth[161] left of the cursor, no advance.
        {"\xBB\xE8" "a", {{187, 0, 0}, {232, 4, 0}, {'a', 10, 0}}},
        // Byte 211: itself shifted left by glyphWidth[161], glyph 210 at the cursor, advance by 210's width.
        {"\xA1\xD3" "a", {{161, 0, 0}, {211, 0, 0}, {210, 4, 0}, {'a', 10, 0}}},
        // A tone mark before 211 moves up by markShiftY.
        {"\xA1\xE8\xD3", {{161, 0, 0}, {232, 0, -3}, {211, 0, 0}, {210, 4, 0}}},
        // A tone mark over an upper vowel moves up.
        {"\xA1\xD4\xE8", {{161, 0, 0}, {212, 0, 0}, {232, 0, -3}}},
        // Tall consonant, upper vowel, tone mark: both marks 6 left of the cursor, the tone mark also up.
        {"\xBB\xD4\xE8", {{187, 0, 0}, {212, 4, 0}, {232, 4, -3}}},
    };
    for (const Case& c : cases) {
        RecordingFont font;
        SetUpThai(font);
        Gf2D device;
        font.DrawTextClipped(device, 0, 0, c.text);
        EXPECT_EQ(font.placed, c.placed) << c.text;
    }
    // The float position is added to every glyph.
    RecordingFont font;
    SetUpThai(font);
    Gf2D device;
    font.DrawTextClipped(device, 100.0f, 50.0f, "ab");
    EXPECT_EQ(font.placed, (std::vector<Placed>{{'a', 100, 50}, {'b', 105, 50}}));
}

// A font without Thai mark shifts is Windows-1252: bytes that are Thai marks in TIS-620 (here 233,
// "é", and 211, "Ó") are letters that advance like any other.
TEST(FontTest, LatinFontAdvancesByEveryByte) {
    RecordingFont font;
    SetUpThai(font);
    font.markShiftX = font.markShiftY = 0;
    font.glyphWidth[0xE9] = 6;
    font.glyphWidth[0xD3] = 8;
    Gf2D device;
    font.DrawTextClipped(device, 0, 0, "a\xE9" "b\xD3" "c");
    EXPECT_EQ(font.placed, (std::vector<Placed>{{'a', 0, 0}, {0xE9, 5, 0}, {'b', 11, 0}, {0xD3, 18, 0}, {'c', 26, 0}}));
    EXPECT_EQ(font.GetTextWidth("a\xE9" "b\xD3" "c"), 29);
}

TEST(FontTest, BitmapMeasures) {
    Font font;
    SetUpThai(font);
    // max(5 + 7, 3 + 4) wide, two lines of 15.
    EXPECT_EQ(font.GetTextWidth("ab\ncd"), 12);
    EXPECT_EQ(font.GetTextHeight("ab\ncd"), 30);
    EXPECT_EQ(font.GetTextWidth("a b"), 20);
    EXPECT_EQ(font.GetTextWidth("\xBB\xE8\xD4"), 10); // marks do not advance
    EXPECT_EQ(font.GetTextWidth("\xD3"), 6);          // 211 advances by glyph 210
    EXPECT_EQ(font.GetTextHeight(""), 15);
}

TEST(FontTest, PgfRunLengthImage) {
    test::PgfSpec spec;
    spec.markShiftX = 3;
    spec.glyphWidth['A'] = 2;
    spec.glyphHeight[0] = 14;
    spec.imageWidth = 4;
    spec.imageHeight = 3;
    // Black 0 (zero byte + int32 0), white 3, black 5 (zero byte + int32 5), white 4.
    spec.runBytes = {0, 0, 0, 0, 0, 3, 0, 5, 0, 0, 0, 4};
    const std::vector<uint8_t> bytes = test::BuildPgf(spec);
    Font font;
    ASSERT_EQ(font.LoadPgfMemory(bytes.data(), bytes.size()), 1);
    EXPECT_STREQ(font.faceName.c_str(), "Test");
    EXPECT_EQ(font.lineHeight, 16);
    EXPECT_EQ(font.metricB, 2);
    EXPECT_EQ(font.markShiftX, 3);
    EXPECT_EQ(font.glyphWidth['A'], 2);
    EXPECT_EQ(font.glyphHeight[0], 14);
    ASSERT_EQ(font.glyphs.width, 4);
    ASSERT_EQ(font.glyphs.height, 3);
    const int expected[12] = {1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(font.glyphs.GetPixel(k % 4, k / 4), Color(expected[k] ? 0xF8FCF8 : 0)) << k;

    // Cut short inside the tables: refused, the font keeps what it had.
    Font cut;
    cut.markShiftX = 9;
    EXPECT_EQ(cut.LoadPgfMemory(bytes.data(), 500), 0);
    EXPECT_EQ(cut.markShiftX, 9);
    // Without image (W or H 0) the metrics load and the glyph surface stays empty.
    spec.imageHeight = 0;
    spec.runBytes.clear();
    const std::vector<uint8_t> noImage = test::BuildPgf(spec);
    EXPECT_EQ(cut.LoadPgfMemory(noImage.data(), noImage.size()), 1);
    EXPECT_TRUE(cut.glyphs.IsEmpty());
    EXPECT_EQ(cut.markShiftX, 3);
    // A huge declared image is refused without allocating it.
    spec.imageWidth = 8000;
    spec.imageHeight = 8000;
    spec.runBytes = {0, 0xFF, 0xFF, 0xFF, 0x7F};
    const std::vector<uint8_t> huge = test::BuildPgf(spec);
    EXPECT_EQ(cut.LoadPgfMemory(huge.data(), huge.size()), 1);
    EXPECT_TRUE(cut.glyphs.IsEmpty());
}

TEST(FontTest, PgfTextFormNamesGlyphFile) {
    test::ScratchFolder folder;
    test::PgfSpec spec;
    spec.glyphWidth['x'] = 6;
    spec.imageWidth = 2;
    spec.imageHeight = 1;
    spec.runBytes = {1, 1};
    const std::vector<uint8_t> bytes = test::BuildPgf(spec);
    test::ScratchFolder::Write("Fonts\\real.pgf", std::string(bytes.begin(), bytes.end()));
    test::ScratchFolder::Write("Fonts\\combo.pgf",
                               "SITUATION \"N\" { BG { FONTFILE = \"none.pgf\" } FG { RTX = 1 FONTFILE = \"real.pgf\" } }");
    Font font;
    ASSERT_EQ(font.LoadPgf("Fonts\\combo.pgf"), 1);
    EXPECT_EQ(font.glyphWidth['x'], 6);
    EXPECT_EQ(font.glyphs.width, 2);
    Font binary;
    ASSERT_EQ(binary.LoadPgf("Fonts\\real.pgf"), 1);
    EXPECT_EQ(binary.glyphWidth['x'], 6);
    EXPECT_EQ(binary.LoadPgf("Fonts\\missing.pgf"), 0);
}

TEST(FontTest, OutlineTextIsDrawnInsideTheClip) {
    FontDesc desc;
    desc.faceName = "DejaVu Sans";
    desc.height = 20;
    desc.textColor = Color(0xFF0000);
    Font font;
    font.CreateGdi(desc);
    EXPECT_EQ(font.GetTextHeight("a\nb"), 40);
    const int wide = font.GetTextWidth("WW");
    EXPECT_GT(wide, font.GetTextWidth("W"));
    EXPECT_EQ(font.GetTextWidth("WW\nW"), wide);

    HeadlessPlatform platform;
    Gf2D device;
    ASSERT_EQ(device.Create(&platform, 0), 1);
    device.Clear(Color(0));
    device.Translate(Vec2{10, 10}, 0);
    device.SetClip(0, 0, 30, 12); // in the origin's coordinates: (10, 10) to (40, 22) on screen
    font.DrawTextClipped(device, 0, 0, "WWWW\nWWWW");
    int inside = 0, outside = 0;
    for (int y = 0; y < device.GetHeight(); ++y)
        for (int x = 0; x < device.GetWidth(); ++x) {
            if (device.Pixels()[y * device.GetWidth() + x] == 0) continue;
            if (x >= 10 && x < 40 && y >= 10 && y < 22) ++inside;
            else ++outside;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // Fully covered pixels take the text colour.
    bool pure = false;
    for (int i = 0; i < device.GetWidth() * device.GetHeight(); ++i) pure |= device.Pixels()[i] == 0xF800;
    EXPECT_TRUE(pure);
    device.Translate(Vec2{-10, -10}, 0);
    device.ResetClip();
}

} // namespace
} // namespace tb
