// A marble: one node of a track's doubly linked chain, or the shooter's held / flying ball.
#pragma once

#include <cmath>

#include <cstddef>
#include <cstdint>

#include "gfx/RenderNode.h"
#include "util/Vec2.h"

namespace tb {

class Ball;
class ByteWriter;
class FileReader;
class SpriteTable;

enum BallState : int {
    kBallShooter = 0,   // held by the shooter or in flight
    kBallRolling = 1,
    kBallInserting = 2, // a shot opening its room in the chain
    kBallSettling = 4,  // second phase of insertion
    kBallPullBack = 5,  // front segment pulled back towards a same-coloured rear segment
    kBallBump = 6,      // recoil after a pull-back contact
};

enum BallKind : int {
    kKindNone = 0,
    kKindBomb = 1,
    kKindBlast = 2,
    kKindStop = 3,
    kKindReverse = 4,
    kKindRain = 5,
    kKindLockOn = 6,
    kKindFireBall = 7,
    kKindExtraLife = 8,
    kKindCount = 9,
};

// Sprite indices of the play collection that balls draw with.
enum BallSprite : int {
    kSpriteBall = 2,        // chain and current ball; actions 0..7 colours, 8 the shadow
    kSpriteSigns = 4,       // power-up overlay, action = kind
    kSpriteSmallBall = 30,  // the shooter's next ball
};

constexpr int kMaxColors = 8;
constexpr int kShadowAction = 8;
constexpr float kBallDiameter = 31.0f;

// Floats read back from a saved game must be finite and of a size play can produce; a damaged
// file with values near the float limit would otherwise overflow to infinity a frame later and
// write a save that can no longer be loaded.
constexpr float kMaxSavedMagnitude = 1.0e6f;
inline bool IsSavedFloat(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxSavedMagnitude; }

// The ball's shadow: action 8 of the shadow sprite at the ball's position, one depth below it.
class BallShadow : public RenderNode {
public:
    explicit BallShadow(Ball& ball) : m_ball(ball) {}
    int GetLayer() const override;
    int HasSmoothing() const override { return 1; }
    int GetSmoothing() const override;
    int Draw(Gf2D& device) override;

private:
    Ball& m_ball;
};

// A ball: its model values, and a render node whose depth is the ball's depth. The gameplay runs
// without drawing; balls draw only once they are given a sprite table.
class Ball : public RenderNode {
public:
    static constexpr size_t kRecordSize = 72;

    Ball();
    ~Ball() override;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // List operations. next is the neighbour behind (towards the start), prev the one in front.
    bool IsHead() const { return prev == nullptr; }
    bool IsTail() const { return next == nullptr; }
    Ball* Prev() const { return prev; }
    Ball* Next() const { return next; }
    Ball* First();
    Ball* Last();
    // Links ball between this one and its prev; without a prev it becomes the path's head.
    void InsertInFront(Ball* ball);
    // Links ball between this one and its next; without a next it becomes the path's tail.
    void InsertBehind(Ball* ball);
    void PushFront(Ball* ball) { First()->InsertInFront(ball); }
    void PushBack(Ball* ball) { Last()->InsertBehind(ball); }
    // Removes this ball from its chain, updating the path's head or tail.
    void Unlink();
    // Balls from First() to the end.
    int Count();

    // The 72-byte saved-game record.
    void Save(ByteWriter& out) const;
    // 0 (ball unchanged) when the record is short or holds a value no ball can have.
    int Load(FileReader& in);

    // Balls alive now and ever made (the leak checks of the tests use them).
    static long LiveCount();
    static long CreatedCount();

    // The chain's head and tail fields of the path this ball belongs to (null when unlinked).
    Ball** headSlot = nullptr;
    Ball** tailSlot = nullptr;
    Ball* next = nullptr;
    Ball* prev = nullptr;

    float age = 0.0f;
    float distance = 0.0f;
    Vec2 position;
    Vec2 insertStart;
    Vec2 direction;
    float speed = 800.0f;
    float acceleration = 300.0f;
    int colour = 0;
    int state = kBallShooter;
    float insertTimer = 0.0f;
    float bumpTimer = 0.0f;
    int check = 0;
    int group = 0;
    int enabled = 1;
    int kind = kKindNone;

    // Render values: the ball and its shadow (the shadow draws action 8 one depth below).
    int sprite = kSpriteBall;
    int overlaySprite = kSpriteSigns;
    int shadowSprite = kSpriteBall;
    int depth = 15;
    int shadowDepth = 14;
    int smoothing = 0;
    int shadowSmoothing = 0;

    void SetDepth(int d) { depth = d; shadowDepth = d - 1; }

    // Drawing: unless the ball is a Bomb or a FireBall, the colour's action of its sprite; then,
    // for a kind other than None, the kind's action of the overlay sprite. Nothing without sprites.
    int GetLayer() const override { return depth; }
    int HasSmoothing() const override { return 1; }
    int GetSmoothing() const override { return smoothing; }
    int Draw(Gf2D& device) override;

    const SpriteTable* sprites = nullptr;
    BallShadow shadow{*this};
};

} // namespace tb
