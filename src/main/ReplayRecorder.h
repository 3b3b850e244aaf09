// Recording replays from the running game through the console, in any console scene:
//   REPLAY START ["name"]   the current scene is entered again and the recording starts there
//                           (the play scene continues from the game it saves on leaving);
//   REPLAY STOP             the recording ends after the frame being drawn and is written to
//                           "Replays\" + name + ".replay" (default name: the date and time).
// Closing the game while recording ends and writes the recording as well. Messages go to stdout;
// a file that cannot be written is logged.
#pragma once

#include <cstdint>

#include "main/Replay.h"
#include "main/ReplayLog.h"

namespace tb {

class ConsoleScene;
class GameHost;
class TokenStream;

class ReplayRecorder {
public:
    // The game must run on this recording platform.
    explicit ReplayRecorder(RecordingPlatform& platform);
    // Removes the console words and the switch hook.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Installs the console words and the scene-switch hook on a started host.
    void Attach(GameHost& host);

    // The REPLAY words; 1 when handled.
    int HandleCommand(ConsoleScene& scene, TokenStream& tokens);

    bool Recording() const { return m_platform.Recording(); }
    bool Armed() const { return m_armed; }
    // The game path of the last replay written ("" before the first).
    const string& LastWritten() const { return m_lastWritten; }

private:
    void StartNow(Scene& entering);
    void FinishNow();

    RecordingPlatform& m_platform;
    GameHost* m_host = nullptr;
    bool m_armed = false;
    bool m_stopRequested = false;
    string m_name;
    Replay m_replay;
    int64_t m_startFrames = 0;
    string m_lastWritten;
};

} // namespace tb
