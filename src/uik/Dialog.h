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

    // Keyboard answers: Enter presses the child button whose id is defaultId and Escape the one whose
    // id is cancelId (0 for none), as a click on it would, while the dialog is shown and enabled.
    // Only a key pressed while the dialog is shown answers it: the release of a key that was already
    // down when it appeared (the Escape that opened it) is dropped.
    void SetKeyButtons(int defaultId, int cancelId);
    int DefaultButtonId() const { return m_keyButtons[0]; }
    int CancelButtonId() const { return m_keyButtons[1]; }

    int IsDragging() const { return m_dragging; }
    int IsDraggable() const { return m_draggable; }
    void SetKeepClip(int flag) { m_keepClip = flag; }

protected:
    virtual int DrawBackground(Gf2D& g);
    // Enter and Escape for a shown dialog; 1 when a button was pressed.
    int ProcessKeys(InputState& input);

    Vec2 m_dragAnchor;
    int m_dragging = 0;
    int m_draggable = 1;
    int m_keepClip = 0;
    const Sprite* m_picture = nullptr;
    int m_keyButtons[2] = {0, 0};  // Enter, Escape
    int m_heldAtShow[2] = {0, 0};  // the key was down when the dialog appeared
    int m_keysLive = 0;            // the dialog was shown in an earlier input pass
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
