/*
 * The play scene owns the Gameplay model and connects it to art, sound, widgets, saved games and
 * the flow between stages. OnEnter picks the stage and score from the shared game data, loads the
 * three sprite collections, creates the widgets and calls StartStage. StartStage either continues
 * a saved game, runs a stage script, or runs a named stage file. Each update runs the story, stops
 * while the quit dialog is open, or runs one model frame with the scene itself as the frame hooks;
 * the frame's result moves the stage on or hands a banner's end to the stageflow rules through
 * Follow. OnLeave saves unless the game has ended, then releases the stage, background, art and
 * widgets. Drawing puts the object container first, then the overlays, then the HUD.
 */
#include "game/PlayScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/GameplayDraw.h"
#include "gfx/Sprite.h"
#include "gfx/Surface.h"
#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/UikMessages.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {
namespace {

// Indices into the play collection's sprite table. The dash and colon are action indices of the
// digit sprites; the advances are the pixel steps between characters in DrawDigits and DrawNumber.
enum : int {
    kSpriteLivesDigits = 18,
    kSpritePointer = 19,
    kSpriteGameOverBanner = 20,
    kSpriteClearBanner = 21,
    kSpriteReadyBanner = 22,
    kSpriteDigitShadow = 24,
    kSpriteDigitFace = 26,
    kSpriteFrame = 27,
    kSpriteProgress = 28,
    kSpriteHurryBanner = 29,
    kDashAction = 10,
    kColonAction = 11,
    kDigitAdvance = 12,
    kColonAdvance = 6,
};



} // namespace

// The creature at the aim origin: the action of its state, turned towards the aim.
class PlayScene::CreatureNode : public RenderNode {
public:
    // Layer 100 gives the creature a fixed depth in the object container; BuildBackground gives
    // the background layers depths from 10 up to 10 times their count.
    explicit CreatureNode(PlayScene& scene) : m_scene(scene) { SetLayer(100); }
    // The rotation is read from the model at each draw, so changes to the aim need no update of
    // the node.
    int HasRotation() const override { return 1; }
    int GetRotate() const override { return m_scene.Game().creatureRotate; }
    float GetRotationAngle() const override { return m_scene.Game().creatureRotation; }
    // The pivot is relative to the sprite's own position: the creature turns about its centre.
    Vec2 GetRotationPivot() const override { return Vec2(); }
    int Draw(Gf2D& device) override {
        const Sprite* sprite = m_scene.m_sprites.Get(kSpriteCreature);
        const Gameplay& g = m_scene.Game();
        // The creature state chooses the action and the creature timer drives it; without the
        // sprite nothing is drawn, but the node still reports 1.
        if (sprite) sprite->DrawAction(device, size_t(g.creatureState), g.aimOrigin, g.creatureTimer);
        return 1;
    }

private:
    PlayScene& m_scene;
};

// One layer of the stage's background, drawn at its depth among the balls.
class PlayScene::BackgroundNode : public RenderNode {
public:
    // For an action with three layers, layer 0 gets depth 30 and layer 2 gets depth 10.
    BackgroundNode(PlayScene& scene, const SpriteLayer* layer, int depth) : m_scene(scene), m_layer(layer) {
        SetLayer(depth);
        // A layer whose upper-cased name begins with "BUMP_" is a ripple layer, and the image of
        // its first picture becomes the ripple mask.
        m_ripple = layer && std::strncmp(layer->name.Upper().c_str(), "BUMP_", 5) == 0;
        // The mask picture is loaded with the collection and stays as it is for the stage.
        if (m_ripple && !layer->pictures.empty() && layer->pictures[0] && layer->pictures[0]->surface)
            m_mask.Build(layer->pictures[0]->surface->image);
    }
    int Draw(Gf2D& device) override {
        if (!m_layer) return 1;
        // A ripple layer never draws its own pictures; it applies the ripple to the display only
        // while the shared bumpOn flag is set.
        if (m_ripple) {
            GameShareData* share = m_scene.Share();
            if (share && share->bumpOn) m_scene.DrawRipple(m_mask);
            return 1;
        }
        // Other layers are animated by the play clock, so they stand still while the clock is
        // reset, for example during the story.
        m_layer->Draw(device, Vec2(), m_scene.Game().playClock);
        return 1;
    }

private:
    PlayScene& m_scene;
    const SpriteLayer* m_layer;
    bool m_ripple = false;
    RippleMask m_mask;
};

// The scene hands itself to the model as its sound sink. The model's balls are attached to
// m_objects, and the editor works on the same model, container and selected-path index.
PlayScene::PlayScene()
    : m_game(std::make_unique<Gameplay>(this, &m_art)) {
    m_game->sprites = &m_sprites;
    m_game->container = &m_objects;
    m_creature = std::make_unique<CreatureNode>(*this);
    m_editor = std::make_unique<StageEditor>(*this, *m_game, m_objects, m_selected);
}

PlayScene::~PlayScene() {
    // Balls, background nodes and the editor's track leave the container before it goes.
    m_editor.reset();
    m_game.reset();
    m_background.clear();
    m_creature.reset();
}

// Null when there is no owner or the owner is not a GameShareData; every caller checks before use.
GameShareData* PlayScene::Share() const { return dynamic_cast<GameShareData*>(owner); }

// ---------------------------------------------------------------------------------------------
// Sound

void PlayScene::PlayEffect(int index, bool restart) {
    GameShareData* share = Share();
    // Effects are silent without shared data, with sound off, or with an index outside the effect
    // table; restart stops the effect first so that it plays again from its start.
    if (!share || !share->soundOn || index < 0 || index >= Sfx::Count) return;
    if (restart) share->sfx[index].Stop();
    share->sfx[index].Play(0);
}

void PlayScene::PlayMusic(int index) {
    GameShareData* share = Share();
    // No other music is stopped here; StartStage and Follow call StopAllSounds first when
    // switching to a track.
    if (!share || !share->soundOn) return;
    share->music[index].Play(1);
}

void PlayScene::StopMusic() {
    if (GameShareData* share = Share())
        for (auto& m : share->music) m.Stop();
}

void PlayScene::StopAllSounds() {
    GameShareData* share = Share();
    if (!share) return;
    for (auto& s : share->sfx) s.Stop();
    for (auto& m : share->music) m.Stop();
}

// ---------------------------------------------------------------------------------------------
// Art

void PlayScene::LoadArt() {
    // All three collections share the owner's picture registry as their cache; without an owner
    // they get none.
    PictureCache* cache = owner ? &owner->spriteRegistry : nullptr;
    m_playCollection.SetCache(cache);
    m_bgCollection.SetCache(cache);
    m_storyCollection.SetCache(cache);
    m_playCollection.LoadFromFile("data\\Zerora.gan");
    m_bgCollection.LoadFromFile("data\\ZaveroBG.gan");
    m_storyCollection.LoadFromFile("data\\Story.gan");
    // The sprite table is built from the play collection, which is why ReleaseArt clears the table
    // before the collections.
    m_sprites.FromCollection(m_playCollection);
}

void PlayScene::ReleaseArt() {
    m_sprites.Clear();
    m_playCollection.Clear();
    m_bgCollection.Clear();
    m_storyCollection.Clear();
}

void PlayScene::FreeBackground() {
    m_background.clear();
}

void PlayScene::BuildBackground() {
    FreeBackground();
    // The stage's background number selects a sprite of the background collection; its action 0
    // supplies the layers. A missing sprite or action leaves the stage with no background nodes.
    const Sprite* sprite = m_bgCollection.Get(size_t(background));
    const SpriteAction* action = sprite ? sprite->GetAction(0) : nullptr;
    if (!action) return;
    const int k = int(action->LayerCount());
    for (int i = 0; i < k; ++i) {
        auto node = std::make_unique<BackgroundNode>(*this, action->GetLayer(size_t(i)), 10 * (k - i));
        // Each node is attached to the object container while m_background owns it; FreeBackground
        // drops them all.
        m_objects.Attach(node.get());
        m_background.push_back(std::move(node));
    }
}

void PlayScene::DrawRipple(const RippleMask& mask) {
    if (!owner) return;
    Gf2D& device = owner->display;
    // The ripple works directly on the display's pixels, with the play clock as its time.
    m_ripplePass.Apply(device.Pixels(), device.GetWidth(), device.GetHeight(), mask, m_game->playClock);
}

// ---------------------------------------------------------------------------------------------
// Widgets

void PlayScene::CreateWidgets() {
    auto find = [&](const char* n) -> const Sprite* { return m_playCollection.Find(n); };
    // The position at time 0 of one layer of a named sprite's action; a default Vec2 when the
    // sprite, action or layer is missing.
    auto layerPos = [&](const char* n, size_t action, size_t layer) {
        Vec2 p;
        const Sprite* s = find(n);
        const SpriteAction* a = s ? s->GetAction(action) : nullptr;
        const SpriteLayer* l = a ? a->GetLayer(layer) : nullptr;
        if (l) l->GetPosition(0.0f, p);
        return p;
    };
    auto makeButton = [&](int id, const char* base, Vec2 at) {
        // Widgets are created with new and handed over by AddChild; OnLeave only forgets the
        // pointers.
        auto* b = new SpriteButton();
        b->SetId(id);
        // A button's three pictures are found by the base name with _N, _H and _P added; a missing
        // name gives a null picture.
        b->SetNormalPicture(find((string(base) + "_N").c_str()));
        b->SetHilightPicture(find((string(base) + "_H").c_str()));
        b->SetPressedPicture(find((string(base) + "_P").c_str()));
        b->SizeToPicture();
        b->SetPosition(at.x, at.y);
        return b;
    };
    m_menuButton = makeButton(kMenuButtonId, "BTN_MENU", layerPos("MENU_POS", 0, 0));
    AddChild(m_menuButton);

    m_dialog = new SpriteDialog();
    m_dialog->SetId(kDialogId);
    m_dialog->SetPicture(find("CONFIRM_DLG"));
    // The dialog is placed by action 1 of CONFIRM_DLG_POS, and its Yes and No buttons by layers 0
    // and 1 of action 0.
    const Vec2 at = layerPos("CONFIRM_DLG_POS", 1, 0);
    m_dialog->SetPosition(at.x, at.y);
    Rect r;
    // The dialog takes the size of its picture's first frame when the bounds can be read;
    // otherwise it keeps its default size.
    if (FirstFrameBounds(find("CONFIRM_DLG"), r)) m_dialog->SetSize(float(r.Width()), float(r.Height()));
    m_dialog->AddChild(makeButton(kYesButtonId, "BTN_YES", layerPos("CONFIRM_DLG_POS", 0, 0)));
    m_dialog->AddChild(makeButton(kNoButtonId, "BTN_NO", layerPos("CONFIRM_DLG_POS", 0, 1)));
    // Enter quits to the menu, Escape closes the dialog again.
    m_dialog->SetKeyButtons(kYesButtonId, kNoButtonId);
    // The dialog starts hidden; the menu button or Escape shows it.
    m_dialog->SetVisible(0);
    AddChild(m_dialog);
    m_editor->Create();
}

void PlayScene::SetMenuShown(int shown) {
    if (m_menuButton) m_menuButton->SetVisible(shown);
}

int PlayScene::DialogOpen() const { return m_dialog && m_dialog->OwnVisible(); }

int PlayScene::OnWindowMessage(int senderId, int messageId, intptr_t, intptr_t) {
    // The editor sees every message first. Every path out of this method reports the message as
    // handled.
    if (m_editor->OnMessage(senderId, messageId)) return 1;
    if (messageId == uikmsg::MouseEnter &&
        (senderId == kMenuButtonId || senderId == kYesButtonId || senderId == kNoButtonId)) {
        PlayEffect(Sfx::MouseOver, false);
        return 1;
    }
    if (messageId != uikmsg::ButtonClick) return 1;
    if (senderId == kMenuButtonId) {
        // The menu is ignored once the game is over or the stage is cleared, so the dialog never
        // opens over a banner.
        if (m_game->gameOver || m_game->stageClear) return 1;
        if (m_menuButton) m_menuButton->SetEnabled(0);
        if (m_dialog) m_dialog->SetVisible(1);
        PlayEffect(Sfx::Click, false);
    } else if (senderId == kYesButtonId) {
        // Leaving through nextScene triggers OnLeave, which saves the game unless it has ended.
        nextScene = "SCENE_MAIN_MENU";
        if (m_menuButton) m_menuButton->SetEnabled(1);
        PlayEffect(Sfx::Click, false);
    } else if (senderId == kNoButtonId) {
        if (m_dialog) m_dialog->SetVisible(0);
        if (m_menuButton) m_menuButton->SetEnabled(1);
        PlayEffect(Sfx::Click, false);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Stage flow

int PlayScene::OnEnter() {
    GameShareData* share = Share();
    const int mode = share ? share->gameMode : kModeStory;
    Gameplay& g = *m_game;
    g.mode = mode;
    g.smoothingOption = share ? share->floatOn : 0;
    // Survival resumes at the saved stage. The other modes continue after a cleared stage with its
    // carried score, or start fresh at stage 1. Any stage outside 1 to kLastStage falls back to 1.
    if (mode == kModeSurvival) {
        stage = share ? share->savedStage : 1;
    } else if (share && share->stageClearFlag) {
        g.score = share->carriedScore;
        stage = share->savedStage;
    } else {
        g.score = 0;
        stage = 1;
    }
    if (stage < 1 || stage > kLastStage) stage = 1;
    g.numColor = 4;
    g.scoreOfBall = 1;
    g.percentGen = 50;
    // Paths are cleared before the art loads and before any stage script runs, and the path
    // selection is reset with them.
    g.ClearPaths();
    m_selected = -1;
    LoadArt();
    // A random point on a 640 by 480 field; StartStage moves the shooter to the stage's listed
    // position when it has one.
    g.aimOrigin = Vec2(float(std::rand() % 640), float(std::rand() % 480));
    g.editorMode = kPlayGame;
    CreateWidgets();
    if (mode == kModeSurvival) {
        // Survival generates with a lower repeat chance and has no lives.
        g.percentGen = 20;
        g.lives = 0;
    }
    // Clearing gameEnded makes OnLeave save this game again.
    if (share) share->gameEnded = 0;
    // Update and drawing do nothing until this flag is set.
    m_entered = 1;
    StartStage();
    return 1;
}

void PlayScene::ShowStory() {
    story.Set();
    SetMenuShown(0);
}

void PlayScene::StartStage() {
    GameShareData* share = Share();
    const int mode = m_game->mode;
    Gameplay& g = *m_game;
    // The model is reset before the script or saved game fills it, and the paths are kept.
    g.StartStage();
    background = 0;
    story.Reset();
    if (m_dialog) m_dialog->SetVisible(0);
    if (m_menuButton) m_menuButton->SetEnabled(1);
    SetMenuShown(1);

    // There are three routes: continuing a saved game, starting from the stage number, or running
    // a stage file name that was set elsewhere.
    if (stageFileName.empty()) {
        if (share && share->continueGame) {
            // The continue request is used up here, so a later StartStage starts normally.
            share->continueGame = 0;
            if (LoadGame()) {
                SetMenuShown(!story.active);
                // A loaded game that is past READY, or that shows its story, goes straight to the
                // play music; one in READY plays the Ready effect instead.
                if (!g.readyPhase || story.active) {
                    StopAllSounds();
                    PlayMusic(Music::Play);
                } else {
                    PlayEffect(Sfx::Ready, false);
                }
            } else if (mode == kModeSurvival) {
                // A failed Survival load returns to stage selection with a zero score and returns
                // before the creature is attached.
                nextScene = "SCENE_SELECT_STAGE";
                g.score = 0;
                return;
            } else {
                // A failed load in the other modes starts the stage fresh with three lives.
                g.lives = 3;
                RunStage(stage);
                if (stage == 1 && g.lives == 3) ShowStory();
                if (!story.active) PlayEffect(Sfx::Ready, false);
            }
        } else {
            // Lives are reset unless AfterBanner asked to keep them; Survival always restarts its
            // score.
            if (!(share && share->keepLives) && mode != kModeSurvival) g.lives = 3;
            if (mode == kModeSurvival) g.score = 0;
            // The story is shown only at stage 1 with full lives, that is, at the start of a game.
            if (stage == 1 && g.lives == 3) ShowStory();
            RunStage(stage);
            // keepLives is used up by this start.
            if (share) share->keepLives = 0;
            if (!story.active) PlayEffect(Sfx::Ready, false);
        }
    } else {
        // "STAGE" + n + ".CS": the number sits between the word and the extension.
        const string upper = stageFileName.Upper();
        const char* text = upper.c_str();
        const char* at = std::strstr(text, "STAGE");
        int n = 0;
        // For example "stage12.cs" becomes "STAGE12.CS": the digits after "STAGE" and before the
        // last three characters give 12. The loop stops once n reaches 1000, and a number outside
        // 1 to kLastStage keeps the current stage.
        if (at && upper.length() > 3) {
            const char* end = text + upper.length() - 3;
            for (const char* p = at + 5; p < end && *p >= '0' && *p <= '9' && n < 1000; ++p) n = n * 10 + (*p - '0');
        }
        // The name is cleared so that the next StartStage takes the normal route.
        stageFileName = "";
        if (n >= 1 && n <= kLastStage) stage = n;
        RunStage(stage);
        if (!story.active) PlayEffect(Sfx::Ready, false);
    }
    // The shooter goes to its current position only when the index is inside the list.
    if (!g.shooterPositions.empty() && size_t(g.shooterIndex) < g.shooterPositions.size())
        g.SetShooterPosition(g.shooterPositions[size_t(g.shooterIndex)]);
    // The creature is attached at each start; ClearStage detaches it again.
    m_objects.Attach(m_creature.get());
    if (story.active) PlayMusic(Music::Intro);
}

void PlayScene::RunStage(int n) {
    m_selected = -1;
    // For example, n = 7 runs the line: call = "STAGE7.CS".
    ExecuteLine((string("call = \"STAGE") + string::FromInt(n) + ".CS\"").c_str());
    // A stage script may name a background the collection does not have.
    if (background < 0 || size_t(background) >= m_bgCollection.Count()) background = 0;
    BuildBackground();
}

void PlayScene::ClearStage() {
    // The script's own list command runs before the model clears its stage, then the creature
    // leaves the container and all sound stops.
    ExecuteLine("BALLPATHLIST Clear");
    m_game->ClearStage();
    m_selected = -1;
    m_background.clear();
    m_objects.Detach(m_creature.get());
    StopAllSounds();
}

void PlayScene::EndGameWithCredits() {
    GameShareData* share = Share();
    if (share) {
        // The finished score is carried over to the credits, and the scene's values go back to a
        // new game's.
        share->carriedScore = m_game->score;
        share->creditsFlag = 1;
        // The game is over: it is not saved for continuing, and the next game starts afresh
        // rather than "after the cleared stage" with the finished game's score.
        share->gameEnded = 1;
    }
    m_game->stageClear = 0;
    m_game->score = 0;
    stage = 1;
    m_game->lives = 3;
    nextScene = "SCENE_CREDIT";
}

int PlayScene::OnLeave() {
    GameShareData* share = Share();
    // No save is made after credits or a lost game. The saved stage is left unchanged when leaving
    // during game over.
    if (share && !share->gameEnded) SaveGame();
    if (share) {
        if (!m_game->gameOver) share->savedStage = stage;
        share->stageClearFlag = m_game->stageClear;
        // The next entry continues after the cleared stage with the score reached.
        if (m_game->stageClear) share->carriedScore = m_game->score;
    }
    // Shooter positions and marks are emptied before ClearStage removes the balls.
    m_game->shooterPositions.clear();
    m_game->marked.clear();
    m_game->markedPositions.clear();
    ClearStage();
    FreeBackground();
    m_ripplePass.Release();
    ReleaseArt();
    // The console scene deletes the widgets it was given.
    m_menuButton = nullptr;
    m_dialog = nullptr;
    m_editor->Forget();
    m_entered = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Saved game

void PlayScene::BuildSave(ByteWriter& out) {
    // The scalars come from the scene's save places, then the model's body follows; LoadGame reads
    // them back in the same order.
    savegame::WriteScalars(out, SavePlaces());
    savegame::WriteBody(out, *m_game);
}

int PlayScene::SaveGame() {
    GameShareData* share = Share();
    if (!share) return 0;
    // One save per profile and mode; an empty path means there is nothing to write.
    const string path = SavePath(share->profileName, m_game->mode);
    if (path.empty()) return 0;
    ByteWriter out;
    BuildSave(out);
    if (!fs::WriteFileAtomic(path.c_str(), out.Data().data(), out.Size())) {
        ReportError(string("Error : Can't write file in PlayScene::SaveGame : ") + path);
        return 0;
    }
    return 1;
}

int PlayScene::LoadGame() {
    // The stage is cleared first, so a failed load leaves no chains behind, and StartStage's
    // fallbacks start the stage anew.
    ClearStage();
    GameShareData* share = Share();
    if (!share) return 0;
    const string path = SavePath(share->profileName, m_game->mode);
    if (path.empty()) return 0;
    std::vector<uint8_t> bytes;
    // Files larger than 16 MiB (16 << 20 bytes) are not read, and the load fails.
    if (!fs::ReadWholeFile(path.c_str(), bytes, size_t(16) << 20)) return 0;
    FileReader in;
    if (!in.OpenMemory(bytes.data(), bytes.size())) return 0;
    // The record is looked at apart from the scene first: it names the stage whose script must run
    // before the chains can be read, and the values go over what that script set up.
    SavedScalars saved;
    if (!savegame::ReadScalars(in, saved)) return 0;
    // A save from another mode is refused.
    if (saved.game.mode != m_game->mode) return 0;
    Gameplay& g = *m_game;
    stage = saved.stage;
    RunStage(stage);
    if (saved.game.stageClear) {
        // Saved after a clear (the stage number already counts the next stage): the creature's
        // clear animation that would move on is not part of the file, so the game goes on with
        // the next stage from its start, keeping score and lives.
        g.score = saved.game.score;
        g.lives = saved.game.lives;
        g.stageStartScore = g.score;
        return 1;
    }
    // The stage script has just set the stage's speed limit; a game saved during the opening rush
    // holds the rush speed instead, so the stage's own is kept for the rush to hand back.
    const float scriptSpeed = g.PathCount() > 0 ? g.Path(0).vMax : 0.0f;
    if (!savegame::ReadBody(in, g)) {
        ClearStage();
        return 0;
    }
    g.stageSpeed = 0.0f;
    // If any path was saved while rushing, stageSpeed takes the script's speed; otherwise it stays
    // 0, meaning no speed is kept.
    for (size_t i = 0; i < g.PathCount(); ++i)
        if (g.Path(i).rushing) g.stageSpeed = scriptSpeed;
    const int scriptBackground = background;
    FileReader again;
    again.OpenMemory(bytes.data(), bytes.size());
    // The scalars are read a second time, now into the scene's own save places, which include the
    // background.
    savegame::ReadScalars(again, SavePlaces());
    // A background the collection does not have keeps the script's.
    if (size_t(background) >= m_bgCollection.Count()) background = scriptBackground;
    // The background is rebuilt only when the saved one differs from the script's.
    if (background != scriptBackground) BuildBackground();
    g.aimOrigin = g.shooterPosition;
    // The saved index wraps into the list, for example 5 with three positions gives 2; an empty
    // list gives 0.
    g.shooterIndex = g.shooterPositions.empty() ? 0 : g.shooterIndex % int(g.shooterPositions.size());
    // A shot in flight needs its ball.
    g.inFlight = g.inFlight && g.current;
    // A continued game starts with READY, as a new stage does: two seconds to find the aim before
    // the chains move. A game saved while its lost chains were being swallowed goes on with that.
    if (!g.gameOver && !story.active) {
        g.readyPhase = 1;
        g.readyStart = g.playClock;
    }
    // Chains stand still through READY, so their drawing depths are set here rather than by
    // movement.
    g.DepthsFromTracks();
    // The clear summary counts the score gained from this point.
    g.stageStartScore = g.score;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Update

void PlayScene::EndStory() {
    story.Reset();
    // The play clock and the ready start return to 0, so READY and the background animations begin
    // from their start.
    m_game->playClock = 0.0f;
    m_game->readyStart = 0.0f;
    m_game->creatureTimer = 0.0f;
    SetMenuShown(1);
}

void PlayScene::UpdateStory(float dt) {
    const GameShareData* share = Share();
    story.timer += dt;
    StoryMoment moment;
    moment.mode = m_game->mode;
    moment.stage = stage;
    // StoryDuration is 0 when the stage has no picture, so the story counts as run at once.
    moment.ran = story.timer >= StoryDuration();
    moment.click = msgLDown != 0;
    // The help scene hands back with helpFinished set; without the game's shared state there
    // is no help to hand over to.
    moment.helpShown = !share || share->storyHelpFlag;
    moment.helpFinished = share && share->helpFinished;
    const NextStep step = stageflow::DuringStory(moment);
    // PlayStage ends the story first; Follow then clears the stage and starts it again.
    if (step == NextStep::PlayStage) EndStory();
    Follow(step);
}

int PlayScene::UpdateScene(float dt, int) {
    // Each update does one thing: the story, or the dialog halting play, or one model frame.
    if (!m_entered) return 1;
    if (story.active) {
        UpdateStory(dt);
        return 1;
    }
    OpenMenuOnEscape();
    if (DialogOpen()) return 1;
    m_editor->Refresh();
    // The scene passes itself as the frame hooks, so TakeInput and the editor calls below run
    // inside the frame.
    switch (const int result = m_game->RunFrame(dt, *this)) {
    case kFrameStageCleared:
        // The stage counts on at the clear frame, so during the clear banner stage already names
        // the next stage; ShownStage subtracts one while stageClear is set.
        stage += 1;
        WriteDebugPanel();
        break;
    case kFramePlayed: WriteDebugPanel(); break;
    case kFrameClearBannerDone:
    case kFrameGameOverBannerDone: AfterBanner(result); break;
    // Delayed and ready frames skip the debug panel.
    default: break;
    }
    return 1;
}

void PlayScene::OpenMenuOnEscape() {
    const Gameplay& g = *m_game;
    // Escape opens the dialog unless the game is over, the stage is cleared, or there is no
    // dialog.
    if (owner && owner->input.KeyDown(InputState::PcSlot(vk::ESCAPE)) && !g.gameOver && !g.stageClear && m_dialog) {
        m_dialog->SetVisible(1);
        if (m_menuButton) m_menuButton->SetEnabled(0);
    }
}

FrameInput PlayScene::TakeInput() {
    // Buttons come from the scene's mouse messages of this step, and the Space release is taken
    // from the owner's input, so it is spent once it is read.
    FrameInput in;
    in.mouse = mousePosition;
    in.leftPressed = msgLDown;
    in.rightPressed = msgRDown;
    in.leftHeld = isLDown;
    if (owner) in.jumpRequest = owner->input.TakeKeyRelease(InputState::PcSlot(vk::SPACE));
    return in;
}

void PlayScene::EditTrack(const FrameInput& in) { m_editor->EditTrack(in); }

void PlayScene::EditShooterPosition(const FrameInput& in) { m_editor->EditShooterPosition(in); }

void PlayScene::AfterBanner(int frameResult) {
    Gameplay& g = *m_game;
    NextStep step;
    // After the clear banner the flow depends on the mode and the already advanced stage; after
    // the game-over banner a life is taken before AfterLostLife decides.
    if (frameResult == kFrameClearBannerDone) {
        step = stageflow::AfterClear(g.mode, stage);
    } else {
        g.lives -= 1;
        step = stageflow::AfterLostLife(g.lives);
    }
    GameShareData* share = Share();
    // Every outcome except the high-score table keeps the current lives for the next StartStage.
    if (share && step != NextStep::HighScores) share->keepLives = 1;
    Follow(step);
}

void PlayScene::Follow(NextStep step) {
    GameShareData* share = Share();
    switch (step) {
    case NextStep::Stay: break;
    case NextStep::PlayStage:
        ClearStage();
        StartStage();
        break;
    case NextStep::StoryPicture:
        ShowStory();
        // The creature timer restarts because the story pictures run on the story timer, while the
        // creature and banners use this one.
        m_game->creatureTimer = 0.0f;
        break;
    case NextStep::Help:
        // The flag tells UpdateStory, once the help scene returns, that the help was shown.
        if (share) share->storyHelpFlag = 1;
        nextScene = "SCENE_HELP";
        break;
    case NextStep::BeginStage:
        // The stage stays loaded; only the story ends and READY begins with its sound.
        EndStory();
        StopAllSounds();
        PlayEffect(Sfx::Ready, false);
        break;
    case NextStep::Credits: EndGameWithCredits(); break;
    case NextStep::HighScores: LoseGame(); break;
    }
}

void PlayScene::LoseGame() {
    Gameplay& g = *m_game;
    // A lost game is over and is not saved again; the player's saved game, if any, is theirs and
    // stays.
    nextScene = "SCENE_HIGH_SCORE";
    if (GameShareData* share = Share()) {
        // The lost game is marked as ended so OnLeave does not save it, and its score is carried
        // to the high-score scene.
        share->gameEnded = 1;
        share->carriedScore = g.score;
    }
    g.lives = 3;
    stage = 1;
    g.creatureTimer = 0.0f;
    g.creatureState = kCreatureIdle;
}

void PlayScene::WriteDebugPanel() {
    // The panel is written only when it exists, is visible and is not minimized.
    if (IsPanelMinimized(kDebugPanel) || !PanelFrame(kDebugPanel) || !PanelFrame(kDebugPanel)->OwnVisible()) return;
    const Gameplay& g = *m_game;
    string text = string("NumColor = ") + string::FromInt(g.numColor) + "\nScore of Ball = " +
                  string::FromInt(g.scoreOfBall) + "\nPercent Gen Ball = " + string::FromInt(g.percentGen);
    if (m_selected >= 0 && size_t(m_selected) < g.PathCount()) {
        const BallPath& p = g.Path(size_t(m_selected));
        text = text + "\nCurrent VMax = " + string::FromFloat(p.vMax) + "\nCurrent V = " + string::FromFloat(p.v) +
               "\nCurrent A = " + string::FromFloat(p.a);
    }
    // Keep Ball shows the count of destroyed balls.
    text = text + "\nKeep Ball = " + string::FromInt(g.destroyedCount);
    SetPanelText(kDebugPanel, text, 1);
}

// ---------------------------------------------------------------------------------------------
// Commands

int PlayScene::HandleCommand(TokenStream& tokens) {
    if (HandleStageCommand(tokens)) return 1;
    return ConsoleScene::HandleCommand(tokens);
}

// ---------------------------------------------------------------------------------------------
// Drawing

float PlayScene::StoryDuration() const {
    const Sprite* pictures = m_storyCollection.Get(0);
    // There is one story picture per five stages: stage / 5 picks the action, so stages 5 to 9 use
    // action 1, and stage 7 uses action 1.
    const SpriteAction* picture = pictures && stage >= 0 ? pictures->GetAction(size_t(stage / 5)) : nullptr;
    return picture ? picture->GetDuration() : 0.0f;
}

// While the clear banner runs, stage already points one past the cleared stage.
int PlayScene::ShownStage() const { return m_game->stageClear ? stage - 1 : stage; }

const Sprite* PlayScene::EndBanner() const {
    const Gameplay& g = *m_game;
    if (g.stageClear) return m_sprites.Get(kSpriteClearBanner);
    if (!g.gameOver) return nullptr;
    // During game over, no banner shows until at least one path is empty.
    bool someEmpty = false;
    for (size_t i = 0; i < g.PathCount(); ++i) someEmpty = someEmpty || g.Path(i).Empty();
    if (!someEmpty) return nullptr;
    // The life is taken when the banner has run: lives left now means the game goes on.
    if (g.lives > 0)
        if (const Sprite* lifeLost = m_playCollection.Find("BANNER_LIFE_LOST")) return lifeLost;
    return m_sprites.Get(kSpriteGameOverBanner);
}

void PlayScene::DrawDigits(const string& text, float right, float y) {
    const Sprite* shadow = m_sprites.Get(kSpriteDigitShadow);
    const Sprite* face = m_sprites.Get(kSpriteDigitFace);
    if (!shadow || !face || !owner) return;
    // Right-aligned text: "1:05" is 12 + 6 + 12 + 12 = 42 pixels wide, so it starts 42 pixels left
    // of right. The shadow is drawn one pixel down and right, under the face.
    float width = 0.0f;
    for (size_t i = 0; i < text.length(); ++i) width += float(text[i] == ':' ? kColonAdvance : kDigitAdvance);
    float x = right - width;
    for (size_t i = 0; i < text.length(); ++i) {
        const size_t action = text[i] == ':' ? size_t(kColonAction) : size_t(text[i] - '0');
        shadow->DrawAction(owner->display, action, Vec2(x + 1.0f, y + 1.0f), 0.0f);
        face->DrawAction(owner->display, action, Vec2(x, y), 0.0f);
        x += float(text[i] == ':' ? kColonAdvance : kDigitAdvance);
    }
}

std::array<string, 3> PlayScene::StageSummaryTexts() const {
    const Gameplay& g = *m_game;
    // Whole seconds of the clear time, shown as minutes and zero-padded seconds: 125.7 gives
    // "2:05". The score gained is never shown below 0.
    const int seconds = int(g.clearTime);
    return {string::FromInt(std::max(0, g.score - g.stageStartScore)), string::FromInt(g.bestCombo),
            string::FromInt(seconds / 60) + ":" + string::FromInt(seconds % 60, 10, 2)};
}

void PlayScene::DrawStageSummary() {
    const Gameplay& g = *m_game;
    const Sprite* summary = m_playCollection.Find("STAGE_SUMMARY");
    if (!g.stageClear || !summary || !owner) return;
    summary->DrawAction(owner->display, 0, Vec2(), g.creatureTimer);
    // The values show while the panel is fully there.
    if (g.creatureTimer < 0.75f || g.creatureTimer > 3.7f) return;
    const SpriteAction* a = summary->GetAction(0);
    const auto values = StageSummaryTexts();
    for (size_t i = 0; i < values.size(); ++i) {
        // Layers 1 to 3 of the summary action mark the places: each value's right edge is one past
        // the layer's right bound, at its top.
        const SpriteLayer* place = a ? a->GetLayer(i + 1) : nullptr;
        Rect r;
        if (place && place->GetBounds(0.0f, r)) DrawDigits(values[i], float(r.right + 1), float(r.top));
    }
}

void PlayScene::DrawNumber(int sprite, int value, int digits, float x, float y) {
    const Sprite* s = m_sprites.Get(sprite);
    if (!s || !owner) return;
    // Negative values show as 0; digits is passed to FromInt as the text's width. The characters
    // are drawn left to right, kDigitAdvance pixels apart.
    string text = string::FromInt(value < 0 ? 0 : value, 10, digits);
    for (size_t i = 0; i < text.length(); ++i)
        s->DrawAction(owner->display, size_t(text[i] - '0'), Vec2(x + float(i * kDigitAdvance), y), 0.0f);
}

void PlayScene::DrawHud() {
    // Only DrawScene calls this, after it has checked owner.
    Gf2D& d = owner->display;
    const Gameplay& g = *m_game;
    const int mode = g.mode;
    if (const Sprite* frame = m_sprites.Get(kSpriteFrame)) frame->DrawAction(d, 0, Vec2(), 0.0f);
    DrawNumber(kSpriteDigitShadow, g.score, 6, 393.0f, 8.0f);
    DrawNumber(kSpriteDigitFace, g.score, 6, 392.0f, 7.0f);
    if (mode == kModeTimeAttack)
        if (const Sprite* clock = m_playCollection.Find("CLOCK_ICON")) clock->DrawAction(d, 0, Vec2(), 0.0f);
    if (mode != kModeSurvival) {
        if (const Sprite* bar = m_sprites.Get(kSpriteProgress)) {
            // Time Attack shows the time left out of 120 seconds; Story shows destroyed balls out
            // of the quota, so 64 of 128 gives 0.5. The result is clamped to 0 to 1.
            float fraction = mode == kModeTimeAttack ? g.timeLeft / Gameplay::kTimeLimit : float(g.destroyedCount) / float(Gameplay::kQuota);
            fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
            Rect r;
            const SpriteAction* a = bar->GetAction(0);
            if (a && a->GetBounds(0.0f, r)) {
                d.PushClip();
                // The clip's right edge is exclusive: the bar shows exactly its share of columns.
                d.LimitClipRight(r.left + int(float(r.Width()) * fraction));
                bar->DrawAction(d, 0, Vec2(), 0.0f);
                d.PopClip();
            }
        }
    }
    DrawNumber(kSpriteLivesDigits, g.lives, 1, 96.0f, 9.0f);
    DrawNumber(kSpriteDigitFace, g.lives, 1, 95.0f, 8.0f);
    if (mode != kModeSurvival) {
        const int shown = ShownStage() < 1 ? 1 : ShownStage();
        // Five levels per world: shown stage 7 gives world 2, level 2.
        const int world = (shown - 1) / 5 + 1, level = (shown - 1) % 5 + 1;
        DrawNumber(kSpriteDigitShadow, world, 1, 328.0f, 9.0f);
        DrawNumber(kSpriteDigitFace, world, 1, 327.0f, 8.0f);
        if (const Sprite* s = m_sprites.Get(kSpriteDigitShadow)) s->DrawAction(d, kDashAction, Vec2(340.0f, 9.0f), 0.0f);
        if (const Sprite* s = m_sprites.Get(kSpriteDigitFace)) s->DrawAction(d, kDashAction, Vec2(339.0f, 8.0f), 0.0f);
        DrawNumber(kSpriteDigitShadow, level, 1, 352.0f, 9.0f);
        DrawNumber(kSpriteDigitFace, level, 1, 351.0f, 8.0f);
    } else {
        // Survival's number goes up every 180 seconds of play. Its x centres it: one digit starts
        // at 340.5, two digits at 328.5.
        const int number = int(g.playClock / 180.0f) + 1;
        const int digits = int(string::FromInt(number).length());
        const float x = 325.0f + float(55 - 24 * digits) / 2.0f;
        DrawNumber(kSpriteDigitShadow, number, 1, x, 11.0f);
        DrawNumber(kSpriteDigitFace, number, 1, x, 11.0f);
    }
    auto banner = [&](int sprite, float t) {
        if (const Sprite* s = m_sprites.Get(sprite)) s->DrawAction(d, 0, Vec2(), t);
    };
    // The READY banner's time runs from when READY began, so a continued game shows it from its
    // start.
    if (g.readyPhase) banner(kSpriteReadyBanner, g.playClock - g.readyStart);
    // The end banners and the summary run on the creature timer.
    if (const Sprite* end = EndBanner()) end->DrawAction(d, 0, Vec2(), g.creatureTimer);
    DrawStageSummary();
    // The hurry banner shows only during live play.
    if (g.hurry.active && !g.readyPhase && !g.gameOver && !g.stageClear) banner(kSpriteHurryBanner, g.hurry.timer);
}

int PlayScene::DrawScene() {
    if (!owner || !m_entered) return 1;
    Gf2D& d = owner->display;
    // The story screen draws only the stage's story picture on black.
    if (story.active) {
        d.Clear(Color(0));
        if (const Sprite* s = m_storyCollection.Get(0)) s->DrawAction(d, size_t(stage / 5), Vec2(), story.timer);
        return 1;
    }
    d.Clear(Color(0));
    // The edited path may have been deleted by a command since the panel was refreshed.
    m_editor->DropDeletedTrack();
    // The container holds the background layers, the balls and the creature; after it come the
    // editor labels and the model overlays, with the HUD last.
    m_objects.Render(d);
    m_editor->DrawLabels(d);
    DrawEffects(d, m_sprites, *m_game);
    DrawLockOnGuide(d, m_sprites, *m_game);
    DrawPopups(d, m_sprites, *m_game);
    DrawHud();
    return 1;
}

int PlayScene::AfterDraw() {
    // The pointer is drawn on top of everything at the mouse position, but not during the story.
    if (!owner || !m_entered || story.active) return 1;
    if (const Sprite* pointer = m_sprites.Get(kSpritePointer))
        pointer->DrawAction(owner->display, 0, mousePosition, 0.0f);
    return 1;
}

} // namespace tb
