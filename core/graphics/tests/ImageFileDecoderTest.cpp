#include "CodecTestFolder.h"

#include "core/graphics/image/ImageFileDecoder.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/LogCapture.h"

using namespace Velt;

namespace {

class ImageFileDecoderTest : public CodecTest {};

} // namespace

// Each format goes to its own codec: a file decodes only under its own format.
TEST_F(ImageFileDecoderTest, EachFormatDecodesWithItsOwnCodec)
{
    std::vector<uint8_t> source(6 * 4 * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 7);
    ASSERT_TRUE(SavePngImage(Virtual("image.png").c_str(), source.data(), 6, 4, 6 * 4));
    ASSERT_TRUE(SaveJpegImage(Virtual("image.jpg").c_str(), 0.9f, 6, 4, 6 * 4, source.data()));

    const struct {
        TImageFileFormat format;
        const char* file;
        bool decodes;
        bool hasAlpha;
    } cases[] = {
        {TImageFileFormat::kPng, "image.png", true, true},
        {TImageFileFormat::kJpeg, "image.jpg", true, false},
        {TImageFileFormat::kPng, "image.jpg", false, false},
        {TImageFileFormat::kJpeg, "image.png", false, false},
        {TImageFileFormat::kJp2, "image.png", false, false},
        {TImageFileFormat::kJp2, "image.jpg", false, false},
    };
    VeltTest::LogCapture log;
    for (const auto& c : cases) {
        TDecodedImage image;
        log.Take();
        ASSERT_EQ(DecodeImageFile(c.format, Virtual(c.file).c_str(), image), c.decodes) << c.file;
        // A picture that does not decode says so, naming its file.
        int warnings = 0;
        for (const std::string& line : log.Take()) {
            warnings += line.find("Warning: picture") != std::string::npos
                && line.find(c.file) != std::string::npos;
        }
        EXPECT_EQ(warnings, c.decodes ? 0 : 1) << c.file;
        EXPECT_EQ(image.IsEmpty(), !c.decodes) << c.file;
        if (c.decodes) {
            EXPECT_EQ(image.GetWidth(), 6) << c.file;
            EXPECT_EQ(image.GetHeight(), 4) << c.file;
            EXPECT_EQ(image.HasAlpha(), c.hasAlpha) << c.file;
        }
    }
}
