/*
 * Turns SDL game-controller events into the game's own pointer, button and key events. Take opens
 * each controller on its added event, keyed by joystick instance id, and closes it on removal,
 * letting go of any held stick and d-pad input. Left-stick and d-pad changes steer a shared
 * PadPointer, A and B become left and right button events at that pointer, and X and Start become
 * Space and Escape keys. Motion is polled separately and advances the pointer by the elapsed time.
 * Start must come before controller events arrive, and Stop closes every open controller and
 * resets the pointer.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <chrono>

#include "platform/Keys.h"

namespace tb {
namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Maps SDL's uneven axis range onto -1 to 1: -32768 gives -1.0, 32767 gives 1.0 and 0 gives 0.0.
double AxisValue(Sint16 value) { return value < 0 ? value / 32768.0 : value / 32767.0; }

} // namespace

void SdlGamepads::Start() {
    // m_started stays false when the init fails, so a later Start retries and Stop never quits a
    // subsystem that did not start.
    if (!m_started) m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlGamepads::Stop() {
    for (auto& entry : m_open) SDL_GameControllerClose(entry.second);
    m_open.clear();
    m_pointer.Stop();
    m_stickX = m_stickY = 0.0;
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_started = false;
}

PlatformEvent SdlGamepads::AtPointer(PlatformEvent::Type type) const {
    PlatformEvent e;
    e.type = type;
    e.x = m_pointer.X();
    e.y = m_pointer.Y();
    return e;
}

bool SdlGamepads::Take(const SDL_Event& e, PlatformEvent& out, bool& produced) {
    produced = false;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // On an added event `which` is a device index, while removal events carry the instance id,
        // which is why the map is keyed by the instance id read from the opened joystick.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A second added event for a controller already in the map closes the new handle, so
            // each id keeps exactly one open handle.
            if (m_open.count(id)) SDL_GameControllerClose(pad); // already open
            else m_open[id] = pad;
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A removal for an id that is not in the map changes nothing.
        if (auto it = m_open.find(e.cdevice.which); it != m_open.end()) {
            SDL_GameControllerClose(it->second);
            m_open.erase(it);
            // Whatever it held is let go.
            m_pointer.Stop();
            m_stickX = m_stickY = 0.0;
            m_dpadX[0] = m_dpadX[1] = m_dpadY[0] = m_dpadY[1] = 0;
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // The stick values are shared by all controllers, so the controller moved last sets both.
        // Other axes are taken without effect.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) m_stickX = AxisValue(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) m_stickY = AxisValue(e.caxis.value);
        else return true;
        m_pointer.SetStick(m_stickX, m_stickY);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Reset here so that the d-pad cases leave the type at None, which makes `produced` false
        // below.
        out = PlatformEvent{};
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = AtPointer(down ? PlatformEvent::LButtonDown : PlatformEvent::LButtonUp);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            out = AtPointer(down ? PlatformEvent::RButtonDown : PlatformEvent::RButtonUp);
            break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_START:
            out = PlatformEvent{down ? PlatformEvent::KeyDown : PlatformEvent::KeyUp};
            out.key = e.cbutton.button == SDL_CONTROLLER_BUTTON_X ? vk::SPACE : vk::ESCAPE;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: m_dpadX[0] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: m_dpadX[1] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: m_dpadY[0] = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: m_dpadY[1] = down; break;
        default: return true;
        }
        // Each direction is its pressed side minus the opposite side: left alone held gives -1,
        // and both held give 0.
        m_pointer.SetDpad(m_dpadX[1] - m_dpadX[0], m_dpadY[1] - m_dpadY[0]);
        produced = out.type != PlatformEvent::None;
        return true;
    }
    default:
        return false;
    }
}

bool SdlGamepads::Motion(PlatformEvent& out) {
    // Resetting the clock while idle keeps the time spent idle from counting as one long step when
    // movement resumes.
    if (!m_pointer.Moving()) {
        m_lastMotion = -1.0;
        return false;
    }
    const double now = Now();
    // The first call only starts the clock, so a long pause before it is not a jump.
    const double dt = m_lastMotion < 0.0 ? 0.0 : std::min(now - m_lastMotion, 0.05);
    m_lastMotion = now;
    // The clock has already moved on, so small steps that stay within one pixel add no event and
    // are not counted again.
    if (!m_pointer.Advance(dt)) return false;
    out = AtPointer(PlatformEvent::MouseMove);
    return true;
}

} // namespace tb
