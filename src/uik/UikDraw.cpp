#include "uik/UikDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Gf2D.h"
#include "gfx/Sprite.h"
#include "uik/UikResources.h"

namespace tb::uikdraw {

void PushState(Gf2D& g) { g.PushState(); }
void PopState(Gf2D& g) { g.PopState(); }
void Translate(Gf2D& g, float dx, float dy) { g.Translate(Vec2(dx, dy), 1); }

void LimitClip(Gf2D& g, int left, int top, int right, int bottom) {
    g.LimitClipLeft(left);
    g.LimitClipTop(top);
    g.LimitClipRight(right);
    g.LimitClipBottom(bottom);
}

void ResetClip(Gf2D& g) { g.ResetClip(); }
void FillRect(Gf2D& g, int x, int y, int width, int height, Color color) { g.FillRect(x, y, width, height, color); }

int PieceBounds(const Sprite* sprite, int piece, float t, Rect& bounds) {
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    return action ? action->GetBounds(t, bounds) : 0;
}

void DrawPiece(Gf2D& g, const Sprite* sprite, int piece, float x, float y, float t) {
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    if (action) action->Draw(g, Vec2(x, y), t);
}

int PieceHit(const Sprite* sprite, int piece, Vec2 point, float t) {
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    return action ? action->HitTest(point, Vec2(0.0f, 0.0f), t, 0) >= 0 : 0;
}

const Sprite* FindUikSprite(const char* key) { return UikResources::Get().Find(key); }

void NamedTextSize(const char*, const char*, const char* text, int& width, int& height) {
    BuiltinTextSize(0, text, width, height);
}

void DrawNamedText(Gf2D&, const char*, const char*, int, int, const char*) {}

Color NamedTextColor(const char*, const char*) { return Color(0xFFFFFF); }

void BuiltinTextSize(int, const char* text, int& width, int& height) {
    // Without loaded fonts text measures 7 pixels per byte on 16-pixel lines.
    width = 0;
    height = 16;
    int line = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') {
            height += 16;
            line = 0;
        } else if (*p != '\r') {
            line += 7;
        }
        width = std::max(width, line);
    }
}

void DrawBuiltinText(Gf2D&, int, int, int, const char*) {}

} // namespace tb::uikdraw
