// Contact sheets for reviewing the generated art: every action of every sprite of every collection
// and sprite file, drawn at a few times over a checkerboard, and every stage background with its
// tracks sampled in a contrasting colour. Written as PNG files.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"

namespace tb::datagen {

namespace {

// Returns the highest index whose key time is at or before t, which for keys in time order is the
// key in force at t; it gives -1 for no keys or for t before the first key. When loop is set and
// the last key's time len is positive, t is first wrapped into [0, len): with keys at 0, 0.5 and
// 1.0 and t = 1.3, t becomes 0.3 and the result is 0.
template <typename K>
int KeyIndex(const std::vector<std::pair<float, K>>& keys, float t, int loop) {
    if (keys.empty()) return -1;
    float len = keys.back().first;
    if (loop && len > 0) t = t - len * std::floor(t / len);
    int idx = -1;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].first <= t) idx = int(i);
    return idx;
}

// A layer resolved at one moment: its picture, its offset in the action's own coordinates and an
// opacity that may still lie outside [0, 1].
struct Placed {
    const PictureInfo* pic;
    double x, y, alpha;
};

std::vector<Placed> Evaluate(const Action& a, const Pictures& pics, float t) {
    std::vector<Placed> out;
    // Layers are visited last to first, and callers paint the result in order, so earlier layers
    // end up on top of later ones.
    for (auto it = a.layers.rbegin(); it != a.layers.rend(); ++it) {
        const Layer& l = *it;
        int pi = KeyIndex(l.pics, t, l.pictureLoop), po = KeyIndex(l.pos, t, l.positionLoop);
        // A layer with no picture key or no position key in force at t contributes nothing.
        if (pi < 0 || po < 0) continue;
        double x = l.pos[po].second.first, y = l.pos[po].second.second;
        // Position moves linearly toward the next key only when the layer asks for it and a next
        // key exists; the fraction is capped at 1. Keys (0, (0,0)) and (1, (10,20)) at t = 0.25
        // give (2.5, 5).
        if (l.positionInterpolate && po + 1 < int(l.pos.size())) {
            float t0 = l.pos[po].first, t1 = l.pos[po + 1].first;
            // Two keys at the same time would divide by zero, so the earlier key's value is kept
            // as it is.
            if (t1 > t0) {
                double f = std::min(1.0, double(t - t0) / (t1 - t0));
                x += (l.pos[po + 1].second.first - x) * f;
                y += (l.pos[po + 1].second.second - y) * f;
            }
        }
        // Opacity defaults to fully opaque when the layer has no alpha keys; clamping to [0, 1]
        // happens where it is painted.
        double alpha = 1;
        int ai = KeyIndex(l.alpha, t, l.alphaLoop);
        if (ai >= 0) {
            alpha = l.alpha[ai].second;
            if (l.alphaInterpolate && ai + 1 < int(l.alpha.size())) {
                float t0 = l.alpha[ai].first, t1 = l.alpha[ai + 1].first;
                if (t1 > t0) alpha += (l.alpha[ai + 1].second - alpha) * std::min(1.0, double(t - t0) / (t1 - t0));
            }
        }
        // A picture path the store does not know drops the layer silently.
        const PictureInfo* info = pics.Find(l.pics[pi].second.path);
        if (info) out.push_back({info, x, y, alpha});
    }
    return out;
}

// Fills the rectangle with 8-unit tiles that alternate colour by the parity of column plus row;
// the last column and row are trimmed so nothing spills past w and h. With w = 20 the tiles start
// at 0, 8 and 16, and the last one is 4 wide.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
            SetColor(cr, (i + j) % 2 ? pal::kChecker : pal::kCheckerLight);
            cairo_fill(cr);
        }
}

// One cell: the action at time t, scaled to fit.
void Cell(cairo_t* cr, const Action& a, const Pictures& pics, float t, double cx, double cy, double cw, double ch) {
    Checker(cr, cx, cy, cw, ch);
    auto placed = Evaluate(a, pics, t);
    if (placed.empty()) return;
    // Sentinels far outside any picture offset, so the first placed picture sets the bounding box.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& p : placed) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.pic->w); y1 = std::max(y1, p.y + p.pic->h);
    }
    // Scale that fits the box inside the cell with 2 units spare on each side, never above 3x. A
    // 50x30 box in a 110x90 cell gives min(3, 106/50, 86/30) = 2.12. A box of zero width or height
    // divides to infinity, so the cap of 3 applies.
    double s = std::min({3.0, (cw - 4) / (x1 - x0), (ch - 4) / (y1 - y0)});
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cw, ch);
    cairo_clip(cr);
    // Transforms compose right to left: the box corner moves to the origin, is scaled, then is
    // centred in the cell. The clip above keeps oversized art inside its cell.
    cairo_translate(cr, cx + (cw - (x1 - x0) * s) / 2, cy + (ch - (y1 - y0) * s) / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -x0, -y0);
    for (auto& p : placed) {
        cairo_set_source_surface(cr, p.pic->copy, p.x, p.y);
        cairo_paint_with_alpha(cr, std::max(0.0, std::min(1.0, p.alpha)));
    }
    cairo_restore(cr);
}

// One grid entry. index is the sprite's position in the list passed to Sheet, not in any
// collection.
struct Item {
    size_t index;
    const Sprite* sprite;
    size_t action; // SIZE_MAX: a sprite without actions
};

void Page(const std::string& file, const std::string& title, const std::vector<Item>& items, const Pictures& pics, double cw,
          double ch, int perRow) {
    // Ceiling division: 31 items at 3 per row need 11 rows.
    int sheetRows = int((items.size() + perRow - 1) / perRow);
    // Each column holds three cells with 4-unit gaps plus 12 of spacing, and each row adds 18 for
    // the label. For 110x90 cells at 3 per row, colW = 354 and the page is 1072 wide.
    double rowH = ch + 18, colW = 3 * (cw + 4) + 12;
    int W = int(perRow * colW + 10), H = int(40 + sheetRows * rowH);
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    SetColor(cr, pal::kSheetBack);
    cairo_paint(cr);
    DrawText(cr, Face::SansBold, 16, 8, 22, title, pal::kWhite);
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        double x = 8 + (k % perRow) * colW, y = 34 + (k / perRow) * rowH;
        char label[160];
        const Sprite* s = it.sprite;
        if (it.action == SIZE_MAX) std::snprintf(label, sizeof label, "#%zu %s (no actions)", it.index, s->name.c_str());
        else std::snprintf(label, sizeof label, "#%zu %s  a%zu %s  %.2fs", it.index, s->name.c_str(), it.action,
                           s->actions[it.action].name.c_str(), double(s->actions[it.action].Duration()));
        DrawText(cr, Face::Sans, 10, x, y + 10, label, pal::kSheetLabel);
        // Sprites without actions get their label only, with no cells.
        if (it.action == SIZE_MAX) continue;
        const Action& a = s->actions[it.action];
        float d = a.Duration();
        // A zero-length action shows the same moment three times, because 0.92 of a duration of
        // zero would also be 0.
        float times[3] = {0.0f, d * 0.5f, d > 0 ? d * 0.92f : 0.0f};
        for (int j = 0; j < 3; ++j) Cell(cr, a, pics, times[j], x + j * (cw + 4), y + 14, cw, ch);
    }
    cairo_surface_write_to_png(c.surface(), file.c_str());
}

// Every action gets three cells: t = 0, half its duration, just before its end. Long sheets are
// split into pages.
int Sheet(const std::string& base, const std::string& title, const std::vector<const Sprite*>& sprites, const Pictures& pics,
          double cw, double ch) {
    std::vector<Item> items;
    for (size_t si = 0; si < sprites.size(); ++si) {
        const Sprite* s = sprites[si];
        // rfind with position 0 is a prefix test. Sprites marked not present are dropped, and so
        // are sprites with no actions whose names start with UNUSED. Other sprites without actions
        // still get a label-only entry.
        if (!s->present || (s->actions.empty() && s->name.rfind("UNUSED", 0) == 0)) continue;
        if (s->actions.empty()) items.push_back({si, s, SIZE_MAX});
        for (size_t ai = 0; ai < s->actions.size(); ++ai) items.push_back({si, s, ai});
    }
    // Large cells (320 wide for backgrounds) go 2 per row and 4 rows per page, 8 items in all;
    // small ones go 3 per row and 10 rows, 30 items in all.
    int perRow = cw >= 300 ? 2 : 3;
    size_t perPage = size_t(perRow) * (cw >= 300 ? 4 : 10);
    int pages = 0;
    // Files are numbered from 1 (base_1.png, base_2.png, and so on). An empty item list writes
    // nothing and returns 0 pages.
    for (size_t start = 0; start < items.size(); start += perPage, ++pages) {
        std::vector<Item> page(items.begin() + long(start), items.begin() + long(std::min(items.size(), start + perPage)));
        Page(base + "_" + std::to_string(pages + 1) + ".png", title + " (page " + std::to_string(pages + 1) + ")", page, pics, cw,
             ch, perRow);
    }
    return pages;
}

// Replaces every byte that is not alphanumeric with an underscore so a game path can serve as a
// file name, e.g. data\mainmenu.gan becomes data_mainmenu_gan. The unsigned char cast keeps bytes
// above 127 from reaching isalnum as negative values.
std::string SafeName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

// Draws action `a` of `s` at (x, y) and time t onto a screen-sized canvas.
void Put(cairo_t* cr, const Pictures& pics, const Sprite* s, size_t a, double x, double y, float t = 0) {
    // A null sprite or an action index out of range draws nothing, so callers pass Find results
    // straight in. The picture offsets are added to (x, y) at full size.
    if (!s || a >= s->actions.size()) return;
    for (auto& p : Evaluate(s->actions[a], pics, t)) {
        cairo_set_source_surface(cr, p.pic->copy, x + p.x, y + p.y);
        cairo_paint_with_alpha(cr, std::max(0.0, std::min(1.0, p.alpha)));
    }
}

// The first position key of layer l of action a. A default Pt is returned when the sprite, action,
// layer or key is missing, so a missing anchor lands at the origin instead of failing.
Pt LayerPos(const Sprite* s, size_t a = 0, size_t l = 0) {
    if (!s || a >= s->actions.size() || l >= s->actions[a].layers.size() || s->actions[a].layers[l].pos.empty()) return {};
    auto p = s->actions[a].layers[l].pos[0].second;
    return {p.first, p.second};
}

// Matches game paths after Upper on both sides; the first match wins, and nullptr means no
// collection has that path.
const Collection* FindCollection(const Context& ctx, const std::string& path) {
    for (const Collection& c : ctx.collections)
        if (Upper(c.gamePath) == Upper(path)) return &c;
    return nullptr;
}

// Screens composed the way the scenes place their art, to check layout at a glance.
int Screens(const Context& ctx, const std::string& folder) {
    Collection* menu = const_cast<Collection*>(FindCollection(ctx, "data\\mainmenu.gan"));
    Collection* prof = const_cast<Collection*>(FindCollection(ctx, "data\\SelectProfile.gan"));
    Collection* high = const_cast<Collection*>(FindCollection(ctx, "data\\high.gan"));
    Collection* help = const_cast<Collection*>(FindCollection(ctx, "data\\Help.gan"));
    Collection* sel = const_cast<Collection*>(FindCollection(ctx, "data\\SelectStage.gan"));
    Collection* bg = const_cast<Collection*>(FindCollection(ctx, "data\\ZaveroBG.gan"));
    Collection* play = const_cast<Collection*>(FindCollection(ctx, "Data\\Zerora.gan"));
    Collection* load = const_cast<Collection*>(FindCollection(ctx, "data\\Load.gan"));
    Collection* credit = const_cast<Collection*>(FindCollection(ctx, "data\\Credit.gan"));
    // Any one of the nine collections missing skips every screen, and no page is counted.
    if (!menu || !prof || !high || !help || !sel || !bg || !play || !load || !credit) return 0;
    const Pictures& pics = ctx.pics;
    // Draws a dialog: the position sprite's first layer gives the origin, then the optional frame
    // and each button name plus suffix are drawn there in order, all at action 0.
    auto dialog = [&](cairo_t* cr, Collection* c, const char* pos, const char* pic, std::vector<std::string> buttons, const char* suffix) {
        Pt p = LayerPos(c->Find(pos));
        if (pic) Put(cr, pics, c->Find(pic), 0, p.x, p.y);
        for (auto& b : buttons) Put(cr, pics, c->Find(b + suffix), 0, p.x, p.y);
    };
    std::vector<std::function<void(cairo_t*)>> screens = {
        [&](cairo_t* cr) {
            Put(cr, pics, menu->Find("MENU_BG"), 0, 0, 0);
            dialog(cr, menu, "DIALOG_MENU_POS", "DIALOG_EMPTY", {"BUTTON_TIME", "BUTTON_SURVIAL", "BUTTON_HELP", "BUTTON_OPTION",
                   "BUTTON_HIGH_SCORE", "BUTTON_CHANGE", "BUTTON_CREDIT", "BUTTON_EXIT"}, "_NORMAL");
            // Drawn after the normal buttons so this hovered button sits on top of them.
            dialog(cr, menu, "DIALOG_MENU_POS", nullptr, {"BUTTON_STORY"}, "_OVER");
            Put(cr, pics, menu->Find("DESC_PANEL"), 0, 0, 0);
            DrawLines(cr, Face::SansBold, 12, 463, 197, 17, "Help Tobble clear\nthe thirty lagoon\nstages and hear\nthe whole story.", pal::kDescWhite);
            DrawText(cr, Face::SansBold, 11, 150, 108, "Player: Mara", pal::kDescGold, Align::Center);
            // Guarded, since the second sprite file may not exist.
            Put(cr, pics, ctx.spriteFiles.size() > 1 ? &ctx.spriteFiles[1].second : nullptr, 0, 250, 140);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, menu->Find("MENU_BG"), 0, 0, 0);
            dialog(cr, menu, "DIALOG_OPTION_POS", "DIALOG_OPTION", {"BUTTON_SOUND_OFF", "BUTTON_FLOAT", "BUTTON_BACK"}, "_NORMAL");
            dialog(cr, menu, "DIALOG_OPTION_POS", nullptr, {"BUTTON_SOUND_ON", "BUTTON_BUMP"}, "_CLICK");
            Pt p = LayerPos(menu->Find("DIALOG_OPTION_POS")), h = LayerPos(menu->Find("OPTION_HINT"));
            DrawText(cr, Face::SansBold, 11, p.x + h.x + 136, p.y + h.y + 15, "BUMP: the lagoon water ripples in play.",
                     pal::kDescWhite, Align::Center);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, prof->Find("MENU_BG"), 0, 0, 0);
            dialog(cr, prof, "LIST_POS", "LIST_DLG", {"BTN_UP", "BTN_DOWN", "BTN_ADD", "BTN_EDIT", "BTN_DELETE", "BTN_ACCEPT", "BTN_CANCEL"}, "_N");
            Pt p = LayerPos(prof->Find("LIST_POS")), l = LayerPos(prof->Find("LIST"));
            DrawLines(cr, Face::Sans, 12, p.x + l.x + 4, p.y + l.y + 12, 15, "Mara\nJun\nTobble fan", pal::kFontGold);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, prof->Find("MENU_BG"), 0, 0, 0);
            dialog(cr, prof, "EDIT_POS", "EDIT_DLG", {"EDITBOX", "BTN_OK", "BTN_CANCEL_EDIT"}, "");
            dialog(cr, prof, "EDIT_POS", nullptr, {"BTN_OK", "BTN_CANCEL_EDIT"}, "_N");
        },
        [&](cairo_t* cr) {
            Put(cr, pics, high->Find("BG1"), 0, 0, 0);
            Put(cr, pics, high->Find("HIGH_SCORE"), 0, 0, 0);
            Sprite* cols = high->Find("SCORE_POS_MODE1");
            // Layer 0 of the first action anchors the name column and layer 1 the score column.
            Pt n = LayerPos(cols, 0, 0), sc = LayerPos(cols, 0, 1);
            DrawText(cr, Face::SansBold, 14, 320, 112, "STORY", pal::kFontGold, Align::Center);
            // Placed on row 3, 26 units per row, the row that gets the player's name below.
            Put(cr, pics, high->Find("NEW_ENTRY"), 0, 140, n.y + 3 * 26 - 4);
            for (int r = 0; r < 8; ++r) {
                DrawText(cr, Face::Sans, 12, n.x, n.y + 12 + r * 26, r == 3 ? "Mara" : "AAA", pal::kFontGold);
                // Scores fall by 100 per row, from 900 to 200.
                DrawText(cr, Face::Sans, 12, sc.x, sc.y + 12 + r * 26, std::to_string(900 - r * 100), pal::kFontGold);
            }
            dialog(cr, high, "BUTTON_POS", "DIALOG_EMPTY", {"BUTTON_UP", "BUTTON_BACK", "BUTTON_DOWN"}, "_NORMAL");
        },
        [&](cairo_t* cr) {
            Put(cr, pics, help->Find("BACKGROUD"), 0, 0, 0);
            // BG_SHOOT is drawn at t = 1.3 here, and its action 1 at t = 1.0 on the next screen,
            // so the two help pages show different moments.
            Put(cr, pics, help->Find("BG_SHOOT"), 0, 0, 0, 1.3f);
            dialog(cr, help, "BUTTON_POS", "DIALOG_EMPTY", {"BUTTON_BACK", "BUTTON_DOWN"}, "_NORMAL");
        },
        [&](cairo_t* cr) {
            Put(cr, pics, help->Find("BACKGROUD"), 0, 0, 0);
            Put(cr, pics, help->Find("BG_SHOOT"), 1, 0, 0, 1.0f);
            dialog(cr, help, "BUTTON_POS", "DIALOG_EMPTY", {"BUTTON_BACK", "BUTTON_UP"}, "_NORMAL");
        },
        [&](cairo_t* cr) {
            Put(cr, pics, &bg->sprites[11], 0, 0, 0);
            const char* names[4] = {"NEXT", "BACK", "MENU", "SELECT"};
            for (size_t k = 0; k < 4; ++k) {
                // The first sprite's first action holds one layer per button, in the order of
                // names.
                Pt p = LayerPos(&sel->sprites[0], 0, k);
                // SELECT gets the _H picture and the other three the _N picture.
                Put(cr, pics, sel->Find(std::string(names[k]) + (k == 3 ? "_H" : "_N")), 0, p.x, p.y);
            }
        },
        [&](cairo_t* cr) {
            // play: stage 1 background, marbles on the track, the dragon, frame and HUD
            const Stage& st = ctx.stages[0];
            Sprite* b = &bg->sprites[0];
            // Layers go last to first, as Evaluate orders them, and those named BUMP_ are left
            // out. Each layer is wrapped in a one-layer action so Evaluate can resolve it alone at
            // t = 0, then painted fully opaque.
            for (size_t l = b->actions[0].layers.size(); l-- > 0;) {
                if (b->actions[0].layers[l].name.rfind("BUMP_", 0) == 0) continue;
                Action one;
                one.layers.push_back(b->actions[0].layers[l]);
                for (auto& pl : Evaluate(one, pics, 0)) {
                    cairo_set_source_surface(cr, pl.pic->copy, pl.x, pl.y);
                    cairo_paint(cr);
                }
            }
            const TrackSamples& t = st.paths[0].track;
            // Thirty marbles 31 units apart along the track, starting a quarter of its Length in.
            // The colour action (i / 2) % 4 gives pairs of equal colour: 0, 0, 1, 1, 2, 2, 3, 3, 0
            // and so on.
            for (int i = 0; i < 30; ++i) {
                Pt p = t.At(t.Length() * 0.25f + i * 31.0f);
                Put(cr, pics, play->sprites.size() > 2 ? &play->sprites[2] : nullptr, 8, p.x, p.y);
                Put(cr, pics, &play->sprites[2], size_t((i / 2) % 4), p.x, p.y);
                if (i == 7) Put(cr, pics, &play->sprites[4], 2, p.x, p.y);
                if (i == 12) Put(cr, pics, &play->sprites[4], 1, p.x, p.y);
            }
            Pt s = st.shooters[0];
            cairo_save(cr);
            cairo_translate(cr, s.x, s.y);
            cairo_rotate(cr, M_PI * 1.2); // aim + 180 degrees
            Put(cr, pics, &play->sprites[0], 0, 0, 0);
            cairo_restore(cr);
            // Two pieces near the shooter: one 40 units out along (sin, −cos) of −0.2π and one 10
            // units the opposite way.
            Put(cr, pics, &play->sprites[2], 1, s.x + 40 * std::sin(-M_PI * 0.2), s.y - 40 * std::cos(-M_PI * 0.2));
            Put(cr, pics, &play->sprites[30], 3, s.x - 10 * std::sin(-M_PI * 0.2), s.y + 10 * std::cos(-M_PI * 0.2));
            Put(cr, pics, &play->sprites[27], 0, 0, 0);
            Put(cr, pics, &play->sprites[28], 0, 0, 0);
            const char* score = "012340";
            // Each score character minus '0' picks the digit's action. Sprite 26 is drawn one unit
            // up and left of sprite 24 for every digit.
            for (int i = 0; i < 6; ++i) {
                Put(cr, pics, &play->sprites[24], size_t(score[i] - '0'), 393 + i * 12, 8);
                Put(cr, pics, &play->sprites[26], size_t(score[i] - '0'), 392 + i * 12, 7);
            }
            Put(cr, pics, &play->sprites[18], 3, 96, 9);
            Put(cr, pics, &play->sprites[26], 3, 95, 8);
            Put(cr, pics, &play->sprites[24], 1, 328, 9);
            Put(cr, pics, &play->sprites[26], 1, 327, 8);
            Put(cr, pics, &play->sprites[24], 10, 340, 9);
            Put(cr, pics, &play->sprites[26], 10, 339, 8);
            Put(cr, pics, &play->sprites[24], 2, 352, 9);
            Put(cr, pics, &play->sprites[26], 2, 351, 8);
            Pt m = LayerPos(play->Find("MENU_POS"));
            Put(cr, pics, play->Find("BTN_MENU_N"), 0, m.x, m.y);
            Put(cr, pics, &play->sprites[22], 0, 0, 0, 1.0f);
            Put(cr, pics, &play->sprites[19], 0, 420, 200);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, &bg->sprites[20], 0, 0, 0);
            Put(cr, pics, &play->sprites[27], 0, 0, 0);
            Put(cr, pics, &play->sprites[21], 0, 0, 0, 1.0f);
            // The dialog origin comes from action 1 of CONFIRM_DLG_POS; the YES and NO offsets
            // come from layers 0 and 1 of its action 0 and are added to that origin.
            Pt d = LayerPos(play->Find("CONFIRM_DLG_POS"), 1, 0);
            Put(cr, pics, play->Find("CONFIRM_DLG"), 0, d.x, d.y);
            Pt y = LayerPos(play->Find("CONFIRM_DLG_POS"), 0, 0), n = LayerPos(play->Find("CONFIRM_DLG_POS"), 0, 1);
            Put(cr, pics, play->Find("BTN_YES_H"), 0, d.x + y.x, d.y + y.y);
            Put(cr, pics, play->Find("BTN_NO_N"), 0, d.x + n.x, d.y + n.y);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, &load->sprites[0], 0, 0, 0, 1.0f);
            // Only a 180x18 window of the bar picture shows. cairo_reset_clip also drops the
            // caller's 640x480 clip, and nothing else is drawn in this screen afterwards.
            cairo_rectangle(cr, 170, 404, 180, 18);
            cairo_clip(cr);
            const PictureInfo* bar = pics.Find("DATA\\Loading\\bar.tga");
            if (bar) { cairo_set_source_surface(cr, bar->copy, 170, 404); cairo_paint(cr); }
            cairo_reset_clip(cr);
        },
        [&](cairo_t* cr) {
            Put(cr, pics, &credit->sprites[0], 0, 0, 0);
            Put(cr, pics, credit->Find("BUBBLES"), 0, 0, 0, 2.0f);
            DrawText(cr, Face::SerifBold, 19, 320, 150, "PROGRAMMING", pal::kGoldLogo, Align::Center);
            DrawText(cr, Face::Sans, 15, 320, 178, "The Tobble Team", pal::kCreditText, Align::Center);
        },
    };
    int pages = 0;
    // Four screens per page in a 2x2 grid of 650x490 slots. Each slot is clipped to 640x480 and
    // cleared to black, and save/restore undoes each screen's transforms and clip.
    for (size_t i = 0; i < screens.size(); i += 4, ++pages) {
        Canvas c(2 * 650 + 10, 2 * 490 + 10);
        SetColor(c.cr(), pal::kSheetBack);
        cairo_paint(c.cr());
        for (size_t k = i; k < std::min(screens.size(), i + 4); ++k) {
            cairo_save(c.cr());
            cairo_translate(c.cr(), 10 + ((k - i) % 2) * 650, 10 + ((k - i) / 2) * 490);
            cairo_rectangle(c.cr(), 0, 0, 640, 480);
            cairo_clip(c.cr());
            SetColor(c.cr(), pal::kBlack);
            cairo_paint(c.cr());
            screens[k](c.cr());
            cairo_restore(c.cr());
        }
        cairo_surface_write_to_png(c.surface(), (folder + "/screens_" + std::to_string(pages + 1) + ".png").c_str());
    }
    return pages;
}

} // namespace

void RenderGallery(const Context& ctx, const std::string& folder) {
    // The output folder and any missing parents are created first.
    std::filesystem::create_directories(folder);
    int sheets = 0;
    for (const Collection& c : ctx.collections) {
        std::vector<const Sprite*> sprites;
        for (const Sprite& s : c.sprites) sprites.push_back(&s);
        // Collections whose game path contains ZaveroBG or Story get 320x240 cells; the rest get
        // 110x90.
        bool big = c.gamePath.find("ZaveroBG") != std::string::npos || c.gamePath.find("Story") != std::string::npos;
        sheets += Sheet(folder + "/" + SafeName(c.gamePath), c.gamePath, sprites, ctx.pics, big ? 320 : 110, big ? 240 : 90);
    }
    for (const auto& f : ctx.spriteFiles) {
        // Each sprite file is a one-sprite sheet with large cells.
        sheets += Sheet(folder + "/" + SafeName(f.first), f.first, {&f.second}, ctx.pics, 320, 240);
    }
    // Stages: background with every sampled track point, the shooter positions and clearance rings.
    for (int page = 0; page < 5; ++page) {
        Canvas c(3 * 330 + 10, 2 * 262 + 10);
        cairo_t* cr = c.cr();
        SetColor(cr, pal::kSheetBack);
        cairo_paint(cr);
        for (int k = 0; k < 6; ++k) {
            const Stage& st = ctx.stages[size_t(page * 6 + k)];
            double ox = 10 + (k % 3) * 330, oy = 10 + (k / 3) * 262;
            char path[64];
            std::snprintf(path, sizeof path, "Data\\Art\\Stages\\Stage%02d.bmp", st.number);
            const PictureInfo* bg = ctx.pics.Find(path);
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, 0.5, 0.5);
            if (bg) { cairo_set_source_surface(cr, bg->copy, 0, 0); cairo_paint(cr); }
            std::snprintf(path, sizeof path, "Data\\Art\\Stages\\Overlay%02d.tga", st.number);
            if (const PictureInfo* ov = ctx.pics.Find(path)) { cairo_set_source_surface(cr, ov->copy, 0, 0); cairo_paint(cr); }
            for (const StagePath& p : st.paths) {
                for (size_t i = 0; i < p.track.samples.size(); ++i) {
                    float d = p.track.cumulative[i];
                    bool tunnel = false, bridge = false;
                    // Ranges are half-open in cumulative distance; a sample in both a tunnel and a
                    // bridge is coloured as a tunnel.
                    for (auto& tn : p.tunnels) tunnel = tunnel || (d >= tn.first && d < tn.second);
                    for (auto& b : p.bridges) bridge = bridge || (d >= b.first && d < b.second);
                    cairo_new_path(cr);
                    cairo_arc(cr, p.track.samples[i].x, p.track.samples[i].y, 2.2, 0, 2 * M_PI);
                    SetColor(cr, tunnel ? pal::kTrackTunnel : bridge ? pal::kTrackBridge : pal::kTrackPlain);
                    cairo_fill(cr);
                }
            }
            for (const Pt& s : st.shooters) {
                cairo_new_path(cr);
                // An 80-unit ring around each shooter, in stage coordinates before the half scale.
                cairo_arc(cr, s.x, s.y, 80, 0, 2 * M_PI);
                SetColor(cr, pal::kWhite, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        char file[64];
        std::snprintf(file, sizeof file, "/stages_%d-%d.png", page * 6 + 1, page * 6 + 6);
        cairo_surface_write_to_png(c.surface(), (folder + file).c_str());
        ++sheets;
    }
    // The screen pages are added to the count of sheets reported below.
    sheets += Screens(ctx, folder);
    std::printf("gallery: %d sheets in %s\n", sheets, folder.c_str());
}

} // namespace tb::datagen
