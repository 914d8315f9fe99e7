/*
 * Compares rectangle union, intersection and containment with worked values, edge by edge, and
 * checks that default rectangles and points are zero.
 */
#include "core/foundation/TRect.h"
#include "core/foundation/TPoint.h"

#include <gtest/gtest.h>

using Velt::TRect;

namespace {

void ExpectRect(const TRect& expected, const TRect& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

} // namespace

TEST(TRect, UnionAndIntersect)
{
    struct Case {
        TRect a, b, united, overlap;
    } cases[] = {
        {TRect(0, 0, 10, 10), TRect(5, 2, 20, 8), TRect(0, 0, 20, 10), TRect(5, 2, 10, 8)},
        {TRect(0, 0, 10, 10), TRect(20, 20, 30, 30), TRect(0, 0, 30, 30), TRect(20, 20, 10, 10)},
        {TRect(-5, -5, 5, 5), TRect(0, 0, 1, 1), TRect(-5, -5, 5, 5), TRect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        // Starts from unrelated numbers, so an edge that a call left unwritten would fail the
        // comparison.
        TRect out(1, 2, 3, 4);
        out.Union(c.a, c.b);
        ExpectRect(c.united, out);
        // Disjoint inputs are not turned into an empty rectangle: the larger left and top are
        // paired with the smaller right and bottom, so the second case gives left 20 and right 10.
        out.Intersect(c.a, c.b);
        ExpectRect(c.overlap, out);
    }
}

TEST(TRect, ResultMayAliasAnInput)
{
    TRect r(0, 0, 10, 10);
    // Output and first input are one object, so no edge may be overwritten before it is read. The
    // union below does the same with the second input.
    r.Intersect(r, TRect(5, 5, 20, 20));
    ExpectRect(TRect(5, 5, 10, 10), r);
    r.Union(TRect(0, 0, 1, 1), r);
    ExpectRect(TRect(0, 0, 10, 10), r);
}

TEST(TRect, ContainsIsInclusiveOnEveryEdge)
{
    const TRect outer(0, 0, 10, 10);
    EXPECT_TRUE(outer.Contains(outer));
    EXPECT_TRUE(outer.Contains(TRect(2, 2, 8, 8)));
    EXPECT_FALSE(outer.Contains(TRect(-1, 0, 10, 10)));
    EXPECT_FALSE(outer.Contains(TRect(0, -1, 10, 10)));
    EXPECT_FALSE(outer.Contains(TRect(0, 0, 11, 10)));
    EXPECT_FALSE(outer.Contains(TRect(0, 0, 10, 11)));
}

TEST(TRect, DefaultsAreZero)
{
    ExpectRect(TRect(0, 0, 0, 0), TRect());
    const Velt::TPoint p;
    EXPECT_EQ(0, p.x);
    EXPECT_EQ(0, p.y);
    const Velt::TPoint q(-3, 7);
    EXPECT_EQ(-3, q.x);
    EXPECT_EQ(7, q.y);
}
