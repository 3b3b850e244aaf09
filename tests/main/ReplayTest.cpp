// Replays: a game recorded through the console's REPLAY command with real input events, across
// scene switches, plays back headless to the same end; damaged and foreign files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "main/GameHost.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "main/Replay.h"
#include "main/ReplayPlayer.h"
#include "main/ReplayRecorder.h"
#include "game/PlayScene.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/MainMenuScene.h"
#include "support/TempDir.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/WindowContainerCS.h"
#include "uik/UikResources.h"
#include "util/ByteWriter.h"

namespace tb {
namespace {

namespace sfs = std::filesystem;

// Fixture for a game driven headless through a recording layer, so every input event the test
// pushes can be captured by the replay recorder; each test starts at the game's first frame with
// one profile in place.
class ReplayGame : public ::testing::Test {
protected:
    // Order matters here: the recording platform wraps the headless one before the host is built
    // on it, and the recorder is attached only after Start has reported 1, so a failed start stops
    // the test before anything is attached.
    void SetUp() override {
        const sfs::path game = TOBBLE_GAME_DIR;
        if (!sfs::exists(game / "Data" / "Zerora.gan")) GTEST_SKIP() << "no generated game folder at " << game;
        // The game's data in one folder, what the player makes in another (as installed).
        dir = std::make_unique<test::TempGameDir>();
        ASSERT_TRUE(test::CopyGameFolder(game, dir->Path()));
        player = std::make_unique<ScratchPlayerFolder>();
        ASSERT_TRUE(player->Ok());
        // A profile named Alice is created and made current before the host starts, which is why
        // the recorded start later names Alice as its profile.
        ASSERT_EQ(CreateProfile("Alice"), 1);
        ASSERT_TRUE(WriteCurrentProfile("Alice"));
        headless.SetStepMs(20);
        recording = std::make_unique<RecordingPlatform>(headless);
        recorder = std::make_unique<ReplayRecorder>(*recording);
        host = std::make_unique<GameHost>(*recording);
        ASSERT_EQ(host->Start(), 1);
        recorder->Attach(*host);
    }
    // Teardown runs in reverse: the host finishes first, the recorder attached to it is dropped
    // before the host itself, and the folders go last, after the UI resources that may still refer
    // to files in them.
    void TearDown() override {
        if (host) host->Finish();
        recorder.reset();
        host.reset();
        UikResources::Get().Release();
        player.reset();
        dir.reset();
    }

    GameShareData* Share() { return host->App()->GetGameShareData(); }
    // Yields an empty name while no scene is current, so RunUntil keeps stepping instead of
    // dereferencing null.
    std::string CurrentName() { return Share()->CurrentScene() ? Share()->CurrentScene()->name.c_str() : ""; }
    // A scene counts as reached only when it is current and has no switch pending; otherwise one
    // frame runs, and after frames frames (1500 by default) the result is false.
    bool RunUntil(const char* scene, int frames = 1500) {
        for (int i = 0; i < frames; ++i) {
            if (CurrentName() == scene && Share()->CurrentScene()->nextScene.empty()) return true;
            host->Run(1);
        }
        return false;
    }
    // Move, press and release each get their own frame; the release matches the press, so a left
    // press ends with LButtonUp and any other press ends with RButtonUp.
    void Click(Point p, PlatformEvent::Type down = PlatformEvent::LButtonDown) {
        headless.PushMouse(PlatformEvent::MouseMove, p.x, p.y);
        host->Run(1);
        headless.PushMouse(down, p.x, p.y);
        host->Run(1);
        headless.PushMouse(down == PlatformEvent::LButtonDown ? PlatformEvent::LButtonUp : PlatformEvent::RButtonUp, p.x,
                           p.y);
        host->Run(1);
    }
    // Depth-first search; the dynamic_cast gives null for a child that is not a container, and the
    // null check in the loop condition ends the descent there.
    static Window* FindById(WindowContainerCS* root, int id) {
        for (size_t i = 0; root && i < root->ChildCount(); ++i) {
            Window* child = root->ChildAt(i);
            if (child->GetId() == id) return child;
            if (Window* below = FindById(dynamic_cast<WindowContainerCS*>(child), id)) return below;
        }
        return nullptr;
    }
    // Clicks the centre of the button with this id among the windows of a scene.
    void ClickButton(WindowContainerCS* root, int id) {
        Window* found = FindById(root, id);
        ASSERT_NE(found, nullptr) << std::hex << id;
        auto* button = dynamic_cast<SpriteButton*>(found);
        ASSERT_NE(button, nullptr);
        Rect r{0, 0, 0, 0};
        FirstFrameBounds(button->GetNormalPicture(), r);
        // The centre comes from the first frame of the button's normal picture in local
        // coordinates, e.g. bounds 10,20,110,60 give (60,40), which is then mapped to the screen
        // and truncated to whole pixels.
        const Vec2 p = button->LocalToScreen(Vec2(float(r.left + r.right) * 0.5f, float(r.top + r.bottom) * 0.5f));
        Click(Point{int(p.x), int(p.y)});
        // Two more frames let the clicked button act before the caller's next step.
        host->Run(2);
    }
    // Shift+Ctrl+Space opens the console's input line; the text is typed and sent with Return.
    void Console(const std::string& line) {
        // Modifiers are pressed first and released in reverse order, each group on its own frame.
        headless.PushKey(vk::SHIFT, true);
        headless.PushKey(vk::CONTROL, true);
        headless.PushKey(vk::SPACE, true);
        host->Run(1);
        headless.PushKey(vk::SPACE, false);
        headless.PushKey(vk::CONTROL, false);
        headless.PushKey(vk::SHIFT, false);
        host->Run(1);
        // Each character is widened through unsigned char so bytes above 127 do not become
        // negative codes.
        for (char c : line) headless.PushChar(static_cast<unsigned char>(c));
        headless.PushKey(vk::RETURN, true);
        headless.PushKey(vk::RETURN, false);
        host->Run(1);
    }
    void Shots(int count) {
        // Targets repeat in a cycle, e.g. count 7 clicks the five points in order and then the
        // first two again, with 20 frames after each click.
        const Point targets[] = {{150, 120}, {480, 140}, {520, 380}, {120, 390}, {320, 90}};
        for (int i = 0; i < count; ++i) {
            Click(targets[i % 5]);
            host->Run(20);
        }
    }

    std::unique_ptr<test::TempGameDir> dir;
    std::unique_ptr<ScratchPlayerFolder> player;
    HeadlessPlatform headless;
    std::unique_ptr<RecordingPlatform> recording;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<GameHost> host;
};

// Menu -> story -> in-game menu -> save and quit -> continue -> more play, recorded from the
// console and played back: the same scene, stage, score, lives, frame count and picture.
TEST_F(ReplayGame, RecordingAcrossSceneSwitchesPlaysBackIdentically) {
    ASSERT_TRUE(RunUntil("SCENE_TITLE"));
    host->Run(3);
    Click(Point{320, 240});
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU"));
    // The opening story has had its trip to the help already.
    Share()->storyHelpFlag = 1;
    Share()->helpFinished = 1;

    Console("REPLAY START \"across\"");
    // Fifty frames confirm that the main menu is still settled once the console command has been
    // handled.
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 50));
    ASSERT_TRUE(recorder->Recording());
    auto* menu = dynamic_cast<MainMenuScene*>(Share()->CurrentScene());
    ASSERT_NE(menu, nullptr);
    host->Run(40);
    ClickButton(menu, MainMenuScene::kStory);
    ASSERT_TRUE(RunUntil("SCENE_PLAY_ZAVERO", 200));
    auto* play = dynamic_cast<PlayScene*>(Share()->CurrentScene());
    host->Run(150);
    Shots(5);
    // Escape opens the in-game menu; Yes saves and goes to the main menu.
    headless.PushKey(vk::ESCAPE, true);
    host->Run(2);
    headless.PushKey(vk::ESCAPE, false);
    host->Run(2);
    ClickButton(play, PlayScene::kYesButtonId);
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 200));
    host->Run(40);
    // The menu pointer taken before the game is reused, so these clicks depend on the main menu
    // being the same scene object after the return.
    ClickButton(menu, MainMenuScene::kStory);
    ClickButton(menu, MainMenuScene::kContinue);
    ASSERT_TRUE(RunUntil("SCENE_PLAY_ZAVERO", 200));
    host->Run(110); // a continued game opens with READY
    Shots(4);
    // The score is read before recording stops so that it can be compared with the end state
    // stored in the file.
    const int score = play->Game().score;
    Console("REPLAY STOP");
    host->Run(2);
    ASSERT_FALSE(recorder->Recording());
    EXPECT_EQ(recorder->LastWritten(), "Replays\\across.replay");

    Replay replay;
    string error;
    ASSERT_TRUE(ReadReplayFile("Replays\\across.replay", replay, error)) << error.c_str();
    EXPECT_EQ(replay.start.scene, "SCENE_MAIN_MENU");
    EXPECT_EQ(replay.start.profileName, "Alice");
    EXPECT_EQ(replay.end.scene, "SCENE_PLAY_ZAVERO");
    EXPECT_EQ(replay.end.score, score);
    EXPECT_GT(score, 0);
    PlaybackOutcome outcome;
    // Playback must keep step with the log the whole way and reach an end that describes itself
    // exactly as the recorded one.
    ASSERT_TRUE(PlayReplay(replay, outcome, error)) << error.c_str();
    EXPECT_FALSE(outcome.outOfStep);
    EXPECT_EQ(std::string(outcome.reached.Describe().c_str()), replay.end.Describe().c_str());
}

// Bytes of a small valid replay for the damage table below.
std::vector<uint8_t> SmallReplay(const char* version) {
    // Fourteen zero share values, a three-byte log and a one-frame end make the smallest replay
    // this table needs; only the version varies.
    Replay r;
    r.gameVersion = version;
    r.start.scene = "SCENE_MAIN_MENU";
    r.start.shareValues.assign(14, 0);
    r.log = {0, 3, 16};
    r.end.scene = "SCENE_MAIN_MENU";
    r.end.frames = 1;
    return EncodeReplay(r);
}

TEST(ReplayFile, DamagedCutAndForeignFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = SmallReplay(kGameVersion);
    Replay out;
    string error;
    // The undamaged bytes must decode and give back the same log before any damaged copy is tried.
    ASSERT_TRUE(DecodeReplay(good.data(), good.size(), out, error)) << error.c_str();
    EXPECT_EQ(out.log, (std::vector<uint8_t>{0, 3, 16}));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    std::vector<uint8_t> flipped = good;
    // Flips one bit in the middle byte.
    flipped[good.size() / 2] ^= 0x10;
    cases.push_back({"a flipped bit", flipped, "damaged"});
    // Drops the last nine bytes.
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 9), "damaged"});
    cases.push_back({"another game version", SmallReplay("0.9"), "version 0.9"});
    cases.push_back({"not a replay", std::vector<uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 0}, "not a replay"});
    std::vector<uint8_t> format = good;
    // The byte at offset 4 is the one the decoder reports as the format, as the expected "format
    // 9" reason shows.
    format[4] = 9;
    cases.push_back({"another format", format, "format 9"});
    for (const Case& c : cases) {
        // The error is cleared for each case so that a reason left from an earlier case cannot
        // satisfy the search.
        error = "";
        EXPECT_FALSE(DecodeReplay(c.bytes.data(), c.bytes.size(), out, error)) << c.what;
        EXPECT_NE(std::string(error.c_str()).find(c.reason), std::string::npos) << c.what << ": " << error.c_str();
    }
}

} // namespace
} // namespace tb
