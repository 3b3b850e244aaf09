// The whole game against a recorded run: the real application on the headless backend plays a
// fixed script with real input events and a fixed 20 ms frame (a new profile, the main menu, the
// opening story and the help, story stage 1 with shots, a swap and the in-game menu, leaving
// with a save, continuing it, and the stage editor through the console). Every 100 frames the
// test hashes the presented frame and the game state (scene, random counter, the saved-game
// record and the stage script of the play scene) and compares them with the table below.
//
// The table pins behaviour while code moves: a restructuring must leave it unchanged.
//
// Refreshing the table is a deliberate act, for a change that is meant to alter what the player
// sees or what the game does (new art, retuned stage 1, a mended game rule):
//   1. run   build/tests/tobble_tests --gtest_filter='GoldenGame.*'
//   2. the failure prints the new table (also written to build/test-output/golden_table.txt);
//      look at the pictures the run leaves in build/test-output/golden_*.png;
//   3. paste the table over kGolden below and say in the commit message which change moved which
//      rows and why that is intended. A refresh without that justification is not accepted.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/PlayScene.h"
#include "platform/Keys.h"
#include "scenes/FrontEndSupport.h"
#include "scenes/HelpScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SelectProfileScene.h"
#include "script/ConsoleScene.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "util/ByteWriter.h"
#include "util/Random.h"

namespace tb {
namespace {

struct GoldenRow {
    long frame;
    const char* scene;
    uint64_t screen;
    uint64_t state;
};

// clang-format off
const GoldenRow kGolden[] = {
    {100, "SCENE_LOAD", 0xd34dc42bee528e8eull, 0x0127a646738d4918ull},
    {200, "SCENE_LOAD", 0x3612dc2352d7df07ull, 0x0127a646738d4918ull},
    {300, "SCENE_LOAD", 0x0efd0abfaf8440f3ull, 0x0127a646738d4918ull},
    {400, "SCENE_SELECT_PROFILE", 0x19e695456c69ba27ull, 0x0b8f54ced7b9badeull},
    {500, "SCENE_MAIN_MENU", 0x4f2d9f141eeda325ull, 0xb251a89039aa2697ull},
    {600, "SCENE_PLAY_ZAVERO", 0x377aeee64d066900ull, 0x2408974742f6d7f2ull},
    {700, "SCENE_PLAY_ZAVERO", 0x654536c1e8c8ec1aull, 0x274ad792f9396f26ull},
    {800, "SCENE_PLAY_ZAVERO", 0x1cde4f419e8e6eacull, 0xcd6bb3c69e655cacull},
    {900, "SCENE_PLAY_ZAVERO", 0x07322f013f4d75cbull, 0xdc5f3cd1158d72c0ull},
    {1000, "SCENE_PLAY_ZAVERO", 0xa266c0f9b0a65bb0ull, 0x32c6edba4bf05d9dull},
    {1100, "SCENE_PLAY_ZAVERO", 0xdf6600041d2b80b9ull, 0x4ca3626f7bd5de87ull},
    {1200, "SCENE_PLAY_ZAVERO", 0x28628329f6f53c46ull, 0x9512f16c1e949842ull},
    {1300, "SCENE_PLAY_ZAVERO", 0x94afe2041532b008ull, 0xdca81b1b4764624bull},
    {1400, "SCENE_PLAY_ZAVERO", 0xc166a475728bb017ull, 0x7f99cdfcd909fbcbull},
    {1500, "SCENE_MAIN_MENU", 0x216aebc21db55e55ull, 0xd38c02a45b47b12cull},
    {1600, "SCENE_PLAY_ZAVERO", 0x99a06f4adec866a6ull, 0xdf135c0f919b0d72ull},
    {1700, "SCENE_PLAY_ZAVERO", 0x3810d8f56640bb80ull, 0x27e724832c7ef95dull},
    {1800, "SCENE_PLAY_ZAVERO", 0xe0543ef27af84b5bull, 0x29d2d8fa72ff8a2cull},
    {1900, "SCENE_PLAY_ZAVERO", 0x13ddf9185a8db799ull, 0x02e0a23d4717c7b2ull},
    {2000, "SCENE_PLAY_ZAVERO", 0x3fa812c982de3b79ull, 0x3a3a2587473fc4deull},
    {2100, "SCENE_PLAY_ZAVERO", 0x734d581f22496b21ull, 0xc93063f2e257a5ffull},
};
// clang-format on

// FNV-1a, 64 bits.
class Hash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) m_value = (m_value ^ p[i]) * 0x100000001B3ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xCBF29CE484222325ull;
};

struct Recorded {
    long frame;
    std::string scene;
    uint64_t screen;
    uint64_t state;
};

class GoldenGame : public test::FrontEndGame {
protected:
    void Record() {
        Recorded r;
        r.frame = host->FramesRun();
        r.scene = CurrentName();
        Hash screen;
        screen.Bytes(platform.frame.data(), platform.frame.size() * sizeof(uint16_t));
        r.screen = screen.Value();
        Hash state;
        state.Text(r.scene);
        const uint32_t counter = RandomCounter();
        state.Bytes(&counter, sizeof counter);
        if (auto* play = dynamic_cast<PlayScene*>(Current())) {
            ByteWriter record;
            play->BuildSave(record);
            state.Bytes(record.Data().data(), record.Size());
            state.Text(play->BuildStageScript().c_str());
            const int extra[3] = {play->Game().editorMode, play->SelectedPath(), play->DialogOpen()};
            state.Bytes(extra, sizeof extra);
        }
        r.state = state.Value();
        rows.push_back(r);
    }

    // One frame; every hundredth is recorded.
    void Frame() {
        ASSERT_TRUE(host->Run(1)) << "the game ended at frame " << host->FramesRun();
        if (host->FramesRun() % 100 == 0) Record();
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
    }
    // Frames until pred holds; false when it does not within max frames.
    bool Until(const std::function<bool()>& pred, int max = 3000) {
        for (int i = 0; i < max && !HasFatalFailure(); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    // The named scene is current, its switch done, and a menu-style scene has faded in.
    bool Settled(const char* name) {
        return Until([&] {
            if (CurrentName() != name || !Current()->nextScene.empty()) return false;
            auto* front = dynamic_cast<FrontEndScene*>(Current());
            return !front || front->phase == FrontEndScene::Active;
        });
    }

    void MoveTo(Point p) {
        platform.PushMouse(PlatformEvent::MouseMove, p.x, p.y);
        Frame();
    }
    void ClickAt(Point p, bool right = false) {
        MoveTo(p);
        platform.PushMouse(right ? PlatformEvent::RButtonDown : PlatformEvent::LButtonDown, p.x, p.y);
        Frame();
        platform.PushMouse(right ? PlatformEvent::RButtonUp : PlatformEvent::LButtonUp, p.x, p.y);
        Frame();
    }
    void ClickButton(const SpriteButton* b) {
        ASSERT_NE(b, nullptr);
        ClickAt(CentreOf(b, b->GetNormalPicture()));
    }
    // A plain (text) button: the middle of its window.
    void ClickWindow(const Window* w) {
        ASSERT_NE(w, nullptr);
        const Vec2 p = w->LocalToScreen(w->GetSize() * 0.5f);
        ClickAt(Point{int(p.x), int(p.y)});
    }
    static SpriteButton* ButtonIn(const WindowContainerCS* parent, int id) {
        return parent ? dynamic_cast<SpriteButton*>(ChildIn(parent, id)) : nullptr;
    }
    static Window* ChildIn(const WindowContainerCS* parent, int id) {
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (parent->ChildAt(i)->GetId() == id) return parent->ChildAt(i);
        return nullptr;
    }
    void Key(int code) {
        platform.PushKey(code, true);
        Frame();
        platform.PushKey(code, false);
        Frame();
    }
    // Shift+Ctrl+Space shows or hides the console's input line.
    void ToggleConsole() {
        platform.PushKey(vk::SHIFT, true);
        platform.PushKey(vk::CONTROL, true);
        platform.PushKey(vk::SPACE, true);
        Frame();
        platform.PushKey(vk::SPACE, false);
        platform.PushKey(vk::CONTROL, false);
        platform.PushKey(vk::SHIFT, false);
        Frame();
    }
    // A line typed into the console's input line (a click first gives the line the focus).
    void TypeLine(const char* text) {
        auto* console = dynamic_cast<ConsoleScene*>(Current());
        if (console && !console->InputLine()->HasFocus()) ClickWindow(console->InputLine());
        for (const char* c = text; *c; ++c) platform.PushChar(static_cast<unsigned char>(*c));
        Frame();
        Key(vk::RETURN);
    }
    PlayScene* Play() { return dynamic_cast<PlayScene*>(Current()); }

    // The whole scripted game.
    void PlayScript() {
        SetRandomCounter(0);
        ConsoleScene::ResetFirstSceneFlag();
        Start();
        // Loading, then the title, skipped by a click, and the first profile.
        ASSERT_TRUE(Settled("SCENE_TITLE"));
        Frames(60);
        ClickAt(Point{320, 240});
        ASSERT_TRUE(Settled("SCENE_SELECT_PROFILE"));
        auto* profiles = dynamic_cast<SelectProfileScene*>(Current());
        ASSERT_NE(profiles, nullptr);
        for (char c : std::string("Golden")) platform.PushChar(c);
        Frame();
        Key(vk::RETURN);
        ClickButton(ButtonIn(profiles->listDialog, SelectProfileScene::kAccept));

        // The main menu: a hover over Story, then Story starts the opening story.
        ASSERT_TRUE(Settled("SCENE_MAIN_MENU"));
        EXPECT_EQ(Share()->profileName, "Golden");
        auto* menu = dynamic_cast<MainMenuScene*>(Current());
        ASSERT_NE(menu, nullptr);
        SpriteButton* story = ButtonIn(menu->menuDialog, MainMenuScene::kStory);
        ASSERT_NE(story, nullptr);
        MoveTo(CentreOf(story, story->GetNormalPicture()));
        Frames(20);
        SavePicture("golden_menu.png");
        ClickButton(story);
        ASSERT_TRUE(Settled("SCENE_PLAY_ZAVERO"));
        Frames(120);
        SavePicture("golden_story.png");
        // A click on the story picture opens the help; its back button returns to the stage.
        ClickAt(Point{320, 240});
        ASSERT_TRUE(Settled("SCENE_HELP"));
        auto* help = dynamic_cast<HelpScene*>(Current());
        ASSERT_NE(help, nullptr);
        Frames(30);
        ClickButton(help->nextButton);
        Frames(30);
        ClickButton(help->backButton);
        ASSERT_TRUE(Settled("SCENE_PLAY_ZAVERO"));

        // Stage 1: the ready phase, then shots at points all over the field.
        PlayScene* play = Play();
        ASSERT_NE(play, nullptr);
        Frames(110);
        const Point targets[] = {{100, 100}, {520, 120}, {320, 60}, {200, 300}, {450, 350}, {60, 240},
                                 {580, 260}, {300, 150}, {150, 420}, {400, 200}, {250, 80},  {600, 400}};
        int shot = 0;
        for (const Point& p : targets) {
            ClickAt(p);
            Frames(35);
            // Now and then the two balls are swapped with the right button.
            if (++shot % 4 == 0) {
                ClickAt(Point{p.x, p.y + 10}, true);
                Frames(20);
            }
        }
        SavePicture("golden_play.png");
        const int score = play->Game().score;
        EXPECT_GT(score, 0);

        // The in-game menu: the dialog holds the game still; No goes back, Escape and Yes leave.
        ClickButton(play->MenuButton());
        Frames(40);
        ClickButton(ButtonIn(play->ConfirmDialog(), PlayScene::kNoButtonId));
        Frames(60);
        Key(vk::ESCAPE);
        Frames(10);
        SavePicture("golden_dialog.png");
        ClickButton(ButtonIn(play->ConfirmDialog(), PlayScene::kYesButtonId));

        // Leaving saved the game: Story now offers to continue it.
        ASSERT_TRUE(Settled("SCENE_MAIN_MENU"));
        menu = dynamic_cast<MainMenuScene*>(Current());
        ASSERT_NE(menu, nullptr);
        ClickButton(ButtonIn(menu->menuDialog, MainMenuScene::kStory));
        Frames(10);
        ClickButton(ButtonIn(menu->continueDialog, MainMenuScene::kContinue));
        ASSERT_TRUE(Settled("SCENE_PLAY_ZAVERO"));
        play = Play();
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->Game().score, score);
        // A continued game opens with READY too: the shots come after it.
        EXPECT_EQ(play->Game().readyPhase, 1);
        Frames(110);
        for (const Point& p : {Point{330, 90}, Point{120, 200}, Point{480, 300}}) {
            ClickAt(p);
            Frames(40);
        }

        // The stage editor through the console: a new track drawn by clicks, a point taken back,
        // the layer page shown, then back to play.
        ToggleConsole();
        TypeLine("Output Show 0");
        TypeLine("Output Max 0");
        Frames(10);
        ClickWindow(play->Editor().ModeButton(kEditPath));
        EXPECT_EQ(play->Game().editorMode, kEditPath);
        TypeLine("Output Hide 0");
        TypeLine("Output Show 1");
        TypeLine("Output Max 1");
        Frames(10);
        ClickWindow(ChildIn(play->Editor().Page(1), StageEditor::kClearNewId));
        for (const Point& p : {Point{60, 420}, Point{200, 330}, Point{450, 300}, Point{560, 200}, Point{500, 420}})
            ClickAt(p);
        ClickAt(Point{500, 420}, true);
        Frames(20);
        ASSERT_EQ(play->Game().PathCount(), 1u);
        EXPECT_EQ(play->Game().Path(0).ControlPoints().size(), 5u);
        TypeLine("Output Hide 1");
        TypeLine("Output Show 0");
        ClickWindow(play->Editor().ModeButton(kEditPathLayer));
        EXPECT_EQ(play->Game().editorMode, kEditPathLayer);
        TypeLine("BallPath ADDLAYER DISTANCE=200 LAYER=3");
        Frames(20);
        SavePicture("golden_editor.png");
        ClickWindow(play->Editor().ModeButton(kPlayGame));
        EXPECT_EQ(play->Game().editorMode, kPlayGame);
        TypeLine("Output Hide All");
        ToggleConsole();
        Frames(150);
        SavePicture("golden_edited_play.png");
        // Round the run up to the next recorded frame.
        Frames(int(100 - host->FramesRun() % 100));
    }

    std::vector<Recorded> rows;
};

std::string TableText(const std::vector<Recorded>& rows) {
    std::string text;
    char line[160];
    for (const Recorded& r : rows) {
        std::snprintf(line, sizeof line, "    {%ld, \"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n", r.frame,
                      r.scene.c_str(), r.screen, r.state);
        text += line;
    }
    return text;
}

TEST_F(GoldenGame, ScriptedRunMatchesTheRecordedHashes) {
    PlayScript();
    ASSERT_FALSE(HasFatalFailure());
    bool same = rows.size() == std::size(kGolden);
    size_t firstDifference = 0;
    for (size_t i = 0; same && i < rows.size(); ++i) {
        const GoldenRow& g = kGolden[i];
        if (rows[i].frame != g.frame || rows[i].scene != g.scene || rows[i].screen != g.screen ||
            rows[i].state != g.state) {
            same = false;
            firstDifference = i;
        }
    }
    if (same) return;
    const std::string table = TableText(rows);
    const std::filesystem::path out = std::filesystem::path(TOBBLE_GAME_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(out);
    std::ofstream(out / "golden_table.txt") << table;
    ADD_FAILURE() << "the run differs from the recorded one at row " << firstDifference << " of " << rows.size()
                  << " (recorded: " << std::size(kGolden) << " rows).\nIf the change is meant to alter the game, "
                  << "replace kGolden with this table and justify it in the commit message:\n"
                  << table;
}

} // namespace
} // namespace tb
