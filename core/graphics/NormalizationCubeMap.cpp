/*
 * Turns each texel of a cube face into a direction, scales it to unit length and packs it into
 * colour bytes. MakeNormalizationFace calls NormalizationTexel for a whole face, and no state is
 * kept between calls.
 */
#include "core/graphics/NormalizationCubeMap.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

struct TDirection {
    double x;
    double y;
    double z;
};

// The unnormalised direction of face coordinates (s, t), both from -1 to 1.
TDirection FaceDirection(TCubeMapFace face, double s, double t)
{
    switch (face) {
    case TCubeMapFace::kPositiveX:
        return {1.0, -t, -s};
    case TCubeMapFace::kNegativeX:
        return {-1.0, -t, s};
    case TCubeMapFace::kPositiveY:
        return {s, 1.0, t};
    case TCubeMapFace::kNegativeY:
        return {s, -1.0, -t};
    case TCubeMapFace::kPositiveZ:
        return {s, -t, 1.0};
    case TCubeMapFace::kNegativeZ:
        return {-s, -t, -1.0};
    }
    return {0.0, 0.0, 1.0};
}

uint8_t EncodeComponent(double c)
{
    // Maps -1 to 0, 0 to 127 and 1 to 254; the clamp catches components that rounding pushes
    // slightly past either end.
    const double encoded = std::floor(127.0 * c + 127.0);
    return uint8_t(std::min(254.0, std::max(0.0, encoded)));
}

double FaceCoordinate(uint32_t texel)
{
    // Dividing by 127 puts texel 0 at -1 and texel 127 at 1. No texel lies at 0: 63 and 64 give
    // -1/127 and 1/127.
    const double last = double(kNormalizationCubeEdge - 1);
    return 2.0 * double(texel) / last - 1.0;
}

} // namespace

TNormalRgb NormalizationTexel(TCubeMapFace face, uint32_t x, uint32_t y)
{
    const TDirection d = FaceDirection(face, FaceCoordinate(x), FaceCoordinate(y));
    // One component is always 1 or -1, so the length is at least 1 and the divisions below cannot
    // fail.
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    TNormalRgb texel;
    texel.r = EncodeComponent(d.x / length);
    texel.g = EncodeComponent(d.y / length);
    texel.b = EncodeComponent(d.z / length);
    return texel;
}

void MakeNormalizationFace(TCubeMapFace face, std::vector<uint32_t>& pixels)
{
    pixels.resize(std::size_t(kNormalizationCubeEdge) * kNormalizationCubeEdge);
    for (uint32_t y = 0; y < kNormalizationCubeEdge; ++y) {
        for (uint32_t x = 0; x < kNormalizationCubeEdge; ++x) {
            const TNormalRgb texel = NormalizationTexel(face, x, y);
            // Texel (127, 127) of the positive X face has direction (1, -1, -1), which gives the
            // bytes 200, 53, 53 and the pixel 0xFFC83535.
            pixels[std::size_t(y) * kNormalizationCubeEdge + x]
                = 0xFF000000u | uint32_t(texel.r) << 16 | uint32_t(texel.g) << 8 | uint32_t(texel.b);
        }
    }
}

} // namespace Velt
