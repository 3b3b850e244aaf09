/*
 * A slide bar made of four child windows (up and down buttons, a track and a thumb) keeps a value
 * in 0..maximum and places the thumb along the track in proportion to it. Presses on the buttons
 * or the track step the value while held, and dragging the thumb sets the value from its position.
 * Changes reach the listener as SlideUp, SlideDown or SlideDrag messages.
 */
#include "uik/SlideBar.h"

#include <algorithm>

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {
namespace {

// The slide bar's track: a nine-piece frame, "SLIDEBAR_001_N" or "SLIDEBAR_001_D" when disabled.
class SlideTrack : public Window {
public:
    int DrawContent(Gf2D& g) override {
        const Sprite* picture = uikdraw::FindUikSprite(IsEnabled() ? "SLIDEBAR_001_N" : "SLIDEBAR_001_D");
        DrawFrame(g, picture, 0, 0, m_width, m_height, 0.0f, 1);
        return 1;
    }
};

} // namespace

SlideBar::SlideBar() {
    m_up = new Button();
    m_up->SetId(0x20001);
    m_track = new SlideTrack();
    m_track->SetId(0x10001);
    m_thumb = new Button();
    m_thumb->SetId(0x20003);
    // The thumb stays hidden until SetMaximum gives a range above 0.
    m_thumb->SetVisible(0);
    m_down = new Button();
    m_down->SetId(0x20002);
    for (Window* part : {static_cast<Window*>(m_up), m_track, static_cast<Window*>(m_thumb), static_cast<Window*>(m_down)}) {
        part->SetListener(this);
        AddChild(part);
    }
    SetSize(20.0f, 140.0f);
}

int SlideBar::SetSize(float width, float height) {
    Window::SetSize(width, height);
    const float w = static_cast<float>(m_width);
    // Layout uses at least 40 px so the two 20 px buttons never overlap. At 140, the track starts
    // 20 down and is 100 px tall, and the down button sits at 120.
    const float h = static_cast<float>(std::max(m_height, 40));
    m_up->SetPosition(0.0f, 0.0f);
    m_up->SetSize(w, 20.0f);
    m_track->SetPosition(0.0f, 20.0f);
    m_track->SetSize(w, h - 40.0f);
    m_thumb->SetSize(w, 10.0f);
    m_down->SetPosition(0.0f, h - 20.0f);
    m_down->SetSize(w, 20.0f);
    PlaceThumb();
    return 1;
}

int SlideBar::SetMaximum(int maximum) {
    m_maximum = std::max(0, maximum);
    // A negative maximum becomes 0, and the value is pulled into the new range.
    m_value = std::clamp(m_value, 0, m_maximum);
    m_thumb->SetVisible(m_maximum > 0);
    PlaceThumb();
    return 1;
}

int SlideBar::SetValue(int value) {
    m_value = std::clamp(value, 0, m_maximum);
    PlaceThumb();
    return 1;
}

void SlideBar::PlaceThumb() {
    const Rect track = m_track->GetRect();
    const int travel = (track.bottom - track.top) - static_cast<int>(m_thumb->GetSize().y);
    int y = track.top;
    // Integer proportion: a 100 px track with the 10 px thumb leaves 90 px of travel, so value 8
    // of 16 puts the thumb at the track top + 720 / 16 = top + 45.
    if (m_maximum > 0 && travel > 0) y += m_value * travel / m_maximum;
    m_thumb->SetPosition(0.0f, static_cast<float>(y));
}

void SlideBar::Step(int delta, int* bAcceptAction) {
    m_value = std::clamp(m_value + delta, 0, m_maximum);
    PlaceThumb();
    *bAcceptAction = 1;
    // While a part is held this runs every frame, but messages go out at most once per 0.1 s of
    // accumulated time. The value keeps moving between them.
    if (m_repeatTimer > 0.1f) {
        m_repeatTimer = 0.0f;
        SendMessage(delta < 0 ? uikmsg::SlideUp : uikmsg::SlideDown, static_cast<intptr_t>(m_lastPoint.x),
                    static_cast<intptr_t>(m_lastPoint.y));
        BringFrameToFront();
    }
}

int SlideBar::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    m_repeatTimer += fElapsedTime;
    // Only acceptance before this call cancels holding; the children's own handling inside the
    // base call does not.
    const int accepted = *bAcceptAction;
    const int result = WindowContainerCS::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
    if (!IsEnabled() || accepted) {
        m_held = m_dragging = 0;
        return result;
    }
    Vec2 point;
    // The last pointer position is kept, so a held button keeps stepping while the mouse is still.
    if (PendingPoint(input, vOrigin, point)) m_lastPoint = point;
    const int overUp = m_up->HitTest(m_lastPoint);
    const int overDown = m_down->HitTest(m_lastPoint);
    const int overThumb = m_thumb->OwnVisible() && m_thumb->HitTest(m_lastPoint);
    const int overTrack = m_track->HitTest(m_lastPoint);
    if (overUp || overDown || overThumb || overTrack) {
        if (input.LeftDown()) {
            m_held = 1;
            // 1 is the up button, 2 the down button, and 3 the thumb or the track.
            m_heldPart = overUp ? 1 : overDown ? 2 : 3;
            if (overThumb) {
                m_dragging = 1;
                // This is the grab point inside the thumb, so dragging does not make the thumb
                // jump to the pointer.
                m_dragOffset = static_cast<int>(m_thumb->ScreenToLocal(m_lastPoint).y);
            }
        }
    }
    if (input.LeftUp()) {
        // The release ends holding and dragging wherever it happens.
        if (m_dragging) *bAcceptAction = 1;
        m_held = 0;
        m_dragging = 0;
    }
    if (m_dragging) {
        const Rect track = m_track->GetRect();
        const int thumbHeight = static_cast<int>(m_thumb->GetSize().y);
        const int travel = (track.bottom - track.top) - thumbHeight;
        const Vec2 local = ScreenToLocal(m_lastPoint);
        const int y = std::clamp(static_cast<int>(local.y) - m_dragOffset, track.top, track.top + std::max(travel, 0));
        m_thumb->SetPosition(0.0f, static_cast<float>(y));
        // Rounded to nearest: 90 px of travel, maximum 16 and the thumb 50 px down give (800 + 45)
        // / 90 = 9. The thumb keeps its dragged position rather than snapping to the value.
        m_value = travel > 0 ? ((y - track.top) * m_maximum + travel / 2) / travel : 0;
        *bAcceptAction = 1;
        SendMessage(uikmsg::SlideDrag, static_cast<intptr_t>(m_lastPoint.x), static_cast<intptr_t>(m_lastPoint.y));
    } else if (m_held) {
        if (m_heldPart == 1 && overUp) {
            Step(-1, bAcceptAction);
        } else if (m_heldPart == 2 && overDown) {
            Step(1, bAcceptAction);
        } else if (m_heldPart == 3 && overTrack && !overThumb) {
            const Rect thumb = m_thumb->GetRect();
            const float centre = static_cast<float>(thumb.top + thumb.bottom) * 0.5f;
            const Vec2 local = ScreenToLocal(m_lastPoint);
            // The value steps toward the pointer each frame until the thumb reaches it; over the
            // thumb the steps stop.
            if (local.y < centre) Step(-1, bAcceptAction);
            else Step(1, bAcceptAction);
        }
    }
    return result;
}

int SlideBar::BeginDraw(Gf2D& g) {
    // Parts draw relative to the bar. EndDraw pops this state.
    uikdraw::PushState(g);
    uikdraw::Translate(g, static_cast<float>(m_x), static_cast<float>(m_y));
    return 1;
}

int SlideBar::EndDraw(Gf2D& g) {
    uikdraw::PopState(g);
    return 1;
}

} // namespace tb
