/*
 * Builds SDL input events and pushes them onto SDL's queue as if they came from a user, addressed
 * to the window with the highest live id. It can also resize that window and read its shape. It
 * drives one virtual game controller kept in file-level state: PlugPad must come before the button
 * and axis calls, and UnplugPad releases it. The event functions return false when SDL's event
 * subsystem is not initialised or the push does not succeed.
 */
#include "platform/sdl/SdlEventSynth.h"

#include <SDL.h>

#include <cstring>

namespace tb::sdlsynth {
namespace {

// The most recently created window: pushed mouse events must name it to be scaled by its renderer.
Uint32 NewestWindowId() {
    Uint32 found = 0;
    // Scans ids 1..4095 and keeps the highest one with a live window; 0 when there is none.
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_GetWindowFromID(id)) found = id;
    return found;
}

bool Running() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

} // namespace

bool Key(const char* keyName, bool down, int mods, bool repeat) {
    if (!Running()) return false;
    const SDL_Keycode sym = SDL_GetKeyFromName(keyName);
    // An unknown key name pushes nothing.
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Event e;
    // Zeroed so the fields not set here are 0.
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = NewestWindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    Uint16 mod = 0;
    // Each modifier flag maps to the left-hand key.
    if (mods & kShift) mod |= KMOD_LSHIFT;
    if (mods & kCtrl) mod |= KMOD_LCTRL;
    if (mods & kAlt) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    // SDL_PushEvent returns 1 only when the event was queued; a filtered or failed push gives
    // false.
    return SDL_PushEvent(&e) == 1;
}

bool Text(const char* utf8) {
    // Text of sizeof(text) bytes or more is rejected, so the strcpy below keeps its terminating
    // NUL inside SDL's fixed buffer.
    if (!Running() || !utf8 || std::strlen(utf8) >= sizeof(SDL_TextInputEvent::text)) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = NewestWindowId();
    std::strcpy(e.text.text, utf8);
    return SDL_PushEvent(&e) == 1;
}

bool MouseButton(int button, bool down, int x, int y) {
    if (!Running()) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = NewestWindowId();
    e.button.button = Uint8(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return SDL_PushEvent(&e) == 1;
}

bool MouseMove(int x, int y) {
    if (!Running()) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = NewestWindowId();
    e.motion.x = x;
    e.motion.y = y;
    return SDL_PushEvent(&e) == 1;
}

bool ResizeWindow(int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(NewestWindowId());
    if (!window) return false;
    // Returns true whether or not the window manager applies the size.
    SDL_SetWindowSize(window, width, height);
    return true;
}

bool WindowShape(bool& fullScreen, int& width, int& height) {
    SDL_Window* window = SDL_GetWindowFromID(NewestWindowId());
    if (!window) return false;
    // Both bits of SDL_WINDOW_FULLSCREEN_DESKTOP must be set, so exclusive full screen alone reads
    // as false.
    fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_GetWindowSize(window, &width, &height);
    return true;
}

namespace {
// -1 and null mean no pad is plugged.
int g_padDevice = -1;
SDL_Joystick* g_pad = nullptr;
} // namespace

bool PlugPad() {
    // Only one pad at a time, and the joystick subsystem must already be initialised.
    if (g_pad || !SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The virtual device gets the full game-controller axis and button counts, so every SDL
    // controller axis and button index can be set.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    g_padDevice = SDL_JoystickAttachVirtualEx(&desc);
    if (g_padDevice < 0) return false;
    g_pad = SDL_JoystickOpen(g_padDevice);
    return g_pad != nullptr;
}

bool PadButtonState(int button, bool down) {
    return g_pad && SDL_JoystickSetVirtualButton(g_pad, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool PadAxisValue(int axis, int value) {
    return g_pad && SDL_JoystickSetVirtualAxis(g_pad, axis, Sint16(value)) == 0;
}

bool UnplugPad() {
    if (!g_pad) return false;
    // The joystick is closed before the virtual device is detached, and the stored index is reset
    // even if detaching fails.
    SDL_JoystickClose(g_pad);
    g_pad = nullptr;
    const bool ok = SDL_JoystickDetachVirtual(g_padDevice) == 0;
    g_padDevice = -1;
    return ok;
}

} // namespace tb::sdlsynth
