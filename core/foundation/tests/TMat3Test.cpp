/*
 * Fixes the conventions of the 2D matrix: points are row vectors multiplied from the left,
 * translation sits in the third row, and in a product the left matrix acts first. Rotate and Scale
 * change only the linear part and keep the translation. Whole-number cases are compared exactly,
 * while those with a quarter turn allow a small tolerance.
 */
#include "core/foundation/TMat3.h"

#include <gtest/gtest.h>

using Velt::TMat3;
using Velt::TVec2;

namespace {

const float kQuarterTurn = 1.5707964f;

TMat3 Translation(float x, float y)
{
    return TMat3(1, 0, 0, 0, 1, 0, x, y, 1);
}

void ExpectVec2Near(const TVec2& expected, const TVec2& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
}

} // namespace

TEST(TMat3, DefaultIsIdentityAndElementsStandInRowOrder)
{
    const TMat3 identity;
    EXPECT_EQ(TVec2(3, 4), TVec2(3, 4) * identity);

    const TMat3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(2.0f, m.m[0][1]);
    EXPECT_EQ(4.0f, m.m[1][0]);
    EXPECT_EQ(9.0f, m.m[2][2]);

    TMat3 reset = m;
    reset.SetIdentity();
    EXPECT_EQ(TVec2(3, 4), TVec2(3, 4) * reset);
}

TEST(TMat3, PointTransformUsesTheRowVectorConvention)
{
    // x' = x m00 + y m10 + m20, y' = x m01 + y m11 + m21; the third column is not used.
    const TMat3 m(2, 3, 99, 5, 7, 99, 11, 13, 99);
    // Gives (63, 86); any use of the third column would bring in a 99 and show at once.
    EXPECT_EQ(TVec2(1 * 2 + 10 * 5 + 11, 1 * 3 + 10 * 7 + 13), TVec2(1, 10) * m);
}

TEST(TMat3, ProductAppliesTheLeftMatrixFirst)
{
    const TMat3 moveThenTurn = Translation(5, 0) * TMat3::MakeRotation(kQuarterTurn);
    // The origin moves to (5, 0) and then turns to (0, 5); in the other order it would end at (5,
    // 0).
    ExpectVec2Near(TVec2(0, 5), TVec2(0, 0) * moveThenTurn);

    TMat3 turnThenMove = TMat3::MakeRotation(kQuarterTurn);
    turnThenMove *= Translation(5, 0);
    ExpectVec2Near(TVec2(5, 1), TVec2(1, 0) * turnThenMove);

    const TMat3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const TMat3 b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    const TMat3 ab = a * b;
    EXPECT_EQ(30.0f, ab.m[0][0]); // 1*9 + 2*6 + 3*3
    EXPECT_EQ(69.0f, ab.m[1][1]); // 4*8 + 5*5 + 6*2
    EXPECT_EQ(90.0f, ab.m[2][2]); // 7*7 + 8*4 + 9*1
}

TEST(TMat3, RotateByAQuarterTurnMapsXToY)
{
    TMat3 m;
    m.Rotate(kQuarterTurn);
    ExpectVec2Near(TVec2(0, 1), TVec2(1, 0) * m);
    ExpectVec2Near(TVec2(-1, 0), TVec2(0, 1) * m);
}

TEST(TMat3, RotateAndScaleKeepTheTranslation)
{
    TMat3 m = Translation(10, 20);
    m.Rotate(kQuarterTurn);
    // Only the point is turned, to (0, 1), and the translation (10, 20) is then added unchanged.
    ExpectVec2Near(TVec2(10, 21), TVec2(1, 0) * m);

    TMat3 s = Translation(10, 20);
    s.Scale(2, 3);
    EXPECT_EQ(TVec2(12, 23), TVec2(1, 1) * s);
    s.Scale(0.5f);
    // The scales multiply up, from (2, 3) to (1, 1.5), while the translation stays at (10, 20).
    EXPECT_EQ(TVec2(11, 21.5f), TVec2(1, 1) * s);
}

TEST(TMat3, RotateTurnsAnAlreadyScaledLinearPart)
{
    // L x R: the scale acts first, then the turn.
    TMat3 m;
    m.Scale(2, 1);
    m.Rotate(kQuarterTurn);
    // The point goes from (1, 0) to (2, 0) and then to (0, 2); turning first would give (0, 1).
    ExpectVec2Near(TVec2(0, 2), TVec2(1, 0) * m);
}

TEST(TMat3, MultiplyLinearIgnoresTranslationsAndTakesRowTwoFromTheLeft)
{
    const TMat3 a(1, 2, 7, 3, 4, 7, 5, 6, 7);
    const TMat3 b(2, 0, 9, 0, 3, 9, 8, 8, 9);
    const TMat3 out = MultiplyLinear(a, b);
    // The upper 2x2 part is the product of the two linear parts, for example 1*0 + 2*3 = 6. The
    // third column of those rows becomes 0, and the last row is copied from a.
    const TMat3 expected(2, 6, 0, 6, 12, 0, 5, 6, 7);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(expected.m[i][j], out.m[i][j]) << i << "," << j;
        }
    }
}
