#pragma once

namespace Velt {

class TDecodedImage;

// The image file formats the engine decodes.
enum class TImageFileFormat {
    kPng,
    kJpeg,
    kJp2,
};

// Decodes an image file of the given format through the engine's file layer into image,
// with that format's codec (PngCodec.h, JpegCodec.h, Jp2Codec.h say what each yields, logs
// and allows on which thread). On failure image keeps what it held and one "Warning:" line
// names the file and the format; a failure for want of memory is no fault of the file, and
// is reported instead as the fatal problem "not enough memory to decode <path>"
// (TFatalProblem). Any thread.
bool DecodeImageFile(TImageFileFormat format, const char* path, TDecodedImage& image);

} // namespace Velt
