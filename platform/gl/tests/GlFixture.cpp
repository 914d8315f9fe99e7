/*
 * Backs the pixel tests with a backend kept in a static that the suites share, while SetUp puts
 * the renderer singleton on a new device and TearDown takes both down again. DrawQuad goes through
 * the renderer's 2D effect, and the read helpers end in ReadPixels, which copies a surface into
 * system memory and returns its words. Helpers that return a value check with EXPECT, because
 * gtest's ASSERT macros need a function returning void.
 */
#include "GlFixture.h"

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TSurfaceTexture.h"
#include "testing/TempFolder.h"
#include "testing/graphics/RendererOnDevice.h"

#include <cstdlib>
#include <cstring>

using namespace Velt;

TSdlGlBackend* GlTest::s_backend = nullptr;
TDeviceFeatures GlTest::s_features;

void GlTest::SetUpTestSuite()
{
    // gtest calls this once for each suite built on the fixture, so later suites keep the window
    // that the first one made.
    if (s_backend != nullptr) {
        return;
    }
    // If the window or the device can't be made, s_backend stays null and the unique_ptr destroys
    // the backend; SetUp then skips.
    auto backend = std::make_unique<TSdlGlBackend>();
    if (!backend->CreateWindow("gl device tests", kWidth, kHeight)) {
        return;
    }
    TDeviceSettings settings;
    settings.backBufferWidth = kWidth;
    settings.backBufferHeight = kHeight;
    int samples = 0;
    if (!backend->CreateDevice(settings, s_features, samples)) {
        return;
    }
    s_backend = backend.release();
}

const std::string& GlTest::UserFolder()
{
    static const VeltTest::TempFolder folder;
    return folder.Path();
}

void GlTest::SetUp()
{
    if (s_backend == nullptr) {
        // The skip returns from this function only. A derived SetUp goes on running after the call
        // and has to test IsSkipped() before it touches the device or renderer.
        GTEST_SKIP() << "no display for an OpenGL context";
    }
    s_backend->BeginFrame();
    device = std::make_unique<TGlRenderDevice>();
    device->SetBackBuffer(s_backend->GetBackBufferFramebuffer(), kWidth, kHeight, 0);
    renderer = TRenderer::GetInstance();
    VeltTest::PutRendererOnDevice(*renderer, *device, kWidth, kHeight);
    ASSERT_TRUE(TDxTextureData::ChooseTextureFormats(*device));
}

void GlTest::TearDown()
{
    // The renderer is null after a skip. Otherwise it goes before the device it was put on.
    if (renderer != nullptr) {
        TRenderer::DestroyInstance();
    }
    device.reset();
}

std::shared_ptr<TTexture> GlTest::MakeTexture(
    uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    std::shared_ptr<TTexture> texture
        = TSurfaceTexture::CreateBlank(int(width), int(height), true, 0, true, false);
    EXPECT_NE(texture, nullptr);
    uint32_t* bits = nullptr;
    uint32_t pitch = 0;
    if (texture != nullptr && texture->Lock(bits, pitch, TTexture::kLockWriteAll)) {
        // The pitch counts pixels, since bits is a uint32_t pointer, and it may exceed the width,
        // so rows are copied one at a time: a width of 4 copies 16 bytes per row.
        for (uint32_t row = 0; row < height; ++row) {
            std::memcpy(bits + row * pitch, pixels.data() + row * width, width * 4);
        }
        texture->Unlock();
    }
    return texture;
}

std::shared_ptr<TTexture> GlTest::MakeRenderTarget(uint32_t width, uint32_t height)
{
    std::shared_ptr<TTexture> target = TSurfaceTexture::CreateBlank(
        int(width), int(height), true, TSurfaceTexture::kUsageRenderTarget, true, false);
    EXPECT_NE(target, nullptr);
    return target;
}

std::vector<uint32_t> GlTest::ReadPixels(TDeviceSurface& target)
{
    TSurfaceDesc desc;
    target.GetDesc(desc);
    std::shared_ptr<TDeviceSurface> memory;
    EXPECT_EQ(device->CreateOffscreenPlainSurface(
                  desc.width, desc.height, TDeviceFormat::kA8R8G8B8, TDevicePool::kSystemMemory, memory),
        D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(target, *memory), D3D_OK);
    TLockedRect locked;
    EXPECT_EQ(memory->LockRect(locked, nullptr, kLockReadOnly), D3D_OK);
    const auto* bits = static_cast<const uint32_t*>(locked.bits);
    // Reads width x height words in one run, so it relies on the locked rows following each other
    // without padding.
    std::vector<uint32_t> pixels(bits, bits + desc.width * desc.height);
    memory->UnlockRect();
    return pixels;
}

std::vector<uint32_t> GlTest::ReadBackBuffer()
{
    std::shared_ptr<TDeviceSurface> backBuffer;
    EXPECT_EQ(device->GetBackBuffer(backBuffer), D3D_OK);
    return ReadPixels(*backBuffer);
}

std::vector<uint32_t> GlTest::ReadRenderTarget(TTexture& target)
{
    std::shared_ptr<TDeviceSurface> surface;
    TDeviceTexture* storage = target.GetDeviceTexture();
    if (storage == nullptr) {
        ADD_FAILURE() << "the render target has no device texture";
        return {};
    }
    EXPECT_EQ(storage->GetSurfaceLevel(0, surface), D3D_OK);
    return ReadPixels(*surface);
}

void GlTest::ClearTarget(uint32_t color)
{
    // The depth goes back to 1.0 together with the colour, so earlier drawing can't hide later
    // drawing.
    EXPECT_EQ(device->Clear(kClearTarget | kClearZBuffer, color, 1.0f, 0), D3D_OK);
}

TBasicEffect& GlTest::Effect2d()
{
    // The reference outlives the temporary shared_ptr, so it holds only as long as the renderer
    // keeps this effect.
    return *std::static_pointer_cast<TBasicEffect>(renderer->Get2dEffect());
}

void GlTest::DrawQuad(const std::shared_ptr<TTexture>& texture, float left, float top, float right,
    float bottom, const TColor& color)
{
    Effect2d().SetTexture(texture);
    TSpriteVertex quad[4];
    // The corners run clockwise on screen from the top left, so the fan's two triangles fill the
    // rectangle.
    const TVec2 corners[4] = {TVec2(left, top), TVec2(right, top), TVec2(right, bottom), TVec2(left, bottom)};
    const float uv[4] = {0, 0, 1, 1};
    BuildSpriteQuad(quad, corners, uv, color.a, color);
    renderer->DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
}

void GlTest::LoseAndResetDevice()
{
    TRendererImpl& backEnd = renderer->GetBackEnd();
    // The device hears of the loss before the back end does, and it is reset and has its back
    // buffer again before the back end is told that the reset has finished.
    device->OnDeviceLost();
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    device->OnDeviceReset();
    device->SetBackBuffer(s_backend->GetBackBufferFramebuffer(), kWidth, kHeight, 0);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    renderer->SetOption("initcache", "1");
}

::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Alpha counts like the colours, and the first channel out of range ends the comparison. With
    // a tolerance of 1, 0x80 matches 0x7F but not 0x7E.
    for (int c = 0; c < 4; ++c) {
        if (std::abs(Channel(actual, c) - Channel(expected, c)) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual << " is not within "
                                                 << std::dec << tolerance << " of 0x" << std::hex << expected;
        }
    }
    return ::testing::AssertionSuccess();
}
