#pragma once

// What the slot machine's capture checkers look for, on the parts of the screen that the
// symbols' pictures never cover: the dark title at the top, the legend's six light amounts
// with their blue outline on the left, the start/stop button's label, the dark credit line
// along the bottom, the lamps round the reel cells (strongly coloured tiles, the lit ones
// with a white glow) and the result panel's cream face.

#include "CaptureImage.h"

#include <algorithm>

constexpr Box kSlotsTitle = {290, 5, 510, 45};
constexpr Box kSlotsLegend = {80, 228, 155, 372};
constexpr Box kSlotsCreditLine = {80, 568, 720, 594};
constexpr Box kSlotsButtonLabel = {370, 540, 430, 560};
constexpr Box kSlotsCells = {163, 84, 637, 516};
constexpr Box kSlotsPanelFace = {200, 225, 600, 375};

inline bool SlotsLightText(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

inline bool SlotsDarkText(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 14);
}

// A strongly coloured pixel, as a lamp's tile shows it lit or unlit.
inline bool SlotsLampColour(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) >= 60;
}

// The lit lamps' white rims and glows.
inline bool SlotsGlow(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

inline bool SlotsPanelCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

// The title, the legend, the button's label and the credit line.
inline bool CheckSlotMachineFrame(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the dark title", kSlotsTitle, SlotsDarkText, 1500},
            {"the legend's amounts", kSlotsLegend, SlotsLightText, 800},
            {"the start/stop button's label", kSlotsButtonLabel, SlotsLightText, 80},
            {"the dark credit line", kSlotsCreditLine, SlotsDarkText, 1500},
        });
}

// The machine in play: its frame, the lamps with some lit, and no result panel.
inline bool CheckSlotMachineInPlay(const Capture& capture)
{
    return CheckSlotMachineFrame(capture)
        & ExpectAreas(capture,
            {
                {"the lamps' colours", kSlotsCells, SlotsLampColour, 40000},
                {"the glow of lit lamps", kSlotsCells, SlotsGlow, 1500},
            })
        & Expect("a result panel", capture.Count(kSlotsPanelFace, SlotsPanelCream), 0, 2000);
}
