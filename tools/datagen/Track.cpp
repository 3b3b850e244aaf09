#include "datagen/Track.h"

#include <cmath>

#include "game/BallPath.h"

namespace tb::datagen {

// The game's own ball path builds the track (lead-in point, Catmull-Rom spline, 5-px samples and
// the arc table), so the channel drawn in a background is exactly the one the marbles roll on.
TrackSamples SampleTrack(const std::vector<Pt>& given) {
    BallPath path;
    for (const Pt& p : given) path.AddControlPoint(Vec2(p.x, p.y));
    path.Rebuild();
    TrackSamples t;
    for (size_t i = 0; i < path.ControlPoints().size(); ++i) t.control.push_back({path.ControlPoints()[i].x, path.ControlPoints()[i].y});
    for (size_t i = 0; i < path.Samples().size(); ++i) {
        t.samples.push_back({path.Samples()[i].x, path.Samples()[i].y});
        t.cumulative.push_back(path.Arcs()[i].cumulative);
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
