// The credit scene: the credits file read into lines (any bytes), the text surface, scrolling at 40
// rows a second with the start-over, leaving by Return or a click to the menu or the high scores
// (input cleared), a missing or oversized file, and a PNG of the scrolling credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/InputState.h"
#include "platform/Keys.h"
#include "scenes/CreditScene.h"
#include "scenes/GameFolderHost.h"
#include "support/TempDir.h"
#include "uik/FontDefine.h"

namespace tb {
namespace {

struct ParseCase {
    std::string bytes;
    std::vector<std::pair<std::string, int>> lines; // text, heading
};

TEST(CreditsFileTest, SplitsLinesDropsReturnsAndMarksHeadings) {
    const ParseCase cases[] = {
        {"", {}},
        {"A\nB\n", {{"A", 0}, {"B", 0}}},
        {"A\r\nB\r\n", {{"A", 0}, {"B", 0}}},
        {">PROGRAMMING\r\nJo Bloggs\r\n", {{"PROGRAMMING", 1}, {"Jo Bloggs", 0}}},
        {"shown\nnot shown", {{"shown", 0}}},
        {"no line feed at all", {}},
        {"\n\n", {{"", 0}, {"", 0}}},
        {">\n", {{"", 1}}},
        {">>x\n", {{">x", 1}}},
        {"a>b\n", {{"a>b", 0}}},
        {"a\rb\r\r\n", {{"ab", 0}}},
        {std::string("a\0b\n", 4), {{"ab", 0}}},
        {"\xDE\xFF\x01\n", {{"\xDE\xFF\x01", 0}}},
    };
    for (const ParseCase& c : cases) {
        const std::vector<CreditLine> lines =
            ParseCredits(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        ASSERT_EQ(lines.size(), c.lines.size()) << c.bytes;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(std::string(lines[i].text.c_str()), c.lines[i].first) << c.bytes;
            EXPECT_EQ(lines[i].heading, c.lines[i].second) << c.bytes;
        }
    }
}

class CreditTest : public test::GameFolderHost {
protected:
    void SetUp() override {
        GameFolderHost::SetUp();
        if (IsSkipped()) return;
        m_original = test::TempGameDir::ReadFile("Data/Credits.txt");
        ASSERT_FALSE(m_original.empty());
    }
    void TearDown() override {
        if (!m_original.empty()) test::TempGameDir::WriteFile("Data/Credits.txt", m_original);
        GameFolderHost::TearDown();
    }
    CreditScene* Enter() { return SwitchTo<CreditScene>("SCENE_CREDIT"); }
    // The line step of the normal credit font, read from the font files on their own.
    static int NormalStep() {
        FontDefine fonts;
        if (!fonts.Load(CreditScene::kNormalFontFile)) return -1;
        FontCombination* font = fonts.Resolve("DEFAULT", "NORMAL");
        return font ? font->GetTextHeight("x") : -1;
    }

    std::vector<unsigned char> m_original;
};

TEST_F(CreditTest, TextSurfaceHoldsEveryLineInTheTextArea) {
    test::TempGameDir::WriteFile("Data/Credits.txt", std::string(">TEAM\r\nAnna\r\n\r\nBen\r\nCut off"));
    CreditScene* credits = Enter();
    ASSERT_NE(credits, nullptr);
    // "RECT" of the generated art: (120, 105), 400 x 300.
    EXPECT_EQ(credits->textArea.left, 120);
    EXPECT_EQ(credits->textArea.top, 105);
    EXPECT_EQ(credits->textArea.Width(), 400);
    EXPECT_EQ(credits->textArea.Height(), 300);
    EXPECT_EQ(credits->scrollStart, -(300 + 105 + 50));
    ASSERT_EQ(credits->lines.size(), 4u);
    EXPECT_EQ(credits->lines[0].heading, 1);
    EXPECT_EQ(credits->lines[0].text, "TEAM");
    const int step = NormalStep();
    ASSERT_GT(step, 0);
    EXPECT_EQ(credits->textSurface.width, 400);
    EXPECT_EQ(credits->textSurface.height, 4 * step) << "every line advances by the normal font's step";
    // Outside the glyphs the surface holds its key colour; "Anna" is centred on the second line.
    EXPECT_EQ(credits->textSurface.image.GetPixelValue(0, 0), Color(0x050505).ToPixel());
    int inked = 0, inkLeft = 400, inkRight = -1;
    for (int y = step; y < 2 * step; ++y)
        for (int x = 0; x < 400; ++x)
            if (credits->textSurface.image.GetPixelValue(x, y) != Color(0x050505).ToPixel()) {
                ++inked;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_GT(inked, 20);
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, 200.0, 4.0);
    // The empty third line has no ink.
    for (int y = 2 * step + 3; y < 3 * step - 3; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(credits->textSurface.image.GetPixelValue(x, y), Color(0x050505).ToPixel());
}

TEST_F(CreditTest, ScrollsFortyRowsASecondAndStartsOver) {
    test::TempGameDir::WriteFile("Data/Credits.txt", std::string("one\ntwo\nthree\n"));
    CreditScene* credits = Enter();
    ASSERT_NE(credits, nullptr);
    const int height = credits->textSurface.height;
    ASSERT_GT(height, 0);
    platform.SetStepMs(50); // frame time 0.05 s: two rows a frame
    host->Run(1);
    const int before = credits->scrollOffset;
    host->Run(10);
    EXPECT_NEAR(credits->scrollOffset - before, 20, 1);
    // From -455 the offset passes the surface's height after (455 + height) / 40 s, then starts over.
    int last = credits->scrollOffset, frames = 0;
    bool wrapped = false;
    while (!wrapped && frames < 2000) {
        host->Run(1);
        ++frames;
        wrapped = credits->scrollOffset < last;
        if (!wrapped) {
            ASSERT_LE(credits->scrollOffset, height);
            last = credits->scrollOffset;
        }
    }
    ASSERT_TRUE(wrapped);
    EXPECT_GE(last, height - 2);
    EXPECT_LE(credits->scrollOffset, credits->scrollStart + 2);
    EXPECT_EQ(CurrentName(), "SCENE_CREDIT");
}

TEST_F(CreditTest, ReturnOrClickLeavesToTheMenuOrAfterAGameToTheHighScores) {
    struct Case {
        int creditsFlag;
        bool click;
        const char* target;
    };
    const Case cases[] = {
        {0, false, "SCENE_MAIN_MENU"},
        {0, true, "SCENE_MAIN_MENU"},
        {1, false, "SCENE_HIGH_SCORE"},
        {1, true, "SCENE_HIGH_SCORE"},
    };
    for (const Case& c : cases) {
        Share()->creditsFlag = c.creditsFlag;
        ASSERT_NE(Enter(), nullptr);
        host->Run(3);
        ASSERT_EQ(CurrentName(), "SCENE_CREDIT");
        EXPECT_EQ(Share()->music[Music::Menu].PlayingCount(), 1);
        Share()->sfx[Sfx::Ready].Play(0);
        if (c.click) {
            platform.PushMouse(PlatformEvent::LButtonDown, 300, 300);
        } else {
            platform.PushKey(vk::RETURN, true);
        }
        host->Run(2);
        EXPECT_EQ(CurrentName(), c.target) << c.creditsFlag << c.click;
        EXPECT_EQ(Share()->creditsFlag, 0);
        // Leaving clears the input: the held Return does not reach the next scene.
        EXPECT_EQ(Share()->input.KeyDown(KeyIndex::Centre), 0);
        EXPECT_EQ(Share()->input.KeyDown(KeyIndex::Return), 0);
        // Every effect and the music stop; the menu scenes may start their music again, but never
        // a second copy of it.
        EXPECT_EQ(Share()->sfx[Sfx::Ready].PlayingCount(), 0);
        EXPECT_LE(Share()->music[Music::Menu].PlayingCount(), 1);
        if (!c.click) {
            platform.PushKey(vk::RETURN, false);
            host->Run(1);
        }
    }
}

TEST_F(CreditTest, ReturnHeldAtTheStartLeavesOnTheFirstUpdate) {
    platform.PushKey(vk::RETURN, true);
    host->Run(1);
    Current()->nextScene = "SCENE_CREDIT";
    host->Run(1); // the switch and the credits' first update
    EXPECT_EQ(Current()->nextScene, "SCENE_MAIN_MENU");
    host->Run(1);
    EXPECT_EQ(CurrentName(), "SCENE_MAIN_MENU");
}

TEST_F(CreditTest, MissingOrHostileCreditsFileStillRunsAndCanBeLeft) {
    struct Case {
        const char* what;
        std::string bytes; // empty: no file
        bool logged;
    };
    std::string random;
    uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        random.push_back(char(x >> 24));
    }
    std::string manyLines;
    for (int i = 0; i < 20000; ++i) manyLines += "line\n";
    const Case cases[] = {
        {"missing", "", false},
        {"random bytes", random, true},
        {"one long line", std::string(3 << 20, 'W') + "\n", true},
        {"many lines", manyLines, true},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        std::filesystem::remove("Data/Credits.txt", ec);
        if (!c.bytes.empty()) test::TempGameDir::WriteFile("Data/Credits.txt", c.bytes);
        const uintmax_t logBefore = LogBytes();
        CreditScene* credits = Enter();
        ASSERT_NE(credits, nullptr) << c.what;
        host->Run(3);
        EXPECT_LE(credits->textSurface.height, kMaxImageSide) << c.what;
        if (c.bytes.empty()) {
            EXPECT_TRUE(credits->lines.empty());
            EXPECT_TRUE(credits->textSurface.IsEmpty());
        }
        if (c.logged) {
            EXPECT_GT(LogBytes(), logBefore) << c.what << ": what is left out is reported";
        }
        platform.PushMouse(PlatformEvent::LButtonDown, 10, 10);
        host->Run(2);
        EXPECT_EQ(CurrentName(), "SCENE_MAIN_MENU") << c.what;
    }
    // The oversized cases log that lines were left out; that is expected here.
    ResetLogBaseline();
}

TEST_F(CreditTest, ScrollingCreditsPicture) {
    CreditScene* credits = Enter();
    ASSERT_NE(credits, nullptr);
    platform.SetStepMs(50);
    host->Run(200); // ten seconds: the first lines have scrolled into the area
    SaveFrame("credits.png");
    // Text shows in the area: the same moment drawn again without the text surface differs there.
    Gf2D& display = Share()->display;
    ASSERT_EQ(credits->Draw(), 1);
    const std::vector<uint16_t> withText(display.Pixels(), display.Pixels() + 640 * 480);
    credits->textSurface.Release();
    ASSERT_EQ(credits->Draw(), 1);
    int differing = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (withText[size_t(y) * 640 + x] != display.Pixels()[size_t(y) * 640 + x]) {
                ++differing;
                outside += !credits->textArea.Contains(x, y);
            }
    EXPECT_EQ(outside, 0) << "the text stays inside its area";
    EXPECT_GT(differing, 500);
}

} // namespace
} // namespace tb
