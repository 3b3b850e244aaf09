#include "gfx/BlitRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tb {
namespace {

// The smooth blit's pixel as stated: bilinear colour and level from the four neighbours (lx is
// the left neighbour's column), then copied at level 63 or blended below it.
inline void SmoothPixel(const SmoothParams& p, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
                        const uint8_t* mapCur, uint16_t* dst, int i, int lx) {
    const uint16_t p11 = cur[i];
    if (p.keyed && p11 == p.key) return;
    int a;
    if (mapCur) {
        const int m00 = MapLevel(mapUp[lx]), m10 = MapLevel(mapUp[i]), m01 = MapLevel(mapCur[lx]), m11 = MapLevel(mapCur[i]);
        if ((m00 | m10 | m01 | m11) == 0) return;
        const int m = (m00 * p.w00 + m10 * p.w10 + m01 * p.w01 + m11 * p.w11) >> 15;
        a = (m * p.op) >> 8;
    } else {
        a = p.flatLevel;
    }
    if (a <= 0 || a >= 64) return;
    const uint16_t p00 = up[lx], p10 = up[i], p01 = cur[lx];
    const int r = ((p00 >> 11) * p.w00 + (p10 >> 11) * p.w10 + (p01 >> 11) * p.w01 + (p11 >> 11) * p.w11) >> 15;
    const int g = (((p00 >> 5) & 0x3F) * p.w00 + ((p10 >> 5) & 0x3F) * p.w10 + ((p01 >> 5) & 0x3F) * p.w01 +
                   ((p11 >> 5) & 0x3F) * p.w11) >> 15;
    const int b = ((p00 & 0x1F) * p.w00 + (p10 & 0x1F) * p.w10 + (p01 & 0x1F) * p.w01 + (p11 & 0x1F) * p.w11) >> 15;
    const uint16_t filtered = uint16_t((r << 11) | (g << 5) | b);
    dst[i] = a == 63 ? filtered : BlendPixel(filtered, dst[i], a);
}

// Columns x0 .. x1-1 of every row, pixel by pixel.
void SmoothColumnsPlain(const SmoothParams& p, const SmoothJob& job, int x0, int x1) {
    for (int j = 0; j < job.height; ++j) {
        const size_t cur = size_t(j) * size_t(job.srcStride);
        const size_t up = j > 0 || !job.topEdge ? cur - size_t(job.srcStride) : cur;
        const uint8_t* mapUp = job.map ? job.map + up : nullptr;
        const uint8_t* mapCur = job.map ? job.map + cur : nullptr;
        uint16_t* dst = job.dst + size_t(j) * size_t(job.dstStride);
        for (int i = x0; i < x1; ++i)
            SmoothPixel(p, job.src + up, job.src + cur, mapUp, mapCur, dst, i, i == 0 && job.leftEdge ? 0 : i - 1);
    }
}

#if defined(__SSE2__)
// The vector operations of the shared smooth code on 8 lanes of SSE2.
struct V128 {
    using T = __m128i;
    using Shift = __m128i;
    static constexpr int kLanes = 8;
    static T Zero() { return _mm_setzero_si128(); }
    static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static T Set16(int16_t v) { return _mm_set1_epi16(v); }
    static T Set32(int v) { return _mm_set1_epi32(v); }
    static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
    // Lanes moved up by one, the first lane kept: each lane's left neighbour, the first its own.
    static T WithLeft(T v) {
        return _mm_or_si128(_mm_slli_si128(v, 2), _mm_and_si128(v, _mm_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0)));
    }
    // Map bytes as 16-bit levels; bytes above 63 count as 0.
    static T Levels(__m128i bytes) {
        const __m128i v = _mm_and_si128(_mm_min_epu8(bytes, _mm_set1_epi8(64)), _mm_set1_epi8(63));
        return _mm_unpacklo_epi8(v, _mm_setzero_si128());
    }
    static T LoadLevels(const uint8_t* p) { return Levels(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))); }
    static T LoadLevelsWithLeft(const uint8_t* p) {
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        return Levels(_mm_or_si128(_mm_slli_si128(b, 1), _mm_and_si128(b, _mm_cvtsi32_si128(0xFF))));
    }
    static T UnpackLo(T a, T b) { return _mm_unpacklo_epi16(a, b); }
    static T UnpackHi(T a, T b) { return _mm_unpackhi_epi16(a, b); }
    static T Srli16(T v, int n) { return _mm_srli_epi16(v, n); }
    static T Slli16(T v, int n) { return _mm_slli_epi16(v, n); }
    static T And(T a, T b) { return _mm_and_si128(a, b); }
    static T Or(T a, T b) { return _mm_or_si128(a, b); }
    static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
    static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    static T Add32(T a, T b) { return _mm_add_epi32(a, b); }
    static T Min16(T a, T b) { return _mm_min_epi16(a, b); }
    static T CmpGt16(T a, T b) { return _mm_cmpgt_epi16(a, b); }
    static T CmpEq16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    static T Madd(T a, T b) { return _mm_madd_epi16(a, b); }
    static T Packs32(T a, T b) { return _mm_packs_epi32(a, b); }
    static T Sra32(T v, Shift n) { return _mm_sra_epi32(v, n); }
    static T Mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    // T[k][v] = (v x k + 32) >> 6, with k as ScaleFactor gives it.
    static T ScaleFactor(T level) { return level; }
    static T Scale(T v, T k) { return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, k), _mm_set1_epi16(32)), 6); }
    static T Select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    static bool IsZero(T v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF; }
};
#endif

} // namespace

void SmoothBlit(const SmoothParams& p, const SmoothJob& job, SimdLevel level) {
    if (job.width <= 0 || job.height <= 0) return;
    if (int(level) > int(CpuSimdLevel())) level = CpuSimdLevel();
    // The vector code takes weights of 0..32767, or one of 32768 with the rest 0, and levels that
    // fit 16 bits (an opacity of at most 4); anything else is left to the plain code.
    const int w[4] = {p.w00, p.w10, p.w01, p.w11};
    int big = 0, sum = 0;
    bool inRange = true;
    for (int v : w) {
        inRange = inRange && v >= 0 && v <= 32768;
        big += v == 32768;
        sum += v;
    }
    const bool fits = inRange && (big == 0 || sum == 32768) && (!job.map || (p.op >= 0 && p.op <= 1024));
    int x = 0;
    if (level != SimdLevel::Plain && fits) {
        if (level == SimdLevel::Avx2) x = SmoothStripsAvx2(p, job, 0, job.width & ~15);
#if defined(__SSE2__)
        const int end = x + ((job.width - x) & ~7);
        smooth::Strips<V128>(p, job, x, end);
        x = end;
#endif
    }
    SmoothColumnsPlain(p, job, x, job.width);
}

} // namespace tb
