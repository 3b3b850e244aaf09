// Debug drawing of a track: white lines between control points, red lines between samples.
#pragma once

#include <cstdint>

#include "util/Color.h"

namespace tb {

class BallPath;

// A 16-bit (R5G6B5) pixel target; pitch in pixels.
struct PixelTarget {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// One-pixel line with both ends included, clipped to the target.
void DrawLine(PixelTarget target, int x0, int y0, int x1, int y1, Color color);

// Coordinates are truncated to whole pixels.
void DrawBallPathDebug(const BallPath& path, PixelTarget target);

} // namespace tb
