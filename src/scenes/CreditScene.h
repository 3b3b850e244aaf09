// The credits: lines of "Data\Credits.txt" scrolling up through a text area over animated art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "gfx/SpriteCollection.h"
#include "gfx/Surface.h"
#include "scenes/CreditsText.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

class FontCombination;
class FontDefine;

class CreditScene : public Scene {
public:
    static constexpr const char* kArtFile = "data\\Credit.gan";
    static constexpr const char* kTextFile = "Data\\Credits.txt";
    static constexpr const char* kNormalFontFile = "UIK\\Data\\Font\\Varsen\\Credit.txt";
    static constexpr const char* kHeadingFontFile = "UIK\\Data\\Font\\Varsen\\Credit_Shadow.txt";
    // Rows of the text surface scrolled per second; rows of the area's top edge that fade.
    static constexpr float kScrollSpeed = 40.0f;
    static constexpr int kFadeRows = 50;
    // The colour the text surface is filled with and keyed on.
    static constexpr uint32_t kTextKey = 0x050505;
    // Bytes of the credits file read at most; the text surface holds at most kMaxImageSide rows.
    static constexpr size_t kMaxTextBytes = size_t(1) << 20;

    CreditScene();
    ~CreditScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Draw() override;

    // State, visible to tests.
    float clock = 0.0f;
    float scrollClock = 0.0f;
    int scrollOffset = 0;
    int scrollStart = 0;
    Rect textArea;
    std::vector<CreditLine> lines;
    SpriteCollection art;
    Surface textSurface;

private:
    void BuildTextSurface();
    void DrawText();

    std::unique_ptr<FontDefine> m_normalFonts;
    std::unique_ptr<FontDefine> m_headingFonts;
};

} // namespace tb
