/*
 * Declares a small tree of shapes, one for each way of defining class identity, and checks what
 * IsKindOf and IsA answer. The first test puts the same list of ids to an object of each class and
 * compares the answers with a table of the ids that should match. The second checks that the ids
 * themselves differ, which the first relies on because ids are compared by address.
 */
#include "core/foundation/ClassIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Velt::TClassId;

namespace {

// One class for every form of the macros:
//   TShape                     root
//     TPolygon                 IsA answers what IsKindOf answers
//       TSquare
//     TCircle                  IsA answers for TCircle only
//     TOutline                 hand-written: IsKindOf also answers for the outlined shape
//       (TPolygon)
//         TTriangle            explicit list that leaves TPolygon out
//           TWedge             explicit list of every base
class TShape {
public:
    VG_DECLARE_ROOT_CLASS(TShape);
    virtual ~TShape() = default;
};

class TPolygon : public TShape {
public:
    VG_DECLARE_CLASS(TPolygon);
};

class TSquare : public TPolygon {
public:
    VG_DECLARE_CLASS(TSquare);
};

class TCircle : public TShape {
public:
    VG_DECLARE_CLASS(TCircle);
};

class TOutline : public TShape {
public:
    VG_DECLARE_CLASS(TOutline);

    explicit TOutline(const TShape& outlined) : m_outlined(outlined) {}

private:
    // Held by reference, so the outlined shape must outlive the outline; the test declares square
    // before outline for this.
    const TShape& m_outlined;
};

class TTriangle : public TPolygon {
public:
    VG_DECLARE_CLASS(TTriangle);
};

class TWedge : public TTriangle {
public:
    VG_DECLARE_CLASS(TWedge);
};

VG_DEFINE_ROOT_CLASS(TShape);
VG_DEFINE_CLASS(TPolygon, TShape);
VG_DEFINE_CLASS(TSquare, TPolygon);
VG_DEFINE_CLASS_EXACT_ISA(TCircle, TShape);
VG_DEFINE_CLASS_ID_AND_NAME(TOutline);
// The C++ base is TPolygon, yet only TShape is listed, so a triangle must deny being a TPolygon.
// The answers follow the list, not the inheritance.
VG_DEFINE_CLASS_KINDS(TTriangle, TShape);
VG_DEFINE_CLASS_KINDS(TWedge, TTriangle, TPolygon, TShape);

bool TOutline::IsKindOf(TClassId classId) const
{
    // An outline around a square asked for TPolygon fails its own IsA, then gets true from the
    // square.
    return TOutline::IsA(classId) || m_outlined.IsKindOf(classId);
}

bool TOutline::IsA(TClassId classId) const
{
    // The TShape:: qualifier matters: an unqualified IsKindOf would dispatch back to
    // TOutline::IsKindOf, which calls IsA again without end.
    return classId == &TOutline::ClassId || TShape::IsKindOf(classId);
}

void UnrelatedId()
{}

const std::vector<TClassId> kShapeIds = {&TShape::ClassId, &TPolygon::ClassId, &TSquare::ClassId,
    &TCircle::ClassId, &TOutline::ClassId, &TTriangle::ClassId, &TWedge::ClassId};

bool Contains(const std::vector<TClassId>& ids, TClassId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(ClassIdentityTest, EveryObjectAnswersForItsOwnLineOfClassesOnly)
{
    const TShape shape{};
    const TPolygon polygon{};
    const TSquare square{};
    const TCircle circle{};
    const TOutline outline(square);
    const TTriangle triangle{};
    const TWedge wedge{};

    struct Expected {
        // A reference keeps the object's real class; a TShape copy would slice it and answer as a
        // plain TShape.
        const TShape& object;
        const char* name;
        std::vector<TClassId> kindOf; // true for these ids, false for every other
        std::vector<TClassId> isA;
    };
    const Expected table[] = {
        {shape, "TShape", {&TShape::ClassId}, {&TShape::ClassId}},
        {polygon, "TPolygon", {&TPolygon::ClassId, &TShape::ClassId}, {&TPolygon::ClassId, &TShape::ClassId}},
        {square, "TSquare", {&TSquare::ClassId, &TPolygon::ClassId, &TShape::ClassId},
            {&TSquare::ClassId, &TPolygon::ClassId, &TShape::ClassId}},
        {circle, "TCircle", {&TCircle::ClassId, &TShape::ClassId}, {&TCircle::ClassId}},
        {outline, "TOutline", {&TOutline::ClassId, &TShape::ClassId, &TSquare::ClassId, &TPolygon::ClassId},
            {&TOutline::ClassId, &TShape::ClassId}},
        {triangle, "TTriangle", {&TTriangle::ClassId, &TShape::ClassId},
            {&TTriangle::ClassId, &TShape::ClassId}},
        {wedge, "TWedge", {&TWedge::ClassId, &TTriangle::ClassId, &TPolygon::ClassId, &TShape::ClassId},
            {&TWedge::ClassId, &TTriangle::ClassId, &TPolygon::ClassId, &TShape::ClassId}},
    };

    // The seven class ids plus a foreign address and null. No row lists the last two, so both must
    // give false everywhere.
    std::vector<TClassId> asked = kShapeIds;
    asked.push_back(&UnrelatedId);
    asked.push_back(nullptr);
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(expected.name, expected.object.GetClassName());
        for (size_t i = 0; i < asked.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Contains(expected.kindOf, asked[i]), expected.object.IsKindOf(asked[i]));
            EXPECT_EQ(Contains(expected.isA, asked[i]), expected.object.IsA(asked[i]));
        }
    }
}

TEST(ClassIdentityTest, EveryClassHasItsOwnToken)
{
    for (size_t i = 0; i < kShapeIds.size(); ++i) {
        EXPECT_NE(nullptr, kShapeIds[i]);
        // Starting at i + 1 compares each pair once, 21 pairs for seven ids, and never an id with
        // itself.
        for (size_t j = i + 1; j < kShapeIds.size(); ++j) {
            EXPECT_NE(kShapeIds[i], kShapeIds[j]) << i << " and " << j;
        }
    }
}

} // namespace
