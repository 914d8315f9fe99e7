/*
 * Checks the picture buffer: which sizes it accepts, how its rows, bytes and words are laid out,
 * and what is left after a refused size, a move or a release. A picture without pixels has width
 * and height 0, whichever way it got there.
 */
#include "core/graphics/image/TDecodedImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace Velt;

TEST(TDecodedImageTest, SizesOutsideTheBoundsAreRefused)
{
    const struct {
        // Wider than the int that Allocate takes, so the check can be asked about sizes before
        // they are narrowed.
        int64_t width;
        int64_t height;
        bool allowed;
    } cases[] = {
        {1, 1, true},
        {TDecodedImage::kMaxSide, 4096, true}, // a long side at the limit, pixels at the limit
        {8192, 8192, true},
        {0, 10, false},
        {10, 0, false},
        {-4, 10, false},
        {TDecodedImage::kMaxSide + 1, 1, false}, // one side too long
        {1, TDecodedImage::kMaxSide + 1, false},
        {TDecodedImage::kMaxSide, TDecodedImage::kMaxSide, false}, // sides allowed, pixels too many
        {8192, 8193, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TDecodedImage::IsSizeAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
        TDecodedImage image;
        // Only small sizes are really allocated; 8192 x 8192 at 4 bytes a pixel would take 256
        // MiB. Zero and negative sizes pass this test too, so their refusal by Allocate is
        // covered.
        if (c.width <= 64 && c.height <= 64) {
            EXPECT_EQ(image.Allocate(int(c.width), int(c.height), TImagePixelFormat::kBgra), c.allowed)
                << c.width << " x " << c.height;
        }
    }
}

TEST(TDecodedImageTest, AllocatedPicturesAreZeroedAndOwnTheirSize)
{
    TDecodedImage image;
    EXPECT_TRUE(image.IsEmpty());
    ASSERT_TRUE(image.Allocate(5, 3, TImagePixelFormat::kBgra));
    EXPECT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetRowBytes(), 20u);
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_TRUE(std::all_of(
        image.GetPixels(), image.GetPixels() + 5 * 3 * 4, [](uint8_t byte) { return byte == 0; }));
    // Rows follow each other without padding: 2 rows of 20 bytes.
    EXPECT_EQ(image.GetRow(2), image.GetPixels() + 40);

    image.GetRow(1)[0] = 0x44; // B, G, R, A of pixel (0, 1)
    image.GetRow(1)[3] = 0x88;
    // Word 5 is the first pixel of row 1 in a picture 5 wide. On a little-endian machine byte 0 is
    // the lowest, so blue ends up at the bottom and alpha at the top.
    EXPECT_EQ(image.GetWords()[5], 0x88000044u);

    image.SetFormat(TImagePixelFormat::kBgrx);
    EXPECT_FALSE(image.HasAlpha());

    // A refused size leaves nothing behind.
    EXPECT_FALSE(image.Allocate(0, 3, TImagePixelFormat::kBgra));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
}

TEST(TDecodedImageTest, MovingHandsThePixelsOverAndReleaseEmpties)
{
    TDecodedImage first;
    ASSERT_TRUE(first.Allocate(4, 2, TImagePixelFormat::kBgra));
    const uint8_t* pixels = first.GetPixels();

    TDecodedImage second(std::move(first));
    // The same address shows that the pixels changed owner and were not copied.
    EXPECT_EQ(second.GetPixels(), pixels);
    EXPECT_EQ(second.GetWidth(), 4);
    EXPECT_EQ(second.GetHeight(), 2);
    EXPECT_TRUE(second.HasAlpha());
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.GetWidth(), 0);
    // The source loses its format as well as its pixels and no longer reports alpha.
    EXPECT_FALSE(first.HasAlpha());

    TDecodedImage third;
    // Gives the target a picture of its own, so that the assignment has something to replace.
    ASSERT_TRUE(third.Allocate(1, 1, TImagePixelFormat::kBgrx));
    third = std::move(second);
    EXPECT_EQ(third.GetPixels(), pixels);
    EXPECT_EQ(third.GetWidth(), 4);
    EXPECT_TRUE(second.IsEmpty());

    third.Release();
    EXPECT_TRUE(third.IsEmpty());
    EXPECT_EQ(third.GetWidth(), 0);
    EXPECT_EQ(third.GetHeight(), 0);
    // The moved picture had alpha, so this shows that Release also resets the format.
    EXPECT_EQ(third.GetFormat(), TImagePixelFormat::kBgrx);
}
