// The drawing services the GUI framework uses: device state, fills, sprite pieces and text.
//
// Widgets draw only through these functions, so the framework states in one place what it needs
// from the display device, the sprite drawer and the fonts.
#pragma once

#include "util/Color.h"
#include "util/Vec2.h"

namespace tb {

class Gf2D;
class Sprite;

namespace uikdraw {

// PushState / PopState of the device's origin and clip.
void PushState(Gf2D& g);
void PopState(Gf2D& g);
// Moves the origin, keeping the clip where it is on the screen.
void Translate(Gf2D& g, float dx, float dy);
// Narrows the clip to left..right, top..bottom (right and bottom exclusive) in local coordinates.
void LimitClip(Gf2D& g, int left, int top, int right, int bottom);
void ResetClip(Gf2D& g);
void FillRect(Gf2D& g, int x, int y, int width, int height, Color color);

// Sprite pieces: action index `piece` of a sprite, its first layer's picture and position at t.
// PieceBounds gives the piece's offset and size as a rectangle (inclusive edges); 0 when the piece
// has nothing to draw.
int PieceBounds(const Sprite* sprite, int piece, float t, Rect& bounds);
void DrawPiece(Gf2D& g, const Sprite* sprite, int piece, float x, float y, float t);
// Whether a point relative to the sprite's origin lies on an opaque pixel of the piece.
int PieceHit(const Sprite* sprite, int piece, Vec2 point, float t);
// The UIK collection's sprite of that key, or null.
const Sprite* FindUikSprite(const char* key);

// Text in a named font set and situation (font definitions), falling back as they do.
void NamedTextSize(const char* fontSet, const char* situation, const char* text, int& width, int& height);
void DrawNamedText(Gf2D& g, const char* fontSet, const char* situation, int x, int y, const char* text);
// The foreground colour of that font (for the selection highlight).
Color NamedTextColor(const char* fontSet, const char* situation);
// Text with a built-in font, type 0..3, in the colour of the type's glyph image or, with white set,
// in white.
void BuiltinTextSize(int fontType, const char* text, int& width, int& height);
void DrawBuiltinText(Gf2D& g, int fontType, int x, int y, const char* text, bool white = false);

} // namespace uikdraw
} // namespace tb
