#pragma once

// Shared body of the image-loader fuzz targets: any bytes as an image file, read through a
// registered memory file. The load either fails and leaves the record empty, or fills it
// with width x height pixels, whose first and last bytes are read.
#include "core/graphics/image/TDecodedImage.h"
#include "testing/ScopedMemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace VeltFuzz {

inline volatile std::uint8_t touched;

template <typename Load>
int FuzzImageLoader(const char* name, const std::uint8_t* data, std::size_t size, Load load)
{
    if (size > 1 << 24)
        return 0;
    const VeltTest::ScopedMemoryFile file(name, data, size);

    Velt::TDecodedImage image;
    if (load(name, image)) {
        if (image.IsEmpty() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
            std::abort();
        touched = image.GetPixels()[0];
        touched = image.GetPixels()[std::size_t(image.GetWidth()) * std::size_t(image.GetHeight()) * 4 - 1];
    } else if (!image.IsEmpty()) {
        std::abort();
    }
    return 0;
}

} // namespace VeltFuzz
