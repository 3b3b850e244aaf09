/*
 * Implements the display device: a back buffer surface sized from the platform's client area,
 * drawing calls that shift coordinates by the current origin and cut them against the clip edges
 * before handing them to the surface's image or GC, and push/pop stacks for the origin and for
 * each clip edge. Origin and clip are plain members that every drawing call reads, so a container
 * changes them, draws its children and restores them. Present refuses to run until every stack is
 * empty again, which catches an unmatched push. Create must run first: without a back buffer or GC
 * the drawing calls return early. Screenshots write the same back buffer as PNG.
 */
#include "gfx/Gf2D.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/PngWriter.h"
#include "util/Log.h"

namespace tb {

namespace {

// int(v) for the clip arithmetic, kept in range (and NaN as 0) so no position can overflow it.
int Trunc(float v) {
    // NaN is the only value that compares unequal to itself, so this catches it before the int
    // conversion.
    if (!(v == v)) return 0;
    if (v > 1.0e8f) return 100000000;
    if (v < -1.0e8f) return -100000000;
    return int(v);
}

} // namespace

int Gf2D::Create(Platform* platform, int halfSize) {
    // Recreating releases the previous buffer first. Destroy resets only the stacks, the buffer
    // and the platform pointer, so the origin and clip keep their values across a Create.
    Destroy();
    if (!platform) return 0;
    m_platform = platform;
    m_halfSize = halfSize;
    int w = 0, h = 0;
    platform->GetClientSize(w, h);
    // The shift halves each side, rounding down: a 641 x 481 client area gives a 320 x 240 buffer.
    if (halfSize) {
        w >>= 1;
        h >>= 1;
    }
    if (!m_backBuffer.Create(w, h)) {
        ReportError("Error : Create back buffer failed at Gf2D::Create");
        Destroy();
        return 0;
    }
    if (!m_backBuffer.CreateGC()) {
        ReportError("Error : Create back buffer GC failed at Gf2D::Create");
        Destroy();
        return 0;
    }
    return 1;
}

int Gf2D::Destroy() {
    m_originStack.clear();
    m_clipLeftStack.clear();
    m_clipTopStack.clear();
    m_clipRightStack.clear();
    m_clipBottomStack.clear();
    m_backBuffer.Release();
    m_platform = nullptr;
    return 1;
}

int Gf2D::Present() {
    if (!IsStateStackEmpty()) {
        // The message box prefers the platform that is current over the one stored by Create, and
        // still shows when Create never ran.
        Platform* shown = Platform::Current() ? Platform::Current() : m_platform;
        if (shown) shown->ShowMessageBox("Stack Is Not Empty Before Present", "Error", kMessageBoxIconError);
        return 0;
    }
    // With no platform or no buffer there is nothing to show, and this counts as success.
    if (!m_platform || m_backBuffer.IsEmpty()) return 1;
    // The last argument is the row stride in pixels, equal to the width because the buffer rows
    // are packed.
    m_platform->Present(m_backBuffer.image.Pixels(), m_backBuffer.width, m_backBuffer.height,
                        m_backBuffer.width);
    return 1;
}

int Gf2D::Clear(Color color) { return m_backBuffer.image.Clear(color); }

int Gf2D::DrawSurface(const Surface& surface, float x, float y, int useColorKey, Color colorKey,
                      int useAlpha, float alpha) {
    return DrawSurfaceRect(surface, 0, 0, surface.width, surface.height, x, y, useColorKey, colorKey,
                           useAlpha, alpha);
}

int Gf2D::DrawSurfaceRect(const Surface& surface, int srcX, int srcY, int width, int height, float x,
                          float y, int useColorKey, Color colorKey, int useAlpha, float alpha) {
    GC* gc = m_backBuffer.GetGC();
    if (!gc || surface.IsEmpty()) return 1;
    // Each cut is how many pixels of the source lie beyond a set clip edge, measured in origin
    // coordinates. For example, with the left clip at 0, x = -3.5 and width 20, cutLeft is 3 and
    // 17 columns are drawn.
    const int cutLeft = IsClipEdgeSet(m_clipLeft) ? std::max(0, Trunc(float(m_clipLeft) - x)) : 0;
    const int cutTop = IsClipEdgeSet(m_clipTop) ? std::max(0, Trunc(float(m_clipTop) - y)) : 0;
    const int cutRight =
        IsClipEdgeSet(m_clipRight) ? std::max(0, Trunc(x + float(width) - float(m_clipRight))) : 0;
    const int cutBottom =
        IsClipEdgeSet(m_clipBottom) ? std::max(0, Trunc(y + float(height) - float(m_clipBottom))) : 0;
    const int drawWidth = width - cutLeft - cutRight;
    const int drawHeight = height - cutTop - cutBottom;
    // Zero-sized remainders still reach the GC; only negative ones return here.
    if (drawWidth < 0 || drawHeight < 0) return 1;
    // Only the origin is truncated, so a fractional x survives: in the example above dx is -0.5
    // plus the origin's whole part, and the first drawn column is source column srcX + 3.
    const float dx = x + float(Trunc(m_origin.x) + cutLeft);
    const float dy = y + float(Trunc(m_origin.y) + cutTop);
    return gc->Draw(surface.image, srcX + cutLeft, srcY + cutTop, drawWidth, drawHeight, dx, dy,
                    useColorKey, colorKey, useAlpha, alpha);
}

int Gf2D::FillRect(int x, int y, int width, int height, Color color) {
    if (m_backBuffer.IsEmpty()) return 1;
    // Same cut as DrawSurfaceRect but in whole pixels: the left clip at 10 with x = 4 and width 20
    // gives cutLeft 6, so 14 columns remain, starting at 10.
    const int cutLeft = IsClipEdgeSet(m_clipLeft) ? std::max(0, m_clipLeft - x) : 0;
    const int cutTop = IsClipEdgeSet(m_clipTop) ? std::max(0, m_clipTop - y) : 0;
    const int cutRight = IsClipEdgeSet(m_clipRight) ? std::max(0, x + width - m_clipRight) : 0;
    const int cutBottom = IsClipEdgeSet(m_clipBottom) ? std::max(0, y + height - m_clipBottom) : 0;
    if (width - cutLeft - cutRight < 0 || height - cutTop - cutBottom < 0) return 1;
    // After the clip cut, the rectangle is moved to buffer coordinates and then clamped to the
    // buffer, so rectangles partly off-screen still fill their visible part.
    int left = x + cutLeft + Trunc(m_origin.x);
    if (left >= m_backBuffer.width) return 1;
    int top = y + cutTop + Trunc(m_origin.y);
    if (top >= m_backBuffer.height) return 1;
    int right = left + width - cutRight - cutLeft;
    int bottom = top + height - cutBottom - cutTop;
    if (right < 0 || bottom < 0) return 1;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_backBuffer.width);
    bottom = std::min(bottom, m_backBuffer.height);
    // The right and bottom passed here are one past the last filled pixel, following the exclusive
    // right and bottom edges.
    return m_backBuffer.image.FillRect(left, top, right, bottom, color);
}

int Gf2D::DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth) {
    GC* gc = m_backBuffer.GetGC();
    // Unlike the other drawing calls, a missing GC returns 0 here.
    if (!gc) return 0;
    const int ox = Trunc(m_origin.x), oy = Trunc(m_origin.y);
    return gc->DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, color, penWidth);
}

int Gf2D::GetBlendMode() const {
    const GC* gc = m_backBuffer.GetGC();
    return gc ? gc->blendMode : 0;
}

int Gf2D::SetBlendMode(int mode) {
    GC* gc = m_backBuffer.GetGC();
    if (!gc) return 0;
    gc->blendMode = mode;
    // The mode is stored even when it is rejected; the return value alone tells the caller it was
    // not 0 or 1.
    return (mode == 0 || mode == 1) ? 1 : 0;
}

int Gf2D::GetSmoothing() const {
    const GC* gc = m_backBuffer.GetGC();
    return gc ? gc->smoothing : 0;
}

int Gf2D::SetSmoothing(int flag) {
    GC* gc = m_backBuffer.GetGC();
    // Returns 1 even when there is no GC and nothing was stored.
    if (gc) gc->smoothing = flag;
    return 1;
}

void Gf2D::MoveClip(float dx, float dy) {
    // Clip edges are kept in origin coordinates, so moving the origin by +dx moves each set edge
    // by -dx. For example, after a move of 10 to the right a left edge at 50 becomes 40, which is
    // still screen column 50.
    if (IsClipEdgeSet(m_clipLeft)) m_clipLeft = Trunc(float(m_clipLeft) - dx);
    if (IsClipEdgeSet(m_clipRight)) m_clipRight = Trunc(float(m_clipRight) - dx);
    if (IsClipEdgeSet(m_clipTop)) m_clipTop = Trunc(float(m_clipTop) - dy);
    if (IsClipEdgeSet(m_clipBottom)) m_clipBottom = Trunc(float(m_clipBottom) - dy);
}

int Gf2D::Translate(Vec2 delta, int moveClip) {
    if (moveClip) MoveClip(delta.x, delta.y);
    m_origin += delta;
    return 1;
}

int Gf2D::SetOrigin(Vec2 position, int moveClip) {
    // The clip moves by the difference between the new origin and the old one, which must be read
    // before the assignment below.
    if (moveClip) MoveClip(position.x - m_origin.x, position.y - m_origin.y);
    m_origin = position;
    return 1;
}

int Gf2D::ResetClip() {
    m_clipLeft = m_clipTop = m_clipRight = m_clipBottom = kUnsetClipEdge;
    return 1;
}

int Gf2D::SetClip(int left, int top, int right, int bottom) {
    m_clipLeft = left;
    m_clipTop = top;
    m_clipRight = right;
    m_clipBottom = bottom;
    return 1;
}

int Gf2D::SetClipLeft(int v) { m_clipLeft = v; return 1; }
int Gf2D::SetClipTop(int v) { m_clipTop = v; return 1; }
int Gf2D::SetClipRight(int v) { m_clipRight = v; return 1; }
int Gf2D::SetClipBottom(int v) { m_clipBottom = v; return 1; }

int Gf2D::LimitClipLeft(int v) {
    // An unset edge (-65535) is smaller than any set v, so setting the left or top edge needs no
    // separate unset test.
    if (IsClipEdgeSet(v) && m_clipLeft < v) m_clipLeft = v;
    return 1;
}

int Gf2D::LimitClipTop(int v) {
    if (IsClipEdgeSet(v) && m_clipTop < v) m_clipTop = v;
    return 1;
}

int Gf2D::LimitClipRight(int v) {
    if (IsClipEdgeSet(v) && (!IsClipEdgeSet(m_clipRight) || m_clipRight > v)) m_clipRight = v;
    return 1;
}

int Gf2D::LimitClipBottom(int v) {
    if (IsClipEdgeSet(v) && (!IsClipEdgeSet(m_clipBottom) || m_clipBottom > v)) m_clipBottom = v;
    return 1;
}

int Gf2D::PushOrigin() {
    m_originStack.push_back(m_origin);
    return 1;
}

int Gf2D::PopOrigin() {
    if (m_originStack.empty()) return 0;
    m_origin = m_originStack.back();
    m_originStack.pop_back();
    return 1;
}

int Gf2D::PushClip() {
    // The four edge stacks are pushed and popped together, so their lengths always match.
    m_clipLeftStack.push_back(m_clipLeft);
    m_clipTopStack.push_back(m_clipTop);
    m_clipRightStack.push_back(m_clipRight);
    m_clipBottomStack.push_back(m_clipBottom);
    return 1;
}

int Gf2D::PopClip() {
    if (m_clipLeftStack.empty() || m_clipTopStack.empty() || m_clipRightStack.empty() ||
        m_clipBottomStack.empty())
        return 0;
    m_clipLeft = m_clipLeftStack.back();
    m_clipTop = m_clipTopStack.back();
    m_clipRight = m_clipRightStack.back();
    m_clipBottom = m_clipBottomStack.back();
    m_clipLeftStack.pop_back();
    m_clipTopStack.pop_back();
    m_clipRightStack.pop_back();
    m_clipBottomStack.pop_back();
    return 1;
}

int Gf2D::PushState() {
    // Both results are stored before they are combined, so the clip is pushed even when the origin
    // push fails. PopState works the same way.
    const int a = PushOrigin();
    const int b = PushClip();
    return a && b ? 1 : 0;
}

int Gf2D::PopState() {
    const int a = PopOrigin();
    const int b = PopClip();
    return a && b ? 1 : 0;
}

bool Gf2D::IsStateStackEmpty() const {
    return m_originStack.empty() && m_clipLeftStack.empty() && m_clipTopStack.empty() &&
           m_clipRightStack.empty() && m_clipBottomStack.empty();
}

int Gf2D::SaveScreenshot(const char* gamePath) const {
    if (m_backBuffer.IsEmpty()) return 0;
    return SavePng(gamePath, m_backBuffer.image.Pixels(), m_backBuffer.width, m_backBuffer.height,
                   m_backBuffer.width)
               ? 1
               : 0;
}

string Gf2D::SaveScreenshotNow() const {
    Platform* platform = m_platform ? m_platform : Platform::Current();
    if (!platform || m_backBuffer.IsEmpty()) return string();
    // The directory is made first. Failure is logged and returns an empty path.
    if (!fs::MakeDirectory("Screenshots")) {
        ReportError("Error : Cannot create folder at Gf2D::SaveScreenshotNow(Screenshots)");
        return string();
    }
    const LocalTime t = platform->GetLocalTime();
    const string stem = string("Screenshots\\") + string::FromInt(t.year, 10, 4) + "_" +
                        string::FromInt(t.month, 10, 2) + "_" + string::FromInt(t.day, 10, 2) + "_" +
                        string::FromInt(t.hour, 10, 2) + "_" + string::FromInt(t.minute, 10, 2) + "_" +
                        string::FromInt(t.second, 10, 2);
    string path = stem + ".png";
    // Up to 998 numbered names, from _2 to _999, are tried after the plain one.
    for (int n = 2; fs::Exists(path.c_str()) && n < 1000; ++n) path = stem + "_" + string::FromInt(n) + ".png";
    // If every candidate name is taken, this is reported as a write failure.
    if (fs::Exists(path.c_str()) || !SaveScreenshot(path.c_str())) {
        ReportError("Error : Cannot write screenshot at Gf2D::SaveScreenshotNow(" + path + ")");
        return string();
    }
    return path;
}

} // namespace tb
