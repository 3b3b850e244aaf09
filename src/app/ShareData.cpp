#include "app/ShareData.h"

#include "app/Scene.h"

namespace tb {

ShareData::ShareData() {
    mainCollection.SetCache(&spriteRegistry);
    spriteRegistry.SetProgressObserver([this](float fraction) {
        if (loadingScene) loadingScene->ShowProgress(fraction);
    });
}

ShareData::~ShareData() {
    // Scenes go first: their destructors may still use the display or the input state.
    Clear();
}

int ShareData::Draw() {
    if (!current || !current->nextScene.empty()) return 1;
    if (!SceneManager::Draw()) return 0;
    current->AfterDraw();
    return display.Present();
}

} // namespace tb
