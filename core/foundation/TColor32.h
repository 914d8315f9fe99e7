#pragma once

#include <cstdint>

namespace Velt {

class TColor;

// Colour packed in one 32-bit word 0xAARRGGBB (alpha in the top byte, blue in the lowest):
// the layout of Direct3D vertex, clear and render-state colours and of engine pixels.
class TColor32 {
public:
    constexpr TColor32() = default;
    constexpr TColor32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : m_value((uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue)
    {}
    // Each channel times 255, truncated toward zero (0.5 gives 127).
    TColor32(const TColor& color);

    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t packed) { m_value = packed; }

    uint8_t GetAlpha() const { return GetByte(kAlphaShift); }
    uint8_t GetRed() const { return GetByte(kRedShift); }
    uint8_t GetGreen() const { return GetByte(kGreenShift); }
    uint8_t GetBlue() const { return GetByte(kBlueShift); }

    void SetAlpha(uint8_t alpha) { SetByte(kAlphaShift, alpha); }
    void SetRed(uint8_t red) { SetByte(kRedShift, red); }
    void SetGreen(uint8_t green) { SetByte(kGreenShift, green); }
    void SetBlue(uint8_t blue) { SetByte(kBlueShift, blue); }

private:
    static constexpr int kAlphaShift = 24;
    static constexpr int kRedShift = 16;
    static constexpr int kGreenShift = 8;
    static constexpr int kBlueShift = 0;

    uint8_t GetByte(int shift) const { return uint8_t(m_value >> shift); }
    void SetByte(int shift, uint8_t byte)
    {
        m_value = (m_value & ~(uint32_t(0xFF) << shift)) | (uint32_t(byte) << shift);
    }

    uint32_t m_value = 0;
};

static_assert(sizeof(TColor32) == 4, "TColor32 is one packed 32-bit word");

} // namespace Velt
