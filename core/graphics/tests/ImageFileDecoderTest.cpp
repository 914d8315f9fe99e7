#include "CodecTestFolder.h"

#include "core/foundation/TBulkMemory.h"
#include "core/foundation/TFatalProblem.h"
#include "core/graphics/image/ImageFileDecoder.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/LogCapture.h"
#include "testing/StderrCapture.h"

using namespace Velt;

namespace {

class ImageFileDecoderTest : public CodecTest {
protected:
    void TearDown() override
    {
        TBulkMemory::RefuseFrom(0);
        TFatalProblem::Forget();
        CodecTest::TearDown();
    }
};

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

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

// A picture whose memory is not there is no fault of its file: the load fails, the shortage is
// named with the file (in the log and on standard error) as the run's fatal problem, and no
// warning says the file cannot be decoded. Whether the picture's pixels or the PNG library's
// own blocks (its inflate window of 32 KiB) are refused.
TEST_F(ImageFileDecoderTest, AShortageOfMemoryIsNamedAndNoFileIsBlamed)
{
    const int side = 64;
    std::vector<uint8_t> source(size_t(side) * side * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 13 + i / 200);
    ASSERT_TRUE(SavePngImage(Virtual("image.png").c_str(), source.data(), side, side, side * 4));
    ASSERT_TRUE(SaveJpegImage(Virtual("image.jpg").c_str(), 0.9f, side, side, side * 4, source.data()));

    const struct {
        TImageFileFormat format;
        const char* file;
        size_t refusedFrom;
    } cases[] = {
        {TImageFileFormat::kPng, "image.png", size_t(side) * side * 4},
        {TImageFileFormat::kPng, "image.png", 20000},
        {TImageFileFormat::kJpeg, "image.jpg", size_t(side) * side * 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " refused from " + std::to_string(c.refusedFrom));
        TFatalProblem::Forget();
        VeltTest::LogCapture log;
        VeltTest::StderrCapture errors;
        TDecodedImage image;
        TBulkMemory::RefuseFrom(c.refusedFrom);
        EXPECT_FALSE(DecodeImageFile(c.format, Virtual(c.file).c_str(), image));
        TBulkMemory::RefuseFrom(0);
        const std::string shortage = "not enough memory to decode " + Virtual(c.file);
        const std::vector<std::string> lines = log.Take();
        EXPECT_TRUE(Contains(lines, shortage));
        EXPECT_FALSE(Contains(lines, "cannot be decoded"));
        EXPECT_EQ(std::vector<std::string>{shortage}, errors.Lines());
        EXPECT_TRUE(TFatalProblem::HasOccurred());
        EXPECT_TRUE(image.IsEmpty());
        // With the memory there again the same file decodes.
        EXPECT_TRUE(DecodeImageFile(c.format, Virtual(c.file).c_str(), image));
    }
}
