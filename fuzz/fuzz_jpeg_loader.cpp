// Any bytes as a JPEG file, read through a registered memory file: the load either fails
// or hands out a buffer of width x height pixels, all with alpha 255.
#include "core/graphics/image/JpegCodec.h"
#include "testing/ScopedMemoryFile.h"

#include <cstdint>
#include <cstdlib>

using namespace Velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    const VeltTest::ScopedMemoryFile file("fuzz/image.jpg", data, size);

    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    if (LoadJpegImage("fuzz/image.jpg", pixels, width, height)) {
        if (pixels == nullptr || width <= 0 || height <= 0)
            std::abort();
        for (size_t i = 3; i < size_t(width) * size_t(height) * 4; i += 4) {
            if (pixels[i] != 255)
                std::abort();
        }
        ReleaseJpegImage(pixels);
    }
    return 0;
}
