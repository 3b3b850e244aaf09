// The water ripple pass.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/Ripple.h"
#include "gfx/Surface.h"

namespace tb {
namespace {

// Ripple offsets against values worked out by hand from the tables' definition.
TEST(RipplePass, OffsetsFollowTheTables) {
    struct Case {
        float clock;
        int x, y, dx, dy;
    } cases[] = {
        {0.0f, 0, 0, 2, 2},   {0.0f, 10, 0, 3, 0},    {0.5f, 100, 200, 1, -4},
        {1.25f, 639, 479, 0, -4}, {3.75f, 321, 45, -4, 2},
    };
    for (const Case& c : cases) {
        int dx = 99, dy = 99;
        RipplePass::Offset(c.clock, c.x, c.y, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.clock << " " << c.x << " " << c.y;
        EXPECT_EQ(dy, c.dy) << c.clock << " " << c.x << " " << c.y;
    }
}

// The pass as stated, written out here from Offset alone: every marked pixel takes the unchanged
// screen's pixel at its clamped offset.
std::vector<uint16_t> Expected(const std::vector<uint16_t>& screen, int w, const SurfaceImage& mask, float clock) {
    std::vector<uint16_t> out(screen);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (!mask.GetPixelValue(x, y)) continue;
            int dx = 0, dy = 0;
            RipplePass::Offset(clock, x, y, dx, dy);
            const int sx = std::min(639, std::max(0, x + dx)), sy = std::min(479, std::max(0, y + dy));
            out[size_t(y * w + x)] = screen[size_t(sy * w + sx)];
        }
    return out;
}

// Every level against the stated arithmetic: random screens, masks that are full, empty, sparse and
// the play area with a border, wider screens and masks, clocks that wrap the tables.
TEST(RipplePass, EveryLevelGivesTheStatedPixels) {
    std::mt19937 rng(17);
    struct Case {
        int w, h, maskW, maskH;
        float clock;
        int maskKind; // 0 full, 1 none, 2 one in 7, 3 a rectangle with a border, 4 the last column and row,
                      // 5 bands of 3 rows out of 7 (rows with and without pixels in every order)
    } cases[] = {
        {640, 480, 640, 480, 0.0f, 0},  {640, 480, 640, 480, 0.37f, 3}, {641, 481, 640, 480, 12.5f, 2},
        {700, 500, 703, 490, 1234.567f, 0}, {640, 480, 640, 480, 2.0f, 1}, {640, 480, 640, 480, 7.77f, 4},
        {640, 480, 640, 480, -3.3f, 2},  {642, 480, 640, 480, 5.1f, 5},
    };
    const SimdLevel levels[] = {SimdLevel::Plain, SimdLevel::Sse2, SimdLevel::Avx2};
    for (const Case& c : cases) {
        SurfaceImage mask;
        ASSERT_TRUE(mask.Create(c.maskW, c.maskH));
        for (int y = 0; y < c.maskH; ++y)
            for (int x = 0; x < c.maskW; ++x) {
                bool on = false;
                switch (c.maskKind) {
                case 0: on = true; break;
                case 2: on = rng() % 7 == 0; break;
                case 3: on = x >= 8 && x < 632 && y >= 40 && y < 472; break;
                case 4: on = x == 639 || y == 479 || x == 0; break;
                case 5: on = y % 7 < 3 && rng() % 2 == 0; break;
                }
                // Any non-zero value marks a pixel, however small.
                mask.Row(y)[x] = on ? uint16_t(1 + rng() % 0xFFFF) : 0;
            }
        std::vector<uint16_t> screen(size_t(c.w) * size_t(c.h));
        for (uint16_t& p : screen) p = uint16_t(rng());
        const std::vector<uint16_t> expected = Expected(screen, c.w, mask, c.clock);
        RippleMask bits;
        bits.Build(mask);
        RipplePass pass;
        for (SimdLevel level : levels) {
            if (int(level) > int(CpuSimdLevel())) continue;
            std::vector<uint16_t> got(screen);
            // Twice through the same pass object: buffers kept from the last frame change nothing.
            for (int round = 0; round < 2; ++round) {
                got = screen;
                pass.Apply(got.data(), c.w, c.h, bits, c.clock, level);
                EXPECT_TRUE(got == expected) << SimdLevelName(level) << " clock " << c.clock << " mask " << c.maskKind;
            }
        }
    }
}

TEST(RipplePass, TooSmallAScreenOrMaskIsLeftAlone) {
    SurfaceImage picture, small;
    ASSERT_TRUE(picture.Create(640, 480));
    picture.Clear(Color(0xFFFFFF));
    ASSERT_TRUE(small.Create(639, 480));
    small.Clear(Color(0xFFFFFF));
    RippleMask mask, none;
    mask.Build(picture);
    none.Build(small);
    EXPECT_TRUE(none.IsEmpty());
    std::vector<uint16_t> screen(640 * 480);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint16_t(i * 7);
    const std::vector<uint16_t> before(screen);
    RipplePass pass;
    pass.Apply(screen.data(), 640, 479, mask, 1.0f);
    pass.Apply(screen.data(), 640, 480, none, 1.0f);
    EXPECT_TRUE(screen == before);
}

} // namespace
} // namespace tb
