// The six lagoon worlds (their colours are in the palette): scenery painting and the stage backgrounds built from them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/Context.h"
#include "datagen/Palette.h"

namespace tb::datagen {

const World& WorldOf(int index); // 0..5
int WorldOfStage(int stage);     // stage 1..30 -> 0..5

// A rectangle scenery keeps clear of (text, dialogs, buttons, figures drawn over the lagoon).
struct Box {
    double x0, y0, x1, y1;
};

// Full-screen lagoon scenery (water, caustics, rocks, plants) without any track; the scattered
// pieces stay clear of the given boxes and of each other.
void PaintLagoon(cairo_t* cr, int world, uint32_t seed, int w, int h, const std::vector<Box>& keepClear = {});
// A shrine gate/arch motif, used by menus and the end holes.
void PaintShrine(cairo_t* cr, double cx, double baseY, double scale, const World& wd);

Sprite DrawStageBackground(Context& ctx, const Stage& st);

} // namespace tb::datagen
