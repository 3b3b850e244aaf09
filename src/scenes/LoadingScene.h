// The first scene ("SCENE_LOAD"): loads the main sprite collection behind an animated background
// and a progress bar, then hands over to the title.
#pragma once

#include "app/Scene.h"
#include "gfx/Surface.h"
#include "gfx/SpriteCollection.h"

namespace tb {

class LoadingScene : public Scene {
public:
    static constexpr float kLoadDelay = 0.75f;
    static constexpr float kHoldTime = 2.0f;
    static constexpr float kFillRate = 0.2f;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Draw() override;
    // Called by the sprite registry for every picture of the main collection while it loads.
    int ShowProgress(float fFraction) override;

    float clock = 0.0f;
    float progress = 0.0f;
    float hold = kHoldTime;
    int loaded = 0;
    // The bar's rectangle: the bounds of the background's first frame (empty when it has none).
    Rect barRect{0, 0, -1, -1};
    int progressCalls = 0;

private:
    SpriteCollection m_background;
    Surface m_bar;
};

} // namespace tb
