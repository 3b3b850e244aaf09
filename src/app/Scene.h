// The scene base class: a named screen of the game, entered and left any number of times.
#pragma once

#include "util/String.h"

namespace tb {

class ShareData;

class Scene {
public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // nextScene = "", owner = null; run by the constructor.
    virtual int Reset();
    virtual int Release() { return 1; }
    // Acquire resources and set up / release what Enter acquired.
    virtual int Enter() = 0;
    virtual int Leave() = 0;
    // Returning 0 from Update or Draw ends the program.
    virtual int Update(float fElapsedTime, int bPaused) = 0;
    virtual int Draw() = 0;
    virtual int SpareHook() { return 1; }
    // Called after Draw and before the frame is presented.
    virtual int AfterDraw() { return 1; }
    // The loading scene shows the main collection's progress through this.
    virtual int ShowProgress(float fFraction);

    string name;      // the registry key
    string nextScene; // the scene to switch to when non-empty ("EXIT" ends the program)
    float sceneTime = 0.0f; // seconds of unpaused updates since the scene was last entered
    ShareData* owner = nullptr;
};

} // namespace tb
