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

} // namespace tb::sdlsynth
