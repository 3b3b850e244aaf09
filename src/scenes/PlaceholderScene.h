// A stand-in scene: shows its name and the scenes it leads to; a click on a row switches there.
// It keeps the program startable and quittable while the real scene is not written yet.
#pragma once

#include <vector>

#include "app/Scene.h"

namespace tb {

class PlaceholderScene : public Scene {
public:
    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Draw() override;

    // The scene names this scene can switch to (from the scene flow), "EXIT" included where allowed.
    std::vector<const char*> Targets() const;
    int enterCount = 0;
    int leaveCount = 0;
};

} // namespace tb
