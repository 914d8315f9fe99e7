/*
 * Stands in for a device texture with one zero-filled vector of 32-bit pixels: Lock hands out the
 * vector's own storage, so writes land at once and Unlock has nothing to send, while drawing,
 * copying, clearing and saving do nothing.
 */
#pragma once

#include "core/graphics/TTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

// A texture of plain pixels that the vector rasteriser can lock and write into, so that
// text targets draw without a device.
class MemoryTexture : public Velt::TTexture {
public:
    MemoryTexture(uint32_t width, uint32_t height)
        : m_width(width), m_height(height), m_pixels(width * height)
    {
        SetLoadState(kLoaded);
    }

    void DrawSprite(const Velt::TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const Velt::TRect*, std::shared_ptr<Velt::TTexture>) override {}
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int) override
    {
        // The pointer stays good as long as the texture lives, since the vector is not resized
        // after construction. The pitch counts pixels, not bytes: pixel (x, y) is at pixels[y *
        // pitch + x].
        pixels = m_pixels.data();
        pitch = m_width;
        return true;
    }
    void Unlock() override {}
    uint32_t GetWidth() override { return m_width; }
    uint32_t GetHeight() override { return m_height; }
    Velt::TString GetFileName() override { return "memory"; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const Velt::TString&, float) override { return false; }
    bool GetUvRect(float*, bool&) override { return false; }

private:
    uint32_t m_width;
    uint32_t m_height;
    std::vector<uint32_t> m_pixels;
};
