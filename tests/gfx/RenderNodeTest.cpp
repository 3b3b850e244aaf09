// Render nodes and groups: state set-up and restore around drawing, draw order by layer, and the
// sprite drawer's rotation set-up, which must leave origin and clip as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/RenderNode.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(device.Create(&platform, 0), 1); }
    HeadlessPlatform platform;
    Gf2D device;
};

// Records its name when drawn; its three steps can be made to fail.
class Probe : public RenderNode {
public:
    Probe(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    int ApplyState(Gf2D& device) override {
        m_log.push_back(m_name + ":apply");
        return failApply ? 0 : RenderNode::ApplyState(device);
    }
    int Draw(Gf2D& device) override {
        m_log.push_back(m_name + ":draw" + std::to_string(device.GetBlendMode()));
        return failDraw ? 0 : 1;
    }
    int RestoreState(Gf2D& device) override {
        m_log.push_back(m_name + ":restore");
        return RenderNode::RestoreState(device);
    }
    bool failApply = false;
    bool failDraw = false;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(RenderTest, GroupDrawsChildrenByAscendingLayer) {
    std::vector<std::string> log;
    Probe a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    a.SetLayer(2);
    b.SetLayer(0);
    c.SetLayer(1);
    d.SetLayer(-3);
    RenderGroup group;
    for (RenderNode* n : {static_cast<RenderNode*>(&a), static_cast<RenderNode*>(&b),
                          static_cast<RenderNode*>(&c), static_cast<RenderNode*>(&d)})
        ASSERT_EQ(group.Attach(n), 1);
    EXPECT_EQ(group.Attach(&a), 1); // already attached: no second entry
    EXPECT_EQ(group.ChildCount(), 4u);
    ASSERT_EQ(group.Render(device), 1);
    std::vector<std::string> draws;
    for (const std::string& s : log)
        if (s.find(":draw") != std::string::npos) draws.push_back(s.substr(0, 1));
    EXPECT_EQ(draws, (std::vector<std::string>{"d", "b", "c", "a"}));
}

// One layer draws in attach order, not in the order of the nodes' addresses (which differ from
// run to run); a node attached again after a detach goes last.
TEST_F(RenderTest, OneLayerDrawsInAttachOrder) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> nodes;
    for (const char* name : {"0", "1", "2", "3"}) nodes.push_back(std::make_unique<Probe>(log, name));
    RenderGroup group;
    for (int i : {3, 1, 0, 2}) ASSERT_EQ(group.Attach(nodes[size_t(i)].get()), 1);
    EXPECT_EQ(group.Attach(nodes[1].get()), 1); // already attached: keeps its place
    group.Detach(nodes[3].get());
    group.Attach(nodes[3].get());
    ASSERT_EQ(group.Render(device), 1);
    std::string draws;
    for (const std::string& s : log)
        if (s.find(":draw") != std::string::npos) draws += s.substr(0, 1);
    EXPECT_EQ(draws, "1023");
}

TEST_F(RenderTest, RenderStepsAndFailures) {
    std::vector<std::string> log;
    Probe node(log, "n");
    node.failApply = true;
    EXPECT_EQ(node.Render(device), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"n:apply"})); // no draw, no restore

    // A failed draw still restores the modes it set, so later draws are not affected.
    log.clear();
    node.failApply = false;
    node.failDraw = true;
    node.SetBlendMode(1, 1);
    EXPECT_EQ(node.Render(device), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"n:apply", "n:draw1", "n:restore"}));
    EXPECT_EQ(device.GetBlendMode(), 0);

    // In a group the children after a failing one are not rendered.
    log.clear();
    Probe first(log, "f"), second(log, "s");
    first.SetLayer(0);
    first.failDraw = true;
    second.SetLayer(1);
    RenderGroup group;
    group.Attach(&first);
    group.Attach(&second);
    EXPECT_EQ(group.Render(device), 0);
    for (const std::string& s : log) EXPECT_EQ(s[0], 'f') << s;
}

TEST_F(RenderTest, ApplyAndRestoreDeviceModes) {
    GC* gc = device.GetGC();
    SurfaceImage* target = gc->GetTarget();
    ASSERT_NE(target, nullptr);
    device.SetSmoothing(1);
    target->rotationAngle = 90.0f;
    target->rotationPivot = Vec2(1.0f, 2.0f);

    RenderNode node;
    node.SetBlendMode(1, 1);
    node.SetRotation(1, 1, 30.0f, Vec2(4.0f, 5.0f));
    node.SetSmoothing(1, 0);
    ASSERT_EQ(node.ApplyState(device), 1);
    EXPECT_EQ(device.GetBlendMode(), 1);
    EXPECT_EQ(gc->rotate, 1);
    EXPECT_EQ(target->rotationOn, 1);
    EXPECT_EQ(target->rotationAngle, 30.0f);
    EXPECT_EQ(target->rotationPivot, Vec2(4.0f, 5.0f));
    EXPECT_EQ(device.GetSmoothing(), 0);
    ASSERT_EQ(node.RestoreState(device), 1);
    EXPECT_EQ(device.GetBlendMode(), 0);
    EXPECT_EQ(gc->rotate, 0);
    EXPECT_EQ(target->rotationOn, 0);
    EXPECT_EQ(target->rotationAngle, 90.0f);
    EXPECT_EQ(target->rotationPivot, Vec2(1.0f, 2.0f));
    EXPECT_EQ(device.GetSmoothing(), 1);

    // A node without own settings leaves the device alone.
    RenderNode plain;
    device.SetBlendMode(1);
    ASSERT_EQ(plain.Render(device), 1);
    EXPECT_EQ(device.GetBlendMode(), 1);
}

TEST_F(RenderTest, AttachDetachAndLifetimes) {
    RenderGroup one, two;
    auto child = std::make_unique<RenderNode>();
    EXPECT_EQ(one.Attach(nullptr), 0);
    EXPECT_EQ(one.Attach(&one), 0);
    ASSERT_EQ(one.Attach(child.get()), 1);
    EXPECT_EQ(child->GetParent(), &one);
    ASSERT_EQ(two.Attach(child.get()), 1); // moves over
    EXPECT_EQ(one.IsAttached(child.get()), 0);
    EXPECT_EQ(two.IsAttached(child.get()), 1);
    child->DetachFromParent();
    EXPECT_EQ(two.ChildCount(), 0u);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(two.Detach(child.get()), 0);

    two.Attach(child.get());
    child.reset(); // a freed node leaves its group
    EXPECT_EQ(two.ChildCount(), 0u);
    EXPECT_EQ(two.Render(device), 1);

    RenderNode survivor;
    {
        RenderGroup shortLived;
        shortLived.Attach(&survivor);
    }
    EXPECT_EQ(survivor.GetParent(), nullptr);
}

TEST_F(RenderTest, RotatedSpriteDrawLeavesOriginAndClipUnchanged) {
    PictureCache cache;
    cache.SetLoader([](Surface& s, const char*) { return s.Create(8, 8); });
    SpriteAction action(&cache);
    auto layer = std::make_unique<SpriteLayer>(&cache);
    auto picture = std::make_unique<SpritePicture>(&cache);
    ASSERT_EQ(picture->Load("p"), 1);
    layer->pictures.push_back(std::move(picture));
    layer->pictureTimes.push_back(0.0f);
    layer->positions.push_back(Vec2(-4.0f, -4.0f));
    layer->positionTimes.push_back(0.0f);
    action.layers.push_back(std::move(layer));

    device.PushState();
    device.Translate(Vec2(5.5f, 7.0f), 1);
    device.SetClip(10, 20, 300, 200);
    GC* gc = device.GetGC();
    gc->rotate = 1;
    action.Draw(device, Vec2(50.0f, 60.0f), 0.0f);
    gc->rotate = 0;

    EXPECT_EQ(device.GetOrigin(), Vec2(5.5f, 7.0f));
    EXPECT_EQ(device.GetClipLeft(), 10);
    EXPECT_EQ(device.GetClipTop(), 20);
    EXPECT_EQ(device.GetClipRight(), 300);
    EXPECT_EQ(device.GetClipBottom(), 200);
    SurfaceImage* target = gc->GetTarget();
    EXPECT_EQ(target->anchor, Vec2(55.5f, 67.0f)); // the sprite's screen position
    EXPECT_EQ(target->rotationClipLeft, kUnsetClipEdge);
    EXPECT_EQ(target->rotationClipBottom, kUnsetClipEdge);
    ASSERT_EQ(device.PopState(), 1);
    EXPECT_TRUE(device.IsStateStackEmpty());
}

} // namespace
} // namespace tb
