#pragma once

#include "core/foundation/TRect.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/device/TDeviceSurface.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "platform/framework/TDeviceSettings.h"
#include "platform/framework/TSdlGlBackend.h"
#include "platform/gl/TGlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One window with an OpenGL context for the whole test program, a fresh OpenGL device and
// renderer for every test, a 64 x 48 back buffer. Without a display every test skips.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A surface texture of the given pixels (rows from the top), or a blank render target.
    std::shared_ptr<Velt::TTexture> MakeTexture(
        uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
    std::shared_ptr<Velt::TTexture> MakeRenderTarget(uint32_t width, uint32_t height);
    // The pixels of a render target surface, rows from the top.
    std::vector<uint32_t> ReadPixels(Velt::TDeviceSurface& target);
    std::vector<uint32_t> ReadBackBuffer();
    std::vector<uint32_t> ReadRenderTarget(Velt::TTexture& target);
    // Clears the whole current target to a colour.
    void ClearTarget(uint32_t color);
    // A sprite quad of the texture (null: untextured) through the 2D effect.
    void DrawQuad(const std::shared_ptr<Velt::TTexture>& texture, float left, float top, float right,
        float bottom, const Velt::TColor& color = Velt::TColor(1, 1, 1, 1));
    Velt::TBasicEffect& Effect2d();
    // The device's lost-and-reset cycle as the platform runs it.
    void LoseAndResetDevice();
    // One temporary folder for the whole program, removed at its end: the folder for the
    // engine's "user:" prefix (the file layer remembers resolved names, so the prefix
    // keeps one folder).
    static const std::string& UserFolder();

    static Velt::TSdlGlBackend* s_backend;
    // What the backend reported when it made its device.
    static Velt::TDeviceFeatures s_features;
    std::unique_ptr<Velt::TGlRenderDevice> device;
    Velt::TRenderer* renderer = nullptr;
};

// Opaque engine pixels that several tests draw with and expect.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kDarkGrey = 0xFF404040;
// The pale blue behind the models.
constexpr uint32_t kModelBackground = 0xFFE8F0F8u;

// Channel c (0 blue, 1 green, 2 red, 3 alpha) of an engine pixel.
inline int Channel(uint32_t pixel, int c)
{
    return int((pixel >> (8 * c)) & 0xFF);
}

// Every channel within one step of the expected pixel.
::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance = 1);
