// "Data\Zerora.gan": everything the play scene draws by index (dragon, marbles, effects, power-up
// signs, HUD digits, banners, frame, progress bar) and the in-game menu sprites found by name.
#include <cmath>
#include <cstdio>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"

namespace tb::datagen {

namespace {

// Every picture path here is this prefix plus a file name joined directly, so the prefix must end
// in a backslash.
const std::string kDir = "Data\\Art\\Play\\";

// Formats one int into a printf pattern; snprintf cuts a result longer than 95 characters.
std::string Name(const char* fmt, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, i);
    return buf;
}

// Makes the action last exactly `d` seconds (an alpha track that stays opaque).
void Hold(Layer& l, float d) { l.Alpha(0, 1.0f).Alpha(d, 1.0f); }

// A sprite with a name and no actions, filling collection slots the scene never draws; index 7
// gives "UNUSED_07".
Sprite Unused(int index) {
    Sprite s;
    s.name = Name("UNUSED_%02d", index);
    return s;
}

// ------------------------------------------------------------------------------------------------
Sprite Creature(Context& ctx) {
    // Five actions in a fixed order (IDLE, FIRE, CLEAR, GAMEOVER, SWAP), each a single BODY layer
    // offset by -S/2, so the 90-px frames are centred on the sprite's position. The frame lambda
    // draws one dragon pose and returns the path that Save keeps.
    Sprite s;
    s.name = "TOBBLE";
    const int S = 90;
    auto frame = [&](const std::string& file, int mood, bool blink, double breathe, double swing) {
        Canvas c(S, S);
        DrawDragon(c.cr(), S / 2.0, S / 2.0, 1.0, mood, blink, breathe, swing);
        return ctx.pics.Save(c, kDir + file);
    };
    // a0 idle: breathing and a swaying tail, with a blink, looping every 2 s.
    {
        Action& a = s.Add("IDLE");
        Layer& l = a.Add("BODY");
        const double swing[5] = {0.0, 0.5, 0.0, -0.5, 0.0};
        // Keys at 0, 0.5, 1.0 and 1.5 s; breathe = 1 + 0.03·sin(i·π/2) gives 1, 1.03, 1, 0.97, and
        // swing takes the first four table entries.
        for (int i = 0; i < 4; ++i)
            l.Picture(i * 0.5f, frame(Name("DragonIdle%d.tga", i), 0, false, 1.0 + 0.03 * std::sin(i * M_PI / 2), swing[i]));
        // The blink shows from 1.9 s, and at 2.0 s the first idle frame returns, so the loop
        // restarts on it.
        l.Picture(1.9f, frame("DragonBlink.tga", 0, true, 1.0, 0.0));
        // Reuses the first frame's stored path instead of saving a picture again, since each path
        // may be saved only once.
        l.Picture(2.0f, l.pics[0].second.path);
        l.pictureLoop = 1;
        l.At(0, -S / 2.0f, -S / 2.0f);
    }
    // a1 firing: mouth open; its length is the firing time.
    {
        Action& a = s.Add("FIRE");
        Layer& l = a.Add("BODY");
        l.Picture(0, frame("DragonFire.tga", 1, false, 1.04, 0.0)).At(0, -S / 2.0f, -S / 2.0f);
        Hold(l, 0.25f);
    }
    // a2 stage cleared: happy wiggle for 4 s.
    {
        Action& a = s.Add("CLEAR");
        Layer& l = a.Add("BODY");
        // Two frames saved once and alternated every 0.4 s: i = 0..9 gives keys 0 to 3.6 s, and
        // Hold stretches the action to 4 s.
        std::string h0 = frame("DragonHappy0.tga", 2, false, 1.05, 0.8), h1 = frame("DragonHappy1.tga", 2, false, 1.0, -0.8);
        for (int i = 0; i < 10; ++i) l.Picture(i * 0.4f, i % 2 ? h1 : h0);
        l.At(0, -S / 2.0f, -S / 2.0f);
        Hold(l, 4.0f);
    }
    // a3 game over: drooping for 4 s.
    {
        Action& a = s.Add("GAMEOVER");
        Layer& l = a.Add("BODY");
        l.Picture(0, frame("DragonSad.tga", 3, false, 0.97, 0.0)).At(0, -S / 2.0f, -S / 2.0f);
        // Fades to 75% over the first 2 s and holds there to 4 s; the last key also sets the
        // action's length.
        l.Alpha(0, 1.0f).Alpha(2.0f, 0.75f).Alpha(4.0f, 0.75f);
        l.alphaInterpolate = 1;
    }
    // a4 swapping: a quick blink; its length is the swap time.
    {
        Action& a = s.Add("SWAP");
        Layer& l = a.Add("BODY");
        // Points at the blink picture the IDLE action already saved rather than saving it a second
        // time; IDLE is built first, so the Has check finds it.
        l.Picture(0, ctx.pics.Has(kDir + "DragonBlink.tga") ? kDir + "DragonBlink.tga" : "").At(0, -S / 2.0f, -S / 2.0f);
        Hold(l, 0.2f);
    }
    return s;
}

Sprite Balls(Context& ctx, const std::string& name, int size, const char* prefix) {
    Sprite s;
    s.name = name;
    // For size 32, r = 15.5, half a pixel inside the canvas edge.
    double r = size / 2.0 - 0.5;
    // One action per marble colour index, COLOR0 to COLOR7, each centred on the position.
    for (int k = 0; k < 8; ++k) {
        Canvas c(size, size);
        DrawColourMarble(c.cr(), k, size / 2.0, size / 2.0, r);
        std::string path = ctx.pics.Save(c, kDir + prefix + Name("%d.tga", k));
        StillAction(s, Name("COLOR%d", k), path, -size / 2.0f, -size / 2.0f);
    }
    // The shadow canvas is 6 px larger with its gradient centre shifted by (+4, +5); it is
    // anchored like the balls, so the extra pixels fall right of and below the ball. For size 32:
    // a 38-px canvas, centre (20, 21), radius 17.5.
    Canvas sh(size + 6, size + 6);
    cairo_t* cr = sh.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(size / 2.0 + 4, size / 2.0 + 5, 1, size / 2.0 + 4, size / 2.0 + 5, r + 2);
    // Opacity falls from 0.45 at the centre to 0.3 at 70% of the radius and to 0 at the edge.
    AddStop(p, 0, pal::kMarbleShadow, 0.45);
    AddStop(p, 0.7, pal::kMarbleShadow, 0.3);
    AddStop(p, 1, pal::kMarbleShadow, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    std::string path = ctx.pics.Save(sh, kDir + prefix + "Shadow.tga");
    StillAction(s, "SHADOW", path, -size / 2.0f, -size / 2.0f);
    return s;
}

// Effect action: `frames` pictures spread over `dur`, fading out towards the end.
void EffectAction(Context& ctx, Sprite& s, const char* name, int size, int frames, float dur,
                  void (*draw)(cairo_t*, double cx, double cy, double size, double f)) {
    // Frame i is drawn with progress f = i/(frames-1), from 0 to 1, and shown at dur·i/frames.
    // SPLASH, 5 frames over 0.4 s, gets keys 0, 0.08, 0.16, 0.24 and 0.32 s with f = 0, 0.25, 0.5,
    // 0.75, 1. frames must be at least 2 for the division.
    Action& a = s.Add(name);
    Layer& l = a.Add("FX");
    for (int i = 0; i < frames; ++i) {
        Canvas c(size, size);
        draw(c.cr(), size / 2.0, size / 2.0, size, double(i) / (frames - 1));
        // The file is named after the action and frame, such as "SPLASH0.tga".
        l.Picture(dur * i / frames, ctx.pics.Save(c, kDir + name + Name("%d.tga", i)));
    }
    l.At(0, -size / 2.0f, -size / 2.0f);
    // Fully opaque until 60% of dur, then fading to 0 at dur: for SPLASH, from 0.24 s to 0.4 s.
    l.Alpha(0, 1.0f).Alpha(dur * 0.6f, 1.0f).Alpha(dur, 0.0f);
    l.alphaInterpolate = 1;
}

void DrawSplash(cairo_t* cr, double cx, double cy, double size, double f) {
    // The ring grows from 15% to 48% of size (10.8 to 34.6 px at size 72) while its line thins
    // from 4 to 2 px and its alpha drops from 0.9 to 0.4.
    double r = size * (0.15 + 0.33 * f);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, pal::kBubble, 0.9 - 0.5 * f);
    cairo_set_line_width(cr, 4 - 2 * f);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.3, d = r * (0.6 + 0.5 * f);
        // Each drop starts on an empty path, so cairo_arc does not join it to an earlier point
        // with a line.
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 3.5 - 2 * f, 0, 2 * M_PI);
        SetColor(cr, pal::kSplash, 0.9);
        cairo_fill(cr);
    }
}

void DrawBomb(cairo_t* cr, double cx, double cy, double size, double f) {
    // The radius grows from 12% to 49% of size: at 264 px, from about 31.7 to 129.4 px, just
    // inside the 132-px half width.
    double r = size * (0.12 + 0.37 * f);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
    AddStop(p, 0, pal::kTintWhite, 0.9 - 0.6 * f);
    AddStop(p, 0.5, pal::kBombMid, 0.6 - 0.3 * f);
    AddStop(p, 1, pal::kBombEdge, 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    SetColor(cr, pal::kBombRim, 0.8 - 0.5 * f);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A new generator with the same seed is built for each frame, so the sparkle layout does not
    // depend on anything drawn before.
    Rng rng(77);
    for (int i = 0; i < 18; ++i) {
        double a = rng.Range(0, 2 * M_PI), d = r * rng.Range(0.4, 1.0);
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(3, 8) * (1 - 0.5 * f), 0, 2 * M_PI);
        SetColor(cr, pal::kWhite, 0.7);
        cairo_fill(cr);
    }
}

void DrawBlast(cairo_t* cr, double cx, double cy, double size, double f) {
    // 24 vertices 15° apart, alternating between r and 0.55r and starting at the top (x from sin,
    // y from -cos), trace a 12-pointed star; at size 164, r runs from 24.6 to 80.4 px.
    double r = size * (0.15 + 0.34 * f);
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12, rr = (i % 2) ? r * 0.55 : r;
        double x = cx + std::sin(a) * rr, y = cy - std::cos(a) * rr;
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillAndStroke(cr, pal::kBlastFire, 0.85 - 0.4 * f, pal::kBlastEdge, 0.9, 2);
    cairo_arc(cr, cx, cy, r * 0.4, 0, 2 * M_PI);
    SetColor(cr, pal::kFlameCore, 0.9 - 0.6 * f);
    cairo_fill(cr);
}

void DrawRainDrop(cairo_t* cr, double cx, double cy, double size, double f) {
    // The drop falls from 35% of size above the centre to the centre (16.8 px at size 48); its tip
    // is 10 px above y and its round bottom has radius 6 at y+3.
    double y = cy - size * 0.35 + size * 0.35 * f;
    cairo_move_to(cr, cx, y - 10);
    cairo_curve_to(cr, cx + 4, y - 3, cx + 6, y, cx + 6, y + 3);
    cairo_arc(cr, cx, y + 3, 6, 0, M_PI);
    cairo_curve_to(cr, cx - 6, y, cx - 4, y - 3, cx, y - 10);
    SetColor(cr, pal::kRainDrop, 0.9);
    cairo_fill(cr);
    // With 4 frames, f = 2/3 and 1 pass this test; the ripple radius 0.3·size·(f-0.4) is then
    // about 3.8 and 8.6 px at size 48, centred 10% of size below the centre.
    if (f > 0.6) {
        cairo_arc(cr, cx, cy + size * 0.1, size * 0.3 * (f - 0.4), 0, 2 * M_PI);
        SetColor(cr, pal::kRainRipple, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Badge in the lower right of a 32-px sign picture, with an icon drawn by `icon` in a 14-px box.
void SignBadge(cairo_t* cr, uint32_t ring, uint32_t badge, void (*icon)(cairo_t*, double, double)) {
    // A coloured ring at radius 14.5 fills the 32-px canvas, with a thin white ring inside it; the
    // badge is a dark disc one pixel wider under the coloured one, which gives it an edge, and the
    // icon is drawn about the badge centre (23, 23).
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
    SetColor(cr, ring, 0.95);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_arc(cr, 16, 16, 12.8, 0, 2 * M_PI);
    SetColor(cr, pal::kWhite, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 23, 23, 8.5, 0, 2 * M_PI);
    SetColor(cr, pal::kBadgeShadow);
    cairo_fill(cr);
    cairo_arc(cr, 23, 23, 7.5, 0, 2 * M_PI);
    SetColor(cr, badge);
    cairo_fill(cr);
    icon(cr, 23, 23);
}

// 16 vertices alternating between radius 5.5 and 2.2 make an eight-pointed star.
void IconBlast(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, r = (i % 2) ? 2.2 : 5.5;
        double px = x + std::sin(a) * r, py = y - std::cos(a) * r;
        if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
}
// Two bars 2.6 px wide and 8 px tall, with 1.8 px between them.
void IconStop(cairo_t* cr, double x, double y) {
    cairo_rectangle(cr, x - 3.5, y - 4, 2.6, 8);
    cairo_rectangle(cr, x + 0.9, y - 4, 2.6, 8);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
}
// An open arc from -0.1π through 1.3π with a filled triangle near its start point, about (x+3.8,
// y-1.2); the triangle is filled with the white source that is still set.
void IconReverse(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 4, -M_PI * 0.1, M_PI * 1.3);
    SetColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 5.8, y - 2.2);
    cairo_line_to(cr, x + 2.0, y - 2.2);
    cairo_line_to(cr, x + 4.2, y + 1.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}
// Two overlapping circles form the cloud; the three slanted strokes below it reuse the white
// source.
void IconRain(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x - 2, y - 1.5, 2.5, 0, 2 * M_PI);
    cairo_arc(cr, x + 1.5, y - 2.5, 3, 0, 2 * M_PI);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, x + i * 2.5, y + 1.5);
        cairo_line_to(cr, x + i * 2.5 - 1, y + 5);
    }
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}
// A ring of radius 4 with four ticks from 2 to 6 px out along the axes.
void IconLock(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
    SetColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y - 6); cairo_line_to(cr, x, y - 2);
    cairo_move_to(cr, x, y + 2); cairo_line_to(cr, x, y + 6);
    cairo_move_to(cr, x - 6, y); cairo_line_to(cr, x - 2, y);
    cairo_move_to(cr, x + 2, y); cairo_line_to(cr, x + 6, y);
    cairo_stroke(cr);
}
// Two curves from the bottom point (y+4.5) meet at the notch at y-2.
void IconHeart(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 4.5);
    cairo_curve_to(cr, x - 7, y - 0.5, x - 3.5, y - 6, x, y - 2);
    cairo_curve_to(cr, x + 3.5, y - 6, x + 7, y - 0.5, x, y + 4.5);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
}

// Action indices equal the ball kinds: 0 NONE, 1 BOMB, 2 BLAST, 3 STOP, 4 REVERSE, 5 RAIN, 6
// LOCKON, 7 FIREBALL, 8 EXTRALIFE, so the order of the calls below carries meaning. Every sign is
// 32 px, anchored at -16 so that it is centred.
Sprite Signs(Context& ctx) {
    Sprite s;
    s.name = "SIGNS";
    s.Add("NONE"); // never drawn; keeps the indices equal to the ball kinds
    auto save = [&](const char* file, auto draw) {
        Canvas c(32, 32);
        draw(c.cr());
        return ctx.pics.Save(c, kDir + file);
    };
    // a1 bomb: a whole ball of its own, a dark sea mine with a sparkling fuse.
    StillAction(s, "BOMB", save("SignBomb.tga", [](cairo_t* cr) {
        // A ball at (16, 17) with radius 14, six studs 60° apart on radius 13, a gold band across
        // it and a spark at the top right.
        DrawMarble(cr, 16, 17, 14, pal::kMine);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            cairo_arc(cr, 16 + std::cos(a) * 13, 17 + std::sin(a) * 13, 2.2, 0, 2 * M_PI);
            SetColor(cr, pal::kGoldDim);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 4, 15.5, 24, 3);
        SetColor(cr, pal::kGold);
        cairo_fill(cr);
        cairo_arc(cr, 22, 6, 3.5, 0, 2 * M_PI);
        SetColor(cr, pal::kFuse);
        cairo_fill(cr);
        cairo_arc(cr, 22, 6, 1.8, 0, 2 * M_PI);
        SetColor(cr, pal::kWhite);
        cairo_fill(cr);
    }), -16, -16);
    StillAction(s, "BLAST", save("SignBlast.tga", [](cairo_t* cr) { SignBadge(cr, pal::kBlastRing, pal::kBlastBadge, IconBlast); }), -16, -16);
    StillAction(s, "STOP", save("SignStop.tga", [](cairo_t* cr) { SignBadge(cr, pal::kStopRing, pal::kStopBadge, IconStop); }), -16, -16);
    StillAction(s, "REVERSE", save("SignReverse.tga", [](cairo_t* cr) { SignBadge(cr, pal::kReverseRing, pal::kReverseBadge, IconReverse); }), -16, -16);
    StillAction(s, "RAIN", save("SignRain.tga", [](cairo_t* cr) { SignBadge(cr, pal::kRainRing, pal::kRainBadge, IconRain); }), -16, -16);
    StillAction(s, "LOCKON", save("SignLockOn.tga", [](cairo_t* cr) { SignBadge(cr, pal::kLockRing, pal::kLockBadge, IconLock); }), -16, -16);
    // a7 fireball: a whole ball, a molten marble with a flame swirl.
    StillAction(s, "FIREBALL", save("SignFireBall.tga", [](cairo_t* cr) {
        // A closed swirl of four curves from (16, 4) back to (16, 4), with a bright core at (16,
        // 20).
        DrawMarble(cr, 16, 16, 14.5, pal::kMolten);
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 4);
        cairo_curve_to(cr, 25, 11, 24, 22, 16, 26);
        cairo_curve_to(cr, 9, 22, 10, 16, 15, 12);
        cairo_curve_to(cr, 14, 17, 16, 20, 18, 18);
        cairo_curve_to(cr, 20, 14, 18, 9, 16, 4);
        SetColor(cr, pal::kFlame);
        cairo_fill(cr);
        cairo_arc(cr, 16, 20, 3, 0, 2 * M_PI);
        SetColor(cr, pal::kFlameCore);
        cairo_fill(cr);
    }), -16, -16);
    StillAction(s, "EXTRALIFE", save("SignExtraLife.tga", [](cairo_t* cr) { SignBadge(cr, pal::kLifeRing, pal::kLifeBadge, IconHeart); }), -16, -16);
    return s;
}

// Digits 0..9 (12 px apart); the HUD's also have a dash (action 10) and a colon 6 px wide (11).
Sprite Digits(Context& ctx, const std::string& name, const char* prefix, uint32_t face, uint32_t outline, bool dash, int h = 16) {
    Sprite s;
    s.name = name;
    // With dash the loop runs to 10, and action 10 is DASH; COLON then follows as action 11.
    for (int d = 0; d < (dash ? 11 : 10); ++d) {
        Canvas c(12, h);
        std::string text = d < 10 ? std::string(1, char('0' + d)) : "-";
        DrawText(c.cr(), Face::SansBold, h - 1, 6, h - 2.5, text, face, Align::Center, outline ? 1.2 : 0, outline);
        // The files come out as, for example, "HudDigit7.tga" and "HudDigitDash.tga".
        std::string path = ctx.pics.Save(c, kDir + prefix + (d < 10 ? std::to_string(d) : std::string("Dash")) + ".tga");
        StillAction(s, d < 10 ? "DIGIT" + std::to_string(d) : std::string("DASH"), path, 0, 0);
    }
    if (dash) {
        Canvas c(6, h);
        DrawText(c.cr(), Face::SansBold, h - 1, 3, h - 3.5, ":", face, Align::Center, outline ? 1.2 : 0, outline);
        StillAction(s, "COLON", ctx.pics.Save(c, kDir + prefix + "Colon.tga"), 0, 0);
    }
    return s;
}

// A small clock for the Time Attack bar, so the bar reads as the time left.
Sprite ClockIcon(Context& ctx) {
    // Ticks at i = 0, 3, 6 and 9 give angles 0, π/2, π and 3π/2, from radius 5.4 to 6.6; the hands
    // run from the centre to (9, 4.2) and (12.4, 10.6).
    Canvas c(18, 18);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 9, 9, 7.6, 0, 2 * M_PI);
    FillAndStroke(cr, pal::kPearl, 1.0, pal::kGold, 1.0, 1.8);
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 9 + std::sin(a) * 5.4, 9 - std::cos(a) * 5.4);
        cairo_line_to(cr, 9 + std::sin(a) * 6.6, 9 - std::cos(a) * 6.6);
    }
    cairo_move_to(cr, 9, 9);
    cairo_line_to(cr, 9, 4.2);
    cairo_move_to(cr, 9, 9);
    cairo_line_to(cr, 12.4, 10.6);
    SetColor(cr, pal::kInk);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Sprite s;
    s.name = "CLOCK_ICON";
    // Left of the progress trough, between it and the lives.
    StillAction(s, "NORMAL", ctx.pics.Save(c, kDir + "Clock.tga"), 117, 8);
    return s;
}

// The summary under the STAGE CLEAR banner: a panel with the labels, and a place for each value
// (the scene writes them right-aligned to the place's right edge in the HUD digits). It shows
// from 0.5 s into the clear until shortly before the next stage.
Sprite StageSummary(Context& ctx) {
    // A 280×104 panel at (180, 276); the label baselines fall at 34, 60 and 86 within it.
    const int w = 280, h = 104, x = 180, y = 276;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    DrawPanel(cr, 0, 0, w, h, pal::kPanelDeep, 0.9);
    const char* labels[3] = {"Stage score", "Best combo", "Time"};
    for (int i = 0; i < 3; ++i)
        DrawText(cr, Face::SansBold, 14, 22, 34 + i * 26, labels[i], pal::kSubtitle, Align::Left, 1.2);
    Sprite s;
    s.name = "STAGE_SUMMARY";
    Action& a = s.Add("NORMAL");
    Layer& panel = a.Add("PANEL");
    panel.Picture(0, ctx.pics.Save(c, kDir + "StageSummary.tga"));
    panel.At(0, x, y);
    // Invisible until 0.5 s, faded in by 0.75 s, held to 3.7 s and gone at 3.9 s.
    panel.Alpha(0, 0.0f).Alpha(0.5f, 0.0f).Alpha(0.75f, 1.0f).Alpha(3.7f, 1.0f).Alpha(3.9f, 0.0f);
    panel.alphaInterpolate = 1;
    const char* values[3] = {"SCORE", "COMBO", "TIME"};
    // One transparent 110×16 place per value, sharing one file because Transparent shares each
    // size. Left edge x+w-22-110 = 328, so the right edge is 22 px inside the panel; tops 297, 323
    // and 349, that is 13 px above each label's baseline.
    for (int i = 0; i < 3; ++i) a.Add(values[i]).Picture(0, ctx.pics.Transparent(110, 16)).At(0, x + w - 22 - 110, y + 21 + i * 26);
    return s;
}

// The same ring (r 7) and four spokes (from 4 to 11 px) are stroked twice: first wide (3.6 px) and
// dark, then thin (1.6 px) and light on top, which leaves a dark edge round the light shape. The
// -13 anchor centres it on the pointer.
Sprite Pointer(Context& ctx, const std::string& file) {
    Sprite s;
    s.name = "POINTER";
    Canvas c(26, 26);
    cairo_t* cr = c.cr();
    for (int pass = 0; pass < 2; ++pass) {
        SetColor(cr, pass ? pal::kSplash : pal::kPointerShade, pass ? 1.0 : 0.8);
        cairo_set_line_width(cr, pass ? 1.6 : 3.6);
        cairo_new_path(cr);
        cairo_arc(cr, 13, 13, 7, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            cairo_move_to(cr, 13 + std::cos(a) * 4, 13 + std::sin(a) * 4);
            cairo_line_to(cr, 13 + std::cos(a) * 11, 13 + std::sin(a) * 11);
        }
        cairo_stroke(cr);
    }
    StillAction(s, "NORMAL", ctx.pics.Save(c, file), -13, -13);
    return s;
}

// Banner text art: big outlined caption on a soft glow, placed centred on screen.
std::string BannerArt(Context& ctx, const std::string& file, const std::string& text, uint32_t face, uint32_t glow) {
    Canvas c(440, 100);
    cairo_t* cr = c.cr();
    // soft glow inside an ellipse that fits the picture, so no edge of the canvas shows
    cairo_save(cr);
    // Scaling y by 46/216 turns the radius-216 circle into a 432×92 ellipse that lies inside the
    // 440×100 canvas.
    cairo_translate(cr, 220, 50);
    cairo_scale(cr, 1.0, 46.0 / 216.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, 216);
    // The 0xRRGGBB glow colour is split into cairo's 0..1 channels by hand, fading from alpha 0.6
    // to 0.
    cairo_pattern_add_color_stop_rgba(p, 0, ((glow >> 16) & 255) / 255.0, ((glow >> 8) & 255) / 255.0, (glow & 255) / 255.0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, ((glow >> 16) & 255) / 255.0, ((glow >> 8) & 255) / 255.0, (glow & 255) / 255.0, 0.0);
    cairo_arc(cr, 0, 0, 216, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The caption is centred at x = 220 on baseline 68 with a 4-px outline.
    DrawText(cr, Face::SerifBold, 50, 220, 68, text, face, Align::Center, 4, pal::kBannerOutline);
    // glossy top half
    cairo_save(cr);
    cairo_rectangle(cr, 0, 20, 440, 26);
    cairo_clip(cr);
    // The caption is drawn again, lighter and without an outline, clipped to the band y 20..46, so
    // only the upper part of the letters shines.
    DrawText(cr, Face::SerifBold, 50, 220, 68, text, Lighten(face, 0.45), Align::Center);
    cairo_restore(cr);
    return ctx.pics.Save(c, kDir + file);
}

// x = 100 centres the 440-px art on a 640-px screen. A pulsing banner stays at (100, 150) with
// alpha 1 → 0.45 → 1 looping every 0.8 s. Any other banner slides from y 120 to 168 in 0.35 s,
// fades in over 0.3 s, holds until dur-0.4 and fades out by dur; its key at dur also sets the
// length.
Sprite Banner(Context& ctx, const std::string& name, const std::string& file, const std::string& text, uint32_t face,
              uint32_t glow, float dur, bool pulse) {
    Sprite s;
    s.name = name;
    Action& a = s.Add("NORMAL");
    Layer& l = a.Add("TEXT");
    l.Picture(0, BannerArt(ctx, file, text, face, glow));
    if (pulse) {
        l.At(0, 100, 150);
        l.Alpha(0, 1.0f).Alpha(0.4f, 0.45f).Alpha(0.8f, 1.0f);
        l.alphaInterpolate = 1;
        l.alphaLoop = 1;
    } else {
        l.At(0, 100, 120).At(0.35f, 100, 168).At(dur, 100, 168);
        l.positionInterpolate = 1;
        l.Alpha(0, 0.0f).Alpha(0.3f, 1.0f).Alpha(dur - 0.4f, 1.0f).Alpha(dur, 0.0f);
        l.alphaInterpolate = 1;
    }
    return s;
}

Sprite ScreenFrame(Context& ctx) {
    Canvas c(640, 480);
    cairo_t* cr = c.cr();
    // thin water-stone border around the play field
    cairo_rectangle(cr, 0, 0, 640, 480);
    // The negative width runs the inner rectangle back from x 635 to 5, y 36 to 475; under the
    // even-odd rule only the ring between the two rectangles is filled: 5 px at the sides and
    // bottom, 36 px at the top.
    cairo_rectangle(cr, 640 - 5, 36, -630, 439);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, pal::kHudFrame);
    cairo_fill(cr);
    // The fill rule is context state, so it is reset before the later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 5.5, 35.5, 629, 439);
    SetColor(cr, pal::kGoldDim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // HUD band
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 36);
    AddStop(p, 0, pal::kHudBandTop);
    AddStop(p, 1, pal::kHudBandBottom);
    cairo_rectangle(cr, 0, 0, 640, 36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, 0, 35);
    cairo_line_to(cr, 640, 35);
    SetColor(cr, pal::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A rounded well from x0 to x1, 26 px tall at y 4.
    auto slot = [&](double x0, double x1) {
        RoundRect(cr, x0, 4, x1 - x0, 26, 6);
        FillAndStroke(cr, pal::kWell, 0.85, pal::kFieldRim, 0.7, 1);
    };
    // lives: a small dragon head and the digit slot
    slot(58, 114);
    // The head is drawn about (75, 17) at 0.9 scale inside a saved state, so the drawing after it
    // uses plain coordinates.
    cairo_save(cr);
    cairo_translate(cr, 75, 17);
    cairo_scale(cr, 0.9, 0.9);
    for (int side = -1; side <= 1; side += 2) { // horns
        cairo_move_to(cr, side * 5, -6);
        cairo_line_to(cr, side * 9, -13);
        cairo_line_to(cr, side * 8, -4);
        cairo_close_path(cr);
    }
    SetColor(cr, pal::kHorn);
    cairo_fill(cr);
    // The inner save flattens only the head's path into an ellipse; after the restore the path
    // stays flattened, but the stroke is drawn at the 0.9 scale and is not squashed.
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.85);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndStroke(cr, pal::kDragonBody, 1.0, pal::kDragonDark, 1.0, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, side * 4, -1, 2.2, 0, 2 * M_PI);
        SetColor(cr, pal::kEyeWhite);
        cairo_fill(cr);
        cairo_arc(cr, side * 4, -0.6, 1.0, 0, 2 * M_PI);
        SetColor(cr, pal::kPupil);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 3, 3, 0.3, M_PI - 0.3);
    SetColor(cr, pal::kDragonDark);
    cairo_stroke(cr);
    cairo_restore(cr);
    DrawText(cr, Face::SansBold, 10, 10, 22, "LIVES", pal::kSoftLabel);
    // progress trough (the bar sprite draws into it)
    RoundRect(cr, 136, 10, 178, 16, 7);
    SetColor(cr, pal::kWell, 0.9);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kFieldRim, 0.6);
    cairo_stroke(cr);
    // stage (world-level) and score, each with a small emblem to its left
    slot(320, 368);
    slot(388, 470);
    // The pearl sits at x 378, in the gap between the stage slot (320..368) and the score slot
    // (388..470).
    cairo_arc(cr, 378, 17, 6, 0, 2 * M_PI); // a pearl for the score
    SetColor(cr, pal::kPearl);
    cairo_fill(cr);
    cairo_arc(cr, 376.5, 15.5, 2, 0, 2 * M_PI);
    SetColor(cr, pal::kWhite);
    cairo_fill(cr);
    Sprite s;
    s.name = "SCREEN_FRAME";
    StillAction(s, "NORMAL", ctx.pics.Save(c, kDir + "Frame.tga"), 0, 0);
    return s;
}

Sprite ProgressBar(Context& ctx) {
    Canvas c(174, 12);
    cairo_t* cr = c.cr();
    // The gradient runs across the full width; the strip drawn next is a 40% white highlight along
    // the top.
    RoundRect(cr, 0, 0, 174, 12, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 174, 0);
    AddStop(p, 0, pal::kProgressLeft);
    AddStop(p, 1, pal::kProgressRight);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    RoundRect(cr, 2, 1.5, 170, 4, 2);
    SetColor(cr, pal::kWhite, 0.4);
    cairo_fill(cr);
    Sprite s;
    s.name = "PROGRESS";
    StillAction(s, "NORMAL", ctx.pics.Save(c, kDir + "Progress.tga"), 138, 12);
    return s;
}

Sprite ComboPopup(Context& ctx) {
    // The picture is offset by -32 so its 64 px are centred; it rises 32 px (from -30 to -62) over
    // 1.4 s, opaque until 0.9 s and then fading out.
    Canvas c(64, 22);
    DrawText(c.cr(), Face::SansBold, 15, 32, 17, "COMBO", pal::kCombo, Align::Center, 1.6, pal::kComboOutline);
    Sprite s;
    s.name = "COMBO";
    Action& a = s.Add("NORMAL");
    Layer& l = a.Add("TEXT");
    l.Picture(0, ctx.pics.Save(c, kDir + "Combo.tga"));
    l.At(0, -32, -30).At(1.4f, -32, -62);
    l.positionInterpolate = 1;
    l.Alpha(0, 1.0f).Alpha(0.9f, 1.0f).Alpha(1.4f, 0.0f);
    l.alphaInterpolate = 1;
    return s;
}

// DOT is an 8-px green disc and LAST an 18-px ring with four ticks; each is anchored at minus half
// its size so it is centred.
Sprite LockDots(Context& ctx) {
    Sprite s;
    s.name = "LOCKON_DOTS";
    Canvas d(8, 8);
    cairo_arc(d.cr(), 4, 4, 3, 0, 2 * M_PI);
    FillAndStroke(d.cr(), pal::kLockGreen, 0.9, pal::kLockEdge, 1.0, 1);
    StillAction(s, "DOT", ctx.pics.Save(d, kDir + "LockDot.tga"), -4, -4);
    Canvas t(18, 18);
    cairo_t* cr = t.cr();
    cairo_arc(cr, 9, 9, 6.5, 0, 2 * M_PI);
    SetColor(cr, pal::kLockGreen);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 9, 0.5); cairo_line_to(cr, 9, 5);
    cairo_move_to(cr, 9, 13); cairo_line_to(cr, 9, 17.5);
    cairo_move_to(cr, 0.5, 9); cairo_line_to(cr, 5, 9);
    cairo_move_to(cr, 13, 9); cairo_line_to(cr, 17.5, 9);
    cairo_stroke(cr);
    StillAction(s, "LAST", ctx.pics.Save(t, kDir + "LockTarget.tga"), -9, -9);
    return s;
}

Sprite Button(Context& ctx, const std::string& name, const std::string& file, int w, int h, const std::string& label, int state,
              double fontSize) {
    // The state goes straight to DrawButton; the callers pass 0, 1 and 2 for the N, H and P
    // pictures.
    Canvas c(w, h);
    DrawButton(c.cr(), 0, 0, w, h, label, state, fontSize);
    Sprite s;
    s.name = name;
    StillAction(s, "NORMAL", ctx.pics.Save(c, kDir + file), 0, 0);
    return s;
}

} // namespace

void GeneratePlayArt(Context& ctx) {
    // All 32 indexed slots are filled with named placeholders first, so the slots never assigned
    // below (1, 6 to 17 and 25) still hold sprites; the slots the scene draws by index then
    // overwrite theirs, and named sprites are appended from 32 on.
    Collection c;
    c.gamePath = "Data\\Zerora.gan";
    c.sprites.resize(32);
    for (int i = 0; i < 32; ++i) c.sprites[size_t(i)] = Unused(i);
    c.sprites[0] = Creature(ctx);
    // The two Balls calls use different file prefixes ("Ball", "Small"), so their picture paths
    // never collide.
    c.sprites[2] = Balls(ctx, "BALL", 32, "Ball");
    {
        Sprite fx;
        fx.name = "EFFECTS";
        EffectAction(ctx, fx, "SPLASH", 72, 5, 0.4f, DrawSplash);
        EffectAction(ctx, fx, "BOMB", 264, 6, 0.6f, DrawBomb);
        EffectAction(ctx, fx, "BLAST", 164, 5, 0.5f, DrawBlast);
        EffectAction(ctx, fx, "RAIN", 48, 4, 0.4f, DrawRainDrop);
        c.sprites[3] = fx;
    }
    c.sprites[4] = Signs(ctx);
    c.sprites[5] = LockDots(ctx);
    // The lives digits are drawn in the shadow colour, without an outline, dash or colon.
    c.sprites[18] = Digits(ctx, "LIVES_DIGITS", "LifeDigit", pal::kDigitShadow, 0, false);
    c.sprites[19] = Pointer(ctx, kDir + "Pointer.tga");
    c.sprites[20] = Banner(ctx, "BANNER_GAME_OVER", "BannerGameOver.tga", "GAME OVER", pal::kGameOver, pal::kGameOverGlow, 4.0f, false);
    c.sprites[21] = Banner(ctx, "BANNER_STAGE_CLEAR", "BannerStageClear.tga", "STAGE CLEAR", pal::kCombo, pal::kStageClearGlow, 4.0f, false);
    c.sprites[22] = Banner(ctx, "BANNER_READY", "BannerReady.tga", "READY", pal::kReady, pal::kReadyGlow, 2.0f, false);
    c.sprites[23] = ComboPopup(ctx);
    // The shadow and face HUD digits share the same layout and differ only in colour, so they line
    // up when drawn over each other.
    c.sprites[24] = Digits(ctx, "HUD_DIGITS_SHADOW", "HudShadow", pal::kDigitShadow, 0, true);
    c.sprites[26] = Digits(ctx, "HUD_DIGITS", "HudDigit", pal::kGoldLight, 0, true);
    c.sprites[27] = ScreenFrame(ctx);
    c.sprites[28] = ProgressBar(ctx);
    c.sprites[29] = Banner(ctx, "BANNER_HURRY_UP", "BannerHurry.tga", "HURRY UP", pal::kBlastFire, pal::kHurryGlow, 0.8f, true);
    c.sprites[30] = Balls(ctx, "NEXT_BALL", 20, "Small");
    c.sprites[31] = Digits(ctx, "POPUP_DIGITS", "PopupDigit", pal::kWhite, pal::kPopupOutline, false);
    // Named sprites, looked up by name from #32 on.
    {
        Sprite pos;
        pos.name = "MENU_POS";
        // Shares the 68×24 size of the BTN_MENU pictures and sits within the 36-px HUD band (y 6
        // to 30).
        StillAction(pos, "NORMAL", ctx.pics.Transparent(68, 24), 566, 6);
        c.sprites.push_back(pos);
    }
    // N, H and P match DrawButton states 0, 1 and 2 in the loops below.
    const char* states[3] = {"N", "H", "P"};
    for (int i = 0; i < 3; ++i)
        c.sprites.push_back(Button(ctx, std::string("BTN_MENU_") + states[i], std::string("BtnMenu") + states[i] + ".tga", 68, 24, "MENU", i, 13));
    // A life is lost but the game goes on: its own banner, so GAME OVER means the game is over.
    c.sprites.push_back(Banner(ctx, "BANNER_LIFE_LOST", "BannerLifeLost.tga", "LIFE LOST", pal::kLifeLost, pal::kLifeLostGlow, 4.0f, false));
    c.sprites.push_back(ClockIcon(ctx));
    c.sprites.push_back(StageSummary(ctx));
    {
        Sprite pos;
        pos.name = "CONFIRM_DLG_POS";
        Action& buttons = pos.Add("BUTTONS");
        // The YES and NO places span x 40..140 and 180..280 at y 104..140, inside a 320×160 box;
        // both get the one shared 100×36 transparent file.
        buttons.Add("YES").Picture(0, ctx.pics.Transparent(100, 36)).At(0, 40, 104);
        buttons.Add("NO").Picture(0, ctx.pics.Transparent(100, 36)).At(0, 180, 104);
        // At x = 160 the 320-px dialog is centred on the 640-px screen.
        StillAction(pos, "DIALOG", ctx.pics.Transparent(320, 160), 160, 150);
        c.sprites.push_back(pos);
    }
    {
        Canvas d(320, 160);
        DrawPanel(d.cr(), 0, 0, 320, 160);
        // The texts are centred at x = 160, the middle of the 320-px dialog.
        DrawText(d.cr(), Face::SansBold, 20, 160, 50, "Quit to the main menu?", pal::kCaption, Align::Center, 1.5);
        DrawText(d.cr(), Face::Sans, 14, 160, 78, "Your game is saved.", pal::kMessage, Align::Center, 1.0);
        Sprite s;
        s.name = "CONFIRM_DLG";
        StillAction(s, "NORMAL", ctx.pics.Save(d, kDir + "ConfirmDialog.tga"), 0, 0);
        c.sprites.push_back(s);
    }
    for (int i = 0; i < 3; ++i)
        c.sprites.push_back(Button(ctx, std::string("BTN_YES_") + states[i], std::string("BtnYes") + states[i] + ".tga", 100, 36, "YES", i, 16));
    for (int i = 0; i < 3; ++i)
        c.sprites.push_back(Button(ctx, std::string("BTN_NO_") + states[i], std::string("BtnNo") + states[i] + ".tga", 100, 36, "NO", i, 16));
    // The finished collection is moved into ctx.Write, so c is not used after this line.
    ctx.Write(std::move(c));
}

} // namespace tb::datagen
