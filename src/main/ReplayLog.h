// The platform side of a replay: a log of what the platform handed the host loop, the decorator
// that writes it from a live platform, and the headless platform that hands it back.
//
// The host loop learns about the world only through PollEvent, WaitEvent and GetTicks; logging
// their results in call order and answering the same calls from the log reproduces every frame
// (its dt and the input dispatched before it) without the loop knowing. Records: a byte tag, then
// varints (zig-zag for signed values): tag 0 PollEvent found nothing; tag 1 PollEvent and tag 2
// WaitEvent returned an event (type, key, x, y, value); tag 3 GetTicks, the step since the last
// reading; tag 4 WaitEvent came back without one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Audio.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {

class ReplayLogWriter {
public:
    // Empties the log; the first clock reading is then logged as its step from lastReading.
    void Start(uint32_t lastReading);
    void NoEvent(bool waited);
    void Event(bool waited, const PlatformEvent& e);
    void Ticks(uint32_t now);
    std::vector<uint8_t> Take();
    size_t Size() const { return m_bytes.size(); }

private:
    void Varint(uint64_t v);
    void Signed(int64_t v);
    std::vector<uint8_t> m_bytes;
    uint32_t m_lastTicks = 0;
};

// Every call a platform logs, recorded or read back.
struct ReplayRecord {
    enum Kind { NoEvent = 0, Polled = 1, Waited = 2, Ticks = 3, WaitedNothing = 4 };
    Kind kind = NoEvent;
    PlatformEvent event;
    uint32_t step = 0; // Ticks: milliseconds since the previous reading
};

class ReplayLogReader {
public:
    explicit ReplayLogReader(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    // The next record; false at the end or at a damaged record (Damaged() tells which).
    bool Next(ReplayRecord& out);
    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    bool Damaged() const { return m_damaged; }

private:
    bool Varint(uint64_t& v);
    bool Signed(int64_t& v);
    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_damaged = false;
};

// Forwards every call to the platform it wraps; between Begin and Finish it also logs the results
// of PollEvent, WaitEvent and GetTicks. The host runs on it unchanged.
class RecordingPlatform : public Platform {
public:
    explicit RecordingPlatform(Platform& inner) : m_inner(inner) {}

    void Begin();
    // Stops logging and hands over the log.
    std::vector<uint8_t> Finish();
    bool Recording() const { return m_recording; }
    // Runs at the top of every PollEvent and WaitEvent, before the call reaches the platform (the
    // first moment after a frame has been drawn, where a recording is ended), with quitting 0;
    // and with quitting 1 when a Quit arrives, before it is logged.
    std::function<void(bool quitting)> beforeEvents;
    Platform& Inner() { return m_inner; }

    int CreateWindow(const WindowConfig& config) override { return m_inner.CreateWindow(config); }
    void DestroyWindow() override { m_inner.DestroyWindow(); }
    void GetClientSize(int& width, int& height) const override { m_inner.GetClientSize(width, height); }
    bool PollEvent(PlatformEvent& event) override;
    bool WaitEvent(PlatformEvent& event) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchPixels) override {
        m_inner.Present(pixels, width, height, pitchPixels);
    }
    void PaceFrame() override { m_inner.PaceFrame(); }
    void RaiseWindow() override { m_inner.RaiseWindow(); }
    uint32_t GetTicks() override;
    LocalTime GetLocalTime() override { return m_inner.GetLocalTime(); }
    void ShowMessageBox(const char* text, const char* caption, unsigned flags) override {
        m_inner.ShowMessageBox(text, caption, flags);
    }
    void ShowCursor(bool show) override { m_inner.ShowCursor(show); }
    std::string GetClipboardText() override { return m_inner.GetClipboardText(); }
    void SetClipboardText(const std::string& text) override { m_inner.SetClipboardText(text); }
    std::unique_ptr<Audio> CreateAudio() override { return m_inner.CreateAudio(); }

private:
    Platform& m_inner;
    ReplayLogWriter m_log;
    bool m_recording = false;
    uint32_t m_lastReading = 0;
};

// The headless platform answering from a log once Begin is called; before that it runs like the
// headless platform with its fixed step and no events. When the log's next record does not fit
// the call (the game took another path than when it was recorded) it stops: OutOfStep() is set
// and a Quit is handed out.
class PlaybackPlatform : public HeadlessPlatform {
public:
    explicit PlaybackPlatform(std::vector<uint8_t> log) : m_reader(std::move(log)) {}

    // From now on every call is answered from the log; the clock goes on from its last reading.
    void Begin();
    bool Playing() const { return m_playing; }
    // Every record has been handed out: the recording ended here.
    bool Done() const { return m_playing && m_reader.AtEnd(); }
    bool OutOfStep() const { return m_outOfStep; }

    bool PollEvent(PlatformEvent& event) override;
    bool WaitEvent(PlatformEvent& event) override;
    uint32_t GetTicks() override;

private:
    bool Take(ReplayRecord::Kind a, ReplayRecord::Kind b, ReplayRecord& out);

    ReplayLogReader m_reader;
    bool m_playing = false;
    bool m_outOfStep = false;
    uint32_t m_ticks = 1000;
};

} // namespace tb
