#include <gtest/gtest.h>

#include "presentation/BackGround.h"

// Where a copy goes for a tank position: it jumps three widths once it stands more than one
// and a half widths behind or ahead (as often as it takes), and stays otherwise.
TEST(BackGround, ACopyJumpsThreeWidthsOnceItIsMoreThanOneAndAHalfAway) {
    struct Case {
        float x, tank, width, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 32.0f, 0.0f},              // under the tank
        {-48.0f, 0.0f, 32.0f, -48.0f},          // exactly 1.5 widths behind: stays
        {-48.1f, 0.0f, 32.0f, 47.9f},           // just past it: three widths ahead
        {48.0f, 0.0f, 32.0f, 48.0f},            // exactly 1.5 widths ahead: stays
        {48.1f, 0.0f, 32.0f, -47.9f},           // just past it: three widths back
        {-20.0f, 40.0f, 32.0f, 76.0f},          // the tank drove on: the copy behind goes ahead
        {20000.0f, 20040.0f, 32.0f, 20000.0f},  // far down the road the same rule holds
        {19951.0f, 20000.0f, 32.0f, 20047.0f},
        {-500.0f, 0.0f, 32.0f, -20.0f},  // drifted far off: as many jumps as it takes
        {500.0f, 0.0f, 32.0f, 20.0f},
        {-144.0f, 0.0f, 32.0f, -48.0f},  // lands exactly on the edge: stays there
        {7.0f, 1000.0f, 0.0f, 7.0f},     // no width (a missing picture): never moves
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BackGround::WrapX(c.x, c.tank, c.width), c.expected)
            << "copy at " << c.x << ", tank at " << c.tank;
}
