// Helpers for the gameplay tests: recorded sounds, pinned random draws, straight tracks.
#pragma once

#include <deque>
#include <vector>

#include "game/Gameplay.h"

namespace tb::test {

struct RecordedSounds : GameSounds {
    void PlayEffect(int index, bool restart) override { played.push_back({index, restart}); }
    void PlayMusic(int index) override { music.push_back(index); }
    void StopAllSounds() override { played.push_back({-1, false}); }
    int Count(int index) const {
        int n = 0;
        for (const auto& p : played) n += p.first == index;
        return n;
    }
    std::vector<std::pair<int, bool>> played; // effects in order; {-1, false} where all stopped
    std::vector<int> music;
};

// random(n) that returns a scripted sequence (0 once it runs out) and records each n asked for.
struct PinnedRandom {
    std::deque<uint32_t> values;
    std::vector<uint32_t> asked;
    uint32_t operator()(uint32_t n) {
        asked.push_back(n);
        if (values.empty()) return 0;
        const uint32_t v = values.front();
        values.pop_front();
        return v;
    }
};

// A horizontal track along y from x = 0 to about x = 1197: distance d lies at x = d (to within
// a hundredth of a pixel), so expected positions can be written down directly.
inline BallPath* AddStraightPath(Gameplay& g, float y = 240.0f) {
    BallPath* p = g.AddPath();
    p->SetControlPoints({{0, y}, {600, y}, {1200, y}});
    p->Rebuild();
    p->rushing = 0;
    p->v = p->a = p->vMax = 0.0f;
    return p;
}

inline Ball* AppendBall(BallPath& path, float d, int colour, int kind = kKindNone) {
    Ball* b = new Ball();
    b->state = kBallRolling;
    b->distance = d;
    b->colour = colour;
    b->kind = kind;
    b->position = path.PositionAt(d);
    path.AppendAtTail(b);
    return b;
}

// Balls from the head (front) to the tail, given from the tail forwards: d0, d0 + 31, ...
inline std::vector<Ball*> BuildChain(BallPath& path, float d0, std::vector<int> coloursFromTail) {
    std::vector<Ball*> balls(coloursFromTail.size());
    for (size_t i = coloursFromTail.size(); i-- > 0;)
        balls[i] = AppendBall(path, d0 + 31.0f * float(i), coloursFromTail[i]);
    return balls; // index 0 is the tail
}

} // namespace tb::test
