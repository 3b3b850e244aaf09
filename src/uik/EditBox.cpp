/*
 * Implements a one-line text field on top of Window. HandleKey edits the caption around a caret
 * and an anchor, with the selection being the span between them. ProcessInput feeds it queued
 * characters while focused, and turns mouse presses and drags into caret and selection changes.
 * DrawContent paints the frame, the text, the highlighted selection and a blinking caret. Each
 * edit goes through ReplaceSelection, DeleteSelection or a single-character erase, and each
 * reports the new text with an EditChanged message. SpriteEditBox swaps the frame for a whole
 * picture with pixel hit testing and a stored text area.
 */
#include "uik/EditBox.h"

#include <cstdlib>

#include <algorithm>

#include "input/InputState.h"
#include "platform/Platform.h"
#include "uik/Button.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {
namespace {

// Both clipboard helpers fall back quietly when there is no current platform: reading gives an
// empty string and writing does nothing.
std::string ReadClipboard() {
    Platform* platform = Platform::Current();
    return platform ? platform->GetClipboardText() : std::string();
}

void WriteClipboard(const string& text) {
    if (Platform* platform = Platform::Current()) platform->SetClipboardText(text.std());
}

} // namespace

EditBox::EditBox() = default;

const Sprite* EditBox::GetNormalPicture() const { return m_normal ? m_normal : uikdraw::FindUikSprite("EDIT_001_N"); }
const Sprite* EditBox::GetDisabledPicture() const {
    return m_disabled ? m_disabled : uikdraw::FindUikSprite("EDIT_001_D");
}

// Starts from the client rectangle. It moves left and top by the first corner piece's offset, and
// right and bottom by the width or height plus offset of piece 3. Example: a client 0..200 wide,
// piece 0 at left -6 and piece 3 at left -2 with width 8 give an area from 6 to 194. Without a
// frame picture the client rectangle is returned unchanged.
Rect EditBox::TextArea() const {
    Rect area = GetClientRect();
    const Sprite* frame = m_normal ? m_normal : uikdraw::FindUikSprite("BUTTON_001_N");
    Rect corner;
    if (frame && uikdraw::PieceBounds(frame, 0, 0.0f, corner)) {
        area.left -= corner.left;
        area.top -= corner.top;
    }
    if (frame && uikdraw::PieceBounds(frame, 3, 0.0f, corner)) {
        area.right -= corner.Width() + corner.left;
        area.bottom -= corner.Height() + corner.top;
    }
    return area;
}

// Width in pixels of the text in the effective font's NORMAL situation; the measured height is
// discarded.
int EditBox::TextWidthOf(const string& text) const {
    int w = 0, h = 0;
    uikdraw::NamedTextSize(GetEffectiveFontName().c_str(), "NORMAL", text.c_str(), w, h);
    return w;
}

// Flags 1 and 2 together centre the text, flag 2 alone right-aligns it, and anything else keeps it
// at the left edge. Example: an area 100 wide and a caption 40 wide leave 60 free, giving 30 when
// centred or 60 when right-aligned. A caption wider than the area gives a negative offset.
int EditBox::TextOffset() const {
    const Rect area = TextArea();
    const int free = area.right - area.left - TextWidthOf(m_caption);
    if ((m_alignment & 1) && (m_alignment & 2)) return free / 2;
    if (m_alignment & 2) return free;
    return 0;
}

// 1 when the measured width is no more than the text area's width; ReplaceSelection uses it so the
// caption never grows wider than the area.
int EditBox::Fits(const string& text) const {
    const Rect area = TextArea();
    return TextWidthOf(text) <= area.right - area.left;
}

// Caret and anchor are clamped rather than reset, so a selection survives as far as the new length
// allows; no EditChanged message is sent from here.
int EditBox::SetCaption(const string& caption) {
    m_caption = caption;
    const int length = static_cast<int>(m_caption.length());
    m_caret = std::clamp(m_caret, 0, length);
    m_anchor = std::clamp(m_anchor, 0, length);
    return 1;
}

void EditBox::CaretToEnd() {
    m_anchor = 0;
    m_caret = static_cast<int>(m_caption.length());
}

// Out-of-range indices are clamped, e.g. (-3, 99) on a 5-character caption selects 0..5.
void EditBox::SetSelection(int anchor, int caret) {
    const int length = static_cast<int>(m_caption.length());
    m_anchor = std::clamp(anchor, 0, length);
    m_caret = std::clamp(caret, 0, length);
}

// The anchor may lie on either side of the caret, so the span is ordered first; it is empty when
// they are equal.
string EditBox::SelectedText() const {
    const int from = std::min(m_anchor, m_caret);
    const int to = std::max(m_anchor, m_caret);
    return m_caption.mid(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// Passes the address of the caption itself, so a handler sees the text as it now stands.
void EditBox::Changed() { SendMessage(uikmsg::EditChanged, reinterpret_cast<intptr_t>(&m_caption), 0); }

// Shortens the inserted text from its end until the whole caption fits. When nothing fits, caption
// and caret stay as they were and 0 is returned. Example: caption "abcd" with the caret at 2, and
// "xyz" of which only "xy" fits, gives "abxycd" with caret and anchor at 4.
int EditBox::ReplaceSelection(const string& text) {
    const int from = std::min(m_anchor, m_caret);
    const int to = std::max(m_anchor, m_caret);
    const string before = m_caption.mid(0, static_cast<size_t>(from));
    const string after = m_caption.mid(static_cast<size_t>(to));
    // Takes as much of the text as fits; a single character that does not fit is dropped.
    size_t take = text.length();
    while (take > 0 && !Fits(before + text.mid(0, take) + after)) --take;
    if (take == 0) return 0;
    m_caption = before + text.mid(0, take) + after;
    m_caret = m_anchor = from + static_cast<int>(take);
    Changed();
    return 1;
}

// Does nothing, and sends no message, without a selection.
void EditBox::DeleteSelection() {
    if (!HasSelection()) return;
    const int from = std::min(m_anchor, m_caret);
    const int to = std::max(m_anchor, m_caret);
    m_caption = m_caption.mid(0, static_cast<size_t>(from)) + m_caption.mid(static_cast<size_t>(to));
    m_caret = m_anchor = from;
    Changed();
}

// Every key resets the blink timer to 1.0, which is a visible phase. Codes below 1001 are
// characters; higher codes are EditCode editing keys.
void EditBox::HandleKey(int code, int shiftHeld, int ctrlHeld) {
    m_caretTimer = 1.0f;
    const int length = static_cast<int>(m_caption.length());
    // In a read-only box the shortcut characters act even without Ctrl, so select-all and copy
    // still work; cut and paste check read-only themselves.
    const int shortcut = ctrlHeld || m_readOnly;
    if (code < 1001) {
        // Code 1 selects all, 3 copies, 24 cuts and 22 pastes, each only when the shortcut
        // condition holds.
        if (code == 1 && shortcut) {
            m_anchor = 0;
            m_caret = length;
        } else if (code == 3 && shortcut) {
            if (HasSelection()) WriteClipboard(SelectedText());
        } else if (code == 24 && shortcut) {
            if (!m_readOnly && HasSelection()) {
                WriteClipboard(SelectedText());
                DeleteSelection();
            }
        } else if (code == 22 && shortcut) {
            if (!m_readOnly) {
                std::string clip = ReadClipboard();
                // A one-line box takes the clipboard's first line only.
                const size_t end = clip.find_first_of("\r\n");
                if (end != std::string::npos) clip.resize(end);
                // Paste goes through ReplaceSelection, so clipboard text is cut short to what fits
                // the text area.
                if (!clip.empty()) ReplaceSelection(string(clip));
            }
        } else if (!ctrlHeld && !m_readOnly && code >= 32 && code != 127 && code < 256) {
            // Printable single-byte codes (32 to 255 except 127) replace the selection; other
            // control characters and any character typed with Ctrl held are ignored.
            const char c = static_cast<char>(code);
            ReplaceSelection(string(&c, 1));
        }
        return;
    }
    switch (code) {
    // The EditEnter handler gets a copy of the caption and may rewrite it. An editable box then
    // adopts the rewritten text through SetCaption, which clamps caret and anchor but sends no
    // EditChanged.
    case EditCode::Return: {
        string copy = m_caption;
        SendMessage(uikmsg::EditEnter, reinterpret_cast<intptr_t>(&copy), 0);
        BringFrameToFront();
        if (!m_readOnly) SetCaption(copy);
        break;
    }
    // Shift+Delete cuts the selection to the clipboard. Plain Delete removes the selection, or
    // else the character after the caret.
    case EditCode::Delete:
        if (m_readOnly) break;
        if (shiftHeld) {
            if (HasSelection()) {
                WriteClipboard(SelectedText());
                DeleteSelection();
            }
        } else if (HasSelection()) {
            DeleteSelection();
        } else if (m_caret < length) {
            m_caption = m_caption.mid(0, static_cast<size_t>(m_caret)) + m_caption.mid(static_cast<size_t>(m_caret + 1));
            m_anchor = m_caret;
            Changed();
        }
        break;
    case EditCode::Back:
        if (m_readOnly) break;
        if (HasSelection()) {
            DeleteSelection();
        } else if (m_caret > 0) {
            m_caption = m_caption.mid(0, static_cast<size_t>(m_caret - 1)) + m_caption.mid(static_cast<size_t>(m_caret));
            m_caret = m_anchor = m_caret - 1;
            Changed();
        }
        break;
    // Home, End, Left and Right move the caret. With Shift the anchor stays and the selection
    // grows; without Shift the anchor follows and the selection collapses.
    case EditCode::Home:
        m_caret = 0;
        if (!shiftHeld) m_anchor = 0;
        break;
    case EditCode::End:
        m_caret = length;
        if (!shiftHeld) m_anchor = m_caret;
        break;
    case EditCode::Left:
        // Left without Shift on a selection collapses it to its start instead of moving; Right
        // below likewise collapses to the end.
        if (!shiftHeld && HasSelection()) {
            m_caret = m_anchor = std::min(m_anchor, m_caret);
        } else {
            if (m_caret > 0) --m_caret;
            if (!shiftHeld) m_anchor = m_caret;
        }
        break;
    case EditCode::Right:
        if (!shiftHeld && HasSelection()) {
            m_caret = m_anchor = std::max(m_anchor, m_caret);
        } else {
            if (m_caret < length) ++m_caret;
            if (!shiftHeld) m_anchor = m_caret;
        }
        break;
    default:
        break;
    }
}

// Returns the first index whose character's right edge lies past localX, so a click anywhere on a
// character puts the caret before it; positions past the text give the length. Example: "abc"
// starting at 5 with 10-pixel characters and localX 17 gives edges 15 and 25, so the result is 1.
// Each step measures a longer prefix, so cost grows with the square of the length.
int EditBox::IndexAt(float localX) const {
    const Rect area = TextArea();
    const float start = static_cast<float>(area.left + TextOffset());
    const int length = static_cast<int>(m_caption.length());
    for (int i = 0; i < length; ++i) {
        const float right = start + static_cast<float>(TextWidthOf(m_caption.mid(0, static_cast<size_t>(i + 1))));
        if (right > localX) return i;
    }
    return length;
}

// Characters are consumed first, only while focused and enabled, and the loop stops as soon as
// handling a key clears the focus. Pointer handling follows only if the base window left the
// action unaccepted and the box is enabled.
int EditBox::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    if (m_focus && IsEnabled()) {
        m_caretTimer += fElapsedTime;
        const int shift = input.KeyDown(KeyIndex::Shift);
        const int ctrl = input.KeyDown(KeyIndex::Control);
        int code = 0;
        while (m_focus && input.PopChar(code)) HandleKey(code, shift, ctrl);
    }
    Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction || !IsEnabled()) return 1;
    Vec2 point;
    if (!PendingPoint(input, vOrigin, point)) return 1;
    const Vec2 local = ScreenToLocal(point);
    const int inside = HitTestLocal(local);
    // A press inside takes focus, claims the action and drops the caret at the press position with
    // an empty selection; a press elsewhere only removes focus.
    if (input.LeftDown()) {
        if (inside) {
            m_focus = 1;
            *bAcceptAction = 1;
            // Event points from the input are shifted by vOrigin before ScreenToLocal turns them
            // into box coordinates.
            const Vec2 pressLocal = ScreenToLocal(Vec2(static_cast<float>(input.LeftDownPoint().x) + vOrigin.x,
                                                       static_cast<float>(input.LeftDownPoint().y) + vOrigin.y));
            m_caret = m_anchor = IndexAt(pressLocal.x);
            m_mouseSelecting = 1;
            m_caretTimer = 1.0f;
        } else {
            m_focus = 0;
        }
    }
    // After a press inside and until release, moves drag the caret while the anchor stays at the
    // press index; the release sets the final caret and ends the drag.
    if (m_mouseSelecting) {
        if (input.Moved()) {
            const Vec2 moveLocal = ScreenToLocal(Vec2(static_cast<float>(input.MovePoint().x) + vOrigin.x,
                                                      static_cast<float>(input.MovePoint().y) + vOrigin.y));
            m_caret = IndexAt(moveLocal.x);
            *bAcceptAction = 1;
        }
        if (input.LeftUp()) {
            const Vec2 upLocal = ScreenToLocal(Vec2(static_cast<float>(input.LeftUpPoint().x) + vOrigin.x,
                                                    static_cast<float>(input.LeftUpPoint().y) + vOrigin.y));
            m_caret = IndexAt(upLocal.x);
            m_mouseSelecting = 0;
            *bAcceptAction = 1;
        }
    }
    return 1;
}

// Disabled boxes draw the disabled picture, falling back to the default collection sprite when
// none was set.
int EditBox::DrawBackground(Gf2D& g) {
    return DrawFrame(g, IsEnabled() ? GetNormalPicture() : GetDisabledPicture(), 0, 0, m_width, m_height, 0.0f, 1);
}

// Draws in layers inside a clip limited to the text area: first the caption, then the selected
// span again over a filled rectangle, then the caret.
int EditBox::DrawContent(Gf2D& g) {
    const int enabled = IsEnabled();
    DrawBackground(g);
    const Rect area = TextArea();
    const string font = GetEffectiveFontName();
    uikdraw::PushState(g);
    uikdraw::LimitClip(g, area.left, area.top, area.right, area.bottom);
    int tw = 0, th = 0;
    uikdraw::NamedTextSize(font.c_str(), "NORMAL", m_caption.c_str(), tw, th);
    int x = 0, y = 0;
    // Only the vertical position comes from AlignText, with the two horizontal flag bits masked
    // off. x is replaced by TextOffset, which IndexAt also uses, so hit testing and drawing agree.
    AlignText(m_alignment & ~3, area, tw, th, x, y);
    x = area.left + TextOffset();
    uikdraw::DrawNamedText(g, font.c_str(), "NORMAL", x, y, m_caption.c_str());
    // A selection stays visible after focus is lost; the caret is drawn only while focused.
    if (m_focus || HasSelection()) {
        if (HasSelection()) {
            const int from = std::min(m_anchor, m_caret);
            const int to = std::max(m_anchor, m_caret);
            const char* situation = enabled ? "SELECTED" : "DISABLE";
            const int sx = x + TextWidthOf(m_caption.mid(0, static_cast<size_t>(from)));
            const string selected = m_caption.mid(static_cast<size_t>(from), static_cast<size_t>(to - from));
            int sw = 0, sh = 0;
            uikdraw::NamedTextSize(font.c_str(), situation, selected.c_str(), sw, sh);
            const Color fg = uikdraw::NamedTextColor(font.c_str(), situation);
            // The highlight is the bitwise inverse of the situation's text colour with the top
            // byte cleared.
            uikdraw::FillRect(g, sx, y, sw, sh, Color(~fg.value & 0xFFFFFFu));
            uikdraw::DrawNamedText(g, font.c_str(), situation, sx, y, selected.c_str());
        }
        // The caret shows when the timer times 2, truncated, is even. After a key or click resets
        // it to 1.0, the caret shows at once (2), hides at 1.5 (3) and shows again at 2.0 (4).
        if (m_focus && (static_cast<int>(m_caretTimer * 2.0f) % 2) == 0) {
            const int cx = x + TextWidthOf(m_caption.mid(0, static_cast<size_t>(m_caret)));
            int cw = 0, ch = 0;
            // The bar is centred on the caret position by shifting it left by half its width.
            uikdraw::NamedTextSize(font.c_str(), "NORMAL", "|", cw, ch);
            uikdraw::DrawNamedText(g, font.c_str(), HasSelection() ? "SELECTED" : "NORMAL", cx - cw / 2, y, "|");
        }
    }
    uikdraw::PopState(g);
    return 1;
}

// Hit testing follows the normal picture's pixels when one is set, else the base window's test.
int SpriteEditBox::HitTestLocal(Vec2 p) const {
    if (m_normal) return uikdraw::PieceHit(m_normal, 0, p, 0.0f);
    return Window::HitTestLocal(p);
}

// Returns 0 without resizing when the normal picture has no first-frame bounds.
int SpriteEditBox::SizeToPicture() {
    Rect r;
    if (!FirstFrameBounds(m_normal, r)) return 0;
    return SetSize(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
}

// Example: a frame at (100, 50) and a text sprite at (112, 58) sized 80x16 place the window at
// (100, 50) with a text area from (12, 8) to (92, 24). Returns 0, with position and area
// unchanged, if either sprite lacks bounds.
int SpriteEditBox::PlaceFromSprites(const Sprite* frame, const Sprite* textArea) {
    Rect outer, inner;
    if (!FirstFrameBounds(frame, outer) || !FirstFrameBounds(textArea, inner)) return 0;
    SetPosition(static_cast<float>(outer.left), static_cast<float>(outer.top));
    const int left = std::abs(inner.left - outer.left);
    const int top = std::abs(inner.top - outer.top);
    m_textArea = Rect{left, top, left + inner.Width(), top + inner.Height()};
    return 1;
}

// The disabled picture is used only when one was set; otherwise the normal picture is drawn even
// when disabled, and nothing is drawn without a picture.
int SpriteEditBox::DrawBackground(Gf2D& g) {
    const Sprite* picture = (!IsEnabled() && m_disabled) ? m_disabled : m_normal;
    if (picture) uikdraw::DrawPiece(g, picture, 0, 0.0f, 0.0f, m_age);
    return 1;
}

} // namespace tb
