#include "tools/bot/ShotPlanner.h"

#include <algorithm>
#include <cmath>

namespace tb::bot {

namespace {

constexpr float kDiameter = kBallDiameter;
constexpr float kShotStart = Gameplay::kShotStart;
constexpr float kShotSpeed = 800.0f;
constexpr float kShotAccel = 300.0f;
constexpr float kFlightStep = 0.003f;
constexpr float kPi = 3.14159265f;

// Distance the shot has flown from its start point after t seconds, and the inverse.
float Flown(float t) { return kShotSpeed * t + 0.5f * kShotAccel * t * t; }
float TimeToFly(float s) {
    if (s <= 0) return 0;
    return (-kShotSpeed + std::sqrt(kShotSpeed * kShotSpeed + 2 * kShotAccel * s)) / kShotAccel;
}

bool OnScreen(Vec2 p) { return p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 480; }

Vec2 Unit(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? Vec2(v.x / len, v.y / len) : Vec2(0, -1);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Where to click so the shooter turns to direction: far along it (a far point keeps the rounding
// of the mouse position to whole pixels from bending the shot), on the screen, below the HUD band
// (the menu button sits there), never on the shooter itself.
Vec2 ClickPoint(Vec2 origin, Vec2 direction) {
    float best = 0;
    for (float r = 400; r >= 50; r -= 10) {
        const Vec2 p = origin + direction * r;
        if (p.x >= 2 && p.x <= 637 && p.y >= 42 && p.y <= 477) {
            best = r;
            break;
        }
    }
    if (best == 0) best = 50;
    Vec2 p = origin + direction * best;
    p.x = std::round(std::clamp(p.x, 2.0f, 637.0f));
    p.y = std::round(std::clamp(p.y, 42.0f, 477.0f));
    return p;
}

} // namespace

ShotPlanner::ShotPlanner(const Skill& skill, uint32_t seed) : m_skill(skill), m_rng(seed) {}

float ShotPlanner::Gaussian(float spread) {
    if (spread <= 0) return 0;
    std::normal_distribution<float> n(0.0f, spread);
    return n(m_rng);
}

void ShotPlanner::Done(float now) {
    m_readyAt = now;
    m_reaction = std::max(m_skill.reactionMin, m_skill.reactionMean + Gaussian(m_skill.reactionSpread));
}

void ShotPlanner::See(const Gameplay& g) {
    m_paths.clear();
    m_mode = g.mode;
    m_reverse = g.reverse.active != 0;
    m_stopped = g.stop.active != 0;
    m_lastBalls = g.mode != kModeSurvival && g.destroyedCount >= Gameplay::kQuota;
    for (size_t i = 0; i < g.PathCount(); ++i) {
        const BallPath& path = g.Path(i);
        SeenPath sp;
        sp.path = &path;
        sp.length = path.Length();
        sp.speed = path.v;
        sp.accel = path.a;
        sp.vMax = path.vMax;
        sp.tailGroup = path.Tail() ? path.Tail()->group : 0;
        for (const Ball* b = path.Tail(); b; b = b->Prev()) {
            SeenBall s;
            s.distance = b->distance;
            s.position = b->position;
            s.colour = b->colour;
            s.state = b->state;
            s.group = b->group;
            s.kind = b->kind;
            s.enabled = b->enabled;
            sp.balls.push_back(s);
        }
        m_paths.push_back(std::move(sp));
    }
}

float ShotPlanner::Move(const SeenPath& p, const SeenBall& b, float t) const {
    if (m_reverse) return -100.0f * t;
    if (m_stopped || b.group != p.tailGroup) return 0;
    const float v0 = std::min(p.speed, p.vMax);
    if (p.accel <= 0 || v0 >= p.vMax) return v0 * t;
    const float tc = (p.vMax - v0) / p.accel;
    if (t <= tc) return v0 * t + 0.5f * p.accel * t * t;
    return v0 * tc + 0.5f * p.accel * tc * tc + p.vMax * (t - tc);
}

ShotPlanner::Outcome ShotPlanner::Fly(Vec2 origin, Vec2 d) const {
    Outcome best;
    float bestTime = 1e9f;
    const Vec2 start = origin + d * kShotStart;
    // How far the shot flies before it leaves the screen.
    float exit = 2000;
    for (float s = 0; s < 2000; s += 4)
        if (!OnScreen(start + d * s)) {
            exit = s;
            break;
        }
    for (size_t pi = 0; pi < m_paths.size(); ++pi) {
        const SeenPath& p = m_paths[pi];
        for (size_t bi = 0; bi < p.balls.size(); ++bi) {
            const SeenBall& b = p.balls[bi];
            const Vec2 rel = b.position - start;
            const float along = Dot(rel, d);
            const float perp = Length(rel - d * along);
            const float margin = (b.group == p.tailGroup || m_reverse) ? std::max(40.0f, p.vMax * 0.8f) : 4.0f;
            if (perp > kDiameter + margin || along < -kDiameter - margin || along > exit + kDiameter) continue;
            const float t0 = TimeToFly(std::max(0.0f, along - kDiameter - margin));
            const float t1 = std::min(TimeToFly(std::min(exit, along + kDiameter + margin)), bestTime);
            for (float t = t0; t <= t1; t += kFlightStep) {
                const Vec2 shot = start + d * Flown(t);
                const float at = b.distance + Move(p, b, t);
                const Vec2 q = p.path->PositionAt(at);
                if (Length(shot - q) >= kDiameter || p.path->EnableAt(at) != 1) continue;
                // The game walks the paths in order and each chain from the head: at one moment
                // the earlier path, then the ball nearer the head, is touched.
                const bool earlier = t < bestTime - 1e-6f ||
                                     (std::fabs(t - bestTime) <= 1e-6f &&
                                      (int(pi) < best.path || (int(pi) == best.path && int(bi) > best.index)));
                if (earlier) {
                    bestTime = t;
                    best.path = int(pi);
                    best.index = int(bi);
                    best.time = t;
                    best.where = shot;
                    const Vec2 front = p.path->PositionAt(at + kDiameter);
                    const Vec2 rear = p.path->PositionAt(at - kDiameter);
                    best.front = Length(rear - shot) > Length(front - shot);
                }
                break;
            }
        }
    }
    return best;
}

float ShotPlanner::ChainValue(const Outcome& o, int colour) const {
    const SeenPath& p = m_paths[size_t(o.path)];
    std::vector<int> col, grp, kind;
    for (const SeenBall& b : p.balls) {
        col.push_back(b.colour);
        grp.push_back(b.group);
        kind.push_back(b.kind);
    }
    const int at = o.index + (o.front ? 1 : 0);
    col.insert(col.begin() + at, colour);
    grp.insert(grp.begin() + at, p.balls[size_t(o.index)].group);
    kind.insert(kind.begin() + at, kKindNone);
    const int n = int(col.size());
    int l = at, r = at;
    while (l - 1 >= 0 && col[size_t(l - 1)] == colour && grp[size_t(l - 1)] == grp[size_t(at)]) --l;
    while (r + 1 < n && col[size_t(r + 1)] == colour && grp[size_t(r + 1)] == grp[size_t(at)]) ++r;
    const int run = r - l + 1;
    const float place = p.length > 0 ? p.balls[size_t(o.index)].distance / p.length : 0;
    const float danger = p.Danger();
    if (run < 3) {
        // No match: the marble joins the chain. A pair is worth something, a marble near the end
        // pushes the chain on (worse the nearer the head is to the end), one between two alike
        // spoils their meeting.
        float v = -2.0f - 3.0f * place * place - 8.0f * danger * danger * place;
        if (run == 2) v += (m_lastBalls ? 2.5f : 1.2f) * (1.0f - danger * place);
        if (at - 1 >= 0 && at + 1 < n && col[size_t(at - 1)] == col[size_t(at + 1)] && col[size_t(at - 1)] != colour)
            v -= 1.0f;
        return v;
    }
    float destroyed = 0, signs = 0;
    int reactions = 0;
    auto remove = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            destroyed += 1;
            switch (kind[size_t(i)]) {
            case kKindBlast: signs += 3; break;
            case kKindStop:
            case kKindReverse: signs += 3; break;
            case kKindRain: signs += 2; break;
            case kKindLockOn: signs += 0.5f; break;
            case kKindExtraLife: signs += m_mode == kModeSurvival ? 1 : 4; break;
            default: break;
            }
        }
        col.erase(col.begin() + from, col.begin() + to + 1);
        grp.erase(grp.begin() + from, grp.begin() + to + 1);
        kind.erase(kind.begin() + from, kind.begin() + to + 1);
    };
    remove(l, r);
    // The two sides of the gap meet again when they have one colour, and what then runs to three
    // or more falls as well.
    for (int gap = l; gap - 1 >= 0 && gap < int(col.size());) {
        const int c = col[size_t(gap - 1)];
        if (col[size_t(gap)] != c) break;
        int a = gap - 1, b = gap;
        while (a - 1 >= 0 && col[size_t(a - 1)] == c && grp[size_t(a - 1)] == grp[size_t(gap - 1)]) --a;
        while (b + 1 < int(col.size()) && col[size_t(b + 1)] == c && grp[size_t(b + 1)] == grp[size_t(gap)]) ++b;
        if (b - a + 1 < 3) break;
        ++reactions;
        remove(a, b);
        gap = a;
    }
    // Marbles taken near the end of a track that is filling up count most.
    return 10.0f + destroyed + 4.0f * float(reactions) + signs + 4.0f * place + 3.0f * danger +
           12.0f * danger * danger * place;
}

float ShotPlanner::Value(const Outcome& o, int colour, int kind, Vec2 origin, Vec2 d) const {
    if (kind == kKindFireBall) {
        // Burns what lies along its line.
        float n = 0;
        const Vec2 start = origin + d * kShotStart;
        for (const SeenPath& p : m_paths)
            for (const SeenBall& b : p.balls) {
                const Vec2 rel = b.position - start;
                const float along = Dot(rel, d);
                if (along > 0 && Length(rel - d * along) < kDiameter * 0.8f && OnScreen(b.position)) n += 1;
            }
        return n > 0 ? 10.0f + n : -3.0f;
    }
    // A miss costs one marble of the quota in Story: once no more come, it brings new ones.
    // They come in at the start of a track, far better than pushing a chain near its end into the hole.
    if (o.path < 0) {
        float danger = 0;
        for (const SeenPath& p : m_paths) danger = std::max(danger, p.Danger());
        return m_mode != kModeStory ? -1.0f : m_lastBalls ? -8.0f + 6.0f * danger * danger : -2.5f;
    }
    if (kind == kKindBomb) {
        float n = 0;
        for (const SeenPath& p : m_paths)
            for (const SeenBall& b : p.balls)
                if (Length(b.position - o.where) < Gameplay::kBombRadius) n += 1;
        return 10.0f + n;
    }
    return ChainValue(o, colour);
}

ShotPlanner::Choice ShotPlanner::Best(Vec2 origin, int colour, int kind) const {
    Choice best;
    auto consider = [&](Vec2 target) {
        const Vec2 d = Unit(target - origin);
        if (Length(target - origin) < 1) return;
        const Outcome o = Fly(origin, d);
        const float v = Value(o, colour, kind, origin, d);
        if (v > best.value) {
            best.value = v;
            best.aim = ClickPoint(origin, d);
            best.outcome = o;
        }
    };
    for (const SeenPath& p : m_paths)
        for (const SeenBall& b : p.balls) {
            if (!b.enabled || !OnScreen(b.position)) continue;
            const float t = TimeToFly(Length(b.position - origin) - kShotStart - kDiameter * 0.7f);
            for (float offset : {-11.0f, 11.0f}) consider(p.path->PositionAt(b.distance + Move(p, b, t) + offset));
        }
    // Shots into open water, for when every marble in reach would do harm.
    for (int k = 0; k < 16; ++k) {
        const float a = float(k) * kPi / 8.0f;
        consider(origin + Vec2(std::sin(a), -std::cos(a)) * 100.0f);
    }
    return best;
}

ShotPlanner::Choice ShotPlanner::Naive(Vec2 origin, int colour, bool anyColour) {
    // A casual player looks for marbles of the held colour it can see, best where two of them
    // already sit together, and does not lead a moving target.
    Choice best;
    std::uniform_real_distribution<float> jitter(0.0f, 0.6f);
    // Looking at any marble, it takes in about a dozen of them.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    size_t total = 0;
    for (const SeenPath& p : m_paths) total += p.balls.size();
    const float glance = anyColour && total > 12 ? 12.0f / float(total) : 1.0f;
    for (size_t pi = 0; pi < m_paths.size(); ++pi) {
        const SeenPath& p = m_paths[pi];
        for (size_t bi = 0; bi < p.balls.size(); ++bi) {
            const SeenBall& b = p.balls[bi];
            if (!b.enabled || !OnScreen(b.position) || b.position.y < 40) continue;
            if (!anyColour && b.colour != colour) continue;
            if (anyColour && unit(m_rng) > glance) continue;
            const Outcome o = Fly(origin, Unit(b.position - origin));
            if (o.path != int(pi) || std::abs(o.index - int(bi)) > 1) continue; // out of sight
            int run = 1;
            for (size_t k = bi + 1; k < p.balls.size() && p.balls[k].colour == b.colour; ++k) ++run;
            for (size_t k = bi; k > 0 && p.balls[k - 1].colour == b.colour; --k) ++run;
            const float place = p.length > 0 ? b.distance / p.length : 0;
            const float v = anyColour ? jitter(m_rng) : float(std::min(run, 3)) + 0.8f * place + jitter(m_rng);
            if (v > best.value) {
                best.value = v;
                best.aim = b.position;
                best.outcome = o;
            }
        }
    }
    return best;
}

Plan ShotPlanner::Decide(const Gameplay& g, float now) {
    Plan plan;
    if (!m_skill.shoots || !g.current || g.inFlight || g.jumping || g.swapping || g.gameOver || g.stageClear ||
        g.editorMode != kPlayGame || g.DelayPending()) {
        m_readyAt = -1;
        return plan;
    }
    if (m_readyAt < 0) Done(now);
    if (now - m_readyAt < m_reaction) return plan;
    See(g);
    const Vec2 origin = g.aimOrigin;
    const int colour = g.current->colour, kind = g.current->kind;

    if (!m_skill.planner) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const bool wrong = unit(m_rng) < m_skill.wrongColourShare;
        Choice c = Naive(origin, colour, wrong);
        if (c.value < -1e8f && g.nextBall && unit(m_rng) < m_skill.swapChance) {
            const Choice other = Naive(origin, g.nextBall->colour, false);
            if (other.value > -1e8f) {
                plan.kind = Plan::Swap;
                return plan;
            }
        }
        if (c.value < -1e8f && g.shooterPositions.size() > 1 && unit(m_rng) < m_skill.jumpChance) {
            plan.kind = Plan::Jump;
            return plan;
        }
        // Nothing of its colour in sight: the marble goes at any marble in sight.
        if (c.value < -1e8f) c = Naive(origin, colour, true);
        Vec2 target = c.value > -1e8f ? c.aim : origin + Vec2(0, -100);
        const float a = std::atan2(target.y - origin.y, target.x - origin.x) +
                        Gaussian(m_skill.aimErrorDegrees) * kPi / 180.0f;
        plan.kind = Plan::Fire;
        plan.aim = ClickPoint(origin, Vec2(std::cos(a), std::sin(a)));
        plan.value = c.value;
        return plan;
    }

    // The expert lets a gap that is closing meet first (what falls then changes the chain),
    // unless a chain is close to its end.
    float danger = 0;
    bool busy = false;
    for (const SeenPath& p : m_paths) {
        danger = std::max(danger, p.Danger());
        for (const SeenBall& b : p.balls) busy = busy || b.state == kBallPullBack || b.state == kBallBump;
    }
    if (busy && danger < 0.8f && now - m_readyAt < m_reaction + 0.6f) return plan;

    const Choice here = Best(origin, colour, kind);
    if (g.nextBall) {
        const Choice swapped = Best(origin, g.nextBall->colour, g.nextBall->kind);
        if (swapped.value > here.value + 2.0f) {
            plan.kind = Plan::Swap;
            plan.value = swapped.value;
            return plan;
        }
    }
    // A jump costs time, worth it only when nothing here makes a run and another position has
    // one. Space only steps to the next position, so a run from any other position is a reason to
    // step on (the next frame judges again from there).
    for (size_t k = 1; here.value < -4.0f && k < g.shooterPositions.size(); ++k) {
        const Vec2 other = g.shooterPositions[(size_t(g.shooterIndex) + k) % g.shooterPositions.size()];
        const Choice there = Best(other, colour, kind);
        if (there.value >= 10.0f) {
            plan.kind = Plan::Jump;
            plan.value = there.value;
            return plan;
        }
    }
    plan.kind = Plan::Fire;
    plan.aim = here.aim;
    plan.value = here.value;
    return plan;
}

} // namespace tb::bot
