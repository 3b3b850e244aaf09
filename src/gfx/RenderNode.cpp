/*
 * Nodes bracket their own drawing with ApplyState and RestoreState, saving and setting only the
 * device modes they ask for. Groups hold non-owning child pointers sorted by address, so look-ups
 * are binary searches. Each attach is stamped with a rising serial that orders children within a
 * layer. Parent links are cleared from whichever side is destroyed first.
 */
#include "gfx/RenderNode.h"

#include <algorithm>
#include <functional>

#include "gfx/Gf2D.h"
#include "gfx/Surface.h"

namespace tb {

// A child of an already destroyed group has a null parent here, because ~RenderGroup cleared it,
// so nothing is called.
RenderNode::~RenderNode() { DetachFromParent(); }

void RenderNode::DetachFromParent() {
    if (m_parent) m_parent->Detach(this);
}

int RenderNode::ApplyState(Gf2D& device) {
    if (HasBlendMode()) {
        m_savedBlendMode = device.GetBlendMode();
        device.SetBlendMode(GetBlendMode());
    }
    if (HasRotation()) {
        // Without a GC no rotation state is saved or set, and RestoreState skips it the same way.
        if (GC* gc = device.GetGC()) {
            SurfaceImage* target = gc->GetTarget();
            m_savedGcRotate = gc->rotate;
            gc->rotate = GetRotate();
            if (target) {
                m_savedRotate = target->rotationOn;
                m_savedAngle = target->rotationAngle;
                m_savedPivot = target->rotationPivot;
                target->rotationOn = GetRotate();
                target->rotationAngle = GetRotationAngle();
                target->rotationPivot = GetRotationPivot();
            }
        }
    }
    if (HasSmoothing()) {
        m_savedSmoothing = device.GetSmoothing();
        device.SetSmoothing(GetSmoothing());
    }
    return 1;
}

int RenderNode::RestoreState(Gf2D& device) {
    if (HasRotation()) {
        if (GC* gc = device.GetGC()) {
            gc->rotate = m_savedGcRotate;
            if (SurfaceImage* target = gc->GetTarget()) {
                target->rotationOn = m_savedRotate;
                target->rotationAngle = m_savedAngle;
                target->rotationPivot = m_savedPivot;
            }
        }
    }
    if (HasBlendMode()) device.SetBlendMode(m_savedBlendMode);
    if (HasSmoothing()) device.SetSmoothing(m_savedSmoothing);
    return 1;
}

int RenderNode::Draw(Gf2D&) { return 1; }

int RenderNode::Render(Gf2D& device) {
    if (!ApplyState(device)) return 0;
    const int drawn = Draw(device);
    // RestoreState runs even when Draw returned 0, so a failed draw never leaves its modes on the
    // device.
    const int restored = RestoreState(device);
    return drawn && restored ? 1 : 0;
}

// ---- RenderGroup -------------------------------------------------------------------------------

RenderGroup::~RenderGroup() {
    // Clearing each child's parent first keeps the children's later destructors from calling
    // Detach on this freed group.
    for (RenderNode* child : m_children) child->m_parent = nullptr;
    m_children.clear();
}

long RenderGroup::IndexOf(const RenderNode* child) const {
    // std::less gives a total order over unrelated pointers, which plain < does not promise;
    // Attach inserts with the same order so this search stays valid.
    const std::less<const RenderNode*> less;
    long lo = 0;
    long hi = long(m_children.size()) - 1;
    while (lo <= hi) {
        const long mid = (lo + hi) / 2;
        const RenderNode* at = m_children[size_t(mid)];
        if (at == child) return mid;
        if (less(child, at)) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

int RenderGroup::Attach(RenderNode* child) {
    if (!child || child == this) return 0;
    if (IndexOf(child) >= 0) return 1;
    if (child->m_parent) child->m_parent->Detach(child);
    const std::less<const RenderNode*> less;
    size_t at = 0;
    while (at < m_children.size() && less(m_children[at], child)) ++at;
    m_children.insert(at, child);
    child->m_parent = this;
    // A child that is detached and attached again gets a new, higher serial and draws after the
    // others of its layer.
    child->m_attachSerial = m_nextSerial++;
    return 1;
}

int RenderGroup::IsAttached(const RenderNode* child) const { return IndexOf(child) >= 0 ? 1 : 0; }

int RenderGroup::Detach(RenderNode* child) {
    const long index = IndexOf(child);
    if (index < 0) return 0;
    m_children.erase(size_t(index));
    child->m_parent = nullptr;
    return 1;
}

int RenderGroup::Draw(Gf2D& device) {
    m_drawList.clear();
    for (RenderNode* child : m_children) m_drawList.push_back(DrawEntry{child->GetLayer(), child->m_attachSerial, child});
    // Example: A (layer 1, serial 0), B (layer 0, serial 1) and C (layer 1, serial 2) draw as B,
    // A, C.
    std::sort(m_drawList.begin(), m_drawList.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.serial < b.serial;
    });
    // Children after a failing one are skipped; the group's own modes are still restored by
    // RenderNode::Render.
    for (const DrawEntry& entry : m_drawList)
        if (!entry.node->Render(device)) return 0;
    return 1;
}

} // namespace tb
