// The game's application: its share data, the registered scenes and the loaded resources.
#pragma once

#include "app/Application.h"
#include "scenes/GameShareData.h"

namespace tb {

class GameApplication : public Application {
public:
    // Creates the GameShareData (which reads the current profile), then the base Init.
    int Init() override;
    // Registers the 11 scenes in their fixed order and starts in "SCENE_LOAD".
    int RegisterScenes() override;
    int LoadResources() override;

    GameShareData* GetGameShareData() const { return static_cast<GameShareData*>(shareData.get()); }
};

// The scene names in registration order.
extern const char* const kSceneNames[11];

} // namespace tb
