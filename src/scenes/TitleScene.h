// The title ("SCENE_TITLE"): plays the title animations once (skippable), loads the option
// settings, then goes to the main menu, or to profile selection while no profile exists.
#pragma once

#include <functional>
#include <memory>

#include "app/Scene.h"
#include "gfx/Sprite.h"
#include "platform/ProcessorSpeed.h"

namespace tb {

class TitleScene : public Scene {
public:
    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Draw() override;

    int current = 0;
    float clock = 0.0f;
    int done = 0;
    // The processor's clock rate in MHz (0: unknown), asked on entry when there is no settings file.
    std::function<int()> processorMHz = [] { return ReadProcessorMaxMHz(); };

private:
    std::unique_ptr<Sprite> m_title;
};

} // namespace tb
