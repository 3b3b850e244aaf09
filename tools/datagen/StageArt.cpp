/*
 * Paints the stage art with cairo: lagoon water, randomly scattered scenery, the track channels
 * with a spring at each start and a shrine at each end, shooter pads, and tunnel and bridge
 * overlays. DrawStageBackground drives it. It paints a 640×480 base and saves it through ctx.pics.
 * Only when some path has tunnels or bridges does it paint a second overlay canvas. It saves the
 * shared water mask once and returns a sprite whose "NORMAL" action stacks the overlay, mask and
 * base layers. All random scenery draws from one Rng per picture, so the order of the drawing
 * calls decides which numbers each piece gets.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "datagen/ArtKit.h"
#include "datagen/World.h"

namespace tb::datagen {

namespace {

// Builds a fresh path for an ellipse by scaling a unit circle. cairo keeps the path in device
// space, so the ellipse survives the restore, while the restored matrix leaves later line widths
// unscaled. Callers fill or stroke the path afterwards.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Draws a translucent black copy offset by (3, 4) as a shadow. Then it draws the rock, turned by a
// random angle, with a radial gradient from a lightened colour near the upper left to a darkened
// one at the rim. It uses one random number.
void Rock(cairo_t* cr, double x, double y, double r, uint32_t c, Rng& rng) {
    Ellipse(cr, x + 3, y + 4, r * 1.1, r * 0.8);
    SetColor(cr, pal::kBlack, 0.25);
    cairo_fill(cr);
    double rot = rng.Range(-0.6, 0.6);
    Ellipse(cr, x, y, r * 1.1, r * 0.8, rot);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.2);
    uint32_t a = Lighten(c, 0.3), b = Darken(c, 0.4);
    // Splits 0xRRGGBB into 0..1 channels, e.g. 0x336699 gives 0.2, 0.4, 0.6. Any bits above the
    // low 24 are ignored.
    cairo_pattern_add_color_stop_rgb(p, 0, ((a >> 16) & 255) / 255.0, ((a >> 8) & 255) / 255.0, (a & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((b >> 16) & 255) / 255.0, ((b >> 8) & 255) / 255.0, (b & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws 4 plus the truncated Unit()*4 stalks, which is 4 to 7 while Unit stays below 1. Each stalk
// is a Bézier rising a random 60–100% of h from the foot at y, with its tip pushed sideways by up
// to 10 px.
void Reeds(cairo_t* cr, double x, double y, double h, const World& w, Rng& rng) {
    int n = 4 + int(rng.Unit() * 4);
    for (int i = 0; i < n; ++i) {
        double bx = x + rng.Range(-8, 8), bend = rng.Range(-10, 10), hh = h * rng.Range(0.6, 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, bx, y);
        cairo_curve_to(cr, bx, y - hh * 0.5, bx + bend * 0.5, y - hh * 0.8, bx + bend, y - hh);
        SetColor(cr, i % 2 ? w.plant : w.plantLight);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Stalks 0, 3 and 6 get a cattail at their tip.
        if (i % 3 == 0) {
            Ellipse(cr, bx + bend, y - hh, 2.5, 6, 0.2);
            SetColor(cr, pal::kCattail);
            cairo_fill(cr);
        }
    }
}

// Draws a pad with a notch. The arc starts from the centre point and spans all but 0.4 rad, so
// closing the path leaves a wedge cut out. Five veins 1.1 rad apart are stroked together, and
// about 30% of pads get a six-petal blossom.
void LilyPad(cairo_t* cr, double x, double y, double r, const World& w, Rng& rng) {
    double a = rng.Range(0, 2 * M_PI);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r, a + 0.35, a + 2 * M_PI - 0.05);
    cairo_close_path(cr);
    SetColor(cr, Darken(w.plant, 0.1));
    cairo_fill_preserve(cr);
    SetColor(cr, Darken(w.plant, 0.45));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double b = a + 0.6 + i * 1.1;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(b) * r * 0.8, y + std::sin(b) * r * 0.8);
    }
    SetColor(cr, w.plantLight, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (rng.Unit() < 0.3) { // a small blossom
        for (int i = 0; i < 6; ++i) {
            double b = i * M_PI / 3;
            Ellipse(cr, x + std::cos(b) * 4, y + std::sin(b) * 4, 4, 2.2, b);
            SetColor(cr, pal::kBlossom);
            cairo_fill(cr);
        }
        Ellipse(cr, x, y, 2.5, 2.5);
        SetColor(cr, pal::kBlossomHeart);
        cairo_fill(cr);
    }
}

void Coral(cairo_t* cr, double x, double y, double h, const World& w, Rng& rng) {
    std::function<void(double, double, double, double, int)> branch = [&](double bx, double by, double ang, double len, int depth) {
        double ex = bx + std::sin(ang) * len, ey = by - std::cos(ang) * len;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, ex, ey);
        SetColor(cr, depth % 2 ? w.plant : w.plantLight);
        cairo_set_line_width(cr, 1.5 + depth * 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        if (depth > 0) {
            branch(ex, ey, ang - rng.Range(0.3, 0.6), len * 0.7, depth - 1);
            branch(ex, ey, ang + rng.Range(0.3, 0.6), len * 0.7, depth - 1);
        }
    };
    branch(x, y, rng.Range(-0.2, 0.2), h * 0.4, 3);
}

// Draws 70 faint S-shaped streaks in the world's glow colour at random places, with alpha
// 0.05–0.14. It uses five random numbers per streak, which shifts every number the later Scatter
// gets.
void Caustics(cairo_t* cr, const World& w, Rng& rng, int width, int height) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        double x = rng.Range(0, width), y = rng.Range(0, height), len = rng.Range(20, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - rng.Range(4, 10), x + len * 0.7, y + rng.Range(4, 10), x + len, y);
        SetColor(cr, w.glow, rng.Range(0.05, 0.14));
        cairo_set_line_width(cr, rng.Range(1.0, 2.5));
        cairo_stroke(cr);
    }
}

// Fills a vertical gradient from deep at the top to shallow at the bottom. Over it goes a vignette
// centred at (0.5w, 0.55h) that fades from a 12% white tint to an 18% black tint at radius 0.6w.
void PaintWater(cairo_t* cr, const World& w, int width, int height) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(p, 0, ((w.deep >> 16) & 255) / 255.0, ((w.deep >> 8) & 255) / 255.0, (w.deep & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((w.shallow >> 16) & 255) / 255.0, ((w.shallow >> 8) & 255) / 255.0, (w.shallow & 255) / 255.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_pattern_t* g = cairo_pattern_create_radial(width * 0.5, height * 0.55, 20, width * 0.5, height * 0.55, width * 0.6);
    AddStop(g, 0, pal::kTintWhite, 0.12);
    AddStop(g, 1, pal::kTintBlack, 0.18);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Whether a circle of scenery (centre and radius) may be painted there.
using FreeTest = std::function<bool(double x, double y, double r)>;

// Scenery pieces scattered at random, each kept whole on the picture, clear of everything the free
// test protects and of the pieces already painted. A piece's circle covers all it paints: reeds and
// coral grow upwards from their foot, so their circle sits above it.
void Scatter(cairo_t* cr, int world, Rng& rng, int width, int height, const FreeTest& free, int count) {
    // Worlds 1 and 4 grow coral where other worlds grow reeds.
    const World& w = pal::kWorlds[world];
    const bool coral = world == 1 || world == 4;
    struct Piece {
        double x, y, r;
    };
    std::vector<Piece> placed;
    // Allows twelve tries per wanted piece and stops once count pieces are placed. Crowded
    // pictures get fewer pieces: with count 34 it makes at most 408 tries.
    for (int i = 0; i < count * 12 && int(placed.size()) < count; ++i) {
        const double x = rng.Range(20, width - 20), y = rng.Range(50, height - 15), r = rng.Range(10, 24);
        const int kind = int(rng.Unit() * 3);
        // The rock ellipse reaches 1.1r, and its shadow shifts it by hypot(3, 4) = 5 px.
        Piece p{x, y, r * 1.1 + 5};                             // a rock and its shadow
        // The circles are matched to what is drawn. Coral rises about 2.2r from its foot at y + r,
        // so the circle centred 0.1r up with radius 1.4r spans y − 1.5r to y + 1.3r. Reeds rise
        // from y + 0.5r up to y − 1.7r, with tips up to 10 px aside.
        if (kind == 1 && coral) p = Piece{x, y - r * 0.1, r * 1.4}; // coral branches above its foot
        else if (kind == 1) p = Piece{x, y - r * 0.6, r * 1.15 + 10}; // reeds bend up to 10 px aside
        else if (kind == 2) p = Piece{x, y, r * 0.9 + 2};          // a lily pad
        // Keeps every piece at least 2 px inside the picture.
        if (p.x - p.r < 2 || p.x + p.r > width - 2 || p.y - p.r < 2 || p.y + p.r > height - 2) continue;
        // An empty free test checks nothing beyond the edges and the spacing.
        if (free && !free(p.x, p.y, p.r)) continue;
        bool apart = true;
        // Pieces keep a 4 px gap between their circles.
        for (const Piece& q : placed) apart = apart && std::hypot(p.x - q.x, p.y - q.y) >= p.r + q.r + 4;
        if (!apart) continue;
        placed.push_back(p);
        // Painting uses the drawn position and size, not the covering circle. Each painter uses
        // more random numbers, so a rejected try changes nothing later but a placed piece does.
        if (kind == 0) Rock(cr, x, y, r, w.rock, rng);
        else if (kind == 1 && coral) Coral(cr, x, y + r, r * 2.2, w, rng);
        else if (kind == 1) Reeds(cr, x, y + r * 0.5, r * 2.2, w, rng);
        else LilyPad(cr, x, y, r * 0.9, w, rng);
    }
}

// Builds, without stroking, a polyline through the samples whose cumulative distance lies in
// [from, to]. It relies on cumulative having one entry per sample. When no sample falls in the
// range, the path stays empty.
void StrokeTrack(cairo_t* cr, const TrackSamples& t, float from, float to) {
    cairo_new_path(cr);
    bool first = true;
    for (size_t i = 0; i < t.samples.size(); ++i) {
        if (t.cumulative[i] < from || t.cumulative[i] > to) continue;
        if (first) cairo_move_to(cr, t.samples[i].x, t.samples[i].y);
        else cairo_line_to(cr, t.samples[i].x, t.samples[i].y);
        first = false;
    }
}

// One layer of a track drawn as stacked strokes: the track's line in a colour and width.
void StrokePass(cairo_t* cr, const TrackSamples& t, float from, float to, uint32_t rgb, double alpha, double width) {
    StrokeTrack(cr, t, from, to);
    SetColor(cr, rgb, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Stacks five strokes from widest to narrowest, so each pass shows only as the band left outside
// the next. The 42 px outer pass gives the 21 px half width that the scenery keeps clear of. The
// rim shows (38 − 32) / 2 = 3 px on each side.
void Channel(cairo_t* cr, const TrackSamples& t, float from, float to, const World& w) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokePass(cr, t, from, to, Darken(w.grooveRim, 0.45), 0.9, 42);
    StrokePass(cr, t, from, to, w.grooveRim, 1.0, 38);
    StrokePass(cr, t, from, to, w.groove, 1.0, 32);
    StrokePass(cr, t, from, to, Darken(w.groove, 0.35), 0.55, 20);
    StrokePass(cr, t, from, to, Lighten(w.groove, 0.5), 0.35, 3);
}

// Draws three glow rings with radius 18 + 6i. The outermost, i = 3, has radius 36 and alpha 0.36,
// and the innermost has radius 24 and alpha 0.12. A rock disc of radius 21 and a 15 px gradient
// pool go on top.
void StartSpring(cairo_t* cr, Pt p, const World& w) {
    for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, 18 + i * 6, 0, 2 * M_PI);
        SetColor(cr, w.glow, 0.12 * i);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 21, 0, 2 * M_PI);
    SetColor(cr, Darken(w.rock, 0.2));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 15, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x, p.y, 2, p.x, p.y, 15);
    AddStop(g, 0, pal::kSpringCentre);
    AddStop(g, 1, pal::kSpringEdge);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The 27 px gold rim sets the clearance used for scenery around each track end.
void EndShrine(cairo_t* cr, Pt p, const World& w) {
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 27, 0, 2 * M_PI);
    SetColor(cr, pal::kGold);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 23, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x, p.y, 1, p.x, p.y, 23);
    AddStop(g, 0, pal::kHoleCentre);
    AddStop(g, 1, pal::kHoleEdge);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // whirlpool
    cairo_new_path(cr);
    // Makes a spiral of 61 points, each 0.25 rad further round and 0.33 px further out, ending at
    // radius 21.8 after 15 rad (about 2.4 turns), inside the 23 px hole.
    for (int i = 0; i <= 60; ++i) {
        double a = i * 0.25, r = 2 + i * 0.33;
        double x = p.x + std::cos(a) * r, y = p.y + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    SetColor(cr, w.glow, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) { // gold studs
        double a = i * M_PI / 4;
        cairo_new_path(cr);
        cairo_arc(cr, p.x + std::cos(a) * 25, p.y + std::sin(a) * 25, 2, 0, 2 * M_PI);
        SetColor(cr, pal::kGoldStud);
        cairo_fill(cr);
    }
}

// A 44×40 pad. Its 44 px radius is the clearance the scenery keeps from shooters.
void ShooterPad(cairo_t* cr, Pt p, const World& w) {
    Ellipse(cr, p.x + 3, p.y + 4, 44, 40);
    SetColor(cr, pal::kBlack, 0.2);
    cairo_fill(cr);
    Ellipse(cr, p.x, p.y, 44, 40);
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x - 12, p.y - 12, 4, p.x, p.y, 46);
    uint32_t a = Lighten(w.ground, 0.35), b = Darken(w.ground, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, ((a >> 16) & 255) / 255.0, ((a >> 8) & 255) / 255.0, (a & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((b >> 16) & 255) / 255.0, ((b >> 8) & 255) / 255.0, (b & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Ellipse(cr, p.x, p.y, 34, 30);
    SetColor(cr, pal::kGold, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) { // wave runes around the pad
        double ang = i * M_PI / 3 + 0.3;
        double x = p.x + std::cos(ang) * 39, y = p.y + std::sin(ang) * 35;
        cairo_new_path(cr);
        // Each rune is the upper half circle, since y grows downwards and the arc runs from π to
        // 2π.
        cairo_arc(cr, x, y, 3, M_PI, 2 * M_PI);
        SetColor(cr, Darken(w.ground, 0.5), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void Tunnel(cairo_t* cr, const TrackSamples& t, float from, float to, const World& w) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Butt caps end the tunnel exactly at from and to, where the mouths are drawn.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    StrokePass(cr, t, from, to, pal::kBlack, 0.35, 58);
    StrokePass(cr, t, from, to, Darken(w.rock, 0.25), 1.0, 52);
    StrokePass(cr, t, from, to, w.rock, 1.0, 40);
    StrokePass(cr, t, from, to, Lighten(w.rock, 0.35), 0.8, 14);
    // moss and pebbles on top
    Rng rng(uint32_t(from * 7 + to));
    // Places a pebble or tuft every 9 px, skipping 8 px at each end, each scattered up to 12 px
    // off the track line.
    for (float d = from + 8; d < to - 8; d += 9) {
        Pt p = t.At(d);
        cairo_new_path(cr);
        cairo_arc(cr, p.x + rng.Range(-12, 12), p.y + rng.Range(-12, 12), rng.Range(2, 4.5), 0, 2 * M_PI);
        SetColor(cr, rng.Unit() < 0.5 ? w.plant : Darken(w.rock, 0.35), 0.85);
        cairo_fill(cr);
    }
    // dark arch mouths at both ends
    for (float d : {from, to}) {
        // Rotating by the track direction lays the 7 px radius along the track and the 21 px
        // radius across it.
        Pt p = t.At(d), dir = t.Direction(d);
        double ang = std::atan2(dir.y, dir.x);
        Ellipse(cr, p.x, p.y, 7, 21, ang);
        SetColor(cr, pal::kTunnelMouth, 0.85);
        cairo_fill(cr);
    }
}

// Wood is 48 px wide and the groove on top is 32 px, so planks stay visible only in the outer 8 px
// on each side.
void Bridge(cairo_t* cr, const TrackSamples& t, float from, float to, const World& w) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    StrokePass(cr, t, from, to, pal::kBlack, 0.35, 54);
    StrokePass(cr, t, from, to, pal::kBridgeWood, 1.0, 48);
    // planks across
    for (float d = from + 3; d < to; d += 7) {
        Pt p = t.At(d), dir = t.Direction(d);
        // Each plank runs ±23 along the normal (−dir.y, dir.x). All planks form one path, stroked
        // once.
        cairo_move_to(cr, p.x - dir.y * 23, p.y + dir.x * 23);
        cairo_line_to(cr, p.x + dir.y * 23, p.y - dir.x * 23);
    }
    SetColor(cr, pal::kBridgePlank, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    StrokePass(cr, t, from, to, w.groove, 1.0, 32);
    StrokePass(cr, t, from, to, Darken(w.groove, 0.35), 0.5, 20);
    // rails
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        bool first = true;
        // Samples the rails every 4 px, so the last rail point can fall up to 4 px short of to.
        for (float d = from; d <= to; d += 4) {
            Pt p = t.At(d), dir = t.Direction(d);
            double x = p.x - dir.y * 22 * side, y = p.y + dir.x * 22 * side;
            if (first) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
            first = false;
        }
        SetColor(cr, pal::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Checks every sample of every path, which is the distance to the nearest sample rather than to
// the polyline. Without samples the result is 1e9.
double TrackDistance(const Stage& st, double x, double y) {
    double best = 1e9;
    for (const StagePath& p : st.paths)
        for (const Pt& s : p.track.samples) best = std::min(best, std::hypot(s.x - x, s.y - y));
    return best;
}

} // namespace

// Clamps the index to the six worlds 0..5.
const World& WorldOf(int index) { return pal::kWorlds[index < 0 ? 0 : index > 5 ? 5 : index]; }
// Stages 1–5 map to world 0, stages 6–10 to world 1, and so on up to stages 26–30 in world 5.
int WorldOfStage(int stage) { return (stage - 1) / 5; }

// Draws in a local frame with the base at y = 0 and the shape growing upwards, scaled by s. At s =
// 1 the roof spans x −70..70 and the top reaches y −112.
void PaintShrine(cairo_t* cr, double cx, double baseY, double s, const World& w) {
    (void)w;
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, s, s);
    // two pillars and a curved roof
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, side * 40 - 7, -90, 14, 90);
        SetColor(cr, pal::kShrineRed);
        cairo_fill(cr);
        cairo_rectangle(cr, side * 40 - 9, -6, 18, 6);
        SetColor(cr, pal::kShrineFoot);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -70, -92);
    cairo_curve_to(cr, -35, -100, 35, -100, 70, -92);
    cairo_line_to(cr, 64, -104);
    cairo_curve_to(cr, 30, -112, -30, -112, -64, -104);
    cairo_close_path(cr);
    SetColor(cr, pal::kShrineRoof);
    cairo_fill(cr);
    cairo_rectangle(cr, -52, -80, 104, 8);
    SetColor(cr, pal::kShrineRed);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -55, 10, 0, 2 * M_PI);
    SetColor(cr, pal::kGold);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintLagoon(cairo_t* cr, int world, uint32_t seed, int width, int height, const std::vector<Box>& keepClear) {
    const World& w = pal::kWorlds[world];
    Rng rng(seed);
    PaintWater(cr, w, width, height);
    Caustics(cr, w, rng, width, height);
    Scatter(cr, world, rng, width, height, [&](double x, double y, double r) {
        for (const Box& b : keepClear) {
            // Measures the distance from the point to the box, with 0 inside it. For the box
            // 100..200 × 100..150 and the point (210, 120), dx = 10 and dy = 0. A piece with r =
            // 10 needs 16, so it is refused.
            const double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dy = std::max({b.y0 - y, 0.0, y - b.y1});
            if (std::hypot(dx, dy) < r + 6) return false;
        }
        return true;
    }, 26);
}

Sprite DrawStageBackground(Context& ctx, const Stage& st) {
    int world = WorldOfStage(st.number);
    const World& w = pal::kWorlds[world];
    char name[64];

    // Base picture: water, scenery clear of the tracks, the tracks, springs, shrines and pads.
    Canvas base(640, 480);
    cairo_t* cr = base.cr();
    // Seeding from the stage number alone gives each stage its own scenery sequence, e.g. 977 for
    // stage 1.
    Rng rng(uint32_t(st.number * 977));
    PaintWater(cr, w, 640, 480);
    Caustics(cr, w, rng, 640, 480);
    // Clear of the channels (21 px each side), the springs and shrines at their ends (27 px), the
    // shooter pads (44 px) and the HUD band, which the stage selection shows with its buttons.
    auto free = [&](double x, double y, double r) {
        // The top 40 px hold the HUD band.
        if (y - r < 40) return false;
        // 21 px is the channel's half width and 6 px is the margin.
        if (TrackDistance(st, x, y) < r + 21 + 6) return false;
        for (const StagePath& p : st.paths)
            for (const Pt& end : {p.track.samples.front(), p.track.samples.back()})
                if (std::hypot(end.x - x, end.y - y) < r + 27 + 8) return false;
        for (const Pt& s : st.shooters)
            if (std::hypot(s.x - x, s.y - y) < r + 44 + 8) return false;
        return true;
    };
    // Scenery comes before the pads, channels and track ends, so these are painted over any edge
    // it touches.
    Scatter(cr, world, rng, 640, 480, free, 34);
    for (const Pt& s : st.shooters) ShooterPad(cr, s, w);
    // The +1 keeps the last sample within the upper bound of StrokeTrack's range check.
    for (const StagePath& p : st.paths) Channel(cr, p.track, 0, p.track.Length() + 1, w);
    for (const StagePath& p : st.paths) {
        StartSpring(cr, p.track.samples.front(), w);
        EndShrine(cr, p.track.samples.back(), w);
    }
    // Caption in the HUD band: seen in stage selection, covered by the frame in play.
    cairo_rectangle(cr, 0, 0, 640, 36);
    SetColor(cr, pal::kBlack, 0.35);
    cairo_fill(cr);
    // It fits between the stage selection's buttons (144 to 496).
    std::snprintf(name, sizeof name, "STAGE %d   %d-%d   %s", st.number, world + 1, (st.number - 1) % 5 + 1, w.name);
    DrawText(cr, Face::SansBold, FitFontSize(cr, Face::SansBold, 18, name, 336), 320, 25, name, pal::kCaption,
             Align::Center, 2, pal::kStageCaptionOutline);
    std::snprintf(name, sizeof name, "Data\\Art\\Stages\\Stage%02d.bmp", st.number);
    std::string basePath = ctx.pics.Save(base, name);

    // Overlay: rock tunnels and bridges over crossings, drawn above the balls of track layer 2.
    std::string overlayPath;
    bool any = false;
    // The overlay picture and its file exist only when some path has a tunnel or a bridge.
    for (const StagePath& p : st.paths) any = any || !p.tunnels.empty() || !p.bridges.empty();
    if (any) {
        Canvas over(640, 480);
        for (const StagePath& p : st.paths) {
            for (auto& tn : p.tunnels) Tunnel(over.cr(), p.track, tn.first, tn.second, w);
            for (auto& b : p.bridges) Bridge(over.cr(), p.track, b.first, b.second, w);
        }
        std::snprintf(name, sizeof name, "Data\\Art\\Stages\\Overlay%02d.tga", st.number);
        overlayPath = ctx.pics.Save(over, name);
    }

    // Ripple mask shared by every stage: the whole play area below the HUD band.
    const std::string maskPath = "Data\\Art\\Stages\\WaterMask.bmp";
    // Only the first stage to reach this point writes the mask.
    if (!ctx.pics.Has(maskPath)) {
        Canvas mask(640, 480);
        cairo_rectangle(mask.cr(), 0, 0, 640, 480);
        SetColor(mask.cr(), pal::kBlack);
        cairo_fill(mask.cr());
        // White marks the ripple area, which leaves black 8 px borders at the sides and bottom and
        // a 40 px band at the top (40 + 432 + 8 = 480).
        cairo_rectangle(mask.cr(), 8, 40, 624, 432);
        SetColor(mask.cr(), pal::kWhite);
        cairo_fill(mask.cr());
        ctx.pics.Save(mask, maskPath);
    }

    std::snprintf(name, sizeof name, "BG_STAGE_%02d", st.number);
    Sprite s;
    s.name = name;
    Action& a = s.Add("NORMAL");
    Layer& l0 = a.Add("OVERLAY");
    // The OVERLAY layer keeps its position even without a picture.
    if (!overlayPath.empty()) l0.Picture(0, overlayPath);
    l0.At(0, 0, 0);
    // Starts the mask layer fully transparent.
    a.Add("BUMP_WATER").Picture(0, maskPath).At(0, 0, 0).Alpha(0, 0.0f);
    a.Add("BASE").Picture(0, basePath).At(0, 0, 0);
    return s;
}

} // namespace tb::datagen
