/*
 * Fixes the conventions of the 3D matrix and checks its algebra, inverse, rotations, view and
 * projections. Points are row vectors with the translation in the fourth row, so a product applies
 * its left matrix first. Unlike the 2D matrix, Rotate and Scale here act on an existing
 * translation as well. Expected values are worked out by hand or follow from identities such as a
 * matrix times its inverse, and a tolerance is allowed where rounding can occur.
 */
#include "core/foundation/TMat4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Velt::TMat4;
using Velt::TVec3;
using Velt::TVec4;
using VeltTest::ExpectMat4Near;
using VeltTest::ExpectVec3Near;
using VeltTest::ExpectVec4Near;

namespace {

const float kPi = 3.14159265f;

TMat4 Translation(float x, float y, float z)
{
    return TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

// A point through a projection, divided by w.
TVec3 Project(const TVec3& p, const TMat4& m)
{
    // The four-component form is needed to get w, because multiplying a TVec3 by the matrix does
    // not divide by it.
    const TVec4 v = TVec4(p, 1.0f) * m;
    return TVec3(v.x / v.w, v.y / v.w, v.z / v.w);
}

// An invertible matrix without symmetry, so swapped rows and columns show up; its whole numbers
// keep sums and products exact.
const TMat4 kGeneral(2, -1, 0, 3, 1, 4, -2, 0, 0, 5, 1, -1, 3, 0, 2, 6);

} // namespace

TEST(TMat4, ConstructionAndLayout)
{
    const TMat4 identity;
    ExpectMat4Near(TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), identity, 0.0f);

    const TMat4 fromRows(TVec4(1, 2, 3, 4), TVec4(5, 6, 7, 8), TVec4(9, 10, 11, 12), TVec4(13, 14, 15, 16));
    ExpectMat4Near(TMat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), fromRows, 0.0f);
    // Element (r, c) is float 4r + c of the storage.
    EXPECT_EQ(7.0f, reinterpret_cast<const float*>(&fromRows)[6]);

    TMat4 halved = fromRows;
    halved /= 2.0f;
    EXPECT_EQ(8.0f, halved.m[3][3]);
    halved.SetIdentity();
    ExpectMat4Near(identity, halved, 0.0f);
}

TEST(TMat4, ProductAndTransforms)
{
    const TMat4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const TMat4 ab = a * kGeneral;
    EXPECT_EQ(1 * 2 + 2 * 1 + 3 * 0 + 4 * 3, ab.m[0][0]);
    EXPECT_EQ(13 * 3 + 14 * 0 + 15 * -1 + 16 * 6, ab.m[3][3]);

    // Applying a first: move by (1, 0, 0), then scale x by 3.
    TMat4 scale;
    scale.Scale(3, 1, 1);
    EXPECT_EQ(TVec3(6, 0, 0), TVec3(1, 0, 0) * (Translation(1, 0, 0) * scale));
    // With the order reversed, x goes from 1 to 3 by the scale and then to 4 by the move.
    EXPECT_EQ(TVec3(4, 0, 0), TVec3(1, 0, 0) * (scale * Translation(1, 0, 0)));

    ExpectVec4Near(
        TVec4(1 * 2 + 2 * 1 + 3 * 0 + 4 * 3, 1 * -1 + 2 * 4 + 3 * 5 + 0, 0 - 4 + 3 + 8, 3 + 0 - 3 + 24),
        TVec4(1, 2, 3, 4) * kGeneral, 0.0f);
    // A point takes w = 1 and keeps x, y, z without division.
    EXPECT_EQ(TVec3(2 + 1 + 3, -1 + 4 + 0, 0 - 2 + 2), TVec3(1, 1, 0) * kGeneral);
    // The column form reads the rows and the fourth column as the translation.
    EXPECT_EQ(TVec3(2 - 1 + 0 + 3, 1 + 4 - 2 + 0, 0 + 5 + 1 - 1), kGeneral * TVec3(1, 1, 1));
}

TEST(TMat4, TransposedAndDeterminant)
{
    const TMat4 t = kGeneral.Transposed();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(kGeneral.m[j][i], t.m[i][j]);
        }
    }
    EXPECT_NEAR(VeltTest::DeterminantOfRows(kGeneral.m), kGeneral.Determinant(), 1e-3f);

    const TMat4 diagonal(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5);
    EXPECT_EQ(120.0f, diagonal.Determinant());
    const TMat4 swapped(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // Exchanging two rows of the identity flips the sign of the determinant.
    EXPECT_EQ(-1.0f, swapped.Determinant());
}

TEST(TMat4, AdjugateRowsGiveTheDeterminantTimesIdentity)
{
    // Adjugate keeps the cofactors of each row in that same row, so it must be transposed before
    // the product gives the determinant on the diagonal.
    const TMat4 product = kGeneral * kGeneral.Adjugate().Transposed();
    const float d = kGeneral.Determinant();
    ExpectMat4Near(TMat4(d, 0, 0, 0, 0, d, 0, 0, 0, 0, d, 0, 0, 0, 0, d), product, 1e-3f);
}

TEST(TMat4, InvertedUndoesTheMatrix)
{
    ExpectMat4Near(TMat4(), kGeneral * kGeneral.Inverted(), 1e-5f);
    ExpectMat4Near(TMat4(), kGeneral.Inverted() * kGeneral, 1e-5f);
    ExpectMat4Near(Translation(-1, 2, -3), Translation(1, -2, 3).Inverted(), 0.0f);
}

TEST(TMat4, InvertedOfARotationIsItsTranspose)
{
    TMat4 rotation;
    rotation.Rotate(0.3f, -1.1f, 2.0f);
    // The axes of a pure rotation are perpendicular and of unit length, which makes the transpose
    // its inverse.
    ExpectMat4Near(rotation.Transposed(), rotation.Inverted());
}

TEST(TMat4, InvertedOfASingularMatrixIsTheIdentity)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TMat4 cases[] = {
        TMat4(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0), // two dependent rows
        TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        TMat4(nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
    };
    // The NaN case matters because a NaN determinant compares unequal to zero, so a plain test for
    // zero would let it through to the division.
    for (const TMat4& singular : cases) {
        ExpectMat4Near(TMat4(), singular.Inverted(), 0.0f);
    }
}

TEST(TMat4, RotateIsRollThenPitchThenYawOnTheRight)
{
    const float quarter = kPi / 2;
    struct Case {
        float yaw, pitch, roll;
        TVec3 point, expected;
    } cases[] = {
        {quarter, 0, 0, TVec3(1, 0, 0), TVec3(0, 0, -1)},
        {0, quarter, 0, TVec3(0, 1, 0), TVec3(0, 0, 1)},
        {0, 0, quarter, TVec3(1, 0, 0), TVec3(0, 1, 0)},
        // Pitch before yaw: (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0).
        {quarter, quarter, 0, TVec3(0, 1, 0), TVec3(1, 0, 0)},
        // Roll before pitch: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1).
        {0, quarter, quarter, TVec3(1, 0, 0), TVec3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        TMat4 m;
        m.Rotate(c.yaw, c.pitch, c.roll);
        // The single turns fix the direction of each axis, and the combined ones fix the order, as
        // another order would send the point elsewhere.
        ExpectVec3Near(c.expected, c.point * m);
    }

    TMat4 pitched;
    pitched.Rotate(0.0f, 0.4f, 0.0f);
    // Pins the sign and the place of the pitch sine: a positive pitch turns z towards -y.
    EXPECT_FLOAT_EQ(-std::sin(0.4f), pitched.m[2][1]);

    // this = this x R: the existing translation is applied before the turn.
    TMat4 moved = Translation(5, 0, 0);
    moved.Rotate(0, 0, quarter);
    // The origin is first moved to (5, 0, 0) and then turned to (0, 5, 0).
    ExpectVec3Near(TVec3(0, 5, 0), TVec3(0, 0, 0) * moved);
}

TEST(TMat4, ScaleMultipliesOnTheRight)
{
    TMat4 m = Translation(1, 2, 3);
    m.Scale(2, 3, 4);
    // The translation is scaled too: (1, 1, 1) moves to (2, 3, 4) and then becomes (4, 9, 16).
    EXPECT_EQ(TVec3(4, 9, 16), TVec3(1, 1, 1) * m);
    EXPECT_EQ(1.0f, m.m[3][3]);
}

TEST(TMat4, LookAtMovesTheEyeToTheOriginLookingDownZ)
{
    TMat4 straight;
    straight.SetLookAt(TVec3(0, 0, -5), TVec3(0, 0, 0), TVec3(0, 1, 0));
    // The eye at z = -5 has to land on 0, so the view adds 5 to z and the target ends up 5 units
    // ahead.
    ExpectMat4Near(Translation(0, 0, 5), straight);

    // Looking along +x from (1, 2, 3): x axis (0, 0, -1), y axis (0, 1, 0), z axis (1, 0, 0).
    TMat4 view;
    view.SetLookAt(TVec3(1, 2, 3), TVec3(4, 2, 3), TVec3(0, 1, 0));
    // The last row holds the eye's dot products with the three axes, negated: -(3 * -1) = 3 for x,
    // then -2 and -1.
    ExpectMat4Near(TMat4(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 3, -2, -1, 1), view);
    ExpectVec3Near(TVec3(0, 0, 0), TVec3(1, 2, 3) * view);
    ExpectVec3Near(TVec3(0, 0, 3), TVec3(4, 2, 3) * view);
    ExpectVec3Near(TVec3(1, 0, 3), TVec3(4, 2, 2) * view); // -z of the world is to the right
}

TEST(TMat4, PerspectiveMapsNearToZeroAndFarToOne)
{
    // Starts from a translation to show that SetPerspective overwrites the whole matrix and does
    // not multiply into it.
    TMat4 projection = Translation(7, 7, 7);
    projection.SetPerspective(1.0f, 100.0f, kPi / 2, 2.0f);
    // The y scale is 1 / tan(45 degrees) = 1, and the aspect ratio of 2 halves it for x. Depth
    // uses far / (far - near) = 100/99, and the 1 in the fourth column copies z into w.
    ExpectMat4Near(
        TMat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 100.0f / 99.0f, 1, 0, 0, -100.0f / 99.0f, 0), projection);

    EXPECT_NEAR(0.0f, Project(TVec3(0, 0, 1), projection).z, 1e-6f);
    EXPECT_NEAR(1.0f, Project(TVec3(0, 0, 100), projection).z, 1e-6f);
    // Here w is 2, so x = 2 * 0.5 / 2 = 0.5. Depth is already about 0.505 at distance 2 of 100,
    // because it is not linear in z.
    ExpectVec3Near(TVec3(0.5f, 0.5f, (200.0f - 100.0f) / 99.0f / 2.0f), Project(TVec3(2, 1, 2), projection));
}

TEST(TMat4, OrthoOffCenterMapsTheBoxOntoClipSpace)
{
    // The 2D set-up: one unit per pixel, y pointing down.
    TMat4 projection;
    projection.SetOrthoOffCenter(0, 800, 600, 0, 0, 1);
    // For x, 800 * 2/800 - 1 gives 1; for y, the negative scale turns 600 into -1, so the top of
    // the screen maps to +1.
    ExpectMat4Near(TMat4(2.0f / 800, 0, 0, 0, 0, -2.0f / 600, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1), projection);
    ExpectVec3Near(TVec3(-1, 1, 0), TVec3(0, 0, 0) * projection);
    ExpectVec3Near(TVec3(1, -1, 1), TVec3(800, 600, 1) * projection);

    TMat4 depth;
    depth.SetOrthoOffCenter(-2, 2, -1, 1, 10, 20);
    ExpectVec3Near(TVec3(0, 0, 0), TVec3(0, 0, 10) * depth);
    // Orthographic depth is linear: 15 lies halfway between 10 and 20 and gives 0.5.
    ExpectVec3Near(TVec3(1, 1, 0.5f), TVec3(2, 1, 15) * depth);
}
