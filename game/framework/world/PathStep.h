#pragma once

#include <memory>

class FloorGrid;

// One queued step of a walker: the tile to step onto and how to step. Plain value.
struct PathStep {
    std::weak_ptr<FloorGrid> floor;
    int x = 0;
    int y = 0;
    // Carried for the path planners; the walker does not read them.
    int countA = 1;
    int countB = 1;
    // Multiplies the walker's velocity for this step.
    float speedFactor = 1.0f;
    // Seconds added to the step's duration.
    float wait = 0.0f;
    // With relativeTurn the facing turns by turn eighths; without, back by turn eighths.
    bool relativeTurn = false;
    int turn = 0;

    void Reset() { *this = PathStep(); }
};
