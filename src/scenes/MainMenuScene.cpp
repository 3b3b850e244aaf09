/*
 * Builds and runs the main menu. OnEnter makes four dialogs from the menu sprite file, plus a
 * description font, and Show keeps one dialog visible at a time. Window messages arrive through
 * OnWindowMessage. Hovering sets the mode description or a toggle hint. Clicks go to OnClick,
 * which switches scenes, swaps dialogs or writes the sound settings. Toggles go to OnToggle, which
 * updates the shared sound, float and bump flags. Drawing is split in two: DrawScene adds the side
 * panel and the player's name, and DrawOverlay adds the toggle hint and the multi-line
 * description. OnLeave nulls the dialog and toggle pointers before the base class leaves.
 */
#include "scenes/MainMenuScene.h"

#include "scenes/Profiles.h"
#include "sound/SoundSettings.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/UikMessages.h"

namespace tb {

// Each text uses "\r\n" between lines. DrawOverlay splits on it and draws the lines
// kDescriptionLine pixels apart.
const char* const MainMenuScene::kStoryText =
    "Game play will be \r\nrelated to Tobble's \r\nstory line. You must \r\ndestroy all marbles \r\nspecified in "
    "order to \r\npass all 30 levels.";
const char* const MainMenuScene::kTimeText =
    "You must destroy all \r\nthe marbles within a \r\ntime limit. There are \r\na total of 30 levels.";
const char* const MainMenuScene::kSurvivalText =
    "Select your scene of \r\npreference. There \r\nwill be no time limit \r\nto the game play but \r\nthe level of "
    "\r\ndifficulty will \r\nincrease as you play \r\nlonger.";

const char* const MainMenuScene::kToggleHints[4] = {
    "Music and sound effects on.",
    "Keep the game silent.",
    "FLOAT: marbles glide smoothly.",
    "BUMP: rippling water in play.",
};

namespace {

// Button sprite names in id order: entry i gets id kStory + i, so this order must follow the enum
// from kStory to kExit.
const char* const kMenuButtons[9] = {"BUTTON_STORY",      "BUTTON_TIME",   "BUTTON_SURVIAL",
                                     "BUTTON_HELP",       "BUTTON_OPTION", "BUTTON_HIGH_SCORE",
                                     "BUTTON_CHANGE",     "BUTTON_CREDIT", "BUTTON_EXIT"};
// Indexed from kSoundOn, the same order used by toggles[] and kToggleHints.
const char* const kToggleButtons[4] = {"BUTTON_SOUND_ON", "BUTTON_SOUND_OFF", "BUTTON_FLOAT", "BUTTON_BUMP"};
// Screen position of the first description line, and the vertical step between lines.
constexpr float kDescriptionX = 463.0f;
constexpr float kDescriptionY = 185.0f;
constexpr float kDescriptionLine = 17.0f;

} // namespace

int MainMenuScene::OnEnter() {
    BeginEnter("data\\mainmenu.gan");
    m_descriptionFont = std::make_unique<FontDefine>();
    m_descriptionFont->Load("data\\FontTest.txt");
    description = "";
    optionHint = "";

    menuDialog = MakeDialog("DIALOG_MENU_POS", "DIALOG_EMPTY");
    for (int i = 0; i < 9; ++i) MakeButton(menuDialog, kStory + i, kMenuButtons[i], "_NORMAL", "_OVER", "_CLICK");

    continueDialog = MakeDialog("DIALOG_CONTINUE_POS", "DIALOG_CONTINUE");
    MakeButton(continueDialog, kContinue, "BUTTON_CONTINUE", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(continueDialog, kNew, "BUTTON_NEW", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(continueDialog, kContinueCancel, "BUTTON_CON_CANCEL", "_NORMAL", "_OVER", "_CLICK");

    optionDialog = MakeDialog("DIALOG_OPTION_POS", "DIALOG_OPTION");
    GameShareData* share = Share();
    // Initial ticks. The two sound toggles are opposite readings of one flag. Without shared data,
    // sound, float and bump all show as on.
    const int state[4] = {share ? share->soundOn != 0 : 1, share ? share->soundOn == 0 : 0,
                          share ? share->floatOn != 0 : 1, share ? share->bumpOn != 0 : 1};
    for (int i = 0; i < 4; ++i) {
        auto* toggle = new SpriteToggle();
        toggle->SetId(kSoundOn + i);
        toggle->SetPosition(0.0f, 0.0f);
        // Unticked is the dim picture; the lit "_OVER" art is the ticked state, "_CLICK" the press.
        const string prefix = kToggleButtons[i];
        toggle->SetUntickedPicture(Item((prefix + "_NORMAL").c_str()));
        toggle->SetTickedPicture(Item((prefix + "_OVER").c_str()));
        toggle->SetPressedPicture(Item((prefix + "_CLICK").c_str()));
        toggle->SetTicked(state[i]);
        optionDialog->AddChild(toggle);
        toggles[i] = toggle;
    }
    MakeButton(optionDialog, kBack, "BUTTON_BACK", "_NORMAL", "_OVER", "_CLICK");

    confirmDialog = MakeDialog("DIALOG_CONFIRM_POS", "DIALOG_CONFIRM");
    MakeButton(confirmDialog, kYes, "BUTTON_YES", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(confirmDialog, kNo, "BUTTON_NO", "_NORMAL", "_OVER", "_CLICK");

    // Enter answers a dialog with its first choice, Escape with the one that backs out.
    menuDialog->SetKeyButtons(0, kExit);
    continueDialog->SetKeyButtons(kContinue, kContinueCancel);
    optionDialog->SetKeyButtons(kBack, kBack);
    confirmDialog->SetKeyButtons(kYes, kNo);

    Show(menuDialog);
    PlayMenuMusic();
    // Each visit to the menu clears kept lives and the stage-clear flag.
    if (share) share->keepLives = share->stageClearFlag = 0;
    return 1;
}

int MainMenuScene::OnLeave() {
    // Nulling the pointers makes Show, DrawScene and DrawOverlay skip the dialogs after leaving.
    menuDialog = continueDialog = optionDialog = confirmDialog = nullptr;
    for (SpriteToggle*& t : toggles) t = nullptr;
    m_descriptionFont.reset();
    return FrontEndScene::OnLeave();
}

void MainMenuScene::Show(SpriteDialog* dialog) {
    // Every dialog but the given one is hidden; passing nullptr hides all four.
    SpriteDialog* all[4] = {menuDialog, continueDialog, optionDialog, confirmDialog};
    for (SpriteDialog* d : all)
        if (d) d->SetVisible(d == dialog);
}

void MainMenuScene::StartMode(int mode, const char* withoutSave) {
    GameShareData* share = Share();
    description = "";
    if (!share) return;
    share->gameMode = mode;
    // With a saved game for this player and mode, the continue-or-new dialog asks first. Otherwise
    // the scene named by withoutSave follows at once.
    if (HasSavedGame(share->profileName, mode)) Show(continueDialog);
    else SwitchTo(withoutSave);
}

int MainMenuScene::OnWindowMessage(int id, int messageId, intptr_t, intptr_t) {
    if (phase != Active) return 1;
    if (messageId == uikmsg::MouseEnter) {
        // The upper 16 bits of an id name its dialog: 1 menu, 2 continue, 3 options, 4 confirm.
        // For example, kSoundOn 0x30001 gives 3. Any other value is ignored with no sound.
        if ((id >> 16) < 1 || (id >> 16) > 4) return 1;
        PlaySfx(Sfx::MouseOver);
        if (id >= kStory && id <= kExit) {
            // Only the three mode buttons have a description; the other menu buttons clear it.
            // Buttons of the other dialogs leave it as it is.
            description = id == kStory ? kStoryText : id == kTime ? kTimeText : id == kSurvival ? kSurvivalText : "";
        }
        // Entering any control other than a toggle clears the hint.
        optionHint = id >= kSoundOn && id <= kBump ? kToggleHints[id - kSoundOn] : "";
        return 1;
    }
    if (messageId == uikmsg::MouseLeave) {
        // The toggle just entered may report before the one just left: keep its hint.
        if (id >= kSoundOn && id <= kBump && optionHint == kToggleHints[id - kSoundOn]) optionHint = "";
        return 1;
    }
    if (messageId == uikmsg::ButtonClick) OnClick(id);
    else if (messageId == uikmsg::CheckToggled) OnToggle(id);
    return 1;
}

void MainMenuScene::OnClick(int id) {
    GameShareData* share = Share();
    // Ids outside kStory..kNo are ignored with no click sound. That range covers every id in the
    // enum, toggles included, which fall to the default case.
    if (id < kStory || id > kNo || !share) return;
    PlaySfx(Sfx::Click);
    switch (id) {
    // Mode numbers: 0 story, 1 time, 2 survival. The kNew case tests gameMode 2 to pick the stage
    // selection.
    case kStory: StartMode(0, "SCENE_PLAY_ZAVERO"); break;
    case kTime: StartMode(1, "SCENE_PLAY_ZAVERO"); break;
    case kSurvival: StartMode(2, "SCENE_SELECT_STAGE"); break;
    case kHelp:
        SwitchTo("SCENE_HELP");
        share->helpFlag = 1;
        break;
    case kOption:
        optionHint = "";
        Show(optionDialog);
        break;
    case kHighScore:
        SwitchTo("SCENE_HIGH_SCORE");
        share->gameEnded = 0;
        break;
    case kChange: SwitchTo("SCENE_SELECT_PROFILE"); break;
    case kCredit: SwitchTo("SCENE_CREDIT"); break;
    case kExit: Show(confirmDialog); break;
    case kContinue:
        SwitchTo("SCENE_PLAY_ZAVERO");
        share->continueGame = 1;
        break;
    case kNew:
        SwitchTo(share->gameMode == 2 ? "SCENE_SELECT_STAGE" : "SCENE_PLAY_ZAVERO");
        share->continueGame = 0;
        share->keepLives = share->stageClearFlag = 0;
        break;
    case kContinueCancel: Show(menuDialog); break;
    case kBack: {
        // All music stops, and the menu tune restarts only when sound is on. A sound toggle
        // therefore takes effect when the options dialog is left.
        for (Sound& m : share->music) m.Stop();
        if (share->soundOn) share->music[Music::Menu].Play(1);
        Show(menuDialog);
        SoundSettings settings;
        settings.soundOn = share->soundOn;
        settings.floatOn = share->floatOn;
        settings.bumpOn = share->bumpOn;
        // A failed write is logged there; the settings still apply for this run.
        WriteSoundSettings(settings);
        break;
    }
    // "EXIT" as the next scene name ends the program rather than naming a scene.
    case kYes: nextScene = "EXIT"; break;
    case kNo: Show(menuDialog); break;
    default: break;
    }
}

void MainMenuScene::OnToggle(int id) {
    GameShareData* share = Share();
    if (!share || id < kSoundOn || id > kBump) return;
    // The click is judged before the change: switching sound on is silent, switching it off is not.
    PlaySfx(Sfx::Click);
    switch (id) {
    case kSoundOn:
    case kSoundOff: {
        // The two sound toggles act as a pair. Clicking either ticks it and unticks the other,
        // whatever state the click itself left them in.
        const int on = id == kSoundOn;
        toggles[0]->SetTicked(on);
        toggles[1]->SetTicked(!on);
        share->soundOn = on;
        break;
    }
    // Float and bump read back the state the click gave the toggle.
    case kFloat: share->floatOn = toggles[2]->IsTicked(); break;
    case kBump: share->bumpOn = toggles[3]->IsTicked(); break;
    default: break;
    }
}

void MainMenuScene::DrawFitted(Gf2D& g, const char* situation, const string& text, const Rect& box, bool centred) {
    FontCombination* font = m_descriptionFont ? m_descriptionFont->Resolve("DEFAULT", situation) : nullptr;
    if (!font) return;
    string shown = text;
    const int room = box.Width();
    // Each pass drops one more trailing character and adds "...". For example, "Player: Alexander"
    // one character too wide becomes "Player: Alexande...", or shorter if that still does not fit.
    // When keep reaches 0 the loop ends with "..." alone, even if that is too wide.
    if (font->GetTextWidth(shown.c_str()) > room) {
        size_t keep = text.length();
        do {
            shown = text.mid(0, keep) + "...";
        } while (keep-- > 0 && font->GetTextWidth(shown.c_str()) > room);
    }
    const int width = font->GetTextWidth(shown.c_str());
    const int height = font->GetTextHeight(shown.c_str());
    // Centring splits the leftover width evenly. A text still wider than the box gets a negative
    // leftover and starts left of the box.
    const int x = centred ? box.left + (room - width) / 2 : box.left;
    const int y = box.top + (box.Height() - height) / 2;
    font->Draw(g, static_cast<float>(x), static_cast<float>(y), shown.c_str());
}

int MainMenuScene::DrawScene() {
    FrontEndScene::DrawScene();
    if (!owner) return 1;
    Gf2D& g = owner->display;
    // The side panel belongs to the menu: the other dialogs open where it would overlap them.
    if (menuDialog && menuDialog->OwnVisible()) {
        if (const Sprite* panel = Item("DESC_PANEL")) panel->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
        if (description.empty())
            if (const Sprite* idle = Item("DESC_IDLE")) idle->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
    }
    GameShareData* share = Share();
    Rect plate;
    // The plate is the first-frame bounds of PLAYER_POS. With no player name, or no such sprite,
    // nothing is drawn.
    if (share && !share->profileName.empty() && FirstFrameBounds(Item("PLAYER_POS"), plate))
        DrawFitted(g, "HILIGHT", string("Player: ") + share->profileName, plate, true);
    return 1;
}

int MainMenuScene::DrawOverlay(Gf2D& g) {
    Rect hint;
    if (!optionHint.empty() && optionDialog && optionDialog->OwnVisible() && FirstFrameBounds(Item("OPTION_HINT"), hint)) {
        const Vec2 at = optionDialog->GetPosition();
        // The OPTION_HINT bounds are relative to the options dialog, so they are shifted by the
        // dialog's current position.
        hint = Rect{hint.left + static_cast<int>(at.x), hint.top + static_cast<int>(at.y),
                    hint.right + static_cast<int>(at.x), hint.bottom + static_cast<int>(at.y)};
        DrawFitted(g, "NORMAL", optionHint, hint, true);
    }
    if (description.empty() || !m_descriptionFont) return 1;
    // The description is "\r\n"-separated lines drawn one below the other.
    const std::string text = description.c_str();
    size_t start = 0;
    float y = kDescriptionY;
    // Using <= lets a text ending in "\r\n" still yield an empty last line. Tracing "ab": end is
    // 2, "ab" is drawn, start becomes 4, which is past the size, so the loop stops.
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        m_descriptionFont->Draw(g, "DEFAULT", "NORMAL", kDescriptionX, y, line.c_str());
        y += kDescriptionLine;
        start = end + 2;
    }
    return 1;
}

} // namespace tb
