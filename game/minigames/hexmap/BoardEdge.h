#pragma once

// An edge of a hex board: the two lattice points (tile addresses) it joins. Two edges are
// equal when they join the same two points, in either order. Plain value.
struct BoardEdge {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const BoardEdge& other) const
    {
        const bool sameOrder = x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
        const bool reversed = x1 == other.x2 && y1 == other.y2 && x2 == other.x1 && y2 == other.y1;
        return sameOrder || reversed;
    }
    bool operator!=(const BoardEdge& other) const { return !(*this == other); }
};
