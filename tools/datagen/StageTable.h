// The thirty stages as one table: one row per stage, one column per knob a designer turns.
// Everything else about a stage (the track drawn from its layout, tunnel and bridge placement,
// the background) follows from its row; tools/datagen/Stages.cpp turns rows into stage scripts.
#pragma once

namespace tb::datagen {

// Track layouts (the shapes are drawn in Stages.cpp).
enum StageLayout : int {
    kInwardSpiral = 0,  // spirals in around a central shooter
    kTwoWaves = 1,      // two wavy rows joined on the right
    kZigZags = 2,       // zig-zags along the top and the bottom
    kOutwardSpiral = 3, // comes in from the top, spirals out and crosses its own entry
    kTwoRows = 4,       // two paths: a top row and a bottom row
    kLongS = 5,         // one long S over three rows, shooter positions between the rows
    kTwoArms = 6,       // two spiral arms meeting near the bottom
};

// Mirroring of a layout, so a stage can reuse a shape the other way round.
enum StageFlip : int { kNoFlip = 0, kMirrorX = 1, kMirrorY = 2, kMirrorXY = 3 };

struct StageRow {
    int layout;        // StageLayout
    int flip;          // StageFlip
    float shape;       // 0 open .. 1 tight: spiral turns and radii, wave height
    float keep;        // share of a single open track's points kept (the far end is cut)
    int tunnels;       // 0..2 stretches of about 120 px under rocks, where shots pass through
    int shooters;      // 1..3 shooter positions (Space jumps between them)
    int colours;       // NUMCOLOR
    int percentGen;    // PERCENT_GEN: chance in 101 that a new marble repeats the colour behind it
    float speed;       // PATH_SPEED_MAX, pixels per second once the opening rush is over
    float accelerate;  // PATH_ACCELERATE, pixels per second squared
    float startRate;   // START_RATE: share of the track the opening rush fills
    int scoreOfBall;   // SCORE_OF_BALL
};

constexpr int kStageCount = 30;

// Row n - 1 describes stage n.
const StageRow& StageRowOf(int stage);

} // namespace tb::datagen
