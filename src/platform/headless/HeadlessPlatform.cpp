/*
 * Implements Platform in memory for tests. Events come from a deque the caller fills through the
 * Push methods. Time moves only when PollEvent finds the queue empty or the caller calls
 * AdvanceMs. Presented frames are copied into the public frame vector.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cstdio>

namespace tb {

HeadlessPlatform::HeadlessPlatform() = default;

int HeadlessPlatform::CreateWindow(const WindowConfig& config) {
    windowOpen = true;
    doubleSize = config.doubleSize;
    // A real window reports being shown and focused once it appears.
    m_events.push_front({PlatformEvent::Focus, 0, 0, 0, 1});
    m_events.push_front({PlatformEvent::Active, 0, 0, 0, 1});
    return 1;
}

void HeadlessPlatform::DestroyWindow() { windowOpen = false; }

void HeadlessPlatform::GetClientSize(int& width, int& height) const {
    // The size is fixed: 640x480, or 1280x960 with doubleSize.
    width = doubleSize ? 1280 : 640;
    height = doubleSize ? 960 : 480;
}

bool HeadlessPlatform::PollEvent(PlatformEvent& event) {
    if (m_events.empty()) {
        // Example: starting at 1000 ms with the 16 ms step, three empty polls bring GetTicks to
        // 1048.
        m_ticks += m_stepMs;
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

bool HeadlessPlatform::WaitEvent(PlatformEvent& event) {
    if (m_events.empty()) {
        // Returns true with a Quit so a waiting loop ends instead of blocking.
        event = PlatformEvent{PlatformEvent::Quit};
        return true;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void HeadlessPlatform::Present(const uint16_t* pixels, int width, int height, int pitchPixels) {
    ++presentCount;
    frameWidth = width;
    frameHeight = height;
    // The copy drops the pitch padding, so frame rows are exactly width pixels wide.
    frame.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame[size_t(y) * size_t(width) + size_t(x)] = pixels[size_t(y) * size_t(pitchPixels) + size_t(x)];
}

void HeadlessPlatform::ShowMessageBox(const char* text, const char* caption, unsigned) {
    // A null text or caption is printed and recorded as empty.
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    messageBoxes.emplace_back(text ? text : "");
}

void HeadlessPlatform::PushKey(int vk, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::KeyDown : PlatformEvent::KeyUp;
    e.key = vk;
    Push(e);
}

void HeadlessPlatform::PushChar(int byte) {
    PlatformEvent e;
    e.type = PlatformEvent::Char;
    e.key = byte;
    Push(e);
}

void HeadlessPlatform::PushMouse(PlatformEvent::Type type, int x, int y) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    Push(e);
}

} // namespace tb
