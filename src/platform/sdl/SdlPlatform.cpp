// SDL2 backend: the game's window, its events as Windows-style messages, and the scaled presentation
// of the 640 x 480 R5G6B5 back buffer.
//
// Implements: desktop full screen or a resizable window as the last run left it (a 1280 x 960 window
// with "Double.plg"), Alt+Enter switching between the two, frame pacing when presenting does not
// wait for the display, key events as virtual-key codes, text input as Windows-1252 bytes, mouse
// points in logical 640 x 480 coordinates, game controllers (SdlGamepads.h), minimise / focus as
// Active / Focus events, message boxes, clipboard, ticks and local time.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <deque>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/CodePage.h"
#include "platform/FramePacer.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "platform/WindowState.h"
#include "platform/sdl/SdlGamepads.h"

namespace tb {
namespace {

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
constexpr Uint32 kWaitLimitMs = 250;

// The one table from SDL key codes to virtual-key codes, for every key the input state names.
int ToVirtualKey(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return vk::KEY_A + int(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return vk::KEY_0 + int(sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return vk::F1 + int(sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return vk::F1 + 12 + int(sym - SDLK_F13);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return vk::NUMPAD0 + 1 + int(sym - SDLK_KP_1);
    static const std::unordered_map<SDL_Keycode, int> table = {
        {SDLK_KP_0, vk::NUMPAD0}, {SDLK_KP_MULTIPLY, vk::MULTIPLY}, {SDLK_KP_PLUS, vk::ADD},
        {SDLK_KP_MINUS, vk::SUBTRACT}, {SDLK_KP_PERIOD, vk::DECIMAL}, {SDLK_KP_DIVIDE, vk::DIVIDE},
        {SDLK_KP_ENTER, vk::RETURN}, {SDLK_KP_COMMA, vk::SEPARATOR},
        {SDLK_BACKSPACE, vk::BACK}, {SDLK_TAB, vk::TAB}, {SDLK_CLEAR, vk::CLEAR}, {SDLK_RETURN, vk::RETURN},
        {SDLK_LSHIFT, vk::SHIFT}, {SDLK_RSHIFT, vk::SHIFT}, {SDLK_LCTRL, vk::CONTROL}, {SDLK_RCTRL, vk::CONTROL},
        {SDLK_LALT, vk::MENU}, {SDLK_RALT, vk::MENU}, {SDLK_PAUSE, vk::PAUSE}, {SDLK_CAPSLOCK, vk::CAPITAL},
        {SDLK_ESCAPE, vk::ESCAPE}, {SDLK_SPACE, vk::SPACE}, {SDLK_PAGEUP, vk::PRIOR}, {SDLK_PAGEDOWN, vk::NEXT},
        {SDLK_END, vk::END}, {SDLK_HOME, vk::HOME}, {SDLK_LEFT, vk::LEFT}, {SDLK_UP, vk::UP},
        {SDLK_RIGHT, vk::RIGHT}, {SDLK_DOWN, vk::DOWN}, {SDLK_SELECT, vk::SELECT}, {SDLK_EXECUTE, vk::EXECUTE},
        {SDLK_PRINTSCREEN, vk::SNAPSHOT}, {SDLK_INSERT, vk::INSERT}, {SDLK_DELETE, vk::DEL}, {SDLK_HELP, vk::HELP},
        {SDLK_LGUI, vk::LWIN}, {SDLK_RGUI, vk::RWIN}, {SDLK_APPLICATION, vk::APPS},
        {SDLK_NUMLOCKCLEAR, vk::NUMLOCK}, {SDLK_SCROLLLOCK, vk::SCROLL},
        {SDLK_SEMICOLON, vk::OEM_1}, {SDLK_EQUALS, vk::OEM_PLUS}, {SDLK_COMMA, vk::OEM_COMMA},
        {SDLK_MINUS, vk::OEM_MINUS}, {SDLK_PERIOD, vk::OEM_PERIOD}, {SDLK_SLASH, vk::OEM_2},
        {SDLK_BACKQUOTE, vk::OEM_3}, {SDLK_LEFTBRACKET, vk::OEM_4}, {SDLK_BACKSLASH, vk::OEM_5},
        {SDLK_RIGHTBRACKET, vk::OEM_6}, {SDLK_QUOTE, vk::OEM_7},
    };
    const auto it = table.find(sym);
    return it == table.end() ? 0 : it->second;
}

// Whether the text input that follows a key-down of this key may reach the game. Only the keys whose
// characters the game takes type anything: letters, digits, punctuation, the space bar and the
// numeric keypad's digits. Every other named key (Return, Backspace, the arrows, Tab, the keypad's
// operators, ...) yields at most its editing code. Keys without a code (0) keep their text.
bool TypesText(int code) {
    if (code == 0 || code == vk::SPACE) return true;
    if (code >= vk::KEY_0 && code <= vk::KEY_9) return true;
    if (code >= vk::KEY_A && code <= vk::KEY_Z) return true;
    if (code >= vk::NUMPAD0 && code <= vk::NUMPAD9) return true;
    return code >= vk::OEM_1 && code <= vk::OEM_7;
}

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override {
        DestroyWindow();
        m_pads.Stop();
        if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }

    int CreateWindow(const WindowConfig& config) override {
        if (!m_sdlStarted) {
            // The game's own handlers turn SIGTERM and SIGINT into a close (platform/QuitSignals.h).
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
                std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
                return 0;
            }
            m_sdlStarted = true;
            m_pads.Start();
        }
        m_doubleSize = config.doubleSize;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The last run's choice (full screen or a window of its size), unless "Double.plg" asks for
        // the 1280 x 960 window.
        WindowState state;
        if (!m_doubleSize) LoadWindowState(kWindowStateFile, state);
        m_windowedWidth = m_doubleSize ? 2 * kLogicalWidth : state.width;
        m_windowedHeight = m_doubleSize ? 2 * kLogicalHeight : state.height;
        const bool full = !m_doubleSize && state.fullScreen;
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
        const int pos = m_doubleSize ? 100 : SDL_WINDOWPOS_CENTERED;
        m_window = SDL_CreateWindow(config.title, pos, pos, m_windowedWidth, m_windowedHeight, flags);
        if (!m_window) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            return 0;
        }
        // SDL_RENDER_VSYNC=0 in the environment turns vsync off; the frames are then paced here.
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            DestroyWindow();
            return 0;
        }
        SDL_RendererInfo info{};
        m_vsyncClaimed = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        m_pacer.Start(RefreshPeriod(), m_vsyncClaimed);
        // Logical size: the picture keeps its aspect and mouse points arrive in 640 x 480.
        SDL_RenderSetLogicalSize(m_renderer, kLogicalWidth, kLogicalHeight);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                      kLogicalWidth, kLogicalHeight);
        SDL_StartTextInput();
        // The window is shown and has the focus once it exists.
        Queue({PlatformEvent::Active, 0, 0, 0, 1});
        Queue({PlatformEvent::Focus, 0, 0, 0, 1});
        return 1;
    }

    void DestroyWindow() override {
        if (m_window && !m_doubleSize) {
            WindowState state;
            state.fullScreen = IsFullScreen();
            if (!state.fullScreen) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
            state.width = m_windowedWidth;
            state.height = m_windowedHeight;
            SaveWindowState(kWindowStateFile, state);
        }
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
    }

    void GetClientSize(int& width, int& height) const override {
        width = m_doubleSize ? 2 * kLogicalWidth : kLogicalWidth;
        height = m_doubleSize ? 2 * kLogicalHeight : kLogicalHeight;
    }

    bool PollEvent(PlatformEvent& event) override {
        if (TakeQueued(event)) return true;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (Translate(e, event)) return true;
        return m_pads.Motion(event);
    }

    bool WaitEvent(PlatformEvent& event) override {
        if (TakeQueued(event)) return true;
        SDL_Event e;
        const Uint32 until = SDL_GetTicks() + kWaitLimitMs;
        for (;;) {
            const int left = int(until - SDL_GetTicks());
            if (left <= 0 || !SDL_WaitEventTimeout(&e, left)) return false;
            if (Translate(e, event)) return true;
        }
    }

    void Present(const uint16_t* pixels, int width, int height, int pitchPixels) override {
        if (!m_renderer || !m_texture) return;
        SDL_Rect area{0, 0, width < kLogicalWidth ? width : kLogicalWidth, height < kLogicalHeight ? height : kLogicalHeight};
        SDL_UpdateTexture(m_texture, &area, pixels, pitchPixels * 2);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, &area, &area);
        SDL_RenderPresent(m_renderer);
        m_pacer.NotePresent(Now());
    }

    void PaceFrame() override {
        const double delay = m_pacer.Delay(Now());
        if (delay > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }

    uint32_t GetTicks() override { return SDL_GetTicks(); }

    LocalTime GetLocalTime() override {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        ::localtime_r(&now, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }

    void ShowMessageBox(const char* text, const char* caption, unsigned flags) override {
        const Uint32 kind = (flags & kMessageBoxIconError) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        const std::string utf8 = codepage::Cp1252ToUtf8(text ? text : "");
        const std::string title = codepage::Cp1252ToUtf8(caption ? caption : "");
        if (SDL_ShowSimpleMessageBox(kind, title.c_str(), utf8.c_str(), m_window) != 0)
            std::fprintf(stderr, "[%s] %s\n", title.c_str(), utf8.c_str());
    }

    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    void RaiseWindow() override {
        if (!m_window) return;
        if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_window);
        SDL_RaiseWindow(m_window);
    }

    std::string GetClipboardText() override {
        char* text = SDL_GetClipboardText();
        if (!text) return std::string();
        std::string result = codepage::Utf8ToCp1252(text);
        SDL_free(text);
        return result;
    }

    void SetClipboardText(const std::string& text) override {
        SDL_SetClipboardText(codepage::Cp1252ToUtf8(text).c_str());
    }

    std::unique_ptr<Audio> CreateAudio() override { return CreateSdlAudio(); }

private:
    void Queue(const PlatformEvent& e) { m_queue.push_back(e); }
    bool TakeQueued(PlatformEvent& event) {
        if (m_queue.empty()) return false;
        event = m_queue.front();
        m_queue.pop_front();
        return true;
    }

    bool Translate(const SDL_Event& e, PlatformEvent& out) {
        out = PlatformEvent{};
        if (bool produced = false; m_pads.Take(e, out, produced)) return produced;
        switch (e.type) {
        case SDL_QUIT:
            out.type = PlatformEvent::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                out = {PlatformEvent::Active, 0, 0, 0, 0};
                return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                out = {PlatformEvent::Active, 0, 0, 0, 1};
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out = {PlatformEvent::Focus, 0, 0, 0, 1};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out = {PlatformEvent::Focus, 0, 0, 0, 0};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
                out.type = PlatformEvent::Paint;
                return true;
            default:
                return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Alt+Enter belongs to the platform: it switches between full screen and the window.
            if (down && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                ToggleFullScreen();
                return false;
            }
            const int code = ToVirtualKey(e.key.keysym);
            if (down) m_textAllowed = TypesText(code);
            if (code == 0) return false;
            out.type = down ? PlatformEvent::KeyDown : PlatformEvent::KeyUp;
            out.key = code;
            // Ctrl + a letter types its control character (Ctrl+A = 1 ... Ctrl+Z = 26), which the
            // edit boxes read as their clipboard shortcuts; SDL sends no text for it. With Alt or
            // AltGr held the key types what the layout gives instead.
            const Uint16 mod = e.key.keysym.mod;
            if (down && code >= vk::KEY_A && code <= vk::KEY_Z && (mod & KMOD_CTRL) &&
                !(mod & (KMOD_ALT | KMOD_MODE))) {
                Queue({PlatformEvent::Char, code - vk::KEY_A + 1, 0, 0, 0});
                m_textAllowed = false;
            }
            return true;
        }
        case SDL_TEXTINPUT: {
            if (!m_textAllowed) return false;
            // One event per typed character; several arrive as separate Char events in order.
            const std::string bytes = codepage::Utf8ToCp1252(e.text.text);
            for (size_t i = 1; i < bytes.size(); ++i)
                Queue({PlatformEvent::Char, static_cast<unsigned char>(bytes[i]), 0, 0, 0});
            if (bytes.empty()) return false;
            out.type = PlatformEvent::Char;
            out.key = static_cast<unsigned char>(bytes[0]);
            return true;
        }
        case SDL_MOUSEMOTION:
            out.type = PlatformEvent::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            ClampPoint(out);
            m_pads.MouseAt(out.x, out.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) out.type = down ? PlatformEvent::LButtonDown : PlatformEvent::LButtonUp;
            else if (e.button.button == SDL_BUTTON_RIGHT) out.type = down ? PlatformEvent::RButtonDown : PlatformEvent::RButtonUp;
            else return false;
            out.x = e.button.x;
            out.y = e.button.y;
            ClampPoint(out);
            m_pads.MouseAt(out.x, out.y);
            return true;
        }
        default:
            return false;
        }
    }

    static void ClampPoint(PlatformEvent& e) {
        // Points in the letterbox bars are brought to the nearest edge of the picture.
        if (e.x < 0) e.x = 0;
        if (e.y < 0) e.y = 0;
        if (e.x >= kLogicalWidth) e.x = kLogicalWidth - 1;
        if (e.y >= kLogicalHeight) e.y = kLogicalHeight - 1;
    }

    void ToggleFullScreen() {
        if (!m_window) return;
        const bool full = IsFullScreen();
        if (!full) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
        SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (full) SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
        // Another mode may present differently (a compositor, another display).
        m_pacer.Start(RefreshPeriod(), m_vsyncClaimed);
    }

    bool IsFullScreen() const {
        return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    // The refresh period of the window's display; 60 Hz when it is not known.
    double RefreshPeriod() const {
        SDL_DisplayMode mode{};
        if (m_window && SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
        const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
        return 1.0 / 60.0;
    }

    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    bool m_sdlStarted = false;
    bool m_doubleSize = false;
    bool m_textAllowed = true; // the last key-down may type (see TypesText)
    int m_windowedWidth = 2 * kLogicalWidth; // the window's size when not full screen
    int m_windowedHeight = 2 * kLogicalHeight;
    bool m_vsyncClaimed = false; // the renderer says presenting waits for the display
    FramePacer m_pacer;
    SdlGamepads m_pads;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::deque<PlatformEvent> m_queue; // events made here (window shown, extra typed characters)
};

} // namespace

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

} // namespace tb
