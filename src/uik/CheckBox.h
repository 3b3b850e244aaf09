// The check box (a framed box ticked and unticked by clicks), the sprite toggle drawn with whole
// pictures, and the label that only reports mouse messages.
#pragma once

#include "uik/Window.h"

namespace tb {

class CheckBox : public Window {
public:
    // A null picture means "CHECKBOX_001_N" / "CHECKBOX_001_D".
    int SetNormalPicture(const Sprite* sprite) { m_normal = sprite; return 1; }
    int SetDisabledPicture(const Sprite* sprite) { m_disabled = sprite; return 1; }
    const Sprite* GetNormalPicture() const;
    const Sprite* GetDisabledPicture() const;

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int DrawContent(Gf2D& g) override;

    int IsTicked() const { return m_ticked; }
    void SetTicked(int ticked) { m_ticked = ticked ? 1 : 0; }
    int IsPressedInside() const { return m_pressedInside; }

protected:
    const Sprite* m_normal = nullptr;
    const Sprite* m_disabled = nullptr;
    Vec2 m_pressPoint;
    int m_captured = 0;
    int m_pressedInside = 0;
    int m_ticked = 0;
};

class SpriteToggle : public CheckBox {
public:
    // The window's size becomes the bounds of the unticked picture's first frame.
    virtual int SizeToPicture();
    virtual int SetPositionFromSprite(const Sprite* sprite);
    virtual int SetUntickedPicture(const Sprite* sprite) { m_unticked = sprite; return 1; }
    virtual int SetPressedPicture(const Sprite* sprite) { m_pressed = sprite; return 1; }
    virtual int SetTickedPicture(const Sprite* sprite) { m_tickedPicture = sprite; return 1; }
    virtual const Sprite* GetUntickedPicture() const { return m_unticked; }
    virtual const Sprite* GetPressedPicture() const { return m_pressed; }
    virtual const Sprite* GetTickedPicture() const { return m_tickedPicture; }

    int DrawContent(Gf2D& g) override;
    int HitTestLocal(Vec2 localPoint) const override;

private:
    const Sprite* m_unticked = nullptr;
    const Sprite* m_pressed = nullptr;
    const Sprite* m_tickedPicture = nullptr;
};

class Label : public Window {
public:
    // Position and size from the sprite's first frame; 0 without a sprite.
    virtual int FitToSprite(const Sprite* sprite);
    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int DrawContent(Gf2D& g) override;
};

} // namespace tb
