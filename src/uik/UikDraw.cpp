/*
 * Implements the drawing services by forwarding to the Gf2D device, to sprite actions looked up by
 * index, and to the fonts held by UikResources. Text uses a named font combination from the font
 * definitions when one resolves. Otherwise it uses a built-in font chosen from the situation. When
 * even that font is not loaded, sizes come from a fixed per-byte measure and drawing does nothing.
 * Sprite pieces accept a null sprite, a negative index or a missing action, answering 0 or drawing
 * nothing.
 */
#include "uik/UikDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Gf2D.h"
#include "gfx/Sprite.h"
#include "gfx/Surface.h"
#include "uik/FontDefine.h"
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
    // A null sprite or a negative piece skips the lookup, so bounds stays untouched and 0 comes
    // back.
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    return action ? action->GetBounds(t, bounds) : 0;
}

void DrawPiece(Gf2D& g, const Sprite* sprite, int piece, float x, float y, float t) {
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    if (action) action->Draw(g, Vec2(x, y), t);
}

int PieceHit(const Sprite* sprite, int piece, Vec2 point, float t) {
    const SpriteAction* action = sprite && piece >= 0 ? sprite->GetAction(static_cast<size_t>(piece)) : nullptr;
    if (!action) return 0;
    // Mode 0 tests the whole action at the point with no extra offset, and any non-negative answer
    // counts as a hit.
    if (action->HitTest(point, Vec2(0.0f, 0.0f), t, 0) >= 0) return 1;
    // The exact test (mode 0) never hits a keyed picture that has no alpha map; for such a layer
    // the key colour alone decides (mode 2), so keyed widget art stays clickable.
    for (size_t i = 0; i < action->LayerCount(); ++i) {
        const SpriteLayer* layer = action->GetLayer(i);
        const SpritePicture* picture = layer ? layer->GetPicture(t) : nullptr;
        if (!picture || !picture->surface || !picture->useColorKey) continue;
        // Keyed pictures that carry an alpha map were already judged by the exact test, so they
        // are not tried again.
        if (picture->surface->image.AlphaMap()) continue;
        if (layer->HitTest(point, Vec2(0.0f, 0.0f), t, 2)) return 1;
    }
    return 0;
}

const Sprite* FindUikSprite(const char* key) { return UikResources::Get().Find(key); }

namespace {

// Without font definitions a situation maps onto a built-in font: white for normal text, the
// plain (light) one for the highlight, the dark one for disabled text and blue for selections.
int SituationFontType(const char* situation) {
    // Matching ignores case, and a null or unrecognised situation gives type 1.
    const string s = string(situation ? situation : "").Upper();
    if (s == "HILIGHT") return 0;
    if (s == "DISABLE") return 2;
    if (s == "SELECTED") return 3;
    return 1;
}

FontCombination* Resolve(const char* fontSet, const char* situation) {
    // A null font set resolves as DEFAULT and a null situation as NORMAL; a null result sends
    // callers to the built-in fonts.
    return UikResources::Get().Fonts().Resolve(string(fontSet ? fontSet : "DEFAULT"),
                                               string(situation ? situation : "NORMAL"));
}

} // namespace

void NamedTextSize(const char* fontSet, const char* situation, const char* text, int& width, int& height) {
    if (FontCombination* combination = Resolve(fontSet, situation)) {
        width = combination->GetTextWidth(text ? text : "");
        height = combination->GetTextHeight(text ? text : "");
        return;
    }
    BuiltinTextSize(SituationFontType(situation), text, width, height);
}

void DrawNamedText(Gf2D& g, const char* fontSet, const char* situation, int x, int y, const char* text) {
    if (FontCombination* combination = Resolve(fontSet, situation)) {
        combination->Draw(g, static_cast<float>(x), static_cast<float>(y), text ? text : "");
        return;
    }
    DrawBuiltinText(g, SituationFontType(situation), x, y, text);
}

Color NamedTextColor(const char* fontSet, const char* situation) {
    if (FontCombination* combination = Resolve(fontSet, situation)) {
        // The foreground font is preferred; a GDI font reports the text colour of its description,
        // and any other font its glyph colour.
        const Font* font = combination->fgFont ? combination->fgFont : combination->bgFont;
        if (font) return font->IsGdi() ? font->Desc().textColor : font->glyphColor;
    }
    // White is the answer when no combination resolves or the combination holds neither font.
    return Color(0xFFFFFF);
}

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
    // For example, ab, a newline, then cde ends with width 21 (three bytes on the longest line)
    // and height 32 (two lines); carriage returns add no width.
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            height += 16;
            line = 0;
        } else if (*p != '\r') {
            line += 7;
        }
        // Width keeps the longest line seen so far, so a short last line does not shrink it.
        width = std::max(width, line);
    }
}

void DrawBuiltinText(Gf2D& g, int fontType, int x, int y, const char* text, bool white) {
    // When the font of that type is not loaded nothing is drawn; BuiltinFont maps a type outside
    // 0..3 to type 0.
    if (Font* font = UikResources::Get().BuiltinFont(fontType, white))
        font->DrawTextClipped(g, static_cast<float>(x), static_cast<float>(y), text ? text : "");
}

} // namespace tb::uikdraw
