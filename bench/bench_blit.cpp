// Composes a play-like frame into the 640 x 480 back buffer with our blitters, and the plain alpha
// part of it with pixman (a8r8g8b8 OVER r5g6b5) on the same positions for comparison; and the
// ripple pass at each SIMD level.
//
//   build/bench/bench_blit --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "BenchScenes.h"
#include "gfx/Ripple.h"
#include "gfx/SimdLevel.h"

namespace {

using namespace tb;
using namespace tb::bench;

BlitScene& TheScene() {
    static BlitScene scene;
    return scene;
}

void SetFps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FramePlain(benchmark::State& state) {
    BlitScene& s = TheScene();
    for (auto _ : state) {
        s.Compose(false);
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_FramePlain);

void BM_FrameSmooth(benchmark::State& state) {
    BlitScene& s = TheScene();
    for (auto _ : state) {
        s.Compose(true);
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_FrameSmooth);

void BM_AlphaSpritesOurs(benchmark::State& state) {
    BlitScene& s = TheScene();
    s.backBuffer.Blt(s.background, 0, 0, kWidth, kHeight, 0, 0, false, 0);
    for (auto _ : state) {
        s.AlphaSprites();
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_AlphaSpritesOurs);

void BM_AlphaSpritesPixman(benchmark::State& state) {
    PixmanSprites pixman(TheScene());
    for (auto _ : state) {
        pixman.Draw(TheScene());
        benchmark::DoNotOptimize(pixman.dest.data());
    }
    SetFps(state);
}
BENCHMARK(BM_AlphaSpritesPixman);

// The ripple pass over the play area (a mask with an 8-pixel border and the HUD band left out), at
// each SIMD level (0 plain, 1 SSE2, 2 AVX2).
void BM_Ripple(benchmark::State& state) {
    const SimdLevel level = SimdLevel(state.range(0));
    if (int(level) > int(CpuSimdLevel())) {
        state.SkipWithError("not on this processor");
        return;
    }
    BlitScene& s = TheScene();
    SurfaceImage picture;
    picture.Create(kWidth, kHeight);
    picture.FillRect(8, 40, 632, 472, Color(0xFFFFFF));
    RippleMask mask;
    mask.Build(picture);
    s.backBuffer.Blt(s.background, 0, 0, kWidth, kHeight, 0, 0, false, 0);
    RipplePass pass;
    float clock = 0.0f;
    for (auto _ : state) {
        pass.Apply(s.backBuffer.pixels.data(), kWidth, kHeight, mask, clock, level);
        clock += 1.0f / 60.0f;
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    state.SetLabel(SimdLevelName(level));
}
BENCHMARK(BM_Ripple)->Arg(0)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
