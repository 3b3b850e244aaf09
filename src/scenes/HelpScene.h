// The instructions: two pages of animated demonstrations with next, previous and back buttons.
#pragma once

#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "script/ConsoleScene.h"
#include "util/String.h"

namespace tb {

class GameShareData;
class SpriteButton;
class SpriteDialog;

class HelpScene : public ConsoleScene {
public:
    static constexpr const char* kArtFile = "data\\Help.gan";
    static constexpr const char* kCursorFile = "data\\OC_CURSOR.spr";
    static constexpr int kBackId = 0x10002;
    static constexpr int kNextId = 0x10003;
    static constexpr int kPreviousId = 0x10004;
    static constexpr int kPageCount = 2;
    // The page value that means "leaving": the next update switches to target.
    static constexpr int kLeavingPage = 5;

    HelpScene();
    ~HelpScene() override;

    int OnEnter() override;
    int OnLeave() override;
    int UpdateScene(float fElapsedTime, int extra) override;
    int DrawScene() override;
    int AfterDraw() override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    int page = 0;
    float pageClock = 0.0f;
    string target;
    SpriteButton* backButton = nullptr;
    SpriteButton* nextButton = nullptr;
    SpriteButton* previousButton = nullptr;
    SpriteCollection art;
    Sprite cursor;

private:
    void CreateButtons();
    void PlaySfx(int index);
    GameShareData* Share() const;

    SpriteDialog* m_dialog = nullptr;
};

} // namespace tb
