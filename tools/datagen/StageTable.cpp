#include "datagen/StageTable.h"

namespace tb::datagen {

namespace {

// Worlds of five stages. Stage 1 teaches; two-path stages and tunnels come from world 2 on; the
// chains get faster and the tracks shorter and tighter towards stage 30. Stage 1 is gentle (a short
// opening rush, a slow chain, few long runs of one colour). Two-track stages run each track at a
// bit under half the speed: both chains come at once. The numbers were set by measurement with
// tobble-bot (docs/difficulty.md): measure again after changing a row.
const StageRow kStages[kStageCount] = {
    // layout        flip        shape        keep    tun sh col gen spd acc start score
    {kInwardSpiral,  kNoFlip,   0 / 29.0f,  1.000f, 0, 1, 4, 35, 30, 40, 0.2f,  10}, //  1
    {kTwoWaves,      kNoFlip,   1 / 29.0f,  0.991f, 0, 1, 4, 35, 31, 41, 0.21f, 10}, //  2
    {kInwardSpiral,  kMirrorX,  2 / 29.0f,  0.983f, 0, 1, 4, 35, 32, 41, 0.21f, 10}, //  3
    {kZigZags,       kNoFlip,   3 / 29.0f,  0.974f, 0, 1, 4, 34, 33, 42, 0.22f, 10}, //  4
    {kInwardSpiral,  kMirrorY,  4 / 29.0f,  0.966f, 0, 1, 4, 34, 34, 43, 0.23f, 10}, //  5
    {kTwoRows,       kNoFlip,   5 / 29.0f,  0.957f, 0, 1, 4, 34, 16, 43, 0.14f, 10}, //  6
    {kInwardSpiral,  kMirrorXY, 6 / 29.0f,  0.948f, 1, 1, 5, 34, 36, 44, 0.24f, 10}, //  7
    {kOutwardSpiral, kNoFlip,   7 / 29.0f,  0.940f, 0, 1, 5, 34, 37, 45, 0.25f, 10}, //  8
    {kLongS,         kNoFlip,   8 / 29.0f,  0.931f, 0, 2, 5, 34, 34, 46, 0.26f, 10}, //  9
    {kTwoRows,       kMirrorX,  9 / 29.0f,  0.922f, 1, 2, 5, 33, 18, 46, 0.16f, 10}, // 10
    {kLongS,         kMirrorX,  10 / 29.0f, 0.914f, 1, 2, 5, 33, 36, 47, 0.27f, 10}, // 11
    {kOutwardSpiral, kMirrorX,  11 / 29.0f, 0.905f, 1, 1, 5, 33, 41, 48, 0.28f, 10}, // 12
    {kTwoWaves,      kMirrorX,  12 / 29.0f, 0.897f, 1, 2, 5, 33, 42, 48, 0.28f, 10}, // 13
    {kZigZags,       kMirrorY,  13 / 29.0f, 0.888f, 1, 1, 5, 33, 43, 49, 0.29f, 10}, // 14
    {kTwoRows,       kNoFlip,   14 / 29.0f, 0.879f, 0, 3, 5, 33, 20, 50, 0.18f, 10}, // 15
    {kInwardSpiral,  kNoFlip,   15 / 29.0f, 0.871f, 1, 1, 5, 32, 49, 50, 0.3f,  10}, // 16
    {kTwoArms,       kNoFlip,   16 / 29.0f, 0.862f, 0, 1, 5, 32, 21, 51, 0.19f, 10}, // 17
    {kOutwardSpiral, kMirrorY,  17 / 29.0f, 0.853f, 0, 1, 5, 32, 48, 52, 0.32f, 10}, // 18
    {kTwoRows,       kMirrorY,  18 / 29.0f, 0.845f, 1, 3, 5, 32, 20, 52, 0.19f, 10}, // 19
    {kZigZags,       kMirrorX,  19 / 29.0f, 0.836f, 1, 1, 6, 32, 48, 53, 0.33f, 10}, // 20
    {kLongS,         kNoFlip,   20 / 29.0f, 0.828f, 0, 2, 6, 32, 45, 54, 0.34f, 10}, // 21
    {kInwardSpiral,  kMirrorX,  21 / 29.0f, 0.819f, 2, 1, 6, 31, 56, 54, 0.34f, 10}, // 22
    {kOutwardSpiral, kMirrorXY, 22 / 29.0f, 0.810f, 1, 1, 6, 31, 53, 55, 0.35f, 10}, // 23
    {kTwoWaves,      kMirrorY,  23 / 29.0f, 0.802f, 0, 2, 5, 31, 49, 56, 0.36f, 10}, // 24
    {kTwoArms,       kMirrorY,  24 / 29.0f, 0.793f, 0, 1, 5, 31, 20, 57, 0.2f, 10}, // 25
    {kZigZags,       kMirrorXY, 25 / 29.0f, 0.784f, 1, 1, 6, 31, 56, 57, 0.37f, 10}, // 26
    {kOutwardSpiral, kNoFlip,   26 / 29.0f, 0.776f, 1, 1, 6, 34, 57, 58, 0.38f, 10}, // 27
    {kLongS,         kMirrorX,  27 / 29.0f, 0.767f, 1, 2, 6, 30, 51, 59, 0.39f, 10}, // 28
    {kInwardSpiral,  kMirrorY,  28 / 29.0f, 0.759f, 1, 1, 6, 30, 64, 59, 0.39f, 10}, // 29
    {kTwoRows,       kNoFlip,   29 / 29.0f, 0.750f, 1, 3, 6, 30, 25, 60, 0.24f, 10}, // 30
};

} // namespace

const StageRow& StageRowOf(int stage) {
    if (stage < 1) stage = 1;
    if (stage > kStageCount) stage = kStageCount;
    return kStages[stage - 1];
}

} // namespace tb::datagen
