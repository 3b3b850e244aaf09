/*
 * Draws a simple scene page: the scene's name in large block letters, and one row for each scene
 * it may lead to, taken from a fixed table keyed by that name. A left click on a row sets
 * nextScene to that row's name. Update maps the click's y to a row with the same kRowTop and
 * kRowHeight that Draw uses. Enter and Leave only count their calls.
 */
#include "scenes/PlaceholderScene.h"

#include <cstring>

#include "app/ShareData.h"

namespace tb {
namespace {

struct Flow {
    const char* from;
    std::vector<const char*> to;
};

// Built once on the first call. A scene name missing from the table, or "STD_GAMEPLAY", gets no
// rows.
const std::vector<Flow>& SceneFlow() {
    static const std::vector<Flow> flow = {
        {"SCENE_LOAD", {"SCENE_TITLE"}},
        {"SCENE_TITLE", {"SCENE_MAIN_MENU", "SCENE_SELECT_PROFILE"}},
        {"SCENE_MAIN_MENU", {"SCENE_PLAY_ZAVERO", "SCENE_SELECT_STAGE", "SCENE_SELECT_PROFILE", "SCENE_HIGH_SCORE",
                             "SCENE_HELP", "SCENE_CREDIT", "EXIT"}},
        {"SCENE_OPTION", {"SCENE_MAIN_MENU"}},
        {"SCENE_SELECT_PROFILE", {"SCENE_MAIN_MENU"}},
        {"SCENE_HIGH_SCORE", {"SCENE_MAIN_MENU"}},
        {"SCENE_CREDIT", {"SCENE_MAIN_MENU", "SCENE_HIGH_SCORE"}},
        {"SCENE_HELP", {"SCENE_MAIN_MENU", "SCENE_PLAY_ZAVERO"}},
        {"SCENE_SELECT_STAGE", {"SCENE_MAIN_MENU", "SCENE_PLAY_ZAVERO"}},
        {"SCENE_PLAY_ZAVERO", {"SCENE_MAIN_MENU", "SCENE_SELECT_STAGE", "SCENE_HIGH_SCORE", "SCENE_HELP", "SCENE_CREDIT"}},
        {"STD_GAMEPLAY", {}},
    };
    return flow;
}

// A 5 x 7 pixel font for the characters scene names use.
const uint8_t* Glyph(char c) {
    static const uint8_t letters[26][7] = {
        {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
        {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
        {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
        {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
        {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
        {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
        {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
        {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
        {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
    };
    static const uint8_t underscore[7] = {0, 0, 0, 0, 0, 0, 31};
    static const uint8_t arrow[7] = {8, 4, 2, 1, 2, 4, 8};
    // Only capital letters, underscore and '>' have shapes. Any other character returns nullptr,
    // and DrawWord leaves a blank cell for it.
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    if (c == '_') return underscore;
    if (c == '>') return arrow;
    return nullptr;
}

void DrawWord(Gf2D& display, const char* text, int x, int y, int scale, Color color) {
    // Each character advances 6 cells (5 columns plus a gap) times scale, drawn or not.
    for (; *text; ++text, x += 6 * scale) {
        const uint8_t* rows = Glyph(*text);
        if (!rows) continue;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r] & (16 >> c)) display.FillRect(x + c * scale, y + r * scale, scale, scale, color);
    }
}

constexpr int kRowTop = 140;
constexpr int kRowHeight = 36;

} // namespace

std::vector<const char*> PlaceholderScene::Targets() const {
    // The first table entry whose text equals name wins; its whole list is returned.
    for (const Flow& f : SceneFlow())
        if (name == f.from) return f.to;
    return {};
}

int PlaceholderScene::Enter() {
    ++enterCount;
    return 1;
}

int PlaceholderScene::Leave() {
    ++leaveCount;
    return 1;
}

int PlaceholderScene::Update(float, int) {
    if (!owner) return 1;
    InputState& input = owner->input;
    if (input.TakeLeftDown()) {
        const std::vector<const char*> targets = Targets();
        // For example, a click at y 200 gives (200 − 140) / 36 = 1, the second row. The y >=
        // kRowTop test is needed because division rounds toward zero: y 120 would also give row 0.
        const int row = (input.LeftDownPoint().y - kRowTop) / kRowHeight;
        if (input.LeftDownPoint().y >= kRowTop && row >= 0 && row < int(targets.size()))
            nextScene = targets[size_t(row)];
    }
    return 1;
}

int PlaceholderScene::Draw() {
    if (!owner) return 1;
    Gf2D& display = owner->display;
    display.Clear(Color(0x10304A));
    display.FillRect(0, 0, display.GetWidth(), 100, Color(0x1D5C7A));
    DrawWord(display, name.c_str(), 24, 36, 4, Color(0xFFFFFF));
    const std::vector<const char*> targets = Targets();
    for (size_t i = 0; i < targets.size(); ++i) {
        const int y = kRowTop + int(i) * kRowHeight;
        // The strip is 6 pixels shorter than the row pitch to leave gaps, but clicks use the full
        // 36-pixel row.
        display.FillRect(40, y, 560, kRowHeight - 6, Color(0x2A6F8F));
        DrawWord(display, ">", 52, y + 8, 2, Color(0xFFE08A));
        DrawWord(display, targets[i], 80, y + 8, 2, Color(0xFFFFFF));
    }
    return 1;
}

} // namespace tb
