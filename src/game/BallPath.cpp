/*
 * Turns a track's control points into a walkable curve and holds the chain of balls on it. Rebuild
 * fits a Catmull-Rom spline, estimates each segment's arc length with 50 chords, then samples the
 * curve every 5 pixels of that length into a polyline with a cumulative-length table. PositionAt
 * interpolates along that table, while LayerAt and EnableAt read step tables keyed by distance.
 * The editing calls change the control points without rebuilding, so the caller must call Rebuild
 * afterwards. The path owns its balls, deletes them with itself and saves or restores them in
 * head-to-tail order.
 */
#include "game/BallPath.h"

#include <cmath>
#include <vector>

#include "game/Ball.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {
namespace {

// A zero vector gives (0, 0), so a repeated point yields a phantom on the end point rather than a
// division by zero.
Vec2 Unit(Vec2 v) {
    const float len = v.Length();
    return len > 0.0f ? v * (1.0f / len) : Vec2();
}

// The uniform Catmull-Rom spline of tension 0.5 through the control points, with a phantom point
// one pixel beyond each end. It exists only while a path rebuilds.
class CatmullRomSpline {
public:
    explicit CatmullRomSpline(const GrowArray<Vec2>& points) : m_points(points) {
        const size_t n = points.size();
        // One pixel outward along the end chord; needs 2 or more points, and Rebuild only builds
        // with 3.
        m_startPhantom = points[0] + Unit(points[0] - points[1]);
        m_endPhantom = points[n - 1] + Unit(points[n - 1] - points[n - 2]);
        const size_t segments = n - 1;
        m_arc.resize(segments);
        m_cumulativeArc.resize(segments);
        m_chord.resize(segments);
        m_cumulativeChord.resize(segments);
        float arcSum = 0.0f;
        float chordSum = 0.0f;
        for (size_t i = 0; i < segments; ++i) {
            m_chord[i] = points[i].Distance(points[i + 1]);
            chordSum += m_chord[i];
            m_cumulativeChord[i] = chordSum;
            float arc = 0.0f;
            Vec2 last = Evaluate(i, 0.0f);
            // The arc length is the sum of 50 chords along the segment, slightly under the true
            // curve length.
            for (int k = 1; k <= BallPath::kChordsPerSegment; ++k) {
                const Vec2 p = Evaluate(i, float(k) / float(BallPath::kChordsPerSegment));
                arc += last.Distance(p);
                last = p;
            }
            m_arc[i] = arc;
            arcSum += arc;
            m_cumulativeArc[i] = arcSum;
        }
        m_total = arcSum;
    }

    float Total() const { return m_total; }

    // The point at curve length s: the first segment whose cumulative arc length reaches s (else
    // the last), the parameter by proportion of that segment's length, capped at 1.
    Vec2 PointAt(float s) const {
        const size_t segments = m_arc.size();
        size_t i = 0;
        while (i < segments && m_cumulativeArc[i] < s) ++i;
        // An s beyond the total lands on the last segment and is capped below at t = 1.
        if (i == segments) i = segments - 1;
        const float local = i > 0 ? s - m_cumulativeArc[i - 1] : s;
        float t = m_arc[i] > 0.0f ? local / m_arc[i] : 0.0f;
        if (t > 1.0f) t = 1.0f;
        return Evaluate(i, t);
    }

private:
    // Weights for p0..p3: at t = 0 they are (0, 1, 0, 0) and at t = 1 (0, 0, 1, 0), so the curve
    // passes through every control point.
    Vec2 Evaluate(size_t i, float t) const {
        const size_t n = m_points.size();
        const Vec2 p0 = i == 0 ? m_startPhantom : m_points[i - 1];
        const Vec2 p1 = m_points[i];
        const Vec2 p2 = m_points[i + 1];
        const Vec2 p3 = i + 2 < n ? m_points[i + 2] : m_endPhantom;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float w0 = -0.5f * t3 + t2 - 0.5f * t;
        const float w1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
        const float w2 = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
        const float w3 = 0.5f * t3 - 0.5f * t2;
        return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
    }

    // A reference to the caller's points; the spline is only built as a local inside Rebuild,
    // while they stay unchanged.
    const GrowArray<Vec2>& m_points;
    Vec2 m_startPhantom;
    Vec2 m_endPhantom;
    std::vector<float> m_chord;
    std::vector<float> m_cumulativeChord;
    std::vector<float> m_arc;
    std::vector<float> m_cumulativeArc;
    float m_total = 0.0f;
};

} // namespace

BallPath::BallPath() {
    // Default layer table: a single entry, value 1, so LayerAt gives 15 everywhere on the track.
    m_layers.push_back({1000000.0f, 1});
    // Default enable table: two entries, both 1, so every distance is hittable.
    m_enables.push_back({0.0f, 1});
    m_enables.push_back({100000.0f, 1});
}

BallPath::~BallPath() { DeleteBalls(); }

int BallPath::Rebuild() {
    m_arcs.clear();
    m_samples.clear();
    // Samples and arcs are cleared first, so with too few points Length is 0 and PositionAt gives
    // (0, 0).
    if (m_controlPoints.size() < 3) return 1;

    const CatmullRomSpline spline(m_controlPoints);
    const float total = spline.Total();
    // Guard against a degenerate or non-finite track: the walk below must end.
    if (!std::isfinite(total)) return 1;
    // For example, a total of 2,000,000 pixels needs 400,000 samples, over the 262,144 limit.
    if (total / kSampleStep > float(kMaxSamples)) {
        ReportError("Error : Track too long in BallPath::Rebuild");
        return 0;
    }
    // A start far off screen, so the first point is kept unless it lies exactly there.
    Vec2 previous(-500.0f, -500.0f);
    // The step count, not a float accumulator that could stall, drives the walk.
    for (long k = 0;; ++k) {
        const float s = float(k) * kSampleStep;
        // The end point itself is not sampled: a total of 12 gives samples at 0, 5 and 10.
        if (!(s < total)) break;
        const Vec2 p = spline.PointAt(s);
        // Consecutive equal points are dropped, so no two adjacent samples coincide.
        if (p.x != previous.x || p.y != previous.y) m_samples.push_back(p);
        previous = p;
    }
    float cumulative = 0.0f;
    for (size_t k = 0; k < m_samples.size(); ++k) {
        // The first sample has cumulative length 0; each later one adds its distance from the
        // previous.
        const float segment = k == 0 ? 0.0f : m_samples[k - 1].Distance(m_samples[k]);
        cumulative += segment;
        m_arcs.push_back({cumulative, segment});
    }
    return 1;
}

// The polyline's length, a little shorter than the spline's total.
float BallPath::Length() const { return m_arcs.empty() ? 0.0f : m_arcs[m_arcs.size() - 1].cumulative; }

Vec2 BallPath::PositionAt(float d) const {
    const size_t n = m_samples.size();
    if (n == 0) return Vec2();
    if (d < 0.0f) return m_samples[0];
    if (d > Length()) return m_samples[n - 1];
    // A NaN fails both comparisons above, so it is caught here.
    if (!(d == d)) return m_samples[0]; // NaN
    // Bisection for lo, hi = lo + 1 with cumulative(lo) <= d <= cumulative(hi).
    size_t lo = 0;
    size_t hi = n - 1;
    // With cumulatives {0, 5, 10, 15} and d = 7, lo goes to 1 and hi to 2, and the result lies 0.4
    // of the way from sample 1 to sample 2.
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (m_arcs[mid].cumulative <= d) lo = mid;
        else hi = mid;
    }
    if (d == m_arcs[lo].cumulative) return m_samples[lo];
    if (d == m_arcs[hi].cumulative) return m_samples[hi];
    const float segment = m_arcs[hi].segment;
    // Keeps a zero-length piece from dividing by zero.
    if (segment <= 0.0f) return m_samples[lo];
    return m_samples[lo] + (m_samples[hi] - m_samples[lo]) * ((d - m_arcs[lo].cumulative) / segment);
}

// Step lookup: the value of the last entry whose distance is at or below d, or the first entry's
// value when d lies before them all; d is clamped to [0, length], NaN to 0. With {(0,1), (300,0),
// (100000,1)} and d = 450 the result is 0.
int BallPath::Lookup(const GrowArray<DistanceEntry>& table, float d, float length, int emptyValue) {
    if (table.empty()) return emptyValue;
    if (d > length) d = length;
    if (d < 0.0f || !(d == d)) d = 0.0f;
    int value = table[0].value;
    for (const DistanceEntry& e : table) {
        if (e.distance <= d) value = e.value;
        else break;
    }
    return value;
}

int BallPath::LayerAt(float d) const {
    if (m_layers.empty()) return 15;
    // Layer 1 gives depth 15, layer 2 depth 25.
    return Lookup(m_layers, d, Length(), 1) * 10 + 5;
}

int BallPath::EnableAt(float d) const { return Lookup(m_enables, d, Length(), 1); }

int BallPath::AddControlPoint(Vec2 p) {
    const size_t n = m_controlPoints.size();
    if (n > 0 && m_controlPoints[n - 1] == p) return 0;
    m_controlPoints.push_back(p);
    // When the second point arrives, a lead-in point goes first, 62 pixels beyond point one away
    // from point two: (100,100) then (200,100) gives (38,100), and the list holds 3 points, enough
    // for Rebuild.
    if (m_controlPoints.size() == 2) {
        const Vec2 c0 = m_controlPoints[0];
        const Vec2 c1 = m_controlPoints[1];
        m_controlPoints.insert(0, c0 + Unit(c0 - c1) * kLeadIn);
    }
    return 1;
}

int BallPath::RemoveLastControlPoint() {
    if (m_controlPoints.empty()) return 0;
    m_controlPoints.pop_back();
    // Undoes the lead-in: [lead-in, p1, p2] becomes [lead-in, p1] and then [p1].
    if (m_controlPoints.size() == 2) m_controlPoints.erase(0);
    return 1;
}

void BallPath::ClearControlPoints() { m_controlPoints.clear(); }

void BallPath::SetControlPoints(std::initializer_list<Vec2> points) {
    m_controlPoints.clear();
    for (Vec2 p : points) m_controlPoints.push_back(p);
}

void BallPath::SetControlPoints(const GrowArray<Vec2>& points) {
    m_controlPoints.clear();
    for (Vec2 p : points) m_controlPoints.push_back(p);
}

void BallPath::InsertSorted(GrowArray<DistanceEntry>& table, float d, int value) {
    size_t i = 0;
    while (i < table.size() && table[i].distance <= d) ++i;
    table.insert(i, {d, value});
}

void BallPath::SetEntry(GrowArray<DistanceEntry>& table, float d, int value) {
    // Exact float match; a distance that differs by any amount is inserted as a new entry.
    for (DistanceEntry& e : table) {
        if (e.distance == d) {
            e.value = value;
            return;
        }
    }
    InsertSorted(table, d, value);
}

int BallPath::RemoveBeforeLast(GrowArray<DistanceEntry>& table) {
    // Needs 3 entries, so neither the first nor the last entry is ever removed this way.
    if (table.size() < 3) return 0;
    table.erase(table.size() - 2);
    return 1;
}

void BallPath::AddLayer(float d, int layer) { SetEntry(m_layers, d, layer); }
int BallPath::RemoveLayer() { return RemoveBeforeLast(m_layers); }
void BallPath::ClearLayers() { m_layers.clear(); }
void BallPath::AddEnable(float d, int enable) { SetEntry(m_enables, d, enable); }
int BallPath::RemoveEnable() { return RemoveBeforeLast(m_enables); }
void BallPath::ClearEnables() { m_enables.clear(); }

int BallPath::BallCount() const {
    int n = 0;
    for (Ball* b = m_head; b; b = b->next) ++n;
    return n;
}

void BallPath::AppendAtTail(Ball* ball) {
    if (!m_tail) {
        StartChain(ball);
        return;
    }
    // InsertBehind updates m_tail through the ball's tailSlot.
    m_tail->InsertBehind(ball);
}

void BallPath::StartChain(Ball* ball) {
    // The slots point at this path's fields; Owns relies on headSlot.
    ball->headSlot = &m_head;
    ball->tailSlot = &m_tail;
    ball->prev = ball->next = nullptr;
    m_head = m_tail = ball;
}

void BallPath::DeleteBalls() {
    Ball* b = m_head;
    while (b) {
        Ball* next = b->next;
        delete b;
        b = next;
    }
    m_head = m_tail = nullptr;
}

bool BallPath::Owns(const Ball* ball) const { return ball->headSlot == &m_head; }

void BallPath::SaveState(ByteWriter& out) const {
    out.I32(rushing);
    out.F32(vMax);
    out.F32(v);
    out.F32(a);
    out.I32(BallCount());
    for (Ball* b = m_head; b; b = b->next) b->Save(out);
}

int BallPath::LoadState(FileReader& in) {
    // The old chain goes first, so any failure below leaves the chain empty.
    DeleteBalls();
    int32_t rushingV = 0, count = 0;
    float vMaxV = 0.0f, vV = 0.0f, aV = 0.0f;
    if (!in.ReadI32(rushingV) || !in.ReadF32(vMaxV) || !in.ReadF32(vV) || !in.ReadF32(aV) ||
        !in.ReadI32(count)) {
        ReportError("Error : Unexpected end of data in BallPath::LoadState");
        return 0;
    }
    // The count is checked against the bytes that are really there before anything is made.
    if (count < 0 || size_t(count) > in.Remaining() / Ball::kRecordSize || !IsSavedFloat(vMaxV) ||
        !IsSavedFloat(vV) || !IsSavedFloat(aV)) {
        ReportError("Error : Invalid path state in BallPath::LoadState");
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        Ball* ball = new Ball();
        if (!ball->Load(in)) {
            // The failed ball is not linked yet, so it is deleted apart from those already
            // appended.
            delete ball;
            DeleteBalls();
            ReportError("Error : Invalid ball record in BallPath::LoadState");
            return 0;
        }
        AppendAtTail(ball);
    }
    // The speeds change only after every ball has loaded.
    rushing = rushingV != 0;
    vMax = vMaxV;
    v = vV;
    a = aV;
    return 1;
}

} // namespace tb
