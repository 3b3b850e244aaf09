// The player's files survive a crash at any moment: a child process rewrites a saved game, the score
// file, the settings file and "nplay.dat" in a loop and is killed with SIGKILL hundreds of times;
// after each kill every file must load as one of its two complete versions. A simulated write fault
// must leave the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/Gameplay.h"
#include "game/PlayScene.h"
#include "platform/FileSystem.h"
#include "scenes/HighScoreTable.h"
#include "scenes/Profiles.h"
#include "sound/SoundSettings.h"
#include "support/TempDir.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

namespace sfs = std::filesystem;

constexpr const char* kProfileA = "Alice";
constexpr const char* kProfileB = "Bartholomew of the Long Name";

void PrepareTrack(Gameplay& game) {
    game.ClearPaths();
    BallPath* p = game.AddPath();
    p->SetControlPoints({{40, 400}, {100, 300}, {300, 120}, {500, 300}, {600, 420}});
    p->Rebuild();
}

// Two saved games of different length: the first a fresh stage, the second a few seconds into it.
std::vector<uint8_t> SavedGameBytes(int version) {
    FixedGameArt art;
    Gameplay game(nullptr, &art);
    game.mode = kModeStory;
    PrepareTrack(game);
    game.StartStage();
    FrameInput input;
    input.mouse = Vec2(320, 240);
    for (int frame = 0; frame < 60 + 240 * version; ++frame) game.RunFrame(1.0f / 60.0f, input);
    SavedScalars s;
    s.game.score = 1000 + version;
    s.stage = 3 + version;
    ByteWriter out;
    savegame::WriteScalars(out, s);
    savegame::WriteBody(out, game);
    return out.Data();
}

bool SavedGameLoads(const std::vector<uint8_t>& bytes) {
    FixedGameArt art;
    Gameplay game(nullptr, &art);
    PrepareTrack(game);
    FileReader in;
    SavedScalars s;
    return in.OpenMemory(bytes.data(), bytes.size()) && savegame::ReadScalars(in, s) &&
           savegame::ReadBody(in, game);
}

struct PlayerFile {
    std::string hostPath;
    std::function<bool(int version)> write; // through the game's own writer
    std::function<bool()> loads;            // through the game's own reader
    std::vector<uint8_t> versions[2];
};

std::vector<PlayerFile> MakePlayerFiles() {
    const string savePath = SavePath(kProfileA, kModeStory);
    const std::vector<uint8_t> saves[2] = {SavedGameBytes(0), SavedGameBytes(1)};
    std::vector<PlayerFile> files(4);
    files[0].hostPath = "profile/Alice/Save0.dat";
    files[0].write = [savePath, saves](int v) {
        return fs::WriteFileAtomic(savePath.c_str(), saves[v].data(), saves[v].size());
    };
    files[0].loads = [] {
        std::vector<uint8_t> bytes;
        return fs::ReadWholeFile("profile\\Alice\\Save0.dat", bytes) && SavedGameLoads(bytes);
    };
    files[1].hostPath = "Data/hscore.dat";
    files[1].write = [](int v) {
        HighScoreTable table;
        if (v) table.Insert(1, 123456, "Bartholomew");
        return table.Write("Data\\hscore.dat") == 1;
    };
    files[1].loads = [] { return HighScoreTable().Read("Data\\hscore.dat") == 1; };
    files[2].hostPath = "Data/Sound.dat";
    files[2].write = [](int v) {
        SoundSettings settings;
        settings.soundOn = v;
        settings.floatOn = 1 - v;
        settings.bumpOn = v;
        return WriteSoundSettings(settings, "Data\\Sound.dat") == 1;
    };
    files[2].loads = [] {
        SoundSettings settings;
        return ReadSoundSettings(settings, "Data\\Sound.dat") == 1 && settings.soundOn == settings.bumpOn &&
               settings.floatOn == 1 - settings.soundOn;
    };
    files[3].hostPath = "profile/nplay.dat";
    files[3].write = [](int v) { return WriteCurrentProfile(v ? kProfileB : kProfileA); };
    files[3].loads = [] {
        const string name = ReadCurrentProfile();
        return name == kProfileA || name == kProfileB;
    };
    for (PlayerFile& f : files)
        for (int v = 1; v >= 0; --v) {
            EXPECT_TRUE(f.write(v)) << f.hostPath;
            f.versions[v] = test::TempGameDir::ReadFile(f.hostPath);
        }
    return files;
}

// The version a file holds now: 0, 1, or -1 when it is neither.
int VersionOnDisk(const PlayerFile& f) {
    const std::vector<uint8_t> bytes = test::TempGameDir::ReadFile(f.hostPath);
    for (int v = 0; v < 2; ++v)
        if (bytes == f.versions[v]) return v;
    return -1;
}

size_t CountTemporaries() {
    size_t count = 0;
    for (const char* folder : {"profile", "profile/Alice", "Data"})
        for (const auto& e : sfs::directory_iterator(folder))
            if (e.path().filename().string().find(".tmp") != std::string::npos) ++count;
    return count;
}

TEST(PlayerFilesKillTest, EveryFileIsOldOrNewAfterAKillAtAnyMoment) {
    test::TempGameDir dir;
    sfs::create_directories("profile/Alice");
    sfs::create_directory("Data");
    std::vector<PlayerFile> files = MakePlayerFiles();
    for (const PlayerFile& f : files) ASSERT_NE(f.versions[0], f.versions[1]) << f.hostPath;

    // One round of the child's loop, timed, sets the range of the random kill moments.
    const auto start = std::chrono::steady_clock::now();
    for (PlayerFile& f : files) f.write(0);
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const long maxDelayUs = std::max<long>(200, long(round.count()) * 5 / 4);

    std::mt19937 random(20240611);
    constexpr int kKills = 300;
    int killedMidWrite = 0;
    int changes = 0;
    std::vector<int> last(files.size(), 0);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Rewrites every file, alternating versions, until killed; each child starts with the
            // version the last one started with least recently, so most kills land on a change.
            for (int v = kill % 2;; v = 1 - v)
                for (PlayerFile& f : files)
                    if (!f.write(v)) ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        if (CountTemporaries() > 0) ++killedMidWrite;
        for (size_t i = 0; i < files.size(); ++i) {
            const int v = VersionOnDisk(files[i]);
            ASSERT_GE(v, 0) << files[i].hostPath << " is neither version after kill " << kill;
            ASSERT_TRUE(files[i].loads()) << files[i].hostPath << " does not load after kill " << kill;
            changes += v != last[i];
            last[i] = v;
        }
    }
    // The kills fell while files were being written, and the writer made progress between them
    // (how much depends on the machine's load: a busy machine gives a forked writer little time
    // before its kill, so only some progress is asked for).
    std::printf("%d kills, %d during a write, %d file changes seen\n", kKills, killedMidWrite, changes);
    EXPECT_GE(killedMidWrite, kKills / 10);
    EXPECT_GE(changes, int(files.size()));
    // The next successful write of each file takes away the temporaries the killed writers left.
    for (PlayerFile& f : files) EXPECT_TRUE(f.write(0));
    EXPECT_EQ(CountTemporaries(), 0u);
}

TEST(PlayerFilesKillTest, FailingWriteLeavesTheOldFileAndNoTemporary) {
    test::TempGameDir dir;
    sfs::create_directories("profile/Alice");
    sfs::create_directory("Data");
    std::vector<PlayerFile> files = MakePlayerFiles(); // each holds version 0 now
    for (fs::WriteFault fault : {fs::WriteFault::ReadOnly, fs::WriteFault::DiskFull}) {
        fs::SetWriteFault(fault);
        for (PlayerFile& f : files) {
            EXPECT_FALSE(f.write(1)) << f.hostPath;
            EXPECT_EQ(VersionOnDisk(f), 0) << f.hostPath;
        }
        // A file that did not exist yet does not appear.
        EXPECT_FALSE(fs::WriteFileAtomic("Data\\New.dat", "abc", 3));
        EXPECT_FALSE(sfs::exists("Data/New.dat"));
        fs::SetWriteFault(fs::WriteFault::None);
        EXPECT_EQ(CountTemporaries(), 0u);
    }
    for (PlayerFile& f : files) {
        EXPECT_TRUE(f.write(1)) << f.hostPath;
        EXPECT_EQ(VersionOnDisk(f), 1) << f.hostPath;
    }
}

} // namespace
} // namespace tb
