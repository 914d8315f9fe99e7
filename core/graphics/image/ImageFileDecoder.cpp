#include "core/graphics/image/ImageFileDecoder.h"

#include "core/graphics/image/Jp2Codec.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"

namespace Velt {

bool DecodeImageFile(TImageFileFormat format, const char* path, TDecodedImage& image)
{
    switch (format) {
    case TImageFileFormat::kPng:
        return LoadPngImage(path, image);
    case TImageFileFormat::kJpeg:
        return LoadJpegImage(path, image);
    case TImageFileFormat::kJp2:
        return LoadJp2Image(path, image);
    }
    return false;
}

} // namespace Velt
