// Balls as render nodes: colour action under the sign overlay, Bomb and FireBall as overlay only,
// the shadow one depth below, and balls joining and leaving the scene's object container.
#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "game/BallPathDebugDraw.h"
#include "game/GameplayDraw.h"
#include "game/SpriteTable.h"
#include "gfx/Gf2D.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

constexpr uint32_t kColourOf[9] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                                   0x00FFFF, 0x808080, 0x800000, 0x202020};

// What a colour reads back as from the 16-bit back buffer.
uint32_t Q(uint32_t rgb) { return Color::FromPixel(Color(rgb).ToPixel()).value; }

class BallDrawTest : public testing::SpriteFolderTest {
protected:
    void SetUp() override {
        SpriteFolderTest::SetUp();
        for (int i = 0; i < 9; ++i) {
            // ball colours 4 x 4 (the shadow, action 8, 8 x 8), signs 2 x 2 in the colour of the
            // next entry so they differ from the ball underneath
            const int size = i == 8 ? 8 : 4;
            images["C" + std::to_string(i)] = testing::FakeImage{size, size, Color(kColourOf[i]), {}, {}};
            images["K" + std::to_string(i)] = testing::FakeImage{2, 2, Color(kColourOf[(i + 1) % 8]), {}, {}};
        }
        UseFakeImages(cache);
        ball = MakeSprite("BALL", "C");
        signs = MakeSprite("SIGNS", "K");
        table.Set(kSpriteBall, ball.get());
        table.Set(kSpriteSigns, signs.get());
        ASSERT_EQ(device.Create(&platform, 0), 1);
        device.Clear(Color(0));
    }

    std::unique_ptr<Sprite> MakeSprite(const char* name, const char* prefix) {
        auto sprite = std::make_unique<Sprite>(&cache);
        sprite->SetName(name);
        for (int i = 0; i < 9; ++i) {
            const std::string image = prefix + std::to_string(i);
            auto picture = std::make_unique<SpritePicture>(&cache);
            EXPECT_EQ(picture->Load(image.c_str()), 1);
            const float half = float(images[image].width / 2);
            auto layer = std::make_unique<SpriteLayer>(&cache);
            layer->pictures.push_back(std::move(picture));
            layer->pictureTimes.push_back(0.0f);
            layer->positions.push_back(Vec2(-half, -half));
            layer->positionTimes.push_back(0.0f);
            auto action = std::make_unique<SpriteAction>(&cache);
            action->layers.push_back(std::move(layer));
            sprite->AddAction(("A" + std::to_string(i)).c_str(), std::move(action));
        }
        return sprite;
    }

    uint32_t At(int x, int y) const {
        return Color::FromPixel(device.Pixels()[y * device.GetWidth() + x]).value;
    }

    PictureCache cache;
    std::unique_ptr<Sprite> ball, signs;
    SpriteTable table;
    HeadlessPlatform platform;
    Gf2D device;
};

TEST_F(BallDrawTest, ColourUnderSignAndShadowBelow) {
    RenderGroup group;
    Ball b;
    b.sprites = &table;
    b.position = {50, 50};
    b.colour = 1;
    b.kind = kKindBlast;
    group.Attach(&b);
    group.Attach(&b.shadow);
    ASSERT_EQ(group.Draw(device), 1);
    EXPECT_EQ(At(50, 50), Q(kColourOf[3])); // sign 2 drawn in colour entry 3, on top
    EXPECT_EQ(At(48, 48), Q(kColourOf[1])); // the ball's colour action around it
    EXPECT_EQ(At(46, 46), Q(kColourOf[8])); // the shadow, larger, underneath
}

TEST_F(BallDrawTest, BombShowsOnlyItsSign) {
    Ball b;
    b.sprites = &table;
    b.position = {50, 50};
    b.colour = 1;
    b.kind = kKindBomb;
    b.Render(device);
    EXPECT_EQ(At(50, 50), Q(kColourOf[2]));
    EXPECT_EQ(At(48, 48), 0u);
}

TEST_F(BallDrawTest, BallsJoinAndLeaveTheContainer) {
    test::RecordedSounds sounds;
    FixedGameArt art;
    RenderGroup group;
    {
        Gameplay g(&sounds, &art);
        g.sprites = &table;
        g.container = &group;
        BallPath* p = test::AddStraightPath(g);
        g.GenerateBall(*p);
        EXPECT_EQ(group.ChildCount(), 2u); // ball and shadow
        EXPECT_EQ(p->Head()->sprites, &table);
        g.SetShooterPosition({320, 400});
        g.CreateShooterBalls();
        EXPECT_EQ(group.ChildCount(), 6u);
        g.DeleteShooterBalls();
        EXPECT_EQ(group.ChildCount(), 2u);
        p->Head()->distance = 10.0f;
        g.Spacing(*p, 0.0f);
        ASSERT_EQ(group.Draw(device), 1);
        EXPECT_EQ(At(10, 240), Q(kColourOf[0]));
    }
    EXPECT_EQ(group.ChildCount(), 0u); // the model's balls went with it
}

TEST_F(BallDrawTest, EffectsPopupsAndGuide) {
    // The ball sprite stands in for the effects, popup, digit and guide sprites.
    for (int index : {int(kSpriteEffects), int(kSpritePopup), int(kSpritePopupDigits), int(kSpriteGuide)})
        table.Set(size_t(index), ball.get());
    test::RecordedSounds sounds;
    FixedGameArt art;
    Gameplay g(&sounds, &art);
    g.AddEffect(kEffectBlast, {100, 100});
    Popup popup;
    popup.value = 1;
    popup.position = {200, 100};
    g.popups.push_back(popup);
    DrawEffects(device, table, g);
    DrawPopups(device, table, g);
    EXPECT_EQ(At(100, 100), Q(kColourOf[2]));
    // The popup's action 0 covers x 198..201; the digit 1 (4 wide) is placed from x = 198 and
    // its own layer offset puts it at 196..199, over the popup's left half.
    EXPECT_EQ(At(197, 100), Q(kColourOf[1]));
    EXPECT_EQ(At(199, 100), Q(kColourOf[1]));
    EXPECT_EQ(At(201, 100), Q(kColourOf[0]));

    g.SetShooterPosition({320, 400});
    g.Aim({320, 0}, 0.0f);
    DrawLockOnGuide(device, table, g);
    EXPECT_EQ(At(320, 345), 0u); // Lock On off: no guide
    g.lockOn.Set();
    DrawLockOnGuide(device, table, g);
    EXPECT_EQ(At(320, 345), Q(kColourOf[0]));
    EXPECT_EQ(At(320, 30), Q(kColourOf[0]));
    EXPECT_EQ(At(320, 1), Q(kColourOf[1])); // the last dot (y = 0) uses action 1
}

TEST_F(BallDrawTest, PathDebugNodeDrawsSamplesInRed) {
    BallPath path;
    path.SetControlPoints({{10, 100}, {200, 100}, {400, 100}});
    path.Rebuild();
    BallPathNode node(&path);
    EXPECT_EQ(node.GetLayer(), 1000);
    node.Render(device);
    EXPECT_EQ(At(150, 100), 0xF80000u);
}

} // namespace
} // namespace tb
