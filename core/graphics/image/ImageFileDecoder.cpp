/*
 * Picks the codec for a format and turns its outcome into a bool, keeping two kinds of failure
 * apart: a file that cannot be decoded is logged, while a memory shortage is reported as a fatal
 * problem.
 */
#include "core/graphics/image/ImageFileDecoder.h"

#include "core/foundation/Log.h"
#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TString.h"
#include "core/graphics/image/Jp2Codec.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"

#include <new>

namespace Velt {

namespace {

bool DecodeWithCodec(TImageFileFormat format, const char* path, TDecodedImage& image)
{
    switch (format) {
    case TImageFileFormat::kPng:
        return LoadPngImage(path, image);
    case TImageFileFormat::kJpeg:
        return LoadJpegImage(path, image);
    case TImageFileFormat::kJp2:
        return LoadJp2Image(path, image);
    }
    // Reached only by a value outside the enumerators; it counts as a failed decode, and the
    // warning then calls the format "image".
    return false;
}

const char* FormatName(TImageFileFormat format)
{
    switch (format) {
    case TImageFileFormat::kPng:
        return "PNG";
    case TImageFileFormat::kJpeg:
        return "JPEG";
    case TImageFileFormat::kJp2:
        return "JPEG-2000";
    }
    return "image";
}

} // namespace

bool DecodeImageFile(TImageFileFormat format, const char* path, TDecodedImage& image)
{
    // LoadJp2Image, for one, throws bad_alloc when its pixel buffer cannot be allocated, after
    // freeing its decoder state.
    try {
        if (DecodeWithCodec(format, path, image)) {
            return true;
        }
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("decode %s", path);
        return false;
    }
    LogMessage(TString::Format(
        "Warning: picture %s cannot be decoded as %s; it is not shown", path, FormatName(format)));
    return false;
}

} // namespace Velt
