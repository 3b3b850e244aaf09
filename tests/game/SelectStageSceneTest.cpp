// Stage selection through the real game: paging the previews with NEXT and BACK (wrapping both
// ways), SELECT storing the stage and starting play, MENU going back, the pointer and the PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/SelectStageScene.h"
#include "platform/Keys.h"
#include "gfx/Sprite.h"
#include "scenes/GameFolderHost.h"
#include "uik/Button.h"

namespace tb {
namespace {

class SelectStageTest : public test::GameFolderHost {
protected:
    SelectStageScene* Enter() {
        SelectStageScene* scene = SwitchTo<SelectStageScene>("SCENE_SELECT_STAGE");
        if (scene) {
            EXPECT_EQ(scene->StageCount(), 30);
        }
        return scene;
    }
    // Clicks the middle of a button's picture.
    void Press(SelectStageScene* scene, int which) {
        SpriteButton* button = scene->buttons[which];
        ASSERT_NE(button, nullptr);
        Rect r;
        ASSERT_TRUE(FirstFrameBounds(button->GetNormalPicture(), r));
        const Vec2 p = button->LocalToScreen(Vec2(float(r.left + r.right) / 2.0f, float(r.top + r.bottom) / 2.0f));
        Click(int(p.x), int(p.y));
    }
    enum { Next = 0, Back = 1, Menu = 2, Select = 3 };
};

TEST_F(SelectStageTest, ButtonsStandWhereTheLayoutPlacesThem) {
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    // The generated layout, all in the caption band above every track: NEXT (500, 4), BACK (72, 4),
    // MENU (4, 4), SELECT (572, 4).
    const float expected[4][2] = {{500, 4}, {72, 4}, {4, 4}, {572, 4}};
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(scene->buttons[k], nullptr);
        EXPECT_EQ(scene->buttons[k]->GetPosition().x, expected[k][0]) << k;
        EXPECT_EQ(scene->buttons[k]->GetPosition().y, expected[k][1]) << k;
    }
}

TEST_F(SelectStageTest, NextVisitsEveryPreviewAndWrapsBackToTheFirst) {
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->index, 0);
    const uint16_t firstPreview = Pixel(320, 240);
    for (int i = 1; i < 30; ++i) {
        Press(scene, Next);
        ASSERT_EQ(scene->index, i);
    }
    // The last preview is reached going forward too; one more NEXT wraps to the first.
    Press(scene, Next);
    EXPECT_EQ(scene->index, 0);
    Press(scene, Next);
    EXPECT_EQ(scene->index, 1);
    EXPECT_NE(Pixel(320, 240), firstPreview) << "the second preview is drawn";
    EXPECT_EQ(CurrentName(), "SCENE_SELECT_STAGE");
}

TEST_F(SelectStageTest, BackFromTheFirstWrapsToTheLastAndSelectStartsThatStage) {
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Press(scene, Back);
    EXPECT_EQ(scene->index, 29);
    Press(scene, Back);
    EXPECT_EQ(scene->index, 28);
    Press(scene, Next);
    Press(scene, Select);
    EXPECT_EQ(Share()->savedStage, 30);
    EXPECT_EQ(CurrentName(), "SCENE_PLAY_ZAVERO");
}

TEST_F(SelectStageTest, SelectOnTheFirstPreviewStartsStageOneAndMenuGoesBack) {
    Share()->savedStage = 17;
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Press(scene, Select);
    EXPECT_EQ(Share()->savedStage, 1);
    EXPECT_EQ(CurrentName(), "SCENE_PLAY_ZAVERO");

    // Entered again: back on the stage chosen, the new buttons work, and MENU leaves without a stage.
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    Press(scene, Next);
    Press(scene, Next);
    EXPECT_EQ(scene->index, 2);
    EXPECT_EQ(Share()->sfx[Sfx::Click].PlayingCount(), 2) << "each click plays";
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->index, 0);
    EXPECT_EQ(Share()->music[Music::Intro].PlayingCount(), 1) << "the intro music loops";
    Share()->savedStage = 5;
    Press(scene, Menu);
    EXPECT_EQ(Share()->sfx[Sfx::Click].PlayingCount(), 0) << "leaving stops every sound";
    EXPECT_EQ(Share()->music[Music::Intro].PlayingCount(), 0);
    EXPECT_EQ(CurrentName(), "SCENE_MAIN_MENU");
    EXPECT_EQ(Share()->savedStage, 5);
}

// The scene opens on the stage chosen last in this run; the keys page, play and leave.
TEST_F(SelectStageTest, OpensOnTheLastChosenStageAndKeysWork) {
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    auto key = [&](int code) {
        platform.PushKey(code, true);
        platform.PushKey(code, false);
        host->Run(2);
    };
    key(vk::RIGHT);
    key(vk::RIGHT);
    EXPECT_EQ(scene->index, 2);
    key(vk::LEFT);
    EXPECT_EQ(scene->index, 1);
    for (int i = 0; i < 5; ++i) Press(scene, Next);
    key(vk::RETURN);
    EXPECT_EQ(Share()->savedStage, 7);
    EXPECT_EQ(CurrentName(), "SCENE_PLAY_ZAVERO");

    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->index, 6);
    Press(scene, Next);
    key(vk::ESCAPE);
    EXPECT_EQ(CurrentName(), "SCENE_MAIN_MENU");
    // Only a choice moves the starting stage: paging and leaving do not.
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->index, 6);
}

TEST_F(SelectStageTest, HelloIsAcceptedAndPointerFollowsTheMouse) {
    SelectStageScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ExecuteLine("HELLO"), 1);
    EXPECT_EQ(scene->index, 0);

    host->Run(2);
    const std::vector<uint16_t> before = platform.frame;
    platform.PushMouse(PlatformEvent::MouseMove, 300, 200);
    host->Run(2);
    // The pointer is drawn around the mouse, and nowhere else changes.
    int near = 0, far = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (before[size_t(y) * 640 + x] != Pixel(x, y)) {
                const bool close = x >= 300 - 40 && x < 300 + 40 && y >= 200 - 40 && y < 200 + 40;
                ++(close ? near : far);
            }
    EXPECT_GT(near, 20);
    EXPECT_LT(far, 400) << "only the old pointer place changes elsewhere";
    Press(scene, Next);
    Press(scene, Next);
    Press(scene, Next);
    platform.PushMouse(PlatformEvent::MouseMove, 420, 300);
    host->Run(3);
    SaveFrame("select_stage.png");
}

TEST_F(SelectStageTest, WithoutPreviewsTheButtonsStayHarmlessAndSelectStartsStageOne) {
    std::filesystem::rename("Data/ZaveroBG.gan", "Data/ZaveroBG.away");
    SelectStageScene* scene = SwitchTo<SelectStageScene>("SCENE_SELECT_STAGE");
    std::filesystem::rename("Data/ZaveroBG.away", "Data/ZaveroBG.gan");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->StageCount(), 0);
    Press(scene, Back);
    EXPECT_EQ(scene->index, 0);
    Press(scene, Next);
    EXPECT_EQ(scene->index, 0);
    Press(scene, Select);
    EXPECT_EQ(Share()->savedStage, 1);
    EXPECT_EQ(CurrentName(), "SCENE_PLAY_ZAVERO");
    ResetLogBaseline(); // the missing collection is reported by the loader
}

} // namespace
} // namespace tb
