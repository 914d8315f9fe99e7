#pragma once

// The colours of the shop's own picture as the capture checkers recognise them: the board's
// lilac frame and the white of the pets' want bubbles.

#include "CaptureImage.h"

#include <algorithm>

inline bool IsBoardFrame(const Rgb& p)
{
    return p.b > 220 && p.b > p.r + 15 && p.r > 180;
}

inline bool IsBubbleWhite(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 238;
}
