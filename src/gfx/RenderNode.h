// Render nodes: drawables that set the device's blend, rotation and smoothing modes around their own
// drawing, and groups that draw their children by layer.
#pragma once

#include <vector>

#include "util/GrowArray.h"
#include "util/Vec2.h"

namespace tb {

class Gf2D;
class RenderGroup;

class RenderNode {
public:
    RenderNode() = default;
    // Leaves the group it is attached to, so the group never draws a freed node.
    virtual ~RenderNode();
    RenderNode(const RenderNode&) = delete;
    RenderNode& operator=(const RenderNode&) = delete;

    virtual int HasBlendMode() const { return m_hasBlendMode; }
    virtual int HasRotation() const { return m_hasRotation; }
    virtual int HasSmoothing() const { return m_hasSmoothing; }
    virtual int GetLayer() const { return m_layer; }
    virtual int GetBlendMode() const { return m_blendMode; }
    virtual int GetRotate() const { return m_rotate; }
    virtual float GetRotationAngle() const { return m_rotationAngle; }
    virtual Vec2 GetRotationPivot() const { return m_rotationPivot; }
    virtual int GetSmoothing() const { return m_smoothing; }

    // Saves the device's modes this node sets and sets them; 1.
    virtual int ApplyState(Gf2D& device);
    // Puts back what ApplyState saved (rotation, blend mode, smoothing); 1.
    virtual int RestoreState(Gf2D& device);
    // The node's own drawing; nothing by default.
    virtual int Draw(Gf2D& device);
    // ApplyState, Draw, RestoreState; 1 only when all three succeed. Nothing is drawn when
    // ApplyState fails; once it succeeded the modes are always restored, even after a failed Draw.
    virtual int Render(Gf2D& device);

    void SetLayer(int layer) { m_layer = layer; }
    void SetBlendMode(int hasBlendMode, int mode) {
        m_hasBlendMode = hasBlendMode;
        m_blendMode = mode;
    }
    void SetRotation(int hasRotation, int rotate, float angle, Vec2 pivot) {
        m_hasRotation = hasRotation;
        m_rotate = rotate;
        m_rotationAngle = angle;
        m_rotationPivot = pivot;
    }
    void SetSmoothing(int hasSmoothing, int value) {
        m_hasSmoothing = hasSmoothing;
        m_smoothing = value;
    }

    RenderGroup* GetParent() const { return m_parent; }
    // Asks the parent group, if any, to detach this node.
    void DetachFromParent();

private:
    friend class RenderGroup;

    RenderGroup* m_parent = nullptr;
    unsigned long long m_attachSerial = 0; // set by the group on attaching: the draw order in a layer
    int m_layer = 0;
    int m_hasBlendMode = 0;
    int m_blendMode = 0;
    int m_savedBlendMode = 0;
    int m_hasRotation = 0;
    int m_rotate = 0;
    float m_rotationAngle = 0.0f;
    Vec2 m_rotationPivot;
    int m_savedRotate = 0;
    int m_savedGcRotate = 0;
    float m_savedAngle = 0.0f;
    Vec2 m_savedPivot;
    int m_hasSmoothing = 0;
    int m_smoothing = 0;
    int m_savedSmoothing = 0;
};

// A node that draws its attached children by ascending layer. It does not own them.
class RenderGroup : public RenderNode {
public:
    RenderGroup() = default;
    // Children are detached (their parent cleared), not freed.
    ~RenderGroup() override;

    // Adds the child unless it is attached here already, and makes this group its parent (a
    // child attached elsewhere leaves that group first). 0 for null or the group itself.
    int Attach(RenderNode* child);
    int IsAttached(const RenderNode* child) const;
    // 0 when the child is not attached here.
    int Detach(RenderNode* child);
    size_t ChildCount() const { return m_children.size(); }

    // Renders the children by ascending layer; children of one layer in the order they were
    // attached (never by where they happen to sit in memory, so the same game draws the same
    // picture on every run). Stops after the first child whose Render fails and returns 0.
    int Draw(Gf2D& device) override;

private:
    long IndexOf(const RenderNode* child) const;

    GrowArray<RenderNode*> m_children; // sorted by address, for the look-ups
    unsigned long long m_nextSerial = 0;
    struct DrawEntry {
        int layer;
        unsigned long long serial;
        RenderNode* node;
    };
    std::vector<DrawEntry> m_drawList; // rebuilt at every draw
};

} // namespace tb
