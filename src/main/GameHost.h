// The entry point's work: start-up, the message pump and frame loop, and shut-down, on a Platform.
//
// Start-up refuses a second copy (asking the running one to raise its window), opens the window, creates the GameApplication and calls Init,
// AttachWindow, RegisterScenes, LoadResources and one Update with dt = 0. Each loop pass either
// dispatches one window event or, when none is pending, runs a frame (Update then Draw) with dt
// measured from the platform's millisecond ticks; frames run only while the window is active
// (not minimised) and focused, and a minimised game waits for events instead of polling. SIGTERM and
// SIGINT end the loop as closing the window does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "main/GameApplication.h"
#include "platform/InstanceLock.h"
#include "platform/Platform.h"
#include "platform/QuitSignals.h"

namespace tb {

class GameHost {
public:
    explicit GameHost(Platform& platform);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // 1 when the game is up and the loop may run; 0 for an early exit (another copy running, no
    // window, Init failed), with the exit code in ExitCode().
    int Start();
    // One pass of the loop; 0 once the loop has ended.
    int RunPass();
    // Passes until the loop ends, or until maxFrames frames ran (0: no limit). 0 once ended.
    int Run(long maxFrames = 0);
    // The shut-down sequence; returns the exit code. Safe to call more than once.
    int Finish();

    int ExitCode() const { return m_exitCode; }
    bool Running() const { return m_running; }
    long FramesRun() const { return m_frames; }
    GameApplication* App() const { return m_app.get(); }
    int active = 0;
    int focused = 0;

private:
    void Dispatch(const PlatformEvent& event);
    void IdlePass();

    Platform& m_platform;
    InstanceLock m_lock;
    QuitSignals m_signals;
    std::unique_ptr<GameApplication> m_app;
    bool m_running = false;
    bool m_started = false;
    bool m_firstIdle = true;
    uint32_t m_lastTick = 0;
    long m_frames = 0;
    int m_exitCode = 0;
};

// The whole program on a platform: Start, Run, Finish; started (optional) runs once the game is up.
int RunGame(Platform& platform, const std::function<void(GameHost&)>& started = {});

} // namespace tb
