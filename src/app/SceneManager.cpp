/*
 * Owns scenes in a name-sorted array, tracks which one is current and drives it each frame. Update
 * advances the frame-rate clock and the unpaused time, runs a pending Enter, then follows each
 * nextScene request through Leave, onSwitch and Enter until none is left, and finally updates the
 * current scene. A switch to a name that is not registered leaves no current scene, so Update then
 * returns 0. Reset zeroes the clocks but keeps the scenes; Clear deletes them and then resets.
 */
#include "app/SceneManager.h"

#include <cstdlib>

#include "app/ShareData.h"
#include "platform/Platform.h"
#include "util/SortedNames.h"

namespace tb {

SceneManager::SceneManager() {
    Platform* platform = Platform::Current();
    // Without a platform the start tick, and so the srand seed, is 0.
    startTick = platform ? platform->GetTicks() : 0;
    // Only the play scene's initial aim point uses the C generator.
    std::srand(startTick);
    // Qualified so this class's Reset runs here, not an override.
    SceneManager::Reset();
}

SceneManager::~SceneManager() { SceneManager::Clear(); }

void SceneManager::Reset() {
    current = nullptr;
    enterPending = 1;
    unpausedTime = 0.0f;
    clock = 0.0f;
    lastRateTime = 0.0f;
    framesSinceRate = 0;
    framesPerSecond = 0.0f;
}

void SceneManager::Clear() {
    // Scenes may reach the manager from their destructors; unregister them one by one, last first.
    while (!scenes.empty()) {
        // The entry is popped before its scene is destroyed, so a FindScene from that destructor
        // no longer finds it.
        std::unique_ptr<Scene> scene = std::move(scenes.back().scene);
        scenes.pop_back();
        scene.reset();
    }
    scenes.clear();
    Reset();
}

int SceneManager::AddScene(Scene* scene) {
    if (!scene) return 0;
    std::unique_ptr<Scene> owned(scene);
    const auto nameOf = [this](size_t i) { return scenes[i].name.c_str(); };
    if (FindSortedName(scenes.size(), scene->name.c_str(), nameOf) >= 0) return 0; // deletes the new one
    const size_t at = SortedInsertPosition(scenes.size(), scene->name.c_str(), nameOf);
    // Null when this manager is not a ShareData.
    scene->owner = dynamic_cast<ShareData*>(this);
    // Inserted at the position SortedInsertPosition gives, so that FindSortedName can search the
    // array; the entry keeps its own copy of the name.
    scenes.insert(at, Entry{scene->name, std::move(owned)});
    return 1;
}

Scene* SceneManager::FindScene(const char* name) const {
    // A null name is searched as the empty string.
    const long i = FindSortedName(scenes.size(), name ? name : "",
                                  [this](size_t k) { return scenes[k].name.c_str(); });
    return i < 0 ? nullptr : scenes[size_t(i)].scene.get();
}

void SceneManager::SetCurrentScene(Scene* scene) {
    if (!scene) return;
    current = scene;
    enterPending = 1;
}

void SceneManager::SetCurrentSceneByName(const char* name) { SetCurrentScene(FindScene(name)); }

int SceneManager::Update(float fElapsedTime, int bPaused) {
    framesSinceRate += 1;
    clock += fElapsedTime;
    // Frame rate over intervals of at least one second: for example, 61 frames counted when clock
    // - lastRateTime reaches 1.01 gives about 60.4.
    if (clock - lastRateTime >= 1.0f) {
        framesPerSecond = float(framesSinceRate) / (clock - lastRateTime);
        framesSinceRate = 0;
        lastRateTime = clock;
    }
    if (!bPaused) unpausedTime += fElapsedTime;
    if (!current) return 0;

    // Set by the constructor, Reset and SetCurrentScene, so the first Update after any of them
    // zeroes sceneTime and calls Enter once.
    if (enterPending) {
        current->sceneTime = 0.0f;
        current->Enter();
        enterPending = 0;
    }
    // A loop, so a scene that sets nextScene in its own Enter is switched away from in the same
    // frame.
    while (!current->nextScene.empty()) {
        // Copied because nextScene is cleared on the next line, before Leave runs.
        const string target = current->nextScene;
        current->nextScene = "";
        current->Leave();
        current->sceneTime = 0.0f;
        current = FindScene(target.c_str());
        if (!current) return 0;
        if (onSwitch) onSwitch(*current);
        current->sceneTime = 0.0f;
        current->Enter();
        fElapsedTime = 0.0f;
    }
    if (!bPaused) current->sceneTime += fElapsedTime;
    return current->Update(fElapsedTime, bPaused) ? 1 : 0;
}

int SceneManager::Draw() {
    if (!current) return 0;
    if (!current->nextScene.empty()) return 1;
    return current->Draw();
}

} // namespace tb
