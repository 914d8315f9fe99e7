#pragma once

// What the minigame menu's capture checkers look for, in colours that the menu's backdrop
// picture, frames, thumbnails and screenshots do not decide: the heading's light blue with
// its blue outline, the teal of the score heading, the counts and the selected entry's texts,
// the blue of the menu and play buttons, the lavender of the entries' small titles and the
// black hint.

#include "CaptureImage.h"

constexpr Box kMenuHeading = {150, 25, 650, 75};
constexpr Box kMenuScoreHeading = {470, 65, 720, 96};
constexpr Box kMenuCounts = {520, 96, 670, 132};
constexpr Box kMenuButton = {690, 0, 780, 40};
constexpr Box kMenuHint = {190, 540, 610, 572};

inline bool IsMenuHeadingBlue(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 12) || NearColour(p, {51, 159, 214}, 12);
}

inline bool IsMenuTeal(const Rgb& p)
{
    return NearColour(p, {4, 86, 109}, 14);
}

inline bool IsMenuSmallTitleLavender(const Rgb& p)
{
    return NearColour(p, {222, 217, 237}, 8);
}

inline bool IsMenuHintBlack(const Rgb& p)
{
    return NearColour(p, {0, 0, 0}, 16);
}

// The box under entry i's picture where its small title stands.
inline Box MenuSmallTitleBox(int entry)
{
    const int x = entry < 4 ? 65 : 735;
    const int y = 120 + 135 * (entry % 4);
    return {x - 50, y + 22, x + 50, y + 56};
}

// Below the one line of an entry's small title, where a second line would start.
inline Box BelowMenuSmallTitle(int entry)
{
    const int x = entry < 4 ? 65 : 735;
    const int y = 120 + 135 * (entry % 4);
    return {x - 50, y + 47, x + 50, y + 62};
}

// The menu's frame whatever is selected: the heading, the score heading with the counts and
// the menu button.
inline bool CheckMenuFrame(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"heading", kMenuHeading, IsMenuHeadingBlue, 1000},
            {"score heading", kMenuScoreHeading, IsMenuTeal, 150},
            {"counts", kMenuCounts, IsMenuTeal, 150},
            {"menu button", kMenuButton, IsButtonFace, 500},
        });
}
