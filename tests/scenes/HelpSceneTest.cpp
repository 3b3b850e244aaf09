// The help scene through the real game: paging with next and previous, the back button's target
// (main menu, or the play scene that asked for the help), re-entry, and a PNG of a page.
#include <gtest/gtest.h>

#include "scenes/GameFolderHost.h"
#include "scenes/HelpScene.h"
#include "uik/Button.h"

namespace tb {
namespace {

class HelpTest : public test::GameFolderHost {
protected:
    HelpScene* Enter() { return SwitchTo<HelpScene>("SCENE_HELP"); }
    // The screen point in the middle of a button's picture (buttons stay at their dialog's origin
    // and their pictures place themselves).
    static Point Centre(SpriteButton* button) {
        Rect r;
        EXPECT_TRUE(FirstFrameBounds(button->GetNormalPicture(), r));
        const Vec2 p = button->LocalToScreen(Vec2(float(r.left + r.right) / 2.0f, float(r.top + r.bottom) / 2.0f));
        return Point{int(p.x), int(p.y)};
    }
    void Press(SpriteButton* button) {
        const Point p = Centre(button);
        Click(p.x, p.y);
    }
    int DemoPixelsDiffering(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(HelpTest, PagesForwardAndBackThenLeavesToTheMenu) {
    Share()->helpFlag = 1; // opened from the main menu
    HelpScene* help = Enter();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->nextButton, nullptr);
    EXPECT_EQ(help->page, 0);
    EXPECT_TRUE(help->nextButton->IsVisible());
    EXPECT_FALSE(help->previousButton->IsVisible());
    // The generated layout: the button row at (150, 414), pictures inside the row.
    const Point next = Centre(help->nextButton);
    const Point previous = Centre(help->previousButton);
    EXPECT_GE(next.y, 414);
    EXPECT_LT(next.y, 464);

    EXPECT_EQ(Share()->music[Music::Menu].PlayingCount(), 1) << "the menu music loops";
    host->Run(3);
    const std::vector<uint16_t> firstPage = platform.frame;
    // Previous does nothing on the first page.
    Click(previous.x, previous.y);
    EXPECT_EQ(help->page, 0);

    const int overBefore = Share()->sfx[Sfx::MouseOver].PlayingCount();
    const int clickBefore = Share()->sfx[Sfx::Click].PlayingCount();
    Click(next.x, next.y);
    EXPECT_EQ(help->page, 1);
    EXPECT_EQ(Share()->sfx[Sfx::MouseOver].PlayingCount(), overBefore + 1) << "the pointer entered the button";
    EXPECT_EQ(Share()->sfx[Sfx::Click].PlayingCount(), clickBefore + 1);
    EXPECT_FALSE(help->nextButton->IsVisible());
    EXPECT_TRUE(help->previousButton->IsVisible());
    host->Run(1);
    EXPECT_GT(DemoPixelsDiffering(firstPage, platform.frame), 10000) << "the second page shows another demonstration";
    // Next does nothing on the second page.
    Click(next.x, next.y);
    EXPECT_EQ(help->page, 1);

    Click(previous.x, previous.y);
    EXPECT_EQ(help->page, 0);
    EXPECT_TRUE(help->nextButton->IsVisible());
    EXPECT_FALSE(help->previousButton->IsVisible());

    Press(help->backButton);
    EXPECT_EQ(CurrentName(), "SCENE_MAIN_MENU");
    EXPECT_EQ(Share()->helpFlag, 0);
    EXPECT_EQ(Share()->helpFinished, 0);
    // The menu goes on with its own copy of the menu music, never a second one.
    EXPECT_LE(Share()->music[Music::Menu].PlayingCount(), 1);

    // Entered again, the scene starts on the first page with working buttons.
    help = Enter();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->page, 0);
    Press(help->nextButton);
    EXPECT_EQ(help->page, 1);
}

TEST_F(HelpTest, BackGoesWhereTheHelpWasOpenedFrom) {
    struct Case {
        int helpFlag, storyHelpFlag;
        const char* target;
        int helpFinished;
    };
    const Case cases[] = {
        {1, 0, "SCENE_MAIN_MENU", 0},
        {1, 1, "SCENE_MAIN_MENU", 0}, // the main menu's flag decides first
        {0, 1, "SCENE_PLAY_ZAVERO", 1},
        {0, 0, "SCENE_MAIN_MENU", 0},
    };
    for (const Case& c : cases) {
        Share()->helpFlag = c.helpFlag;
        Share()->storyHelpFlag = c.storyHelpFlag;
        Share()->helpFinished = 0;
        HelpScene* help = Enter();
        ASSERT_NE(help, nullptr);
        Press(help->backButton);
        EXPECT_EQ(CurrentName(), c.target) << c.helpFlag << c.storyHelpFlag;
        EXPECT_EQ(Share()->helpFinished, c.helpFinished) << c.helpFlag << c.storyHelpFlag;
        EXPECT_EQ(Share()->helpFlag, 0);
    }
}

TEST_F(HelpTest, PageClockRunsAndPicturesAreSaved) {
    Share()->helpFlag = 1;
    HelpScene* help = Enter();
    ASSERT_NE(help, nullptr);
    platform.SetStepMs(50);
    host->Run(40);
    EXPECT_NEAR(help->pageClock, 40 * 0.05f, 0.06f);
    platform.PushMouse(PlatformEvent::MouseMove, 420, 250);
    host->Run(2);
    SaveFrame("help_page1.png");
    Press(help->nextButton);
    EXPECT_LT(help->pageClock, 0.11f) << "a new page starts its demonstration from the beginning";
    platform.PushMouse(PlatformEvent::MouseMove, 300, 430);
    host->Run(30);
    SaveFrame("help_page2.png");
}

} // namespace
} // namespace tb
