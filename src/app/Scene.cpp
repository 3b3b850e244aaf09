/*
 * Base scene defaults: Reset empties nextScene and owner, and ShowProgress ignores the fraction.
 */
#include "app/Scene.h"

namespace tb {

Scene::Scene() { Scene::Reset(); }

Scene::~Scene() = default;

int Scene::Reset() {
    nextScene = "";
    owner = nullptr;
    return 1;
}

int Scene::ShowProgress(float) { return 1; }

} // namespace tb
