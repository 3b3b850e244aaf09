// The desktop icon: the water dragon in a round lagoon with a chain of marbles along its rim, drawn
// for every hicolor size (small sizes leave the dragon out, it would only be a smudge there).
#include <cmath>
#include <filesystem>
#include <string>

#include "datagen/ArtKit.h"
#include "datagen/Icons.h"

namespace tb::datagen {
namespace {

// Everything is drawn on a 256-unit square and scaled to the size.
void DrawIcon(cairo_t* cr, int size) {
    const double s = size / 256.0;
    cairo_scale(cr, s, s);
    const World& lagoon = pal::kWorlds[0];
    const double c = 128, r = 118;

    // Water, lighter towards the upper left, and the gold rim.
    cairo_pattern_t* water = cairo_pattern_create_radial(c - 36, c - 44, 10, c, c, r);
    cairo_pattern_add_color_stop_rgb(water, 0, ((lagoon.shallow >> 16) & 255) / 255.0,
                                     ((lagoon.shallow >> 8) & 255) / 255.0, (lagoon.shallow & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(water, 1, ((lagoon.deep >> 16) & 255) / 255.0, ((lagoon.deep >> 8) & 255) / 255.0,
                                     (lagoon.deep & 255) / 255.0);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, water);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(water);
    const double rim = size <= 32 ? 14 : 8;
    cairo_set_line_width(cr, rim);
    SetColor(cr, pal::kGold);
    cairo_stroke(cr);

    // The chain: marbles along the lower rim, the colours of the first stages.
    const bool small = size <= 32;
    const int count = small ? 3 : 7;
    const double marble = small ? 34 : 19;
    const double track = r - rim / 2 - marble - (small ? 2 : 6);
    const double first = small ? 0.30 * M_PI : 0.12 * M_PI, last = small ? 0.70 * M_PI : 0.88 * M_PI;
    for (int i = 0; i < count; ++i) {
        const double a = first + (last - first) * i / (count - 1);
        DrawColourMarble(cr, i % 4, c + track * std::cos(a), c + track * std::sin(a), marble);
    }
    if (small) {
        // One big marble where the dragon would be.
        DrawColourMarble(cr, 1, c, c - 34, 42);
        return;
    }
    // The dragon in the middle, looking down at the chain.
    DrawDragon(cr, c, c - 22, 1.55, 0, false, 1.0, 0.3);
}

} // namespace

void GenerateIcons(const std::string& hicolorFolder, const std::string& name) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = hicolorFolder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
        DrawIcon(cr, size);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_write_to_png(surface, (folder + "/" + name + ".png").c_str());
        cairo_surface_destroy(surface);
    }
}

} // namespace tb::datagen
