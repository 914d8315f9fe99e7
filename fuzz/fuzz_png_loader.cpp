// Any bytes as a PNG file, read through a registered memory file: the load either fails
// or hands out a buffer of width x height pixels, whose first and last bytes are read.
#include "core/foundation/FileRegistry.h"
#include "core/graphics/PngCodec.h"

#include <cstdint>
#include <cstdlib>

using namespace Velt;

namespace {
volatile uint8_t touched;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    static const uint8_t kEmpty = 0;
    RegisterMemoryFile("fuzz/image.png", size > 0 ? data : &kEmpty, int(size));

    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    if (LoadPngImage("fuzz/image.png", pixels, width, height, hasAlpha)) {
        if (pixels == nullptr || width <= 0 || height <= 0)
            std::abort();
        touched = pixels[0];
        touched = pixels[size_t(width) * size_t(height) * 4 - 1];
        ReleasePngImage(pixels);
    }
    RegisterMemoryFile("fuzz/image.png", nullptr, 0);
    return 0;
}
