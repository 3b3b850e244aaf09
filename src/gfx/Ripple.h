// The water ripple pass: moves the pixels of a 640x480 screen region that a mask marks, each by a
// small offset that follows two sine waves over x and y and drifts with the play clock.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/SimdLevel.h"

namespace tb {

class SurfaceImage;

class RipplePass {
public:
    // The source offset of screen pixel (x, y) at a play clock (seconds), each in -4..4.
    static void Offset(float clock, int x, int y, int& dx, int& dy);

    // Redraws the top-left 640x480 of `screen` (w x h pixels, rows of w): every pixel whose mask
    // pixel is not 0 takes the pixel of the unchanged screen at its offset, clamped to 640x480.
    // Nothing happens when the screen or the mask is smaller than 640x480. Call once per frame
    // after everything below the ripple layer is drawn.
    void Apply(uint16_t* screen, int w, int h, const SurfaceImage& mask, float clock) {
        Apply(screen, w, h, mask, clock, ActiveSimdLevel());
    }
    // The same with the code of one level (lowered to what the processor runs). Every level gives
    // the same pixels.
    void Apply(uint16_t* screen, int w, int h, const SurfaceImage& mask, float clock, SimdLevel level);
    // Frees the buffers kept between frames.
    void Release();

private:
    void ApplyPlain(uint16_t* screen, int w, const SurfaceImage& mask, int p0);
    void ApplyRows(uint16_t* screen, int w, const SurfaceImage& mask, int p0, SimdLevel level);

    std::vector<uint16_t> m_scratch;         // plain: a copy of the whole screen
    std::vector<uint16_t> m_held;            // vector: redrawn rows not yet written back
    std::vector<int16_t> m_colSin, m_colCos; // vector: the tables at each column's phase
    std::vector<int16_t> m_pairs;            // AVX2: the same, laid out for its gathers
};

} // namespace tb
