/*
 * Each input pass checks the keyboard answers first, then the children's input, then the dialog's
 * own dragging. A press on the dialog's area starts a drag that follows the pointer until any
 * release. The key handling needs one visible pass to arm, and hiding the dialog disarms it.
 * Drawing puts the background picture under the children.
 */
#include "uik/Dialog.h"

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {

Dialog::Dialog() { m_raiseOnClick = 1; }

const Sprite* Dialog::GetPicture() const { return m_picture ? m_picture : uikdraw::FindUikSprite("DIALOG_001"); }

int Dialog::SetDraggable(int flag) {
    m_draggable = flag ? 1 : 0;
    // Turning dragging off also ends a drag already in progress.
    if (!m_draggable) m_dragging = 0;
    return 1;
}

void Dialog::SetKeyButtons(int defaultId, int cancelId) {
    m_keyButtons[0] = defaultId;
    m_keyButtons[1] = cancelId;
}

int Dialog::ProcessKeys(InputState& input) {
    static const int kSlots[2] = {KeyIndex::Return, KeyIndex::Escape};
    if (!m_keysLive) {
        // Just shown: a release already waiting is stale, and a key still held started elsewhere.
        m_keysLive = 1;
        for (int k = 0; k < 2; ++k) {
            if (!m_keyButtons[k]) continue;
            input.TakeKeyRelease(kSlots[k]);
            m_heldAtShow[k] = input.KeyDown(kSlots[k]);
        }
        // The arming pass answers nothing, even for a key released during it.
        return 0;
    }
    for (int k = 0; k < 2; ++k) {
        if (!m_keyButtons[k] || !input.TakeKeyRelease(kSlots[k])) continue;
        // Only the first release after showing is dropped; after that the key answers normally.
        if (m_heldAtShow[k]) {
            m_heldAtShow[k] = 0;
            continue;
        }
        for (size_t i = 0; i < ChildCount(); ++i) {
            auto* button = dynamic_cast<Button*>(ChildAt(i));
            // The first visible, enabled child Button with the id answers. A hidden or disabled
            // match is skipped, so a later child with the same id may answer instead.
            if (!button || button->GetId() != m_keyButtons[k] || !button->IsVisible() || !button->IsEnabled()) continue;
            const Rect r = button->GetRect();
            // Uses the centre in screen space, as a click would report it; for example, a rect
            // from 10 to 50 across and 20 to 40 down gives local 30,30 before conversion.
            const Vec2 centre = LocalToScreen(Vec2(static_cast<float>(r.left + r.right) * 0.5f,
                                                   static_cast<float>(r.top + r.bottom) * 0.5f));
            // The listener may hide this dialog or show another: one answer per pass.
            button->SendMessage(uikmsg::ButtonClick, static_cast<intptr_t>(centre.x), static_cast<intptr_t>(centre.y));
            return 1;
        }
    }
    return 0;
}

int Dialog::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    // Hiding or disabling the dialog ends any drag.
    if (!IsVisible() || !IsEnabled()) m_dragging = 0;
    if (!IsVisible()) {
        m_keysLive = 0;
        return 1;
    }
    // A key answer ends the pass before the children or the dragging code see the input.
    if (IsEnabled() && ProcessKeys(input)) return 1;
    if (!m_dragging) {
        const int result = WindowContainerCS::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
        // If a child accepted the input, or the container returned 0, the pass ends here, so a
        // press on a child never starts a drag.
        if (*bAcceptAction || !result) return result;
    } else {
        // While dragging, the children get no input, and the dialog's age is advanced here.
        m_age += fElapsedTime;
    }
    Vec2 point;
    const int pending = PendingPoint(input, vOrigin, point);
    if (m_dragging && m_draggable) {
        *bAcceptAction = 1;
        if (pending) {
            // Moves by the pointer's travel since the last anchor. For example, a dialog at
            // 100,100 with anchor 5,5 and pointer 8,6 moves to 103,101.
            SetPosition(static_cast<float>(m_x) + point.x - m_dragAnchor.x,
                        static_cast<float>(m_y) + point.y - m_dragAnchor.y);
            m_dragAnchor = point;
        }
        // A release ends the drag wherever it happens, so the dialog never stays stuck to the mouse.
        if (input.LeftUp()) m_dragging = 0;
    }
    if (pending && HitTest(point)) {
        if (m_draggable) {
            // A press with no release in the same frame starts a drag; DialogGrab is sent and the
            // dialog raised first.
            if (input.LeftDown() && !m_dragging && !input.LeftUp()) {
                SendMessage(uikmsg::DialogGrab, static_cast<intptr_t>(point.x), static_cast<intptr_t>(point.y));
                BringToFront();
                m_dragging = 1;
                m_dragAnchor = point;
            } else if (input.LeftDown() && !m_dragging) {
                // Press and release in the same frame: a click on the dialog, no drag.
                SendMessage(uikmsg::DialogGrab, static_cast<intptr_t>(point.x), static_cast<intptr_t>(point.y));
                BringToFront();
            }
            // A release inside stops the drag here too, unless it came with a press in the same
            // frame.
            if (input.LeftUp() && !input.LeftDown()) m_dragging = 0;
        }
        *bAcceptAction = 1;
    }
    return 1;
}

int Dialog::BeginDraw(Gf2D& g) {
    Window::BeginDraw(g);
    // Keep-clip keeps the clip the base BeginDraw set up; otherwise the clip is reset.
    if (!m_keepClip) uikdraw::ResetClip(g);
    return 1;
}

int Dialog::EndDraw(Gf2D& g) { return Window::EndDraw(g); }

int Dialog::DrawBackground(Gf2D& g) { return DrawFrame(g, GetPicture(), 0, 0, m_width, m_height, 0.0f, 1); }

int Dialog::DrawContent(Gf2D& g) {
    DrawBackground(g);
    // The background is drawn before the children so they appear on top of it.
    return WindowContainerCS::DrawContent(g);
}

int SpriteDialog::HitTestLocal(Vec2 p) const {
    // Hit-tests the pixels of the picture's first frame; without a picture, the plain rectangle is
    // used.
    if (m_picture) return uikdraw::PieceHit(m_picture, 0, p, 0.0f);
    return Window::HitTestLocal(p);
}

int SpriteDialog::SetPositionFromSprite(const Sprite* sprite) {
    Rect r;
    if (!FirstFrameBounds(sprite, r)) return 0;
    return SetPosition(static_cast<float>(r.left), static_cast<float>(r.top));
}

int SpriteDialog::DrawBackground(Gf2D& g) {
    // Uses m_picture directly with no named fallback, so with no picture set there is no
    // background.
    if (m_picture) uikdraw::DrawPiece(g, m_picture, 0, 0.0f, 0.0f, m_age);
    return 1;
}

} // namespace tb
