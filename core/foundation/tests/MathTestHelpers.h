/*
 * Compares vectors and matrices component by component within an absolute tolerance, and computes
 * a determinant in a second way as a reference for the matrix tests.
 */
#pragma once

#include "core/foundation/TMat4.h"

#include <gtest/gtest.h>

namespace VeltTest {

// The tolerance does not scale with the values, so callers comparing large numbers have to pass a
// bigger one.
inline void ExpectVec4Near(const Velt::TVec4& expected, const Velt::TVec4& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

inline void ExpectVec3Near(const Velt::TVec3& expected, const Velt::TVec3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

inline void ExpectMat4Near(const Velt::TMat4& expected, const Velt::TMat4& actual, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(expected.m[i][j], actual.m[i][j], tolerance) << "element [" << i << "][" << j << "]";
        }
    }
}

// Determinant by the permutation sum, independent of the cofactor code under test.
inline float DeterminantOfRows(const Velt::TVec4 rows[4])
{
    // All 4! = 24 orders of the column numbers; p[i] is the column taken from row i, so each
    // product uses every row and column once.
    static const int perms[24][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2},
        {0, 3, 2, 1}, {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
        {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0}, {3, 0, 1, 2},
        {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0}};
    float sum = 0.0f;
    for (const auto& p : perms) {
        int inversions = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                // Counts the pairs that stand in the wrong order. An odd count makes the term
                // negative: {0, 1, 3, 2} has one such pair and is subtracted, {1, 0, 3, 2} has two
                // and is added.
                inversions += p[i] > p[j] ? 1 : 0;
            }
        }
        const float term = rows[0][p[0]] * rows[1][p[1]] * rows[2][p[2]] * rows[3][p[3]];
        sum += (inversions % 2 == 0) ? term : -term;
    }
    return sum;
}

} // namespace VeltTest
