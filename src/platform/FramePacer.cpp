/*
 * Watches whether presents really wait for the display and paces the loop when they do not:
 * NotePresent gathers intervals after the settle frames, Judge classifies each full batch, and
 * Delay turns the state and the present flag into a sleep.
 */
#include "platform/FramePacer.h"

#include <cmath>

namespace tb {

void FramePacer::Start(double period, bool claimedVsync) {
    m_period = period > 0.0 ? period : 1.0 / 60.0;
    m_state = claimedVsync ? State::Probing : State::Absent;
    m_intervals.clear();
    m_lastPresent = -1.0;
    m_settle = kSettleFrames;
    m_anchored = false;
}

void FramePacer::NotePresent(double now) {
    const double last = m_lastPresent;
    m_lastPresent = now;
    m_presented = true;
    if (m_state == State::Effective && now >= m_recheckAt) {
        m_state = State::Probing;
        m_intervals.clear();
    }
    if (m_state != State::Probing || last < 0.0) return;
    if (m_settle > 0) {
        --m_settle;
        return;
    }
    m_intervals.push_back(now - last);
    if (m_intervals.size() >= kSamples) Judge(now);
}

void FramePacer::Judge(double now) {
    size_t shortOnes = 0, onPeriod = 0;
    for (double interval : m_intervals) {
        if (interval < 0.5 * m_period) ++shortOnes;
        else if (std::fabs(interval - m_period) <= 0.25 * m_period) ++onPeriod;
    }
    const size_t n = m_intervals.size();
    m_intervals.clear();
    // With 30 samples, 15 or more short ones mean no waiting; otherwise 20 or more near the period
    // mean waiting; any other mix leaves the state Probing and starts a fresh batch.
    if (2 * shortOnes >= n) {
        m_state = State::Absent;
    } else if (3 * onPeriod >= 2 * n) {
        m_state = State::Effective;
        m_recheckAt = now + kRecheckSeconds;
    }
}

double FramePacer::Delay(double now) {
    const bool presented = m_presented;
    m_presented = false;
    if (m_state != State::Absent && presented) {
        m_anchored = false;
        return 0.0;
    }
    const double next = m_due + m_period;
    // At 60 Hz with due 1.000: now 1.005 sleeps about 0.0117 and moves due to 1.0167, while now
    // 1.020 re-anchors and returns 0.
    if (!m_anchored || now >= next) {
        m_anchored = true;
        m_due = now;
        return 0.0;
    }
    m_due = next;
    return next - now;
}

} // namespace tb
