/*
 * Checks the texels of the normalization cube map, which store a unit vector as three bytes. Fixed
 * values pin down the orientation of the six faces, shared corners show that neighbouring faces
 * agree, and a sampled sweep decodes texels back to vectors. The last test covers the packing of
 * one face into 32-bit pixels. The expected bytes fit a component c stored as 127 + 127 * c with
 * the fraction cut off.
 */
#include "core/graphics/NormalizationCubeMap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Velt;

namespace {

using Face = TCubeMapFace;

struct TexelCase {
    TCubeMapFace face;
    uint32_t x;
    uint32_t y;
    int r;
    int g;
    int b;
};

::testing::AssertionResult TexelIs(const TNormalRgb& texel, int r, int g, int b)
{
    // The int casts in the failure text make the components print as numbers, since a byte would
    // be streamed as a character.
    if (texel.r == r && texel.g == g && texel.b == b) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "(" << int(texel.r) << ", " << int(texel.g) << ", " << int(texel.b) << ") instead of (" << r
        << ", " << g << ", " << b << ")";
}

double Decode(uint8_t byte)
{
    // 127 stands for 0, 0 for -1 and 254 for +1, so one byte step is 1 / 127, about 0.008.
    return (double(byte) - 127.0) / 127.0;
}

} // namespace

// Centres point along their face's axis; corners and edge middles lean towards the
// neighbouring faces as the device's cube-face orientation says.
TEST(NormalizationCubeMapTest, TexelsHoldTheirDirectionInTheDeviceOrientation)
{
    // A corner has components of 0.577, giving 127 + 73.3 = 200 or 127 - 73.3 = 53. An edge middle
    // has 0.707, giving 216 or 37. No texel sits exactly at the centre of 128, so 63 and 64 fall
    // on either side of it and the small components come out as 127 or 126.
    const TexelCase cases[] = {
        {Face::kPositiveX, 0, 0, 200, 200, 200},
        {Face::kPositiveX, 127, 127, 200, 53, 53},
        {Face::kPositiveX, 63, 63, 253, 127, 127},
        {Face::kPositiveX, 127, 0, 200, 200, 53},
        {Face::kPositiveX, 63, 0, 216, 216, 127},
        {Face::kPositiveX, 127, 64, 216, 126, 37},
        {Face::kNegativeX, 63, 63, 0, 127, 126},
        {Face::kNegativeX, 0, 127, 53, 53, 53},
        {Face::kNegativeX, 127, 64, 37, 126, 216},
        {Face::kPositiveY, 63, 63, 126, 253, 126},
        {Face::kPositiveY, 0, 0, 53, 200, 53},
        {Face::kPositiveY, 63, 0, 126, 216, 37},
        {Face::kNegativeY, 63, 63, 126, 0, 127},
        {Face::kNegativeY, 127, 0, 200, 53, 200},
        {Face::kNegativeY, 63, 0, 126, 37, 216},
        {Face::kPositiveZ, 63, 63, 126, 127, 253},
        {Face::kPositiveZ, 0, 127, 53, 53, 200},
        {Face::kPositiveZ, 127, 64, 216, 126, 216},
        {Face::kNegativeZ, 63, 63, 127, 127, 0},
        {Face::kNegativeZ, 64, 64, 126, 126, 0},
        {Face::kNegativeZ, 127, 127, 53, 53, 53},
        {Face::kNegativeZ, 127, 64, 37, 126, 37},
    };
    for (const TexelCase& c : cases) {
        EXPECT_TRUE(TexelIs(NormalizationTexel(c.face, c.x, c.y), c.r, c.g, c.b))
            << "face " << uint32_t(c.face) << " texel (" << c.x << ", " << c.y << ")";
    }
}

// The outermost texels lie on the cube's edges, so the faces that meet at a corner
// store the same vector there.
TEST(NormalizationCubeMapTest, FacesMeetingAtACornerAgree)
{
    struct Corner {
        TCubeMapFace face;
        uint32_t x;
        uint32_t y;
    };
    // The three entries name the same cube corner as seen from its three faces. Entry 0 serves as
    // the reference for the other two.
    const Corner plusXPlusYPlusZ[]
        = {{Face::kPositiveX, 0, 0}, {Face::kPositiveY, 127, 127}, {Face::kPositiveZ, 127, 0}};
    const Corner minusXMinusYMinusZ[]
        = {{Face::kNegativeX, 0, 127}, {Face::kNegativeY, 0, 127}, {Face::kNegativeZ, 127, 127}};
    // The arrays decay to pointers in this list and lose their length, so the loop below has to
    // know that there are 3 entries.
    for (const auto* corner : {plusXPlusYPlusZ, minusXMinusYMinusZ}) {
        const TNormalRgb first = NormalizationTexel(corner[0].face, corner[0].x, corner[0].y);
        for (int i = 1; i < 3; ++i) {
            EXPECT_TRUE(TexelIs(
                NormalizationTexel(corner[i].face, corner[i].x, corner[i].y), first.r, first.g, first.b))
                << "face " << uint32_t(corner[i].face);
        }
    }
}

// Every texel decodes to (nearly) a unit vector whose largest component is its face's axis.
TEST(NormalizationCubeMapTest, EveryTexelIsAUnitVectorOnItsOwnFace)
{
    // Both tables are indexed by the face number and so depend on the order +X, -X, +Y, -Y, +Z,
    // -Z.
    const int axisOf[kCubeMapFaceCount] = {0, 0, 1, 1, 2, 2};
    const double signOf[kCubeMapFaceCount] = {1, -1, 1, -1, 1, -1};
    for (uint32_t face = 0; face < kCubeMapFaceCount; ++face) {
        // Steps of 9 and 7 visit 15 x 19 texels of a 128-wide face, up to row and column 126.
        for (uint32_t y = 0; y < kNormalizationCubeEdge; y += 9) {
            for (uint32_t x = 0; x < kNormalizationCubeEdge; x += 7) {
                const TNormalRgb texel = NormalizationTexel(TCubeMapFace(face), x, y);
                const double v[3] = {Decode(texel.r), Decode(texel.g), Decode(texel.b)};
                // Cutting to whole bytes shifts the length a little: the corner (200, 200, 200)
                // decodes to about 0.996 and (53, 53, 53) to about 1.009.
                EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0, 0.02);
                const double major = v[axisOf[face]] * signOf[face];
                for (int axis = 0; axis < 3; ++axis) {
                    // At a corner the axis may lose by one byte step: 200 decodes to 0.575 but 53
                    // to -0.583. The 0.01 covers that step and no second one.
                    EXPECT_GE(major + 0.01, std::fabs(v[axis]))
                        << "face " << face << " (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST(NormalizationCubeMapTest, FacePicturesAreOpaqueEnginePixelsRowsFromTheTop)
{
    std::vector<uint32_t> pixels;
    MakeNormalizationFace(Face::kPositiveX, pixels);
    // Fixes the edge at 128, on which the row offsets below are built.
    ASSERT_EQ(pixels.size(), 128u * 128u);
    // 200 is 0xC8 and 53 is 0x35, with red in bits 16 to 23 and alpha set to 0xFF. Texel (x, y) is
    // at y * 128 + x.
    EXPECT_EQ(pixels[0], 0xFFC8C8C8u);               // (200, 200, 200)
    EXPECT_EQ(pixels[127], 0xFFC8C835u);             // texel (127, 0): (200, 200, 53)
    EXPECT_EQ(pixels[127 * 128], 0xFFC835C8u);       // texel (0, 127): (200, 53, 200)
    EXPECT_EQ(pixels[127 * 128 + 127], 0xFFC83535u); // (200, 53, 53)
}
