/*
 * Pins the numeric results of the game's math helpers: eight-way directions, easing curves, point
 * transforms, screen clamping and the scaled random number. Directions run clockwise from 0 for
 * up, with y growing downward, so right is 2 and down is 4.
 */
#include "game/framework/app/GameMath.h"

#include "core/foundation/TRand15.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Velt;

namespace {

TEST(GameMath, DirectionFromVectorTakesAxesAndDiagonalsExactlyThenAngleBands)
{
    struct Case {
        float dx;
        float dy;
        int direction;
    };
    const Case cases[] = {
        // exact axes and diagonals
        {0, -1, 0}, {0, 5, 4}, {3, 0, 2}, {-0.5f, 0, 6}, {1, 1, 3}, {-2, -2, 7}, {1, -1, 1}, {-1, 1, 5},
        // the zero vector falls through to atan2(0, 0) = 0
        {0, 0, 2},
        // the bands: axes 30 degrees wide, diagonals 60
        {1, -0.2f, 2},  // about -11 degrees
        {1, -0.5f, 1},  // about -27
        {1, 0.2f, 2},   // about 11
        {1, 0.5f, 3},   // about 27
        {0.2f, 1, 4},   // about 79
        {0.5f, 1, 3},   // about 63
        {-0.2f, 1, 4},  // about 101
        {-1, 0.2f, 6},  // about 169
        {-1, 0.5f, 5},  // about 153
        {-1, -0.2f, 6}, // about -169
        {-1, -0.5f, 7}, // about -153
        {-0.2f, -1, 0}, // about -101
        {-0.5f, -1, 7}, // about -117
        {0.2f, -1, 0},  // about -79
        {0.5f, -1, 1},  // about -63
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.direction, DirectionFromVector(c.dx, c.dy)) << c.dx << ", " << c.dy;
    }
}

TEST(GameMath, BandEdgesBelongToTheBandAbove)
{
    // Just inside each side of the -15 degree edge between up-right and right.
    const float below = std::tan(-15.01f / 57.29578f);
    // With dx fixed at 1, dy is the tangent of the angle, so the two vectors lie 0.01 degree on
    // either side of the edge.
    const float above = std::tan(-14.99f / 57.29578f);
    EXPECT_EQ(1, DirectionFromVector(1, below));
    EXPECT_EQ(2, DirectionFromVector(1, above));
}

TEST(GameMath, DirectionArithmeticWrapsIntoZeroToSeven)
{
    EXPECT_EQ(1, DirectionAdd(7, 2));
    EXPECT_EQ(0, DirectionAdd(4, 4));
    // 0 - 1 is -1, and C++'s % keeps the sign, so negative results need bringing back into range:
    // here to 7.
    EXPECT_EQ(7, DirectionAdd(0, -1));
    EXPECT_EQ(7, DirectionDifference(0, 1));
    EXPECT_EQ(6, DirectionDifference(1, 3));
    EXPECT_EQ(2, DirectionDifference(3, 1));
    EXPECT_EQ(0, DirectionDifference(5, 13));
}

TEST(GameMath, CurvesAndInterpolation)
{
    EXPECT_FLOAT_EQ(0.5f, Smootherstep(0.5f));
    EXPECT_FLOAT_EQ(0.0f, Smootherstep(0.0f));
    EXPECT_FLOAT_EQ(1.0f, Smootherstep(1.0f));
    // 6t^5 - 15t^4 + 10t^3 at t = 2 is 192 - 240 + 80 = 32.
    EXPECT_FLOAT_EQ(32.0f, Smootherstep(2.0f)); // not clamped
    EXPECT_FLOAT_EQ(0.75f, Parabola(0.25f));
    EXPECT_FLOAT_EQ(1.0f, Parabola(0.5f));
    EXPECT_FLOAT_EQ(0.0f, Parabola(1.0f));
    EXPECT_FLOAT_EQ(7.5f, Lerp(5, 10, 0.5f));
    EXPECT_FLOAT_EQ(5.0f, Distance(1, 1, 4, 5));
    const TPoint point = LerpPointInt(0.5f, 0, 0, -3, 5);
    EXPECT_EQ(-1, point.x); // -1.5 truncated toward zero
    EXPECT_EQ(2, point.y);
    EXPECT_EQ(8, BitMask(3));
}

TEST(GameMath, TransformAndClamp)
{
    TMat3 move;
    // Only the translation is replaced, so 1 + 10 and 2 + 20 also rely on a default matrix being
    // the identity.
    move.m[2] = TVec3(10, 20, 1);
    const TVec2 moved = TransformPoint(1, 2, move);
    EXPECT_FLOAT_EQ(11.0f, moved.x);
    EXPECT_FLOAT_EQ(22.0f, moved.y);
    TMat3 swap(0, 1, 0, 1, 0, 0, 0, 0, 1);
    const TVec2 swapped = TransformPointF(3.5f, -1, swap);
    EXPECT_FLOAT_EQ(-1.0f, swapped.x);
    EXPECT_FLOAT_EQ(3.5f, swapped.y);

    // Each edge is clamped on its own and the edges are not reordered, so top ends at 600 while
    // bottom is 0.
    const TRect clamped = ClampRectToScreen(-5, 700, 900, -1);
    EXPECT_EQ(0, clamped.left);
    EXPECT_EQ(600, clamped.top);
    EXPECT_EQ(800, clamped.right);
    EXPECT_EQ(0, clamped.bottom);
}

TEST(GameMath, RandomUnitScalesTheFifteenBitGeneratorIncludingBothEnds)
{
    // Two generators with one seed run in step, so nothing else may draw from the shared one
    // during the loop. Dividing by 32767, the largest 15-bit value, makes 1.0 reachable as well as
    // 0.0.
    TRand15 reference(12345);
    TRand15::GetInstance().Seed(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FLOAT_EQ(float(reference.Next() / 32767.0), RandomUnit());
    }
}

} // namespace
