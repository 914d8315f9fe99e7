/*
 * Fills float channels from integer ones; a packed colour is split into its bytes first, so both
 * ways share one scaling.
 */
#include "core/foundation/TColor.h"

#include "core/foundation/TColor32.h"

namespace Velt {

namespace {

float ByteToChannel(unsigned value)
{
    // Divides in double, then rounds to float; 255 gives exactly 1.
    return static_cast<float>(value / 255.0);
}

} // namespace

void TColor::SetBytes(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    r = ByteToChannel(red);
    g = ByteToChannel(green);
    b = ByteToChannel(blue);
    a = ByteToChannel(alpha);
}

void TColor::SetFromColor32(const TColor32& packed)
{
    SetBytes(packed.GetRed(), packed.GetGreen(), packed.GetBlue(), packed.GetAlpha());
}

} // namespace Velt
