#pragma once

#include "game/minigames/hexmap/BoardEdge.h"

#include <memory>

class GSActor;

// A free segment offered to the player of the turn in the road-laying game, with the marker
// that shows it (clickable only on the human's turn). Plain value.
struct RoadTarget {
    BoardEdge segment;
    std::shared_ptr<GSActor> marker;
};
