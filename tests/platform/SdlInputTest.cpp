#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "main/GameHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlEventSynth.h"
#include "support/TempDir.h"

namespace tb {
namespace {

// The running game in a fresh folder. With "Double.plg" the SDL window is 1280 x 960, so a window
// point is exactly twice the logical one.
class RunningGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        test::TempGameDir::WriteFile("Double.plg", "\n");
    }

    // Dispatches every pending event and returns the input state as the next frame's update would
    // see it (the frame itself then clears the per-frame parts).
    static InputState PumpUntilFrame(GameHost& host) {
        InputState seen;
        for (int pass = 0; pass < 1000; ++pass) {
            const long frames = host.FramesRun();
            seen = host.App()->GetShareData()->input;
            host.RunPass();
            if (host.FramesRun() != frames) break;
        }
        return seen;
    }

    static std::vector<int> Chars(InputState& in) {
        std::vector<int> codes;
        int code = 0;
        while (in.PopChar(code)) codes.push_back(code);
        return codes;
    }

    test::TempGameDir m_dir;
};

TEST_F(RunningGameTest, SdlKeysTextAndClicksReachTheInputState) {
    auto platform = CreateSdlPlatform();
    GameHost host(*platform);
    ASSERT_EQ(host.Start(), 1);
    host.Run(2);

    using namespace sdlsynth;
    // Shift+a types 'A'; Return (held, one auto-repeat) queues only its editing code even if text
    // follows; keypad 5 types '5', keypad '*' types nothing; Ctrl+c gives 3 for the edit boxes.
    ASSERT_TRUE(Key("Left Shift", true, kShift));
    ASSERT_TRUE(Key("A", true, kShift));
    ASSERT_TRUE(Text("A"));
    ASSERT_TRUE(Key("Left Shift", false));
    ASSERT_TRUE(Key("Return", true));
    ASSERT_TRUE(Key("Return", true, 0, true));
    ASSERT_TRUE(Text("\r"));
    ASSERT_TRUE(Key("Keypad 5", true));
    ASSERT_TRUE(Text("5"));
    ASSERT_TRUE(Key("Keypad *", true));
    ASSERT_TRUE(Text("*"));
    ASSERT_TRUE(Key("Left Ctrl", true, kCtrl));
    ASSERT_TRUE(Key("C", true, kCtrl));
    ASSERT_TRUE(Key("Left Ctrl", false));
    ASSERT_TRUE(Key("Space", true));
    ASSERT_TRUE(Text(" "));
    ASSERT_TRUE(Text("\xC3\xA9")); // U+00E9 from a dead key: byte 0xE9 in Windows-1252
    ASSERT_TRUE(Text("\xE2\x82\xAC")); // the euro sign: 0x80
    ASSERT_TRUE(Text("\xE4\xB8\x80")); // outside the code page: dropped
    ASSERT_TRUE(MouseMove(300, 200));
    ASSERT_TRUE(MouseButton(1, true, 100, 60));
    ASSERT_TRUE(MouseButton(1, true, 400, 300)); // the second click of the frame wins
    ASSERT_TRUE(MouseButton(3, true, 1278, 958));

    InputState in = PumpUntilFrame(host);
    EXPECT_EQ(Chars(in), (std::vector<int>{'A', 10013, 10013, '5', 3, ' ', 0xE9, 0x80}));
    for (int slot : {109, 18, 10, 31, 66, 16, 71, 21, 111, 22, 42}) EXPECT_EQ(in.KeyDown(slot), 1) << slot;
    EXPECT_EQ(in.KeyDown(32), 0);
    EXPECT_EQ(in.KeyReleased(32), 1);
    EXPECT_EQ(in.KeyReleased(33), 1);
    EXPECT_EQ(in.Moved(), 1);
    EXPECT_EQ(in.MovePoint().x, 150);
    EXPECT_EQ(in.MovePoint().y, 100);
    EXPECT_EQ(in.LeftDown(), 1);
    EXPECT_EQ(in.LeftDownPoint().x, 200);
    EXPECT_EQ(in.LeftDownPoint().y, 150);
    EXPECT_EQ(in.RightDown(), 1);
    EXPECT_EQ(in.RightDownPoint().x, 639);
    EXPECT_EQ(in.RightDownPoint().y, 479);

    // After the frame: characters and left / move events are gone, the right click stays until
    // taken, held keys stay held.
    host.Run(2);
    const InputState& after = host.App()->GetShareData()->input;
    EXPECT_TRUE(after.Chars().empty());
    EXPECT_EQ(after.LeftDown() + after.Moved(), 0);
    EXPECT_EQ(after.RightDown(), 1);
    EXPECT_EQ(after.KeyDown(31), 1);

    ASSERT_TRUE(Key("Return", false));
    ASSERT_TRUE(Key("Keypad 5", false));
    InputState released = PumpUntilFrame(host);
    EXPECT_EQ(released.KeyDown(10) + released.KeyDown(31) + released.KeyDown(66) + released.KeyDown(16), 0);
    EXPECT_EQ(released.KeyReleased(10) + released.KeyReleased(31) + released.KeyReleased(66) + released.KeyReleased(16), 4);
    EXPECT_TRUE(released.Chars().empty());
    host.Finish();
}

TEST_F(RunningGameTest, HeadlessClicksWithinOneFrameKeepTheLast) {
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    host.Run(1);
    platform.PushMouse(PlatformEvent::LButtonDown, 10, 20);
    platform.PushMouse(PlatformEvent::LButtonDown, 30, 40);
    platform.PushMouse(PlatformEvent::RButtonDown, 50, 60);
    platform.PushChar('x');
    InputState in = PumpUntilFrame(host);
    EXPECT_EQ(in.LeftDown(), 1);
    EXPECT_EQ(in.LeftDownPoint().x, 30);
    EXPECT_EQ(in.LeftDownPoint().y, 40);
    EXPECT_EQ(Chars(in), std::vector<int>{'x'});
    host.Run(3);
    const InputState& after = host.App()->GetShareData()->input;
    EXPECT_EQ(after.LeftDown(), 0);
    EXPECT_TRUE(after.Chars().empty());
    EXPECT_EQ(after.RightDown(), 1);
    EXPECT_EQ(after.RightDownPoint().x, 50);
    host.Finish();
}

} // namespace
} // namespace tb
