// Contact sheets for reviewing the generated art: every action of every sprite of every collection
// and sprite file, drawn at a few times over a checkerboard, and every stage background with its
// tracks sampled in a contrasting colour. Written as PNG files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"

namespace tb::datagen {

namespace {

template <typename K>
int KeyIndex(const std::vector<std::pair<float, K>>& keys, float t, int loop) {
    if (keys.empty()) return -1;
    float len = keys.back().first;
    if (loop && len > 0) t = t - len * std::floor(t / len);
    int idx = -1;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].first <= t) idx = int(i);
    return idx;
}

struct Placed {
    const PictureInfo* pic;
    double x, y, alpha;
};

std::vector<Placed> Evaluate(const Action& a, const Pictures& pics, float t) {
    std::vector<Placed> out;
    for (auto it = a.layers.rbegin(); it != a.layers.rend(); ++it) {
        const Layer& l = *it;
        int pi = KeyIndex(l.pics, t, l.pictureLoop), po = KeyIndex(l.pos, t, l.positionLoop);
        if (pi < 0 || po < 0) continue;
        double x = l.pos[po].second.first, y = l.pos[po].second.second;
        if (l.positionInterpolate && po + 1 < int(l.pos.size())) {
            float t0 = l.pos[po].first, t1 = l.pos[po + 1].first;
            if (t1 > t0) {
                double f = std::min(1.0, double(t - t0) / (t1 - t0));
                x += (l.pos[po + 1].second.first - x) * f;
                y += (l.pos[po + 1].second.second - y) * f;
            }
        }
        double alpha = 1;
        int ai = KeyIndex(l.alpha, t, l.alphaLoop);
        if (ai >= 0) {
            alpha = l.alpha[ai].second;
            if (l.alphaInterpolate && ai + 1 < int(l.alpha.size())) {
                float t0 = l.alpha[ai].first, t1 = l.alpha[ai + 1].first;
                if (t1 > t0) alpha += (l.alpha[ai + 1].second - alpha) * std::min(1.0, double(t - t0) / (t1 - t0));
            }
        }
        const PictureInfo* info = pics.Find(l.pics[pi].second.path);
        if (info) out.push_back({info, x, y, alpha});
    }
    return out;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
            SetColor(cr, (i + j) % 2 ? 0x6A7078 : 0x8A9098);
            cairo_fill(cr);
        }
}

// One cell: the action at time t, scaled to fit.
void Cell(cairo_t* cr, const Action& a, const Pictures& pics, float t, double cx, double cy, double cw, double ch) {
    Checker(cr, cx, cy, cw, ch);
    auto placed = Evaluate(a, pics, t);
    if (placed.empty()) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& p : placed) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.pic->w); y1 = std::max(y1, p.y + p.pic->h);
    }
    double s = std::min({1.0, (cw - 4) / (x1 - x0), (ch - 4) / (y1 - y0)});
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cw, ch);
    cairo_clip(cr);
    cairo_translate(cr, cx + (cw - (x1 - x0) * s) / 2, cy + (ch - (y1 - y0) * s) / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -x0, -y0);
    for (auto& p : placed) {
        cairo_set_source_surface(cr, p.pic->copy, p.x, p.y);
        cairo_paint_with_alpha(cr, std::max(0.0, std::min(1.0, p.alpha)));
    }
    cairo_restore(cr);
}

void Sheet(const std::string& file, const std::string& title, const std::vector<const Sprite*>& sprites, const Pictures& pics,
           double cw, double ch) {
    // Every action gets a row of three cells: t = 0, half its duration, just before its end.
    int rows = 0;
    for (auto* s : sprites) rows += std::max<int>(1, int(s ? s->actions.size() : 1));
    const int perRow = 2; // actions per sheet row
    int sheetRows = (rows + perRow - 1) / perRow;
    double rowH = ch + 18, colW = 3 * (cw + 4) + 12;
    int W = int(perRow * colW + 10), H = int(40 + sheetRows * rowH);
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    SetColor(cr, 0x20262c);
    cairo_paint(cr);
    DrawText(cr, Face::SansBold, 16, 8, 22, title, 0xFFFFFF);
    int k = 0;
    for (size_t si = 0; si < sprites.size(); ++si) {
        const Sprite* s = sprites[si];
        size_t na = s ? s->actions.size() : 0;
        for (size_t ai = 0; ai < std::max<size_t>(1, na); ++ai, ++k) {
            double x = 8 + (k % perRow) * colW, y = 34 + (k / perRow) * rowH;
            char label[160];
            if (!s || !s->present) std::snprintf(label, sizeof label, "#%zu (null)", si);
            else if (na == 0) std::snprintf(label, sizeof label, "#%zu %s (no actions)", si, s->name.c_str());
            else std::snprintf(label, sizeof label, "#%zu %s  a%zu %s  %.2fs", si, s->name.c_str(), ai, s->actions[ai].name.c_str(),
                               double(s->actions[ai].Duration()));
            DrawText(cr, Face::Sans, 10, x, y + 10, label, 0xD8E0E8);
            if (!s || na == 0) continue;
            const Action& a = s->actions[ai];
            float d = a.Duration();
            float times[3] = {0.0f, d * 0.5f, d > 0 ? d * 0.92f : 0.0f};
            for (int j = 0; j < 3; ++j) Cell(cr, a, pics, times[j], x + j * (cw + 4), y + 14, cw, ch);
        }
    }
    cairo_surface_write_to_png(c.surface(), file.c_str());
}

std::string SafeName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

} // namespace

void RenderGallery(const Context& ctx, const std::string& folder) {
    std::filesystem::create_directories(folder);
    int sheets = 0;
    for (const Collection& c : ctx.collections) {
        std::vector<const Sprite*> sprites;
        for (const Sprite& s : c.sprites) sprites.push_back(&s);
        bool big = c.gamePath.find("ZaveroBG") != std::string::npos || c.gamePath.find("Story") != std::string::npos;
        Sheet(folder + "/" + SafeName(c.gamePath) + ".png", c.gamePath, sprites, ctx.pics, big ? 320 : 150, big ? 240 : 110);
        ++sheets;
    }
    for (const auto& f : ctx.spriteFiles) {
        Sheet(folder + "/" + SafeName(f.first) + ".png", f.first, {&f.second}, ctx.pics, 320, 240);
        ++sheets;
    }
    // Stages: background with every sampled track point, the shooter positions and clearance rings.
    for (int page = 0; page < 5; ++page) {
        Canvas c(3 * 330 + 10, 2 * 262 + 10);
        cairo_t* cr = c.cr();
        SetColor(cr, 0x20262c);
        cairo_paint(cr);
        for (int k = 0; k < 6; ++k) {
            const Stage& st = ctx.stages[size_t(page * 6 + k)];
            double ox = 10 + (k % 3) * 330, oy = 10 + (k / 3) * 262;
            char path[64];
            std::snprintf(path, sizeof path, "Data\\Art\\Stages\\Stage%02d.bmp", st.number);
            const PictureInfo* bg = ctx.pics.Find(path);
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, 0.5, 0.5);
            if (bg) { cairo_set_source_surface(cr, bg->copy, 0, 0); cairo_paint(cr); }
            std::snprintf(path, sizeof path, "Data\\Art\\Stages\\Overlay%02d.tga", st.number);
            if (const PictureInfo* ov = ctx.pics.Find(path)) { cairo_set_source_surface(cr, ov->copy, 0, 0); cairo_paint(cr); }
            for (const StagePath& p : st.paths) {
                for (size_t i = 0; i < p.track.samples.size(); ++i) {
                    float d = p.track.cumulative[i];
                    bool tunnel = false, bridge = false;
                    for (auto& tn : p.tunnels) tunnel = tunnel || (d >= tn.first && d < tn.second);
                    for (auto& b : p.bridges) bridge = bridge || (d >= b.first && d < b.second);
                    cairo_new_path(cr);
                    cairo_arc(cr, p.track.samples[i].x, p.track.samples[i].y, 2.2, 0, 2 * M_PI);
                    SetColor(cr, tunnel ? 0x00FF40 : bridge ? 0xFFFF00 : 0xFF20C0);
                    cairo_fill(cr);
                }
            }
            for (const Pt& s : st.shooters) {
                cairo_new_path(cr);
                cairo_arc(cr, s.x, s.y, 80, 0, 2 * M_PI);
                SetColor(cr, 0xFFFFFF, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        char file[64];
        std::snprintf(file, sizeof file, "/stages_%d-%d.png", page * 6 + 1, page * 6 + 6);
        cairo_surface_write_to_png(c.surface(), (folder + file).c_str());
        ++sheets;
    }
    std::printf("gallery: %d sheets in %s\n", sheets, folder.c_str());
}

} // namespace tb::datagen
