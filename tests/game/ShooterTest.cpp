/*
 * Tests the shooter side of Gameplay on its own: aim angles, holding and firing a ball and its
 * speeding flight, the Story miss penalty, putting a shot into a chain on the nearer side, passing
 * a disabled stretch, swapping the held and next balls, jumping between shooter positions, colour
 * draws and the lock-on guide. Each test builds a Gameplay over recorded sounds and fixed art,
 * sets its fields directly and then calls one step at a time, so positions and counts can be
 * checked against numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include "GameTestUtil.h"

namespace tb {
namespace {

using test::AddStraightPath;
using test::AppendBall;
using test::PinnedRandom;
using test::RecordedSounds;

class ShooterTest : public ::testing::Test {
protected:
    // Members start in declaration order, so sounds and art already exist when g takes their
    // addresses.
    ShooterTest() : g(&sounds, &art) {}

    // A shot of the given kind flying at position s.
    Ball* Shoot(Vec2 s, int kind = kKindNone) {
        Ball* shot = new Ball();
        shot->kind = kind;
        shot->colour = 3;
        shot->position = s;
        // Depth 1001 matches what CreateShooterBalls gives the held ball in
        // ShotStraightUpLeavesTheScreen.
        shot->SetDepth(1001);
        // Setting current and inFlight makes UpdateShot and CollideShot treat the ball as already
        // fired, with no aim or press needed.
        g.current = shot;
        g.inFlight = 1;
        return shot;
    }

    RecordedSounds sounds;
    FixedGameArt art;
    Gameplay g;
};

// Angles run clockwise from straight up on a y-down screen: (0, -5) is 0, (3, 0) is 90, (-1, -1)
// is 315, and the zero vector gives 0.
TEST_F(ShooterTest, AimAngles) {
    struct Case { Vec2 v; float angle; };
    const Case cases[] = {{{0, -5}, 0}, {{3, 0}, 90}, {{0, 2}, 180}, {{-1, 0}, 270}, {{-1, -1}, 315},
                          {{1, -1}, 45}, {{0, 0}, 0}};
    for (const Case& c : cases) EXPECT_NEAR(Gameplay::AngleOf(c.v), c.angle, 1e-3f) << c.v.x << "," << c.v.y;
    // At 90 degrees the point moves along +x, so (100, 100) at distance 10 becomes (110, 100).
    const Vec2 p = Gameplay::PointAt({100, 100}, 90.0f, 10.0f);
    EXPECT_NEAR(p.x, 110.0f, 1e-4f);
    EXPECT_NEAR(p.y, 100.0f, 1e-4f);
}

TEST_F(ShooterTest, ShotStraightUpLeavesTheScreen) {
    g.mode = kModeStory;
    g.destroyedCount = 5;
    g.SetShooterPosition({320, 400});
    FrameInput in;
    in.mouse = {320, 100};
    const float dt = 0.02f;
    // The mouse straight above the shooter gives an aim of 0 degrees.
    g.Aim(in.mouse, dt);
    g.CreateShooterBalls();
    ASSERT_NE(g.current, nullptr);
    ASSERT_NE(g.nextBall, nullptr);
    EXPECT_EQ(g.current->depth, 1001);
    EXPECT_EQ(g.current->shadowDepth, 1000);
    EXPECT_EQ(g.nextBall->sprite, kSpriteSmallBall);
    g.UpdateNextBall();
    // The next ball sits opposite the aim, 10 below the shooter at y = 400.
    EXPECT_NEAR(g.nextBall->position.y, 410.0f, 1e-3f); // 10 behind the creature
    g.UpdateShot(dt, in);
    EXPECT_NEAR(g.current->position.y, 360.0f, 1e-3f); // held 40 above
    EXPECT_EQ(g.inFlight, 0);

    in.leftPressed = 1;
    g.UpdateShot(dt, in);
    EXPECT_EQ(g.inFlight, 1);
    EXPECT_EQ(g.creatureState, kCreatureFiring);
    EXPECT_EQ(sounds.Count(Sfx::Fire), 1);
    // The held ball starts 40 above the shooter at y = 360, and the firing frame moves it 16, to
    // 344.
    EXPECT_NEAR(g.current->position.y, 344.0f, 1e-3f); // 16 px in the firing frame
    EXPECT_NEAR(g.current->position.x, 320.0f, 1e-3f);
    in.leftPressed = 0;
    // Each later frame: 0.02 x speed + 0.06, speed + 6. The ball is at y = 0 (to rounding) after
    // 20 such frames and off the screen after 21: 0.42 s after firing.
    for (int i = 0; i < 19; ++i) g.UpdateShot(dt, in);
    ASSERT_NE(g.current, nullptr);
    // 344 minus 19 steps: 19 × 16 + 0.12 × (0 + 1 + ... + 18) + 19 × 0.06 = 325.66 gives 18.34,
    // and the speed is 800 + 19 × 6 = 914.
    EXPECT_NEAR(g.current->position.y, 18.34f, 0.01f);
    EXPECT_NEAR(g.current->speed, 914.0f, 0.01f);
    // Step 20 covers 0.02 × 914 + 0.06 = 18.34 and reaches y = 0; step 21 takes the ball off the
    // screen, where it is dropped.
    g.UpdateShot(dt, in);
    g.UpdateShot(dt, in);
    EXPECT_EQ(g.current, nullptr);
    EXPECT_EQ(g.inFlight, 0);
    // The miss lowers the count from 5 to 4.
    EXPECT_EQ(g.destroyedCount, 4); // a Story miss lowers the count
}

TEST_F(ShooterTest, MissLowersTheCountOnlyInStory) {
    struct Case { int mode; int before; int after; };
    // Story lowers the count by one but not below zero; Time Attack and Survival leave it alone.
    const Case cases[] = {{kModeStory, 1, 0}, {kModeStory, 0, 0}, {kModeTimeAttack, 3, 3}, {kModeSurvival, 3, 3}};
    for (const Case& c : cases) {
        Gameplay game(&sounds, &art);
        game.mode = c.mode;
        game.destroyedCount = c.before;
        game.current = new Ball();
        // Sitting at (5, 5) and heading left, the ball leaves the screen in one frame.
        game.current->position = {5, 5};
        game.current->direction = {-1, 0};
        game.inFlight = 1;
        game.UpdateShot(0.02f, FrameInput());
        EXPECT_EQ(game.current, nullptr);
        EXPECT_EQ(game.destroyedCount, c.after) << c.mode;
    }
}

TEST_F(ShooterTest, FlightUsesMinimumStep) {
    Ball* shot = Shoot({320, 240});
    shot->direction = {1, 0};
    g.UpdateShot(0.001f, FrameInput());
    // A 0.001 s frame is advanced as 0.005 s: x gains 0.005 × 800 plus 0.005² × 150, and the speed
    // grows by 1.5 to 801.5.
    EXPECT_NEAR(shot->position.x, 320.0f + 0.005f * 800.0f + 0.005f * 0.005f * 150.0f, 1e-3f);
    EXPECT_NEAR(shot->speed, 801.5f, 1e-4f);
}

TEST_F(ShooterTest, MouseOnTheOriginNeitherMovesNorFires) {
    g.SetShooterPosition({320, 400});
    // With the mouse on the aim origin there is no direction to aim in, so the press below neither
    // fires nor moves the held ball.
    g.Aim({320, 400}, 0.01f);
    g.CreateShooterBalls();
    // The held ball is moved to a marker spot so any repositioning by UpdateShot would show.
    g.current->position = {1, 2};
    FrameInput in;
    in.mouse = {320, 400};
    in.leftPressed = 1;
    g.UpdateShot(0.01f, in);
    EXPECT_EQ(g.inFlight, 0);
    EXPECT_EQ(g.current->position, Vec2(1, 2));
}

// Front and rear slots lie one 31 spacing either side of T at 300; the shot goes into whichever is
// nearer, and the rear one takes a tie.
TEST_F(ShooterTest, InsertionSide) {
    struct Case { const char* name; float x; bool inFront; };
    // T at distance 300 on y = 240; F and R at x = 331 and 269.
    const Case cases[] = {{"nearer the front slot", 310, true}, {"nearer the rear slot", 290, false},
                          {"tie", -1, false}};
    for (const Case& c : cases) {
        Gameplay game(&sounds, &art);
        BallPath* p = AddStraightPath(game);
        Ball* t = AppendBall(*p, 300.0f, 1);
        game.Spacing(*p, 0.0f);
        Vec2 s(c.x, 250.0f);
        if (c.x < 0) {
            const Vec2 f = p->PositionAt(331.0f), r = p->PositionAt(269.0f);
            // The shot is put halfway between the two slot positions so both distances come out
            // exactly equal.
            s = Vec2((f.x + r.x) * 0.5f, 250.0f);
            ASSERT_EQ(f.Distance(s), r.Distance(s)); // an exact tie
        }
        Ball* shot = new Ball();
        shot->position = s;
        game.current = shot;
        game.inFlight = 1;
        // The sound count before the hit lets the test check that the insertion plays exactly one
        // Snap2.
        const size_t snaps = sounds.played.size();
        game.CollideShot(*p);
        EXPECT_EQ(game.current, nullptr) << c.name;
        EXPECT_EQ(game.inFlight, 0);
        EXPECT_EQ(p->BallCount(), 2);
        if (c.inFront) {
            EXPECT_EQ(p->Head(), shot) << c.name;
            EXPECT_EQ(t->prev, shot);
        } else {
            EXPECT_EQ(p->Tail(), shot) << c.name;
            EXPECT_EQ(t->next, shot);
        }
        // On either side the shot starts at T's distance of 300 and begins inserting from where it
        // hit, with its timer at 0.
        EXPECT_EQ(shot->distance, 300.0f);
        EXPECT_EQ(shot->state, kBallInserting);
        EXPECT_EQ(shot->check, 1);
        EXPECT_EQ(shot->insertTimer, 0.0f);
        EXPECT_EQ(shot->insertStart, s);
        ASSERT_EQ(sounds.played.size(), snaps + 1);
        EXPECT_EQ(sounds.played.back().first, Sfx::Snap2);
    }
}

TEST_F(ShooterTest, ShotPassesADisabledStretch) {
    BallPath* p = AddStraightPath(g);
    // Distances 300 to 600 are disabled, so Spacing marks the ball at 400 as hidden and the one at
    // 650 as visible.
    p->AddEnable(300, 0);
    p->AddEnable(600, 1);
    Ball* far = AppendBall(*p, 650.0f, 1);
    Ball* tunnel = AppendBall(*p, 400.0f, 2);
    g.Spacing(*p, 0.0f);
    EXPECT_EQ(tunnel->enabled, 0);
    EXPECT_EQ(far->enabled, 1);
    // A shot on top of the hidden ball flies on without joining the chain; only 10 below the
    // visible ball does it hit.
    Ball* shot = Shoot(tunnel->position);
    g.CollideShot(*p);
    EXPECT_EQ(g.inFlight, 1);
    EXPECT_EQ(p->BallCount(), 2);
    shot->position = far->position + Vec2(0, 10);
    g.CollideShot(*p);
    EXPECT_EQ(g.inFlight, 0);
    EXPECT_EQ(p->BallCount(), 3);
}

TEST_F(ShooterTest, SwapExchangesBallsAfterTheAction) {
    g.SetShooterPosition({320, 400});
    g.Aim({320, 100}, 0.0f);
    g.CreateShooterBalls();
    Ball* cur = g.current;
    Ball* nxt = g.nextBall;
    FrameInput in;
    // The mouse is away from the creature, so the right press swaps instead of jumping.
    in.mouse = {100, 100}; // not on the creature
    in.rightPressed = 1;
    g.HandleRightButtonAndJump(in);
    EXPECT_EQ(g.swapping, 1);
    EXPECT_EQ(g.creatureState, kCreatureSwapping);
    EXPECT_EQ(sounds.Count(Sfx::Swap), 1);
    g.HandleRightButtonAndJump(in); // already swapping: no second sound
    EXPECT_EQ(sounds.Count(Sfx::Swap), 1);
    in.leftPressed = 1;
    in.rightPressed = 0;
    g.UpdateShot(0.01f, in); // no firing while swapping
    EXPECT_EQ(g.inFlight, 0);
    // After 0.2 s the swap is still running; by 0.35 s it has finished, and the full-size sprite
    // and depth 1001 have moved to the new held ball.
    g.UpdateSwap(0.2f);
    EXPECT_EQ(g.current, cur);
    g.UpdateSwap(0.15f);
    EXPECT_EQ(g.current, nxt);
    EXPECT_EQ(g.nextBall, cur);
    EXPECT_EQ(g.current->sprite, kSpriteBall);
    EXPECT_EQ(g.current->depth, 1001);
    EXPECT_EQ(g.nextBall->sprite, kSpriteSmallBall);
    EXPECT_EQ(g.nextBall->shadowSprite, kSpriteSmallBall);
    EXPECT_EQ(g.swapping, 0);
    EXPECT_EQ(g.creatureState, kCreatureIdle);
}

TEST_F(ShooterTest, JumpToTheNextPosition) {
    g.SetShooterPosition({320, 400});
    FrameInput in;
    // The mouse is 10 right and 5 below the shooter, close enough to count as a press on the
    // creature.
    in.mouse = {330, 405}; // on the creature
    in.rightPressed = 1;
    g.shooterPositions.push_back({320, 400});
    g.HandleRightButtonAndJump(in);
    // With only one shooter position there is nowhere to jump.
    EXPECT_EQ(g.jumping, 0); // one position: nothing
    g.shooterPositions.push_back({100, 300});
    g.HandleRightButtonAndJump(in);
    EXPECT_EQ(g.jumping, 1);
    EXPECT_EQ(g.swapping, 0); // a press on the creature does not swap
    EXPECT_EQ(sounds.Count(Sfx::WaterBallShoot), 1);
    ASSERT_EQ(g.effects.size(), 1u);
    EXPECT_EQ(g.effects.kinds[0], kEffectSplash);
    // The position changes only once the 0.4 s splash has finished, not partway through.
    g.UpdateJump(0.3f);
    EXPECT_EQ(g.shooterIndex, 0);
    g.UpdateJump(0.1f); // the splash action (0.4 s) has run
    EXPECT_EQ(g.jumping, 0);
    EXPECT_EQ(g.shooterIndex, 1);
    EXPECT_EQ(g.shooterPosition, Vec2(100, 300));
    EXPECT_EQ(g.aimOrigin, Vec2(100, 300));
    FrameInput space;
    // jumpRequest starts a jump without the mouse or the right button.
    space.jumpRequest = 1;
    g.HandleRightButtonAndJump(space);
    EXPECT_EQ(g.jumping, 1);
}

TEST_F(ShooterTest, ShootPosCycles) {
    g.shooterPositions.push_back({1, 1});
    g.shooterPositions.push_back({2, 2});
    g.shooterPositions.push_back({3, 3});
    // Back from index 0 wraps round to the last position, 2, and Next from 2 wraps to 0.
    g.ShootPosBack();
    EXPECT_EQ(g.shooterIndex, 2);
    EXPECT_EQ(g.shooterPosition, Vec2(3, 3));
    g.ShootPosNext();
    EXPECT_EQ(g.shooterIndex, 0);
    Gameplay empty(&sounds, &art);
    empty.ShootPosNext(); // no positions: nothing, no crash
    EXPECT_EQ(empty.shooterIndex, 0);
}

TEST_F(ShooterTest, ShooterColourAfterTheQuota) {
    BallPath* p = AddStraightPath(g);
    AppendBall(*p, 100.0f, 2);
    auto pin = std::make_shared<PinnedRandom>();
    // Only colour 2 is on the chain and the quota has been passed, so draws are repeated: 0, 1 and
    // 3 are turned down and 2 is kept; the fifth draw, over 99, returns 44 and the shot comes out
    // as a fire ball.
    pin->values = {0, 1, 3, 2, 44};
    g.random = [pin](uint32_t n) { return (*pin)(n); };
    g.destroyedCount = 128;
    g.CreateShooterBalls();
    EXPECT_EQ(g.current->colour, 2);
    EXPECT_EQ(g.current->kind, kKindFireBall);
    const std::vector<uint32_t> asked = {3, 3, 3, 3, 99};
    EXPECT_EQ(std::vector<uint32_t>(pin->asked.begin(), pin->asked.begin() + 5), asked);

    // Before the quota (and in Survival) the first draw stands.
    Gameplay early(&sounds, &art);
    // Before the quota the first draw is kept even though colour 1 is not on the chain.
    early.random = [](uint32_t) { return 1u; };
    AppendBall(*AddStraightPath(early), 100.0f, 2);
    EXPECT_EQ(early.DrawShooterColour(), 1);
}

TEST_F(ShooterTest, ShooterColourDoesNotHangWhenNoReachableColourIsLeft) {
    // The colour count was lowered below every colour still rolling: redrawing could never hit.
    BallPath* p = AddStraightPath(g);
    AppendBall(*p, 100.0f, 5);
    // The only chain ball has colour 5 and numColor is 4, so no draw could ever match and the
    // first one is kept.
    g.numColor = 4;
    g.destroyedCount = 128;
    int calls = 0;
    g.random = [&calls](uint32_t) { ++calls; return 3u; };
    EXPECT_EQ(g.DrawShooterColour(), 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ShooterTest, LockOnGuideStopsAtABall) {
    g.SetShooterPosition({320, 400});
    g.Aim({320, 0}, 0.0f);
    // With no balls the guide runs from y = 345 to 0 in steps of 15, which makes 24 dots.
    EXPECT_EQ(g.LockOnGuide().size(), 24u); // y = 345 ... 0
    BallPath* p = AddStraightPath(g, 200.0f);
    AppendBall(*p, 320.0f, 0);
    const auto& dots = g.LockOnGuide();
    // With a ball at (320, 200), dots stop at 345 − 15 × 8 = 225, since the next one, 210, lies on
    // the ball.
    ASSERT_EQ(dots.size(), 9u); // the 10th dot (y = 210) lies on the ball
    EXPECT_NEAR(dots[8].y, 225.0f, 1e-3f);
}

TEST_F(ShooterTest, NoShooterBallsOutsidePlayOrAfterTheEnd) {
    // Neither editing nor a finished game makes shooter balls.
    g.editorMode = kEditPos;
    g.CreateShooterBalls();
    EXPECT_EQ(g.current, nullptr);
    g.editorMode = kPlayGame;
    g.gameOver = 1;
    g.CreateShooterBalls();
    EXPECT_EQ(g.current, nullptr);
}

} // namespace
} // namespace tb
