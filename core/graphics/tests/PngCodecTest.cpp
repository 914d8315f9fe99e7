/*
 * Checks the PNG loader and saver with files written by libpng or put together byte by byte. Each
 * PngCase is written by WritePngFile, loaded through Load and compared pixel by pixel with values
 * worked out by hand. The other tests save noise and load it back, read from a registered memory
 * file, feed in damaged files and oversized chunks, and run loads and a save on several threads at
 * once. Codec calls take Virtual paths, while direct libpng and stdio calls take Native ones.
 */
#include "CodecTestFolder.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/NoiseBytes.h"

#include <png.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include <sys/resource.h>

using namespace Velt;

namespace {

// One PNG written by libpng itself: 4 x 2 pixels, the second row the first one mirrored.
struct PngCase {
    const char* name;
    // The cases are filled in by position, so a new field belongs at the end with a default; put
    // elsewhere it would shift the values of existing rows.
    int colorType;
    // Depths below 8 are expected to be widened to the full range, so 2-bit 1 becomes 0x55. Of 16
    // bits the high byte is kept without rounding: 0x12FF becomes 0x12.
    int bitDepth;
    std::vector<uint16_t> samples;  // row 0, every channel of every pixel (indices for palettes)
    std::vector<uint32_t> expected; // row 0 as 0xAARRGGBB
    // What HasAlpha should report, which can differ from the pixels: the tRNS colour of a grey or
    // RGB file clears alpha and this still stays false.
    bool expectedAlpha = false;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> paletteAlpha = {}; // tRNS of a palette image
    std::vector<uint16_t> transparent = {}; // tRNS colour of a grey (1 value) or RGB (3) image
    // With gamma 1.0 a sample of 64 is expected as 255 * (64 / 255) ^ (1 / 2.2) = 136, or 0x88.
    double gamma = 0.0;                     // gAMA chunk when not 0
    bool interlaced = false;
};

const int kWidth = 4;
const int kHeight = 2;

// Has to stay above kPngCases, which copies it. Objects in one source file are initialised from
// top to bottom, so a later palette would still be empty at that point.
const std::vector<png_color> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};

// GoogleTest prints a parameter with this operator, so a failure shows the case's name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const PngCase& c)
{
    return out << c.name;
}

int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    // Grey and palette images store one value per pixel, a shade or an index.
    default:
        return 1;
    }
}

// Packs samples into PNG row bytes: sub-byte samples high bits first, 16-bit big-endian.
std::vector<png_byte> PackRow(const std::vector<uint16_t>& samples, int bitDepth)
{
    // Rounds up to whole bytes, as four 1-bit samples still need one byte. The bytes start at
    // zero, which the OR below depends on.
    std::vector<png_byte> row((samples.size() * size_t(bitDepth) + 7) / 8);
    size_t bit = 0;
    for (uint16_t sample : samples) {
        if (bitDepth == 16) {
            row[bit / 8] = png_byte(sample >> 8);
            row[bit / 8 + 1] = png_byte(sample);
        } else {
            // The shift places the sample below those already in the byte. The 2-bit samples 0, 1,
            // 2, 3 are shifted by 6, 4, 2 and 0 and give 0x1B; at 8 bits the shift is 0.
            row[bit / 8] |= png_byte(sample << (8 - bitDepth - bit % 8));
        }
        bit += size_t(bitDepth);
    }
    return row;
}

std::vector<uint16_t> MirrorPixels(const std::vector<uint16_t>& samples, int channels)
{
    std::vector<uint16_t> mirrored;
    // Walks the pixels from last to first but copies the channels of one pixel in their order:
    // {10, 0, 20, 128} with 2 channels becomes {20, 128, 10, 0}. Testing before decrementing keeps
    // the unsigned counter from wrapping.
    for (size_t pixel = samples.size() / size_t(channels); pixel-- > 0;)
        mirrored.insert(mirrored.end(), samples.begin() + long(pixel) * channels,
            samples.begin() + long(pixel + 1) * channels);
    return mirrored;
}

void SetTransparency(png_structp png, png_infop info, const PngCase& c)
{
    // A tRNS list may be shorter than the palette, and the remaining entries are then opaque. With
    // {0, 128}, indices 2 and 3 keep alpha 255.
    if (!c.paletteAlpha.empty())
        png_set_tRNS(png, info, c.paletteAlpha.data(), int(c.paletteAlpha.size()), nullptr);
    if (c.transparent.empty())
        return;
    // libpng copies the colour into the info struct, so a local variable is enough.
    png_color_16 colour{};
    if (c.transparent.size() == 1) {
        colour.gray = c.transparent[0];
    } else {
        colour.red = c.transparent[0];
        colour.green = c.transparent[1];
        colour.blue = c.transparent[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
}

bool WritePngFile(const std::string& path, const PngCase& c)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Without handlers of its own, libpng reports an error by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call from here on lands in this branch, which frees the structs and
    // closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // The header fields come first, since the other chunks are judged by the colour type and
    // depth. The optional chunks are then set before png_write_info, which writes them out.
    png_set_IHDR(png, info, kWidth, kHeight, c.bitDepth, c.colorType,
        c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (!c.palette.empty())
        png_set_PLTE(png, info, c.palette.data(), int(c.palette.size()));
    SetTransparency(png, info, c);
    if (c.gamma != 0.0)
        png_set_gAMA(png, info, c.gamma);
    png_write_info(png, info);
    const int channels = ChannelsOf(c.colorType);
    // Row 1 is mirrored as samples and packed afterwards. Reversing packed bytes would not do,
    // because several pixels may share a byte and a 16-bit sample fills two.
    std::vector<png_byte> rows[kHeight]
        = {PackRow(c.samples, c.bitDepth), PackRow(MirrorPixels(c.samples, channels), c.bitDepth)};
    png_bytep rowPointers[kHeight] = {rows[0].data(), rows[1].data()};
    // Takes the full picture and makes the interlace passes itself, so an Adam7 case needs no loop
    // here.
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

std::vector<uint32_t> MirrorRow(const std::vector<uint32_t>& row)
{
    return std::vector<uint32_t>(row.rbegin(), row.rend());
}

// A deterministic image of noise (hard to compress), alpha included.
std::vector<uint8_t> NoiseImage(int width, int height, uint32_t seed)
{
    return VeltTest::NoiseBytes(seed).Take(size_t(width) * size_t(height) * 4);
}

// One chunk: length (claimed, which may exceed the data), type, data and CRC.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data, uint32_t claimedLength)
{
    std::vector<uint8_t> chunk;
    // The 12 extra bytes are the length, the type and the CRC, 4 bytes each.
    chunk.reserve(data.size() + 12);
    // Numbers in PNG chunks are stored with the high byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(uint8_t(claimedLength >> shift));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the skip of 4. A false length
    // therefore leaves the CRC right for the bytes that are there.
    const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, uInt(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(uint8_t(crc >> shift));
    return chunk;
}

std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data)
{
    return Chunk(type, data, uint32_t(data.size()));
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& plain)
{
    // Starts as the room available and is set by compress to the bytes used, to which the buffer
    // is then cut. A failure gives an empty vector.
    uLongf size = compressBound(uLong(plain.size()));
    std::vector<uint8_t> packed(size);
    if (compress(packed.data(), &size, plain.data(), uLong(plain.size())) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the highest value the process has reached so far, and it does not fall when memory
    // is freed. Linux counts it in kilobytes.
    return usage.ru_maxrss;
}

// A load's result, with the decoded record's fields at hand.
struct LoadedImage {
    bool ok = false;
    TDecodedImage decoded;
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;

    std::vector<uint8_t> Bytes() const
    {
        // A failed load yields an empty vector without touching pixels, so it can't compare equal
        // to a real picture.
        return ok ? std::vector<uint8_t>(pixels, pixels + size_t(width) * size_t(height) * 4)
                  : std::vector<uint8_t>();
    }
};

void Load(const std::string& path, LoadedImage& image)
{
    // The other fields are read from the record after the load, so they describe whatever the
    // record holds, even when ok is false.
    image.ok = LoadPngImage(path.c_str(), image.decoded);
    image.pixels = image.decoded.GetPixels();
    image.width = image.decoded.GetWidth();
    image.height = image.decoded.GetHeight();
    image.hasAlpha = image.decoded.HasAlpha();
}

// Each colour type and bit depth, with and without transparency and gamma chunks.
const PngCase kPngCases[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, {0, 1, 1, 0}, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, {0, 1, 2, 3}, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, {0, 5, 10, 15}, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, {0, 64, 200, 255}, {0xFF000000, 0xFF404040, 0xFFC8C8C8, 0xFFFFFFFF}},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, {0x0000, 0x12FF, 0xAB01, 0xFFFF},
        {0xFF000000, 0xFF121212, 0xFFABABAB, 0xFFFFFFFF}},
    // A grey or RGB file's transparent colour becomes alpha 0, yet the file reports no alpha.
    {"grey8-trns", PNG_COLOR_TYPE_GRAY, 8, {0, 64, 200, 255},
        {0xFF000000, 0x00404040, 0xFFC8C8C8, 0xFFFFFFFF}, false, {}, {}, {64}},
    {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 0, 20, 128, 30, 255, 40, 1},
        {0x000A0A0A, 0x80141414, 0xFF1E1E1E, 0x01282828}, true},
    {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16,
        {0x1000, 0x00FF, 0x20FF, 0x80FF, 0x3000, 0xFF00, 0x4000, 0x0100},
        {0x00101010, 0x80202020, 0xFF303030, 0x01404040}, true},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E},
        false, kPalette},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, {3, 2, 1, 0}, {0xFF0A141E, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000},
        false, kPalette},
    {"palette8-trns", PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3},
        {0x00FF0000, 0x8000FF00, 0xFF0000FF, 0xFF0A141E}, true, kPalette, {0, 128}},
    {"palette2-trns", PNG_COLOR_TYPE_PALETTE, 2, {0, 1, 2, 3},
        {0x00FF0000, 0x8000FF00, 0xFF0000FF, 0xFF0A141E}, true, kPalette, {0, 128}},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 255, 0, 128, 0, 0, 0, 200, 100, 50},
        {0xFF010203, 0xFFFF0080, 0xFF000000, 0xFFC86432}},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16,
        {0x0102, 0x0203, 0x0304, 0xFFFF, 0x00FF, 0x80FE, 0x0000, 0x0000, 0x0000, 0xC800, 0x6499, 0x32FF},
        {0xFF010203, 0xFFFF0080, 0xFF000000, 0xFFC86432}},
    {"rgb8-trns", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 255, 0, 128, 0, 0, 0, 200, 100, 50},
        {0xFF010203, 0x00FF0080, 0xFF000000, 0xFFC86432}, false, {}, {}, {255, 0, 128}},
    {"rgb8-interlaced", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 255, 0, 128, 0, 0, 0, 200, 100, 50},
        {0xFF010203, 0xFFFF0080, 0xFF000000, 0xFFC86432}, false, {}, {}, {}, 0.0, true},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 255, 0, 128, 0, 0, 0, 0, 255, 200, 100, 50, 128},
        {0x04010203, 0x00FF0080, 0xFF000000, 0x80C86432}, true},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16,
        {0x0102, 0x0203, 0x0304, 0x0405, 0xFFFF, 0x0000, 0x80FF, 0x00FF, 0, 0, 0, 0xFFFF, 0xC801, 0x6402,
            0x3203, 0x8004},
        {0x04010203, 0x00FF0080, 0xFF000000, 0x80C86432}, true},
    // A linear file (gamma 1.0) is brightened for the 2.2 screen; alpha is left alone.
    {"rgb8-gamma1", PNG_COLOR_TYPE_RGB, 8, {0, 32, 64, 128, 200, 255, 255, 0, 0, 64, 64, 64},
        {0xFF006388, 0xFFBAE4FF, 0xFFFF0000, 0xFF888888}, false, {}, {}, {}, 1.0},
    {"rgba8-gamma1", PNG_COLOR_TYPE_RGB_ALPHA, 8,
        {0, 32, 64, 7, 128, 200, 255, 64, 255, 0, 0, 128, 64, 64, 64, 255},
        {0x07006388, 0x40BAE4FF, 0x80FF0000, 0xFF888888}, true, {}, {}, {}, 1.0},
    {"grey8-gamma1", PNG_COLOR_TYPE_GRAY, 8, {0, 64, 200, 255},
        {0xFF000000, 0xFF888888, 0xFFE4E4E4, 0xFFFFFFFF}, false, {}, {}, {}, 1.0},
    // A file already at 1 / 2.2 needs no correction.
    {"rgb8-gamma045", PNG_COLOR_TYPE_RGB, 8, {0, 32, 64, 128, 200, 255, 255, 0, 0, 64, 64, 64},
        {0xFF002040, 0xFF80C8FF, 0xFFFF0000, 0xFF404040}, false, {}, {}, {}, 1.0 / 2.2},
};

class PngCodecTest : public CodecTest {};

// TEST_P needs the parameter interface beside the folder fixture, so the table-driven test has a
// class of its own.
class PngFormatTest : public CodecTest, public ::testing::WithParamInterface<PngCase> {};

} // namespace

TEST_P(PngFormatTest, LoadsAsEightBitBgra)
{
    const PngCase& c = GetParam();
    ASSERT_TRUE(WritePngFile(Native("image.png"), c));

    LoadedImage image;
    Load(Virtual("image.png"), image);
    ASSERT_TRUE(image.ok);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_EQ(image.hasAlpha, c.expectedAlpha);
    // The second row holds the same pixels in reverse, so one table row describes the whole
    // picture. A loader that repeated or swapped rows would fail on any case that isn't symmetric.
    std::vector<uint32_t> expected = c.expected;
    const std::vector<uint32_t> secondRow = MirrorRow(c.expected);
    expected.insert(expected.end(), secondRow.begin(), secondRow.end());
    for (int i = 0; i < kWidth * kHeight; ++i)
        EXPECT_EQ(PixelAt(image.pixels, i), expected[size_t(i)]) << std::hex << "pixel " << i;
}

// The lambda turns the case's name into the test's name. GoogleTest accepts only letters, digits
// and underscores there, so "grey-alpha8" becomes "grey_alpha8". The names must stay unique.
INSTANTIATE_TEST_SUITE_P(EveryColourType, PngFormatTest, ::testing::ValuesIn(kPngCases),
    [](const ::testing::TestParamInfo<PngCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = ch == '-' ? '_' : ch;
        return name;
    });

TEST_F(PngCodecTest, SaveWritesRgbaThatLoadsBackExactly)
{
    const int width = 37;
    const int height = 11;
    const int stride = width * 4 + 12; // rows of the source are padded
    // The noise spans the full stride of 160 bytes, 40 pixels by 11 rows, so padding looks like
    // pixels and a saver that ignored the stride would give wrong rows.
    const std::vector<uint8_t> source = NoiseImage(stride / 4, height, 7);
    ASSERT_TRUE(SavePngImage(Virtual("saved.png").c_str(), source.data(), width, height, stride));

    LoadedImage image;
    Load(Virtual("saved.png"), image);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_TRUE(image.hasAlpha);
    for (int row = 0; row < height; ++row) {
        // Compared row by row, since loaded rows are 148 bytes apart and source rows 160.
        ASSERT_EQ(
            0, std::memcmp(image.pixels + row * width * 4, source.data() + row * stride, size_t(width) * 4))
            << "row " << row;
    }

    // The file itself is 8-bit RGB with alpha, red first.
    png_image file{};
    // libpng's simplified reader refuses a struct whose version isn't set.
    file.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&file, Native("saved.png").c_str()));
    // Checked before the read is finished, while format still states what the file holds.
    // Afterwards the pixels are taken in that layout without conversion.
    EXPECT_EQ(file.format, uint32_t(PNG_FORMAT_RGBA));
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(file));
    ASSERT_TRUE(png_image_finish_read(&file, nullptr, rgba.data(), 0, nullptr));
    // The source has blue first, so the file's red equals source[2] and its blue source[0].
    EXPECT_EQ(rgba[0], source[2]);
    EXPECT_EQ(rgba[1], source[1]);
    EXPECT_EQ(rgba[2], source[0]);
    EXPECT_EQ(rgba[3], source[3]);
}

TEST_F(PngCodecTest, LoadsFromARegisteredMemoryFile)
{
    const std::vector<uint8_t> source = NoiseImage(5, 3, 3);
    ASSERT_TRUE(SavePngImage(Virtual("memory.png").c_str(), source.data(), 5, 3, 20));
    const std::vector<uint8_t> bytes = ReadBytes("memory.png");
    RegisterMemoryFile("images/InMemory.png", bytes.data(), int(bytes.size()));

    LoadedImage image;
    // The name differs in case from the registered one, so this also checks that the lookup
    // ignores case.
    Load("images/inmemory.png", image);
    // Comes before the checks because a failing ASSERT leaves the test at once and would skip it,
    // while bytes ends with the test.
    RegisterMemoryFile("images/InMemory.png", nullptr, 0);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.Bytes(), source);
}

TEST_F(PngCodecTest, BrokenFilesFailAndHandNothingOut)
{
    const std::vector<uint8_t> source = NoiseImage(64, 64, 11);
    ASSERT_TRUE(SavePngImage(Virtual("good.png").c_str(), source.data(), 64, 64, 64 * 4));
    const size_t size = ReadBytes("good.png").size();
    // Makes sure that size / 2 falls well behind the 33 bytes of signature and header, so that
    // half.png really is cut in its later part.
    ASSERT_GT(size, 1000u);

    WriteTruncated("good.png", "signature-only.png", 8);
    // 33 bytes are the 8-byte signature and the whole IHDR chunk of 25 bytes, so the size is known
    // but no pixels follow.
    WriteTruncated("good.png", "header-only.png", 33);
    WriteTruncated("good.png", "half.png", size / 2);
    // IEND has no data and takes 12 bytes, so the picture data is complete and just the closing
    // chunk is lost.
    WriteTruncated("good.png", "no-end.png", size - 12); // IEND missing
    std::vector<uint8_t> corrupt = ReadBytes("good.png");
    corrupt[size / 2] ^= 0x55; // inside the image data: its CRC no longer matches
    WriteBytes("corrupt.png", corrupt);
    std::vector<uint8_t> notPng = corrupt;
    // Changes the 'P' of the signature, so the file is no longer recognised as PNG.
    notPng[1] = 'Q';
    WriteBytes("not-png.png", notPng);
    WriteBytes("empty.png", {});

    // A failed load leaves the record with the picture it held.
    TDecodedImage image;
    ASSERT_TRUE(LoadPngImage(Virtual("good.png").c_str(), image));
    const uint8_t* held = image.GetPixels();
    for (const char* name : {"signature-only.png", "header-only.png", "half.png", "no-end.png", "corrupt.png",
             "not-png.png", "empty.png", "missing.png"}) {
        // The same record is reused for all the names, so a load that cleared it on failure would
        // show at the pointer check below.
        EXPECT_FALSE(LoadPngImage(Virtual(name).c_str(), image)) << name;
        EXPECT_EQ(image.GetPixels(), held) << name;
    }
}

TEST_F(PngCodecTest, FailedSavesReturnFalse)
{
    // Noise hardly shrinks, so the output outgrows the stream's buffer and writes reach the
    // device.
    const std::vector<uint8_t> source = NoiseImage(256, 256, 5);
    // Opens, then every write past the stream's buffer fails.
    EXPECT_FALSE(SavePngImage("::/dev/full", source.data(), 256, 256, 256 * 4));
    // A folder of that name cannot be made over a file.
    WriteBytes("plain-file", {1, 2, 3});
    EXPECT_FALSE(SavePngImage(Virtual("plain-file/image.png").c_str(), source.data(), 256, 256, 256 * 4));
    // The library refuses a zero width.
    EXPECT_FALSE(SavePngImage(Virtual("empty.png").c_str(), source.data(), 0, 256, 0));
}

// Ancillary chunks other than tRNS and gAMA are skipped unread: real text, profile and
// private chunks of any size leave the picture as it is, and a text chunk that claims
// 1.6 GB in a 45-byte file costs no memory (libpng used to allocate and clear it all).
TEST_F(PngCodecTest, AncillaryChunksAreSkippedWhateverLengthTheyClaim)
{
    const std::vector<uint8_t> source = NoiseImage(kWidth, kHeight, 21);
    ASSERT_TRUE(SavePngImage(Virtual("plain.png").c_str(), source.data(), kWidth, kHeight, kWidth * 4));
    const std::vector<uint8_t> plain = ReadBytes("plain.png");
    // IHDR takes 4 bytes of length, 4 of type, 13 of data and 4 of CRC. It must come first in the
    // file, so this is the earliest place for another chunk.
    const size_t afterHeader = 8 + 25; // signature and IHDR
    const auto withChunk = [&](const std::vector<uint8_t>& chunk) {
        std::vector<uint8_t> bytes(plain.begin(), plain.begin() + long(afterHeader));
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        bytes.insert(bytes.end(), plain.begin() + long(afterHeader), plain.end());
        return bytes;
    };
    std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    // Keeps the keyword and its zero byte and fills up to 2 MiB with 'x', which makes a
    // well-formed text chunk.
    text.resize(2u << 20, 'x');
    // A zTXt chunk holds a keyword, a zero byte and the compression method 0, followed by a zlib
    // stream.
    std::vector<uint8_t> bomb = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // Zeros pack about a thousand to one, so a small chunk would unfold to 16 MiB if it were read.
    const std::vector<uint8_t> zeros(16u << 20, 0);
    const std::vector<uint8_t> packedZeros = Deflated(zeros);
    bomb.insert(bomb.end(), packedZeros.begin(), packedZeros.end());
    // Chunk gives each of these a matching length and CRC, so the profile is damaged in its
    // contents alone.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"2 MiB of text", Chunk("tEXt", text)},
        {"16 MiB of compressed text", Chunk("zTXt", bomb)},
        {"a damaged colour profile", Chunk("iCCP", std::vector<uint8_t>(300000, 7))},
        {"a private chunk", Chunk("prVt", std::vector<uint8_t>(100000, 1))},
    };
    for (const auto& [name, chunk] : cases) {
        SCOPED_TRACE(name);
        WriteBytes("with-chunk.png", withChunk(chunk));
        LoadedImage image;
        Load(Virtual("with-chunk.png"), image);
        ASSERT_TRUE(image.ok);
        EXPECT_EQ(image.Bytes(), source);
    }

    std::vector<uint8_t> claim(plain.begin(), plain.begin() + long(afterHeader));
    // The length stays below the format's limit of 2^31 - 1, so it isn't ruled out by its value.
    // Just the 8 bytes of length and type are used, which gives 33 + 8 = 41 bytes.
    const std::vector<uint8_t> header = Chunk("tEXt", {}, 1600000000u);
    claim.insert(claim.end(), header.begin(), header.begin() + 8);
    ASSERT_EQ(claim.size(), 41u);
    WriteBytes("claim.png", claim);
    // Taken right before the load. As the peak does not fall, the difference below is growth
    // beyond what the test had used before, and 64 MiB is far below the claimed length.
    const long before = PeakResidentKilobytes();
    LoadedImage image;
    Load(Virtual("claim.png"), image);
    EXPECT_FALSE(image.ok);
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024);
}

// The loader thread decodes while the main thread saves: every call must keep its own
// library state and error return point. One loader also meets broken files, whose errors
// must return to its own call.
TEST_F(PngCodecTest, TwoThreadsLoadWhileAThirdSaves)
{
    const int kRounds = 25;
    const std::vector<uint8_t> first = NoiseImage(48, 40, 1);
    const std::vector<uint8_t> second = NoiseImage(48, 40, 2);
    ASSERT_TRUE(SavePngImage(Virtual("first.png").c_str(), first.data(), 48, 40, 48 * 4));
    ASSERT_TRUE(SavePngImage(Virtual("second.png").c_str(), second.data(), 48, 40, 48 * 4));
    WriteTruncated("second.png", "broken.png", ReadBytes("second.png").size() / 2);

    // Holds the threads back until all three exist, so that their work overlaps. The shared future
    // lets each of them wait for the same signal.
    std::promise<void> start;
    std::shared_future<void> started = start.get_future().share();
    // The threads count failures here and the main thread checks the sum after joining them.
    std::atomic<int> failures{0};
    auto loadRepeatedly
        = [&](const std::string& name, const std::vector<uint8_t>& expected, bool alsoBroken) {
              started.wait();
              for (int round = 0; round < kRounds; ++round) {
                  // A new record per round, so that a picture from an earlier round can't hide a
                  // failed load.
                  LoadedImage image;
                  Load(Virtual(name), image);
                  if (!image.ok || image.Bytes() != expected)
                      ++failures;
                  if (alsoBroken) {
                      // Mixing broken files in between good loads shows that an error leaves
                      // nothing behind that spoils the next load on this thread or a call on
                      // another.
                      LoadedImage broken;
                      Load(Virtual("broken.png"), broken);
                      if (broken.ok)
                          ++failures;
                  }
              }
          };
    // std::thread copies its arguments, and cref passes the vector by reference instead. The
    // vectors and the captured locals outlive the threads because of the joins below.
    std::thread loaderA(loadRepeatedly, "first.png", std::cref(first), false);
    std::thread loaderB(loadRepeatedly, "second.png", std::cref(second), true);
    std::thread saver([&] {
        started.wait();
        for (int round = 0; round < kRounds; ++round) {
            // This thread alone writes out.png, replacing it each round, and it is loaded only
            // after the join.
            if (!SavePngImage(Virtual("out.png").c_str(), second.data(), 48, 40, 48 * 4))
                ++failures;
        }
    });
    // Must come before the joins, or the threads would wait for the signal forever.
    start.set_value();
    loaderA.join();
    loaderB.join();
    saver.join();

    EXPECT_EQ(failures.load(), 0);
    // Checks the file left by the last round, since a true result alone doesn't show that the
    // pixels were written correctly.
    LoadedImage saved;
    Load(Virtual("out.png"), saved);
    EXPECT_EQ(saved.Bytes(), second);
}
