#include "datagen/StageTable.h"

namespace tb::datagen {

namespace {

// Worlds of five stages. Stage 1 teaches; two-path stages and tunnels come from world 2 on; the
// chains get faster and the tracks shorter and tighter towards stage 30.
const StageRow kStages[kStageCount] = {
    // layout        flip        shape        keep    tun sh col gen spd acc start score
    {kInwardSpiral,  kNoFlip,   0 / 29.0f,  1.000f, 0, 1, 4, 50, 40, 40, 0.5f,  10}, //  1
    {kTwoWaves,      kNoFlip,   1 / 29.0f,  0.991f, 0, 1, 4, 49, 41, 41, 0.5f,  10}, //  2
    {kInwardSpiral,  kMirrorX,  2 / 29.0f,  0.983f, 0, 1, 4, 49, 42, 41, 0.5f,  10}, //  3
    {kZigZags,       kNoFlip,   3 / 29.0f,  0.974f, 0, 1, 4, 48, 43, 42, 0.5f,  10}, //  4
    {kInwardSpiral,  kMirrorY,  4 / 29.0f,  0.966f, 0, 1, 4, 47, 44, 43, 0.5f,  10}, //  5
    {kTwoRows,       kNoFlip,   5 / 29.0f,  0.957f, 0, 1, 4, 47, 45, 43, 0.5f,  10}, //  6
    {kInwardSpiral,  kMirrorXY, 6 / 29.0f,  0.948f, 1, 1, 5, 46, 46, 44, 0.5f,  10}, //  7
    {kOutwardSpiral, kNoFlip,   7 / 29.0f,  0.940f, 0, 1, 5, 45, 47, 45, 0.5f,  10}, //  8
    {kLongS,         kNoFlip,   8 / 29.0f,  0.931f, 0, 2, 5, 44, 48, 46, 0.5f,  10}, //  9
    {kTwoRows,       kMirrorX,  9 / 29.0f,  0.922f, 1, 2, 5, 44, 49, 46, 0.5f,  10}, // 10
    {kLongS,         kMirrorX,  10 / 29.0f, 0.914f, 1, 2, 5, 43, 50, 47, 0.45f, 10}, // 11
    {kOutwardSpiral, kMirrorX,  11 / 29.0f, 0.905f, 1, 1, 5, 42, 51, 48, 0.45f, 10}, // 12
    {kTwoWaves,      kMirrorX,  12 / 29.0f, 0.897f, 1, 2, 5, 42, 52, 48, 0.45f, 10}, // 13
    {kZigZags,       kMirrorY,  13 / 29.0f, 0.888f, 1, 1, 5, 41, 53, 49, 0.45f, 10}, // 14
    {kTwoRows,       kNoFlip,   14 / 29.0f, 0.879f, 0, 3, 5, 40, 54, 50, 0.45f, 10}, // 15
    {kInwardSpiral,  kNoFlip,   15 / 29.0f, 0.871f, 1, 1, 5, 40, 56, 50, 0.45f, 10}, // 16
    {kTwoArms,       kNoFlip,   16 / 29.0f, 0.862f, 0, 1, 5, 39, 57, 51, 0.45f, 10}, // 17
    {kOutwardSpiral, kMirrorY,  17 / 29.0f, 0.853f, 0, 1, 5, 38, 58, 52, 0.45f, 10}, // 18
    {kTwoRows,       kMirrorY,  18 / 29.0f, 0.845f, 1, 3, 6, 38, 59, 52, 0.45f, 10}, // 19
    {kZigZags,       kMirrorX,  19 / 29.0f, 0.836f, 1, 1, 6, 37, 60, 53, 0.45f, 10}, // 20
    {kLongS,         kNoFlip,   20 / 29.0f, 0.828f, 0, 2, 6, 36, 61, 54, 0.4f,  10}, // 21
    {kInwardSpiral,  kMirrorX,  21 / 29.0f, 0.819f, 2, 1, 6, 36, 62, 54, 0.4f,  10}, // 22
    {kOutwardSpiral, kMirrorXY, 22 / 29.0f, 0.810f, 1, 1, 6, 35, 63, 55, 0.4f,  10}, // 23
    {kTwoWaves,      kMirrorY,  23 / 29.0f, 0.802f, 0, 2, 6, 34, 64, 56, 0.4f,  10}, // 24
    {kTwoArms,       kMirrorY,  24 / 29.0f, 0.793f, 1, 1, 6, 33, 65, 57, 0.4f,  10}, // 25
    {kZigZags,       kMirrorXY, 25 / 29.0f, 0.784f, 1, 1, 6, 33, 66, 57, 0.4f,  10}, // 26
    {kOutwardSpiral, kNoFlip,   26 / 29.0f, 0.776f, 1, 1, 6, 32, 67, 58, 0.4f,  10}, // 27
    {kLongS,         kMirrorX,  27 / 29.0f, 0.767f, 1, 2, 6, 31, 68, 59, 0.4f,  10}, // 28
    {kInwardSpiral,  kMirrorY,  28 / 29.0f, 0.759f, 1, 1, 6, 31, 69, 59, 0.4f,  10}, // 29
    {kTwoRows,       kNoFlip,   29 / 29.0f, 0.750f, 2, 3, 6, 30, 70, 60, 0.4f,  10}, // 30
};

} // namespace

const StageRow& StageRowOf(int stage) {
    if (stage < 1) stage = 1;
    if (stage > kStageCount) stage = kStageCount;
    return kStages[stage - 1];
}

} // namespace tb::datagen
