/*
 * Serves a plain pixel array through the texture interface, so a test can set texels directly,
 * hand the texture to code that locks or draws it, and then read back the noted specs.
 */
#pragma once

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"

#include <cstdint>
#include <vector>

// A loaded texture over pixels in memory (packed 0xAARRGGBB, row after row) with a file
// name of the test's choice; it draws nothing and notes the draws it was asked for.
class PixelTexture : public Velt::TTexture {
public:
    // The pixels start as 0, fully transparent black. They are sized from the parameters because
    // the vector is declared before m_width and m_height and so is built before them.
    PixelTexture(int width, int height, const char* fileName)
        : pixels(std::size_t(width) * std::size_t(height)),
          m_width(width),
          m_height(height),
          m_fileName(fileName)
    {
        SetLoadState(kLoaded);
    }

    void DrawSprite(const Velt::TDrawSpec& spec) override { draws.push_back(spec); }
    void CopyTo(int32_t, int32_t, const Velt::TRect*, std::shared_ptr<Velt::TTexture>) override {}
    bool Lock(uint32_t*& out, uint32_t& pitch, int) override
    {
        // A refused lock leaves out and pitch untouched, so a caller must look at the result
        // first.
        if (!lockable) {
            return false;
        }
        out = pixels.data();
        // The pitch counts pixels, not bytes, matching the row step used in At.
        pitch = uint32_t(m_width);
        return true;
    }
    void Unlock() override {}
    uint32_t GetWidth() override { return uint32_t(m_width); }
    uint32_t GetHeight() override { return uint32_t(m_height); }
    Velt::TString GetFileName() override { return m_fileName; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const Velt::TString&, float) override { return false; }
    bool GetUvRect(float[4], bool&) override { return false; }

    uint32_t& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }

    std::vector<uint32_t> pixels;
    std::vector<Velt::TDrawSpec> draws;
    bool lockable = true;

private:
    int m_width;
    int m_height;
    Velt::TString m_fileName;
};
