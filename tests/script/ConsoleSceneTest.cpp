/*
 * Exercises the console scene: how it splits frame time, the Speed command, the input line's
 * history, the output panel commands, cleanup on Leave, mouse tracking, the startup scripts, and a
 * full program run on the headless platform. RecordingScene overrides the per-step hook to log
 * what each sub-step saw. The fixture registers the scene in a ShareData, sets its owner, then
 * calls Enter. Its helpers feed key and mouse events into the shared InputState, and Frame runs
 * one Update followed by EndFrame, so events queued before a Frame are handled in that frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ShareData.h"
#include "main/GameHost.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ConsoleScene.h"
#include "script/ScratchFolder.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"

namespace tb {
namespace {

// One call to UpdateScene: the sub-step length and the extra argument it received.
struct StepRecord {
    float dt;
    int extra;
};

class RecordingScene : public ConsoleScene {
public:
    // Logs each sub-step's dt and extra, the scene's own left-down flag, and whether the shared
    // input still holds a left press at that moment, then returns 1.
    int UpdateScene(float dt, int extra) override {
        steps.push_back({dt, extra});
        seenLDown.push_back(msgLDown);
        // Reads through owner, so the fixture must set owner before the first Update.
        seenPendingPress.push_back(owner->input.LeftDown());
        return 1;
    }
    // Keeps only the sender and id of each window message; the two pointer-sized arguments are
    // ignored.
    int OnWindowMessage(int sender, int id, intptr_t, intptr_t) override {
        messages.push_back({sender, id});
        return 1;
    }
    std::vector<StepRecord> steps;
    std::vector<int> seenLDown;
    std::vector<int> seenPendingPress; // the application's pending left press, as UpdateScene saw it
    std::vector<std::pair<int, int>> messages;
};

struct ConsoleFixture : ::testing::Test {
    test::ScratchFolder folder;
    ShareData share;
    RecordingScene* scene = nullptr;

    // Name and owner are set before Enter, so RESTART can find the scene by name and input can be
    // read from the ShareData.
    void SetUp() override {
        scene = new RecordingScene();
        scene->name = "SCENE_TEST";
        share.AddScene(scene);
        scene->owner = &share;
        scene->Enter();
    }
    InputState& In() { return share.input; }
    // Passes 1 as extra, then ends the input frame so events sent after this call fall into the
    // next frame.
    void Frame(float dt = 0.01f) {
        scene->Update(dt, 1);
        In().EndFrame();
    }
    // Holds Shift+Ctrl+Space for one frame and releases it in the next; the history test shows
    // this shows and focuses the input line, or hides it again.
    void ToggleInputLine() {
        In().OnKeyDown(vk::SHIFT);
        In().OnKeyDown(vk::CONTROL);
        In().OnKeyDown(vk::SPACE);
        Frame();
        In().OnKeyUp(vk::SPACE);
        In().OnKeyUp(vk::CONTROL);
        In().OnKeyUp(vk::SHIFT);
        Frame();
    }
    // Return goes down within this frame; its key-up is only handled by the next Frame call.
    void Enter(const char* line) {
        for (const char* p = line; *p; ++p) In().OnChar(static_cast<unsigned char>(*p));
        In().OnKeyDown(vk::RETURN);
        Frame();
        In().OnKeyUp(vk::RETURN);
    }
    // Down and up in the same frame, so the scene sees a single press.
    void Key(int code) {
        In().OnKeyDown(code);
        In().OnKeyUp(code);
        Frame();
    }
    string Line() { return scene->InputLine()->GetCaption(); }
};

// A short frame passes through whole. A longer one is halved repeatedly, and the half nearest the
// end becomes the last step: 0.03 gives a last step of 0.015, and the remaining 0.015 is halved
// again into 0.0075 and 0.0075.
TEST_F(ConsoleFixture, FrameTimeIsCappedAndSplitByHalving) {
    struct Case {
        float dt;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {0.01f, {0.01f}},
        {0.016f, {0.008f, 0.008f}},
        {0.03f, {0.0075f, 0.0075f, 0.015f}},
    };
    for (const Case& c : cases) {
        scene->steps.clear();
        scene->Update(c.dt, 7);
        ASSERT_EQ(scene->steps.size(), c.steps.size()) << c.dt;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_FLOAT_EQ(scene->steps[i].dt, c.steps[i]) << c.dt;
            // The caller's extra value reaches only the final sub-step; earlier sub-steps get 0.
            EXPECT_EQ(scene->steps[i].extra, i + 1 == c.steps.size() ? 7 : 0);
        }
    }
    // 2 s is processed as 1 s: 1/128, 1/128, 1/64, ... 1/4, 1/2.
    const std::vector<float> one = {0.0078125f, 0.0078125f, 0.015625f, 0.03125f, 0.0625f, 0.125f, 0.25f, 0.5f};
    // Both 1 s and 2 s give the same eight steps, and realTime moves by exactly 1, so anything
    // above 1 s is cut to 1 s.
    for (float dt : {1.0f, 2.0f}) {
        scene->steps.clear();
        const float before = scene->realTime;
        scene->Update(dt, 0);
        ASSERT_EQ(scene->steps.size(), one.size());
        // An exact comparison works because every step is a power of two, which a float holds
        // exactly.
        for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(scene->steps[i].dt, one[i]);
        EXPECT_FLOAT_EQ(scene->realTime - before, 1.0f);
    }
}

// Speed 0 freezes scene time while realTime still advances. Refused values (101, "fast", -1) leave
// the previous factor unchanged. The command name matches in any case, and the factor multiplies
// each step's dt.
TEST_F(ConsoleFixture, SpeedScalesTimeAndIsBounded) {
    EXPECT_TRUE(scene->ExecuteLine("Speed = 0"));
    const float t0 = scene->time, r0 = scene->realTime;
    Frame(0.01f);
    EXPECT_EQ(scene->time, t0);
    EXPECT_FLOAT_EQ(scene->realTime - r0, 0.01f);
    EXPECT_FALSE(scene->ExecuteLine("Speed = 101"));
    EXPECT_EQ(scene->speedFactor, 0.0f);
    EXPECT_FALSE(scene->ExecuteLine("Speed = fast"));
    EXPECT_FALSE(scene->ExecuteLine("Speed = -1"));
    EXPECT_EQ(scene->speedFactor, 0.0f);
    EXPECT_TRUE(scene->ExecuteLine("speed = 2.5"));
    EXPECT_EQ(scene->speedFactor, 2.5f);
    scene->steps.clear();
    Frame(0.01f);
    // 0.01 s of real time at speed 2.5 gives a first step of 0.025.
    EXPECT_FLOAT_EQ(scene->steps[0].dt, 0.025f);
}

// Eleven accepted lines leave the last ten in history, and each one clears the input line. F2
// walks from the newest command to older ones, and F3 walks forward, wrapping from the newest to
// the oldest.
TEST_F(ConsoleFixture, HistoryKeepsTenAndBrowsesWithF2F3) {
    ToggleInputLine();
    ASSERT_TRUE(scene->InputLine()->OwnVisible());
    ASSERT_TRUE(scene->InputLine()->HasFocus());
    scene->InputLine()->SetCaption("");
    for (int i = 1; i <= 11; ++i) {
        const string line = "Speed = " + string::FromInt(i);
        Enter(line.c_str());
        EXPECT_EQ(Line(), "");
    }
    // "Speed = 1" was the eleventh-oldest line, so it was dropped from the front.
    ASSERT_EQ(scene->commandHistory.size(), 10u);
    EXPECT_EQ(scene->commandHistory[0], "Speed = 2");
    EXPECT_EQ(scene->commandHistory[9], "Speed = 11");
    Key(vk::F2);
    EXPECT_EQ(Line(), "Speed = 11");
    Key(vk::F2);
    EXPECT_EQ(Line(), "Speed = 10");
    Key(vk::F3);
    // Two F2 presses left index 8 ("Speed = 10"); F3 moves to index 9 (newest), and the second F3
    // wraps to index 0.
    Key(vk::F3);
    EXPECT_EQ(Line(), "Speed = 2"); // past the newest wraps to the oldest
    scene->InputLine()->SetCaption("");
    Enter("SHOWMOUSE ON");
    Key(vk::F3);
    EXPECT_EQ(Line(), "Speed = 3"); // the oldest after the newest command
    // An unknown line stays and is not recorded.
    scene->InputLine()->SetCaption("");
    Enter("NO SUCH THING");
    EXPECT_EQ(Line(), "NO SUCH THING");
    EXPECT_EQ(scene->commandHistory.back(), "SHOWMOUSE ON");
    EXPECT_EQ(scene->showMouse, 1);
    // The minimized row moves up while the input line is shown.
    EXPECT_EQ(scene->PanelFrame(2)->GetPosition(), Vec2(75, 415));
    ToggleInputLine();
    EXPECT_FALSE(scene->InputLine()->OwnVisible());
    // With the input line hidden, the minimized row returns 30 px lower, to y 445.
    EXPECT_EQ(scene->PanelFrame(2)->GetPosition(), Vec2(75, 445));
}

// SIZE on a minimized panel stores the size but keeps it at 30x30 until MAX applies it. POS
// accepts a negative x. A width of 50, an x of 1024, panel 18 and an unknown verb are all refused.
TEST_F(ConsoleFixture, OutputPanelCommands) {
    // Construction hid every panel; all start minimized.
    for (int n = 0; n < Console::kPanelCount; ++n) {
        EXPECT_FALSE(scene->PanelFrame(n)->OwnVisible());
        EXPECT_TRUE(scene->IsPanelMinimized(n));
    }
    EXPECT_TRUE(scene->ExecuteLine("OUTPUT SIZE 3 300 200"));
    EXPECT_TRUE(scene->IsPanelMinimized(3));
    EXPECT_EQ(scene->PanelFrame(3)->GetSize(), Vec2(30, 30));
    EXPECT_TRUE(scene->ExecuteLine("output max 3"));
    EXPECT_EQ(scene->PanelFrame(3)->GetSize(), Vec2(300, 200));
    EXPECT_EQ(scene->PanelFrame(3)->GetPosition(), Vec2(60, 30));
    // The text area of a 300x200 panel is 280x159.
    EXPECT_EQ(scene->PanelText(3)->GetSize(), Vec2(280, 159));
    EXPECT_TRUE(scene->ExecuteLine("OUTPUT POS 3 -10 20"));
    EXPECT_EQ(scene->PanelFrame(3)->GetPosition(), Vec2(-10, 20));
    EXPECT_FALSE(scene->ExecuteLine("OUTPUT SIZE 3 50 200"));
    EXPECT_FALSE(scene->ExecuteLine("OUTPUT POS 3 1024 0"));
    EXPECT_FALSE(scene->ExecuteLine("OUTPUT SHOW 18"));
    EXPECT_FALSE(scene->ExecuteLine("OUTPUT FLY 3"));

    EXPECT_TRUE(scene->ExecuteLine("OUTPUT SHOW 16"));
    EXPECT_TRUE(scene->PanelFrame(16)->OwnVisible());
    EXPECT_TRUE(scene->IsPanelMinimized(16));
    // Minimized panels line up at y 445, 35 px apart from x 5; panel 16 sits at 5 + 560 = 565.
    EXPECT_EQ(scene->PanelFrame(16)->GetPosition(), Vec2(5 + 35 * 16, 445));
    // Only MAX or the title button opens it; then its scene text appears on drawing.
    EXPECT_TRUE(scene->ExecuteLine("OUTPUT SHOW SYS"));
    // A point 10,10 inside panel 17's title bar, converted to screen coordinates, so the click
    // lands on the title button.
    const Vec2 title = scene->PanelTitle(17)->LocalToScreen(Vec2(10, 10));
    share.input.OnLButtonDown({int(title.x), int(title.y)});
    share.input.OnLButtonUp({int(title.x), int(title.y)});
    Frame();
    EXPECT_FALSE(scene->IsPanelMinimized(17));
    EXPECT_EQ(scene->seenLDown.back(), 0); // the click went to the console, not the scene
    // Deliberate: a click taken by the console's own windows (input line, panels) is consumed
    // before the scene runs, not only hidden from its flags; else it would also fire a shot.
    EXPECT_EQ(scene->seenPendingPress.back(), 0);
    // After a mouse move and one more frame, panel 17's text reports the cursor position and the
    // message counts of the last frame.
    share.input.OnMouseMove({123, 45});
    Frame();
    const string info = scene->PanelText(17)->GetCaption();
    EXPECT_NE(info.std().find(" ( 123 , 45 )"), std::string::npos) << info.c_str();
    EXPECT_NE(info.std().find(" 1 msg MouseMove\r\n 0 msg L Down"), std::string::npos) << info.c_str();
    // Toggling INFO opens panel 16 and leaves 17 minimized again.
    EXPECT_TRUE(scene->ExecuteLine("OUTPUT TOGGLESIZE INFO"));
    EXPECT_FALSE(scene->IsPanelMinimized(16));
    EXPECT_TRUE(scene->IsPanelMinimized(17));
    EXPECT_TRUE(scene->ExecuteLine("Output Hide All"));
    EXPECT_FALSE(scene->PanelFrame(16)->OwnVisible());

    // A panel number is any all-digit token, leading zeros included.
    struct Case {
        const char* target;
        int panel; // -1: refused
    };
    // Each all-digit token is read as a number whatever its length: "017" is 17 and a long
    // zero-padded "3" is 3. "018" and twenty nines are refused.
    const Case numbers[] = {
        {"017", 17}, {"00", 0}, {"0000000000000000000000003", 3}, {"018", -1}, {"99999999999999999999", -1},
    };
    for (const Case& c : numbers) {
        EXPECT_EQ(scene->ExecuteLine((string("OUTPUT SHOW ") + c.target).c_str()), c.panel >= 0 ? 1 : 0) << c.target;
        for (int n = 0; n < Console::kPanelCount; ++n)
            EXPECT_EQ(scene->PanelFrame(n)->OwnVisible(), n == c.panel) << c.target << " panel " << n;
        // Hides everything so each case starts from a clean state.
        scene->ExecuteLine("Output Hide All");
    }
}

// AttachToPanel refuses a dialog that is already attached and refuses panel 18. While something is
// attached, the panel's text is disabled. Leave empties the scene and the panel content,
// re-enables the text, and leaves the frame's own three children in place.
TEST_F(ConsoleFixture, LeaveDeletesTheScenesWindowsAndPanelContents) {
    auto* added = new Button();
    scene->AddChild(added);
    auto* inPanel = new Dialog();
    EXPECT_TRUE(scene->AttachToPanel(4, inPanel));
    EXPECT_FALSE(scene->AttachToPanel(4, inPanel));
    // Lives on the stack; its attach is refused, so the panel never holds it.
    Dialog outside;
    EXPECT_FALSE(scene->AttachToPanel(18, &outside));
    EXPECT_FALSE(scene->PanelText(4)->OwnEnabled());
    scene->Leave();
    EXPECT_EQ(scene->ChildCount(), 0u);
    EXPECT_EQ(scene->PanelContent(4)->ChildCount(), 0u);
    EXPECT_TRUE(scene->PanelText(4)->OwnEnabled());
    EXPECT_EQ(scene->PanelFrame(4)->ChildCount(), 3u);
}

// A left press reaches the scene's flags and mouse position, and the shared pending press is
// cleared after the frame. RESTART sets the next scene to the scene's own name, and EXIT sets it
// to "Exit".
TEST_F(ConsoleFixture, MouseTrackingAndRestartCommand) {
    share.input.OnLButtonDown({300, 200});
    Frame();
    EXPECT_EQ(scene->seenLDown.back(), 1);
    EXPECT_EQ(scene->isLDown, 1);
    EXPECT_EQ(scene->mousePosition, Vec2(300, 200));
    EXPECT_EQ(share.input.LeftDown(), 0); // cleared after the scene saw it
    share.input.OnLButtonUp({310, 210});
    Frame();
    EXPECT_EQ(scene->isLDown, 0);
    EXPECT_EQ(scene->msgLUp, 1);
    EXPECT_TRUE(scene->ExecuteLine("RESTART"));
    EXPECT_EQ(scene->nextScene, "SCENE_TEST");
    EXPECT_TRUE(scene->ExecuteLine("EXIT"));
    EXPECT_EQ(scene->nextScene, "Exit");
}

// StaticExec.cs runs only for the first console scene built after the flag reset, so only "first"
// gets speed 3. AutoExec.cs runs for both, and its SHOWMOUSE TOGGLE sets showMouse to 1 in each.
TEST(ConsoleStartup, StaticExecRunsForTheFirstConsoleSceneOnly) {
    test::ScratchFolder folder;
    test::ScratchFolder::Write("StaticExec.cs", "Speed = 3\r\n");
    test::ScratchFolder::Write("AutoExec.cs", "SHOWMOUSE TOGGLE\r\n");
    // The first-scene flag is static and outlives earlier tests in the same process, so it must be
    // reset here.
    ConsoleScene::ResetFirstSceneFlag();
    ConsoleScene first;
    ConsoleScene second;
    EXPECT_EQ(first.speedFactor, 3.0f);
    EXPECT_EQ(second.speedFactor, 1.0f);
    EXPECT_EQ(first.showMouse, 1);
    EXPECT_EQ(second.showMouse, 1);
}

// The whole program: a console scene made current, EXIT typed into its input line ends the loop.
TEST(ConsoleGame, ExitTypedIntoTheConsoleEndsTheProgram) {
    test::ScratchFolder folder;
    HeadlessPlatform platform;
    // The current platform is swapped for the headless one and restored at the end, after Finish.
    Platform* previous = Platform::Current();
    Platform::SetCurrent(&platform);
    GameHost host(platform);
    ASSERT_TRUE(host.Start());
    auto* scene = new ConsoleScene();
    scene->name = "SCENE_CONSOLE_TEST";
    ShareData* share = host.App()->GetShareData();
    ASSERT_TRUE(share->AddScene(scene));
    share->SetCurrentSceneByName("SCENE_CONSOLE_TEST");
    // Runs the loop briefly so the console scene is current and running before any input arrives.
    host.Run(3);
    ASSERT_TRUE(host.Running());
    platform.PushKey(vk::SHIFT, true);
    platform.PushKey(vk::CONTROL, true);
    platform.PushKey(vk::SPACE, true);
    // Key-downs and key-ups go in separate runs so the chord is seen as held, as in
    // ToggleInputLine.
    host.Run(2);
    platform.PushKey(vk::SPACE, false);
    platform.PushKey(vk::CONTROL, false);
    platform.PushKey(vk::SHIFT, false);
    host.Run(2);
    ASSERT_TRUE(scene->InputLine()->OwnVisible());
    for (const char* p = "exit"; *p; ++p) platform.PushChar(*p);
    platform.PushKey(vk::RETURN, true);
    platform.PushKey(vk::RETURN, false);
    // Leaves time for the typed line to run and for the loop to stop.
    host.Run(20);
    EXPECT_EQ(scene->InputLine()->GetCaption(), "");
    EXPECT_FALSE(host.Running());
    host.Finish();
    Platform::SetCurrent(previous);
}

} // namespace
} // namespace tb
