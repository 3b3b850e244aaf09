// The vertical slide bar: up and down buttons, a track and a draggable thumb; its value counts pixels.
#pragma once

#include "uik/WindowContainerCS.h"

namespace tb {

class Button;

class SlideBar : public WindowContainerCS {
public:
    // Children: up button 0x20001, track 0x10001, thumb 0x20003 (hidden until there is a range),
    // down button 0x20002, each with the slide bar as listener.
    SlideBar();

    // Also repositions the thumb; the value is kept within 0..maximum.
    int SetMaximum(int maximum);
    int GetMaximum() const { return m_maximum; }
    int GetValue() const { return m_value; }
    int SetValue(int value);
    // Lays the parts out over the bar's height: buttons at both ends, the track between.
    int SetSize(float width, float height) override;

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    // The parts are placed relative to the bar, so the bar moves the drawing origin.
    int BeginDraw(Gf2D& g) override;
    int EndDraw(Gf2D& g) override;

    Button* UpButton() const { return m_up; }
    Button* DownButton() const { return m_down; }
    Button* Thumb() const { return m_thumb; }
    Window* Track() const { return m_track; }

private:
    void PlaceThumb();
    void Step(int delta, int* bAcceptAction);

    Button* m_up = nullptr;
    Window* m_track = nullptr;
    Button* m_thumb = nullptr;
    Button* m_down = nullptr;
    int m_maximum = 0;
    int m_value = 0;
    int m_held = 0;
    int m_dragging = 0;
    int m_dragOffset = 0;
    float m_repeatTimer = 0.0f;
    int m_heldPart = 0; // 1 up, 2 down, 3 track
    Vec2 m_lastPoint;
};

} // namespace tb
