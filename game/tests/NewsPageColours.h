#pragma once

// The colours of the newspaper page that both the level's newspaper and the day's report are
// printed on, as the capture checkers recognise them: the sheet's newsprint, the light
// heading blue with its outline, the grey and the gold of goals, stamps and verdicts, and the
// pale blue of the buttons. The paw backdrop round the sheet changes colour from run to run,
// so none of these looks for it.

#include "CaptureImage.h"

// The sheet, from its pale middle to its peach rim.
inline bool IsNewsprint(const Rgb& p)
{
    return p.r >= 225 && p.g >= 200 && p.b >= 175 && p.r - p.b >= 8 && p.r - p.b <= 60;
}

inline bool IsNotNewsprint(const Rgb& p)
{
    return !IsNewsprint(p);
}

inline bool IsHeadingBlue(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 12) || NearColour(p, {51, 159, 214}, 12);
}

// The normal goal's silver: text and outline.
inline bool IsSilver(const Rgb& p)
{
    return NearColour(p, {200, 200, 200}, 10) || NearColour(p, {120, 120, 120}, 10);
}

// The letters of a met goal's stamp and of a day's verdict short of the expert goal.
constexpr Rgb kVerdictGrey = {200, 200, 200};
// Bare face beside the goal stamp's letters (the rows just above them) and beside the
// verdict's (left of its widest text), where the face behind them shows.
constexpr Box kStampFace = {80, 242, 240, 245};
constexpr Box kVerdictFace = {38, 344, 44, 366};

// The expert goal's gold: text and outline.
inline bool IsGold(const Rgb& p)
{
    return NearColour(p, {251, 223, 183}, 8) || NearColour(p, {143, 123, 72}, 12);
}

// The buttons' pale blue body and their labels' blue outline.
inline bool IsButtonBlue(const Rgb& p)
{
    return p.b >= 200 && p.b > p.r + 20 && p.g > p.r + 5;
}

// Two lines of print stacked in the box read apart when at least one row of the box between
// them is bare sheet (a stray pixel or two of a burst allowed).
inline bool ExpectBareRowBetweenLines(const Capture& capture, const char* what, const Box& box)
{
    constexpr int kStrayPixels = 3;
    for (int y = box.top; y < box.bottom; ++y) {
        if (capture.Count({box.left, y, box.right, y + 1}, IsNotNewsprint) <= kStrayPixels) {
            return true;
        }
    }
    std::fprintf(stderr, "%s: no bare row between the lines in rows %d to %d\n", what, box.top, box.bottom - 1);
    return false;
}

// The day's report stacks its lines in the sheet's left column; these pairs stand closest.
inline bool ExpectReportLinesApart(const Capture& capture)
{
    return ExpectBareRowBetweenLines(capture, "level line over the title", {60, 178, 260, 192})
        & ExpectBareRowBetweenLines(capture, "title over the goal line", {60, 208, 260, 224})
        & ExpectBareRowBetweenLines(capture, "goal line over its stamp", {60, 234, 260, 248})
        & ExpectBareRowBetweenLines(capture, "verdict over the earned line", {60, 362, 240, 380});
}
