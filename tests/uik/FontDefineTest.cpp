/*
 * Exercises font definition parsing and lookup: the SYSTEMFONT key reader, FontDefine loading with
 * name fallbacks and includes, layered drawing by FontCombination, and loading a combination from
 * its own file. Each fixture test first writes a small PGF font, f.pgf, into the scratch font
 * folder, which definitions name by bare file name. TearDown empties FontCache, so the cached-font
 * count checked in ResolveWithFallBacks reflects only that test's loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gfx/Gf2D.h"
#include "gfx/PgfFixture.h"
#include "script/CommandHost.h"
#include "script/ScratchFolder.h"
#include "uik/FontDefine.h"
#include "uik/FontDefineCache.h"
#include "util/TokenStream.h"

namespace tb {
namespace {

using test::ScratchFolder;

// The only glyph given a width is 'a', at 5 pixels, so a two-'a' string measures 10. The bytes are
// returned as a std::string because ScratchFolder::Write takes text.
std::string SmallPgf() {
    test::PgfSpec spec;
    spec.glyphWidth['a'] = 5;
    spec.glyphHeight[0] = 12;
    spec.imageWidth = 2;
    spec.imageHeight = 2;
    spec.runBytes = {2, 2};
    const std::vector<uint8_t> bytes = test::BuildPgf(spec);
    return std::string(bytes.begin(), bytes.end());
}

class FontDefineTest : public ::testing::Test {
protected:
    void SetUp() override { ScratchFolder::Write("UIK\\Data\\Font\\f.pgf", SmallPgf()); }
    void TearDown() override { FontCache::Clear(); }
    ScratchFolder folder;
};

// The whole token stream goes to ReadSystemFontBlock, so text before the block and keys after its
// closing brace show how the reader finds the block and where it stops.
FontDesc ReadDesc(const char* text) {
    TokenStream tokens;
    tokens.Tokenize(text);
    FontDesc desc;
    ReadSystemFontBlock(tokens, desc);
    return desc;
}

TEST_F(FontDefineTest, SystemFontKeys) {
    struct Case {
        const char* weight;
        int value;
    };
    // Key names and symbolic values match without regard to case, ':' works as a separator like
    // '=', an unknown symbolic name yields 0, and a minus sign written as its own token still
    // gives a negative number.
    const Case weights[] = {{"WEIGHT = FW_BOLD", 700}, {"weight = fw_bold", 700}, {"WEIGHT = 650", 650},
                            {"WEIGHT = FW_FAT", 0},    {"WEIGHT : FW_BLACK", 900}, {"WEIGHT = - 5", -5}};
    for (const Case& c : weights) {
        const std::string text = std::string("SYSTEMFONT { ") + c.weight + " }";
        EXPECT_EQ(ReadDesc(text.c_str()).weight, c.value) << c.weight;
    }
    // The leading "junk" must be skipped while the block is found, and the WIDTH after the brace
    // must stay unread.
    const FontDesc d = ReadDesc(
        "junk SYSTEMFONT { NAME = \"DejaVu Sans\" HEIGHT = 20 ITALIC = 1 RED = 300 GREEN = 128 "
        "CHARSET = ansi_charset QUALITY = ANTIALIASED_QUALITY PITCHANDFAMILY = VARIABLE_PITCH "
        "CLIPPRECISION = CLIP_MASK OUTPUTPRECISION = 7 } WIDTH = 9");
    EXPECT_STREQ(d.faceName.c_str(), "DejaVu Sans");
    EXPECT_EQ(d.height, 20);
    EXPECT_EQ(d.width, 0); // after the block
    EXPECT_EQ(d.italic, 1);
    // Red goes in the highest byte and green in the middle one, and blue stays zero because it is
    // never set.
    EXPECT_EQ(d.textColor, Color(0x2C8000)); // 300 kept as a byte: 44
    EXPECT_EQ(d.charSet, 0);
    EXPECT_EQ(d.quality, 4);
    EXPECT_EQ(d.pitchAndFamily, 2);
    EXPECT_EQ(d.clipPrecision, 15);
    EXPECT_EQ(d.outPrecision, 7);
    // An empty block leaves every field at the reader's defaults.
    const FontDesc defaults = ReadDesc("SYSTEMFONT { }");
    EXPECT_STREQ(defaults.faceName.c_str(), "Tahoma");
    EXPECT_EQ(defaults.height, 16);
    EXPECT_EQ(defaults.weight, 400);
    EXPECT_EQ(defaults.charSet, 222);
}

// Set and situation names compare without regard to case. The later "hilight" situation and the
// later "default" set are therefore duplicates and are ignored. FONTCOMBO works like SITUATION.
// The text uses CRLF line ends and opens with a // comment line.
const char* kDefinitions =
    "// fonts of the GUI\r\n"
    "FONTSET \"DEFAULT\" {\r\n"
    "  SITUATION \"NORMAL\" { BG { RTX = 1 RTY = 1 FONTFILE = \"f.pgf\" } FG { FONTFILE = \"f.pgf\" } }\r\n"
    "  SITUATION \"HILIGHT\" { FG { FONTFILE = \"f.pgf\" RTX = 3 } }\r\n"
    "  SITUATION \"hilight\" { FG { FONTFILE = \"other.pgf\" } }\r\n"
    "}\r\n"
    "FONTSET \"TestFont\" { FONTCOMBO \"NORMAL\" { FG { SYSTEMFONT { NAME = \"DejaVu Sans\" HEIGHT = 12 } } } }\r\n"
    "FONTSET \"default\" { SITUATION \"EXTRA\" { FG { FONTFILE = \"f.pgf\" } } }\r\n";

TEST_F(FontDefineTest, ResolveWithFallBacks) {
    ScratchFolder::Write("UIK\\Data\\Font\\FontDefine.txt", kDefinitions);
    FontDefine defs;
    ASSERT_EQ(defs.Load(FontDefine::kDefaultPath), 1);
    // There are two sets, DEFAULT and TestFont, because the second "default" set is not added.
    EXPECT_EQ(defs.Count(), 2u);
    FontCombination* normal = defs.Find("default", "normal");
    FontCombination* hilight = defs.Find("DEFAULT", "HILIGHT");
    FontCombination* test = defs.Find("TESTFONT", "NORMAL");
    ASSERT_TRUE(normal && hilight && test);
    EXPECT_EQ(defs.Find("DEFAULT", "EXTRA"), nullptr); // the set's first definition wins
    EXPECT_FLOAT_EQ(hilight->fgOffset.x, 3.0f);        // and the situation's
    // A bare FONTFILE name is stored with the font folder in front of it.
    EXPECT_STREQ(hilight->fgFontFile.c_str(), "UIK\\Data\\Font\\f.pgf");
    struct Case {
        const char* set;
        const char* situation;
        FontCombination* expected;
    };
    // Traced fallbacks: TestFont has no HILIGHT, so it falls back to its own NORMAL. An unknown
    // set falls back to DEFAULT's HILIGHT. When both names are unknown, the result is DEFAULT's
    // NORMAL.
    const Case cases[] = {
        {"DEFAULT", "HILIGHT", hilight}, {"TestFont", "HILIGHT", test}, {"Missing", "HILIGHT", hilight},
        {"Missing", "Missing", normal},  {"TestFont", "normal", test},
    };
    for (const Case& c : cases) EXPECT_EQ(defs.Resolve(c.set, c.situation), c.expected) << c.set << "/" << c.situation;
    // Bitmap layers share one cached font; the SYSTEMFONT layer has an outline font of its own.
    EXPECT_EQ(normal->fgFont, normal->bgFont);
    EXPECT_EQ(normal->fgFont, hilight->fgFont);
    EXPECT_EQ(FontCache::Count(), 1u);
    ASSERT_NE(test->fgFont, nullptr);
    EXPECT_TRUE(test->fgFont->IsGdi());
    EXPECT_STREQ(test->fgFontFile.c_str(), "SYSTEMFONT");
    // Two 'a' glyphs of 5 pixels each give 10.
    EXPECT_EQ(normal->GetTextWidth("aa"), 10);
    // Without the include flag a load starts afresh; a missing file reports false.
    EXPECT_EQ(defs.Load("UIK\\Data\\Font\\none.txt"), 0);
    // A definition that has loaded nothing has no DEFAULT set to fall back to, so Resolve returns
    // null.
    FontDefine empty;
    EXPECT_EQ(empty.Resolve("DEFAULT", "NORMAL"), nullptr);
}

// Records the draws of a layer: which layer, where.
class LayerFont : public Font {
public:
    // Width 5 for 'a' gives Draw a real advance. DrawGlyph logs the layer id and its position
    // truncated to int instead of drawing. The using-declaration keeps Font's other DrawGlyph
    // overloads visible.
    LayerFont(std::vector<std::tuple<int, int, int>>& log, int id) : m_log(log), m_id(id) { glyphWidth['a'] = 5; }
    int DrawGlyph(Gf2D&, uint8_t, float x, float y, int, float) override {
        m_log.emplace_back(m_id, int(x), int(y));
        return 1;
    }
    using Font::DrawGlyph;

private:
    std::vector<std::tuple<int, int, int>>& m_log;
    int m_id;
};

TEST_F(FontDefineTest, LayersDrawBackgroundFirst) {
    std::vector<std::tuple<int, int, int>> log;
    LayerFont bg(log, 0), fg(log, 1);
    Gf2D device;
    FontCombination fgOnly;
    fgOnly.fgFont = &fg;
    fgOnly.fgOffset = Vec2{0.5f, 0.0f};
    // The foreground offset moves 10.7 to about 11.2, which is logged as 11.
    fgOnly.Draw(device, 10.7f, 20.0f, "a");
    EXPECT_EQ(log, (std::vector<std::tuple<int, int, int>>{{1, 11, 20}}));
    log.clear();
    FontCombination both;
    both.fgFont = &fg;
    both.bgFont = &bg;
    both.bgOffset = Vec2{2.0f, 2.0f};
    both.Draw(device, 10.7f, 20.0f, "a");
    // The background glyph is logged first: 10.7 + 2 truncates to 12 and 20 + 2 gives 22. The
    // foreground has no offset, so 10.7 is logged as 10.
    EXPECT_EQ(log, (std::vector<std::tuple<int, int, int>>{{0, 12, 22}, {1, 10, 20}}));
}

// a.txt includes b.txt, and b.txt includes a.txt back, forming a cycle. b.txt also names a missing
// file and reaches c.txt through a full path with a lowercase directive. Despite the missing
// include, the load still succeeds with three sets.
TEST_F(FontDefineTest, IncludesAndCycles) {
    ScratchFolder::Write("UIK\\Data\\Font\\a.txt",
                         "# INCLUDE \"b.txt\" FONTSET \"A\" { SITUATION \"NORMAL\" { FG { FONTFILE = \"f.pgf\" } } }");
    ScratchFolder::Write("UIK\\Data\\Font\\b.txt",
                         "# INCLUDE \"a.txt\" # INCLUDE \"missing.txt\" # include \"UIK\\\\Data\\\\Font\\\\c.txt\" "
                         "FONTSET \"B\" { SITUATION \"NORMAL\" { FG { FONTFILE = \"f.pgf\" } } }");
    ScratchFolder::Write("UIK\\Data\\Font\\c.txt", "FONTSET \"C\" { }");
    FontDefine defs;
    EXPECT_EQ(defs.Load("UIK\\Data\\Font\\a.txt"), 1);
    EXPECT_EQ(defs.Count(), 3u);
    EXPECT_NE(defs.Find("B", "NORMAL"), nullptr);
    EXPECT_NE(defs.Find("A", "NORMAL"), nullptr);
    EXPECT_NE(defs.FindFontSet("C"), nullptr);
    // Loaded again without the include flag: the same three sets, nothing doubled.
    EXPECT_EQ(defs.Load("UIK\\Data\\Font\\b.txt"), 1);
    EXPECT_EQ(defs.Count(), 3u);
}

// The bare "g.pgf" is found beside the definition file in data, and HILIGHT's RTX of 9 never
// reaches the combination's foreground offset.
TEST_F(FontDefineTest, CombinationFromItsOwnFile) {
    ScratchFolder::Write("data\\FontTest.txt",
                         "FONTSET \"DEFAULT\" { SITUATION \"NORMAL\" { BG { RTX = 2 RTY = 2 FONTFILE = \"g.pgf\" } "
                         "FG { FONTFILE = \"g.pgf\" } } SITUATION \"HILIGHT\" { FG { RTX = 9 } } }");
    ScratchFolder::Write("data\\g.pgf", SmallPgf());
    FontCombination combination;
    EXPECT_EQ(combination.LoadFromFile("data\\FontTest.txt"), 1);
    EXPECT_FLOAT_EQ(combination.bgOffset.x, 2.0f);
    EXPECT_FLOAT_EQ(combination.fgOffset.x, 0.0f);
    EXPECT_NE(combination.fgFont, nullptr);
    EXPECT_EQ(combination.fgFont, combination.bgFont);
    FontCombination none;
    EXPECT_EQ(none.LoadFromFile("data\\nothing.txt"), 0);
    // The same object is reused after its failed load, and a definition with no FONTFILE at all
    // still reports 0.
    ScratchFolder::Write("data\\empty.txt", "FONTSET \"X\" { SITUATION \"N\" { FG { RTX = 1 } } }");
    EXPECT_EQ(none.LoadFromFile("data\\empty.txt"), 0); // no font file: invalid
}

} // namespace
} // namespace tb
