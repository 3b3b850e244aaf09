#include "uik/UikDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Gf2D.h"

namespace tb::uikdraw {
namespace {

// Interim device state until the display device keeps its own origin and clip stacks.
struct State {
    float ox = 0.0f, oy = 0.0f;
    int cl = -0xFFFF, ct = -0xFFFF, cr = -0xFFFF, cb = -0xFFFF;
};
State g_state;
std::vector<State> g_stack;

constexpr int kUnset = -0xFFFF;

} // namespace

void PushState(Gf2D&) { g_stack.push_back(g_state); }

void PopState(Gf2D&) {
    if (g_stack.empty()) return;
    g_state = g_stack.back();
    g_stack.pop_back();
}

void Translate(Gf2D&, float dx, float dy) {
    if (g_state.cl != kUnset) g_state.cl = static_cast<int>(g_state.cl - dx);
    if (g_state.cr != kUnset) g_state.cr = static_cast<int>(g_state.cr - dx);
    if (g_state.ct != kUnset) g_state.ct = static_cast<int>(g_state.ct - dy);
    if (g_state.cb != kUnset) g_state.cb = static_cast<int>(g_state.cb - dy);
    g_state.ox += dx;
    g_state.oy += dy;
}

void LimitClip(Gf2D&, int left, int top, int right, int bottom) {
    if (g_state.cl == kUnset || g_state.cl < left) g_state.cl = left;
    if (g_state.ct == kUnset || g_state.ct < top) g_state.ct = top;
    if (g_state.cr == kUnset || g_state.cr > right) g_state.cr = right;
    if (g_state.cb == kUnset || g_state.cb > bottom) g_state.cb = bottom;
}

void ResetClip(Gf2D&) { g_state.cl = g_state.ct = g_state.cr = g_state.cb = kUnset; }

void FillRect(Gf2D& g, int x, int y, int width, int height, Color color) {
    int l = x, t = y, r = x + width, b = y + height;
    if (g_state.cl != kUnset) l = std::max(l, g_state.cl);
    if (g_state.ct != kUnset) t = std::max(t, g_state.ct);
    if (g_state.cr != kUnset) r = std::min(r, g_state.cr);
    if (g_state.cb != kUnset) b = std::min(b, g_state.cb);
    if (r <= l || b <= t) return;
    g.FillRect(l + static_cast<int>(g_state.ox), t + static_cast<int>(g_state.oy), r - l, b - t, color);
}

int PieceBounds(const Sprite*, int, float, Rect&) { return 0; }
void DrawPiece(Gf2D&, const Sprite*, int, float, float, float) {}
int PieceHit(const Sprite*, int, Vec2, float) { return 0; }
const Sprite* FindUikSprite(const char*) { return nullptr; }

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
