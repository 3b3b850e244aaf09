// A window that owns child windows: input from the topmost child down, drawing from the bottom up.
#pragma once

#include <cstdint>
#include <set>

#include "uik/Window.h"
#include "util/GrowArray.h"

namespace tb {

class WindowContainerCS : public Window {
public:
    WindowContainerCS();
    // Deletes every child.
    ~WindowContainerCS() override;

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    // A plain container does not move the drawing origin.
    int BeginDraw(Gf2D& g) override;
    int EndDraw(Gf2D& g) override;
    int DrawContent(Gf2D& g) override;
    int IsFrame() const override { return 1; }
    WindowContainerCS* FindListener() override;

    // A notification from a window below this one; 1 = handled / carry on.
    virtual int OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2);
    // Raises this window among its parent's children (raise-on-click set), then the parent in turn.
    virtual int BringToFront();

    // Takes ownership. 0 for null or a window already present.
    int AddChild(Window* child);
    // Takes the child out without deleting it.
    int RemoveChild(Window* child);
    // Deletes every child.
    void Clear();
    int ContainsChild(const Window* child) const;
    int SetRaiseOnClick(int flag) { m_raiseOnClick = flag ? 1 : 0; return 1; }
    int GetRaiseOnClick() const { return m_raiseOnClick; }

    size_t ChildCount() const { return m_children.size(); }
    Window* ChildAt(size_t index) const { return m_children[index]; }

protected:
    // Input for the children from the topmost down; returns 0 when a child failed.
    int ProcessChildren(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin);

    GrowArray<Window*> m_children;
    std::set<const Window*> m_childSet;
    int m_raiseOnClick = 0;
};

} // namespace tb
