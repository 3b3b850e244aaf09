// One track: control points joined by a Catmull-Rom spline, sampled into a polyline with an arc
// table, the layer and enable tables keyed by distance, and the chain of balls rolling on it.
//
// The geometry has no drawing dependency so tools can use it as well (the debug drawing lives in
// BallPathDebugDraw.h).
#pragma once

#include <initializer_list>

#include "util/GrowArray.h"
#include "util/Vec2.h"

namespace tb {

class Ball;
class ByteWriter;
class FileReader;

// (distance, value) entries sorted by distance, ascending.
struct DistanceEntry {
    float distance = 0.0f;
    int value = 0;
};

// Cumulative polyline length up to a sample, and the length of the piece ending at it.
struct ArcEntry {
    float cumulative = 0.0f;
    float segment = 0.0f;
};

class BallPath {
public:
    static constexpr float kSampleStep = 5.0f;
    static constexpr int kChordsPerSegment = 50;
    static constexpr float kLeadIn = 62.0f;

    BallPath();
    ~BallPath();
    BallPath(const BallPath&) = delete;
    BallPath& operator=(const BallPath&) = delete;

    // Most samples a track may have (a track of kMaxSamples x kSampleStep pixels, far beyond any
    // screen): a control point far out must not make the rebuild run for ever.
    static constexpr long kMaxSamples = 1L << 18;

    // Recomputes samples and arc table from the control points. With fewer than 3 control points
    // there are no samples and the length is 0. A track longer than kMaxSamples samples is logged
    // and left without samples too (0).
    int Rebuild();

    float Length() const;
    // No samples: (0, 0). Below 0 the first sample, beyond Length() the last. No allocation.
    Vec2 PositionAt(float d) const;
    // Drawing depth: layer value x 10 + 5 (15 on an empty table).
    int LayerAt(float d) const;
    // 1 hittable, 0 not (1 on an empty table).
    int EnableAt(float d) const;

    // Editing operations behind the stage commands. The caller rebuilds afterwards.
    // Appends p unless it equals the last point; the second point puts a lead-in point 62 pixels
    // before the first one. 0 when nothing was added.
    int AddControlPoint(Vec2 p);
    // Removes the last point, and the lead-in point as well when 2 are left. 0 on an empty list.
    int RemoveLastControlPoint();
    void ClearControlPoints();
    // Replaces the control points with exactly these (no lead-in point); for tools and tests.
    void SetControlPoints(std::initializer_list<Vec2> points);
    void SetControlPoints(const GrowArray<Vec2>& points);
    // Overwrites the value of an entry with exactly distance d, else inserts (d, value) in order.
    void AddLayer(float d, int layer);
    // Removes the entry before the last one when the table holds 3 or more; 0 otherwise.
    int RemoveLayer();
    void ClearLayers();
    void AddEnable(float d, int enable);
    int RemoveEnable();
    void ClearEnables();

    // Inserts after every entry of an equal distance (keeps the table sorted).
    static void InsertSorted(GrowArray<DistanceEntry>& table, float d, int value);

    const GrowArray<Vec2>& ControlPoints() const { return m_controlPoints; }
    const GrowArray<Vec2>& Samples() const { return m_samples; }
    const GrowArray<ArcEntry>& Arcs() const { return m_arcs; }
    const GrowArray<DistanceEntry>& Layers() const { return m_layers; }
    const GrowArray<DistanceEntry>& Enables() const { return m_enables; }

    // The chain. Deleting the path deletes every ball of it.
    Ball* Head() const { return m_head; }
    Ball* Tail() const { return m_tail; }
    bool Empty() const { return m_head == nullptr; }
    int BallCount() const;
    // Links ball behind the tail (or as the only ball).
    void AppendAtTail(Ball* ball);
    // Makes ball the sole ball of an empty chain.
    void StartChain(Ball* ball);
    void DeleteBalls();
    // Whether ball is linked into this path's chain.
    bool Owns(const Ball* ball) const;

    // Saved-game state: rushing, VMax, V, A, ball count, ball records from head to tail.
    void SaveState(ByteWriter& out) const;
    // Replaces the chain with the saved one. 0 on a short or damaged stream (the chain is then
    // empty and the speeds unchanged).
    int LoadState(FileReader& in);

    int rushing = 1;
    float vMax = 40.0f;
    float v = 0.0f;
    float a = 40.0f;

private:
    static int Lookup(const GrowArray<DistanceEntry>& table, float d, float length, int emptyValue);
    static void SetEntry(GrowArray<DistanceEntry>& table, float d, int value);
    static int RemoveBeforeLast(GrowArray<DistanceEntry>& table);

    GrowArray<Vec2> m_controlPoints;
    GrowArray<Vec2> m_samples;
    GrowArray<ArcEntry> m_arcs;
    GrowArray<DistanceEntry> m_layers;
    GrowArray<DistanceEntry> m_enables;
    Ball* m_head = nullptr;
    Ball* m_tail = nullptr;
};

} // namespace tb
