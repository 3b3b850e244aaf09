/*
 * Implements a window that owns and orders child windows. m_children keeps drawing order with the
 * front-most last, and m_childSet answers membership in one lookup. Input goes through the
 * container's own window handling first, then to the children from front to back, so the topmost
 * child can claim the action. Clear, also run by the destructor, deletes every child still held.
 */
#include "uik/WindowContainerCS.h"

#include <vector>

namespace tb {

WindowContainerCS::WindowContainerCS() = default;

WindowContainerCS::~WindowContainerCS() { Clear(); }

int WindowContainerCS::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    if (!Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin)) return 0;
    if (*bAcceptAction) return 1;
    return ProcessChildren(fElapsedTime, input, bAcceptAction, vOrigin);
}

int WindowContainerCS::ProcessChildren(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    // A child may raise itself (reordering the list) or a listener may remove windows while the
    // pass runs, so the pass walks a snapshot and skips windows that have left this container.
    const std::vector<Window*> snapshot(m_children.begin(), m_children.end());
    int result = 1;
    // The walk goes from the last child, the front-most, to the first.
    for (size_t i = snapshot.size(); i-- > 0;) {
        Window* child = snapshot[i];
        if (!ContainsChild(child)) continue;
        if (!child->ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin)) result = 0;
    }
    return result;
}

// These hooks neither move the origin nor narrow the clip, so children draw in whatever origin the
// caller set up.
int WindowContainerCS::BeginDraw(Gf2D&) { return 1; }
int WindowContainerCS::EndDraw(Gf2D&) { return 1; }

int WindowContainerCS::DrawContent(Gf2D& g) {
    for (size_t i = 0; i < m_children.size(); ++i) {
        Window* child = m_children[i];
        if (child->OwnVisible()) child->Draw(g);
    }
    return 1;
}

WindowContainerCS* WindowContainerCS::FindListener() {
    if (m_listener) return m_listener;
    if (m_parent) return m_parent->FindListener();
    // At the root a container with no listener receives its own messages, and its OnMessage
    // answers 1 to all of them.
    return this;
}

int WindowContainerCS::OnMessage(int, int, intptr_t, intptr_t) { return 1; }

int WindowContainerCS::BringToFront() {
    if (!m_raiseOnClick || !IsEnabled() || !IsVisible()) return 0;
    WindowContainerCS* parent = m_parent;
    if (!parent || !parent->IsFrame() || !parent->ContainsChild(this)) return 0;
    if (parent->m_children.back() != this) {
        // Removing and re-adding puts this window last, so it is drawn on top and asked first for
        // input; the parent then rises within its own parent.
        parent->RemoveChild(this);
        parent->AddChild(this);
    }
    parent->BringToFront();
    return 1;
}

int WindowContainerCS::AddChild(Window* child) {
    if (!child || child == this || ContainsChild(child)) return 0;
    child->m_parent = this;
    m_childSet.insert(child);
    m_children.push_back(child);
    return 1;
}

int WindowContainerCS::RemoveChild(Window* child) {
    if (!ContainsChild(child)) return 0;
    m_childSet.erase(child);
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i] == child) {
            m_children.erase(i);
            break;
        }
    }
    // Removal hands ownership back to the caller; the window is not deleted.
    child->m_parent = nullptr;
    return 1;
}

void WindowContainerCS::Clear() {
    GrowArray<Window*> children;
    // Both lists are emptied before any child is deleted, so the container holds no pointer to a
    // window being destroyed.
    std::swap(children, m_children);
    m_childSet.clear();
    for (Window* child : children) delete child;
}

int WindowContainerCS::ContainsChild(const Window* child) const { return m_childSet.count(child) != 0; }

} // namespace tb
