/*
 * Turns the offset between two path points into one of eight direction numbers, and a direction
 * into the rotation for a heading. The roundabout and the belt have separate tables, and in each a
 * single direction has a second answer depending on whether the hop is starting or ending.
 * Everything here is computed from the arguments and constant tables, so calls may come in any
 * order.
 */
#include "game/shop/conveyor/ConveyorHeading.h"

#include "game/framework/app/GameMath.h"

#include <array>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ConveyorHeading);

namespace {

constexpr float kHeadingPi = float(kPi);
constexpr float kHeadingTwoPi = float(2.0 * kPi);
constexpr float kHeadingHalfPi = float(kPi / 2.0);
constexpr float kTilted = float(kPi * 17.0 / 18.0);     // 170 degrees
constexpr float kOverTilted = float(kPi * 19.0 / 18.0); // 190 degrees
constexpr float kLeaning = float(kPi / 9.0);            // 20 degrees
constexpr int kDirectionCount = 8;
// The direction with two answers in each table.
constexpr int kRoundaboutTurnDirection = 5;
constexpr int kBeltTurnDirection = 7;

// An exact zero gives 0, and so does NaN, since both comparisons fail.
int SignOf(float value)
{
    if (value > 0.0f) {
        return 1;
    }
    return value < 0.0f ? -1 : 0;
}

bool IsDirection(int direction)
{
    return direction >= 0 && direction < kDirectionCount;
}

} // namespace

int ConveyorHeading::SegmentDirection(const TVec2& segment)
{
    // Rows by the sign of y (-1, 0, 1), columns by the sign of x.
    static const int kBySigns[3][3] = {{7, 0, 1}, {6, 6, 2}, {5, 4, 3}};
    // Adding 1 shifts the signs to indices 0 to 2: segment (3, -2) reads row 0, column 2 and gives
    // 1. Only signs count, so any nonzero x and y make a diagonal; a zero segment gives 6, like
    // one toward negative x.
    return kBySigns[SignOf(segment.y) + 1][SignOf(segment.x) + 1];
}

TVec3 ConveyorHeading::RoundaboutHeadingRotation(int direction, bool startOfHop)
{
    // Only the odd, diagonal directions have a pose; even ones get the same zero rotation as an
    // invalid direction.
    static const std::array<TVec3, kDirectionCount> kRotations
        = {TVec3(0.0f, 0.0f, 0.0f), TVec3(kHeadingPi, -kHeadingPi, 0.0f), TVec3(0.0f, 0.0f, 0.0f),
            TVec3(kHeadingPi, -kHeadingHalfPi, 0.0f), TVec3(0.0f, 0.0f, 0.0f), TVec3(kHeadingPi, 0.0f, 0.0f),
            TVec3(0.0f, 0.0f, 0.0f), TVec3(kHeadingPi, -3.0f * kHeadingHalfPi, 0.0f)};
    if (!IsDirection(direction)) {
        return TVec3(0.0f, 0.0f, 0.0f);
    }
    // 0 and minus two pi are the same pose but different numbers to blend between: from direction
    // 7 at -270 degrees, ending at -360 is a quarter turn onward, while ending at 0 would be three
    // quarters back.
    if (direction == kRoundaboutTurnDirection && !startOfHop) {
        return TVec3(kHeadingPi, -kHeadingTwoPi, 0.0f);
    }
    return kRotations[std::size_t(direction)];
}

TVec3 ConveyorHeading::ConveyorHeadingRotation(int direction, bool startOfHop)
{
    static const std::array<TVec3, kDirectionCount> kRotations
        = {TVec3(kHeadingPi, -kHeadingHalfPi, -kHeadingHalfPi), TVec3(kTilted, -kHeadingPi, -kLeaning),
            TVec3(kTilted, kHeadingPi, 0.0f), TVec3(kOverTilted, -kHeadingPi, kLeaning),
            TVec3(kHeadingPi, -kHeadingHalfPi, kHeadingHalfPi), TVec3(kTilted, 0.0f, kLeaning),
            TVec3(kTilted, 0.0f, 0.0f), TVec3(kTilted, 0.0f, -kLeaning)};
    // This must precede the table lookup, because a negative direction cast to size_t would index
    // far outside the array.
    if (!IsDirection(direction)) {
        return TVec3(0.0f, 0.0f, 0.0f);
    }
    // Going from direction 1 at -180 degrees to -360 keeps the sense of the turn from 5 (0) to 3
    // (-180); the next hop then starts from 0 again.
    if (direction == kBeltTurnDirection && !startOfHop) {
        return TVec3(kTilted, -kHeadingTwoPi, -kLeaning);
    }
    return kRotations[std::size_t(direction)];
}
