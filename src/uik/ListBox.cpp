/*
 * An item list draws equal-height text rows inside a 3-pixel inset and turns presses and moves
 * into selection and hover. A list box pairs it with a slide bar whose maximum is the rows'
 * overflow in pixels. Each slide message rebuilds the list's scroll from the bar's value, and each
 * ListSelect from the list is passed on to the box's own listener.
 */
#include "uik/ListBox.h"

#include <cmath>

#include "input/InputState.h"
#include "uik/SlideBar.h"
#include "uik/UikDraw.h"
#include "uik/UikMessages.h"

namespace tb {

ItemList::ItemList() = default;

const Sprite* ItemList::GetNormalPicture() const { return m_normal ? m_normal : uikdraw::FindUikSprite("LIST_001_N"); }
const Sprite* ItemList::GetDisabledPicture() const {
    return m_disabled ? m_disabled : uikdraw::FindUikSprite("LIST_001_D");
}

int ItemList::ScrollUp(int pixels) {
    m_scroll.y += static_cast<float>(pixels);
    // Going past the first row is clamped to 0 rather than refused, so this always returns 1.
    if (m_scroll.y > 0.0f) m_scroll.y = 0.0f;
    return 1;
}

int ItemList::ScrollDown(int pixels) {
    const float old = m_scroll.y;
    m_scroll.y -= static_cast<float>(pixels);
    // end is the last row's bottom. The whole step is undone (0 returned) once it would rise above
    // height - 6. With 4 rows of 15 px in a 50 px list, the scroll reaches -16 but not -17.
    const float end = static_cast<float>(static_cast<int>(m_items.size()) * m_itemHeight) + m_scroll.y;
    if (end < static_cast<float>(m_height - 6)) {
        m_scroll.y = old;
        return 0;
    }
    return 1;
}

int ItemList::AddItem(const string& text) {
    m_items.push_back(text);
    return 1;
}

void ItemList::ClearItems() {
    m_items.clear();
    m_selected = -1;
    m_hovered = -1;
    m_scroll = Vec2();
}

int ItemList::SetSelection(int index) {
    if (index < -1 || index >= static_cast<int>(m_items.size())) return 0;
    m_selected = index;
    return 1;
}

int ItemList::RowAt(float localY) const {
    // Rows start 3 pixels below the top (inside the frame), shifted by the scroll offset.
    const float row = std::floor((localY - 3.0f - m_scroll.y) / static_cast<float>(m_itemHeight));
    // Example: rows of 15 px, scroll -16 and localY 20 give floor(33 / 15) = row 2. Rows past the
    // last item come back as they are, and callers check them against the item count.
    return row < 0.0f ? -1 : static_cast<int>(row);
}

int ItemList::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    if (!IsVisible()) return 1;
    Window::ProcessInput(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction || !IsEnabled()) return 1;
    Vec2 point;
    PendingPoint(input, vOrigin, point);
    if (!input.LeftDown() && !input.Moved()) return 1;
    const Vec2 local = ScreenToLocal(point);
    if (!HitTestLocal(local)) {
        m_hovered = -1;
        return 1;
    }
    const int row = RowAt(local.y);
    const int count = static_cast<int>(m_items.size());
    // A press below the last row changes nothing. On a real row it selects the row, takes the
    // input and reports the screen point.
    if (input.LeftDown() && row >= 0 && row < count) {
        m_selected = row;
        *bAcceptAction = 1;
        SendMessage(uikmsg::ListSelect, static_cast<intptr_t>(point.x), static_cast<intptr_t>(point.y));
        BringFrameToFront();
    }
    if (input.Moved()) {
        m_hovered = (row >= 0 && row < count) ? row : -1;
        *bAcceptAction = 1;
    }
    return 1;
}

int ItemList::DrawContent(Gf2D& g) {
    const int enabled = IsEnabled();
    // The frame is drawn before the clip so its border is not cut.
    DrawFrame(g, enabled ? GetNormalPicture() : GetDisabledPicture(), 0, 0, m_width, m_height, 0.0f, 1);
    uikdraw::PushState(g);
    uikdraw::LimitClip(g, 3, 3, m_width - 3, m_height - 3);
    const int scrollY = static_cast<int>(m_scroll.y);
    // Hover is filled after selection and covers it on the same row. Row tops follow the 3 + row *
    // height + scroll layout that RowAt inverts.
    if (m_selected >= 0) uikdraw::FillRect(g, 0, m_selected * m_itemHeight + 3 + scrollY, m_width, m_itemHeight, m_selectionColor);
    if (m_hovered >= 0) uikdraw::FillRect(g, 0, m_hovered * m_itemHeight + 3 + scrollY, m_width, m_itemHeight, m_hoverColor);
    const string font = GetEffectiveFontName();
    const char* situation = enabled ? "NORMAL" : "DISABLE";
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int top = static_cast<int>(i) * m_itemHeight + 3 + scrollY;
        if (top + m_itemHeight < 0 || top > m_height) continue;
        const Rect row{3 + static_cast<int>(m_scroll.x), top, 3 + static_cast<int>(m_scroll.x) + m_width - 6,
                       top + m_itemHeight};
        DrawTextNamed(g, font.c_str(), situation, m_items[i].c_str(), m_alignment, &row);
    }
    uikdraw::PopState(g);
    return 1;
}

ListBox::ListBox() {
    // Both children report to the box, so their messages reach OnMessage.
    m_list = new ItemList();
    m_list->SetId(0x10001);
    m_list->SetCaption("List Box");
    m_list->SetAlignment(13);
    m_list->SetListener(this);
    m_bar = new SlideBar();
    m_bar->SetId(0x20001);
    m_bar->SetEnabled(0);
    m_bar->SetListener(this);
    AddChild(m_list);
    AddChild(m_bar);
    SetSize(120.0f, 50.0f);
}

int ListBox::SetSize(float width, float height) {
    Window::SetSize(width, height);
    const float barWidth = 20.0f;
    m_list->SetPosition(0.0f, 0.0f);
    m_list->SetSize(static_cast<float>(m_width) - barWidth, static_cast<float>(m_height));
    m_bar->SetPosition(static_cast<float>(m_width) - barWidth, 0.0f);
    m_bar->SetSize(barWidth, static_cast<float>(m_height));
    return 1;
}

int ListBox::AddItem(const string& text) {
    m_list->AddItem(text);
    // overflow is the rows' height minus the list's inner height (6 px of frame). With 15 px rows
    // in a 50 px list, 4 rows give 60 - 44 = 16, so the bar runs 0..16, one pixel of scroll per
    // unit.
    const float overflow = static_cast<float>(static_cast<int>(m_list->ItemCount()) * m_list->GetItemHeight()) -
                           (m_list->GetSize().y - 6.0f);
    if (overflow < 1.0f) {
        m_bar->SetEnabled(0);
    } else {
        m_bar->SetMaximum(static_cast<int>(overflow));
        m_bar->SetEnabled(1);
    }
    return 1;
}

void ListBox::ClearItems() {
    m_list->ClearItems();
    m_bar->SetValue(0);
    m_bar->SetMaximum(0);
    m_bar->SetEnabled(0);
}

int ListBox::GetSelection() const { return m_list->GetSelection(); }
int ListBox::SetSelection(int index) { return m_list->SetSelection(index); }

int ListBox::OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) {
    if (messageId == uikmsg::SlideUp || messageId == uikmsg::SlideDown || messageId == uikmsg::SlideDrag) {
        // The scroll is rebuilt from zero in 1-pixel steps. ScrollDown refuses steps past the last
        // row, so a value above the real overflow stops there.
        m_list->ResetScroll();
        for (int i = 0; i < m_bar->GetValue(); ++i) m_list->ScrollDown(1);
        return 1;
    }
    if (messageId == uikmsg::ListSelect && senderId == m_list->GetId()) {
        WindowContainerCS* listener = FindListener();
        // The message is forwarded under the box's id. A listener that is the box itself is
        // skipped so the message does not come back here.
        if (listener && listener != this) listener->OnMessage(m_windowId, uikmsg::ListSelect, param1, param2);
        BringFrameToFront();
    }
    return 1;
}

int ListBox::BeginDraw(Gf2D& g) {
    uikdraw::PushState(g);
    // Children draw relative to the box. EndDraw pops this state and must follow.
    uikdraw::Translate(g, static_cast<float>(m_x), static_cast<float>(m_y));
    return 1;
}

int ListBox::EndDraw(Gf2D& g) {
    uikdraw::PopState(g);
    return 1;
}

} // namespace tb
