// Synthesised SDL input for tests of the SDL backend: events pushed into SDL's queue the way the
// system would deliver them, so they travel the same translation as a person's keys and clicks.
#pragma once

namespace tb::sdlsynth {

enum Mods : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// A key by SDL's key name ("Return", "A", "Keypad 5", "Keypad *", "Space", "Left Shift"), with
// the modifiers held. false when SDL is not running or the name is unknown.
bool Key(const char* keyName, bool down, int mods = 0, bool repeat = false);
// Text typed (UTF-8), as the text-input event that follows a key-down.
bool Text(const char* utf8);
// Mouse events in window pixels on the newest window; button 1 is left, 3 right.
bool MouseButton(int button, bool down, int x, int y);
bool MouseMove(int x, int y);

// The newest window as a player would change or see it: resized by hand, and its full-screen flag
// and size. false when there is no window.
bool ResizeWindow(int width, int height);
bool WindowShape(bool& fullScreen, int& width, int& height);

// A virtual game controller, plugged in and out the way SDL reports a real one. Buttons and axes
// are numbered as SDL's game controller numbers them.
enum PadButton : int { kPadA = 0, kPadB = 1, kPadX = 2, kPadStart = 6, kPadUp = 11, kPadDown, kPadLeft, kPadRight };
enum PadAxis : int { kPadLeftX = 0, kPadLeftY = 1 };
bool PlugPad();
bool PadButtonState(int button, bool down);
bool PadAxisValue(int axis, int value); // -32768 ... 32767
bool UnplugPad();

} // namespace tb::sdlsynth
