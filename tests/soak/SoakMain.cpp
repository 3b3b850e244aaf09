// tobble_soak: the real game on the headless platform, played by random input for a while.
//
//   tobble_soak [--game DIR] [--player DIR] [--seconds S] [--frames N] [--seed N] [--tour]
//               [--allow-errors] [--hang-seconds S] [--damage KIND PATH] [--check-only] [--verbose]
//
// With --game, the game runs as the installed program does: the game data read from that folder
// (which must be left exactly as it was), the player's files written into the player folder, by
// default a fresh one in /tmp that is removed after a passing run and kept for inspection after a
// failing one. Without --game, the current folder is both (for --check-only on a kept folder).
//
// Every frame is 16 ms of game time whatever the machine does. The player (Monkey) clicks, drags,
// presses keys, types and runs console lines; a director moves on to the least visited scene when
// one has held the game for long, as a player eventually would, and now and then simulates a full
// disk or a read-only folder for a while. When the player quits the game (the menu's exit, the
// console's EXIT), the exit code must be 0 and the game is started again.
//
// --damage KIND PATH (as often as wanted) first damages that file of the game folder, in a
// hard-linked copy of it (the game folder itself is never touched): "empty", "short" (its first half kept) or "scribble"
// (bytes of its header and a stretch in the middle overwritten with fixed pseudo-random bytes).
// --tour visits every scene in a short fixed order instead of playing at random for long (for the
// damaged-data sweep): every stage script and background, the editor and a stage script saved from
// it, then the window is closed. --allow-errors accepts error lines in the log (damaged data is
// expected to log). --check-only plays nothing: every player file in the folder is loaded back and
// the log checked. --verbose traces scene switches and console lines with their frame numbers.
//
// The run fails (exit code 1) on an error line in the log that it did not provoke, on a file the
// game wrote that does not load back, on a change to the game folder, or on a non-zero exit code;
// a frame that takes longer than the hang limit stops the process (exit code 3). Sanitizer reports
// and leaks end the process on their own when the program is built with them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/PlayScene.h"
#include "main/GameHost.h"
#include "platform/FileSystem.h"
#include "platform/GameFolders.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "soak/Monkey.h"
#include "soak/WrittenFiles.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "uik/UikResources.h"

namespace tb::soak {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kFrameMs = 16;

struct Options {
    std::string game;
    std::string player;
    double seconds = 60;
    long frames = 0;
    uint32_t seed = 1;
    bool tour = false;
    bool allowErrors = false;
    bool verbose = false;
    bool checkOnly = false;
    std::vector<std::pair<std::string, std::string>> damage; // kind, path in the game folder
    double hangSeconds = 120;
};

struct Figures {
    long frames = 0;
    long sessions = 0;
    long quitByPlayer = 0;
    long jumps = 0;
    long stagesStarted = 0;
    std::set<int> stagesSeen[3];
    long faultWindows = 0;
    long faultLogLines = 0;
    long editedSaves = 0;
    long refusedSaves = 0;
    std::map<std::string, long> sceneVisits;
};

// Progress seen by the hang watchdog: frames run and the scene they ran in.
std::atomic<long> g_progress{0};
std::atomic<const char*> g_scene{""};

void Watchdog(double limitSeconds) {
    long last = -1;
    auto since = Clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long now = g_progress.load();
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (std::chrono::duration<double>(Clock::now() - since).count() > limitSeconds) {
            std::fprintf(stderr, "soak: HANG: no frame for %.0f s in %s after %ld frames\n", limitSeconds,
                         g_scene.load(), now);
            std::fflush(stderr);
            ::_exit(3);
        }
    }
}

// The game's local clock follows the frames, starting shortly before midnight so that the daily
// log changes its file during a long run.
LocalTime TimeAfter(long frames) {
    const long seconds = 23 * 3600 + 50 * 60 + frames * long(kFrameMs) / 1000;
    LocalTime t;
    t.year = 2026;
    t.month = 1;
    t.day = 2 + int(seconds / 86400);
    t.hour = int(seconds / 3600 % 24);
    t.minute = int(seconds / 60 % 60);
    t.second = int(seconds % 60);
    return t;
}

// What the play scene logs when a saved game does not fit its stage.
bool IsRefusedSave(const std::string& message) {
    return message == "Error : Damaged saved game in PlayScene::LoadGame" ||
           message.rfind("Error : Unexpected end of data in BallPath::LoadState", 0) == 0 ||
           message.rfind("Error : Invalid path state in BallPath::LoadState", 0) == 0 ||
           message.rfind("Error : Invalid ball record in BallPath::LoadState", 0) == 0;
}

// Tracks in a stage script: one "BallPathList Add" each (0 when there is no such stage).
size_t StageTrackCount(int stage) {
    std::vector<uint8_t> bytes;
    if (!fs::ReadWholeFile(("Stage\\STAGE" + std::to_string(stage) + ".CS").c_str(), bytes)) return 0;
    std::string text(bytes.begin(), bytes.end());
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    size_t count = 0;
    for (size_t at = text.find("BALLPATHLIST ADD"); at != std::string::npos; at = text.find("BALLPATHLIST ADD", at + 1))
        ++count;
    return count;
}

bool IsWriteFailure(const std::string& message) {
    return message.find("Can't write") != std::string::npos || message.find("Write failed") != std::string::npos ||
           message.find("Cannot write screenshot") != std::string::npos;
}

// Lines a player provokes with odd profile names: the name is refused and the refusal logged.
bool IsRefusedName(const std::string& message) {
    const std::string create = "Error : Can't create profile in SelectProfileScene::AddProfile:";
    if (message.rfind(create, 0) == 0) return !IsValidProfileName(message.substr(create.size()).c_str());
    return message.rfind("Error : Can't rename profile in SelectProfileScene::RenameSelected:", 0) == 0;
}

// Scenes a player reaches from the menus (the loading scene and the stand-ins are not).
const char* const kPlayerScenes[] = {"SCENE_TITLE",     "SCENE_MAIN_MENU",   "SCENE_SELECT_PROFILE",
                                     "SCENE_HIGH_SCORE", "SCENE_HELP",        "SCENE_CREDIT",
                                     "SCENE_SELECT_STAGE", "SCENE_PLAY_ZAVERO"};

class SoakRun {
public:
    // gameFolder: the game data the run must leave as it was (empty: not checked).
    SoakRun(const Options& options, const std::string& gameFolder)
        : m_options(options), m_gameFolder(gameFolder), m_monkey(options.seed) {
        m_monkey.SetVerbose(options.verbose);
    }

    int Run();

private:
    bool TimeUp() const {
        if (m_options.frames > 0) return m_figures.frames >= m_options.frames;
        return std::chrono::duration<double>(Clock::now() - m_start).count() >= m_options.seconds;
    }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_monkey.Random()); }
    void RunSession();
    void Frame(GameHost& host, HeadlessPlatform& platform);
    void Observe(GameShareData& share);
    void Direct(GameShareData& share);
    void JumpTo(GameShareData& share, const char* name);
    void Tour(GameHost& host, HeadlessPlatform& platform);
    void StartFault();
    void EndFault();
    void LeftPlay(GameShareData& share);
    bool Tainted(const GameShareData& share) const {
        return m_tainted.count({share.profileName.c_str(), share.gameMode}) > 0;
    }
    void Report(const std::vector<std::string>& written, const LoadBackCounts& counts,
                const std::vector<std::string>& logEntries);

    Options m_options;
    std::string m_gameFolder;
    Monkey m_monkey;
    Figures m_figures;
    Clock::time_point m_start = Clock::now();
    LogWatch m_log;
    std::vector<std::string> m_problems;
    // Director state.
    std::string m_sceneName;
    long m_sceneFrames = 0;
    long m_sceneLimit = 1200;
    int m_lastStage = -1;
    float m_lastClock = 0.0f;
    long m_faultFramesLeft = 0;
    // The play scene as last seen: whose game it is and how many tracks it has.
    std::pair<std::string, int> m_playKey{"", -1};
    size_t m_playTracks = 0;
    bool m_playSaves = false;
    // Saved games (profile, mode) written after the console or the editor changed the number of
    // tracks: the stage script gives other tracks, so the game refuses such a file when it
    // continues (logged) and starts the stage afresh.
    std::set<std::pair<std::string, int>> m_tainted;
};

void SoakRun::StartFault() {
    m_log.Begin();
    fs::SetWriteFault(Uniform(0, 1) ? fs::WriteFault::DiskFull : fs::WriteFault::ReadOnly);
    m_faultFramesLeft = Uniform(300, 1500);
    ++m_figures.faultWindows;
}

void SoakRun::EndFault() {
    if (fs::CurrentWriteFault() == fs::WriteFault::None) return;
    fs::SetWriteFault(fs::WriteFault::None);
    const bool tainted = !m_tainted.empty();
    m_figures.faultLogLines += m_log.End(
        [&](const std::string& m) { return IsWriteFailure(m) || IsRefusedName(m) || (tainted && IsRefusedSave(m)); },
        m_problems);
    m_faultFramesLeft = 0;
}

void SoakRun::LeftPlay(GameShareData& share) {
    // Nothing was saved for a finished game or while writes were failing.
    if (!m_playSaves || share.gameEnded || fs::CurrentWriteFault() != fs::WriteFault::None) return;
    const bool edited = m_playTracks != StageTrackCount(m_lastStage);
    if (edited) {
        m_tainted.insert(m_playKey);
        ++m_figures.editedSaves;
    } else {
        m_tainted.erase(m_playKey);
    }
}

void SoakRun::Frame(GameHost& host, HeadlessPlatform& platform) {
    platform.SetLocalTime(TimeAfter(m_figures.frames));
    // Entering the play scene with a saved game written after track edits: its refusal is logged.
    GameShareData& share = *host.App()->GetGameShareData();
    Scene* scene = share.CurrentScene();
    const bool entering = scene && scene->name != "SCENE_PLAY_ZAVERO" && scene->nextScene == "SCENE_PLAY_ZAVERO";
    const bool checkEntry = entering && Tainted(share) && fs::CurrentWriteFault() == fs::WriteFault::None;
    if (checkEntry) m_log.Begin();
    host.Run(1);
    if (checkEntry) m_figures.refusedSaves += m_log.End(IsRefusedSave, m_problems);
    ++m_figures.frames;
    g_progress.store(m_figures.frames);
}

void SoakRun::Observe(GameShareData& share) {
    Scene* scene = share.CurrentScene();
    const std::string name = scene ? scene->name.c_str() : "";
    g_scene.store(scene ? scene->name.c_str() : "");
    const bool entered = name != m_sceneName;
    if (entered) {
        if (m_options.verbose) std::fprintf(stderr, "frame %ld: %s\n", m_figures.frames, name.c_str());
        ++m_figures.sceneVisits[name];
        m_sceneName = name;
        m_sceneFrames = 0;
        m_sceneLimit = name == "SCENE_PLAY_ZAVERO" ? Uniform(1500, 6000) : Uniform(300, 2400);
    }
    ++m_sceneFrames;
    if (entered && m_playKey.second >= 0 && name != "SCENE_PLAY_ZAVERO") {
        LeftPlay(share);
        m_playKey.second = -1;
    }
    if (auto* play = dynamic_cast<PlayScene*>(scene)) {
        m_playKey = {share.profileName.c_str(), play->Game().mode};
        m_playTracks = play->Game().PathCount();
        m_playSaves = !share.profileName.empty();
        if (entered || play->stage != m_lastStage || play->Game().playClock + 0.001f < m_lastClock) {
            ++m_figures.stagesStarted;
            const int mode = share.gameMode;
            if (mode >= 0 && mode < 3) m_figures.stagesSeen[mode].insert(play->stage);
        }
        m_lastStage = play->stage;
        m_lastClock = play->Game().playClock;
    }
}

void SoakRun::JumpTo(GameShareData& share, const char* name) {
    Scene* scene = share.CurrentScene();
    if (!scene) return;
    // Hand-over values as the menus would leave them.
    if (std::strcmp(name, "SCENE_PLAY_ZAVERO") == 0) {
        share.gameMode = Uniform(0, 2);
        share.continueGame = HasSavedGame(share.profileName, share.gameMode) && Uniform(0, 2) > 0;
        share.savedStage = Uniform(0, 3) == 0 ? Uniform(1, 30) : Uniform(1, 3);
        share.helpFinished = share.storyHelpFlag = Uniform(0, 3) > 0;
        share.keepLives = share.stageClearFlag = 0;
    } else if (std::strcmp(name, "SCENE_HIGH_SCORE") == 0) {
        share.gameEnded = Uniform(0, 1);
        share.carriedScore = Uniform(0, 3000);
    }
    scene->nextScene = name;
    if (m_options.verbose) std::fprintf(stderr, "frame %ld: director moves to %s\n", m_figures.frames, name);
    ++m_figures.jumps;
    m_monkey.Drop();
}

void SoakRun::Direct(GameShareData& share) {
    Scene* scene = share.CurrentScene();
    if (!scene || !scene->nextScene.empty() || m_sceneFrames < m_sceneLimit) return;
    if (m_sceneName == "SCENE_LOAD") return; // still loading
    // The least visited scene, now and then any.
    const char* target = kPlayerScenes[Uniform(0, int(std::size(kPlayerScenes)) - 1)];
    if (Uniform(0, 3) > 0)
        for (const char* name : kPlayerScenes)
            if (m_figures.sceneVisits[name] < m_figures.sceneVisits[target]) target = name;
    if (m_sceneName == target) target = "SCENE_MAIN_MENU";
    JumpTo(share, target);
    m_sceneFrames = 0;
}

void SoakRun::Tour(GameHost& host, HeadlessPlatform& platform) {
    GameShareData& share = *host.App()->GetGameShareData();
    auto frames = [&](int n, bool input) {
        for (int i = 0; i < n && host.Running(); ++i) {
            Observe(share);
            if (input) m_monkey.Step(platform, share.CurrentScene(), 0);
            Frame(host, platform);
        }
    };
    auto settle = [&] {
        for (int i = 0; i < 600 && host.Running(); ++i) {
            Scene* s = share.CurrentScene();
            if (s && s->name != "SCENE_LOAD" && s->nextScene.empty()) return;
            Frame(host, platform);
        }
    };
    settle();
    frames(120, true);
    for (const char* name : kPlayerScenes) {
        if (!host.Running()) return;
        JumpTo(share, name);
        if (std::strcmp(name, "SCENE_PLAY_ZAVERO") == 0) share.gameMode = 0;
        frames(2, false);
        frames(150, true);
    }
    auto* play = dynamic_cast<PlayScene*>(share.FindScene("SCENE_PLAY_ZAVERO"));
    for (int mode = 1; mode < 3 && host.Running(); ++mode) {
        JumpTo(share, "SCENE_PLAY_ZAVERO");
        share.gameMode = mode;
        frames(150, true);
    }
    // Every stage script and every background once, then the editor.
    if (play && share.CurrentScene() == play) {
        for (int n = 1; n <= 30 && host.Running(); ++n) {
            play->ExecuteLine(("call = \"STAGE" + std::to_string(n) + ".CS\"").c_str());
            play->ExecuteLine(("BG = " + std::to_string(n - 1)).c_str());
            frames(2, false);
        }
        for (const char* line : {"STATE = EDIT_PATH", "Output Show 0", "Output Show 1", "BALLPATHLIST ADD",
                                 "BALLPATH ADD X = 100 Y = 100", "BALLPATH ADD X = 300 Y = 200",
                                 "BALLPATH ADDLAYER DISTANCE = 120 LAYER = 2", "STATE = EDIT_PATH_LAYER",
                                 "BALLPATHLIST SAVECS \"tour.cs\"", "STATE = PLAYGAME"}) {
            play->ExecuteLine(line);
            frames(5, false);
        }
        frames(60, true);
    }
    PlatformEvent quit;
    quit.type = PlatformEvent::Quit;
    platform.Push(quit);
    host.Run(1);
}

void SoakRun::RunSession() {
    HeadlessPlatform platform;
    platform.SetStepMs(kFrameMs);
    platform.SetLocalTime(TimeAfter(m_figures.frames));
    {
        GameHost host(platform);
        if (!host.Start()) {
            m_problems.push_back("the game did not start (exit code " + std::to_string(host.ExitCode()) + ")");
            return;
        }
        ++m_figures.sessions;
        m_sceneName.clear();
        m_monkey.Drop();
        GameShareData& share = *host.App()->GetGameShareData();
        if (m_options.tour) {
            Tour(host, platform);
        } else {
            while (host.Running() && !TimeUp()) {
                Observe(share);
                Direct(share);
                if (m_faultFramesLeft > 0 && --m_faultFramesLeft == 0) EndFault();
                else if (m_faultFramesLeft == 0 && Uniform(0, 9999) == 0) StartFault();
                const long shots = 900 - m_monkey.Counts().screenshots;
                m_monkey.Step(platform, share.CurrentScene(), shots);
                Frame(host, platform);
            }
        }
        const bool quit = !host.Running();
        const int code = host.Finish();
        if (m_playKey.second >= 0) LeftPlay(share);
        m_playKey.second = -1;
        if (quit) ++m_figures.quitByPlayer;
        if (code != 0) m_problems.push_back("the game ended with exit code " + std::to_string(code));
    }
    EndFault();
    SoundManager::Shutdown();
    UikResources::Get().Release();
}

int SoakRun::Run() {
    std::thread(Watchdog, m_options.hangSeconds).detach();
    FolderSnapshot before, gameBefore;
    if (!m_gameFolder.empty()) gameBefore.Take(m_gameFolder);
    if (!m_options.checkOnly) {
        before.Take(".");
        do RunSession();
        while (!m_options.tour && !TimeUp() && m_problems.empty());
    }

    FolderSnapshot after, gameAfter;
    after.Take(".");
    const std::vector<std::string> written = after.ChangedSince(before);
    if (!m_gameFolder.empty()) {
        gameAfter.Take(m_gameFolder);
        for (const std::string& path : gameAfter.ChangedSince(gameBefore))
            m_problems.push_back("the game wrote into its game folder: " + path);
        for (const std::string& path : gameBefore.ChangedSince(gameAfter))
            m_problems.push_back("the game removed from its game folder: " + path);
    }
    // The log first: loading back logs the refusals it expects.
    std::vector<std::string> logProblems;
    const std::vector<std::string> entries = m_log.Rest(logProblems);
    for (const std::string& m : entries)
        if (!m_options.allowErrors && !IsRefusedName(m)) logProblems.push_back("log: " + m);
    m_problems.insert(m_problems.end(), logProblems.begin(), logProblems.end());
    LoadBackCounts counts;
    LoadBack(written, !m_options.checkOnly, m_tainted, counts, m_problems);
    Report(written, counts, entries);
    for (const std::string& p : m_problems) std::fprintf(stderr, "soak: FAILED: %s\n", p.c_str());
    return m_problems.empty() ? 0 : 1;
}

void SoakRun::Report(const std::vector<std::string>& written, const LoadBackCounts& counts,
                     const std::vector<std::string>& logEntries) {
    const double wall = std::chrono::duration<double>(Clock::now() - m_start).count();
    const InputCounts& in = m_monkey.Counts();
    std::printf("soak: %ld frames (%.0f s of game time) in %.0f s, seed %u\n", m_figures.frames,
                double(m_figures.frames) * kFrameMs / 1000.0, wall, m_options.seed);
    std::printf("  sessions: %ld (%ld ended by the player's quit, exit code 0 each)\n", m_figures.sessions,
                m_figures.quitByPlayer);
    std::printf("  scenes entered:");
    for (const auto& [name, count] : m_figures.sceneVisits) std::printf(" %s %ld,", name.c_str(), count);
    std::printf(" (%ld moves by the director)\n", m_figures.jumps);
    std::printf("  stages started: %ld; distinct stages story %zu, time attack %zu, survival %zu\n",
                m_figures.stagesStarted, m_figures.stagesSeen[0].size(), m_figures.stagesSeen[1].size(),
                m_figures.stagesSeen[2].size());
    std::printf("  input: %ld clicks (%ld on widgets), %ld right clicks, %ld drags, %ld keys, %ld characters typed, "
                "%ld console lines, %ld screenshots asked, %ld focus changes\n",
                in.clicks, in.widgetClicks, in.rightClicks, in.drags, in.keys, in.charsTyped, in.consoleLines,
                in.screenshots, in.focusChanges);
    std::printf("  simulated write faults: %ld stretches, %ld log lines in them\n", m_figures.faultWindows,
                m_figures.faultLogLines);
    std::printf("  games saved after the tracks were edited: %ld (refusals logged on continuing: %ld)\n",
                m_figures.editedSaves, m_figures.refusedSaves);
    std::printf("  files written: %zu; loaded back:", written.size());
    for (const auto& [kind, count] : counts.kinds) std::printf(" %s %ld,", kind.c_str(), count);
    std::printf("\n  log entries outside the simulated faults: %zu\n", logEntries.size());
    for (size_t i = 0; i < logEntries.size() && i < 20; ++i) std::printf("    %s\n", logEntries[i].c_str());
}

bool Damage(const std::string& kind, const std::string& path) {
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (kind == "empty") {
        bytes.clear();
    } else if (kind == "short") {
        bytes.resize(bytes.size() / 2);
    } else if (kind == "scribble") {
        std::mt19937 random(uint32_t(std::hash<std::string>()(path)));
        const size_t size = bytes.size();
        for (size_t i = 4; i < 12 && i < size; ++i) bytes[i] = uint8_t(random());
        const size_t from = size / 3, length = std::max<size_t>(64, size / 16);
        for (size_t i = from; i < from + length && i < size; ++i) bytes[i] = uint8_t(random());
    } else {
        return false;
    }
    const std::string temp = path + ".damaged";
    std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--game" && more) o.game = argv[++i];
        else if (a == "--player" && more) o.player = argv[++i];
        else if (a == "--seconds" && more) o.seconds = std::atof(argv[++i]);
        else if (a == "--frames" && more) o.frames = std::atol(argv[++i]);
        else if (a == "--seed" && more) o.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--hang-seconds" && more) o.hangSeconds = std::atof(argv[++i]);
        else if (a == "--tour") o.tour = true;
        else if (a == "--allow-errors") o.allowErrors = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--check-only") o.checkOnly = true;
        else if (a == "--damage" && i + 2 < argc) {
            const std::string kind = argv[++i];
            o.damage.push_back({kind, argv[++i]});
        }
        else return false;
    }
    return true;
}

} // namespace
} // namespace tb::soak

int main(int argc, char** argv) {
    namespace sfs = std::filesystem;
    tb::soak::Options options;
    if (!tb::soak::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--game DIR] [--player DIR] [--seconds S] [--frames N] [--seed N] [--tour] "
                             "[--allow-errors] [--hang-seconds S] [--damage KIND PATH] [--check-only] "
                             "[--verbose]\n", argv[0]);
        return 2;
    }
    std::string game, player, linked;
    if (!options.game.empty()) {
        game = sfs::absolute(options.game).lexically_normal().string();
        if (!options.damage.empty()) {
            char pattern[] = "/tmp/tobble-damaged-XXXXXX";
            if (!::mkdtemp(pattern) || !tb::test::CopyGameFolder(game, pattern, true)) {
                std::fprintf(stderr, "soak: cannot copy the game folder %s\n", game.c_str());
                return 2;
            }
            linked = game = pattern;
            for (const auto& [kind, path] : options.damage)
                if (!tb::soak::Damage(kind, game + "/" + path)) {
                    std::fprintf(stderr, "soak: cannot damage %s (%s)\n", path.c_str(), kind.c_str());
                    return 2;
                }
        }
        player = options.player;
        if (player.empty()) {
            char pattern[] = "/tmp/tobble-soak-XXXXXX";
            if (!::mkdtemp(pattern)) return 2;
            player = pattern;
        }
        player = sfs::absolute(player).string();
        tb::fs::SetFolders(tb::PrepareFolders(game, player));
        sfs::current_path(player);
    }
    const int result = tb::soak::SoakRun(options, game).Run();
    std::error_code ec;
    if (!linked.empty()) sfs::remove_all(linked, ec);
    if (!player.empty() && options.player.empty()) {
        sfs::current_path("/");
        if (result == 0) sfs::remove_all(player, ec);
        else std::fprintf(stderr, "soak: the player folder of the run is kept in %s\n", player.c_str());
    }
    return result;
}
