#pragma once

// Shared body of the image-loader fuzz targets: any bytes as an image file, read through a
// registered memory file. The load either fails or hands out a buffer of width x height
// pixels, whose first and last bytes are read.
#include "testing/ScopedMemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace VeltFuzz {

inline volatile std::uint8_t touched;

template <typename Load, typename Release>
int FuzzImageLoader(const char* name, const std::uint8_t* data, std::size_t size, Load load, Release release)
{
    if (size > 1 << 24)
        return 0;
    const VeltTest::ScopedMemoryFile file(name, data, size);

    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    if (load(name, pixels, width, height)) {
        if (pixels == nullptr || width <= 0 || height <= 0)
            std::abort();
        touched = pixels[0];
        touched = pixels[std::size_t(width) * std::size_t(height) * 4 - 1];
        release(pixels);
    }
    return 0;
}

} // namespace VeltFuzz
