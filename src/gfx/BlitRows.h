// Pixel kernels of the blits in Surface.cpp, in a plain C++ version that states the arithmetic and
// SSE2 and AVX2 versions that give the same pixels bit for bit.
#pragma once

#include <cstdint>

#include "gfx/SimdLevel.h"
#include "gfx/SmoothStrips.h"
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

// Draws the clipped rectangle of a smooth blit (see SmoothParams and SmoothJob) with the code of
// `level` (never wider than the processor runs). Source and destination must not overlap.
void SmoothBlit(const SmoothParams& p, const SmoothJob& job, SimdLevel level);

} // namespace tb
