/*
 * Runs the startup load. Enter loads the background animation and the bar picture and names the
 * main collection file. Update waits kLoadDelay seconds, then loads that collection in one
 * blocking call. During that call the registry reaches ShowProgress through owner->loadingScene,
 * and ShowProgress draws and presents frames itself. After the load, Update fills progress at
 * kFillRate per second, holds kHoldTime seconds at full, reads the sound settings and moves to the
 * title. Draw rebuilds the frame from the scene's own state and adds the bar only once loading is
 * done.
 */
#include "scenes/LoadingScene.h"

#include <cmath>

#include "app/ShareData.h"
#include "sound/SoundSettings.h"

namespace tb {

int LoadingScene::Enter() {
    clock = 0.0f;
    progress = 0.0f;
    hold = kHoldTime;
    loaded = 0;
    progressCalls = 0;
    // An empty rectangle (right below left) gives zero width, so no bar is drawn unless the
    // background's first frame supplies bounds.
    barRect = Rect{0, 0, -1, -1};
    if (!owner) return 1;
    m_background.SetCache(&owner->spriteRegistry);
    m_background.LoadFromFile("data\\Load.gan");
    m_bar.LoadFromFile("DATA\\Loading\\bar.tga");
    if (const Sprite* first = m_background.Get(0))
        if (const SpriteAction* action = first->GetAction(0)) {
            Rect r;
            if (action->GetBounds(0.0f, r)) barRect = r;
        }
    owner->mainCollectionFile = "Data\\Zerora.gan";
    return 1;
}

int LoadingScene::Leave() {
    m_bar.Release();
    m_background.Clear();
    if (owner) owner->screenSize = Vec2(640.0f, 480.0f);
    return 1;
}

int LoadingScene::Update(float dt, int) {
    clock += dt;
    if (!owner) return 1;
    // The first frame after the delay does the load. loaded is set even when no file is named, so
    // this branch runs once.
    if (!loaded && clock > kLoadDelay) {
        if (!owner->mainCollectionFile.empty()) {
            owner->mainCollection.SetCache(&owner->spriteRegistry);
            owner->loadingScene = this;
            // Blocks for the whole load; ShowProgress draws and presents frames meanwhile.
            owner->mainCollection.LoadFromFile(owner->mainCollectionFile.c_str());
            owner->loadingScene = nullptr;
        }
        loaded = 1;
    } else if (loaded) {
        // Leaving needs both a full bar and the hold run out. For example, from progress 0 at
        // kFillRate 0.2, that is 5 s of filling plus 2 s of hold.
        if (progress >= 1.0f && hold < 0.0f) {
            SoundSettings settings;
            ReadSoundSettings(settings);
            owner->soundOn = settings.soundOn;
            nextScene = "SCENE_TITLE";
        } else if (progress < 1.0f) {
            progress += dt * kFillRate;
            if (progress > 1.0f) progress = 1.0f;
        }
        if (progress >= 1.0f) hold -= dt;
    }
    return 1;
}

int LoadingScene::ShowProgress(float fraction) {
    progress = fraction;
    // Each call advances the background animation by 0.2 s, since Update's clock does not move
    // during the blocking load.
    clock += 0.2f;
    ++progressCalls;
    if (!owner) return 1;
    Gf2D& g = owner->display;
    g.Clear(Color(0));
    if (const Sprite* bg = m_background.Get(0)) bg->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
    const int fullWidth = barRect.Width();
    if (fullWidth > 0 && !m_bar.IsEmpty()) {
        float f = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
        // For example, fraction 0.5 with a 300-pixel bar rectangle gives 150 pixels, cut to the
        // bar picture's width if that is narrower.
        int width = static_cast<int>(std::floor(f * static_cast<float>(fullWidth)));
        if (width > m_bar.GetWidth()) width = m_bar.GetWidth();
        if (width > 0)
            g.DrawSurfaceRect(m_bar, 0, 0, width, m_bar.GetHeight(), static_cast<float>(barRect.left),
                              static_cast<float>(barRect.top), 0, Color(0), 1, 1.0f);
    }
    // Only the blocking load presents from here. Once loaded, Draw calls this and the main loop
    // presents.
    if (!loaded) g.Present();
    return 1;
}

int LoadingScene::Draw() {
    if (!owner) return 1;
    Gf2D& g = owner->display;
    g.Clear(Color(0));
    if (const Sprite* bg = m_background.Get(0)) bg->DrawAction(g, 0, Vec2(0.0f, 0.0f), clock);
    if (loaded) ShowProgress(progress);
    return 1;
}

} // namespace tb
