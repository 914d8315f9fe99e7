#pragma once

// What the slot machine's capture checkers look for, on the parts of the screen that the
// symbols' pictures never cover: the dark title at the top, the legend's six light amounts
// with their blue outline on the left, the start/stop button's label, the dark credit line
// along the bottom, the lamps round the reel cells (strongly coloured tiles, the lit ones
// with a white glow), the result panel's cream face, and the pale face of the machine's frame
// above and below the cells, which a symbol sliding in or out of a reel must never cover.

#include "CaptureImage.h"

#include <algorithm>

constexpr Box kSlotsTitle = {290, 5, 510, 45};
constexpr Box kSlotsLegend = {80, 228, 155, 372};
constexpr Box kSlotsCreditLine = {80, 568, 720, 594};
constexpr Box kSlotsButtonLabel = {370, 540, 430, 560};
constexpr Box kSlotsCells = {163, 84, 637, 516};
constexpr Box kSlotsPanelFace = {200, 225, 600, 375};
// The pale face of the machine's frame between the reel cells and the title above them, and
// between the cells and the start/stop button below them.
constexpr Box kSlotsFrameAbove = {163, 66, 637, 77};
constexpr Box kSlotsFrameBelow = {163, 523, 637, 533};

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

// The frame's pale lavender face and its white stitches.
inline bool SlotsFrameFace(const Rgb& p)
{
    return p.r >= 215 && p.g >= 205 && p.b >= 235;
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

// Pixels of the box off the frame's face: a symbol that slid out of its reel's cells.
inline int CountOffFrameFace(const Capture& capture, const Box& box)
{
    return capture.Count(box, [](const Rgb& p) { return !SlotsFrameFace(p); });
}

// The machine in play: its frame, the lamps with some lit, the symbols kept inside the cells
// (the frame's face above and below them bare but for its anti-aliased ends), and no result
// panel.
inline bool CheckSlotMachineInPlay(const Capture& capture)
{
    return CheckSlotMachineFrame(capture)
        & ExpectAreas(capture,
            {
                {"the lamps' colours", kSlotsCells, SlotsLampColour, 40000},
                {"the glow of lit lamps", kSlotsCells, SlotsGlow, 1500},
            })
        & Expect(
            "symbols over the frame above the cells", CountOffFrameFace(capture, kSlotsFrameAbove), 0, 40)
        & Expect(
            "symbols over the frame below the cells", CountOffFrameFace(capture, kSlotsFrameBelow), 0, 40)
        & Expect("a result panel", capture.Count(kSlotsPanelFace, SlotsPanelCream), 0, 2000);
}
