/*
 * Runs the ball-chain gameplay model: chains roll along paths, a shooter fires coloured balls into
 * them, and runs of three or more same-coloured balls are destroyed, with ball kinds acting as
 * power-ups. RunFrame advances one frame in a fixed order: clocks and delays first, then input
 * through the hooks, aiming, the opening rush, the clear and game-over tests and the shooter
 * state, then each path's chain update followed by the shot's collision test against it.
 * Destruction always goes through the marked list, which ResolveDestruction scores, unlinks and
 * frees. Bombs and rain set delays, and while a delay is pending the marks wait and each frame
 * stops early. Sounds and art come through optional GameSounds and GameArt pointers; without art,
 * effects live 0.5 seconds and hit tests never match.
 */
#include "game/Gameplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/RenderNode.h"
#include "util/Random.h"

namespace tb {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr int kShooterDepth = 1001;
// Floor on the time step used for shot motion, pull-back and recoil, so a zero or tiny dt still
// moves them.
constexpr float kMinStep = 0.005f;

float Step(float dt) { return dt < kMinStep ? kMinStep : dt; }

// A zero vector stays zero instead of dividing by a zero length.
Vec2 Unit(Vec2 v) {
    const float len = v.Length();
    return len > 0.0f ? v * (1.0f / len) : Vec2();
}

// Fixed 640x480 play area; points exactly on an edge count as on screen.
bool OffScreen(Vec2 p) { return p.x < 0.0f || p.x > 640.0f || p.y < 0.0f || p.y > 480.0f; }

} // namespace

// ---------------------------------------------------------------------------------------------
// Effects

void EffectList::Add(int kind, Vec2 position) {
    // The three arrays are parallel, with entry i of each describing one effect, so every change
    // touches all three.
    kinds.push_back(kind);
    ages.push_back(0.0f);
    positions.push_back(position);
}

void EffectList::Remove(size_t i) {
    kinds.erase(i);
    ages.erase(i);
    positions.erase(i);
}

void EffectList::Clear() {
    kinds.clear();
    ages.clear();
    positions.clear();
}

// ---------------------------------------------------------------------------------------------
// Set-up

Gameplay::Gameplay(GameSounds* sounds, const GameArt* art)
    : random([](uint32_t n) { return Random(n); }), m_sounds(sounds), m_art(art) {}

// Shooter balls are deleted here; the paths and their marks go through ClearPaths.
Gameplay::~Gameplay() {
    DeleteShooterBalls();
    ClearPaths();
}

// With no GameSounds every effect call is dropped.
void Gameplay::Play(int effect, bool restart) {
    if (m_sounds) m_sounds->PlayEffect(effect, restart);
}

// The pointer stays valid while the vector grows, since the vector holds owning pointers; it lasts
// until the path is deleted or the paths are cleared.
BallPath* Gameplay::AddPath() {
    m_paths.push_back(std::make_unique<BallPath>());
    return m_paths.back().get();
}

void Gameplay::ClearPaths() {
    // Marks point into the chains that are going away.
    marked.clear();
    markedPositions.clear();
    m_paths.clear();
    shooterPositions.clear();
    shooterIndex = 0;
}

// Out-of-range indices are ignored. Marks inside this path are dropped first, walking backwards so
// erasing does not skip entries, so no mark is left pointing into the deleted chain.
void Gameplay::DeletePath(size_t index) {
    if (index >= m_paths.size()) return;
    BallPath& path = *m_paths[index];
    for (size_t i = marked.size(); i-- > 0;) {
        if (path.Owns(marked[i])) {
            marked.erase(i);
            markedPositions.erase(i);
        }
    }
    m_paths.erase(index);
}

// Resets the per-stage state; score, lives, mode, colour settings and paths are kept, and
// stageStartScore records the score the stage began with.
void Gameplay::StartStage() {
    creatureState = kCreatureIdle;
    creatureTimer = 0.0f;
    shooterPosition = aimOrigin = Vec2(305.0f, 337.0f);
    shooterIndex = 0;
    stop.Reset();
    reverse.Reset();
    lockOn.Reset();
    savedSpeed = savedAcceleration = 0.0f;
    stageSpeed = 0.0f;
    jumping = 0;
    jumpTimer = 0.0f;
    destroyedCount = 0;
    combo = 1;
    inFlight = 0;
    gameOver = stageClear = gameOverSoundPlayed = 0;
    swapping = 0;
    swapTimer = 0.0f;
    // Both delays start set: the first 0.35 seconds of a stage are frozen.
    bombDelay.Set();
    rainDelay.Set();
    // Fraction of the first path's length its head must pass before the opening rush ends (see
    // Rush).
    startRate = 0.5f;
    effects.Clear();
    popups.clear();
    playClock = 0.0f;
    timeLeft = kTimeLimit;
    // Play is held until kReadyTime seconds of playClock have passed since readyStart;
    // EndReadyPhase ends the hold.
    readyPhase = 1;
    readyStart = 0.0f;
    stageStartScore = score;
    bestCombo = 0;
    clearTime = 0.0f;
    // Starting active means UpdateHurry plays no HurryUp on the first frame even if the hurry
    // conditions already hold; the flag resets once they stop holding.
    hurry.Set();
}

void Gameplay::ClearStage() {
    ClearPaths();
    DeleteShooterBalls();
    effects.Clear();
    popups.clear();
}

// ---------------------------------------------------------------------------------------------
// Ball bookkeeping

void Gameplay::DeleteChainBall(Ball* ball) {
    // A backwards walk lets erase(i) skip nothing. The mark must go before the ball is deleted so
    // that ResolveDestruction never frees the ball a second time.
    for (size_t i = marked.size(); i-- > 0;) {
        if (marked[i] == ball) {
            marked.erase(i);
            markedPositions.erase(i);
        }
    }
    // Unlinked from its neighbours first so the chain stays connected around the gap.
    ball->Unlink();
    delete ball;
}

// Gives a new ball the model's sprite set and, when a container is set, attaches the ball and its
// shadow to it.
void Gameplay::Adopt(Ball* ball) {
    ball->sprites = sprites;
    if (container) {
        container->Attach(ball);
        container->Attach(&ball->shadow);
    }
}

void Gameplay::DeleteShooterBalls() {
    // Either pointer may be null, since deleting null does nothing. inFlight is cleared because no
    // shot is left to fly.
    delete current;
    delete nextBall;
    current = nextBall = nullptr;
    inFlight = 0;
}

bool Gameplay::ChainHasColour(int colour) const {
    for (const auto& path : m_paths)
        for (Ball* b = path->Head(); b; b = b->next)
            if (b->colour == colour) return true;
    return false;
}

int Gameplay::TotalChainBalls() const {
    int n = 0;
    for (const auto& path : m_paths) n += path->BallCount();
    return n;
}

// ---------------------------------------------------------------------------------------------
// Timed things

void Gameplay::AgeEffects(float dt) {
    // The index advances only when nothing is removed, because Remove shifts the later entries
    // down.
    for (size_t i = 0; i < effects.size();) {
        effects.ages[i] += dt;
        const float duration = m_art ? m_art->ActionDuration(kSpriteEffects, effects.kinds[i]) : 0.5f;
        if (effects.ages[i] > duration) effects.Remove(i);
        else ++i;
    }
}

// Each active delay runs its timer and, at its limit, resets and resolves the marks gathered when
// it was set. A result of 1 while either delay is still active makes RunFrame stop before anything
// else moves.
int Gameplay::UpdateDelays(float dt) {
    if (bombDelay.active) {
        bombDelay.timer += dt;
        if (bombDelay.timer >= kBombDelay) {
            // Reset comes before resolving because ResolveDestruction does nothing while a delay
            // is pending. When both delays run, the marks wait for the later one.
            bombDelay.Reset();
            ResolveDestruction();
        }
    }
    if (rainDelay.active) {
        rainDelay.timer += dt;
        if (rainDelay.timer >= kRainDelay) {
            rainDelay.Reset();
            ResolveDestruction();
        }
    }
    return DelayPending() ? 1 : 0;
}

void Gameplay::UpdateHurry(float dt) {
    // Hurry when a time-attack clock is down to kHurrySeconds or any chain head is within
    // kHurryDistance of its path's end.
    const bool hurryNow = (mode == kModeTimeAttack && timeLeft <= kHurrySeconds) || SomeHeadNearEnd(kHurryDistance);
    if (hurryNow && !hurry.active && !gameOver && !stageClear) {
        hurry.Set();
        // HurryUp plays once per onset and never after the game is over or the stage is clear.
        Play(Sfx::HurryUp);
    } else if (!hurryNow) {
        hurry.Reset();
    }
    if (hurry.active) hurry.timer += dt;
}

void Gameplay::EndReadyPhase() {
    // Runs once, since it clears readyPhase. Without sounds the phase still ends; with sounds,
    // everything stops before the start effect and the looping play music.
    if (!readyPhase || playClock - readyStart < kReadyTime) return;
    readyPhase = 0;
    if (!m_sounds) return;
    m_sounds->StopAllSounds();
    m_sounds->PlayEffect(Sfx::Start, false);
    m_sounds->PlayMusic(Music::Play);
}

void Gameplay::RunClock(float dt) {
    // The clock counts only in time attack and only during live play. Going below zero clamps it
    // to 0 and ends the game.
    if (mode != kModeTimeAttack || gameOver || stageClear || readyPhase) return;
    timeLeft -= dt;
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
        gameOver = 1;
    }
}

void Gameplay::AgePopups(float dt) {
    for (size_t i = 0; i < popups.size();) {
        popups[i].age += dt;
        if (popups[i].age >= kPopupTime) popups.erase(i);
        else ++i;
    }
}

// This is the only place the firing pose times out. Without art it is left only through a swap, a
// clear or game over.
void Gameplay::UpdateCreature() {
    if (creatureState == kCreatureFiring && m_art &&
        creatureTimer >= m_art->ActionDuration(kSpriteCreature, kCreatureFiring)) {
        creatureState = kCreatureIdle;
        creatureTimer = 0.0f;
    }
}

// Any head in the first 5% of its path counts; on a 2000-long path, that means a distance of 100
// or less. Stop and reverse end early on this.
bool Gameplay::SomeHeadNearStart() const {
    for (const auto& path : m_paths) {
        const float len = path->Length();
        if (path->Head() && len > 0.0f && path->Head()->distance / len <= 0.05f) return true;
    }
    return false;
}

// Every path gets the single saved pair, which Stop took from the last path with a nonzero value.
void Gameplay::RestoreSpeeds() {
    for (auto& path : m_paths) {
        path->v = savedSpeed;
        path->a = savedAcceleration;
    }
}

// Stop holds all chains still for kStopTime. Reverse moves every ball back at kReverseSpeed for
// kReverseTime. Both end early once a head nears its start, while lock-on only times out.
void Gameplay::UpdateTimedEffects(float dt) {
    if (stop.active) {
        stop.timer += dt;
        if (stop.timer > kStopTime || SomeHeadNearStart()) {
            stop.Reset();
            RestoreSpeeds();
        }
    }
    if (reverse.active) {
        reverse.timer += dt;
        if (reverse.timer > kReverseTime || SomeHeadNearStart()) {
            reverse.Reset();
        } else {
            for (auto& path : m_paths)
                for (Ball* b = path->Head(); b; b = b->next) b->distance -= dt * kReverseSpeed;
        }
    }
    if (lockOn.active) {
        lockOn.timer += dt;
        if (lockOn.timer > kLockOnTime) lockOn.Reset();
    }
}

void Gameplay::AgeBalls(float dt) {
    for (auto& path : m_paths)
        for (Ball* b = path->Head(); b; b = b->next) b->age += dt;
    if (current) current->age += dt;
    if (nextBall) nextBall->age += dt;
}

// In an editor mode every path is flagged rushing and nothing else happens. In play, the opening
// rush drives all paths at a speed that falls as the first path's head nears startRate of its
// length, and it keeps the stage's own limit in stageSpeed for the end.
void Gameplay::Rush() {
    if (editorMode != kPlayGame) {
        for (auto& path : m_paths) path->rushing = 1;
        return;
    }
    if (m_paths.empty()) return;
    BallPath& first = *m_paths[0];
    if (!first.Head() || !first.rushing || first.Length() == 0.0f) return;
    const float f = first.Head()->distance / first.Length();
    if (f > startRate) {
        // Nothing kept means the rush already handed the limit back (an editor mode only set the
        // rushing flags again): the limit stays as it is.
        for (auto& path : m_paths) {
            path->rushing = 0;
            if (stageSpeed != 0.0f) path->vMax = stageSpeed;
        }
        stageSpeed = 0.0f;
        return;
    }
    // With startRate 0.5, a head at 0 gives 3600*sin(45°)+40 ≈ 2586, a head at 0.4 gives
    // 3600*sin(9°)+40 ≈ 603, and a head at 0.5 gives 40.
    const float speed = 3600.0f * std::sin(90.0f * (startRate - f) * kDegToRad) + 40.0f;
    for (auto& path : m_paths) {
        // The stage limit is captured only once, from the first path; every path gets it back when
        // the rush ends.
        if (stageSpeed == 0.0f) stageSpeed = path->vMax;
        path->vMax = path->v = speed;
    }
}

int Gameplay::StageClearTest() {
    // Once cleared the stage stays cleared: repeating this every frame would restart the
    // creature's 4-second clear animation and count the stage up again each frame.
    if (mode == kModeSurvival || destroyedCount < kQuota || gameOver || stageClear) return 0;
    // The stage clears only after the quota is met and with every chain empty.
    for (const auto& path : m_paths)
        if (!path->Empty()) return 0;
    creatureState = kCreatureStageClear;
    creatureTimer = 0.0f;
    DeleteShooterBalls();
    stageClear = 1;
    clearTime = playClock;
    Play(Sfx::StageClear);
    lockOn.Reset();
    return 1;
}

// The first game-over frame plays the sound and sets the pose. Every frame drops the shooter and
// runs all balls forward at 1000 per second, so EndOfTrack removes them.
void Gameplay::GameOverRun(float dt) {
    if (!gameOver || stageClear) return;
    if (!gameOverSoundPlayed) {
        gameOverSoundPlayed = 1;
        Play(Sfx::GameOver);
        creatureState = kCreatureGameOver;
        creatureTimer = 0.0f;
    }
    lockOn.Reset();
    DeleteShooterBalls();
    for (auto& path : m_paths)
        for (Ball* b = path->Head(); b; b = b->next) b->distance += dt * 1000.0f;
}

// ---------------------------------------------------------------------------------------------
// Shooter

float Gameplay::AngleOf(Vec2 v) {
    // Gives degrees clockwise from straight up on a y-down screen: (0,-1) gives 0, (1,0) gives 90,
    // (0,1) gives 180 and (-1,0) gives 270. A zero vector gives 0.
    const float len = v.Length();
    if (len == 0.0f) return 0.0f;
    float c = -v.y / len;
    // The clamp keeps rounding from taking acos outside its domain.
    c = std::max(-1.0f, std::min(1.0f, c));
    const float a = std::acos(c) / kDegToRad;
    return v.x < 0.0f ? 360.0f - a : a;
}

// The inverse of AngleOf gives the point r away from p at angle a; a=90 with r=10 gives p+(10,0).
Vec2 Gameplay::PointAt(Vec2 p, float a, float r) {
    const float rad = a * kDegToRad;
    return p + Vec2(std::sin(rad), -std::cos(rad)) * r;
}

// The creature faces away from the aim and is frozen after game over or a clear, but its timer
// advances every frame and times its actions.
void Gameplay::Aim(Vec2 mouse, float dt) {
    aimOrigin = shooterPosition;
    aim = AngleOf(mouse - aimOrigin);
    if (!gameOver && !stageClear) {
        creatureRotate = 1;
        creatureRotation = aim + 180.0f;
    }
    creatureTimer += dt;
}

// Before the quota the first draw is used. After it, draws repeat until they give a colour some
// chain still holds, so the shooter keeps offering matchable colours.
int Gameplay::DrawShooterColour() {
    const uint32_t top = uint32_t(std::max(numColor, 1) - 1);
    int colour = int(random(top));
    if (mode == kModeSurvival || destroyedCount < kQuota) return colour;
    uint32_t present = 0;
    for (const auto& path : m_paths)
        for (Ball* b = path->Head(); b; b = b->next)
            if (b->colour >= 0 && b->colour < 32) present |= 1u << b->colour;
    // Only colours the draw can give count: when the chains hold none of them (the colour count
    // was lowered under them), redrawing would never end, so the first draw is kept.
    const uint32_t reachable = top >= 31 ? 0xFFFFFFFFu : (2u << top) - 1u;
    if ((present & reachable) == 0) return colour;
    for (int tries = 0; !(present & (1u << colour)); ++tries) {
        // After 10000 redraws the lowest present colour is taken; one exists because present has a
        // reachable bit.
        if (tries >= 10000) {
            for (colour = 0; !(present & (1u << colour)); ++colour) {}
            break;
        }
        colour = int(random(top));
    }
    return colour;
}

Ball* Gameplay::NewShooterBall(int sprite) {
    Ball* b = new Ball();
    b->state = kBallShooter;
    b->SetDepth(kShooterDepth);
    b->sprite = b->shadowSprite = sprite;
    b->overlaySprite = kSpriteSigns;
    b->colour = DrawShooterColour();
    const uint32_t r = random(99);
    // A single roll decides the kind: 33 gives a bomb, 44 a fireball, anything else a plain ball.
    b->kind = r == 33 ? kKindBomb : r == 44 ? kKindFireBall : kKindNone;
    b->smoothing = smoothingOption;
    // Only the small next-ball sprite gets a smoothed shadow.
    b->shadowSmoothing = sprite == kSpriteSmallBall ? smoothingOption : 0;
    Adopt(b);
    return b;
}

void Gameplay::CreateShooterBalls() {
    // Runs only in play and only when no shot is loaded. The waiting ball moves up to current and
    // is restyled as a full ball, then a fresh small ball is drawn as next. On the first call both
    // balls are new and current starts at the aim origin.
    if (editorMode != kPlayGame || gameOver || stageClear || current) return;
    if (nextBall) {
        current = nextBall;
        nextBall = nullptr;
        current->SetDepth(kShooterDepth);
        current->sprite = current->shadowSprite = kSpriteBall;
        current->shadowSmoothing = 0;
    } else {
        current = NewShooterBall(kSpriteBall);
        current->position = aimOrigin;
    }
    nextBall = NewShooterBall(kSpriteSmallBall);
}

void Gameplay::UpdateNextBall() {
    // The next ball sits 10 pixels behind the origin, opposite the aim.
    if (nextBall) nextBall->position = PointAt(aimOrigin, aim - 180.0f, 10.0f);
}

// Before firing, the loaded ball tracks the aim kShotStart out from the origin. The mouse exactly
// on the origin gives no direction, so nothing changes. A left press fires only in play and never
// while jumping or swapping.
void Gameplay::UpdateShot(float dt, const FrameInput& in) {
    if (!current) return;
    const float step = Step(dt);
    if (!inFlight) {
        if (in.mouse == aimOrigin) return;
        current->position = PointAt(aimOrigin, aim, kShotStart);
        current->direction = Unit(in.mouse - aimOrigin);
        if (in.leftPressed && editorMode == kPlayGame && !jumping && !swapping) {
            Play(Sfx::Fire);
            creatureState = kCreatureFiring;
            creatureTimer = 0.0f;
            inFlight = 1;
            combo = 1;
            // The first step is taken at once on the firing frame.
            current->position += current->direction * (step * current->speed);
        }
        return;
    }
    Ball* b = current;
    // Constant-acceleration step: position moves by v*t + a*t²/2, then speed grows by a*t.
    b->position += b->direction * (step * b->speed) + b->direction * (step * step * b->acceleration * 0.5f);
    b->speed += step * b->acceleration;
    // A shot that leaves the screen is lost; in story mode it also costs one destroyed ball toward
    // the quota.
    if (OffScreen(b->position)) {
        delete b;
        current = nullptr;
        inFlight = 0;
        if (mode == kModeStory && destroyedCount > 0) --destroyedCount;
    }
}

// Tests the flying shot against one path's balls from head to tail, and the first contact decides.
void Gameplay::CollideShot(BallPath& path) {
    if (!inFlight || !current) return;
    Ball* shot = current;
    const Vec2 s = shot->position;
    for (Ball* b = path.Head(); b; b = b->next) {
        if (shot->kind == kKindFireBall) {
            // A FireBall burns the first ball it touches, hittable or not, and flies on.
            if (b->position.Distance(s) < kBallDiameter) {
                MarkForDestruction(b, path);
                ResolveDestruction();
                AddEffect(kEffectSplash, s);
                Play(Sfx::Bomb2);
                return;
            }
            continue;
        }
        // Normal shots cannot hit balls the track marks as not enabled.
        if (b->enabled != 1 || !(b->position.Distance(s) < kBallDiameter)) continue;
        const Vec2 front = path.PositionAt(b->distance + kBallDiameter);
        const Vec2 rear = path.PositionAt(b->distance - kBallDiameter);
        // The shot joins on its nearer side: when the track point one diameter ahead is closer
        // than the one behind, it goes in front, else behind.
        if (rear.Distance(s) > front.Distance(s)) b->InsertInFront(shot);
        else b->InsertBehind(shot);
        // The shot takes the hit ball's distance. Spacing then opens the gap and slides it from
        // insertStart onto the track.
        shot->distance = b->distance;
        shot->state = kBallInserting;
        shot->insertTimer = 0.0f;
        shot->insertStart = s;
        // The check flag makes MatchPass test the new ball for a run.
        shot->check = 1;
        Play(Sfx::Snap2);
        // The chain now holds the ball; emptying current lets CreateShooterBalls load the next
        // one.
        current = nullptr;
        inFlight = 0;
        return;
    }
}

void Gameplay::HandleRightButtonAndJump(const FrameInput& in) {
    // A jump needs a jump request or a right click on the creature, more than one shooter spot and
    // live play. A right click elsewhere swaps only with a loaded, unfired shot and a next ball.
    // Neither action restarts while it is running.
    const bool onCreature =
        in.rightPressed && m_art &&
        m_art->HitTest(kSpriteCreature, creatureState, shooterPosition, in.mouse) != -1;
    if ((in.jumpRequest || onCreature) && shooterPositions.size() > 1 && !gameOver && !stageClear) {
        if (!jumping) {
            AddEffect(kEffectSplash, shooterPosition);
            Play(Sfx::WaterBallShoot);
            jumping = 1;
        }
    }
    if (in.rightPressed && !onCreature && !inFlight && current && nextBall) {
        if (!swapping) {
            Play(Sfx::Swap);
            swapping = 1;
            creatureTimer = swapTimer;
            creatureState = kCreatureSwapping;
        }
    }
}

void Gameplay::UpdateJump(float dt) {
    // A jump lasts as long as the splash effect, and then the shooter moves to the next spot.
    if (!jumping || gameOver || stageClear) return;
    jumpTimer += dt;
    if (m_art && jumpTimer >= m_art->ActionDuration(kSpriteEffects, kEffectSplash)) {
        jumping = 0;
        jumpTimer = 0.0f;
        ShootPosNext();
    }
}

void Gameplay::UpdateSwap(float dt) {
    // Once the creature's swap action has run, the two balls trade roles, with sprites, depth and
    // shadow smoothing set to match.
    if (!swapping || !current || !nextBall) return;
    swapTimer += dt;
    if (m_art && swapTimer >= m_art->ActionDuration(kSpriteCreature, kCreatureSwapping)) {
        std::swap(current, nextBall);
        current->SetDepth(kShooterDepth);
        current->sprite = current->shadowSprite = kSpriteBall;
        current->shadowSmoothing = 0;
        nextBall->sprite = nextBall->shadowSprite = kSpriteSmallBall;
        nextBall->shadowSmoothing = smoothingOption;
        creatureState = kCreatureIdle;
        creatureTimer = 0.0f;
        swapping = 0;
        swapTimer = 0.0f;
    }
}

void Gameplay::SetShooterPosition(Vec2 p) { shooterPosition = aimOrigin = p; }

void Gameplay::ShootPosNext() {
    // Steps forward with wrap-around: with 3 spots, index 2 goes to 0, and a negative index also
    // goes to 0.
    const int count = int(shooterPositions.size());
    if (count == 0) return;
    shooterIndex = shooterIndex + 1 >= count || shooterIndex < 0 ? 0 : shooterIndex + 1;
    SetShooterPosition(shooterPositions[size_t(shooterIndex)]);
    if (current) current->position = shooterPosition;
}

void Gameplay::ShootPosBack() {
    // Steps back with wrap-around: with 3 spots, index 0 goes to 2, and an index above the count
    // jumps to the last spot.
    const int count = int(shooterPositions.size());
    if (count == 0) return;
    shooterIndex = shooterIndex - 1 < 0 || shooterIndex > count ? count - 1 : shooterIndex - 1;
    SetShooterPosition(shooterPositions[size_t(shooterIndex)]);
    if (current) current->position = shooterPosition;
}

// Builds up to 100 guide dots, 15 pixels apart, from the shot start along the aim. It stops at the
// screen edge or before the first dot that hits a chain ball at its track position. The same array
// is overwritten on every call.
const GrowArray<Vec2>& Gameplay::LockOnGuide() {
    while (!m_guide.empty()) m_guide.pop_back();
    const Vec2 start = PointAt(aimOrigin, aim, kShotStart);
    for (int t = 0; t < 100; ++t) {
        const Vec2 dot = PointAt(start, aim, 15.0f * float(t + 1));
        if (dot.x < 0.0f || dot.x > 640.0f || dot.y < 0.0f || dot.y > 480.0f) break;
        bool hit = false;
        for (const auto& path : m_paths) {
            for (Ball* b = path->Head(); b && !hit; b = b->next)
                hit = m_art && m_art->HitTest(b->sprite, 0, path->PositionAt(b->distance), dot) != -1;
            if (hit) break;
        }
        if (hit) break;
        m_guide.push_back(dot);
    }
    return m_guide;
}

// ---------------------------------------------------------------------------------------------
// Chain update

void Gameplay::GenerateBall(BallPath& path) {
    // Survival always adds balls, other modes only before the quota is met, and no mode adds any
    // after game over.
    if (!(mode == kModeSurvival || destroyedCount < kQuota) || gameOver) return;
    Ball* tail = path.Tail();
    // An empty path gets its first ball through StartChain, with the colour left at the Ball
    // default.
    if (!tail) {
        Ball* b = new Ball();
        b->state = kBallRolling;
        b->smoothing = smoothingOption;
        path.StartChain(b);
        Adopt(b);
        return;
    }
    // The next ball is added only once the tail has moved in more than one diameter.
    if (!(tail->distance > kBallDiameter)) return;
    Ball* b = new Ball();
    b->state = kBallRolling;
    const uint32_t top = uint32_t(std::max(numColor, 1) - 1);
    const uint32_t r = random(100);
    // A roll above percentGen draws a fresh colour, and any other roll repeats the tail's colour,
    // so a higher percentGen gives longer same-coloured stretches.
    b->colour = int64_t(percentGen) < int64_t(r) ? int(random(top)) : tail->colour;
    const float old = tail->distance;
    tail->InsertBehind(b);
    // A tail not yet two diameters in gets the new ball exactly one diameter behind it; a tail at
    // 1.5 diameters puts the new ball at 0.5.
    if (old < 2.0f * kBallDiameter) b->distance = old - kBallDiameter;
    // Kinds are tried in order, each with its own fresh roll, so a later kind comes into play only
    // when every earlier roll missed. An extra life also needs a score above 9999.
    if (random(99) == 11) b->kind = kKindLockOn;
    else if (random(99) == 55) b->kind = kKindBlast;
    else if (random(99) == 66) b->kind = kKindStop;
    else if (random(99) == 77) b->kind = kKindReverse;
    else if (random(199) == 88) b->kind = kKindRain;
    else if (random(250) == 99 && score > 9999) b->kind = kKindExtraLife;
    b->smoothing = smoothingOption;
    Adopt(b);
}

void Gameplay::ComputeGroups(BallPath& path) {
    // Walking from the tail toward the head, a ball starts a new group when it is more than
    // kGroupGap ahead of the ball behind it, so groups count up from 0 at the tail.
    int group = 0;
    for (Ball* b = path.Tail(); b; b = b->prev) {
        if (b->next && b->distance - b->next->distance > kGroupGap) ++group;
        b->group = group;
    }
}

void Gameplay::Push(BallPath& path, float dt) {
    // Only the tail is pushed. Spacing then shoves every ball ahead of it out to one diameter
    // apart.
    path.v = std::min(path.v + dt * path.a, path.vMax);
    if (path.Tail()) path.Tail()->distance += dt * path.v;
}

void Gameplay::DetectGaps(BallPath& path) {
    // During a rush there is no gap detection. Otherwise a rolling ball whose follower has the
    // same colour but sits in another group starts pulling back toward it at speed 150 with
    // acceleration 400.
    if (path.rushing) return;
    for (Ball* b = path.Head(); b; b = b->next) {
        const Ball* r = b->next;
        if (b->state == kBallRolling && r && r->state != kBallShooter && r->state != kBallInserting &&
            r->group != b->group && r->colour == b->colour) {
            b->state = kBallPullBack;
            b->speed = 150.0f;
            b->acceleration = 400.0f;
        }
    }
}

void Gameplay::Contact(BallPath& path) {
    // From the ball ahead of the tail toward the head, this ends each pull-back that has closed
    // its gap or lost its follower or colour match. A same-coloured contact bumps and is set for a
    // match check, any other case just rolls on, and Snap2 plays either way.
    for (Ball* b = path.Tail() ? path.Tail()->prev : nullptr; b; b = b->prev) {
        if (b->state != kBallPullBack) continue;
        const Ball* r = b->next;
        if (!r || r->group == b->group || r->colour != b->colour) {
            if (r && r->colour == b->colour) {
                b->state = kBallBump;
                b->check = 1;
                b->bumpTimer = 0.0f;
            } else {
                b->state = kBallRolling;
            }
            Play(Sfx::Snap2);
        }
    }
}

void Gameplay::PullBack(BallPath& path, float dt) {
    // Moves each pulling ball's whole group back by v*t + a*t²/2, at most to the follower's
    // distance (Spacing then restores a diameter). It continues from the ball ahead of that group,
    // so each group moves once.
    const float step = Step(dt);
    Ball* b = path.Tail() ? path.Tail()->prev : nullptr;
    while (b) {
        if (b->state != kBallPullBack) {
            b = b->prev;
            continue;
        }
        const float dv = step * b->acceleration;
        float move = step * dv * 0.5f + step * b->speed;
        b->speed += dv;
        if (b->next && b->distance - move < b->next->distance) move = b->distance - b->next->distance;
        const int group = b->group;
        Ball* x = b;
        while (x && x->group == group) {
            x->distance -= move;
            x = x->prev;
        }
        b = x;
    }
}

// A bumped group is pushed back for 0.3 seconds with a sine ease: s is sin 90° = 1 at the start,
// sin 45° ≈ 0.71 at 0.15 and 0 at 0.3.
void Gameplay::Recoil(BallPath& path, float dt) {
    const float step = Step(dt);
    Ball* b = path.Tail() ? path.Tail()->prev : nullptr;
    while (b) {
        if (b->state != kBallBump) {
            b = b->prev;
            continue;
        }
        b->bumpTimer += step;
        if (b->bumpTimer > 0.3f) {
            b->bumpTimer = 0.3f;
            b->state = kBallRolling;
            b = b->prev;
            continue;
        }
        const float s = std::sin(90.0f * (1.0f - b->bumpTimer * 3.3333333f) * kDegToRad);
        // Uses the raw dt rather than the floored step, at half the bumped ball's speed.
        const float move = dt * s * b->speed * 0.5f;
        const int group = b->group;
        Ball* x = b;
        while (x->next && x->next->group == group) x = x->next;
        while (x && x->group == group) {
            x->distance -= move;
            if (x == path.Tail()) path.v = 0.0f;
            x = x->prev;
        }
        b = x;
    }
}

void Gameplay::Spacing(BallPath& path, float dt) {
    // Works from the tail to the head. It advances the insert timers (inserting to 0.15 s,
    // settling to 0.35 s) and keeps each ball at least a diameter ahead of its follower, a gap
    // that grows from 0 for an inserting follower. It then places each ball with its track depth
    // and enable flag.
    for (Ball* b = path.Tail(); b; b = b->prev) {
        if (b->state == kBallInserting || b->state == kBallSettling) b->insertTimer += dt;
        if (b->state == kBallInserting && b->insertTimer > 0.15f) {
            b->state = kBallSettling;
            b->insertTimer = 0.15f;
        } else if (b->state == kBallSettling && b->insertTimer > 0.35f) {
            b->state = kBallRolling;
        }
        if (const Ball* r = b->next) {
            const float gap = r->state == kBallInserting ? kBallDiameter * (r->insertTimer * 6.6666667f)
                                                         : kBallDiameter;
            if (b->distance - r->distance < gap) b->distance = r->distance + gap;
        }
        bool setDepth = true;
        const Vec2 onTrack = path.PositionAt(b->distance);
        // An inserting ball slides straight from where the shot hit to its track spot. It keeps
        // the shooter depth until it is halfway there.
        if (b->state == kBallInserting) {
            const float k = b->insertTimer * 6.6666667f;
            b->position = b->insertStart + (onTrack - b->insertStart) * k;
            setDepth = k > 0.5f;
        } else {
            b->position = onTrack;
        }
        if (setDepth) b->SetDepth(path.LayerAt(b->distance));
        b->enabled = path.EnableAt(b->distance);
    }
}

// Gives every ball not mid-insertion the depth of the track at its distance.
void Gameplay::DepthsFromTracks() {
    for (const auto& path : m_paths)
        for (Ball* b = path->Head(); b; b = b->next)
            if (b->state != kBallInserting) b->SetDepth(path->LayerAt(b->distance));
}

// Counts the run of rolling, same-coloured, same-group balls that contains b. It walks back to the
// run's rear end, then counts forward, and leaves front at the ball nearest the head.
int Gameplay::FindRun(Ball* b, Ball** front) {
    auto same = [b](const Ball* x) {
        return x && x->state == kBallRolling && x->colour == b->colour && x->group == b->group;
    };
    Ball* r = b;
    while (same(r->next)) r = r->next;
    int count = 1;
    while (same(r->prev)) {
        r = r->prev;
        ++count;
    }
    if (front) *front = r;
    return count;
}

void Gameplay::MatchPass(BallPath& path) {
    // Tests each checked, rolling ball from tail to head. A bomb or a run of three or more
    // destroys balls, and the scan then restarts from the tail because balls were freed. A pending
    // delay ends the pass, and a ball that matches nothing has its flag cleared.
    Ball* b = path.Tail();
    while (b) {
        if (b->check && b->state == kBallRolling) {
            Ball* front = nullptr;
            const int run = FindRun(b, &front);
            if (TriggerKind(b, path, run)) {
                ResolveDestruction();
                if (DelayPending()) return;
                b = path.Tail();
                continue;
            }
            if (run >= 3) {
                DestroyRun(b, front, run, path);
                if (DelayPending()) return;
                b = path.Tail();
                continue;
            }
            b->check = 0;
        }
        b = b->prev;
    }
}

// Triggers and marks each ball of the run, resolves, then spreads splashes over the run's span: n
// = span/55 truncated, with one splash every span/n. A span of 120 gives n 2 and splashes at lo,
// lo+60 and hi.
void Gameplay::DestroyRun(Ball* b, Ball* front, int runLength, BallPath& path) {
    const int colour = b->colour;
    const int group = b->group;
    float lo = std::numeric_limits<float>::max();
    float hi = -std::numeric_limits<float>::max();
    for (Ball* x = front; x && x->colour == colour && x->group == group; x = x->next) {
        TriggerKind(x, path, runLength);
        MarkForDestruction(x, path);
        lo = std::min(lo, x->distance);
        hi = std::max(hi, x->distance);
    }
    ResolveDestruction();
    // With a delay pending the marks wait and no splashes are added.
    if (DelayPending()) return;
    const int n = int((hi - lo) * 0.018181818f);
    if (n <= 0) {
        AddEffect(kEffectSplash, path.PositionAt(lo));
        Play(Sfx::Bomb2, true);
        return;
    }
    const float step = (hi - lo) / float(n);
    for (int i = 0; i <= n + 1; ++i) {
        const float d = lo + step * float(i);
        if (d > hi + 1e-3f) break;
        AddEffect(kEffectSplash, path.PositionAt(d));
        Play(Sfx::Bomb2, true);
    }
}

void Gameplay::EndOfTrack(BallPath& path) {
    // Removes heads outside the track, stopping at the first head in range. A head past the path's
    // length ends the game; a head below zero is simply dropped.
    while (Ball* head = path.Head()) {
        const float len = path.Length();
        if (head->distance > len) gameOver = 1;
        else if (!(head->distance < 0.0f)) break;
        DeleteChainBall(head);
    }
}

void Gameplay::UpdateChain(BallPath& path, float dt) {
    // Order matters: groups are numbered before push and gap detection use them, pull-backs and
    // bumps move before Spacing re-places balls, and matches are tested on the placed balls before
    // ends are trimmed.
    GenerateBall(path);
    ComputeGroups(path);
    Push(path, dt);
    DetectGaps(path);
    Contact(path);
    PullBack(path, dt);
    Recoil(path, dt);
    Spacing(path, dt);
    MatchPass(path);
    EndOfTrack(path);
}

void Gameplay::UpdateChains(float dt) {
    // Each path's shot test follows its own update, so the shot can join only the first path it
    // touches in order.
    for (size_t i = 0; i < m_paths.size(); ++i) {
        UpdateChain(*m_paths[i], dt);
        CollideShot(*m_paths[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Matching and power-ups

void Gameplay::MarkForDestruction(Ball* ball, BallPath& path) {
    // Duplicates are ignored, so overlapping bombs and blasts mark a ball once. The saved position
    // places the combo popup.
    for (Ball* m : marked)
        if (m == ball) return;
    marked.push_back(ball);
    markedPositions.push_back(path.PositionAt(ball->distance));
}

void Gameplay::ResolveDestruction() {
    // Marks wait while a delay runs. Score gains combo² × scoreOfBall × n² for n marks, so combo 2
    // with 3 balls and scoreOfBall 10 gives 360. The combo then rises, and once it passes 2 a
    // popup of combo-2 appears at the first mark.
    if (DelayPending()) return;
    const int n = int(marked.size());
    destroyedCount += n;
    // In 64 bits and capped: a big bomb late in a combo must not wrap the score negative.
    const int64_t gain = int64_t(combo) * combo * scoreOfBall * n * n;
    score = int(std::min<int64_t>(int64_t(score) + gain, std::numeric_limits<int32_t>::max()));
    if (n > 0) ++combo;
    for (Ball* b : marked) {
        b->Unlink();
        delete b;
    }
    if (combo > 2 && n > 0) {
        bestCombo = std::max(bestCombo, combo - 2);
        Popup p;
        p.value = combo - 2;
        p.position = markedPositions[0];
        popups.push_back(p);
    }
    marked.clear();
    markedPositions.clear();
    if (mode != kModeSurvival && destroyedCount >= kQuota) {
        // After the quota, a shooter colour that no chain holds any more is redrawn.
        if (current && !ChainHasColour(current->colour)) current->colour = DrawShooterColour();
        if (nextBall && !ChainHasColour(nextBall->colour)) nextBall->colour = DrawShooterColour();
    }
}

// Bombs go off on any contact; the other kinds need a run of three. Only the bomb returns 1, and
// its marks across all paths resolve when bombDelay runs out.
int Gameplay::TriggerKind(Ball* ball, BallPath& path, int runLength) {
    if (ball->kind == kKindBomb) {
        const Vec2 at = path.PositionAt(ball->distance);
        for (auto& p : m_paths)
            for (Ball* b = p->Head(); b; b = b->next)
                if (p->PositionAt(b->distance).Distance(at) < kBombRadius) MarkForDestruction(b, *p);
        AddEffect(kEffectBomb, at);
        bombDelay.Set();
        Play(Sfx::WaterBallBomb, true);
        return 1;
    }
    if (runLength < 3) return 0;
    switch (ball->kind) {
    case kKindBlast: {
        const Vec2 at = path.PositionAt(ball->distance);
        for (auto& p : m_paths)
            for (Ball* b = p->Head(); b; b = b->next)
                if (p->PositionAt(b->distance).Distance(at) < kBlastRadius) MarkForDestruction(b, *p);
        AddEffect(kEffectBlast, at);
        Play(Sfx::Bomb3, true);
        break;
    }
    case kKindStop:
        for (auto& p : m_paths) {
            // Only nonzero values are saved, so a second Stop while stopped keeps the speeds to
            // restore.
            if (p->v != 0.0f) savedSpeed = p->v;
            if (p->a != 0.0f) savedAcceleration = p->a;
            p->v = 0.0f;
            p->a = 0.0f;
        }
        stop.Set();
        Play(Sfx::StopSign);
        break;
    case kKindReverse:
        reverse.Set();
        Play(Sfx::ReverseSign);
        break;
    case kKindRain: {
        bool any = false;
        for (Ball* b = path.Head(); b; b = b->next) {
            // A ball with no same-coloured neighbour on either side is washed away.
            if ((!b->prev || b->prev->colour != b->colour) && (!b->next || b->next->colour != b->colour)) {
                MarkForDestruction(b, path);
                AddEffect(kEffectRain, path.PositionAt(b->distance));
                any = true;
            }
        }
        if (any) {
            rainDelay.Set();
            Play(Sfx::RainingSign, true);
        }
        break;
    }
    case kKindLockOn:
        lockOn.Set();
        Play(Sfx::LockOn);
        break;
    case kKindExtraLife:
        if (!gameOver && !stageClear) {
            // In survival an extra life becomes 1000 points, capped at the int32 maximum;
            // elsewhere lives are capped at 9.
            if (mode == kModeSurvival) score = score > std::numeric_limits<int32_t>::max() - 1000
                                                   ? std::numeric_limits<int32_t>::max()
                                                   : score + 1000;
            else lives = std::min(lives + 1, 9);
            Play(Sfx::ExtraLife);
        }
        break;
    default:
        break;
    }
    return 0;
}

void Gameplay::ApplySurvivalDifficulty(float playClock) {
    // Difficulty follows playClock. Colours stay at 3 to 60 s, then rise by one every 20 s up to 6
    // at 120 s. The repeat chance holds at 50 until 150 s, then falls 20 per minute to 20 at 240
    // s. The speed limit is only ever raised, to 40 + t/24.
    numColor = std::max(3, std::min(6, int(playClock * 0.05f)));
    percentGen = std::max(20, std::min(50, int(100.0f - playClock / 60.0f * 20.0f)));
    const float limit = 40.0f + playClock / 24.0f;
    for (auto& path : m_paths)
        if (limit > path->vMax) path->vMax = limit;
}

bool Gameplay::SomeHeadNearEnd(float pixels) const {
    for (const auto& path : m_paths)
        if (path->Head() && path->Length() - path->Head()->distance < pixels) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The frame

int Gameplay::RunFrame(float dt, FrameHooks& hooks) {
    // playClock and the effects advance even on delayed frames, but nothing else runs while a
    // delay is pending.
    playClock += dt;
    AgeEffects(dt);
    if (UpdateDelays(dt)) return kFrameDelayed;
    UpdateHurry(dt);
    EndReadyPhase();
    RunClock(dt);
    AgePopups(dt);
    UpdateCreature();
    // Banner frames end once the clear or game-over pose has run kBannerTime, with creatureTimer
    // advanced by Aim.
    if (creatureState == kCreatureStageClear && creatureTimer >= kBannerTime) return kFrameClearBannerDone;
    if (creatureState == kCreatureGameOver && creatureTimer >= kBannerTime) return kFrameGameOverBannerDone;
    // Input is taken only after these early returns, so delayed and banner frames consume none.
    const FrameInput in = hooks.TakeInput();
    hooks.EditTrack(in);
    Aim(in.mouse, dt);
    AgeBalls(dt);
    // During the ready phase the player may aim and the track may be edited, but nothing moves.
    if (readyPhase) return kFrameReady;
    Rush();
    hooks.EditShooterPosition(in);
    // The clear test runs before the shot and the chains move, so a stage emptied this frame is
    // reported on the next.
    const int cleared = StageClearTest();
    GameOverRun(dt);
    HandleRightButtonAndJump(in);
    if (mode == kModeSurvival) ApplySurvivalDifficulty(playClock);
    UpdateJump(dt);
    UpdateSwap(dt);
    UpdateTimedEffects(dt);
    CreateShooterBalls();
    UpdateNextBall();
    UpdateShot(dt, in);
    UpdateChains(dt);
    return cleared ? kFrameStageCleared : kFramePlayed;
}

namespace {

// A frame's input given in advance.
class GivenInput : public FrameHooks {
public:
    explicit GivenInput(const FrameInput& in) : m_in(in) {}
    FrameInput TakeInput() override { return m_in; }

private:
    FrameInput m_in;
};

} // namespace

// Runs a frame with fixed input; the other hooks keep FrameHooks' own behaviour.
int Gameplay::RunFrame(float dt, const FrameInput& in) {
    GivenInput given(in);
    return RunFrame(dt, given);
}

} // namespace tb
