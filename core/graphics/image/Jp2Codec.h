#pragma once

#include <cstdint>

namespace Velt {

// JPEG-2000 images (JP2 files and raw J2K/JPC code streams) through the engine's file
// layer, as engine pixels: bytes B, G, R, A, rows from the top (see ImagePixels.h). The
// library reads the engine file through stream callbacks; its messages are not logged.
// Every call keeps its own state, so any thread may load.

// Colour images take red, green and blue from components 0, 1 and 2 (a missing one
// gives 0) and alpha from component 3; grey images take grey from component 0 and alpha
// from component 1. Without an alpha component, alpha is 255 and hasAlpha false.
// Samples of under 8 bits are shifted up, wider ones shifted down to their top 8 bits;
// signed samples are first moved to the unsigned range. A truncated code stream fails.
// Free the pixels with ReleaseJp2Image.
bool LoadJp2Image(const char* path, uint8_t*& pixels, int& width, int& height, bool& hasAlpha);
void ReleaseJp2Image(uint8_t* pixels);

} // namespace Velt
