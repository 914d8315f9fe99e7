#pragma once

#include "tools/common/Palette.h"

namespace VgArt {

// The colours of the coloured floor lights, shared by the shop's dance floor and the
// minigames' 3 x 3 floor so that both read as the same kind of floor: each light's full,
// lit colour, from which a painter dims its unlit look.
constexpr TRgb kLightBeige{0.94, 0.86, 0.70};
constexpr TRgb kLightSky = kSky;
constexpr TRgb kLightPink{0.98, 0.60, 0.78};
constexpr TRgb kLightPurple{0.70, 0.56, 0.95};
constexpr TRgb kLightGreen{0.48, 0.86, 0.55};
constexpr TRgb kLightOrange{1.0, 0.66, 0.36};
constexpr TRgb kLightYellow{1.0, 0.88, 0.35};
constexpr TRgb kLightBlue = kCornflower;

// An unlit light's colour: darkened and drawn towards a soft grey lilac, so that a dark
// floor stays pastel and each light still shows its own tint.
constexpr TRgb DimLight(const TRgb& colour)
{
    return Mix(Shade(colour, -0.2), TRgb{0.55, 0.51, 0.64}, 0.45);
}

} // namespace VgArt
