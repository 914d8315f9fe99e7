#pragma once

#include "core/foundation/TRect.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TBasicEffect.h"
#include "core/graphics/TDeviceSurface.h"
#include "core/graphics/TDeviceTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureLinks.h"
#include "platform/framework/TSdlGlBackend.h"
#include "platform/gl/TGlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A texture whose pixels live in a device texture of the OpenGL device.
class GlTestTexture : public Velt::TTexture {
public:
    GlTestTexture(std::shared_ptr<Velt::TDeviceTexture> storage, uint32_t width, uint32_t height, bool renderTarget)
        : storage(std::move(storage)), width(width), height(height), renderTarget(renderTarget)
    {
    }

    void DrawSprite(const Velt::TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const Velt::TRect*, std::shared_ptr<Velt::TTexture>) override {}
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int) override
    {
        Velt::TLockedRect locked;
        if (storage->LockRect(0, locked, nullptr, 0) < 0) {
            return false;
        }
        pixels = static_cast<uint32_t*>(locked.bits);
        pitch = uint32_t(locked.pitch) / 4;
        return true;
    }
    void Unlock() override { storage->UnlockRect(0); }
    uint32_t GetWidth() override { return width; }
    uint32_t GetHeight() override { return height; }
    Velt::TString GetFileName() override { return Velt::TString(); }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return renderTarget; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const Velt::TString&, int) override { return false; }
    bool GetUvRect(float[4], bool&) override { return false; }

    std::shared_ptr<Velt::TDeviceTexture> storage;
    uint32_t width;
    uint32_t height;
    bool renderTarget;
};

// Links that find the device texture of a GlTestTexture.
class GlTestLinks : public Velt::TTextureLinks {
public:
    GlTestLinks() { Install(this); }
    ~GlTestLinks() override { Install(nullptr); }

    std::shared_ptr<Velt::TTexture> GetProxyParent(const Velt::TTexture&) const override { return nullptr; }
    std::shared_ptr<Velt::TTexture> GetCurrentFrame(const Velt::TTexture&) const override { return nullptr; }
    Velt::TDeviceTexture* GetDeviceTexture(const Velt::TTexture& texture) const override
    {
        auto* own = dynamic_cast<const GlTestTexture*>(&texture);
        return own != nullptr ? own->storage.get() : nullptr;
    }
    std::shared_ptr<Velt::TTexture> GetTextureNamed(const Velt::TString&) const override { return nullptr; }
};

// One window with an OpenGL context for the whole test program, a fresh OpenGL device and
// renderer for every test, a 64 x 48 back buffer. Without a display every test skips.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A texture of the given pixels (rows from the top), or a blank render target.
    std::shared_ptr<GlTestTexture> MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
    std::shared_ptr<GlTestTexture> MakeRenderTarget(uint32_t width, uint32_t height);
    // The pixels of a render target surface, rows from the top.
    std::vector<uint32_t> ReadPixels(Velt::TDeviceSurface& target);
    std::vector<uint32_t> ReadBackBuffer();
    std::vector<uint32_t> ReadRenderTarget(GlTestTexture& target);
    // Clears the whole current target to a colour.
    void ClearTarget(uint32_t color);
    // A sprite quad of the texture (null: untextured) through the 2D effect.
    void DrawQuad(const std::shared_ptr<Velt::TTexture>& texture, float left, float top, float right, float bottom,
                  const Velt::TColor& color = Velt::TColor(1, 1, 1, 1));
    Velt::TBasicEffect& Effect2d();
    // The device's lost-and-reset cycle as the platform runs it.
    void LoseAndResetDevice();

    static Velt::TSdlGlBackend* s_backend;
    std::unique_ptr<Velt::TGlRenderDevice> device;
    GlTestLinks links;
    Velt::TRenderer* renderer = nullptr;
};

// Channel c (0 blue, 1 green, 2 red, 3 alpha) of an engine pixel.
inline int Channel(uint32_t pixel, int c)
{
    return int((pixel >> (8 * c)) & 0xFF);
}

// Every channel within one step of the expected pixel.
::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance = 1);
