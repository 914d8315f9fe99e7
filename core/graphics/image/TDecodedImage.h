#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Velt {

// What the fourth byte of a decoded pixel stands for. Every codec yields the same layout;
// the format only says whether the file declared an alpha channel.
enum class TImagePixelFormat : uint8_t {
    kBgrx, // no alpha channel in the file: the fourth byte is not the picture's alpha
    kBgra, // the file's alpha (or a palette's transparency) in the fourth byte
};

// A picture decoded from an image file, owning its pixels: width x height engine pixels of
// 4 bytes (B, G, R, A in memory, a little-endian 0xAARRGGBB word), rows from the top,
// tightly packed. Every image codec fills one; the pixels are freed with the record (or by
// Release). Move-only; not shared between threads without the caller's own locking.
class TDecodedImage {
public:
    // Bounds on a decoded image. Files carry their own dimensions, and a few hundred bytes
    // can claim gigabytes of pixels; anything past these is refused before memory is asked
    // for.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;

    // True when width and height are positive and within the bounds above.
    static bool IsSizeAllowed(int64_t width, int64_t height);

    TDecodedImage() = default;
    TDecodedImage(TDecodedImage&& other) noexcept;
    TDecodedImage& operator=(TDecodedImage&& other) noexcept;
    TDecodedImage(const TDecodedImage&) = delete;
    TDecodedImage& operator=(const TDecodedImage&) = delete;
    ~TDecodedImage() = default;

    // Replaces the picture with a zero-filled one of width x height pixels. False, and the
    // record empty, when the size is not allowed or memory runs out.
    bool Allocate(int width, int height, TImagePixelFormat format);
    // The same without the zeroing: the pixels hold whatever the memory held. Only for a
    // decoder that writes every row before anyone reads the picture, or drops it.
    bool AllocateUnfilled(int width, int height, TImagePixelFormat format);
    // Frees the pixels: the record is an empty 0 x 0 picture again.
    void Release();

    bool IsEmpty() const { return m_pixels == nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    TImagePixelFormat GetFormat() const { return m_format; }
    void SetFormat(TImagePixelFormat format) { m_format = format; }
    bool HasAlpha() const { return m_format == TImagePixelFormat::kBgra; }

    // Null while empty.
    uint8_t* GetPixels() { return m_pixels.get(); }
    const uint8_t* GetPixels() const { return m_pixels.get(); }
    // The first byte of a row; row must lie inside the picture.
    uint8_t* GetRow(int row) { return m_pixels.get() + size_t(row) * GetRowBytes(); }
    const uint8_t* GetRow(int row) const { return m_pixels.get() + size_t(row) * GetRowBytes(); }
    // The pixels as 0xAARRGGBB words, the layout of a texture upload.
    const uint32_t* GetWords() const { return reinterpret_cast<const uint32_t*>(m_pixels.get()); }
    size_t GetRowBytes() const { return size_t(m_width) * 4; }

private:
    bool AllocatePixels(int width, int height, TImagePixelFormat format, bool zeroed);

    struct TFreePixels {
        void operator()(uint8_t* pixels) const;
    };

    std::unique_ptr<uint8_t, TFreePixels> m_pixels;
    int m_width = 0;
    int m_height = 0;
    TImagePixelFormat m_format = TImagePixelFormat::kBgrx;
};

} // namespace Velt
