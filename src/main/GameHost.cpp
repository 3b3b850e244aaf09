#include "main/GameHost.h"

#include <cstdlib>

#include "util/Log.h"
#include "sound/SoundManager.h"

namespace tb {

GameHost::GameHost(Platform& platform) : m_platform(platform) {}

GameHost::~GameHost() { Finish(); }

int GameHost::Start() {
    Platform::SetCurrent(&m_platform);
    if (!m_lock.Acquire()) {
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
    // Without a sound device the game runs silent.
    SoundManager::Start(m_platform);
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
}

int GameHost::RunPass() {
    if (!m_running) return 0;
    PlatformEvent event;
    // A minimised game blocks in WaitEvent and so uses no processor time.
    const bool got = active ? m_platform.PollEvent(event) : m_platform.WaitEvent(event);
    if (got) Dispatch(event);
    else IdlePass();
    return m_running ? 1 : 0;
}

int GameHost::Run(long maxFrames) {
    const long limit = maxFrames > 0 ? m_frames + maxFrames : 0;
    while (m_running && (limit == 0 || m_frames < limit)) RunPass();
    return m_running ? 1 : 0;
}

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
    if (Platform::Current() == &m_platform) Platform::SetCurrent(nullptr);
    return m_exitCode;
}

int RunGame(Platform& platform) {
    GameHost host(platform);
    if (!host.Start()) return host.Finish();
    host.Run();
    return host.Finish();
}

} // namespace tb
