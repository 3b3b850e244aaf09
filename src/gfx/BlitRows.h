// Row kernels of the blits in Surface.cpp: one row of pixels at a time, in a plain C++ version that
// states the arithmetic and SSE2 and AVX2 versions that give the same pixels bit for bit.
#pragma once

#include <cstdint>

#include "gfx/SimdLevel.h"
#include "gfx/Surface.h"

namespace tb {

// A map byte as a level: values above 63 count as transparent.
inline int MapLevel(uint8_t m) { return m > 63 ? 0 : m; }

// Blends one pixel at level a (1..62) with the table: out = min(top, T[a][s] + T[64-a][d]).
inline uint16_t BlendPixel(uint16_t s, uint16_t d, int a) {
    const uint8_t* ts = kBlendTable.t[a];
    const uint8_t* td = kBlendTable.t[64 - a];
    int r = ts[s >> 11] + td[d >> 11];
    int g = ts[(s >> 5) & 0x3F] + td[(d >> 5) & 0x3F];
    int b = ts[s & 0x1F] + td[d & 0x1F];
    if (r > 31) r = 31;
    if (g > 63) g = 63;
    if (b > 31) b = 31;
    return uint16_t((r << 11) | (g << 5) | b);
}

// The fixed part of a smooth blit. The four weights are in 1/32768 (w00 top left, w10 top, w01
// left, w11 the pixel itself; their sum is at most 32768). With a map the level of a pixel is
// (weighted map value x op) >> 8, map values above 63 counting as 0; without one it is flatLevel.
// A pixel is drawn at levels 1..63 (copied at 63, blended below) unless keyed and the pixel
// itself is the key.
struct SmoothParams {
    int w00 = 0, w10 = 0, w01 = 0, w11 = 0;
    int op = 256;
    int flatLevel = 0;
    bool keyed = false;
    uint16_t key = 0;
};

// One row of the smooth blit: destination pixels dst[0 .. count-1] from source pixels cur[i] with
// neighbours cur[i-1], up[i] and up[i-1] (up is the row above, or the row itself on the first row
// of the picture); mapUp and mapCur are the alpha map rows the same way, both null without a map.
// When firstIsEdge is set the first pixel has no left neighbour and stands in for it (nothing at
// index -1 is read). Runs the code of `level` (never wider than the processor runs).
void SmoothRow(const SmoothParams& p, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
               const uint8_t* mapCur, uint16_t* dst, int count, bool firstIsEdge, SimdLevel level);

} // namespace tb
