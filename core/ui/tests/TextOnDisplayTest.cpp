// Text drawn to the screen of a display that the platform centres in a larger window or
// scales into it: the text's quads, which are in window pixels, keep their place beside a
// sprite of the same game coordinates, which the device viewport places.
#include "BoxFontFixture.h"

#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec4.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/device/TRendererHost.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Velt;
using namespace TextTest;

namespace {

// An 800 x 600 game display in a window: moved by the centring offset and, when scaling,
// scaled by the factor.
class DisplayHost : public TRendererHost {
public:
    TPoint GetCenteringOffset() const override { return offset; }
    bool IsViewportScaling() const override { return scaling; }
    float GetViewportScale() const override { return scale; }
    int GetClientWidth() const override { return clientWidth; }
    int GetClientHeight() const override { return clientHeight; }
    void OnOutOfVideoMemory() override {}

    TPoint offset;
    bool scaling = false;
    float scale = 1.0f;
    int clientWidth = 800;
    int clientHeight = 600;
};

// A box in window pixels.
struct Box {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();

    void Add(float x, float y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool IsEmpty() const { return left > right; }
};

class TextOnDisplayTest : public BoxFontFixture {
protected:
    struct Landing {
        Box text;
        Box sprite;
    };

    TextOnDisplayTest() : renderer(*TRenderer::GetInstance())
    {
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        sprite = TSurfaceTexture::CreateBlank(20, 10, true, 0, true, true);
    }

    ~TextOnDisplayTest() override
    {
        sprite.reset();
        TRenderer::DestroyInstance();
    }

    // Draws the sprite and the text at the same game position in one frame on the host's
    // display, inside the viewport, and answers where their quads landed in the window.
    Landing DrawBoth(DisplayHost& host, const TRect& viewport, const std::string& text)
    {
        TRendererImpl& backEnd = renderer.GetBackEnd();
        backEnd.SetHost(&host);
        device.SetBackBufferSize(uint32_t(host.clientWidth), uint32_t(host.clientHeight));
        backEnd.SetTargetSize(800, 600);
        renderer.PushViewport(viewport);
        device.ClearRecord();
        auto graphic = Make(text, 300);
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        sprite->Draw(100, 50, 1.0f, 1.0f, 0.0f, 0);
        graphic->Draw(TVec2(100, 50), -1, 1.0f, 1.0f, nullptr);
        renderer.End2d();
        renderer.EndDraw(true);
        Landing landing = Measure();
        renderer.PopViewport();
        backEnd.SetHost(nullptr);
        return landing;
    }

    // Screen vertices are window pixels; sprite vertices go through the device's transforms
    // and viewport as the device maps them.
    Landing Measure() const
    {
        TMat4 world;
        TMat4 view;
        TMat4 projection;
        device.GetTransform(TTransformType::kWorld, world);
        device.GetTransform(TTransformType::kView, view);
        device.GetTransform(TTransformType::kProjection, projection);
        const TMat4 toClip = world * view * projection;
        TDeviceViewport viewport;
        device.GetViewport(viewport);

        Landing landing;
        for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
            for (uint32_t i = 0; i < draw.vertexCount; ++i) {
                const uint8_t* bytes = draw.vertices.data() + size_t(i) * draw.stride;
                if (draw.layout == TVertexLayout::kTransformedColorTexture) {
                    TScreenVertex vertex;
                    std::memcpy(&vertex, bytes, sizeof vertex);
                    landing.text.Add(vertex.x, vertex.y);
                } else {
                    TSpriteVertex vertex;
                    std::memcpy(&vertex, bytes, sizeof vertex);
                    const TVec4 clip = TVec4(vertex.x, vertex.y, vertex.z, 1.0f) * toClip;
                    landing.sprite.Add(
                        float(viewport.x) + (clip.x / clip.w + 1.0f) / 2.0f * float(viewport.width),
                        float(viewport.y) + (1.0f - clip.y / clip.w) / 2.0f * float(viewport.height));
                }
            }
        }
        return landing;
    }

    VeltTest::LogCapture log;
    TRecordingDevice device;
    TRenderer& renderer;
    std::shared_ptr<TTexture> sprite;
};

} // namespace

TEST_F(TextOnDisplayTest, TextLandsBesideTheSpritesOfTheSameGamePositionOnEveryDisplay)
{
    const TRect wholeScreen(0, 0, 800, 600);
    DisplayHost plain;
    const Landing reference = DrawBoth(plain, wholeScreen, "ab<b>c</b> <i>d</i> e");
    ASSERT_FALSE(reference.text.IsEmpty());
    ASSERT_FALSE(reference.sprite.IsEmpty());
    const float referenceWidth = reference.text.right - reference.text.left;
    const float referenceHeight = reference.text.bottom - reference.text.top;

    // The client areas are large enough that the viewport is not cut to them.
    const struct {
        const char* display;
        TPoint offset;
        bool scaling;
        float scale;
        int clientWidth, clientHeight;
        TRect viewport;
    } cases[] = {
        {"full screen 1920 x 1080 keeping the aspect", TPoint(133, 0), false, 1.0f, 1066, 600, wholeScreen},
        {"centred in a larger window", TPoint(40, 25), false, 1.0f, 880, 650, wholeScreen},
        {"a portal window 1.5 times the size", TPoint(0, 0), true, 1.5f, 1200, 900, wholeScreen},
        {"a portal window half the size", TPoint(0, 0), true, 0.5f, 800, 600, wholeScreen},
        {"scaled and centred", TPoint(30, 10), true, 1.25f, 1075, 762, wholeScreen},
        {"scaled, inside a moved viewport", TPoint(0, 0), true, 2.0f, 1600, 1200, TRect(60, 40, 460, 340)},
    };
    for (const auto& c : cases) {
        DisplayHost host;
        host.offset = c.offset;
        host.scaling = c.scaling;
        host.scale = c.scale;
        host.clientWidth = c.clientWidth;
        host.clientHeight = c.clientHeight;
        const Landing landing = DrawBoth(host, c.viewport, "ab<b>c</b> <i>d</i> e");
        ASSERT_FALSE(landing.text.IsEmpty()) << c.display;
        ASSERT_FALSE(landing.sprite.IsEmpty()) << c.display;
        const float s = c.scaling ? c.scale : 1.0f;
        // The text's corner keeps its distance from the sprite's in game pixels, to within
        // one game pixel (the device's half-pixel shift of sprites scales with the display).
        const float gamePixel = std::max(1.0f, s);
        EXPECT_NEAR((reference.text.left - reference.sprite.left) * s,
            landing.text.left - landing.sprite.left, gamePixel)
            << c.display;
        EXPECT_NEAR(
            (reference.text.top - reference.sprite.top) * s, landing.text.top - landing.sprite.top, gamePixel)
            << c.display;
        // The glyphs grow with the display.
        EXPECT_NEAR(referenceWidth * s, landing.text.right - landing.text.left, 1.5f) << c.display;
        EXPECT_NEAR(referenceHeight * s, landing.text.bottom - landing.text.top, 1.5f) << c.display;
    }
}

TEST_F(TextOnDisplayTest, TextDrawnIntoATextureIgnoresTheDisplay)
{
    const auto drawInto = [this](DisplayHost& host) {
        renderer.GetBackEnd().SetHost(&host);
        auto graphic = Make("ab<b>c</b> <outline color='000000'>d</outline>", 300);
        graphic->SetAccumulateMode(true);
        auto texture = std::make_shared<PixelTexture>(120, 40);
        graphic->Draw(TVec2(10, 10), -1, 1.0f, 1.0f, texture);
        renderer.GetBackEnd().SetHost(nullptr);
        return texture->pixels;
    };
    DisplayHost plain;
    DisplayHost scaledAndCentred;
    scaledAndCentred.offset = TPoint(133, 20);
    scaledAndCentred.scaling = true;
    scaledAndCentred.scale = 2.0f;
    const std::vector<uint32_t> expected = drawInto(plain);
    EXPECT_NE(0, std::count_if(expected.begin(), expected.end(), [](uint32_t pixel) { return pixel != 0; }));
    EXPECT_EQ(expected, drawInto(scaledAndCentred));
}
