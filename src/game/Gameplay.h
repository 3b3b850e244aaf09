// The gameplay model: the tracks with their marble chains, the shooter and its shot, matching,
// scoring, power-ups, effects and popups, and the stage's clocks (ready phase, Time Attack clock,
// hurry). It runs without the play scene; the scene owns one and runs RunFrame once per step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/Ball.h"
#include "game/BallPath.h"
#include "game/GameHooks.h"
#include "util/GrowArray.h"
#include "util/Vec2.h"

namespace tb {

class RenderGroup;
class SpriteTable;

enum GameMode : int { kModeStory = 0, kModeTimeAttack = 1, kModeSurvival = 2 };

enum EditorMode : int {
    kEditNothing = 0,
    kEditPath = 1,
    kEditPathLayer = 2,
    kEditPos = 3,
    kEditPropertiesPath = 4,
    kPlayGame = 5,
};

enum CreatureState : int {
    kCreatureIdle = 0,
    kCreatureFiring = 1,
    kCreatureStageClear = 2,
    kCreatureGameOver = 3,
    kCreatureSwapping = 4,
};

// Effect kinds are actions of the effects sprite.
enum EffectKind : int { kEffectSplash = 0, kEffectBomb = 1, kEffectBlast = 2, kEffectRain = 3 };

// Splash and explosion animations: three parallel arrays, as the saved game stores them.
struct EffectList {
    GrowArray<int> kinds;
    GrowArray<float> ages;
    GrowArray<Vec2> positions;
    size_t size() const { return kinds.size(); }
    void Add(int kind, Vec2 position);
    void Remove(size_t i);
    void Clear();
};

struct Popup {
    int sprite = kSpritePopup;
    int value = 0;
    float age = 0.0f;
    Vec2 position;
};

// A delay or a power-up: flag and timer.
struct TimedFlag {
    int active = 0;
    float timer = 0.0f;
    void Set() { active = 1; timer = 0.0f; }
    void Reset() { active = 0; timer = 0.0f; }
};

// What the play scene hands the model each frame.
struct FrameInput {
    Vec2 mouse;
    int leftPressed = 0;   // left button went down this frame
    int rightPressed = 0;  // right button went down this frame
    int leftHeld = 0;      // left button is down
    int jumpRequest = 0;   // the Space key was released (taken from the input when handed on)
};

// What the frame asks of its caller at fixed places: the input, and the stage editor's work on
// the play field.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // The frame's input, asked for once the frame is past the delays and the banners: a key
    // release taken here is spent, one that comes during a delay waits for a later frame.
    virtual FrameInput TakeInput() = 0;
    // Before aiming: the track editor's clicks.
    virtual void EditTrack(const FrameInput& /*in*/) {}
    // After the rush: the shooter following the held button.
    virtual void EditShooterPosition(const FrameInput& /*in*/) {}
};

// How far a frame ran.
enum FrameResult : int {
    kFramePlayed = 0,       // the whole frame
    kFrameStageCleared,     // the whole frame, and the stage was cleared in it
    kFrameDelayed,          // stopped after the delays: a bomb or rain delay is pending
    kFrameReady,            // stopped after aiming: the ready phase
    kFrameClearBannerDone,  // stopped before the input: the clear banner has run its time
    kFrameGameOverBannerDone, // stopped before the input: the game-over banner has run its time
};

class Gameplay {
public:
    static constexpr int kQuota = 128;          // balls destroyed to end generation (not Survival)
    static constexpr float kGroupGap = 32.5f;
    static constexpr float kBombRadius = 130.0f;
    static constexpr float kBlastRadius = 80.0f;
    static constexpr float kBombDelay = 0.3f;
    static constexpr float kRainDelay = 0.35f;
    static constexpr float kStopTime = 5.0f;
    static constexpr float kReverseTime = 4.0f;
    static constexpr float kReverseSpeed = 100.0f;
    static constexpr float kLockOnTime = 30.0f;
    static constexpr float kPopupTime = 1.5f;
    static constexpr float kShotStart = 40.0f;
    static constexpr float kReadyTime = 2.0f;    // seconds of READY before the play starts
    static constexpr float kBannerTime = 4.0f;   // seconds the clear and game-over banners run
    static constexpr float kTimeLimit = 120.0f;  // the Time Attack clock
    static constexpr float kHurrySeconds = 10.0f;    // Hurry Up when the clock has less left
    static constexpr float kHurryDistance = 300.0f;  // or a head is nearer its track's end

    Gameplay(GameSounds* sounds, const GameArt* art);
    ~Gameplay();
    Gameplay(const Gameplay&) = delete;
    Gameplay& operator=(const Gameplay&) = delete;

    // random(n) of the gameplay; tests may pin a sequence.
    std::function<uint32_t(uint32_t)> random;

    // Drawing hook-up (both optional): every ball the model makes gets the sprite table and is
    // attached with its shadow to the container (the scene's object container).
    const SpriteTable* sprites = nullptr;
    RenderGroup* container = nullptr;
    // The same for a ball made elsewhere (the balls of a loaded saved game).
    void Adopt(Ball* ball);

    // ---- paths ----
    BallPath* AddPath();
    // Deletes every path with its balls; drops marks that pointed into them.
    void ClearPaths();
    void DeletePath(size_t index);
    size_t PathCount() const { return m_paths.size(); }
    BallPath& Path(size_t i) { return *m_paths[i]; }
    const BallPath& Path(size_t i) const { return *m_paths[i]; }

    // Values of a fresh stage: flags, timers, clocks (ready phase on, hurry set), lists, shooter
    // balls deleted (paths are kept).
    void StartStage();
    // Deletes the paths' balls and the shooter's balls, empties marks, effects and popups.
    void ClearStage();

    // ---- the frame ----
    // One step of play: the steps below in their order, with the hooks asked at their places.
    int RunFrame(float dt, FrameHooks& hooks);
    // The same with a fixed input and no editor (tests, benchmarks, fuzz targets).
    int RunFrame(float dt, const FrameInput& in);

    // ---- frame steps, in frame order ----
    void AgeEffects(float dt);
    // Bomb and rain delays; 1 while one of them is still pending (the rest of the frame is skipped).
    int UpdateDelays(float dt);
    // Hurry Up: set (with its sound) when the Time Attack clock nearly ran out or a chain is near
    // its end, cleared when neither holds; its timer runs while set.
    void UpdateHurry(float dt);
    // The ready phase ends kReadyTime after it began (readyStart): sounds stopped, the start
    // effect and the play music.
    void EndReadyPhase();
    // Time Attack after the ready phase: the clock runs down; at 0 the game is over.
    void RunClock(float dt);
    void AgePopups(float dt);
    // Firing creature back to idle when its action has run.
    void UpdateCreature();
    // Aim angle and creature rotation; the creature timer advances by dt.
    void Aim(Vec2 mouse, float dt);
    void AgeBalls(float dt);
    void Rush();
    // Not in Survival: every path empty after the quota. 1 when the stage was cleared now.
    int StageClearTest();
    // While game over: creature state, shooter balls deleted, every ball rushes into the end.
    void GameOverRun(float dt);
    void HandleRightButtonAndJump(const FrameInput& in);
    void UpdateJump(float dt);
    void UpdateSwap(float dt);
    void UpdateTimedEffects(float dt);
    void CreateShooterBalls();
    void UpdateNextBall();
    // Held-ball placement and firing, or the flight of a fired ball.
    void UpdateShot(float dt, const FrameInput& in);
    // Generation, groups, push, gaps, contact, pull-back, recoil, spacing, match pass, end of track.
    void UpdateChain(BallPath& path, float dt);
    // Touch test and insertion of the flying shot against one path.
    void CollideShot(BallPath& path);
    // Every path in list order: chain update then the touch test.
    void UpdateChains(float dt);

    // ---- single steps of the chain update (tests call them one by one) ----
    void GenerateBall(BallPath& path);
    static void ComputeGroups(BallPath& path);
    static void Push(BallPath& path, float dt);
    static void DetectGaps(BallPath& path);
    void Contact(BallPath& path);
    static void PullBack(BallPath& path, float dt);
    static void Recoil(BallPath& path, float dt);
    void Spacing(BallPath& path, float dt);
    // Each chain ball takes the drawing depth of the track under it, as moving chains do every
    // frame: a restored game's chains stand still through READY and must not be drawn under the
    // water.
    void DepthsFromTracks();
    void MatchPass(BallPath& path);
    void EndOfTrack(BallPath& path);

    // ---- matching and power-ups ----
    // Run length around b (Rolling, same colour and group); front receives the front-most ball.
    static int FindRun(Ball* b, Ball** front);
    void MarkForDestruction(Ball* ball, BallPath& path);
    void ResolveDestruction();
    // 1 when a Bomb exploded.
    int TriggerKind(Ball* ball, BallPath& path, int runLength);
    void AddEffect(int kind, Vec2 position) { effects.Add(kind, position); }
    bool DelayPending() const { return bombDelay.active || rainDelay.active; }

    // ---- shooter ----
    // Degrees clockwise from straight up; 0 for a zero vector.
    static float AngleOf(Vec2 v);
    // The point at angle a and distance r from p.
    static Vec2 PointAt(Vec2 p, float a, float r);
    // A shooter ball's colour: from the quota on (not Survival) one that some chain still has.
    int DrawShooterColour();
    // The shooter positions; SHOOTPOS_NEXT / SHOOTPOS_BACK.
    void ShootPosNext();
    void ShootPosBack();
    void SetShooterPosition(Vec2 p);
    // Deletes the current and the next ball.
    void DeleteShooterBalls();
    // Lock On guide: the dots to draw (the last drawn with the "last dot" action).
    const GrowArray<Vec2>& LockOnGuide();

    // Survival's rising difficulty from the play clock: a colour more every 20 seconds (3 to 6),
    // the repeat chance falling from 50 to 20 over 4 minutes, every path's speed limit raised to
    // 40 + clock / 24 when that is larger.
    void ApplySurvivalDifficulty(float playClock);
    // The hurry condition on the tracks: some head less than this many pixels before its end.
    bool SomeHeadNearEnd(float pixels) const;

    // Whether some chain holds a ball of this colour.
    bool ChainHasColour(int colour) const;
    int TotalChainBalls() const;

    // ---- scene values ----
    int mode = kModeStory;
    int editorMode = kPlayGame;
    int numColor = 4;
    int percentGen = 50;
    int scoreOfBall = 1;
    float startRate = 0.5f;
    int smoothingOption = 0; // the application's ball smoothing option

    float playClock = 0.0f;   // seconds of play since the stage (or its story) started
    int readyPhase = 1;       // READY is shown; the balls roll in but nothing is shot
    float readyStart = 0.0f;  // the play clock when READY began: 0 for a stage, later for a continued game
    float timeLeft = kTimeLimit;
    TimedFlag hurry;
    int score = 0;
    int lives = 3;
    int destroyedCount = 0;
    int combo = 1;
    // For the summary shown when a stage is cleared: the score when the stage started (or was
    // continued), the most follow-on matches of one shot (the combo popup's number), and the
    // play clock at the clear.
    int stageStartScore = 0;
    int bestCombo = 0;
    float clearTime = 0.0f;
    int gameOver = 0;
    int stageClear = 0;
    int gameOverSoundPlayed = 0;

    TimedFlag bombDelay;
    TimedFlag rainDelay;
    TimedFlag stop;
    TimedFlag reverse;
    TimedFlag lockOn;
    // The chain speed and acceleration a Stop sign saved, put back when it ends.
    float savedSpeed = 0.0f;
    float savedAcceleration = 0.0f;
    // The stage's speed limit, kept aside while the opening rush drives VMax (0: none kept). It is
    // apart from the Stop sign's saved speed, so a Stop during the rush cannot leave the rush speed
    // behind as the limit.
    float stageSpeed = 0.0f;

    GrowArray<Ball*> marked;
    GrowArray<Vec2> markedPositions;
    EffectList effects;
    GrowArray<Popup> popups;

    // Shooter.
    Vec2 shooterPosition;
    Vec2 aimOrigin;
    GrowArray<Vec2> shooterPositions;
    int shooterIndex = 0;
    Ball* current = nullptr;
    Ball* nextBall = nullptr;
    int inFlight = 0;
    int swapping = 0;
    float swapTimer = 0.0f;
    int jumping = 0;
    float jumpTimer = 0.0f;
    int creatureState = kCreatureIdle;
    float creatureTimer = 0.0f;
    float aim = 0.0f;
    int creatureRotate = 0;        // the creature's node is drawn rotated
    float creatureRotation = 0.0f; // aim + 180

private:
    Ball* NewShooterBall(int sprite);
    void DeleteChainBall(Ball* ball);
    void DestroyRun(Ball* b, Ball* front, int runLength, BallPath& path);
    void RestoreSpeeds();
    bool SomeHeadNearStart() const;
    void Play(int effect, bool restart = false);

    GameSounds* m_sounds;
    const GameArt* m_art;
    GrowArray<std::unique_ptr<BallPath>> m_paths;
    GrowArray<Vec2> m_guide;
};

} // namespace tb
