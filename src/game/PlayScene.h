// The play scene: runs the stages of the three game modes on the gameplay model (one
// Gameplay::RunFrame per step, the flow between stages from StageFlow), handles the stage commands
// of the scripts and the console, hosts the stage editor, draws the stage with its HUD, and saves
// the game.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/Gameplay.h"
#include "game/SaveGame.h"
#include "game/SpriteTable.h"
#include "game/StageEditor.h"
#include "game/StageFlow.h"
#include "gfx/RenderNode.h"
#include "gfx/Ripple.h"
#include "gfx/SpriteCollection.h"
#include "script/ConsoleScene.h"
#include "util/String.h"

namespace tb {

class ByteWriter;
class GameShareData;
class SpriteButton;
class SpriteDialog;
class SpriteLayer;

class PlayScene : public ConsoleScene, public GameSounds, public FrameHooks {
public:
    static constexpr int kMenuButtonId = 0x980001;
    static constexpr int kDialogId = 0x990000;
    static constexpr int kYesButtonId = 0x990001;
    static constexpr int kNoButtonId = 0x990002;

    PlayScene();
    ~PlayScene() override;

    int OnEnter() override;
    int OnLeave() override;
    int UpdateScene(float fElapsedTime, int extra) override;
    int DrawScene() override;
    int AfterDraw() override;
    int HandleCommand(TokenStream& tokens) override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    // GameSounds: effects and music through the share data's tables, when sound is on.
    void PlayEffect(int index, bool restart) override;
    void PlayMusic(int index) override;
    void StopAllSounds() override;

    // FrameHooks: the frame's input from the scene's mouse tracking and the Space key's release;
    // the stage editor's work on the field.
    FrameInput TakeInput() override;
    void EditTrack(const FrameInput& in) override;
    void EditShooterPosition(const FrameInput& in) override;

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
    // The saved game of the scene as it is.
    void BuildSave(ByteWriter& out);
    // Where the scene keeps the values a saved game's scalar part holds.
    SavedPlaces SavePlaces() { return SavedPlaces{*m_game, background, stage, story}; }

    Gameplay& Game() { return *m_game; }
    const Gameplay& Game() const { return *m_game; }
    GameShareData* Share() const;
    int SelectedPath() const { return m_selected; }
    size_t BackgroundCount() const { return m_bgCollection.Count(); }
    int DialogOpen() const;
    // The in-game menu button and its confirmation dialog (null while the scene is not entered).
    SpriteButton* MenuButton() const { return m_menuButton; }
    SpriteDialog* ConfirmDialog() const { return m_dialog; }

    // The stage editor (its pages live in the console panels while the scene is entered).
    StageEditor& Editor() { return *m_editor; }

    // Scene values.
    int stage = 1;
    TimedFlag story; // the story picture shown instead of the stage
    int background = 0;
    string stageFileName;
    int rotate = 0;
    // The console panel showing the stage's numbers ("Output Show 5").
    static constexpr int kDebugPanel = 5;

    // The world and level shown: the stage before the increment once the stage is cleared.
    int ShownStage() const;
    // The banner at the end of a stage, or null: STAGE CLEAR; once a chain has been swallowed,
    // LIFE LOST while lives remain after this one, else GAME OVER.
    const Sprite* EndBanner() const;
    // What the panel under STAGE CLEAR shows: the points this stage earned (since it started or
    // was continued), its best combo and the play clock at the clear as "m:ss".
    std::array<string, 3> StageSummaryTexts() const;
    // Seconds the story picture of the current stage runs: the duration of its action (stage / 5)
    // in the story collection, 0 when there is none.
    float StoryDuration() const;

private:
    class CreatureNode;
    class BackgroundNode;

    void StopMusic();
    void ShowStory();
    void EndGameWithCredits();
    void LoadArt();
    void ReleaseArt();
    void BuildBackground();
    void FreeBackground();
    void CreateWidgets();
    void OpenMenuOnEscape();
    // A banner has run its time (kFrameClearBannerDone or kFrameGameOverBannerDone): the lives
    // carry over, and the flow decides what comes next.
    void AfterBanner(int frameResult);
    // Carries out a step of the game's flow.
    void Follow(NextStep step);
    // The story picture gives way to the stage.
    void EndStory();
    // The last life is lost: the high scores, with the game's save removed.
    void LoseGame();
    // The debug panel ("Output Show 5"), written only while it is open.
    void WriteDebugPanel();
    void UpdateStory(float dt);
    void DrawNumber(int sprite, int value, int digits, float x, float y);
    // HUD digits (and ':') with their shadow, ending at right.
    void DrawDigits(const string& text, float right, float y);
    // Under the STAGE CLEAR banner: the stage's score, its best combo and its time.
    void DrawStageSummary();
    void DrawHud();
    void DrawRipple(const RippleMask& mask);
    void SetMenuShown(int shown);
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
    SpriteButton* m_menuButton = nullptr;
    SpriteDialog* m_dialog = nullptr;
    std::unique_ptr<StageEditor> m_editor;
};

} // namespace tb
