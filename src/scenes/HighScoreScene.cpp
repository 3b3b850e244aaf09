/*
 * Menu scene that shows the three high-score tables. OnEnter builds the buttons through the
 * FrontEndScene helpers and reloads the tables. If a game has just ended, it also inserts the
 * carried score under the profile name and writes the file. Button messages cycle shown through
 * the tables or fade back to the main menu. DrawScene adds the table frame, the title, the
 * new-entry mark and the rows over the background.
 */
#include "scenes/HighScoreScene.h"

#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/UikMessages.h"

namespace tb {

// The order follows the table modes 0, 1 and 2 used by HighScoreTable.
const char* const HighScoreScene::kTitles[HighScoreTable::kTableCount] = {"STORY", "TIME ATTACK", "SURVIAL"};

int HighScoreScene::OnEnter() {
    BeginEnter("data\\high.gan");
    m_font = std::make_unique<Font>();
    // If the glyph metrics fail to load, the font is dropped and DrawScene shows the frame with no
    // text.
    if (m_font->LoadPgf("UIK\\Data\\Tahoma_16.pgf")) m_font->LoadGlyphImage("UIK\\Data\\Tahoma_16.gif");
    else m_font.reset();

    // "BUTTON_POS" serves as both the dialog's place and its picture.
    SpriteDialog* buttons = buttonDialog = MakeDialog("BUTTON_POS", "BUTTON_POS");
    MakeButton(buttons, kBack, "BUTTON_BACK", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(buttons, kUp, "BUTTON_UP", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(buttons, kDown, "BUTTON_DOWN", "_NORMAL", "_OVER", "_CLICK");
    // Enter and Escape both act as the back button.
    buttons->SetKeyButtons(kBack, kBack);
    // Looked up for completeness; no name dialog is shown here (the name is the profile's).
    (void)Item("EDIT_NAME_DLG");

    // tables is a member kept between visits; resetting it first means a missing file shows
    // defaults rather than the previous visit's data.
    tables.SetDefaults();
    tables.Read();
    enteredAt = enteredTable = -1;
    GameShareData* share = Share();
    newScore = share ? share->carriedScore : 0;
    // An out-of-range gameMode falls back to the Story table.
    shown = share ? HighScoreTable::ClampMode(share->gameMode) : 0;
    if (share && share->gameEnded) {
        playerName = share->profileName;
        // Insert gives -1 when the score beats no entry, and then no row is marked. The file is
        // written either way.
        enteredAt = tables.Insert(shown, newScore, playerName);
        enteredTable = shown;
        tables.Write();
        // The score is recorded once; coming back here later must not enter it again.
        share->gameEnded = 0;
    }
    return 1;
}

int HighScoreScene::OnLeave() {
    buttonDialog = nullptr;
    m_font.reset();
    return FrontEndScene::OnLeave();
}

int HighScoreScene::OnWindowMessage(int id, int messageId, intptr_t, intptr_t) {
    // kBack, kUp and kDown are consecutive, so this range test accepts exactly the three buttons,
    // and only while Active.
    if (phase != Active || id < kBack || id > kDown) return 1;
    if (messageId == uikmsg::MouseEnter) {
        PlaySfx(Sfx::MouseOver);
    } else if (messageId == uikmsg::ButtonClick) {
        PlaySfx(Sfx::Click);
        if (id == kBack) {
            SwitchTo("SCENE_MAIN_MENU");
            if (GameShareData* share = Share()) share->gameEnded = 0;
        } else if (id == kUp) {
            // Adding kTableCount - 1 keeps the value non-negative, e.g. shown 0 gives (0 + 2) % 3
            // = 2.
            shown = (shown + HighScoreTable::kTableCount - 1) % HighScoreTable::kTableCount;
        } else {
            shown = (shown + 1) % HighScoreTable::kTableCount;
        }
    }
    return 1;
}

int HighScoreScene::ColumnRect(int mode, size_t layer, Rect& out) const {
    // Mode 0 looks up "SCORE_POS_MODE1". Any missing link yields 0.
    const string item = string("SCORE_POS_MODE") + string::FromInt(mode + 1);
    const Sprite* sprite = Item(item.c_str());
    const SpriteAction* action = sprite ? sprite->GetAction(0) : nullptr;
    const SpriteLayer* l = action ? action->GetLayer(layer) : nullptr;
    return l ? l->GetBounds(0.0f, out) : 0;
}

bool HighScoreScene::NewEntryMark(Vec2& at) const {
    Rect names;
    // Example: enteredAt 2 with names.top 100 puts the mark at y = 100 + 2 * 26 - 4 = 148.
    if (enteredAt < 0 || shown != enteredTable || !ColumnRect(shown, 0, names)) return false;
    // The bar reaches from the rank to the score, the tag beyond the frame's right edge.
    at = Vec2(140.0f, static_cast<float>(names.top + enteredAt * kRowHeight - 4));
    return true;
}

int HighScoreScene::DrawScene() {
    FrontEndScene::DrawScene();
    if (!owner) return 1;
    Gf2D& g = owner->display;
    // The table frame is the "POS" action of "HIGH_SCORE", authored at its screen place.
    if (const Sprite* frame = Item("HIGH_SCORE")) {
        // The last action named "POS" wins; action 0 is used if none is found.
        size_t index = 0;
        for (size_t i = 0; i < frame->ActionCount(); ++i)
            if (frame->GetActionName(i) == "POS") index = i;
        frame->DrawAction(g, index, Vec2(0.0f, 0.0f), clock);
    }
    if (!m_font) return 1;
    // The title in the frame's header band, centred.
    Rect frameRect{130, 85, 509, 384};
    // The fixed rectangle is used only when the frame or its first action is absent.
    if (const Sprite* frame = Item("HIGH_SCORE"))
        if (const SpriteAction* a = frame->GetAction(0)) a->GetBounds(0.0f, frameRect);
    const char* title = kTitles[shown];
    const int titleWidth = m_font->GetTextWidth(title);
    // Example: a frame 380 wide at left 130 with a title 100 wide puts the title at x = 130 + 140
    // = 270.
    m_font->DrawTextClipped(g, static_cast<float>(frameRect.left + (frameRect.Width() - titleWidth) / 2),
                            static_cast<float>(frameRect.top + 15), title);
    Rect names, scores;
    // Both columns must exist before any row is drawn.
    if (!ColumnRect(shown, 0, names) || !ColumnRect(shown, 1, scores)) return 1;
    Vec2 mark;
    if (const Sprite* sprite = Item("NEW_ENTRY"); sprite && NewEntryMark(mark)) sprite->DrawAction(g, 0, mark, clock);
    const auto& table = tables.Table(shown);
    for (size_t r = 0; r < table.size(); ++r) {
        const float y = static_cast<float>(names.top + static_cast<int>(r) * kRowHeight);
        // Rows start at the names column's top, 26 apart. Any row starting below its bottom is not
        // drawn.
        if (y > static_cast<float>(names.bottom)) break;
        m_font->DrawTextClipped(g, static_cast<float>(names.left), y, table[r].name.c_str());
        const string score = string::FromInt(table[r].score);
        const int w = m_font->GetTextWidth(score.c_str());
        // Scores are right-aligned, e.g. right edge 400 and width 30 gives x = 371.
        m_font->DrawTextClipped(g, static_cast<float>(scores.right + 1 - w), y, score.c_str());
    }
    return 1;
}

} // namespace tb
