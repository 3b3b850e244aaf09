// The water ripple pass.
#include <gtest/gtest.h>

#include "gfx/Ripple.h"

namespace tb {
namespace {

// Ripple offsets against values worked out by hand from the tables' definition.
TEST(RipplePass, OffsetsFollowTheTables) {
    struct Case {
        float clock;
        int x, y, dx, dy;
    } cases[] = {
        {0.0f, 0, 0, 2, 2},   {0.0f, 10, 0, 3, 0},    {0.5f, 100, 200, 1, -4},
        {1.25f, 639, 479, 0, -4}, {3.75f, 321, 45, -4, 2},
    };
    for (const Case& c : cases) {
        int dx = 99, dy = 99;
        RipplePass::Offset(c.clock, c.x, c.y, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.clock << " " << c.x << " " << c.y;
        EXPECT_EQ(dy, c.dy) << c.clock << " " << c.x << " " << c.y;
    }
}

} // namespace
} // namespace tb
