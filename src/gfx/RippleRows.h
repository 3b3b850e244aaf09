// One row of the ripple pass's vector code, shared by Ripple.cpp (SSE2) and RippleAvx2.cpp (built
// with -mavx2 and only called on a processor that has AVX2). Includes nothing but <cstdint>, so no
// inline code built for AVX2 can be shared with the rest of the program.
#pragma once

#include <cstdint>

namespace tb {

constexpr int kRippleWidth = 640, kRippleHeight = 480;

// Row y of the pass. The phase steps are whole multiples of 256, so the table index of column x
// is ((p0 >> 8) + 6x) & 255: the per-column table values (colSin, colCos) are taken once per frame
// and the row adds its own pair (rowCos to dx, rowSin to dy). Pixels whose mask bit is set take
// the screen's pixel at (x + dx, y + dy), clamped to the 640 x 480 screen; the others keep their
// own. The redrawn row goes to `out`; the screen itself is only read.
struct RippleRow {
    const int16_t* colSin = nullptr;
    const int16_t* colCos = nullptr;
    const uint16_t* mask = nullptr; // row y of the mask, one bit a pixel (see RippleMask)
    const uint16_t* src = nullptr;  // row y of the screen
    int stride = 0;                 // pixels per screen row
    int y = 0;
    int rowCos = 0, rowSin = 0;
    uint16_t* out = nullptr;
    // When set, a row finished earlier and read by no row from this one on: copied from `held` to
    // `heldTo` alongside, so that the copy shares the row's loop instead of a pass of its own.
    const uint16_t* held = nullptr;
    uint16_t* heldTo = nullptr;
    // AVX2 only: the column table laid out for its gathers (see RippleAvx2.cpp).
    const int16_t* pairs = nullptr;
    // AVX-512 only: the smallest and largest colCos of the frame.
    int cosMin = 0, cosMax = 0;
};

// The AVX2 table of RippleRow::pairs (2 x 640 entries) from the column tables.
void FillRipplePairs(const int16_t* colSin, const int16_t* colCos, int16_t* pairs);

// The row by the AVX2 code; false (nothing done) in a build without it.
bool RippleRowAvx2(const RippleRow& row);

} // namespace tb
