// States that the device already holds are not sent again. Whatever the renderer skips,
// every draw must find the device exactly as if the whole state had been sent before it.
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "platform/recording/TRecordingDevice.h"
#include "platform/recording/TRecordingTexture.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A recording device that writes down, at every draw, what decides the picture: the
// programs, the layout, the texture at stage 0, every render state, the states of stage 0
// and sampler 0, and the vertices.
class DrawStateNotingDevice : public TRecordingDevice {
public:
    HRESULT DrawPrimitiveUp(
        int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride) override
    {
        const HRESULT result
            = TRecordingDevice::DrawPrimitiveUp(primitiveType, primitiveCount, vertices, stride);
        Note();
        return result;
    }

    std::vector<std::string> atDraw;

private:
    void Note()
    {
        const TDraw& draw = GetDraws().back();
        std::ostringstream text;
        text << "layout " << uint32_t(draw.layout) << ", texture " << draw.textureNumber << ", programs "
             << (GetVertexShaderProgram() != nullptr) << (GetPixelShaderProgram() != nullptr) << ", states";
        for (uint32_t state = 1; state <= uint32_t(TRenderStateType::kDestBlendAlpha); ++state) {
            text << " " << GetRenderState(TRenderStateType(state));
        }
        text << ", stage 0";
        for (uint32_t type = 1; type <= uint32_t(TTextureStageStateType::kAlphaArg2); ++type) {
            text << " " << GetTextureStageState(0, TTextureStageStateType(type));
        }
        text << ", sampler 0";
        for (uint32_t type = 1; type <= uint32_t(TSamplerStateType::kMipFilter); ++type) {
            text << " " << GetSamplerState(0, TSamplerStateType(type));
        }
        text << ", vertices";
        for (uint8_t byte : draw.vertices) {
            text << " " << int(byte);
        }
        atDraw.push_back(text.str());
    }
};

class RendererStateReuseTest : public ::testing::Test {
protected:
    RendererStateReuseTest() : renderer(*TRenderer::GetInstance()), backEnd(renderer.GetBackEnd())
    {
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        for (int i = 0; i < 3; ++i) {
            textures.push_back(TSurfaceTexture::CreateBlank(32, 32, true, 0, true, false));
        }
        target = TSurfaceTexture::CreateBlank(64, 64, true, TSurfaceTexture::kUsageRenderTarget, true, false);
    }

    ~RendererStateReuseTest() override
    {
        textures.clear();
        target.reset();
        TRenderer::DestroyInstance();
    }

    // Sprites whose textures alternate, a fill, a render-target block and a device reset
    // between frames. afterSprite runs after every sprite, after the frame before the fill
    // and after the fill.
    void DrawScene(const std::function<void()>& afterSprite)
    {
        const int firstFrame[] = {0, 1, 2, 0, 1, 2};
        renderer.BeginDraw();
        renderer.Begin2d();
        for (int i = 0; i < 6; ++i) {
            DrawSprite(firstFrame[i], float(i * 10), afterSprite);
        }
        renderer.End2d();
        renderer.EndDraw(true); // draws the last sprite
        afterSprite();
        renderer.FillRect(TRect(100, 100, 140, 120), TColor(1, 0, 0, 1), nullptr); // a frame of its own
        afterSprite();
        renderer.BeginDraw();
        renderer.Begin2d();
        DrawSprite(1, 60, afterSprite);
        DrawSprite(0, 70, afterSprite);
        renderer.End2d();
        renderer.EndDraw(true);

        ASSERT_TRUE(renderer.BeginRenderTarget(target));
        renderer.Begin2d();
        DrawSprite(2, 0, afterSprite);
        DrawSprite(0, 10, afterSprite);
        renderer.End2d();
        renderer.EndRenderTarget();

        backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
        backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
        renderer.BeginDraw();
        renderer.Begin2d();
        DrawSprite(0, 0, afterSprite);
        DrawSprite(1, 10, afterSprite);
        DrawSprite(0, 20, afterSprite);
        renderer.End2d();
        renderer.EndDraw(true);
    }

    void DrawSprite(int texture, float x, const std::function<void()>& afterSprite)
    {
        std::static_pointer_cast<TBasicEffect>(renderer.Get2dEffect())->SetTexture(textures[size_t(texture)]);
        TSpriteVertex quad[4];
        const TVec2 corners[4] = {TVec2(x, 0), TVec2(x + 8, 0), TVec2(x + 8, 8), TVec2(x, 8)};
        const float uv[4] = {0, 0, 1, 1};
        BuildSpriteQuad(quad, corners, uv, 1, TColor(1, 1, 1, 1));
        renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
        afterSprite();
    }

    int NumberOf(int texture) const
    {
        return static_cast<TRecordingTexture*>(textures[size_t(texture)]->GetDeviceTexture())->GetNumber();
    }

    VeltTest::LogCapture log;
    DrawStateNotingDevice device;
    TRenderer& renderer;
    TRendererImpl& backEnd;
    std::vector<std::shared_ptr<TTexture>> textures;
    std::shared_ptr<TTexture> target;
};

} // namespace

TEST_F(RendererStateReuseTest, EveryDrawFindsTheDeviceAsIfEveryStateHadBeenSent)
{
    DrawScene([] {});
    const std::vector<std::string> reused = device.atDraw;
    const size_t reusedCalls = device.GetCalls().size();
    // The textures really alternated from draw to draw.
    const int firstDraws[] = {0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(device.GetDraws()[size_t(i)].textureNumber, NumberOf(firstDraws[i])) << "draw " << i;
    }

    // The reference forgets, after every sprite, everything the device was told: each
    // sprite changes the texture, so the draw of the one before comes first, and every
    // sprite is drawn with the whole state sent.
    device.atDraw.clear();
    device.ClearRecord();
    backEnd.InvalidateRenderStates();
    DrawScene([this] { backEnd.InvalidateRenderStates(); });
    const std::vector<std::string>& sentEverything = device.atDraw;

    ASSERT_EQ(reused.size(), 14u); // 13 sprites and the fill, each a draw of its own
    ASSERT_EQ(sentEverything.size(), reused.size());
    for (size_t i = 0; i < reused.size(); ++i) {
        EXPECT_EQ(reused[i], sentEverything[i]) << "draw " << i;
    }
    EXPECT_LT(reusedCalls * 2, device.GetCalls().size()) << "states were sent again anyway";
    EXPECT_TRUE(log.Take().empty());
}
