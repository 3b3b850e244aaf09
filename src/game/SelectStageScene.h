// Stage selection: pages through the stage backgrounds and starts the chosen stage.
#pragma once

#include "gfx/SpriteCollection.h"
#include "script/ConsoleScene.h"

namespace tb {

class GameShareData;
class SpriteButton;

class SelectStageScene : public ConsoleScene {
public:
    static constexpr const char* kLayoutFile = "data\\SelectStage.gan";
    static constexpr const char* kPreviewFile = "data\\ZaveroBG.gan";
    static constexpr int kNextId = 0x10000001;
    static constexpr int kBackId = 0x10000002;
    static constexpr int kMenuId = 0x10000003;
    static constexpr int kSelectId = 0x10000004;
    // The layout collection's sprite that is the mouse pointer.
    static constexpr size_t kPointerSprite = 13;

    SelectStageScene();
    ~SelectStageScene() override;

    // Opens on the stage chosen last in this run (the first stage before any choice).
    int OnEnter() override;
    int OnLeave() override;
    // Keys: Left and Right page, Enter plays, Escape returns to the menu.
    int UpdateScene(float fElapsedTime, int extra) override;
    int DrawScene() override;
    int AfterDraw() override;
    int HandleCommand(TokenStream& tokens) override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    // The number of stages offered: the previews in the background collection.
    int StageCount() const { return static_cast<int>(previews.Count()); }

    int index = 0;
    // The index picked with SELECT; the scene lives for the whole run, and so does this.
    int lastChosen = 0;
    SpriteCollection layout;
    SpriteCollection previews;
    SpriteButton* buttons[4] = {};

private:
    void CreateButtons();
    void PlaySfx(int sfx);
    GameShareData* Share() const;
};

} // namespace tb
