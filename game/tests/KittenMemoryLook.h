#pragma once

// What the kitten memory checkers look for: the dark ink of the title and help line, the
// light labels of the buttons with their blue outline, and the white glow at the corners of
// a lit floor section (a light's rim and sparkles, away from the kitten at its middle).

#include "CaptureImage.h"

#include <string>

inline bool MemoryInk(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 16);
}

inline bool MemoryLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

inline bool MemoryGlow(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

// The middle of section 3c + r.
inline int MemorySectionX(int section)
{
    return 400 + 158 * (section / 3 - 1);
}

inline int MemorySectionY(int section)
{
    return 300 + 144 * (section % 3 - 1);
}

// The section's lower-left and upper-right corners, where a lit section's rim and sparkles
// show.
inline Box MemoryLowerLeftCorner(int section)
{
    const int x = MemorySectionX(section);
    const int y = MemorySectionY(section);
    return {x - 75, y + 25, x - 35, y + 72};
}

inline Box MemoryUpperRightCorner(int section)
{
    const int x = MemorySectionX(section);
    const int y = MemorySectionY(section);
    return {x + 35, y - 72, x + 75, y - 25};
}

// The glow in the corner box of a section, lit or not.
inline bool ExpectMemoryCorner(const Capture& capture, int section, const Box& corner, bool lit)
{
    const std::string what = std::string("the ") + (lit ? "lit" : "unlit") + " corner of section "
        + std::to_string(section);
    return Expect(what.c_str(), capture.Count(corner, MemoryGlow), lit ? 20 : 0, lit ? 40 * 47 : 5);
}
