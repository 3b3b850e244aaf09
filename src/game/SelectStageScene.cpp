/*
 * Runs the stage-selection screen. On entry it loads the layout and preview sprite collections,
 * builds four sprite buttons placed by the layout's first sprite, and opens on the last chosen
 * stage. Button clicks, and the Left, Right, Enter and Escape key releases that UpdateScene turns
 * into the same click messages, move the preview index, return to the menu, or store the chosen
 * stage in the shared data and name the play scene as next. DrawScene shows the preview at the
 * current index, and AfterDraw draws the pointer sprite last. OnLeave clears both collections and
 * drops the button pointers, because the console owns the buttons.
 */
#include "game/SelectStageScene.h"

#include "input/InputState.h"
#include "scenes/GameShareData.h"
#include "uik/Button.h"
#include "uik/UikMessages.h"
#include "util/TokenStream.h"

namespace tb {

SelectStageScene::SelectStageScene() = default;

// The buttons belong to the console, which deletes them when the scene is left or destroyed.
SelectStageScene::~SelectStageScene() = default;

// Null when the scene has no owner or the owner is not a GameShareData; every caller checks for
// it.
GameShareData* SelectStageScene::Share() const { return dynamic_cast<GameShareData*>(owner); }

void SelectStageScene::PlaySfx(int sfx) {
    GameShareData* share = Share();
    if (share && share->soundOn) share->sfx[sfx].Play(0);
}

void SelectStageScene::CreateButtons() {
    struct ButtonDef {
        int id;
        const char* images[3];
    };
    const ButtonDef defs[4] = {
        {kNextId, {"NEXT_N", "NEXT_H", "NEXT_P"}},
        {kBackId, {"BACK_N", "BACK_H", "BACK_P"}},
        {kMenuId, {"MENU_N", "MENU_H", "MENU_P"}},
        {kSelectId, {"SELECT_N", "SELECT_H", "SELECT_P"}},
    };
    // Layer k of the layout sprite's first action places button k.
    const Sprite* placement = layout.Get(0);
    // A missing layout sprite, action or layer only leaves that button at its default position;
    // the button is still created.
    const SpriteAction* places = placement ? placement->GetAction(0) : nullptr;
    for (int k = 0; k < 4; ++k) {
        auto* button = new SpriteButton();
        button->SetId(defs[k].id);
        button->SetNormalPicture(layout.Find(defs[k].images[0]));
        button->SetHilightPicture(layout.Find(defs[k].images[1]));
        button->SetPressedPicture(layout.Find(defs[k].images[2]));
        Vec2 position;
        const SpriteLayer* layer = places ? places->GetLayer(static_cast<size_t>(k)) : nullptr;
        if (layer && layer->GetPosition(0.0f, position)) button->SetPosition(position.x, position.y);
        // Without its picture a button has no area to hit.
        if (!button->SizeToPicture()) button->SetSize(0.0f, 0.0f);
        AddChild(button);
        buttons[k] = button;
    }
}

int SelectStageScene::OnEnter() {
    PictureCache* registry = owner ? &owner->spriteRegistry : nullptr;
    layout.Clear();
    layout.SetCache(registry);
    layout.LoadFromFile(kLayoutFile);
    previews.Clear();
    previews.SetCache(registry);
    previews.LoadFromFile(kPreviewFile);
    // The remembered index is checked against the previews just loaded. For example, lastChosen 7
    // with only 5 previews opens on 0.
    index = lastChosen >= 0 && lastChosen < StageCount() ? lastChosen : 0;
    // Key releases left over from the scene before must not page or start a stage.
    if (owner)
        for (int slot : {KeyIndex::PcLeft, KeyIndex::PcRight, KeyIndex::Return, KeyIndex::Escape})
            owner->input.TakeKeyRelease(slot);
    CreateButtons();
    if (GameShareData* share = Share(); share && share->soundOn) {
        // Stop before Play(1) makes the intro start again from its beginning rather than keep
        // running.
        share->music[Music::Intro].Stop();
        share->music[Music::Intro].Play(1);
    }
    return 1;
}

int SelectStageScene::OnLeave() {
    layout.Clear();
    previews.Clear();
    // Nulled here so the array holds no dangling pointers once the console deletes the buttons.
    for (SpriteButton*& button : buttons) button = nullptr; // deleted by the console after this hook
    if (GameShareData* share = Share()) {
        for (Sound& sound : share->sfx) sound.Stop();
        for (Sound& sound : share->music) sound.Stop();
    }
    return 1;
}

int SelectStageScene::HandleCommand(TokenStream& tokens) {
    if (tokens.UpperTokenAt(0) == "HELLO") return 1;
    return ConsoleScene::HandleCommand(tokens);
}

int SelectStageScene::OnWindowMessage(int senderId, int messageId, intptr_t, intptr_t) {
    // The four ids are consecutive, so this one range check passes all four buttons and ignores
    // every other sender.
    if (senderId < kNextId || senderId > kSelectId) return 1;
    if (messageId == uikmsg::MouseEnter) {
        PlaySfx(Sfx::MouseOver);
        return 1;
    }
    if (messageId != uikmsg::ButtonClick) return 1;
    const int count = StageCount();
    switch (senderId) {
    case kNextId:
        // Forward from the last preview wraps to the first, so every stage can be reached both ways.
        index += 1;
        if (index >= count) index = 0;
        break;
    case kBackId:
        index -= 1;
        // With no previews (count 0), Back leaves the index at 0 and Next wraps 1 back to 0, so
        // the index never goes negative.
        if (index < 0) index = count > 0 ? count - 1 : 0;
        break;
    case kMenuId:
        nextScene = "SCENE_MAIN_MENU";
        break;
    case kSelectId:
        lastChosen = index;
        // The shared stage number is one-based: preview index 2 starts stage 3.
        if (GameShareData* share = Share()) share->savedStage = index + 1;
        nextScene = "SCENE_PLAY_ZAVERO";
        break;
    default:
        break;
    }
    PlaySfx(Sfx::Click);
    return 1;
}

int SelectStageScene::UpdateScene(float fElapsedTime, int extra) {
    // Once a next scene is named, keys are no longer read, so a later key cannot override the
    // choice.
    if (!owner || !nextScene.empty()) return ConsoleScene::UpdateScene(fElapsedTime, extra);
    InputState& input = owner->input;
    const struct {
        int slot, button;
    } keys[4] = {{KeyIndex::PcLeft, kBackId}, {KeyIndex::PcRight, kNextId}, {KeyIndex::Return, kSelectId},
                 {KeyIndex::Escape, kMenuId}};
    for (const auto& key : keys) {
        // TakeKeyRelease consumes the release. The break acts on at most one key per frame, in the
        // order Left, Right, Enter, Escape.
        if (!input.TakeKeyRelease(key.slot)) continue;
        OnWindowMessage(key.button, uikmsg::ButtonClick, 0, 0);
        break;
    }
    return ConsoleScene::UpdateScene(fElapsedTime, extra);
}

int SelectStageScene::DrawScene() {
    if (!owner) return 1;
    Gf2D& display = owner->display;
    display.Clear(Color(0x000000));
    // Get is null for an index without a preview, which leaves only the black clear.
    if (Sprite* preview = previews.Get(static_cast<size_t>(index)))
        preview->DrawAction(display, 0, Vec2(0.0f, 0.0f), time);
    return 1;
}

int SelectStageScene::AfterDraw() {
    // The pointer goes over everything, the buttons and the console included.
    if (owner)
        if (Sprite* pointer = layout.Get(kPointerSprite)) pointer->DrawAction(owner->display, 0, mousePosition, time);
    return 1;
}

} // namespace tb
