#include "app/ShareData.h"

namespace tb {

ShareData::ShareData() = default;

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
