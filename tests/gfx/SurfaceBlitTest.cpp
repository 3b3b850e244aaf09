// The seven blits and the GC dispatch against values worked out by hand from the table arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gfx/Surface.h"

namespace tb {
namespace {

constexpr uint16_t Px(int r, int g, int b) { return uint16_t((r << 11) | (g << 5) | b); }

// A surface with the given rows of pixels and, when `map` is not empty, that alpha map.
void Fill(SurfaceImage& image, int w, int h, const std::vector<uint16_t>& px, const std::vector<uint8_t>& map = {}) {
    ASSERT_TRUE(image.Create(w, h));
    image.pixels = px;
    if (!map.empty()) {
        ASSERT_TRUE(image.SetAlphaMap(map));
    }
}

// Reference arithmetic written from the rules, independent of the blitter code.
int RefT(int k, int v) { return (v * k + 32) >> 6; }
uint16_t RefBlend(uint16_t s, uint16_t d, int a) {
    const int r = std::min(31, RefT(a, s >> 11) + RefT(64 - a, d >> 11));
    const int g = std::min(63, RefT(a, (s >> 5) & 63) + RefT(64 - a, (d >> 5) & 63));
    const int b = std::min(31, RefT(a, s & 31) + RefT(64 - a, d & 31));
    return Px(r, g, b);
}

TEST(BlendTable, RowsScaleAndRoundHalfUp) {
    EXPECT_EQ(BlendLookup(32, 31), 16);
    EXPECT_EQ(BlendLookup(32, 63), 32);
    EXPECT_EQ(BlendLookup(64, 255), 255);
    EXPECT_EQ(BlendLookup(0, 255), 0);
    EXPECT_EQ(BlendLookup(1, 32), 1);  // 0.5 rounds up
    EXPECT_EQ(BlendLookup(1, 31), 0);
}

TEST(PlainBlit, WhiteOverBlackAtHalfGives8410) {
    SurfaceImage target, src;
    Fill(target, 1, 1, {0});
    Fill(src, 1, 1, {0xFFFF});
    EXPECT_EQ(target.BlitPlain(src, 0, 0, 1, 1, 0, 0, 0, Color(), 1, 0.5f), 1);
    EXPECT_EQ(target.pixels[0], 0x8410);
    // The same level from a map value.
    SurfaceImage mapped;
    Fill(mapped, 1, 1, {0xFFFF}, {32});
    target.pixels[0] = 0;
    target.BlitPlain(mapped, 0, 0, 1, 1, 0, 0, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.pixels[0], 0x8410);
}

TEST(PlainBlit, MapLevelsAndOpacity) {
    const uint16_t s = Px(20, 50, 3), d = Px(5, 7, 30);
    struct Case {
        uint8_t map;
        int useAlpha;
        float alpha;
        uint16_t expected;
    } cases[] = {
        {40, 0, 1.0f, 0x7C4D},   // level 40
        {40, 1, 0.5f, 0x4AB6},   // (40 x 128) >> 8 = 20
        {63, 0, 1.0f, s},        // copied
        {0, 0, 1.0f, d},         // transparent
        {64, 0, 1.0f, d},        // above 63: never drawn
        {100, 1, 0.5f, d},       // above 63 stays transparent at lower opacity too
        {255, 1, 0.3f, d},
        {2, 1, 0.25f, d},        // (2 x 64) >> 8 = 0
    };
    for (const Case& c : cases) {
        SurfaceImage target, src;
        Fill(target, 1, 1, {d});
        Fill(src, 1, 1, {s}, {c.map});
        EXPECT_EQ(target.BlitPlain(src, 0, 0, 1, 1, 0, 0, 0, Color(), c.useAlpha, c.alpha), 1);
        EXPECT_EQ(target.pixels[0], c.expected) << int(c.map) << " " << c.alpha;
    }
}

TEST(PlainBlit, WithoutMapAlphaOneCopiesAndTinyAlphaDrawsNothing) {
    const uint16_t key = Color::FromRgb(255, 0, 255).ToPixel();
    SurfaceImage src;
    Fill(src, 3, 1, {Px(1, 2, 3), key, Px(31, 0, 30)});
    SurfaceImage target;
    Fill(target, 3, 1, {7, 7, 7});
    target.BlitPlain(src, 0, 0, 3, 1, 0, 0, 1, Color(0xFF00FF), 1, 1.0f);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{Px(1, 2, 3), 7, Px(31, 0, 30)}));
    Fill(target, 3, 1, {7, 7, 7});
    target.BlitPlain(src, 0, 0, 3, 1, 0, 0, 0, Color(), 0, 0.0f);
    EXPECT_EQ(target.pixels, src.pixels);
    // alpha below 1/64: level 0, the destination stays.
    Fill(target, 3, 1, {7, 7, 7});
    target.BlitPlain(src, 0, 0, 3, 1, 0, 0, 0, Color(), 1, 0.01f);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{7, 7, 7}));
}

TEST(PlainBlit, ClippingAgainstTargetAndSource) {
    SurfaceImage src;
    std::vector<uint16_t> px(16);
    for (int i = 0; i < 16; ++i) px[size_t(i)] = uint16_t(100 + i);
    Fill(src, 4, 4, px);
    SurfaceImage target;
    Fill(target, 5, 5, std::vector<uint16_t>(25, 0));
    // Negative position: the source moves by the same amount.
    target.BlitPlain(src, 0, 0, 4, 4, -2, -3, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.pixels[0], 100 + 3 * 4 + 2);
    EXPECT_EQ(target.pixels[1], 100 + 3 * 4 + 3);
    EXPECT_EQ(target.pixels[2], 0);
    EXPECT_EQ(target.pixels[5], 0);
    // Beyond the right and bottom edge.
    Fill(target, 5, 5, std::vector<uint16_t>(25, 0));
    target.BlitPlain(src, 0, 0, 4, 4, 3, 4, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.pixels[4 * 5 + 3], 100);
    EXPECT_EQ(target.pixels[4 * 5 + 4], 101);
    // A negative source corner moves the destination; the source is cut to its size.
    Fill(target, 5, 5, std::vector<uint16_t>(25, 0));
    target.BlitPlain(src, -1, 2, 4, 4, 0, 0, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.pixels[0], 0);
    EXPECT_EQ(target.pixels[1], 100 + 2 * 4);
    EXPECT_EQ(target.pixels[5 + 1], 100 + 3 * 4);
    EXPECT_EQ(target.pixels[2 * 5 + 1], 0);
    // Entirely outside: nothing happens, 1.
    EXPECT_EQ(target.BlitPlain(src, 0, 0, 4, 4, 6, 0, 0, Color(), 1, 0.5f), 1);
    EXPECT_EQ(target.BlitPlain(src, 0, 0, 4, 4, -5, 0, 0, Color(), 1, 0.5f), 1);
}

// The vectorised map path against the reference rule on random data, keyed and not.
TEST(PlainBlit, MapPathMatchesTheRuleBitForBit) {
    std::mt19937 rng(12345);
    const int w = 37, h = 9;
    std::vector<uint16_t> s(size_t(w * h)), d(size_t(w * h));
    std::vector<uint8_t> m(size_t(w * h));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = uint16_t(rng());
        d[i] = uint16_t(rng());
        const unsigned r = rng() % 10;
        m[i] = uint8_t(r < 3 ? 0 : r < 6 ? 63 : r < 7 ? 64 + rng() % 192 : rng() % 64);
    }
    s[5] = s[40] = s[77] = 0x1234;
    for (int keyed = 0; keyed < 2; ++keyed) {
        SurfaceImage src, target;
        Fill(src, w, h, s, m);
        Fill(target, w, h, d);
        target.BlitPlain(src, 0, 0, w, h, 0, 0, keyed, Color::FromPixel(0x1234), 0, 1.0f);
        for (size_t i = 0; i < s.size(); ++i) {
            uint16_t expected = d[i];
            const int a = m[i];
            if (a >= 1 && a <= 63 && !(keyed && s[i] == 0x1234)) expected = a == 63 ? s[i] : RefBlend(s[i], d[i], a);
            ASSERT_EQ(target.pixels[i], expected) << "pixel " << i << " keyed " << keyed;
        }
    }
}

TEST(AdditiveBlit, SaturatesAndAddsScaledSource) {
    SurfaceImage target, src;
    Fill(target, 2, 1, {0x8410, Px(10, 20, 5)});
    Fill(src, 2, 1, {0xFFFF, 0xFFFF}, {63, 16});
    EXPECT_EQ(target.BlitAdditive(src, 0, 0, 2, 1, 0, 0, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(target.pixels[0], 0xFFFF); // 31 / 63 / 31
    EXPECT_EQ(target.pixels[1], Px(18, 36, 13));
    // Without a map and without useAlpha it is a plain copy.
    SurfaceImage plain;
    Fill(plain, 1, 1, {Px(1, 1, 1)});
    target.BlitAdditive(plain, 0, 0, 1, 1, 0, 0, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.pixels[0], Px(1, 1, 1));
    // The magenta key: nothing drawn, 0.
    EXPECT_EQ(target.BlitAdditive(src, 0, 0, 2, 1, 0, 0, 1, Color(0xFF00FF), 0, 1.0f), 0);
    EXPECT_EQ(target.pixels[0], Px(1, 1, 1));
}

TEST(MirroredBlit, MagentaKeyRefusesWhilePlainDraws) {
    const uint16_t key = Color(0xFF00FF).ToPixel();
    SurfaceImage src, target;
    Fill(src, 2, 1, {Px(3, 3, 3), key});
    Fill(target, 2, 1, {0, 0});
    EXPECT_EQ(target.BlitMirrored(src, 0, 0, 2, 1, 0, 0, 1, Color(0xFF00FF), 0, 1.0f, 0), 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{0, 0}));
    EXPECT_EQ(target.BlitPlain(src, 0, 0, 2, 1, 0, 0, 1, Color(0xFF00FF), 0, 1.0f), 1);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{Px(3, 3, 3), 0}));
}

TEST(MirroredBlit, FlipsAndClipsTheMirroredSide) {
    SurfaceImage src, target;
    Fill(src, 3, 1, {1, 2, 3}, {});
    Fill(target, 4, 1, {0, 0, 0, 0});
    // The unblended mirrored copy always uses the key: a key none of the pixels has.
    target.BlitMirrored(src, 0, 0, 3, 1, 1, 0, 1, Color(0x080000), 0, 1.0f, 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{0, 3, 2, 1}));
    // Cut on the left: what remains is the mirror of the left part of the source.
    Fill(target, 4, 1, {0, 0, 0, 0});
    target.BlitMirrored(src, 0, 0, 3, 1, -1, 0, 1, Color(0x080000), 0, 1.0f, 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{2, 1, 0, 0}));
    // Cut on the right.
    Fill(target, 4, 1, {0, 0, 0, 0});
    target.BlitMirrored(src, 0, 0, 3, 1, 2, 0, 1, Color(0x080000), 0, 1.0f, 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{0, 0, 3, 2}));
    // With a map the temporary carries the mirrored map: the transparent column moves too.
    SurfaceImage mapped;
    Fill(mapped, 3, 1, {1, 2, 3}, {63, 0, 63});
    Fill(target, 3, 1, {9, 9, 9});
    target.BlitMirrored(mapped, 0, 0, 3, 1, 0, 0, 0, Color(), 0, 1.0f, 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{3, 9, 1}));
    Fill(mapped, 3, 1, {1, 2, 3}, {63, 63, 0});
    Fill(target, 3, 1, {9, 9, 9});
    target.BlitMirrored(mapped, 0, 0, 3, 1, 0, 0, 0, Color(), 0, 1.0f, 0);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{9, 2, 1}));
}

TEST(TintedBlit, AveragesWithTheTintPerChannel) {
    SurfaceImage src, target;
    const uint16_t key = Color(0x000008).ToPixel();
    Fill(src, 3, 1, {0xFFFF, Px(20, 50, 3), key});
    Fill(target, 3, 1, {5, 5, 5});
    EXPECT_EQ(target.BlitTinted(src, 0, 0, 2, 1, 0, 0, 0, Color(0x000008), Color(0)), 1);
    EXPECT_EQ(target.pixels[0], 0x7BEF);
    target.BlitTinted(src, 1, 0, 2, 1, 1, 0, 0, Color(0x000008), Color(0x4080C0));
    EXPECT_EQ(target.pixels[1], 0x752D);
    EXPECT_EQ(target.pixels[2], 5); // the key colour is skipped
    // With a map: drawn only above 20.
    SurfaceImage mapped;
    Fill(mapped, 2, 1, {0xFFFF, 0xFFFF}, {20, 21});
    Fill(target, 2, 1, {5, 5});
    target.BlitTinted(mapped, 0, 0, 2, 1, 0, 0, 0, Color(), Color(0));
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{5, 0x7BEF}));
    EXPECT_EQ(target.BlitTinted(mapped, 0, 0, 2, 1, 0, 0, 0, Color(0xFF00FF), Color(0)), 0);
}

// Deliberate: the smooth blit mixes each pixel with its left and upper neighbours (the weights
// taken towards the picture's origin), so a picture drawn at x = 10.5 lands half a pixel right of
// 10; the right and lower neighbours would draw it half a pixel left of 10 instead.
TEST(SmoothBlit, HalfPixelAcrossKeepsRowsAndMixesColumns) {
    // (10.5, 20.0): w00 = w10 = 0, w01 = w11 = 16384.
    SurfaceImage src, target;
    Fill(src, 2, 2, {Px(31, 0, 0), Px(0, 0, 31), Px(0, 63, 0), 0xFFFF}, {63, 63, 63, 63});
    Fill(target, 16, 24, std::vector<uint16_t>(16 * 24, 0));
    EXPECT_EQ(target.BlitSmooth(src, 0, 0, 2, 2, 10.5f, 20.0f, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(target.GetPixelValue(10, 20), 0xF800);
    EXPECT_EQ(target.GetPixelValue(11, 20), 0x780F);
    EXPECT_EQ(target.GetPixelValue(10, 21), 0x07E0);
    EXPECT_EQ(target.GetPixelValue(11, 21), 0x7FEF);
    EXPECT_EQ(target.GetPixelValue(12, 20), 0);
    EXPECT_EQ(target.GetPixelValue(10, 22), 0);
    EXPECT_EQ(target.GetPixelValue(9, 20), 0);
}

TEST(SmoothBlit, QuarterFractionsUseAllFourWeights) {
    // (10.25, 20.75): fx = 8192, fy = 24576; w00 6144, w10 18432, w01 2048, w11 6144.
    SurfaceImage src, target;
    Fill(src, 3, 3,
         {Px(31, 0, 0), Px(0, 63, 0), Px(0, 0, 31), Px(31, 63, 31), 0, Px(16, 32, 16), Px(8, 8, 8), Px(31, 0, 31),
          Px(1, 2, 3)},
         std::vector<uint8_t>(9, 63));
    Fill(target, 16, 24, std::vector<uint16_t>(16 * 24, 0));
    target.BlitSmooth(src, 0, 0, 3, 3, 10.25f, 20.75f, 0, Color(), 0, 1.0f);
    const uint16_t expected[3][3] = {{0xF800, 0x3DE0, 0x01F7}, {0xF9E7, 0x3CE1, 0x1A34}, {0xCE39, 0x618C, 0x5A4B}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(target.GetPixelValue(10 + i, 20 + j), expected[j][i]) << i << "," << j;
}

TEST(SmoothBlit, WithoutMapAndFullAlphaIsAPlainCopyAtTheTruncatedPosition) {
    SurfaceImage src, target;
    Fill(src, 1, 1, {0x1234});
    Fill(target, 4, 4, std::vector<uint16_t>(16, 0));
    target.BlitSmooth(src, 0, 0, 1, 1, 2.7f, 1.2f, 0, Color(), 1, 1.0f);
    EXPECT_EQ(target.GetPixelValue(2, 1), 0x1234);
}

TEST(StretchedBlit, NearestPixelScaling) {
    SurfaceImage src, target;
    Fill(src, 2, 1, {1, 2}, {63, 0});
    Fill(target, 4, 2, std::vector<uint16_t>(8, 9));
    EXPECT_EQ(target.BlitStretched(src, 0, 0, 2, 1, 0, 0, 4, 2, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(target.pixels, (std::vector<uint16_t>{1, 1, 9, 9, 1, 1, 9, 9}));
    EXPECT_EQ(target.BlitStretched(src, 0, 0, 2, 1, 0, 0, 4, 2, 1, Color(0xFF00FF), 0, 1.0f), 0);
}

TEST(RotatedBlit, ZeroDegreesCopiesAndNinetyTurnsClockwise) {
    SurfaceImage src;
    const uint16_t A = 1, B = 2, C = 3, D = 4;
    Fill(src, 2, 2, {A, B, C, D});
    SurfaceImage target;
    Fill(target, 6, 6, std::vector<uint16_t>(36, 0));
    target.rotationAngle = 0.0f;
    target.anchor = Vec2(2.0f, 2.0f);
    target.rotationPivot = Vec2(1.0f, 1.0f);
    EXPECT_EQ(target.BlitRotated(src, 0, 0, 2, 2, 2.0f, 2.0f, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(target.GetPixelValue(2, 2), A);
    EXPECT_EQ(target.GetPixelValue(3, 2), B);
    EXPECT_EQ(target.GetPixelValue(2, 3), C);
    EXPECT_EQ(target.GetPixelValue(3, 3), D);
    int drawn = 0;
    for (uint16_t p : target.pixels) drawn += p != 0;
    EXPECT_EQ(drawn, 4);

    Fill(target, 6, 6, std::vector<uint16_t>(36, 0));
    target.rotationAngle = 90.0f;
    target.BlitRotated(src, 0, 0, 2, 2, 2.0f, 2.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.GetPixelValue(2, 2), C);
    EXPECT_EQ(target.GetPixelValue(3, 2), A);
    EXPECT_EQ(target.GetPixelValue(2, 3), D);
    EXPECT_EQ(target.GetPixelValue(3, 3), B);

    // The rotation clip cuts (right edge exclusive).
    Fill(target, 6, 6, std::vector<uint16_t>(36, 0));
    target.rotationClipRight = 3;
    target.BlitRotated(src, 0, 0, 2, 2, 2.0f, 2.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.GetPixelValue(2, 2), C);
    EXPECT_EQ(target.GetPixelValue(3, 2), 0);
    target.ResetRotationClip();
    EXPECT_EQ(target.rotationClipRight, kUnsetClipEdge);
}

TEST(RotatedBlit, OpacityAndMapLevels) {
    SurfaceImage src, target;
    Fill(src, 1, 1, {0xFFFF});
    Fill(target, 3, 3, std::vector<uint16_t>(9, 0));
    target.rotationAngle = 0.0f;
    // Opacity int(0.5 x 256 + 0.5) = 128, level 128 >> 2 = 32: white over black gives 0x8410.
    target.BlitRotated(src, 0, 0, 1, 1, 1.0f, 1.0f, 0, Color(), 1, 0.5f);
    EXPECT_EQ(target.GetPixelValue(1, 1), 0x8410);
    SurfaceImage mapped;
    Fill(mapped, 1, 1, {0xFFFF}, {32});
    Fill(target, 3, 3, std::vector<uint16_t>(9, 0));
    target.BlitRotated(mapped, 0, 0, 1, 1, 1.0f, 1.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(target.GetPixelValue(1, 1), 0x8410);
}

TEST(GCDispatch, FirstMatchingModeWins) {
    Surface back;
    ASSERT_TRUE(back.Create(4, 1));
    ASSERT_TRUE(back.CreateGC());
    GC& gc = *back.GetGC();
    EXPECT_EQ(gc.tintColor, Color(0xFFFFFF));
    SurfaceImage src;
    Fill(src, 2, 1, {Px(10, 10, 10), Px(20, 20, 20)});
    // Tint and mirror: mirrored, then tinted with the GC's tint colour (black halves).
    gc.tint = 1;
    gc.mirror = 1;
    gc.tintColor = Color(0);
    EXPECT_EQ(gc.Draw(src, 0, 0, 2, 1, 0.0f, 0.0f, 0, Color(0x000008), 0, 1.0f), 1);
    EXPECT_EQ(back.image.pixels[0], Px(10, 10, 10));
    EXPECT_EQ(back.image.pixels[1], Px(5, 5, 5));
    EXPECT_EQ(back.image.tintMirror, 0);
    // Mirror alone.
    gc.tint = 0;
    gc.Draw(src, 0, 0, 2, 1, 2.0f, 0.0f, 0, Color(0x000008), 0, 1.0f);
    EXPECT_EQ(back.image.pixels[2], Px(20, 20, 20));
    EXPECT_EQ(back.image.pixels[3], Px(10, 10, 10));
    // Additive over what is there.
    gc.mirror = 0;
    gc.blendMode = 1;
    SurfaceImage one;
    Fill(one, 1, 1, {Px(1, 2, 3)}, {63});
    gc.Draw(one, 0, 0, 1, 1, 3.9f, 0.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(back.image.pixels[3], Px(11, 12, 13));
    // Plain at the truncated position when smoothing is off.
    gc.blendMode = 0;
    gc.Draw(one, 0, 0, 1, 1, 0.7f, 0.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(back.image.pixels[0], Px(1, 2, 3));
}

TEST(GCLine, PenWidthAndEndPointNotDrawn) {
    Surface back;
    ASSERT_TRUE(back.Create(10, 10));
    ASSERT_TRUE(back.CreateGC());
    back.GetGC()->DrawLine(1, 1, 5, 1, Color(0xFFFFFF), 1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(back.image.GetPixelValue(x, 1), (x >= 1 && x < 5) ? 0xFFFF : 0) << x;
    back.image.Clear(Color(0));
    back.GetGC()->DrawLine(2, 2, 2, 6, Color(0xFFFFFF), 3);
    EXPECT_EQ(back.image.GetPixelValue(1, 3), 0xFFFF);
    EXPECT_EQ(back.image.GetPixelValue(3, 3), 0xFFFF);
    EXPECT_EQ(back.image.GetPixelValue(2, 7), 0);
    EXPECT_EQ(back.image.GetPixelValue(4, 3), 0);
    back.image.Clear(Color(0));
    back.GetGC()->DrawLine(3, 3, 3, 3, Color(0xFFFFFF), 1);
    EXPECT_EQ(back.image.GetPixelValue(3, 3), 0);
}

} // namespace
} // namespace tb

namespace tb {
namespace {

// Every mode of the GC with random rectangles, positions and sizes, many of them partly or wholly
// outside source and target. Under AddressSanitizer this catches any clipping slip; here it also
// checks that a keyed transparent source never changes the target.
TEST(GCDispatch, RandomDrawsStayInsideTheirSurfaces) {
    std::mt19937 rng(99);
    auto uni = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    auto unf = [&](float lo, float hi) { return lo + (hi - lo) * float(rng() % 10000) / 10000.0f; };
    Surface back;
    ASSERT_TRUE(back.Create(24, 18));
    ASSERT_TRUE(back.CreateGC());
    GC& gc = *back.GetGC();
    for (int n = 0; n < 4000; ++n) {
        SurfaceImage src;
        const int sw = uni(1, 20), sh = uni(1, 20);
        ASSERT_TRUE(src.Create(sw, sh));
        for (uint16_t& p : src.pixels) p = uint16_t(rng());
        if (rng() % 2) {
            std::vector<uint8_t> map(size_t(sw * sh));
            for (uint8_t& m : map) m = uint8_t(rng() % 80);
            src.SetAlphaMap(std::move(map));
        }
        gc.tint = rng() % 8 == 0;
        gc.rotate = rng() % 6 == 0;
        gc.mirror = rng() % 4 == 0;
        gc.stretch = rng() % 6 == 0;
        gc.stretchSize = Vec2(unf(-2.0f, 40.0f), unf(-2.0f, 40.0f));
        gc.blendMode = uni(0, 1);
        gc.smoothing = uni(0, 1);
        back.image.rotationAngle = unf(-360.0f, 360.0f);
        back.image.anchor = Vec2(unf(-10.0f, 30.0f), unf(-10.0f, 30.0f));
        back.image.rotationPivot = Vec2(unf(-10.0f, 10.0f), unf(-10.0f, 10.0f));
        back.image.rotationClipLeft = rng() % 2 ? uni(-5, 20) : kUnsetClipEdge;
        back.image.rotationClipBottom = rng() % 2 ? uni(-5, 20) : kUnsetClipEdge;
        gc.Draw(src, uni(-25, 25), uni(-25, 25), uni(-5, 30), uni(-5, 30), unf(-30.0f, 40.0f), unf(-30.0f, 40.0f),
                uni(0, 1), Color(uint32_t(rng())), uni(0, 1), unf(0.0f, 1.0f));
        if (n % 10 == 0) gc.DrawLine(uni(-40, 60), uni(-40, 60), uni(-40, 60), uni(-40, 60), Color(0xFFFFFF), uni(0, 9));
    }
    gc.tint = gc.rotate = gc.mirror = gc.stretch = gc.blendMode = gc.smoothing = 0;
    // A source that is all key colour draws nothing in the keyed modes.
    const std::vector<uint16_t> before = back.image.pixels;
    SurfaceImage keyed;
    ASSERT_TRUE(keyed.Create(10, 10));
    keyed.Clear(Color(0x102030));
    for (float x : {-3.5f, 0.0f, 7.25f}) {
        gc.Draw(keyed, 0, 0, 10, 10, x, 2.0f, 1, Color(0x102030), 0, 1.0f);
        gc.Draw(keyed, 0, 0, 10, 10, x, 2.0f, 1, Color(0x102030), 1, 0.5f);
        gc.mirror = 1;
        gc.Draw(keyed, 0, 0, 10, 10, x, 2.0f, 1, Color(0x102030), 1, 0.5f);
        gc.mirror = 0;
    }
    EXPECT_EQ(back.image.pixels, before);
}

} // namespace
} // namespace tb
