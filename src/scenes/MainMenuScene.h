// The main menu ("SCENE_MAIN_MENU"): game modes, help, options, high scores, player change,
// credits and exit, in four dialogs of which one is shown at a time.
#pragma once

#include <memory>

#include "scenes/FrontEndScene.h"
#include "uik/FontDefine.h"

namespace tb {

class SpriteToggle;

class MainMenuScene : public FrontEndScene {
public:
    enum : int {
        kStory = 0x10001, kTime, kSurvival, kHelp, kOption, kHighScore, kChange, kCredit, kExit,
        kContinue = 0x20001, kNew, kContinueCancel,
        kSoundOn = 0x30001, kSoundOff, kFloat, kBump, kBack,
        kYes = 0x40001, kNo,
    };
    static const char* const kStoryText;
    static const char* const kTimeText;
    static const char* const kSurvivalText;
    // One-line explanations of the option toggles, shown while the pointer is on one.
    static const char* const kToggleHints[4];

    int OnEnter() override;
    int OnLeave() override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    string description;
    // The option toggle explanation on show (empty when the pointer is on none).
    string optionHint;
    SpriteDialog* menuDialog = nullptr;
    SpriteDialog* continueDialog = nullptr;
    SpriteDialog* optionDialog = nullptr;
    SpriteDialog* confirmDialog = nullptr;
    SpriteToggle* toggles[4] = {};

protected:
    // The background, the player's name and, under the menu only, the description panel.
    int DrawScene() override;
    int DrawOverlay(Gf2D& g) override;

private:
    void Show(SpriteDialog* dialog);
    void StartMode(int mode, const char* withoutSave);
    void OnClick(int id);
    void OnToggle(int id);
    // Text in the description font, left-aligned in a box at its vertical middle; a text too wide
    // for the box ends in "..." at a whole character.
    void DrawFitted(Gf2D& g, const char* situation, const string& text, const Rect& box, bool centred);

    std::unique_ptr<FontDefine> m_descriptionFont;
};

// "SCENE_OPTION": registered but reached by no menu; it hands straight back to the main menu.
class OptionScene : public ConsoleScene {
public:
    int OnEnter() override {
        nextScene = "SCENE_MAIN_MENU";
        return 1;
    }
};

} // namespace tb
