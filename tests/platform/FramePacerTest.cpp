#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"

namespace tb {
namespace {

TEST(FramePacerTest, FramesAreDueOnePeriodApartAndALateFrameStartsAfresh) {
    FramePacer pacer;
    pacer.Start(0.010, false);
    ASSERT_TRUE(pacer.Pacing());
    // (time of the call, expected sleep), in ms: the first call sets the schedule; a call at 45 is
    // past the frame due at 40, so the schedule restarts there without a catch-up burst.
    const double calls[][2] = {{0, 0}, {3, 7}, {13, 7}, {25, 5}, {45, 0}, {46, 9}, {56, 9}, {65.5, 9.5}};
    for (const auto& c : calls) EXPECT_NEAR(pacer.Delay(100.0 + c[0] / 1000.0), c[1] / 1000.0, 1e-9) << c[0];
}

// Without focus no frame is presented, so nothing waits for the display: the passes are paced even
// when presenting does wait.
TEST(FramePacerTest, PassesWithoutAFrameArePacedEvenWithVsync) {
    FramePacer pacer;
    pacer.Start(0.010, true);
    for (int i = 0; i < 41; ++i) pacer.NotePresent(1.0 + 0.010 * i);
    ASSERT_FALSE(pacer.Pacing());
    EXPECT_EQ(pacer.Delay(1.401), 0.0); // after a present: the display paces
    EXPECT_NEAR(pacer.Delay(1.402), 0.0, 1e-12); // the first idle pass sets the schedule
    EXPECT_NEAR(pacer.Delay(1.403), 0.009, 1e-9);
    EXPECT_NEAR(pacer.Delay(1.4125), 0.0095, 1e-9);
}

// Presentation that claims vsync is watched: intervals between presents decide whether to pace.
TEST(FramePacerTest, ClaimedVsyncIsCheckedAgainstThePresentIntervals) {
    const double period = 1.0 / 60.0;
    struct Phase { double interval; int presents; bool pacingAfter; };
    struct Case { const char* what; std::vector<Phase> phases; };
    const Case cases[] = {
        // 10 settling frames, then 30 intervals: 41 presents decide.
        {"presents return at once", {{0.002, 40, false}, {0.002, 1, true}}},
        {"presents wait for the display", {{period, 41, false}, {period, 500, false}}},
        // Judged once; short intervals before the 10 s mark change nothing. The third phase crosses
        // the mark, and the samples after it are mostly short.
        {"the waiting stops later", {{period, 41, false}, {0.002, 30, false}, {period, 600, false}, {0.002, 31, true}}},
        // Slow loading frames prove nothing; the next samples decide.
        {"slow frames first", {{0.1, 41, false}, {0.002, 30, true}}},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.Start(period, true);
        double now = 50.0;
        for (const Phase& p : c.phases) {
            for (int i = 0; i < p.presents; ++i) {
                now += p.interval;
                pacer.NotePresent(now);
                if (!pacer.Pacing()) {
                    EXPECT_EQ(pacer.Delay(now), 0.0) << c.what;
                }
            }
            EXPECT_EQ(pacer.Pacing(), p.pacingAfter) << c.what << " after " << p.presents << " x " << p.interval;
        }
    }
}

} // namespace
} // namespace tb
