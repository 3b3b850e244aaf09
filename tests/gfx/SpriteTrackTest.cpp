// Track lookup, bounds, durations and hit tests of sprite layers and actions.
#include <gtest/gtest.h>

#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteTestSupport.h"

namespace tb {
namespace {

using testing::FakeImage;

class SpriteTrackTest : public testing::SpriteFolderTest {
protected:
    void SetUp() override {
        SpriteFolderTest::SetUp();
        images["P20X10"] = FakeImage{20, 10, Color(0xFFFFFF), {}, {}};
        images["WHITE4"] = FakeImage{4, 4, Color(0xFFFFFF), {}, {}};
        // 4 x 4 with a map: (1,1) transparent, (3,3) an opaque black pixel, the rest opaque white.
        FakeImage mapped{4, 4, Color(0xFFFFFF), std::vector<uint8_t>(16, 63), {{{3, 3}, Color(0)}}};
        mapped.alpha[1 * 4 + 1] = 0;
        images["MAPPED4"] = mapped;
        UseFakeImages(cache);
    }

    std::unique_ptr<SpritePicture> Picture(const char* name, int useKey = 0) {
        auto p = std::make_unique<SpritePicture>(&cache);
        EXPECT_EQ(p->Load(name), 1) << name;
        p->useColorKey = useKey;
        return p;
    }
    // One picture and one position key at time 0.
    std::unique_ptr<SpriteLayer> Layer(const char* name, Vec2 position, int useKey = 0) {
        auto layer = std::make_unique<SpriteLayer>(&cache);
        layer->pictures.push_back(Picture(name, useKey));
        layer->pictureTimes.push_back(0.0f);
        layer->positions.push_back(position);
        layer->positionTimes.push_back(0.0f);
        return layer;
    }

    PictureCache cache;
};

TEST_F(SpriteTrackTest, PictureTrackWithAndWithoutLoop) {
    SpriteLayer layer(&cache);
    for (int i = 0; i < 3; ++i) layer.pictures.push_back(Picture("WHITE4"));
    for (float t : {0.0f, 0.5f, 1.0f}) layer.pictureTimes.push_back(t);
    const SpritePicture* first = layer.pictures[0].get();
    const SpritePicture* second = layer.pictures[1].get();
    const SpritePicture* third = layer.pictures[2].get();

    EXPECT_EQ(layer.GetPicture(0.7f), second);
    EXPECT_EQ(layer.GetPicture(5.0f), third);
    EXPECT_EQ(layer.GetPicture(0.5f), second); // a key at exactly t counts
    EXPECT_EQ(layer.GetPicture(-0.1f), nullptr);

    layer.pictureLoop = 1; // length 1.0
    EXPECT_EQ(layer.GetPicture(1.25f), first);
    EXPECT_EQ(layer.GetPicture(0.999f), second);
    EXPECT_EQ(layer.GetPicture(2.0f), first);
    EXPECT_EQ(layer.GetPicture(-0.25f), nullptr); // truncating division: negative stays negative
    for (int i = 0; i <= 500; ++i) EXPECT_NE(layer.GetPicture(float(i) * 0.01f), third) << i;
}

TEST_F(SpriteTrackTest, PositionAndAlphaTracks) {
    SpriteLayer layer(&cache);
    layer.positions.push_back(Vec2(0.0f, 0.0f));
    layer.positions.push_back(Vec2(100.0f, 0.0f));
    layer.positionTimes.push_back(0.0f);
    layer.positionTimes.push_back(2.0f);
    Vec2 p;
    ASSERT_EQ(layer.GetPosition(0.5f, p), 1);
    EXPECT_EQ(p, Vec2(0.0f, 0.0f)); // without interpolation: the key's value
    layer.positionInterpolate = 1;
    ASSERT_EQ(layer.GetPosition(0.5f, p), 1);
    EXPECT_EQ(p, Vec2(25.0f, 0.0f));
    ASSERT_EQ(layer.GetPosition(3.0f, p), 1);
    EXPECT_EQ(p, Vec2(100.0f, 0.0f)); // last key, no loop: stays
    layer.positionLoop = 1;
    ASSERT_EQ(layer.GetPosition(2.5f, p), 1);
    EXPECT_EQ(p, Vec2(25.0f, 0.0f));
    EXPECT_EQ(layer.GetPosition(-0.5f, p), 0);

    // A null key gives no position; a null next key stops interpolation.
    layer.positionLoop = 0;
    layer.positions.push_back(std::nullopt);
    layer.positionTimes.push_back(4.0f);
    EXPECT_EQ(layer.GetPosition(4.5f, p), 0);
    ASSERT_EQ(layer.GetPosition(3.0f, p), 1);
    EXPECT_EQ(p, Vec2(100.0f, 0.0f));
    // More times than keys (an invalid file): the missing key reads as none.
    layer.positionTimes.push_back(6.0f);
    EXPECT_EQ(layer.GetPosition(7.0f, p), 0);

    SpriteLayer fade(&cache);
    fade.alphas.push_back(0.2f);
    fade.alphas.push_back(0.8f);
    fade.alphaTimes.push_back(0.0f);
    fade.alphaTimes.push_back(1.0f);
    float a = 0.0f;
    ASSERT_EQ(fade.GetOpacity(0.9f, a), 1);
    EXPECT_FLOAT_EQ(a, 0.2f);
    fade.alphaInterpolate = 1;
    ASSERT_EQ(fade.GetOpacity(0.25f, a), 1);
    EXPECT_FLOAT_EQ(a, 0.35f); // 0.2 + 0.6 x 0.25
    EXPECT_EQ(SpriteLayer(&cache).GetOpacity(0.0f, a), 0);
}

TEST_F(SpriteTrackTest, Durations) {
    SpriteLayer layer(&cache);
    EXPECT_EQ(layer.GetDuration(), 0.0f);
    layer.pictureTimes.push_back(0.5f);
    layer.positionTimes.push_back(0.0f);
    layer.positionTimes.push_back(2.0f);
    layer.alphaTimes.push_back(1.0f);
    EXPECT_EQ(layer.GetDuration(), 2.0f);

    SpriteAction action(&cache);
    EXPECT_EQ(action.GetDuration(), 0.0f);
    action.layers.push_back(nullptr);
    action.layers.push_back(Layer("WHITE4", Vec2()));
    action.GetLayer(1)->alphaTimes.push_back(3.5f);
    action.layers.push_back(Layer("WHITE4", Vec2()));
    EXPECT_EQ(action.GetDuration(), 3.5f);
}

TEST_F(SpriteTrackTest, BoundsRoundHalfAwayFromZero) {
    auto layer = Layer("P20X10", Vec2(10.5f, -2.5f));
    Rect r;
    ASSERT_EQ(layer->GetBounds(0.0f, r), 1);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, -3);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 6);
    layer->pictures[0]->hasSourceRect = true;
    layer->pictures[0]->sourceRect = Rect{2, 3, 9, 7}; // 8 x 5
    ASSERT_EQ(layer->GetBounds(0.0f, r), 1);
    EXPECT_EQ(r.right, 18);
    EXPECT_EQ(r.bottom, 1);
    EXPECT_EQ(layer->GetBounds(-1.0f, r), 0);

    SpriteAction action(&cache);
    action.layers.push_back(Layer("P20X10", Vec2(0.0f, 0.0f)));  // (0,0)-(19,9)
    action.layers.push_back(Layer("WHITE4", Vec2(-5.0f, 7.0f))); // (-5,7)-(-2,10)
    ASSERT_EQ(action.GetBounds(0.0f, r), 1);
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 19);
    EXPECT_EQ(r.bottom, 10);

    // No layer has a position at t: 0 and an all-zero rectangle.
    for (size_t i = 0; i < 2; ++i) action.GetLayer(i)->positionTimes[0] = 1.0f;
    r = Rect{1, 2, 3, 4};
    EXPECT_EQ(action.GetBounds(0.5f, r), 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
}

TEST_F(SpriteTrackTest, HitTestModes) {
    const Vec2 base(100.0f, 50.0f);
    const Vec2 at(10.0f, 20.0f); // layer position
    auto hit = [&](const SpriteLayer& layer, float x, float y, int mode) {
        return layer.HitTest(base + at + Vec2(x, y), base, 0.0f, mode);
    };

    // Keyed picture without an alpha map: mode 0 never hits; modes 1 and 2 do (white is not the key).
    auto keyed = Layer("WHITE4", at, 1);
    EXPECT_EQ(hit(*keyed, 1.0f, 1.0f, 0), 0);
    EXPECT_EQ(hit(*keyed, 1.0f, 1.0f, 1), 1);
    EXPECT_EQ(hit(*keyed, 1.0f, 1.0f, 2), 1);
    EXPECT_EQ(hit(*keyed, 1.0f, 1.0f, 3), 0);

    // Plain picture: mode 0 is mode 1; the point is rounded half away from zero.
    auto plain = Layer("WHITE4", at);
    struct Case { float x, y; int hit; };
    const Case edges[] = {{0.0f, 0.0f, 1}, {3.4f, 3.4f, 1}, {3.5f, 0.0f, 0}, {-0.4f, 0.0f, 1},
                          {-0.5f, 0.0f, 0}, {0.0f, -0.5f, 0}, {0.0f, 3.5f, 0}};
    for (const Case& c : edges) {
        EXPECT_EQ(hit(*plain, c.x, c.y, 0), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(hit(*plain, c.x, c.y, 1), c.hit) << c.x << "," << c.y;
    }

    // Alpha map: transparent and key-coloured pixels (key black, 0) do not hit in mode 0.
    auto mapped = Layer("MAPPED4", at);
    EXPECT_EQ(hit(*mapped, 2.0f, 2.0f, 0), 1);
    EXPECT_EQ(hit(*mapped, 1.0f, 1.0f, 0), 0);
    EXPECT_EQ(hit(*mapped, 3.0f, 3.0f, 0), 0);
    EXPECT_EQ(hit(*mapped, 1.0f, 1.0f, 1), 1);
    EXPECT_EQ(hit(*mapped, 3.0f, 3.0f, 2), 0);
    EXPECT_EQ(hit(*mapped, 1.0f, 1.0f, 2), 1);

    // With a source rectangle the pixel is read offset by its corner.
    mapped->pictures[0]->hasSourceRect = true;
    mapped->pictures[0]->sourceRect = Rect{1, 1, 2, 2};
    EXPECT_EQ(hit(*mapped, 0.0f, 0.0f, 0), 0); // surface (1,1): transparent
    EXPECT_EQ(hit(*mapped, 1.0f, 1.0f, 0), 1); // surface (2,2)
    EXPECT_EQ(hit(*mapped, 2.0f, 0.0f, 1), 0); // outside the 2 x 2 rectangle

    // Action: the first layer from layer 0 that is hit, or -1.
    SpriteAction action(&cache);
    action.layers.push_back(Layer("WHITE4", at));
    action.layers.push_back(nullptr);
    action.layers.push_back(Layer("P20X10", at));
    EXPECT_EQ(action.HitTest(base + at + Vec2(1.0f, 1.0f), base, 0.0f, 1), 0);
    EXPECT_EQ(action.HitTest(base + at + Vec2(10.0f, 1.0f), base, 0.0f, 1), 2);
    EXPECT_EQ(action.HitTest(base + at + Vec2(30.0f, 1.0f), base, 0.0f, 1), -1);
}

} // namespace
} // namespace tb
