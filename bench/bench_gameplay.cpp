// Per-frame cost of the gameplay model: the chain update of 4 paths of 150 balls each, and a full
// gameplay frame with a shot in flight.
#include <benchmark/benchmark.h>

#include "game/Gameplay.h"

namespace tb {
namespace {

struct Silent : GameSounds {
    void PlayEffect(int, bool) override {}
};

// A track winding in 8 rows of 600 px, 12 px apart (about 4880 px): room for 150 balls at 31 px.
void BuildTrack(BallPath& path, float y0) {
    GrowArray<Vec2> points;
    for (int r = 0; r < 8; ++r) {
        const float y = y0 + 12.0f * float(r);
        const bool leftToRight = r % 2 == 0;
        points.push_back({leftToRight ? 20.0f : 620.0f, y});
        points.push_back({leftToRight ? 620.0f : 20.0f, y});
    }
    path.SetControlPoints(points);
    path.Rebuild();
}

// 150 balls from the tail at distance 40, colours cycling so that no run of 3 forms.
void FillChain(BallPath& path) {
    path.DeleteBalls();
    for (int i = 149; i >= 0; --i) {
        Ball* b = new Ball();
        b->state = kBallRolling;
        b->distance = 40.0f + 31.0f * float(i);
        b->colour = (i / 2) % 4;
        path.AppendAtTail(b);
    }
    path.rushing = 0;
    path.v = 0.0f;
    path.vMax = 0.0f;
    path.a = 0.0f;
}

// A story stage past its ready phase: the frame plays in full, and the chains (no speed) stay
// where they are, as Survival's rising speed would move them to their ends and end the game.
void SetUp(Gameplay& g) {
    g.mode = kModeStory;
    g.readyPhase = 0;
    for (int i = 0; i < 4; ++i) {
        BallPath* p = g.AddPath();
        BuildTrack(*p, 20.0f + 105.0f * float(i));
        FillChain(*p);
    }
}

void BM_ChainUpdate4x150(benchmark::State& state) {
    Silent sounds;
    FixedGameArt art;
    Gameplay g(&sounds, &art);
    SetUp(g);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < g.PathCount(); ++i) g.UpdateChain(g.Path(i), dt);
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = g.TotalChainBalls();
}
BENCHMARK(BM_ChainUpdate4x150);

void BM_FullFrameWithShotInFlight(benchmark::State& state) {
    Silent sounds;
    FixedGameArt art;
    Gameplay g(&sounds, &art);
    SetUp(g);
    g.SetShooterPosition({320, 470});
    const float dt = 1.0f / 60.0f;
    FrameInput in;
    in.mouse = {20, 470}; // fire to the left along the bottom edge: the shot never touches a chain
    for (auto _ : state) {
        state.PauseTiming();
        if (!g.inFlight) {
            g.DeleteShooterBalls();
            g.CreateShooterBalls();
            g.Aim(in.mouse, 0.0f);
            FrameInput fire = in;
            fire.leftPressed = 1;
            g.UpdateShot(dt, fire);
        }
        state.ResumeTiming();
        g.RunFrame(dt, in);
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = g.TotalChainBalls();
}
BENCHMARK(BM_FullFrameWithShotInFlight);

void BM_PositionAt(benchmark::State& state) {
    BallPath path;
    BuildTrack(path, 20.0f);
    float d = 0.0f;
    const float len = path.Length();
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.PositionAt(d));
        d += 7.3f;
        if (d > len) d -= len;
    }
}
BENCHMARK(BM_PositionAt);

} // namespace
} // namespace tb

BENCHMARK_MAIN();
