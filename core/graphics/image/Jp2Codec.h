#pragma once

namespace Velt {

class TDecodedImage;

// JPEG-2000 images (JP2 files and raw J2K/JPC code streams) through the engine's file
// layer, as engine pixels: bytes B, G, R, A, rows from the top (see TDecodedImage.h). The
// library reads the engine file through stream callbacks; its messages are not logged.
// Every call keeps its own state, so any thread may load.

// Colour images take red, green and blue from components 0, 1 and 2 (a missing one
// gives 0) and alpha from component 3; grey images take grey from component 0 and alpha
// from component 1 (format kBgra). Without an alpha component, alpha is 255 and the
// format kBgrx. Samples of under 8 bits are shifted up, wider ones shifted down to their
// top 8 bits; signed samples are first moved to the unsigned range. A truncated code
// stream fails. On failure image keeps what it held. A load that fails because the pixels'
// memory is not there throws std::bad_alloc once everything it took is freed.
bool LoadJp2Image(const char* path, TDecodedImage& image);

} // namespace Velt
