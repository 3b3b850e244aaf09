/*
 * Shared base for the menu scenes. A derived OnEnter calls BeginEnter, which loads the layout and
 * cursor, makes the hidden dialog root and starts the fade-in. UpdateScene then moves phase from
 * FadingIn to Active to FadingOut, comparing clock with the length of the fade sprites. SwitchTo
 * starts the fade-out, and its end hands target to nextScene. DrawScene draws the background under
 * the console's dialogs; AfterDraw draws either the fade or the overlay and the cursor over them.
 */
#include "scenes/FrontEndScene.h"

#include "uik/Button.h"
#include "uik/Dialog.h"

namespace tb {

FrontEndScene::FrontEndScene() = default;
FrontEndScene::~FrontEndScene() = default;

// Null when there is no owner or it is not a GameShareData; every caller here checks for that.
GameShareData* FrontEndScene::Share() const { return dynamic_cast<GameShareData*>(owner); }

void FrontEndScene::PlaySfx(int effect) {
    GameShareData* share = Share();
    // The range check keeps effect inside the sfx array.
    if (share && share->soundOn && effect >= 0 && effect < Sfx::Count) share->sfx[effect].Play(0);
}

void FrontEndScene::PlayMenuMusic() {
    GameShareData* share = Share();
    if (!share || !share->soundOn) return;
    // Entering from another menu scene must not stack a second copy of the loop.
    if (share->music[Music::Menu].PlayingCount() == 0) share->music[Music::Menu].Play(1);
}

// A missing sprite or action counts as zero length. The phase then ends on the first update,
// because clock is already at least 0 after adding dt.
float FrontEndScene::Length(const Sprite* sprite) {
    if (!sprite) return 0.0f;
    const SpriteAction* action = sprite->GetAction(0);
    return action ? action->GetDuration() : 0.0f;
}

int FrontEndScene::BeginEnter(const char* layoutFile) {
    if (owner) {
        // The sprites use the owner's registry only when there is an owner.
        m_layout.SetCache(&owner->spriteRegistry);
        m_cursor.SetCache(&owner->spriteRegistry);
    }
    m_layout.LoadFromFile(layoutFile);
    m_cursor.LoadFromFile("data\\OC_CURSOR.spr");
    // The root covers the 640x480 screen and stays hidden until the fade-in ends. AddChild gives
    // it to the console.
    m_root = new WindowContainerCS();
    m_root->SetPosition(0.0f, 0.0f);
    m_root->SetSize(640.0f, 480.0f);
    m_root->SetVisible(0);
    AddChild(m_root);
    // Resetting these makes every entry start a fresh fade-in with no pending switch.
    phase = FadingIn;
    clock = 0.0f;
    target = "";
    return 1;
}

int FrontEndScene::OnLeave() {
    // The console deletes the windows added to it (m_root and everything below) after this.
    m_root = nullptr;
    m_layout.Clear();
    m_cursor.Clear();
    return 1;
}

// Calling this again restarts the fade-out and replaces the target. Hiding the root stops the
// dialogs from taking clicks while the fade runs.
void FrontEndScene::SwitchTo(const char* sceneName) {
    target = sceneName;
    phase = FadingOut;
    clock = 0.0f;
    if (m_root) m_root->SetVisible(0);
}

int FrontEndScene::UpdateScene(float dt, int) {
    switch (phase) {
    case FadingIn:
        clock += dt;
        // Example: a 0.5 s fade with dt 0.2 reaches 0.6 on the third update and turns Active.
        // clock restarts at 0, and the 0.1 overshoot is dropped.
        if (clock >= Length(Item("FADE_IN"))) {
            phase = Active;
            clock = 0.0f;
            if (m_root) m_root->SetVisible(1);
        }
        break;
    case Active:
        clock += dt;
        // Only the active phase returns the derived scene's result.
        return UpdateActive(dt);
    case FadingOut:
        clock += dt;
        // nextScene is set only when empty, so a switch already requested is not overwritten.
        // clock keeps growing afterwards.
        if (clock >= Length(Item("FADE_OUT")) && nextScene.empty()) nextScene = target;
        break;
    default:
        break;
    }
    return 1;
}

const Sprite* FrontEndScene::Background() const { return Item("MENU_BG"); }

int FrontEndScene::DrawScene() {
    if (!owner) return 1;
    Gf2D& g = owner->display;
    g.Clear(Color(0));
    // The background runs on the phase clock, so its animation restarts at each phase change.
    if (const Sprite* bg = Background()) bg->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
    return 1;
}

int FrontEndScene::AfterDraw() {
    if (!owner) return 1;
    Gf2D& g = owner->display;
    // The fades cover everything, so they are drawn last; the dialogs are hidden meanwhile anyway.
    if (phase == FadingIn) {
        if (const Sprite* fade = Item("FADE_IN")) fade->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
        return 1;
    }
    if (phase == FadingOut) {
        if (const Sprite* fade = Item("FADE_OUT")) fade->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
        return 1;
    }
    DrawOverlay(g);
    // The cursor uses realTime rather than clock, so its animation is not reset by phase changes.
    m_cursor.DrawAction(g, 0, mousePosition, realTime);
    return 1;
}

SpriteDialog* FrontEndScene::MakeDialog(const char* posItem, const char* pictureItem) {
    auto* dialog = new SpriteDialog();
    dialog->SetPositionFromSprite(Item(posItem));
    dialog->SetPicture(Item(pictureItem));
    dialog->SetDraggable(0);
    // Without a root, the dialog is returned but attached to nothing.
    if (m_root) m_root->AddChild(dialog);
    return dialog;
}

SpriteButton* FrontEndScene::MakeButton(Dialog* parent, int id, const char* prefix, const char* normal,
                                        const char* over, const char* click) {
    auto* button = new SpriteButton();
    button->SetId(id);
    button->SetPosition(0.0f, 0.0f);
    // Item names are prefix plus suffix, e.g. "BUTTON_BACK" + "_NORMAL" gives
    // "BUTTON_BACK_NORMAL"; an absent item passes null.
    button->SetNormalPicture(Item((string(prefix) + normal).c_str()));
    button->SetHilightPicture(Item((string(prefix) + over).c_str()));
    button->SetPressedPicture(Item((string(prefix) + click).c_str()));
    if (parent) parent->AddChild(button);
    return button;
}

} // namespace tb
