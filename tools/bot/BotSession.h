// The bot at the game: the real application on the headless platform with a scratch player folder,
// played stage by stage through mouse moves, clicks and keys put into the platform's event
// queue, one fixed frame time after another.
//
// Each stage starts the way the game goes on after a cleared stage (the mode, the stage number and
// 3 lives handed to the play scene as it is entered, the opening story already seen) from a start
// state that is the same whatever ran before it, so a stage's result does not depend on the range
// asked for. The stage ends cleared, lost (the last life gone; in Survival the first) or at the
// time limit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "main/Replay.h"
#include "tools/bot/Skill.h"

namespace tb {
class GameHost;
class HeadlessPlatform;
class RecordingPlatform;
class ScratchPlayerFolder;
} // namespace tb

namespace tb::bot {

struct StageResult {
    int mode = 0;
    int stage = 0;
    int run = 1;
    std::string skill;
    std::string result; // "cleared", "lost" or "timeout"
    double gameSeconds = 0;
    int shots = 0;
    int score = 0;
    int livesLost = 0;
    double wallSeconds = 0; // how long the bot took (not in the CSV)
    // What a newcomer meets (not in the CSV): the share of the track the opening rush filled, the
    // seconds after READY at which HURRY UP first came and the first life was lost (-1: never),
    // and the longest run of one colour seen in a chain.
    double rushShare = 0;
    double hurrySeconds = -1;
    double firstLossSeconds = -1;
    int longestRun = 0;
    bool replayFailed = false; // the replay asked for could not be written
};

const char* ModeName(int mode); // "story", "timeattack", "survival"

class BotSession {
public:
    // Starts the game with a scratch player folder over the game folder; see Ok().
    explicit BotSession(int frameMs);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }

    // Plays one stage; run numbers give the same stage other marbles (another start of the game's
    // random counter) and the player another seed. With replayPath set, the stage is recorded there
    // (an absolute path); maxSeconds of game time at most.
    StageResult PlayStage(int mode, int stage, int run, const Skill& skill, double maxSeconds,
                          const std::string& replayPath = "");

    // Called about once per game second while a stage runs (for a progress line).
    std::function<void(const StageResult& sofar, int destroyed)> onProgress;

    // When set (an absolute folder), a picture of the game every 5 seconds of play goes there.
    std::string picturesDir;

    // Errors the game logged so far ("" when none).
    std::string LoggedErrors() const;
    // The replay of the last recorded stage (empty log when none).
    const Replay& LastReplay() const { return m_replay; }

private:
    void Frame(); // one frame of the game
    void SavePicture(int stage, int run, float now);

    std::unique_ptr<ScratchPlayerFolder> m_scratch;
    std::unique_ptr<HeadlessPlatform> m_platform;
    std::unique_ptr<RecordingPlatform> m_recording;
    std::unique_ptr<GameHost> m_host;
    int m_frameMs = 16;
    bool m_ok = false;
    std::string m_error;
    Replay m_replay;
};

} // namespace tb::bot
