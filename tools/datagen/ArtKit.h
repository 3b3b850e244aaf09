// Drawing kit shared by all of the generator's artwork: colour helpers (the colours themselves are
// in Palette.h), text from the DejaVu faces, rounded shapes, glossy marbles with their symbols,
// panels, buttons and the water dragon.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "datagen/Images.h"
#include "datagen/Palette.h"

namespace tb::datagen {

enum class Face { Sans, SansBold, SerifBold, Condensed };
enum class Align { Left, Center, Right };

// Deterministic generator for scenery placement (never the game's random(n)).
class Rng {
public:
    explicit Rng(uint32_t seed) : m_s(seed * 2654435761u + 12345u) {}
    uint32_t Next() { m_s = m_s * 1664525u + 1013904223u; return m_s >> 8; }
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
    double Range(double a, double b) { return a + (b - a) * Unit(); }
private:
    uint32_t m_s;
};

void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t Mix(uint32_t a, uint32_t b, double t);
uint32_t Lighten(uint32_t c, double t);
uint32_t Darken(uint32_t c, double t);
// A gradient stop in a palette tint.
void AddStop(cairo_pattern_t* pattern, double offset, const Tint& tint, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path, then strokes it with a line of the given width; the path is used up.
void FillAndStroke(cairo_t* cr, uint32_t fill, double fillAlpha, uint32_t line, double lineAlpha, double width);

void SelectFace(cairo_t* cr, Face face, double size);
double TextWidth(cairo_t* cr, const std::string& text);
// The size, or the largest smaller one in half-point steps, at which the text fits the width.
double FitFontSize(cairo_t* cr, Face face, double size, const std::string& text, double width);
// Draws text with its baseline at y; a dark outline of `outline` px when > 0.
void DrawText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text, uint32_t color,
              Align align = Align::Left, double outline = 0, uint32_t outlineColor = pal::kInk);
// Multi-line text (lines split at '\n'), line step `step`.
void DrawLines(cairo_t* cr, Face face, double size, double x, double y, double step, const std::string& text,
               uint32_t color, Align align = Align::Left, double outline = 0, uint32_t outlineColor = pal::kInk);

// Marble colours and their symbols: index 0..7.
uint32_t MarbleColor(int colour);
const char* MarbleName(int colour);
void DrawMarble(cairo_t* cr, double cx, double cy, double r, uint32_t color);
void DrawMarbleSymbol(cairo_t* cr, int colour, double cx, double cy, double r);
void DrawColourMarble(cairo_t* cr, int colour, double cx, double cy, double r);

// Glassy lagoon panel with a gold rim.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, uint32_t base = pal::kPanel, double alpha = 0.92);
// Button face: state 0 normal, 1 mouse over (lit), 2 pressed (lit, sunk). Label centred.
void DrawButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label, int state,
                double fontSize = 17, uint32_t base = pal::kButton);

// The water dragon seen from above, facing down (+y), centred at (cx, cy), about 70 px long.
// mood: 0 idle, 1 firing (mouth open), 2 happy, 3 sad; blink closes the eyes; breathe scales 0.97..1.03.
void DrawDragon(cairo_t* cr, double cx, double cy, double scale, int mood, bool blink, double breathe, double tailSwing);
// The dragon in side view for story pictures and the title (facing right).
void DrawDragonSide(cairo_t* cr, double x, double y, double scale, int mood);

} // namespace tb::datagen
