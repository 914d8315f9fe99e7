/*
 * Checks the corners and texture coordinates that a texture computes for a draw, using a fake
 * texture of known size so the results can be worked out by hand. A draw spec goes through QuadOf
 * into GetQuad, and the resulting quad is compared with literal corners or, in the test over all
 * flag combinations, with a box built up independently from the flags. The last test covers the
 * null texture, which must yield an empty quad and refuse to be locked.
 */
#include "FakeTexture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TNullTexture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Velt;

namespace {

// Without flips or rotation the corners run top left, top right, bottom right, bottom left. Two
// coordinate pairs are enough: the first is the upper left and the second the lower right of the
// area shown.
struct Quad {
    TVec2 corners[4];
    TVec2 uv[2];
};

Quad QuadOf(TTexture& texture, const TDrawSpec& spec)
{
    Quad quad;
    texture.GetQuad(spec, quad.corners, quad.uv);
    return quad;
}

void ExpectCorners(const Quad& quad, std::initializer_list<TVec2> expected)
{
    // Failures name the corner index, because a flip can leave the box unchanged and alter only
    // the order of the corners.
    int i = 0;
    for (const TVec2& corner : expected) {
        EXPECT_FLOAT_EQ(quad.corners[i].x, corner.x) << "corner " << i;
        EXPECT_FLOAT_EQ(quad.corners[i].y, corner.y) << "corner " << i;
        ++i;
    }
}

} // namespace

TEST(TTextureTest, QuadIsCentredOnThePositionOrAnchoredAtTheOrigin)
{
    FakeTexture texture(64, 32);
    const Quad centred = QuadOf(texture, TDrawSpec(TVec2(100, 100), 1, 1, 0));
    // Half of 64x32 is taken off the position: 100 - 32 = 68 and 100 - 16 = 84.
    ExpectCorners(centred, {TVec2(68, 84), TVec2(132, 84), TVec2(132, 116), TVec2(68, 116)});
    EXPECT_EQ(centred.uv[0], TVec2(0, 0));
    EXPECT_EQ(centred.uv[1], TVec2(1, 1));

    TDrawSpec anchored(TVec2(100, 100), 1, 1, TDrawSpec::kAnchorAtOrigin);
    ExpectCorners(
        QuadOf(texture, anchored), {TVec2(100, 100), TVec2(164, 100), TVec2(164, 132), TVec2(100, 132)});
    // The origin is the point of the image that lies on the position, so the quad moves back by
    // it: 100 - 10 = 90 and 100 - 4 = 96.
    anchored.origin = TVec2(10, 4);
    ExpectCorners(
        QuadOf(texture, anchored), {TVec2(90, 96), TVec2(154, 96), TVec2(154, 128), TVec2(90, 128)});
}

TEST(TTextureTest, FlipsMirrorAboutTheAnchorOrInPlace)
{
    FakeTexture texture(64, 32);
    // Mirrored about the anchor at x = 100, the right edge moves from 164 to 36. Flipped in place,
    // the quad stays between 100 and 164 and only its corners change sides.
    const uint32_t anchoredFlip = TDrawSpec::kAnchorAtOrigin | TDrawSpec::kFlipHorizontal;
    ExpectCorners(QuadOf(texture, TDrawSpec(TVec2(100, 100), 1, 1, anchoredFlip)),
        {TVec2(100, 100), TVec2(36, 100), TVec2(36, 132), TVec2(100, 132)});
    ExpectCorners(QuadOf(texture, TDrawSpec(TVec2(100, 100), 1, 1, anchoredFlip | TDrawSpec::kFlipInPlace)),
        {TVec2(164, 100), TVec2(100, 100), TVec2(100, 132), TVec2(164, 132)});

    TTexture::SetNoFlipCenter(true);
    ExpectCorners(QuadOf(texture, TDrawSpec(TVec2(100, 100), 1, 1, anchoredFlip)),
        {TVec2(164, 100), TVec2(100, 100), TVec2(100, 132), TVec2(164, 132)});
    // The setting is shared by all textures, so leaving it on would change the flips in later
    // tests.
    TTexture::SetNoFlipCenter(false);
}

TEST(TTextureTest, RotatedSourceRectangleIsTurnedBackUpright)
{
    FakeTexture texture(64, 128);
    TDrawSpec spec(TVec2(0, 0), 1, 1, TDrawSpec::kUseSourceRect | TDrawSpec::kRotatedSource);
    spec.sourceRect = TRect(10, 20, 30, 60);
    const Quad quad = QuadOf(texture, spec);
    // A 20 x 40 rectangle holding a 40 x 20 image, centred.
    ExpectCorners(quad, {TVec2(20, -10), TVec2(20, 10), TVec2(-20, 10), TVec2(-20, -10)});
    EXPECT_FLOAT_EQ(quad.uv[0].x, 10.0f / 64);
    EXPECT_FLOAT_EQ(quad.uv[0].y, 20.0f / 128);
    EXPECT_FLOAT_EQ(quad.uv[1].x, 30.0f / 64);
    EXPECT_FLOAT_EQ(quad.uv[1].y, 60.0f / 128);
}

// Every combination of the six flag bits: the quad covers the expected box, its corners
// turn the right way (each flip turns them over), and flips never move the coordinates.
TEST(TTextureTest, EveryFlagCombinationGivesTheExpectedBoxAndOrientation)
{
    FakeTexture texture(64, 32);
    for (uint32_t flags = 0; flags < 64; ++flags) {
        TDrawSpec spec(TVec2(100, 200), 1, 1, flags);
        // Set for every combination, also without kUseSourceRect, to show that the rectangle is
        // then ignored.
        spec.sourceRect = TRect(8, 4, 24, 28);
        spec.origin = TVec2(3, 5);
        const Quad quad = QuadOf(texture, spec);
        SCOPED_TRACE(testing::Message() << "flags " << flags);

        const bool source = (flags & TDrawSpec::kUseSourceRect) != 0;
        const bool rotated = (flags & TDrawSpec::kRotatedSource) != 0;
        const bool flipX = (flags & TDrawSpec::kFlipHorizontal) != 0;
        const bool flipY = (flags & TDrawSpec::kFlipVertical) != 0;
        const bool inPlace = (flags & TDrawSpec::kFlipInPlace) != 0;
        float w = source ? 16.0f : 64.0f;
        float h = source ? 24.0f : 32.0f;
        // The rotation flag matters only together with a source rectangle, where 16x24 becomes
        // 24x16.
        if (source && rotated) {
            std::swap(w, h);
        }
        TVec2 low = (flags & TDrawSpec::kAnchorAtOrigin) != 0 ? TVec2(-3, -5) : TVec2(-w / 2, -h / 2);
        TVec2 high = low + TVec2(w, h);
        if (flipX && !inPlace) {
            // Negating swaps which side is smaller, hence the exchange. An anchored box from -3 to
            // 61 becomes -61 to 3, while a centred one stays the same.
            low.x = -low.x;
            high.x = -high.x;
            std::swap(low.x, high.x);
        }
        if (flipY && !inPlace) {
            low.y = -low.y;
            high.y = -high.y;
            std::swap(low.y, high.y);
        }
        float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
        for (const TVec2& corner : quad.corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        EXPECT_FLOAT_EQ(minX, 100 + low.x);
        EXPECT_FLOAT_EQ(maxX, 100 + high.x);
        EXPECT_FLOAT_EQ(minY, 200 + low.y);
        EXPECT_FLOAT_EQ(maxY, 200 + high.y);

        const TVec2 a = quad.corners[1] - quad.corners[0];
        const TVec2 b = quad.corners[3] - quad.corners[0];
        // The cross product of the two edges from corner 0 is positive for an unflipped quad,
        // turned source or not. One flip makes it negative and a second restores it.
        const float turn = a.x * b.y - a.y * b.x;
        const bool turnedOver = flipX != flipY;
        EXPECT_EQ(turn < 0, turnedOver);

        EXPECT_EQ(quad.uv[0], source ? TVec2(8.0f / 64, 4.0f / 32) : TVec2(0, 0));
        EXPECT_EQ(quad.uv[1], source ? TVec2(24.0f / 64, 28.0f / 32) : TVec2(1, 1));
    }
}

TEST(TTextureTest, TransformAppliesAfterTheFlips)
{
    FakeTexture texture(10, 10);
    TDrawSpec spec(TVec2(50, 50), 1, 2, TDrawSpec::kAnchorAtOrigin | TDrawSpec::kFlipVertical);
    const Quad quad = QuadOf(texture, spec);
    // The flip turns the height 0..10 into 0..-10, the scale of 2 makes that -20, and the position
    // then gives 50 - 20 = 30. Moving first would mirror the quad about the screen origin.
    ExpectCorners(quad, {TVec2(50, 50), TVec2(70, 50), TVec2(70, 30), TVec2(50, 30)});
}

TEST(TTextureTest, NullTextureDoesNothing)
{
    const std::shared_ptr<TTexture> null = TNullTexture::GetInstance();
    // Repeated calls return the same shared object.
    EXPECT_EQ(null, TNullTexture::GetInstance());
    EXPECT_EQ(null->GetWidth(), 0u);
    EXPECT_TRUE(null->GetFileName().IsEmpty());
    EXPECT_TRUE(null->IsNoRotate());
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    EXPECT_FALSE(null->Lock(pixels, pitch, TTexture::kLockReadOnly));
    float uv[4];
    bool rotated = false;
    EXPECT_FALSE(null->GetUvRect(uv, rotated));
    EXPECT_TRUE(null->IsKindOf(&TTexture::ClassId));
    EXPECT_TRUE(null->IsKindOf(&TAsset::ClassId));
    EXPECT_STREQ(null->GetClassName(), "TNullTexture");

    // A quad of the null texture has no size and no coordinates to divide by.
    TVec2 corners[4];
    TVec2 coordinates[2];
    null->GetQuad(TDrawSpec(TVec2(1, 1), 1, 1, 0), corners, coordinates);
    // With no size the corners fall onto the position. The zero coordinates show that the sizes of
    // zero were not used as divisors, which would give NaN.
    EXPECT_EQ(corners[2], TVec2(1, 1));
    EXPECT_EQ(coordinates[1], TVec2(0, 0));
}
