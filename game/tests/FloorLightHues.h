#pragma once

// The hues of the minigames' nine coloured floor lights as the capture checkers see them,
// lit (bright) or unlit (dim), and the box round a light of the 3 x 3 grid centred on
// (400, 300), 158 apart across and 144 apart down.

#include "CaptureImage.h"

#include <functional>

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

// The purple square's violet as whack-a-mouse shows it, lit or not, apart from the light
// blue's greyer blue.
inline bool Violet(const Rgb& p)
{
    return p.b > p.g + 40 && p.b > p.r + 20 && p.r > p.g;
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

// The nine lights in their hues, column by column: beige, light blue, pink; purple, green,
// orange; light blue, yellow, blue. Each shows at least minimum pixels of its hue, lit or
// not; purple tells the purple light's hue where a picture over it calls for a narrower test,
// and beige the beige light's where it is dim enough to lose its warmth.
inline bool ExpectNineFloorLights(const Capture& capture, int minimum,
    const std::function<bool(const Rgb&)>& purple = Purplish, const std::function<bool(const Rgb&)>& beige = Warm)
{
    return ExpectAreas(capture,
        {
            {"the beige light", LightCell(0, 0), beige, minimum},
            {"the purple light", LightCell(1, 0), purple, minimum},
            {"the lightblue light at the top right", LightCell(2, 0), Bluish, minimum},
            {"the lightblue light at the left", LightCell(0, 1), Bluish, minimum},
            {"the green light", LightCell(1, 1), Greenish, minimum},
            {"the yellow light", LightCell(2, 1), Warm, minimum},
            {"the pink light", LightCell(0, 2), Pinkish, minimum},
            {"the orange light", LightCell(1, 2), Warm, minimum},
            {"the blue light", LightCell(2, 2), Bluish, minimum},
        });
}
