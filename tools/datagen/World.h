// The six lagoon worlds: palettes, scenery painting and the stage backgrounds built from them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "datagen/Context.h"

namespace tb::datagen {

struct World {
    const char* name;
    uint32_t deep, shallow;     // water gradient
    uint32_t ground, rock;      // banks and stones
    uint32_t plant, plantLight; // reeds, coral, leaves
    uint32_t groove, grooveRim; // the marble channel
    uint32_t glow;              // shrine lights, caustics
};

const World& WorldOf(int index); // 0..5
int WorldOfStage(int stage);     // stage 1..30 -> 0..5

// Full-screen lagoon scenery (water, caustics, rocks, plants) without any track.
void PaintLagoon(cairo_t* cr, int world, uint32_t seed, int w, int h);
// A shrine gate/arch motif, used by menus and the end holes.
void PaintShrine(cairo_t* cr, double cx, double baseY, double scale, const World& wd);

Sprite DrawStageBackground(Context& ctx, const Stage& st);

} // namespace tb::datagen
