// The window's state kept between runs in the player folder: full screen or a window, and the
// window's size. A text file of "key=value" lines:
//     fullscreen=1
//     width=1280
//     height=960
// A file that is missing, too large, has a line without "=", misses a key or holds a value out of
// range is ignored as a whole (the defaults apply); unknown keys are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tb {

constexpr const char* kWindowStateFile = "window.cfg";

struct WindowState {
    bool fullScreen = true;
    int width = 1280; // the window's size when not full screen, in screen pixels
    int height = 960;
};

// Reads the state; false (state untouched) when the file is missing or damaged.
bool LoadWindowState(const char* gamePath, WindowState& state);
bool SaveWindowState(const char* gamePath, const WindowState& state);

// The file's bytes to a state and back (what Load and Save read and write).
bool ParseWindowState(const uint8_t* data, size_t size, WindowState& state);
std::string FormatWindowState(const WindowState& state);

} // namespace tb
