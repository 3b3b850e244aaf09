/*
 * Reads and writes a saved game in two parts: a scalar part of fixed fields, and a body of
 * effects, popups, path states and the two shooter balls. VisitScalars lists the scalar fields
 * once, so ScalarReader and ScalarWriter walk the same order. The Reader wrapper clears its ok
 * flag on any float IsSavedFloat rejects and caps list counts. ReadScalars range-checks the values
 * it read. ReadBody builds the effects and popups in locals and moves them into the game only when
 * everything read, deleting any balls already loaded on failure. Each writer mirrors its reader's
 * order exactly.
 */
#include "game/SaveGame.h"

#include <cmath>

#include "game/StageFlow.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/RecordReader.h"
#include "util/Log.h"

namespace tb::savegame {
namespace {

// Any list longer than this is damage, not a game (a screen holds a few dozen at most).
constexpr int32_t kMaxListEntries = 4096;

// The saved game's reads: floats must be ones a save can hold, lists come with a count.
struct Reader : RecordReader {
    // After any failure every later float reads as 0, so a damaged file yields zeros rather than
    // stray values.
    float F32() {
        const float v = RecordReader::F32();
        if (ok && !IsSavedFloat(v)) ok = false;
        return ok ? v : 0.0f;
    }
    Vec2 V2() {
        const float x = F32();
        const float y = F32();
        return Vec2(x, y);
    }
    // minBytes is the size of one entry as written: 8 for a point, 4 for a float or int, 16 for a
    // popup.
    int Count(size_t minBytes) { return RecordReader::Count(kMaxListEntries, minBytes); }
};

// Every value of the scalar part in file order, bound to where it lives: the one description of
// the part, walked by the reader and by the writer. v.Flag is an int read back as 0 or 1.
template <class V>
void VisitScalars(V& v, SavedPlaces at) {
    // This order is the file format for both reading and writing, so moving or adding a line
    // changes every save.
    Gameplay& g = at.game;
    v.Int(g.mode);
    v.Int(at.background);
    v.Point(g.shooterPosition);
    v.Int(g.shooterIndex);
    v.Float(g.playClock);
    v.Flag(g.stop.active);
    v.Float(g.stop.timer);
    v.Flag(g.reverse.active);
    v.Float(g.reverse.timer);
    v.Float(g.savedSpeed);
    v.Float(g.savedAcceleration);
    v.Flag(g.lockOn.active);
    v.Float(g.lockOn.timer);
    v.Flag(g.jumping);
    v.Float(g.jumpTimer);
    v.Int(g.destroyedCount);
    v.Int(g.combo);
    v.Flag(g.inFlight);
    v.Flag(g.gameOver);
    v.Flag(g.stageClear);
    v.Float(g.timeLeft);
    v.Flag(g.readyPhase);
    v.Int(g.score);
    v.Int(g.lives);
    v.Int(at.stage);
    v.Flag(g.swapping);
    v.Float(g.swapTimer);
    v.Flag(at.story.active);
    v.Float(at.story.timer);
    v.Flag(g.hurry.active);
    v.Float(g.hurry.timer);
    v.Flag(g.bombDelay.active);
    v.Float(g.bombDelay.timer);
    v.Flag(g.rainDelay.active);
    v.Float(g.rainDelay.timer);
}

struct ScalarReader {
    Reader r;
    void Int(int& v) { v = r.I32(); }
    // Any nonzero value reads back as 1; a stored 7, for example, becomes 1.
    void Flag(int& v) { v = r.I32() != 0 ? 1 : 0; }
    void Float(float& v) { v = r.F32(); }
    void Point(Vec2& v) { v = r.V2(); }
};

struct ScalarWriter {
    ByteWriter& out;
    void Int(int v) { out.I32(v); }
    void Flag(int v) { out.I32(v); }
    void Float(float v) { out.F32(v); }
    void Point(Vec2 v) {
        out.F32(v.x);
        out.F32(v.y);
    }
};

} // namespace

int ReadScalars(FileReader& in, SavedPlaces at) {
    ScalarReader reader{Reader{{in}}};
    VisitScalars(reader, at);
    // The check comes after the whole part, since one short read leaves ok false for the rest.
    if (!reader.r.ok) {
        ReportError("Error : Unexpected end of data in PlayScene::LoadGame");
        return 0;
    }
    // The mode picks the file and the rules; the stage number names the script that is run next;
    // the counts index lists.
    const Gameplay& g = at.game;
    // Values are only range-checked here, after the fields are already written into the game and
    // scene.
    if (g.mode < kModeStory || g.mode > kModeSurvival || at.stage < 1 || at.stage > kLastStage || g.lives < 0 ||
        g.destroyedCount < 0 || g.combo < 0 || g.shooterIndex < 0 || at.background < 0) {
        ReportError("Error : Invalid scene value in PlayScene::LoadGame");
        return 0;
    }
    return 1;
}

void WriteScalars(ByteWriter& out, SavedPlaces at) {
    ScalarWriter writer{out};
    VisitScalars(writer, at);
}

namespace {

Ball* ReadShooterBall(Reader& r, Gameplay& game, int sprite) {
    // 0 means no ball, 1 means a ball follows, and any other value marks the data as damaged.
    const int present = r.I32();
    if (!r.ok || present == 0) return nullptr;
    if (present != 1) {
        r.ok = false;
        return nullptr;
    }
    // A ball that fails to load is deleted here; otherwise the game takes it over through Adopt.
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
    // Writes the same 0 or 1 marker ReadShooterBall expects before the ball's own data.
    out.I32(ball ? 1 : 0);
    if (ball) ball->Save(out);
}

} // namespace

int ReadBody(FileReader& in, Gameplay& game) {
    Reader r{{in}};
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
    // The loop stops at the first failed read, so a damaged count cannot push partial popups.
    for (int i = 0; i < popupCount && r.ok; ++i) {
        Popup p;
        p.age = r.F32();
        p.value = r.I32();
        p.position = r.V2();
        popups.push_back(p);
    }

    // Reads one state per path the game has now, in that order, matching WriteBody's loop.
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
        // Old shooter balls are replaced only when everything before them read correctly.
        game.DeleteShooterBalls();
        game.current = ReadShooterBall(r, game, kSpriteBall);
        game.nextBall = ReadShooterBall(r, game, kSpriteSmallBall);
    }
    // On failure the balls loaded into the paths and the shooter are deleted; the game's effects
    // and popups are left as they were, since the locals are dropped.
    if (!r.ok) {
        ReportError("Error : Damaged saved game in PlayScene::LoadGame");
        for (size_t i = 0; i < game.PathCount(); ++i) game.Path(i).DeleteBalls();
        game.DeleteShooterBalls();
        return 0;
    }
    // The game's effects and popups change only here, after every read has succeeded.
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
    // Path states go between the popups and the shooter balls, the order ReadBody reads them in.
    for (size_t i = 0; i < game.PathCount(); ++i) game.Path(i).SaveState(out);
    WriteShooterBall(out, game.current);
    WriteShooterBall(out, game.nextBall);
}

} // namespace tb::savegame
