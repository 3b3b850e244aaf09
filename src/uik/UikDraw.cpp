#include "uik/UikDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Font.h"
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

namespace {

// Without font definitions a situation maps onto a built-in font: white for normal text, the
// plain (light) one for the highlight, the dark one for disabled text and blue for selections.
int SituationFontType(const char* situation) {
    const string s = string(situation ? situation : "").Upper();
    if (s == "HILIGHT") return 0;
    if (s == "DISABLE") return 2;
    if (s == "SELECTED") return 3;
    return 1;
}

} // namespace

void NamedTextSize(const char*, const char* situation, const char* text, int& width, int& height) {
    BuiltinTextSize(SituationFontType(situation), text, width, height);
}

void DrawNamedText(Gf2D& g, const char*, const char* situation, int x, int y, const char* text) {
    DrawBuiltinText(g, SituationFontType(situation), x, y, text);
}

Color NamedTextColor(const char*, const char*) { return Color(0xFFFFFF); }

void BuiltinTextSize(int fontType, const char* text, int& width, int& height) {
    if (!text) text = "";
    if (Font* font = UikResources::Get().BuiltinFont(fontType)) {
        width = font->GetTextWidth(text);
        height = font->GetTextHeight(text);
        return;
    }
    // Without loaded fonts text measures 7 pixels per byte on 16-pixel lines.
    width = 0;
    height = 16;
    int line = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            height += 16;
            line = 0;
        } else if (*p != '\r') {
            line += 7;
        }
        width = std::max(width, line);
    }
}

void DrawBuiltinText(Gf2D& g, int fontType, int x, int y, const char* text) {
    if (Font* font = UikResources::Get().BuiltinFont(fontType))
        font->DrawTextClipped(g, static_cast<float>(x), static_cast<float>(y), text ? text : "");
}

} // namespace tb::uikdraw
