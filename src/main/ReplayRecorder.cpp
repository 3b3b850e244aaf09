/*
 * Records replays from the running game by way of the console and the RecordingPlatform. REPLAY
 * START only arms the recorder and makes the current scene enter itself again. The scene-switch
 * hook then calls StartNow, which captures the start state and begins recording on the platform.
 * REPLAY STOP, while recording, only sets m_stopRequested. The platform's beforeEvents hook calls
 * FinishNow, which also runs when the game quits while recording. FinishNow takes the log,
 * captures the end state and writes the encoded replay atomically. m_armed and the platform's
 * recording flag are never both true.
 */
#include "main/ReplayRecorder.h"

#include <cstdio>

#include "main/GameHost.h"
#include "scenes/GameShareData.h"
#include "util/Log.h"
#include "scenes/Profiles.h"
#include "platform/FileSystem.h"
#include "script/ConsoleScene.h"
#include "uik/EditBox.h"

namespace tb {

namespace {

// Replay names become file names: letters, digits, "-", "_" and "." only, not starting with ".".
bool ValidReplayName(const string& name) {
    // At most 64 characters: "run-1.a" passes, ".run" and "run 1" do not.
    if (name.empty() || name.length() > 64 || name[0] == '.') return false;
    for (size_t i = 0; i < name.length(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    }
    return true;
}

} // namespace

ReplayRecorder::ReplayRecorder(RecordingPlatform& platform) : m_platform(platform) {
    // Finishing happens before an event pass, so a STOP typed during a frame takes effect once
    // that frame is done.
    m_platform.beforeEvents = [this](bool quitting) {
        if (Recording() && (m_stopRequested || quitting)) FinishNow();
    };
}

ReplayRecorder::~ReplayRecorder() {
    // These hooks capture this, so they are cleared before the recorder goes away.
    m_platform.beforeEvents = nullptr;
    ConsoleScene::SetExtraCommands(nullptr);
    if (m_host && m_host->App())
        if (GameShareData* share = m_host->App()->GetGameShareData()) share->onSwitch = nullptr;
}

void ReplayRecorder::Attach(GameHost& host) {
    m_host = &host;
    ConsoleScene::SetExtraCommands([this](ConsoleScene& scene, TokenStream& tokens) { return HandleCommand(scene, tokens); });
    if (GameShareData* share = host.App() ? host.App()->GetGameShareData() : nullptr)
        share->onSwitch = [this](Scene& entering) {
            if (m_armed) StartNow(entering);
        };
}

int ReplayRecorder::HandleCommand(ConsoleScene& scene, TokenStream& tokens) {
    if (tokens.UpperTokenAt(0) != "REPLAY") return 0;
    const string verb = tokens.UpperTokenAt(1);
    if (verb == "START") {
        // A second START while armed or recording changes nothing; it is still reported as
        // handled.
        if (Recording() || m_armed) {
            std::printf("Already recording a replay; REPLAY STOP ends it.\n");
            return 1;
        }
        string name = tokens.ReadString(2);
        if (name.empty()) {
            // The default name is year, month, day, hour, minute and second, zero-padded and
            // joined by "_", which always passes ValidReplayName.
            const LocalTime t = m_platform.GetLocalTime();
            char text[32];
            std::snprintf(text, sizeof text, "%04d_%02d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
            name = text;
        }
        if (!ValidReplayName(name)) {
            std::printf("A replay name takes letters, digits, '-', '_' and '.' only (at most 64).\n");
            return 1;
        }
        m_name = name;
        m_armed = true;
        // The console closes, as it is closed in the scene the replay plays back into.
        if (scene.InputLine()) scene.InputLine()->SetVisible(0);
        m_stopRequested = false;
        // Recording starts where a scene is entered: this one, again.
        scene.nextScene = scene.name;
        return 1;
    }
    if (verb == "STOP") {
        // A STOP that comes while armed but not yet recording only disarms, and no file is
        // written.
        if (m_armed && !Recording()) m_armed = false;
        else if (Recording()) m_stopRequested = true;
        else std::printf("No replay is being recorded.\n");
        return 1;
    }
    // Other REPLAY verbs return 0, like any other word.
    return 0;
}

void ReplayRecorder::StartNow(Scene& entering) {
    // Disarmed first, so later scene switches do not start it again.
    m_armed = false;
    GameShareData* share = m_host && m_host->App() ? m_host->App()->GetGameShareData() : nullptr;
    if (!share) return;
    // The play scene saved the game as it was left; it continues from there.
    if (entering.name == "SCENE_PLAY_ZAVERO" && HasSavedGame(share->profileName, share->gameMode))
        share->continueGame = 1;
    m_replay = Replay();
    m_replay.gameVersion = kGameVersion;
    m_replay.stagesCrc = StagesCrc();
    m_replay.start = CaptureStart(*share, entering);
    // The frame baseline, taken before Begin, that FinishNow subtracts to get the recorded length.
    m_startFrames = m_host->FramesRun();
    m_platform.Begin();
    std::printf("Recording a replay from %s.\n", entering.name.c_str());
}

void ReplayRecorder::FinishNow() {
    m_stopRequested = false;
    // Recording on the platform ends here even if the share data is missing below, in which case
    // nothing is written.
    m_replay.log = m_platform.Finish();
    GameShareData* share = m_host && m_host->App() ? m_host->App()->GetGameShareData() : nullptr;
    if (!share) return;
    m_replay.end = CaptureEnd(*share, m_host->FramesRun() - m_startFrames);
    const std::vector<uint8_t> bytes = EncodeReplay(m_replay);
    const string path = string(kReplayFolder) + "\\" + m_name + ".replay";
    fs::MakeDirectory(kReplayFolder);
    // On failure m_lastWritten keeps the previous path, and the replay is reported through
    // ReportError.
    if (!fs::WriteFileAtomic(path.c_str(), bytes.data(), bytes.size())) {
        ReportError("Error : Can't write file in ReplayRecorder::FinishNow : " + path);
        return;
    }
    m_lastWritten = path;
    std::printf("Replay written to %s: %s.\n", path.c_str(), m_replay.end.Describe().c_str());
}

} // namespace tb
