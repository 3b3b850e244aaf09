// The console window tree of every console scene: the input line and 18 output panels.
#pragma once

#include "uik/WindowContainerCS.h"

namespace tb {

class Button;
class Dialog;
class EditBox;

class Console : public WindowContainerCS {
public:
    static constexpr int kPanelCount = 18;
    static constexpr int kInputLineId = static_cast<int>(0xFFF01000u);
    static constexpr int kTitleButtonId = static_cast<int>(0xFFF02000u);
    // Panel 16 shows scene information, panel 17 input information.
    static constexpr int kScenePanel = 16;
    static constexpr int kInputPanel = 17;

    Console();
    ~Console() override;

    // Replaces a panel's text; with bOnlyIfOpen only while the panel is visible and not minimized.
    // 0 for a number outside 0..17.
    int SetPanelText(int panel, const string& text, int bOnlyIfOpen);
    // Places a window in a panel's content area (the text window is disabled, the area shown).
    // 0 for a number outside 0..17, a null window or one already there.
    int AttachToPanel(int panel, Window* window);
    // Detaches and deletes every window placed in the panels' content areas.
    void ClearPanelContents();

    int IsPanelMinimized(int panel) const;
    // Restores a minimized panel to its saved geometry, or minimizes an open one.
    int TogglePanel(int panel);
    // Minimized panels stand in a row at the bottom, above the input line while it is shown.
    void LayoutMinimized();
    // The panel verbs of the OUTPUT command.
    int PanelShow(int panel, int show);
    int PanelToggleShow(int panel);
    int PanelSetSize(int panel, int width, int height);
    int PanelSetPosition(int panel, int x, int y);

    // The console's input pass: the Shift+Ctrl+Space toggle, then the input line, the panels, the
    // console itself, then the windows a scene added, from the topmost down.
    int ProcessInput(float fElapsedTime, InputState& input, int* bAcceptAction, Vec2 vOrigin) override;
    // The scene's windows, then the panels, then the input line on top.
    int DrawContent(Gf2D& g) override;

    EditBox* InputLine() const { return m_inputLine; }
    WindowContainerCS* PanelContainer() const { return m_panels; }
    Dialog* PanelFrame(int panel) const { return ValidPanel(panel) ? m_frame[panel] : nullptr; }
    EditBox* PanelText(int panel) const { return ValidPanel(panel) ? m_text[panel] : nullptr; }
    Button* PanelTitle(int panel) const { return ValidPanel(panel) ? m_title[panel] : nullptr; }
    Dialog* PanelContent(int panel) const { return ValidPanel(panel) ? m_content[panel] : nullptr; }
    Vec2 SavedPosition(int panel) const { return ValidPanel(panel) ? m_savedPos[panel] : Vec2(); }
    Vec2 SavedSize(int panel) const { return ValidPanel(panel) ? m_savedSize[panel] : Vec2(); }
    // Set by the last input pass when one of the console's windows took the input.
    int InputAccepted() const { return m_inputAccepted; }

    static bool ValidPanel(int panel) { return panel >= 0 && panel < kPanelCount; }

private:
    void ResizePanelParts(int panel, int width, int height);

    EditBox* m_inputLine = nullptr;
    WindowContainerCS* m_panels = nullptr;
    Dialog* m_frame[kPanelCount] = {};
    EditBox* m_text[kPanelCount] = {};
    Button* m_title[kPanelCount] = {};
    Dialog* m_content[kPanelCount] = {};
    Vec2 m_savedPos[kPanelCount];
    Vec2 m_savedSize[kPanelCount];
    int m_combinationHeld = 0;
    int m_inputAccepted = 0;
};

} // namespace tb
