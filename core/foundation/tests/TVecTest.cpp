/*
 * Pins the arithmetic of two-, three- and four-component vectors with small values worked out by
 * hand. Whole-number inputs allow exact comparison in many cases, while lengths and normalised
 * components allow for rounding. Four-component results go through a helper whose last argument is
 * the tolerance, zero where the match must be exact.
 */
#include "core/foundation/TVec4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using Velt::TVec2;
using Velt::TVec3;
using Velt::TVec4;

using VeltTest::DeterminantOfRows;
using VeltTest::ExpectVec4Near;

TEST(TVec, DefaultsAreZeroAndWiderVectorsExtendNarrowerOnes)
{
    EXPECT_EQ(TVec2(0, 0), TVec2());
    EXPECT_EQ(TVec3(0, 0, 0), TVec3());
    const TVec4 zero;
    EXPECT_EQ(0.0f, zero.x + zero.y + zero.z + zero.w);

    EXPECT_EQ(TVec3(1, 2, 3), TVec3(TVec2(1, 2), 3));
    const TVec4 v(TVec3(1, 2, 3), 4);
    EXPECT_EQ(TVec3(1, 2, 3), TVec3(v.x, v.y, v.z));
    EXPECT_EQ(4.0f, v.w);
}

TEST(TVec, ArithmeticIsComponentWise)
{
    const TVec3 a(1, 2, 3);
    const TVec3 b(4, 6, 8);
    EXPECT_EQ(TVec3(5, 8, 11), a + b);
    EXPECT_EQ(TVec3(3, 4, 5), b - a);
    EXPECT_EQ(TVec3(-1, -2, -3), -a);
    EXPECT_EQ(TVec3(2, 4, 6), a * 2.0f);
    EXPECT_EQ(TVec3(2, 4, 6), 2.0f * a);
    EXPECT_EQ(TVec3(2, 3, 4), b / 2.0f);

    TVec3 c = a;
    // Each operator works on the result of the previous line, so c goes to (5, 8, 11), back to (1,
    // 2, 3), up to (3, 6, 9) and back again.
    EXPECT_EQ(TVec3(5, 8, 11), c += b);
    EXPECT_EQ(TVec3(1, 2, 3), c -= b);
    EXPECT_EQ(TVec3(3, 6, 9), c *= 3.0f);
    EXPECT_EQ(TVec3(1, 2, 3), c /= 3.0f);

    EXPECT_EQ(TVec2(4, 6), TVec2(1, 2) + TVec2(3, 4));
    EXPECT_EQ(TVec2(-2, 1), TVec2(1, 2) * -1.0f + TVec2(-1, 3));

    TVec4 d(1, 2, 3, 4);
    d += TVec4(1, 1, 1, 1);
    d *= 2.0f;
    ExpectVec4Near(TVec4(4, 6, 8, 10), d, 0.0f);
    ExpectVec4Near(TVec4(2, 3, 4, 5), d / 2.0f, 0.0f);
    ExpectVec4Near(TVec4(1, 1, 1, 1), TVec4(2, 3, 4, 5) - TVec4(1, 2, 3, 4), 0.0f);
}

TEST(TVec, EqualityIsExactOnEveryComponent)
{
    EXPECT_TRUE(TVec2(1, 2) == TVec2(1, 2));
    // 2.0001f is a different float from 2, so a comparison with a loose tolerance would fail here.
    EXPECT_TRUE(TVec2(1, 2) != TVec2(1, 2.0001f));
    EXPECT_TRUE(TVec3(1, 2, 3) != TVec3(1, 2, 3.0001f));
    EXPECT_FALSE(TVec3(1, 2, 3) != TVec3(1, 2, 3));
}

TEST(TVec, LengthAndNormalize)
{
    TVec2 v2(3, 4);
    EXPECT_FLOAT_EQ(5.0f, v2.Length());
    EXPECT_FLOAT_EQ(25.0f, v2.LengthSquared());
    v2.Normalize();
    EXPECT_FLOAT_EQ(0.6f, v2.x);
    EXPECT_FLOAT_EQ(0.8f, v2.y);

    TVec3 v3(0, 0, -7);
    EXPECT_EQ(TVec3(0, 0, -1), v3.Normalize());

    TVec4 v4(1, 1, 1, 1);
    EXPECT_FLOAT_EQ(2.0f, v4.Length());
    ExpectVec4Near(TVec4(0.5f, 0.5f, 0.5f, 0.5f), v4.Normalize());
}

TEST(TVec, NormalizingAZeroVectorLeavesItZero)
{
    TVec2 v2;
    TVec3 v3;
    TVec4 v4;
    // Dividing by the zero length would give NaN in each component, so Normalize has to treat this
    // case apart.
    EXPECT_EQ(TVec2(), v2.Normalize());
    EXPECT_EQ(TVec3(), v3.Normalize());
    v4.Normalize();
    ExpectVec4Near(TVec4(), v4, 0.0f);
    EXPECT_FALSE(std::isnan(v4.x));
}

TEST(TVec, DotAndCross)
{
    EXPECT_FLOAT_EQ(11.0f, Dot(TVec2(1, 2), TVec2(3, 4)));
    EXPECT_FLOAT_EQ(32.0f, Dot(TVec3(1, 2, 3), TVec3(4, 5, 6)));
    EXPECT_FLOAT_EQ(70.0f, Dot(TVec4(1, 2, 3, 4), TVec4(5, 6, 7, 8)));

    EXPECT_EQ(TVec3(0, 0, 1), Cross(TVec3(1, 0, 0), TVec3(0, 1, 0)));
    EXPECT_EQ(TVec3(1, 0, 0), Cross(TVec3(0, 1, 0), TVec3(0, 0, 1)));
    // Component by component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(TVec3(-3, 6, -3), Cross(TVec3(1, 2, 3), TVec3(4, 5, 6)));
}

TEST(TVec, Cross4IsOrthogonalToItsInputsAndGivesTheDeterminant)
{
    const TVec4 a(1, 2, 0, -1);
    const TVec4 b(0, 3, 1, 2);
    const TVec4 c(2, -1, 4, 0);
    const TVec4 cross = Velt::Cross4(a, b, c);
    EXPECT_NEAR(0.0f, Dot(cross, a), 1e-4f);
    EXPECT_NEAR(0.0f, Dot(cross, b), 1e-4f);
    EXPECT_NEAR(0.0f, Dot(cross, c), 1e-4f);

    const TVec4 v(3, 1, -2, 5);
    const TVec4 rows[4] = {v, a, b, c};
    // The cross product holds the cofactors of the first row, here (-29, 6, 16, -17), so its dot
    // product with v is the determinant: -87 + 6 - 32 - 85 = -198.
    EXPECT_NEAR(DeterminantOfRows(rows), Dot(v, cross), 1e-3f);

    // Fixes the sign: the last three axes in order must give the first axis, not its negative.
    ExpectVec4Near(
        TVec4(1, 0, 0, 0), Velt::Cross4(TVec4(0, 1, 0, 0), TVec4(0, 0, 1, 0), TVec4(0, 0, 0, 1)), 0.0f);
}

TEST(TVec, IndexedAccessReadsAndWritesTheNamedComponents)
{
    TVec4 v(1, 2, 3, 4);
    v[2] = 9;
    EXPECT_EQ(9.0f, v.z);
    EXPECT_EQ(4.0f, v[3]);
    TVec3 u(5, 6, 7);
    u[0] = 1;
    EXPECT_EQ(TVec3(1, 6, 7), u);
}
