// The one-line edit box: keyboard input with focus, caret and selection, the platform clipboard,
// and messages for changed text and Enter.
#pragma once

#include "uik/Window.h"

namespace tb {

class EditBox : public Window {
public:
    EditBox();

    // Horizontal shift of the text inside the text area for the alignment flags.
    virtual int TextOffset() const;
    // The client rectangle inset by the frame picture's corner pieces.
    virtual Rect TextArea() const;
    // A null picture means the UIK collection's "EDIT_001_N" / "EDIT_001_D".
    virtual int SetNormalPicture(const Sprite* sprite) { m_normal = sprite; return 1; }
    virtual int SetDisabledPicture(const Sprite* sprite) { m_disabled = sprite; return 1; }
    virtual const Sprite* GetNormalPicture() const;
    virtual const Sprite* GetDisabledPicture() const;

    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    int DrawContent(Gf2D& g) override;
    // Stores the text, then clamps caret and anchor to 0..length.
    int SetCaption(const string& caption) override;

    // Anchor 0 and caret at the end: the whole text selected.
    void CaretToEnd();
    void SetFocus(int focus) { m_focus = focus ? 1 : 0; }
    int HasFocus() const { return m_focus; }
    void SetReadOnly(int flag) { m_readOnly = flag ? 1 : 0; }
    int IsReadOnly() const { return m_readOnly; }
    int GetCaret() const { return m_caret; }
    int GetAnchor() const { return m_anchor; }
    void SetSelection(int anchor, int caret);
    int HasSelection() const { return m_anchor != m_caret; }
    string SelectedText() const;

    // One key from the input's key queue (a character below 1001, or an editing code).
    void HandleKey(int code, int shiftHeld, int ctrlHeld);

protected:
    // The frame picture behind the text (nine pieces over the client rectangle).
    virtual int DrawBackground(Gf2D& g);
    // Replaces the selection with text when the result fits the text area; 1 when changed.
    int ReplaceSelection(const string& text);
    void DeleteSelection();
    int Fits(const string& text) const;
    // The caret index for a local x position.
    int IndexAt(float localX) const;
    int TextWidthOf(const string& text) const;
    void Changed();

    const Sprite* m_normal = nullptr;
    const Sprite* m_disabled = nullptr;
    int m_focus = 0;
    int m_readOnly = 0;
    int m_mouseSelecting = 0;
    int m_anchor = 0;
    int m_caret = 0;
    float m_caretTimer = 0.0f;
};

// The picture-drawn edit box (the profile scene's name entry): its picture is drawn whole and
// hit-tested pixel by pixel, and its text area is a stored rectangle.
class SpriteEditBox : public EditBox {
public:
    Rect TextArea() const override { return m_textArea; }
    void SetTextArea(const Rect& area) { m_textArea = area; }
    int HitTestLocal(Vec2 localPoint) const override;
    // The window's size becomes the bounds of the normal picture's first frame.
    virtual int SizeToPicture();
    // Position from the first sprite's top-left; the text area from the second sprite's bounds
    // taken relative to the first.
    virtual int PlaceFromSprites(const Sprite* frame, const Sprite* textArea);

protected:
    int DrawBackground(Gf2D& g) override;

private:
    Rect m_textArea;
};

} // namespace tb
