/*
 * Translates pixels between 32-bit 0xAARRGGBB values and the packed layouts of locked surfaces. A
 * format is looked up as a bit size and four channel masks, and each mask is measured into a shift
 * and a width that then serve the whole picture. Writing goes through a writer object that
 * converts, stores and adds the border; reading loads a packed value and widens its fields again.
 * Both directions work on memory the caller has already locked, and neither locks nor unlocks it.
 */
#include "core/graphics/device/PixelFormats.h"

#include "core/foundation/Log.h"
#include "core/foundation/TString.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Velt {

namespace {

// A channel's place in a pixel format, measured once for a whole picture.
struct TField {
    uint32_t mask = 0;
    uint32_t shift = 0; // lowest set bit of the mask
    uint32_t width = 0; // number of set bits

    // An 8-bit channel as the top bits of the field.
    uint32_t Place(uint32_t channel) const
    {
        if (width == 0) {
            return 0;
        }
        // A 5-bit field keeps the top five bits, so 255 becomes 31; a 10-bit field gets two zero
        // bits below, so 255 becomes 1020, not 1023.
        const uint32_t value = width <= 8 ? channel >> (8 - width) : channel << (width - 8);
        return (value << shift) & mask;
    }

    // The field as an 8-bit channel whose top bit is the field's top bit.
    uint32_t Take(uint32_t pixel) const
    {
        if (width == 0) {
            return 0;
        }
        // Distance from the field's top bit to bit 7; it is negative for a field that ends below
        // bit 7. Red of R5G6B5 (shift 11, width 5) moves down by 8, blue (shift 0, width 5) moves
        // up by 3. Low bits are not filled in, so a full 5-bit field reads back as 248.
        const int down = int(shift + width) - 8;
        const uint32_t value = pixel & mask;
        return (down >= 0 ? value >> down : value << -down) & 0xFFu;
    }
};

TField FieldOf(uint32_t mask)
{
    TField field;
    field.mask = mask;
    // Without this return the first loop below would never end, as a zero mask has no set bit to
    // stop at.
    if (mask == 0) {
        return field;
    }
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++field.shift;
    }
    // Counts one unbroken run of bits, so a mask must have no gaps. 0x7E0 gives shift 5 and width
    // 6.
    while ((mask & 1u) != 0) {
        mask >>= 1;
        ++field.width;
    }
    return field;
}

// The sizes that Store and Load can address, with 32 taking their default branch. Size 0, the
// answer for a format without masks, fails here.
bool IsConvertibleSize(uint32_t bits)
{
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

class TPixelWriter {
public:
    TPixelWriter(const TPixelFormatInfo& info, bool alpha)
        : m_info(info),
          m_alpha(alpha),
          m_red(FieldOf(info.redMask)),
          m_green(FieldOf(info.greenMask)),
          m_blue(FieldOf(info.blueMask)),
          m_alphaField(FieldOf(info.alphaMask))
    {}

    uint32_t Convert(uint32_t pixel) const
    {
        uint32_t value = m_red.Place((pixel >> 16) & 0xFFu) | m_green.Place((pixel >> 8) & 0xFFu)
            | m_blue.Place(pixel & 0xFFu);
        // Into A1R5G5B5 only the top alpha bit survives: 0x80 sets the field and 0x7F clears it.
        // Without alpha the whole mask is set, which adds nothing for formats whose alpha mask is
        // 0.
        value |= m_alpha ? m_alphaField.Place(pixel >> 24) : m_info.alphaMask;
        return value;
    }

    void Store(uint8_t* row, uint32_t column, uint32_t value) const
    {
        switch (m_info.bits) {
        case 15:
        case 16: {
            // Copied bytewise, so the row address needs no particular alignment. The value lands
            // in the byte order of the host.
            const uint16_t narrow = uint16_t(value);
            std::memcpy(row + std::size_t(column) * 2, &narrow, sizeof narrow);
            break;
        }
        case 24: {
            uint8_t* bytes = row + std::size_t(column) * 3;
            // Lowest byte first, so with the R8G8B8 masks memory holds blue, green, red.
            bytes[0] = uint8_t(value);
            bytes[1] = uint8_t(value >> 8);
            bytes[2] = uint8_t(value >> 16);
            break;
        }
        default:
            std::memcpy(row + std::size_t(column) * 4, &value, sizeof value);
            break;
        }
    }

    // One source row, with the border texel when the surface is wider.
    void WriteRow(uint8_t* row, const uint32_t* source, uint32_t columns, uint32_t surfaceWidth) const
    {
        // Outlives the loop so that the border can repeat the last converted pixel.
        uint32_t value = 0;
        for (uint32_t column = 0; column < columns; ++column) {
            value = Convert(source[column]);
            Store(row, column, value);
        }
        // A row of 5 pixels on a surface 8 wide fills column 5 as well; columns 6 and 7 stay as
        // they were. An empty row has no pixel to repeat and writes nothing.
        if (columns > 0 && columns < surfaceWidth) {
            Store(row, columns, value);
        }
    }

private:
    TPixelFormatInfo m_info;
    bool m_alpha;
    TField m_red;
    TField m_green;
    TField m_blue;
    TField m_alphaField;
};

// Reads back what Store writes, with the same bytes per column. Narrow values are zero-extended,
// so the format's masks apply to them unchanged.
uint32_t Load(const uint8_t* row, uint32_t column, uint32_t bits)
{
    switch (bits) {
    case 15:
    case 16: {
        uint16_t narrow = 0;
        std::memcpy(&narrow, row + std::size_t(column) * 2, sizeof narrow);
        return narrow;
    }
    case 24: {
        const uint8_t* bytes = row + std::size_t(column) * 3;
        return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16;
    }
    default: {
        uint32_t value = 0;
        std::memcpy(&value, row + std::size_t(column) * 4, sizeof value);
        return value;
    }
    }
}

} // namespace

TPixelFormatInfo GetPixelFormatInfo(TDeviceFormat format)
{
    switch (format) {
    case TDeviceFormat::kR8G8B8:
        return {24, 0xFF0000, 0xFF00, 0xFF, 0};
    case TDeviceFormat::kA8R8G8B8:
        return {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    case TDeviceFormat::kX8R8G8B8:
        return {32, 0xFF0000, 0xFF00, 0xFF, 0};
    case TDeviceFormat::kR5G6B5:
        return {16, 0xF800, 0x7E0, 0x1F, 0};
    case TDeviceFormat::kX1R5G5B5:
        return {16, 0x7C00, 0x3E0, 0x1F, 0};
    case TDeviceFormat::kA1R5G5B5:
        return {16, 0x7C00, 0x3E0, 0x1F, 0x8000};
    case TDeviceFormat::kA4R4G4B4:
        return {16, 0xF00, 0xF0, 0xF, 0xF000};
    case TDeviceFormat::kX4R4G4B4:
        return {16, 0xF00, 0xF0, 0xF, 0};
    case TDeviceFormat::kA2B10G10R10:
        // Red sits in the low bits here and in the other B-before-R formats, so their red and blue
        // masks trade places.
        return {32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000};
    case TDeviceFormat::kA8B8G8R8:
        return {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
    case TDeviceFormat::kX8B8G8R8:
        return {32, 0xFF, 0xFF00, 0xFF0000, 0};
    case TDeviceFormat::kA2R10G10B10:
        return {32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000};
    default:
        return {};
    }
}

bool ConvertPixels(const TLockedRect& locked, const TSurfaceDesc& desc, uint32_t width, uint32_t height,
    bool alpha, const uint32_t* pixels)
{
    const TPixelFormatInfo info = GetPixelFormatInfo(desc.format);
    if (!IsConvertibleSize(info.bits) || pixels == nullptr || locked.bits == nullptr) {
        return true;
    }
    const TPixelWriter writer(info, alpha);
    const uint32_t columns = std::min(width, desc.width);
    const uint32_t rows = std::min(height, desc.height);
    uint8_t* const base = static_cast<uint8_t*>(locked.bits);
    for (uint32_t row = 0; row < rows; ++row) {
        // The target advances by the pitch in bytes, the source by the full picture width even
        // when columns is smaller: a picture 100 wide cut to 64 still starts its second row at
        // pixel 100. The signed cast keeps a negative pitch negative.
        writer.WriteRow(base + std::ptrdiff_t(row) * locked.pitch, pixels + std::size_t(row) * width, columns,
            desc.width);
    }
    // Converts the last row once more, including its right border, so the corner texel is filled
    // too. Testing rows first keeps rows - 1 from wrapping below zero.
    if (rows > 0 && rows < desc.height) {
        writer.WriteRow(base + std::ptrdiff_t(rows) * locked.pitch, pixels + std::size_t(rows - 1) * width,
            columns, desc.width);
    }
    return true;
}

bool ExtractSurface(const TSurfaceDesc& desc, uint32_t width, uint32_t height, bool alpha, uint32_t* pixels,
    const TLockedRect& locked)
{
    const TPixelFormatInfo info = GetPixelFormatInfo(desc.format);
    // Tested apart from the size check below so that an unknown format gets its log line; a null
    // pointer fails there silently. Either way the pixels are left untouched.
    if (info.bits == 0) {
        LogMessage(TString::Format("ExtractSurface Encountered unknown format: %d", int(desc.format)));
        return false;
    }
    if (!IsConvertibleSize(info.bits) || pixels == nullptr || locked.bits == nullptr) {
        return false;
    }
    const bool opaque = !alpha || info.bits == 24;
    const TField red = FieldOf(info.redMask);
    const TField green = FieldOf(info.greenMask);
    const TField blue = FieldOf(info.blueMask);
    const TField alphaField = FieldOf(info.alphaMask);
    // Target pixels beyond the surface's width or height are not written and keep their old
    // contents.
    const uint32_t columns = std::min(width, desc.width);
    const uint32_t rows = std::min(height, desc.height);
    const uint8_t* const base = static_cast<const uint8_t*>(locked.bits);
    for (uint32_t row = 0; row < rows; ++row) {
        const uint8_t* source = base + std::ptrdiff_t(row) * locked.pitch;
        uint32_t* target = pixels + std::size_t(row) * width;
        for (uint32_t column = 0; column < columns; ++column) {
            const uint32_t value = Load(source, column, info.bits);
            const uint32_t a = opaque ? 0xFFu : alphaField.Take(value);
            target[column] = a << 24 | red.Take(value) << 16 | green.Take(value) << 8 | blue.Take(value);
        }
    }
    return true;
}

} // namespace Velt
