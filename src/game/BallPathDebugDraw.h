// Debug drawing of a track: white lines between control points, red lines between samples.
#pragma once

#include <cstdint>

#include "gfx/RenderNode.h"
#include "util/Color.h"

namespace tb {

class BallPath;
class Gf2D;

// A 16-bit (R5G6B5) pixel target; pitch in pixels.
struct PixelTarget {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// One-pixel line with both ends included, clipped to the target.
void DrawLine(PixelTarget target, int x0, int y0, int x1, int y1, Color color);

// Coordinates are truncated to whole pixels.
void DrawBallPathDebug(const BallPath& path, PixelTarget target);

// The same through the display device (its origin and clip apply), as a render node the editor
// puts into the scene's object container at depth 1000 while a path is being edited.
class BallPathNode : public RenderNode {
public:
    explicit BallPathNode(const BallPath* path = nullptr) : m_path(path) { SetLayer(1000); }
    void SetPath(const BallPath* path) { m_path = path; }
    const BallPath* GetPath() const { return m_path; }
    int Draw(Gf2D& device) override;

private:
    const BallPath* m_path;
};

} // namespace tb
