// The play scene in the whole game (GameHost + HeadlessPlatform) over the generated game folder:
// stage scripts, stage flow of the three modes, saved games, stage commands and a picture.
#include <gtest/gtest.h>

#include <cctype>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/PlayScene.h"
#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/SpriteCollection.h"
#include "gfx/SpriteFile.h"
#include "main/GameHost.h"
#include "platform/Keys.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "support/TempDir.h"
#include "uik/Button.h"
#include "uik/EditBox.h"
#include "uik/ListBox.h"
#include "uik/UikMessages.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

namespace sfs = std::filesystem;
const sfs::path kGame = TOBBLE_GAME_DIR;

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sfs::exists(kGame / "Data" / "Zerora.gan")) GTEST_SKIP() << "no generated game folder at " << kGame;
        dir = std::make_unique<test::TempGameDir>();
        // The art is only read: linked. Scripts, profiles and logs are the test's own.
        // Files the scenes write (scores, settings) must land here, not in the game folder.
        sfs::create_directory("Data");
        for (const auto& entry : sfs::directory_iterator(kGame / "Data")) {
            // Settings and scores a player left in the game folder are not the test's.
            std::string name = entry.path().filename().string();
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (name == "sound.dat" || name == "hscore.dat") continue;
            sfs::create_symlink(entry.path(), sfs::path("Data") / entry.path().filename());
        }
        sfs::create_directory_symlink(kGame / "UIK", "UIK");
        sfs::copy(kGame / "Stage", "Stage", sfs::copy_options::recursive);
        sfs::copy(kGame / "AutoExec.cs", "AutoExec.cs");
        sfs::copy(kGame / "StaticExec.cs", "StaticExec.cs");
        sfs::create_directory("profile");
        sfs::create_directory("Log");
        platform.SetStepMs(20);
    }
    void TearDown() override {
        if (host) host->Finish();
        host.reset();
        dir.reset();
    }

    // Starts the game and switches from the loading scene straight into the play scene.
    void Boot(int mode, const char* profile = "", int savedStage = 1, int helpSeen = 1) {
        host = std::make_unique<GameHost>(platform);
        ASSERT_EQ(host->Start(), 1);
        share = host->App()->GetGameShareData();
        share->gameMode = mode;
        share->savedStage = savedStage;
        // With the help seen and finished, the opening story ends at once.
        share->storyHelpFlag = helpSeen;
        share->helpFinished = helpSeen;
        share->profileName = profile;
        if (*profile) {
            ASSERT_EQ(CreateProfile(profile), 1);
        }
        scene = dynamic_cast<PlayScene*>(share->FindScene("SCENE_PLAY_ZAVERO"));
        ASSERT_NE(scene, nullptr);
        share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
        Frames(helpSeen ? 2 : 1);
        ASSERT_EQ(share->CurrentScene(), scene);
    }
    void Frames(long n) { host->Run(n); }
    void Seconds(float s) { Frames(long(std::lround(s / 0.02f))); }
    // Leaves for a scene that leaves the hand-over values alone (the main menu resets some).
    void Leave() {
        scene->nextScene = "STD_GAMEPLAY";
        Frames(2);
        ASSERT_NE(share->CurrentScene(), scene);
    }
    // From the main menu back into the play scene.
    void Return(int continueGame) {
        share->continueGame = continueGame;
        share->helpFinished = 1; // an opening story ends at once
        share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
        Frames(1);
        ASSERT_EQ(share->CurrentScene(), scene);
    }
    Gameplay& G() { return scene->Game(); }
    // The last presented frame as a PNG in the test output folder, to be looked at.
    void SavePicture(const char* name) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(platform.frame.data(), platform.frameWidth, platform.frameHeight, platform.frameWidth, png));
        const sfs::path out = TOBBLE_TEST_OUTPUT_DIR;
        sfs::create_directories(out);
        std::ofstream(out / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    }
    // Runs frames until an end banner shows (at most 4 s) and names its sprite ("" for none).
    std::string EndBannerWhenShown(long* waited = nullptr) {
        long n = 0;
        for (; n < 200 && !scene->EndBanner(); ++n) Frames(1);
        if (waited) *waited = n;
        return scene->EndBanner() ? scene->EndBanner()->GetName().c_str() : "";
    }
    int ChainBalls() { return G().TotalChainBalls(); }
    void EmptyChains() {
        for (size_t i = 0; i < G().PathCount(); ++i) G().Path(i).DeleteBalls();
    }

    std::unique_ptr<test::TempGameDir> dir;
    HeadlessPlatform platform;
    std::unique_ptr<GameHost> host;
    GameShareData* share = nullptr;
    PlayScene* scene = nullptr;
};

std::string ReadText(const sfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every stage script runs through the scene's own command handler, gives valid tracks, and is
// written back by SAVECS byte for byte (the scripts are shipped in SAVECS's own format).
TEST_F(PlayFixture, EveryStageScriptLoadsAndSavesBackUnchanged) {
    Boot(kModeStory);
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        scene->ExecuteLine("BALLPATHLIST Clear");
        const std::string name = "STAGE" + std::to_string(n) + ".CS";
        ASSERT_TRUE(scene->ExecuteLine(("call = \"" + name + "\"").c_str()));
        ASSERT_GE(G().PathCount(), 1u);
        for (size_t i = 0; i < G().PathCount(); ++i) {
            const BallPath& p = G().Path(i);
            EXPECT_GE(p.ControlPoints().size(), 4u);
            EXPECT_GT(p.Length(), 500.0f);
            // The lead-in point lies 62 px before the first given point.
            const Vec2 d = p.ControlPoints()[1] - p.ControlPoints()[0];
            EXPECT_NEAR(d.Length(), 62.0f, 0.01f);
            for (const Vec2& s : p.Samples()) {
                EXPECT_TRUE(s.x > -100 && s.x < 740 && s.y > -100 && s.y < 580);
            }
        }
        EXPECT_GE(G().shooterPositions.size(), 1u);
        EXPECT_TRUE(G().numColor >= 4 && G().numColor <= 6);
        EXPECT_EQ(scene->background, n - 1);
        ASSERT_TRUE(scene->ExecuteLine(("BALLPATHLIST SAVECS \"rt" + std::to_string(n) + ".cs\"").c_str()));
        EXPECT_EQ(ReadText("Stage/rt" + std::to_string(n) + ".cs"), ReadText(kGame / "Stage" / name));
    }
}

TEST_F(PlayFixture, StageCommandEdgeCases) {
    Boot(kModeStory);
    auto run = [&](const char* line) { return scene->ExecuteLine(line); };
    run("BallPathList Clear");
    EXPECT_EQ(scene->SelectedPath(), -1);
    // No selected path: BALLPATH and BALLPOS are not carried out.
    run("BallPath Add x=10 y=10");
    run("BallPos Add x=5 y=6");
    EXPECT_EQ(G().shooterPositions.size(), 0u);
    run("BallPathList Add");
    run("BallPath Add x=100 y=200; BallPath Add X = 100 Y = 200; BallPath Add x=160 y=280");
    run("BallPath Add x=300 y=280");
    const BallPath& p = G().Path(0);
    ASSERT_EQ(p.ControlPoints().size(), 4u);
    // unit(C0 - C1) x 62 before (100, 200) with C1 = (160, 280): (-0.6, -0.8) x 62.
    EXPECT_NEAR(p.ControlPoints()[0].x, 100.0f - 37.2f, 1e-3f);
    EXPECT_NEAR(p.ControlPoints()[0].y, 200.0f - 49.6f, 1e-3f);
    EXPECT_GT(p.Length(), 0.0f);
    run("BallPath ADDLAYER DISTANCE=300 LAYER=2; BallPath ADDLAYER DISTANCE=300 LAYER=2");
    int at300 = 0;
    for (const DistanceEntry& e : p.Layers()) at300 += e.distance == 300.0f;
    EXPECT_EQ(at300, 1);
    run("BallPath Remove");
    run("BallPath Remove");
    EXPECT_EQ(p.ControlPoints().size(), 1u);
    // Values outside their range are ignored.
    run("NUMCOLOR = 4; PERCENT_GEN = 50; SCORE_OF_BALL = 3");
    run("NUMCOLOR = 9; PERCENT_GEN = 101; SCORE_OF_BALL = 0; BG = 99");
    EXPECT_EQ(G().numColor, 4);
    EXPECT_EQ(G().percentGen, 50);
    EXPECT_EQ(G().scoreOfBall, 3);
    run("NUMCOLOR = 8; BG = 29");
    EXPECT_EQ(G().numColor, 8);
    EXPECT_EQ(scene->background, 29);
    // Shooter positions wrap both ways.
    run("BallPos Add x=10 y=20; BallPos Add x=30 y=40; BallPos Add x=50 y=60");
    run("SHOOTPOS_BACK");
    EXPECT_EQ(G().shooterIndex, 2);
    EXPECT_EQ(G().shooterPosition, Vec2(50, 60));
    run("SHOOTPOS_NEXT");
    EXPECT_EQ(G().shooterIndex, 0);
    run("SHOOTPOS 12 34");
    EXPECT_EQ(G().shooterPosition, Vec2(12, 34));
    run("STATE = EDIT_POS");
    EXPECT_EQ(G().editorMode, kEditPos);
    run("STATE = NOSUCH");
    EXPECT_EQ(G().editorMode, kEditPos);
    run("STATE = PLAYGAME");
    // Delete on a list: the selection follows.
    run("BallPathList Add; BallPathList Add");
    EXPECT_EQ(G().PathCount(), 3u);
    run("BallPathList Delete 1");
    EXPECT_EQ(G().PathCount(), 2u);
    EXPECT_EQ(scene->SelectedPath(), 1);
    run("BallPathList Delete 7");
    EXPECT_EQ(G().PathCount(), 2u);
    // SAVECS names stay inside the Stage folder.
    EXPECT_FALSE(scene->SaveStageScript("..\\escape.cs"));
    EXPECT_FALSE(scene->SaveStageScript("a/b.cs"));
    EXPECT_FALSE(sfs::exists("escape.cs"));
}

// Chains roll in after the ready phase; a shot into a chain of its colour is inserted and the
// run is destroyed and scored.
TEST_F(PlayFixture, StageStartsChainsRollInAndAShotScores) {
    Boot(kModeStory);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(G().readyPhase, 1);
    EXPECT_EQ(ChainBalls(), 0);
    Seconds(1.9f);
    EXPECT_EQ(G().readyPhase, 1);
    EXPECT_EQ(ChainBalls(), 0);
    Seconds(2.5f);
    EXPECT_EQ(G().readyPhase, 0);
    EXPECT_GT(ChainBalls(), 5);
    ASSERT_NE(G().current, nullptr);
    ASSERT_NE(G().nextBall, nullptr);
    EXPECT_EQ(G().score, 0);
    // Every marble of the chain and the held one share one colour.
    const BallPath& path = G().Path(0);
    Ball* target = nullptr;
    float best = 1e9f;
    for (Ball* b = path.Head(); b; b = b->next) {
        b->colour = 0;
        b->kind = kKindNone;
        const float d = (b->position - G().shooterPosition).Length();
        if (b->enabled && d < best) {
            best = d;
            target = b;
        }
    }
    ASSERT_NE(target, nullptr);
    G().current->colour = 0;
    G().current->kind = kKindNone;
    const long madeBefore = Ball::CreatedCount();
    platform.PushMouse(PlatformEvent::MouseMove, int(target->position.x), int(target->position.y));
    Frames(1);
    platform.PushMouse(PlatformEvent::LButtonDown, int(target->position.x), int(target->position.y));
    platform.PushMouse(PlatformEvent::LButtonUp, int(target->position.x), int(target->position.y));
    Frames(1);
    EXPECT_EQ(G().inFlight, 1);
    Seconds(2.0f);
    EXPECT_GE(G().destroyedCount, 3);
    EXPECT_GT(G().score, 0);
    EXPECT_GT(Ball::CreatedCount(), madeBefore);
}

// Clearing after the quota moves on; stages 5 and 30 show a story picture first, 30 ends in the
// credits.
// The cleared stage's summary counts from the stage's start: 2350 earned after 400 carried in,
// a best combo of 3, cleared 65.4 s in (one 20 ms frame later) shows "1:05".
TEST_F(PlayFixture, StoryStageClearMovesToTheNextStage) {
    Boot(kModeStory);
    Seconds(3.0f);
    EXPECT_EQ(G().stageStartScore, 0);
    G().stageStartScore = 400;
    G().score = 2750;
    G().bestCombo = 3;
    G().playClock = 65.4f;
    G().destroyedCount = Gameplay::kQuota;
    EmptyChains();
    Frames(1);
    EXPECT_EQ(G().stageClear, 1);
    const std::array<string, 3> summary = scene->StageSummaryTexts();
    EXPECT_STREQ(summary[0].c_str(), "2350");
    EXPECT_STREQ(summary[1].c_str(), "3");
    EXPECT_STREQ(summary[2].c_str(), "1:05");
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(scene->ShownStage(), 1);
    EXPECT_EQ(G().creatureState, kCreatureStageClear);
    G().lives = 2;
    Seconds(1.5f);
    SavePicture("play_stage_clear.png");
    Seconds(2.7f);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(G().stageClear, 0);
    EXPECT_EQ(G().readyPhase, 1);
    EXPECT_EQ(G().lives, 2); // kept from stage to stage
    EXPECT_EQ(scene->background, 1);

    struct Case {
        int stage;
        bool story;
    } cases[] = {{4, false}, {5, true}, {10, true}, {25, true}, {26, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        scene->stage = c.stage;
        scene->ExecuteLine("D");
        EXPECT_EQ(scene->stage, c.stage + 1);
        // The first 0.35 s of a stage are frozen; the banner runs 4 s after that.
        Seconds(4.6f);
        EXPECT_EQ(scene->story.active, c.story ? 1 : 0);
        if (c.story) {
            // A click ends the picture and the next stage starts.
            platform.PushMouse(PlatformEvent::LButtonDown, 300, 300);
            platform.PushMouse(PlatformEvent::LButtonUp, 300, 300);
            Frames(2);
            EXPECT_EQ(scene->story.active, 0);
        }
        EXPECT_EQ(scene->stage, c.stage + 1);
        EXPECT_EQ(G().stageClear, 0);
        EXPECT_GE(G().PathCount(), 1u);
    }
    G().score = 4321;
    scene->stage = 30;
    scene->ExecuteLine("D");
    Seconds(4.2f);
    EXPECT_EQ(scene->story.active, 1);
    // The last picture needs no click; then the credits.
    Seconds(scene->StoryDuration() + 0.5f);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_CREDIT"));
    EXPECT_EQ(share->creditsFlag, 1);
    EXPECT_EQ(share->carriedScore, 4321);
    EXPECT_EQ(share->gameEnded, 1);
    // The next game starts at stage 1 with no score.
    share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
    Frames(1);
    ASSERT_EQ(share->CurrentScene(), scene);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(G().score, 0);
    EXPECT_EQ(G().lives, 3);
}

TEST_F(PlayFixture, GameOverWhenAChainReachesTheEnd) {
    Boot(kModeStory, "Dan");
    Seconds(3.0f);
    ASSERT_GT(ChainBalls(), 0);
    Ball* head = G().Path(0).Head();
    head->distance = G().Path(0).Length() + 1.0f;
    Frames(1);
    EXPECT_EQ(G().gameOver, 1);
    Frames(1);
    EXPECT_EQ(G().creatureState, kCreatureGameOver);
    EXPECT_EQ(G().current, nullptr);
    // Once the chain is swallowed, the banner says what happened: lives remain, so the game goes on.
    long waited = 0;
    EXPECT_EQ(EndBannerWhenShown(&waited), "BANNER_LIFE_LOST");
    Frames(50);
    SavePicture("play_life_lost.png");
    Frames(160 - waited);
    // One life less, the same stage again.
    EXPECT_EQ(G().lives, 2);
    EXPECT_EQ(G().gameOver, 0);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(G().readyPhase, 1);

    // With no life left: high scores, game ended, score carried.
    Seconds(3.0f);
    G().lives = 0;
    G().score = 1234;
    G().Path(0).Head()->distance = G().Path(0).Length() + 1.0f;
    EXPECT_EQ(EndBannerWhenShown(), "BANNER_GAME_OVER");
    Seconds(4.5f);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_HIGH_SCORE"));
    EXPECT_EQ(share->carriedScore, 1234);
    // (The high-score scene consumes the game-ended flag when it records the score.)
    EXPECT_TRUE(sfs::exists("Data/hscore.dat"));
    // The next game starts at stage 1 with 3 lives.
    share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
    share->helpFinished = 1;
    Frames(2);
    ASSERT_EQ(share->CurrentScene(), scene);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(G().lives, 3);
    EXPECT_EQ(G().score, 0);
}

// A story picture runs for its own action's duration: a story collection whose chapter k lasts
// 2 + k seconds ends the picture after stage 5 (chapter 1) at 3 s and the last one (chapter 6, then
// the credits) at 8 s.
TEST_F(PlayFixture, StoryPictureRunsForItsOwnDuration) {
    SpriteDef pictures("STORY");
    for (int k = 0; k < 7; ++k) {
        LayerDef layer("PICTURE");
        layer.AddAlpha(0.0f, 1.0f).AddAlpha(float(2 + k), 1.0f);
        pictures.AddAction(ActionDef("CHAPTER" + string::FromInt(k + 1)).AddLayer(layer));
    }
    sfs::remove("Data/Story.gan");
    ASSERT_EQ(WriteCollectionFile("data\\Story.gan", CollectionDef().AddSprite(pictures)), 1);
    Boot(kModeStory);
    Seconds(3.0f);
    struct Case {
        int cleared;
        float duration;
    };
    for (const Case& c : {Case{5, 3.0f}, Case{30, 8.0f}}) {
        SCOPED_TRACE(c.cleared);
        scene->stage = c.cleared;
        scene->ExecuteLine("D");
        Seconds(4.2f);
        ASSERT_EQ(scene->story.active, 1);
        EXPECT_EQ(scene->StoryDuration(), c.duration);
        Seconds(c.duration - 0.3f);
        EXPECT_EQ(scene->story.active, 1);
        EXPECT_EQ(share->CurrentScene(), scene);
        Seconds(0.5f);
        if (c.cleared == 5) {
            EXPECT_EQ(scene->story.active, 0);
            EXPECT_EQ(scene->stage, 6);
        } else {
            EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_CREDIT"));
        }
    }
}

// A game that ends, lost or through the credits, is not saved again, and the player's saved game
// stays as it was: deleting a player's file is not the game's to do.
TEST_F(PlayFixture, EndOfAGameKeepsThePlayersSavedGame) {
    struct Case {
        const char* what;
        bool lost;
        const char* next;
    };
    const Case cases[] = {{"game over without lives", true, "SCENE_HIGH_SCORE"},
                          {"credits after the last stage", false, "SCENE_CREDIT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(kModeStory, c.lost ? "Dan" : "Eve");
        const std::string file = std::string("profile/") + (c.lost ? "Dan" : "Eve") + "/Save0.dat";
        Seconds(3.0f);
        Leave();
        ASSERT_TRUE(sfs::exists(file));
        const std::string saved = ReadText(file);
        Return(0);
        Seconds(3.0f);
        if (c.lost) {
            G().lives = 0;
            G().Path(0).Head()->distance = G().Path(0).Length() + 1.0f;
            Seconds(4.5f);
        } else {
            scene->stage = 30;
            scene->ExecuteLine("D");
            Seconds(4.2f);
            ASSERT_EQ(scene->story.active, 1);
            Seconds(scene->StoryDuration() + 0.5f);
        }
        EXPECT_EQ(share->CurrentScene(), share->FindScene(c.next));
        ASSERT_TRUE(sfs::exists(file));
        EXPECT_EQ(ReadText(file), saved);
        host->Finish();
        host.reset();
    }
}

// A game saved during the opening rush hands the stage's own speed back when the continued rush
// ends (the file holds the rush speed as the limit; the stage script gives the stage's).
TEST_F(PlayFixture, GameSavedDuringTheRushEndsItAtTheStageSpeed) {
    Boot(kModeStory, "Ray");
    const float stageSpeed = G().Path(0).vMax;
    ASSERT_GT(stageSpeed, 0.0f);
    for (int i = 0; i < 400 && !(G().Path(0).rushing && G().Path(0).vMax > stageSpeed + 100.0f); ++i) Frames(1);
    ASSERT_GT(G().Path(0).vMax, stageSpeed + 100.0f);
    Leave();
    Return(1);
    ASSERT_EQ(G().Path(0).rushing, 1);
    ASSERT_GT(G().Path(0).vMax, stageSpeed + 100.0f);
    for (int i = 0; i < 400 && G().Path(0).rushing; ++i) Frames(1);
    EXPECT_EQ(G().Path(0).rushing, 0);
    EXPECT_EQ(G().Path(0).vMax, stageSpeed);
}

// Leaving saves; continuing restores the very same state (the file written again from the
// restored scene is byte for byte the file that was read, but for the READY flag), and the
// continued game opens with READY: the chains stand still for its two seconds, then move on.
TEST_F(PlayFixture, SaveOnLeaveAndContinueRestoresTheState) {
    Boot(kModeStory, "Ann");
    Seconds(6.0f);
    G().score = 777;
    const int balls = ChainBalls();
    ASSERT_GT(balls, 0);
    std::vector<int> depths;
    for (Ball* b = G().Path(0).Head(); b; b = b->next) depths.push_back(b->GetLayer());
    Leave();
    const std::string file = "profile/Ann/Save0.dat";
    ASSERT_TRUE(sfs::exists(file));
    const auto saved = test::TempGameDir::ReadFile(file);
    ASSERT_TRUE(HasSavedGame("Ann", 0));

    Return(1);
    EXPECT_EQ(share->continueGame, 0);
    EXPECT_EQ(G().score, 777);
    EXPECT_EQ(ChainBalls(), balls);
    EXPECT_EQ(G().readyPhase, 1);
    // The standing chains are drawn at the depths they had in play (over the water, under bridges).
    std::vector<int> restored;
    for (Ball* b = G().Path(0).Head(); b; b = b->next) restored.push_back(b->GetLayer());
    EXPECT_EQ(restored, depths);
    const float head = G().Path(0).Head()->distance;
    Seconds(1.8f);
    EXPECT_EQ(G().readyPhase, 1);
    EXPECT_EQ(G().Path(0).Head()->distance, head);
    Seconds(0.5f);
    EXPECT_EQ(G().readyPhase, 0);
    EXPECT_GT(G().Path(0).Head()->distance, head);

    // Exact round trip through the scene's own loader and writer. The READY flag is the 23rd
    // value of the scalar part (after 1+1+2+1+1 values and 16 of the 30 scene values): it was 0
    // in play and is 1 once continued.
    ASSERT_EQ(scene->LoadGame(), 1);
    ByteWriter out;
    scene->BuildSave(out);
    std::vector<uint8_t> expected(saved.begin(), saved.end());
    ASSERT_EQ(expected[4 * 22], 0);
    expected[4 * 22] = 1;
    EXPECT_EQ(out.Data(), expected);

    // Scalars of the file at the offsets the format gives them: mode 0, then score (int 23 of the
    // scalar part, after 1+1+2+1+1 values and 17 of the 30 scene values).
    auto i32 = [&](size_t at) {
        return int32_t(saved[at] | saved[at + 1] << 8 | saved[at + 2] << 16 | uint32_t(saved[at + 3]) << 24);
    };
    EXPECT_EQ(i32(0), 0);
    EXPECT_EQ(i32(4 * (6 + 17)), 777);
    EXPECT_EQ(i32(4 * (6 + 19)), 1); // stage
}

// A game saved just after a clear goes on with the next stage (the clear animation that moves on
// is not in the file, so restoring it as it was would leave the stage cleared for good).
TEST_F(PlayFixture, GameSavedAfterAClearContinuesWithTheNextStage) {
    Boot(kModeStory, "Cid");
    Seconds(3.0f);
    G().score = 300;
    G().lives = 2;
    scene->ExecuteLine("D");
    Frames(1);
    Leave();
    Return(1);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(G().stageClear, 0);
    EXPECT_EQ(G().score, 300);
    EXPECT_EQ(G().lives, 2);
    Seconds(3.0f);
    EXPECT_GT(ChainBalls(), 0);
    EXPECT_NE(G().current, nullptr);

    // Left right after a clear without continuing: the next entry starts after the cleared
    // stage with the score reached.
    G().score = 450;
    scene->ExecuteLine("D");
    Frames(1);
    Leave();
    Return(0);
    EXPECT_EQ(scene->stage, 3);
    EXPECT_EQ(G().score, 450);
    EXPECT_EQ(G().stageClear, 0);
}

// Escape opens the confirmation dialog (its release does not close it again); the game stands
// still while it is open. A second Escape answers No, Enter answers Yes.
TEST_F(PlayFixture, EscapeOpensTheDialogAndPauses) {
    Boot(kModeStory);
    Seconds(3.0f);
    platform.PushKey(vk::ESCAPE, true);
    Frames(1);
    platform.PushKey(vk::ESCAPE, false);
    Frames(1);
    EXPECT_EQ(scene->DialogOpen(), 1);
    const float clock = G().playClock;
    const int balls = ChainBalls();
    Seconds(1.0f);
    EXPECT_EQ(G().playClock, clock);
    EXPECT_EQ(ChainBalls(), balls);
    // Escape again, pressed and let go within one frame: No, back to the game.
    platform.PushKey(vk::ESCAPE, true);
    platform.PushKey(vk::ESCAPE, false);
    Frames(1);
    EXPECT_EQ(scene->DialogOpen(), 0);
    Seconds(0.5f);
    EXPECT_GT(G().playClock, clock);
    // The menu button opens the dialog again; Enter leaves for the menu.
    scene->OnWindowMessage(PlayScene::kMenuButtonId, uikmsg::ButtonClick, 0, 0);
    Frames(1);
    EXPECT_EQ(scene->DialogOpen(), 1);
    platform.PushKey(vk::RETURN, true);
    Frames(1);
    platform.PushKey(vk::RETURN, false);
    Frames(2);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_MAIN_MENU"));
}

// The opening story hands over to the help scene the first time: in Story after the picture
// (or a click), in Time Attack at once.
TEST_F(PlayFixture, OpeningStoryGoesToHelpOnce) {
    Boot(kModeStory, "", 1, 0);
    EXPECT_EQ(scene->story.active, 1);
    Seconds(2.0f);
    EXPECT_EQ(share->CurrentScene(), scene);
    platform.PushMouse(PlatformEvent::LButtonDown, 300, 300);
    platform.PushMouse(PlatformEvent::LButtonUp, 300, 300);
    Frames(2);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_HELP"));
    EXPECT_EQ(share->storyHelpFlag, 1);
    // Back from help (as the help scene hands back): the story ends at once, the stage begins.
    share->helpFinished = 1;
    share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
    Frames(2);
    EXPECT_EQ(share->CurrentScene(), scene);
    EXPECT_EQ(scene->story.active, 0);
    EXPECT_EQ(G().readyPhase, 1);
    // Help asked for but left another way: the story still ends on a click, without a second
    // trip to the help.
    scene->nextScene = "STD_GAMEPLAY";
    Frames(2);
    share->helpFinished = 0;
    share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
    Frames(2);
    EXPECT_EQ(scene->story.active, 1);
    platform.PushMouse(PlatformEvent::LButtonDown, 300, 300);
    platform.PushMouse(PlatformEvent::LButtonUp, 300, 300);
    Frames(2);
    EXPECT_EQ(share->CurrentScene(), scene);
    EXPECT_EQ(scene->story.active, 0);
}

TEST_F(PlayFixture, TimeAttackOpeningStoryGoesToHelpAtOnce) {
    Boot(kModeTimeAttack, "", 1, 0);
    Frames(2);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_HELP"));
}

// Broken saved games are refused: the stage starts as a new game and nothing crashes.
TEST_F(PlayFixture, BrokenSavedGameIsRefused) {
    Boot(kModeStory, "Bob");
    Seconds(5.0f);
    G().score = 555;
    Leave();
    const std::string file = "profile/Bob/Save0.dat";
    const auto good = test::TempGameDir::ReadFile(file);
    ASSERT_GT(good.size(), 200u);

    std::vector<std::vector<unsigned char>> bad;
    for (size_t len : {size_t(0), size_t(3), size_t(4), size_t(60), size_t(143), size_t(144), size_t(150),
                       good.size() / 2, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + long(len));
    auto patched = [&](size_t at, int32_t v) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
        return b;
    };
    bad.push_back(patched(0, 1));                 // another mode
    bad.push_back(patched(4 * 25, 999));          // stage beyond the last
    bad.push_back(patched(4 * 25, -3));           // negative stage
    bad.push_back(patched(4 * 36, 0x7FFFFFFF));   // effect count far beyond the data
    bad.push_back(patched(4 * 36, -1));
    for (size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        test::TempGameDir::WriteFile(file, bad[k]);
        Return(1);
        EXPECT_EQ(G().score, 0);
        EXPECT_EQ(G().lives, 3);
        EXPECT_EQ(scene->stage, 1);
        EXPECT_EQ(G().PathCount(), 1u);
        Seconds(3.0f);
        EXPECT_GT(ChainBalls(), 0);
        // Leaving writes a fresh save over the broken one; the next case writes its own.
        Leave();
    }
    // The good file still loads.
    test::TempGameDir::WriteFile(file, good);
    Return(1);
    EXPECT_EQ(G().score, 555);
}

TEST_F(PlayFixture, TimeAttackClockHurryAndTimeOut) {
    Boot(kModeTimeAttack);
    EXPECT_EQ(G().timeLeft, 120.0f);
    Seconds(1.0f);
    EXPECT_EQ(G().timeLeft, 120.0f); // held during the ready phase
    Seconds(3.0f);
    EXPECT_LT(G().timeLeft, 120.0f);
    EXPECT_GT(G().timeLeft, 116.0f);
    SavePicture("play_time_attack.png");
    G().timeLeft = 10.1f;
    for (size_t i = 0; i < G().PathCount(); ++i)
        for (Ball* b = G().Path(i).Head(); b; b = b->next) b->distance = 0.0f;
    Frames(2);
    EXPECT_EQ(G().hurry.active, 0);
    Seconds(0.2f);
    EXPECT_EQ(G().hurry.active, 1);
    const float t = G().hurry.timer;
    Seconds(0.5f);
    EXPECT_GT(G().hurry.timer, t); // set once, not restarted
    G().timeLeft = 0.05f;
    Seconds(0.2f);
    EXPECT_EQ(G().gameOver, 1);
    EXPECT_EQ(G().timeLeft, 0.0f);
    Seconds(4.3f);
    // A life less; the clock starts at 120 again.
    EXPECT_EQ(G().lives, 2);
    EXPECT_EQ(G().timeLeft, 120.0f);
    // Clearing in Time Attack goes straight to the next stage, with a full clock.
    Seconds(3.0f);
    scene->ExecuteLine("D");
    Seconds(4.3f);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(scene->story.active, 0);
    EXPECT_EQ(G().timeLeft, 120.0f);
}

TEST_F(PlayFixture, SurvivalDifficultyAndNoStageClear) {
    Boot(kModeSurvival, "", 3);
    EXPECT_EQ(scene->stage, 3);
    EXPECT_EQ(G().lives, 0);
    EXPECT_EQ(scene->story.active, 0);
    Seconds(3.0f);
    EXPECT_EQ(G().numColor, 3);
    G().playClock = 120.0f;
    Frames(1);
    EXPECT_EQ(G().numColor, 6);
    G().playClock = 240.0f;
    Frames(1);
    EXPECT_EQ(G().percentGen, 20);
    for (size_t i = 0; i < G().PathCount(); ++i) EXPECT_GE(G().Path(i).vMax, 40.0f + 240.0f / 24.0f);
    // No quota in Survival: empty chains do not clear the stage.
    G().destroyedCount = 500;
    EmptyChains();
    Seconds(0.5f);
    EXPECT_EQ(G().stageClear, 0);
    EXPECT_GT(ChainBalls(), 0);
    // The first loss ends the game.
    G().Path(0).Head()->distance = G().Path(0).Length() + 1.0f;
    EXPECT_EQ(EndBannerWhenShown(), "BANNER_GAME_OVER");
    Seconds(4.5f);
    EXPECT_EQ(share->CurrentScene(), share->FindScene("SCENE_HIGH_SCORE"));
}

// The editor's widgets issue the stage commands; clicks on the field draw the path.
TEST_F(PlayFixture, StageEditorPanelAndFieldClicks) {
    Boot(kModeStory);
    Seconds(3.0f);
    auto notify = [&](int id, int event) { scene->OnWindowMessage(id, event, 0, 0); };
    // The edit boxes come with their texts, which the player types numbers over.
    const struct {
        int id;
        const char* text;
    } boxes[] = {{StageEditor::kLayerFloatId, "Float Data"},
                 {StageEditor::kLayerNumberId, "Layer Number"},
                 {StageEditor::kEnableFloatId, "Float Data"},
                 {StageEditor::kEnableNumberId, "Enable Number"}};
    for (const auto& b : boxes) {
        ASSERT_NE(scene->Editor().Box(b.id), nullptr);
        EXPECT_EQ(scene->Editor().Box(b.id)->GetCaption(), string(b.text)) << b.text;
    }
    // Each page's title is drawn: blanking it changes the pixels of its place.
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        scene->ExecuteLine(("Output Show " + std::to_string(page) + "; Output Max " + std::to_string(page)).c_str());
        Window* title = scene->Editor().Page(page)->ChildAt(0);
        ASSERT_NE(title, nullptr);
        const string text = title->GetCaption();
        EXPECT_FALSE(text.empty());
        auto drawn = [&] {
            scene->Draw();
            return std::vector<uint16_t>(share->display.Pixels(), share->display.Pixels() + 640 * 480);
        };
        const std::vector<uint16_t> with = drawn();
        title->SetCaption(string());
        const std::vector<uint16_t> without = drawn();
        title->SetCaption(text);
        const Vec2 corner = title->LocalToScreen(Vec2());
        int changed = 0;
        for (size_t i = 0; i < with.size(); ++i) {
            const int x = int(i % 640), y = int(i / 640);
            if (with[i] == without[i]) continue;
            ++changed;
            EXPECT_TRUE(x >= corner.x && x < corner.x + 200 && y >= corner.y && y < corner.y + 24) << x << "," << y;
        }
        EXPECT_GT(changed, 20);
        scene->ExecuteLine(("Output Hide " + std::to_string(page)).c_str());
    }
    notify(StageEditor::kModeButtonId + kEditPath, uikmsg::ButtonClick);
    EXPECT_EQ(G().editorMode, kEditPath);
    EXPECT_FALSE(scene->Editor().ModeButton(kEditPath)->IsEnabled());
    EXPECT_TRUE(scene->Editor().ModeButton(kPlayGame)->IsEnabled());
    notify(StageEditor::kClearNewId, uikmsg::ButtonClick);
    ASSERT_EQ(G().PathCount(), 1u);
    EXPECT_EQ(scene->SelectedPath(), 0);
    ASSERT_EQ(scene->Editor().PathList()->List()->ItemCount(), 1u);
    EXPECT_EQ(scene->Editor().PathList()->List()->ItemAt(0), string("Layer 0"));
    EXPECT_EQ(G().Path(0).ControlPoints().size(), 0u);

    // First click: one point; second: the lead-in point comes in front.
    platform.PushMouse(PlatformEvent::LButtonDown, 100, 300);
    platform.PushMouse(PlatformEvent::LButtonUp, 100, 300);
    Frames(2);
    EXPECT_EQ(G().Path(0).ControlPoints().size(), 1u);
    platform.PushMouse(PlatformEvent::LButtonDown, 100, 200);
    platform.PushMouse(PlatformEvent::LButtonUp, 100, 200);
    Frames(2);
    ASSERT_EQ(G().Path(0).ControlPoints().size(), 3u);
    EXPECT_EQ(G().Path(0).ControlPoints()[0], Vec2(100, 362));
    platform.PushMouse(PlatformEvent::LButtonDown, 300, 150);
    platform.PushMouse(PlatformEvent::LButtonUp, 300, 150);
    Frames(2);
    EXPECT_GT(G().Path(0).Length(), 0.0f);
    platform.PushMouse(PlatformEvent::RButtonDown, 300, 150);
    platform.PushMouse(PlatformEvent::RButtonUp, 300, 150);
    Frames(2);
    EXPECT_EQ(G().Path(0).ControlPoints().size(), 3u);
    // No shooter balls outside PLAYGAME.
    EXPECT_EQ(G().current, nullptr);

    // Layer table from the boxes; a non-numeric box adds nothing.
    const size_t layers = G().Path(0).Layers().size();
    scene->Editor().Box(StageEditor::kLayerFloatId)->SetCaption("abc");
    scene->Editor().Box(StageEditor::kLayerNumberId)->SetCaption("2");
    notify(StageEditor::kLayerAddId, uikmsg::ButtonClick);
    EXPECT_EQ(G().Path(0).Layers().size(), layers);
    scene->Editor().Box(StageEditor::kLayerFloatId)->SetCaption("120.5");
    notify(StageEditor::kLayerAddId, uikmsg::ButtonClick);
    ASSERT_EQ(G().Path(0).Layers().size(), layers + 1);
    bool found = false;
    for (const DistanceEntry& e : G().Path(0).Layers()) found = found || (e.distance == 120.5f && e.value == 2);
    EXPECT_TRUE(found);
    notify(StageEditor::kModeButtonId + kEditPathLayer, uikmsg::ButtonClick);
    scene->ExecuteLine("BallPath ADDENABLE DISTANCE=200 ENABLE=0");
    scene->ExecuteLine("Output Show 2");
    scene->ExecuteLine("Output Show 5");
    Frames(2); // the track, its labels and the panels are drawn
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(platform.frame.data(), 640, 480, 640, png));
    sfs::create_directories(TOBBLE_TEST_OUTPUT_DIR);
    std::ofstream(sfs::path(TOBBLE_TEST_OUTPUT_DIR) / "play_editor.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), long(png.size()));

    // Shooter positions: deleting the current one moves the shooter to the one taking its index.
    scene->ExecuteLine("BallPos Add x=10 y=20; BallPos Add x=30 y=40; BallPos Add x=50 y=60");
    scene->Editor().Refresh();
    scene->Editor().PositionList()->SetSelection(1);
    notify(StageEditor::kPosListId, uikmsg::ListSelect);
    EXPECT_EQ(G().shooterIndex, 1);
    EXPECT_EQ(G().shooterPosition, Vec2(30, 40));
    notify(StageEditor::kDeletePosId, uikmsg::ButtonClick);
    ASSERT_EQ(G().shooterPositions.size(), 2u);
    EXPECT_EQ(G().shooterPosition, Vec2(50, 60));
    scene->Editor().PositionList()->SetSelection(1);
    notify(StageEditor::kDeletePosId, uikmsg::ButtonClick);
    ASSERT_EQ(G().shooterPositions.size(), 1u);
    EXPECT_EQ(G().shooterIndex, 0);
    EXPECT_EQ(G().shooterPosition, Vec2(10, 20));
    notify(StageEditor::kDeletePosId, uikmsg::ButtonClick); // the last one stays
    EXPECT_EQ(G().shooterPositions.size(), 1u);

    // What the editor made is saved as a script and comes back the same.
    ASSERT_TRUE(scene->SaveStageScript("edited.cs"));
    const string text = scene->BuildStageScript();
    scene->ExecuteLine("BALLPATHLIST Clear");
    ASSERT_TRUE(scene->ExecuteLine("call = \"edited.cs\""));
    EXPECT_EQ(scene->BuildStageScript(), text);
    EXPECT_EQ(G().Path(0).ControlPoints().size(), 3u);
    notify(StageEditor::kModeButtonId + kPlayGame, uikmsg::ButtonClick);
    Frames(2);
}

// The HUD, element by element, against its layout: each element's sprites drawn by the test at the
// places the layout gives (score from (393, 8) and (392, 7), lives at (96, 9) and (95, 8), world,
// dash and level at x 328, 340 and 352, the Survival number centred in 55 pixels from x 325 at
// y 11, the progress bar clipped to its share of its width, banners at (0, 0)), over the screen
// frame, once over black and once over white. Wherever those two agree the element decides the
// pixel whatever lies beneath, and the game's frame must match it there. Digits advance 12 pixels.
TEST_F(PlayFixture, HudElementsSitWhereTheLayoutPutsThem) {
    PictureCache cache;
    SpriteCollection art(&cache);
    ASSERT_EQ(art.LoadFromFile("data\\Zerora.gan"), 1);
    struct Piece {
        int sprite, action;
        float x, y;
    };
    enum { kShadow = 24, kFace = 26, kLives = 18, kFrame = 27, kBar = 28, kDash = 10 };
    auto digits = [](int sprite, int value, int count, float x, float y) {
        std::vector<Piece> out;
        const std::string text = std::to_string(value);
        const std::string padded = std::string(size_t(std::max(0, count - int(text.size()))), '0') + text;
        for (size_t i = 0; i < padded.size(); ++i) out.push_back({sprite, padded[i] - '0', x + 12.0f * float(i), y});
        return out;
    };
    auto join = [](std::vector<Piece> a, const std::vector<Piece>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        int mode;
        std::function<void()> set;   // the game state shown
        std::vector<Piece> pieces;   // the element, drawn over the screen frame
        Rect region;                 // where it is compared (inclusive)
        float t = 0.0f;              // animation time of the pieces
        float barShare = -1.0f;      // the progress bar's share, or -1
        bool overFrame = true;       // drawn over the screen frame (HUD), or alone (banners)
    };
    const Rect scoreArea{385, 0, 470, 36}, livesArea{85, 0, 120, 36}, stageArea{320, 0, 372, 36};
    const std::vector<Case> cases = {
        {"score", kModeStory, [&] { G().score = 123456; },
         join(digits(kShadow, 123456, 6, 393, 8), digits(kFace, 123456, 6, 392, 7)), scoreArea},
        {"score with leading zeros", kModeStory, [&] { G().score = 4070; },
         join(digits(kShadow, 4070, 6, 393, 8), digits(kFace, 4070, 6, 392, 7)), scoreArea},
        {"lives", kModeStory, [&] { G().lives = 2; }, join(digits(kLives, 2, 1, 96, 9), digits(kFace, 2, 1, 95, 8)),
         livesArea},
        {"stage 7 is world 2, level 2", kModeStory, [&] { scene->stage = 7; },
         {{kShadow, 2, 328, 9}, {kFace, 2, 327, 8}, {kShadow, kDash, 340, 9}, {kFace, kDash, 339, 8},
          {kShadow, 2, 352, 9}, {kFace, 2, 351, 8}},
         stageArea},
        {"stage 10 just cleared is still world 2, level 5", kModeTimeAttack,
         [&] {
             scene->stage = 11;
             G().stageClear = 1;
         },
         {{kShadow, 2, 328, 9}, {kFace, 2, 327, 8}, {kShadow, kDash, 340, 9}, {kFace, kDash, 339, 8},
          {kShadow, 5, 352, 9}, {kFace, 5, 351, 8}},
         stageArea},
        {"Survival number 2 at x 340 (one digit)", kModeSurvival, [&] { G().playClock = 200.0f; },
         {{kShadow, 2, 340, 11}, {kFace, 2, 340, 11}}, stageArea},
        {"Survival number 10 at x 328 (two digits)", kModeSurvival, [&] { G().playClock = 1700.0f; },
         join(digits(kShadow, 10, 2, 328, 11), digits(kFace, 10, 2, 328, 11)), stageArea},
        {"Story bar at 32 of 128", kModeStory, [&] { G().destroyedCount = 32; }, {}, Rect{}, 0.0f,
         0.25f},
        {"Time Attack bar at 90 of 120 s", kModeTimeAttack, [&] { G().timeLeft = 90.0f; }, {}, Rect{},
         0.0f, 0.75f},
        {"Time Attack bar full", kModeTimeAttack, [&] { G().timeLeft = 120.0f; }, {}, Rect{}, 0.0f,
         1.0f},
        {"ready banner", kModeStory,
         [&] {
             G().readyPhase = 1;
             G().playClock = 1.0f;
         },
         {{22, 0, 0, 0}}, Rect{0, 40, 639, 479}, 1.0f, -1.0f, false},
        {"game-over banner once a chain is empty with no life left", kModeStory,
         [&] {
             G().gameOver = 1;
             G().lives = 0; // with lives left the banner is LIFE LOST
             EmptyChains();
             G().creatureTimer = 2.0f;
         },
         {{20, 0, 0, 0}}, Rect{0, 40, 639, 479}, 2.0f, -1.0f, false},
        {"stage-clear banner", kModeStory,
         [&] {
             G().stageClear = 1;
             G().creatureTimer = 2.0f;
         },
         {{21, 0, 0, 0}}, Rect{0, 40, 639, 479}, 2.0f, -1.0f, false},
        {"hurry banner", kModeTimeAttack,
         [&] {
             G().hurry.active = 1;
             G().hurry.timer = 0.8f; // a full pulse: fully opaque again
         },
         {{29, 0, 0, 0}}, Rect{0, 40, 639, 479}, 0.8f, -1.0f, false},
    };
    Gf2D black, white;
    ASSERT_EQ(black.Create(&platform, 0), 1);
    ASSERT_EQ(white.Create(&platform, 0), 1);
    int bootedMode = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode != bootedMode) {
            if (host) host->Finish();
            Boot(c.mode);
            Seconds(3.0f); // past the ready phase, chains in
            bootedMode = c.mode;
        }
        G().readyPhase = 0;
        G().hurry.active = 0;
        G().gameOver = G().stageClear = 0;
        c.set();
        scene->mousePosition = Vec2(639.0f, 479.0f);
        ASSERT_EQ(scene->Draw(), 1);
        const std::vector<uint16_t> frame(share->display.Pixels(), share->display.Pixels() + 640 * 480);

        black.Clear(Color(0));
        white.Clear(Color(0xFFFFFF));
        for (Gf2D* d : {&black, &white}) {
            if (c.overFrame) art.Get(kFrame)->DrawAction(*d, 0, Vec2(), 0.0f);
            for (const Piece& p : c.pieces) art.Get(size_t(p.sprite))->DrawAction(*d, size_t(p.action), Vec2(p.x, p.y), c.t);
        }
        // The bar covers its bounds' left share of its width: columns from left to left + share x width.
        Rect bar{0, 0, -1, -1};
        if (c.barShare >= 0.0f) {
            ASSERT_TRUE(art.Get(kBar)->GetAction(0)->GetBounds(0.0f, bar));
            const int shown = int(float(bar.Width()) * c.barShare);
            for (Gf2D* d : {&black, &white}) {
                d->PushClip();
                d->SetClipRight(bar.left + shown);
                art.Get(kBar)->DrawAction(*d, 0, Vec2(), 0.0f);
                d->PopClip();
            }
        }
        // The bar is compared over its own bounds and a margin (the menu button shares its row).
        const Rect region = c.barShare >= 0.0f ? Rect{bar.left - 3, bar.top - 3, bar.right + 3, bar.bottom + 3} : c.region;
        int compared = 0, wrong = 0;
        for (int y = region.top; y <= region.bottom; ++y)
            for (int x = region.left; x <= region.right; ++x) {
                const size_t i = size_t(y) * 640 + size_t(x);
                if (black.Pixels()[i] != white.Pixels()[i]) continue;
                ++compared;
                if (frame[i] != black.Pixels()[i] && wrong++ < 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << frame[i] << " instead of " << black.Pixels()[i];
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(compared, 100) << "compared " << compared;
    }
}

// The ripple option moves the pixels of the water mask (the play area inside an 8-pixel border,
// below the 40-pixel band) and nothing else: the same state drawn with it off and on.
TEST_F(PlayFixture, RippleMovesOnlyTheMarkedWater) {
    Boot(kModeStory);
    Seconds(3.0f);
    share->bumpOn = 0;
    ASSERT_TRUE(host->App()->Draw());
    const std::vector<uint16_t> still = platform.frame;
    share->bumpOn = 1;
    ASSERT_TRUE(host->App()->Draw());
    ASSERT_EQ(platform.frame.size(), still.size());
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool moved = platform.frame[size_t(y * 640 + x)] != still[size_t(y * 640 + x)];
            (x >= 8 && x < 632 && y >= 40 && y < 472 ? inside : outside) += moved;
        }
    EXPECT_GT(inside, 10000);
    EXPECT_EQ(outside, 0);
}

// A running stage as a picture for a person to look at.
TEST_F(PlayFixture, PictureOfARunningStage) {
    Boot(kModeStory);
    platform.PushMouse(PlatformEvent::MouseMove, 420, 200);
    Seconds(7.0f);
    platform.PushMouse(PlatformEvent::LButtonDown, 420, 200);
    platform.PushMouse(PlatformEvent::LButtonUp, 420, 200);
    Frames(4);
    ASSERT_EQ(platform.frameWidth, 640);
    ASSERT_EQ(platform.frameHeight, 480);
    // Not a blank screen: many distinct colours.
    std::vector<bool> seen(65536);
    int distinct = 0;
    for (uint16_t px : platform.frame)
        if (!seen[px]) {
            seen[px] = true;
            ++distinct;
        }
    EXPECT_GT(distinct, 200);
    SavePicture("play_stage.png");
}

// Saved stage scripts keep table distances a float apart as two entries: 1000000.25 and 1000000
// (one float step, 0.0625, up there), 622 + 2^-14 and 622 + 2^-13 (both "622.0001" to seven
// digits; the second keeps that form, it reads back as itself). Ordinary numbers keep their short form.
TEST(StageScriptTest, DistancesAFloatApartStayApart) {
    PlayScene scene;
    scene.ExecuteLine("BallPathList Add; BallPathList Select Last; BallPath Add x=10 y=10; BallPath Add x=300 y=10;"
                      "BallPath ADDLAYER DISTANCE=1000000 LAYER=1; BallPath ADDLAYER DISTANCE=1000000.25 LAYER=2;"
                      "BallPath ADDENABLE DISTANCE=622.00006103515625 ENABLE=0;"
                      "BallPath ADDENABLE DISTANCE=622.0001220703125 ENABLE=1; BallPath ADDENABLE DISTANCE=0.45 ENABLE=1");
    const string text = scene.BuildStageScript();
    for (const char* line : {"ADDLAYER DISTANCE=1000000.0 LAYER=1;", "ADDLAYER DISTANCE=1000000.25 LAYER=2;",
                             "ADDENABLE DISTANCE=622.00006 ENABLE=0;", "ADDENABLE DISTANCE=622.0001 ENABLE=1;",
                             "ADDENABLE DISTANCE=0.45 ENABLE=1;"})
        EXPECT_NE(std::string(text.c_str()).find(line), std::string::npos) << line << "\n" << text.c_str();
    PlayScene again;
    again.ExecuteLine(text.c_str());
    EXPECT_EQ(again.BuildStageScript(), text);
}

} // namespace
} // namespace tb
