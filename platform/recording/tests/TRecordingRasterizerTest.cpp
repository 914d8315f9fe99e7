/*
 * Draws small quads through the recording device into a 4 x 4 target and compares single pixels
 * with colours worked out by hand. The fixture binds the target, the texture, the blend states and
 * the projection, and the tests then clear, draw and copy a pixel back out of the target's level
 * 0. State set on the device carries over from one draw to the next, so a test that needs other
 * vertices or no texture changes the fixture's settings first. The last test checks the opposite
 * case, surfaces whose bytes stay zero whatever is cleared or drawn.
 */
#include "core/foundation/TMat4.h"
#include "core/graphics/TVertexArray.h"
#include "platform/recording/TRecordingDevice.h"
#include "platform/recording/TRecordingSurface.h"
#include "platform/recording/TRecordingTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace Velt;

namespace {

// Colours are 32-bit words with alpha in the top byte, then red, green and blue, matching
// kA8R8G8B8.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kClear = 0x00000000;

// A 4 x 4 render target drawn into as the 2D renderer draws a sprite: source-alpha "over"
// blending, the texture times the vertex colour, one unit per pixel through a projection
// moved by half a pixel. The 2 x 2 texture is opaque red at its top left, clear red at its
// top right and opaque green below.
class RasterizerTest : public ::testing::Test {
protected:
    RasterizerTest()
    {
        device.CreateTexture(
            4, 4, 1, kUsageRenderTarget, TDeviceFormat::kA8R8G8B8, TDevicePool::kDefault, target);
        std::shared_ptr<TDeviceSurface> surface;
        target->GetSurfaceLevel(0, surface);
        device.SetRenderTarget(0, surface);
        device.CreateTexture(2, 2, 1, 0, TDeviceFormat::kA8R8G8B8, TDevicePool::kManaged, picture);
        // The second texel keeps full red under zero alpha, so a draw that ignored alpha would
        // leave red in the target instead of nothing.
        const uint32_t texels[4] = {kRed, 0x00FF0000, 0xFF00FF00, 0xFF00FF00};
        Write(*picture, texels, 2, 2);
        // The device is handed a raw pointer; ownership stays with the member picture.
        device.SetTexture(0, picture.get());
        Set2dStates(device);
        TMat4 projection;
        // World x = 0.5 lands on the target's left edge, so the centre of pixel 1 sees the point
        // 1.5. On a quad from 0 to 4 that gives u = 1.5 / 4 = 0.375, which is inside the left
        // texel and well away from the border at 0.5.
        projection.SetOrthoOffCenter(0.5f, 4.5f, 4.5f, 0.5f, 0.0f, 1.0f);
        device.SetTransform(TTransformType::kProjection, projection);
    }

    static void Set2dStates(TRecordingDevice& on)
    {
        using S = TTextureStageStateType;
        on.SetRenderState(TRenderStateType::kAlphaBlendEnable, 1);
        on.SetRenderState(TRenderStateType::kSrcBlend, uint32_t(TBlendFactor::kSrcAlpha));
        on.SetRenderState(TRenderStateType::kDestBlend, uint32_t(TBlendFactor::kInvSrcAlpha));
        on.SetTextureStageState(0, S::kColorOp, uint32_t(TTextureOp::kModulate));
        on.SetTextureStageState(0, S::kColorArg1, uint32_t(TTextureArg::kTexture));
        // At stage 0 the current colour is the vertex colour, as no earlier stage has produced
        // one.
        on.SetTextureStageState(0, S::kColorArg2, uint32_t(TTextureArg::kCurrent));
        on.SetTextureStageState(0, S::kAlphaOp, uint32_t(TTextureOp::kModulate));
        on.SetTextureStageState(0, S::kAlphaArg1, uint32_t(TTextureArg::kTexture));
        on.SetTextureStageState(0, S::kAlphaArg2, uint32_t(TTextureArg::kCurrent));
        on.SetSamplerState(0, TSamplerStateType::kAddressU, uint32_t(TTextureAddressValue::kClamp));
        on.SetSamplerState(0, TSamplerStateType::kAddressV, uint32_t(TTextureAddressValue::kClamp));
        on.SetVertexLayout(TVertexLayout::kPositionColorTexture);
    }

    static void Write(TDeviceTexture& texture, const uint32_t* pixels, uint32_t width, uint32_t height)
    {
        TLockedRect locked;
        texture.LockRect(0, locked, nullptr, 0);
        for (uint32_t row = 0; row < height; ++row) {
            // Rows are placed by the locked pitch, which may be larger than width * 4, while the
            // source rows are packed tightly.
            std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(row) * uint32_t(locked.pitch),
                pixels + size_t(row) * width, width * 4);
        }
        texture.UnlockRect(0);
    }

    // The quad from (left, top) to (right, bottom) with the whole texture, as the draw cache
    // sends it: two triangles of a list sharing the diagonal.
    static void DrawQuad(
        TRecordingDevice& on, float left, float top, float right, float bottom, uint32_t color)
    {
        TSpriteVertex corners[4];
        const float xs[4] = {left, right, right, left};
        const float ys[4] = {top, top, bottom, bottom};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            corners[i].x = xs[i];
            corners[i].y = ys[i];
            corners[i].color.SetValue(color);
            corners[i].u = us[i];
            corners[i].v = vs[i];
        }
        // The diagonal runs from the top left corner (0) to the bottom right (2). On a quad from 0
        // to 4 the centre of pixel (1, 1) is on it, so the two triangles must not both claim that
        // pixel.
        const TSpriteVertex list[6]
            = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
        on.DrawPrimitiveUp(kTriangleList, 2, list, sizeof(TSpriteVertex));
    }

    uint32_t PixelAt(int x, int y) const
    {
        uint32_t pixel = 0;
        const TRecordingSurface* level = static_cast<const TRecordingTexture&>(*target).GetLevel(0);
        // The four bytes are copied and not read through a cast pointer, since the byte buffer
        // promises no alignment for a 32-bit word.
        std::memcpy(&pixel, level->GetBytes().data() + size_t(y) * level->GetPitch() + size_t(x) * 4, 4);
        return pixel;
    }

    TRecordingDevice device;
    std::shared_ptr<TDeviceTexture> target;
    std::shared_ptr<TDeviceTexture> picture;
};

TEST_F(RasterizerTest, SmallTargetsHoldWhatAQuadDrawsOverTheProbePixel)
{
    struct Case {
        const char* what;
        float left, top, right, bottom;
        uint32_t vertexColor;
        float moveX, moveY; // the world transform's translation
        uint32_t expected;  // pixel (1, 1)
    };
    // Half alpha: 0x80 is 128 / 255, about 0.502, so red becomes 255 * 0.502 = 0x80 and alpha 128
    // * 0.502 = 0x40; a second blend would raise red to about 0xC0. Clear texel: a quad from -2 to
    // 2 gives u = 3.5 / 4 = 0.875, the right-hand texel. Translated onto the pixel: the quad
    // covers 0 to 2, so u and v are both 0.75 and the lower right texel is hit.
    const Case cases[] = {
        {"covering, opaque texel", 0, 0, 4, 4, 0xFFFFFFFF, 0, 0, kRed},
        {"missing the pixel", 2, 2, 4, 4, 0xFFFFFFFF, 0, 0, kClear},
        {"over a clear texel", -2, 0, 2, 4, 0xFFFFFFFF, 0, 0, kClear},
        {"lower row of the texture", 0, -2, 4, 2, 0xFFFFFFFF, 0, 0, 0xFF00FF00},
        // Half alpha blended once, though the pixel centre lies on the shared diagonal.
        {"vertex colour half alpha", 0, 0, 4, 4, 0x80FFFFFF, 0, 0, 0x40800000},
        {"vertex colour tints", 0, 0, 4, 4, 0xFF00FFFF, 0, 0, 0xFF000000},
        {"translated onto the pixel", 2, 2, 4, 4, 0xFFFFFFFF, -2, -2, 0xFF00FF00},
        {"translated off the pixel", 0, 0, 2, 2, 0xFFFFFFFF, 2, 2, kClear},
    };
    for (const Case& c : cases) {
        // Blending reads what is already in the target, so a case must not start on the pixel of
        // the one before.
        device.Clear(kClearTarget, kClear, 1.0f, 0);
        TMat4 world;
        // Row 3 carries the translation, which means positions are multiplied as row vectors; its
        // last element has to stay 1.
        world.m[3] = TVec4(c.moveX, c.moveY, 0, 1);
        device.SetTransform(TTransformType::kWorld, world);
        DrawQuad(device, c.left, c.top, c.right, c.bottom, c.vertexColor);
        EXPECT_EQ(PixelAt(1, 1), c.expected) << c.what;
    }
}

TEST_F(RasterizerTest, ClearFillsAndPreTransformedVerticesDrawInPixels)
{
    device.Clear(kClearTarget, 0x11223344, 1.0f, 0);
    EXPECT_EQ(PixelAt(3, 3), 0x11223344u);

    // Pixel centres lie on whole coordinates: a quad from 0.5 to 2.5 covers pixels 1 and 2.
    device.SetRenderState(TRenderStateType::kAlphaBlendEnable, 0);
    // With no texture bound the stage still modulates, and the vertex colour is expected to come
    // through unchanged.
    device.SetTexture(0, nullptr);
    device.SetVertexLayout(TVertexLayout::kTransformedColorTexture);
    TScreenVertex fan[4];
    const float xs[4] = {0.5f, 2.5f, 2.5f, 0.5f};
    const float ys[4] = {0.5f, 0.5f, 2.5f, 2.5f};
    for (int i = 0; i < 4; ++i) {
        fan[i].x = xs[i];
        fan[i].y = ys[i];
        fan[i].rhw = 1.0f;
        fan[i].color.SetValue(0xFF0000FF);
    }
    // These positions are already in pixels and bypass the projection, so its half-pixel shift
    // does not apply. The fan makes the triangles 0-1-2 and 0-2-3.
    device.DrawPrimitiveUp(kTriangleFan, 2, fan, sizeof(TScreenVertex));
    EXPECT_EQ(PixelAt(1, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(2, 2), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(0, 0), 0x11223344u);
    EXPECT_EQ(PixelAt(3, 2), 0x11223344u);
}

TEST_F(RasterizerTest, TheBackBufferAndBigTargetsAreNotDrawnInto)
{
    std::shared_ptr<TDeviceTexture> big;
    device.CreateTexture(
        128, 128, 1, kUsageRenderTarget, TDeviceFormat::kA8R8G8B8, TDevicePool::kDefault, big);
    std::shared_ptr<TDeviceSurface> bigSurface;
    big->GetSurfaceLevel(0, bigSurface);
    const std::shared_ptr<TDeviceSurface> targets[2] = {device.GetBackBuffer(), bigSurface};
    for (const std::shared_ptr<TDeviceSurface>& surface : targets) {
        device.SetRenderTarget(0, surface);
        Set2dStates(device);
        device.Clear(kClearTarget, 0xFFFFFFFF, 1.0f, 0);
        DrawQuad(device, 0, 0, 4, 4, 0xFFFFFFFF);
        const std::vector<uint8_t>& bytes = static_cast<const TRecordingSurface&>(*surface).GetBytes();
        // The clear to white would set the bytes to 0xFF, so a count of zero bytes equal to the
        // size shows that neither the clear nor the quad was written. A surface that holds no
        // bytes passes as well.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), std::ptrdiff_t(bytes.size()));
    }
}

} // namespace
