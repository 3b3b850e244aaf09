// Front-end art: loading screen and bar, title, main menu, profile selection, high scores, help,
// credits, stage selection and the menu cursor. Widgets drawn inside a dialog carry their
// dialog-local position in their own layer; "_POS" items carry the dialog's screen position and a
// transparent picture of the dialog's size.
#include <cmath>
#include <functional>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"
#include "datagen/World.h"

namespace tb::datagen {

namespace {

// Every picture that Pic draws is saved and looked up under this folder, so the cache check and
// the saved path use the same key. SelectStage relies on this when it looks for the cursor at kDir
// + "Cursor.tga".
const std::string kDir = "Data\\Art\\Menu\\";

using DrawFn = std::function<void(cairo_t*)>;

// The cache is checked by file name only, and Has is tested before anything is drawn. When a file
// is already stored, the draw callback never runs and a later call with another size or drawing
// gets the first picture. An example is Black.bmp, which is drawn once and reused by every Fades
// call. Otherwise the callback paints a fresh w×h canvas, and the path returned is the one Save
// reports.
std::string Pic(Context& ctx, const std::string& file, int w, int h, const DrawFn& draw) {
    if (ctx.pics.Has(kDir + file)) return kDir + file;
    Canvas c(w, h);
    draw(c.cr());
    return ctx.pics.Save(c, kDir + file);
}

// "<prefix><suffix>" sprites for the three button states, each authored at (x, y).
void Buttons(Context& ctx, Collection& c, const std::string& prefix, const char* const suffixes[3], const std::string& file,
             int x, int y, int w, int h, const std::string& label, double fontSize = 16) {
    // st is both the file suffix and the state handed to DrawButton. The file name "Menu0_" gives
    // Menu0_0.tga, Menu0_1.tga and Menu0_2.tga, and the prefix BUTTON_STORY with kNOC gives
    // BUTTON_STORY_NORMAL, _OVER and _CLICK. All three states share the same (x, y).
    for (int st = 0; st < 3; ++st) {
        std::string path = Pic(ctx, file + std::to_string(st) + ".tga", w, h,
                               [&](cairo_t* cr) { DrawButton(cr, 0, 0, w, h, label, st, fontSize); });
        StillSprite(c, prefix + suffixes[st], path, float(x), float(y));
    }
}

// The suffix set decides the sprite names a screen gets. The main menu, high scores, help and the
// profile yes/no use these; profile and stage buttons use kNHP.
const char* const kNOC[3] = {"_NORMAL", "_OVER", "_CLICK"};
const char* const kNHP[3] = {"_N", "_H", "_P"};
// kNHP1 gives a second OK button in the profile collection distinct names (BTN_OK_N1 and so on),
// so it does not clash with the edit dialog's BTN_OK_N.
const char* const kNHP1[3] = {"_N1", "_H1", "_P1"};

// All _POS items go through here. The transparent picture gives the dialog's size and the sprite
// position gives its screen place.
void PosSprite(Context& ctx, Collection& c, const std::string& name, int x, int y, int w, int h) {
    StillSprite(c, name, ctx.pics.Transparent(w, h), float(x), float(y));
}

// Space between a dialog's rim and its texts.
constexpr double kDialogMargin = 22;

// A dialog picture: panel, title and an optional message; a title wider than the panel allows
// (less its margins) is set smaller.
std::string DialogArt(Context& ctx, const std::string& file, int w, int h, const std::string& title, const std::string& message = "") {
    // The picture is cached under the file name, so every dialog needs its own file even when only
    // the title differs.
    return Pic(ctx, file, w, h, [&](cairo_t* cr) {
        DrawPanel(cr, 0, 0, w, h);
        // For a 300 px dialog the room is 300 - 2·22 = 256 px. The title starts from size 19 and
        // is fitted to that width.
        const double room = w - 2 * kDialogMargin;
        if (!title.empty())
            DrawText(cr, Face::SansBold, FitFontSize(cr, Face::SansBold, 19, title, room), w / 2.0, 34, title,
                     pal::kCaption, Align::Center, 1.5);
        // The message, when given, is centred under the title and starts at y 58.
        if (!message.empty()) DrawLines(cr, Face::Sans, 14, w / 2.0, 58, 18, message, pal::kSubtitle, Align::Center, 1.0);
    });
}

// Full-screen fades shared by the menus: black, alpha over half a second.
void Fades(Context& ctx, Collection& c) {
    // One full-screen black picture serves both fades and, through the Pic cache, every collection
    // that calls Fades.
    std::string black = Pic(ctx, "Black.bmp", 640, 480, [](cairo_t* cr) {
        SetColor(cr, pal::kBlack);
        cairo_paint(cr);
    });
    // k = 0 builds FADE_IN, where black goes from opaque to clear and reveals the screen. k = 1
    // builds FADE_OUT, which runs the other way. Both end at 0.5 s.
    for (int k = 0; k < 2; ++k) {
        Sprite& s = c.Add(k == 0 ? "FADE_IN" : "FADE_OUT");
        Action& a = s.Add(k == 0 ? "FADE_IN" : "FADE_OUT");
        Layer& l = a.Add("BLACK");
        l.Picture(0, black).At(0, 0, 0);
        l.Alpha(0, k == 0 ? 1.0f : 0.0f).Alpha(0.5f, k == 0 ? 0.0f : 1.0f);
        l.alphaInterpolate = 1;
    }
}

// The logo is drawn in three passes. A shadow is offset by (3, 4), then the gold face gets an
// outline of width size/18 (96 gives about 5.3). Last, the shine colour is drawn clipped to a
// full-width band.
void Logo(cairo_t* cr, double cx, double y, double size) {
    DrawText(cr, Face::SerifBold, size, cx + 3, y + 4, "Tobble", pal::kLogoShadow, Align::Center);
    DrawText(cr, Face::SerifBold, size, cx, y, "Tobble", pal::kGoldLogo, Align::Center, size / 18, pal::kLogoOutline);
    cairo_save(cr);
    // The band starts 0.75·size above the baseline and is 0.35·size tall. For size 72 at y 140 it
    // runs from 86 to about 111, so only the upper part of the letters shines.
    cairo_rectangle(cr, 0, y - size * 0.75, 640, size * 0.35);
    cairo_clip(cr);
    DrawText(cr, Face::SerifBold, size, cx, y, "Tobble", pal::kLogoShine, Align::Center);
    // Restoring drops the clip, so anything drawn later on the same context is not confined to the
    // band.
    cairo_restore(cr);
}

// A menu background: lagoon scenery clear of the caption and of the given boxes (the screen's
// dialogs, buttons and figures), a caption, darkened for readability.
void MenuScene(cairo_t* cr, int world, uint32_t seed, const std::string& caption, std::vector<Box> keepClear) {
    // keepClear is a by-value copy, so adding the caption band here leaves the caller's list
    // untouched.
    if (!caption.empty()) keepClear.push_back(Box{90, 14, 550, 72});
    PaintLagoon(cr, world, seed, 640, 480, keepClear);
    // The veil goes over the whole scene before the caption, so the caption stays at full
    // strength.
    cairo_rectangle(cr, 0, 0, 640, 480);
    SetColor(cr, pal::kVeil, 0.25);
    cairo_fill(cr);
    if (!caption.empty()) {
        DrawText(cr, Face::SerifBold, 34, 320, 58, caption, pal::kGoldLight, Align::Center, 2.5, pal::kTitleOutline);
    }
}

// The same still picture is listed under NORMAL, FADE_IN and FADE_OUT, so the background shows
// whichever of these actions the scene plays.
void MenuBgSprite(Collection& c, const std::string& path) {
    Sprite& s = c.Add("MENU_BG");
    for (const char* a : {"NORMAL", "FADE_IN", "FADE_OUT"}) StillAction(s, a, path, 0, 0);
}

// ------------------------------------------------------------------------------------------------

void Loading(Context& ctx) {
    // The bar slot is the only picture at t = 0, so "the first frame's bounds" is the bar rectangle.
    const int bx = 170, by = 404, bw = 300, bh = 18;
    Collection c;
    c.gamePath = "data\\Load.gan";
    Sprite& s = c.Add("LOADING");
    Action& a = s.Add("NORMAL");
    // The half-pixel offset with a 1 px stroke puts the rim on pixel centres, a usual cairo
    // practice for crisp lines.
    std::string slot = Pic(ctx, "LoadSlot.tga", bw, bh, [&](cairo_t* cr) {
        RoundRect(cr, 0.5, 0.5, bw - 1, bh - 1, 8);
        FillAndStroke(cr, pal::kLoadSlot, 0.9, pal::kGold, 1.0, 1);
    });
    a.Add("BAR_SLOT").Picture(0, slot).At(0, bx, by);
    // a little dragon swimming to and fro
    std::string dragon = Pic(ctx, "LoadDragon.tga", 170, 110, [](cairo_t* cr) { DrawDragonSide(cr, 85, 70, 1.0, 0); });
    Layer& d = a.Add("DRAGON");
    // The dragon and background keys start at 0.001 rather than 0, which keeps the slot the only
    // picture at t = 0, as the comment above requires.
    d.Picture(0.001f, dragon);
    // The path runs from (235, 250) to (245, 240) and back to the same point at 3.0 s, so each
    // loop starts where the last one ended.
    d.At(0.001f, 235, 250).At(1.5f, 245, 240).At(3.0f, 235, 250);
    d.positionInterpolate = 1;
    d.positionLoop = 1;
    std::string bg = Pic(ctx, "LoadBackground.bmp", 640, 480, [](cairo_t* cr) {
        // Clear of the logo, the swimming dragon, the caption and the bar.
        PaintLagoon(cr, 0, 4242, 640, 480, {{140, 70, 500, 165}, {225, 235, 425, 375}, {150, 370, 490, 430}});
        cairo_rectangle(cr, 0, 0, 640, 480);
        SetColor(cr, pal::kVeil, 0.35);
        cairo_fill(cr);
        Logo(cr, 320, 140, 72);
        DrawText(cr, Face::SansBold, 16, 320, 394, "Filling the lagoon...", pal::kSubtitle, Align::Center, 1.5);
    });
    a.Add("BACKGROUND").Picture(0.001f, bg).At(0.001f, 0, 0);
    // The collection is written first. The fill bar that follows is a separate picture saved
    // straight to DATA\Loading, not under kDir, and it goes through no cache check.
    ctx.Write(std::move(c));

    // The bar has the slot's 300×18 size so the two line up. Its fill is inset 2 px with radius 6
    // and takes a left-to-right gradient across the full width.
    Canvas bar(bw, bh);
    cairo_t* cr = bar.cr();
    RoundRect(cr, 2, 2, bw - 4, bh - 4, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, bw, 0);
    AddStop(p, 0, pal::kLoadBarLeft);
    AddStop(p, 1, pal::kLoadBarRight);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so destroying the pattern after the fill
    // is allowed.
    cairo_pattern_destroy(p);
    // A 4 px strip at 45% white, inset 4 px, gives the bar a highlight along its top.
    RoundRect(cr, 4, 3.5, bw - 8, 4, 2);
    SetColor(cr, pal::kWhite, 0.45);
    cairo_fill(cr);
    ctx.pics.Save(bar, "DATA\\Loading\\bar.tga");
}

void Title(Context& ctx) {
    // The title is a single sprite written to its own file rather than a Collection with a
    // gamePath.
    Sprite s;
    s.name = "TITLE";
    {
        Action& a = s.Add("TEAM");
        std::string card = Pic(ctx, "TitleTeam.bmp", 640, 480, [](cairo_t* cr) {
            SetColor(cr, pal::kBlack);
            cairo_paint(cr);
            DrawText(cr, Face::SansBold, 26, 320, 230, "The Tobble Team", pal::kSubtitle, Align::Center);
            DrawText(cr, Face::Sans, 16, 320, 262, "presents", pal::kPresents, Align::Center);
        });
        Layer& l = a.Add("CARD");
        l.Picture(0, card).At(0, 0, 0);
        // The card fades in over 0.3 s, holds until 1.2 s, and fades out by 1.5 s.
        l.Alpha(0, 0.0f).Alpha(0.3f, 1.0f).Alpha(1.2f, 1.0f).Alpha(1.5f, 0.0f);
        l.alphaInterpolate = 1;
    }
    {
        Action& a = s.Add("LOGO");
        std::string logo = Pic(ctx, "TitleLogo.bmp", 640, 480, [](cairo_t* cr) {
            // Clear of the logo and its line, the dragon and the hint.
            PaintLagoon(cr, 1, 777, 640, 480, {{100, 50, 540, 200}, {180, 220, 470, 410}, {240, 440, 400, 472}});
            cairo_rectangle(cr, 0, 0, 640, 480);
            SetColor(cr, pal::kVeil, 0.3);
            cairo_fill(cr);
            DrawDragonSide(cr, 320, 330, 2.2, 2);
            Logo(cr, 320, 150, 96);
            DrawText(cr, Face::SansBold, 18, 320, 190, "Guardian of the Lagoon Shrines", pal::kSubtitle, Align::Center, 1.5);
            DrawText(cr, Face::Sans, 13, 320, 460, "click to begin", pal::kHint, Align::Center, 1.0);
        });
        Layer& l = a.Add("LOGO");
        l.Picture(0, logo).At(0, 0, 0);
        // The logo fades in over 0.4 s and holds to 2.5 s. It has no fade-out key, so it ends
        // fully shown.
        l.Alpha(0, 0.0f).Alpha(0.4f, 1.0f).Alpha(2.5f, 1.0f);
        l.alphaInterpolate = 1;
    }
    ctx.Write("data\\TITLE.spr", std::move(s));
}

void Cursor(Context& ctx) {
    // The arrow is one closed polygon with its tip at (1.5, 1.5). fill_preserve keeps the path so
    // the same outline can be stroked in ink afterwards.
    std::string arrow = Pic(ctx, "Cursor.tga", 22, 26, [](cairo_t* cr) {
        cairo_move_to(cr, 1.5, 1.5);
        cairo_line_to(cr, 1.5, 19);
        cairo_line_to(cr, 6, 14.5);
        cairo_line_to(cr, 9.5, 22.5);
        cairo_line_to(cr, 12.5, 21);
        cairo_line_to(cr, 9, 13.5);
        cairo_line_to(cr, 15, 13.5);
        cairo_close_path(cr);
        SetColor(cr, pal::kGoldLight);
        cairo_fill_preserve(cr);
        SetColor(cr, pal::kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    Sprite s;
    s.name = "CURSOR";
    // An anchor of -1 brings the tip drawn at (1.5, 1.5) onto the pointer position.
    StillAction(s, "NORMAL", arrow, -1, -1); // the arrow tip is the hot spot
    ctx.Write("data\\OC_CURSOR.spr", std::move(s));
}

void MainMenu(Context& ctx) {
    Collection c;
    c.gamePath = "data\\mainmenu.gan";
    std::string bg = Pic(ctx, "MainMenu.bmp", 640, 480, [](cairo_t* cr) {
        // Clear of the buttons and the player plate, the logo, the side panel, the dialogs that
        // open over the middle, and the dragon.
        MenuScene(cr, 0, 1001, "",
                  {{40, 84, 262, 460}, {320, 40, 592, 138}, {450, 166, 634, 340}, {168, 138, 472, 378}, {405, 335, 600, 470}});
        // The dragon at (500, 410) and the logo at (455, 100) fall inside the fourth and second
        // kept-clear boxes above.
        DrawDragonSide(cr, 500, 410, 1.5, 0);
        Logo(cr, 455, 100, 60);
        DrawText(cr, Face::SansBold, 14, 455, 128, "Guardian of the Lagoon Shrines", pal::kSubtitle, Align::Center, 1.2);
        // The player plate over the buttons: the scene writes "Player: <name>" into it.
        RoundRect(cr, 50.5, 92.5, 199, 21, 8);
        FillAndStroke(cr, pal::kWell, 0.6, pal::kGold, 0.7, 1);
    });
    MenuBgSprite(c, bg);
    Fades(ctx, c);
    StillSprite(c, "PLAYER_POS", ctx.pics.Transparent(190, 21), 55, 93);
    // The side panel (mode descriptions at 463, 185) is drawn by the scene under the menu only,
    // so the other dialogs never overlap it; with nothing to describe it shows a small scene.
    StillSprite(c, "DESC_PANEL", Pic(ctx, "DescPanel.tga", 180, 170, [](cairo_t* cr) {
        DrawPanel(cr, 0, 0, 180, 170, pal::kPanelDeep, 0.85);
    }), 452, 168);
    StillSprite(c, "DESC_IDLE", Pic(ctx, "DescIdle.tga", 180, 170, [](cairo_t* cr) {
        // A short chain rolling to its shrine, and the rule of the game under it.
        const int colours[6] = {0, 0, 1, 1, 1, 3};
        // Six marbles sit 22 px apart from x 30 to 140 and wobble around y 56 by 9·sin(0.9·i). For
        // example, i = 2 gives x 74 and y ≈ 64.8.
        for (int i = 0; i < 6; ++i) {
            const double x = 30 + i * 22, y = 56 + std::sin(i * 0.9) * 9;
            DrawColourMarble(cr, colours[i], x, y, 10);
        }
        // The dragon is turned half a circle about (90, 112). restore undoes the turn so the two
        // text lines below are upright.
        cairo_save(cr);
        cairo_translate(cr, 90, 112);
        cairo_rotate(cr, M_PI);
        DrawDragon(cr, 0, 0, 0.8, 1, false, 1.0, 0.3);
        cairo_restore(cr);
        // Both lines are fitted to 180 - 28 = 152 px starting from size 12.
        const double room = 180 - 2 * 14;
        DrawText(cr, Face::SansBold, FitFontSize(cr, Face::SansBold, 12, "Match three or more", room), 90, 26,
                 "Match three or more", pal::kGoldLight, Align::Center, 1.0);
        DrawText(cr, Face::SansBold, FitFontSize(cr, Face::SansBold, 12, "Pick a mode to begin", room), 90, 156,
                 "Pick a mode to begin", pal::kSubtitle, Align::Center, 1.0);
    }), 452, 168);

    // menu dialog
    const int mx = 40, my = 118, mw = 220, mh = 340;
    // DIALOG_EMPTY has the menu dialog's 220×340 size but no position; the position comes only
    // from DIALOG_MENU_POS.
    PosSprite(ctx, c, "DIALOG_MENU_POS", mx, my, mw, mh);
    StillSprite(c, "DIALOG_EMPTY", ctx.pics.Transparent(mw, mh));
    const char* prefixes[9] = {"BUTTON_STORY", "BUTTON_TIME", "BUTTON_SURVIAL", "BUTTON_HELP", "BUTTON_OPTION",
                               "BUTTON_HIGH_SCORE", "BUTTON_CHANGE", "BUTTON_CREDIT", "BUTTON_EXIT"};
    const char* labels[9] = {"STORY", "TIME ATTACK", "SURVIVAL", "HELP", "OPTION", "HIGH SCORE", "CHANGE PLAYER", "CREDIT", "EXIT"};
    // There are nine 200×32 buttons at y = 8 + 36·i, leaving 4 px gaps. The last, at i = 8, spans
    // y 296–328 inside the 340 px dialog. Their files run from Menu0_0.tga to Menu8_2.tga.
    for (int i = 0; i < 9; ++i)
        Buttons(ctx, c, prefixes[i], kNOC, std::string("Menu") + std::to_string(i) + "_", 10, 8 + i * 36, 200, 32, labels[i]);

    // continue dialog
    PosSprite(ctx, c, "DIALOG_CONTINUE_POS", 170, 150, 300, 180);
    StillSprite(c, "DIALOG_CONTINUE", DialogArt(ctx, "DialogContinue.tga", 300, 180, "Continue saved game?"));
    // The three 200 px buttons sit at x 50, centred in the 300 px dialog, and are 38 px apart. The
    // last ends at y 160 of 180.
    Buttons(ctx, c, "BUTTON_CONTINUE", kNOC, "Continue_", 50, 52, 200, 32, "CONTINUE");
    Buttons(ctx, c, "BUTTON_NEW", kNOC, "New_", 50, 90, 200, 32, "NEW GAME");
    Buttons(ctx, c, "BUTTON_CON_CANCEL", kNOC, "ConCancel_", 50, 128, 200, 32, "CANCEL");

    // option dialog: four toggles (unticked = dim, pressed and ticked = lit with a tick) and BACK
    PosSprite(ctx, c, "DIALOG_OPTION_POS", 170, 140, 300, 236);
    StillSprite(c, "DIALOG_OPTION", DialogArt(ctx, "DialogOption.tga", 300, 236, "OPTIONS"));
    // The line under the toggles where the scene explains the one under the pointer.
    StillSprite(c, "OPTION_HINT", ctx.pics.Transparent(272, 22), 14, 148);
    // The toggles are 125 px wide at x 20 and 155, which leaves a 10 px gap and 20 px margins in
    // the 300 px dialog.
    struct Toggle { const char* prefix; const char* label; int x, y; };
    const Toggle toggles[4] = {{"BUTTON_SOUND_ON", "SOUND ON", 20, 56}, {"BUTTON_SOUND_OFF", "SOUND OFF", 155, 56},
                               {"BUTTON_FLOAT", "FLOAT", 20, 106}, {"BUTTON_BUMP", "BUMP", 155, 106}};
    for (const Toggle& t : toggles) {
        for (int st = 0; st < 3; ++st) {
            // These are drawn by hand rather than through Buttons because each state also carries
            // a tick box. The file name comes from the prefix, as in BUTTON_SOUND_ON0.tga.
            std::string path = Pic(ctx, std::string(t.prefix) + std::to_string(st) + ".tga", 125, 36, [&](cairo_t* cr) {
                DrawButton(cr, 0, 0, 125, 36, "", st == 0 ? 0 : st == 1 ? 1 : 2, 14, st == 0 ? pal::kButtonOff : pal::kButton);
                // In the pressed state the box moves down 1.5 px, and the tick and label follow it
                // because both are placed from by.
                double by = st == 2 ? 11.5 : 10;
                RoundRect(cr, 9, by, 15, 15, 3);
                FillAndStroke(cr, pal::kTickBox, 1.0, pal::kGoldDim, 1.0, 1.2);
                // The tick is drawn in states 1 and 2. State 0 keeps an empty box and the dim
                // label colour.
                if (st != 0) {
                    cairo_move_to(cr, 11.5, by + 7.5);
                    cairo_line_to(cr, 15, by + 11.5);
                    cairo_line_to(cr, 21.5, by + 3);
                    SetColor(cr, pal::kGoldLight);
                    cairo_set_line_width(cr, 2.4);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke(cr);
                }
                // x 74 centres the label between the box's right edge (24) and the button's right
                // edge (125): (24 + 125) / 2 ≈ 74.
                DrawText(cr, Face::SansBold, 13, 74, by + 12.5, t.label, st == 0 ? pal::kLabelOff : pal::kLabelLit, Align::Center, 1.4, pal::kLabelOutline);
            });
            StillSprite(c, std::string(t.prefix) + kNOC[st], path, float(t.x), float(t.y));
        }
    }
    // BACK is 120 px wide at x 90, centred in 300 (90 + 120 + 90). It ends at y 216 of 236.
    Buttons(ctx, c, "BUTTON_BACK", kNOC, "OptBack_", 90, 182, 120, 34, "BACK");

    // exit confirmation
    PosSprite(ctx, c, "DIALOG_CONFIRM_POS", 190, 175, 260, 130);
    StillSprite(c, "DIALOG_CONFIRM", DialogArt(ctx, "DialogConfirm.tga", 260, 130, "Quit the game?"));
    // YES at 20 and NO at 140, both 100 px wide, leave 20 px at each side of the 260 px dialog.
    Buttons(ctx, c, "BUTTON_YES", kNOC, "Yes_", 20, 72, 100, 34, "YES");
    Buttons(ctx, c, "BUTTON_NO", kNOC, "No_", 140, 72, 100, 34, "NO");
    ctx.Write(std::move(c));
}

void SelectProfile(Context& ctx) {
    Collection c;
    c.gamePath = "data\\SelectProfile.gan";
    MenuBgSprite(c, Pic(ctx, "ProfileBg.bmp", 640, 480, [](cairo_t* cr) {
        // The kept-clear box is the list dialog (150, 95, 340×290) widened by about 4–5 px on each
        // side.
        MenuScene(cr, 1, 2002, "Who is playing?", {{146, 90, 494, 390}});
    }));
    Fades(ctx, c);
    // list dialog
    const int lw = 340, lh = 290;
    PosSprite(ctx, c, "LIST_POS", 150, 95, lw, lh);
    // One layout serves both states; only the panel and caption colours switch on disabled.
    // Because Pic caches by file name, the two variants must use different files.
    auto listArt = [&](const std::string& file, bool disabled) {
        return Pic(ctx, file, lw, lh, [&](cairo_t* cr) {
            DrawPanel(cr, 0, 0, lw, lh, disabled ? pal::kPanelOff : pal::kPanel);
            DrawText(cr, Face::SansBold, 18, lw / 2.0, 32, "Choose your player", disabled ? pal::kGreyText : pal::kCaption, Align::Center, 1.5);
            RoundRect(cr, 16, 44, 228, 100, 5);
            SetColor(cr, pal::kWell, 0.9);
            cairo_fill(cr);
        });
    };
    StillSprite(c, "LIST_DLG", listArt("ProfileList.tga", false));
    StillSprite(c, "LIST_DIS", listArt("ProfileListDisabled.tga", true));
    // The list area, 220×90 at (20, 49), sits inside the 228×100 well drawn at (16, 44).
    StillSprite(c, "LIST", ctx.pics.Transparent(220, 90), 20, 49); // six rows of 15 px
    // UP and DOWN sit right of the well, which ends at 244. At x 256 they end at 324, leaving 16
    // px of the 340 px dialog.
    Buttons(ctx, c, "BTN_UP", kNHP, "PUp_", 256, 46, 68, 44, "UP", 14);
    Buttons(ctx, c, "BTN_DOWN", kNHP, "PDown_", 256, 98, 68, 44, "DOWN", 14);
    // Three 96 px buttons at 16, 122 and 228 leave 10 px gaps and end at 324, the same edge as UP
    // and DOWN.
    Buttons(ctx, c, "BTN_ADD", kNHP, "PAdd_", 16, 158, 96, 32, "NEW", 14);
    Buttons(ctx, c, "BTN_EDIT", kNHP, "PEdit_", 122, 158, 96, 32, "RENAME", 14);
    Buttons(ctx, c, "BTN_DELETE", kNHP, "PDelete_", 228, 158, 96, 32, "DELETE", 14);
    Buttons(ctx, c, "BTN_ACCEPT", kNHP, "PAccept_", 40, 228, 120, 36, "PLAY");
    Buttons(ctx, c, "BTN_CANCEL", kNHP, "PCancel_", 180, 228, 120, 36, "CANCEL");
    // name entry (add and rename)
    PosSprite(ctx, c, "EDIT_POS", 170, 165, 300, 140);
    StillSprite(c, "EDIT_DLG", DialogArt(ctx, "ProfileEdit.tga", 300, 140, "Enter player name"));
    // The 240×26 box at x 30 is centred in the 300 px dialog (30 + 240 + 30).
    StillSprite(c, "EDITBOX", Pic(ctx, "ProfileEditBox.tga", 240, 26, [](cairo_t* cr) {
        RoundRect(cr, 0.5, 0.5, 239, 25, 5);
        FillAndStroke(cr, pal::kEditWell, 1.0, pal::kFieldRim, 1.0, 1);
    }), 30, 48);
    Buttons(ctx, c, "BTN_OK", kNHP, "POk_", 40, 90, 100, 34, "OK");
    Buttons(ctx, c, "BTN_CANCEL_EDIT", kNHP, "PCancelEdit_", 160, 90, 100, 34, "CANCEL");
    // confirmations and notices
    PosSprite(ctx, c, "CONFIRM_DEL_DLG_POS", 170, 170, 300, 130);
    StillSprite(c, "CONFIRM_DEL_DLG", DialogArt(ctx, "ProfileDelete.tga", 300, 130, "Delete this player?"));
    // These names repeat the main menu's yes/no sprites, but they live in another collection. The
    // files differ (PYes_, PNo_), so the Pic cache keeps their pictures apart.
    Buttons(ctx, c, "BUTTON_YES", kNOC, "PYes_", 40, 76, 100, 34, "YES");
    Buttons(ctx, c, "BUTTON_NO", kNOC, "PNo_", 160, 76, 100, 34, "NO");
    // The three notices share one place and size, 300×130 at (170, 170).
    PosSprite(ctx, c, "CANT_DEL_DLG_POS", 170, 170, 300, 130);
    StillSprite(c, "CANT_DEL_DLG", DialogArt(ctx, "ProfileCantDelete.tga", 300, 130, "Can't delete the last player"));
    PosSprite(ctx, c, "DUP_DLG_POS", 170, 170, 300, 130);
    StillSprite(c, "DUP_DLG", DialogArt(ctx, "ProfileDuplicate.tga", 300, 130, "This name already exists"));
    // A refused name: the scene writes the reason into "NAME_TEXT" in the GUI font.
    PosSprite(ctx, c, "NAME_DLG_POS", 170, 170, 300, 130);
    StillSprite(c, "NAME_DLG", DialogArt(ctx, "ProfileName.tga", 300, 130, "Name not accepted"));
    // The text area is 268 px wide at x 16, leaving 16 px at each side of the 300 px dialog.
    StillSprite(c, "NAME_TEXT", ctx.pics.Transparent(268, 24), 16, 45);
    // The POk1_ files keep these pictures apart from the edit dialog's POk_ ones in the cache.
    Buttons(ctx, c, "BTN_OK", kNHP1, "POk1_", 100, 76, 100, 34, "OK");
    ctx.Write(std::move(c));
}

void HighScores(Context& ctx) {
    Collection c;
    c.gamePath = "data\\high.gan";
    StillSprite(c, "BG1", Pic(ctx, "HighBg.bmp", 640, 480, [](cairo_t* cr) {
        MenuScene(cr, 5, 3003, "HIGH SCORES", {{126, 80, 586, 390}, {146, 396, 494, 454}});
    }));
    {
        Sprite& s = c.Add("HIGH_SCORE");
        // The frame is 380×300 at (130, 85). Its rank numbers are right-aligned at x 34 on
        // baselines 74 + 26·r, so rank 1 is at 74 and rank 8 at 256.
        StillAction(s, "POS", Pic(ctx, "HighFrame.tga", 380, 300, [](cairo_t* cr) {
            DrawPanel(cr, 0, 0, 380, 300);
            cairo_move_to(cr, 20, 46);
            cairo_line_to(cr, 360, 46);
            SetColor(cr, pal::kGold, 0.7);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            for (int r = 0; r < 8; ++r) {
                DrawText(cr, Face::SansBold, 12, 34, 74 + r * 26, std::to_string(r + 1) + ".", pal::kSoftLabel, Align::Right, 1.0);
            }
        }), 130, 85);
    }
    // name column and score column of every table: 8 rows of 26 px
    for (int m = 1; m <= 3; ++m) {
        Sprite& s = c.Add("SCORE_POS_MODE" + std::to_string(m));
        Action& a = s.Add("NORMAL");
        // The names column starts at x 172, just right of the ranks, which end at 130 + 34 = 164
        // on screen.
        a.Add("NAMES").Picture(0, ctx.pics.Transparent(170, 208)).At(0, 172, 145);
        a.Add("SCORES").Picture(0, ctx.pics.Transparent(120, 208)).At(0, 370, 145);
    }
    // The 340×50 strip at (150, 400) holds three 100 px buttons at 0, 120 and 240, with 20 px
    // gaps.
    PosSprite(ctx, c, "BUTTON_POS", 150, 400, 340, 50);
    StillSprite(c, "DIALOG_EMPTY", ctx.pics.Transparent(340, 50));
    Buttons(ctx, c, "BUTTON_UP", kNOC, "HUp_", 0, 6, 100, 38, "< PREV");
    Buttons(ctx, c, "BUTTON_BACK", kNOC, "HBack_", 120, 6, 100, 38, "BACK");
    Buttons(ctx, c, "BUTTON_DOWN", kNOC, "HDown_", 240, 6, 100, 38, "NEXT >");
    // This dialog takes its screen position on the sprite itself rather than from a _POS item.
    StillSprite(c, "EDIT_NAME_DLG", DialogArt(ctx, "HighEditName.tga", 300, 120, "Enter your name"), 170, 180);
    // The mark of the entry just made: a glowing bar behind its row and a tag beyond the frame.
    {
        Sprite& s = c.Add("NEW_ENTRY");
        Action& a = s.Add("NORMAL");
        Layer& bar = a.Add("BAR");
        bar.Picture(0, Pic(ctx, "HighNewBar.tga", 360, 24, [](cairo_t* cr) {
            RoundRect(cr, 1, 1, 358, 22, 7);
            FillAndStroke(cr, pal::kGoldLight, 0.22, pal::kGoldLight, 0.9, 1.5);
        }));
        bar.At(0, 0, 0);
        // The bar's alpha dips from 1 to 0.55 and back over 1.2 s, and the loop repeats the pulse.
        bar.Alpha(0, 1.0f).Alpha(0.6f, 0.55f).Alpha(1.2f, 1.0f);
        bar.alphaInterpolate = 1;
        bar.alphaLoop = 1;
        Layer& tag = a.Add("TAG");
        tag.Picture(0, Pic(ctx, "HighNewTag.tga", 52, 24, [](cairo_t* cr) {
            RoundRect(cr, 1, 2, 50, 20, 9);
            FillAndStroke(cr, pal::kStopBadge, 1.0, pal::kGoldLight, 1.0, 1.5);
            DrawText(cr, Face::SansBold, 12, 26, 16.5, "NEW", pal::kWhite, Align::Center, 1.0, pal::kComboOutline);
        }));
        // The tag sits 14 px past the bar's 360 px width.
        tag.At(0, 374, 0);
    }
    Fades(ctx, c);
    ctx.Write(std::move(c));
}

void HelpScreens(Context& ctx) {
    Collection c;
    c.gamePath = "data\\Help.gan";
    StillSprite(c, "BACKGROUD", Pic(ctx, "HelpBg.bmp", 640, 480, [](cairo_t* cr) {
        MenuScene(cr, 0, 4004, "HOW TO PLAY", {{26, 76, 614, 404}, {146, 410, 494, 468}});
        // The panel has the same place and size as the page pictures (30, 80, 580×320), so each
        // page's text lands on it.
        DrawPanel(cr, 30, 80, 580, 320, pal::kPanelDeep, 0.9);
    }));
    Sprite& pages = c.Add("BG_SHOOT");
    // page 1: aiming, firing, swapping, jumping, matching
    {
        Action& a = pages.Add("PAGE1");
        std::string text = Pic(ctx, "HelpPage1.tga", 580, 320, [](cairo_t* cr) {
            DrawText(cr, Face::SansBold, 18, 290, 30, "Aim, fire and match", pal::kGoldLight, Align::Center, 1.5);
            DrawLines(cr, Face::Sans, 14, 24, 64, 22,
                      "Move the mouse to turn Tobble; left click fires\n"
                      "the marble in Tobble's mouth.\n"
                      "Right click swaps it with the next marble.\n"
                      "Space (or right click on Tobble) jumps to the\n"
                      "next shrine pad, where a stage has more than one.\n"
                      "Three or more touching marbles of one colour\n"
                      "burst. Gaps with matching ends pull together\n"
                      "and can burst again. Stop the chains before\n"
                      "they reach the whirlpool at the end!",
                      pal::kBodyText, Align::Left, 1.0);
        });
        a.Add("TEXT").Picture(0, text).At(0, 30, 80);
        // demo: a marble flies from the dragon into a row of marbles, which then bursts
        std::string dragon = Pic(ctx, "HelpDragon.tga", 90, 90, [](cairo_t* cr) {
            cairo_translate(cr, 45, 45);
            cairo_rotate(cr, M_PI); // facing up towards the chain
            DrawDragon(cr, 0, 0, 1.0, 0, false, 1.0, 0.0);
        });
        // The dragon's 90 px picture at x 470 has its centre at 515. The 24 px shot at x 503 has
        // its centre at 515 too, so the shot leaves from the dragon's mouth line.
        a.Add("DRAGON").Picture(0, dragon).At(0, 470, 300);
        std::string shot = Pic(ctx, "HelpShot.tga", 24, 24, [](cairo_t* cr) { DrawColourMarble(cr, 0, 12, 12, 11.5); });
        Layer& s = a.Add("SHOT");
        // The shot climbs from y 300 to 140 in 1.2 s and then waits until 3.0 s, when the loop
        // restarts.
        s.Picture(0, shot).At(0, 503, 300).At(1.2f, 503, 140).At(3.0f, 503, 140);
        s.positionInterpolate = 1;
        s.positionLoop = 1;
        s.Alpha(0, 1.0f).Alpha(1.25f, 0.0f).Alpha(3.0f, 0.0f);
        s.alphaLoop = 1;
        // Only colour 0 appears twice, at x 454 and 478. With the colour-0 shot landing next to
        // them, that makes three.
        const int colours[6] = {2, 0, 0, 3, 1, 2};
        for (int i = 0; i < 6; ++i) {
            // The file name depends only on the colour, so equal colours share one cached picture.
            std::string m = Pic(ctx, "HelpMarble" + std::to_string(colours[i]) + ".tga", 24, 24,
                                [&](cairo_t* cr) { DrawColourMarble(cr, colours[i], 12, 12, 11.5); });
            Layer& l = a.Add("CHAIN");
            l.Picture(0, m).At(0, 430 + i * 24, 128);
            if (colours[i] == 0) { // the pair that bursts with the shot
                // The pair fades out from 1.2 s to 1.5 s, stays hidden until 2.6 s, and is back by
                // 3.0 s, in step with the shot's loop.
                l.Alpha(0, 1.0f).Alpha(1.2f, 1.0f).Alpha(1.5f, 0.0f).Alpha(2.6f, 0.0f).Alpha(3.0f, 1.0f);
                l.alphaInterpolate = 1;
                l.alphaLoop = 1;
            }
        }
    }
    // page 2: the power-up signs
    {
        Action& a = pages.Add("PAGE2");
        std::string text = Pic(ctx, "HelpPage2.tga", 580, 320, [](cairo_t* cr) {
            DrawText(cr, Face::SansBold, 18, 290, 30, "Shrine signs", pal::kGoldLight, Align::Center, 1.5);
            const char* lines[8] = {"Bomb: blows a hole around the hit", "Fire ball: burns every marble it touches",
                                    "Blast: bursts the marbles around it", "Stop: the chains hold still for a while",
                                    "Reverse: the chains roll back", "Rain: marbles of one colour wash away",
                                    "Lock on: shows where your shot will land", "Extra life: one more try"};
            // The eight rows are spaced 32 px apart, from y 62 to 286.
            for (int i = 0; i < 8; ++i) {
                double y = 62 + i * 32;
                // marble with the sign, as it appears in the chain
                if (i == 0 || i == 1) {
                    if (i == 0) {
                        DrawMarble(cr, 40, y, 12, pal::kMine);
                        cairo_rectangle(cr, 29, y - 1.5, 22, 3);
                        SetColor(cr, pal::kGold);
                        cairo_fill(cr);
                    } else {
                        DrawMarble(cr, 40, y, 12, pal::kMolten);
                    }
                } else {
                    DrawColourMarble(cr, i % 6, 40, y, 12);
                    const uint32_t rings[6] = {pal::kBlastRing, pal::kStopRing, pal::kReverseRing, pal::kRainRing, pal::kLockRing, pal::kLifeRing};
                    // Starting a new path stops cairo_arc from joining the ring to any current
                    // point that is still open.
                    cairo_new_path(cr);
                    cairo_arc(cr, 40, y, 13, 0, 2 * M_PI);
                    SetColor(cr, rings[i - 2]);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                }
                DrawText(cr, Face::Sans, 14, 66, y + 5, lines[i], pal::kBodyText, Align::Left, 1.0);
            }
        });
        Layer& l = a.Add("TEXT");
        l.Picture(0, text).At(0, 30, 80);
        std::string glow = Pic(ctx, "HelpGlow.tga", 40, 40, [](cairo_t* cr) {
            // The glow runs from half alpha at radius 2 to nothing at radius 20, filling the 40×40
            // picture.
            cairo_pattern_t* p = cairo_pattern_create_radial(20, 20, 2, 20, 20, 20);
            AddStop(p, 0, pal::kHelpGlow, 0.5);
            AddStop(p, 1, pal::kHelpGlow, 0.0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        });
        Layer& g = a.Add("GLOW"); // a glow that walks down the list of signs
        g.Picture(0, glow);
        // Each key is 0.6 s apart. The glow's centre lands on a sign marble: x 50 + 20 = 70 = 30 +
        // 40, and y for row 0 is 122 + 20 = 142 = 80 + 62.
        for (int i = 0; i < 8; ++i) g.At(i * 0.6f, 50, 80 + 62 + i * 32 - 20);
        // At 4.8 s, which is 8 × 0.6, the glow is back on the first row before the position loop
        // starts again.
        g.At(4.8f, 50, 80 + 62 - 20);
        g.positionLoop = 1;
    }
    // This strip matches the high-score strip's layout but sits 14 px lower, at y 414.
    PosSprite(ctx, c, "BUTTON_POS", 150, 414, 340, 50);
    StillSprite(c, "DIALOG_EMPTY", ctx.pics.Transparent(340, 50));
    Buttons(ctx, c, "BUTTON_UP", kNOC, "HelpUp_", 0, 6, 100, 38, "< PREV");
    // Back to the menu, or on into the game when the story opened the help: OK reads right for both.
    Buttons(ctx, c, "BUTTON_BACK", kNOC, "HelpBack_", 120, 6, 100, 38, "OK");
    Buttons(ctx, c, "BUTTON_DOWN", kNOC, "HelpDown_", 240, 6, 100, 38, "NEXT >");
    ctx.Write(std::move(c));
}

void Credits(Context& ctx) {
    Collection c;
    c.gamePath = "data\\Credit.gan";
    StillSprite(c, "BACKGROUND", Pic(ctx, "CreditBg.bmp", 640, 480, [](cairo_t* cr) {
        PaintLagoon(cr, 3, 5005, 640, 480, {{190, 20, 450, 76}, {104, 90, 536, 420}});
        cairo_rectangle(cr, 0, 0, 640, 480);
        SetColor(cr, pal::kCreditVeil, 0.45);
        cairo_fill(cr);
        DrawText(cr, Face::SerifBold, 30, 320, 60, "CREDITS", pal::kGoldLight, Align::Center, 2.5, pal::kTitleOutline);
        // The 420×320 panel at (110, 95) leaves a 10 px inset around the 400×300 RECT at (120,
        // 105).
        RoundRect(cr, 110, 95, 420, 320, 16);
        SetColor(cr, pal::kCreditPanel, 0.55);
        cairo_fill(cr);
    }));
    StillSprite(c, "RECT", ctx.pics.Transparent(400, 300), 120, 105);
    // bubbles drifting up at the sides
    Sprite& b = c.Add("BUBBLES");
    Action& a = b.Add("NORMAL");
    std::string bubble = Pic(ctx, "Bubble.tga", 16, 16, [](cairo_t* cr) {
        cairo_arc(cr, 8, 8, 6.5, 0, 2 * M_PI);
        SetColor(cr, pal::kBubble, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, 6, 6, 1.8, 0, 2 * M_PI);
        SetColor(cr, pal::kWhite, 0.9);
        cairo_fill(cr);
    });
    for (int i = 0; i < 6; ++i) {
        // Three bubbles sit on the left at x 40, 62 and 84, and three on the right at 540, 562 and
        // 584. Their periods run from 5.0 s to 8.5 s.
        float x = i < 3 ? 40.0f + i * 22 : 540.0f + (i - 3) * 22, period = 5.0f + i * 0.7f;
        Layer& l = a.Add("BUBBLE");
        // Each bubble starts at y 470 - 60·i and rises to -10 at a time scaled by its height. For
        // i = 0 that is 5.0·470/480 ≈ 4.90 s. It then jumps to 470 within 0.001 s and climbs back
        // to its start by the end of the period, so staggered bubbles stay out of step.
        l.Picture(0, bubble).At(0, x, 470 - i * 60.0f).At(period * (470 - i * 60.0f) / 480.0f, x + 6, -10).At(period * (470 - i * 60.0f) / 480.0f + 0.001f, x, 470).At(period, x, 470 - i * 60.0f);
        l.positionInterpolate = 1;
        l.positionLoop = 1;
    }
    ctx.Write(std::move(c));
}

void SelectStage(Context& ctx) {
    Collection c;
    c.gamePath = "data\\SelectStage.gan";
    // The buttons sit in the stage picture's caption band, which no track enters, so they never
    // hide a track or its shrine: menu and previous stage on the left, next stage and play on the
    // right, the stage's caption between them.
    struct Btn { const char* name; const char* label; int x, y, w, h; };
    // MENU covers 4–68, PREV 72–140, NEXT 500–568 and PLAY 572–636, all within y 4–30.
    const Btn btns[4] = {{"NEXT", "NEXT \u25B6", 500, 4, 68, 26}, {"BACK", "\u25C0 PREV", 72, 4, 68, 26},
                         {"MENU", "MENU", 4, 4, 64, 26}, {"SELECT", "PLAY", 572, 4, 64, 26}};
    Sprite& layout = c.Add("LAYOUT");
    Action& a = layout.Add("NORMAL");
    // The screen place of each button is held only by the LAYOUT layer of the same name.
    for (const Btn& b : btns) a.Add(b.name).Picture(0, ctx.pics.Transparent(b.w, b.h)).At(0, float(b.x), float(b.y));
    // The state sprites are authored at (0, 0), so they carry no offset of their own. Their files
    // are named like StageNEXT_0.tga.
    for (const Btn& b : btns)
        Buttons(ctx, c, b.name, kNHP, std::string("Stage") + b.name + "_", 0, 0, b.w, b.h, b.label, 13);
    Sprite& pointer = c.Add("POINTER"); // #13
    // The cursor picture is used when Cursor has already saved it; otherwise the path is empty.
    StillAction(pointer, "NORMAL", ctx.pics.Has(kDir + "Cursor.tga") ? kDir + "Cursor.tga" : "", -1, -1);
    ctx.Write(std::move(c));
}

} // namespace

void GenerateFrontEnd(Context& ctx) {
    Loading(ctx);
    Title(ctx);
    Cursor(ctx);
    MainMenu(ctx);
    SelectProfile(ctx);
    HighScores(ctx);
    HelpScreens(ctx);
    Credits(ctx);
    SelectStage(ctx);
}

} // namespace tb::datagen
