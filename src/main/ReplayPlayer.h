// Playing replays back headless, and the scratch game folder that headless runs play in.
#pragma once

#include <string>

#include "main/Replay.h"
#include "platform/FileSystem.h"

namespace tb {

// A fresh, empty player folder in the temporary folder, put over the game folder in the file layer
// while it lives: the game reads its data from the game folder and everything it writes lands here,
// so a headless run never reads or changes the player's own profiles, scores, settings or logs.
class ScratchPlayerFolder {
public:
    ScratchPlayerFolder();
    // The file layer's folders as they were; the scratch folder is removed.
    ~ScratchPlayerFolder();
    ScratchPlayerFolder(const ScratchPlayerFolder&) = delete;
    ScratchPlayerFolder& operator=(const ScratchPlayerFolder&) = delete;

    // False when no folder could be made (the file layer is then unchanged).
    bool Ok() const { return m_ok; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    fs::Folders m_previous;
    bool m_ok = false;
};

struct PlaybackOutcome {
    ReplayEnd reached;
    bool outOfStep = false; // the game asked the platform for something the log did not hold
};

// Plays the replay on the headless platform with a scratch player folder and fills the end state
// reached. 0 with a sentence in error when it cannot be played: stages that differ from the ones
// it was recorded with, no scratch folder, a start scene the game does not have.
int PlayReplay(const Replay& replay, PlaybackOutcome& outcome, string& error);

} // namespace tb
