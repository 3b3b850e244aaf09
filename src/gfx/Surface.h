// 16-bit R5G6B5 images in memory with optional alpha maps, and the software blitters that draw them.
//
// A SurfaceImage holds the pixels (rows of exactly `width` pixels, top row first), an optional alpha
// map (one byte per pixel, 0 transparent .. 63 opaque, anything above 63 transparent) and the fields a
// draw target carries for mirrored and rotated draws. The seven blit routines draw another image into
// it with the exact table arithmetic below; the unblended copies (plain copy, keyed copy, colour
// fill, mirror, stretch) are our own loops with the results a hardware blitter would give.
//
// A Surface is what the rest of the game holds: the image, its size and, for a drawing target, a GC
// (drawing context) whose mode fields choose one of the seven blits for every draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "util/Color.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class ImageFile;

// The blend table: kBlend[k][v] = (v x k + 32) >> 6 for k = 0..64, v = 0..255, that is v scaled by
// k/64 and rounded half up. Every blend is two lookups and an add per channel.
struct BlendTable {
    uint8_t t[65][256];
};
// The table itself, built by the compiler (constant-initialised, usable from static initialisers).
extern const BlendTable kBlendTable;
const BlendTable& GetBlendTable();
inline int BlendLookup(int k, int v) { return GetBlendTable().t[k][v]; }

// An edge of a clip rectangle that is not set holds this value; -65534 and above are set edges.
constexpr int kUnsetClipEdge = -0xFFFF;
constexpr bool IsClipEdgeSet(int edge) { return edge >= -65534; }

// Largest image any loader accepts, per side (a hostile header must not allocate gigabytes).
constexpr int kMaxImageSide = 8192;

class SurfaceImage {
public:
    SurfaceImage() = default;
    virtual ~SurfaceImage();
    SurfaceImage(const SurfaceImage&) = delete;
    SurfaceImage& operator=(const SurfaceImage&) = delete;

    // An image of that size, pixels 0, no alpha map. 0 (and empty) for a size below 1 or above
    // kMaxImageSide.
    int Create(int width, int height);
    // BMP file (16- or 24-bit, packed or plain). Logs "Error : Create Bitmap failed at
    // Surface::LoadFromBmp(path)" and shows "Some File are Missing" on failure.
    int LoadFromBmp(const char* path);
    // The same from bytes in memory (no message box; used by LoadFromBmp and the fuzz target).
    int LoadFromBmpMemory(const uint8_t* data, size_t size);
    // TGA, JPEG or GIF through ImageFile; 32-bit images with alpha bits get an alpha map (A >> 2).
    int LoadFromImage(const char* path);
    // Converts a decoded 24- or 32-bit image; 0 for other depths.
    int LoadFromImageFile(const ImageFile& file);
    // Back to empty: pixels and alpha map freed, sizes and flags cleared.
    void Release();

    bool IsEmpty() const { return pixels.empty(); }
    uint16_t* Pixels() { return pixels.data(); }
    const uint16_t* Pixels() const { return pixels.data(); }
    uint16_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint16_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }

    // The alpha map, or null when the image has none.
    const uint8_t* AlphaMap() const { return hasAlpha && !alpha.empty() ? alpha.data() : nullptr; }
    // Gives the image an alpha map of width x height bytes (values as they are).
    int SetAlphaMap(std::vector<uint8_t> map);
    void ClearAlphaMap();

    // Colour key of the unblended keyed copies (the pixel value of `color`).
    int SetColorKey(Color color);
    int Clear(Color color);
    // Colour fill of (left, top, right, bottom), right and bottom exclusive, cut to the image.
    int FillRect(int left, int top, int right, int bottom, Color color);
    int SetPixel(int x, int y, Color color);
    // The pixel value, 0 outside the image.
    uint16_t GetPixelValue(int x, int y) const;

    // Unblended copies. Blt copies srcRect (left, top, right, bottom exclusive, cut to the source)
    // to the destination corner (dstX, dstY), cut to this image; keyed skips source pixels equal to
    // `keyPixel`; mirrored flips left-right within the rectangle.
    int Blt(const SurfaceImage& source, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstX,
            int dstY, bool keyed, uint16_t keyPixel, bool mirrored = false);
    // Scales the source rectangle to the whole of this image (nearest pixel).
    int BltStretch(const SurfaceImage& source, int srcLeft, int srcTop, int srcRight, int srcBottom);

    // The seven blits: draw (srcX, srcY, width, height) of `source` at (x, y) into this image.
    int BlitPlain(const SurfaceImage& source, int srcX, int srcY, int width, int height, int x, int y,
                  int useColorKey, Color colorKey, int useAlpha, float alpha);
    int BlitSmooth(const SurfaceImage& source, int srcX, int srcY, int width, int height, float x,
                   float y, int useColorKey, Color colorKey, int useAlpha, float alpha);
    // Returns 0 without drawing when the key colour is exactly (255, 0, 255).
    int BlitAdditive(const SurfaceImage& source, int srcX, int srcY, int width, int height, int x,
                     int y, int useColorKey, Color colorKey, int useAlpha, float alpha);
    // Returns 0 without drawing when the key colour is exactly (255, 0, 255).
    int BlitMirrored(const SurfaceImage& source, int srcX, int srcY, int width, int height, int x,
                     int y, int useColorKey, Color colorKey, int useAlpha, float alpha, int additive);
    // Returns 0 without drawing when the key colour is exactly (255, 0, 255).
    int BlitStretched(const SurfaceImage& source, int srcX, int srcY, int width, int height, int x,
                      int y, int stretchWidth, int stretchHeight, int useColorKey, Color colorKey,
                      int useAlpha, float alpha);
    // Returns 0 without drawing when the key colour is exactly (255, 0, 255).
    int BlitTinted(const SurfaceImage& source, int srcX, int srcY, int width, int height, int x, int y,
                   int useColorKey, Color colorKey, Color tint);
    // Rotation by this image's rotationAngle about rotationPivot + anchor, inside the rotation clip.
    int BlitRotated(const SurfaceImage& source, int srcX, int srcY, int width, int height, float x,
                    float y, int useColorKey, Color colorKey, int useAlpha, float alpha);

    // Resets the rotation clip to unset (all four edges kUnsetClipEdge).
    void ResetRotationClip();

    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> alpha;
    int hasAlpha = 0;
    uint16_t colorKey = 0;
    int hasColorKey = 0;

    // Set on a temporary made by the mirrored blit: its alpha map is already stored mirrored.
    int mirroredAlpha = 0;
    // On a draw target: the source rectangle origin and source width of the last mirrored draw.
    int alphaOriginX = 0;
    int alphaOriginY = 0;
    int alphaRowWidth = 0;

    // Set by the GC around a tinted mirrored draw.
    int tintMirror = 0;
    Color tintMirrorColor;

    // Rotation of a draw target (set by the sprite drawer before a rotated draw).
    int rotationOn = 0;
    float rotationAngle = 90.0f; // degrees
    Vec2 anchor;                 // position of the sprite being drawn
    Vec2 rotationPivot;          // pivot offset, set with the angle
    // Screen-space clip of rotated draws: left/top inclusive, right/bottom exclusive, each edge
    // may be unset (kUnsetClipEdge).
    int rotationClipLeft = kUnsetClipEdge;
    int rotationClipTop = kUnsetClipEdge;
    int rotationClipRight = kUnsetClipEdge;
    int rotationClipBottom = kUnsetClipEdge;
};

// Drawing context of a target surface: the mode fields callers set before a draw and restore after.
class GC {
public:
    GC() = default;
    GC(const GC&) = delete;
    GC& operator=(const GC&) = delete;

    int SelectSurface(SurfaceImage* surface);
    SurfaceImage* GetTarget() const { return target; }

    // Picks the blit from the mode fields (first match wins): tint (mirrored when mirror is set),
    // rotate, mirror, stretch, additive, then smooth (fractional position) or plain.
    int Draw(const SurfaceImage& source, int srcX, int srcY, int width, int height, float x, float y,
             int useColorKey, Color colorKey, int useAlpha, float alpha);
    // A solid line of the given pen width from (x1, y1) towards (x2, y2); the end point is not
    // drawn. No clip other than the target's edges.
    int DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth);
    // Colour fill, right and bottom exclusive.
    int FillRect(int left, int top, int right, int bottom, Color color);
    int SetPixel(int x, int y, Color color);
    int Clear(Color color);

    SurfaceImage* target = nullptr;
    int stretch = 0;
    Vec2 stretchSize;
    int tint = 0;
    Color tintColor = Color(0xFFFFFF);
    int rotate = 0;
    int blendMode = 0; // 0 normal, 1 additive
    int smoothing = 0;
    int mirror = 0;
};

class Surface {
public:
    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Create(int width, int height);
    // Paths ending in "BMP" (any case) are read as BMP, everything else through the image decoders.
    int LoadFromFile(const char* path);
    void Release();

    // The pixel as a Color (black outside the surface).
    Color GetPixel(int x, int y) const;
    // The alpha map byte, 0 without a map or outside the surface.
    int GetAlpha(int x, int y) const;

    // Makes the drawing context (all modes off, tint colour white). Logs "Error : Create GC failed
    // in Surface::CreateGC" or "Error : SelectSurface failed in Surface::CreateGC" on failure.
    int CreateGC();
    int DestroyGC();
    GC* GetGC() const { return gc.get(); }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsEmpty() const { return image.IsEmpty(); }

    SurfaceImage image;
    int width = 0;
    int height = 0;
    std::unique_ptr<GC> gc;
};

} // namespace tb
