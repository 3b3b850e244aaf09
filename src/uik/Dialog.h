// The dialog: a container with a framed background that can be dragged and raises itself when
// clicked; and the sprite dialog that draws its picture whole.
#pragma once

#include "uik/WindowContainerCS.h"

namespace tb {

class Dialog : public WindowContainerCS {
public:
    Dialog();

    // A null picture means the UIK collection's "DIALOG_001".
    virtual int SetPicture(const Sprite* sprite) { m_picture = sprite; return 1; }
    virtual const Sprite* GetPicture() const;
    virtual int SetDraggable(int flag);

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    // Dialogs move the origin like plain windows; the clip is dropped unless keep-clip is set.
    int BeginDraw(Gf2D& g) override;
    int EndDraw(Gf2D& g) override;
    int DrawContent(Gf2D& g) override;

    int IsDragging() const { return m_dragging; }
    int IsDraggable() const { return m_draggable; }
    void SetKeepClip(int flag) { m_keepClip = flag; }

protected:
    virtual int DrawBackground(Gf2D& g);

    Vec2 m_dragAnchor;
    int m_dragging = 0;
    int m_draggable = 1;
    int m_keepClip = 0;
    const Sprite* m_picture = nullptr;
};

class SpriteDialog : public Dialog {
public:
    int HitTestLocal(Vec2 localPoint) const override;
    // The window's position becomes the top-left of the sprite's first frame.
    virtual int SetPositionFromSprite(const Sprite* sprite);

protected:
    int DrawBackground(Gf2D& g) override;
};

} // namespace tb
