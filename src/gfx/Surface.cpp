#include "gfx/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/BlitRows.h"
#include "gfx/ImageFile.h"
#include "platform/Platform.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {

namespace {

constexpr BlendTable MakeBlendTable() {
    BlendTable table{};
    for (int k = 0; k <= 64; ++k)
        for (int v = 0; v < 256; ++v) table.t[k][v] = uint8_t((v * k + 32) >> 6);
    return table;
}

constexpr uint32_t kMagenta = 0xFF00FF;

// Float to int by truncation, kept in a range where every later sum stays far from overflow
// (a NaN becomes 0).
int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v > 1.0e8f) return 100000000;
    if (v < -1.0e8f) return -100000000;
    return int(v);
}

// Adds the source scaled by a to the destination, each channel saturating at its top.
inline uint16_t AddPixel(uint16_t s, uint16_t d, int a) {
    const uint8_t* ts = kBlendTable.t[a];
    int r = (d >> 11) + ts[s >> 11];
    int g = ((d >> 5) & 0x3F) + ts[(s >> 5) & 0x3F];
    int b = (d & 0x1F) + ts[s & 0x1F];
    if (r > 31) r = 31;
    if (g > 63) g = 63;
    if (b > 31) b = 31;
    return uint16_t((r << 11) | (g << 5) | b);
}

// The rectangle a plain, smooth or additive blit draws after clipping against target and source.
struct BlitRect {
    int sx = 0, sy = 0; // source corner
    int dx = 0, dy = 0; // destination corner
    int w = 0, h = 0;   // size (both > 0 when there is something to draw)
};

// Clips one axis of a blit: [dLo, dHi) on a target of targetSize, [sLo, sHi) in a source of
// sourceSize. A straight axis cuts the same side of source and destination. A mirrored axis cuts
// the opposite side: a cut on the destination's low side removes source on the high side and the
// other way round, so the visible part is the mirror image of the high part of the source.
void ClipAxis(long long& sLo, long long& sHi, long long& dLo, long long& dHi, int targetSize, int sourceSize,
              bool mirrored) {
    if (!mirrored) {
        if (dHi > targetSize) {
            sHi -= dHi - targetSize;
            dHi = targetSize;
        }
        if (dLo < 0) {
            sLo -= dLo;
            dLo = 0;
        }
        if (sLo < 0) {
            dLo -= sLo;
            sLo = 0;
        }
        sHi = std::min<long long>(sHi, sourceSize);
        return;
    }
    if (dHi > targetSize) {
        sLo += dHi - targetSize;
        dHi = targetSize;
    }
    if (dLo < 0) {
        sHi += dLo;
        dLo = 0;
    }
    if (sLo < 0) {
        dHi += sLo;
        sLo = 0;
    }
    if (sHi > sourceSize) {
        dLo += sHi - sourceSize;
        sHi = sourceSize;
    }
}

// Clips a blit against target and source; mirrored blits mirror the horizontal axis (rows are
// never mirrored).
bool ClipRect(const SurfaceImage& target, const SurfaceImage& source, int srcX, int srcY, int width, int height,
              int x, int y, bool mirrored, BlitRect& out) {
    if (width <= 0 || height <= 0) return false;
    if (x > target.width || y > target.height) return false;
    long long dl = x, dt = y, dr = (long long)x + width, db = (long long)y + height;
    long long sl = srcX, st = srcY, sr = (long long)srcX + width, sb = (long long)srcY + height;
    if (dr < 0 || db < 0) return false;
    ClipAxis(sl, sr, dl, dr, target.width, source.width, mirrored);
    ClipAxis(st, sb, dt, db, target.height, source.height, false);
    const long long w = std::min(sr - sl, dr - dl);
    const long long h = std::min(sb - st, db - dt);
    if (w <= 0 || h <= 0) return false;
    out.sx = int(sl);
    out.sy = int(st);
    out.dx = int(dl);
    out.dy = int(dt);
    out.w = int(w);
    out.h = int(h);
    return true;
}

bool ClipBlit(const SurfaceImage& target, const SurfaceImage& source, int srcX, int srcY, int width,
              int height, int x, int y, BlitRect& out) {
    return ClipRect(target, source, srcX, srcY, width, height, x, y, false, out);
}

bool ClipMirrored(const SurfaceImage& target, const SurfaceImage& source, int srcX, int srcY, int width,
                  int height, int x, int y, BlitRect& out) {
    return ClipRect(target, source, srcX, srcY, width, height, x, y, true, out);
}

// The start shared by the plain and additive blits: clips, and draws an unblended blit (copyOnly:
// no alpha map, full opacity) as a straight copy. False when the blit is finished, because
// nothing lands on the target or because the copy is done; true with the rectangle to blend.
bool ClipOrCopy(SurfaceImage& target, const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                bool keyed, uint16_t key, bool copyOnly, BlitRect& rc) {
    if (!ClipBlit(target, source, srcX, srcY, w, h, x, y, rc)) return false;
    if (!copyOnly) return true;
    target.Blt(source, rc.sx, rc.sy, rc.sx + rc.w, rc.sy + rc.h, rc.dx, rc.dy, keyed, key);
    return false;
}

#if defined(__SSE2__)
// Eight pixels of the map-driven blend at once, bit for bit the table arithmetic:
// T[k][v] = (v * k + 32) >> 6, out = min(top, T[a][s] + T[64 - a][d]), copy at a = 63,
// destination kept where a is 0 or above 63 or the source pixel is the key.
inline __m128i Scale(__m128i v, __m128i k) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, k), _mm_set1_epi16(32)), 6);
}

inline void BlendMap8(const uint16_t* src, const uint8_t* map, uint16_t* dst, bool keyed, uint16_t key) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(map)), zero);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // draw where 1 <= a <= 63
    __m128i draw = _mm_and_si128(_mm_cmpgt_epi16(a, zero), _mm_cmplt_epi16(a, _mm_set1_epi16(64)));
    if (keyed) draw = _mm_andnot_si128(_mm_cmpeq_epi16(s, _mm_set1_epi16(short(key))), draw);
    const int drawBits = _mm_movemask_epi8(draw);
    if (drawBits == 0) return;
    const __m128i copy = _mm_and_si128(draw, _mm_cmpeq_epi16(a, _mm_set1_epi16(63)));
    if (drawBits == 0xFFFF && _mm_movemask_epi8(copy) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(64), a);
    const __m128i m5 = _mm_set1_epi16(0x1F), m6 = _mm_set1_epi16(0x3F);
    const __m128i sr = _mm_srli_epi16(s, 11), dr = _mm_srli_epi16(d, 11);
    const __m128i sg = _mm_and_si128(_mm_srli_epi16(s, 5), m6), dg = _mm_and_si128(_mm_srli_epi16(d, 5), m6);
    const __m128i sb = _mm_and_si128(s, m5), db = _mm_and_si128(d, m5);
    const __m128i r = _mm_min_epi16(_mm_add_epi16(Scale(sr, a), Scale(dr, na)), m5);
    const __m128i g = _mm_min_epi16(_mm_add_epi16(Scale(sg, a), Scale(dg, na)), m6);
    const __m128i b = _mm_min_epi16(_mm_add_epi16(Scale(sb, a), Scale(db, na)), m5);
    __m128i blended = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
    blended = _mm_or_si128(_mm_and_si128(copy, s), _mm_andnot_si128(copy, blended));
    const __m128i out = _mm_or_si128(_mm_and_si128(draw, blended), _mm_andnot_si128(draw, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}
#endif

// One row of the map-driven blend at full opacity.
void BlendMapRow(const uint16_t* src, const uint8_t* map, uint16_t* dst, int count, bool keyed, uint16_t key) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        uint64_t m8;
        std::memcpy(&m8, map + i, 8);
        if (m8 == 0) continue;
        BlendMap8(src + i, map + i, dst + i, keyed, key);
    }
#endif
    for (; i < count; ++i) {
        const int a = map[i];
        if (a == 0 || a > 63) continue;
        const uint16_t s = src[i];
        if (keyed && s == key) continue;
        dst[i] = a == 63 ? s : BlendPixel(s, dst[i], a);
    }
}

} // namespace

constexpr BlendTable kBlendTable = MakeBlendTable();

const BlendTable& GetBlendTable() { return kBlendTable; }

// ---------------------------------------------------------------------------------------------
// SurfaceImage: storage

SurfaceImage::~SurfaceImage() = default;

int SurfaceImage::Create(int w, int h) {
    Release();
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return 0;
    pixels.assign(size_t(w) * size_t(h), 0);
    width = w;
    height = h;
    return 1;
}

void SurfaceImage::Release() {
    std::vector<uint16_t>().swap(pixels);
    std::vector<uint8_t>().swap(alpha);
    width = height = 0;
    hasAlpha = 0;
    hasColorKey = 0;
    colorKey = 0;
    mirroredAlpha = 0;
}

int SurfaceImage::SetAlphaMap(std::vector<uint8_t> map) {
    if (pixels.empty() || map.size() != pixels.size()) return 0;
    alpha = std::move(map);
    hasAlpha = 1;
    return 1;
}

void SurfaceImage::ClearAlphaMap() {
    std::vector<uint8_t>().swap(alpha);
    hasAlpha = 0;
}

int SurfaceImage::SetColorKey(Color color) {
    colorKey = color.ToPixel();
    hasColorKey = 1;
    return 1;
}

int SurfaceImage::Clear(Color color) {
    if (pixels.empty()) return 0;
    std::fill(pixels.begin(), pixels.end(), color.ToPixel());
    return 1;
}

int SurfaceImage::FillRect(int left, int top, int right, int bottom, Color color) {
    if (pixels.empty()) return 0;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (left >= right || top >= bottom) return 1;
    const uint16_t p = color.ToPixel();
    for (int y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + right, p);
    return 1;
}

int SurfaceImage::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    Row(y)[x] = color.ToPixel();
    return 1;
}

uint16_t SurfaceImage::GetPixelValue(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return Row(y)[x];
}

void SurfaceImage::ResetRotationClip() {
    rotationClipLeft = rotationClipTop = rotationClipRight = rotationClipBottom = kUnsetClipEdge;
}

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// One colour channel of a 32-bit BMP pixel, placed by a bit mask.
struct MaskChannel {
    int shift = 0;
    int bits = 0;

    // False for a mask that is empty or not one run of set bits.
    bool Set(uint32_t mask) {
        if (!mask) return false;
        shift = 0;
        while (!((mask >> shift) & 1u)) ++shift;
        const uint64_t run = uint64_t(mask) >> shift;
        if (run & (run + 1)) return false;
        bits = 0;
        while ((run >> bits) & 1u) ++bits;
        return true;
    }
    // The channel as 8 bits: a wider one keeps its top 8 bits, a narrower one repeats its bits.
    uint8_t Take(uint32_t pixel) const {
        const uint32_t v = uint32_t((uint64_t(pixel) >> shift) & ((uint64_t(1) << bits) - 1));
        if (bits >= 8) return uint8_t(v >> (bits - 8));
        uint32_t out = 0;
        int have = 0;
        for (; have < 8; have += bits) out = (out << bits) | v;
        return uint8_t(out >> (have - 8));
    }
};

} // namespace

int SurfaceImage::LoadFromBmp(const char* path) {
    Release();
    FileReader reader;
    int ok = reader.OpenPacked(path) || reader.OpenPlain(path);
    if (ok) ok = LoadFromBmpMemory(reader.Data(), reader.Size());
    if (!ok) {
        ReportError(string("Error : Create Bitmap failed at Surface::LoadFromBmp(") + (path ? path : "") + ")");
        if (Platform* platform = Platform::Current()) platform->ShowMessageBox("Some File are Missing", "", kMessageBoxOk);
        return 0;
    }
    return 1;
}

int SurfaceImage::LoadFromBmpMemory(const uint8_t* data, size_t size) {
    Release();
    FileReader r;
    if (!data || !r.OpenMemory(data, size)) return 0;
    // File header: "BM", file size, two reserved words, pixel offset.
    uint16_t magic = 0, reserved1 = 0, reserved2 = 0;
    uint32_t fileSize = 0, pixelOffset = 0;
    if (!r.ReadU16(magic) || !r.ReadU32(fileSize) || !r.ReadU16(reserved1) || !r.ReadU16(reserved2) ||
        !r.ReadU32(pixelOffset))
        return 0;
    if (reserved1 != 0 || reserved2 != 0) return 0;
    // Info header (the first 16 bytes of it are all this reader needs).
    uint32_t infoSize = 0;
    int32_t w = 0, h = 0;
    uint16_t planes = 0, bitCount = 0;
    if (!r.ReadU32(infoSize) || !r.ReadI32(w) || !r.ReadI32(h) || !r.ReadU16(planes) || !r.ReadU16(bitCount))
        return 0;
    bool topDown = false;
    if (h < 0 && h > -kMaxImageSide - 1) {
        topDown = true;
        h = -h;
    }
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return 0;
    // 16 bits are taken as R5G6B5 whatever the header says, 24 as B,G,R; palette images are not
    // supported.
    if (bitCount != 16 && bitCount != 24 && bitCount != 32) return 0;
    // 32 bits are B,G,R,x, or placed by the red, green and blue masks of a bit-field file. The
    // masks follow a 40-byte header and sit at the same place inside the longer headers.
    MaskChannel red, green, blue;
    if (bitCount == 32) {
        uint32_t compression = 0;
        if (infoSize < 40 || !r.ReadU32(compression)) return 0;
        uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
        if (compression == 3 || compression == 6) {
            if (!r.Seek(14 + 40) || !r.ReadU32(masks[0]) || !r.ReadU32(masks[1]) || !r.ReadU32(masks[2])) return 0;
        } else if (compression != 0) {
            return 0;
        }
        if (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2])) return 0;
    }
    const size_t bytesPerPixel = bitCount >> 3;
    const size_t stride = (bytesPerPixel * size_t(w) + 3) & ~size_t(3);
    if (pixelOffset > size || stride * size_t(h) > size - pixelOffset) return 0;
    if (!Create(w, h)) return 0;
    for (int i = 0; i < h; ++i) {
        const uint8_t* row = data + pixelOffset + stride * size_t(i);
        uint16_t* out = Row(topDown ? i : h - 1 - i);
        if (bitCount == 16) {
            for (int x = 0; x < w; ++x) out[x] = uint16_t(row[2 * x] | (row[2 * x + 1] << 8));
        } else if (bitCount == 32) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = row + 4 * size_t(x);
                const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                out[x] = uint16_t(((red.Take(v) >> 3) << 11) | ((green.Take(v) >> 2) << 5) | (blue.Take(v) >> 3));
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = row + bytesPerPixel * size_t(x);
                out[x] = uint16_t(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
            }
        }
    }
    return 1;
}

int SurfaceImage::LoadFromImage(const char* path) {
    Release();
    ImageFile file;
    if (!file.Load(path)) return 0;
    return LoadFromImageFile(file);
}

int SurfaceImage::LoadFromImageFile(const ImageFile& file) {
    Release();
    if (!file.loaded || (file.bitsPerPixel != 24 && file.bitsPerPixel != 32)) return 0;
    const int w = file.width, h = file.height;
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return 0;
    const size_t bpp = size_t(file.bitsPerPixel / 8);
    if (file.pixels.size() < bpp * size_t(w) * size_t(h)) return 0;
    if (!Create(w, h)) return 0;
    const bool withAlpha = bpp == 4 && file.alphaBits > 0;
    if (withAlpha) {
        alpha.assign(size_t(w) * size_t(h), 0);
        hasAlpha = 1;
    }
    for (int y = 0; y < h; ++y) {
        // The decoder's rows are bottom-up.
        const uint8_t* in = file.pixels.data() + size_t(h - 1 - y) * size_t(w) * bpp;
        uint16_t* out = Row(y);
        uint8_t* outAlpha = withAlpha ? alpha.data() + size_t(y) * size_t(w) : nullptr;
        for (int x = 0; x < w; ++x, in += bpp) {
            out[x] = uint16_t(((in[2] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[0] >> 3));
            if (outAlpha) outAlpha[x] = uint8_t(in[3] >> 2);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Unblended copies

int SurfaceImage::Blt(const SurfaceImage& source, int srcLeft, int srcTop, int srcRight, int srcBottom,
                      int dstX, int dstY, bool keyed, uint16_t keyPixel, bool mirrored) {
    if (pixels.empty() || source.pixels.empty()) return 0;
    srcLeft = std::max(srcLeft, 0);
    srcTop = std::max(srcTop, 0);
    srcRight = std::min(srcRight, source.width);
    srcBottom = std::min(srcBottom, source.height);
    const int w = std::min(srcRight - srcLeft, width - dstX);
    const int h = std::min(srcBottom - srcTop, height - dstY);
    if (w <= 0 || h <= 0 || dstX < 0 || dstY < 0) return 1;
    for (int j = 0; j < h; ++j) {
        const uint16_t* s = source.Row(srcTop + j) + srcLeft;
        uint16_t* d = Row(dstY + j) + dstX;
        if (mirrored) {
            // Mirrored within the source rectangle: its right column lands on the left.
            const int sw = srcRight - srcLeft;
            for (int i = 0; i < w; ++i) {
                const uint16_t p = s[sw - 1 - i];
                if (!keyed || p != keyPixel) d[i] = p;
            }
        } else if (!keyed) {
            std::memcpy(d, s, size_t(w) * sizeof(uint16_t));
        } else {
            for (int i = 0; i < w; ++i)
                if (s[i] != keyPixel) d[i] = s[i];
        }
    }
    return 1;
}

int SurfaceImage::BltStretch(const SurfaceImage& source, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    if (pixels.empty() || source.pixels.empty()) return 0;
    srcLeft = std::max(srcLeft, 0);
    srcTop = std::max(srcTop, 0);
    srcRight = std::min(srcRight, source.width);
    srcBottom = std::min(srcBottom, source.height);
    const int sw = srcRight - srcLeft, sh = srcBottom - srcTop;
    if (sw <= 0 || sh <= 0) return 0;
    for (int y = 0; y < height; ++y) {
        const uint16_t* s = source.Row(srcTop + int((long long)y * sh / height)) + srcLeft;
        uint16_t* d = Row(y);
        for (int x = 0; x < width; ++x) d[x] = s[(long long)x * sw / width];
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The plain blit

int SurfaceImage::BlitPlain(const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                            int useColorKey, Color colorKey, int useAlpha, float alphaValue) {
    if (pixels.empty() || source.pixels.empty()) return 0;
    const uint8_t* map = source.AlphaMap();
    const uint16_t key = colorKey.ToPixel();
    const bool keyed = useColorKey != 0;
    BlitRect rc;
    if (!ClipOrCopy(*this, source, srcX, srcY, w, h, x, y, keyed, key, !map && (!useAlpha || alphaValue == 1.0f), rc))
        return 1;

    const float opacity = useAlpha ? alphaValue : 1.0f;
    if (map && opacity == 1.0f) {
        for (int j = 0; j < rc.h; ++j) {
            const size_t srow = size_t(rc.sy + j) * size_t(source.width) + size_t(rc.sx);
            BlendMapRow(source.pixels.data() + srow, map + srow, Row(rc.dy + j) + rc.dx, rc.w, keyed, key);
        }
        return 1;
    }
    if (map) {
        const int op = TruncToInt(opacity * 256.0f);
        for (int j = 0; j < rc.h; ++j) {
            const size_t srow = size_t(rc.sy + j) * size_t(source.width) + size_t(rc.sx);
            const uint16_t* s = source.pixels.data() + srow;
            const uint8_t* m = map + srow;
            uint16_t* d = Row(rc.dy + j) + rc.dx;
            for (int i = 0; i < rc.w; ++i) {
                if (m[i] > 63) continue;
                if (keyed && s[i] == key) continue;
                const int a = (m[i] * op) >> 8;
                if (a <= 0 || a >= 64) continue;
                d[i] = a == 63 ? s[i] : BlendPixel(s[i], d[i], a);
            }
        }
        return 1;
    }
    int a = TruncToInt(alphaValue * 64.0f);
    if (a <= 0) return 1;
    if (a > 63) a = 63;
    for (int j = 0; j < rc.h; ++j) {
        const uint16_t* s = source.Row(rc.sy + j) + rc.sx;
        uint16_t* d = Row(rc.dy + j) + rc.dx;
        for (int i = 0; i < rc.w; ++i) {
            if (keyed && s[i] == key) continue;
            d[i] = a == 63 ? s[i] : BlendPixel(s[i], d[i], a);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The smooth blit: sub-pixel placement with bilinear weights in units of 1/32768.
//
// With fractions fx, fy of the position, destination pixel (X0 + i, Y0 + j) takes
//   w00 = fx*fy from source (i-1, j-1), w10 = (32768-fx)*fy from (i, j-1),
//   w01 = fx*(32768-fy) from (i-1, j),  w11 = (32768-fx)*(32768-fy) from (i, j),
// each weight >> 15; a missing left or upper neighbour (first column or row of the drawn
// rectangle) is the pixel itself. So a draw at (10.5, 20.0) mixes columns i-1 and i half and half
// and keeps the rows where they are: the picture lands at its fractional position.

int SurfaceImage::BlitSmooth(const SurfaceImage& source, int srcX, int srcY, int w, int h, float x, float y,
                             int useColorKey, Color colorKey, int useAlpha, float alphaValue) {
    if (pixels.empty() || source.pixels.empty()) return 0;
    const uint8_t* map = source.AlphaMap();
    if (!map && (!useAlpha || alphaValue == 1.0f))
        return BlitPlain(source, srcX, srcY, w, h, TruncToInt(x), TruncToInt(y), useColorKey, colorKey,
                         useAlpha, alphaValue);
    const float opacity = useAlpha ? alphaValue : 1.0f;
    if (map || (useAlpha && alphaValue < 1.0f)) {
        if (x < 0.0f) x -= 1.0f;
        if (y < 0.0f) y -= 1.0f;
    }
    const int x0 = TruncToInt(x), y0 = TruncToInt(y);
    const int fx = x >= 0.0f ? TruncToInt((x - float(x0)) * 32768.0f) : 32768 - TruncToInt((float(x0) - x) * 32768.0f);
    const int fy = y >= 0.0f ? TruncToInt((y - float(y0)) * 32768.0f) : 32768 - TruncToInt((float(y0) - y) * 32768.0f);
    const int w00 = (fx * fy) >> 15;
    const int w10 = ((32768 - fx) * fy) >> 15;
    const int w01 = (fx * (32768 - fy)) >> 15;
    const int w11 = ((32768 - fx) * (32768 - fy)) >> 15;

    BlitRect rc;
    if (!ClipBlit(*this, source, srcX, srcY, w, h, x0, y0, rc)) return 1;
    // Neighbours come from the rectangle asked for, so clipping never changes a drawn pixel.
    const int firstCol = std::max(srcX, 0), firstRow = std::max(srcY, 0);
    const bool keyed = useColorKey != 0;
    const uint16_t key = colorKey.ToPixel();
    const int op = TruncToInt(opacity * 256.0f);
    const int flatLevel = TruncToInt(alphaValue * 64.0f);
    if (!map && flatLevel <= 0) return 1;

    SmoothParams p;
    p.w00 = w00;
    p.w10 = w10;
    p.w01 = w01;
    p.w11 = w11;
    p.op = op;
    p.flatLevel = flatLevel;
    p.keyed = keyed;
    p.key = key;
    SmoothJob job;
    const size_t first = size_t(rc.sy) * size_t(source.width) + size_t(rc.sx);
    job.src = source.pixels.data() + first;
    job.map = map ? map + first : nullptr;
    job.srcStride = source.width;
    job.dst = Row(rc.dy) + rc.dx;
    job.dstStride = width;
    job.width = rc.w;
    job.height = rc.h;
    job.leftEdge = rc.sx == firstCol;
    job.topEdge = rc.sy == firstRow;
    // The vector code draws in column strips; a picture drawn into itself keeps the row order.
    SmoothBlit(p, job, &source == this ? SimdLevel::Plain : ActiveSimdLevel());
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The additive blit

int SurfaceImage::BlitAdditive(const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                               int useColorKey, Color colorKey, int useAlpha, float alphaValue) {
    if (colorKey.value == kMagenta) return 0;
    if (pixels.empty() || source.pixels.empty()) return 0;
    const uint8_t* map = source.AlphaMap();
    const uint16_t key = colorKey.ToPixel();
    const bool keyed = useColorKey != 0;
    BlitRect rc;
    if (!ClipOrCopy(*this, source, srcX, srcY, w, h, x, y, keyed, key, !map && (!useAlpha || alphaValue == 1.0f), rc))
        return 1;
    const float opacity = useAlpha ? alphaValue : 1.0f;
    const int op = TruncToInt(opacity * 256.0f);
    int flat = TruncToInt(alphaValue * 64.0f);
    if (!map) {
        if (flat <= 0) return 1;
        if (flat > 63) flat = 63;
    }
    for (int j = 0; j < rc.h; ++j) {
        const size_t srow = size_t(rc.sy + j) * size_t(source.width) + size_t(rc.sx);
        const uint16_t* s = source.pixels.data() + srow;
        const uint8_t* m = map ? map + srow : nullptr;
        uint16_t* d = Row(rc.dy + j) + rc.dx;
        for (int i = 0; i < rc.w; ++i) {
            if (keyed && s[i] == key) continue;
            int a = flat;
            if (m) {
                if (m[i] > 63) continue;
                a = opacity == 1.0f ? m[i] : (m[i] * op) >> 8;
            }
            if (a <= 0 || a >= 64) continue;
            d[i] = AddPixel(s[i], d[i], a);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The mirrored blit

int SurfaceImage::BlitMirrored(const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                               int useColorKey, Color colorKey, int useAlpha, float alphaValue, int additive) {
    if (colorKey.value == kMagenta) return 0;
    if (pixels.empty() || source.pixels.empty()) return 0;
    BlitRect rc;
    if (!ClipMirrored(*this, source, srcX, srcY, w, h, x, y, rc)) return 1;
    const uint8_t* map = source.AlphaMap();
    // The unblended mirrored copy always uses the key. A tinted mirrored draw always goes through
    // the temporary, so the tint is never lost.
    if (!useAlpha && !map && !tintMirror)
        return Blt(source, rc.sx, rc.sy, rc.sx + rc.w, rc.sy + rc.h, rc.dx, rc.dy, true, colorKey.ToPixel(), true);

    SurfaceImage temp;
    if (!temp.Create(rc.w, rc.h)) return 0;
    temp.Blt(source, rc.sx, rc.sy, rc.sx + rc.w, rc.sy + rc.h, 0, 0, false, 0, true);
    if (map) {
        // The temporary's map is the source's, mirrored the same way.
        std::vector<uint8_t> mirroredMap(size_t(rc.w) * size_t(rc.h));
        for (int j = 0; j < rc.h; ++j) {
            const uint8_t* m = map + size_t(rc.sy + j) * size_t(source.width) + size_t(rc.sx);
            uint8_t* out = mirroredMap.data() + size_t(j) * size_t(rc.w);
            for (int i = 0; i < rc.w; ++i) out[i] = m[rc.w - 1 - i];
        }
        temp.SetAlphaMap(std::move(mirroredMap));
        temp.mirroredAlpha = 1;
    }
    alphaOriginX = rc.sx;
    alphaOriginY = rc.sy;
    alphaRowWidth = source.width;
    if (additive) return BlitAdditive(temp, 0, 0, rc.w, rc.h, rc.dx, rc.dy, useColorKey, colorKey, useAlpha, alphaValue);
    if (tintMirror) return BlitTinted(temp, 0, 0, rc.w, rc.h, rc.dx, rc.dy, useColorKey, colorKey, tintMirrorColor);
    return BlitPlain(temp, 0, 0, rc.w, rc.h, rc.dx, rc.dy, useColorKey, colorKey, useAlpha, alphaValue);
}

// ---------------------------------------------------------------------------------------------
// The stretched blit

int SurfaceImage::BlitStretched(const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                                int stretchWidth, int stretchHeight, int useColorKey, Color colorKey,
                                int useAlpha, float alphaValue) {
    if (colorKey.value == kMagenta) return 0;
    if (pixels.empty() || source.pixels.empty()) return 0;
    if (stretchWidth < 1 || stretchHeight < 1) return 1;
    const int sl = std::max(srcX, 0), st = std::max(srcY, 0);
    const int sr = std::min(srcX + w, source.width), sb = std::min(srcY + h, source.height);
    if (sr <= sl || sb <= st) return 1;
    // Draw only the part of the stretched picture that can land on the target.
    if (x >= width || y >= height || (long long)x + stretchWidth <= 0 || (long long)y + stretchHeight <= 0) return 1;
    SurfaceImage temp;
    if (!temp.Create(stretchWidth, stretchHeight)) return 0;
    temp.BltStretch(source, sl, st, sr, sb);
    if (const uint8_t* map = source.AlphaMap()) {
        // The map is scaled with the same nearest-pixel rule as the colours.
        std::vector<uint8_t> scaled(size_t(stretchWidth) * size_t(stretchHeight));
        const int sw = sr - sl, sh = sb - st;
        for (int j = 0; j < stretchHeight; ++j) {
            const uint8_t* m = map + size_t(st + int((long long)j * sh / stretchHeight)) * size_t(source.width) + size_t(sl);
            uint8_t* out = scaled.data() + size_t(j) * size_t(stretchWidth);
            for (int i = 0; i < stretchWidth; ++i) out[i] = m[(long long)i * sw / stretchWidth];
        }
        temp.SetAlphaMap(std::move(scaled));
    }
    return BlitPlain(temp, 0, 0, stretchWidth, stretchHeight, x, y, useColorKey, colorKey, useAlpha, alphaValue);
}

// ---------------------------------------------------------------------------------------------
// The tinted blit

int SurfaceImage::BlitTinted(const SurfaceImage& source, int srcX, int srcY, int w, int h, int x, int y,
                             int, Color colorKey, Color tintColor) {
    if (colorKey.value == kMagenta) return 0;
    if (pixels.empty() || source.pixels.empty()) return 0;
    BlitRect rc;
    if (!ClipBlit(*this, source, srcX, srcY, w, h, x, y, rc)) return 1;
    const uint8_t* map = source.AlphaMap();
    const uint16_t key = colorKey.ToPixel();
    const unsigned t = tintColor.ToPixel();
    for (int j = 0; j < rc.h; ++j) {
        const size_t srow = size_t(rc.sy + j) * size_t(source.width) + size_t(rc.sx);
        const uint16_t* s = source.pixels.data() + srow;
        const uint8_t* m = map ? map + srow : nullptr;
        uint16_t* d = Row(rc.dy + j) + rc.dx;
        for (int i = 0; i < rc.w; ++i) {
            if (m ? (m[i] <= 20 || m[i] > 63) : s[i] == key) continue;
            const unsigned p = s[i];
            const unsigned b = ((p & 0x1F) + (t & 0x1F)) >> 1;
            const unsigned g = (((p & 0x7E0) + (t & 0x7E0)) >> 1) & 0x7E0;
            const unsigned r = (((p & 0xF800) + (t & 0xF800)) >> 1) & 0xF800;
            d[i] = uint16_t(r | g | b);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The rotated blit: each destination pixel of the rotated bounding box is mapped back into the
// source by the inverse rotation in 16.16 fixed point.

int SurfaceImage::BlitRotated(const SurfaceImage& source, int srcX, int srcY, int w, int h, float x, float y,
                              int, Color, int useAlpha, float alphaValue) {
    if (pixels.empty() || source.pixels.empty()) return 0;
    // Only the part of the rectangle inside the source exists.
    const int sl = std::max(srcX, 0), st = std::max(srcY, 0);
    const int sr = std::min((long long)srcX + w, (long long)source.width) > sl ? int(std::min((long long)srcX + w, (long long)source.width)) : sl;
    const int sb = std::min((long long)srcY + h, (long long)source.height) > st ? int(std::min((long long)srcY + h, (long long)source.height)) : st;
    if (sr <= sl || sb <= st) return 1;
    const int rw = sr - sl, rh = sb - st;
    // The drawn image starts at (x, y) for the rectangle's corner (srcX, srcY).
    const float ox = x + float(sl - srcX), oy = y + float(st - srcY);

    const int x0 = TruncToInt(ox), y0 = TruncToInt(oy);
    const int fracX = std::clamp(TruncToInt((ox - float(x0)) * 65536.0f), 0, 65535);
    const int fracY = std::clamp(TruncToInt((oy - float(y0)) * 65536.0f), 0, 65535);
    int opacity = 256;
    if (useAlpha) opacity = std::min(256, TruncToInt(alphaValue * 256.0f + 0.5f));
    if (opacity <= 0) return 1;

    const float radians = rotationAngle * 0.017453117f;
    const long long sinF = std::llround(double(std::sin(radians)) * 65536.0);
    const long long cosF = std::llround(double(std::cos(radians)) * 65536.0);
    // Pivot relative to the drawn image, in 16.16.
    const float pivotX = rotationPivot.x + anchor.x - x - float(sl - srcX);
    const float pivotY = rotationPivot.y + anchor.y - y - float(st - srcY);
    if (!(std::fabs(pivotX) < 1.0e6f) || !(std::fabs(pivotY) < 1.0e6f)) return 1;
    const long long px = std::llround(double(pivotX) * 65536.0);
    const long long py = std::llround(double(pivotY) * 65536.0);

    // Bounding box of the rotated rectangle (forward: d = P + R (s - P), R = [c -s; s c]).
    const double c = double(cosF) / 65536.0, s = double(sinF) / 65536.0;
    const double pvx = double(px) / 65536.0, pvy = double(py) / 65536.0;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    const double cornersX[4] = {0.0, double(rw), 0.0, double(rw)};
    const double cornersY[4] = {0.0, 0.0, double(rh), double(rh)};
    for (int k = 0; k < 4; ++k) {
        const double vx = cornersX[k] - pvx, vy = cornersY[k] - pvy;
        const double dxp = pvx + c * vx - s * vy + double(x0) + fracX / 65536.0;
        const double dyp = pvy + s * vx + c * vy + double(y0) + fracY / 65536.0;
        minX = std::min(minX, dxp);
        maxX = std::max(maxX, dxp);
        minY = std::min(minY, dyp);
        maxY = std::max(maxY, dyp);
    }
    long long left = (long long)std::floor(minX) - 1, top = (long long)std::floor(minY) - 1;
    long long right = (long long)std::ceil(maxX) + 1, bottom = (long long)std::ceil(maxY) + 1; // exclusive
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, (long long)width);
    bottom = std::min(bottom, (long long)height);
    if (IsClipEdgeSet(rotationClipLeft)) left = std::max(left, (long long)rotationClipLeft);
    if (IsClipEdgeSet(rotationClipTop)) top = std::max(top, (long long)rotationClipTop);
    if (IsClipEdgeSet(rotationClipRight)) right = std::min(right, (long long)rotationClipRight);
    if (IsClipEdgeSet(rotationClipBottom)) bottom = std::min(bottom, (long long)rotationClipBottom);
    if (left >= right || top >= bottom) return 1;

    const uint8_t* map = source.AlphaMap();
    const int flatLevel = useAlpha ? (opacity >> 2) : 63;
    const long long limitX = (long long)rw << 16, limitY = (long long)rh << 16;
    for (long long Y = top; Y < bottom; ++Y) {
        uint16_t* d = Row(int(Y));
        // Centre of the destination pixel relative to the pivot, in 16.16.
        const long long ry = (Y - y0) * 65536 + 32768 - fracY - py;
        for (long long X = left; X < right; ++X) {
            const long long rx = (X - x0) * 65536 + 32768 - fracX - px;
            // Inverse rotation: s = P + R^T (d - P).
            const long long u = px + ((cosF * rx + sinF * ry) >> 16);
            const long long v = py + ((-sinF * rx + cosF * ry) >> 16);
            if (u < 0 || v < 0 || u >= limitX || v >= limitY) continue;
            // Position in pixel-centre coordinates, rounded to the nearest 1/64: the pixel at or
            // left of / above it, and the top 6 bits of the fractions towards its right and lower
            // neighbours. The rounding keeps a quarter turn of the grid on the grid although the
            // 16.16 sine and cosine are not exact.
            const long long su = std::max(u - 32768 + 512, 0LL), sv = std::max(v - 32768 + 512, 0LL);
            const int ix = int(su >> 16), iy = int(sv >> 16);
            const int fx = int((su & 0xFFFF) >> 10), fy = int((sv & 0xFFFF) >> 10);
            const int sxp = sl + ix, syp = st + iy;
            const uint16_t* row = source.Row(syp);
            int level;
            uint16_t colour;
            if (ix + 1 < rw && iy + 1 < rh) {
                const uint16_t* below = source.Row(syp + 1);
                const int k00 = (64 - fx) * (64 - fy), k10 = fx * (64 - fy), k01 = (64 - fx) * fy, k11 = fx * fy;
                const unsigned p00 = row[sxp], p10 = row[sxp + 1], p01 = below[sxp], p11 = below[sxp + 1];
                const int r = int(((p00 >> 11) * k00 + (p10 >> 11) * k10 + (p01 >> 11) * k01 + (p11 >> 11) * k11) >> 12);
                const int g = int((((p00 >> 5) & 0x3F) * k00 + ((p10 >> 5) & 0x3F) * k10 +
                                   ((p01 >> 5) & 0x3F) * k01 + ((p11 >> 5) & 0x3F) * k11) >> 12);
                const int b = int(((p00 & 0x1F) * k00 + (p10 & 0x1F) * k10 + (p01 & 0x1F) * k01 + (p11 & 0x1F) * k11) >> 12);
                colour = uint16_t((r << 11) | (g << 5) | b);
                if (map) {
                    const uint8_t* m0 = map + size_t(syp) * size_t(source.width) + size_t(sxp);
                    const uint8_t* m1 = m0 + source.width;
                    const int m = (MapLevel(m0[0]) * k00 + MapLevel(m0[1]) * k10 + MapLevel(m1[0]) * k01 +
                                   MapLevel(m1[1]) * k11) >> 12;
                    level = (m * opacity) >> 8;
                } else {
                    level = flatLevel;
                }
            } else {
                colour = row[sxp];
                level = map ? (MapLevel(map[size_t(syp) * size_t(source.width) + size_t(sxp)]) * opacity) >> 8 : flatLevel;
            }
            if (level <= 0) continue;
            d[X] = level >= 63 ? colour : BlendPixel(colour, d[X], level);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// GC

int GC::SelectSurface(SurfaceImage* surface) {
    target = surface;
    return surface ? 1 : 0;
}

int GC::Draw(const SurfaceImage& source, int srcX, int srcY, int width, int height, float x, float y,
             int useColorKey, Color colorKey, int useAlpha, float alpha) {
    if (!target) return 0;
    const int ix = TruncToInt(x), iy = TruncToInt(y);
    if (tint) {
        if (mirror) {
            target->tintMirror = 1;
            target->tintMirrorColor = tintColor;
            const int r = target->BlitMirrored(source, srcX, srcY, width, height, ix, iy, useColorKey, colorKey,
                                               useAlpha, alpha, blendMode == 1);
            target->tintMirror = 0;
            target->tintMirrorColor = Color();
            return r;
        }
        return target->BlitTinted(source, srcX, srcY, width, height, ix, iy, useColorKey, colorKey, tintColor);
    }
    if (rotate) return target->BlitRotated(source, srcX, srcY, width, height, x, y, useColorKey, colorKey, useAlpha, alpha);
    if (mirror)
        return target->BlitMirrored(source, srcX, srcY, width, height, ix, iy, useColorKey, colorKey, useAlpha, alpha,
                                    blendMode == 1);
    if (stretch)
        return target->BlitStretched(source, srcX, srcY, width, height, ix, iy, TruncToInt(stretchSize.x),
                                     TruncToInt(stretchSize.y), useColorKey, colorKey, useAlpha, alpha);
    if (blendMode == 1)
        return target->BlitAdditive(source, srcX, srcY, width, height, ix, iy, useColorKey, colorKey, useAlpha, alpha);
    if (smoothing && (float(ix) != x || float(iy) != y))
        return target->BlitSmooth(source, srcX, srcY, width, height, x, y, useColorKey, colorKey, useAlpha, alpha);
    return target->BlitPlain(source, srcX, srcY, width, height, ix, iy, useColorKey, colorKey, useAlpha, alpha);
}

int GC::DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth) {
    if (!target || target->IsEmpty()) return 0;
    const uint16_t p = color.ToPixel();
    const int pen = std::clamp(penWidth, 1, 256);
    // The pen is a disc of the pen width around each point of the line (a square for widths 1 and 2).
    const int lo = -(pen / 2), hi = lo + pen - 1;
    const double centre = (lo + hi) / 2.0, radius2 = (pen / 2.0) * (pen / 2.0);
    auto stamp = [&](int cx, int cy) {
        for (int oy = lo; oy <= hi; ++oy) {
            const int yy = cy + oy;
            if (yy < 0 || yy >= target->height) continue;
            for (int ox = lo; ox <= hi; ++ox) {
                const int xx = cx + ox;
                if (xx < 0 || xx >= target->width) continue;
                if (pen > 2 && (ox - centre) * (ox - centre) + (oy - centre) * (oy - centre) > radius2) continue;
                target->Row(yy)[xx] = p;
            }
        }
    };
    // Bresenham from the start towards the end point, which is not drawn.
    long long dx = std::llabs((long long)x2 - x1), dy = -std::llabs((long long)y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    const long long steps = std::max(dx, -dy);
    if (steps > 100000) return 0;
    long long err = dx + dy;
    long long cx = x1, cy = y1;
    for (long long n = 0; n < steps; ++n) {
        stamp(int(cx), int(cy));
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            cy += stepY;
        }
    }
    return 1;
}

int GC::FillRect(int left, int top, int right, int bottom, Color color) {
    return target ? target->FillRect(left, top, right, bottom, color) : 0;
}

int GC::SetPixel(int x, int y, Color color) { return target ? target->SetPixel(x, y, color) : 0; }

int GC::Clear(Color color) { return target ? target->Clear(color) : 0; }

// ---------------------------------------------------------------------------------------------
// Surface

Surface::~Surface() { Release(); }

int Surface::Create(int w, int h) {
    Release();
    if (!image.Create(w, h)) return 0;
    width = w;
    height = h;
    return 1;
}

int Surface::LoadFromFile(const char* path) {
    Release();
    if (!path) return 0;
    const string upper = string(path).Upper();
    const int ok = upper.length() >= 3 && upper.right(3) == "BMP" ? image.LoadFromBmp(path) : image.LoadFromImage(path);
    if (!ok) return 0;
    width = image.width;
    height = image.height;
    return 1;
}

void Surface::Release() {
    gc.reset();
    image.Release();
    width = height = 0;
}

Color Surface::GetPixel(int x, int y) const { return Color::FromPixel(image.GetPixelValue(x, y)); }

int Surface::GetAlpha(int x, int y) const {
    const uint8_t* map = image.AlphaMap();
    if (!map || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return map[size_t(y) * size_t(width) + size_t(x)];
}

int Surface::CreateGC() {
    gc = std::make_unique<GC>();
    gc->tint = 0;
    gc->tintColor = Color(0xFFFFFF);
    if (!gc->SelectSurface(&image)) {
        ReportError("Error : SelectSurface failed in Surface::CreateGC");
        gc.reset();
        return 0;
    }
    return 1;
}

int Surface::DestroyGC() {
    gc.reset();
    return 1;
}

} // namespace tb
