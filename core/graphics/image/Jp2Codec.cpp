#include "core/graphics/image/Jp2Codec.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/TDecodedImage.h"

#include <openjpeg.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace Velt {

namespace {

const OPJ_SIZE_T kStreamBufferBytes = 64 * 1024;
const int kProbeBytes = 12;
const unsigned char kJp2Signature[kProbeBytes]
    = {0x00, 0x00, 0x00, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
const unsigned char kCodeStreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51}; // SOC, then SIZ

// Byte positions in an engine pixel.
const int kBlue = 0;
const int kGreen = 1;
const int kRed = 2;
const int kAlpha = 3;

// The decoder for the file's format, read from its first bytes; the file is left at its
// start. False for anything but a JP2 file or a J2K code stream.
bool DetectCodec(TFile* file, OPJ_CODEC_FORMAT& format)
{
    unsigned char probe[kProbeBytes] = {};
    const int count = ReadFileData(file, probe, kProbeBytes);
    SeekFile(file, 0, kSeekSet);
    if (count == kProbeBytes && std::memcmp(probe, kJp2Signature, kProbeBytes) == 0) {
        format = OPJ_CODEC_JP2;
        return true;
    }
    if (count >= int(sizeof kCodeStreamStart)
        && std::memcmp(probe, kCodeStreamStart, sizeof kCodeStreamStart) == 0) {
        format = OPJ_CODEC_J2K;
        return true;
    }
    return false;
}

OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    const int read
        = ReadFileData(static_cast<TFile*>(user), buffer, int(std::min<OPJ_SIZE_T>(count, INT_MAX)));
    return read > 0 ? OPJ_SIZE_T(read) : OPJ_SIZE_T(-1);
}

// Skips are relative moves, seeks absolute ones: the engine's origins 0 and 1.
OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* user)
{
    TFile* file = static_cast<TFile*>(user);
    const long before = TellFile(file);
    SeekFile(file, long(count), kSeekCurrent);
    const long after = TellFile(file);
    return before < 0 || after < 0 ? OPJ_OFF_T(-1) : OPJ_OFF_T(after - before);
}

OPJ_BOOL SeekStream(OPJ_OFF_T position, void* user)
{
    TFile* file = static_cast<TFile*>(user);
    SeekFile(file, long(position), kSeekSet);
    return TellFile(file) == long(position) ? OPJ_TRUE : OPJ_FALSE;
}

void IgnoreMessage(const char*, void*)
{}

opj_stream_t* CreateStream(TFile* file)
{
    opj_stream_t* stream = opj_stream_create(kStreamBufferBytes, OPJ_TRUE);
    if (stream == nullptr)
        return nullptr;
    opj_stream_set_user_data(stream, file, nullptr);
    opj_stream_set_user_data_length(stream, OPJ_UINT64(std::max(file->GetSize(), 0L)));
    opj_stream_set_read_function(stream, ReadStream);
    opj_stream_set_skip_function(stream, SkipStream);
    opj_stream_set_seek_function(stream, SeekStream);
    return stream;
}

opj_codec_t* CreateDecoder(OPJ_CODEC_FORMAT format)
{
    opj_codec_t* codec = opj_create_decompress(format);
    if (codec == nullptr)
        return nullptr;
    opj_set_info_handler(codec, IgnoreMessage, nullptr);
    opj_set_warning_handler(codec, IgnoreMessage, nullptr);
    opj_set_error_handler(codec, IgnoreMessage, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec, &parameters) || !opj_decoder_set_strict_mode(codec, OPJ_TRUE)) {
        opj_destroy_codec(codec);
        return nullptr;
    }
    return codec;
}

// Every component is decoded in full as 32-bit samples, so their total is bounded like a
// pixel buffer's size before the decoder allocates anything.
bool IsDecodeSizeAllowed(const opj_image_t& image, int64_t width, int64_t height)
{
    return image.numcomps > 0 && TDecodedImage::IsSizeAllowed(width, height)
        && int64_t(image.numcomps) * width * height <= TDecodedImage::kMaxPixels;
}

bool IsGreyImage(const opj_image_t& image)
{
    if (image.color_space == OPJ_CLRSPC_GRAY)
        return true;
    // A bare code stream names no colour space: fewer than three components are grey.
    if (image.color_space == OPJ_CLRSPC_UNSPECIFIED || image.color_space == OPJ_CLRSPC_UNKNOWN)
        return image.numcomps < 3;
    return false;
}

// A decoded component, or null when the image has no readable component of that index.
const opj_image_comp_t* ComponentAt(const opj_image_t& image, OPJ_UINT32 index)
{
    if (index >= image.numcomps)
        return nullptr;
    const opj_image_comp_t& component = image.comps[index];
    if (component.data == nullptr || component.w == 0 || component.h == 0 || component.prec == 0
        || component.prec > 31)
        return nullptr;
    return &component;
}

uint8_t ScaleSample(int64_t value, const opj_image_comp_t& component)
{
    const int precision = int(component.prec);
    if (component.sgnd)
        value += int64_t(1) << (precision - 1);
    value = std::clamp<int64_t>(value, 0, (int64_t(1) << precision) - 1);
    return uint8_t(precision <= 8 ? value << (8 - precision) : value >> (precision - 8));
}

// Writes one byte of every pixel from a component. A component smaller than the image
// (subsampled) is stretched over it.
void CopyComponent(const opj_image_comp_t& component, uint8_t* pixels, int width, int height, int byteIndex)
{
    for (int y = 0; y < height; ++y) {
        const int64_t sourceRow = std::min<int64_t>(int64_t(y) * component.h / height, component.h - 1);
        const OPJ_INT32* samples = component.data + sourceRow * component.w;
        uint8_t* pixel = pixels + size_t(y) * size_t(width) * 4 + byteIndex;
        for (int x = 0; x < width; ++x, pixel += 4) {
            const int64_t sourceColumn = std::min<int64_t>(int64_t(x) * component.w / width, component.w - 1);
            *pixel = ScaleSample(samples[sourceColumn], component);
        }
    }
}

void FillByte(uint8_t* pixels, int width, int height, int byteIndex, uint8_t value)
{
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        pixels[i * 4 + byteIndex] = value;
}

// One byte from a component, or a fill value when there is none. True when copied.
bool CopyOrFill(
    const opj_image_comp_t* component, uint8_t* pixels, int width, int height, int byteIndex, uint8_t fill)
{
    if (component == nullptr) {
        FillByte(pixels, width, height, byteIndex, fill);
        return false;
    }
    CopyComponent(*component, pixels, width, height, byteIndex);
    return true;
}

bool ConvertColourImage(const opj_image_t& image, uint8_t* pixels, int width, int height)
{
    CopyOrFill(ComponentAt(image, 2), pixels, width, height, kBlue, 0);
    CopyOrFill(ComponentAt(image, 1), pixels, width, height, kGreen, 0);
    CopyOrFill(ComponentAt(image, 0), pixels, width, height, kRed, 0);
    return CopyOrFill(ComponentAt(image, 3), pixels, width, height, kAlpha, 255);
}

// Without a readable grey component the buffer stays all zero.
bool ConvertGreyImage(const opj_image_t& image, uint8_t* pixels, int width, int height)
{
    const opj_image_comp_t* grey = ComponentAt(image, 0);
    if (grey == nullptr)
        return false;
    for (int byteIndex : {kBlue, kGreen, kRed})
        CopyComponent(*grey, pixels, width, height, byteIndex);
    return CopyOrFill(ComponentAt(image, 1), pixels, width, height, kAlpha, 255);
}

// The state of one load, freed by the caller whatever happens. outOfMemory tells a load that
// failed for want of memory from one whose file is at fault.
struct Jp2Reader {
    TFile* file = nullptr;
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;
    TDecodedImage decoded;
    bool outOfMemory = false;
};

bool DecodeJp2(Jp2Reader& reader)
{
    OPJ_CODEC_FORMAT format;
    if (!DetectCodec(reader.file, format))
        return false;
    reader.stream = CreateStream(reader.file);
    reader.codec = CreateDecoder(format);
    if (reader.stream == nullptr || reader.codec == nullptr)
        return false;
    if (!opj_read_header(reader.stream, reader.codec, &reader.image))
        return false;

    const opj_image_t& image = *reader.image;
    const int64_t width = int64_t(image.x1) - int64_t(image.x0);
    const int64_t height = int64_t(image.y1) - int64_t(image.y0);
    if (!IsDecodeSizeAllowed(image, width, height))
        return false;
    if (!opj_decode(reader.codec, reader.stream, reader.image)
        || !opj_end_decompress(reader.codec, reader.stream))
        return false;

    TDecodedImage& decoded = reader.decoded;
    if (!decoded.Allocate(int(width), int(height), TImagePixelFormat::kBgrx)) {
        reader.outOfMemory = true;
        return false;
    }
    const bool hasAlpha = IsGreyImage(image)
        ? ConvertGreyImage(image, decoded.GetPixels(), decoded.GetWidth(), decoded.GetHeight())
        : ConvertColourImage(image, decoded.GetPixels(), decoded.GetWidth(), decoded.GetHeight());
    decoded.SetFormat(hasAlpha ? TImagePixelFormat::kBgra : TImagePixelFormat::kBgrx);
    return true;
}

} // namespace

bool LoadJp2Image(const char* path, TDecodedImage& image)
{
    Jp2Reader reader;
    reader.file = OpenFile(path, kFileRead);
    if (reader.file == nullptr)
        return false;
    const bool loaded = DecodeJp2(reader);
    opj_image_destroy(reader.image);
    opj_destroy_codec(reader.codec);
    opj_stream_destroy(reader.stream);
    CloseFile(reader.file);
    if (!loaded && reader.outOfMemory)
        throw std::bad_alloc();
    if (!loaded)
        return false;
    image = std::move(reader.decoded);
    return true;
}

} // namespace Velt
