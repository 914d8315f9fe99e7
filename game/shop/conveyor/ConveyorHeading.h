#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

// Which way a conveyor's path runs between two points, and how a pet riding a tray is
// turned for it. Directions are numbered 0 to 7 clockwise from up on the screen, whose y
// grows downward (0 up, 2 right, 4 down, 6 left, the odd numbers the diagonals).
//
// The direction of a segment comes from the signs of its two components alone, so that
// any slope counts as a diagonal and only an exact 0 counts as none; a component that is no
// number counts as 0, and the zero segment runs left. This is not the game's
// DirectionFromVector, which goes by angle bands.
//
// The rotations are Euler angles in radians, as pets take them. Each table has one
// direction with two answers a full turn about y apart (5 on the roundabout, 7 on the
// belt): startOfHop picks the one a hop starts from, otherwise the one it ends at, so that
// a hop between the neighbouring directions turns the short way. Directions outside 0 to 7
// give no rotation. Stateless; any thread.
class ConveyorHeading final {
public:
    VG_DECLARE_ROOT_CLASS(ConveyorHeading);

    static int SegmentDirection(const Velt::TVec2& segment);
    static Velt::TVec3 RoundaboutHeadingRotation(int direction, bool startOfHop);
    static Velt::TVec3 ConveyorHeadingRotation(int direction, bool startOfHop);

private:
    ConveyorHeading() = default;
};
