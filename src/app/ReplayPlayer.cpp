/*
 * Plays a recorded replay headless. A scratch copy of the game folder, without the player's files,
 * becomes the working folder, and a game host then runs on a playback platform fed from the replay
 * log until the end state is captured. The scratch folder must outlive the host, because its
 * destructor switches back to the game folder and deletes the copy. The UIK resources are released
 * only after the host's scope has closed.
 */
#include "app/ReplayPlayer.h"

#include <unistd.h>

#include <filesystem>

#include "app/GameHost.h"
#include "app/GameShareData.h"
#include "app/ReplayLog.h"
#include "script/ConsoleScene.h"
#include "uik/UikResources.h"

namespace tb {

namespace {

namespace sfs = std::filesystem;

// Lowercases ASCII only, so names compare without regard to case, and bytes outside A–Z pass
// through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Frames the loading scene may take before the title shows.
constexpr long kMaxLoadingFrames = 2000;

} // namespace

bool ScratchGameFolder::CopyGameData(const std::string& fromText, const std::string& toText) {
    const sfs::path from = fromText, to = toText;
    std::error_code ec;
    sfs::create_directories(to, ec);
    for (auto it = sfs::recursive_directory_iterator(from, ec); !ec && it != sfs::recursive_directory_iterator();
         it.increment(ec)) {
        const sfs::path relative = it->path().lexically_relative(from);
        const std::string key = Lower(relative.generic_string());
        // top is the first path component: "Profile/a.sav" gives "profile", which excludes that
        // whole tree, while key matches the listed single files by their full relative path.
        const std::string top = Lower(relative.begin()->string());
        const bool playerData = top == "profile" || top == "log" || top == "screenshots" || top == "replays" ||
                                key == "tobble.lock" || key == "double.plg" || key == "data/sound.dat" ||
                                key == "data/hscore.dat";
        if (playerData) {
            if (it->is_directory()) {
                // A skipped folder is still created, but empty and without descending into it, so
                // the game finds the folder while none of its files are copied.
                it.disable_recursion_pending();
                sfs::create_directories(to / relative, ec);
            }
            continue;
        }
        if (it->is_directory()) sfs::create_directories(to / relative, ec);
        else sfs::copy_file(it->path(), to / relative, sfs::copy_options::overwrite_existing, ec);
        // The first failed create or copy ends the copy with false; an iterator error ends the
        // loop and is reported by the return below.
        if (ec) return false;
    }
    return !ec;
}

ScratchGameFolder::ScratchGameFolder() {
    std::error_code ec;
    m_gameFolder = sfs::current_path(ec).string();
    if (ec) return;
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used when it is set and non-empty; otherwise /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tobble-run-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    m_path = pattern;
    // If the copy fails, m_path already names the partial folder, so the destructor still removes
    // it, while m_ok stays false and the working folder is left as it was.
    if (!CopyGameData(m_gameFolder, m_path)) return;
    sfs::current_path(m_path, ec);
    m_ok = !ec;
}

ScratchGameFolder::~ScratchGameFolder() {
    std::error_code ec;
    // The process switches back only when the switch into the copy succeeded.
    if (m_ok) sfs::current_path(m_gameFolder, ec);
    if (!m_path.empty()) sfs::remove_all(m_path, ec);
}

int PlayReplay(const Replay& replay, PlaybackOutcome& outcome, string& error) {
    // This is checked first, so no scratch copy is made for a replay that will be refused.
    if (replay.stagesCrc != StagesCrc()) {
        error = "the replay was recorded with other stages than this game folder holds";
        return 0;
    }
    ScratchGameFolder scratch;
    if (!scratch.Ok()) {
        error = "cannot make a scratch copy of the game folder to play in";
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
            // Fires on every scene switch. The first one, seen while the platform is not yet
            // playing, applies the start state, records the frame count so the outcome counts
            // frames from there, and starts feeding the log. Later switches find Playing true and
            // return at once.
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
            // Asking for the recorded start scene triggers that first switch.
            share->CurrentScene()->nextScene = replay.start.scene;
            while (host.Running() && !platform.Done() && !platform.OutOfStep()) host.RunPass();
            // Both hooks are cleared before the host finishes, because the onSwitch lambda holds
            // references to locals of this call.
            share->onSwitch = nullptr;
            ConsoleScene::SetExtraCommands(nullptr);
            outcome.outOfStep = platform.OutOfStep();
            outcome.reached = CaptureEnd(*share, host.FramesRun() - startFrames);
        }
        host.Finish();
    }
    UikResources::Get().Release();
    return result;
}

} // namespace tb
