// "UIK\Data\UIK_Alpha.gan": the GUI framework's default art. Every entry is a nine-piece frame
// (actions 0..8: four corners, four edges, centre; each piece offset so that it lies outside the
// rectangle it frames); check boxes add a check mark (a9) and a pressed mark (a10).
#include <cmath>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"

namespace tb::datagen {

namespace {

constexpr int kC = 5;   // corner and edge thickness
constexpr int kL = 64;  // edge length and centre size

struct FrameStyle {
    uint32_t fill;
    double fillAlpha;
    uint32_t border;
    uint32_t inner; // 1-px inner line
};

// Cuts a (kC + kL + kC) square frame into the nine pieces and adds them as actions 0..8.
void NinePiece(Context& ctx, Sprite& s, const std::string& folder, const FrameStyle& st) {
    const int N = kC + kL + kC;
    Canvas full(N, N);
    cairo_t* cr = full.cr();
    RoundRect(cr, 0.5, 0.5, N - 1, N - 1, 4);
    SetColor(cr, st.fill, st.fillAlpha);
    cairo_fill_preserve(cr);
    SetColor(cr, st.border);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2.5, 2.5, N - 5, N - 5);
    SetColor(cr, st.inner, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // a soft top sheen inside the top edge only (uniform along x, so edges tile cleanly)
    cairo_rectangle(cr, 3, 3, N - 6, 2);
    SetColor(cr, pal::kWhite, 0.12);
    cairo_fill(cr);

    struct Piece { int sx, sy, w, h, ox, oy; const char* name; };
    const Piece pieces[9] = {
        {0, 0, kC, kC, -kC, -kC, "TOP_LEFT"},          {kC + kL, 0, kC, kC, 0, -kC, "TOP_RIGHT"},
        {0, kC + kL, kC, kC, -kC, 0, "BOTTOM_LEFT"},   {kC + kL, kC + kL, kC, kC, 0, 0, "BOTTOM_RIGHT"},
        {0, kC, kC, kL, -kC, 0, "LEFT"},               {kC, 0, kL, kC, 0, -kC, "TOP"},
        {kC + kL, kC, kC, kL, 0, 0, "RIGHT"},          {kC, kC + kL, kL, kC, 0, 0, "BOTTOM"},
        {kC, kC, kL, kL, 0, 0, "CENTER"},
    };
    for (const Piece& p : pieces) {
        Canvas c(p.w, p.h);
        cairo_set_source_surface(c.cr(), full.surface(), -p.sx, -p.sy);
        cairo_paint(c.cr());
        std::string path = ctx.pics.Save(c, folder + s.name + "_" + p.name + ".tga");
        StillAction(s, p.name, path, float(p.ox), float(p.oy));
    }
}

void Mark(Context& ctx, Sprite& s, const std::string& folder, const char* name, bool pressed, bool disabled) {
    Canvas c(14, 14);
    cairo_t* cr = c.cr();
    if (pressed) {
        RoundRect(cr, 2, 2, 10, 10, 2);
        SetColor(cr, disabled ? pal::kUikMarkOff : pal::kFieldRim, 0.8);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 2.5, 7.5);
        cairo_line_to(cr, 5.5, 11);
        cairo_line_to(cr, 11.5, 2.5);
        SetColor(cr, disabled ? pal::kUikTickOff : pal::kGoldLight);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    std::string path = ctx.pics.Save(c, folder + s.name + "_" + name + ".tga");
    StillAction(s, name, path, -7, -7); // drawn at the box centre
}

} // namespace

void GenerateUik(Context& ctx) {
    const std::string folder = "UIK\\Data\\Art\\";
    Collection c;
    c.gamePath = "UIK\\Data\\UIK_Alpha.gan";
    struct Entry { const char* name; FrameStyle style; int marks; };
    const Entry entries[] = {
        {"BUTTON_001_N", {pal::kUikButton, 1.0, pal::kGoldDim, pal::kUikButtonInner}, 0},
        {"BUTTON_001_H", {pal::kUikButtonLit, 1.0, pal::kGoldLight, pal::kUikButtonLitInner}, 0},
        {"BUTTON_001_P", {pal::kUikButtonDown, 1.0, pal::kGoldLight, pal::kUikButtonDownInner}, 0},
        {"DIALOG_001", {pal::kUikDialog, 0.93, pal::kFieldRim, pal::kUikDialogInner}, 0},
        {"EDIT_001_N", {pal::kUikField, 1.0, pal::kUikFieldRim, pal::kUikFieldInner}, 0},
        {"EDIT_001_D", {pal::kUikOff, 1.0, pal::kUikOffRim, pal::kUikOffInner}, 0},
        {"CHECKBOX_001_N", {pal::kUikField, 1.0, pal::kUikFieldRim, pal::kUikFieldInner}, 1},
        {"CHECKBOX_001_D", {pal::kUikOff, 1.0, pal::kUikOffRim, pal::kUikOffInner}, 2},
        {"LIST_001_N", {pal::kUikList, 0.95, pal::kUikFieldRim, pal::kUikFieldInner}, 0},
        {"LIST_001_D", {pal::kUikOff, 0.95, pal::kUikOffRim, pal::kUikOffInner}, 0},
        {"SLIDEBAR_001_N", {pal::kUikSlide, 1.0, pal::kUikSlideRim, pal::kUikSlideInner}, 0},
        {"SLIDEBAR_001_D", {pal::kUikOff, 1.0, pal::kUikOffRim, pal::kUikOffInner}, 0},
    };
    for (const Entry& e : entries) {
        Sprite& s = c.Add(e.name);
        NinePiece(ctx, s, folder, e.style);
        if (e.marks) {
            Mark(ctx, s, folder, "CHECK", false, e.marks == 2);
            Mark(ctx, s, folder, "PRESSED", true, e.marks == 2);
        }
    }
    ctx.Write(std::move(c));
}

} // namespace tb::datagen
