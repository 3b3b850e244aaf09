// Headless backend: no window and no sound. Frames are presented into memory, events are injected
// by the caller and time advances by the caller's step, so tests and benchmarks can run the real
// game deterministically without a screen.
//
// Implements: window stand-in (always shown and focused), event queue, presenting into a frame
// buffer, a virtual millisecond clock, message boxes to stderr (and recorded), a private clipboard.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tb {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();

    int CreateWindow(const WindowConfig& config) override;
    void DestroyWindow() override;
    void GetClientSize(int& width, int& height) const override;
    // When the queue is empty the clock advances by the step (one idle pass of the loop = one frame).
    bool PollEvent(PlatformEvent& event) override;
    // An empty queue while "minimised" would wait forever: it reports a Quit instead.
    bool WaitEvent(PlatformEvent& event) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchPixels) override;
    uint32_t GetTicks() override { return m_ticks; }
    LocalTime GetLocalTime() override { return m_localTime; }
    void ShowMessageBox(const char* text, const char* caption, unsigned flags) override;
    void ShowCursor(bool show) override { m_cursorShown = show; }
    void RaiseWindow() override { ++raiseCount; }
    std::string GetClipboardText() override { return m_clipboard; }
    void SetClipboardText(const std::string& text) override { m_clipboard = text; }

    // Caller side.
    void Push(const PlatformEvent& event) { m_events.push_back(event); }
    void PushKey(int vk, bool down);
    void PushChar(int byte);
    void PushMouse(PlatformEvent::Type type, int x, int y);
    void SetStepMs(uint32_t ms) { m_stepMs = ms; }
    void AdvanceMs(uint32_t ms) { m_ticks += ms; }
    void SetLocalTime(const LocalTime& time) { m_localTime = time; }

    bool windowOpen = false;
    bool doubleSize = false;
    int presentCount = 0;
    int raiseCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<uint16_t> frame; // the last presented picture, rows of frameWidth pixels
    std::vector<std::string> messageBoxes;
    bool m_cursorShown = true;

private:
    std::deque<PlatformEvent> m_events;
    uint32_t m_ticks = 1000;
    uint32_t m_stepMs = 16;
    LocalTime m_localTime{2026, 1, 2, 3, 4, 5};
    std::string m_clipboard;
};

} // namespace tb
