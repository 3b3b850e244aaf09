// The play scene: runs the stages of the three game modes on the gameplay model, handles the stage
// commands of the scripts and the console, draws the stage with its HUD, and saves the game.
#pragma once

#include <memory>
#include <vector>

#include "game/BallPathDebugDraw.h"
#include "game/Gameplay.h"
#include "game/SpriteTable.h"
#include "gfx/RenderNode.h"
#include "gfx/Ripple.h"
#include "gfx/SpriteCollection.h"
#include "script/ConsoleScene.h"
#include "util/String.h"

namespace tb {

class ByteWriter;
class FileReader;
class GameShareData;
class Button;
class FontDefine;
class EditBox;
class ListBox;
class SpriteButton;
class WindowContainerCS;
class SpriteDialog;
class SpriteLayer;
class PlayScene;

// The scalar part of a saved game (everything before the effects), read before the stage runs.
struct SavedScalars {
    int mode = 0;
    int background = 0;
    Vec2 shooterPosition;
    int shooterIndex = 0;
    float playClock = 0.0f;
    int stopFlag = 0;
    float stopTimer = 0.0f;
    int reverseFlag = 0;
    float reverseTimer = 0.0f;
    float savedSpeed = 0.0f;
    float savedAcceleration = 0.0f;
    int lockOnFlag = 0;
    float lockOnTimer = 0.0f;
    int jumping = 0;
    float jumpTimer = 0.0f;
    int destroyedCount = 0;
    int combo = 1;
    int inFlight = 0;
    int gameOver = 0;
    int stageClear = 0;
    float timeLeft = 120.0f;
    int readyPhase = 1;
    int score = 0;
    int lives = 3;
    int stage = 1;
    int swapping = 0;
    float swapTimer = 0.0f;
    int storyFlag = 0;
    float storyTimer = 0.0f;
    int hurryFlag = 0;
    float hurryTimer = 0.0f;
    int bombDelayFlag = 0;
    float bombDelayTimer = 0.0f;
    int rainDelayFlag = 0;
    float rainDelayTimer = 0.0f;
};

// The saved-game file format ("\Save" + mode + ".dat"). Reading is split in two because the
// stage script has to run between the scalars and the chains it rebuilds the paths for.
namespace savegame {
constexpr int kLastStage = 31;
// Every value of the scalar part is checked: a stage outside 1..31, a negative count, a
// non-finite float or a short stream refuses the file (0).
int ReadScalars(FileReader& in, SavedScalars& out);
void WriteScalars(ByteWriter& out, const SavedScalars& values);
// Effects, popups, the state of each of the game's paths, the current and the next ball. 0 on a
// short or damaged stream; the game's chains and shooter balls are then emptied.
int ReadBody(FileReader& in, Gameplay& game);
void WriteBody(ByteWriter& out, const Gameplay& game);
} // namespace savegame

class PlayScene : public ConsoleScene, public GameSounds {
public:
    static constexpr int kMenuButtonId = 0x980001;
    static constexpr int kDialogId = 0x990000;
    static constexpr int kYesButtonId = 0x990001;
    static constexpr int kNoButtonId = 0x990002;
    static constexpr float kReadyTime = 2.0f;
    static constexpr float kBannerTime = 4.0f;
    static constexpr float kTimeLimit = 120.0f;
    static constexpr float kStoryDuration = 11.0f;

    PlayScene();
    ~PlayScene() override;

    int OnEnter() override;
    int OnLeave() override;
    int UpdateScene(float fElapsedTime, int extra) override;
    int DrawScene() override;
    int AfterDraw() override;
    int HandleCommand(TokenStream& tokens) override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    // GameSounds: effects through the share data's table, when sound is on.
    void PlayEffect(int index, bool restart) override;

    // The stage commands alone (0 when the words are not a stage command).
    int HandleStageCommand(TokenStream& tokens);
    // The text SAVECS writes for the scene as it is.
    string BuildStageScript() const;
    // Writes "Stage\" + name; 0 when it cannot be written.
    int SaveStageScript(const string& name);

    // Stage flow.
    void StartStage();
    void RunStage(int n);
    void ClearStage();
    // The saved game of the current mode for the current profile; 0 when there is none, it is
    // of another mode, or it is damaged (the stage is then left cleared).
    int LoadGame();
    // Nothing without a profile. 1 when written.
    int SaveGame();
    void BuildSaveState(SavedScalars& out) const;

    Gameplay& Game() { return *m_game; }
    const Gameplay& Game() const { return *m_game; }
    GameShareData* Share() const;
    int SelectedPath() const { return m_selected; }
    size_t BackgroundCount() const { return m_bgCollection.Count(); }
    int DialogOpen() const;

    // Scene values.
    int stage = 1;
    float playClock = 0.0f;
    int readyPhase = 1;
    float timeLeft = kTimeLimit;
    TimedFlag story;
    TimedFlag hurry;
    int background = 0;
    string stageFileName;
    int rotate = 0;
    // Set while this scene was left with the stage cleared (the next entry continues from there).
    int stageClearOnLeave = 0;
    // ---- stage editor (StageEditor.cpp) ----
    static constexpr int kModeButtonId = 0x110001; // + mode
    static constexpr int kAddLayerId = 1;
    static constexpr int kDeleteLayerId = 2;
    static constexpr int kClearNewId = 3;
    static constexpr int kPathListId = 4;
    static constexpr int kLayerAddId = 0x140001;
    static constexpr int kLayerDeleteId = 0x140002;
    static constexpr int kLayerFloatId = 0x140003;
    static constexpr int kLayerNumberId = 0x140004;
    static constexpr int kEnableAddId = 0x150001;
    static constexpr int kEnableDeleteId = 0x150002;
    static constexpr int kEnableFloatId = 0x150003;
    static constexpr int kEnableNumberId = 0x150004;
    static constexpr int kAddPosId = 0x160001;
    static constexpr int kDeletePosId = 0x160002;
    static constexpr int kPosListId = 0x160003;
    // The console panels that hold the editor's five pages ("Output Show 0" .. "4").
    static constexpr int kEditorFirstPanel = 0;
    static constexpr int kEditorPageCount = 5;
    // The console panel showing the stage's numbers ("Output Show 5").
    static constexpr int kDebugPanel = 5;

    // Lists and mode buttons brought up to date with the scene.
    void RefreshEditorPanel();
    // Handles the editor widgets' notifications; 0 when the sender is not one of them.
    int OnEditorMessage(int senderId, int messageId);
    WindowContainerCS* EditorPage(int page) const { return page >= 0 && page < kEditorPageCount ? m_editorPage[page] : nullptr; }
    ListBox* PathList() const { return m_pathList; }
    ListBox* PositionList() const { return m_posList; }
    EditBox* EditorBox(int id) const;
    Button* ModeButton(int mode) const { return mode >= 0 && mode < 6 ? m_modeButtons[mode] : nullptr; }

    // The world and level shown: the stage before the increment once the stage is cleared.
    int ShownStage() const;

private:
    class CreatureNode;
    class BackgroundNode;

    void PlayMusic(int index);
    void StopAllSounds();
    void StopMusic();
    void ShowStory();
    void EndGameWithCredits();
    // Removes the current mode's saved game of the current profile (the game it holds is over).
    void DiscardSavedGame();
    void LoadArt();
    void ReleaseArt();
    void BuildBackground();
    void FreeBackground();
    void CreateWidgets();
    void UpdateFrame(float dt);
    void UpdateStory(float dt);
    void DrawNumber(int sprite, int value, int digits, float x, float y);
    void DrawHud();
    void DrawRipple(const SpriteLayer& layer);
    void SetMenuShown(int shown);
    void CreateEditorPanel();
    void ForgetEditorPanel();
    // EDIT_PATH clicks (and the path node in the container).
    void EditorPathWork();
    // EDIT_POS: the shooter follows the held left button.
    void EditorPositionWork();
    void DrawEditorLabels();
    int BallpathListCommand(TokenStream& tokens);
    int BallpathCommand(TokenStream& tokens);
    void SelectPath(int index);
    void RebuildSelected();

    std::unique_ptr<Gameplay> m_game;
    SpriteTable m_sprites;
    SpriteGameArt m_art{m_sprites};
    SpriteCollection m_playCollection;
    SpriteCollection m_bgCollection;
    SpriteCollection m_storyCollection;
    RenderGroup m_objects;
    std::unique_ptr<CreatureNode> m_creature;
    std::vector<std::unique_ptr<BackgroundNode>> m_background;
    RipplePass m_ripplePass;
    int m_selected = -1;
    int m_entered = 0;
    int m_storyShownStage = 1;
    SpriteButton* m_menuButton = nullptr;
    SpriteDialog* m_dialog = nullptr;
    WindowContainerCS* m_editorPage[kEditorPageCount] = {};
    Button* m_modeButtons[6] = {};
    ListBox* m_pathList = nullptr;
    ListBox* m_posList = nullptr;
    EditBox* m_layerFloat = nullptr;
    EditBox* m_layerNumber = nullptr;
    EditBox* m_enableFloat = nullptr;
    EditBox* m_enableNumber = nullptr;
    BallPathNode m_pathNode;
    std::unique_ptr<FontDefine> m_fonts; // "data\FontTest.txt", while the scene is entered
};

} // namespace tb
