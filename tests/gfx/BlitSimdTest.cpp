// The vector blit code against the plain code, bit for bit, on random and edge inputs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/SimdLevel.h"
#include "gfx/Surface.h"

namespace tb {
namespace {

// Puts the level back however the test ends.
struct LevelGuard {
    SimdLevel saved = ActiveSimdLevel();
    ~LevelGuard() { SetSimdLevel(saved); }
};

// The vector levels this processor runs.
std::vector<SimdLevel> VectorLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel l : {SimdLevel::Sse2, SimdLevel::Avx2})
        if (int(l) <= int(CpuSimdLevel())) levels.push_back(l);
    return levels;
}

// A random picture; the map (kind 0 none, 1 random with out-of-range bytes, 2 all opaque, 3 all
// clear, 4 soft edges) and a key pixel that occurs in it.
void RandomPicture(std::mt19937& rng, SurfaceImage& image, int w, int h, int mapKind, uint16_t key) {
    ASSERT_TRUE(image.Create(w, h));
    for (uint16_t& p : image.pixels) p = rng() % 5 == 0 ? key : uint16_t(rng());
    if (mapKind == 0) return;
    std::vector<uint8_t> map(size_t(w) * size_t(h));
    for (size_t i = 0; i < map.size(); ++i) {
        const unsigned r = rng() % 10;
        switch (mapKind) {
        case 1: map[i] = uint8_t(r < 3 ? 0 : r < 5 ? 63 : r < 6 ? 64 + rng() % 192 : rng() % 64); break;
        case 2: map[i] = 63; break;
        case 3: map[i] = 0; break;
        default: map[i] = uint8_t(std::min<size_t>(63, (i % size_t(w)) * 9)); break;
        }
    }
    ASSERT_TRUE(image.SetAlphaMap(std::move(map)));
}

float Pick(std::mt19937& rng, std::initializer_list<float> values) {
    return *(values.begin() + rng() % values.size());
}

TEST(SmoothBlitLevels, EveryLevelDrawsThePlainPixels) {
    LevelGuard guard;
    std::mt19937 rng(4242);
    const uint16_t key = 0x4A69;
    for (int n = 0; n < 1500; ++n) {
        const int sw = 1 + int(rng() % 45), sh = 1 + int(rng() % 12);
        SurfaceImage source, base;
        RandomPicture(rng, source, sw, sh, int(rng() % 5), key);
        RandomPicture(rng, base, 64, 40, 0, key);
        // Positions: fractions anywhere, just off a whole pixel either way, and across every edge.
        const float fracs[] = {0.5f, 0.25f, 0.999f, 0.00001f, 0.7f};
        float x = float(int(rng() % 90) - 25) + fracs[rng() % 5];
        float y = float(int(rng() % 60) - 15) + fracs[rng() % 5];
        if (rng() % 6 == 0) x = -0.00001f;
        if (rng() % 6 == 0) y = float(int(rng() % 30));
        const int srcX = int(rng() % 8) - 3, srcY = int(rng() % 6) - 2;
        const int w = int(rng() % 50), h = int(rng() % 14);
        const int useAlpha = int(rng() % 2);
        const float alpha = Pick(rng, {0.0f, 0.01f, 0.3f, 0.5f, 0.999f, 1.0f, 1.5f});
        const int keyed = int(rng() % 2);
        auto draw = [&](SimdLevel level) {
            SetSimdLevel(level);
            SurfaceImage target;
            target.Create(64, 40);
            target.pixels = base.pixels;
            target.BlitSmooth(source, srcX, srcY, w, h, x, y, keyed, Color::FromPixel(key), useAlpha, alpha);
            return target.pixels;
        };
        const std::vector<uint16_t> plain = draw(SimdLevel::Plain);
        for (SimdLevel level : VectorLevels())
            ASSERT_TRUE(draw(level) == plain) << SimdLevelName(level) << " case " << n << " at " << x << "," << y
                                               << " size " << sw << "x" << sh << " alpha " << useAlpha << "/" << alpha;
    }
}

} // namespace
} // namespace tb
