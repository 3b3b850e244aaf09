#include "gfx/BlitRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if TOBBLE_X86
#include <immintrin.h>
#endif

namespace tb {
namespace {

// The smooth blit's pixel as stated: bilinear colour and level from the four neighbours, then
// copied at level 63 or blended below it.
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

void SmoothRowPlain(const SmoothParams& p, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
                    const uint8_t* mapCur, uint16_t* dst, int from, int count, bool firstIsEdge) {
    for (int i = from; i < count; ++i) SmoothPixel(p, up, cur, mapUp, mapCur, dst, i, i == 0 && firstIsEdge ? 0 : i - 1);
}

// The vector versions work on the four neighbours as 16-bit lanes and take each weighted sum with
// multiply-adds of (neighbour, neighbour) pairs against (weight, weight) pairs into 32-bit lanes.
// A weight of 32768 does not fit a signed 16-bit lane; it only occurs when the other three are 0,
// and then all four are halved and the sum shifted by 14 instead of 15, which is the same value.
struct SmoothVec {
    int top, bottom; // (w00, w10) and (w01, w11) as 16-bit pairs in one 32-bit word
    int shift;
};

SmoothVec MakeSmoothVec(const SmoothParams& p) {
    int w[4] = {p.w00, p.w10, p.w01, p.w11};
    int shift = 15;
    if (w[0] > 32767 || w[1] > 32767 || w[2] > 32767 || w[3] > 32767) {
        for (int& v : w) v >>= 1;
        shift = 14;
    }
    return {int(uint32_t(w[1]) << 16 | uint32_t(w[0])), int(uint32_t(w[3]) << 16 | uint32_t(w[2])), shift};
}

#if defined(__SSE2__)
struct Sse2Consts {
    __m128i top, bottom, shift, op, flat, key;
    bool keyed, map, scaleLevel;
};

// Weighted sum of four neighbour vectors (8 lanes of 16 bits each), shifted down.
inline __m128i Bilinear(const Sse2Consts& k, __m128i ul, __m128i u, __m128i l, __m128i c) {
    const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(ul, u), k.top),
                                     _mm_madd_epi16(_mm_unpacklo_epi16(l, c), k.bottom));
    const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(ul, u), k.top),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(l, c), k.bottom));
    return _mm_packs_epi32(_mm_sra_epi32(lo, k.shift), _mm_sra_epi32(hi, k.shift));
}

// T[k][v] = (v x k + 32) >> 6 on 16-bit lanes.
inline __m128i Scale(__m128i v, __m128i k) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, k), _mm_set1_epi16(32)), 6);
}

// Eight map bytes as 16-bit levels (above 63 counts as 0).
inline __m128i Levels8(__m128i bytes) {
    const __m128i v = _mm_and_si128(_mm_min_epu8(bytes, _mm_set1_epi8(64)), _mm_set1_epi8(63));
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}

// Eight pixels at dst. Edge: the first lane's left neighbour is the lane itself (nothing at -1
// is read).
template <bool Edge>
inline void Smooth8(const Sse2Consts& k, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
                    const uint8_t* mapCur, uint16_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i first = _mm_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0);
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cur));
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up));
    __m128i l, ul;
    if (Edge) {
        l = _mm_or_si128(_mm_slli_si128(c, 2), _mm_and_si128(c, first));
        ul = _mm_or_si128(_mm_slli_si128(u, 2), _mm_and_si128(u, first));
    } else {
        l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cur - 1));
        ul = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up - 1));
    }
    __m128i level = k.flat;
    if (k.map) {
        const __m128i mc8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mapCur));
        const __m128i mu8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mapUp));
        __m128i ml8, mul8;
        if (Edge) {
            const __m128i firstByte = _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            ml8 = _mm_or_si128(_mm_slli_si128(mc8, 1), _mm_and_si128(mc8, firstByte));
            mul8 = _mm_or_si128(_mm_slli_si128(mu8, 1), _mm_and_si128(mu8, firstByte));
        } else {
            ml8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mapCur - 1));
            mul8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mapUp - 1));
        }
        const __m128i mc = Levels8(mc8), mu = Levels8(mu8), ml = Levels8(ml8), mul = Levels8(mul8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(_mm_or_si128(mc, mu), _mm_or_si128(ml, mul)), zero)) == 0xFFFF)
            return;
        level = Bilinear(k, mul, mu, ml, mc);
        if (k.scaleLevel) level = _mm_srli_epi16(_mm_mullo_epi16(level, k.op), 8);
    }
    __m128i draw = _mm_and_si128(_mm_cmpgt_epi16(level, zero), _mm_cmplt_epi16(level, _mm_set1_epi16(64)));
    if (k.keyed) draw = _mm_andnot_si128(_mm_cmpeq_epi16(c, k.key), draw);
    if (_mm_movemask_epi8(draw) == 0) return;

    const __m128i m5 = _mm_set1_epi16(0x1F), m6 = _mm_set1_epi16(0x3F);
    const __m128i r = Bilinear(k, _mm_srli_epi16(ul, 11), _mm_srli_epi16(u, 11), _mm_srli_epi16(l, 11), _mm_srli_epi16(c, 11));
    const __m128i g = Bilinear(k, _mm_and_si128(_mm_srli_epi16(ul, 5), m6), _mm_and_si128(_mm_srli_epi16(u, 5), m6),
                               _mm_and_si128(_mm_srli_epi16(l, 5), m6), _mm_and_si128(_mm_srli_epi16(c, 5), m6));
    const __m128i b = Bilinear(k, _mm_and_si128(ul, m5), _mm_and_si128(u, m5), _mm_and_si128(l, m5), _mm_and_si128(c, m5));
    const __m128i filtered = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);

    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(64), level);
    const __m128i br = _mm_min_epi16(_mm_add_epi16(Scale(r, level), Scale(_mm_srli_epi16(d, 11), na)), m5);
    const __m128i bg = _mm_min_epi16(_mm_add_epi16(Scale(g, level), Scale(_mm_and_si128(_mm_srli_epi16(d, 5), m6), na)), m6);
    const __m128i bb = _mm_min_epi16(_mm_add_epi16(Scale(b, level), Scale(_mm_and_si128(d, m5), na)), m5);
    const __m128i blended = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(br, 11), _mm_slli_epi16(bg, 5)), bb);
    const __m128i copy = _mm_cmpeq_epi16(level, _mm_set1_epi16(63));
    const __m128i out = _mm_or_si128(_mm_and_si128(copy, filtered), _mm_andnot_si128(copy, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(draw, out), _mm_andnot_si128(draw, d)));
}

Sse2Consts MakeSse2(const SmoothParams& p, bool map) {
    const SmoothVec v = MakeSmoothVec(p);
    Sse2Consts k;
    k.top = _mm_set1_epi32(v.top);
    k.bottom = _mm_set1_epi32(v.bottom);
    k.shift = _mm_cvtsi32_si128(v.shift);
    k.op = _mm_set1_epi16(short(p.op));
    // Without a map every lane has the flat level; levels outside 1..63 draw nothing.
    k.flat = _mm_set1_epi16(short(p.flatLevel < 0 ? 0 : p.flatLevel > 64 ? 64 : p.flatLevel));
    k.key = _mm_set1_epi16(short(p.key));
    k.keyed = p.keyed;
    k.map = map;
    k.scaleLevel = p.op != 256;
    return k;
}

// Pixels from..count-1 (from >= 1, or from = 0 with firstIsEdge handled by the caller).
void SmoothRowSse2(const Sse2Consts& k, const SmoothParams& p, const uint16_t* up, const uint16_t* cur,
                   const uint8_t* mapUp, const uint8_t* mapCur, uint16_t* dst, int from, int count, bool firstIsEdge) {
    int i = from;
    if (i == 0 && count >= 8) {
        if (firstIsEdge)
            Smooth8<true>(k, up, cur, mapUp, mapCur, dst);
        else
            Smooth8<false>(k, up, cur, mapUp, mapCur, dst);
        i = 8;
    }
    for (; i + 8 <= count; i += 8)
        Smooth8<false>(k, up + i, cur + i, mapUp ? mapUp + i : nullptr, mapCur ? mapCur + i : nullptr, dst + i);
    SmoothRowPlain(p, up, cur, mapUp, mapCur, dst, i, count, firstIsEdge);
}
#endif

#if TOBBLE_X86
struct Avx2Consts {
    __m256i top, bottom, op, flat, key;
    __m128i shift;
    bool keyed, map, scaleLevel;
};

TOBBLE_AVX2_FN inline __m256i Bilinear(const Avx2Consts& k, __m256i ul, __m256i u, __m256i l, __m256i c) {
    // In-lane unpacking and packing: the lanes come back in their places.
    const __m256i lo = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(ul, u), k.top),
                                        _mm256_madd_epi16(_mm256_unpacklo_epi16(l, c), k.bottom));
    const __m256i hi = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(ul, u), k.top),
                                        _mm256_madd_epi16(_mm256_unpackhi_epi16(l, c), k.bottom));
    return _mm256_packs_epi32(_mm256_sra_epi32(lo, k.shift), _mm256_sra_epi32(hi, k.shift));
}

TOBBLE_AVX2_FN inline __m256i Scale(__m256i v, __m256i k) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, k), _mm256_set1_epi16(32)), 6);
}

TOBBLE_AVX2_FN inline __m256i Levels16(__m128i bytes) {
    return _mm256_cvtepu8_epi16(_mm_and_si128(_mm_min_epu8(bytes, _mm_set1_epi8(64)), _mm_set1_epi8(63)));
}

// The vector shifted up by one 16-bit lane across the halves, its first lane kept.
TOBBLE_AVX2_FN inline __m256i WithLeft(__m256i v) {
    const __m256i shifted = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 14);
    const __m256i first = _mm256_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return _mm256_or_si256(shifted, _mm256_and_si256(v, first));
}

template <bool Edge>
TOBBLE_AVX2_FN inline void Smooth16(const Avx2Consts& k, const uint16_t* up, const uint16_t* cur,
                                    const uint8_t* mapUp, const uint8_t* mapCur, uint16_t* dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cur));
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up));
    __m256i l, ul;
    if (Edge) {
        l = WithLeft(c);
        ul = WithLeft(u);
    } else {
        l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cur - 1));
        ul = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(up - 1));
    }
    __m256i level = k.flat;
    if (k.map) {
        const __m128i mc8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mapCur));
        const __m128i mu8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mapUp));
        __m128i ml8, mul8;
        if (Edge) {
            const __m128i firstByte = _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            ml8 = _mm_or_si128(_mm_slli_si128(mc8, 1), _mm_and_si128(mc8, firstByte));
            mul8 = _mm_or_si128(_mm_slli_si128(mu8, 1), _mm_and_si128(mu8, firstByte));
        } else {
            ml8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mapCur - 1));
            mul8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mapUp - 1));
        }
        const __m256i mc = Levels16(mc8), mu = Levels16(mu8), ml = Levels16(ml8), mul = Levels16(mul8);
        const __m256i anyMap = _mm256_or_si256(_mm256_or_si256(mc, mu), _mm256_or_si256(ml, mul));
        if (_mm256_testz_si256(anyMap, anyMap)) return;
        level = Bilinear(k, mul, mu, ml, mc);
        if (k.scaleLevel) level = _mm256_srli_epi16(_mm256_mullo_epi16(level, k.op), 8);
    }
    __m256i draw = _mm256_andnot_si256(_mm256_cmpgt_epi16(level, _mm256_set1_epi16(63)), _mm256_cmpgt_epi16(level, zero));
    if (k.keyed) draw = _mm256_andnot_si256(_mm256_cmpeq_epi16(c, k.key), draw);
    if (_mm256_testz_si256(draw, draw)) return;

    const __m256i m5 = _mm256_set1_epi16(0x1F), m6 = _mm256_set1_epi16(0x3F);
    const __m256i r = Bilinear(k, _mm256_srli_epi16(ul, 11), _mm256_srli_epi16(u, 11), _mm256_srli_epi16(l, 11),
                               _mm256_srli_epi16(c, 11));
    const __m256i g = Bilinear(k, _mm256_and_si256(_mm256_srli_epi16(ul, 5), m6), _mm256_and_si256(_mm256_srli_epi16(u, 5), m6),
                               _mm256_and_si256(_mm256_srli_epi16(l, 5), m6), _mm256_and_si256(_mm256_srli_epi16(c, 5), m6));
    const __m256i b = Bilinear(k, _mm256_and_si256(ul, m5), _mm256_and_si256(u, m5), _mm256_and_si256(l, m5),
                               _mm256_and_si256(c, m5));
    const __m256i filtered = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);

    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(64), level);
    const __m256i br = _mm256_min_epi16(_mm256_add_epi16(Scale(r, level), Scale(_mm256_srli_epi16(d, 11), na)), m5);
    const __m256i bg =
        _mm256_min_epi16(_mm256_add_epi16(Scale(g, level), Scale(_mm256_and_si256(_mm256_srli_epi16(d, 5), m6), na)), m6);
    const __m256i bb = _mm256_min_epi16(_mm256_add_epi16(Scale(b, level), Scale(_mm256_and_si256(d, m5), na)), m5);
    const __m256i blended = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(br, 11), _mm256_slli_epi16(bg, 5)), bb);
    const __m256i out = _mm256_blendv_epi8(blended, filtered, _mm256_cmpeq_epi16(level, _mm256_set1_epi16(63)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_blendv_epi8(d, out, draw));
}

TOBBLE_AVX2_FN void SmoothRowAvx2(const SmoothParams& p, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
                                  const uint8_t* mapCur, uint16_t* dst, int count, bool firstIsEdge) {
    const SmoothVec v = MakeSmoothVec(p);
    Avx2Consts k;
    k.top = _mm256_set1_epi32(v.top);
    k.bottom = _mm256_set1_epi32(v.bottom);
    k.shift = _mm_cvtsi32_si128(v.shift);
    k.op = _mm256_set1_epi16(short(p.op));
    k.flat = _mm256_set1_epi16(short(p.flatLevel < 0 ? 0 : p.flatLevel > 64 ? 64 : p.flatLevel));
    k.key = _mm256_set1_epi16(short(p.key));
    k.keyed = p.keyed;
    k.map = mapCur != nullptr;
    k.scaleLevel = p.op != 256;
    int i = 0;
    if (count >= 16) {
        if (firstIsEdge)
            Smooth16<true>(k, up, cur, mapUp, mapCur, dst);
        else
            Smooth16<false>(k, up, cur, mapUp, mapCur, dst);
        i = 16;
    }
    for (; i + 16 <= count; i += 16)
        Smooth16<false>(k, up + i, cur + i, mapUp ? mapUp + i : nullptr, mapCur ? mapCur + i : nullptr, dst + i);
    // The rest (under 16) by the SSE2 code and the plain code.
    const Sse2Consts k2 = MakeSse2(p, mapCur != nullptr);
    SmoothRowSse2(k2, p, up, cur, mapUp, mapCur, dst, i, count, firstIsEdge);
}
#endif

} // namespace

void SmoothRow(const SmoothParams& p, const uint16_t* up, const uint16_t* cur, const uint8_t* mapUp,
               const uint8_t* mapCur, uint16_t* dst, int count, bool firstIsEdge, SimdLevel level) {
    if (count <= 0) return;
    // The vector code takes weights of 0..32767, or one of 32768 with the rest 0 (see SmoothVec),
    // and levels that fit 16 bits (an opacity of at most 4); anything else is left to the plain code.
    const int w[4] = {p.w00, p.w10, p.w01, p.w11};
    int big = 0, sum = 0;
    bool inRange = true;
    for (int v : w) {
        inRange = inRange && v >= 0 && v <= 32768;
        big += v == 32768;
        sum += v;
    }
    const bool weightsFit = inRange && (big == 0 || sum == 32768);
    if (level == SimdLevel::Plain || !weightsFit || (mapCur && (p.op < 0 || p.op > 1024))) {
        SmoothRowPlain(p, up, cur, mapUp, mapCur, dst, 0, count, firstIsEdge);
        return;
    }
#if TOBBLE_X86
    if (level == SimdLevel::Avx2) {
        SmoothRowAvx2(p, up, cur, mapUp, mapCur, dst, count, firstIsEdge);
        return;
    }
#endif
#if defined(__SSE2__)
    SmoothRowSse2(MakeSse2(p, mapCur != nullptr), p, up, cur, mapUp, mapCur, dst, 0, count, firstIsEdge);
#else
    SmoothRowPlain(p, up, cur, mapUp, mapCur, dst, 0, count, firstIsEdge);
#endif
}

} // namespace tb
