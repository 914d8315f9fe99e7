// Any bytes as a JPEG-2000 file (JP2 or code stream).
#include "ImageLoaderFuzz.h"

#include "core/graphics/image/Jp2Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return VeltFuzz::FuzzImageLoader("fuzz/image.jp2", data, size, Velt::LoadJp2Image);
}
