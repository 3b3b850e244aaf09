// The generated game folder (build/game) read back through the game's own loaders: collections and
// sprite files load without a logged error, every index, key, action count and duration the game
// relies on is there, fonts and font definitions load, the WAV files are PCM with quiet edges, the
// stage scripts run through the start-up search path and give valid tracks, and the generator
// writes the same bytes twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include <unistd.h>

#include "game/BallPath.h"
#include "gfx/Font.h"
#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "gfx/Surface.h"
#include "scenes/MainMenuScene.h"
#include "script/CommandHost.h"
#include "uik/FontDefine.h"
#include "util/TokenStream.h"

namespace fs = std::filesystem;

namespace tb {
namespace {

const fs::path kGame = TOBBLE_GAME_DIR;

// Sums the sizes of the regular files directly inside the Log folder, without descending into
// subfolders. The error_code form means a missing or unreadable folder ends the loop at once and
// gives 0 instead of throwing.
uintmax_t LogBytes() {
    uintmax_t total = 0;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(kGame / "Log", ec))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

// Runs inside the generated folder (paths are relative to it) and fails a test that logged errors.
class GameData : public ::testing::Test {
protected:
    // Skips the test unless the generated play collection exists, so m_oldDir stays empty for
    // TearDown. The old directory is saved before the change, and the log baseline is taken
    // afterwards, so only bytes written during the test body count.
    void SetUp() override {
        if (!fs::exists(kGame / "Data" / "Zerora.gan")) GTEST_SKIP() << "no generated game folder at " << kGame;
        m_oldDir = fs::current_path();
        fs::current_path(kGame);
        m_logBefore = LogBytes();
    }
    // TearDown still runs after a skip in SetUp, so an empty m_oldDir means there is nothing to
    // check or restore. Any growth of the Log folder fails the test. Restoring the directory keeps
    // later tests, such as the generator test, in the directory they started in.
    void TearDown() override {
        if (m_oldDir.empty()) return;
        EXPECT_EQ(LogBytes(), m_logBefore) << "errors were logged in " << (kGame / "Log");
        fs::current_path(m_oldDir);
    }

    // Empty until SetUp has changed directory; TearDown uses this as its marker.
    fs::path m_oldDir;
    uintmax_t m_logBefore = 0;
};

// Gives -1 for a missing sprite or action, so checks for a positive duration, or for at least 4 s,
// fail instead of dereferencing null. An upper-bound check alone would pass on -1.
float Duration(const Sprite* s, size_t action) {
    SpriteAction* a = s ? s->GetAction(action) : nullptr;
    return a ? a->GetDuration() : -1.0f;
}

// A sprite index in a collection and the fewest actions it must have; indices missing from a table
// go unchecked.
struct IndexRule {
    size_t index;
    size_t minActions;
};

TEST_F(GameData, PlayCollectionHasEveryIndexAndKey) {
    PictureCache cache;
    SpriteCollection c(&cache);
    ASSERT_EQ(c.LoadFromFile("Data\\Zerora.gan"), 1);
    // At least 32 entries, so every index up to 31 used below is in range.
    ASSERT_GE(c.Count(), 32u);
    const IndexRule rules[] = {{0, 5}, {2, 9}, {3, 4}, {4, 9}, {5, 2}, {18, 10}, {19, 1}, {20, 1}, {21, 1}, {22, 1},
                               {23, 1}, {24, 11}, {26, 11}, {27, 1}, {28, 1}, {29, 1}, {30, 9}, {31, 10}};
    // ASSERT stops at the first missing sprite, so ActionCount and the checks below run only on
    // sprites that are present.
    for (const IndexRule& r : rules) {
        ASSERT_NE(c.Get(r.index), nullptr) << "#" << r.index;
        EXPECT_GE(c.Get(r.index)->ActionCount(), r.minActions) << "#" << r.index;
    }
    // Durations the play scene's timers depend on.
    EXPECT_GT(Duration(c.Get(0), 1), 0.0f);  // firing
    EXPECT_GE(Duration(c.Get(0), 2), 4.0f);  // stage cleared, ended by the scene after 4 s
    EXPECT_GE(Duration(c.Get(0), 3), 4.0f);  // game over
    EXPECT_GT(Duration(c.Get(0), 4), 0.0f);  // swapping
    // Index 3 is required above to have at least 4 actions, so actions 0..3 all exist; each must
    // run for some time.
    for (size_t k = 0; k < 4; ++k) EXPECT_GT(Duration(c.Get(3), k), 0.0f) << "effect " << k;
    EXPECT_LE(Duration(c.Get(23), 0), 1.5f); // the popup is removed at 1.5 s
    // Needed alongside the 1.5 s bound, which the -1 from a missing sprite or action would
    // otherwise satisfy.
    EXPECT_GT(Duration(c.Get(23), 0), 0.0f);
    // Rotated and pixel-tested art carries an alpha map: the dragon and a chain marble, opaque at the centre.
    for (size_t idx : {size_t(0), size_t(2)}) {
        // Action 0 is not null-checked; the rules table requires 5 actions for index 0 and 9 for
        // index 2.
        SpriteLayer* l = c.Get(idx)->GetAction(0)->GetLayer(0);
        ASSERT_NE(l, nullptr);
        SpritePicture* p = l->GetPicture(0.0f);
        ASSERT_TRUE(p && p->surface);
        // Samples the alpha at the picture's middle pixel; for example, a 64 x 48 picture is
        // sampled at (32, 24).
        EXPECT_GT(p->surface->GetAlpha(p->GetWidth() / 2, p->GetHeight() / 2), 0) << "#" << idx;
        Vec2 pos;
        // GetPosition returns 1 when the layer has a position at time 0. For a 64 px wide picture
        // the expected x offset is -32.
        ASSERT_EQ(l->GetPosition(0.0f, pos), 1);
        EXPECT_FLOAT_EQ(pos.x, -p->GetWidth() / 2.0f); // drawn centred on the ball or the aim origin
    }
    // EXPECT rather than ASSERT, so every missing key is reported in one run.
    for (const char* key : {"MENU_POS", "BTN_MENU_N", "BTN_MENU_H", "BTN_MENU_P", "CONFIRM_DLG_POS", "CONFIRM_DLG",
                            "BTN_YES_N", "BTN_YES_H", "BTN_YES_P", "BTN_NO_N", "BTN_NO_H", "BTN_NO_P"})
        EXPECT_NE(c.Find(key), nullptr) << key;
    Sprite* confirm = c.Find("CONFIRM_DLG_POS");
    ASSERT_NE(confirm, nullptr);
    // The confirm dialogue's sprite needs a second action and at least two layers in its first
    // action.
    ASSERT_GE(confirm->ActionCount(), 2u);
    EXPECT_GE(confirm->GetAction(0)->LayerCount(), 2u);
    // The loading bar counts picture-cache entries in 1/373 steps: never more than 373.
    EXPECT_LE(cache.Count(), 373u);
}

TEST_F(GameData, StageBackgroundsStoryLoadingAndTitle) {
    PictureCache cache;
    SpriteCollection bg(&cache);
    ASSERT_EQ(bg.LoadFromFile("data\\ZaveroBG.gan"), 1);
    // Exactly 30 backgrounds. The stage-script test expects stage n to select background n - 1,
    // which spans indices 0..29.
    EXPECT_EQ(bg.Count(), 30u);
    for (size_t i = 0; i < bg.Count(); ++i) {
        Sprite* s = bg.Get(i);
        ASSERT_NE(s, nullptr);
        SpriteAction* a = s->GetAction(0);
        ASSERT_NE(a, nullptr);
        ASSERT_GE(a->LayerCount(), 1u);
        // The last layer is taken as the base picture. Bounds are inclusive, so left 0 and right
        // 639 give a width of 640.
        SpriteLayer* base = a->GetLayer(a->LayerCount() - 1);
        Rect r;
        ASSERT_EQ(base->GetBounds(0.0f, r), 1);
        EXPECT_EQ(r.right - r.left + 1, 640);
        EXPECT_EQ(r.bottom - r.top + 1, 480);
        for (size_t k = 0; k < a->LayerCount(); ++k) {
            SpriteLayer* l = a->GetLayer(k);
            // rfind with position 0 is a prefix test: only layers named BUMP_... must carry a
            // full-screen mask.
            if (std::string(l->name.c_str()).rfind("BUMP_", 0) != 0) continue;
            SpritePicture* mask = l->GetPicture(0.0f);
            ASSERT_TRUE(mask && mask->surface);
            EXPECT_EQ(mask->GetWidth(), 640);
            EXPECT_EQ(mask->GetHeight(), 480);
        }
    }
    SpriteCollection story(&cache);
    ASSERT_EQ(story.LoadFromFile("data\\Story.gan"), 1);
    ASSERT_NE(story.Get(0), nullptr);
    // Exactly seven story actions, each of which must run for a positive time.
    ASSERT_EQ(story.Get(0)->ActionCount(), 7u);
    for (size_t k = 0; k < 7; ++k) EXPECT_GT(Duration(story.Get(0), k), 0.0f);

    SpriteCollection load(&cache);
    ASSERT_EQ(load.LoadFromFile("data\\Load.gan"), 1);
    Rect slot;
    // The bounds of all of action 0 at time 0 mark where the loading bar goes.
    ASSERT_EQ(load.Get(0)->GetAction(0)->GetBounds(0.0f, slot), 1);
    Surface bar;
    ASSERT_EQ(bar.LoadFromFile("DATA\\Loading\\bar.tga"), 1);
    // The bar image may be wider than the slot but must match its height.
    EXPECT_GE(bar.GetWidth(), slot.right - slot.left + 1);
    EXPECT_EQ(bar.GetHeight(), slot.bottom - slot.top + 1);
    EXPECT_LT(slot.right - slot.left + 1, 640); // the slot alone, not the full-screen art

    // Single .spr files load straight into a Sprite that shares the same cache.
    Sprite title(&cache);
    ASSERT_EQ(title.LoadFromFile("data\\TITLE.spr"), 1);
    ASSERT_GE(title.ActionCount(), 1u);
    for (size_t k = 0; k < title.ActionCount(); ++k) EXPECT_GT(Duration(&title, k), 0.0f);
    Sprite cursor(&cache);
    ASSERT_EQ(cursor.LoadFromFile("data\\OC_CURSOR.spr"), 1);
    EXPECT_GE(cursor.ActionCount(), 1u);
}

// A collection file and the keys that must each resolve to a sprite with at least one action.
struct KeyList {
    const char* file;
    std::vector<std::string> keys;
};

TEST_F(GameData, FrontEndCollectionsHaveTheirKeys) {
    std::vector<std::string> menu = {"MENU_BG", "FADE_IN", "FADE_OUT", "DIALOG_MENU_POS", "DIALOG_EMPTY", "DIALOG_CONTINUE_POS",
                                     "DIALOG_CONTINUE", "DIALOG_OPTION_POS", "DIALOG_OPTION", "DIALOG_CONFIRM_POS", "DIALOG_CONFIRM"};
    // Each prefix gets three state suffixes, giving 19 x 3 = 57 button keys plus the 11 listed
    // above, 68 in all.
    for (const char* p : {"BUTTON_STORY", "BUTTON_TIME", "BUTTON_SURVIAL", "BUTTON_HELP", "BUTTON_OPTION", "BUTTON_HIGH_SCORE",
                          "BUTTON_CHANGE", "BUTTON_CREDIT", "BUTTON_EXIT", "BUTTON_CONTINUE", "BUTTON_NEW", "BUTTON_CON_CANCEL",
                          "BUTTON_SOUND_ON", "BUTTON_SOUND_OFF", "BUTTON_FLOAT", "BUTTON_BUMP", "BUTTON_BACK", "BUTTON_YES", "BUTTON_NO"})
        for (const char* s : {"_NORMAL", "_OVER", "_CLICK"}) menu.push_back(std::string(p) + s);
    // 21 keys listed here plus 9 prefixes x 3 suffixes, 48 in all.
    std::vector<std::string> profile = {"LIST_POS", "LIST_DLG", "LIST", "LIST_DIS", "EDIT_POS", "EDIT_DLG", "EDITBOX",
                                        "CONFIRM_DEL_DLG_POS", "CONFIRM_DEL_DLG", "CANT_DEL_DLG_POS", "CANT_DEL_DLG", "DUP_DLG_POS",
                                        "DUP_DLG", "NAME_DLG_POS", "NAME_DLG", "NAME_TEXT", "BTN_OK_N1", "BTN_OK_H1", "BTN_OK_P1", "BUTTON_YES_NORMAL", "BUTTON_NO_CLICK"};
    for (const char* p : {"BTN_ADD", "BTN_EDIT", "BTN_DELETE", "BTN_ACCEPT", "BTN_CANCEL", "BTN_UP", "BTN_DOWN", "BTN_OK", "BTN_CANCEL_EDIT"})
        for (const char* s : {"_N", "_H", "_P"}) profile.push_back(std::string(p) + s);
    const KeyList lists[] = {
        {"data\\mainmenu.gan", menu},
        {"data\\SelectProfile.gan", profile},
        {"data\\high.gan", {"BG1", "HIGH_SCORE", "SCORE_POS_MODE1", "SCORE_POS_MODE2", "SCORE_POS_MODE3", "BUTTON_POS",
                            "BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK", "BUTTON_UP_NORMAL", "BUTTON_UP_OVER",
                            "BUTTON_UP_CLICK", "BUTTON_DOWN_NORMAL", "BUTTON_DOWN_OVER", "BUTTON_DOWN_CLICK", "EDIT_NAME_DLG"}},
        {"data\\Help.gan", {"BACKGROUD", "BG_SHOOT", "BUTTON_POS", "DIALOG_EMPTY", "BUTTON_BACK_NORMAL", "BUTTON_UP_OVER",
                            "BUTTON_DOWN_CLICK"}},
        {"data\\Credit.gan", {"RECT"}},
        {"data\\SelectStage.gan", {"NEXT_N", "NEXT_H", "NEXT_P", "BACK_N", "BACK_H", "BACK_P", "MENU_N", "MENU_H", "MENU_P",
                                   "SELECT_N", "SELECT_H", "SELECT_P"}},
        {"UIK\\Data\\UIK_Alpha.gan", {"BUTTON_001_N", "BUTTON_001_H", "BUTTON_001_P", "DIALOG_001", "EDIT_001_N", "EDIT_001_D",
                                      "CHECKBOX_001_N", "CHECKBOX_001_D", "LIST_001_N", "LIST_001_D", "SLIDEBAR_001_N",
                                      "SLIDEBAR_001_D"}},
    };
    // One cache is shared by every collection in the loop, so pictures common to several files are
    // loaded once.
    PictureCache cache;
    for (const KeyList& l : lists) {
        // A fresh collection per file, so a key can only be found in the file under test.
        SpriteCollection c(&cache);
        ASSERT_EQ(c.LoadFromFile(l.file), 1) << l.file;
        for (const std::string& key : l.keys) {
            Sprite* s = c.Find(key.c_str());
            // Every key the per-file checks below pass to Find is in that file's list, so this
            // ASSERT ensures those calls return a sprite.
            ASSERT_NE(s, nullptr) << l.file << " " << key;
            EXPECT_GE(s->ActionCount(), 1u) << l.file << " " << key;
        }
        // Copied to std::string so == compares text; comparing the const char* values would
        // compare addresses.
        std::string file = l.file;
        if (file == "data\\mainmenu.gan") {
            EXPECT_GT(Duration(c.Find("FADE_IN"), 0), 0.0f);
            EXPECT_GT(Duration(c.Find("FADE_OUT"), 0), 0.0f);
        } else if (file == "data\\Help.gan") {
            EXPECT_EQ(c.Find("BG_SHOOT")->ActionCount(), 2u); // one demonstration per page
        } else if (file == "data\\high.gan") {
            EXPECT_NE(c.Find("HIGH_SCORE")->FindAction("POS"), nullptr);
        } else if (file == "data\\SelectStage.gan") {
            // At least 14 entries so Get(13) is in range. Indices 1..12 must hold NEXT, BACK, MENU
            // and SELECT, each in N, H, P order, which the first and last names check.
            ASSERT_GE(c.Count(), 14u);
            EXPECT_GE(c.Get(0)->GetAction(0)->LayerCount(), 4u); // NEXT, BACK, MENU, SELECT places
            EXPECT_EQ(std::string(c.Get(1)->GetName().c_str()), "NEXT_N");
            EXPECT_EQ(std::string(c.Get(12)->GetName().c_str()), "SELECT_P");
            EXPECT_GE(c.Get(13)->ActionCount(), 1u); // the pointer
        } else if (file == "data\\Credit.gan") {
            EXPECT_NE(c.Get(0), nullptr);
        } else if (file == "UIK\\Data\\UIK_Alpha.gan") {
            // Every UIK control sprite needs nine actions; the checkbox needs two more.
            for (const std::string& key : l.keys) EXPECT_GE(c.Find(key.c_str())->ActionCount(), 9u) << key; // nine pieces
            EXPECT_GE(c.Find("CHECKBOX_001_N")->ActionCount(), 11u);                       // + check and pressed marks
        }
    }
}

TEST_F(GameData, FontsAndFontDefinitionsLoad) {
    // A .pgf font and the glyph images that must share its sheet size.
    struct FontFiles {
        const char* pgf;
        std::vector<const char*> gifs;
    };
    const FontFiles fonts[] = {
        {"UIK\\Data\\Tahoma_16.pgf", {"UIK\\Data\\Tahoma_16.gif", "UIK\\Data\\Tahoma_16W.gif", "UIK\\Data\\Tahoma_16B.gif",
                                      "UIK\\Data\\Tahoma_16Blue.gif"}},
        {"data\\Desc.pgf", {"data\\DescW.gif", "data\\DescGold.gif"}},
        {"UIK\\Data\\Font\\Varsen\\CreditHead.pgf", {"UIK\\Data\\Font\\Varsen\\CreditHeadFace.gif"}},
    };
    for (const FontFiles& f : fonts) {
        Font font;
        ASSERT_EQ(font.LoadPgf(f.pgf), 1) << f.pgf;
        // A line step below 12 px would make successive lines overlap for these fonts' glyph
        // heights checked elsewhere in the UI.
        EXPECT_GE(font.LineStep(), 12) << f.pgf;
        // glyphWidth and glyphHeight are indexed by character code: 10 is LF and 13 is CR.
        EXPECT_EQ(font.glyphWidth[10], 0);  // line feed and carriage return draw and advance nothing
        EXPECT_EQ(font.glyphWidth[13], 0);
        EXPECT_EQ(font.glyphHeight[13], 0);
        // A sample of printable characters across letters, digits and punctuation must all have
        // width.
        for (int ch : {'A', 'z', '0', '|', '<', '(', 'o', '\''}) EXPECT_GT(font.glyphWidth[ch], 0) << f.pgf << " " << char(ch);
        // The sheet size read from the .pgf is the reference each listed GIF must match exactly.
        int w = font.glyphs.GetWidth(), h = font.glyphs.GetHeight();
        for (const char* gif : f.gifs) {
            Surface s;
            ASSERT_EQ(s.LoadFromFile(gif), 1) << gif;
            EXPECT_EQ(s.GetWidth(), w) << gif; // the variants index the same glyph rectangles
            EXPECT_EQ(s.GetHeight(), h) << gif;
        }
    }
    // Find(name, situation) must give an entry for all four situations of both named fonts.
    FontDefine def;
    ASSERT_EQ(def.Load("UIK\\Data\\Font\\FontDefine.txt"), 1);
    for (const char* sit : {"NORMAL", "HILIGHT", "DISABLE", "SELECTED"}) {
        EXPECT_NE(def.Find("DEFAULT", sit), nullptr) << sit;
        EXPECT_NE(def.Find("TestFont", sit), nullptr) << sit;
    }
    FontDefine scene;
    ASSERT_EQ(scene.Load("data\\FontTest.txt"), 1);
    EXPECT_NE(scene.Find("DEFAULT", "NORMAL"), nullptr);
    EXPECT_NE(scene.Find("HILIGHT", "NORMAL"), nullptr);
    for (const char* credit : {"UIK\\Data\\Font\\Varsen\\Credit.txt", "UIK\\Data\\Font\\Varsen\\Credit_Shadow.txt"}) {
        FontDefine d;
        ASSERT_EQ(d.Load(credit), 1) << credit;
        EXPECT_NE(d.Find("DEFAULT", "NORMAL"), nullptr) << credit;
    }
    // The path is built from kGame, not relative to the directory. Binary mode keeps a CR LF
    // ending intact, so back() is the file's real last byte.
    std::ifstream credits(kGame / "Data" / "Credits.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(credits)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n'); // the last line is shown only when it ends in a line feed
}

// Glyphs are drawn with black as the key, so a glyph pixel blended toward black shows as a dark
// fringe on any lighter background. Every glyph image holds only its face colour and, for the
// outlined variants, the outline colour.
TEST_F(GameData, GlyphImagesHoldNoBlendedFringe) {
    const char* const gifs[] = {
        "UIK\\Data\\Tahoma_16.gif", "UIK\\Data\\Tahoma_16W.gif", "UIK\\Data\\Tahoma_16B.gif", "UIK\\Data\\Tahoma_16Blue.gif",
        "UIK\\Data\\Font\\Ui16W.gif", "UIK\\Data\\Font\\Ui16Gold.gif", "UIK\\Data\\Font\\Ui16Grey.gif",
        "UIK\\Data\\Font\\Ui16Blue.gif", "UIK\\Data\\Font\\Ui16B.gif", "UIK\\Data\\Font\\Con13W.gif",
        "UIK\\Data\\Font\\Con13Grey.gif", "UIK\\Data\\Font\\Con13Blue.gif", "data\\DescW.gif", "data\\DescGold.gif",
        "data\\DescShadow.gif", "data\\DescGrey.gif", "data\\DescBlue.gif", "UIK\\Data\\Font\\Varsen\\CreditBody.gif",
        "UIK\\Data\\Font\\Varsen\\CreditHeadFace.gif", "UIK\\Data\\Font\\Varsen\\CreditHeadShadow.gif"};
    for (const char* gif : gifs) {
        Surface s;
        ASSERT_EQ(s.LoadFromFile(gif), 1) << gif;
        // Collects the distinct non-zero 16-bit pixel values; 0 is the black key and is left out.
        std::set<uint16_t> colours;
        for (int y = 0; y < s.GetHeight(); ++y)
            for (int x = 0; x < s.GetWidth(); ++x) {
                const uint16_t pixel = s.GetPixel(x, y).ToPixel();
                if (pixel != 0) colours.insert(pixel);
            }
        // At least one colour means the sheet is not empty; more than two means blended edge
        // pixels.
        EXPECT_GE(colours.size(), 1u) << gif;
        EXPECT_LE(colours.size(), 2u) << gif;
    }
}

// The main menu writes each mode description at (463, 185), one line per 17 px, through the
// description font; the clear panel behind it spans x 452..632, y 168..338. Every line (with the
// +1 px shadow) stays at least 5 px inside the panel.
TEST_F(GameData, ModeDescriptionsFitTheMenuPanel) {
    Font font;
    ASSERT_EQ(font.LoadPgf("data\\Desc.pgf"), 1);
    for (const char* text : {MainMenuScene::kStoryText, MainMenuScene::kTimeText, MainMenuScene::kSurvivalText}) {
        // GetTextWidth gives the width of the widest line, so one check covers every line.
        const int width = font.GetTextWidth(text); // the widest line: CR is empty, LF starts a line
        EXPECT_GT(width, 100) << text;
        // For example, a width of 150 gives 463 + 150 + 1 = 614, within 632 - 5 = 627.
        EXPECT_LE(463 + width + 1, 632 - 5) << text;
        int lines = 1;
        // Lines are one more than the LF count: text with 4 LFs has 5 lines, reaching 185 + 85 + 1
        // = 271 against 333.
        for (const char* c = text; *c; ++c) lines += *c == '\n';
        EXPECT_LE(185 + 17 * lines + 1, 338 - 5) << text;
    }
}

// Only what the checks need from a WAV file. format stays 0 when no fmt chunk was parsed.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

// Returns a default Wav, with format 0, for a file shorter than a 44-byte header or without
// RIFF/WAVE tags, so the callers' format == 1 ASSERT fails. u16 and u32 read little-endian values.
Wav ReadWav(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Wav w;
    auto u16 = [&](size_t o) { return int(b[o] | (b[o + 1] << 8)); };
    auto u32 = [&](size_t o) { return uint32_t(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24)); };
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") return w;
    size_t o = 12;
    // Walks the chunks after the 12-byte RIFF header. Each chunk is a 4-byte id and a 4-byte
    // length followed by its body. In fmt the format, channels, rate and bits sit at body offsets
    // 0, 2, 4 and 14.
    while (o + 8 <= b.size()) {
        std::string id(b.begin() + long(o), b.begin() + long(o) + 4);
        uint32_t len = u32(o + 4);
        if (id == "fmt ") { w.format = u16(o + 8); w.channels = u16(o + 10); w.rate = int(u32(o + 12)); w.bits = u16(o + 22); }
        if (id == "data") {
            // Reads 16-bit little-endian samples; the int16_t cast turns 0xFFFF into -1. The loop
            // stops at the chunk's length or the file's end, whichever comes first, and drops an
            // odd trailing byte.
            for (size_t k = 0; k + 1 < len && o + 8 + k + 1 < b.size(); k += 2) w.samples.push_back(int16_t(u16(o + 8 + k)));
        }
        // Chunk bodies are padded to even length, so an odd len skips one extra byte.
        o += 8 + len + (len & 1);
    }
    return w;
}

TEST_F(GameData, SoundsArePcmWithQuietEdgesAndLoopingMusic) {
    const char* effects[19] = {"Start", "mouse over", "click", "Ready", "Stage clear", "Game Over", "Bomb2", "Water Ball Bomp", "Bomb3",
                               "Raining Sign", "Snap2", "Stop sign", "Reverse sign", "Lock on", "Fire", "Extra Life", "Hurry Up",
                               "Swap", "Water Ball Shoot"};
    for (const char* e : effects) {
        Wav w = ReadWav(kGame / "Data" / "Sound" / "SFX" / (std::string(e) + ".wav"));
        ASSERT_EQ(w.format, 1) << e;
        EXPECT_EQ(w.bits, 16) << e;
        ASSERT_GT(w.samples.size(), 100u) << e;
        // Duration is the frame count divided by the rate. For example, 44100 mono samples at
        // 22050 Hz last 2 s.
        double seconds = double(w.samples.size()) / (w.rate * w.channels);
        EXPECT_LT(seconds, std::string(e) == "Ready" ? 2.0 : 3.0) << e;
        // 64 out of a full scale of 32767 counts as silence at both ends.
        EXPECT_LE(std::abs(int(w.samples.front())), 64) << e; // starts and ends at rest: no click
        EXPECT_LE(std::abs(int(w.samples.back())), 64) << e;
    }
    for (const char* m : {"Menu BGM", "Play BGM", "Intro BGM"}) {
        Wav w = ReadWav(kGame / "Data" / "Sound" / (std::string(m) + ".wav"));
        ASSERT_EQ(w.format, 1) << m;
        double seconds = double(w.samples.size()) / (w.rate * w.channels);
        EXPECT_GE(seconds, 20.0) << m;
        EXPECT_LE(seconds, 60.0) << m;
        // The loop joins without a jump: the last sample leads smoothly into the first.
        int jump = std::abs(int(w.samples.back()) - int(w.samples.front()));
        int typical = 0;
        // Despite the name, this is the largest step among the first 2000 samples. The wrap step
        // may exceed it by at most 200.
        for (size_t k = 1; k < 2000; ++k) typical = std::max(typical, std::abs(int(w.samples[k]) - int(w.samples[k - 1])));
        EXPECT_LE(jump, typical + 200) << m;
        // Tonal music, not hiss: the energy of the sample-to-sample change against the signal's
        // puts the typical frequency well below 1.5 kHz (a tone of frequency f gives 2 sin(pi f / rate)).
        double signal = 0, change = 0;
        // Sums the squared samples and the squared differences. At 22050 Hz the bound is 2 sin(pi
        // * 1500 / 22050), about 0.42.
        for (size_t k = 1; k < w.samples.size(); ++k) {
            signal += double(w.samples[k]) * w.samples[k];
            change += double(w.samples[k] - w.samples[k - 1]) * (w.samples[k] - w.samples[k - 1]);
        }
        EXPECT_LT(std::sqrt(change / signal), 2 * std::sin(M_PI * 1500.0 / w.rate)) << m;
    }
}

// A command host that understands the stage words it meets in stage scripts, recording what a
// play scene would build; everything else goes to the language's own words (PATH, call, ...).
class StageHost : public CommandHost {
public:
    // The BallPath lives behind a unique_ptr, so growing the vector moves the pointer while each
    // path keeps its address.
    struct Path {
        std::unique_ptr<BallPath> path = std::make_unique<BallPath>();
    };
    std::vector<Path> paths;
    std::vector<Vec2> shooters;
    // These are not reset between stage files, so a stage that omits NUMCOLOR or BG keeps the
    // previous stage's value and fails the bg == n - 1 check.
    int numColor = 0, bg = -1;
    // Cumulative across stages: once a stage has an unknown word, every later stage reports it
    // too.
    int unknownStageWords = 0;

    // Tokens 0 and 1 are uppercased, so words match in any case. Returning 1 marks the line as
    // handled.
    int HandleCommand(TokenStream& t) override {
        std::string w = t.UpperTokenAt(0).c_str(), w1 = t.UpperTokenAt(1).c_str();
        if (w == "BALLPATHLIST") {
            if (w1 == "CLEAR") { paths.clear(); shooters.clear(); }
            else if (w1 == "ADD") paths.emplace_back();
            return 1;
        }
        // BALLPATH lines before any BALLPATHLIST ADD fall through to the base host.
        if (w == "BALLPATH" && !paths.empty()) {
            BallPath& p = *paths.back().path;
            float x = -1, y = -1, d = -1;
            int v = -1;
            if (w1 == "ADD" && t.ReadNamedFloat("X", x, 2) && t.ReadNamedFloat("Y", y, 5)) p.AddControlPoint(Vec2(x, y));
            else if (w1 == "ADDLAYER" && t.ReadNamedFloat("DISTANCE", d, 2) && t.ReadNamedInt("LAYER", v, 5)) p.AddLayer(d, v);
            else if (w1 == "ADDENABLE" && t.ReadNamedFloat("DISTANCE", d, 2) && t.ReadNamedInt("ENABLE", v, 5)) p.AddEnable(d, v);
            else ++unknownStageWords;
            // Rebuilt after every BALLPATH line, unknown ones included, so Samples and Length
            // always reflect the points added so far.
            p.Rebuild();
            return 1;
        }
        // Returns 1 even when X or Y is missing; such a line simply adds no shooter.
        if (w == "BALLPOS" && w1 == "ADD") {
            float x = -1, y = -1;
            if (t.ReadNamedFloat("X", x, 2) && t.ReadNamedFloat("Y", y, 5)) shooters.push_back(Vec2(x, y));
            return 1;
        }
        int v = 0;
        // NUMCOLOR and BG are read by name, without the position argument used above. Any line
        // carrying them is consumed here.
        if (t.ReadNamedInt("NUMCOLOR", v)) { numColor = v; return 1; }
        if (t.ReadNamedInt("BG", v)) { bg = v; return 1; }
        return CommandHost::HandleCommand(t);
    }
};

TEST_F(GameData, StageScriptsRunAndGiveValidTracks) {
    StageHost host;
    // Only StaticExec.cs is required to exist. AutoExec.cs is run, but its result is not asserted.
    ASSERT_TRUE(fs::exists("StaticExec.cs"));
    host.RunFile("AutoExec.cs"); // sets the search path the stage scripts are found through
    // Paths and shooters carry over unless a stage runs BALLPATHLIST CLEAR, so each stage's checks
    // also cover anything left over from earlier stages.
    for (int n = 1; n <= 30; ++n) {
        std::string name = "STAGE" + std::to_string(n) + ".CS";
        ASSERT_EQ(host.RunFile(name.c_str()), 1) << name;
        EXPECT_EQ(host.unknownStageWords, 0) << name;
        EXPECT_GE(host.numColor, 4) << name;
        EXPECT_LE(host.numColor, 6) << name;
        EXPECT_EQ(host.bg, n - 1) << name;
        ASSERT_FALSE(host.paths.empty()) << name;
        ASSERT_FALSE(host.shooters.empty()) << name;
        float total = 0;
        for (auto& p : host.paths) total += p.path->Length();
        EXPECT_GT(total, 1000.0f) << name;
        for (auto& p : host.paths) {
            const BallPath& b = *p.path;
            ASSERT_GE(b.ControlPoints().size(), 3u) << name;
            EXPECT_GT(b.Length(), 400.0f) << name;
            for (size_t i = 0; i < b.Samples().size(); ++i) {
                Vec2 s = b.Samples()[i];
                // Every sample must lie inside x 10..630 and y 40..470 and at least 80 px from
                // each shooter.
                EXPECT_TRUE(s.x >= 10 && s.x <= 630 && s.y >= 40 && s.y <= 470) << name << " sample " << s.x << "," << s.y;
                for (Vec2 sh : host.shooters) EXPECT_GE(std::hypot(s.x - sh.x, s.y - sh.y), 80.0f) << name;
            }
            for (size_t i = 0; i < b.Layers().size(); ++i) {
                EXPECT_GE(b.Layers()[i].value, 1) << name; // the background has three layers
                EXPECT_LE(b.Layers()[i].value, 3) << name;
            }
        }
    }
}

// Keys are paths relative to the root, so two output folders are compared file by file under the
// same names.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] = std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    return files;
}

// A plain TEST, not the fixture: it neither changes directory nor checks the Log folder.
TEST(GameDataGenerator, WritesTheSameBytesTwice) {
    // The generator is looked for in tools beside the game folder.
    fs::path exe = kGame.parent_path() / "tools" / "tobble_datagen";
    if (!fs::exists(exe)) GTEST_SKIP() << "no generator at " << exe;
    fs::path out = fs::path(TOBBLE_TEST_OUTPUT_DIR) / "datagen";
    // Clearing first stops files left by an earlier run from hiding a missing or differing file.
    fs::remove_all(out);
    for (const char* run : {"a", "b"}) {
        // Paths are quoted so spaces survive the shell, and standard output is discarded; a zero
        // status means the run succeeded.
        std::string cmd = "\"" + exe.string() + "\" \"" + (out / run).string() + "\" > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    auto a = ReadTree(out / "a"), b = ReadTree(out / "b");
    EXPECT_GT(a.size(), 300u);
    ASSERT_EQ(a.size(), b.size());
    for (auto& kv : a) {
        auto it = b.find(kv.first);
        ASSERT_NE(it, b.end()) << kv.first;
        // EXPECT_TRUE on == reports only the file name, not both files' contents.
        EXPECT_TRUE(kv.second == it->second) << kv.first << " differs between runs";
    }
    // Files the game writes itself must not appear; only run a is checked, since the runs were
    // compared above.
    EXPECT_FALSE(fs::exists(out / "a" / "Double.plg")); // files the game writes itself are not shipped
    EXPECT_FALSE(fs::exists(out / "a" / "Data" / "Sound.dat"));
    EXPECT_FALSE(fs::exists(out / "a" / "Data" / "hscore.dat"));
    // Removes the output again so the test leaves nothing behind on success.
    fs::remove_all(out);
}

} // namespace
} // namespace tb
