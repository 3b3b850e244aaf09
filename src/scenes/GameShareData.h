// The game's shared state: the current profile, options, mode and the hand-over between scenes.
#pragma once

#include "app/ShareData.h"
#include "sound/Sound.h"
#include "sound/SoundTables.h"
#include "util/String.h"

namespace tb {

class GameShareData : public ShareData {
public:
    // Reads the current profile name from "profile\nplay.dat".
    GameShareData();
    // Writes the profile name back first, then releases the rest.
    ~GameShareData() override;

    string profileName;
    int floatOn = 1;
    int bumpOn = 1;
    int gameMode = 0; // 0 Story, 1 Time Attack, 2 Survival
    int carriedScore = 0;
    int gameEnded = 1;
    int continueGame = 0;
    int creditsFlag = 0;
    int savedStage = 1;
    // The play scene's hand-over flags.
    int keepLives = 0;
    int helpFlag = 0;
    int stageClearFlag = 0;
    // The play scene asked for the help at the start of a story; the help scene sets helpFinished
    // when it hands back to the play scene.
    int storyHelpFlag = 0;
    int helpFinished = 0;
    // The effect and music tables' sounds, loaded by GameApplication::LoadResources.
    Sound sfx[Sfx::Count];
    Sound music[Music::Count];
};

} // namespace tb
