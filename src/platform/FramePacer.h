// Frame pacing for presentation that does not wait for the display (software rendering, some
// virtual machines and remote desktops): without it the loop would run frames as fast as the
// processor allows. Time is in seconds on a steady clock; the caller sleeps what Delay returns, so
// the loop's own dt stays the real time between frames.
//
// Presentation that claims to wait for the display (vsync) is watched first: after a few frames to
// settle, 30 intervals between presents are taken. Mostly intervals under half the period: it does
// not wait, and pacing starts (for good, until Start again). Mostly intervals within a quarter of the
// period: it waits, and it is looked at again every 10 s. Anything else (slow loading frames) is
// sampled again.
#pragma once

#include <cstddef>
#include <vector>

namespace tb {

class FramePacer {
public:
    // period: the display's refresh period; claimedVsync: presenting says it waits for the display.
    void Start(double period, bool claimedVsync);
    // After every present.
    void NotePresent(double now);
    // Once per pass of the loop, after its frame (if any): how long to sleep before the next frame
    // is due. Frames are due one period apart; a late frame starts the schedule again from now, so
    // there is never a burst to catch up. A pass that presented nothing (the window without focus)
    // is paced even when presenting waits for the display, or the loop would spin.
    double Delay(double now);
    bool Pacing() const { return m_state == State::Absent; }

private:
    enum class State { Probing, Effective, Absent };
    static constexpr int kSettleFrames = 10;
    static constexpr std::size_t kSamples = 30;
    static constexpr double kRecheckSeconds = 10.0;

    void Judge(double now);

    double m_period = 1.0 / 60.0;
    State m_state = State::Absent;
    std::vector<double> m_intervals;
    double m_lastPresent = -1.0;
    int m_settle = kSettleFrames;
    double m_recheckAt = 0.0;
    double m_due = 0.0;
    bool m_anchored = false;
    bool m_presented = false; // a present since the last Delay
};

} // namespace tb
