// The engine-level shared state every scene reaches through its owner: display, input, sound flag.
#pragma once

#include "app/SceneManager.h"
#include "gfx/Gf2D.h"
#include "input/InputState.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class ShareData : public SceneManager {
public:
    ShareData();
    ~ShareData() override;

    // Nothing is drawn or presented while a switch is pending; otherwise the scene draws, its
    // AfterDraw runs and the frame is presented.
    int Draw() override;

    Gf2D display;
    InputState input;
    Vec2 screenSize;
    string mainCollectionFile;
    Scene* loadingScene = nullptr;
    int soundOn = 1;
};

} // namespace tb
