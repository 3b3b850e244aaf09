/*
 * Creates the game's shared data, registers one scene object under each of the eleven registry
 * names and loads the sound effects and music into the share data. Init must run before
 * RegisterScenes, which returns 0 while no share data exists.
 */
#include "main/GameApplication.h"

#include "game/PlayScene.h"
#include "game/SelectStageScene.h"
#include "scenes/CreditScene.h"
#include "scenes/HelpScene.h"
#include "scenes/HighScoreScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SelectProfileScene.h"
#include "scenes/TitleScene.h"
#include "uik/UikResources.h"

namespace tb {

// Registration follows this order; a name with no scene class in MakeScene, such as STD_GAMEPLAY,
// gets a PlaceholderScene.
const char* const kSceneNames[11] = {
    "STD_GAMEPLAY",     "SCENE_PLAY_ZAVERO", "SCENE_SELECT_PROFILE", "SCENE_CREDIT",
    "SCENE_LOAD",       "SCENE_MAIN_MENU",   "SCENE_OPTION",         "SCENE_TITLE",
    "SCENE_HIGH_SCORE", "SCENE_HELP",        "SCENE_SELECT_STAGE",
};

int GameApplication::Init() {
    // Existing share data is kept, so a second Init does not replace it.
    if (!shareData) shareData = std::make_unique<GameShareData>();
    // The GUI framework's shared fonts and pictures; missing files are logged and skipped.
    UikResources::Get().Load();
    return Application::Init();
}

namespace {

// The scene object for a registry name; null for a scene not written yet.
Scene* MakeScene(const string& name) {
    if (name == "SCENE_LOAD") return new LoadingScene();
    if (name == "SCENE_TITLE") return new TitleScene();
    if (name == "SCENE_MAIN_MENU") return new MainMenuScene();
    if (name == "SCENE_OPTION") return new OptionScene();
    if (name == "SCENE_SELECT_PROFILE") return new SelectProfileScene();
    if (name == "SCENE_HIGH_SCORE") return new HighScoreScene();
    if (name == "SCENE_CREDIT") return new CreditScene();
    if (name == "SCENE_HELP") return new HelpScene();
    if (name == "SCENE_SELECT_STAGE") return new SelectStageScene();
    if (name == "SCENE_PLAY_ZAVERO") return new PlayScene();
    return nullptr;
}

} // namespace

int GameApplication::RegisterScenes() {
    if (!shareData) return 0;
    for (const char* name : kSceneNames) {
        Scene* scene = MakeScene(name);
        // The placeholder means all eleven names are added, including those MakeScene returns null
        // for.
        if (!scene) scene = new PlaceholderScene();
        // The scene is named from this array, the same strings SetCurrentSceneByName is given
        // below.
        scene->name = name;
        shareData->AddScene(scene);
    }
    shareData->SetCurrentSceneByName("SCENE_LOAD");
    return 1;
}

int GameApplication::LoadResources() {
    GameShareData* share = GetGameShareData();
    if (!share) return 0;
    // A missing file leaves its sound silent; the game plays on.
    for (int i = 0; i < Sfx::Count; ++i) share->sfx[i].Load(kSfxFiles[i]);
    // Music slot i is loaded from kMusicFiles[i] the same way; the result is 1 whenever share data
    // exists, whatever the loads did.
    for (int i = 0; i < Music::Count; ++i) share->music[i].Load(kMusicFiles[i]);
    return 1;
}

} // namespace tb
