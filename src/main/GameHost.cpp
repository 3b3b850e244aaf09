/*
 * Runs the game on one Platform from start-up to shut-down. Start sets the current platform,
 * installs the quit signals, takes the single-instance lock, opens the window, starts sound and
 * brings the GameApplication up. RunPass, called by Run in a loop, hands the application one event
 * or one frame at a time. Finish undoes Start and may be reached after a full run, after an early
 * exit from Start, or again from the destructor.
 */
#include "main/GameHost.h"

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/QuitSignals.h"
#include "sound/SoundManager.h"
#include "util/Log.h"

namespace tb {

GameHost::GameHost(Platform& platform) : m_platform(platform) {}

GameHost::~GameHost() { Finish(); }

// Each early return leaves m_started false, so Finish later skips the application shut-down and
// only releases the lock and restores the signals. The Init failure path unwinds sound and the
// window itself, in reverse order of start-up.
int GameHost::Start() {
    Platform::SetCurrent(&m_platform);
    m_signals.Install();
    if (!m_lock.Acquire()) {
        // Another copy runs: bring it forward instead.
        m_lock.SignalHolder();
        m_exitCode = 0;
        return 0;
    }
    m_app = std::make_unique<GameApplication>();
    WindowConfig config;
    config.doubleSize = m_app->doubleSize != 0;
    if (!m_platform.CreateWindow(config)) {
        m_app.reset();
        return 0;
    }
    // A player folder that cannot be written is told once; the game plays on without saving.
    if (!fs::CurrentFolders().playerWritable)
        m_platform.ShowMessageBox(fs::CurrentFolders().playerProblem.c_str(), "Tobble", kMessageBoxOk);
    // Without a sound device the game runs silent.
    SoundManager::Start(m_platform);
    // The C generator is seeded from the clock reading, so std::rand draws differ from run to run.
    std::srand(m_platform.GetTicks());
    if (!m_app->Init()) {
        ReportError("Failed to create share data");
        m_app.reset();
        SoundManager::Shutdown();
        m_platform.DestroyWindow();
        return 0;
    }
    m_app->AttachWindow(&m_platform);
    m_app->RegisterScenes();
    m_app->LoadResources();
    // One zero-length step before the loop, so the first scene is set up before any event or frame
    // reaches it.
    m_app->Update(0.0f, 0);
    m_platform.ShowCursor(false);
    m_started = true;
    m_running = true;
    return 1;
}

void GameHost::Dispatch(const PlatformEvent& e) {
    const Point p{e.x, e.y};
    switch (e.type) {
    case PlatformEvent::Quit: m_running = false; break;
    case PlatformEvent::Active: active = e.value ? 1 : 0; break;
    case PlatformEvent::Focus: focused = e.value ? 1 : 0; break;
    case PlatformEvent::Paint: m_app->Draw(); break;
    case PlatformEvent::KeyDown: m_app->OnKeyDown(e.key); break;
    case PlatformEvent::KeyUp: m_app->OnKeyUp(e.key); break;
    case PlatformEvent::Char: m_app->OnChar(e.key); break;
    case PlatformEvent::MouseMove: m_app->OnMouseMove(0, p); break;
    case PlatformEvent::LButtonDown: m_app->OnLButtonDown(0, p); break;
    case PlatformEvent::LButtonUp: m_app->OnLButtonUp(0, p); break;
    case PlatformEvent::RButtonDown: m_app->OnRButtonDown(0, p); break;
    case PlatformEvent::RButtonUp: m_app->OnRButtonUp(0, p); break;
    case PlatformEvent::None: break;
    }
}

// The first pass only takes the clock, so the first frame's dt is the time since that pass, not
// since start-up. The unsigned subtraction stays right across a tick wrap; for example, 16 ms
// gives dt = 0.016. m_lastTick advances even while inactive or unfocused, so a resumed game does
// not get one large step. A false from Update or Draw ends the loop.
void GameHost::IdlePass() {
    if (m_firstIdle) {
        m_lastTick = m_platform.GetTicks();
        m_firstIdle = false;
    }
    const uint32_t now = m_platform.GetTicks();
    if (active && focused) {
        const float dt = float(uint32_t(now - m_lastTick)) * 0.001f;
        ++m_frames;
        if (!m_app->Update(dt, 0) || !m_app->Draw()) m_running = false;
    }
    m_lastTick = now;
    m_platform.PaceFrame();
}

int GameHost::RunPass() {
    if (!m_running) return 0;
    // SIGTERM or SIGINT: the loop ends as when the window is closed.
    if (QuitSignals::Signalled()) m_running = false;
    if (!m_running) return 0;
    // A second copy started meanwhile asked for this window to come forward.
    if (m_lock.TakeRaiseRequest()) m_platform.RaiseWindow();
    PlatformEvent event;
    if (active) {
        if (m_platform.PollEvent(event)) Dispatch(event);
        else IdlePass();
    } else if (m_platform.WaitEvent(event)) {
        // A minimised game blocks in WaitEvent and so uses no processor time.
        Dispatch(event);
    }
    return m_running ? 1 : 0;
}

int GameHost::Run(long maxFrames) {
    // The limit counts frames, not passes, because passes that dispatch an event run no frame. For
    // example, with 100 frames already run and maxFrames 50, the loop stops once m_frames reaches
    // 150.
    const long limit = maxFrames > 0 ? m_frames + maxFrames : 0;
    while (m_running && (limit == 0 || m_frames < limit)) RunPass();
    return m_running ? 1 : 0;
}

// The m_started guard makes a second call release and restore only. The current platform is
// cleared only if it is still this host's.
int GameHost::Finish() {
    if (m_started) {
        m_started = false;
        m_running = false;
        m_app->ExitStep();
        m_app->Shutdown();
        m_app.reset();
        SoundManager::Shutdown();
        m_platform.DestroyWindow();
        m_platform.ShowCursor(true);
    }
    m_lock.Release();
    m_signals.Restore();
    if (Platform::Current() == &m_platform) Platform::SetCurrent(nullptr);
    return m_exitCode;
}

// Finish runs on both paths so the exit code is returned. The destructor calls it once more, which
// then skips the application shut-down.
int RunGame(Platform& platform, const std::function<void(GameHost&)>& started) {
    GameHost host(platform);
    if (!host.Start()) return host.Finish();
    if (started) started(host);
    host.Run();
    return host.Finish();
}

} // namespace tb
