// Composes a play-like frame into the 640 x 480 back buffer with our blitters, and the plain alpha
// part of it with pixman (a8r8g8b8 OVER r5g6b5) on the same positions for comparison.
//
//   build-bench/bench/bench_blit --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "gfx/Ripple.h"
#include "gfx/SimdLevel.h"
#include "gfx/Surface.h"

namespace {

using namespace tb;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kAlphaSprites = 150, kAdditiveSprites = 20, kRotatedSprites = 5;

// A shaded ball with a soft edge: transparent corners, a blended rim, an opaque inside.
void MakeBall(SurfaceImage& s, int size, int r, int g, int b) {
    s.Create(size, size);
    std::vector<uint8_t> map(size_t(size * size));
    const float c = (size - 1) / 2.0f, radius = size / 2.0f - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c);
            const float edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            map[size_t(y * size + x)] = uint8_t(edge * 63.0f + 0.5f);
            const float light = std::clamp(1.2f - std::hypot(x - c * 0.6f, y - c * 0.6f) / (size * 0.9f), 0.3f, 1.0f);
            s.SetPixel(x, y, Color::FromRgb(int(r * light), int(g * light), int(b * light)));
        }
    s.SetAlphaMap(std::move(map));
}

struct Scene {
    SurfaceImage backBuffer, background, ball, glow, arrow;
    std::vector<float> x, y;    // the 150 alpha sprites
    std::vector<float> ax, ay;  // additive
    std::vector<float> rx, ry;  // rotated

    Scene() {
        backBuffer.Create(kWidth, kHeight);
        background.Create(kWidth, kHeight);
        for (int yy = 0; yy < kHeight; ++yy)
            for (int xx = 0; xx < kWidth; ++xx)
                background.SetPixel(xx, yy, Color::FromRgb(20 + xx / 8, 40 + yy / 6, 90 + (xx + yy) / 16));
        MakeBall(ball, 32, 220, 60, 50);
        MakeBall(glow, 32, 255, 200, 90);
        MakeBall(arrow, 64, 200, 200, 220);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(-16.0f, kWidth - 16.0f), py(-16.0f, kHeight - 16.0f);
        for (int i = 0; i < kAlphaSprites; ++i) {
            x.push_back(px(rng));
            y.push_back(py(rng));
        }
        for (int i = 0; i < kAdditiveSprites; ++i) {
            ax.push_back(px(rng));
            ay.push_back(py(rng));
        }
        for (int i = 0; i < kRotatedSprites; ++i) {
            rx.push_back(px(rng));
            ry.push_back(py(rng));
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void ComposeFrame(Scene& s, bool smooth) {
    GC gc;
    gc.SelectSurface(&s.backBuffer);
    gc.Draw(s.background, 0, 0, kWidth, kHeight, 0.0f, 0.0f, 0, Color(), 0, 1.0f);
    gc.smoothing = smooth ? 1 : 0;
    for (int i = 0; i < kAlphaSprites; ++i) gc.Draw(s.ball, 0, 0, 32, 32, s.x[size_t(i)], s.y[size_t(i)], 0, Color(), 0, 1.0f);
    gc.smoothing = 0;
    gc.blendMode = 1;
    for (int i = 0; i < kAdditiveSprites; ++i)
        gc.Draw(s.glow, 0, 0, 32, 32, s.ax[size_t(i)], s.ay[size_t(i)], 0, Color(), 0, 1.0f);
    gc.blendMode = 0;
    gc.rotate = 1;
    for (int i = 0; i < kRotatedSprites; ++i) {
        s.backBuffer.rotationAngle = 17.0f + 40.0f * float(i);
        s.backBuffer.anchor = Vec2(s.rx[size_t(i)], s.ry[size_t(i)]);
        s.backBuffer.rotationPivot = Vec2(32.0f, 32.0f);
        gc.Draw(s.arrow, 0, 0, 64, 64, s.rx[size_t(i)], s.ry[size_t(i)], 0, Color(), 0, 1.0f);
    }
    gc.rotate = 0;
}

void SetFps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FramePlain(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        ComposeFrame(s, false);
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_FramePlain);

void BM_FrameSmooth(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        ComposeFrame(s, true);
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_FrameSmooth);

// The plain alpha part alone: 150 sprites with alpha maps at their truncated positions.
void BM_AlphaSpritesOurs(benchmark::State& state) {
    Scene& s = TheScene();
    s.backBuffer.Blt(s.background, 0, 0, kWidth, kHeight, 0, 0, false, 0);
    for (auto _ : state) {
        for (int i = 0; i < kAlphaSprites; ++i)
            s.backBuffer.BlitPlain(s.ball, 0, 0, 32, 32, int(s.x[size_t(i)]), int(s.y[size_t(i)]), 0, Color(), 0, 1.0f);
        benchmark::DoNotOptimize(s.backBuffer.pixels.data());
    }
    SetFps(state);
}
BENCHMARK(BM_AlphaSpritesOurs);

// The same work by pixman: the ball as premultiplied a8r8g8b8 composited OVER an r5g6b5 buffer.
void BM_AlphaSpritesPixman(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<uint16_t> dest(s.background.pixels);
    std::vector<uint32_t> argb(32 * 32);
    const uint8_t* map = s.ball.AlphaMap();
    for (size_t i = 0; i < argb.size(); ++i) {
        const Color c = Color::FromPixel(s.ball.pixels[i]);
        const uint32_t a = map[i] > 63 ? 0 : (map[i] * 255 + 31) / 63;
        argb[i] = (a << 24) | (((c.R() * a + 127) / 255) << 16) | (((c.G() * a + 127) / 255) << 8) | ((c.B() * a + 127) / 255);
    }
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 32, 32, argb.data(), 32 * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<uint32_t*>(dest.data()), kWidth * 2);
    for (auto _ : state) {
        for (int i = 0; i < kAlphaSprites; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, int(s.x[size_t(i)]), int(s.y[size_t(i)]), 32, 32);
        benchmark::DoNotOptimize(dest.data());
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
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
    Scene& s = TheScene();
    SurfaceImage mask;
    mask.Create(kWidth, kHeight);
    mask.FillRect(8, 40, 632, 472, Color(0xFFFFFF));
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
