// The ripple row by AVX2 gathers. Compiled with -mavx2 (root CMakeLists.txt), called only on a
// processor that has AVX2.
#include "gfx/RippleRows.h"

namespace tb {

// For each group of 16 columns, two vectors of (column sine + 256 x place in the group, column
// cosine) pairs, the first for the even places and the second for the odd ones. A row adds its
// (rowCos, rowSin) pair and shifts: that gives (dx + place, dy), from which one multiply-add per
// vector makes the read offsets relative to the group's first pixel. Even and odd places come back
// from the two gathers in the two halves of each 32-bit lane, which is the screen's order.
void FillRipplePairs(const int16_t* colSin, const int16_t* colCos, int16_t* pairs) {
    for (int x0 = 0; x0 < kRippleWidth; x0 += 16)
        for (int k = 0; k < 16; ++k) {
            const int x = x0 + k;
            int16_t* p = pairs + 2 * x0 + (k & 1) * 16 + (k >> 1) * 2;
            p[0] = int16_t(colSin[x] + 256 * k);
            p[1] = colCos[x];
        }
}

} // namespace tb

#if defined(__AVX2__)
#include <immintrin.h>

namespace tb {
namespace {

// Sixteen pixels at column x. Clamp keeps the reads on the 640 x 480 screen (lo and hi bound the
// (dx + place, dy) pairs). The gather reads 4 bytes for each 2-byte pixel: HighHalf reads each
// pixel as the high half of the word that starts one pixel earlier, so that rows near the bottom
// never read past the screen's last pixel and rows near the top never before its first.
// Full: every mask bit of the group is known to be set. Held: the row has a held row to write
// back (RippleRow::held). Both are decided once per row, so the inside loop carries no test of
// its own for them.
template <bool Clamp, bool HighHalf, bool Full = false, bool Held = true>
inline void Group16(const RippleRow& job, int x, __m256i row, __m256i step, __m256i lo, __m256i hi) {
    const __m256i* pv = reinterpret_cast<const __m256i*>(job.pairs + 2 * x);
    __m256i even = _mm256_srai_epi16(_mm256_add_epi16(_mm256_loadu_si256(pv), row), 8);
    __m256i odd = _mm256_srai_epi16(_mm256_add_epi16(_mm256_loadu_si256(pv + 1), row), 8);
    if (Clamp) {
        even = _mm256_min_epi16(_mm256_max_epi16(even, lo), hi);
        odd = _mm256_min_epi16(_mm256_max_epi16(odd, lo), hi);
    }
    __m256i moved;
    if (HighHalf) {
        const int* base = reinterpret_cast<const int*>(job.src + x - 1);
        const __m256i ge = _mm256_i32gather_epi32(base, _mm256_madd_epi16(even, step), 2);
        const __m256i go = _mm256_i32gather_epi32(base, _mm256_madd_epi16(odd, step), 2);
        moved = _mm256_blend_epi16(_mm256_srli_epi32(ge, 16), go, 0xAA);
    } else {
        const int* base = reinterpret_cast<const int*>(job.src + x);
        const __m256i ge = _mm256_i32gather_epi32(base, _mm256_madd_epi16(even, step), 2);
        const __m256i go = _mm256_i32gather_epi32(base, _mm256_madd_epi16(odd, step), 2);
        moved = _mm256_blend_epi16(ge, _mm256_slli_epi32(go, 16), 0xAA);
    }
    const uint16_t word = Full ? 0xFFFF : job.mask[x >> 4];
    if (word != 0xFFFF) {
        // Pixels whose mask bit is clear keep their own value.
        const __m256i bits = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, -32768);
        const __m256i m = _mm256_and_si256(_mm256_set1_epi16(int16_t(word)), bits);
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.src + x));
        moved = _mm256_blendv_epi8(moved, own, _mm256_cmpeq_epi16(m, _mm256_setzero_si256()));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(job.out + x), moved);
    if (Held && job.held)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(job.heldTo + x),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.held + x)));
}

// A bound for the (dx + place, dy) pairs; 32767 and -32768 leave a coordinate free.
inline __m256i PairBound(int dx, int dy) {
    return _mm256_set1_epi32(int(uint32_t(uint16_t(int16_t(dy))) << 16 | uint16_t(int16_t(dx))));
}

// Columns 16 .. 623 of a row at least 4 rows from the top and bottom: no clamping.
template <bool HighHalf, bool Full, bool Held>
void Inside(const RippleRow& job, __m256i row, __m256i step) {
    const __m256i none = _mm256_setzero_si256();
#pragma GCC unroll 2
    for (int x = 16; x < kRippleWidth - 16; x += 16) Group16<false, HighHalf, Full, Held>(job, x, row, step, none, none);
}

template <bool HighHalf>
void Row(const RippleRow& job) {
    const __m256i row = _mm256_set1_epi32(int(uint32_t(uint16_t(job.rowSin)) << 16 | uint16_t(job.rowCos)));
    const __m256i step = _mm256_set1_epi32(job.stride << 16 | 1);
    const int last = kRippleWidth - 16;
    if (job.y < 4 || job.y >= kRippleHeight - 4) {
        const int dyLo = -job.y, dyHi = kRippleHeight - 1 - job.y;
        for (int x = 0; x <= last; x += 16)
            Group16<true, HighHalf>(job, x, row, step, PairBound(-x, dyLo), PairBound(kRippleWidth - 1 - x, dyHi));
        return;
    }
    Group16<true, HighHalf>(job, 0, row, step, PairBound(0, -32768), PairBound(32767, 32767));
    unsigned inside = 0xFFFF;
    for (int k = 1; k < kRippleWidth / 16 - 1; ++k) inside &= job.mask[k];
    if (inside == 0xFFFF)
        job.held ? Inside<HighHalf, true, true>(job, row, step) : Inside<HighHalf, true, false>(job, row, step);
    else
        job.held ? Inside<HighHalf, false, true>(job, row, step) : Inside<HighHalf, false, false>(job, row, step);
    Group16<true, HighHalf>(job, last, row, step, PairBound(-32768, -32768), PairBound(15, 32767));
}

} // namespace

bool RippleRowAvx2(const RippleRow& row) {
    // A local copy: the stores into the row cannot be taken for changes of its fields.
    const RippleRow job = row;
    if (job.y < kRippleHeight / 2)
        Row<false>(job);
    else
        Row<true>(job);
    return true;
}

} // namespace tb
#else
namespace tb {
bool RippleRowAvx2(const RippleRow&) { return false; }
} // namespace tb
#endif
