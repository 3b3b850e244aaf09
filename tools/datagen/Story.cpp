// "data\Story.gan": seven story pictures (#0, one action per chapter) telling Tobble's tale; each
// fades in, holds and lasts 11 s (a click ends it sooner).
#include <cmath>
#include <cstdio>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"
#include "datagen/World.h"

namespace tb::datagen {

// Builds one sprite, STORY, with seven actions CHAPTER1 to CHAPTER7, each holding a single PICTURE
// layer. Every chapter is painted on its own 640x480 canvas and saved through ctx.pics, and the
// sprite is then written as the data\Story.gan collection.
void GenerateStory(Context& ctx) {
    struct Chapter {
        const char* title;
        const char* text;
        // world picks the lagoon scenery and the shrine colours (WorldOf takes 0..5); mood is
        // handed to DrawDragonSide.
        int world, mood;
    };
    const Chapter chapters[7] = {
        {"The Lagoon Shrines",
         "Six shrines keep the lagoon's water clear.\nTobble, a young water dragon, has come to guard them.\n"
         "But strings of marbles are rolling towards the shrines...", 0, 0},
        {"Into the Coral Gardens",
         "The reeds are quiet again. Beyond the reef,\nthe chains roll on towards the coral shrine.\nTobble swims after them.", 1, 0},
        {"Under the Mangrove Roots",
         "The coral glows once more. Deep under the tangled roots\nsomething keeps the marbles coming.\nTobble follows the current.", 2, 0},
        {"The Moonlit Tide",
         "Night falls and the tide rises. The chains grow long\nin the silver light, but Tobble's aim is steady.", 3, 0},
        {"The Ember Springs",
         "Warm water bubbles from the deep. Here is where the\nmarbles come from: an old spring shrine, cracked open.", 4, 0},
        {"The Pearl Shrine",
         "The last shrine shines on the horizon.\nOne more lagoon to save, and the waters will be calm.", 5, 2},
        {"Guardian of the Lagoon",
         "The six shrines sing together and the lagoon is still.\nTobble is a true guardian now.\nThank you for playing!", 5, 2},
    };
    Sprite s;
    s.name = "STORY";
    for (int i = 0; i < 7; ++i) {
        const Chapter& ch = chapters[i];
        Canvas c(640, 480);
        cairo_t* cr = c.cr();
        // A different seed per chapter (9000 to 9006) gives each picture its own scattering of
        // scenery.
        PaintLagoon(cr, ch.world, uint32_t(9000 + i), 640, 480);
        // Each chapter's own touch: the moon, the springs' steam, the pearl shrine's glow.
        if (i == 3) {
            // The glow fades from alpha 0.5 at radius 20 to nothing at radius 90, and the moon
            // disc of radius 30 drawn next sits inside it.
            cairo_pattern_t* g = cairo_pattern_create_radial(540, 120, 20, 540, 120, 90);
            AddStop(g, 0, pal::kMoonGlow, 0.5);
            AddStop(g, 1, pal::kMoonGlow, 0.0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            cairo_arc(cr, 540, 120, 30, 0, 2 * M_PI);
            SetColor(cr, pal::kMoon);
            cairo_fill(cr);
        }
        if (i == 4) {
            // A fixed seed puts the fourteen faint white circles of steam in the same places on
            // every run.
            Rng rng(44);
            for (int k = 0; k < 14; ++k) {
                cairo_arc(cr, rng.Range(40, 600), rng.Range(80, 360), rng.Range(14, 34), 0, 2 * M_PI);
                SetColor(cr, pal::kWhite, 0.12);
                cairo_fill(cr);
            }
        }
        // Chapters 6 and 7 (i = 5 and 6) both get a broad glow centred at (470, 240).
        if (i >= 5) {
            cairo_pattern_t* g = cairo_pattern_create_radial(470, 240, 10, 470, 240, 220);
            AddStop(g, 0, pal::kShrineGlow, 0.45);
            AddStop(g, 1, pal::kShrineGlow, 0.0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        bool mirrored = i % 2 == 1; // alternate the shrine's side from chapter to chapter
        // Unmirrored the shrine stands at x 470; mirrored it moves to 640 - 470 = 170, matching
        // the dragon's flip.
        PaintShrine(cr, mirrored ? 170 : 470, 300, 1.4, WorldOf(ch.world));
        cairo_save(cr);
        // Flips x about the 640-px width, so the dragon drawn at x 220 lands at 420. The save and
        // restore keep the flip off everything drawn afterwards.
        if (mirrored) { cairo_translate(cr, 640, 0); cairo_scale(cr, -1, 1); }
        DrawDragonSide(cr, 220, 250, 2.0, ch.mood);
        cairo_restore(cr);
        double mx = mirrored ? 60 : 360;
        if (i == 6) { // the ending: marbles safely back in the shrine
            // Two rows of four marbles with colours 0 to 7, at x 380..470 and y 330 and 360.
            for (int k = 0; k < 8; ++k) DrawColourMarble(cr, k, 380 + (k % 4) * 30, 330 + (k / 4) * 30, 13);
        } else {
            // The colour start shifts with the chapter: for i = 3 the colours run 3, 4, 5, 0, 1,
            // 2, 3. Each marble is 31 px right of and 4 px above the last, so the row rises from
            // (mx, 380) to (mx + 186, 356).
            for (int k = 0; k < 7; ++k) DrawColourMarble(cr, (k + i) % 6, mx + k * 31, 380 - k * 4, 14);
        }
        RoundRect(cr, 30, 20, 580, 44, 12);
        SetColor(cr, pal::kStoryBand, 0.75);
        cairo_fill(cr);
        DrawText(cr, Face::SerifBold, 24, 320, 50, ch.title, pal::kGoldLight, Align::Center, 2, pal::kTitleOutline);
        // The panel spans y 388 to 468, and lines start at 412 and step 20 px, so all three lines
        // of a three-line text fit (412, 432, 452).
        DrawPanel(cr, 30, 388, 580, 80, pal::kPanelDeep, 0.88);
        DrawLines(cr, Face::Sans, 15, 320, 412, 20, ch.text, pal::kBodyText, Align::Center, 1.2);
        char file[64];
        std::snprintf(file, sizeof file, "Data\\Art\\Story\\Chapter%d.bmp", i + 1);
        std::string path = ctx.pics.Save(c, file);
        Action& a = s.Add("CHAPTER" + std::to_string(i + 1));
        Layer& l = a.Add("PICTURE");
        l.Picture(0, path).At(0, 0, 0);
        // Opacity keys: 0 at the start, full at 0.8 s, held until 10.4 s, then 0 at 11 s.
        l.Alpha(0, 0.0f).Alpha(0.8f, 1.0f).Alpha(10.4f, 1.0f).Alpha(11.0f, 0.0f);
        l.alphaInterpolate = 1;
    }
    // s is moved into the collection, so it must not be used after this.
    Collection c;
    c.gamePath = "data\\Story.gan";
    c.sprites.push_back(std::move(s));
    ctx.Write(std::move(c));
}

} // namespace tb::datagen
