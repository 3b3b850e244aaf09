// Track geometry for the generator: the given points of a stage path turned into the sampled
// polyline that the game's ball path computes from the same script (lead-in point, spline, 5-px steps).
#pragma once

#include <vector>

namespace tb::datagen {

struct Pt {
    float x = 0, y = 0;
};

struct TrackSamples {
    std::vector<Pt> control; // with the lead-in point in front
    std::vector<Pt> samples;
    std::vector<float> cumulative;
    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    Pt At(float d) const;
    // Unit direction of travel at distance d.
    Pt Direction(float d) const;
};

// `given` are the points the stage script adds with "BallPath Add" (in order).
TrackSamples SampleTrack(const std::vector<Pt>& given);

} // namespace tb::datagen
