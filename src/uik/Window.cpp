/*
 * Implements the base window: integer geometry relative to the parent, and flags whose effective
 * value depends on every ancestor. Each input pass turns pending mouse input into messages for the
 * nearest listener. Drawing runs BeginDraw, DrawContent and EndDraw in order, bracketing content
 * in a pushed, translated and clipped device state. Text helpers measure the text first, place it
 * with AlignText, then draw it.
 */
#include "uik/Window.h"

#include "input/InputState.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"
#include "uik/WindowContainerCS.h"

namespace tb {

Window::Window() = default;
Window::~Window() = default;

// Each level subtracts its own position and hands the point to its parent; a window at (10, 20) in
// a parent at (100, 50) maps screen (115, 75) to local (5, 5).
Vec2 Window::ScreenToLocal(Vec2 point) const {
    point.x -= static_cast<float>(m_x);
    point.y -= static_cast<float>(m_y);
    return m_parent ? m_parent->ScreenToLocal(point) : point;
}

Vec2 Window::LocalToScreen(Vec2 point) const {
    point.x += static_cast<float>(m_x);
    point.y += static_cast<float>(m_y);
    return m_parent ? m_parent->LocalToScreen(point) : point;
}

int Window::SetPosition(float x, float y) {
    m_x = static_cast<int>(x);
    m_y = static_cast<int>(y);
    return 1;
}

int Window::SetSize(float width, float height) {
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    return 1;
}

Vec2 Window::GetPosition() const { return Vec2(static_cast<float>(m_x), static_cast<float>(m_y)); }
Vec2 Window::GetSize() const { return Vec2(static_cast<float>(m_width), static_cast<float>(m_height)); }

Rect Window::GetRect() const { return Rect{m_x, m_y, m_x + m_width, m_y + m_height}; }

int Window::HitTest(Vec2 screenPoint) const { return HitTestLocal(ScreenToLocal(screenPoint)); }

// The rectangle's edges are all inclusive, right and bottom too (a window 10 wide answers at 0 to 10).
int Window::HitTestLocal(Vec2 p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(m_width) && p.y <= static_cast<float>(m_height);
}

int Window::PendingPoint(const InputState& input, Vec2 vOrigin, Vec2& point) {
    int pending = 0;
    Point p;
    // Later checks overwrite earlier ones, so when several events are pending in one pass the
    // release point beats the move point, and the move point beats the press point.
    if (input.LeftDown()) { p = input.LeftDownPoint(); pending = 1; }
    if (input.Moved()) { p = input.MovePoint(); pending = 1; }
    if (input.LeftUp()) { p = input.LeftUpPoint(); pending = 1; }
    point = Vec2(static_cast<float>(p.x) + vOrigin.x, static_cast<float>(p.y) + vOrigin.y);
    return pending;
}

int Window::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    // Age grows only while the window and its ancestors are visible, and it keeps growing after
    // another window has taken the action.
    m_age += fElapsedTime;
    if (*bAcceptAction) return 1;
    Vec2 point;
    const int pending = PendingPoint(input, vOrigin, point);
    const int inside = HitTest(point);
    if (!IsEnabled()) {
        // A disabled window under the point takes the action from later windows without sending
        // any message.
        if (inside) *bAcceptAction = 1;
        return 1;
    }
    if (!pending) return 1;
    const intptr_t px = static_cast<intptr_t>(point.x);
    const intptr_t py = static_cast<intptr_t>(point.y);
    if (inside) {
        // MouseEnter goes out once per entry, before any move or button message of the same pass.
        // MouseLeave needs a pending point outside, so with no input the hover state stays.
        if (!m_mouseOver) SendMessage(uikmsg::MouseEnter, px, py);
        m_mouseOver = 1;
        if (input.Moved()) SendMessage(uikmsg::MouseMove, px, py);
        if (input.LeftDown()) {
            SendMessage(uikmsg::LButtonDown, px, py);
            // Pressing or releasing inside raises the enclosing frame after the listener has seen
            // the message.
            BringFrameToFront();
        }
        if (input.LeftUp()) {
            SendMessage(uikmsg::LButtonUp, px, py);
            BringFrameToFront();
        }
    } else if (m_mouseOver) {
        SendMessage(uikmsg::MouseLeave, px, py);
        m_mouseOver = 0;
    }
    return 1;
}

int Window::BeginDraw(Gf2D& g) {
    uikdraw::PushState(g);
    uikdraw::Translate(g, static_cast<float>(m_x), static_cast<float>(m_y));
    // The clip is narrowed after the translation, so it covers exactly this window's rectangle;
    // EndDraw must follow to pop this state.
    uikdraw::LimitClip(g, 0, 0, m_width, m_height);
    return 1;
}

int Window::EndDraw(Gf2D& g) {
    uikdraw::PopState(g);
    return 1;
}

int Window::DrawContent(Gf2D&) { return 1; }

int Window::Draw(Gf2D& g) {
    // When BeginDraw fails, neither DrawContent nor EndDraw runs, so a failing BeginDraw must
    // leave no state pushed.
    if (!BeginDraw(g)) return 0;
    DrawContent(g);
    EndDraw(g);
    return 1;
}

int Window::SetCaption(const string& caption) {
    m_caption = caption;
    return 1;
}

Rect Window::GetClientRect() const { return Rect{0, 0, m_width, m_height}; }

void AlignText(int flags, const Rect& rect, int textWidth, int textHeight, int& x, int& y) {
    const int freeX = rect.right - rect.left - textWidth;
    const int freeY = rect.bottom - rect.top - textHeight;
    // For a 30-pixel text in a rectangle from 0 to 100, bits 1 and 2 give x 35, bit 2 alone gives
    // 70, and no horizontal bit gives 0; a text wider than the rectangle starts before its left
    // edge when centred or right-aligned.
    if ((flags & 1) && (flags & 2)) x = rect.left + freeX / 2;
    else if (flags & 2) x = rect.left + freeX;
    else x = rect.left;
    if ((flags & 4) && (flags & 8)) y = rect.top + freeY / 2;
    else if (flags & 8) y = rect.top + freeY;
    else y = rect.top;
}

int Window::DrawText(Gf2D& g, const char* text) { return DrawTextBuiltin(g, -1, text, -1, nullptr); }

int Window::DrawTextBuiltin(Gf2D& g, int fontType, const char* text, int alignment, const Rect* rect) {
    const Rect area = rect ? *rect : GetClientRect();
    if (alignment < 0) alignment = m_alignment;
    if (fontType < 0) fontType = BuiltinFontType();
    if (fontType < 0 || fontType > 3) fontType = 0;
    // The caption is copied, and a null text then points into that copy for the rest of the call.
    const string caption = m_caption;
    if (!text) text = caption.c_str();
    int w = 0, h = 0;
    uikdraw::BuiltinTextSize(fontType, text, w, h);
    int x = 0, y = 0;
    AlignText(alignment, area, w, h, x, y);
    // The true argument selects the white glyph set, so the type decides the measurement and the
    // glyph shapes but not the colour.
    uikdraw::DrawBuiltinText(g, fontType, x, y, text, true);
    return 1;
}

int Window::DrawTextNamed(Gf2D& g, const char* fontName, const char* situation, const char* text, int alignment,
                          const Rect* rect) {
    return DrawTextNamedImpl(g, fontName, situation, text, alignment, rect);
}

int Window::DrawTextNamedImpl(Gf2D& g, const char* fontName, const char* situation, const char* text,
                              int alignment, const Rect* rect) {
    const Rect area = rect ? *rect : GetClientRect();
    if (alignment < 0) alignment = m_alignment;
    const string caption = m_caption;
    // A null font name falls back to the own name, then the nearest parent's, then DEFAULT.
    const string font = fontName ? string(fontName) : GetEffectiveFontName();
    if (!text) text = caption.c_str();
    int w = 0, h = 0;
    uikdraw::NamedTextSize(font.c_str(), situation, text, w, h);
    int x = 0, y = 0;
    AlignText(alignment, area, w, h, x, y);
    uikdraw::DrawNamedText(g, font.c_str(), situation, x, y, text);
    return 1;
}

int Window::DrawFrame(Gf2D& g, const Sprite* sprite, int left, int top, int right, int bottom, float t,
                      int bOutset) {
    if (!sprite) return 0;
    Rect piece[9];
    int has[9];
    // Judged by where each is drawn below, actions 0 to 3 are the corners, 4 to 7 the left, top,
    // right and bottom edges, and 8 the centre.
    for (int i = 0; i < 9; ++i) has[i] = uikdraw::PieceBounds(sprite, i, t, piece[i]);
    if (bOutset) {
        if (has[0]) {
            // Outset shifts left and top by the top-left piece's offset, so an offset of -4 moves
            // them 4 inward; right and bottom shrink by the bottom-right piece's size plus its
            // offset.
            left -= piece[0].left;
            top -= piece[0].top;
        }
        if (has[3]) {
            right -= piece[3].Width() + piece[3].left;
            bottom -= piece[3].Height() + piece[3].top;
        }
    }
    const int kFar = 0x7FFF;
    const float fl = static_cast<float>(left), ft = static_cast<float>(top);
    const float fr = static_cast<float>(right), fb = static_cast<float>(bottom);

    // Corners, each clipped to the quadrant outside the rectangle.
    struct Corner { int index; float x, y; int cl, ct, cr, cb; };
    // Only the part of a corner lying beyond both adjacent sides shows, so a corner drawn with
    // negative offsets reaches outward from its rectangle point.
    const Corner corners[4] = {
        {0, fl, ft, -kFar, -kFar, left, top},
        {1, fr, ft, right, -kFar, kFar, top},
        {2, fl, fb, -kFar, bottom, left, kFar},
        {3, fr, fb, right, bottom, kFar, kFar},
    };
    for (const Corner& c : corners) {
        if (!has[c.index]) continue;
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, c.cl, c.ct, c.cr, c.cb);
        uikdraw::DrawPiece(g, sprite, c.index, c.x, c.y, t);
        uikdraw::PopState(g);
    }

    // Edges, tiled from their corner along the side and clipped outside their line. The step is the
    // piece's own size, so consecutive tiles meet without gaps or overlaps.
    auto stepX = [&](int i) { return has[i] ? piece[i].Width() : 1000; };
    auto stepY = [&](int i) { return has[i] ? piece[i].Height() : 1000; };
    if (has[4] && bottom > top) {
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, -kFar, top, left, bottom);
        const int step = stepY(4) > 0 ? stepY(4) : 1000;
        for (int y = top; y < bottom; y += step) uikdraw::DrawPiece(g, sprite, 4, fl, static_cast<float>(y), t);
        uikdraw::PopState(g);
    }
    if (has[5] && right > left) {
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, left, -kFar, right, top);
        const int step = stepX(5) > 0 ? stepX(5) : 1000;
        for (int x = left; x < right; x += step) uikdraw::DrawPiece(g, sprite, 5, static_cast<float>(x), ft, t);
        uikdraw::PopState(g);
    }
    if (has[6] && bottom > top) {
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, right, top, kFar, bottom);
        const int step = stepY(6) > 0 ? stepY(6) : 1000;
        for (int y = top; y < bottom; y += step) uikdraw::DrawPiece(g, sprite, 6, fr, static_cast<float>(y), t);
        uikdraw::PopState(g);
    }
    if (has[7] && right > left) {
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, left, bottom, right, kFar);
        const int step = stepX(7) > 0 ? stepX(7) : 1000;
        for (int x = left; x < right; x += step) uikdraw::DrawPiece(g, sprite, 7, static_cast<float>(x), fb, t);
        uikdraw::PopState(g);
    }
    // The centre is tiled along both axes and clipped to the rectangle itself.
    if (has[8] && right > left && bottom > top) {
        uikdraw::PushState(g);
        uikdraw::LimitClip(g, left, top, right, bottom);
        const int sx = stepX(8) > 0 ? stepX(8) : 1000;
        const int sy = stepY(8) > 0 ? stepY(8) : 1000;
        for (int y = top; y < bottom; y += sy)
            for (int x = left; x < right; x += sx)
                uikdraw::DrawPiece(g, sprite, 8, static_cast<float>(x), static_cast<float>(y), t);
        uikdraw::PopState(g);
    }
    return 1;
}

int Window::IsEnabled() const {
    if (!m_enabled) return 0;
    // A window counts as enabled only when it and every ancestor are enabled; IsVisible follows
    // the same rule.
    return m_parent ? m_parent->IsEnabled() : 1;
}

int Window::IsVisible() const {
    if (!m_visible) return 0;
    return m_parent ? m_parent->IsVisible() : 1;
}

WindowContainerCS* Window::FindListener() {
    // The own listener wins; otherwise the search climbs the parents and gives null at a root that
    // is a plain window.
    if (m_listener) return m_listener;
    return m_parent ? m_parent->FindListener() : nullptr;
}

int Window::SendMessage(int messageId, intptr_t param1, intptr_t param2) {
    WindowContainerCS* listener = FindListener();
    if (!listener) return 0;
    return listener->OnMessage(m_windowId, messageId, param1, param2);
}

void Window::BringFrameToFront() {
    // A window that is not a frame raises its parent instead; with no parent nothing happens.
    WindowContainerCS* frame = IsFrame() ? static_cast<WindowContainerCS*>(this) : m_parent;
    if (frame) frame->BringToFront();
}

int Window::SetFontName(const char* name) {
    m_fontName = string(name).Upper();
    return 1;
}

string Window::GetEffectiveFontName() const {
    if (!m_fontName.empty()) return m_fontName;
    if (m_parent) return m_parent->GetEffectiveFontName();
    return string("DEFAULT");
}

} // namespace tb
