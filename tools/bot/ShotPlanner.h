// The bot's eyes and judgement: it reads the gameplay model (never changes it) and decides what a
// player would do next with the mouse and keys.
//
// A shot is judged by flying it in a small model of its own: the shot's path from the shooter
// (40 px out, 800 px/s, accelerating 300 px/s^2), the chain balls moving on their tracks meanwhile
// (the segment joined to the tail at the path's speed, the others standing), the first hittable
// ball it comes within a ball's width of, and the side it goes in on (the game's rule: the nearer
// of the two neighbouring slots). The outcome (the run it makes, what falls after it, the signs it
// sets off, how close to the end it lands) gives the shot a value.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/Gameplay.h"
#include "tools/bot/Skill.h"

namespace tb::bot {

struct Plan {
    enum Kind { Wait, Fire, Swap, Jump };
    Kind kind = Wait;
    Vec2 aim;         // Fire: where to click
    float value = 0;  // the planner's judgement of the shot
};

// A ball as the planner sees it.
struct SeenBall {
    float distance = 0;
    Vec2 position;
    int colour = 0;
    int state = 0;
    int group = 0;
    int kind = 0;
    int enabled = 1;
};

struct SeenPath {
    const BallPath* path = nullptr;
    float length = 0;
    float move0 = 0, speed = 0, accel = 0, vMax = 0; // how the tail segment moves
    int tailGroup = 0;
    std::vector<SeenBall> balls; // tail first
    float Danger() const { return balls.empty() || length <= 0 ? 0.0f : balls.back().distance / length; }
};

class ShotPlanner {
public:
    ShotPlanner(const Skill& skill, uint32_t seed);

    // The next thing to do; now = seconds the bot has played. Call once per frame.
    Plan Decide(const Gameplay& game, float now);
    // The shot was fired or the plan carried out: the reaction time starts again.
    void Done(float now);

private:
    struct Outcome {
        int path = -1;     // -1: the shot touches nothing (leaves the screen)
        int index = 0;     // touched ball, index from the tail
        bool front = false; // goes in towards the head
        float time = 0;    // flight time to the touch
        Vec2 where;        // shot position at the touch
    };
    struct Choice {
        Vec2 aim;
        float value = -1e9f;
        Outcome outcome;
    };

    void See(const Gameplay& game);
    float Move(const SeenPath& p, const SeenBall& b, float t) const;
    Outcome Fly(Vec2 origin, Vec2 direction) const;
    float Value(const Outcome& o, int colour, int kind, Vec2 origin, Vec2 direction) const;
    float ChainValue(const Outcome& o, int colour) const;
    Choice Best(Vec2 origin, int colour, int kind) const;
    Choice Naive(Vec2 origin, int colour, bool anyColour);
    float Gaussian(float spread);

    Skill m_skill;
    std::mt19937 m_rng;
    std::vector<SeenPath> m_paths;
    int m_mode = 0;
    bool m_reverse = false;
    bool m_stopped = false;
    bool m_lastBalls = false; // the quota is reached: no new marbles come, the rest must go
    float m_readyAt = -1; // when the held marble was first seen ready
    float m_reaction = 0;
    bool m_waitingSwap = false;
};

} // namespace tb::bot
