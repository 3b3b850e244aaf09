// The two players the bot can be. Every number here is documented in docs/difficulty.md; change
// both together.
#pragma once

#include <string>

namespace tb::bot {

struct Skill {
    std::string name;
    // Seconds from a marble being ready in the shooter to the click: mean, spread (one standard
    // deviation, normal), and the floor.
    float reactionMean = 0.0f;
    float reactionSpread = 0.0f;
    float reactionMin = 0.0f;
    // Aim error: one standard deviation of the firing angle, degrees.
    float aimErrorDegrees = 0.0f;
    // Share of shots sent at a ball picked without regard to its colour.
    float wrongColourShare = 0.0f;
    // Chance, when the held marble matches nothing in sight and the next one does, to swap.
    float swapChance = 0.0f;
    // Chance, when the held marble matches nothing in sight from here and the stage has more
    // shooter positions, to jump to the next one (Space).
    float jumpChance = 0.0f;
    // The expert's powers: leads moving targets, plans chain reactions, power-ups, swaps and jumps
    // between shooter positions, and picks the insertion side.
    bool planner = false;
    // False for the idle player, who never shoots (how long the chains take to reach the end).
    bool shoots = true;
};

inline Skill Expert() {
    Skill s;
    s.name = "expert";
    s.reactionMean = 0.12f;
    s.reactionSpread = 0.0f;
    s.reactionMin = 0.12f;
    s.planner = true;
    s.swapChance = 1.0f;
    return s;
}

inline Skill Novice() {
    Skill s;
    s.name = "novice";
    s.reactionMean = 0.7f;
    s.reactionSpread = 0.2f;
    s.reactionMin = 0.4f;
    s.aimErrorDegrees = 1.5f;
    s.wrongColourShare = 0.1f;
    s.swapChance = 0.5f;
    s.jumpChance = 0.5f;
    s.planner = false;
    return s;
}

inline Skill Idle() {
    Skill s;
    s.name = "idle";
    s.shoots = false;
    return s;
}

} // namespace tb::bot
