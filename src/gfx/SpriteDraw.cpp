// Drawing of sprite pictures, layers and actions through the display device.
#include "gfx/Gf2D.h"
#include "gfx/Sprite.h"
#include "gfx/Surface.h"

#include <cmath>

namespace tb {
namespace {

// Far beyond any real sprite (images are at most 8192 pixels a side). Placements and rectangles
// outside this come only from damaged files and are not drawn, so the blitters never see values
// that would overflow their integer arithmetic.
constexpr float kMaxPlacement = 16777216.0f;
constexpr int32_t kMaxRectEdge = 1 << 20;

bool SaneEdge(int32_t v) { return v > -kMaxRectEdge && v < kMaxRectEdge; }

} // namespace

int SpritePicture::Draw(Gf2D& device, Vec2 position, int useAlpha, float alpha) const {
    if (!surface) return 0;
    if (!(std::fabs(position.x) < kMaxPlacement && std::fabs(position.y) < kMaxPlacement)) return 0;
    // Opacity keys come from files; the blitters take 0..1 only.
    if (!(alpha == alpha)) return 0;
    if (alpha < 0.0f) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    if (hasSourceRect) {
        if (!SaneEdge(sourceRect.left) || !SaneEdge(sourceRect.top) || !SaneEdge(sourceRect.right) ||
            !SaneEdge(sourceRect.bottom))
            return 0;
        return device.DrawSurfaceRect(*surface, sourceRect.left, sourceRect.top, GetWidth(), GetHeight(),
                                      position.x, position.y, useColorKey, colorKey, useAlpha, alpha);
    }
    return device.DrawSurface(*surface, position.x, position.y, useColorKey, colorKey, useAlpha, alpha);
}

void SpriteLayer::Draw(Gf2D& device, Vec2 base, float t) const {
    const SpritePicture* picture = GetPicture(t);
    if (!picture) return;
    float alpha = 1.0f;
    const int useAlpha = GetOpacity(t, alpha);
    Vec2 p;
    if (!GetPosition(t, p)) return;
    const GC* gc = device.GetGC();
    // Mirrored, the picture's right edge goes where its left edge would have been.
    const float x = gc && gc->mirror ? base.x - float(picture->GetWidth()) - p.x : base.x + p.x;
    picture->Draw(device, Vec2(x, base.y + p.y), useAlpha, alpha);
}

int SpriteAction::Draw(Gf2D& device, Vec2 position, float t) const {
    GC* gc = device.GetGC();
    SurfaceImage* target = gc ? gc->GetTarget() : nullptr;
    const bool rotated = gc && gc->rotate && target;
    Vec2 o;
    if (rotated) {
        // The rotated blit works in screen coordinates and clips itself with the rotation clip.
        device.PushState();
        o = device.GetOrigin();
        device.SetOrigin(Vec2(0.0f, 0.0f), 1);
        target->rotationClipLeft = device.GetClipLeft();
        target->rotationClipTop = device.GetClipTop();
        target->rotationClipRight = device.GetClipRight();
        target->rotationClipBottom = device.GetClipBottom();
        device.ResetClip();
        target->anchor = position + o;
    }
    for (size_t i = layers.size(); i-- > 0;)
        if (layers[i]) layers[i]->Draw(device, position + o, t);
    if (rotated) {
        target->ResetRotationClip();
        device.PopState();
    }
    return 1;
}

int Sprite::DrawAction(Gf2D& device, size_t index, Vec2 position, float t) const {
    const SpriteAction* action = GetAction(index);
    return action ? action->Draw(device, position, t) : 0;
}

} // namespace tb
