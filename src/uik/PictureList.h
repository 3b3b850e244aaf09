// The picture list (the profile scene's list): rows of an optional picture and a text inside an
// item area, hover and selection rows drawn with pictures.
#pragma once

#include "uik/ListBox.h"

namespace tb {

class PictureList : public ItemList {
public:
    PictureList();

    // Appends a row; a picture widens the text column and may raise the row height.
    int AddItem(const string& text, const Sprite* picture);
    int AddItem(const string& text) { return AddItem(text, nullptr); }
    void ClearItems() override;
    // Removes row k; the selection is reset to -1.
    int RemoveItem(int index);
    int SetItemText(int index, const string& text);
    string GetItemText(int index) const;
    // Moves the rows up by n pixels (down for negative n), never past the first or the last row.
    // Fractions add up (half a row of 15 px is 7.5); rows are drawn at whole pixels.
    int ScrollBy(float pixels);
    void SetItemArea(const Rect& area) { m_itemArea = area; }
    Rect GetItemArea() const { return m_itemArea; }
    // The window moves to the first picture's position; the item area is the second picture's
    // rectangle relative to the first.
    int SetItemAreaFromSprites(const Sprite* dialog, const Sprite* list);
    // The window's size becomes the bounds of its normal picture's first frame.
    int FitToPicture();
    void SetAlignValues(int a, int b, int c) { m_align[0] = a; m_align[1] = b; m_align[2] = c; }
    void SetShadow(int flag) { m_shadow = flag ? 1 : 0; }
    // Space between the row's left edge and its text, and kept free at its right: a text wider
    // than what is left ends in "..." at a whole character instead of being cut mid-letter.
    void SetTextInset(int pixels) { m_textInset = pixels; }
    // Row pictures for the hovered and the selected row (nine-piece frames); without them the
    // rows are filled with the item list's colours.
    void SetHoverPicture(const Sprite* sprite) { m_hoverPicture = sprite; }
    void SetSelectionPicture(const Sprite* sprite) { m_selectionPicture = sprite; }
    float TextOffsetX() const { return m_textOffsetX; }

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int DrawContent(Gf2D& g) override;

    // The row under a local y position (inside the item area), or -1.
    int RowAtLocal(float localY) const;

private:
    Rect m_itemArea;
    GrowArray<const Sprite*> m_pictures;
    float m_textOffsetX = 0.0f;
    float m_tallest = 0.0f;
    int m_align[3] = {0, 1, 2};
    int m_shadow = 0;
    int m_textInset = 0;
    const Sprite* m_hoverPicture = nullptr;
    const Sprite* m_selectionPicture = nullptr;
};

} // namespace tb
