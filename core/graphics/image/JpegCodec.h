#pragma once

#include <cstdint>

namespace Velt {

class TDecodedImage;

// JPEG files through the engine's file layer, as engine pixels: bytes B, G, R, A, rows
// from the top (see TDecodedImage.h). libjpeg's messages go to the engine log; its errors
// end the call with false instead of ending the process. Every call keeps its state on
// its own stack, so any thread may load or save.

// Loads a JPEG (colour or grey) with alpha 255 everywhere, format kBgrx. The library may
// use at most 16 MiB of memory for decoding. A file that ends before its last row is a
// failure. On failure image keeps what it held. A load that fails for want of memory (the
// pixels' or the library's own blocks) throws std::bad_alloc once everything it took is
// freed, since the file is not at fault.
bool LoadJpegImage(const char* path, TDecodedImage& image);

// Saves pixels of B, G, R and an ignored fourth byte, row r at pixels + r x stride, with
// quality 0 to 1 (library quality = quality x 100, truncated) and baseline tables.
bool SaveJpegImage(const char* path, float quality, int width, int height, int stride, const uint8_t* pixels);

} // namespace Velt
