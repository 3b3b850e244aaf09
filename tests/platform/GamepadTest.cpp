#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Keys.h"
#include "platform/PadPointer.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlEventSynth.h"
#include "support/TempDir.h"

namespace tb {
namespace {

TEST(PadPointerTest, StickAndDpadSpeeds) {
    // From (320, 240), pixel centres. Full tilt is 400 px/s; past the 0.2 dead zone the speed goes
    // with the square of the tilt: 0.6 is half way, so a quarter of that (100 px/s). The d-pad moves
    // 240 px/s. The pointer stays on the 640 x 480 screen.
    struct Case { double sx, sy; int dx, dy; double seconds; int x, y; };
    const Case cases[] = {
        {1.0, 0.0, 0, 0, 0.5, 520, 240},
        {0.6, 0.0, 0, 0, 1.0, 420, 240},
        {0.0, -0.6, 0, 0, 1.0, 320, 140},
        {0.1, 0.1, 0, 0, 1.0, 320, 240},   // inside the dead zone
        {0.0, 0.0, -1, 0, 0.5, 200, 240},
        {0.0, 0.0, 0, 1, 0.25, 320, 300},
        {1.0, 0.0, 1, 0, 1.0, 639, 240},   // both, clamped at the edge
        {-1.0, 0.0, 0, 0, 2.0, 0, 240},
    };
    for (const Case& c : cases) {
        PadPointer p;
        p.MoveTo(320, 240);
        p.SetStick(c.sx, c.sy);
        p.SetDpad(c.dx, c.dy);
        for (int i = 0; i < 100; ++i) p.Advance(c.seconds / 100);
        EXPECT_EQ(p.X(), c.x) << c.sx << " " << c.sy << " " << c.dx << " " << c.dy;
        EXPECT_EQ(p.Y(), c.y) << c.sx << " " << c.sy << " " << c.dx << " " << c.dy;
    }
}

// A controller plugged in while the game runs drives it through the same events as mouse and keys;
// unplugged, it is let go.
TEST(GamepadTest, HotPluggedControllerClicksPressesAndMovesThePointer) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1); // the dummy window never has the focus
    test::TempGameDir dir;
    auto platform = CreateSdlPlatform();
    WindowConfig config;
    config.doubleSize = true;
    ASSERT_EQ(platform->CreateWindow(config), 1);
    auto drain = [&] {
        std::vector<PlatformEvent> events;
        PlatformEvent e;
        while (platform->PollEvent(e))
            if (e.type != PlatformEvent::Active && e.type != PlatformEvent::Focus && e.type != PlatformEvent::Paint)
                events.push_back(e);
        return events;
    };
    drain();
    using namespace sdlsynth;
    ASSERT_TRUE(MouseMove(200, 100)); // the pointer starts where the mouse is: (100, 50)
    ASSERT_TRUE(PlugPad());
    drain();
    // The controller's state is read once per pump, so each change gets its own.
    std::vector<PlatformEvent> got;
    for (auto [button, down] : {std::pair{kPadA, true}, {kPadA, false}, {kPadB, true}, {kPadX, true}, {kPadStart, true}}) {
        ASSERT_TRUE(PadButtonState(button, down));
        for (const PlatformEvent& e : drain()) got.push_back(e);
    }
    struct Want { PlatformEvent::Type type; int key, x, y; };
    const Want want[] = {
        {PlatformEvent::LButtonDown, 0, 100, 50}, {PlatformEvent::LButtonUp, 0, 100, 50},
        {PlatformEvent::RButtonDown, 0, 100, 50}, {PlatformEvent::KeyDown, vk::SPACE, 0, 0},
        {PlatformEvent::KeyDown, vk::ESCAPE, 0, 0},
    };
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
        EXPECT_EQ(got[i].x, want[i].x) << i;
        EXPECT_EQ(got[i].y, want[i].y) << i;
    }

    // Stick right: the pointer moves right along its row for as long as it is held.
    ASSERT_TRUE(PadAxisValue(kPadLeftX, 32767));
    int lastX = 100, moves = 0;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const PlatformEvent& e : drain()) {
            ASSERT_EQ(e.type, PlatformEvent::MouseMove);
            EXPECT_GT(e.x, lastX);
            EXPECT_EQ(e.y, 50);
            lastX = e.x;
            ++moves;
        }
    }
    EXPECT_GT(moves, 5);
    // Unplugged while held: nothing moves any more.
    ASSERT_TRUE(UnplugPad());
    drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(drain().empty());
    platform->DestroyWindow();
}

} // namespace
} // namespace tb
