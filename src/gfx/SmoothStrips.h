// The vector smooth blit, written once over a vector type V and compiled twice: for SSE2 in
// BlitRows.cpp and for AVX2 in SmoothStripsAvx2.cpp (built with -mavx2 and only called on a
// processor that has it). This header therefore includes nothing that could be compiled into
// shared inline code: only <cstdint> and the intrinsics the including file brings.
//
// The picture is drawn in strips of V::kLanes columns, each from its top row down. Each pixel's
// colour channels and map level are weighted sums of four neighbours (up-left, up, left, self);
// they are taken as multiply-adds of (left, self) pairs against (weight, weight) pairs, and a
// row's pairs are kept as the next row's upper pairs, so each row is read and split once.
#pragma once

#include <cstdint>

namespace tb {

// The fixed part of a smooth blit. The four weights are in 1/32768 (w00 up-left, w10 up, w01
// left, w11 the pixel itself; their sum is at most 32768). With a map the level of a pixel is
// (weighted map value x op) >> 8, map values above 63 counting as 0; without one it is flatLevel.
// A pixel is drawn at levels 1..63 (copied at 63, blended below) unless keyed and the pixel
// itself is the key.
struct SmoothParams {
    int w00 = 0, w10 = 0, w01 = 0, w11 = 0;
    int op = 256;
    int flatLevel = 0;
    bool keyed = false;
    uint16_t key = 0;
};

// The rectangle of a smooth blit after clipping.
struct SmoothJob {
    const uint16_t* src = nullptr; // source pixel of the first drawn pixel
    const uint8_t* map = nullptr;  // its map byte, or null without a map
    int srcStride = 0;             // pixels (and map bytes) per source row
    uint16_t* dst = nullptr;       // the first drawn pixel
    int dstStride = 0;
    int width = 0, height = 0;
    bool leftEdge = false; // the first column is its own left neighbour (nothing left of it is read)
    bool topEdge = false;  // the first row is its own upper neighbour
};

// Columns x0 .. x1-1 (a multiple of 16 apart) of the job by the AVX2 code. Returns the column it
// stopped at: x1, or x0 in a build without the AVX2 code.
int SmoothStripsAvx2(const SmoothParams& p, const SmoothJob& job, int x0, int x1);

namespace smooth {

// A weight of 32768 does not fit a signed 16-bit lane; it only occurs when the other three are 0,
// and then all four are halved and the sum shifted by 14 instead of 15, which gives the same value.
struct Weights {
    int top = 0, bottom = 0; // (w00, w10) and (w01, w11) as 16-bit pairs in one 32-bit word
    int shift = 15;
};

inline Weights MakeWeights(const SmoothParams& p) {
    int w[4] = {p.w00, p.w10, p.w01, p.w11};
    Weights out;
    if (w[0] > 32767 || w[1] > 32767 || w[2] > 32767 || w[3] > 32767) {
        for (int& v : w) v >>= 1;
        out.shift = 14;
    }
    out.top = int(uint32_t(w[1]) << 16 | uint32_t(w[0]));
    out.bottom = int(uint32_t(w[3]) << 16 | uint32_t(w[2]));
    return out;
}

template <class V>
struct Consts {
    typename V::T top, bottom, op, flat, key, m5, m6, c63;
    typename V::Shift shift;
    bool keyed = false, map = false, scaleLevel = false;

    explicit Consts(const SmoothParams& p, bool withMap) {
        const Weights w = MakeWeights(p);
        top = V::Set32(w.top);
        bottom = V::Set32(w.bottom);
        shift = V::ShiftCount(w.shift);
        op = V::Set16(int16_t(p.op));
        // Without a map every lane has the flat level; levels outside 1..63 draw nothing.
        flat = V::Set16(int16_t(p.flatLevel < 0 ? 0 : p.flatLevel > 64 ? 64 : p.flatLevel));
        key = V::Set16(int16_t(p.key));
        m5 = V::Set16(0x1F);
        m6 = V::Set16(0x3F);
        c63 = V::Set16(63);
        keyed = p.keyed;
        map = withMap;
        scaleLevel = p.op != 256;
    }
};

// One source row of a strip, split into (left, self) pairs: the low and high halves of the
// unpacked lanes, per channel and for the map level.
template <class V>
struct Pairs {
    typename V::T self;
    typename V::T r[2], g[2], b[2], m[2];
};

template <class V, bool Edge>
inline Pairs<V> Split(const Consts<V>& k, const uint16_t* row, const uint8_t* map) {
    Pairs<V> p;
    p.self = V::Load(row);
    const typename V::T left = Edge ? V::WithLeft(p.self) : V::Load(row - 1);
    const typename V::T lo = V::UnpackLo(left, p.self), hi = V::UnpackHi(left, p.self);
    p.r[0] = V::Srli16(lo, 11);
    p.r[1] = V::Srli16(hi, 11);
    p.g[0] = V::And(V::Srli16(lo, 5), k.m6);
    p.g[1] = V::And(V::Srli16(hi, 5), k.m6);
    p.b[0] = V::And(lo, k.m5);
    p.b[1] = V::And(hi, k.m5);
    if (k.map) {
        const typename V::T self = V::LoadLevels(map);
        const typename V::T left = Edge ? V::LoadLevelsWithLeft(map) : V::LoadLevels(map - 1);
        p.m[0] = V::UnpackLo(left, self);
        p.m[1] = V::UnpackHi(left, self);
    }
    return p;
}

// The weighted sum of four neighbours per lane, shifted down, back in lane order.
template <class V>
inline typename V::T Sum(const Consts<V>& k, const typename V::T (&up)[2], const typename V::T (&cur)[2]) {
    const typename V::T lo = V::Add32(V::Madd(up[0], k.top), V::Madd(cur[0], k.bottom));
    const typename V::T hi = V::Add32(V::Madd(up[1], k.top), V::Madd(cur[1], k.bottom));
    return V::Packs32(V::Sra32(lo, k.shift), V::Sra32(hi, k.shift));
}

template <class V>
inline void Draw(const Consts<V>& k, const Pairs<V>& up, const Pairs<V>& cur, uint16_t* dst) {
    const typename V::T zero = V::Zero();
    typename V::T level = k.flat;
    if (k.map) {
        if (V::IsZero(V::Or(V::Or(up.m[0], up.m[1]), V::Or(cur.m[0], cur.m[1])))) return;
        level = Sum(k, up.m, cur.m);
        if (k.scaleLevel) level = V::Srli16(V::Mullo16(level, k.op), 8);
    }
    typename V::T draw = V::AndNot(V::CmpGt16(level, k.c63), V::CmpGt16(level, zero));
    if (k.keyed) draw = V::AndNot(V::CmpEq16(cur.self, k.key), draw);
    if (V::IsZero(draw)) return;

    const typename V::T r = Sum(k, up.r, cur.r), g = Sum(k, up.g, cur.g), b = Sum(k, up.b, cur.b);
    const typename V::T filtered = V::Or(V::Or(V::Slli16(r, 11), V::Slli16(g, 5)), b);
    // out = min(top, T[a][filtered] + T[64-a][dst]) per channel; copied at a = 63.
    const typename V::T d = V::Load(dst);
    const typename V::T ka = V::ScaleFactor(level), kd = V::ScaleFactor(V::Sub16(V::Set16(64), level));
    const typename V::T br = V::Min16(V::Add16(V::Scale(r, ka), V::Scale(V::Srli16(d, 11), kd)), k.m5);
    const typename V::T bg = V::Min16(V::Add16(V::Scale(g, ka), V::Scale(V::And(V::Srli16(d, 5), k.m6), kd)), k.m6);
    const typename V::T bb = V::Min16(V::Add16(V::Scale(b, ka), V::Scale(V::And(d, k.m5), kd)), k.m5);
    const typename V::T blended = V::Or(V::Or(V::Slli16(br, 11), V::Slli16(bg, 5)), bb);
    const typename V::T out = V::Select(V::CmpEq16(level, k.c63), filtered, blended);
    V::Store(dst, V::Select(draw, out, d));
}

// One strip of V::kLanes columns at column x, every row.
template <class V, bool Edge>
inline void Strip(const Consts<V>& k, const SmoothJob& job, int x) {
    const uint16_t* row = job.src + x;
    const uint8_t* map = job.map ? job.map + x : nullptr;
    uint16_t* dst = job.dst + x;
    Pairs<V> up = Split<V, Edge>(k, job.topEdge ? row : row - job.srcStride,
                                 map ? (job.topEdge ? map : map - job.srcStride) : nullptr);
    for (int j = 0; j < job.height; ++j) {
        const Pairs<V> cur = Split<V, Edge>(k, row, map);
        Draw(k, up, cur, dst);
        up = cur;
        row += job.srcStride;
        if (map) map += job.srcStride;
        dst += job.dstStride;
    }
}

// Columns x0 .. x1-1 in strips; the first strip has no left neighbour when the job says so.
template <class V>
inline void Strips(const SmoothParams& p, const SmoothJob& jobRef, int x0, int x1) {
    // Local copies: the vector stores (which may alias anything) cannot be taken for changes of them.
    const SmoothJob job = jobRef;
    const Consts<V> k(p, job.map != nullptr);
    for (int x = x0; x + V::kLanes <= x1; x += V::kLanes) {
        if (x == 0 && job.leftEdge)
            Strip<V, true>(k, job, x);
        else
            Strip<V, false>(k, job, x);
    }
}

} // namespace smooth
} // namespace tb
