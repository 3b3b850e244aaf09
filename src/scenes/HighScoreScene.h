// The high-score scene ("SCENE_HIGH_SCORE"): shows one of the three tables, steps between them,
// and enters a finished game's score under the current profile's name.
#pragma once

#include <memory>

#include "gfx/Font.h"
#include "scenes/FrontEndScene.h"
#include "scenes/HighScoreTable.h"

namespace tb {

class HighScoreScene : public FrontEndScene {
public:
    enum : int { kBack = 0x10001, kUp = 0x10002, kDown = 0x10003 };
    static const char* const kTitles[HighScoreTable::kTableCount];
    static constexpr int kRowHeight = 26;

    int OnEnter() override;
    int OnLeave() override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    HighScoreTable tables;
    int shown = 0;
    int32_t newScore = 0;
    string playerName;
    // Where the finished game's score went in its table, or -1; that row is marked as new whenever
    // its table (enteredTable) is shown.
    int enteredAt = -1;
    int enteredTable = -1;
    // The top-left at which the new-entry mark is drawn, or false when none is on show.
    bool NewEntryMark(Vec2& at) const;
    SpriteDialog* buttonDialog = nullptr;

protected:
    int DrawScene() override;
    const Sprite* Background() const override { return Item("BG1"); }

private:
    // Column rectangles of a table's labels: layer 0 names, layer 1 scores.
    int ColumnRect(int mode, size_t layer, Rect& out) const;

    std::unique_ptr<Font> m_font;
};

} // namespace tb
