/*
 * Draws a path's control polygon in white and its sample polyline in red, either through the Gf2D
 * device, as BallPathNode, or straight into a 16-bit pixel buffer through a PixelTarget. Both ways
 * pin coordinates to ±4096 before drawing.
 */
#include "game/BallPathDebugDraw.h"

#include <cstdlib>

#include "game/BallPath.h"
#include "gfx/Gf2D.h"

namespace tb {

// Integer Bresenham line for any slope, both end points included; only points inside the target
// are written.
void DrawLine(PixelTarget target, int x0, int y0, int x1, int y1, Color color) {
    if (!target.pixels) return;
    const uint16_t pixel = color.ToPixel();
    const int dx = std::abs(x1 - x0);
    // dy is kept negative so that one error term serves every octant.
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < target.width && y0 < target.height)
            target.pixels[y0 * target.pitch + x0] = pixel;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        // Both steps can run in one pass, giving a diagonal move.
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {

// Screen coordinates far outside the 640 x 480 screen are pinned so the line walk stays short.
int Pixel(float v) {
    // Also catches NaN, which fails the comparison.
    if (!(v > -4096.0f)) return -4096;
    if (v > 4096.0f) return 4096;
    return int(v);
}

void DrawPolyline(PixelTarget target, const GrowArray<Vec2>& points, Color color) {
    for (size_t i = 1; i < points.size(); ++i)
        DrawLine(target, Pixel(points[i - 1].x), Pixel(points[i - 1].y), Pixel(points[i].x),
                 Pixel(points[i].y), color);
}

} // namespace

int BallPathNode::Draw(Gf2D& device) {
    // Without a path nothing is drawn, but 1 is still returned.
    if (!m_path) return 1;
    auto lines = [&device](const GrowArray<Vec2>& points, Color color) {
        for (size_t i = 1; i < points.size(); ++i)
            device.DrawLine(Pixel(points[i - 1].x), Pixel(points[i - 1].y), Pixel(points[i].x),
                            Pixel(points[i].y), color, 1);
    };
    lines(m_path->ControlPoints(), Color::FromRgb(255, 255, 255));
    lines(m_path->Samples(), Color::FromRgb(255, 0, 0));
    return 1;
}

void DrawBallPathDebug(const BallPath& path, PixelTarget target) {
    DrawPolyline(target, path.ControlPoints(), Color::FromRgb(255, 255, 255));
    DrawPolyline(target, path.Samples(), Color::FromRgb(255, 0, 0));
}

} // namespace tb
