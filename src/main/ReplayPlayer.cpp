/*
 * Plays a recorded replay back headless and reports the end state it reaches. ScratchPlayerFolder
 * points the file layer's player folder at a new temporary folder for as long as it lives, so
 * every write of the run lands there. PlayReplay first checks the stages, then creates that folder
 * and a PlaybackPlatform over the recorded log, and starts a GameHost. It runs the loading scene
 * through and asks for the replay's start scene. The onSwitch hook applies the start state and
 * begins playback on the first switch. Passes then run until the log is used up or out of step.
 */
#include "main/ReplayPlayer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "main/GameHost.h"
#include "scenes/GameShareData.h"
#include "main/ReplayLog.h"
#include "script/ConsoleScene.h"
#include "uik/UikResources.h"

namespace tb {

namespace {

// Frames the loading scene may take before the title shows.
constexpr long kMaxLoadingFrames = 2000;

} // namespace

ScratchPlayerFolder::ScratchPlayerFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the trailing XXXXXX in place; an unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tobble-player-XXXXXX";
    // On failure m_path stays empty and m_ok false, so the destructor neither restores folders nor
    // removes anything.
    if (!::mkdtemp(pattern.data())) return;
    m_path = pattern;
    m_previous = fs::CurrentFolders();
    fs::Folders folders = m_previous;
    // Relative paths resolved against an empty game folder meant the current working directory, so
    // naming it keeps reads that miss the scratch folder looking there.
    if (folders.game.empty()) {
        std::error_code ec;
        folders.game = std::filesystem::current_path(ec).string();
    }
    folders.player = m_path;
    folders.playerWritable = true;
    folders.playerProblem.clear();
    fs::SetFolders(folders);
    // Set only after SetFolders, so the destructor restores the previous folders only when they
    // were replaced.
    m_ok = true;
}

ScratchPlayerFolder::~ScratchPlayerFolder() {
    // remove_all takes an error_code, so a folder that cannot be removed does not throw out of the
    // destructor.
    if (m_ok) fs::SetFolders(m_previous);
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

int PlayReplay(const Replay& replay, PlaybackOutcome& outcome, string& error) {
    if (replay.stagesCrc != StagesCrc()) {
        error = "the replay was recorded with other stages than this game folder holds";
        return 0;
    }
    // Declared before the host block, so the scratch folder outlives the host and
    // UikResources::Get().Release().
    ScratchPlayerFolder scratch;
    if (!scratch.Ok()) {
        error = "cannot make a scratch player folder to play in";
        return 0;
    }
    PlaybackPlatform platform(replay.log);
    int result = 1;
    {
        GameHost host(platform);
        if (!host.Start()) {
            error = "the game did not start";
            return 0;
        }
        // The loop is capped by kMaxLoadingFrames. A loading scene still running after 2000 frames
        // is left, and the checks below decide.
        GameShareData* share = host.App()->GetGameShareData();
        // As in a live game, the loading scene has run before anything is recorded.
        while (host.Running() && host.FramesRun() < kMaxLoadingFrames && share->CurrentScene() &&
               share->CurrentScene()->name == "SCENE_LOAD")
            host.RunPass();
        if (!share->FindScene(replay.start.scene.c_str())) {
            error = "the replay starts in a scene this game does not have: " + replay.start.scene;
            result = 0;
        } else if (!share->CurrentScene()) {
            error = "the game ended while loading";
            result = 0;
        } else {
            int64_t startFrames = 0;
            // Fires on every scene switch, but only the first one, made before playback starts,
            // applies the start state. startFrames is taken at that moment.
            share->onSwitch = [&](Scene&) {
                if (platform.Playing()) return;
                ApplyStart(replay.start, *share);
                startFrames = host.FramesRun();
                platform.Begin();
            };
            // The REPLAY words typed while recording are accepted here too (and do nothing), so the
            // console clears its line as it did then.
            ConsoleScene::SetExtraCommands(
                [](ConsoleScene&, TokenStream& tokens) { return tokens.UpperTokenAt(0) == "REPLAY" ? 1 : 0; });
            // Leaving the current scene for the start scene is what fires onSwitch.
            share->CurrentScene()->nextScene = replay.start.scene;
            while (host.Running() && !platform.Done() && !platform.OutOfStep()) host.RunPass();
            // The hooks capture locals of this block, so they are removed before the host
            // finishes.
            share->onSwitch = nullptr;
            ConsoleScene::SetExtraCommands(nullptr);
            outcome.outOfStep = platform.OutOfStep();
            // Frames are counted from playback start: startFrames 150 and FramesRun 1150 give
            // 1000.
            outcome.reached = CaptureEnd(*share, host.FramesRun() - startFrames);
        }
        host.Finish();
    }
    UikResources::Get().Release();
    return result;
}

} // namespace tb
