#include "core/foundation/TColor32.h"

#include "core/foundation/TColor.h"

namespace Velt {

namespace {

// Truncates toward zero. Callers pass channels in 0..1; anything outside (or NaN) is held
// to 0..255 here, because converting an out-of-range float to an integer is undefined.
uint8_t ChannelToByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<uint8_t>(scaled);
}

} // namespace

TColor32::TColor32(const TColor& color)
    : TColor32(ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a))
{}

} // namespace Velt
