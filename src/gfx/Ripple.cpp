#include "gfx/Ripple.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/RippleRows.h"
#include "gfx/Surface.h"

namespace tb {
namespace {

constexpr int kWidth = kRippleWidth, kHeight = kRippleHeight;
// The vector passes hold each redrawn row back until no later row reads it: row y - 5 is written
// back while row y is redrawn (row y reads rows y - 4 .. y + 4).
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

#if defined(__SSE2__)
// The row by SSE2: offsets as vectors, reads one by one. Where the mask is 0 both offsets are
// 0, so the pixel reads itself.
void RowSse2(const RippleRow& job) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rowCos = _mm_set1_epi16(short(job.rowCos)), rowSin = _mm_set1_epi16(short(job.rowSin));
    // dy is kept inside -y .. 479 - y, dx inside -x .. 639 - x.
    const __m128i loY = _mm_set1_epi16(short(-job.y)), hiY = _mm_set1_epi16(short(kHeight - 1 - job.y));
    const __m128i step = _mm_set1_epi32(job.stride << 16 | 1); // pairs (dx, dy) -> dx + dy x stride
    __m128i loX = _mm_setr_epi16(0, -1, -2, -3, -4, -5, -6, -7);
    __m128i hiX = _mm_setr_epi16(639, 638, 637, 636, 635, 634, 633, 632);
    const __m128i eight = _mm_set1_epi16(8);
    alignas(16) int32_t rel[8];
    const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    for (int x = 0; x < kWidth; x += 8, loX = _mm_sub_epi16(loX, eight), hiX = _mm_sub_epi16(hiX, eight)) {
        const int byte = (job.mask[x >> 4] >> (x & 8)) & 0xFF;
        const __m128i still = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(short(byte)), bits), zero);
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
        if (job.held)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(job.heldTo + x),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.held + x)));
    }
}
#endif

} // namespace

void RipplePass::Offset(float clock, int x, int y, int& dx, int& dy) {
    RippleAt(Ripple(), RipplePhase(clock), x, y, dx, dy);
}

void RippleMask::Build(const SurfaceImage& picture) {
    m_bits.clear();
    m_rowSet.clear();
    if (picture.width < kWidth || picture.height < kHeight) return;
    m_bits.assign(size_t(kHeight) * kWordsPerRow, 0);
    m_rowSet.assign(kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        const uint16_t* p = picture.Row(y);
        uint16_t* bits = m_bits.data() + size_t(y) * kWordsPerRow;
        for (int x = 0; x < kWidth; ++x)
            if (p[x]) bits[x >> 4] = uint16_t(bits[x >> 4] | 1u << (x & 15));
        for (int k = 0; k < kWordsPerRow; ++k) m_rowSet[size_t(y)] |= bits[k] != 0;
    }
}

void RipplePass::Apply(uint16_t* screen, int w, int h, const RippleMask& mask, float clock, SimdLevel level) {
    if (!screen || w < kWidth || h < kHeight || mask.IsEmpty()) return;
    if (int(level) > int(CpuSimdLevel())) level = CpuSimdLevel();
    const int p0 = RipplePhase(clock);
    if (level == SimdLevel::Plain)
        ApplyPlain(screen, w, mask, p0);
    else
        ApplyRows(screen, w, mask, p0, level);
}

// The arithmetic as stated, pixel by pixel, over a copy of the whole screen.
void RipplePass::ApplyPlain(uint16_t* screen, int w, const RippleMask& mask, int p0) {
    m_scratch.assign(screen, screen + size_t(w) * size_t(kHeight));
    const RippleTables& t = Ripple();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!mask.Test(x, y)) continue;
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
// held back and written once row y+4 is done, when nothing reads row y any more (along with row
// y+5 where that is redrawn, else on their own).
void RipplePass::ApplyRows(uint16_t* screen, int w, const RippleMask& mask, int p0, SimdLevel level) {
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
    if (level == SimdLevel::Avx2) {
        m_pairs.resize(2 * kWidth);
        FillRipplePairs(m_colSin.data(), m_colCos.data(), m_pairs.data());
    }
    bool held[kHeldRows] = {};
    auto release = [&](int row) {
        if (!held[row % kHeldRows]) return;
        std::memcpy(screen + size_t(row) * size_t(w), m_held.data() + size_t(row % kHeldRows) * kWidth,
                    kWidth * sizeof(uint16_t));
        held[row % kHeldRows] = false;
    };
    RippleRow job;
    job.colSin = m_colSin.data();
    job.colCos = m_colCos.data();
    job.stride = w;
    job.pairs = m_pairs.data();
    for (int y = 0; y < kHeight; ++y) {
        const int i = (base + 6 * y) & 255;
        const int back = (y + kHeldRows - 5) % kHeldRows; // row y - 5's place
        job.mask = mask.RowBits(y);
        job.src = screen + size_t(y) * size_t(w);
        job.y = y;
        job.rowCos = t.c[i];
        job.rowSin = t.s[i];
        job.out = m_held.data() + size_t(y % kHeldRows) * kWidth;
        // A row without mask pixels stays as it is.
        held[y % kHeldRows] = mask.RowSet(y);
        job.held = nullptr;
        job.heldTo = nullptr;
        if (held[y % kHeldRows] && y >= 5 && held[back]) {
            job.held = m_held.data() + size_t(back) * kWidth;
            job.heldTo = screen + size_t(y - 5) * size_t(w);
            held[back] = false;
        }
        if (held[y % kHeldRows]) {
            const bool done = level == SimdLevel::Avx2 && RippleRowAvx2(job);
#if defined(__SSE2__)
            if (!done) RowSse2(job);
#else
            (void)done;
#endif
        }
        // Row y - 5 is read by no later row.
        if (y >= 5) release(y - 5);
    }
    for (int row = kHeight - 5; row < kHeight; ++row) release(row);
}

void RipplePass::Release() {
    std::vector<uint16_t>().swap(m_scratch);
    std::vector<uint16_t>().swap(m_held);
    std::vector<int16_t>().swap(m_colSin);
    std::vector<int16_t>().swap(m_colCos);
    std::vector<int16_t>().swap(m_pairs);
}

} // namespace tb
