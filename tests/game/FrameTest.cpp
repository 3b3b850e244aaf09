// The play frame: where it stops for the scene (delays, ready phase, banners), when it asks for
// the input and the editor's work, and the stage clocks it runs.
#include <gtest/gtest.h>

#include "GameTestUtil.h"

namespace tb {
namespace {

// Stands in for the frame's hooks and counts each call, so a case can see how far RunFrame got
// before it returned; TakeInput hands back the same scripted input every time.
struct CountingHooks : FrameHooks {
    FrameInput TakeInput() override {
        ++inputs;
        return in;
    }
    void EditTrack(const FrameInput&) override { ++tracks; }
    void EditShooterPosition(const FrameInput&) override { ++positions; }
    FrameInput in;
    int inputs = 0, tracks = 0, positions = 0;
};

// Each test starts from one straight track and a freshly started stage, with the mouse held at
// (320, 100).
class FrameTest : public ::testing::Test {
protected:
    FrameTest() : game(&sounds, &art) {
        test::AddStraightPath(game);
        game.StartStage();
        hooks.in.mouse = Vec2(320, 100);
    }
    // Past the opening delays and the ready phase, with a chain far from its end.
    void Playing() {
        // Clearing both delays and the ready phase lets RunFrame reach the play step; four balls
        // from distance 100 keep the head far from the end and the track non-empty.
        game.bombDelay.Reset();
        game.rainDelay.Reset();
        game.readyPhase = 0;
        test::BuildChain(game.Path(0), 100.0f, {0, 1, 2, 3});
    }
    test::RecordedSounds sounds;
    FixedGameArt art;
    Gameplay game;
    CountingHooks hooks;
};

TEST_F(FrameTest, StopsWhereTheSceneActsAndAsksForInputOnlyPastDelaysAndBanners) {
    struct Case {
        const char* name;
        void (*setUp)(Gameplay&);
        int result, inputs, tracks, positions;
    };
    // Each case puts a fresh game into one scene state. The counts show which hooks ran before the
    // result: the ready phase takes input and edits the track but not the shooter position.
    const Case cases[] = {
        {"opening delays", [](Gameplay&) {}, kFrameDelayed, 0, 0, 0},
        {"ready phase",
         [](Gameplay& g) {
             g.bombDelay.Reset();
             g.rainDelay.Reset();
         },
         kFrameReady, 1, 1, 0},
        {"clear banner run out",
         [](Gameplay& g) {
             g.bombDelay.Reset();
             g.rainDelay.Reset();
             g.creatureState = kCreatureStageClear;
             // A timer already at kBannerTime makes the banner run out in this frame.
             g.creatureTimer = Gameplay::kBannerTime;
         },
         kFrameClearBannerDone, 0, 0, 0},
        {"game-over banner run out",
         [](Gameplay& g) {
             g.bombDelay.Reset();
             g.rainDelay.Reset();
             g.creatureState = kCreatureGameOver;
             g.creatureTimer = Gameplay::kBannerTime;
         },
         kFrameGameOverBannerDone, 0, 0, 0},
        {"quota reached, tracks empty",
         [](Gameplay& g) {
             g.bombDelay.Reset();
             g.rainDelay.Reset();
             g.readyPhase = 0;
             // The quota is met with nothing on the track, so every hook runs and the frame
             // reports the stage cleared.
             g.destroyedCount = Gameplay::kQuota;
         },
         kFrameStageCleared, 1, 1, 1},
    };
    for (const Case& c : cases) {
        FixedGameArt art;
        // Built without sounds, so these frames run with a null sound pointer.
        Gameplay g(nullptr, &art);
        test::AddStraightPath(g);
        g.StartStage();
        c.setUp(g);
        CountingHooks h;
        EXPECT_EQ(g.RunFrame(0.02f, h), c.result) << c.name;
        EXPECT_EQ(h.inputs, c.inputs) << c.name;
        EXPECT_EQ(h.tracks, c.tracks) << c.name;
        EXPECT_EQ(h.positions, c.positions) << c.name;
        EXPECT_FLOAT_EQ(g.playClock, 0.02f) << c.name << ": the play clock runs in every frame";
    }
}

TEST_F(FrameTest, ReadyPhaseEndsAfterTwoSecondsWithItsSounds) {
    Playing();
    // Quarter seconds are exact in float. Seven frames reach 1.75 s and stay Ready and silent; the
    // eighth lands on 2.0 s, which ends the phase, stops every sound, plays Start and starts the
    // play music.
    game.readyPhase = 1;
    // Quarter seconds add up exactly: the eighth frame reaches 2.0 s.
    for (int i = 1; i < 8; ++i) ASSERT_EQ(game.RunFrame(0.25f, hooks), kFrameReady) << i;
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(game.RunFrame(0.25f, hooks), kFramePlayed);
    EXPECT_EQ(game.readyPhase, 0);
    ASSERT_GE(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played[0].first, -1) << "every sound stopped first";
    EXPECT_EQ(sounds.played[1].first, Sfx::Start);
    EXPECT_EQ(sounds.music, std::vector<int>{Music::Play});
}

TEST_F(FrameTest, TimeAttackClockRunsAfterReadyAndEndsTheGame) {
    Playing();
    game.mode = kModeTimeAttack;
    game.readyPhase = 1;
    game.playClock = 0.0f;
    game.RunFrame(0.02f, hooks);
    EXPECT_EQ(game.timeLeft, Gameplay::kTimeLimit) << "held during the ready phase";
    game.readyPhase = 0;
    game.hurry.Reset();
    // 10.01 - 0.02 = 9.99, so the clock crosses 10 s in this frame, and Hurry Up comes only in the
    // next one.
    game.timeLeft = 10.01f;
    game.RunFrame(0.02f, hooks);
    EXPECT_NEAR(game.timeLeft, 9.99f, 1e-4f);
    EXPECT_EQ(game.hurry.active, 0) << "Hurry Up comes with the frame after the clock passes 10 s";
    game.RunFrame(0.02f, hooks);
    EXPECT_EQ(game.hurry.active, 1);
    EXPECT_EQ(sounds.Count(Sfx::HurryUp), 1);
    // 0.01 - 0.02 would go below zero: the clock stops at 0 and the game ends.
    game.timeLeft = 0.01f;
    game.RunFrame(0.02f, hooks);
    EXPECT_EQ(game.timeLeft, 0.0f);
    EXPECT_EQ(game.gameOver, 1);
    EXPECT_EQ(sounds.Count(Sfx::HurryUp), 1) << "set once, not restarted";
}

} // namespace
} // namespace tb
