#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Velt {

// The normalisation cube map of the toon path: every texel holds the unit vector of its
// own direction, so that a lookup with any vector gives that vector normalised. Texel
// (x, y) of a face stands for s = 2x / 127 - 1 and t = 2y / 127 - 1 (the outermost texels
// lie exactly on the cube's edges) in the device's cube-face orientation; each component
// c is stored as the byte floor(127 c + 127) in red (x), green (y) and blue (z).
constexpr uint32_t kNormalizationCubeEdge = 128;

struct TNormalRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

TNormalRgb NormalizationTexel(TCubeMapFace face, uint32_t x, uint32_t y);

// The whole face as opaque engine pixels (0xFFRRGGBB), 128 rows of 128 from the top.
void MakeNormalizationFace(TCubeMapFace face, std::vector<uint32_t>& pixels);

} // namespace Velt
