// The automated player: the expert clears every story stage, a stage it records plays back to the
// same end, and the program refuses bad command lines and bad replays without writing anything.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/ReplayPlayer.h"
#include "support/TempDir.h"
#include "tools/bot/BotSession.h"

namespace tb::bot {
namespace {

namespace sfs = std::filesystem;

// The bot runs with a game folder as its working folder (it plays in a scratch copy of it).
class InGameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sfs::exists(sfs::path(TOBBLE_GAME_DIR) / "Data" / "Zerora.gan")) GTEST_SKIP() << "no game folder";
        m_previous = sfs::current_path();
        sfs::current_path(TOBBLE_GAME_DIR);
    }
    void TearDown() override {
        if (!m_previous.empty()) sfs::current_path(m_previous);
    }

private:
    sfs::path m_previous;
};

// 50 ms frames (the longest the game takes) keep the thirty stages cheap.
TEST_F(InGameFolder, ExpertClearsEveryStoryStage) {
    BotSession session(50);
    ASSERT_TRUE(session.Ok()) << session.Error();
    for (int stage = 1; stage <= 30; ++stage) {
        const StageResult r = session.PlayStage(0, stage, 1, Expert(), 15 * 60.0);
        EXPECT_EQ(r.result, "cleared") << "stage " << stage << " after " << r.gameSeconds << " s, " << r.livesLost
                                        << " lives lost";
    }
    EXPECT_EQ(session.LoggedErrors(), "");
}

TEST_F(InGameFolder, RecordedStagePlaysBackToTheSameEnd) {
    test::TempGameDir out; // (made the working folder: back to the game folder)
    sfs::current_path(TOBBLE_GAME_DIR);
    const std::string file = out.Path() + "/stage.replay";
    StageResult played;
    Replay recorded;
    {
        BotSession session(20);
        ASSERT_TRUE(session.Ok()) << session.Error();
        played = session.PlayStage(1, 4, 1, Novice(), 40.0, file);
        recorded = session.LastReplay();
    }
    EXPECT_EQ(recorded.end.score, played.score);
    EXPECT_GT(played.shots, 10);
    Replay replay;
    string error;
    ASSERT_TRUE(ReadReplayFile(file.c_str(), replay, error)) << error.c_str();
    PlaybackOutcome outcome;
    ASSERT_TRUE(PlayReplay(replay, outcome, error)) << error.c_str();
    EXPECT_FALSE(outcome.outOfStep);
    EXPECT_EQ(std::string(outcome.reached.Describe().c_str()), replay.end.Describe().c_str());
}

// The program's exit status and what it printed, run in a folder.
int RunBot(const std::string& folder, const std::string& args, std::string& output) {
    const std::string command = "cd '" + folder + "' && '" TOBBLE_BOT_EXE "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InGameFolder, BadCommandLinesAndReplaysAreRefusedAndNothingIsWritten) {
    test::TempGameDir scratch;
    const std::string csv = scratch.Path() + "/out.csv";
    test::TempGameDir::WriteFile(scratch.Path() + "/cut.replay", std::string("TBRP\1\0\0\0\3\0\0\0", 12));
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--mode arcade", "unknown mode"},
        {"--stages 0-3", "bad stage range"},
        {"--stages 5-2", "bad stage range"},
        {"--stages 1-31", "bad stage range"},
        {"--stages two", "bad stage range"},
        {"--skill pro", "unknown skill"},
        {"--frame-ms 80", "bad --frame-ms"},
        {"--max-minutes -1", "bad --max-minutes"},
        {"--runs", "missing value"},
        {"--turbo 1", "unknown option"},
        {"--replay " + scratch.Path() + "/none.replay", "no replay file"},
        {"--replay " + scratch.Path() + "/cut.replay", "cut short"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunBot(TOBBLE_GAME_DIR, "--csv " + csv + " " + c.args, output), 2) << c.args;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.args << ": " << output;
        EXPECT_FALSE(sfs::exists(csv)) << c.args;
    }
    // Not a game folder.
    std::string output;
    EXPECT_EQ(RunBot(scratch.Path(), "--csv " + csv, output), 2);
    EXPECT_NE(output.find("not a game folder"), std::string::npos) << output;
    EXPECT_FALSE(sfs::exists(csv));
}

} // namespace
} // namespace tb::bot
