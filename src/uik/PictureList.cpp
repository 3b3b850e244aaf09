/*
 * A picture list keeps two parallel arrays, texts and optional row pictures, and lays rows out
 * inside an item area that can be taken from two sprites' bounds. Pictured rows widen the text
 * column and can raise the row height. Input maps pointer positions in the item area to rows for
 * hover and selection, and drawing clips to that area. It draws the hover and selection rows
 * first, then each visible row's picture and its text, shortened when too wide.
 */
#include "uik/PictureList.h"

#include <cmath>
#include <cstdlib>

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {
namespace {

// The text when it fits the width, else its longest start that fits with "..." after it.
string FitText(const char* font, const char* situation, const string& text, int width) {
    // Shortens from the end one character at a time, measuring each try: "Profile", when too wide,
    // tries "Profil...", "Profi..." and so on. When even "..." does not fit, the result is empty.
    int w = 0, h = 0;
    uikdraw::NamedTextSize(font, situation, text.c_str(), w, h);
    if (w <= width) return text;
    for (size_t keep = text.length(); keep-- > 0;) {
        const string cut = text.mid(0, keep) + "...";
        uikdraw::NamedTextSize(font, situation, cut.c_str(), w, h);
        if (w <= width) return cut;
    }
    return string();
}

} // namespace

PictureList::PictureList() { m_alignment = 13; }

void PictureList::ClearItems() {
    ItemList::ClearItems();
    m_pictures.clear();
}

int PictureList::AddItem(const string& text, const Sprite* picture) {
    // Texts and pictures are appended together so every index has both; a null picture is stored
    // too.
    m_items.push_back(text);
    m_pictures.push_back(picture);
    Rect r;
    if (FirstFrameBounds(picture, r)) {
        if (static_cast<float>(r.Width()) > m_textOffsetX) m_textOffsetX = static_cast<float>(r.Width());
        // Row height follows the tallest picture so far. m_tallest starts at 0, so a first picture
        // 12 px tall lowers rows from 15 to 12, while later shorter pictures never lower it.
        if (static_cast<float>(r.Height()) > m_tallest) {
            m_tallest = static_cast<float>(r.Height());
            m_itemHeight = r.Height();
        }
    }
    return 1;
}

int PictureList::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return 0;
    // Both arrays lose the same index to stay parallel. The hover is cleared only when it now lies
    // past the end, so it may name the row that moved up.
    m_items.erase(static_cast<size_t>(index));
    m_pictures.erase(static_cast<size_t>(index));
    m_selected = -1;
    if (m_hovered >= static_cast<int>(m_items.size())) m_hovered = -1;
    return 1;
}

int PictureList::SetItemText(int index, const string& text) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return 0;
    m_items[static_cast<size_t>(index)] = text;
    return 1;
}

string PictureList::GetItemText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return string();
    return m_items[static_cast<size_t>(index)];
}

int PictureList::ScrollBy(float pixels) {
    const float old = m_scroll.y;
    m_scroll.y -= pixels;
    const float rowsEnd = m_scroll.y + static_cast<float>(m_itemHeight * static_cast<int>(m_items.size()));
    const float areaHeight = static_cast<float>(m_itemArea.bottom - m_itemArea.top);
    // A step is undone whole, not clamped. This happens when it would go above the first row, or
    // when moving up would make the rows end above the area's bottom. With 5 rows of 15 px in a 60
    // px area, two steps of 10 give -10, then 55 < 60 undoes the second.
    if (m_scroll.y > 0.0f || (pixels > 0.0f && rowsEnd < areaHeight)) {
        m_scroll.y = old;
        return 0;
    }
    return 1;
}

int PictureList::SetItemAreaFromSprites(const Sprite* dialog, const Sprite* list) {
    Rect outer, inner;
    if (!FirstFrameBounds(dialog, outer) || !FirstFrameBounds(list, inner)) return 0;
    SetPosition(static_cast<float>(outer.left), static_cast<float>(outer.top));
    // Example: a dialog at (100, 50) and a list at (110, 70) sized 200 x 150 give the area (10,
    // 20)-(210, 170) in window coordinates.
    const int left = std::abs(inner.left - outer.left);
    const int top = std::abs(inner.top - outer.top);
    m_itemArea = Rect{left, top, left + inner.Width(), top + inner.Height()};
    return 1;
}

int PictureList::FitToPicture() {
    Rect r;
    // Uses the set normal picture, not the default sprite GetNormalPicture falls back to.
    if (!FirstFrameBounds(m_normal, r)) return 0;
    return SetSize(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
}

int PictureList::RowAtLocal(float localY) const {
    // Same as RowAt but measured from the item area's top: area top 20, 15 px rows, no scroll and
    // localY 50 give row 2.
    const float row = std::floor((localY - static_cast<float>(m_itemArea.top) - m_scroll.y) / static_cast<float>(m_itemHeight));
    return row < 0.0f ? -1 : static_cast<int>(row);
}

int PictureList::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction || !IsEnabled()) return 1;
    if (!input.LeftDown() && !input.Moved()) return 1;
    // When a move and a press are both pending, point is the move position. The press is mapped on
    // its own below so selection uses where the button went down.
    const Point p = input.Moved() ? input.MovePoint() : input.LeftDownPoint();
    const Vec2 point(static_cast<float>(p.x) + vOrigin.x, static_cast<float>(p.y) + vOrigin.y);
    const Vec2 local = ScreenToLocal(point);
    // Outside the window nothing changes. Inside it but outside the item area, the hover is
    // dropped.
    if (!HitTestLocal(local)) return 1;
    const int insideArea = local.x >= static_cast<float>(m_itemArea.left) && local.x < static_cast<float>(m_itemArea.right) &&
                           local.y >= static_cast<float>(m_itemArea.top) && local.y < static_cast<float>(m_itemArea.bottom);
    if (!insideArea) {
        m_hovered = -1;
        return 1;
    }
    const int count = static_cast<int>(m_items.size());
    if (input.LeftDown()) {
        const Vec2 press = ScreenToLocal(Vec2(static_cast<float>(input.LeftDownPoint().x) + vOrigin.x,
                                              static_cast<float>(input.LeftDownPoint().y) + vOrigin.y));
        const int row = RowAtLocal(press.y);
        if (row >= 0 && row < count) {
            m_selected = row;
            *bAcceptAction = 1;
            SendMessage(uikmsg::ListSelect, static_cast<intptr_t>(point.x), static_cast<intptr_t>(point.y));
            BringFrameToFront();
        }
    }
    if (input.Moved()) {
        const int row = RowAtLocal(local.y);
        m_hovered = (row >= 0 && row < count) ? row : -1;
        *bAcceptAction = 1;
    }
    return 1;
}

int PictureList::DrawContent(Gf2D& g) {
    const int enabled = IsEnabled();
    const Sprite* frame = enabled ? GetNormalPicture() : GetDisabledPicture();
    if (frame) DrawFrame(g, frame, 0, 0, m_width, m_height, 0.0f, 1);
    uikdraw::PushState(g);
    uikdraw::LimitClip(g, m_itemArea.left, m_itemArea.top, m_itemArea.right, m_itemArea.bottom);
    const int areaWidth = m_itemArea.right - m_itemArea.left;
    auto rowTop = [&](int row) { return m_itemArea.top + row * m_itemHeight + static_cast<int>(m_scroll.y); };
    auto drawRow = [&](int row, const Sprite* picture, Color fill) {
        if (row < 0 || row >= static_cast<int>(m_items.size())) return;
        const int top = rowTop(row);
        if (picture) DrawFrame(g, picture, m_itemArea.left, top, m_itemArea.left + areaWidth, top + m_itemHeight, 0.0f, 1);
        else uikdraw::FillRect(g, m_itemArea.left, top, areaWidth, m_itemHeight, fill);
    };
    // Hover is drawn first so the selection row covers it when both fall on one row. drawRow
    // ignores -1 and stale indices.
    drawRow(m_hovered, m_hoverPicture, m_hoverColor);
    drawRow(m_selected, m_selectionPicture, m_selectionColor);
    const string font = GetEffectiveFontName();
    const char* situation = enabled ? "NORMAL" : "DISABLE";
    // Text starts after the widest picture plus the inset, so texts line up whatever each row's
    // picture.
    const int textLeft = m_itemArea.left + static_cast<int>(m_textOffsetX);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int top = rowTop(static_cast<int>(i));
        // Rows wholly outside the item area are skipped, and the clip cuts the partly visible
        // ones.
        if (top + m_itemHeight < m_itemArea.top || top > m_itemArea.bottom) continue;
        if (m_pictures[i]) uikdraw::DrawPiece(g, m_pictures[i], 0, static_cast<float>(m_itemArea.left), static_cast<float>(top), m_age);
        const Rect row{textLeft + m_textInset, top, m_itemArea.right - m_textInset, top + m_itemHeight};
        const string text = FitText(font.c_str(), situation, m_items[i], row.right - row.left);
        // The shadow goes first so the main text lies over it.
        if (m_shadow) {
            // The shadow: the same text one pixel down and right in the dark disabled style.
            const Rect shadow{row.left + 1, row.top + 1, row.right + 1, row.bottom + 1};
            DrawTextNamed(g, font.c_str(), "DISABLE", text.c_str(), m_alignment, &shadow);
        }
        DrawTextNamed(g, font.c_str(), situation, text.c_str(), m_alignment, &row);
    }
    uikdraw::PopState(g);
    return 1;
}

} // namespace tb
