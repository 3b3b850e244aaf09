/*
 * Implements a ball's drawing, its place in a path's chain and its saved record. Each ball links
 * to its neighbours through prev and next, and to its path's head and tail fields through headSlot
 * and tailSlot, so inserting at an end or unlinking updates the path without calling it. Save
 * writes 18 four-byte values in a fixed order; Load reads them back in that order and checks them
 * all before it assigns any. File-scope counters track live and created balls.
 */
#include "game/Ball.h"

#include <cmath>

#include "game/SpriteTable.h"
#include "gfx/Sprite.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

long g_live = 0;
long g_created = 0;

// Value 3 is not a BallState, so a record holding it is rejected.
bool ValidState(int s) {
    return s == kBallShooter || s == kBallRolling || s == kBallInserting || s == kBallSettling ||
           s == kBallPullBack || s == kBallBump;
}

} // namespace

Ball::Ball() {
    ++g_live;
    ++g_created;
}

Ball::~Ball() { --g_live; }

long Ball::LiveCount() { return g_live; }
long Ball::CreatedCount() { return g_created; }

int Ball::Draw(Gf2D& device) {
    if (!sprites) return 1;
    // Bombs and fireballs draw only their overlay; other balls draw the action numbered by their
    // colour.
    if (kind != kKindBomb && kind != kKindFireBall) {
        if (const Sprite* s = sprites->Get(sprite)) s->DrawAction(device, size_t(colour), position, age);
    }
    // The overlay action is the kind itself, for example 6 for LockOn.
    if (kind != kKindNone) {
        if (const Sprite* s = sprites->Get(overlaySprite)) s->DrawAction(device, size_t(kind), position, age);
    }
    return 1;
}

int BallShadow::GetLayer() const { return m_ball.shadowDepth; }
int BallShadow::GetSmoothing() const { return m_ball.shadowSmoothing; }

int BallShadow::Draw(Gf2D& device) {
    if (!m_ball.sprites) return 1;
    // Drawn at the shadow's own depth, shadowDepth, one below the ball after SetDepth.
    if (const Sprite* s = m_ball.sprites->Get(m_ball.shadowSprite))
        s->DrawAction(device, kShadowAction, m_ball.position, m_ball.age);
    return 1;
}

Ball* Ball::First() {
    // Walks prev links, so it costs one step per ball in front.
    Ball* b = this;
    while (b->prev) b = b->prev;
    return b;
}

Ball* Ball::Last() {
    Ball* b = this;
    while (b->next) b = b->next;
    return b;
}

void Ball::InsertInFront(Ball* ball) {
    // The new ball joins the same path, so it takes this ball's slots.
    ball->headSlot = headSlot;
    ball->tailSlot = tailSlot;
    ball->next = this;
    ball->prev = prev;
    if (prev) prev->next = ball;
    else if (headSlot) *headSlot = ball;
    prev = ball;
}

void Ball::InsertBehind(Ball* ball) {
    ball->headSlot = headSlot;
    ball->tailSlot = tailSlot;
    ball->prev = this;
    ball->next = next;
    if (next) next->prev = ball;
    else if (tailSlot) *tailSlot = ball;
    next = ball;
}

void Ball::Unlink() {
    if (prev) prev->next = next;
    else if (headSlot && *headSlot == this) *headSlot = next;
    if (next) next->prev = prev;
    else if (tailSlot && *tailSlot == this) *tailSlot = prev;
    prev = next = nullptr;
    headSlot = tailSlot = nullptr;
}

int Ball::Count() {
    int n = 0;
    // Counts from First, so asking any ball of the chain gives the whole chain's size.
    for (Ball* b = First(); b; b = b->next) ++n;
    return n;
}

void Ball::Save(ByteWriter& out) const {
    out.F32(age);
    out.F32(distance);
    out.F32(position.x);
    out.F32(position.y);
    out.F32(insertStart.x);
    out.F32(insertStart.y);
    out.F32(direction.x);
    out.F32(direction.y);
    out.F32(speed);
    out.F32(acceleration);
    out.I32(colour);
    out.I32(state);
    out.F32(insertTimer);
    out.F32(bumpTimer);
    out.I32(check);
    out.I32(group);
    out.I32(enabled);
    out.I32(kind);
}

int Ball::Load(FileReader& in) {
    // Checked before any read, so the reads below stay within the data.
    if (in.Remaining() < kRecordSize) return 0;
    float f[10];
    int32_t colourV, stateV, checkV, groupV, enabledV, kindV;
    float insertT, bumpT;
    for (float& v : f) in.ReadF32(v);
    in.ReadI32(colourV);
    in.ReadI32(stateV);
    in.ReadF32(insertT);
    in.ReadF32(bumpT);
    in.ReadI32(checkV);
    in.ReadI32(groupV);
    in.ReadI32(enabledV);
    in.ReadI32(kindV);
    // A damaged record must not leave a ball that indexes past its sprite's actions or moves by
    // an infinite amount.
    for (float v : f)
        if (!IsSavedFloat(v)) return 0;
    if (!IsSavedFloat(insertT) || !IsSavedFloat(bumpT)) return 0;
    // Colour must index one of the 8 colour actions (0 to 7) and kind one of the 9 kinds (0 to 8).
    if (colourV < 0 || colourV >= kMaxColors || !ValidState(stateV) || kindV < 0 || kindV >= kKindCount)
        return 0;
    age = f[0];
    distance = f[1];
    position = {f[2], f[3]};
    insertStart = {f[4], f[5]};
    direction = {f[6], f[7]};
    speed = f[8];
    acceleration = f[9];
    colour = colourV;
    state = stateV;
    insertTimer = insertT;
    bumpTimer = bumpT;
    // Any nonzero stored value becomes 1.
    check = checkV != 0;
    group = groupV;
    enabled = enabledV != 0;
    kind = kindV;
    return 1;
}

} // namespace tb
