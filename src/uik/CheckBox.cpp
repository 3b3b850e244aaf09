/*
 * The check box shares click tracking with the button, flips its tick on each completed click and
 * sends CheckToggled. The sprite toggle picks a whole picture by tick state and hit-tests by
 * pixels through the shared first-frame helpers. The label only draws its caption and passes input
 * to the base window.
 */
#include "uik/CheckBox.h"

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {

const Sprite* CheckBox::GetNormalPicture() const {
    return m_normal ? m_normal : uikdraw::FindUikSprite("CHECKBOX_001_N");
}
const Sprite* CheckBox::GetDisabledPicture() const {
    return m_disabled ? m_disabled : uikdraw::FindUikSprite("CHECKBOX_001_D");
}

int CheckBox::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    Vec2 click;
    if (TrackClick(*this, fElapsedTime, input, bAcceptAction, vOrigin, m_pressPoint, m_captured, m_pressedInside,
                   click)) {
        // The tick flips before the message, so a listener that reads IsTicked sees the new state.
        m_ticked = !m_ticked;
        SendMessage(uikmsg::CheckToggled, static_cast<intptr_t>(click.x), static_cast<intptr_t>(click.y));
        BringFrameToFront();
    }
    return 1;
}

int CheckBox::DrawContent(Gf2D& g) {
    const Sprite* picture = GetNormalPicture();
    // The disabled picture replaces the normal one only when a sprite resolves for it, whether set
    // or found by name.
    if (!IsEnabled() && GetDisabledPicture()) picture = GetDisabledPicture();
    DrawFrame(g, picture, 0, 0, m_width, m_height, 0.0f, 1);
    // Integer halving: a 15 by 9 box puts both pieces at 7,4.
    const float cx = static_cast<float>(m_width / 2), cy = static_cast<float>(m_height / 2);
    // The action 10 piece is drawn while pressed inside, and the action 9 piece is drawn over it
    // while ticked.
    if (m_pressedInside) uikdraw::DrawPiece(g, picture, 10, cx, cy, 0.0f);
    if (m_ticked) uikdraw::DrawPiece(g, picture, 9, cx, cy, 0.0f);
    return 1;
}

int SpriteToggle::SizeToPicture() { return SizeToFirstFrame(*this, m_unticked); }

int SpriteToggle::SetPositionFromSprite(const Sprite* sprite) { return MoveToFirstFrame(*this, sprite); }

int SpriteToggle::HitTestLocal(Vec2 p) const { return HitFirstFrame(*this, m_unticked, p); }

int SpriteToggle::DrawContent(Gf2D& g) {
    // A null picture for the current state draws nothing, but the caption is still drawn.
    const Sprite* picture = m_ticked ? m_tickedPicture : m_unticked;
    if (picture) uikdraw::DrawPiece(g, picture, 0, 0.0f, 0.0f, m_age);
    const string font = GetEffectiveFontName();
    const string caption = GetCaption();
    // The caption situation follows the tick state: NORMAL when ticked, DISABLE when not. A press
    // inside then draws the pressed picture and a HILIGHT caption on top.
    DrawTextNamed(g, font.c_str(), m_ticked ? "NORMAL" : "DISABLE", caption.c_str(), m_alignment, nullptr);
    if (m_pressedInside) {
        if (m_pressed) uikdraw::DrawPiece(g, m_pressed, 0, 0.0f, 0.0f, m_age);
        DrawTextNamed(g, font.c_str(), "HILIGHT", caption.c_str(), m_alignment, nullptr);
    }
    return 1;
}

int Label::FitToSprite(const Sprite* sprite) {
    Rect r;
    if (!FirstFrameBounds(sprite, r)) return 0;
    // The result of SetPosition is ignored, so the return value reports only the resize.
    SetPosition(static_cast<float>(r.left), static_cast<float>(r.top));
    return SetSize(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
}

int Label::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    return Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
}

int Label::DrawContent(Gf2D& g) {
    const string caption = GetCaption();
    DrawTextNamed(g, GetEffectiveFontName().c_str(), IsEnabled() ? "NORMAL" : "DISABLE", caption.c_str(), m_alignment,
                  nullptr);
    return 1;
}

} // namespace tb
