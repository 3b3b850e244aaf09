/*
 * Drives the real game through a headless platform with a fixed frame step. The constructor starts
 * the host and runs frames until the loading scene is passed. PlayStage then asks for the play
 * scene, sets the hand-over values in the scene-switch callback, and loops one frame at a time. On
 * each turn it sends the release held back from the last frame, then either clicks through a story
 * screen or acts on the ShotPlanner's plan, runs a frame and checks for clear, loss or time limit.
 * Observe gathers the newcomer measures after each frame, and the recording wrapper captures input
 * for a replay when a path is given.
 */
#include "tools/bot/BotSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "main/GameHost.h"
#include "scenes/GameShareData.h"
#include "main/ReplayLog.h"
#include "main/ReplayPlayer.h"
#include "game/PlayScene.h"
#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/bot/ShotPlanner.h"
#include "uik/UikResources.h"
#include "util/Random.h"

namespace tb::bot {

namespace {

// PlayStage requests this scene by name, recognises it in the switch callback and looks it up to
// cast it; the constructor gives up if no scene has this name.
constexpr const char* kPlayScene = "SCENE_PLAY_ZAVERO";
// Cap on frames spent in the loading scene; at the default 16 ms that is 32 seconds of game time.
constexpr long kMaxLoadingFrames = 2000;

// The game's random counter at the start of a stage: fixed for each mode, stage and run.
uint32_t StartCounter(int mode, int stage, int run) {
    // Mode and stage are folded into one number before mixing (mode 1, stage 5 gives 1005), and
    // the run is mixed in apart from them. Another run of the same stage therefore gets another
    // counter, while the same triple always gives the same value.
    uint32_t x = uint32_t(mode * 1000 + stage) * 2654435761u ^ uint32_t(run) * 40503u;
    // Folding the high bits down and multiplying once more spreads a small change in the inputs
    // over the whole word.
    x ^= x >> 15;
    return x * 2246822519u;
}

// The first stage's newcomer measures, read from the scene after each frame.
void Observe(const PlayScene& play, float now, float& playStart, bool& rushing, bool& hurried, float& nextRunScan,
             StageResult& r) {
    const Gameplay& g = play.Game();
    // Play time counts from the first frame with neither the ready phase nor a story screen
    // showing; before that no measure is taken.
    if (playStart < 0 && !g.readyPhase && !play.story.active) playStart = now;
    if (playStart < 0) return;
    // The rush is read once, on the first frame the first path stops rushing: the head's distance
    // over the path length, so a head at 300 on a 1200-long path gives 0.25. rushing then stays
    // false, so a later rush is never measured.
    if (rushing && g.PathCount() > 0 && !g.Path(0).rushing) {
        rushing = false;
        const BallPath& p = g.Path(0);
        // A path with no head or zero length leaves rushShare at 0 instead of dividing by zero.
        if (p.Head() && p.Length() > 0) r.rushShare = p.Head()->distance / p.Length();
    }
    // Only the first HURRY UP is timed, and never one that comes while the game is over.
    if (!hurried && g.hurry.active && !g.gameOver) {
        hurried = true;
        r.hurrySeconds = now - playStart;
    }
    // Chains are scanned at most once per game second; nextRunScan starts at 0, so the first scan
    // comes on the first frame of play.
    if (now >= nextRunScan) {
        nextRunScan = now + 1.0f;
        for (size_t i = 0; i < g.PathCount(); ++i) {
            int run = 0, colour = -1;
            // Walks each chain from tail to head: a ball of the same colour as the one before
            // extends the run, any other starts a run of 1, and colour -1 makes the first ball
            // start one. longestRun keeps the largest run over all paths and scans.
            for (const Ball* b = g.Path(i).Tail(); b; b = b->Prev()) {
                run = b->colour == colour ? run + 1 : 1;
                colour = b->colour;
                r.longestRun = std::max(r.longestRun, run);
            }
        }
    }
}

} // namespace

// Any value other than story or time attack is named survival, including numbers outside the known
// modes.
const char* ModeName(int mode) {
    switch (mode) {
    case kModeStory: return "story";
    case kModeTimeAttack: return "timeattack";
    default: return "survival";
    }
}

// Each failure sets m_error and returns with m_ok false; the members made so far are left for the
// destructor.
BotSession::BotSession(int frameMs) : m_frameMs(frameMs) {
    m_scratch = std::make_unique<ScratchPlayerFolder>();
    if (!m_scratch->Ok()) {
        m_error = "cannot make a scratch player folder";
        return;
    }
    m_platform = std::make_unique<HeadlessPlatform>();
    m_platform->SetStepMs(uint32_t(frameMs));
    // The host reads its platform only through the recording wrapper, while the bot pushes its
    // events into the headless platform underneath.
    m_recording = std::make_unique<RecordingPlatform>(*m_platform);
    m_host = std::make_unique<GameHost>(*m_recording);
    if (!m_host->Start()) {
        m_error = "the game did not start";
        return;
    }
    GameShareData* share = m_host->App()->GetGameShareData();
    // Frames run while the current scene is the loading scene; the loop also ends when the host
    // stops, the frame cap is reached or there is no current scene.
    while (m_host->Running() && m_host->FramesRun() < kMaxLoadingFrames && share->CurrentScene() &&
           share->CurrentScene()->name == "SCENE_LOAD")
        m_host->RunPass();
    // Success needs a running host and a play scene that can be found by name, since PlayStage
    // looks it up that way.
    if (!m_host->Running() || !share->FindScene(kPlayScene)) {
        m_error = "the game did not come past its loading scene";
        return;
    }
    m_ok = true;
}

BotSession::~BotSession() {
    // The host may be null when the scratch folder failed. It goes first, then the shared UI
    // resources, and the scratch folder last.
    if (m_host) m_host->Finish();
    m_host.reset();
    UikResources::Get().Release();
    m_scratch.reset();
}

// Runs exactly one frame; the headless platform advances time by the step set in the constructor.
void BotSession::Frame() { m_host->Run(1); }

void BotSession::SavePicture(int stage, int run, float now) {
    std::vector<uint8_t> png;
    if (!EncodePng(m_platform->frame.data(), m_platform->frameWidth, m_platform->frameHeight, m_platform->frameWidth, png))
        return;
    char name[64];
    // The name carries stage, run and whole game seconds: stage 3, run 2 at 10.4 s gives
    // /stage03-run2-0010.png. The leading slash joins it to picturesDir.
    std::snprintf(name, sizeof name, "/stage%02d-run%d-%04d.png", stage, run, int(now));
    std::ofstream(picturesDir + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

std::string BotSession::LoggedErrors() const {
    std::string text;
    std::error_code ec;
    // Concatenates every file in the scratch folder's Log directory; when the directory cannot be
    // opened the error code ends the loop and the text is empty.
    for (const auto& e : std::filesystem::directory_iterator(m_scratch->Path() + "/Log", ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
}

StageResult BotSession::PlayStage(int mode, int stage, int run, const Skill& skill, double maxSeconds,
                                  const std::string& replayPath) {
    const auto wallStart = std::chrono::steady_clock::now();
    StageResult r;
    r.mode = mode;
    r.stage = stage;
    r.run = run;
    r.skill = skill.name;
    // The result stays timeout unless the stage ends in a clear or a loss.
    r.result = "timeout";
    GameShareData* share = m_host->App()->GetGameShareData();
    PlayScene* play = dynamic_cast<PlayScene*>(share->FindScene(kPlayScene));
    const bool record = !replayPath.empty();

    // The stage starts where the play scene is entered: the hand-over values of a cleared stage.
    int64_t startFrames = 0;
    bool started = false;
    // The callback fires during the next Frame, when the switch happens. started makes sure only
    // the first entry into the play scene is set up.
    share->onSwitch = [&](Scene& entering) {
        if (started || entering.name != kPlayScene) return;
        started = true;
        share->gameMode = mode;
        share->savedStage = stage;
        share->stageClearFlag = 1;
        share->carriedScore = 0;
        share->keepLives = 0;
        share->continueGame = 0;
        share->gameEnded = 0;
        share->creditsFlag = 0;
        share->storyHelpFlag = 1;
        share->helpFinished = 1;
        // The water ripple and the smoothed marbles cost most of a frame and change nothing in
        // play; the bot switches them off as a player can in the options.
        share->bumpOn = 0;
        share->floatOn = 0;
        play->Game().lives = 3;
        // The counter is reset at the switch, so the marbles depend only on mode, stage and run
        // and not on what earlier stages used.
        SetRandomCounter(StartCounter(mode, stage, run));
        m_replay = Replay();
        m_replay.gameVersion = kGameVersion;
        m_replay.stagesCrc = StagesCrc();
        m_replay.start = CaptureStart(*share, entering);
        // The frame count at entry lets the replay's end record this stage's frames only.
        startFrames = m_host->FramesRun();
        if (record) m_recording->Begin();
    };
    // Asking the current scene to move on and running one frame makes the switch. If the callback
    // never ran or the play scene is not current afterwards, the stage counts as lost without
    // being played.
    share->CurrentScene()->nextScene = kPlayScene;
    Frame();
    share->onSwitch = nullptr;
    if (!started || share->CurrentScene() != play) {
        r.result = "lost";
        return r;
    }

    // The planner seed comes from the same start counter, so it also repeats for a given mode,
    // stage and run while differing from the game's counter.
    ShotPlanner planner(skill, StartCounter(mode, stage, run) ^ 0x5bd1e995u);
    const Gameplay& game = play->Game();
    // Game time goes up by the frame step each turn: 16 ms gives 0.016 s, so 5 game seconds is
    // about 313 frames.
    const float step = float(m_frameMs) * 0.001f;
    float now = 0;
    int wasOver = 0;
    float nextProgress = 1.0f;
    // A press is let go on the next frame, as a hand would.
    PlatformEvent release;
    bool releasePending = false;
    // The cursor keeps the last aim, so story clicks and swaps land where the last shot was aimed.
    Vec2 mouse(320, 100);
    float storyClickAt = 0;
    float playStart = -1;
    bool rushing = true, hurried = false;
    float nextRunScan = 0;
    float nextPicture = 0;
    while (true) {
        // A release held back from the last turn goes out before anything else, so a press and its
        // release are always one frame apart.
        if (releasePending) {
            m_platform->Push(release);
            releasePending = false;
        }
        if (share->CurrentScene() != play) {
            // Only a finished game leaves the play scene (the last life, or the credits).
            r.result = game.stageClear ? "cleared" : "lost";
            break;
        }
        // Story screens are clicked on every half second of game time, and the planner is not
        // asked while a story shows.
        if (play->story.active) {
            if (now >= storyClickAt) {
                m_platform->PushMouse(PlatformEvent::LButtonDown, int(mouse.x), int(mouse.y));
                release = PlatformEvent{PlatformEvent::LButtonUp, 0, int(mouse.x), int(mouse.y), 0};
                releasePending = true;
                storyClickAt = now + 0.5f;
            }
        } else if (!releasePending) {
            // Each plan acted on is reported back with Done(now). A wait is not reported.
            const Plan plan = planner.Decide(game, now);
            switch (plan.kind) {
            case Plan::Fire:
                mouse = plan.aim;
                m_platform->PushMouse(PlatformEvent::MouseMove, int(mouse.x), int(mouse.y));
                m_platform->PushMouse(PlatformEvent::LButtonDown, int(mouse.x), int(mouse.y));
                release = PlatformEvent{PlatformEvent::LButtonUp, 0, int(mouse.x), int(mouse.y), 0};
                releasePending = true;
                ++r.shots;
                planner.Done(now);
                break;
            case Plan::Swap:
                m_platform->PushMouse(PlatformEvent::RButtonDown, int(mouse.x), int(mouse.y));
                release = PlatformEvent{PlatformEvent::RButtonUp, 0, int(mouse.x), int(mouse.y), 0};
                releasePending = true;
                planner.Done(now);
                break;
            case Plan::Jump:
                m_platform->PushKey(vk::SPACE, true);
                release = PlatformEvent{PlatformEvent::KeyUp, vk::SPACE, 0, 0, 0};
                releasePending = true;
                planner.Done(now);
                break;
            case Plan::Wait: break;
            }
        }
        Frame();
        now += step;
        if (!m_host->Running()) break;
        if (game.stageClear) {
            r.result = "cleared";
            break;
        }
        // wasOver counts each game over once, on its first frame, however long it lasts. A loss
        // with lives left keeps the stage going, and the first loss is timed only once play has
        // started.
        if (game.gameOver && !wasOver) {
            ++r.livesLost;
            if (r.firstLossSeconds < 0 && playStart >= 0) r.firstLossSeconds = now - playStart;
            if (game.lives <= 0) {
                r.result = "lost";
                break;
            }
        }
        wasOver = game.gameOver;
        Observe(*play, now, playStart, rushing, hurried, nextRunScan, r);
        // nextPicture starts at 0 and grows by 5, so the first picture comes on the first frame
        // and later ones every 5 game seconds.
        if (!picturesDir.empty() && now >= nextPicture) {
            nextPicture += 5.0f;
            SavePicture(stage, run, now);
        }
        // The limit is checked after the frame, so a stage that reaches it keeps the result
        // timeout.
        if (now >= maxSeconds) break;
        // Progress is reported about once per game second, with the time and score filled in early
        // because the result only gets them at the end.
        if (onProgress && now >= nextProgress) {
            nextProgress += 1.0f;
            r.gameSeconds = now;
            r.score = game.score;
            onProgress(r, game.destroyedCount);
        }
    }
    r.gameSeconds = now;
    r.score = game.score;
    // The replay holds the input recorded between Begin and Finish and the end state with this
    // stage's frame count. A failed write only flags the result.
    if (record) {
        m_replay.log = m_recording->Finish();
        m_replay.end = CaptureEnd(*share, m_host->FramesRun() - startFrames);
        const std::vector<uint8_t> bytes = EncodeReplay(m_replay);
        if (!fs::WriteFileAtomic(replayPath.c_str(), bytes.data(), bytes.size())) r.replayFailed = true;
    }
    // Nothing of this stage reaches the next: a pending release still goes out now.
    if (releasePending) {
        m_platform->Push(release);
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

} // namespace tb::bot
