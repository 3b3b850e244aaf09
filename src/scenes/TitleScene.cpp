/*
 * Plays the title sprite's actions one after another and, once the last ends or the player presses
 * centre or clicks, picks the next scene. Enter resets playback, loads the sprite if absent and
 * copies saved sound and effect settings onto the owner; Leave frees the sprite, so the next Enter
 * reloads it.
 */
#include "scenes/TitleScene.h"

#include <vector>

#include "input/InputState.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "sound/SoundSettings.h"

namespace tb {

int TitleScene::Enter() {
    clock = 0.0f;
    current = 0;
    done = 0;
    if (!owner) return 1;
    if (!m_title) {
        m_title = std::make_unique<Sprite>(&owner->spriteRegistry);
        m_title->LoadFromFile("data\\TITLE.spr");
    }
    // Every field the file lacks stays on. Without the file (the first run) the processor's speed
    // chooses the two visual effects.
    SoundSettings settings;
    // An empty processorMHz passes 0, the value for an unknown rate.
    if (!ReadSoundSettings(settings)) ApplyFirstRunEffectDefaults(settings, processorMHz ? processorMHz() : 0);
    owner->soundOn = settings.soundOn;
    if (auto* share = dynamic_cast<GameShareData*>(owner)) {
        share->floatOn = settings.floatOn;
        share->bumpOn = settings.bumpOn;
    }
    return 1;
}

int TitleScene::Leave() {
    m_title.reset();
    return 1;
}

int TitleScene::Update(float dt, int) {
    clock += dt * 0.5f;
    // With no sprite both count and length are 0, so the first positive step ends the title.
    const size_t count = m_title ? m_title->ActionCount() : 0;
    const SpriteAction* action = m_title ? m_title->GetAction(static_cast<size_t>(current)) : nullptr;
    const float length = action ? action->GetDuration() : 0.0f;
    if (clock > length) {
        // Example: three actions with current 2 fails 3 < 3, so done is set and action 2 keeps
        // drawing.
        if (static_cast<size_t>(current) + 1 < count) {
            current += 1;
            clock = 0.0f;
        } else {
            done = 1;
        }
    }
    if (owner) {
        InputState& input = owner->input;
        if (input.TakeKeyRelease(KeyIndex::Centre)) {
            done = 1;
        } else if (input.TakeLeftDown()) {
            done = 1;
        }
    }
    // Requiring an empty nextScene means the profiles are listed only once.
    if (done && nextScene.empty()) {
        std::vector<string> names;
        nextScene = ListProfiles(names) ? "SCENE_MAIN_MENU" : "SCENE_SELECT_PROFILE";
    }
    return 1;
}

int TitleScene::Draw() {
    if (!owner) return 1;
    Gf2D& g = owner->display;
    g.Clear(Color(0));
    if (m_title) m_title->DrawAction(g, static_cast<size_t>(current), Vec2(0.0f, 0.0f), clock);
    return 1;
}

} // namespace tb
