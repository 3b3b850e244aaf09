#include "platform/PadPointer.h"

#include <cmath>

namespace tb {

void PadPointer::SetStick(double x, double y) {
    m_stickX = x;
    m_stickY = y;
}

void PadPointer::SetDpad(int dx, int dy) {
    m_dpadX = dx;
    m_dpadY = dy;
}

void PadPointer::MoveTo(int x, int y) {
    m_x = x + 0.5;
    m_y = y + 0.5;
}

void PadPointer::Stop() {
    SetStick(0, 0);
    SetDpad(0, 0);
}

bool PadPointer::Moving() const {
    return m_dpadX != 0 || m_dpadY != 0 || std::hypot(m_stickX, m_stickY) > kDeadZone;
}

bool PadPointer::Advance(double dt) {
    double vx = 0, vy = 0;
    const double tilt = std::hypot(m_stickX, m_stickY);
    if (tilt > kDeadZone) {
        // Past the dead zone the speed grows with the square of the tilt: slow near the centre for
        // aiming, fast at the edge for crossing the screen.
        const double t = std::fmin((tilt - kDeadZone) / (1.0 - kDeadZone), 1.0);
        const double speed = kStickSpeed * t * t;
        vx = m_stickX / tilt * speed;
        vy = m_stickY / tilt * speed;
    }
    vx += m_dpadX * kDpadSpeed;
    vy += m_dpadY * kDpadSpeed;
    const int oldX = X(), oldY = Y();
    m_x = std::fmin(std::fmax(m_x + vx * dt, 0.0), 639.999);
    m_y = std::fmin(std::fmax(m_y + vy * dt, 0.0), 479.999);
    return X() != oldX || Y() != oldY;
}

} // namespace tb
