#pragma once

#include "tools/common/Palette.h"

namespace VgArt {

// The trophies' medal tones, soft enough for the shared pastel look and apart enough to tell
// at icon size: a warm bronze, a cool silver and a honey gold; the locked trophy's grey.
constexpr TRgb kBronze{0.84, 0.60, 0.42};
constexpr TRgb kSilver{0.80, 0.82, 0.88};
constexpr TRgb kGold{0.98, 0.82, 0.36};
constexpr TRgb kLockedGrey = Mix(kLavender, TRgb{0.62, 0.62, 0.66}, 0.7);

} // namespace VgArt
