// Playing replays back headless, and the scratch game folder that headless runs play in.
#pragma once

#include <string>

#include "app/Replay.h"

namespace tb {

// A copy of the game folder the process runs in (the working folder), without the player's own
// files (profiles, logs, settings, scores, screenshots, replays, the lock), made the working
// folder while it lives. Headless runs play there, so nothing of the player's is read or changed.
class ScratchGameFolder {
public:
    ScratchGameFolder();
    // Back to the game folder; the copy is removed.
    ~ScratchGameFolder();
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    // False when the copy could not be made (the working folder is then unchanged).
    bool Ok() const { return m_ok; }
    const std::string& Path() const { return m_path; }
    const std::string& GameFolder() const { return m_gameFolder; }

    // The copy itself, also for tests: true when every file was copied.
    static bool CopyGameData(const std::string& from, const std::string& to);

private:
    std::string m_path;
    std::string m_gameFolder;
    bool m_ok = false;
};

struct PlaybackOutcome {
    ReplayEnd reached;
    bool outOfStep = false; // the game asked the platform for something the log did not hold
};

// Plays the replay on the headless platform in a scratch copy of the game folder (the working
// folder) and fills the end state reached. 0 with a sentence in error when it cannot be played:
// stages that differ from the ones it was recorded with, no scratch copy, a start scene the game
// does not have.
int PlayReplay(const Replay& replay, PlaybackOutcome& outcome, string& error);

} // namespace tb
