// The display device: origin and clip stacks, clipped drawing and filling, Present's refusal.
#include <gtest/gtest.h>

#include "gfx/Gf2D.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

// Every test starts from a 640 x 480 back buffer cleared to black, so a nonzero pixel is one the
// test drew. The headless platform is made current before Create and cleared only after Destroy.
class Gf2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetCurrent(&platform);
        ASSERT_EQ(display.Create(&platform, 0), 1);
        display.Clear(Color(0));
    }
    void TearDown() override {
        display.Destroy();
        Platform::SetCurrent(nullptr);
    }
    // Reads the raw 16-bit back buffer value. R5G6B5 white is 0xFFFF and black is 0.
    uint16_t At(int x, int y) const { return display.GetBackBuffer().image.GetPixelValue(x, y); }
    // Columns of row y that are not black.
    int Lit(int y) const {
        // Counts the lit columns of row y. Clip tests use it to measure how wide a draw survived,
        // for example 20 for a 50-wide surface cut at clipRight 100 from x 80.
        int n = 0;
        for (int x = 0; x < display.GetWidth(); ++x) n += At(x, y) != 0;
        return n;
    }

    // Declared before display, so it is built before display and destroyed after it, because
    // display is created against this platform.
    HeadlessPlatform platform;
    Gf2D display;
};

TEST_F(Gf2DTest, CreateSizesTheBackBufferAndHalfSizeHalvesIt) {
    EXPECT_EQ(display.GetWidth(), 640);
    EXPECT_EQ(display.GetHeight(), 480);
    EXPECT_NE(display.GetGC(), nullptr);
    // -65535 marks an unset clip edge. Such an edge does not limit drawing; only the back buffer
    // edges do.
    EXPECT_EQ(display.GetClipLeft(), -65535);
    platform.doubleSize = true;
    ASSERT_EQ(display.Create(&platform, 1), 1);
    EXPECT_EQ(display.GetWidth(), 640);
    platform.doubleSize = false;
    ASSERT_EQ(display.Create(&platform, 1), 1);
    EXPECT_EQ(display.GetWidth(), 320);
    EXPECT_EQ(display.GetHeight(), 240);
    display.Clear(Color(0xFFFFFF));
    EXPECT_EQ(display.Present(), 1);
    EXPECT_EQ(platform.frameWidth, 320);
}

TEST_F(Gf2DTest, PresentRefusesUnbalancedStacks) {
    EXPECT_EQ(display.PushState(), 1);
    // One unpopped PushState makes Present return 0, show one message box and skip the platform
    // present. The count stays 0 until the pop.
    EXPECT_EQ(display.Present(), 0);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0], "Stack Is Not Empty Before Present");
    EXPECT_EQ(platform.presentCount, 0);
    EXPECT_EQ(display.PopState(), 1);
    EXPECT_EQ(display.Present(), 1);
    EXPECT_EQ(platform.presentCount, 1);
    // A lone clip push is unbalanced as well.
    display.PushClip();
    // A clip push alone counts as state on the stack, so Present refuses it the same way.
    EXPECT_FALSE(display.IsStateStackEmpty());
    EXPECT_EQ(display.Present(), 0);
    display.PopClip();
}

TEST_F(Gf2DTest, PushPopResults) {
    EXPECT_EQ(display.PopOrigin(), 0);
    EXPECT_EQ(display.PopClip(), 0);
    EXPECT_EQ(display.PopState(), 0);
    display.PushOrigin();
    // PushOrigin pushes only the origin. PopState then pops the origin but finds no clip to pop,
    // so it returns 0, yet both stacks end empty.
    EXPECT_EQ(display.PopState(), 0); // the origin part popped, the clip part did not
    EXPECT_TRUE(display.IsStateStackEmpty());
    display.SetClip(1, 2, 3, 4);
    display.Translate(Vec2(5.0f, 6.0f), 0);
    display.PushState();
    display.SetClip(10, 20, 30, 40);
    display.SetOrigin(Vec2(50.0f, 60.0f), 0);
    EXPECT_EQ(display.PopState(), 1);
    EXPECT_EQ(display.GetOrigin(), Vec2(5.0f, 6.0f));
    EXPECT_EQ(display.GetClipLeft(), 1);
    EXPECT_EQ(display.GetClipBottom(), 4);
}

TEST_F(Gf2DTest, TranslateAndSetOriginMoveTheSetClipEdges) {
    display.SetClip(0, 0, 640, 480);
    // With moveClip 1, every set clip edge moves by minus the translation. Left 0 becomes -10 and
    // right 640 becomes 630.
    display.Translate(Vec2(10.0f, 5.0f), 1);
    EXPECT_EQ(display.GetClipLeft(), -10);
    EXPECT_EQ(display.GetClipTop(), -5);
    EXPECT_EQ(display.GetClipRight(), 630);
    EXPECT_EQ(display.GetClipBottom(), 475);
    // Unset edges stay unset; a fractional change truncates.
    display.ResetClip();
    display.SetClipLeft(100);
    // The origin moves from (10, 5) to (10.5, 5), a change of 0.5. The left edge becomes int(99.5)
    // = 99, while the unset right edge stays -65535.
    display.SetOrigin(Vec2(10.5f, 5.0f), 1);
    EXPECT_EQ(display.GetClipLeft(), 99); // int(100 - 0.5)
    EXPECT_EQ(display.GetClipRight(), -65535);
    EXPECT_EQ(display.GetOrigin(), Vec2(10.5f, 5.0f));
    // Without moveClip the clip stays as it is.
    display.Translate(Vec2(3.0f, 3.0f), 0);
    EXPECT_EQ(display.GetClipLeft(), 99);
}

TEST_F(Gf2DTest, LimitSettersNarrowOnly) {
    // Left and top keep the larger value, right and bottom the smaller. An unset edge takes any
    // value given, and -65535 passed in changes nothing.
    EXPECT_EQ(display.LimitClipLeft(20), 1);
    EXPECT_EQ(display.GetClipLeft(), 20);
    display.LimitClipLeft(10);
    EXPECT_EQ(display.GetClipLeft(), 20);
    display.LimitClipLeft(-65535); // an unset value changes nothing
    EXPECT_EQ(display.GetClipLeft(), 20);
    display.SetClipRight(400);
    display.LimitClipRight(500);
    EXPECT_EQ(display.GetClipRight(), 400);
    display.LimitClipRight(300);
    EXPECT_EQ(display.GetClipRight(), 300);
    display.LimitClipBottom(200); // unset: takes it
    EXPECT_EQ(display.GetClipBottom(), 200);
    display.LimitClipTop(-5);
    EXPECT_EQ(display.GetClipTop(), -5);
}

TEST_F(Gf2DTest, BlendModeAndSmoothingSetters) {
    // The result of SetBlendMode is not the previous mode. Here it is 0 for mode 2 and 1 for mode
    // 1, yet GetBlendMode reads back whichever value was set.
    EXPECT_EQ(display.SetBlendMode(2), 0);
    EXPECT_EQ(display.GetBlendMode(), 2);
    EXPECT_EQ(display.SetBlendMode(1), 1);
    EXPECT_EQ(display.GetBlendMode(), 1);
    EXPECT_EQ(display.SetSmoothing(1), 1);
    EXPECT_EQ(display.GetSmoothing(), 1);
}

TEST_F(Gf2DTest, DrawSurfaceRectClipping) {
    Surface white;
    ASSERT_TRUE(white.Create(50, 4));
    white.image.Clear(Color(0xFFFFFF));
    // clipRight = 100, 50 wide at x = 80: the left 20 columns remain.
    display.SetClipRight(100);
    EXPECT_EQ(display.DrawSurface(white, 80.0f, 0.0f, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(Lit(0), 20);
    EXPECT_NE(At(80, 0), 0);
    EXPECT_NE(At(99, 0), 0);
    EXPECT_EQ(At(100, 0), 0);
    // x = -10 with no left clip: cut only at the back buffer edge.
    display.Clear(Color(0));
    display.ResetClip();
    display.DrawSurface(white, -10.0f, 0.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(Lit(0), 40);
    // Left and top clip with an origin: the clip is in local coordinates.
    display.Clear(Color(0));
    display.Translate(Vec2(100.0f, 50.0f), 0);
    // Origin (100, 50) plus local clip (10, 1)-(30, 3) gives screen columns 110..129 and rows
    // 51..52. Right and bottom are exclusive.
    display.SetClip(10, 1, 30, 3);
    display.DrawSurfaceRect(white, 0, 0, 50, 4, 0.0f, 0.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(Lit(50), 0);
    EXPECT_EQ(Lit(51), 20);
    EXPECT_NE(At(110, 51), 0);
    EXPECT_EQ(At(109, 51), 0);
    EXPECT_EQ(At(130, 51), 0);
    EXPECT_EQ(Lit(53), 0);
    // Clipped away entirely: 1, nothing drawn.
    display.Clear(Color(0));
    EXPECT_EQ(display.DrawSurface(white, 40.0f, 0.0f, 0, Color(), 0, 1.0f), 1);
    EXPECT_EQ(Lit(51), 0);
}

TEST_F(Gf2DTest, DrawSurfaceRectTakesTheSourceOffsetAfterTheCut) {
    Surface strip;
    ASSERT_TRUE(strip.Create(8, 1));
    for (int i = 0; i < 8; ++i) strip.image.pixels[size_t(i)] = uint16_t(i + 1);
    display.SetClipLeft(3);
    // The clip cuts 3 destination columns, so source reading starts at column 2 + 3 = 5 (value 6).
    // Only 6 - 3 = 3 columns land, at screen x 3..5.
    display.DrawSurfaceRect(strip, 2, 0, 6, 1, 0.0f, 0.0f, 0, Color(), 0, 1.0f);
    EXPECT_EQ(At(2, 0), 0);
    EXPECT_EQ(At(3, 0), 6); // source column 2 + cut 3
    EXPECT_EQ(At(5, 0), 8);
    EXPECT_EQ(At(6, 0), 0);
}

TEST_F(Gf2DTest, FillRectClipping) {
    display.Translate(Vec2(10.0f, 10.0f), 0);
    display.SetClip(0, 0, 20, 5);
    // The rectangle from local (-5, -5) is cut to the clip. On screen that is x 10..29 and y
    // 10..14.
    EXPECT_EQ(display.FillRect(-5, -5, 100, 100, Color(0xFFFFFF)), 1);
    EXPECT_EQ(At(9, 10), 0);
    EXPECT_NE(At(10, 10), 0);
    EXPECT_NE(At(29, 14), 0);
    EXPECT_EQ(At(30, 14), 0);
    EXPECT_EQ(At(29, 15), 0);
    // Cut at the back buffer edges without a clip.
    display.Clear(Color(0));
    display.ResetClip();
    display.SetOrigin(Vec2(0.0f, 0.0f), 0);
    display.FillRect(630, 470, 50, 50, Color(0xFFFFFF));
    EXPECT_NE(At(639, 479), 0);
    EXPECT_EQ(Lit(470), 10);
    display.FillRect(-20, 0, 25, 1, Color(0xFFFFFF));
    EXPECT_EQ(Lit(0), 5);
    // Starting beyond the edge: nothing.
    EXPECT_EQ(display.FillRect(640, 0, 10, 10, Color(0xFFFFFF)), 1);
}

TEST_F(Gf2DTest, DrawLineUsesTheOriginButNotTheClip) {
    // Origin x 10.7 puts local 0 at screen x 10. The 1 x 1 clip is ignored, and the line lights x
    // 10..14 but not its end point 15.
    display.Translate(Vec2(10.7f, 3.0f), 0);
    display.SetClip(0, 0, 1, 1);
    display.DrawLine(0, 0, 5, 0, Color(0xFFFFFF), 1);
    EXPECT_EQ(Lit(3), 5);
    EXPECT_NE(At(10, 3), 0);
    EXPECT_EQ(At(15, 3), 0);
}

} // namespace
} // namespace tb
