#pragma once

#include <cstdint>

namespace Velt {

// The pixel buffers that the image codecs hand out: width x height engine pixels of 4
// bytes (B, G, R, A in memory, a little-endian 0xAARRGGBB word), rows from the top,
// tightly packed.

// Bounds on a decoded image. Files carry their own dimensions, and a few hundred bytes can
// claim gigabytes of pixels; anything past these is refused before memory is asked for.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(8192) * 8192;

// True when width and height are positive and within the bounds above.
bool IsImageSizeAllowed(int64_t width, int64_t height);

// A zero-filled buffer of width x height pixels, or null when the size is not allowed or
// memory runs out. Free it with FreeImagePixels.
uint8_t* AllocateImagePixels(int width, int height);
void FreeImagePixels(uint8_t* pixels);

} // namespace Velt
