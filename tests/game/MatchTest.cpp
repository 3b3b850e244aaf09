/*
 * Tests how Gameplay finds and destroys balls. ComputeGroups splits a chain into groups, MatchPass
 * looks for runs of one colour inside a group, and MarkForDestruction gathers balls that
 * ResolveDestruction later removes and scores. The expected scores follow combo × combo ×
 * scoreOfBall × n², where n is the number of balls resolved at once, so three balls at combo 1
 * give 90. Signs are reached through MatchPass, CollideShot or TriggerKind, and timed ones run
 * down through UpdateTimedEffects or UpdateDelays. Each test builds its own chains on straight
 * tracks, where distance d sits at x = d.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GameTestUtil.h"

namespace tb {
namespace {

using test::AddStraightPath;
using test::AppendBall;
using test::BuildChain;
using test::PinnedRandom;
using test::RecordedSounds;

class MatchTest : public ::testing::Test {
protected:
    // A ball worth 10 makes every expected score a multiple of 10.
    MatchTest() : g(&sounds, &art) { g.scoreOfBall = 10; }
    RecordedSounds sounds;
    FixedGameArt art;
    Gameplay g;
};

TEST_F(MatchTest, RunOfTwoIsKeptAndItsCheckCleared) {
    BallPath* p = AddStraightPath(g);
    // From the tail the colours are 1, 0, 0, 2, so balls[1] and balls[2] form a run of only two.
    auto balls = BuildChain(*p, 100.0f, {1, 0, 0, 2});
    balls[2]->check = 1;
    Gameplay::ComputeGroups(*p);
    g.MatchPass(*p);
    EXPECT_EQ(p->BallCount(), 4);
    EXPECT_EQ(balls[2]->check, 0);
    EXPECT_EQ(g.score, 0);
}

TEST_F(MatchTest, RunLengthStaysInsideGroupAndState) {
    BallPath* p = AddStraightPath(g);
    auto balls = BuildChain(*p, 100.0f, {0, 0, 0, 0, 0});
    // 300 - 193 = 107 is a gap above 32.5, so balls[4] is cut off, and balls[0] is left out
    // because it is Settling. The run around balls[2] is therefore balls[1] to balls[3].
    balls[4]->distance = 300.0f; // its own group
    balls[0]->state = kBallSettling;
    Gameplay::ComputeGroups(*p);
    Ball* front = nullptr;
    EXPECT_EQ(Gameplay::FindRun(balls[2], &front), 3);
    EXPECT_EQ(front, balls[3]);
}

TEST_F(MatchTest, RunOfThreeScoresAndSplashes) {
    BallPath* p = AddStraightPath(g);
    auto balls = BuildChain(*p, 100.0f, {1, 0, 0, 0, 2});
    balls[1]->check = 1;
    Gameplay::ComputeGroups(*p);
    g.MatchPass(*p);
    EXPECT_EQ(p->BallCount(), 2);
    EXPECT_EQ(g.score, 90); // 1 x 1 x 10 x 3^2
    EXPECT_EQ(g.combo, 2);
    EXPECT_EQ(g.destroyedCount, 3);
    // At combo 1 there is no popup, and the best combo stays 0.
    EXPECT_TRUE(g.popups.empty());
    EXPECT_EQ(g.bestCombo, 0);
    // 62 px destroyed: trunc(62 / 55) = 1 step of 62, splashes at 131 and 193.
    ASSERT_EQ(g.effects.size(), 2u);
    EXPECT_NEAR(g.effects.positions[0].x, 131.0f, 0.01f);
    EXPECT_NEAR(g.effects.positions[1].x, 193.0f, 0.01f);
    EXPECT_EQ(sounds.Count(Sfx::Bomb2), 2);
    EXPECT_EQ(sounds.played.back().second, true); // restarted
}

TEST_F(MatchTest, ChainReactionScoresComboSquared) {
    BallPath* p = AddStraightPath(g);
    auto balls = BuildChain(*p, 100.0f, {1, 0, 0, 0, 0, 2});
    balls[4]->check = 1;
    g.combo = 2;
    Gameplay::ComputeGroups(*p);
    g.MatchPass(*p);
    // The marked ball is balls[4] at 100 + 4 × 31 = 224, where the popup appears.
    EXPECT_EQ(g.score, 640); // 2 x 2 x 10 x 4^2
    ASSERT_EQ(g.popups.size(), 1u);
    EXPECT_EQ(g.popups[0].value, 1);
    EXPECT_EQ(g.bestCombo, 1); // the stage's best combo is the popup's number
    EXPECT_EQ(g.popups[0].sprite, kSpritePopup);
    EXPECT_NEAR(g.popups[0].position.x, 224.0f, 0.01f); // first marked: the front-most of the run
}

TEST_F(MatchTest, EmptyResolutionAddsNothing) {
    // With nothing marked the score is unchanged, and the combo keeps its starting value of 1.
    g.ResolveDestruction();
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.combo, 1);
}

TEST_F(MatchTest, MarkingTwiceHasNoEffect) {
    BallPath* p = AddStraightPath(g);
    Ball* b = AppendBall(*p, 50.0f, 0);
    // A second mark of the same ball adds no entry to either list.
    g.MarkForDestruction(b, *p);
    g.MarkForDestruction(b, *p);
    EXPECT_EQ(g.marked.size(), 1u);
    EXPECT_EQ(g.markedPositions.size(), 1u);
}

// Twelve balls alternating in colour from distance 20 (no generation: the tail stays below 31);
// a Bomb shot touches the sixth. Frame time 1/64 s keeps the timers exact: the shot settles in
// frame 10, turns Rolling in frame 23 (0.36 s after touching) and explodes; the delay of 0.3 s
// ends in frame 43.
TEST_F(MatchTest, BombExplodesAfterSettlingAndResolvesLater) {
    BallPath* p = AddStraightPath(g);
    std::vector<int> colours;
    for (int i = 0; i < 12; ++i) colours.push_back(i % 2);
    BuildChain(*p, 20.0f, colours);
    const float dt = 1.0f / 64.0f;
    g.Spacing(*p, 0.0f);
    Ball* bomb = new Ball();
    bomb->kind = kKindBomb;
    bomb->colour = 2;
    bomb->position = {178, 225};
    g.current = bomb;
    g.inFlight = 1;
    g.CollideShot(*p);
    ASSERT_EQ(bomb->state, kBallInserting);
    ASSERT_EQ(p->BallCount(), 13);
    int explodedAt = 0, resolvedAt = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        // UpdateDelays returns nonzero while a delay holds the frame, so the chain moves only in
        // frames without one.
        if (!g.UpdateDelays(dt)) g.UpdateChain(*p, dt);
        if (!explodedAt && g.bombDelay.active) {
            explodedAt = frame;
            // 206 = 20 + 6 × 31: after settling, the bomb has a chain slot of its own.
            EXPECT_NEAR(bomb->distance, 206.0f, 0.01f);
            EXPECT_EQ(g.marked.size(), 9u); // the bomb and 8 balls within 130 px
            EXPECT_EQ(sounds.Count(Sfx::WaterBallBomb), 1);
            ASSERT_EQ(g.effects.size(), 1u);
            EXPECT_EQ(g.effects.kinds[0], kEffectBomb);
        }
        // This is the first frame after the explosion in which the bomb delay has run out and the
        // marks are resolved.
        if (explodedAt && !resolvedAt && !g.bombDelay.active) resolvedAt = frame;
    }
    EXPECT_EQ(explodedAt, 23);
    EXPECT_EQ(resolvedAt, 43);
    EXPECT_EQ(p->BallCount(), 4);
    EXPECT_EQ(g.score, 810); // 9 balls at once: 10 x 81
    EXPECT_EQ(g.destroyedCount, 9);
}

TEST_F(MatchTest, BlastJoinsTheSameResolution) {
    BallPath* p = AddStraightPath(g);
    // From the tail the colours are 1, 2, 1, 0, 0, 0, 2, 1, 2. balls[3] to balls[5] form the run
    // of 0, and the Blast sign sits in its middle.
    auto balls = BuildChain(*p, 100.0f, {1, 2, 1, 0, 0, 0, 2, 1, 2});
    balls[4]->kind = kKindBlast;
    balls[3]->check = 1;
    Gameplay::ComputeGroups(*p);
    g.MatchPass(*p);
    // The run (3) and the two balls on each side within 80 px: 5 balls in one resolution.
    EXPECT_EQ(g.score, 250);
    // 5 balls at once at combo 1: 10 × 5² = 250.
    EXPECT_EQ(g.destroyedCount, 5);
    EXPECT_EQ(p->BallCount(), 4);
    EXPECT_EQ(sounds.Count(Sfx::Bomb3), 1);
    EXPECT_EQ(g.effects.kinds[0], kEffectBlast);
    EXPECT_EQ(p->Tail()->next, nullptr);
    EXPECT_EQ(p->Tail()->prev->prev->colour, 1); // 1, 2 | 1, 2 left
}

TEST_F(MatchTest, RainMarksLonelyBallsOfItsOwnPath) {
    BallPath* p = AddStraightPath(g);
    // The lonely balls are those with a different colour on each side: 1, 2 and the last 1. The
    // pair of 0 is kept, and the run of 3 is the one with Rain.
    auto balls = BuildChain(*p, 100.0f, {1, 3, 3, 3, 2, 0, 0, 1});
    balls[2]->kind = kKindRain;
    balls[2]->check = 1;
    BallPath* other = AddStraightPath(g, 400.0f);
    BuildChain(*other, 100.0f, {0, 1, 2});
    Gameplay::ComputeGroups(*p);
    g.MatchPass(*p);
    EXPECT_EQ(g.rainDelay.active, 1);
    EXPECT_EQ(g.marked.size(), 6u); // 3 lonely balls and the run of 3
    for (Ball* m : g.marked) EXPECT_TRUE(p->Owns(m));
    EXPECT_EQ(p->BallCount(), 8); // nothing resolved during the delay
    EXPECT_GE(sounds.Count(Sfx::RainingSign), 1);
    // The delay still holds after 0.2 s and ends by 0.35 s, when the six marks are resolved
    // together.
    EXPECT_EQ(g.UpdateDelays(0.2f), 1);
    EXPECT_EQ(g.UpdateDelays(0.15f), 0);
    EXPECT_EQ(p->BallCount(), 2);
    EXPECT_EQ(other->BallCount(), 3);
    EXPECT_EQ(g.score, 360); // 6 balls: 10 x 36
}

TEST_F(MatchTest, FireBallBurnsOneBallPerFrameWithRisingCombo) {
    BallPath* p = AddStraightPath(g);
    Ball* a = AppendBall(*p, 180.0f, 0);
    Ball* b = AppendBall(*p, 140.0f, 1);
    Ball* c = AppendBall(*p, 100.0f, 2);
    // Spacing with zero time places each ball at its distance, so the shot can be set onto a
    // target's position.
    g.Spacing(*p, 0.0f);
    b->enabled = 0; // a FireBall ignores the enabled flag
    Ball* shot = new Ball();
    shot->kind = kKindFireBall;
    g.current = shot;
    g.inFlight = 1;
    g.combo = 1;
    // Cumulative scores: each burn adds 10 × combo², with combo rising 1, 2, 3, giving 10 + 40 +
    // 90.
    const int expected[] = {10, 50, 140};
    const Ball* targets[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Placing the shot on a target makes CollideShot burn that ball; the shot stays the
        // current ball and keeps flying.
        shot->position = targets[i]->position;
        g.CollideShot(*p);
        EXPECT_EQ(g.score, expected[i]) << i;
        EXPECT_EQ(g.inFlight, 1);
        EXPECT_EQ(g.current, shot);
    }
    EXPECT_TRUE(p->Empty());
    ASSERT_EQ(g.popups.size(), 2u);
    EXPECT_EQ(g.popups[0].value, 1);
    EXPECT_EQ(g.popups[1].value, 2);
    EXPECT_EQ(g.bestCombo, 2); // the stage's best combo: the largest popup number
    EXPECT_EQ(sounds.Count(Sfx::Bomb2), 3);
    EXPECT_EQ(g.effects.size(), 3u);
}

TEST_F(MatchTest, ExtraLife) {
    struct Case { int mode; int lives; int score; int gameOver; int run; int livesAfter; int scoreAfter; };
    // Story mode holds 9 lives and otherwise adds one. Survival adds 1000 points instead. A
    // finished game or a run of two gives nothing.
    const Case cases[] = {
        {kModeStory, 9, 0, 0, 3, 9, 0},       {kModeStory, 3, 0, 0, 3, 4, 0},
        {kModeSurvival, 0, 500, 0, 3, 0, 1500}, {kModeStory, 3, 0, 1, 3, 3, 0},
        {kModeStory, 3, 0, 0, 2, 3, 0},
    };
    for (const Case& c : cases) {
        Gameplay game(&sounds, &art);
        game.mode = c.mode;
        game.lives = c.lives;
        game.score = c.score;
        game.gameOver = c.gameOver;
        BallPath* p = AddStraightPath(game);
        Ball* b = AppendBall(*p, 100.0f, 0, kKindExtraLife);
        game.TriggerKind(b, *p, c.run);
        EXPECT_EQ(game.lives, c.livesAfter) << c.mode << " " << c.lives;
        EXPECT_EQ(game.score, c.scoreAfter);
    }
}

TEST_F(MatchTest, StopHoldsTheChainsForFiveSeconds) {
    BallPath* p = AddStraightPath(g);
    BallPath* q = AddStraightPath(g, 300.0f);
    p->v = 30.0f;
    p->a = 40.0f;
    q->v = 0.0f;
    q->a = 0.0f;
    Ball* sign = AppendBall(*p, 500.0f, 0, kKindStop);
    AppendBall(*q, 500.0f, 0);
    // The Stop saves p's speed and acceleration, and zeroes them. When it ends, the saved
    // acceleration also reaches q, which had none.
    g.TriggerKind(sign, *p, 3);
    EXPECT_EQ(g.stop.active, 1);
    EXPECT_EQ(p->v, 0.0f);
    EXPECT_EQ(p->a, 0.0f);
    EXPECT_EQ(g.savedSpeed, 30.0f);
    EXPECT_EQ(g.savedAcceleration, 40.0f);
    EXPECT_EQ(sounds.Count(Sfx::StopSign), 1);
    for (int i = 0; i < 5; ++i) g.UpdateTimedEffects(1.0f);
    EXPECT_EQ(g.stop.active, 1); // 5.0 is not beyond 5
    g.UpdateTimedEffects(0.01f);
    EXPECT_EQ(g.stop.active, 0);
    EXPECT_EQ(p->v, 30.0f);
    EXPECT_EQ(q->a, 40.0f);

    // A head at 5 % of its track or less ends it at once.
    g.TriggerKind(sign, *p, 3);
    // A head moved back to 5 % of its track ends the Stop at the next update.
    q->Head()->distance = q->Length() * 0.05f;
    g.UpdateTimedEffects(0.01f);
    EXPECT_EQ(g.stop.active, 0);
}

TEST_F(MatchTest, ReverseMovesBallsBackForFourSeconds) {
    BallPath* p = AddStraightPath(g);
    Ball* sign = AppendBall(*p, 600.0f, 0, kKindReverse);
    Ball* rear = AppendBall(*p, 569.0f, 1);
    g.TriggerKind(sign, *p, 3);
    EXPECT_EQ(sounds.Count(Sfx::ReverseSign), 1);
    g.UpdateTimedEffects(0.5f);
    // 0.5 s moves every ball back 50 px, so 4 s in all takes the sign from 600 to 200 and then
    // stops.
    EXPECT_NEAR(sign->distance, 550.0f, 1e-3f);
    EXPECT_NEAR(rear->distance, 519.0f, 1e-3f);
    for (int i = 0; i < 7; ++i) g.UpdateTimedEffects(0.5f);
    EXPECT_EQ(g.reverse.active, 1); // 4.0 s
    EXPECT_NEAR(sign->distance, 200.0f, 1e-2f);
    g.UpdateTimedEffects(0.01f);
    EXPECT_EQ(g.reverse.active, 0);
    EXPECT_NEAR(sign->distance, 200.0f, 1e-2f);
}

TEST_F(MatchTest, LockOnLastsThirtySeconds) {
    BallPath* p = AddStraightPath(g);
    Ball* sign = AppendBall(*p, 600.0f, 0, kKindLockOn);
    // A run of two leaves Lock-On off; a run of three starts it for 30 s, and it ends only once
    // more than 30 s have passed.
    g.TriggerKind(sign, *p, 2);
    EXPECT_EQ(g.lockOn.active, 0); // signs other than Bomb need a run of 3
    g.TriggerKind(sign, *p, 3);
    EXPECT_EQ(sounds.Count(Sfx::LockOn), 1);
    for (int i = 0; i < 30; ++i) g.UpdateTimedEffects(1.0f);
    EXPECT_EQ(g.lockOn.active, 1);
    g.UpdateTimedEffects(0.1f);
    EXPECT_EQ(g.lockOn.active, 0);
}

TEST_F(MatchTest, RecolourShooterBallsAfterTheQuota) {
    BallPath* p = AddStraightPath(g);
    AppendBall(*p, 300.0f, 1);
    Ball* gone = AppendBall(*p, 200.0f, 3);
    g.current = new Ball();
    g.current->colour = 3;
    g.nextBall = new Ball();
    g.nextBall->colour = 1;
    // One more destroyed ball meets the quota of 128, and only colour 1 is left on the chain. The
    // draws 3 and 0 are refused and 1 is kept, while nextBall already has colour 1 and needs no
    // draw.
    g.destroyedCount = 127;
    auto pin = std::make_shared<PinnedRandom>();
    pin->values = {3, 0, 1};
    g.random = [pin](uint32_t n) { return (*pin)(n); };
    g.MarkForDestruction(gone, *p);
    g.ResolveDestruction();
    EXPECT_EQ(g.current->colour, 1); // no chain has 3 any more: redrawn until a colour that rolls
    EXPECT_EQ(g.nextBall->colour, 1);
    EXPECT_EQ(pin->asked.size(), 3u);
}

TEST_F(MatchTest, ScoreDoesNotWrapAround) {
    BallPath* p = AddStraightPath(g);
    auto balls = BuildChain(*p, 100.0f, {0, 0, 0});
    g.score = std::numeric_limits<int>::max() - 10;
    // 3 balls at 1000 each give 9000 points, more than the 10 left below the int limit, so the
    // score stops at the maximum.
    g.scoreOfBall = 1000;
    for (Ball* b : balls) g.MarkForDestruction(b, *p);
    g.ResolveDestruction();
    EXPECT_EQ(g.score, std::numeric_limits<int>::max());
}

TEST_F(MatchTest, MarkedBallSwallowedAtTheEndIsDroppedFromTheMarks) {
    // A Rain delay holds marks while the same frame's end-of-track rule deletes the head.
    BallPath* p = AddStraightPath(g);
    Ball* head = AppendBall(*p, p->Length() + 1.0f, 0);
    Ball* other = AppendBall(*p, 100.0f, 1);
    g.MarkForDestruction(head, *p);
    g.MarkForDestruction(other, *p);
    g.rainDelay.Set();
    // The head past the end ends the game and is deleted, so it must leave the marks before the
    // Rain delay resolves them.
    g.EndOfTrack(*p);
    EXPECT_EQ(g.gameOver, 1);
    ASSERT_EQ(g.marked.size(), 1u);
    EXPECT_EQ(g.marked[0], other);
    // 0.4 s passes the Rain delay, which resolves only the surviving mark: one ball destroyed.
    EXPECT_EQ(g.UpdateDelays(0.4f), 0);
    EXPECT_TRUE(p->Empty());
    EXPECT_EQ(g.destroyedCount, 1);
}

TEST_F(MatchTest, StageClearHappensOnce) {
    AddStraightPath(g);
    g.destroyedCount = 128;
    EXPECT_EQ(g.StageClearTest(), 1);
    EXPECT_EQ(g.stageClear, 1);
    EXPECT_EQ(g.creatureState, kCreatureStageClear);
    g.creatureTimer = 2.0f;
    // The second call finds the stage already cleared and changes neither the timer nor the
    // sounds.
    EXPECT_EQ(g.StageClearTest(), 0);
    EXPECT_EQ(g.creatureTimer, 2.0f);
    EXPECT_EQ(sounds.Count(Sfx::StageClear), 1);
}

TEST_F(MatchTest, EffectsAndPopupsAge) {
    g.AddEffect(kEffectSplash, {1, 1});  // 0.4 s
    g.AddEffect(kEffectBomb, {2, 2});    // 0.6 s
    g.popups.push_back(Popup());
    // Exactly 0.4 s does not remove the splash; it goes once its age passes 0.4 s, while the bomb
    // effect lasts 0.6 s.
    g.AgeEffects(0.4f);
    EXPECT_EQ(g.effects.size(), 2u);
    g.AgeEffects(0.01f);
    ASSERT_EQ(g.effects.size(), 1u);
    EXPECT_EQ(g.effects.kinds[0], kEffectBomb);
    // A popup survives 1.0 s and is gone by 1.5 s.
    g.AgePopups(1.0f);
    EXPECT_EQ(g.popups.size(), 1u);
    g.AgePopups(0.5f);
    EXPECT_TRUE(g.popups.empty());
}

} // namespace
} // namespace tb
