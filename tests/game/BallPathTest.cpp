#include <gtest/gtest.h>

#include "game/Ball.h"
#include "game/BallPath.h"
#include "game/BallPathDebugDraw.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

// Expected values below come from an independent double-precision model of the spline, the
// sampling walk and the polyline lengths.

class BallPathStraight : public ::testing::Test {
protected:
    void SetUp() override {
        path.SetControlPoints({{100, 100}, {200, 100}, {300, 100}});
        path.Rebuild();
    }
    BallPath path;
};

TEST_F(BallPathStraight, SamplesArcTableAndLength) {
    const auto& s = path.Samples();
    ASSERT_EQ(s.size(), 40u);
    EXPECT_EQ(s[0], Vec2(100, 100));
    EXPECT_NEAR(s[39].x, 297.2337f, 0.01f);
    EXPECT_NEAR(s[39].y, 100.0f, 0.001f);
    EXPECT_NEAR(path.Length(), 197.2337f, 0.01f);
    ASSERT_EQ(path.Arcs().size(), 40u);
    EXPECT_EQ(path.Arcs()[0].cumulative, 0.0f);
    EXPECT_EQ(path.Arcs()[0].segment, 0.0f);
    float minGap = 1e9f, maxGap = 0.0f;
    for (size_t k = 1; k < s.size(); ++k) {
        const float g = path.Arcs()[k].segment;
        EXPECT_NEAR(path.Arcs()[k].cumulative, path.Arcs()[k - 1].cumulative + g, 1e-3f);
        minGap = std::min(minGap, g);
        maxGap = std::max(maxGap, g);
    }
    EXPECT_NEAR(minGap, 2.7663f, 0.01f);
    EXPECT_NEAR(maxGap, 5.8229f, 0.01f);
}

TEST_F(BallPathStraight, PositionAtInsideAndOutside) {
    EXPECT_EQ(path.PositionAt(-1.0f), Vec2(100, 100));
    EXPECT_EQ(path.PositionAt(path.Length() + 1.0f), path.Samples()[39]);
    EXPECT_NEAR(path.PositionAt(50.0f).x, 150.0f, 0.01f);
    EXPECT_NEAR(path.PositionAt(123.4f).x, 223.4f, 0.01f);
    EXPECT_NEAR(path.PositionAt(123.4f).y, 100.0f, 0.001f);
    // A sample's own cumulative length gives that sample.
    EXPECT_EQ(path.PositionAt(path.Arcs()[7].cumulative), path.Samples()[7]);
}

TEST(BallPathTest, CurvedTrack) {
    BallPath path;
    path.SetControlPoints({{100, 300}, {300, 100}, {500, 300}, {600, 200}});
    path.Rebuild();
    ASSERT_EQ(path.Samples().size(), 146u);
    EXPECT_NEAR(path.Length(), 726.8963f, 0.05f);
    EXPECT_NEAR(path.Samples()[145].x, 598.6875f, 0.01f);
    EXPECT_NEAR(path.Samples()[145].y, 201.4385f, 0.01f);
}

TEST(BallPathTest, TooFewPointsGiveAnEmptyTrack) {
    BallPath path;
    path.AddControlPoint({10, 10});
    path.Rebuild();
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PositionAt(5.0f), Vec2(0, 0));
    EXPECT_EQ(path.LayerAt(5.0f), 15);
    EXPECT_EQ(path.EnableAt(5.0f), 1);
}

// A control point far out would need more samples than any track can have: the track is refused
// (no samples) instead of the rebuild running for ever; one just inside the limit is kept.
TEST(BallPathTest, TrackTooLongIsRefused) {
    BallPath path;
    path.SetControlPoints({{0, 0}, {1e12f, 5}, {7, 9}, {70, 90}});
    EXPECT_EQ(path.Rebuild(), 0);
    EXPECT_EQ(path.Length(), 0.0f);
    // Out and back along x: about 2 x 400000 pixels, well under 262144 samples of 5.
    path.SetControlPoints({{0, 0}, {10, 0}, {400000, 0}, {20, 0}, {0, 0}});
    EXPECT_EQ(path.Rebuild(), 1);
    EXPECT_GT(path.Length(), 700000.0f);
}

TEST(BallPathTest, ControlPointEditing) {
    BallPath path;
    EXPECT_EQ(path.AddControlPoint({100, 100}), 1);
    EXPECT_EQ(path.AddControlPoint({100, 100}), 0); // same point twice is added once
    path.AddControlPoint({200, 100});
    path.AddControlPoint({200, 200});
    ASSERT_EQ(path.ControlPoints().size(), 4u);
    EXPECT_EQ(path.ControlPoints()[0], Vec2(38, 100)); // 62 before the first given point
    path.RemoveLastControlPoint();
    path.RemoveLastControlPoint();
    ASSERT_EQ(path.ControlPoints().size(), 1u);
    EXPECT_EQ(path.ControlPoints()[0], Vec2(100, 100));
    EXPECT_EQ(path.RemoveLastControlPoint(), 1);
    EXPECT_EQ(path.RemoveLastControlPoint(), 0);
}

// A straight track from (0, 240) to about (1197, 240): long enough for the table distances.
void LongTrack(BallPath& path) {
    path.SetControlPoints({{0, 240}, {600, 240}, {1200, 240}});
    path.Rebuild();
    ASSERT_GT(path.Length(), 1100.0f);
}

TEST(BallPathTest, LayerTable) {
    BallPath path;
    LongTrack(path);
    EXPECT_EQ(path.LayerAt(100.0f), 15); // the sentinel (1000000, 1) alone
    path.AddLayer(200, 4);
    path.AddLayer(500, 2);
    path.AddLayer(800, 3);
    ASSERT_EQ(path.Layers().size(), 4u);
    struct Case { float d; int depth; };
    const Case cases[] = {{-10, 45}, {0, 45}, {199, 45}, {200, 45}, {499, 45}, {500, 25}, {799, 25},
                          {800, 35}, {1100, 35}, {5000, 35}};
    for (const Case& c : cases) EXPECT_EQ(path.LayerAt(c.d), c.depth) << c.d;
    path.AddLayer(500, 6); // equal distance: overwritten
    EXPECT_EQ(path.Layers().size(), 4u);
    EXPECT_EQ(path.LayerAt(600), 65);
    path.ClearLayers();
    EXPECT_EQ(path.LayerAt(600), 15);
}

TEST(BallPathTest, LayerRemoval) {
    BallPath path;
    path.ClearLayers();
    path.AddLayer(300, 2);
    path.AddLayer(1000000, 1);
    EXPECT_EQ(path.RemoveLayer(), 0);
    EXPECT_EQ(path.Layers().size(), 2u);
    path.AddLayer(500, 3);
    EXPECT_EQ(path.RemoveLayer(), 1);
    ASSERT_EQ(path.Layers().size(), 2u);
    EXPECT_EQ(path.Layers()[0].distance, 300.0f);
    EXPECT_EQ(path.Layers()[1].distance, 1000000.0f);
}

TEST(BallPathTest, EnableTableWithTunnel) {
    BallPath path;
    LongTrack(path);
    path.AddEnable(300, 0);
    path.AddEnable(600, 1);
    ASSERT_EQ(path.Enables().size(), 4u);
    struct Case { float d; int enable; };
    const Case cases[] = {{0, 1}, {299.9f, 1}, {300, 0}, {450, 0}, {599.9f, 0}, {600, 1}, {1150, 1}};
    for (const Case& c : cases) EXPECT_EQ(path.EnableAt(c.d), c.enable) << c.d;
    path.RemoveEnable(); // removes (600, 1)
    EXPECT_EQ(path.EnableAt(700), 0);
}

TEST(BallPathTest, EqualDistancesInsertAfter) {
    GrowArray<DistanceEntry> table;
    BallPath::InsertSorted(table, 300, 1);
    BallPath::InsertSorted(table, 100, 2);
    BallPath::InsertSorted(table, 300, 3);
    BallPath::InsertSorted(table, 200, 4);
    ASSERT_EQ(table.size(), 4u);
    const int values[] = {2, 4, 1, 3};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table[i].value, values[i]);
}

TEST(BallPathTest, StateRoundTrip) {
    BallPath path;
    path.rushing = 0;
    path.vMax = 55.5f;
    path.v = 12.25f;
    path.a = 41.0f;
    for (int i = 0; i < 3; ++i) {
        Ball* b = new Ball();
        b->colour = i + 1;
        b->distance = 100.0f - 31.0f * float(i);
        b->state = kBallRolling;
        path.AppendAtTail(b);
    }
    ByteWriter out;
    path.SaveState(out);
    EXPECT_EQ(out.Size(), 20u + 3u * 72u);

    BallPath copy;
    FileReader in;
    ASSERT_EQ(in.OpenMemory(out.Data().data(), out.Size()), 1);
    ASSERT_EQ(copy.LoadState(in), 1);
    EXPECT_EQ(copy.rushing, 0);
    EXPECT_EQ(copy.vMax, 55.5f);
    EXPECT_EQ(copy.v, 12.25f);
    EXPECT_EQ(copy.a, 41.0f);
    ASSERT_EQ(copy.BallCount(), 3);
    int i = 0;
    for (Ball* b = copy.Head(); b; b = b->next, ++i) {
        EXPECT_EQ(b->colour, i + 1);
        EXPECT_EQ(b->distance, 100.0f - 31.0f * float(i));
    }
    EXPECT_EQ(copy.Tail()->colour, 3);

    // A truncated stream or a count beyond the data leaves an empty chain.
    FileReader cut;
    cut.OpenMemory(out.Data().data(), out.Size() - 5);
    EXPECT_EQ(copy.LoadState(cut), 0);
    EXPECT_TRUE(copy.Empty());
    std::vector<uint8_t> bad = out.Data();
    bad[16] = 0xFF; // ball count -> huge
    bad[19] = 0x7F;
    FileReader huge;
    huge.OpenMemory(bad.data(), bad.size());
    EXPECT_EQ(copy.LoadState(huge), 0);
    EXPECT_TRUE(copy.Empty());
}

TEST(BallPathTest, DebugDrawingColoursLines) {
    BallPath path;
    path.AddControlPoint({10, 10});
    path.AddControlPoint({50, 10});
    path.AddControlPoint({50, 40});
    path.Rebuild();
    std::vector<uint16_t> pixels(64 * 64, 0);
    DrawBallPathDebug(path, {pixels.data(), 64, 64, 64});
    // The lead-in runs from x = -52 along y = 10: the samples' red line covers the white one there.
    EXPECT_EQ(pixels[10 * 64 + 0], 0xF800);
    // The spline bulges out to x = 52.5 at the corner, so the straight control line shows white.
    EXPECT_EQ(pixels[25 * 64 + 50], 0xFFFF);
    EXPECT_EQ(pixels[63 * 64 + 63], 0);
}

} // namespace
} // namespace tb
