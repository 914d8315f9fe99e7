// Any bytes as a PNG file.
#include "ImageLoaderFuzz.h"

#include "core/graphics/image/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return VeltFuzz::FuzzImageLoader("fuzz/image.png", data, size, Velt::LoadPngImage);
}
