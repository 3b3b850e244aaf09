// The water ripple pass: moves the pixels of a 640x480 screen region that a mask marks, each by a
// small offset that follows two sine waves over x and y and drifts with the play clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/SimdLevel.h"

namespace tb {

class SurfaceImage;

// Which pixels of a 640x480 ripple mask picture are set (not 0), one bit each: taken once when
// the picture is known (the stage's background), so that a frame reads 40 KB instead of the
// picture's 600 KB.
class RippleMask {
public:
    static constexpr int kWordsPerRow = 40; // 16 pixels a word, bit i of word k is column 16k + i

    // Takes the top-left 640x480 of the picture; an empty mask (IsEmpty) when the picture is
    // smaller.
    void Build(const SurfaceImage& picture);
    bool IsEmpty() const { return m_bits.empty(); }
    bool Test(int x, int y) const { return (RowBits(y)[x >> 4] >> (x & 15)) & 1; }
    const uint16_t* RowBits(int y) const { return m_bits.data() + size_t(y) * kWordsPerRow; }
    // Whether any pixel of row y is set.
    bool RowSet(int y) const { return m_rowSet[size_t(y)] != 0; }

private:
    std::vector<uint16_t> m_bits;
    std::vector<uint8_t> m_rowSet;
};

class RipplePass {
public:
    // The source offset of screen pixel (x, y) at a play clock (seconds), each in -4..4.
    static void Offset(float clock, int x, int y, int& dx, int& dy);

    // Redraws the top-left 640x480 of `screen` (w x h pixels, rows of w): every pixel whose mask
    // bit is set takes the pixel of the unchanged screen at its offset, clamped to 640x480.
    // Nothing happens when the screen is smaller than 640x480 or the mask is empty. Call once per
    // frame after everything below the ripple layer is drawn.
    void Apply(uint16_t* screen, int w, int h, const RippleMask& mask, float clock) {
        Apply(screen, w, h, mask, clock, ActiveSimdLevel());
    }
    // The same with the code of one level (lowered to what the processor runs). Every level gives
    // the same pixels.
    void Apply(uint16_t* screen, int w, int h, const RippleMask& mask, float clock, SimdLevel level);
    // Frees the buffers kept between frames.
    void Release();

private:
    void ApplyPlain(uint16_t* screen, int w, const RippleMask& mask, int p0);
    void ApplyRows(uint16_t* screen, int w, const RippleMask& mask, int p0, SimdLevel level);

    std::vector<uint16_t> m_scratch;         // plain: a copy of the whole screen
    std::vector<uint16_t> m_held;            // vector: redrawn rows not yet written back
    std::vector<int16_t> m_colSin, m_colCos; // vector: the tables at each column's phase
    std::vector<int16_t> m_pairs;            // AVX2: the same, laid out for its gathers
};

} // namespace tb
