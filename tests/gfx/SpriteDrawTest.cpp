// Sprite drawing into the back buffer: layer order, mirrored placement, opacity and source
// rectangles, and a frame written as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/RenderNode.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "gfx/SpriteFile.h"
#include "gfx/SpriteTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "util/ByteWriter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

using testing::FakeImage;

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kWhite = 0xFFFF;

class SpriteDrawTest : public testing::SpriteFolderTest {
protected:
    void SetUp() override {
        SpriteFolderTest::SetUp();
        ASSERT_EQ(device.Create(&platform, 0), 1);
        device.Clear(Color(0));
        images["RED4"] = FakeImage{4, 4, Color(0xFF0000), {}, {}};
        images["BLUE8"] = FakeImage{8, 8, Color(0x0000FF), {}, {}};
        images["WHITE50"] = FakeImage{50, 6, Color(0xFFFFFF), {}, {}};
        // Four columns: red, blue, white, red.
        images["STRIPES"] = FakeImage{4, 1, Color(0xFF0000), {}, {{{1, 0}, Color(0x0000FF)}, {{2, 0}, Color(0xFFFFFF)}}};
        UseFakeImages(cache);
    }
    uint16_t At(int x, int y) const { return device.Pixels()[y * device.GetWidth() + x]; }

    // A sprite file with the given action written and loaded back.
    Sprite& Load(const ActionDef& action) {
        EXPECT_EQ(WriteSpriteFile("s.spr", SpriteDef("S").AddAction(action)), 1);
        EXPECT_EQ(sprite.LoadFromFile("s.spr"), 1);
        return sprite;
    }

    HeadlessPlatform platform;
    Gf2D device;
    PictureCache cache;
    Sprite sprite{&cache};
};

TEST_F(SpriteDrawTest, LayerZeroIsDrawnOnTop) {
    ActionDef action("A");
    action.AddLayer(LayerDef("face").AddPicture(0.0f, PictureDef("red4")).AddPosition(0.0f, Vec2(0.0f, 0.0f)));
    action.AddLayer(LayerDef("body").AddPicture(0.0f, PictureDef("blue8")).AddPosition(0.0f, Vec2(0.0f, 0.0f)));
    ASSERT_EQ(Load(action).DrawAction(device, 0, Vec2(10.0f, 10.0f), 0.0f), 1);
    EXPECT_EQ(At(11, 11), kRed);
    EXPECT_EQ(At(16, 16), kBlue);
    EXPECT_EQ(At(9, 9), 0);
}

TEST_F(SpriteDrawTest, MirroredPlacement) {
    ActionDef action("A");
    action.AddLayer(LayerDef().AddPicture(0.0f, PictureDef("white50")).AddPosition(0.0f, Vec2(10.0f, 5.0f)));
    Load(action);
    device.GetGC()->mirror = 1;
    sprite.DrawAction(device, 0, Vec2(200.0f, 100.0f), 0.0f);
    device.GetGC()->mirror = 0;
    // x = 200 - 50 - 10 = 140: columns 140..189.
    EXPECT_EQ(At(139, 105), 0);
    EXPECT_EQ(At(140, 105), kWhite);
    EXPECT_EQ(At(189, 105), kWhite);
    EXPECT_EQ(At(190, 105), 0);
}

TEST_F(SpriteDrawTest, OpacityTrackAndSourceRectangle) {
    ActionDef action("A");
    action.AddLayer(LayerDef()
                        .AddPicture(0.0f, PictureDef("stripes").WithRect(1, 0, 2, 0))
                        .AddPosition(0.0f, Vec2(0.0f, 0.0f))
                        .AddAlpha(1.0f, 0.5f));
    Load(action);
    // Before the alpha key: drawn opaque; columns 1 and 2 of the picture only.
    sprite.DrawAction(device, 0, Vec2(20.0f, 30.0f), 0.0f);
    EXPECT_EQ(At(19, 30), 0);
    EXPECT_EQ(At(20, 30), kBlue);
    EXPECT_EQ(At(21, 30), kWhite);
    EXPECT_EQ(At(22, 30), 0);
    // At alpha 0.5 (a = 32) white over black is 0x8410.
    sprite.DrawAction(device, 0, Vec2(20.0f, 40.0f), 1.0f);
    EXPECT_EQ(At(21, 40), 0x8410);
}

TEST_F(SpriteDrawTest, OpacityAndPlacementFromDamagedFilesStayInRange) {
    ActionDef action("A");
    action.AddLayer(LayerDef().AddPicture(0.0f, PictureDef("red4")).AddPosition(0.0f, Vec2()).AddAlpha(0.0f, 5.0f));
    action.AddLayer(LayerDef().AddPicture(0.0f, PictureDef("blue8")).AddPosition(0.0f, Vec2(0.0f, 20.0f)).AddAlpha(0.0f, -3.0f));
    action.AddLayer(LayerDef().AddPicture(0.0f, PictureDef("blue8")).AddPosition(0.0f, Vec2(3e30f, 0.0f)));
    Load(action);
    sprite.DrawAction(device, 0, Vec2(10.0f, 10.0f), 0.0f);
    EXPECT_EQ(At(10, 10), kRed); // opacity 5.0 is drawn as 1.0
    EXPECT_EQ(At(10, 30), 0);    // opacity -3.0 as 0.0
}

// A 32-bit TGA (bottom-left origin) whose pixels come from f(x, y) as 0xAARRGGBB.
template <typename F>
void WriteTga(const char* path, int w, int h, F f) {
    ByteWriter b;
    b.U8(0); b.U8(0); b.U8(2);
    for (int i = 0; i < 5; ++i) b.U8(0);
    b.U16(0); b.U16(0); b.U16(uint16_t(w)); b.U16(uint16_t(h));
    b.U8(32); b.U8(8);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = f(x, y);
            b.U8(uint8_t(c)); b.U8(uint8_t(c >> 8)); b.U8(uint8_t(c >> 16)); b.U8(uint8_t(c >> 24));
        }
    ASSERT_TRUE(fs::WriteFileAtomic(path, b.Data().data(), b.Size()));
}

uint32_t Ball(int x, int y, int size, uint32_t rgb) {
    const float c = (size - 1) / 2.0f;
    const float d = std::hypot(x - c, y - c) / (size / 2.0f);
    if (d >= 1.0f) return 0;
    const float light = std::max(0.35f, 1.1f - std::hypot(x - c * 0.6f, y - c * 0.6f) / size);
    const uint32_t r = uint32_t(((rgb >> 16) & 0xFF) * light), g = uint32_t(((rgb >> 8) & 0xFF) * light),
                   bl = uint32_t((rgb & 0xFF) * light);
    const uint32_t a = d > 0.85f ? uint32_t((1.0f - d) / 0.15f * 255.0f) : 255u;
    return (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(bl, 255u);
}

// Draws one action of a sprite at a place and time, with the node's modes and an optional mirror.
class SpriteNode : public RenderNode {
public:
    SpriteNode(const Sprite* sprite, const char* action, Vec2 at, float t, bool mirror = false)
        : m_sprite(sprite), m_action(action), m_at(at), m_t(t), m_mirror(mirror) {}
    int Draw(Gf2D& device) override {
        const SpriteAction* action = m_sprite ? m_sprite->FindAction(m_action) : nullptr;
        if (!action) return 0;
        device.GetGC()->mirror = m_mirror ? 1 : 0;
        action->Draw(device, m_at, m_t);
        device.GetGC()->mirror = 0;
        return 1;
    }

private:
    const Sprite* m_sprite;
    const char* m_action;
    Vec2 m_at;
    float m_t;
    bool m_mirror;
};

// The whole path from files to pixels: TGA pictures, a collection written by the writer, loaded
// through the cache, drawn by render nodes with alpha, additive, mirrored, rotated and smooth
// draws. The frame is left as a PNG for a person to look at.
TEST_F(SpriteDrawTest, FrameFromACollectionIsWrittenForAPerson) {
    Platform::SetCurrent(&platform);
    ASSERT_TRUE(fs::MakeDirectory("Data"));
    WriteTga("Data\\ball.tga", 32, 32, [](int x, int y) { return Ball(x, y, 32, 0xE03028); });
    WriteTga("Data\\glow.tga", 48, 48, [](int x, int y) {
        const float d = std::hypot(x - 23.5f, y - 23.5f) / 24.0f;
        return d >= 1.0f ? 0u : (uint32_t((1.0f - d) * 255.0f) << 24) | 0xFFC040u;
    });
    // An arrow pointing right, opaque with a soft edge, its left end at the layer origin.
    WriteTga("Data\\arrow.tga", 64, 32, [](int x, int y) {
        const bool shaft = x < 40 && y >= 11 && y <= 20;
        const bool head = x >= 40 && std::abs(y - 15.5f) <= (63 - x) * 0.65f;
        return shaft ? 0xFFF0F0F0u : head ? 0xFFF0B020u : 0u;
    });

    CollectionDef def;
    def.AddSprite(SpriteDef("BALL")
                      .AddAction(ActionDef("NORMAL").AddLayer(
                          LayerDef("ball").AddPicture(0.0f, PictureDef("Data\\ball.tga")).AddPosition(0.0f, Vec2(-16.0f, -16.0f))))
                      .AddAction(ActionDef("FADE").AddLayer([] {
                          LayerDef l("ball");
                          l.AddPicture(0.0f, PictureDef("data\\BALL.TGA")).AddPosition(0.0f, Vec2(-16.0f, -16.0f));
                          l.AddAlpha(0.0f, 1.0f).AddAlpha(1.0f, 0.0f);
                          l.alphaInterpolate = 1;
                          return l;
                      }())));
    def.AddSprite(SpriteDef("GLOW").AddAction(ActionDef("NORMAL").AddLayer(
        LayerDef().AddPicture(0.0f, PictureDef("Data\\glow.tga")).AddPosition(0.0f, Vec2(-24.0f, -24.0f)))));
    def.AddSprite(SpriteDef("ARROW").AddAction(ActionDef("NORMAL").AddLayer(
        LayerDef().AddPicture(0.0f, PictureDef("Data\\arrow.tga")).AddPosition(0.0f, Vec2(0.0f, -16.0f)))));
    ASSERT_EQ(WriteCollectionFile("Data\\Test.gan", def), 1);

    PictureCache registry;
    SpriteCollection collection(&registry);
    ASSERT_EQ(collection.LoadFromFile("data\\test.gan"), 1) << LogText();
    EXPECT_EQ(registry.Count(), 3u);
    const Sprite* ball = collection.Find("ball");
    const Sprite* glow = collection.Find("glow");
    const Sprite* arrow = collection.Find("arrow");
    ASSERT_TRUE(ball && glow && arrow);

    for (int y = 0; y < 480; y += 4) device.FillRect(0, y, 640, 4, Color::FromRgb(16, 24 + y / 8, 48 + y / 5));

    std::vector<std::unique_ptr<RenderNode>> nodes;
    RenderGroup scene;
    auto add = [&](RenderNode* n, int layer) {
        n->SetLayer(layer);
        nodes.emplace_back(n);
        scene.Attach(n);
    };
    for (int i = 0; i < 12; ++i) {
        add(new SpriteNode(ball, "NORMAL", Vec2(30.0f + i * 48.3f, 40.0f + i * 0.37f), 0.0f), 1);
        auto* smooth = new SpriteNode(ball, "NORMAL", Vec2(30.0f + i * 48.3f, 90.0f + i * 0.37f), 0.0f);
        smooth->SetSmoothing(1, 1);
        add(smooth, 1);
        add(new SpriteNode(ball, "fade", Vec2(30.0f + i * 48.3f, 140.0f), i / 11.0f), 1);
    }
    for (int i = 0; i < 8; ++i) {
        auto* additive = new SpriteNode(glow, "NORMAL", Vec2(60.0f + i * 22.0f, 200.0f + (i % 2) * 14.0f), 0.0f);
        additive->SetBlendMode(1, 1);
        add(additive, 2);
    }
    add(new SpriteNode(arrow, "NORMAL", Vec2(330.0f, 210.0f), 0.0f), 1);
    add(new SpriteNode(arrow, "NORMAL", Vec2(560.0f, 210.0f), 0.0f, true), 1); // points left
    ASSERT_EQ(scene.Render(device), 1);

    // Rotated arrows inside a container whose clip ends at screen x = 400: nothing right of it
    // changes, so the rotation clip followed the container's clip into screen coordinates.
    RenderGroup container;
    for (int i = 0; i < 7; ++i) { // the last one (360 degrees) crosses the clip's right edge
        auto* rotated = new SpriteNode(arrow, "NORMAL", Vec2(40.0f + i * 55.0f, 330.0f), 0.0f);
        rotated->SetRotation(1, 1, float(i * 60), Vec2());
        nodes.emplace_back(rotated);
        container.Attach(rotated);
    }
    const std::vector<uint16_t> before(device.Pixels(), device.Pixels() + 640 * 480);
    device.PushState();
    device.Translate(Vec2(20.0f, 0.0f), 1);
    device.SetClip(0, 250, 380, 420); // screen x 20..399
    ASSERT_EQ(container.Render(device), 1);
    EXPECT_EQ(device.GetClipRight(), 380);
    ASSERT_EQ(device.PopState(), 1);
    int changedInside = 0;
    for (int y = 250; y < 420; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool changed = device.Pixels()[y * 640 + x] != before[size_t(y) * 640 + size_t(x)];
            if (x >= 400 || x < 20) {
                ASSERT_FALSE(changed) << x << "," << y;
            }
            changedInside += changed;
        }
    EXPECT_GT(changedInside, 1000);
    EXPECT_EQ(At(398, 330), Color(0xF0F0F0).ToPixel()); // the crossing arrow's shaft up to the edge
    // The mirrored arrow's head is on the left of its place: x = 560 - 64 - 0 .. 559.
    EXPECT_EQ(At(500, 210), Color(0xF0B020).ToPixel());
    EXPECT_EQ(At(540, 210), Color(0xF0F0F0).ToPixel());

    const std::filesystem::path outDir = TOBBLE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(outDir);
    const std::string path = (outDir / "gfx-sprites.png").string();
    EXPECT_EQ(device.SaveScreenshot(path.c_str()), 1);
    Platform::SetCurrent(nullptr);
}

} // namespace
} // namespace tb
