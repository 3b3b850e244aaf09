// The operating-system boundary: window, events, presenting, clock, message boxes and clipboard.
//
// Everything that touches the operating system lives in src/platform/ behind this interface. Two
// backends implement it:
//   - SdlPlatform (platform/sdl/): a real window through SDL2;
//   - HeadlessPlatform (platform/headless/): no window and no sound, frames presented into memory,
//     events injected and time advanced by the caller. Tests and benchmarks run the real game on it.
// The game holds one current platform (Platform::Current) that the rest of the code reaches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tb {

class Audio;

// One window message, already translated: keys as Windows virtual-key codes, mouse points in
// 640 x 480 logical coordinates, typed characters as single code-page bytes.
struct PlatformEvent {
    enum Type {
        None,
        KeyDown,     // key = virtual-key code (auto-repeat key-downs included)
        KeyUp,       // key = virtual-key code
        Char,        // key = a Windows-1252 byte typed (only from keys that type characters: not
                     // for keys with an editing code, nor the numeric keypad's operators;
                     // Ctrl + a letter types its control character 1-26)
        MouseMove,   // x, y
        LButtonDown,
        LButtonUp,
        RButtonDown,
        RButtonUp,
        Active,      // value = 1 restored / shown, 0 minimised or hidden
        Focus,       // value = 1 the window has the keyboard focus, 0 it lost it
        Paint,       // the window needs its picture again
        Quit,        // the window was closed: the loop ends
    };
    Type type = None;
    int key = 0;
    int x = 0;
    int y = 0;
    int value = 0;
};

struct WindowConfig {
    const char* title = "Tobble";
    bool doubleSize = false; // "Double.plg": a 1280 x 960 window instead of the desktop full screen
};

enum MessageBoxFlags : unsigned {
    kMessageBoxOk = 0,
    kMessageBoxIconError = 0x10,
};

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Opens the window (or its stand-in). 0 when no window could be had.
    virtual int CreateWindow(const WindowConfig& config) = 0;
    virtual void DestroyWindow() = 0;
    // The client area the display device is sized from: 640 x 480, or 1280 x 960 in double size.
    virtual void GetClientSize(int& width, int& height) const = 0;

    // Takes the next pending event without waiting; false when there is none.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    // Waits for the next event (used while minimised, so the game uses no processor time), at most
    // a quarter of a second, so the loop still notices signals and a second copy's requests; false
    // when none came in that time.
    virtual bool WaitEvent(PlatformEvent& event) = 0;

    // Shows a 16-bit R5G6B5 frame scaled to the window with its aspect kept (vsync on).
    virtual void Present(const uint16_t* pixels, int width, int height, int pitchPixels) = 0;
    // Once per idle pass of the loop, after its frame (if any): when presenting does not wait for
    // the display, sleeps until the next frame is due at the display's refresh rate (60 Hz when
    // unknown), so the loop does not spin; otherwise returns at once.
    virtual void PaceFrame() {}

    // Milliseconds since some fixed moment; wraps as an unsigned 32-bit count.
    virtual uint32_t GetTicks() = 0;
    virtual LocalTime GetLocalTime() = 0;

    // Blocks until dismissed on a real screen; the headless backend writes it to stderr.
    virtual void ShowMessageBox(const char* text, const char* caption, unsigned flags) = 0;

    virtual void ShowCursor(bool show) = 0;

    // Brings the window forward (restored when minimised), when a second copy of the game is started.
    virtual void RaiseWindow() {}

    // Clipboard text in the single-byte code page (Windows-1252).
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // The sound device that goes with this backend (not yet opened); by default the silent one.
    virtual std::unique_ptr<Audio> CreateAudio();

    static Platform* Current();
    static void SetCurrent(Platform* platform);
};

// The SDL backend (a real window) and the headless backend.
std::unique_ptr<Platform> CreateSdlPlatform();

} // namespace tb
