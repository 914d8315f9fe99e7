// Any bytes as a JPEG file, read through a registered memory file: the load either fails
// or hands out a picture of width x height pixels, all with alpha 255.
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/ScopedMemoryFile.h"

#include <cstdint>
#include <cstdlib>

using namespace Velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    const VeltTest::ScopedMemoryFile file("fuzz/image.jpg", data, size);

    TDecodedImage image;
    if (LoadJpegImage("fuzz/image.jpg", image)) {
        if (image.IsEmpty() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
            std::abort();
        const uint8_t* pixels = image.GetPixels();
        for (size_t i = 3; i < size_t(image.GetWidth()) * size_t(image.GetHeight()) * 4; i += 4) {
            if (pixels[i] != 255)
                std::abort();
        }
    }
    return 0;
}
