/*
 * Shows the credits screen. Enter loads the art, takes the text area from the "RECT" sprite and
 * draws every credit line once into an off-screen surface cleared to a key colour. Update moves a
 * clock-driven scroll offset and watches for the Centre key or a left click to choose the next
 * scene. Draw paints the art and then copies the visible surface rows into the text area, fading
 * its top rows. The offset starts negative, so the text rises into view from below, and it starts
 * again after passing the surface's end. Leave stops all sounds and frees the surface, fonts and
 * lines.
 */
#include "scenes/CreditScene.h"

#include <algorithm>
#include <cmath>

#include "input/InputState.h"
#include "scenes/GameShareData.h"
#include "uik/FontDefine.h"
#include "uik/UikResources.h"
#include "util/Log.h"

namespace tb {
namespace {

// fonts is replaced on every call. A failed load returns nullptr so that the caller can fall back
// to another font set.
FontCombination* LoadFontSet(std::unique_ptr<FontDefine>& fonts, const char* path) {
    fonts = std::make_unique<FontDefine>();
    if (!fonts->Load(path)) return nullptr;
    return fonts->Resolve("DEFAULT", "NORMAL");
}

// A line's step in the normal font set, never negative (a damaged font must not run the text
// backwards or shrink the surface below its lines).
int LineStep(FontCombination* font, const char* text) {
    // Without a font, lines take no height. If every line has a zero step, no surface is built.
    if (!font) return 0;
    return std::max(0, font->GetTextHeight(text));
}

} // namespace

CreditScene::CreditScene() = default;
CreditScene::~CreditScene() = default;

void CreditScene::BuildTextSurface() {
    // Releasing first means that any early return below leaves an empty surface, which DrawText
    // then skips.
    textSurface.Release();
    FontCombination* normal = LoadFontSet(m_normalFonts, kNormalFontFile);
    FontCombination* heading = LoadFontSet(m_headingFonts, kHeadingFontFile);
    // The shared UI fonts stand in for a missing normal set, and the normal set stands in for a
    // missing heading set.
    if (!normal) normal = UikResources::Get().Fonts().Resolve("DEFAULT", "NORMAL");
    if (!heading) heading = normal;

    // One byte more than is used tells whether the file goes on beyond it.
    std::vector<uint8_t> bytes = ReadFileHead(kTextFile, kMaxTextBytes + 1);
    // Getting kMaxTextBytes + 1 bytes back proves that the file is longer than the limit. The text
    // is reported and cut to the limit before it is parsed.
    if (bytes.size() > kMaxTextBytes) {
        ReportError("Error : Credits file too long in CreditScene::Enter:" + string(kTextFile));
        bytes.resize(kMaxTextBytes);
    }
    lines = ParseCredits(bytes.data(), bytes.size());

    // The surface holds every line that fits the largest picture size; the rest is left out.
    long long height = 0;
    // The sum is a long long so that adding many steps cannot overflow. The line whose step would
    // push the total past kMaxImageSide is dropped, along with every line after it.
    size_t kept = 0;
    for (; kept < lines.size(); ++kept) {
        const int step = LineStep(normal, lines[kept].text.c_str());
        if (height + step > kMaxImageSide) break;
        height += step;
    }
    if (kept < lines.size()) {
        ReportError("Error : Credits longer than the text surface in CreditScene::Enter:" + string(kTextFile));
        lines.resize(kept);
    }
    const int width = std::min(textArea.Width(), kMaxImageSide);
    // Having no lines, no font or a zero-width area leaves no surface.
    if (width < 1 || height < 1) return;
    if (!textSurface.Create(width, static_cast<int>(height)) || !textSurface.CreateGC()) {
        textSurface.Release();
        return;
    }
    const Color key(kTextKey);
    // Pixels left at the key colour are skipped when DrawText copies rows with that key, so only
    // the glyphs show.
    textSurface.GetGC()->Clear(key);
    int y = 0;
    for (const CreditLine& line : lines) {
        FontCombination* font = line.heading ? heading : normal;
        if (font) {
            const int lineWidth = font->GetTextWidth(line.text.c_str());
            font->DrawOnSurface(textSurface, (width - lineWidth) / 2, y, line.text.c_str());
        }
        // Heading lines also advance by the normal font's step, matching the height summed above,
        // so y never runs past the surface.
        y += LineStep(normal, line.text.c_str());
    }
}

int CreditScene::Enter() {
    clock = 0.0f;
    scrollClock = 0.0f;
    art.Clear();
    art.SetCache(owner ? &owner->spriteRegistry : nullptr);
    art.LoadFromFile(kArtFile);

    // The text area is where "RECT" is placed; without it the credits use the middle of the screen.
    textArea = Rect{120, 90, 519, 389};
    // The area is the bounds of the sprite's first action at time 0. When there is no such sprite
    // or action, the fixed default rectangle is kept.
    if (Sprite* rect = art.Find("RECT")) {
        Rect bounds;
        if (SpriteAction* action = rect->GetAction(0); action && action->GetBounds(0.0f, bounds)) textArea = bounds;
    }
    BuildTextSurface();
    // This starts the offset below the area's top by the area's height plus its top plus 50 rows,
    // so the text appears after a short delay.
    scrollStart = -(textArea.Height() + textArea.top + 50);
    scrollOffset = scrollStart;

    if (auto* share = dynamic_cast<GameShareData*>(owner); share && share->soundOn) {
        share->music[Music::Menu].Stop();
        share->music[Music::Menu].Play(1);
    }
    return 1;
}

int CreditScene::Leave() {
    if (auto* share = dynamic_cast<GameShareData*>(owner)) {
        for (Sound& sound : share->sfx) sound.Stop();
        for (Sound& sound : share->music) sound.Stop();
    }
    // Clearing the input keeps a click that is still held from carrying into the next scene.
    if (owner) owner->input.ClearInput();
    textSurface.Release();
    art.Clear();
    m_normalFonts.reset();
    m_headingFonts.reset();
    lines.clear();
    return 1;
}

int CreditScene::Update(float fElapsedTime, int) {
    clock += fElapsedTime;
    scrollClock += fElapsedTime;
    if (owner) {
        InputState& input = owner->input;
        // The click is consumed here. creditsFlag sends the player to the high-score scene once
        // and is then cleared.
        if (input.KeyDown(KeyIndex::Centre) || input.LeftDown()) {
            input.TakeLeftDown();
            auto* share = dynamic_cast<GameShareData*>(owner);
            if (share && share->creditsFlag) {
                nextScene = "SCENE_HIGH_SCORE";
                share->creditsFlag = 0;
            } else {
                nextScene = "SCENE_MAIN_MENU";
            }
        }
    }
    // The offset is computed again from the clock instead of being incremented, so rounding errors
    // do not build up over many frames.
    scrollOffset = scrollStart + static_cast<int>(std::trunc(scrollClock * kScrollSpeed));
    // With an empty surface, whose height is 0, the scroll starts again as soon as the offset goes
    // above 0.
    if (scrollOffset > textSurface.height) {
        scrollOffset = scrollStart;
        scrollClock = 0.0f;
    }
    return 1;
}

void CreditScene::DrawText() {
    if (!owner || textSurface.IsEmpty()) return;
    Gf2D& display = owner->display;
    const Color key(kTextKey);
    for (int i = 0; i < textArea.Height(); ++i) {
        // Area row i shows surface row scrollOffset + i. Rows outside the surface leave that area
        // row showing only the art.
        const int row = scrollOffset + i;
        if (row < 0 || row >= textSurface.height) continue;
        // In the top kFadeRows rows the last argument rises by 0.02 per row, from 0 at row 0 to
        // 0.5 at row 25.
        const int fading = i < kFadeRows;
        display.DrawSurfaceRect(textSurface, 0, row, textSurface.width, 1, static_cast<float>(textArea.left),
                                static_cast<float>(textArea.top + i), 1, key, fading,
                                fading ? 0.02f * static_cast<float>(i) : 1.0f);
    }
}

int CreditScene::Draw() {
    if (!owner) return 1;
    Gf2D& display = owner->display;
    display.Clear(Color(0x000000));
    // Art sprite 0 is the background, and the loop below draws the rest over it.
    if (Sprite* background = art.Get(0)) background->DrawAction(display, 0, Vec2(0.0f, 0.0f), clock);
    // The rest of the art (decorations) over the background; the text area itself draws nothing.
    for (size_t i = 1; i < art.Count(); ++i) {
        Sprite* sprite = art.Get(i);
        // The "RECT" sprite only marks the text area and is never drawn.
        if (sprite && sprite->GetName() != "RECT") sprite->DrawAction(display, 0, Vec2(0.0f, 0.0f), clock);
    }
    DrawText();
    return 1;
}

} // namespace tb
