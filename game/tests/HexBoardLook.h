#pragma once

// What the capture checkers of the two hex-board games (the dice game and road laying) look
// for on their boards: the cream check marks of the free road segments, each a small box
// round the segment's middle.

#include "CaptureImage.h"

inline bool IsRoadMarkerCream(const Rgb& p)
{
    return p.r >= 200 && p.g >= 190 && p.r >= p.b + 15;
}

// The 6 x 6 box round a marker's middle.
inline Box RoadMarkerBox(int x, int y)
{
    return {x - 3, y - 3, x + 3, y + 3};
}
