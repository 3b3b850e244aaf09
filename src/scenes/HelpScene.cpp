#include "scenes/HelpScene.h"

#include "scenes/GameShareData.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/UikMessages.h"

namespace tb {

HelpScene::HelpScene() = default;

// The windows belong to the console, which deletes them when the scene is left or destroyed.
HelpScene::~HelpScene() = default;

GameShareData* HelpScene::Share() const { return dynamic_cast<GameShareData*>(owner); }

void HelpScene::PlaySfx(int index) {
    GameShareData* share = Share();
    if (share && share->soundOn) share->sfx[index].Play(0);
}

void HelpScene::CreateButtons() {
    // The buttons sit in an invisible dialog at "BUTTON_POS"; their pictures are drawn at their own
    // places inside it and hit-tested pixel by pixel, so each button stays at the dialog's origin.
    m_dialog = new SpriteDialog();
    m_dialog->SetDraggable(0);
    m_dialog->SetRaiseOnClick(0);
    if (const Sprite* empty = art.Find("DIALOG_EMPTY")) {
        m_dialog->SetPicture(empty);
        Rect r;
        if (FirstFrameBounds(empty, r))
            m_dialog->SetSize(static_cast<float>(r.right + 1), static_cast<float>(r.bottom + 1));
    } else {
        m_dialog->SetSize(0.0f, 0.0f);
    }
    m_dialog->SetPositionFromSprite(art.Find("BUTTON_POS"));
    // Enter and Escape both leave, as the back button does.
    m_dialog->SetKeyButtons(kBackId, kBackId);
    AddChild(m_dialog);

    struct ButtonDef {
        int id;
        const char* images[3];
        SpriteButton** slot;
    };
    const ButtonDef defs[3] = {
        {kBackId, {"BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK"}, &backButton},
        {kNextId, {"BUTTON_DOWN_NORMAL", "BUTTON_DOWN_OVER", "BUTTON_DOWN_CLICK"}, &nextButton},
        {kPreviousId, {"BUTTON_UP_NORMAL", "BUTTON_UP_OVER", "BUTTON_UP_CLICK"}, &previousButton},
    };
    for (const ButtonDef& def : defs) {
        auto* button = new SpriteButton();
        button->SetId(def.id);
        button->SetNormalPicture(art.Find(def.images[0]));
        button->SetHilightPicture(art.Find(def.images[1]));
        button->SetPressedPicture(art.Find(def.images[2]));
        // Without its picture a button has no area to hit.
        if (!art.Find(def.images[0])) button->SetSize(0.0f, 0.0f);
        m_dialog->AddChild(button);
        *def.slot = button;
    }
}

int HelpScene::OnEnter() {
    art.Clear();
    art.SetCache(owner ? &owner->spriteRegistry : nullptr);
    art.LoadFromFile(kArtFile);
    cursor.Clear();
    cursor.SetCache(owner ? &owner->spriteRegistry : nullptr);
    cursor.LoadFromFile(kCursorFile);

    target = "";
    page = 0;
    pageClock = 0.0f;
    CreateButtons();
    nextButton->SetVisible(1);
    previousButton->SetVisible(0);

    if (GameShareData* share = Share(); share && share->soundOn) {
        share->music[Music::Menu].Stop();
        share->music[Music::Menu].Play(1);
    }
    return 1;
}

int HelpScene::OnLeave() {
    if (GameShareData* share = Share()) share->music[Music::Menu].Stop();
    // The console deletes the buttons after this hook.
    m_dialog = nullptr;
    backButton = nextButton = previousButton = nullptr;
    art.Clear();
    cursor.Clear();
    return 1;
}

int HelpScene::OnWindowMessage(int senderId, int messageId, intptr_t, intptr_t) {
    const bool ours = senderId == kBackId || senderId == kNextId || senderId == kPreviousId;
    if (!ours) return 1;
    if (messageId == uikmsg::MouseEnter) {
        PlaySfx(Sfx::MouseOver);
        return 1;
    }
    if (messageId != uikmsg::ButtonClick) return 1;
    PlaySfx(Sfx::Click);
    if (senderId == kBackId) {
        GameShareData* share = Share();
        if (share && share->helpFlag) {
            // Opened from the main menu.
            target = "SCENE_MAIN_MENU";
            share->helpFlag = 0;
        } else if (share && share->storyHelpFlag) {
            // Opened by the play scene at the start of a story: hand back to it.
            target = "SCENE_PLAY_ZAVERO";
            share->helpFinished = 1;
        } else {
            target = "SCENE_MAIN_MENU";
        }
        pageClock = 0.0f;
        page = kLeavingPage;
    } else if (senderId == kNextId) {
        if (page == 0) {
            page = 1;
            pageClock = 0.0f;
            if (nextButton) nextButton->SetVisible(0);
            if (previousButton) previousButton->SetVisible(1);
        }
    } else if (senderId == kPreviousId) {
        if (page > 0 && page < kLeavingPage) {
            page -= 1;
            pageClock = 0.0f;
            if (nextButton) nextButton->SetVisible(1);
            if (previousButton) previousButton->SetVisible(0);
        }
    }
    return 1;
}

int HelpScene::UpdateScene(float fElapsedTime, int) {
    // The buttons take their input in the console's pass; the cursor follows the scene's mouse position.
    if (page == kLeavingPage) nextScene = target;
    else pageClock += fElapsedTime;
    return 1;
}

int HelpScene::DrawScene() {
    if (!owner) return 1;
    Gf2D& display = owner->display;
    display.Clear(Color(0x000000));
    if (Sprite* background = art.Find("BACKGROUD")) background->DrawAction(display, 0, Vec2(0.0f, 0.0f), time);
    if (Sprite* demo = art.Find("BG_SHOOT"); demo && page >= 0 && static_cast<size_t>(page) < demo->ActionCount())
        demo->DrawAction(display, static_cast<size_t>(page), Vec2(0.0f, 0.0f), pageClock);
    return 1;
}

int HelpScene::AfterDraw() {
    // The cursor goes over everything, the buttons and the console included.
    if (owner) cursor.DrawAction(owner->display, 0, mousePosition, time);
    return 1;
}

} // namespace tb
