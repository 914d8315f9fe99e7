/*
 * Checks ConvertPixels, which writes 32-bit ARGB pixels into a locked surface of a device format,
 * and ExtractSurface, which reads them back. Both work on a Surface, whose memory, description and
 * locked rectangle are built together to stand in for device memory. The tests cover field
 * packing, pictures smaller or larger than the surface, and formats that have no conversion. Spare
 * bytes at the end of the rows reveal writes that run too far.
 */
#include "core/graphics/device/PixelFormats.h"

#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Velt;

namespace {

// A zero-filled surface of one format with a pitch wider than its rows, so that a write
// past the end of a row shows.
struct Surface {
    // The 8 spare bytes per row hold at least one more pixel of up to 4 bytes, so At(width, y) can
    // read just past a row without leaving the buffer.
    Surface(TDeviceFormat format, uint32_t width, uint32_t height, uint32_t bytesPerPixel)
        : bytesPerPixel(bytesPerPixel), bytes(std::size_t(width * bytesPerPixel + 8) * height, 0)
    {
        desc.format = format;
        desc.width = width;
        desc.height = height;
        locked.pitch = int32_t(width * bytesPerPixel + 8);
        // Points into this object's own vector, so resizing bytes or copying the Surface would
        // leave locked aimed at the wrong memory.
        locked.bits = bytes.data();
    }

    uint32_t At(uint32_t x, uint32_t y) const
    {
        uint32_t value = 0;
        // Copies just the pixel's bytes into a zeroed value, which needs no alignment. On a
        // little-endian machine a 2- or 3-byte pixel lands in the low bits.
        std::memcpy(&value, bytes.data() + std::size_t(y) * locked.pitch + x * bytesPerPixel, bytesPerPixel);
        return value;
    }

    TSurfaceDesc desc;
    TLockedRect locked;
    uint32_t bytesPerPixel;
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kSample = 0x80FF8040; // alpha 0x80, red 0xFF, green 0x80, blue 0x40

TEST(PixelFormats, OneSamplePixelInEveryFormat)
{
    struct Case {
        TDeviceFormat format;
        uint32_t bytes;
        bool alpha;
        uint32_t expected;
    };
    // A narrow field keeps the top bits of its byte. For R5G6B5, red 0xFF becomes 31, green 0x80
    // becomes 32 and blue 0x40 becomes 8, which pack to 0xF800 + 0x0400 + 0x0008 = 0xFC08. The
    // unused bits of the X formats are expected to be 0.
    const Case cases[] = {
        {TDeviceFormat::kA4R4G4B4, 2, true, 0x8F84},
        {TDeviceFormat::kA1R5G5B5, 2, true, 0xFE08},
        {TDeviceFormat::kA1R5G5B5, 2, false, 0xFE08},
        {TDeviceFormat::kA4R4G4B4, 2, false, 0xFF84}, // without alpha the field is set whole
        {TDeviceFormat::kR5G6B5, 2, true, 0xFC08},
        {TDeviceFormat::kX1R5G5B5, 2, true, 0x7E08},
        {TDeviceFormat::kX4R4G4B4, 2, true, 0x0F84},
        {TDeviceFormat::kR8G8B8, 3, true, 0xFF8040},
        {TDeviceFormat::kA8R8G8B8, 4, true, 0x80FF8040},
        {TDeviceFormat::kX8R8G8B8, 4, true, 0x00FF8040},
        {TDeviceFormat::kA8B8G8R8, 4, true, 0x804080FF},
        {TDeviceFormat::kX8B8G8R8, 4, false, 0x004080FF},
        // 10-bit fields take the byte as their top bits.
        {TDeviceFormat::kA2R10G10B10, 4, true, 0x80000000u | 0x3FCu << 20 | 0x200u << 10 | 0x100u},
        {TDeviceFormat::kA2B10G10R10, 4, true, 0x80000000u | 0x100u << 20 | 0x200u << 10 | 0x3FCu},
    };
    for (const Case& c : cases) {
        Surface surface(c.format, 1, 1, c.bytes);
        EXPECT_TRUE(ConvertPixels(surface.locked, surface.desc, 1, 1, c.alpha, &kSample));
        EXPECT_EQ(c.expected, surface.At(0, 0)) << "format " << uint32_t(c.format) << " alpha " << c.alpha;
    }
}

TEST(PixelFormats, SmallerPictureGetsOneTexelOfBorder)
{
    // A 3 x 2 picture in a 4 x 4 R5G6B5 surface.
    const uint32_t pixels[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF08FC08};
    Surface surface(TDeviceFormat::kR5G6B5, 4, 4, 2);
    ASSERT_TRUE(ConvertPixels(surface.locked, surface.desc, 3, 2, false, pixels));
    // The last pixel, 0xFF08FC08, packs to 1 << 11 | 63 << 5 | 1 = 0x0FE1. Column 3 repeats column
    // 2, and this border is copied down with row 1.
    const uint32_t rows[4][4] = {{0x0000, 0xF800, 0x07E0, 0x07E0}, {0x001F, 0xFFFF, 0x0FE1, 0x0FE1},
        {0x001F, 0xFFFF, 0x0FE1, 0x0FE1}, // a copy of the last row
        {0, 0, 0, 0}};                    // untouched
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(rows[y][x], surface.At(x, y)) << x << "," << y;
        }
        // Index 4 is the first padding pixel: rows take 8 of the 16 bytes of pitch.
        EXPECT_EQ(0u, surface.At(4, y)) << "past the row " << y;
    }
}

TEST(PixelFormats, LargerPictureIsCutToTheSurface)
{
    // Every source pixel is all ones, so a stray write would show up against the zeroed padding.
    std::vector<uint32_t> pixels(5 * 3, 0xFFFFFFFF);
    Surface surface(TDeviceFormat::kA8R8G8B8, 2, 2, 4);
    ASSERT_TRUE(ConvertPixels(surface.locked, surface.desc, 5, 3, true, pixels.data()));
    EXPECT_EQ(0xFFFFFFFFu, surface.At(1, 1));
    EXPECT_EQ(0u, surface.At(2, 0)); // the pitch padding stays clean
}

TEST(PixelFormats, FormatWithoutTableEntryWritesNothingButSucceeds)
{
    Surface surface(TDeviceFormat::kA8R3G3B2, 2, 2, 2);
    // The temporary vector lives until the end of the full expression, so its data stays valid
    // during the call.
    EXPECT_TRUE(
        ConvertPixels(surface.locked, surface.desc, 2, 2, true, std::vector<uint32_t>(4, ~0u).data()));
    // Walks the whole buffer, padding included.
    for (uint8_t byte : surface.bytes) {
        ASSERT_EQ(0, byte);
    }
}

TEST(PixelFormats, ExtractionPutsEachFieldTopBitAtBitSeven)
{
    struct Case {
        TDeviceFormat format;
        uint32_t bytes;
        uint32_t stored;
        bool alpha;
        uint32_t expected;
    };
    // Fields are moved up without filling the bits below: red 0xF of a 4-bit field becomes 0xF0,
    // not 0xFF. A 10-bit field loses its two low bits, so 0x3FF gives 0xFF. Passing false for
    // alpha yields 0xFF whatever is stored.
    const Case cases[] = {
        {TDeviceFormat::kA4R4G4B4, 2, 0x8F84, true, 0x80F08040},
        {TDeviceFormat::kA4R4G4B4, 2, 0x8F84, false, 0xFFF08040},
        {TDeviceFormat::kA1R5G5B5, 2, 0xFE08, true, 0x80F88040},
        {TDeviceFormat::kR5G6B5, 2, 0xFC08, true, 0x00F88040},   // no alpha field: 0
        {TDeviceFormat::kR8G8B8, 3, 0xFF8040, true, 0xFFFF8040}, // 24-bit is always opaque
        {TDeviceFormat::kA8B8G8R8, 4, 0x804080FF, true, 0x80FF8040},
        {TDeviceFormat::kA2R10G10B10, 4, 0xC0000000u | 0x3FFu << 20, true, 0xC0FF0000},
    };
    for (const Case& c : cases) {
        Surface surface(c.format, 1, 1, c.bytes);
        // Takes the low c.bytes bytes of stored, the little-endian counterpart of Surface::At.
        std::memcpy(surface.bytes.data(), &c.stored, c.bytes);
        uint32_t pixel = 0;
        EXPECT_TRUE(ExtractSurface(surface.desc, 1, 1, c.alpha, &pixel, surface.locked));
        EXPECT_EQ(c.expected, pixel) << "format " << uint32_t(c.format);
    }
}

TEST(PixelFormats, ExtractionRefusesFormatsWithoutTableEntry)
{
    VeltTest::LogCapture log;
    Surface surface(TDeviceFormat::kA8R3G3B2, 1, 1, 2);
    // A recognisable value, so that a write to the output on the refused path would be noticed.
    uint32_t pixel = 0x12345678;
    EXPECT_FALSE(ExtractSurface(surface.desc, 1, 1, true, &pixel, surface.locked));
    EXPECT_EQ(0x12345678u, pixel);
    // The text must match exactly and be the sole captured line, so rewording the message breaks
    // this test.
    EXPECT_EQ(std::vector<std::string>{"ExtractSurface Encountered unknown format: 8"}, log.Take());
}

} // namespace
