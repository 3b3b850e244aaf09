// The soak run's player: random input a player could give, planned a few frames ahead and pushed
// into the headless platform one frame at a time. Clicks and drags anywhere, clicks aimed at the
// widgets on screen, right clicks, keys (Escape, Space, Return, F2/F3, Alt+Enter, F12, arrows,
// editing keys), typed text with odd bytes, focus lost and regained, and console lines (opened with
// Shift+Ctrl+Space) from a list of the built-in and stage commands with random arguments.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tb {

class HeadlessPlatform;
class Scene;

namespace soak {

struct InputCounts {
    long clicks = 0;
    long widgetClicks = 0;
    long drags = 0;
    long rightClicks = 0;
    long keys = 0;
    long charsTyped = 0;
    long consoleLines = 0;
    long screenshots = 0;
    long focusChanges = 0;
};

class Monkey {
public:
    explicit Monkey(uint32_t seed) : m_random(seed) {}
    // Console lines are traced on stderr.
    void SetVerbose(bool verbose) { m_verbose = verbose; }

    // Pushes this frame's events, planning a new action first when the last one is done.
    // screenshotsLeft: how many more F12 presses the run may make (the names run out at 999).
    void Step(HeadlessPlatform& platform, Scene* scene, long screenshotsLeft);
    // Forgets the rest of a planned action (a new session starts, or the scene was switched).
    void Drop() { m_plan.clear(); }
    // A console line the soak chooses for the scene, with random arguments (also used by the tour).
    std::string ConsoleLine(bool playScene);
    // The events that open the console (unless open), type the line, press Return and maybe
    // close it again.
    void PlanConsoleLine(const std::string& line, bool open, bool close);

    const InputCounts& Counts() const { return m_counts; }
    std::mt19937& Random() { return m_random; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    PlatformEvent Mouse(PlatformEvent::Type type, int x, int y) const;
    PlatformEvent Key(int vk, bool down) const;
    void Later(int frame, const PlatformEvent& e);
    void PlanAction(Scene* scene, long screenshotsLeft);
    void PlanClick(int x, int y, bool right);
    bool PlanWidgetClick(Scene* scene);
    void PlanDrag();
    void PlanKey(long screenshotsLeft);
    void PlanTyping();
    std::string RandomText(int maxLength);

    std::mt19937 m_random;
    std::deque<std::vector<PlatformEvent>> m_plan; // front: this frame's events
    int m_mouseX = 320;
    int m_mouseY = 240;
    InputCounts m_counts;
    bool m_verbose = false;
};

} // namespace soak
} // namespace tb
