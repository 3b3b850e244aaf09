// The thirty stages: track layouts, validation, the stage scripts in the editor's save format, and the
// stage backgrounds (with each track drawn from its own samples) in data\ZaveroBG.gan. What differs from
// stage to stage (layout, tunnels, shooters, colours, speed, generation) is the table in StageTable.cpp.
#include <cmath>
#include <cstdio>
#include <set>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"
#include "datagen/StageTable.h"
#include "datagen/World.h"
#include "util/String.h"

namespace tb::datagen {

namespace {

constexpr float kMarginX = 18, kMarginTop = 46, kMarginBottom = 18, kShooterClearance = 80;
constexpr float kPi = 3.14159265f;
constexpr float kTunnelLength = 120, kTunnelEndClearance = 250;

using Pts = std::vector<Pt>;

// Points on an ellipse whose radii change linearly from (rx0, ry0) to (rx1, ry1); angles in degrees,
// clockwise from straight up, from a0 to a1 (a1 < a0 runs counter-clockwise); n points.
Pts Spiral(float cx, float cy, float rx0, float ry0, float rx1, float ry1, float a0, float a1, int n) {
    Pts p;
    for (int i = 0; i < n; ++i) {
        float f = float(i) / float(n - 1);
        float a = (a0 + (a1 - a0) * f) * kPi / 180.0f;
        float rx = rx0 + (rx1 - rx0) * f, ry = ry0 + (ry1 - ry0) * f;
        p.push_back({cx + rx * std::sin(a), cy - ry * std::cos(a)});
    }
    return p;
}

// A sine wave from x0 to x1 around yc.
Pts Wave(float x0, float x1, float yc, float amp, float periods, int n) {
    Pts p;
    for (int i = 0; i < n; ++i) {
        float f = float(i) / float(n - 1);
        p.push_back({x0 + (x1 - x0) * f, yc + amp * std::sin(f * periods * 2 * kPi)});
    }
    return p;
}

// Triangle zig-zag from x0 to x1 between the heights yA and yB, `teeth` points.
Pts ZigZag(float x0, float x1, float yA, float yB, int teeth) {
    Pts p;
    for (int i = 0; i < teeth; ++i) {
        float f = float(i) / float(teeth - 1);
        p.push_back({x0 + (x1 - x0) * f, (i % 2) ? yB : yA});
    }
    return p;
}

Pts Join(Pts a, const Pts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Pt FlipPt(Pt p, int flip) {
    if (flip & kMirrorX) p.x = 640 - p.x;
    if (flip & kMirrorY) p.y = 508 - p.y; // keeps the HUD band at the top free
    return p;
}

struct Layout {
    std::vector<Pts> paths;
    Pts shooters;
};

// t = the row's shape: 0 open .. 1 tight.
Layout MakeLayout(int kind, float t) {
    Layout L;
    switch (kind) {
    case kInwardSpiral: {
        float turns = 1.8f - 0.45f * t;
        L.paths.push_back(Spiral(320, 258, 282, 196, 150 - 15 * t, 112 - 10 * t, 250, 250 + 360 * turns, int(12 + 12 * turns)));
        L.shooters = {{320, 258}};
        break;
    }
    case kTwoWaves: {
        float amp = 26 + 8 * t;
        Pts top = Wave(92, 575, 100, amp, 2.5f, 14);
        Pts bottom = Wave(575, 70, 408, amp, 2.5f, 14);
        L.paths.push_back(Join(Join(top, {{612, 255}}), bottom));
        L.shooters = {{320, 255}};
        break;
    }
    case kZigZags: {
        Pts top = ZigZag(90, 560, 150, 66, 7);
        Pts bottom = ZigZag(560, 60, 452, 362, 7);
        L.paths.push_back(Join(Join(top, {{606, 200}, {606, 310}}), bottom));
        L.shooters = {{320, 256}};
        break;
    }
    case kOutwardSpiral: {
        Pts entry = {{320, 112}};
        Pts sp = Spiral(320, 262, 112, 100, 282, 196, 0, 470 - 40 * t, 20);
        L.paths.push_back(Join(entry, sp));
        L.shooters = {{320, 262}};
        break;
    }
    case kTwoRows: {
        L.paths.push_back(Join(Wave(90, 560, 98, 30, 2.0f, 12), {{604, 178}}));
        L.paths.push_back(Join(Wave(550, 80, 412, 30, 2.0f, 12), {{36, 332}}));
        L.shooters = {{320, 255}};
        break;
    }
    case kLongS: {
        float amp = 10;
        Pts r1 = Wave(90, 565, 66, amp, 1.5f, 10);
        Pts r2 = Wave(565, 75, 258, amp, 1.5f, 10);
        Pts r3 = Wave(75, 560, 449, amp, 1.5f, 10);
        L.paths.push_back(Join(Join(Join(Join(r1, {{606, 162}}), r2), {{34, 354}}), r3));
        L.shooters = {{320, 162}, {320, 354}};
        (void)t;
        break;
    }
    default: { // kTwoArms
        L.paths.push_back(Spiral(320, 262, 286, 198, 200, 150, 330, 160, 17));
        L.paths.push_back(Spiral(320, 262, 286, 198, 200, 150, 30, 200, 17));
        L.shooters = {{320, 240}};
        break;
    }
    }
    return L;
}

Pts ExtraShooters(const Layout& L, int count) {
    Pts s = L.shooters;
    const Pt candidates[] = {{180, 255}, {460, 255}, {200, 255}, {440, 255}, {230, 255}, {410, 255}};
    for (const Pt& c : candidates) {
        if (int(s.size()) >= count) break;
        bool clear = true;
        for (const Pts& path : L.paths) {
            TrackSamples t = SampleTrack(path);
            for (const Pt& p : t.samples)
                if (std::hypot(p.x - c.x, p.y - c.y) < kShooterClearance + 10) clear = false;
        }
        for (const Pt& q : s)
            if (std::hypot(q.x - c.x, q.y - c.y) < 100) clear = false; // pads must not overlap much
        if (clear) s.push_back(c);
    }
    return s;
}

// Crossings of a path with itself: pairs of sample segments that intersect far apart along the track.
std::vector<std::pair<float, float>> SelfCrossings(const TrackSamples& t) {
    std::vector<std::pair<float, float>> out;
    const auto& s = t.samples;
    for (size_t i = 1; i < s.size(); ++i) {
        for (size_t j = i + 1; j < s.size(); ++j) {
            if (t.cumulative[j] - t.cumulative[i] < 60) continue;
            Pt a = s[i - 1], b = s[i], c = s[j - 1], d = s[j];
            float den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
            if (den == 0) continue;
            float u = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
            float v = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
            if (u >= 0 && u <= 1 && v >= 0 && v <= 1) out.push_back({t.cumulative[i - 1], t.cumulative[j - 1]});
        }
    }
    return out;
}

std::string F(float v) { return tb::string::FromFloat(v).c_str(); }
std::string I(long v) { return tb::string::FromInt(v).c_str(); }

// The stage script exactly as the editor's save command writes it.
std::string Script(const Stage& st) {
    std::string s = "\n" "BallPathList Clear\r\n";
    s += "SHOOTPOS " + F(st.shooters[0].x) + " " + F(st.shooters[0].y) + ";\r\n";
    s += "NUMCOLOR = " + I(st.numColor) + ";\r\n";
    s += "BG = " + I(st.number - 1) + ";\r\n";
    s += "SCORE_OF_BALL = " + I(st.scoreOfBall) + ";\r\n";
    s += "PERCENT_GEN = " + I(st.percentGen) + ";\r\n";
    s += "START_RATE = " + F(st.startRate) + ";\r\n";
    for (const StagePath& p : st.paths) {
        s += "\r\n\r\nBallPathList Add;\r\n" "BallPathList Select Last\r\n\r\n";
        for (const Pt& c : p.given) s += "BallPath Add x=" + F(c.x) + " y=" + F(c.y) + ";\r\n";
        for (auto& l : p.layers) s += "BallPath ADDLAYER DISTANCE=" + F(l.first) + " LAYER=" + I(l.second) + ";\r\n";
        for (auto& e : p.enables) s += "BallPath ADDENABLE DISTANCE=" + F(e.first) + " ENABLE=" + I(e.second) + ";\r\n";
    }
    s += "\r\n";
    for (const Pt& b : st.shooters) s += "BallPos Add x=" + F(b.x) + " y=" + F(b.y) + ";\r\n";
    s += "PATH_SPEED_MAX = " + F(st.speedMax) + ";\r\n";
    s += "PATH_ACCELERATE = " + F(st.accelerate) + ";\r\n";
    return s;
}

// Words a stage script must never contain unless meant: any of them runs as a command.
const char* const kForbidden[] = {"D", "HELLO", "EXIT", "RESTART", "STATE", "ROTATETRUE", "ROTATEFALSE", "ROTATETOGGLE",
                                  "SHOOTPOS_NEXT", "SHOOTPOS_BACK", "STAGE_FILENAME", "SHOWMOUSE", "OUTPUT", "SPEED",
                                  "CALL", "COMPILE", "SCOMPILE", "PATH", "STATICPATH", "SPATH"};

void Validate(const Stage& st) {
    std::string name = "STAGE" + std::to_string(st.number) + ".CS";
    if (st.shooters.empty()) Fail(name + ": no shooter position");
    for (const StagePath& p : st.paths) {
        if (p.track.control.size() < 3) Fail(name + ": a path has fewer than 3 control points");
        if (p.track.samples.size() < 2) Fail(name + ": a path has no samples");
        for (const Pt& s : p.track.samples) {
            if (s.x < kMarginX || s.x > 640 - kMarginX || s.y < kMarginTop || s.y > 480 - kMarginBottom) {
                char buf[128];
                std::snprintf(buf, sizeof buf, ": track sample (%.1f, %.1f) outside the screen margin", s.x, s.y);
                Fail(name + buf);
            }
            for (const Pt& b : st.shooters)
                if (std::hypot(s.x - b.x, s.y - b.y) < kShooterClearance) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, ": track sample (%.1f, %.1f) closer than %g px to shooter (%g, %g)",
                                  s.x, s.y, double(kShooterClearance), double(b.x), double(b.y));
                    Fail(name + buf);
                }
        }
        for (auto& l : p.layers)
            if (l.second < 1 || l.second > 3) Fail(name + ": layer outside the background's layers");
    }
    if (st.number - 1 >= 30) Fail(name + ": background index out of range");
    // Token check: no minus sign anywhere, no stray command word.
    if (st.script.find('-') != std::string::npos) Fail(name + ": negative number");
    std::string token;
    auto flush = [&]() {
        if (token.empty()) return;
        for (const char* w : kForbidden)
            if (Upper(token) == w) Fail(name + ": token \"" + token + "\" is a command word");
        token.clear();
    };
    for (char c : st.script) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') token += c;
        else flush();
    }
    flush();
}

} // namespace

void GenerateStages(Context& ctx) {
    Collection bg;
    bg.gamePath = "data\\ZaveroBG.gan";
    for (int n = 1; n <= kStageCount; ++n) {
        const StageRow& row = StageRowOf(n);
        Layout L = MakeLayout(row.layout, row.shape);
        // A single open track can be cut short at its far end. Crossing layouts keep their
        // crossing, two-path layouts are short already.
        for (Pts& p : L.paths) {
            if (row.layout == kOutwardSpiral || L.paths.size() > 1) break;
            size_t keep = std::max<size_t>(4, size_t(std::lround(double(p.size()) * double(row.keep))));
            if (keep < p.size()) p.resize(keep);
        }
        for (Pts& p : L.paths) {
            for (Pt& q : p) { q = FlipPt(q, row.flip); q.x = std::round(q.x); q.y = std::round(q.y); }
        }
        for (Pt& q : L.shooters) q = FlipPt(q, row.flip);
        Stage st;
        st.number = n;
        st.shooters = ExtraShooters(L, row.shooters);
        if (int(st.shooters.size()) < row.shooters) Fail("STAGE" + std::to_string(n) + ".CS: no room for the shooter positions");
        st.numColor = row.colours;
        st.percentGen = row.percentGen;
        st.scoreOfBall = row.scoreOfBall;
        st.speedMax = row.speed;
        st.accelerate = row.accelerate;
        st.startRate = row.startRate;
        for (const Pts& given : L.paths) {
            StagePath sp;
            sp.given = given;
            sp.track = SampleTrack(given);
            float len = sp.track.Length();
            // Tunnels: stretches of about 120 px that run under rocks and cannot be hit. They end
            // 250 px before the track's end at the latest (spaced 40 px apart when moved), so
            // marbles coming out of one can still be stopped before the hole.
            for (int k = 0; k < row.tunnels; ++k) {
                const float latest = len - kTunnelEndClearance - kTunnelLength - float(row.tunnels - 1 - k) * (kTunnelLength + 40);
                const float from = std::round(std::min(len * (k == 0 ? 0.42f : 0.7f), latest));
                sp.tunnels.push_back({from, from + kTunnelLength});
            }
            // Crossings: the later stretch is raised over a bridge, the earlier one passes beneath.
            for (auto& c : SelfCrossings(sp.track)) sp.bridges.push_back({std::round(c.second - 50), std::round(c.second + 50)});
            sp.layers.push_back({0.0f, 2});
            for (auto& b : sp.bridges) { sp.layers.push_back({b.first, 3}); sp.layers.push_back({b.second, 2}); }
            sp.layers.push_back({1000000.0f, 2});
            sp.enables.push_back({0.0f, 1});
            for (auto& tn : sp.tunnels) { sp.enables.push_back({tn.first, 0}); sp.enables.push_back({tn.second, 1}); }
            sp.enables.push_back({100000.0f, 1});
            st.paths.push_back(std::move(sp));
        }
        st.script = Script(st);
        Validate(st);
        std::string file = "Stage\\STAGE" + std::to_string(n) + ".CS";
        ctx.out.WriteText(file, st.script);

        float total = 0;
        for (auto& p : st.paths) total += p.track.Length();
        std::printf("  stage %2d: %zu path(s), %4.0f px, %zu shooter(s), %d colours, speed %.0f%s%s\n", n, st.paths.size(),
                    double(total), st.shooters.size(), st.numColor, double(st.speedMax),
                    st.paths[0].tunnels.empty() ? "" : ", tunnel", st.paths[0].bridges.empty() ? "" : ", crossing");
        ctx.stages.push_back(st);
        bg.sprites.push_back(DrawStageBackground(ctx, ctx.stages.back()));
    }
    ctx.Write(std::move(bg));
}

} // namespace tb::datagen
