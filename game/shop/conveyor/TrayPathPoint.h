#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

// One point of a conveyor's closed path: where trays pass on the screen, and where a station
// attached at this point is put (its floor tile and its position, z always 0).
struct TrayPathPoint {
    Velt::TVec2 position = Velt::TVec2(0.0f, 0.0f);
    Velt::TPoint tile = Velt::TPoint(0, 0);
    Velt::TVec3 stationPosition = Velt::TVec3(0.0f, 0.0f, 0.0f);
};
