// The shared frame of the menu-style console scenes: fade in, an active phase with the scene's
// dialogs and mouse cursor, fade out before a switch; plus their sound and widget helpers.
#pragma once

#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "scenes/GameShareData.h"
#include "script/ConsoleScene.h"

namespace tb {

class Dialog;
class SpriteButton;
class SpriteDialog;

class FrontEndScene : public ConsoleScene {
public:
    enum Phase : int { FadingIn = 0, Active = 1, FadingOut = 2 };

    FrontEndScene();
    ~FrontEndScene() override;

    int OnLeave() override;
    // Runs the fades and, in the active phase, the scene's own UpdateActive.
    int UpdateScene(float fElapsedTime, int extra) override;
    // Background (and the fade over it); the dialogs are drawn by the console afterwards.
    int DrawScene() override;
    // Things over the dialogs: DrawOverlay, then the cursor.
    int AfterDraw() override;

    // Starts the fade-out; the switch happens when it has run.
    void SwitchTo(const char* sceneName);

    GameShareData* Share() const;
    // Plays an effect when sound is on.
    void PlaySfx(int effect);
    void PlayMenuMusic();

    int phase = FadingIn;
    float clock = 0.0f;
    string target;

protected:
    // Loads the layout collection and the cursor, makes the dialog root, phase = fading in.
    int BeginEnter(const char* layoutFile);
    virtual int UpdateActive(float) { return 1; }
    virtual int DrawOverlay(Gf2D&) { return 1; }
    // The background sprite drawn in every phase (null draws black).
    virtual const Sprite* Background() const;

    // A dialog at the top-left of posItem showing pictureItem whole, under the dialog root.
    SpriteDialog* MakeDialog(const char* posItem, const char* pictureItem);
    // A button at the dialog's origin drawing self-placing art; suffixes name the three pictures.
    SpriteButton* MakeButton(Dialog* parent, int id, const char* prefix, const char* normal, const char* over,
                             const char* click);
    const Sprite* Item(const char* name) const { return m_layout.Find(name); }
    static float Length(const Sprite* sprite);

    SpriteCollection m_layout;
    Sprite m_cursor;
    // Every dialog of the scene lives under this window; it is shown only in the active phase.
    WindowContainerCS* m_root = nullptr;
};

} // namespace tb
