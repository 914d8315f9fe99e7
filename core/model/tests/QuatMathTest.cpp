#include "ModelTestSupport.h"

#include "core/model/QuatMath.h"

#include <cmath>

using namespace Velt;

namespace {

TVec4 Unit(TVec4 q)
{
    return q.Normalize();
}

TVec4 FromMatrix(const TMat4& m)
{
    TVec4 q;
    QuatFromMatrix(q, m);
    return q;
}

TMat4 ToMatrix(const TVec4& q)
{
    TMat4 m;
    QuatToMatrix(q, m);
    return m;
}

// q or -q: both stand for one rotation.
::testing::AssertionResult SameRotation(const TVec4& actual, const TVec4& expected)
{
    if (Near(actual, expected, 1e-5f) || Near(actual, -expected, 1e-5f))
        return ::testing::AssertionSuccess();
    return Near(actual, expected, 1e-5f);
}

} // namespace

TEST(QuatMathTest, QuatToMatrixLaysTheRotationOutForColumnVectors)
{
    EXPECT_TRUE(Near(ToMatrix(TVec4(0, 0, 0, 1)), TMat4()));
    EXPECT_TRUE(Near(ToMatrix(TVec4(0, 0, 1, 0)), TMat4(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(ToMatrix(TVec4(0, 0, h, h)), TMat4(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));
}

// Each case takes another branch of the extraction: the trace, then the largest diagonal
// element.
TEST(QuatMathTest, QuatFromMatrixInvertsQuatToMatrixInEveryBranch)
{
    const TVec4 cases[] = {
        Unit(TVec4(0.1f, 0.2f, 0.3f, 0.9f)), // trace > 0
        Unit(TVec4(0.9f, 0.2f, 0.1f, 0.1f)), // x largest
        Unit(TVec4(0.2f, 0.9f, 0.1f, 0.1f)), // y largest
        Unit(TVec4(0.1f, 0.2f, 0.9f, 0.1f)), // z largest
        TVec4(1, 0, 0, 0),
        TVec4(0, 1, 0, 0),
    };
    for (const TVec4& q : cases) {
        TMat4 m = ToMatrix(q);
        m.m[0].w = 5.0f; // the translation column is ignored
        m.m[1].w = -3.0f;
        m.m[2].w = 7.0f;
        EXPECT_TRUE(SameRotation(FromMatrix(m), q)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST(QuatMathTest, TiesOnTheDiagonalFallThroughToTheZBranch)
{
    // Trace -1; m00 = m11 is no strict maximum and m11 < m22.
    EXPECT_TRUE(Near(FromMatrix(TMat4(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)), TVec4(0, 0, 1, 0)));
}

TEST(QuatMathTest, AScaledMatrixIsOrthonormalisedBeforeExtraction)
{
    const TVec4 q = Unit(TVec4(0.3f, -0.2f, 0.5f, 0.8f));
    TMat4 m = ToMatrix(q);
    for (int r = 0; r < 3; ++r)
        m.m[r] *= 2.0f;
    const TVec4 extracted = FromMatrix(m);
    EXPECT_NEAR(extracted.Length(), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(extracted, q));
}

TEST(QuatMathTest, SlerpTakesTheLinearBranchForNearlyEqualRotations)
{
    const TVec4 a = Unit(TVec4(0.1f, 0.2f, 0.3f, 0.9f));
    TVec4 out;
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_TRUE(Near(QuatSlerp(out, a, a, t), a));
        // The opposite sign is the same rotation: the shorter arc goes nowhere.
        EXPECT_TRUE(Near(QuatSlerp(out, a, -a, t), a));
    }
    // Just inside the linear branch the blend is normalised.
    const TVec4 b = Unit(TVec4(0.1f, 0.25f, 0.3f, 0.9f));
    ASSERT_GE(Dot(a, b), 0.99f);
    QuatSlerp(out, a, b, 0.5f);
    EXPECT_NEAR(out.Length(), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(out, Unit(a + b)));
}

TEST(QuatMathTest, SlerpFollowsTheArcElsewhere)
{
    // 120 degrees apart as rotations (dot 0.5): half way is the normalised sum.
    const TVec4 a(0, 0, 0, 1);
    const TVec4 b(0, 0, std::sqrt(0.75f), 0.5f);
    TVec4 out;
    QuatSlerp(out, a, b, 0.5f);
    EXPECT_TRUE(Near(out, Unit(a + b)));
    // From the other hemisphere the shorter arc is taken.
    QuatSlerp(out, a, -b, 0.5f);
    EXPECT_TRUE(Near(out, Unit(a + b)));
    QuatSlerp(out, a, b, 0.25f);
    const float angle = std::acos(0.5f) * 0.25f;
    EXPECT_TRUE(Near(out, TVec4(0, 0, std::sin(angle), std::cos(angle))));
}

TEST(QuatMathTest, ScaleAndAccumulateSumWithoutAligningSigns)
{
    TVec4 acc;
    TVec4 scaled;
    QuatAccumulate(acc, QuatScale(scaled, 2.0f, TVec4(0, 0, 0, 1)));
    QuatAccumulate(acc, QuatScale(scaled, 2.0f, TVec4(0, 0, 0, -1)));
    EXPECT_TRUE(Near(acc, TVec4(0, 0, 0, 0)));
    EXPECT_TRUE(Near(QuatScale(scaled, 0.5f, TVec4(2, 4, 6, 8)), TVec4(1, 2, 3, 4)));
}
