#pragma once

#include <cstdint>

// What the path search knows of one tile. Plain value, owned by its GridPathFinder.
struct PathNode {
    // Cost so far of a node no path has reached.
    static constexpr std::uint32_t kUnreached = 0xFFFFFFFFu;

    // The node has been given a path.
    bool reached = false;
    bool blocked = false;
    // What entering the node costs.
    int stepCost = 1;
    // Cost of the best path found to the node; kUnreached before.
    std::uint32_t costSoFar = kUnreached;
    // The last link of the node's path in its finder's store of path links; -1 for the
    // empty path. The finder never changes a link once made, so a node's path stays what it
    // was when the node was reached, whatever later happens to the nodes along it.
    int pathEnd = -1;
};
