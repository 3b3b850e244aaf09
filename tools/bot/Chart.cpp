// tobble-chart OUT.png OUT.md CSV...: the difficulty curve drawn from tobble-bot's CSV files (one
// per mode and skill) with the data generator's drawing kit, and the same numbers as a Markdown
// table. Per stage: the mean game seconds of the runs that cleared it and the mean lives lost, for
// both skills; stages a skill never cleared are marked. Survival: how long each skill lasted.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datagen/ArtKit.h"
#include "datagen/Images.h"

using namespace tb::datagen;

namespace {

// One CSV line, fields in the order mode, stage, skill, result, game seconds, shots, score, lives
// lost. The file has no run number, so all runs of a stage fall into one cell.
struct Row {
    std::string mode, skill, result;
    int stage = 0;
    double seconds = 0;
    int shots = 0, score = 0, livesLost = 0;
};

// Holds sums while Summarise reads the rows and means afterwards.
struct Cell {
    int runs = 0, cleared = 0;
    double clearSeconds = 0; // mean over the cleared runs
    double seconds = 0;      // mean over all runs
    double livesLost = 0;    // mean over all runs
};

using Table = std::map<std::string, std::map<std::string, std::map<int, Cell>>>; // mode, skill, stage

// Appends to rows, so several files build one list; returns false only when the file cannot be
// opened.
bool ReadCsv(const std::string& path, std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::stringstream s(line);
        Row r;
        std::string field;
        std::vector<std::string> f;
        while (std::getline(s, field, ',')) f.push_back(field);
        // Lines that do not split into exactly 8 fields are skipped, blank lines among them; atoi
        // and atof turn a field that is not a number into 0.
        if (f.size() != 8) continue;
        r.mode = f[0];
        r.stage = std::atoi(f[1].c_str());
        r.skill = f[2];
        r.result = f[3];
        r.seconds = std::atof(f[4].c_str());
        r.shots = std::atoi(f[5].c_str());
        r.score = std::atoi(f[6].c_str());
        r.livesLost = std::atoi(f[7].c_str());
        rows.push_back(r);
    }
    return true;
}

// Groups rows by mode, skill and stage; std::map keeps the stages in numeric order, which the
// panel's lines are drawn in.
Table Summarise(const std::vector<Row>& rows) {
    Table t;
    for (const Row& r : rows) {
        Cell& c = t[r.mode][r.skill][r.stage];
        c.runs += 1;
        c.seconds += r.seconds;
        c.livesLost += r.livesLost;
        if (r.result == "cleared") {
            c.cleared += 1;
            c.clearSeconds += r.seconds;
        }
    }
    for (auto& [mode, skills] : t)
        for (auto& [skill, stages] : skills)
            for (auto& [stage, c] : stages) {
                // clearSeconds is averaged over the cleared runs only and stays 0 when none
                // cleared. Runs of 40 s and 90 s cleared and 120 s lost give clearSeconds 65 and
                // seconds 83.3. runs is at least 1, since a cell exists only once a row went into
                // it.
                if (c.cleared) c.clearSeconds /= c.cleared;
                c.seconds /= c.runs;
                c.livesLost /= c.runs;
            }
    return t;
}

// Colours for the two skills, the axis labels, the grid lines and the page background.
constexpr uint32_t kExpert = 0xE0A030, kNovice = 0x3A9AD8, kAxis = 0xC8D8E0, kGrid = 0x2A4A5A, kBack = 0x0C2632;

// One panel: seconds per stage as lines (left axis), lives lost as bars (right axis, 0..4).
void Panel(cairo_t* cr, double x, double y, double w, double h, const std::string& title,
           const std::map<std::string, std::map<int, Cell>>& skills, bool survival) {
    RoundRect(cr, x, y, w, h, 10);
    SetColor(cr, pal::kPanelDeep);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kGoldDim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    DrawText(cr, Face::SansBold, 17, x + 16, y + 26, title, pal::kGoldLight);
    // The plot area is inset from the panel: room for the seconds labels on the left, the lives
    // labels on the right and the title on top.
    const double left = x + 64, right = x + w - 44, top = y + 48, bottom = y + h - 34;
    // The lives axis is at least 0 to 4 and grows to the next whole number above the largest mean;
    // a mean of 4.3 makes it 0 to 5.
    double maxLives = 4;
    for (const auto& [skill, stages] : skills)
        for (const auto& [stage, c] : stages) maxLives = std::max(maxLives, std::ceil(c.livesLost));
    // Survival plots seconds over all runs, the other modes seconds over cleared runs. A
    // never-cleared cell has clearSeconds 0, so it does not raise the axis.
    double maxSeconds = 60;
    for (const auto& [skill, stages] : skills)
        for (const auto& [stage, c] : stages) maxSeconds = std::max(maxSeconds, survival ? c.seconds : c.clearSeconds);
    // The grid step grows with the largest value and the top is rounded up to a whole step: 250 s
    // picks a 30 s step and a top of 270.
    const double step = maxSeconds > 600 ? 120 : maxSeconds > 300 ? 60 : maxSeconds > 120 ? 30 : 20;
    maxSeconds = std::ceil(maxSeconds / step) * step;
    // Stages 1 to 30 get 30 equal slots with each point in the middle of its slot, so stage 1 sits
    // half a slot in from the left edge.
    const auto px = [&](int stage) { return left + (right - left) * (stage - 0.5) / 30.0; };
    const auto py = [&](double s) { return bottom - (bottom - top) * s / maxSeconds; };
    const auto pyLives = [&](double l) { return bottom - (bottom - top) * l / maxLives; };
    cairo_set_line_width(cr, 1);
    // The 0.1 margin keeps the top grid line when the sums of the step drift below it.
    for (double s = 0; s <= maxSeconds + 0.1; s += step) {
        SetColor(cr, kGrid);
        cairo_move_to(cr, left, py(s));
        cairo_line_to(cr, right, py(s));
        cairo_stroke(cr);
        DrawText(cr, Face::Sans, 11, left - 6, py(s) + 4, std::to_string(int(s)), kAxis, Align::Right);
    }
    // Lives labels go in steps of 2 once the axis is above 6.
    if (!survival)
        for (int l = 0; l <= int(maxLives); l += maxLives > 6 ? 2 : 1)
            DrawText(cr, Face::Sans, 11, right + 6, pyLives(l) + 4, std::to_string(l), kAxis);
    for (int stage = 1; stage <= 30; ++stage)
        if (stage == 1 || stage % 5 == 0)
            DrawText(cr, Face::Sans, 11, px(stage), bottom + 16, std::to_string(stage), kAxis, Align::Center);
    DrawText(cr, Face::Sans, 11, x + 16, bottom + 28, survival ? "track" : "stage", kAxis);
    DrawText(cr, Face::Sans, 11, x + 16, top - 12, survival ? "seconds lasted" : "seconds to clear", kAxis);
    if (!survival) DrawText(cr, Face::Sans, 11, x + w - 12, top - 12, "lives lost", kAxis, Align::Right);

    int k = 0;
    // k counts the skills drawn so far and picks the colour, the bar's side and the row of the
    // crosses.
    for (const char* skill : {"expert", "novice"}) {
        auto it = skills.find(skill);
        if (it == skills.end()) continue;
        const uint32_t colour = k == 0 ? kExpert : kNovice;
        // A bar is 36% of a stage slot wide, with the first skill's to the left of the stage
        // centre and the second's to the right, so both fit in one slot.
        const double barW = (right - left) / 30.0 * 0.36;
        if (!survival)
            for (const auto& [stage, c] : it->second) {
                if (c.livesLost <= 0) continue;
                SetColor(cr, colour, 0.35);
                const double bx = px(stage) + (k == 0 ? -barW : 0);
                cairo_rectangle(cr, bx, pyLives(c.livesLost), barW, bottom - pyLives(c.livesLost));
                cairo_fill(cr);
            }
        SetColor(cr, colour);
        cairo_set_line_width(cr, 2.2);
        // open tells whether a line piece is in progress: a stage with no cleared run breaks the
        // line, and the next cleared stage starts a new piece.
        bool open = false;
        for (const auto& [stage, c] : it->second) {
            const bool have = survival || c.cleared > 0;
            if (!have) {
                open = false;
                continue;
            }
            const double v = survival ? c.seconds : c.clearSeconds;
            if (open) cairo_line_to(cr, px(stage), py(v));
            else cairo_move_to(cr, px(stage), py(v));
            open = true;
        }
        cairo_stroke(cr);
        for (const auto& [stage, c] : it->second) {
            const bool have = survival || c.cleared > 0;
            const double v = survival ? c.seconds : c.clearSeconds;
            if (have) {
                cairo_new_path(cr);
                cairo_arc(cr, px(stage), py(v), 3.2, 0, 2 * M_PI);
                SetColor(cr, colour);
                cairo_fill(cr);
                // Cleared in only some runs: a ring around the point.
                if (!survival && c.cleared < c.runs) {
                    cairo_new_path(cr);
                    cairo_arc(cr, px(stage), py(v), 6.5, 0, 2 * M_PI);
                    cairo_set_line_width(cr, 1.4);
                    cairo_stroke(cr);
                }
            } else {
                // Never cleared: a cross at the top.
                const double cx = px(stage), cy = top + 6 + 10 * k;
                cairo_set_line_width(cr, 2);
                cairo_move_to(cr, cx - 4, cy - 4);
                cairo_line_to(cr, cx + 4, cy + 4);
                cairo_move_to(cr, cx + 4, cy - 4);
                cairo_line_to(cr, cx - 4, cy + 4);
                SetColor(cr, colour);
                cairo_stroke(cr);
            }
        }
        ++k;
    }
}

// Formats with the given number of decimals; Fixed(83.33, 1) gives 83.3.
std::string Fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Story and time attack each get a table with one row for every stage 1 to 30, played or not. A
// missing skill or stage leaves its three cells empty, and survival gets a table of seconds lasted
// per track.
std::string MarkdownTable(const Table& t) {
    std::string md;
    for (const char* mode : {"story", "timeattack"}) {
        auto m = t.find(mode);
        if (m == t.end()) continue;
        md += std::string("\n### ") + (std::string(mode) == "story" ? "Story" : "Time attack") + "\n\n";
        md += "| stage | expert cleared | expert s | expert lives lost | novice cleared | novice s | novice lives lost |\n";
        md += "|---:|:---:|---:|---:|:---:|---:|---:|\n";
        for (int stage = 1; stage <= 30; ++stage) {
            md += "| " + std::to_string(stage);
            for (const char* skill : {"expert", "novice"}) {
                auto s = m->second.find(skill);
                const Cell* c = nullptr;
                if (s != m->second.end()) {
                    auto it = s->second.find(stage);
                    if (it != s->second.end()) c = &it->second;
                }
                if (!c) {
                    md += " | | | ";
                    continue;
                }
                // Cleared shows as a count over runs, such as 2/3; the seconds are a dash when no
                // run cleared, and lives lost keep one decimal.
                md += " | " + std::to_string(c->cleared) + "/" + std::to_string(c->runs) + " | " +
                      (c->cleared ? Fixed(c->clearSeconds, 0) : std::string("-")) + " | " + Fixed(c->livesLost, 1);
            }
            md += " |\n";
        }
    }
    auto sv = t.find("survival");
    if (sv != t.end()) {
        md += "\n### Survival (seconds lasted)\n\n| track | expert | novice |\n|---:|---:|---:|\n";
        for (int stage = 1; stage <= 30; ++stage) {
            md += "| " + std::to_string(stage);
            for (const char* skill : {"expert", "novice"}) {
                auto s = sv->second.find(skill);
                // When the skill is missing, a value-initialised iterator takes the place of the
                // lookup; it is never dereferenced, because have tests the skill first.
                auto it = s == sv->second.end() ? decltype(s->second.end()){} : s->second.find(stage);
                const bool have = s != sv->second.end() && it != s->second.end();
                md += " | " + (have ? Fixed(it->second.seconds, 0) : std::string(""));
            }
            md += " |\n";
        }
    }
    return md;
}

} // namespace

// Exits with 2 for a short command line, an unreadable CSV or an output that could not be written,
// and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tobble-chart OUT.png OUT.md CSV...\n");
        return 2;
    }
    std::vector<Row> rows;
    // All files feed one row list, so a mode and skill split over several files still meet in one
    // cell.
    for (int i = 3; i < argc; ++i)
        if (!ReadCsv(argv[i], rows)) {
            std::fprintf(stderr, "tobble-chart: cannot read %s\n", argv[i]);
            return 2;
        }
    const Table t = Summarise(rows);

    const int w = 1100, panelH = 300;
    const int panels = int(t.count("story") + t.count("timeattack") + t.count("survival"));
    // The canvas has room for at least one panel even when no rows were read; three modes give a
    // height of 70 + 3 × 316 = 1018 px.
    Canvas canvas(w, 70 + std::max(1, panels) * (panelH + 16));
    cairo_t* cr = canvas.cr();
    SetColor(cr, kBack);
    cairo_paint(cr);
    DrawText(cr, Face::SansBold, 22, 24, 36, "Tobble difficulty, measured by tobble-bot", pal::kCaption);
    DrawText(cr, Face::Sans, 13, 24, 56,
             "lines: seconds of play (mean of the cleared runs); bars: lives lost (mean); ring: not every run "
             "cleared; cross: no run cleared",
             pal::kHint);
    DrawText(cr, Face::SansBold, 14, w - 220, 36, "expert", kExpert);
    DrawText(cr, Face::SansBold, 14, w - 140, 36, "novice", kNovice);
    double y = 70;
    const std::pair<const char*, const char*> modes[] = {
        {"story", "Story"}, {"timeattack", "Time attack"}, {"survival", "Survival"}};
    for (const auto& [key, title] : modes) {
        auto it = t.find(key);
        if (it == t.end()) continue;
        Panel(cr, 16, y, w - 32, panelH, title, it->second, std::string(key) == "survival");
        y += panelH + 16;
    }
    // Pending drawing is flushed to the surface before it is written out.
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), argv[1]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tobble-chart: cannot write %s\n", argv[1]);
        return 2;
    }
    std::ofstream md(argv[2]);
    md << MarkdownTable(t);
    // Checked after writing, so a file that could not be opened and a failed write both report.
    if (!md) {
        std::fprintf(stderr, "tobble-chart: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
