/*
 * Encodes, decodes, records and plays back the stream of platform results that drives the host
 * loop. ReplayLogWriter appends tagged records with variable-length integers, and ReplayLogReader
 * parses them back, marking itself damaged at the first record it cannot read. RecordingPlatform
 * forwards every call to a live platform and, while recording, logs each PollEvent, WaitEvent and
 * GetTicks result. PlaybackPlatform answers those same three calls from a reader once Begin is
 * called. Any record that does not match the call stops it for good.
 */
#include "main/ReplayLog.h"

namespace tb {

namespace {
// Quit is taken as the highest event type; types above it are refused when a log is read back.
constexpr int kLastEventType = PlatformEvent::Quit;
} // namespace

// Seven bits per byte, low bits first, with the top bit set on every byte but the last. For
// example, 300 is written as 0xAC 0x02.
void ReplayLogWriter::Varint(uint64_t v) {
    while (v >= 0x80) {
        m_bytes.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    m_bytes.push_back(uint8_t(v));
}

// Zig-zag mapping, so small negative values stay short: 0→0, -1→1, 1→2, -2→3.
void ReplayLogWriter::Signed(int64_t v) { Varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }

void ReplayLogWriter::Start(uint32_t lastReading) {
    m_bytes.clear();
    m_lastTicks = lastReading;
}

void ReplayLogWriter::NoEvent(bool waited) {
    m_bytes.push_back(waited ? ReplayRecord::WaitedNothing : ReplayRecord::NoEvent);
}

void ReplayLogWriter::Event(bool waited, const PlatformEvent& e) {
    m_bytes.push_back(waited ? ReplayRecord::Waited : ReplayRecord::Polled);
    Varint(uint64_t(e.type));
    Signed(e.key);
    Signed(e.x);
    Signed(e.y);
    Signed(e.value);
}

void ReplayLogWriter::Ticks(uint32_t now) {
    m_bytes.push_back(ReplayRecord::Ticks);
    // Only the step is stored, and the unsigned subtraction survives a clock wrap. For example, a
    // last reading of 1000 and now 1016 logs step 16 in one byte.
    Varint(uint32_t(now - m_lastTicks));
    m_lastTicks = now;
}

std::vector<uint8_t> ReplayLogWriter::Take() { return std::move(m_bytes); }

bool ReplayLogReader::Varint(uint64_t& v) {
    v = 0;
    // At most ten bytes are read; a value cut short or longer than that fails.
    for (int shift = 0; shift < 64; shift += 7) {
        if (m_pos >= m_bytes.size()) return false;
        const uint8_t b = m_bytes[m_pos++];
        v |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool ReplayLogReader::Signed(int64_t& v) {
    uint64_t u = 0;
    if (!Varint(u)) return false;
    v = int64_t(u >> 1) ^ -int64_t(u & 1);
    return true;
}

// An unknown tag, an event type out of range, or a field outside int fails, and m_damaged is set.
// From then on every call returns false.
bool ReplayLogReader::Next(ReplayRecord& out) {
    if (m_damaged || AtEnd()) return false;
    const uint8_t tag = m_bytes[m_pos++];
    out = ReplayRecord();
    const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    switch (tag) {
    case ReplayRecord::NoEvent:
    case ReplayRecord::WaitedNothing: out.kind = ReplayRecord::Kind(tag); return true;
    case ReplayRecord::Polled:
    case ReplayRecord::Waited: {
        out.kind = ReplayRecord::Kind(tag);
        uint64_t type = 0;
        int64_t key = 0, x = 0, y = 0, value = 0;
        if (Varint(type) && type <= uint64_t(kLastEventType) && Signed(key) && Signed(x) && Signed(y) &&
            Signed(value) && fits(key) && fits(x) && fits(y) && fits(value)) {
            out.event.type = PlatformEvent::Type(type);
            out.event.key = int(key);
            out.event.x = int(x);
            out.event.y = int(y);
            out.event.value = int(value);
            return true;
        }
        break;
    }
    case ReplayRecord::Ticks: {
        out.kind = ReplayRecord::Ticks;
        uint64_t step = 0;
        if (Varint(step) && step <= UINT32_MAX) {
            out.step = uint32_t(step);
            return true;
        }
        break;
    }
    default: break;
    }
    m_damaged = true;
    return false;
}

void RecordingPlatform::Begin() {
    // The first clock record is the step from the last reading taken before recording began, so
    // playback continues the same clock.
    m_log.Start(m_lastReading);
    m_recording = true;
}

std::vector<uint8_t> RecordingPlatform::Finish() {
    m_recording = false;
    return m_log.Take();
}

bool RecordingPlatform::PollEvent(PlatformEvent& event) {
    if (beforeEvents) beforeEvents(false);
    const bool got = m_inner.PollEvent(event);
    // beforeEvents runs with quitting true before the Quit is logged, so a recording ended in that
    // call leaves the Quit out of the log.
    if (got && event.type == PlatformEvent::Quit && beforeEvents) beforeEvents(true);
    if (m_recording) {
        if (got) m_log.Event(false, event);
        else m_log.NoEvent(false);
    }
    return got;
}

bool RecordingPlatform::WaitEvent(PlatformEvent& event) {
    if (beforeEvents) beforeEvents(false);
    const bool got = m_inner.WaitEvent(event);
    if (got && event.type == PlatformEvent::Quit && beforeEvents) beforeEvents(true);
    if (m_recording) {
        if (got) m_log.Event(true, event);
        else m_log.NoEvent(true);
    }
    return got;
}

uint32_t RecordingPlatform::GetTicks() {
    const uint32_t now = m_inner.GetTicks();
    if (m_recording) m_log.Ticks(now);
    m_lastReading = now;
    return now;
}

void PlaybackPlatform::Begin() {
    // Playback's clock goes on from the headless clock's current reading, and logged steps are
    // added to it.
    m_ticks = HeadlessPlatform::GetTicks();
    m_playing = true;
}

bool PlaybackPlatform::Take(ReplayRecord::Kind a, ReplayRecord::Kind b, ReplayRecord& out) {
    // A mismatched record is still consumed. Once out of step, every later call fails without
    // reading.
    if (m_outOfStep || !m_reader.Next(out) || (out.kind != a && out.kind != b)) {
        m_outOfStep = true;
        return false;
    }
    return true;
}

bool PlaybackPlatform::PollEvent(PlatformEvent& event) {
    if (!m_playing) return HeadlessPlatform::PollEvent(event);
    ReplayRecord r;
    if (!Take(ReplayRecord::NoEvent, ReplayRecord::Polled, r)) {
        // A Quit is handed out so the host loop ends instead of running off the log.
        event = PlatformEvent{PlatformEvent::Quit};
        return true;
    }
    if (r.kind == ReplayRecord::NoEvent) return false;
    event = r.event;
    return true;
}

bool PlaybackPlatform::WaitEvent(PlatformEvent& event) {
    if (!m_playing) return HeadlessPlatform::WaitEvent(event);
    ReplayRecord r;
    if (!Take(ReplayRecord::Waited, ReplayRecord::WaitedNothing, r)) {
        event = PlatformEvent{PlatformEvent::Quit};
        return true;
    }
    if (r.kind == ReplayRecord::WaitedNothing) return false;
    event = r.event;
    return true;
}

uint32_t PlaybackPlatform::GetTicks() {
    if (!m_playing) return HeadlessPlatform::GetTicks();
    ReplayRecord r;
    // Out of step, the clock stops at its last value.
    if (!Take(ReplayRecord::Ticks, ReplayRecord::Ticks, r)) return m_ticks;
    m_ticks += r.step;
    return m_ticks;
}

} // namespace tb
