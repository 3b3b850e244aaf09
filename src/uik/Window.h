// The GUI framework's base window: geometry, flags, font name, input processing and drawing hooks.
#pragma once

#include <cstdint>

#include "util/Color.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class Gf2D;
class Sprite;
class WindowContainerCS;
struct InputState;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Coordinates: local is relative to this window's position, up through every parent.
    virtual Vec2 ScreenToLocal(Vec2 point) const;
    virtual Vec2 LocalToScreen(Vec2 point) const;
    virtual int SetPosition(float x, float y);
    virtual int SetSize(float width, float height);
    virtual Vec2 GetPosition() const;
    virtual Vec2 GetSize() const;
    // left, top, left + width, top + height in the parent's coordinates.
    virtual Rect GetRect() const;
    virtual int HitTest(Vec2 screenPoint) const;
    virtual int HitTestLocal(Vec2 localPoint) const;

    // One pass of mouse input. bAcceptAction is shared along the whole pass; once set, later windows
    // ignore the input. vOrigin is added to every mouse position before hit testing.
    virtual int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin);

    virtual int BeginDraw(Gf2D& g);
    virtual int EndDraw(Gf2D& g);
    virtual int DrawContent(Gf2D& g);
    virtual int Draw(Gf2D& g);

    virtual string GetCaption() const { return m_caption; }
    virtual int SetCaption(const string& caption);
    virtual int BuiltinFontType() const { return 0; }
    virtual Rect GetClientRect() const;

    // Text with one of the four built-in fonts; type -1 means BuiltinFontType(), a null text the
    // caption, alignment -1 the window's flags, a null rectangle the client rectangle. The text
    // is drawn in white.
    virtual int DrawText(Gf2D& g, const char* text);
    virtual int DrawTextBuiltin(Gf2D& g, int fontType, const char* text, int alignment, const Rect* rect);
    // Text with a named font set and situation (font definitions).
    virtual int DrawTextNamed(Gf2D& g, const char* fontName, const char* situation, const char* text,
                              int alignment, const Rect* rect);
    virtual int DrawTextNamedImpl(Gf2D& g, const char* fontName, const char* situation, const char* text,
                                  int alignment, const Rect* rect);
    // The nine-piece frame of a sprite (actions 0-8) around left, top, right, bottom; with bOutset the
    // frame is pulled inside that rectangle by its corner pieces.
    virtual int DrawFrame(Gf2D& g, const Sprite* sprite, int left, int top, int right, int bottom, float t,
                          int bOutset);

    virtual int GetAlignment() const { return m_alignment; }
    virtual int SetAlignment(int flags) { m_alignment = flags; return 1; }
    virtual int SetEnabled(int enabled) { m_enabled = enabled ? 1 : 0; return 1; }
    // Effective: the own flag and the parent's effective state.
    virtual int IsEnabled() const;
    virtual int SetVisible(int visible) { m_visible = visible ? 1 : 0; return 1; }
    virtual int IsVisible() const;
    virtual int IsMouseOver() const { return m_mouseOver; }
    virtual int Reserved() const { return 0; }
    // 1 for windows that bring themselves to front (containers and dialogs).
    virtual int IsFrame() const { return 0; }
    virtual WindowContainerCS* FindListener();
    virtual int SetListener(WindowContainerCS* listener) { m_listener = listener; return 1; }
    virtual WindowContainerCS* GetListener() const { return m_listener; }

    // Sends a message to FindListener() with this window's id. 0 when nobody listens or the
    // listener answers 0.
    int SendMessage(int messageId, intptr_t param1, intptr_t param2);
    // Brings this window (when it is a frame) or its parent to the front.
    void BringFrameToFront();

    int SetFontName(const char* name);
    const string& GetFontName() const { return m_fontName; }
    // The own font name, else the parent's effective name, else "DEFAULT".
    string GetEffectiveFontName() const;

    WindowContainerCS* GetParent() const { return m_parent; }
    int GetId() const { return m_windowId; }
    void SetId(int id) { m_windowId = id; }
    float GetAge() const { return m_age; }
    int OwnEnabled() const { return m_enabled; }
    int OwnVisible() const { return m_visible; }

    // The point of the last pending message (left-press, move, left-release order) plus the origin;
    // 0 when none is pending.
    static int PendingPoint(const InputState& input, Vec2 vOrigin, Vec2& point);

protected:
    friend class WindowContainerCS;

    int m_windowId = 0;
    float m_age = 0.0f;
    int m_reserved = 0;
    string m_fontName;
    int m_enabled = 1;
    int m_visible = 1;
    int m_mouseOver = 0;
    string m_caption;
    int m_x = 0;
    int m_y = 0;
    int m_width = 1000;
    int m_height = 1000;
    WindowContainerCS* m_parent = nullptr;
    int m_alignment = 15;
    WindowContainerCS* m_listener = nullptr;
};

// Places a text of the given size in a rectangle by alignment flags (bits 1+2 centre, 2 right;
// bits 4+8 centre, 8 bottom).
void AlignText(int flags, const Rect& rect, int textWidth, int textHeight, int& x, int& y);

} // namespace tb
