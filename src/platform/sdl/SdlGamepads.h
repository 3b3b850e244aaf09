// Game controllers through SDL's game controller interface, opened and closed as they are plugged in
// and out. They drive the game through the same events as the mouse and keyboard:
//   left stick or d-pad   moves the pointer (in play the dragon turns towards it)
//   A                     left button at the pointer (click, fire)
//   B                     right button at the pointer (swap the marbles)
//   X                     Space (jump to the next shooter position)
//   Start                 Escape (the in-game menu)
#pragma once

#include <SDL.h>

#include <unordered_map>

#include "platform/PadPointer.h"
#include "platform/Platform.h"

namespace tb {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads() { Stop(); }
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller support (without it there are simply no controllers); controllers
    // already plugged in arrive as device-added events.
    void Start();
    void Stop();

    // True for an SDL event about controllers (taken here); out is then the game's event when
    // `produced` is set.
    bool Take(const SDL_Event& e, PlatformEvent& out, bool& produced);
    // The mouse moved to a logical point: the pointer continues from there.
    void MouseAt(int x, int y) { m_pointer.MoveTo(x, y); }
    // The pointer's movement by stick or d-pad since the last call: true with a MouseMove in out
    // when it reached another pixel. Called when no other event is pending.
    bool Motion(PlatformEvent& out);

private:
    PlatformEvent AtPointer(PlatformEvent::Type type) const;

    bool m_started = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> m_open;
    PadPointer m_pointer;
    double m_lastMotion = -1.0;
    double m_stickX = 0.0, m_stickY = 0.0; // the left stick of the controller moved last
    int m_dpadX[2] = {0, 0}; // left and right held
    int m_dpadY[2] = {0, 0}; // up and down held
};

} // namespace tb
