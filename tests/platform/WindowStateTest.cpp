/*
 * Checks how the window's full-screen choice and size are kept in window.cfg. LoadWindowState is
 * tested on its own against good, damaged and empty texts. The SDL platform is then started
 * several times on the dummy video driver, so each run's saved state decides the next run's
 * window. Synthetic Alt+Enter and resize events make the changes between runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "platform/WindowState.h"
#include "platform/sdl/SdlEventSynth.h"
#include "support/TempDir.h"

namespace tb {
namespace {

using test::TempGameDir;

TEST(WindowStateTest, DamagedFilesAreIgnoredWhole) {
    TempGameDir dir;
    // expected is compared only when ok says the load should succeed.
    struct Case { std::string text; bool ok; WindowState expected; };
    // Refused: a full-screen value other than 0 or 1, a missing key, an overlong, negative or too
    // small width, a line without '=', binary bytes, 5000 empty lines and an empty file. An
    // unknown key such as extra=5 is still accepted.
    const Case cases[] = {
        {"fullscreen=0\nwidth=800\nheight=600\n", true, {false, 800, 600}},
        {"height=768\r\nextra=5\r\nfullscreen=1\r\nwidth=1024", true, {true, 1024, 768}}, // any order, CR LF
        {"fullscreen=2\nwidth=800\nheight=600\n", false, {}},
        {"fullscreen=0\nwidth=800\n", false, {}},
        {"fullscreen=0\nwidth=99999999\nheight=600\n", false, {}},
        {"fullscreen=0\nwidth=-800\nheight=600\n", false, {}},
        {"fullscreen=0\nwidth=100\nheight=600\n", false, {}},
        {"fullscreen=0\nwidth=800\nheight=600\ngarbage\n", false, {}},
        {std::string("\0\xFF=\x01", 4), false, {}},
        {std::string(5000, '\n'), false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        TempGameDir::WriteFile("window.cfg", c.text);
        // The state starts from values no case produces, so a refused load is seen to leave all
        // three fields as they were.
        WindowState state{true, 111, 222};
        EXPECT_EQ(LoadWindowState("window.cfg", state), c.ok) << c.text;
        const WindowState want = c.ok ? c.expected : WindowState{true, 111, 222};
        EXPECT_EQ(state.fullScreen, want.fullScreen) << c.text;
        EXPECT_EQ(state.width, want.width) << c.text;
        EXPECT_EQ(state.height, want.height) << c.text;
    }
}

// Reads raw bytes so the saved text, line feeds included, is compared exactly.
std::string FileText(const char* path) {
    const std::vector<unsigned char> bytes = TempGameDir::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Alt+Enter's choice and the window's size survive a restart; "Double.plg" still gives the
// 1280 x 960 window and leaves the file alone.
TEST(WindowStateTest, TheSdlWindowComesBackAsItWasLeft) {
    // The third argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TempGameDir dir;
    struct Shape { bool full = false; int w = 0, h = 0; };
    // Opens the window, notes its shape, then lets the player press Alt+Enter and resize it.
    auto run = [](bool doubleSize, bool altEnter, int resizeW = 0, int resizeH = 0) {
        Shape shape;
        auto platform = CreateSdlPlatform();
        WindowConfig config;
        config.doubleSize = doubleSize;
        // On failure the default Shape comes back, so the checks that follow fail rather than
        // crash.
        if (!platform->CreateWindow(config) || !sdlsynth::WindowShape(shape.full, shape.w, shape.h)) {
            ADD_FAILURE() << "no window";
            return shape;
        }
        if (altEnter) {
            sdlsynth::Key("Return", true, sdlsynth::kAlt);
            PlatformEvent e;
            // Polling lets the platform act on the Alt+Enter before the window goes.
            while (platform->PollEvent(e)) {
            }
        }
        if (resizeW) sdlsynth::ResizeWindow(resizeW, resizeH);
        platform->DestroyWindow();
        return shape;
    };
    // No file yet, so the first window is full screen; Alt+Enter makes it a window, which is then
    // resized to 800 x 600.
    EXPECT_TRUE(run(false, true, 800, 600).full); // first start: full screen; then a window, resized
    EXPECT_EQ(FileText("window.cfg"), "fullscreen=0\nwidth=800\nheight=600\n");
    const Shape windowed = run(false, true); // a window of that size; then full screen
    EXPECT_FALSE(windowed.full);
    EXPECT_EQ(windowed.w, 800);
    EXPECT_EQ(windowed.h, 600);
    EXPECT_EQ(FileText("window.cfg"), "fullscreen=1\nwidth=800\nheight=600\n");
    EXPECT_TRUE(run(false, true).full); // full screen; back to the 800 x 600 window
    EXPECT_EQ(FileText("window.cfg"), "fullscreen=0\nwidth=800\nheight=600\n");

    TempGameDir::WriteFile("window.cfg", "fullscreen=0\nwidth=abc\n");
    // An unreadable file counts as none, so the window is full screen again.
    EXPECT_TRUE(run(false, false).full); // damaged: the default

    TempGameDir::WriteFile("window.cfg", "fullscreen=1\nwidth=800\nheight=600\n");
    // With doubleSize the window is 1280 x 960 and not full screen, though the file says full
    // screen. The file keeps its text even after this run's Alt+Enter.
    const Shape doubled = run(true, true);
    EXPECT_FALSE(doubled.full);
    EXPECT_EQ(doubled.w, 1280);
    EXPECT_EQ(doubled.h, 960);
    EXPECT_EQ(FileText("window.cfg"), "fullscreen=1\nwidth=800\nheight=600\n");
}

} // namespace
} // namespace tb
