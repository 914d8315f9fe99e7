#pragma once

#include <cstdint>

namespace Velt {

class TDecodedImage;

// PNG files through the engine's file layer (virtual names, packs, memory files), as
// engine pixels: bytes B, G, R, A, rows from the top (see TDecodedImage.h).
//
// Every call owns its library state and its error return point, so loads and saves may
// run on several threads at once (the loader thread decodes while the main thread saves).
// Library errors and warnings are not logged; a failure is a false result, except a load that
// fails for want of memory (the pixels', the library's or its inflater's): that one throws
// std::bad_alloc once everything it took is freed, since the file is not at fault.

// Loads a PNG of any colour type and bit depth as 8-bit pixels: palettes, samples of under
// 8 bits and transparency chunks are expanded, 16-bit samples keep their high byte, grey
// is copied into red, green and blue, alpha is 255 where the file has none, and a file
// with a gamma chunk is corrected from its gamma to a screen gamma of 2.2.
// The image has alpha (format kBgra) for grey-with-alpha and RGB-with-alpha files and for
// palette files with a transparency chunk (a grey or RGB file's transparency chunk still
// gives its pixels alpha 0, but the format is kBgrx). On failure image keeps what it held.
bool LoadPngImage(const char* path, TDecodedImage& image);

// Saves B, G, R, A pixels, row r at pixels + r x stride, as an 8-bit RGB-with-alpha PNG.
bool SavePngImage(const char* path, const uint8_t* pixels, int width, int height, int stride);

} // namespace Velt
