// The clickable button (three nine-piece pictures, mouse capture from press to release) and the
// sprite button that draws whole pictures and hit-tests them pixel by pixel.
#pragma once

#include "uik/Window.h"

namespace tb {

class Button : public Window {
public:
    Button();

    // A null picture means the UIK collection's "BUTTON_001_N" / "_H" / "_P".
    virtual int SetNormalPicture(const Sprite* sprite) { m_normal = sprite; return 1; }
    virtual int SetHilightPicture(const Sprite* sprite) { m_hilight = sprite; return 1; }
    virtual int SetPressedPicture(const Sprite* sprite) { m_pressed = sprite; return 1; }
    virtual const Sprite* GetNormalPicture() const;
    virtual const Sprite* GetHilightPicture() const;
    virtual const Sprite* GetPressedPicture() const;
    virtual Vec2 GetPressOffset() const { return m_pressOffset; }
    virtual int SetPressOffset(Vec2 offset) { m_pressOffset = offset; return 1; }

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int BeginDraw(Gf2D& g) override;
    int EndDraw(Gf2D& g) override;
    int DrawContent(Gf2D& g) override;

    int IsCaptured() const { return m_captured; }
    int IsPressedInside() const { return m_pressedInside; }
    void SetKeepPictureStill(int flag) { m_keepPictureStill = flag; }
    // The font situation of the caption in the current state.
    virtual const char* CaptionSituation() const;

protected:
    Vec2 m_pressPoint;
    int m_captured = 0;
    int m_pressedInside = 0;
    const Sprite* m_normal = nullptr;
    const Sprite* m_hilight = nullptr;
    const Sprite* m_pressed = nullptr;
    int m_keepPictureStill = 1;
    Vec2 m_pressOffset{1.0f, 1.0f};
};

class SpriteButton : public Button {
public:
    // The window's size becomes the bounds of the normal picture's first frame.
    virtual int SizeToPicture();
    // The window's position becomes the top-left of the sprite's first frame.
    virtual int SetPositionFromSprite(const Sprite* sprite);

    int HitTestLocal(Vec2 localPoint) const override;
    int BeginDraw(Gf2D& g) override;
    int DrawContent(Gf2D& g) override;
    const char* CaptionSituation() const override;
};

// Input of a clickable widget, shared by the button and the check box. A hidden widget does
// nothing; a disabled one drops its capture and gets only the window's own input handling, as
// does input another widget already accepted. Then mouse capture runs from press to release: a
// press inside captures (pressPoint), the pointer inside while captured sets pressedInside, a
// release inside completes a click (returns 1 with its point), a release outside lets go.
// Captured input is marked accepted.
int TrackClick(Window& window, float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin,
               Vec2& pressPoint, int& captured, int& pressedInside, Vec2& clickPoint);

// The bounds of a sprite's first frame (action 0 at time 0); 0 without a sprite or bounds.
int FirstFrameBounds(const Sprite* sprite, Rect& bounds);
// Sizing, placing and hit-testing by a sprite's first frame, shared by the sprite button and the
// sprite toggle: the window takes the bounds' size / top-left (0 without bounds); a point hits
// the sprite's pixels, or the window's own rectangle when there is no sprite.
int SizeToFirstFrame(Window& window, const Sprite* sprite);
int MoveToFirstFrame(Window& window, const Sprite* sprite);
int HitFirstFrame(const Window& window, const Sprite* sprite, Vec2 localPoint);

} // namespace tb
