#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/Random.h"

namespace tb {
namespace {

using test::AddStraightPath;
using test::AppendBall;
using test::BuildChain;
using test::PinnedRandom;
using test::RecordedSounds;

class ChainTest : public ::testing::Test {
protected:
    ChainTest() : g(&sounds, &art) {}
    void Pin(std::initializer_list<uint32_t> values) {
        pinned = std::make_shared<PinnedRandom>();
        pinned->values.assign(values.begin(), values.end());
        auto p = pinned;
        g.random = [p](uint32_t n) { return (*p)(n); };
    }
    RecordedSounds sounds;
    FixedGameArt art;
    Gameplay g;
    std::shared_ptr<PinnedRandom> pinned;
};

TEST_F(ChainTest, FirstBallOfAnEmptyPathHasColourZero) {
    BallPath* p = AddStraightPath(g);
    Pin({3, 3, 3});
    g.GenerateBall(*p);
    ASSERT_EQ(p->BallCount(), 1);
    EXPECT_EQ(p->Head(), p->Tail());
    EXPECT_EQ(p->Head()->colour, 0);
    EXPECT_EQ(p->Head()->kind, kKindNone);
    EXPECT_EQ(p->Head()->distance, 0.0f);
    EXPECT_EQ(p->Head()->state, kBallRolling);
    EXPECT_TRUE(pinned->asked.empty()); // no draw at all
}

TEST_F(ChainTest, GenerationDrawsInOrder) {
    struct Case {
        int percentGen;
        std::vector<uint32_t> values;
        int score;
        int colour;
        int kind;
        std::vector<uint32_t> asked;
    };
    // tail colour 1, NUMCOLOR 4
    const Case cases[] = {
        {100, {57, 0, 0, 0, 0, 0, 0}, 0, 1, kKindNone, {100, 99, 99, 99, 99, 199, 250}},
        {0, {57, 3, 0, 0, 0, 0, 0, 0}, 0, 3, kKindNone, {100, 3, 99, 99, 99, 99, 199, 250}},
        {0, {0, 11}, 0, 1, kKindLockOn, {100, 99}}, // random(100) = 0 repeats the colour
        {50, {50, 0, 55}, 0, 1, kKindBlast, {100, 99, 99}},
        {50, {51, 2, 0, 0, 66}, 0, 2, kKindStop, {100, 3, 99, 99, 99}},
        {50, {0, 0, 0, 0, 77}, 0, 1, kKindReverse, {100, 99, 99, 99, 99}},
        {50, {0, 0, 0, 0, 0, 88}, 0, 1, kKindRain, {100, 99, 99, 99, 99, 199}},
        {50, {0, 0, 0, 0, 0, 0, 99}, 9999, 1, kKindNone, {100, 99, 99, 99, 99, 199, 250}},
        {50, {0, 0, 0, 0, 0, 0, 99}, 10000, 1, kKindExtraLife, {100, 99, 99, 99, 99, 199, 250}},
    };
    for (const Case& c : cases) {
        Gameplay game(&sounds, &art);
        BallPath* p = AddStraightPath(game);
        AppendBall(*p, 40.0f, 1);
        game.percentGen = c.percentGen;
        game.score = c.score;
        auto pin = std::make_shared<PinnedRandom>();
        pin->values.assign(c.values.begin(), c.values.end());
        game.random = [pin](uint32_t n) { return (*pin)(n); };
        game.GenerateBall(*p);
        ASSERT_EQ(p->BallCount(), 2);
        const Ball* b = p->Tail();
        EXPECT_EQ(b->colour, c.colour) << c.percentGen;
        EXPECT_EQ(b->kind, c.kind) << c.percentGen;
        EXPECT_EQ(b->distance, 9.0f); // old tail below 62: 31 behind it
        EXPECT_EQ(pin->asked, c.asked) << c.percentGen;
    }
}

TEST_F(ChainTest, GenerationWithTheRealGenerator) {
    // Colours and kinds of eight generated balls from counter 1000, worked out with an
    // independent model of random(n) and of the draw order.
    struct Case { int percentGen; int colours[8]; int kinds[8]; };
    const Case cases[] = {
        {0, {2, 0, 0, 2, 3, 1, 2, 2}, {0, 0, 2, 2, 0, 0, 0, 0}},
        {100, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 2, 0, 0, 0, 0}},
        {50, {1, 1, 1, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Gameplay game(&sounds, &art);
        BallPath* p = AddStraightPath(game);
        AppendBall(*p, 40.0f, 1);
        game.percentGen = c.percentGen;
        SetRandomCounter(1000);
        for (int i = 0; i < 8; ++i) {
            p->Tail()->distance = 100.0f; // far enough for the next one; the new ball stays at 0
            game.GenerateBall(*p);
            EXPECT_EQ(p->Tail()->colour, c.colours[i]) << c.percentGen << " ball " << i;
            EXPECT_EQ(p->Tail()->kind, c.kinds[i]) << c.percentGen << " ball " << i;
            EXPECT_EQ(p->Tail()->distance, 0.0f);
        }
    }
}

TEST_F(ChainTest, NoGenerationAfterQuotaOrGameOver) {
    BallPath* p = AddStraightPath(g);
    AppendBall(*p, 40.0f, 1);
    g.destroyedCount = 128;
    g.GenerateBall(*p);
    EXPECT_EQ(p->BallCount(), 1);
    g.mode = kModeSurvival;
    g.GenerateBall(*p);
    EXPECT_EQ(p->BallCount(), 2);
    p->Tail()->distance = 40.0f;
    g.gameOver = 1;
    g.GenerateBall(*p);
    EXPECT_EQ(p->BallCount(), 2);
}

TEST_F(ChainTest, GroupsSplitAtGapsAbove32_5) {
    BallPath* p = AddStraightPath(g);
    Ball* a = AppendBall(*p, 200.0f, 0);
    Ball* b = AppendBall(*p, 167.5f, 0);  // 32.5 behind: same group
    Ball* c = AppendBall(*p, 130.0f, 0);  // 37.5 behind: new group
    Ball* d = AppendBall(*p, 99.0f, 0);
    Gameplay::ComputeGroups(*p);
    EXPECT_EQ(d->group, 0);
    EXPECT_EQ(c->group, 0);
    EXPECT_EQ(b->group, 1);
    EXPECT_EQ(a->group, 1);
}

// Gap between B (131) and C (231); no push. The expected motion comes from stepping the pull-back
// rule by hand: 150 px/s plus 400 px/s^2, contact in the 33rd frame at 278 px/s, then a recoil of
// 25.85 px in 0.3 s.
TEST_F(ChainTest, SameColourGapClosesAndRecoils) {
    BallPath* p = AddStraightPath(g);
    g.destroyedCount = 128; // no generation
    auto balls = BuildChain(*p, 100.0f, {1, 2});
    Ball* c = AppendBall(*p, 231.0f, 2);
    Ball* d = AppendBall(*p, 262.0f, 3);
    // BuildChain appended at the tail; put C and D in front instead.
    c->Unlink();
    d->Unlink();
    balls[1]->InsertInFront(c);
    c->InsertInFront(d);
    ASSERT_EQ(p->Head(), d);
    ASSERT_EQ(p->Tail(), balls[0]);

    const float dt = 0.01f;
    g.UpdateChain(*p, dt);
    EXPECT_EQ(c->state, kBallPullBack);
    EXPECT_NEAR(c->distance, 229.48f, 1e-3f);
    EXPECT_NEAR(d->distance, 260.48f, 1e-3f);
    EXPECT_NEAR(c->speed, 154.0f, 1e-3f);
    for (int frame = 2; frame <= 32; ++frame) g.UpdateChain(*p, dt);
    EXPECT_EQ(c->state, kBallPullBack);
    EXPECT_NEAR(c->distance, 162.52f, 0.01f);
    EXPECT_EQ(sounds.Count(Sfx::Snap2), 0);
    g.UpdateChain(*p, dt); // frame 33: contact
    EXPECT_EQ(c->state, kBallBump);
    EXPECT_EQ(c->check, 1);
    EXPECT_NEAR(c->speed, 278.0f, 0.01f);
    EXPECT_EQ(sounds.Count(Sfx::Snap2), 1);
    p->v = p->vMax = 5.0f;
    g.UpdateChain(*p, dt);
    EXPECT_EQ(p->v, 0.0f); // the recoil reached the tail and stopped the chain
    for (int i = 0; i < 40; ++i) g.UpdateChain(*p, dt);
    EXPECT_EQ(c->state, kBallRolling);
    EXPECT_EQ(c->check, 0); // a run of 2 stays
    EXPECT_NEAR(balls[0]->distance, 100.0f - 25.846f, 0.2f);
    // The gap closed to 31.52 (no spacing pull below that); the tail was pushed 0.05 once.
    EXPECT_NEAR(d->distance - balls[0]->distance, 93.47f, 0.01f);
    EXPECT_EQ(p->BallCount(), 4);
}

TEST_F(ChainTest, DifferentColourGapStaysOpen) {
    BallPath* p = AddStraightPath(g);
    g.destroyedCount = 128;
    Ball* front = AppendBall(*p, 231.0f, 3);
    Ball* rear = AppendBall(*p, 131.0f, 2);
    for (int i = 0; i < 100; ++i) g.UpdateChain(*p, 0.01f);
    EXPECT_EQ(front->state, kBallRolling);
    EXPECT_NEAR(front->distance, 231.0f, 1e-4f);
    EXPECT_NEAR(rear->distance, 131.0f, 1e-4f);
    EXPECT_EQ(sounds.Count(Sfx::Snap2), 0);
}

TEST_F(ChainTest, RushingSuppressesPullBack) {
    BallPath* p = AddStraightPath(g);
    p->rushing = 1;
    g.destroyedCount = 128;
    Ball* front = AppendBall(*p, 231.0f, 2);
    AppendBall(*p, 131.0f, 2);
    g.UpdateChain(*p, 0.01f);
    EXPECT_EQ(front->state, kBallRolling);
}

TEST_F(ChainTest, PullBackUsesMinimumStep) {
    BallPath* p = AddStraightPath(g);
    g.destroyedCount = 128;
    Ball* front = AppendBall(*p, 231.0f, 2);
    AppendBall(*p, 131.0f, 2);
    g.UpdateChain(*p, 0.001f);
    // step 0.005: dv = 2, move = 0.005 + 0.75
    EXPECT_NEAR(front->distance, 231.0f - 0.755f, 1e-4f);
    EXPECT_NEAR(front->speed, 152.0f, 1e-4f);
}

TEST_F(ChainTest, EndOfTrack) {
    {
        BallPath* p = AddStraightPath(g);
        Ball* head = AppendBall(*p, -1.0f, 0);
        AppendBall(*p, -40.0f, 0);
        g.EndOfTrack(*p);
        EXPECT_TRUE(p->Empty()); // pushed behind the start: gone without ending the game
        EXPECT_EQ(g.gameOver, 0);
        (void)head;
    }
    {
        BallPath* p = AddStraightPath(g);
        AppendBall(*p, 10.0f, 0);
        AppendBall(*p, -40.0f, 0);
        g.EndOfTrack(*p);
        EXPECT_EQ(p->BallCount(), 2); // a rear ball behind 0 stays while the head is on the track
        EXPECT_EQ(p->PositionAt(p->Tail()->distance), p->Samples()[0]);
    }
    {
        BallPath* p = AddStraightPath(g);
        AppendBall(*p, p->Length() + 0.5f, 0);
        AppendBall(*p, p->Length() - 30.5f, 1);
        AppendBall(*p, 500.0f, 2);
        g.EndOfTrack(*p);
        EXPECT_EQ(g.gameOver, 1);
        EXPECT_EQ(p->BallCount(), 2);
    }
}

TEST_F(ChainTest, SpacingOpensRoomForAnInsertingBall) {
    BallPath* p = AddStraightPath(g);
    Ball* front = AppendBall(*p, 300.0f, 0);
    Ball* shot = AppendBall(*p, 269.0f, 1);
    Ball* rear = AppendBall(*p, 269.0f, 2);
    shot->state = kBallInserting;
    shot->insertStart = Vec2(280.0f, 200.0f);
    shot->depth = 1001;
    g.Spacing(*p, 0.075f); // halfway: the ball in front gets 15.5 of room
    EXPECT_NEAR(shot->distance, 300.0f, 1e-3f); // full spacing behind the shot
    EXPECT_NEAR(front->distance, 315.5f, 1e-3f);
    EXPECT_EQ(shot->depth, 1001); // k = 0.5: the shot keeps its depth
    EXPECT_NEAR(shot->position.x, 290.0f, 0.01f); // halfway from the touch point to its place
    EXPECT_NEAR(shot->position.y, 220.0f, 0.01f);
    g.Spacing(*p, 0.1f); // 0.175 > 0.15: settling, full spacing
    EXPECT_EQ(shot->state, kBallSettling);
    EXPECT_EQ(shot->insertTimer, 0.15f);
    EXPECT_NEAR(shot->distance, 300.0f, 1e-3f);
    EXPECT_NEAR(front->distance, 331.0f, 1e-3f);
    EXPECT_EQ(shot->depth, 15);
    EXPECT_EQ(shot->shadowDepth, 14);
    g.Spacing(*p, 0.25f);
    EXPECT_EQ(shot->state, kBallRolling);
    (void)rear;
}

TEST_F(ChainTest, OpeningRush) {
    BallPath* p = AddStraightPath(g);
    BallPath* q = AddStraightPath(g, 400.0f);
    p->rushing = q->rushing = 1;
    p->vMax = q->vMax = 40.0f;
    AppendBall(*p, 0.0f, 0);
    g.Rush();
    // 3600 sin 45 + 40
    EXPECT_NEAR(p->vMax, 2585.584f, 0.01f);
    EXPECT_NEAR(q->v, 2585.584f, 0.01f);
    EXPECT_EQ(g.stageSpeed, 40.0f);
    p->Head()->distance = p->Length() * 0.25f;
    g.Rush();
    EXPECT_NEAR(p->vMax, 3600.0f * 0.3826834f + 40.0f, 0.01f); // sin 22.5
    p->Head()->distance = p->Length() * 0.51f;
    g.Rush();
    EXPECT_EQ(p->rushing, 0);
    EXPECT_EQ(q->rushing, 0);
    EXPECT_EQ(p->vMax, 40.0f);
    EXPECT_EQ(g.stageSpeed, 0.0f);
    g.editorMode = kEditPath;
    g.Rush();
    EXPECT_EQ(p->rushing, 1);
}

// The stage's speed comes back when the rush ends, whatever interrupts it: a Stop sign during the
// rush (it saves the rush speed for itself), or an editor mode after it (it sets the rushing flags
// again, with nothing kept to hand back).
TEST_F(ChainTest, RushHandsBackTheStageSpeedAfterStopOrEditor) {
    enum Interruption { kStopDuringRush, kEditorAfterRush };
    for (Interruption what : {kStopDuringRush, kEditorAfterRush}) {
        SCOPED_TRACE(what == kStopDuringRush ? "Stop during the rush" : "editor after the rush");
        Gameplay game(&sounds, &art);
        BallPath* p = AddStraightPath(game);
        p->rushing = 1;
        p->vMax = 40.0f;
        p->a = 40.0f;
        Ball* sign = AppendBall(*p, 0.0f, 0, kKindStop);
        game.Rush();
        ASSERT_NEAR(p->vMax, 2585.584f, 0.01f);
        if (what == kStopDuringRush) {
            game.TriggerKind(sign, *p, 3);
            EXPECT_NEAR(game.savedSpeed, 2585.584f, 0.01f);
        }
        sign->distance = p->Length() * 0.6f;
        game.Rush();
        EXPECT_EQ(p->rushing, 0);
        EXPECT_EQ(p->vMax, 40.0f);
        if (what == kEditorAfterRush) {
            game.editorMode = kEditPath;
            game.Rush();
            game.editorMode = kPlayGame;
            game.Rush();
            EXPECT_EQ(p->rushing, 0);
            EXPECT_EQ(p->vMax, 40.0f);
        } else {
            // The Stop ends and puts back the speed it saved; the limit holds the chain to 40.
            game.UpdateTimedEffects(5.5f);
            EXPECT_EQ(game.stop.active, 0);
            Gameplay::Push(*p, 0.1f);
            EXPECT_EQ(p->v, 40.0f);
        }
    }
}

TEST_F(ChainTest, SurvivalDifficulty) {
    BallPath* p = AddStraightPath(g);
    p->vMax = 40.0f;
    struct Case { float clock; int numColor; int percentGen; float vMax; };
    const Case cases[] = {{0, 3, 50, 40}, {79.9f, 3, 50, 43.329166f}, {80, 4, 50, 43.333333f},
                          {120, 6, 50, 45}, {150, 6, 50, 46.25f}, {180, 6, 40, 47.5f},
                          {240, 6, 20, 50}, {600, 6, 20, 65}};
    for (const Case& c : cases) {
        g.ApplySurvivalDifficulty(c.clock);
        EXPECT_EQ(g.numColor, c.numColor) << c.clock;
        EXPECT_EQ(g.percentGen, c.percentGen) << c.clock;
        EXPECT_NEAR(p->vMax, c.vMax, 1e-3f) << c.clock;
    }
    p->vMax = 100.0f;
    g.ApplySurvivalDifficulty(10.0f);
    EXPECT_EQ(p->vMax, 100.0f); // only ever raised
}

TEST_F(ChainTest, HurryConditionOnTheTracks) {
    BallPath* p = AddStraightPath(g);
    EXPECT_FALSE(g.SomeHeadNearEnd(300.0f));
    Ball* head = AppendBall(*p, p->Length() - 300.0f, 0);
    EXPECT_FALSE(g.SomeHeadNearEnd(300.0f));
    head->distance += 0.5f;
    EXPECT_TRUE(g.SomeHeadNearEnd(300.0f));
}

TEST(BallRecordTest, RoundTrip) {
    Ball a;
    a.age = 1.5f;
    a.distance = 123.25f;
    a.position = {10.5f, -3.0f};
    a.insertStart = {7.0f, 8.0f};
    a.direction = {0.6f, -0.8f};
    a.speed = 150.0f;
    a.acceleration = 400.0f;
    a.colour = 7;
    a.state = kBallSettling;
    a.insertTimer = 0.15f;
    a.bumpTimer = 0.2f;
    a.check = 1;
    a.group = 3;
    a.enabled = 0;
    a.kind = kKindExtraLife;
    ByteWriter out;
    a.Save(out);
    ASSERT_EQ(out.Size(), 72u);
    // Field order: age at 0, distance at 4, colour at 40, state at 44, kind at 68.
    EXPECT_EQ(out.Data()[40], 7);
    EXPECT_EQ(out.Data()[44], 4);
    EXPECT_EQ(out.Data()[68], 8);
    FileReader in;
    in.OpenMemory(out.Data().data(), out.Size());
    Ball b;
    ASSERT_EQ(b.Load(in), 1);
    EXPECT_EQ(b.age, a.age);
    EXPECT_EQ(b.distance, a.distance);
    EXPECT_EQ(b.position, a.position);
    EXPECT_EQ(b.insertStart, a.insertStart);
    EXPECT_EQ(b.direction, a.direction);
    EXPECT_EQ(b.speed, a.speed);
    EXPECT_EQ(b.acceleration, a.acceleration);
    EXPECT_EQ(b.colour, a.colour);
    EXPECT_EQ(b.state, a.state);
    EXPECT_EQ(b.insertTimer, a.insertTimer);
    EXPECT_EQ(b.bumpTimer, a.bumpTimer);
    EXPECT_EQ(b.check, 1);
    EXPECT_EQ(b.group, 3);
    EXPECT_EQ(b.enabled, 0);
    EXPECT_EQ(b.kind, kKindExtraLife);

    // Records no ball can have are refused and leave the ball as it was.
    struct Bad { size_t offset; uint8_t byte; };
    // colour 8, state 3, kind 9, NaN distance, a speed of about 6e29 (finite, but it would overflow
    // to infinity in the next frame and make the game unsavable)
    const Bad bad[] = {{40, 8}, {44, 3}, {68, 9}, {7, 0x7F}, {35, 0x71}};
    for (const Bad& x : bad) {
        std::vector<uint8_t> bytes = out.Data();
        bytes[x.offset] = x.byte;
        if (x.offset == 7) bytes[6] = 0xC0;
        FileReader r;
        r.OpenMemory(bytes.data(), bytes.size());
        Ball c;
        EXPECT_EQ(c.Load(r), 0) << x.offset;
        EXPECT_EQ(c.colour, 0);
    }
    FileReader shortIn;
    shortIn.OpenMemory(out.Data().data(), 71);
    EXPECT_EQ(b.Load(shortIn), 0);
}

TEST(BallListTest, LinkAndUnlinkKeepHeadAndTail) {
    BallPath path;
    Ball* a = new Ball();
    path.StartChain(a);
    Ball* b = new Ball();
    a->InsertInFront(b); // b becomes the head
    Ball* c = new Ball();
    a->InsertBehind(c); // c the tail
    Ball* d = new Ball();
    a->InsertBehind(d); // between a and c
    EXPECT_EQ(path.Head(), b);
    EXPECT_EQ(path.Tail(), c);
    EXPECT_EQ(a->Count(), 4);
    EXPECT_EQ(d->First(), b);
    EXPECT_EQ(b->Last(), c);
    Ball* e = new Ball();
    a->PushFront(e);
    EXPECT_EQ(path.Head(), e);
    b->Unlink();
    delete b;
    c->Unlink();
    delete c;
    EXPECT_EQ(path.Tail(), d);
    EXPECT_EQ(e->next, a);
    EXPECT_EQ(a->prev, e);
    EXPECT_EQ(path.BallCount(), 3);
}

} // namespace
} // namespace tb
