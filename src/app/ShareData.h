// The engine-level shared state every scene reaches through its owner: display, input, sound flag.
#pragma once

#include "app/SceneManager.h"
#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/SpriteCollection.h"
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

    // The sprite registry (shared picture cache) every sprite collection attaches to; declared
    // before the collections so it outlives them. While loadingScene is set, every new picture
    // is reported to its ShowProgress.
    PictureCache spriteRegistry;
    SpriteCollection mainCollection;
    Gf2D display;
    InputState input;
    Vec2 screenSize;
    string mainCollectionFile;
    Scene* loadingScene = nullptr;
    int soundOn = 1;
};

} // namespace tb
