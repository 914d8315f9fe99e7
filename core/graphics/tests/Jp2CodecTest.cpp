/*
 * Encodes small JPEG 2000 images with OpenJPEG and checks what LoadJp2Image makes of them. A
 * Jp2Case holds both the components to encode and the pixels expected back; MakeImage builds the
 * encoder's input from it, WriteJpeg2000 stores the file in the test's folder, and Jp2Image loads
 * it again under the engine's name. One test runs over the whole case table. The other writes
 * noise images, damages them in several ways and checks that each load fails and leaves the record
 * as it was.
 */
#include "CodecTestFolder.h"

#include "core/graphics/image/Jp2Codec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/NoiseBytes.h"

#include <openjpeg.h>

using namespace Velt;

namespace {

// The defaults describe an unsigned 8-bit channel of full size, so a plain colour needs only its
// samples.
struct Component {
    std::vector<int> samples; // row-major, component width x height
    int precision = 8;
    bool isSigned = false;
    int step = 1;         // subsampling in both directions
    bool isAlpha = false; // named as opacity in a JP2 file
};

// One JPEG-2000 image written losslessly by OpenJPEG's encoder.
struct Jp2Case {
    const char* name;
    OPJ_CODEC_FORMAT format;
    OPJ_COLOR_SPACE colorSpace;
    int width;
    int height;
    std::vector<Component> components;
    std::vector<uint32_t> expected; // 0xAARRGGBB, row-major
    bool expectedAlpha;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Jp2Case& c)
{
    return out << c.name;
}

// The caller owns the result and must destroy it. Null means that OpenJPEG could not create the
// image.
opj_image_t* MakeImage(const Jp2Case& c)
{
    std::vector<opj_image_cmptparm_t> parameters(c.components.size());
    for (size_t i = 0; i < c.components.size(); ++i) {
        const Component& component = c.components[i];
        opj_image_cmptparm_t& p = parameters[i];
        p = opj_image_cmptparm_t{};
        p.dx = p.dy = OPJ_UINT32(component.step);
        // Rounded up, so a partly covered last column still gets a sample: width 4 at step 2 gives
        // 2, width 5 would give 3.
        p.w = OPJ_UINT32((c.width + component.step - 1) / component.step);
        p.h = OPJ_UINT32((c.height + component.step - 1) / component.step);
        p.prec = OPJ_UINT32(component.precision);
        p.sgnd = component.isSigned ? 1 : 0;
    }
    opj_image_t* image = opj_image_create(OPJ_UINT32(parameters.size()), parameters.data(), c.colorSpace);
    if (image == nullptr)
        return nullptr;
    // The component sizes do not set the image area. These give its far corner, with the origin
    // left at zero.
    image->x1 = OPJ_UINT32(c.width);
    image->y1 = OPJ_UINT32(c.height);
    for (size_t i = 0; i < c.components.size(); ++i) {
        const Component& component = c.components[i];
        // The length of the vector alone bounds this copy, so a case must not list more samples
        // than the p.w x p.h that were allocated.
        std::copy(component.samples.begin(), component.samples.end(), image->comps[i].data);
        image->comps[i].alpha = component.isAlpha ? 1 : 0;
    }
    return image;
}

bool SameSizeComponents(const Jp2Case& c)
{
    for (const Component& component : c.components) {
        if (component.step != 1)
            return false;
    }
    return true;
}

bool WriteJpeg2000(const std::string& path, const Jp2Case& c)
{
    opj_image_t* image = MakeImage(c);
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    // One resolution level means no wavelet decomposition; the encoder's default of several levels
    // is meant for images far larger than 2 x 2.
    parameters.numresolution = 1;
    // The colour transform combines the first three components sample by sample, so it needs them
    // on one grid. Grey and subsampled cases go without it.
    parameters.tcp_mct = c.components.size() >= 3 && SameSizeComponents(c) ? 1 : 0;
    opj_codec_t* codec = opj_create_compress(c.format);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    // The chain stops at the first failure, and the cleanup below runs either way, as the destroy
    // calls accept null. Destroying the stream closes the file, which must happen before the test
    // loads it.
    const bool written = image != nullptr && codec != nullptr && stream != nullptr
        && opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream)
        && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return written;
}

const Component kRed = {{10, 20, 30, 40}};
const Component kGreen = {{50, 60, 70, 80}};
const Component kBlue = {{90, 100, 110, 120}};
const Component kOpacity = {{0, 128, 255, 7}, 8, false, 1, true};
const Component kGrey = {{0, 64, 200, 255}};
// The first pixel has red 10, green 50 and blue 90, which are 0A, 32 and 5A behind an alpha of FF.
const std::vector<uint32_t> kOpaqueRgb = {0xFF0A325A, 0xFF143C64, 0xFF1E466E, 0xFF285078};
// Opacity goes into the top byte and leaves the colours alone: the first pixel keeps 0A325A
// although its alpha is 0.
const std::vector<uint32_t> kRgba = {0x000A325A, 0x80143C64, 0xFF1E466E, 0x07285078};
const std::vector<uint32_t> kOpaqueGrey = {0xFF000000, 0xFF404040, 0xFFC8C8C8, 0xFFFFFFFF};

// A bare codestream cannot mark a channel as opacity, so j2k_rgba expects the fourth component to
// count as alpha by its position. A 4-bit 15 becomes F0, not FF, and a 12-bit 0xABC becomes AB.
// Signed samples are raised by 128, so -1 becomes 7F. In j2k_subsampled a green sample covers 2 x
// 2 pixels: 100 gives 64 in the two left columns of both rows, 200 gives C8 in the two right ones.
const Jp2Case kCases[] = {
    {"j2k_rgb", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2, {kRed, kGreen, kBlue}, kOpaqueRgb, false},
    {"jp2_rgb", OPJ_CODEC_JP2, OPJ_CLRSPC_SRGB, 2, 2, {kRed, kGreen, kBlue}, kOpaqueRgb, false},
    {"jp2_rgba", OPJ_CODEC_JP2, OPJ_CLRSPC_SRGB, 2, 2, {kRed, kGreen, kBlue, kOpacity}, kRgba, true},
    {"j2k_rgba", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2, {kRed, kGreen, kBlue, kOpacity}, kRgba, true},
    {"j2k_grey", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2, {kGrey}, kOpaqueGrey, false},
    {"jp2_grey", OPJ_CODEC_JP2, OPJ_CLRSPC_GRAY, 2, 2, {kGrey}, kOpaqueGrey, false},
    {"jp2_grey_alpha", OPJ_CODEC_JP2, OPJ_CLRSPC_GRAY, 2, 2, {kGrey, {{255, 0, 128, 1}, 8, false, 1, true}},
        {0xFF000000, 0x00404040, 0x80C8C8C8, 0x01FFFFFF}, true},
    // Narrow samples are shifted up, wide ones keep their top 8 bits.
    {"j2k_grey4", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2, {{{0, 1, 8, 15}, 4}},
        {0xFF000000, 0xFF101010, 0xFF808080, 0xFFF0F0F0}, false},
    {"j2k_rgb12", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2,
        {{{0x000, 0x123, 0xABC, 0xFFF}, 12}, {{0x0FF, 0x100, 0x800, 0xF0F}, 12},
            {{0x010, 0x020, 0x030, 0x040}, 12}},
        {0xFF000F01, 0xFF121002, 0xFFAB8003, 0xFFFFF004}, false},
    {"j2k_grey_signed", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 2, 2, {{{-128, -1, 0, 127}, 8, true}},
        {0xFF000000, 0xFF7F7F7F, 0xFF808080, 0xFFFFFFFF}, false},
    // Half-size green and blue are stretched over the image.
    {"j2k_subsampled", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 4, 2,
        {{{1, 2, 3, 4, 5, 6, 7, 8}}, {{100, 200}, 8, false, 2}, {{30, 60}, 8, false, 2}},
        {0xFF01641E, 0xFF02641E, 0xFF03C83C, 0xFF04C83C, 0xFF05641E, 0xFF06641E, 0xFF07C83C, 0xFF08C83C},
        false},
};

// A load's result, with the decoded record's fields at hand.
struct Jp2Image {
    bool ok = false;
    TDecodedImage decoded;
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;

    // Takes the engine's name of the file, not the native path. The other fields describe a
    // picture only when ok is true.
    explicit Jp2Image(const std::string& path)
    {
        ok = LoadJp2Image(path.c_str(), decoded);
        pixels = decoded.GetPixels();
        width = decoded.GetWidth();
        height = decoded.GetHeight();
        hasAlpha = decoded.HasAlpha();
    }
};

class Jp2CodecTest : public CodecTest {};

class Jp2FormatTest : public CodecTest, public ::testing::WithParamInterface<Jp2Case> {};

} // namespace

TEST_P(Jp2FormatTest, LoadsComponentsAsBgra)
{
    const Jp2Case& c = GetParam();
    // Bare codestreams get the .jp2 name too, so loading must not depend on the extension.
    ASSERT_TRUE(WriteJpeg2000(Native("image.jp2"), c));

    Jp2Image image(Virtual("image.jp2"));
    ASSERT_TRUE(image.ok);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(image.hasAlpha, c.expectedAlpha);
    for (int i = 0; i < c.width * c.height; ++i)
        EXPECT_EQ(PixelAt(image.pixels, i), c.expected[size_t(i)]) << std::hex << "pixel " << i;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Components, Jp2FormatTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Jp2Case>& info) { return std::string(info.param.name); });

TEST_F(Jp2CodecTest, BrokenFilesFailAndHandNothingOut)
{
    Jp2Case noise = {"noise", OPJ_CODEC_J2K, OPJ_CLRSPC_UNSPECIFIED, 64, 64, {{}, {}, {}}, {}, false};
    // Noise hardly compresses, so half of the file is still missing much of the image data.
    VeltTest::NoiseBytes bytes(5);
    for (Component& component : noise.components) {
        for (int i = 0; i < 64 * 64; ++i)
            component.samples.push_back(bytes.Next());
    }
    ASSERT_TRUE(WriteJpeg2000(Native("good.j2k"), noise));
    noise.format = OPJ_CODEC_JP2;
    noise.colorSpace = OPJ_CLRSPC_SRGB;
    ASSERT_TRUE(WriteJpeg2000(Native("good.jp2"), noise));
    // The whole files must load, or the failures of their damaged copies would prove nothing.
    ASSERT_TRUE(Jp2Image(Virtual("good.j2k")).ok);
    ASSERT_TRUE(Jp2Image(Virtual("good.jp2")).ok);

    WriteTruncated("good.j2k", "half.j2k", ReadBytes("good.j2k").size() / 2);
    WriteTruncated("good.jp2", "half.jp2", ReadBytes("good.jp2").size() / 2);
    // Twelve bytes are exactly the signature box that opens a JP2 file.
    WriteTruncated("good.jp2", "signature-only.jp2", 12);
    WriteTruncated("good.j2k", "start-only.j2k", 4);
    std::vector<uint8_t> junk = ReadBytes("good.jp2");
    junk.resize(200);
    // The signature box is kept, so the file still begins as a JP2 and goes wrong only after it.
    std::fill(junk.begin() + 12, junk.end(), uint8_t(0xA5));
    WriteBytes("junk.jp2", junk);
    WriteBytes("not-jp2.jp2", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0});
    WriteBytes("empty.jp2", {});

    // A failed load leaves the record with the picture it held.
    TDecodedImage image;
    ASSERT_TRUE(LoadJp2Image(Virtual("good.jp2").c_str(), image));
    const uint8_t* held = image.GetPixels();
    // No file is written for missing.jp2; it covers a name that cannot be opened.
    for (const char* name : {"half.j2k", "half.jp2", "signature-only.jp2", "start-only.j2k", "junk.jp2",
             "not-jp2.jp2", "empty.jp2", "missing.jp2"}) {
        EXPECT_FALSE(LoadJp2Image(Virtual(name).c_str(), image)) << name;
        // The one record goes through all the failures, so each must leave the same pixel buffer
        // in place.
        EXPECT_EQ(image.GetPixels(), held) << name;
    }
}
