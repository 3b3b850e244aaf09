// tobble-bot: plays the game headless, as a player would, and measures it; or plays a replay back.
//
//   tobble-bot [--mode story|timeattack|survival] [--stages A-B] [--skill expert|novice|idle]
//              [--csv FILE] [--replays DIR] [--max-minutes M] [--runs N] [--frame-ms MS]
//              [--pictures DIR]
//   tobble-bot --replay FILE
//
// Run it with a game folder as the working folder; everything the game writes goes to a scratch
// player folder, so no player's profiles, scores, settings or logs are read or touched. One CSV row per stage played:
// mode,stage,skill,result,game_seconds,shots,score,lives_lost. Exit status: 0 done; 1 the game
// logged an error (printed); 2 bad command line or unreadable replay; 3 a replay played back to
// another end than it recorded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "main/ReplayPlayer.h"
#include "game/Gameplay.h"
#include "platform/FileSystem.h"
#include "tools/bot/BotSession.h"

using namespace tb;
using namespace tb::bot;

namespace {

// Defaults: story, stages 1 to 30, expert, one run, 15 minutes, 16 ms frames. An empty path turns
// that output off, and a set replay switches to playback.
struct Options {
    int mode = kModeStory;
    int first = 1, last = 30;
    std::string skill = "expert";
    std::string csv;
    std::string replays;
    std::string pictures;
    double maxMinutes = 15;
    int runs = 1;
    int frameMs = 16;
    std::string replay;
};

const char* const kUsage =
    "usage: tobble-bot [--mode story|timeattack|survival] [--stages A-B] [--skill expert|novice|idle]\n"
    "                  [--csv FILE] [--replays DIR] [--max-minutes M] [--runs N] [--frame-ms MS]\n"
    "                  [--pictures DIR]\n"
    "       tobble-bot --replay FILE\n"
    "Run it in a game folder.\n";

// Prints the message and returns 2, so callers can return its value as the exit status.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tobble-bot: %s\n", message.c_str());
    return 2;
}

// Accepts only a complete decimal number from -1,000,000 to 1,000,000; empty text or trailing
// characters fail and leave out unchanged.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

// Returns "" when the arguments are good, else what is wrong.
std::string Parse(int argc, char** argv, Options& o) {
    // Every option but help takes a value, which is taken right after its flag; an option given
    // twice keeps the later value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return "help";
        if (i + 1 >= argc) return "missing value after " + arg;
        const char* value = argv[++i];
        if (arg == "--mode") {
            const std::string m = value;
            if (m == "story") o.mode = kModeStory;
            else if (m == "timeattack") o.mode = kModeTimeAttack;
            else if (m == "survival") o.mode = kModeSurvival;
            else return "unknown mode \"" + m + "\" (story, timeattack or survival)";
        } else if (arg == "--stages") {
            const std::string s = value;
            const size_t dash = s.find('-');
            // A number without a dash means one stage, so 7 gives 7-7 and 3-10 gives 3 to 10. Text
            // starting with a dash yields an empty A and fails.
            const std::string a = s.substr(0, dash), b = dash == std::string::npos ? a : s.substr(dash + 1);
            if (!ParseInt(a.c_str(), o.first) || !ParseInt(b.c_str(), o.last) || o.first < 1 || o.last > 30 ||
                o.first > o.last)
                return "bad stage range \"" + s + "\" (A-B with 1 <= A <= B <= 30)";
        } else if (arg == "--skill") {
            o.skill = value;
            if (o.skill != "expert" && o.skill != "novice" && o.skill != "idle")
                return "unknown skill \"" + o.skill + "\" (expert, novice or idle)";
        } else if (arg == "--csv") {
            o.csv = value;
        } else if (arg == "--replays") {
            o.replays = value;
        } else if (arg == "--pictures") {
            o.pictures = value;
        } else if (arg == "--max-minutes") {
            char* end = nullptr;
            o.maxMinutes = std::strtod(value, &end);
            // !(x > 0) rejects NaN as well as zero and below; the cap is one day of game time.
            if (!*value || *end || !(o.maxMinutes > 0) || o.maxMinutes > 24 * 60)
                return std::string("bad --max-minutes \"") + value + "\" (minutes of game time, above 0)";
        } else if (arg == "--runs") {
            if (!ParseInt(value, o.runs) || o.runs < 1 || o.runs > 1000) return std::string("bad --runs \"") + value + "\"";
        } else if (arg == "--frame-ms") {
            // The game takes at most 50 ms per frame.
            if (!ParseInt(value, o.frameMs) || o.frameMs < 1 || o.frameMs > 50)
                return std::string("bad --frame-ms \"") + value + "\" (1 to 50)";
        } else if (arg == "--replay") {
            o.replay = value;
        } else {
            return "unknown option " + arg;
        }
    }
    return "";
}

// Falls back to the path as given when it cannot be made absolute.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

// Builds the whole file from all rows so far; the caller rewrites it after every stage, so a run
// that stops early still leaves a complete CSV of the stages played.
std::string CsvText(const std::vector<StageResult>& rows) {
    std::string text = "mode,stage,skill,result,game_seconds,shots,score,lives_lost\n";
    for (const StageResult& r : rows) {
        char line[160];
        std::snprintf(line, sizeof line, "%s,%d,%s,%s,%.1f,%d,%d,%d\n", ModeName(r.mode), r.stage, r.skill.c_str(),
                      r.result.c_str(), r.gameSeconds, r.shots, r.score, r.livesLost);
        text += line;
    }
    return text;
}

// Columns follow the header printed in main, with the newcomer measures after the wall seconds.
void PrintRow(const StageResult& r) {
    std::printf("%-10s %5d %3d  %-7s %-8s %8.1f %6d %7d %5d %8.1f %5.2f %6.1f %6.1f %4d\n", ModeName(r.mode), r.stage,
                r.run, r.skill.c_str(), r.result.c_str(), r.gameSeconds, r.shots, r.score, r.livesLost, r.wallSeconds,
                r.rushShare, r.hurrySeconds, r.firstLossSeconds, r.longestRun);
}

// Returns 0 only when playback stayed in step and reached the recorded end, 3 when it did not, and
// 2 when the file cannot be read or played.
int PlayBack(const std::string& file) {
    Replay replay;
    string error;
    if (!ReadReplayFile(file.c_str(), replay, error)) return Fail(std::string(file) + ": " + error.c_str());
    PlaybackOutcome outcome;
    if (!PlayReplay(replay, outcome, error)) return Fail(std::string(file) + ": " + error.c_str());
    std::printf("recorded: %s\n", replay.end.Describe().c_str());
    std::printf("reached:  %s\n", outcome.reached.Describe().c_str());
    if (outcome.outOfStep) std::printf("the game took another path than when it was recorded\n");
    const bool same = !outcome.outOfStep && outcome.reached == replay.end;
    std::printf("%s\n", same ? "identical" : "DIFFERENT");
    return same ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    const std::string wrong = Parse(argc, argv, o);
    if (wrong == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!wrong.empty()) {
        std::fputs(kUsage, stderr);
        return Fail(wrong);
    }
    // Checked before the replay branch, so playback also needs a game folder as the working
    // folder.
    if (!fs::Exists("Data\\Zerora.gan") || !fs::Exists("Stage\\STAGE1.CS"))
        return Fail("the working folder is not a game folder (no Data\\Zerora.gan or Stage\\STAGE1.CS)");
    if (!o.replay.empty()) return PlayBack(o.replay);

    // Paths as the caller gave them, from the working folder.
    if (!o.csv.empty()) o.csv = Absolute(o.csv);
    // Output folders are made up front, so a folder that cannot be made stops before any stage is
    // played.
    if (!o.replays.empty()) {
        o.replays = Absolute(o.replays);
        std::error_code ec;
        std::filesystem::create_directories(o.replays, ec);
        if (!std::filesystem::is_directory(o.replays)) return Fail("cannot make the replay folder " + o.replays);
    }
    if (!o.pictures.empty()) {
        o.pictures = Absolute(o.pictures);
        std::error_code ec;
        std::filesystem::create_directories(o.pictures, ec);
        if (!std::filesystem::is_directory(o.pictures)) return Fail("cannot make the picture folder " + o.pictures);
    }
    // Anything other than novice or idle is expert; Parse already allows only these three.
    const Skill skill = o.skill == "novice" ? Novice() : o.skill == "idle" ? Idle() : Expert();

    BotSession session(o.frameMs);
    if (!session.Ok()) return Fail(session.Error());
    session.picturesDir = o.pictures;
    // Progress lines with carriage returns are written only when stderr is a terminal.
    const bool tty = ::isatty(2);
    session.onProgress = [&](const StageResult& r, int destroyed) {
        if (!tty) return;
        std::fprintf(stderr, "\r  %s stage %d run %d (%s): %5.0f s, %3d destroyed, score %7d, lives lost %d   ",
                     ModeName(r.mode), r.stage, r.run, r.skill.c_str(), r.gameSeconds, destroyed, r.score, r.livesLost);
        std::fflush(stderr);
    };

    std::printf("%-10s %5s %3s  %-7s %-8s %8s %6s %7s %5s %8s %5s %6s %6s %4s\n", "mode", "stage", "run", "skill",
                "result", "seconds", "shots", "score", "lost", "wall s", "rush", "hurry", "loss1", "run");
    std::vector<StageResult> rows;
    int status = 0;
    // A nonzero status ends the loops after the current run, and the rows and CSV keep every stage
    // played up to then.
    for (int stage = o.first; stage <= o.last && status == 0; ++stage) {
        for (int run = 1; run <= o.runs && status == 0; ++run) {
            std::string replayPath;
            if (!o.replays.empty()) {
                char name[96];
                // Names carry mode, two-digit stage, skill name and run, so each run of each stage
                // gets its own file.
                std::snprintf(name, sizeof name, "/%s-%02d-%s-%d.replay", ModeName(o.mode), stage, skill.name.c_str(), run);
                replayPath = o.replays + name;
            }
            // Minutes become game seconds here; the default 15 gives 900.
            const StageResult r = session.PlayStage(o.mode, stage, run, skill, o.maxMinutes * 60.0, replayPath);
            // Blanks the progress line before the row is printed over it.
            if (tty) std::fprintf(stderr, "\r%100s\r", "");
            PrintRow(r);
            std::fflush(stdout);
            rows.push_back(r);
            if (!o.csv.empty()) {
                const std::string text = CsvText(rows);
                if (!fs::WriteFileAtomic(o.csv.c_str(), text.data(), text.size())) {
                    std::fprintf(stderr, "tobble-bot: cannot write %s\n", o.csv.c_str());
                    status = 2;
                }
            }
            if (r.replayFailed) {
                std::fprintf(stderr, "tobble-bot: cannot write the replay %s\n", replayPath.c_str());
                status = 2;
            }
            // The whole log folder is read after each run, so once an error is logged every later
            // check sees it and status 1 stops the loop.
            const std::string errors = session.LoggedErrors();
            if (!errors.empty()) {
                std::fprintf(stderr, "tobble-bot: the game logged errors:\n%s\n", errors.c_str());
                status = 1;
            }
        }
    }
    int cleared = 0;
    double seconds = 0, wall = 0;
    for (const StageResult& r : rows) {
        cleared += r.result == "cleared";
        seconds += r.gameSeconds;
        wall += r.wallSeconds;
    }
    std::printf("%d of %zu cleared; %.0f s of play in %.0f s (%.1f s per stage)\n", cleared, rows.size(), seconds, wall,
                rows.empty() ? 0.0 : wall / double(rows.size()));
    return status;
}
