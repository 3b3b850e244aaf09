/*
 * Builds and runs the console's own window tree: a hidden input line and a container of 18 panels.
 * Each panel is a frame dialog holding a read-only text box, a title button and a hidden content
 * dialog for attached windows. A panel counts as minimized exactly when its frame is 30 by 30. Its
 * open geometry lives in m_savedPos and m_savedSize, which TogglePanel swaps in and out and the
 * OUTPUT verbs update. Input passes through the input line, the panel container, the console and
 * then the scene's windows, stopping at the first that accepts it.
 */
#include "script/Console.h"

#include "input/InputState.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"

namespace tb {

Console::Console() {
    m_inputLine = new EditBox();
    m_inputLine->SetId(kInputLineId);
    m_inputLine->SetPosition(0.0f, 450.0f);
    m_inputLine->SetSize(640.0f, 30.0f);
    m_inputLine->SetVisible(0);
    m_inputLine->SetAlignment(13);
    m_inputLine->SetCaption("Welcome to Console System. Please input your command.");
    m_inputLine->SetListener(this);

    m_panels = new WindowContainerCS();
    m_panels->SetListener(this);
    m_panels->SetFontName("TestFont");
    for (int n = 0; n < kPanelCount; ++n) {
        Dialog* frame = new Dialog();
        m_frame[n] = frame;
        m_panels->AddChild(frame);

        EditBox* text = new EditBox();
        text->SetPosition(10.0f, 30.0f);
        text->SetReadOnly(1);
        text->SetAlignment(0);
        m_text[n] = text;
        frame->AddChild(text);

        Button* title = new Button();
        title->SetId(kTitleButtonId + n);
        title->SetPosition(5.0f, 5.0f);
        title->SetSize(20.0f, 20.0f);
        title->SetCaption(n == kScenePanel ? string("S") : n == kInputPanel ? string("I") : string::FromInt(n));
        m_title[n] = title;
        frame->AddChild(title);

        Dialog* content = new Dialog();
        content->SetPosition(10.0f, 30.0f);
        content->SetVisible(0);
        content->SetDraggable(0);
        content->SetRaiseOnClick(0);
        m_content[n] = content;
        frame->AddChild(content);

        // Open panels cascade: panel 3 first opens at (60, 30) with a size of 400 by 170.
        m_savedPos[n] = Vec2(20.0f * n, 10.0f * n);
        m_savedSize[n] = Vec2(400.0f, 170.0f);
        ResizePanelParts(n, 400, 170);

        // Every panel starts minimized.
        frame->SetSize(30.0f, 30.0f);
        // A minimized frame cannot be dragged, so it stays in the row that LayoutMinimized gives
        // it.
        frame->SetDraggable(0);
        text->SetVisible(0);
    }
    LayoutMinimized();
}

Console::~Console() {
    // The scene's windows go first (they may still point at the console), then the console's own.
    Clear();
    delete m_panels;
    delete m_inputLine;
}

// The text and content areas sit 10 pixels in from each side and 30 from the top, with 11 to spare
// below: a 400 by 170 frame gives 380 by 129.
void Console::ResizePanelParts(int panel, int width, int height) {
    const float w = static_cast<float>(width - 20);
    const float h = static_cast<float>(height - 41);
    m_text[panel]->SetSize(w, h);
    m_content[panel]->SetSize(w, h);
}

// The exact 30 by 30 size is the only minimized marker. PanelSetSize refuses sides of 50 or less,
// so an open panel cannot be taken for a minimized one. Out-of-range numbers count as not
// minimized.
int Console::IsPanelMinimized(int panel) const {
    if (!ValidPanel(panel)) return 0;
    const Vec2 size = m_frame[panel]->GetSize();
    return size.x == 30.0f && size.y == 30.0f;
}

// Restoring shows the content area when a window was attached while the panel was minimized, and
// the text otherwise. Minimizing first saves the current geometry, so a panel that was dragged
// while open comes back where it was left.
int Console::TogglePanel(int panel) {
    if (!ValidPanel(panel)) return 0;
    Dialog* frame = m_frame[panel];
    if (IsPanelMinimized(panel)) {
        frame->SetPosition(m_savedPos[panel].x, m_savedPos[panel].y);
        frame->SetSize(m_savedSize[panel].x, m_savedSize[panel].y);
        ResizePanelParts(panel, static_cast<int>(m_savedSize[panel].x), static_cast<int>(m_savedSize[panel].y));
        frame->SetDraggable(1);
        const int holdsWindow = m_content[panel]->ChildCount() > 0;
        m_text[panel]->SetVisible(!holdsWindow);
        m_content[panel]->SetVisible(holdsWindow);
    } else {
        m_savedPos[panel] = frame->GetPosition();
        m_savedSize[panel] = frame->GetSize();
        frame->SetSize(30.0f, 30.0f);
        frame->SetDraggable(0);
        m_text[panel]->SetVisible(0);
        m_content[panel]->SetVisible(0);
        LayoutMinimized();
    }
    return 1;
}

// The row sits at y 415 while the input line (at y 450) is shown, and at 445 otherwise. Panel n
// goes to x = 5 + 35n, so panel 17 lands at 600. Open panels keep their positions.
void Console::LayoutMinimized() {
    const float y = m_inputLine->OwnVisible() ? 415.0f : 445.0f;
    for (int n = 0; n < kPanelCount; ++n)
        if (IsPanelMinimized(n)) m_frame[n]->SetPosition(5.0f + 35.0f * n, y);
}

int Console::PanelShow(int panel, int show) {
    if (!ValidPanel(panel)) return 0;
    return m_frame[panel]->SetVisible(show);
}

int Console::PanelToggleShow(int panel) {
    if (!ValidPanel(panel)) return 0;
    return m_frame[panel]->SetVisible(!m_frame[panel]->OwnVisible());
}

// Sides must lie within 51..999. A minimized panel only has its saved size changed, and
// TogglePanel applies it when the panel is restored.
int Console::PanelSetSize(int panel, int width, int height) {
    if (!ValidPanel(panel)) return 0;
    if (!(width > 50 && width < 1000 && height > 50 && height < 1000)) return 0;
    m_savedSize[panel] = Vec2(static_cast<float>(width), static_cast<float>(height));
    if (!IsPanelMinimized(panel)) {
        m_frame[panel]->SetSize(static_cast<float>(width), static_cast<float>(height));
        ResizePanelParts(panel, width, height);
    }
    return 1;
}

int Console::PanelSetPosition(int panel, int x, int y) {
    if (!ValidPanel(panel)) return 0;
    // Positions within -639..1023 are taken on both axes. As with the size, a minimized panel
    // keeps its place in the row until it is restored.
    if (!(x >= -639 && x < 1024 && y >= -639 && y < 1024)) return 0;
    m_savedPos[panel] = Vec2(static_cast<float>(x), static_cast<float>(y));
    if (!IsPanelMinimized(panel)) m_frame[panel]->SetPosition(static_cast<float>(x), static_cast<float>(y));
    return 1;
}

int Console::SetPanelText(int panel, const string& text, int bOnlyIfOpen) {
    if (!ValidPanel(panel)) return 0;
    // With bOnlyIfOpen, a hidden or minimized panel keeps its old text; the per-step info
    // refreshes rely on this.
    if (bOnlyIfOpen && (!m_frame[panel]->OwnVisible() || IsPanelMinimized(panel))) return 0;
    return m_text[panel]->SetCaption(text);
}

int Console::AttachToPanel(int panel, Window* window) {
    if (!ValidPanel(panel) || !window) return 0;
    // Nothing changes when AddChild refuses the window.
    if (!m_content[panel]->AddChild(window)) return 0;
    m_text[panel]->SetEnabled(0);
    m_content[panel]->SetEnabled(1);
    // A minimized panel keeps both areas hidden; TogglePanel shows the content area on restore
    // because it now has a child.
    if (!IsPanelMinimized(panel)) {
        m_text[panel]->SetVisible(0);
        m_content[panel]->SetVisible(1);
    }
    return 1;
}

void Console::ClearPanelContents() {
    for (int n = 0; n < kPanelCount; ++n) {
        if (m_content[n]->ChildCount() == 0) continue;
        m_content[n]->Clear();
        m_text[n]->SetEnabled(1);
        m_content[n]->SetVisible(0);
        // The text comes back only on open panels; minimized ones show it again when restored.
        if (!IsPanelMinimized(n)) m_text[n]->SetVisible(1);
    }
}

int Console::ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) {
    // Cleared on every call, including the early return, so InputAccepted reflects only this pass.
    m_inputAccepted = 0;
    // Nothing is done while the console is hidden or when an earlier receiver already took the
    // input.
    if (!IsVisible() || *bAcceptAction) return 1;

    const int combination = input.KeyDown(KeyIndex::Shift) && input.KeyDown(KeyIndex::Control) &&
                            input.KeyDown(KeyIndex::Space);
    // Acting only on the step where the chord becomes held toggles the input line once per press,
    // not on every step it stays down.
    if (combination && !m_combinationHeld) {
        const int show = !m_inputLine->OwnVisible();
        m_inputLine->SetVisible(show);
        m_inputLine->SetFocus(show);
        // The whole line is selected, so typing replaces the greeting or the last text.
        if (show) m_inputLine->CaretToEnd();
        // The minimized row moves up or down with the input line.
        LayoutMinimized();
    }
    m_combinationHeld = combination;

    int accepted = 0;
    int result = m_inputLine->ProcessInput(fElapsedTime, input, &accepted, vOrigin);
    // Each later layer is tried only while nobody has accepted the input and no layer has failed.
    // A 0 result ends the pass with 0.
    if (!accepted && result) result = m_panels->ProcessInput(fElapsedTime, input, &accepted, vOrigin);
    if (!accepted && result) result = Window::ProcessInput(fElapsedTime, input, &accepted, vOrigin);
    if (!result) return 0;
    if (accepted) {
        // The console's own windows took the input: the scene must not see it as well.
        m_inputAccepted = 1;
        *bAcceptAction = 1;
        return 1;
    }
    int childAccepted = 0;
    // The scene's windows come last, so console windows drawn over them get the input first.
    if (!ProcessChildren(fElapsedTime, input, &childAccepted, vOrigin)) return 0;
    if (childAccepted) {
        m_inputAccepted = 1;
        *bAcceptAction = 1;
    }
    return 1;
}

int Console::DrawContent(Gf2D& g) {
    WindowContainerCS::DrawContent(g);
    if (m_panels->OwnVisible()) m_panels->Draw(g);
    if (m_inputLine->OwnVisible()) m_inputLine->Draw(g);
    return 1;
}

} // namespace tb
