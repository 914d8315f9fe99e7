/*
 * Runs the JPEG loader and saver against libjpeg itself, which writes some of the input files and
 * reads back the tables of saved ones. The codec functions are given Virtual paths, while the
 * helpers that open files with stdio need the Native path of the same file. Synthetic pixels go
 * out through SaveJpegImage and come back through JpegImage, which loads in its constructor and
 * exposes the record's fields. The failure tests look at the return value, the log and whether the
 * destination record still holds its earlier picture.
 */
#include "CodecTestFolder.h"

#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/LogCapture.h"
#include "testing/NoiseBytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

using namespace Velt;

namespace {

class JpegCodecTest : public CodecTest {};

// Smooth colours (JPEG keeps them well) and an alpha byte that the saver must ignore.
std::vector<uint8_t> GradientImage(int width, int height, int stride)
{
    // Bytes past width * 4 in a row keep 0xEE, so a saver that took padding for pixels would shift
    // the rows and spoil the colours.
    std::vector<uint8_t> pixels(size_t(stride) * size_t(height), 0xEE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[size_t(y) * size_t(stride) + size_t(x) * 4];
            // For 45 x 29 pixels no colour wraps: red ends at 172, green at 88 and blue at 204.
            // Green would go below zero from y = 51 on and jump to 252, so a taller picture is not
            // smooth and does not suit a closeness check.
            p[0] = uint8_t(40 + x * 3);
            p[1] = uint8_t(200 - y * 4);
            p[2] = uint8_t(60 + (x + y) * 2);
            p[3] = uint8_t(x * 7);
        }
    }
    return pixels;
}

std::vector<uint8_t> NoiseImage(int width, int height)
{
    return VeltTest::NoiseBytes(99).Take(size_t(width) * size_t(height) * 4);
}

// A grey JPEG written by libjpeg itself, in one scan or (progressive) in several.
bool WriteGreyJpeg(
    const std::string& path, int width, int height, uint8_t (*shade)(int x, int y), bool progressive = false)
{
    // The path goes straight to fopen, so it must be a native one.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal libjpeg error, so false from this helper
    // stands for a failed open or close, not for a library error.
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    // Size, component count and colour space have to be set before jpeg_set_defaults, which picks
    // the file's colour space and tables from in_color_space.
    codec.image_width = JDIMENSION(width);
    codec.image_height = JDIMENSION(height);
    codec.input_components = 1;
    codec.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&codec);
    // Quality 100 makes each quantisation step 1, so what is lost is rounding. The grey test's
    // tolerance of 2 relies on that.
    jpeg_set_quality(&codec, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&codec);
    jpeg_start_compress(&codec, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    // jpeg_write_scanlines advances next_scanline, which therefore serves as both the loop counter
    // and the y given to shade.
    while (codec.next_scanline < codec.image_height) {
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = shade(x, int(codec.next_scanline));
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&codec, &rowPointer, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    // Buffered bytes may reach the disk only here, so the result of fclose counts as part of the
    // write.
    return std::fclose(file) == 0;
}

// The first luminance quantisation table of a JPEG file.
std::vector<int> FileQuantTable(const std::string& path)
{
    // Stays empty if the file does not open, which can't equal the 64 entries of
    // LibraryQuantTable.
    std::vector<int> table;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return table;
    jpeg_decompress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_stdio_src(&codec, file);
    // Reading the header is enough to fill the quantisation tables, so no decompression is
    // started.
    jpeg_read_header(&codec, TRUE);
    if (codec.quant_tbl_ptrs[0] != nullptr)
        table.assign(codec.quant_tbl_ptrs[0]->quantval, codec.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
    jpeg_destroy_decompress(&codec);
    std::fclose(file);
    return table;
}

// The table that libjpeg makes for a quality with baseline tables forced.
std::vector<int> LibraryQuantTable(int quality)
{
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    // With RGB input the defaults choose YCbCr, whose luminance uses table 0. No size or
    // destination is needed, since nothing is compressed.
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    std::vector<int> table(codec.quant_tbl_ptrs[0]->quantval, codec.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
    jpeg_destroy_compress(&codec);
    return table;
}

// A load's result, with the decoded record's fields at hand.
struct JpegImage {
    bool ok = false;
    TDecodedImage decoded;
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    explicit JpegImage(const std::string& path)
    {
        ok = LoadJpegImage(path.c_str(), decoded);
        // The pointer is taken from the record after the load and is meant for use while this
        // object lives.
        pixels = decoded.GetPixels();
        width = decoded.GetWidth();
        height = decoded.GetHeight();
    }
};

} // namespace

TEST_F(JpegCodecTest, SavedImageLoadsBackClose)
{
    const int width = 45; // not a multiple of the 16-pixel blocks
    const int height = 29;
    const int stride = width * 4 + 8;
    const std::vector<uint8_t> source = GradientImage(width, height, stride);
    ASSERT_TRUE(SaveJpegImage(Virtual("round.jpg").c_str(), 0.95f, width, height, stride, source.data()));

    JpegImage image(Virtual("round.jpg"));
    ASSERT_TRUE(image.ok);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Loaded rows follow each other without padding (180 bytes here), whereas the source
            // rows are 188 bytes apart.
            const uint8_t* loaded = image.pixels + (y * width + x) * 4;
            const uint8_t* saved = &source[size_t(y) * size_t(stride) + size_t(x) * 4];
            for (int channel = 0; channel < 3; ++channel)
                worst = std::max(worst, std::abs(int(loaded[channel]) - int(saved[channel])));
            // The source alpha is x * 7, so 255 shows that it was dropped rather than carried
            // over.
            ASSERT_EQ(loaded[3], 255) << "alpha at " << x << ", " << y;
        }
    }
    EXPECT_LE(worst, 8);
}

TEST_F(JpegCodecTest, QualityIsScaledToTheLibraryRange)
{
    const std::vector<uint8_t> source = GradientImage(16, 16, 64);
    const struct {
        float quality;
        int libraryQuality;
    } cases[] = {{0.8f, 80}, {0.5f, 50}, {0.333f, 33}, {1.0f, 100}, {0.0f, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveJpegImage(Virtual("q.jpg").c_str(), c.quality, 16, 16, 64, source.data()));
        EXPECT_EQ(FileQuantTable(Native("q.jpg")), LibraryQuantTable(c.libraryQuality)) << c.quality;
    }
}

TEST_F(JpegCodecTest, GreyFileLoadsWithEqualChannelsAndOpaqueAlpha)
{
    auto shade = [](int x, int y) { return uint8_t(x * 8 + y); };
    ASSERT_TRUE(WriteGreyJpeg(Native("grey.jpg"), 24, 10, shade));

    // The picture's memory is not zeroed, so it comes from a block just freed that holds
    // a pattern: a pixel that the decoder left unwritten would show it.
    void* recycled = std::malloc(24 * 10 * 4);
    ASSERT_NE(recycled, nullptr);
    std::memset(recycled, 0x5A, 24 * 10 * 4);
    // The block has the byte size of the decoded picture, 960, and is freed right before the load
    // so that the allocator can hand it out again.
    std::free(recycled);
    JpegImage image(Virtual("grey.jpg"));
    ASSERT_TRUE(image.ok);
    ASSERT_EQ(image.width, 24);
    ASSERT_EQ(image.height, 10);
    for (int i = 0; i < 24 * 10; ++i) {
        const uint32_t pixel = PixelAt(image.pixels, i);
        const uint32_t grey = pixel & 0xFF;
        ASSERT_EQ(pixel, 0xFF000000 | grey << 16 | grey << 8 | grey) << std::hex << pixel;
        // Index i counts row by row: i = 25 is x = 1, y = 1, whose shade is 9. The largest shade
        // is 23 * 8 + 9 = 193, so none wraps.
        EXPECT_NEAR(int(grey), shade(i % 24, i / 24), 2) << "pixel " << i;
    }
}

TEST_F(JpegCodecTest, BrokenFilesFailWithALogLine)
{
    const std::vector<uint8_t> source = GradientImage(64, 64, 256);
    ASSERT_TRUE(SaveJpegImage(Virtual("good.jpg").c_str(), 0.9f, 64, 64, 256, source.data()));
    const size_t size = ReadBytes("good.jpg").size();
    WriteTruncated("good.jpg", "header-only.jpg", 300);
    WriteTruncated("good.jpg", "half.jpg", size / 2);
    WriteBytes("empty.jpg", {});
    // Starts with the PNG signature, so the JPEG start marker is missing although the file is not
    // empty.
    WriteBytes("not-jpeg.jpg", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0});
    // A progressive file holds every row from its first scan on; cut after that scan, it
    // still has not delivered the picture it describes.
    auto shade = [](int x, int y) { return uint8_t(x * 3 + y); };
    ASSERT_TRUE(WriteGreyJpeg(Native("progressive.jpg"), 64, 64, shade, true));
    WriteTruncated("progressive.jpg", "progressive-cut.jpg", ReadBytes("progressive.jpg").size() * 2 / 3);

    // A failed load leaves the record with the picture it held.
    TDecodedImage image;
    ASSERT_TRUE(LoadJpegImage(Virtual("good.jpg").c_str(), image));
    const uint8_t* held = image.GetPixels();
    // Capturing starts after the good load, so its log output can't stand in for the line that a
    // failed load owes.
    VeltTest::LogCapture log;
    for (const char* name :
        {"header-only.jpg", "half.jpg", "empty.jpg", "not-jpeg.jpg", "progressive-cut.jpg"}) {
        EXPECT_FALSE(LoadJpegImage(Virtual(name).c_str(), image)) << name;
        // Comparing the pointer shows that the old pixel memory is still held, not replaced by a
        // new block.
        EXPECT_EQ(image.GetPixels(), held) << name;
        EXPECT_FALSE(log.Take().empty()) << "no log line for " << name;
    }
    EXPECT_FALSE(LoadJpegImage(Virtual("missing.jpg").c_str(), image));
    EXPECT_EQ(image.GetPixels(), held);
}

TEST_F(JpegCodecTest, FailedSavesReturnFalse)
{
    // Noise compresses badly, which keeps the encoded data large enough to reach the device while
    // the picture is still being written.
    const std::vector<uint8_t> source = NoiseImage(256, 256);
    VeltTest::LogCapture log;
    // Opens, then the writes fail: the library's error must come back as false.
    EXPECT_FALSE(SaveJpegImage("::/dev/full", 0.9f, 256, 256, 256 * 4, source.data()));
    EXPECT_FALSE(log.Take().empty());
    // A plain file stands where the next path needs a folder, so the target can't be created.
    WriteBytes("plain-file", {1, 2, 3});
    EXPECT_FALSE(
        SaveJpegImage(Virtual("plain-file/image.jpg").c_str(), 0.9f, 256, 256, 256 * 4, source.data()));
    // Past the format's largest side.
    EXPECT_FALSE(SaveJpegImage(Virtual("wide.jpg").c_str(), 0.9f, 70000, 1, 0, source.data()));
}
