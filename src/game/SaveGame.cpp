// The saved-game file: scalar scene values, effects, popups, chains and shooter balls.
#include <cmath>

#include "game/PlayScene.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb::savegame {
namespace {

// Any list longer than this is damage, not a game (a screen holds a few dozen at most).
constexpr int32_t kMaxListEntries = 4096;

struct Reader {
    FileReader& in;
    bool ok = true;
    int I32() {
        int32_t v = 0;
        if (ok && !in.ReadI32(v)) ok = false;
        return v;
    }
    float F32() {
        float v = 0.0f;
        if (ok && (!in.ReadF32(v) || !IsSavedFloat(v))) ok = false;
        return ok ? v : 0.0f;
    }
    Vec2 V2() {
        const float x = F32();
        const float y = F32();
        return Vec2(x, y);
    }
    // A list count that the remaining bytes can really hold at minBytes per entry.
    int Count(size_t minBytes) {
        const int n = I32();
        if (!ok) return 0;
        if (n < 0 || n > kMaxListEntries || size_t(n) > in.Remaining() / minBytes) {
            ok = false;
            return 0;
        }
        return n;
    }
};

int Flag(int v) { return v != 0 ? 1 : 0; }

} // namespace

int ReadScalars(FileReader& in, SavedScalars& s) {
    Reader r{in};
    s.mode = r.I32();
    s.background = r.I32();
    s.shooterPosition = r.V2();
    s.shooterIndex = r.I32();
    s.playClock = r.F32();
    s.stopFlag = Flag(r.I32());
    s.stopTimer = r.F32();
    s.reverseFlag = Flag(r.I32());
    s.reverseTimer = r.F32();
    s.savedSpeed = r.F32();
    s.savedAcceleration = r.F32();
    s.lockOnFlag = Flag(r.I32());
    s.lockOnTimer = r.F32();
    s.jumping = Flag(r.I32());
    s.jumpTimer = r.F32();
    s.destroyedCount = r.I32();
    s.combo = r.I32();
    s.inFlight = Flag(r.I32());
    s.gameOver = Flag(r.I32());
    s.stageClear = Flag(r.I32());
    s.timeLeft = r.F32();
    s.readyPhase = Flag(r.I32());
    s.score = r.I32();
    s.lives = r.I32();
    s.stage = r.I32();
    s.swapping = Flag(r.I32());
    s.swapTimer = r.F32();
    s.storyFlag = Flag(r.I32());
    s.storyTimer = r.F32();
    s.hurryFlag = Flag(r.I32());
    s.hurryTimer = r.F32();
    s.bombDelayFlag = Flag(r.I32());
    s.bombDelayTimer = r.F32();
    s.rainDelayFlag = Flag(r.I32());
    s.rainDelayTimer = r.F32();
    if (!r.ok) {
        ReportError("Error : Unexpected end of data in PlayScene::LoadGame");
        return 0;
    }
    // The stage number names the script that is run next; the counts index lists.
    if (s.stage < 1 || s.stage > kLastStage || s.lives < 0 || s.destroyedCount < 0 || s.combo < 0 ||
        s.shooterIndex < 0 || s.background < 0) {
        ReportError("Error : Invalid scene value in PlayScene::LoadGame");
        return 0;
    }
    return 1;
}

void WriteScalars(ByteWriter& out, const SavedScalars& s) {
    out.I32(s.mode);
    out.I32(s.background);
    out.F32(s.shooterPosition.x);
    out.F32(s.shooterPosition.y);
    out.I32(s.shooterIndex);
    out.F32(s.playClock);
    out.I32(s.stopFlag);
    out.F32(s.stopTimer);
    out.I32(s.reverseFlag);
    out.F32(s.reverseTimer);
    out.F32(s.savedSpeed);
    out.F32(s.savedAcceleration);
    out.I32(s.lockOnFlag);
    out.F32(s.lockOnTimer);
    out.I32(s.jumping);
    out.F32(s.jumpTimer);
    out.I32(s.destroyedCount);
    out.I32(s.combo);
    out.I32(s.inFlight);
    out.I32(s.gameOver);
    out.I32(s.stageClear);
    out.F32(s.timeLeft);
    out.I32(s.readyPhase);
    out.I32(s.score);
    out.I32(s.lives);
    out.I32(s.stage);
    out.I32(s.swapping);
    out.F32(s.swapTimer);
    out.I32(s.storyFlag);
    out.F32(s.storyTimer);
    out.I32(s.hurryFlag);
    out.F32(s.hurryTimer);
    out.I32(s.bombDelayFlag);
    out.F32(s.bombDelayTimer);
    out.I32(s.rainDelayFlag);
    out.F32(s.rainDelayTimer);
}

namespace {

Ball* ReadShooterBall(Reader& r, Gameplay& game, int sprite) {
    const int present = r.I32();
    if (!r.ok || present == 0) return nullptr;
    if (present != 1) {
        r.ok = false;
        return nullptr;
    }
    auto* ball = new Ball();
    if (!ball->Load(r.in)) {
        delete ball;
        r.ok = false;
        return nullptr;
    }
    ball->state = kBallShooter;
    ball->SetDepth(1001);
    ball->sprite = ball->shadowSprite = sprite;
    ball->overlaySprite = kSpriteSigns;
    game.Adopt(ball);
    return ball;
}

void WriteShooterBall(ByteWriter& out, const Ball* ball) {
    out.I32(ball ? 1 : 0);
    if (ball) ball->Save(out);
}

} // namespace

int ReadBody(FileReader& in, Gameplay& game) {
    Reader r{in};
    EffectList effects;
    const int positions = r.Count(8);
    for (int i = 0; i < positions; ++i) effects.positions.push_back(r.V2());
    const int ages = r.Count(4);
    for (int i = 0; i < ages; ++i) effects.ages.push_back(r.F32());
    const int kinds = r.Count(4);
    for (int i = 0; i < kinds; ++i) effects.kinds.push_back(r.I32());
    // The three lists are parallel: their lengths must agree.
    if (r.ok && (positions != ages || ages != kinds)) r.ok = false;

    GrowArray<Popup> popups;
    const int popupCount = r.Count(16);
    for (int i = 0; i < popupCount && r.ok; ++i) {
        Popup p;
        p.age = r.F32();
        p.value = r.I32();
        p.position = r.V2();
        popups.push_back(p);
    }

    for (size_t i = 0; i < game.PathCount() && r.ok; ++i) {
        BallPath& path = game.Path(i);
        if (!path.LoadState(in)) {
            r.ok = false;
            break;
        }
        for (Ball* b = path.Head(); b; b = b->next) {
            b->sprite = b->shadowSprite = kSpriteBall;
            b->overlaySprite = kSpriteSigns;
            b->SetDepth(15);
            game.Adopt(b);
        }
    }
    if (r.ok) {
        game.DeleteShooterBalls();
        game.current = ReadShooterBall(r, game, kSpriteBall);
        game.nextBall = ReadShooterBall(r, game, kSpriteSmallBall);
    }
    if (!r.ok) {
        ReportError("Error : Damaged saved game in PlayScene::LoadGame");
        for (size_t i = 0; i < game.PathCount(); ++i) game.Path(i).DeleteBalls();
        game.DeleteShooterBalls();
        return 0;
    }
    game.effects = std::move(effects);
    game.popups = std::move(popups);
    return 1;
}

void WriteBody(ByteWriter& out, const Gameplay& game) {
    const EffectList& e = game.effects;
    out.I32(int32_t(e.positions.size()));
    for (const Vec2& p : e.positions) {
        out.F32(p.x);
        out.F32(p.y);
    }
    out.I32(int32_t(e.ages.size()));
    for (float a : e.ages) out.F32(a);
    out.I32(int32_t(e.kinds.size()));
    for (int k : e.kinds) out.I32(k);
    out.I32(int32_t(game.popups.size()));
    for (const Popup& p : game.popups) {
        out.F32(p.age);
        out.I32(p.value);
        out.F32(p.position.x);
        out.F32(p.position.y);
    }
    for (size_t i = 0; i < game.PathCount(); ++i) game.Path(i).SaveState(out);
    WriteShooterBall(out, game.current);
    WriteShooterBall(out, game.nextBall);
}

} // namespace tb::savegame
