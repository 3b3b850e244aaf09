#include "datagen/Track.h"

#include <cmath>

namespace tb::datagen {

namespace {

Pt Unit(Pt v) {
    float n = std::sqrt(v.x * v.x + v.y * v.y);
    return n > 0 ? Pt{v.x / n, v.y / n} : Pt{0, 0};
}

Pt CatmullRom(const Pt& p0, const Pt& p1, const Pt& p2, const Pt& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    float w0 = -0.5f * t3 + t2 - 0.5f * t;
    float w1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
    float w2 = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    float w3 = 0.5f * t3 - 0.5f * t2;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

} // namespace

// The ball path geometry of the game: lead-in point 62 px before the first given point, uniform
// Catmull-Rom segments with phantom end points 1 px beyond the ends, arc lengths from 50 chords,
// one sample per 5 px of curve length, consecutive duplicates dropped.
TrackSamples SampleTrack(const std::vector<Pt>& given) {
    TrackSamples t;
    for (const Pt& p : given) {
        if (!t.control.empty() && t.control.back().x == p.x && t.control.back().y == p.y) continue;
        t.control.push_back(p);
        if (t.control.size() == 2) {
            Pt c0 = t.control[0], c1 = t.control[1];
            Pt u = Unit({c0.x - c1.x, c0.y - c1.y});
            t.control.insert(t.control.begin(), Pt{c0.x + u.x * 62.0f, c0.y + u.y * 62.0f});
        }
    }
    const std::vector<Pt>& c = t.control;
    size_t n = c.size();
    if (n < 3) return t;
    Pt u0 = Unit({c[0].x - c[1].x, c[0].y - c[1].y});
    Pt un = Unit({c[n - 1].x - c[n - 2].x, c[n - 1].y - c[n - 2].y});
    Pt startPhantom{c[0].x + u0.x, c[0].y + u0.y}, endPhantom{c[n - 1].x + un.x, c[n - 1].y + un.y};
    auto P = [&](long i) -> Pt {
        if (i < 0) return startPhantom;
        if (i >= long(n)) return endPhantom;
        return c[size_t(i)];
    };
    size_t segs = n - 1;
    std::vector<float> arc(segs), cum(segs);
    float total = 0;
    for (size_t i = 0; i < segs; ++i) {
        Pt prev = c[i];
        float len = 0;
        for (int k = 1; k <= 50; ++k) {
            Pt q = k == 50 ? c[i + 1] : CatmullRom(P(long(i) - 1), P(long(i)), P(long(i) + 1), P(long(i) + 2), k / 50.0f);
            len += std::sqrt((q.x - prev.x) * (q.x - prev.x) + (q.y - prev.y) * (q.y - prev.y));
            prev = q;
        }
        arc[i] = len;
        total += len;
        cum[i] = total;
    }
    Pt previous{-500, -500};
    for (float s = 0; s < total; s += 5.0f) {
        size_t i = 0;
        while (i < segs && cum[i] < s) ++i;
        if (i == segs) i = segs - 1;
        float local = s - (i > 0 ? cum[i - 1] : 0.0f);
        float tt = arc[i] > 0 ? local / arc[i] : 0.0f;
        if (tt > 1) tt = 1;
        Pt p = CatmullRom(P(long(i) - 1), P(long(i)), P(long(i) + 1), P(long(i) + 2), tt);
        if (p.x != previous.x || p.y != previous.y) t.samples.push_back(p);
        previous = p;
    }
    float acc = 0;
    for (size_t k = 0; k < t.samples.size(); ++k) {
        if (k > 0) {
            float dx = t.samples[k].x - t.samples[k - 1].x, dy = t.samples[k].y - t.samples[k - 1].y;
            acc += std::sqrt(dx * dx + dy * dy);
        }
        t.cumulative.push_back(acc);
    }
    return t;
}

Pt TrackSamples::At(float d) const {
    if (samples.empty()) return {};
    if (d <= 0) return samples.front();
    if (d >= Length()) return samples.back();
    size_t lo = 0, hi = samples.size() - 1;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (cumulative[mid] <= d) lo = mid; else hi = mid;
    }
    float seg = cumulative[hi] - cumulative[lo];
    float f = seg > 0 ? (d - cumulative[lo]) / seg : 0;
    return {samples[lo].x + (samples[hi].x - samples[lo].x) * f, samples[lo].y + (samples[hi].y - samples[lo].y) * f};
}

Pt TrackSamples::Direction(float d) const {
    Pt a = At(d - 3), b = At(d + 3);
    float dx = b.x - a.x, dy = b.y - a.y, n = std::sqrt(dx * dx + dy * dy);
    if (n <= 0) return {1, 0};
    return {dx / n, dy / n};
}

} // namespace tb::datagen
