#include "core/graphics/image/ImagePixels.h"

#include <cstdlib>

namespace Velt {

bool IsImageSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

uint8_t* AllocateImagePixels(int width, int height)
{
    if (!IsImageSizeAllowed(width, height))
        return nullptr;
    // calloc: large blocks come zeroed from the system without being touched here.
    return static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height), 4));
}

void FreeImagePixels(uint8_t* pixels)
{
    std::free(pixels);
}

} // namespace Velt
