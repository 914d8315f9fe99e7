#pragma once

// The hues of the minigames' nine coloured floor lights as the capture checkers see them,
// lit (bright) or unlit (dim), and the box round a light of the 3 x 3 grid centred on
// (400, 300), 158 apart across and 144 apart down.

#include "CaptureImage.h"

inline bool Warm(const Rgb& p)
{
    return p.r >= p.g && p.g >= p.b && p.r - p.b >= 20;
}

// Sky blue rather than the lavender of the bed under the lights (whose red tops its green).
inline bool Bluish(const Rgb& p)
{
    return p.b >= p.r + 20 && p.b >= p.g && p.g > p.r;
}

inline bool Purplish(const Rgb& p)
{
    return p.r > p.g + 20 && p.b > p.g + 20;
}

inline bool Greenish(const Rgb& p)
{
    return p.g > p.r + 20 && p.g >= p.b;
}

inline bool Pinkish(const Rgb& p)
{
    return p.r > p.b && p.b > p.g && p.r - p.g >= 30;
}

inline Box LightCell(int column, int row)
{
    const int x = 400 + 158 * (column - 1);
    const int y = 300 + 144 * (row - 1);
    return {x - 50, y - 45, x + 50, y + 45};
}
