// The pointer as a game controller moves it: the left stick (with a dead zone and a gentle curve for
// fine aim) or the d-pad give it a speed, and the caller advances it by the time passed. The mouse
// still sets it, so both can be used in turn. Positions are in the logical 640 x 480 screen.
#pragma once

namespace tb {

class PadPointer {
public:
    static constexpr double kDeadZone = 0.2;      // of the stick's travel
    static constexpr double kStickSpeed = 400.0;  // logical pixels per second at full tilt
    static constexpr double kDpadSpeed = 240.0;

    // Stick axes in -1..1 (x right, y down); d-pad directions -1, 0 or 1.
    void SetStick(double x, double y);
    void SetDpad(int dx, int dy);
    // The mouse moved there (or a device went away: then the speeds go back to 0 with Stop).
    void MoveTo(int x, int y);
    void Stop();
    // True while the stick or the d-pad asks for movement.
    bool Moving() const;
    // Moves by dt seconds of the current speed; true when the pointer reached another whole pixel.
    bool Advance(double dt);
    int X() const { return int(m_x); }
    int Y() const { return int(m_y); }

private:
    double m_x = 320.0, m_y = 240.0;
    double m_stickX = 0.0, m_stickY = 0.0;
    int m_dpadX = 0, m_dpadY = 0;
};

} // namespace tb
