/*
 * The button draws a nine-piece frame picked by its press and hover state. It follows the mouse
 * through TrackClick and sends ButtonClick with the release point when a click completes. The
 * sprite button reuses this tracking but draws whole sprite frames and hit-tests by pixels through
 * the shared first-frame helpers. Pictures resolve lazily, so a null falls back to a named UIK
 * sprite when drawing.
 */
#include "uik/Button.h"

#include "input/InputState.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {

Button::Button() = default;

// Each getter looks up the named default on every call, so setting a picture back to null restores
// the default.
const Sprite* Button::GetNormalPicture() const { return m_normal ? m_normal : uikdraw::FindUikSprite("BUTTON_001_N"); }
const Sprite* Button::GetHilightPicture() const {
    return m_hilight ? m_hilight : uikdraw::FindUikSprite("BUTTON_001_H");
}
const Sprite* Button::GetPressedPicture() const {
    return m_pressed ? m_pressed : uikdraw::FindUikSprite("BUTTON_001_P");
}

int TrackClick(Window& window, float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin,
               Vec2& pressPoint, int& captured, int& pressedInside, Vec2& clickPoint) {
    if (!window.IsVisible()) return 0;
    // Clearing capture here means a button disabled in mid-press cannot complete that click after
    // it is enabled again.
    if (!window.IsEnabled()) {
        captured = 0;
        pressedInside = 0;
    }
    // The qualified call runs the base window's own input handling without re-entering a derived
    // ProcessInput override.
    window.Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction || !window.IsEnabled()) return 0;
    int clicked = 0;
    Vec2 point;
    if (Window::PendingPoint(input, vOrigin, point)) {
        if (window.HitTest(point)) {
            // A press and release in the same frame sets capture here and clears it just below, so
            // it still counts as a click.
            if (input.LeftDown()) {
                pressPoint = point;
                captured = 1;
                *bAcceptAction = 1;
            }
            if (captured) {
                pressedInside = 1;
                if (input.LeftUp()) {
                    captured = 0;
                    *bAcceptAction = 1;
                    clicked = 1;
                    clickPoint = point;
                    pressedInside = 0;
                }
                if (input.Moved()) *bAcceptAction = 1;
            }
        } else if (captured) {
            if (input.LeftUp()) captured = 0;
            if (input.Moved()) *bAcceptAction = 1;
            pressedInside = 0;
        }
    }
    // Marking captured input as accepted keeps other widgets from acting on the pointer until the
    // release, even while it is outside.
    if (captured) *bAcceptAction = 1;
    return clicked;
}

int Button::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    Vec2 click;
    if (TrackClick(*this, fElapsedTime, input, bAcceptAction, vOrigin, m_pressPoint, m_captured, m_pressedInside,
                   click)) {
        // The coordinates are truncated for the message parameters; for example, 12.7 becomes 12.
        SendMessage(uikmsg::ButtonClick, static_cast<intptr_t>(click.x), static_cast<intptr_t>(click.y));
        BringFrameToFront();
    }
    // Returns 1 whether or not a click happened.
    return 1;
}

int Button::BeginDraw(Gf2D& g) {
    Window::BeginDraw(g);
    // While the pointer is pressed inside, everything drawn after this point shifts by the press
    // offset, which is (1,1) by default.
    if (m_pressedInside) uikdraw::Translate(g, m_pressOffset.x, m_pressOffset.y);
    return 1;
}

int Button::EndDraw(Gf2D& g) { return Window::EndDraw(g); }

const char* Button::CaptionSituation() const {
    if (!IsEnabled()) return "DISABLE";
    return m_mouseOver ? "HILIGHT" : "NORMAL";
}

int Button::DrawContent(Gf2D& g) {
    if (m_pressedInside) {
        // Keeping the picture still undoes the shift for the frame only, so just the caption
        // appears to sink.
        if (m_keepPictureStill) {
            uikdraw::PushState(g);
            uikdraw::Translate(g, -m_pressOffset.x, -m_pressOffset.y);
            DrawFrame(g, GetPressedPicture(), 0, 0, m_width, m_height, 0.0f, 1);
            uikdraw::PopState(g);
        } else {
            DrawFrame(g, GetPressedPicture(), 0, 0, m_width, m_height, 0.0f, 1);
        }
    } else {
        const Sprite* picture = (m_mouseOver && IsEnabled()) ? GetHilightPicture() : GetNormalPicture();
        DrawFrame(g, picture, 0, 0, m_width, m_height, 0.0f, 1);
    }
    const string caption = GetCaption();
    DrawTextNamed(g, GetEffectiveFontName().c_str(), CaptionSituation(), caption.c_str(), m_alignment, nullptr);
    return 1;
}

int FirstFrameBounds(const Sprite* sprite, Rect& bounds) {
    if (!sprite) return 0;
    return uikdraw::PieceBounds(sprite, 0, 0.0f, bounds);
}

int SizeToFirstFrame(Window& window, const Sprite* sprite) {
    Rect r;
    if (!FirstFrameBounds(sprite, r)) return 0;
    return window.SetSize(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
}

int MoveToFirstFrame(Window& window, const Sprite* sprite) {
    Rect r;
    if (!FirstFrameBounds(sprite, r)) return 0;
    return window.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top));
}

int HitFirstFrame(const Window& window, const Sprite* sprite, Vec2 localPoint) {
    if (sprite) return uikdraw::PieceHit(sprite, 0, localPoint, 0.0f);
    // Calling the base version by name keeps an override such as SpriteButton::HitTestLocal, which
    // calls this helper, from recursing.
    return window.Window::HitTestLocal(localPoint);
}

int SpriteButton::SizeToPicture() { return SizeToFirstFrame(*this, m_normal); }

int SpriteButton::SetPositionFromSprite(const Sprite* sprite) { return MoveToFirstFrame(*this, sprite); }

int SpriteButton::HitTestLocal(Vec2 p) const { return HitFirstFrame(*this, m_normal, p); }

int SpriteButton::BeginDraw(Gf2D& g) {
    Window::BeginDraw(g);
    uikdraw::ResetClip(g);
    if (m_pressedInside) uikdraw::Translate(g, m_pressOffset.x, m_pressOffset.y);
    return 1;
}

const char* SpriteButton::CaptionSituation() const {
    if (!IsEnabled()) return "DISABLE";
    return m_mouseOver ? "NORMAL" : "HILIGHT";
}

int SpriteButton::DrawContent(Gf2D& g) {
    const Sprite* picture = nullptr;
    // The pressed picture falls back to the normal one. The hilight picture is used only when it
    // is set, the button is enabled and the pointer is over it.
    if (m_pressedInside) picture = m_pressed ? m_pressed : m_normal;
    else if (m_mouseOver && IsEnabled() && m_hilight) picture = m_hilight;
    else picture = m_normal;
    // With no picture at all, only the caption is drawn.
    if (picture) {
        if (m_pressedInside && m_keepPictureStill) {
            // Draws the first frame of action 0 at the window's age; the negative offset cancels
            // the press shift from BeginDraw.
            uikdraw::DrawPiece(g, picture, 0, -m_pressOffset.x, -m_pressOffset.y, m_age);
        } else {
            uikdraw::DrawPiece(g, picture, 0, 0.0f, 0.0f, m_age);
        }
    }
    const string caption = GetCaption();
    DrawTextNamed(g, GetEffectiveFontName().c_str(), CaptionSituation(), caption.c_str(), m_alignment, nullptr);
    return 1;
}

} // namespace tb
