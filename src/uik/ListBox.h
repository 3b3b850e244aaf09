// The list box: an item list of equal-height text rows with selection and hover, scrolled by a
// slide bar when the rows do not fit.
#pragma once

#include "uik/WindowContainerCS.h"
#include "util/GrowArray.h"

namespace tb {

class SlideBar;

class ItemList : public Window {
public:
    ItemList();

    // A null picture means "LIST_001_N" / "LIST_001_D".
    virtual int SetNormalPicture(const Sprite* sprite) { m_normal = sprite; return 1; }
    virtual int SetDisabledPicture(const Sprite* sprite) { m_disabled = sprite; return 1; }
    virtual const Sprite* GetNormalPicture() const;
    virtual const Sprite* GetDisabledPicture() const;
    // Scroll up stops at 0; scroll down stops where the last row reaches the bottom.
    virtual int ScrollUp(int pixels);
    virtual int ScrollDown(int pixels);

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int DrawContent(Gf2D& g) override;

    int AddItem(const string& text);
    virtual void ClearItems();
    size_t ItemCount() const { return m_items.size(); }
    const string& ItemAt(size_t index) const { return m_items[index]; }
    int GetSelection() const { return m_selected; }
    int SetSelection(int index);
    int GetHovered() const { return m_hovered; }
    int GetItemHeight() const { return m_itemHeight; }
    Vec2 GetScroll() const { return m_scroll; }
    void ResetScroll() { m_scroll = Vec2(); }
    // The row under a local y position, or -1 above the first row.
    int RowAt(float localY) const;

protected:
    const Sprite* m_normal = nullptr;
    const Sprite* m_disabled = nullptr;
    Vec2 m_scroll;
    int m_selected = -1;
    GrowArray<string> m_items;
    int m_itemHeight = 15;
    int m_hovered = -1;
    Color m_selectionColor{0x808080};
    Color m_hoverColor{0x00FF00};
};

class ListBox : public WindowContainerCS {
public:
    // Children: the item list 0x10001 at (0, 0), 100 x 50, and the slide bar 0x20001 at (100, 0),
    // 20 x 50, disabled until the items overflow.
    ListBox();

    int AddItem(const string& text);
    void ClearItems();
    int GetSelection() const;
    int SetSelection(int index);
    // Places the item list and the slide bar over the new size.
    int SetSize(float width, float height) override;

    int OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;
    int BeginDraw(Gf2D& g) override;
    int EndDraw(Gf2D& g) override;

    ItemList* List() const { return m_list; }
    SlideBar* Bar() const { return m_bar; }

private:
    ItemList* m_list = nullptr;
    SlideBar* m_bar = nullptr;
};

} // namespace tb
