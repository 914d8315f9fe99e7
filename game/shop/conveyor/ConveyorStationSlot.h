#pragma once

#include <memory>

class Station;

// A station attached to a conveyor and the path point at which it meets the trays; a new
// slot has no station and point -1.
struct ConveyorStationSlot {
    std::weak_ptr<Station> station;
    int point = -1;
};
