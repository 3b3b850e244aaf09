// The AVX2 instance of the shared smooth code. This file alone is compiled with -mavx2 (see the
// root CMakeLists.txt) and is only called when the processor has AVX2; it includes nothing but
// the shared code and the intrinsics, so no inline function built for AVX2 can be shared with
// the rest of the program.
#include "gfx/SmoothStrips.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace tb {
namespace {

// The vector operations of the shared smooth code on 16 lanes of AVX2 (in-lane unpacking and
// packing put the lanes back in their places).
struct V256 {
    using T = __m256i;
    using Shift = __m128i;
    static constexpr int kLanes = 16;
    static T Zero() { return _mm256_setzero_si256(); }
    static T Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static T Set16(int16_t v) { return _mm256_set1_epi16(v); }
    static T Set32(int v) { return _mm256_set1_epi32(v); }
    static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
    // Lanes moved up by one across the halves, the first lane kept.
    static T WithLeft(T v) {
        const __m256i shifted = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 14);
        return _mm256_or_si256(shifted, _mm256_and_si256(v, _mm256_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)));
    }
    static __m128i LevelBytes(__m128i bytes) {
        return _mm_and_si128(_mm_min_epu8(bytes, _mm_set1_epi8(64)), _mm_set1_epi8(63));
    }
    static T LoadLevels(const uint8_t* p) {
        return _mm256_cvtepu8_epi16(LevelBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    }
    static T LoadLevelsWithLeft(const uint8_t* p) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm256_cvtepu8_epi16(LevelBytes(_mm_or_si128(_mm_slli_si128(b, 1), _mm_and_si128(b, _mm_cvtsi32_si128(0xFF)))));
    }
    static T UnpackLo(T a, T b) { return _mm256_unpacklo_epi16(a, b); }
    static T UnpackHi(T a, T b) { return _mm256_unpackhi_epi16(a, b); }
    static T Srli16(T v, int n) { return _mm256_srli_epi16(v, n); }
    static T Slli16(T v, int n) { return _mm256_slli_epi16(v, n); }
    static T And(T a, T b) { return _mm256_and_si256(a, b); }
    static T Or(T a, T b) { return _mm256_or_si256(a, b); }
    static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
    static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T Add32(T a, T b) { return _mm256_add_epi32(a, b); }
    static T Min16(T a, T b) { return _mm256_min_epi16(a, b); }
    static T CmpGt16(T a, T b) { return _mm256_cmpgt_epi16(a, b); }
    static T CmpEq16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    static T Madd(T a, T b) { return _mm256_madd_epi16(a, b); }
    static T Packs32(T a, T b) { return _mm256_packs_epi32(a, b); }
    static T Sra32(T v, Shift n) { return _mm256_sra_epi32(v, n); }
    static T Mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    // T[k][v] = (v x k + 32) >> 6 as one rounding multiply: (v x 512k + 2^14) >> 15. Exact for the
    // factors a blend uses (k = 1..63; a lane that is not drawn may hold anything).
    static T ScaleFactor(T level) { return _mm256_slli_epi16(level, 9); }
    static T Scale(T v, T k) { return _mm256_mulhrs_epi16(v, k); }
    static T Select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
    static bool IsZero(T v) { return _mm256_testz_si256(v, v) != 0; }
};

} // namespace

int SmoothStripsAvx2(const SmoothParams& p, const SmoothJob& job, int x0, int x1) {
    smooth::Strips<V256>(p, job, x0, x1);
    return x1;
}

} // namespace tb
#else
namespace tb {
int SmoothStripsAvx2(const SmoothParams&, const SmoothJob&, int x0, int) { return x0; }
} // namespace tb
#endif
