// The display device: the R5G6B5 back buffer everything is drawn into, origin and clip stacks, Present.
//
// Every drawing call of the game goes through it. It holds the current drawing origin and clip
// rectangle, each with a stack, so that containers can push a local coordinate system and a clip for
// their children and pop it afterwards:
//     PushState(); Translate(position, 1); LimitClipLeft(...) ...; draw children; PopState();
// Clip edges are in the coordinates of the current origin; left and top are inclusive, right and
// bottom exclusive; an edge holding kUnsetClipEdge (-65535) is not set.
#pragma once

#include <cstdint>

#include "gfx/Surface.h"
#include "util/Color.h"
#include "util/GrowArray.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class Platform;

class Gf2D {
public:
    Gf2D() = default;
    ~Gf2D() { Destroy(); }
    Gf2D(const Gf2D&) = delete;
    Gf2D& operator=(const Gf2D&) = delete;

    // Sizes the back buffer from the platform's client area, halved in each direction when
    // halfSize is set, and gives it its GC. Logs "Error : Create back buffer failed at
    // Gf2D::Create" / "Error : Create back buffer GC failed at Gf2D::Create" on failure.
    int Create(Platform* platform, int halfSize);
    // Frees the stacks, releases the back buffer.
    int Destroy();
    // Refuses (0, with the "Stack Is Not Empty Before Present" box) while any state stack is not
    // empty; otherwise hands the back buffer to the platform and returns 1.
    int Present();

    int GetWidth() const { return m_backBuffer.width; }
    int GetHeight() const { return m_backBuffer.height; }
    uint16_t* Pixels() { return m_backBuffer.image.Pixels(); }
    const uint16_t* Pixels() const { return m_backBuffer.image.Pixels(); }
    Surface& GetBackBuffer() { return m_backBuffer; }
    const Surface& GetBackBuffer() const { return m_backBuffer; }
    GC* GetGC() const { return m_backBuffer.GetGC(); }

    // Whole back buffer; origin and clip are ignored.
    int Clear(Color color);
    // Whole surface at (x, y) in the current origin, clipped.
    int DrawSurface(const Surface& surface, float x, float y, int useColorKey, Color colorKey,
                    int useAlpha, float alpha);
    // Part (srcX, srcY, width, height) of a surface at (x, y) in the current origin, clipped.
    int DrawSurfaceRect(const Surface& surface, int srcX, int srcY, int width, int height, float x,
                        float y, int useColorKey, Color colorKey, int useAlpha, float alpha);
    int FillRect(int x, int y, int width, int height, Color color);
    // A line in the current origin (whole pixels) with a pen width; the clip is not applied and the
    // end point is not drawn.
    int DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth);

    int GetBlendMode() const;
    // Stores any value; 1 only when it is 0 (normal) or 1 (additive).
    int SetBlendMode(int mode);
    int GetSmoothing() const;
    int SetSmoothing(int flag);

    Vec2 GetOrigin() const { return m_origin; }
    // moveClip non-zero: every set clip edge moves against the origin change, so the clip stays at
    // the same place on the screen.
    int Translate(Vec2 delta, int moveClip);
    int SetOrigin(Vec2 position, int moveClip);

    int ResetClip();
    int SetClip(int left, int top, int right, int bottom);
    int SetClipLeft(int v);
    int SetClipTop(int v);
    int SetClipRight(int v);
    int SetClipBottom(int v);
    // Narrowing setters: left/top take v when v is set and larger than the edge (an unset edge is
    // always smaller); right/bottom take v when v is set and the edge is unset or larger.
    int LimitClipLeft(int v);
    int LimitClipTop(int v);
    int LimitClipRight(int v);
    int LimitClipBottom(int v);
    int GetClipLeft() const { return m_clipLeft; }
    int GetClipTop() const { return m_clipTop; }
    int GetClipRight() const { return m_clipRight; }
    int GetClipBottom() const { return m_clipBottom; }

    // Pops from an empty stack change nothing and return 0; the State pair returns 1 only if both
    // parts did.
    int PushOrigin();
    int PopOrigin();
    int PushClip();
    int PopClip();
    int PushState();
    int PopState();
    bool IsStateStackEmpty() const;

    // Writes the back buffer as a PNG file (game path); 1 on success.
    int SaveScreenshot(const char* gamePath) const;
    // Saves into "Screenshots\" with a date-time name from the platform's local time
    // ("Screenshots\2026_01_02_03_04_05.png", "_2", "_3"... appended when taken within one second).
    // Returns the game path written, empty on failure.
    string SaveScreenshotNow() const;

private:
    void MoveClip(float dx, float dy);

    Platform* m_platform = nullptr;
    int m_halfSize = 0;
    Surface m_backBuffer;
    Vec2 m_origin;
    int m_clipLeft = kUnsetClipEdge;
    int m_clipTop = kUnsetClipEdge;
    int m_clipRight = kUnsetClipEdge;
    int m_clipBottom = kUnsetClipEdge;
    GrowArray<Vec2> m_originStack;
    GrowArray<int> m_clipLeftStack;
    GrowArray<int> m_clipTopStack;
    GrowArray<int> m_clipRightStack;
    GrowArray<int> m_clipBottomStack;
};

} // namespace tb
