// The scene registry and switcher: scenes keyed by name, the current scene and the frame clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Scene.h"
#include "util/GrowArray.h"

namespace tb {

class SceneManager {
public:
    SceneManager();
    virtual ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // current = null, enterPending = 1, every clock field 0.
    virtual void Reset();
    // Deletes every registered scene, then Reset.
    virtual void Clear();
    // Carries out a pending switch (old Leave, new Enter, dt = 0 after it), then updates the
    // current scene. 0 when there is no scene left (a switch to an unregistered name such as
    // "EXIT") or the scene's Update returned 0.
    virtual int Update(float fElapsedTime, int bPaused);
    // 1 without drawing while a switch is pending.
    virtual int Draw();

    // Takes ownership. 0 for null, or when the name is taken (the new scene is then deleted).
    int AddScene(Scene* scene);
    Scene* FindScene(const char* name) const;
    void SetCurrentScene(Scene* scene);
    void SetCurrentSceneByName(const char* name);

    Scene* CurrentScene() const { return current; }
    size_t SceneCount() const { return scenes.size(); }
    Scene* SceneAt(size_t index) const { return scenes[index].scene.get(); }

    Scene* current = nullptr;
    int enterPending = 1;
    float unpausedTime = 0.0f;
    float clock = 0.0f;
    float lastRateTime = 0.0f;
    int framesSinceRate = 0;
    float framesPerSecond = 0.0f;
    uint32_t startTick = 0;
    // Runs in every scene switch after the old scene's Leave and before the new scene's Enter, so
    // a replay can start from the state a scene is entered with; may be empty.
    std::function<void(Scene& entering)> onSwitch;

private:
    struct Entry {
        string name;
        std::unique_ptr<Scene> scene;
    };
    GrowArray<Entry> scenes;
};

} // namespace tb
