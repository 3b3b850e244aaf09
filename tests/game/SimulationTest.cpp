/*
 * Plays Gameplay for 18,000 frames with a scripted aim, checking after every frame that each chain
 * is a well-formed doubly linked list with its spacing kept, that the live balls are exactly the
 * chain balls plus the held pair, and that the score never drops. CountingSounds tallies effects
 * so the end can check and print how often each event happened. Simulation starts the stage again
 * whenever it is cleared or lost and adds each stage's destroyed count to a running total.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestUtil.h"
#include "util/Random.h"

namespace tb {
namespace {

struct CountingSounds : GameSounds {
    void PlayEffect(int index, bool) override {
        // Out-of-range indices are ignored rather than counted past the array.
        if (index >= 0 && index < Sfx::Count) ++counts[index];
    }
    int counts[Sfx::Count] = {};
};

// Five minutes of play at 60 frames per second on a short track with 4 colours. The aim follows a
// simple policy: the nearest hittable chain ball of the held ball's colour (else the head). A lost
// or cleared stage starts again, as the play scene does after its 4-second banner.
class Simulation {
public:
    Simulation() : game(&sounds, &art) {
        game.mode = kModeStory;
        game.numColor = 4;
        game.percentGen = 50;
        game.scoreOfBall = 10;
        BallPath* p = game.AddPath();
        p->SetControlPoints({{40, 60}, {600, 60}, {600, 200}, {40, 200}, {40, 300}});
        p->Rebuild();
        // Balls that exist before the first stage are left out of the per-frame live count check.
        baseline = Ball::LiveCount();
        Restart();
    }

    void Restart() {
        // The stage's destroyed count is added before StartStage, and the test adds the current
        // stage's count at the end.
        totalDestroyed += game.destroyedCount;
        game.StartStage();
        game.SetShooterPosition({320, 400});
        BallPath& p = game.Path(0);
        // The chain is emptied and set rushing from standing, speeding up at 40 toward a top speed
        // of 40.
        p.DeleteBalls();
        p.rushing = 1;
        p.vMax = 40.0f;
        p.v = 0.0f;
        p.a = 40.0f;
        ++stages;
    }

    Vec2 Target() const {
        const Ball* held = game.current;
        const BallPath& p = game.Path(0);
        Vec2 best = p.Head() ? p.Head()->position : Vec2(320, 100);
        float bestDist = 1e9f;
        for (const Ball* b = p.Head(); b; b = b->next) {
            // Balls of another colour, and balls hidden in a disabled stretch, are skipped; with
            // no held ball the aim stays on the head, or on (320, 100) if the chain is empty.
            if (!held || b->colour != held->colour || !b->enabled) continue;
            const float d = b->position.Distance(game.aimOrigin);
            if (d < bestDist) {
                bestDist = d;
                best = b->position;
            }
        }
        return best;
    }

    void Frame(float dt) {
        FrameInput in;
        in.mouse = Target();
        // A shot is fired on every frame that has a held ball and nothing in flight.
        in.leftPressed = game.current && !game.inFlight;
        game.RunFrame(dt, in);
        if (game.stageClear) {
            ++cleared;
            Restart();
        } else if (game.gameOver && game.Path(0).Empty()) {
            ++lost;
            Restart();
        }
    }

    CountingSounds sounds;
    FixedGameArt art;
    Gameplay game;
    long baseline = 0;
    int totalDestroyed = 0;
    int stages = 0;
    int cleared = 0;
    int lost = 0;
};

::testing::AssertionResult ChainIsConsistent(const Gameplay& g) {
    for (size_t i = 0; i < g.PathCount(); ++i) {
        const BallPath& p = g.Path(i);
        // Exactly one of head and tail being null is an error.
        if (!p.Head() != !p.Tail()) return ::testing::AssertionFailure() << "head without tail";
        if (p.Head() && (p.Head()->prev || p.Tail()->next))
            return ::testing::AssertionFailure() << "head has a prev or tail a next";
        const Ball* last = nullptr;
        int n = 0;
        for (const Ball* b = p.Head(); b; b = b->next) {
            if (b->prev != last) return ::testing::AssertionFailure() << "prev and next disagree";
            if (!p.Owns(b)) return ::testing::AssertionFailure() << "ball with another path's slots";
            // A walk longer than 100,000 balls is treated as a cycle.
            if (++n > 100000) return ::testing::AssertionFailure() << "cycle";
            last = b;
        }
        if (last != p.Tail()) return ::testing::AssertionFailure() << "walk does not end at the tail";
        for (const Ball* b = p.Head(); b && b->next; b = b->next) {
            const Ball* r = b->next;
            // Inserting balls sit between slots and are skipped; other neighbours in the same
            // group must be at least 31 apart, less 0.01 for float rounding.
            if (b->state == kBallInserting || r->state == kBallInserting) continue;
            if (b->group == r->group && b->distance - r->distance < 31.0f - 0.01f)
                return ::testing::AssertionFailure()
                       << "neighbours " << b->distance - r->distance << " apart (states " << b->state
                       << ", " << r->state << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(GameplaySimulationTest, FiveMinutesKeepInvariants) {
    // The random counter is fixed at 0 so every run plays the same frames.
    SetRandomCounter(0);
    Simulation sim;
    const float dt = 1.0f / 60.0f;
    int maxBalls = 0;
    int lastScore = 0;
    for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
        sim.Frame(dt);
        const Gameplay& g = sim.game;
        ASSERT_TRUE(ChainIsConsistent(g)) << "frame " << frame;
        const long held = (g.current ? 1 : 0) + (g.nextBall ? 1 : 0);
        // A leaked or lost ball shows up as a gap between live balls and those the game still
        // holds.
        ASSERT_EQ(Ball::LiveCount() - sim.baseline, g.TotalChainBalls() + held) << "frame " << frame;
        maxBalls = std::max(maxBalls, g.TotalChainBalls());
        ASSERT_GE(g.score, lastScore) << "frame " << frame;
        lastScore = g.score;
    }
    const int destroyed = sim.totalDestroyed + sim.game.destroyedCount;
    EXPECT_GT(destroyed, 100);
    EXPECT_GT(sim.game.score, 1000);
    EXPECT_GT(maxBalls, 10);
    EXPECT_GT(sim.sounds.counts[Sfx::Snap2], 100); // shots inserted and gaps closed
    std::printf("simulation: %d destroyed, %d cleared, %d lost, score %d, at most %d balls, "
                "bombs %d, blasts %d, stops %d, reverses %d, rains %d, lock-ons %d\n",
                destroyed, sim.cleared, sim.lost, sim.game.score, maxBalls,
                sim.sounds.counts[Sfx::WaterBallBomb], sim.sounds.counts[Sfx::Bomb3],
                sim.sounds.counts[Sfx::StopSign], sim.sounds.counts[Sfx::ReverseSign],
                sim.sounds.counts[Sfx::RainingSign], sim.sounds.counts[Sfx::LockOn]);
}

} // namespace
} // namespace tb
