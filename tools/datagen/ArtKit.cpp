/*
 * Draws the tool's artwork with cairo. Small helpers unpack packed 0xRRGGBB colours, blend them,
 * and build rounded rectangles and gradients; larger drawers use them for glass marbles with a
 * symbol for each colour, panels, buttons and a dragon seen from above or from the side. Fonts are
 * loaded once into a static table of FreeType faces, which SelectFace reads, and TextWidth
 * measures with whatever face the context already holds. Drawers that change the transform wrap
 * that work in cairo_save and cairo_restore, and those that change the fill rule set it back to
 * winding, so the caller's context keeps its state.
 */
#include "datagen/ArtKit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <vector>

namespace tb::datagen {

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Holds the FreeType library and one cairo font face for each font file; a font that does not open
// goes to Fail.
struct Faces {
    FT_Library lib = nullptr;
    cairo_font_face_t* faces[4] = {};
    Faces() {
        if (FT_Init_FreeType(&lib)) Fail("FreeType did not start");
        // SelectFace indexes this array with int(face), so the order of these files must match the
        // numbering of Face.
        const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"};
        for (int i = 0; i < 4; ++i) {
            FT_Face f;
            std::string path = std::string(kFontDir) + files[i];
            if (FT_New_Face(lib, path.c_str(), 0, &f)) Fail("cannot open font " + path);
            faces[i] = cairo_ft_font_face_create_for_ft_face(f, 0);
        }
    }
};

// A function-local static, so the fonts are loaded on the first text call, not at program start.
Faces& TheFaces() {
    static Faces f; // lives for the whole run of the tool
    return f;
}

} // namespace

void SetColor(cairo_t* cr, uint32_t rgb, double alpha) {
    // Each channel is shifted down and masked to 0..255, then scaled to 0..1; for example 0x336699
    // gives 0.2, 0.4, 0.6.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// The fill keeps the path (fill_preserve) so the stroke can follow the same outline; the stroke
// then clears it. Half of the line width falls outside the filled shape.
void FillAndStroke(cairo_t* cr, uint32_t fill, double fillAlpha, uint32_t line, double lineAlpha, double width) {
    SetColor(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    SetColor(cr, line, lineAlpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Blends each channel linearly from a (t = 0) to b (t = 1), rounds it and clamps it to 0..255. For
// example, Mix(0xFF0000, 0x000000, 0.5) gives red 127.5, which rounds to 128, so 0x800000.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        double x = ((a >> s) & 255) * (1 - t) + ((b >> s) & 255) * t;
        int v = int(std::lround(x));
        return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << s;
    };
    return ch(16) | ch(8) | ch(0);
}
uint32_t Lighten(uint32_t c, double t) { return Mix(c, pal::kWhite, t); }
uint32_t Darken(uint32_t c, double t) { return Mix(c, pal::kBlack, t); }

// Adds a gradient stop from a Tint, whose r, g and b fields are passed straight to cairo as they
// are.
void AddStop(cairo_pattern_t* pattern, double offset, const Tint& tint, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, tint.r, tint.g, tint.b, alpha);
}

// Adds a closed rounded rectangle as a new subpath, so no line joins it to an earlier current
// point. Four quarter arcs go clockwise from the top right. The corners only look right while r is
// at most half of w and of h; DrawPanel keeps r to a quarter of the shorter side.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Sets gray antialiasing and turns hinting off, so glyph outlines and advances scale smoothly with
// size and are not snapped to the pixel grid. The context keeps its own copy of the options, so
// the object is destroyed at once.
void SelectFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, TheFaces().faces[int(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Returns the pen advance rather than the ink box, so trailing spaces count. The width is measured
// with the face and size currently set on cr.
double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// Steps down from size by 0.5 until the text's advance fits within width, and stops at 6. Each try
// selects the face on cr, so the context keeps the last size that was tried. For example, a text
// 130 wide at size 13 and allowed 100 fits at 10, where it is 100 wide.
double FitFontSize(cairo_t* cr, Face face, double size, const std::string& text, double width) {
    for (; size > 6; size -= 0.5) {
        SelectFace(cr, face, size);
        if (TextWidth(cr, text) <= width) break;
    }
    return size;
}

void DrawText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text, uint32_t color,
              Align align, double outline, uint32_t outlineColor) {
    SelectFace(cr, face, size);
    double w = TextWidth(cr, text);
    // The anchor x is moved by the measured advance; for example, Center with a 40-wide text at x
    // = 100 starts the text at 80.
    if (align == Align::Center) x -= w / 2;
    else if (align == Align::Right) x -= w;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        SetColor(cr, outlineColor);
        // The stroke is twice the outline width because the fill drawn next covers the inner half;
        // the round join keeps sharp glyph corners free of spikes.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // stroke_preserve keeps the glyph path so that the fill can reuse it.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, color);
    cairo_fill(cr);
}

// Draws each newline-separated line step below the previous one, each aligned on its own.
void DrawLines(cairo_t* cr, Face face, double size, double x, double y, double step, const std::string& text,
               uint32_t color, Align align, double outline, uint32_t outlineColor) {
    size_t start = 0;
    int line = 0;
    // Using <= means an empty text still draws one empty line, and a trailing newline adds one
    // more. For example, "ab\ncd" draws "ab" at y and "cd" at y + step, then start reaches 6, past
    // the size of 5, and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        DrawText(cr, face, size, x, y + step * line, text.substr(start, end - start), color, align, outline, outlineColor);
        ++line;
        start = end + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Marbles

uint32_t MarbleColor(int colour) {
    static const uint32_t colours[8] = {pal::kRuby,   pal::kAmber, pal::kJade,  pal::kOcean,
                                        pal::kViolet, pal::kPearl, pal::kCoral, pal::kObsidian};
    // & 7 wraps any colour index into the eight entries, so 9 gives the same colour as 1.
    return colours[colour & 7];
}

const char* MarbleName(int colour) {
    static const char* names[8] = {"ruby (triangle)", "amber (star)", "jade (leaf)", "ocean (drop)",
                                   "violet (moon)", "pearl (ring)", "coral (square)", "obsidian (cross)"};
    return names[colour & 7];
}

// Builds the marble in four layers: a radial body whose light centre sits up and to the left, a
// rim glow that stays clear out to 80% of the radius, an elliptical highlight, and a 1 px outline.
void DrawMarble(cairo_t* cr, double cx, double cy, double r, uint32_t color) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    uint32_t c0 = Lighten(color, 0.45), c1 = color, c2 = Darken(color, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, ((c0 >> 16) & 255) / 255.0, ((c0 >> 8) & 255) / 255.0, (c0 & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.55, ((c1 >> 16) & 255) / 255.0, ((c1 >> 8) & 255) / 255.0, (c1 & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((c2 >> 16) & 255) / 255.0, ((c2 >> 8) & 255) / 255.0, (c2 & 255) / 255.0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // rim light from the lagoon below
    cairo_pattern_t* rim = cairo_pattern_create_radial(cx + r * 0.3, cy + r * 0.45, r * 0.2, cx, cy, r);
    AddStop(rim, 0, pal::kTintWhite, 0.0);
    AddStop(rim, 0.8, pal::kTintWhite, 0.0);
    AddStop(rim, 1, pal::kMarbleRimLight, 0.35);
    // The previous fill cleared the path, so this arc starts a fresh circle.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // specular highlight
    cairo_save(cr);
    // Scaling a unit circle in a saved context gives an ellipse of 0.42r by 0.26r; the restore
    // undoes the transform before the outline.
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.45);
    cairo_scale(cr, r * 0.42, r * 0.26);
    cairo_pattern_t* h = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(h, 0, pal::kTintWhite, 0.95);
    AddStop(h, 1, pal::kTintWhite, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, h);
    cairo_fill(cr);
    cairo_pattern_destroy(h);
    cairo_restore(cr);
    // thin dark outline so marbles separate on any background
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    SetColor(cr, Darken(color, 0.7), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Alternates between the outer radius ro and the inner radius ri for 2*points corners. Angles are
// measured from straight up, so with rot = 0 the first tip points up.
static void StarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rot + i * M_PI / points;
        double rr = (i % 2) ? ri : ro;
        double x = cx + std::sin(a) * rr, y = cy - std::cos(a) * rr;
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The symbol is sized from s = 0.48r. Even-odd filling cuts the inner circle out of the moon and
// the ring.
void DrawMarbleSymbol(cairo_t* cr, int colour, double cx, double cy, double r) {
    double s = r * 0.48;
    cairo_new_path(cr);
    switch (colour & 7) {
    case 0: // triangle
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx + s * 0.95, cy + s * 0.7);
        cairo_line_to(cr, cx - s * 0.95, cy + s * 0.7);
        cairo_close_path(cr);
        break;
    case 1: StarPath(cr, cx, cy + s * 0.08, s * 1.05, s * 0.45, 5, 0); break;
    case 2: // leaf: two arcs
        cairo_move_to(cr, cx, cy - s * 1.05);
        cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.4, cx + s * 0.7, cy + s * 0.6, cx, cy + s * 1.05);
        cairo_curve_to(cr, cx - s * 0.7, cy + s * 0.6, cx - s * 1.0, cy - s * 0.4, cx, cy - s * 1.05);
        cairo_close_path(cr);
        break;
    case 3: // water drop
        cairo_move_to(cr, cx, cy - s * 1.1);
        cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.85, cy - s * 0.1, cx + s * 0.85, cy + s * 0.35);
        cairo_arc(cr, cx, cy + s * 0.35, s * 0.85, 0, M_PI);
        cairo_curve_to(cr, cx - s * 0.85, cy - s * 0.1, cx - s * 0.3, cy - s * 0.5, cx, cy - s * 1.1);
        cairo_close_path(cr);
        break;
    case 4: // crescent moon
        cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + s * 0.45, cy - s * 0.2, s * 0.8, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        break;
    case 5: // ring
        cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, s * 0.5, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        break;
    case 6: // square, turned a little
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.0);
        cairo_rectangle(cr, -s * 0.78, -s * 0.78, s * 1.56, s * 1.56);
        cairo_restore(cr);
        break;
    default: // cross
        cairo_rectangle(cr, cx - s * 0.3, cy - s, s * 0.6, s * 2);
        cairo_rectangle(cr, cx - s, cy - s * 0.3, s * 2, s * 0.6);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    }
    uint32_t c = MarbleColor(colour);
    // Colours 1 and 5 get dark ink on a lighter outline; all the others get light ink on a darker
    // outline.
    bool light = colour == 1 || colour == 5;
    uint32_t ink = light ? Darken(c, 0.62) : Lighten(c, 0.82);
    // The path is copied because stroke uses it up. The outline is drawn first and the fill
    // second, so only the outer half of the r*0.12 stroke shows around the symbol.
    cairo_path_t* path = cairo_copy_path(cr);
    SetColor(cr, light ? Lighten(c, 0.6) : Darken(c, 0.6), 0.9);
    cairo_set_line_width(cr, r * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    SetColor(cr, ink, 1.0);
    cairo_fill(cr);
    // The fill rule is part of the context's state, so it is set back to winding for later
    // drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void DrawColourMarble(cairo_t* cr, int colour, double cx, double cy, double r) {
    DrawMarble(cr, cx, cy, r, MarbleColor(colour));
    // The symbol sits slightly low (0.05r), under the gloss added next.
    DrawMarbleSymbol(cr, colour, cx, cy + r * 0.05, r);
    // a second, smaller gloss over the symbol keeps the glassy look
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.5);
    cairo_scale(cr, r * 0.3, r * 0.16);
    // The path is built in the scaled space and the restore comes before the fill, so only the
    // ellipse's shape keeps the scale.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, pal::kWhite, 0.55);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------------
// Panels and buttons

static void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, double alpha) {
    // Sets a top-to-bottom gradient as the source without filling anything; the caller fills. The
    // pattern can be destroyed here because the context holds its own reference.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0, (top & 255) / 255.0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, ((bottom >> 16) & 255) / 255.0, ((bottom >> 8) & 255) / 255.0, (bottom & 255) / 255.0, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, uint32_t base, double alpha) {
    // For example, w = 200 and h = 40 give r = min(14, 10) = 10, the inner rim gets r 6, and the
    // shimmer strip is about 13 high.
    double r = std::min(14.0, std::min(w, h) / 4);
    RoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r);
    // The outer shape is filled with a gradient from a lighter top to a darker bottom, then the
    // same path gets a 3 px gold stroke.
    VerticalGradient(cr, y, y + h, Lighten(base, 0.18), Darken(base, 0.35), alpha);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, x + 5, y + 5, w - 10, h - 10, std::max(2.0, r - 4));
    SetColor(cr, pal::kPanelInnerRim, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // soft caustic shimmer near the top
    RoundRect(cr, x + 6, y + 6, w - 12, std::min(24.0, h / 3), std::max(2.0, r - 5));
    VerticalGradient(cr, y + 6, y + 30, pal::kWhite, pal::kWhite, 0.08);
    cairo_fill(cr);
}

void DrawButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label, int state,
                double fontSize, uint32_t base) {
    // State 2 moves the face and the label down by 1.5 and leaves out the shadow. States 1 and 2
    // blend base towards the glow colour, 1 lighter and 2 darker, and both get a lighter, thicker
    // border.
    double dy = state == 2 ? 1.5 : 0;
    uint32_t b = state == 0 ? base : state == 1 ? Lighten(Mix(base, pal::kButtonGlow, 0.5), 0.15) : Darken(Mix(base, pal::kButtonGlow, 0.4), 0.1);
    double r = std::min(h / 2 - 1, 11.0);
    if (state != 2) { // drop shadow
        RoundRect(cr, x + 2, y + 3, w - 4, h - 4, r);
        SetColor(cr, pal::kDropShadow, 0.45);
        cairo_fill(cr);
    }
    RoundRect(cr, x + 1.5, y + 1.5 + dy, w - 3, h - 4, r);
    VerticalGradient(cr, y, y + h, Lighten(b, 0.35), Darken(b, 0.3), 1.0);
    cairo_fill_preserve(cr);
    SetColor(cr, state == 0 ? pal::kGoldDim : pal::kGoldLight);
    cairo_set_line_width(cr, state == 0 ? 2 : 2.5);
    cairo_stroke(cr);
    // The upper half of the face gets a faint white gloss, dimmer in state 2.
    RoundRect(cr, x + 4, y + 3.5 + dy, w - 8, (h - 8) / 2, std::max(1.0, r - 3));
    SetColor(cr, pal::kWhite, state == 2 ? 0.08 : 0.18);
    cairo_fill(cr);
    if (!label.empty()) {
        uint32_t fg = state == 0 ? pal::kLabel : pal::kLabelLit;
        SelectFace(cr, Face::SansBold, fontSize);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // Puts the baseline so that the glyphs' vertical middle, (ascent - descent)/2, lines up
        // with the face's centre; for example, h = 30 and dy = 0 give y + 14 + (ascent -
        // descent)/2 - 1.
        double base_y = y + dy + (h - 2) / 2 + (fe.ascent - fe.descent) / 2 - 1;
        DrawText(cr, Face::SansBold, fontSize, x + w / 2, base_y, label, fg, Align::Center, 1.6, pal::kLabelOutline);
    }
}

// ---------------------------------------------------------------------------------------------
// The water dragon

static void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Builds the ellipse in a scaled space and then restores it, so the path stays and later
    // strokes keep an even width. The new subpath stops a line joining it to the current point.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Draws in a local frame with the body at the origin and the head towards +y, all scaled by scale.
// Parts are painted back to front, so the tail, legs and frills lie under the body. tailSwing
// moves the tail tip across: 0 puts it at x = 0 and 1 puts it at x = 12. breathe scales only the
// body ellipse.
void DrawDragon(cairo_t* cr, double cx, double cy, double scale, int mood, bool blink, double breathe, double tailSwing) {
    // Mood 3 swaps in the other body colour, lowers the pupils and turns the mouth down; mood 2
    // draws arcs for eyes; mood 1 opens the mouth, shows a tongue and leaves out the nostrils.
    const uint32_t body = mood == 3 ? pal::kDragonSad : pal::kDragonBody, belly = pal::kDragonBelly, fin = pal::kDragonFin, dark = pal::kDragonDark;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // tail: curls up (away from the mouth)
    cairo_new_path(cr);
    cairo_move_to(cr, -7, -10);
    cairo_curve_to(cr, -9, -22, 10 * tailSwing - 4, -28, 12 * tailSwing, -34);
    cairo_curve_to(cr, 14 * tailSwing + 3, -30, 8, -20, 7, -10);
    cairo_close_path(cr);
    SetColor(cr, body);
    cairo_fill_preserve(cr);
    SetColor(cr, dark, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // tail fin
    cairo_new_path(cr);
    cairo_move_to(cr, 12 * tailSwing, -33);
    cairo_line_to(cr, 12 * tailSwing - 7, -36);
    cairo_line_to(cr, 12 * tailSwing + 1, -31);
    cairo_line_to(cr, 12 * tailSwing + 7, -36);
    cairo_close_path(cr);
    SetColor(cr, fin);
    cairo_fill(cr);
    // legs
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
            double ly = k == 0 ? 8 : -6;
            Ellipse(cr, side * 15, ly, 5, 4);
            SetColor(cr, Darken(body, 0.15));
            cairo_fill_preserve(cr);
            SetColor(cr, dark, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // side fins (ear-like frills by the head)
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 10, 14);
        cairo_line_to(cr, side * 24, 8);
        cairo_line_to(cr, side * 20, 14);
        cairo_line_to(cr, side * 25, 18);
        cairo_line_to(cr, side * 11, 21);
        cairo_close_path(cr);
        SetColor(cr, fin);
        cairo_fill_preserve(cr);
        SetColor(cr, dark, 0.7);
        cairo_stroke(cr);
    }
    // body
    double b = breathe;
    Ellipse(cr, 0, 0, 14 * b, 17 * b);
    cairo_pattern_t* p = cairo_pattern_create_radial(-4, -6, 2, 0, 0, 18);
    cairo_pattern_add_color_stop_rgb(p, 0, ((Lighten(body, 0.35) >> 16) & 255) / 255.0, ((Lighten(body, 0.35) >> 8) & 255) / 255.0, (Lighten(body, 0.35) & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((Darken(body, 0.3) >> 16) & 255) / 255.0, ((Darken(body, 0.3) >> 8) & 255) / 255.0, (Darken(body, 0.3) & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // back ridge of little fins along the spine
    for (int i = 0; i < 4; ++i) {
        double y = -12 + i * 6;
        cairo_new_path(cr);
        cairo_move_to(cr, -2.5, y + 2);
        cairo_line_to(cr, 0, y - 2.5);
        cairo_line_to(cr, 2.5, y + 2);
        cairo_close_path(cr);
        SetColor(cr, fin);
        cairo_fill(cr);
    }
    // head (towards +y)
    Ellipse(cr, 0, 20, 12, 11);
    SetColor(cr, body);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // snout
    Ellipse(cr, 0, 28, 8, 6);
    SetColor(cr, belly);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // horns pointing back
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 6, 13);
        cairo_line_to(cr, side * 9, 4);
        cairo_line_to(cr, side * 9.5, 14);
        cairo_close_path(cr);
        SetColor(cr, pal::kHorn);
        cairo_fill_preserve(cr);
        SetColor(cr, dark, 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // eyes
    for (int side = -1; side <= 1; side += 2) {
        double ex = side * 6.5, ey = 21;
        if (blink || mood == 2) {
            cairo_new_path(cr);
            // Mood 2 takes priority over blink and draws a curved arc; a blink alone draws a flat
            // line.
            if (mood == 2) cairo_arc(cr, ex, ey + 1.5, 3, M_PI * 1.1, M_PI * 1.9);
            else { cairo_move_to(cr, ex - 3, ey); cairo_line_to(cr, ex + 3, ey); }
            SetColor(cr, dark);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        } else {
            Ellipse(cr, ex, ey, 3.6, 3.6);
            SetColor(cr, pal::kEyeWhite);
            cairo_fill_preserve(cr);
            SetColor(cr, dark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            Ellipse(cr, ex, ey + (mood == 3 ? 1.2 : 0.6), 1.6, 2.2);
            SetColor(cr, pal::kPupil);
            cairo_fill(cr);
            Ellipse(cr, ex - 0.8, ey - 1, 0.7, 0.7);
            SetColor(cr, pal::kWhite);
            cairo_fill(cr);
        }
    }
    // mouth
    if (mood == 1) {
        Ellipse(cr, 0, 31, 5, 3.5);
        SetColor(cr, pal::kDragonMouth);
        cairo_fill(cr);
        Ellipse(cr, 0, 32, 3, 2);
        SetColor(cr, pal::kDragonTongue);
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        // arc_negative draws the curve the other way from the arc in the else branch, giving a
        // downturned mouth instead of a smile.
        if (mood == 3) cairo_arc_negative(cr, 0, 34, 3.5, -0.3, -M_PI + 0.3);
        else cairo_arc(cr, 0, 29.5, 3.5, 0.3, M_PI - 0.3);
        SetColor(cr, dark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // nostrils
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, side * 2.5, 27, 0.8, 0.8);
            SetColor(cr, dark);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// A side view in a local frame with the head to the right, scaled by s. Mood 2 shows a curved
// closed eye, and mood 3 lowers the pupil and swaps the mouth curve; every other mood, 1 included,
// draws the same face.
void DrawDragonSide(cairo_t* cr, double x, double y, double s, int mood) {
    const uint32_t body = pal::kDragonBody, fin = pal::kDragonFin, dark = pal::kDragonDark, belly = pal::kDragonBellySide;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // serpentine body
    cairo_new_path(cr);
    cairo_move_to(cr, -60, 10);
    cairo_curve_to(cr, -45, -15, -25, 25, -5, 5);
    cairo_curve_to(cr, 10, -10, 20, -5, 28, -18);
    cairo_line_to(cr, 38, -12);
    cairo_curve_to(cr, 28, 8, 14, 12, 0, 20);
    cairo_curve_to(cr, -20, 35, -42, 8, -58, 18);
    cairo_close_path(cr);
    SetColor(cr, body);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // belly stripe
    cairo_new_path(cr);
    // This belly stripe is an open path that is only stroked, so it is never closed.
    cairo_move_to(cr, -50, 16);
    cairo_curve_to(cr, -30, 26, -15, 22, 0, 15);
    cairo_curve_to(cr, 12, 9, 22, 4, 30, -8);
    SetColor(cr, belly);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // back fins
    for (int i = 0; i < 5; ++i) {
        double fx = -48 + i * 14, fy = i % 2 ? 2 : -4;
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 5, fy + 2);
        cairo_line_to(cr, fx, fy - 9);
        cairo_line_to(cr, fx + 5, fy + 2);
        cairo_close_path(cr);
        SetColor(cr, fin);
        cairo_fill(cr);
    }
    // head
    Ellipse(cr, 42, -24, 15, 12);
    SetColor(cr, body);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Ellipse(cr, 55, -20, 9, 6);
    SetColor(cr, belly);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // horn and frill
    cairo_new_path(cr);
    cairo_move_to(cr, 34, -32);
    cairo_line_to(cr, 26, -46);
    cairo_line_to(cr, 40, -35);
    cairo_close_path(cr);
    SetColor(cr, pal::kHorn);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, -22);
    cairo_line_to(cr, 18, -30);
    cairo_line_to(cr, 22, -20);
    cairo_line_to(cr, 16, -14);
    cairo_close_path(cr);
    SetColor(cr, fin);
    cairo_fill(cr);
    // eye
    if (mood == 2) {
        cairo_new_path(cr);
        cairo_arc(cr, 45, -25, 3.5, M_PI * 1.1, M_PI * 1.9);
        SetColor(cr, dark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        Ellipse(cr, 45, -27, 4, 4);
        SetColor(cr, pal::kEyeWhite);
        cairo_fill(cr);
        Ellipse(cr, 46, -27 + (mood == 3 ? 1 : 0), 1.8, 2.5);
        SetColor(cr, pal::kPupil);
        cairo_fill(cr);
    }
    // mouth line
    cairo_new_path(cr);
    if (mood == 3) { cairo_move_to(cr, 50, -15); cairo_curve_to(cr, 55, -18, 58, -17, 62, -15); }
    else { cairo_move_to(cr, 50, -16); cairo_curve_to(cr, 55, -13, 58, -14, 62, -17); }
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace tb::datagen
