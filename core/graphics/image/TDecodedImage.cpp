/*
 * Owns the pixel block of a decoded picture and keeps its size and format in step with it. Both
 * allocation calls go through AllocatePixels, which empties the record, checks the size, then
 * takes memory. Moves hand the block over and leave the source an empty 0 x 0 picture.
 */
#include "core/graphics/image/TDecodedImage.h"

#include "core/foundation/TBulkMemory.h"

#include <utility>

namespace Velt {

bool TDecodedImage::IsSizeAllowed(int64_t width, int64_t height)
{
    // The side checks run first, so the 64-bit product cannot overflow: 16384 x 4096 just meets
    // kMaxPixels, 16384 x 4097 is refused.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

TDecodedImage::TDecodedImage(TDecodedImage&& other) noexcept
    : m_pixels(std::move(other.m_pixels)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_format(std::exchange(other.m_format, TImagePixelFormat::kBgrx))
{}

TDecodedImage& TDecodedImage::operator=(TDecodedImage&& other) noexcept
{
    if (this != &other) {
        m_pixels = std::move(other.m_pixels);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_format = std::exchange(other.m_format, TImagePixelFormat::kBgrx);
    }
    return *this;
}

bool TDecodedImage::Allocate(int width, int height, TImagePixelFormat format)
{
    return AllocatePixels(width, height, format, true);
}

bool TDecodedImage::AllocateUnfilled(int width, int height, TImagePixelFormat format)
{
    return AllocatePixels(width, height, format, false);
}

bool TDecodedImage::AllocatePixels(int width, int height, TImagePixelFormat format, bool zeroed)
{
    // Freeing first means the old and new blocks never coexist, and every failure below leaves the
    // record empty.
    Release();
    if (!IsSizeAllowed(width, height))
        return false;
    const size_t pixelCount = size_t(width) * size_t(height);
    // Zeroed: large blocks come zeroed from the system without being touched here; reused
    // memory is zeroed, which a decoder that writes every byte does not need.
    m_pixels.reset(static_cast<uint8_t*>(
        zeroed ? TBulkMemory::AllocateZeroed(pixelCount, 4) : TBulkMemory::Allocate(pixelCount * 4)));
    if (m_pixels == nullptr)
        return false;
    // Set only once the block exists, so a non-zero size implies pixels.
    m_width = width;
    m_height = height;
    m_format = format;
    return true;
}

void TDecodedImage::Release()
{
    m_pixels.reset();
    m_width = 0;
    m_height = 0;
    m_format = TImagePixelFormat::kBgrx;
}

void TDecodedImage::TFreePixels::operator()(uint8_t* pixels) const
{
    // Must match the TBulkMemory calls in AllocatePixels.
    TBulkMemory::Free(pixels);
}

} // namespace Velt
