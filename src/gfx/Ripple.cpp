#include "gfx/Ripple.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if TOBBLE_X86
#include <immintrin.h>
#endif

#include "gfx/Surface.h"

namespace tb {
namespace {

constexpr int kWidth = 640, kHeight = 480;
// The vector passes hold each redrawn row back until no later row reads it (4 rows further on).
constexpr int kHeldRows = 8;

// The ripple tables: S[i] = trunc(sin(i x 360 / 255 degrees) x 256) x 2, C the same with cos.
struct RippleTables {
    int s[256];
    int c[256];
    RippleTables() {
        for (int i = 0; i < 256; ++i) {
            const double a = double(i) * 360.0 / 255.0 * 3.14159265358979323846 / 180.0;
            s[i] = int(std::sin(a) * 256.0) * 2;
            c[i] = int(std::cos(a) * 256.0) * 2;
        }
    }
};

const RippleTables& Ripple() {
    static const RippleTables tables;
    return tables;
}

inline int RippleIndex(int a) { return (a >> 8) & 255; }

// The phases are integers in 1/256 steps; the sums are shifted back arithmetically.
inline void RippleAt(const RippleTables& t, int p0, int x, int y, int& dx, int& dy) {
    const int r = p0 + y * 6 * 256;
    const int f = p0 + x * 6 * 256;
    dx = (t.s[RippleIndex(f)] + t.c[RippleIndex(r)]) >> 8;
    dy = (t.c[RippleIndex(f)] + t.s[RippleIndex(r)]) >> 8;
}

int RipplePhase(float clock) { return int(clock * 90.0f * 256.0f); }

// One row of the vector passes (RowSse2 does columns x0 .. x1 - 1, a multiple of 8 apart). The phase steps are whole multiples of 256, so the table index of
// column x is ((p0 >> 8) + 6x) & 255: the per-column table values (colSin, colCos) are taken once
// per frame and a row adds its own pair (rowCos to dx, rowSin to dy). A source pixel is read
// relative to the pixel itself, dy x stride + dx; where the mask is 0 both are 0, so the pixel
// reads itself and the row needs no other test. The redrawn row goes to `out`; the screen is
// left as it is. Returns false (out untouched) when no mask pixel of the row is set.
struct RowJob {
    const int16_t* colSin;
    const int16_t* colCos;
    const uint16_t* mask; // row y of the mask
    const uint16_t* src;  // row y of the screen
    int stride;
    int y;
    int rowCos, rowSin;
    uint16_t* out;
};

#if defined(__SSE2__)
bool RowSse2(const RowJob& job, int x0, int x1) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rowCos = _mm_set1_epi16(short(job.rowCos)), rowSin = _mm_set1_epi16(short(job.rowSin));
    // dy is kept inside 0 .. 479 - y, dx inside -x .. 639 - x.
    const __m128i loY = _mm_set1_epi16(short(-job.y)), hiY = _mm_set1_epi16(short(kHeight - 1 - job.y));
    const __m128i step = _mm_set1_epi32(job.stride << 16 | 1); // pairs (dx, dy) -> dx + dy x stride
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    __m128i loX = _mm_sub_epi16(_mm_set1_epi16(short(-x0)), lanes);
    __m128i hiX = _mm_sub_epi16(_mm_set1_epi16(short(kWidth - 1 - x0)), lanes);
    const __m128i eight = _mm_set1_epi16(8);
    __m128i any = zero;
    alignas(16) int32_t rel[8];
    for (int x = x0; x < x1; x += 8, loX = _mm_sub_epi16(loX, eight), hiX = _mm_sub_epi16(hiX, eight)) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.mask + x));
        any = _mm_or_si128(any, m);
        const __m128i still = _mm_cmpeq_epi16(m, zero);
        const __m128i cs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.colSin + x));
        const __m128i cc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.colCos + x));
        __m128i dx = _mm_srai_epi16(_mm_add_epi16(cs, rowCos), 8);
        __m128i dy = _mm_srai_epi16(_mm_add_epi16(cc, rowSin), 8);
        dx = _mm_andnot_si128(still, _mm_min_epi16(_mm_max_epi16(dx, loX), hiX));
        dy = _mm_andnot_si128(still, _mm_min_epi16(_mm_max_epi16(dy, loY), hiY));
        _mm_store_si128(reinterpret_cast<__m128i*>(rel), _mm_madd_epi16(_mm_unpacklo_epi16(dx, dy), step));
        _mm_store_si128(reinterpret_cast<__m128i*>(rel + 4), _mm_madd_epi16(_mm_unpackhi_epi16(dx, dy), step));
        const uint16_t* s = job.src + x;
        uint16_t* o = job.out + x;
        for (int i = 0; i < 8; ++i) o[i] = s[i + rel[i]];
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xFFFF;
}
#endif

#if TOBBLE_X86
// The per-frame column table of the AVX2 rows: for each group of 16 columns, two vectors of
// (column sine + 256 x place in the group, column cosine) pairs, the first for the even places and
// the second for the odd ones. A row adds its (rowCos, rowSin) pair and shifts: that gives
// (dx + place, dy), from which one multiply-add per vector makes the read offsets relative to the
// group's first pixel. Even and odd places come back from the two gathers in the two halves of
// each 32-bit lane, which is the screen's order.
void FillPairs(const int16_t* colSin, const int16_t* colCos, int16_t* pairs) {
    for (int x0 = 0; x0 < kWidth; x0 += 16)
        for (int k = 0; k < 16; ++k) {
            const int x = x0 + k;
            int16_t* p = pairs + 2 * x0 + (k & 1) * 16 + (k >> 1) * 2;
            p[0] = int16_t(colSin[x] + 256 * k);
            p[1] = colCos[x];
        }
}

// Columns 16 .. 623 of a row whose source rows all lie on the screen (4 <= y <= 475): no read
// needs clamping there. The gather reads 4 bytes for each 2-byte pixel (the high half is dropped),
// which stays inside the screen because row y + 4 is never the last row.
TOBBLE_AVX2_FN bool RowAvx2(const RowJob& job, const int16_t* pairs) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i row = _mm256_set1_epi32(int(uint32_t(uint16_t(job.rowSin)) << 16 | uint16_t(job.rowCos)));
    const __m256i step = _mm256_set1_epi32(job.stride << 16 | 1);
    __m256i any = zero;
    for (int x = 16; x < kWidth - 16; x += 16) {
        const __m256i* pv = reinterpret_cast<const __m256i*>(pairs + 2 * x);
        const __m256i even = _mm256_srai_epi16(_mm256_add_epi16(_mm256_loadu_si256(pv), row), 8);
        const __m256i odd = _mm256_srai_epi16(_mm256_add_epi16(_mm256_loadu_si256(pv + 1), row), 8);
        const int* base = reinterpret_cast<const int*>(job.src + x);
        const __m256i ge = _mm256_i32gather_epi32(base, _mm256_madd_epi16(even, step), 2);
        const __m256i go = _mm256_i32gather_epi32(base, _mm256_madd_epi16(odd, step), 2);
        const __m256i moved = _mm256_blend_epi16(ge, _mm256_slli_epi32(go, 16), 0xAA);
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.mask + x));
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.src + x));
        any = _mm256_or_si256(any, m);
        const __m256i out = _mm256_blendv_epi8(moved, own, _mm256_cmpeq_epi16(m, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(job.out + x), out);
    }
    return !_mm256_testz_si256(any, any);
}
#endif

} // namespace

void RipplePass::Offset(float clock, int x, int y, int& dx, int& dy) {
    RippleAt(Ripple(), RipplePhase(clock), x, y, dx, dy);
}

void RipplePass::Apply(uint16_t* screen, int w, int h, const SurfaceImage& mask, float clock, SimdLevel level) {
    if (!screen || w < kWidth || h < kHeight || mask.width < kWidth || mask.height < kHeight) return;
    if (int(level) > int(CpuSimdLevel())) level = CpuSimdLevel();
    const int p0 = RipplePhase(clock);
    if (level == SimdLevel::Plain)
        ApplyPlain(screen, w, mask, p0);
    else
        ApplyRows(screen, w, mask, p0, level);
}

// The arithmetic as stated, pixel by pixel, over a copy of the whole screen.
void RipplePass::ApplyPlain(uint16_t* screen, int w, const SurfaceImage& mask, int p0) {
    m_scratch.assign(screen, screen + size_t(w) * size_t(kHeight));
    const RippleTables& t = Ripple();
    for (int y = 0; y < kHeight; ++y) {
        const uint16_t* m = mask.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            if (!m[x]) continue;
            int dx = 0, dy = 0;
            RippleAt(t, p0, x, y, dx, dy);
            int sx = x + dx;
            int sy = y + dy;
            sx = sx < 0 ? 0 : sx > kWidth - 1 ? kWidth - 1 : sx;
            sy = sy < 0 ? 0 : sy > kHeight - 1 ? kHeight - 1 : sy;
            screen[size_t(y) * size_t(w) + size_t(x)] = m_scratch[size_t(sy) * size_t(w) + size_t(sx)];
        }
    }
}

// Row by row, reading the screen itself: row y reads rows y-4 .. y+4, so its redrawn pixels are
// held back and written once row y+4 is done, when nothing reads row y any more.
void RipplePass::ApplyRows(uint16_t* screen, int w, const SurfaceImage& mask, int p0, SimdLevel level) {
    const RippleTables& t = Ripple();
    m_held.resize(size_t(kHeldRows) * kWidth);
    m_colSin.resize(kWidth);
    m_colCos.resize(kWidth);
    const int base = p0 >> 8;
    for (int x = 0; x < kWidth; ++x) {
        const int i = (base + 6 * x) & 255;
        m_colSin[size_t(x)] = int16_t(t.s[i]);
        m_colCos[size_t(x)] = int16_t(t.c[i]);
    }
#if TOBBLE_X86
    if (level == SimdLevel::Avx2) {
        m_pairs.resize(2 * kWidth);
        FillPairs(m_colSin.data(), m_colCos.data(), m_pairs.data());
    }
#endif
    bool held[kHeldRows] = {};
    auto release = [&](int row) {
        if (!held[row % kHeldRows]) return;
        std::memcpy(screen + size_t(row) * size_t(w), m_held.data() + size_t(row % kHeldRows) * kWidth,
                    kWidth * sizeof(uint16_t));
        held[row % kHeldRows] = false;
    };
    RowJob job{m_colSin.data(), m_colCos.data(), nullptr, nullptr, w, 0, 0, 0, nullptr};
    for (int y = 0; y < kHeight; ++y) {
        const int i = (base + 6 * y) & 255;
        job.mask = mask.Row(y);
        job.src = screen + size_t(y) * size_t(w);
        job.y = y;
        job.rowCos = t.c[i];
        job.rowSin = t.s[i];
        job.out = m_held.data() + size_t(y % kHeldRows) * kWidth;
        bool any = false;
#if TOBBLE_X86
        // The rows near the top and bottom clamp their reads and stay off the gather, which must
        // not read past the screen's last pixel.
        if (level == SimdLevel::Avx2 && y >= 4 && y < kHeight - 4) {
            // All three parts run: each writes its columns of the held row.
            const bool left = RowSse2(job, 0, 16);
            const bool middle = RowAvx2(job, m_pairs.data());
            const bool right = RowSse2(job, kWidth - 16, kWidth);
            any = left || middle || right;
        } else
#endif
#if defined(__SSE2__)
            any = RowSse2(job, 0, kWidth);
#endif
        held[y % kHeldRows] = any;
        if (y >= 4) release(y - 4);
    }
    for (int row = kHeight - 4; row < kHeight; ++row) release(row);
    (void)level;
}

void RipplePass::Release() {
    std::vector<uint16_t>().swap(m_scratch);
    std::vector<uint16_t>().swap(m_held);
    std::vector<int16_t>().swap(m_colSin);
    std::vector<int16_t>().swap(m_colCos);
    std::vector<int16_t>().swap(m_pairs);
}

} // namespace tb
