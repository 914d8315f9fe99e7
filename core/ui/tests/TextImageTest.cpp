// A text drawn to the screen unchanged is drawn from an image of its runs: one textured
// quad over exactly the pixels the runs lit, until anything the runs depend on changes.
#include "BoxFontFixture.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TEffect.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace Velt;
using namespace TextTest;

namespace TextImageTestLocal {

// The screen vertices of one frame: how many, whether any was textured, and the pixels
// their quads cover.
struct Frame {
    size_t vertices = 0;
    bool textured = false;
    // The edges start inside out so that the first vertex replaces all four. A frame without
    // screen vertices keeps left greater than right.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

class TextImageTest : public BoxFontFixture {
protected:
    TextImageTest() : renderer(*TRenderer::GetInstance())
    {
        // The device is a member and is already constructed when this body runs, so the renderer
        // can be put on it here.
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    }

    // Runs before the members are destroyed, so the renderer goes while the device it draws on
    // still exists.
    ~TextImageTest() override { TRenderer::DestroyInstance(); }

    // Draws the graphic alone in one complete frame and sums up the screen vertices that the
    // device recorded. Whether the runs or their image were used shows only in the vertex count
    // and the texture.
    Frame DrawFrame(TTextGraphic& graphic, const TVec2& position, float opacity = 1.0f, int blendMode = kBlendAlpha)
    {
        // Without this the draws of earlier frames would be counted again.
        device.ClearRecord();
        EXPECT_TRUE(renderer.BeginDraw());
        EXPECT_TRUE(renderer.Begin2d());
        // Set inside the 2D pass and ahead of the draw, so that the graphic is drawn under this
        // mode.
        renderer.Get2dEffect()->SetBlendMode(blendMode);
        graphic.Draw(position, -1, 1.0f, opacity, nullptr);
        renderer.End2d();
        renderer.EndDraw(true);
        Frame frame;
        for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
            // Other vertex layouts are skipped, as their bytes cannot be read as screen vertices.
            if (draw.layout != TVertexLayout::kTransformedColorTexture) {
                continue;
            }
            // Texture number 0 stands for a draw without a texture. One textured draw is enough to
            // mark the frame.
            frame.textured = frame.textured || draw.textureNumber != 0;
            for (uint32_t i = 0; i < draw.vertexCount; ++i) {
                TScreenVertex vertex;
                // The record is plain bytes with a stride, so each vertex is copied out instead of
                // being read through a cast pointer.
                std::memcpy(&vertex, draw.vertices.data() + size_t(i) * draw.stride, sizeof vertex);
                frame.left = std::min(frame.left, vertex.x);
                frame.top = std::min(frame.top, vertex.y);
                frame.right = std::max(frame.right, vertex.x);
                frame.bottom = std::max(frame.bottom, vertex.y);
                ++frame.vertices;
            }
        }
        return frame;
    }

    VeltTest::LogCapture log;
    TRecordingDevice device;
    TRenderer& renderer;
};

TEST_F(TextImageTest, ASteadyTextIsDrawnAsOneQuadOverThePixelsItsRunsLit)
{
    auto graphic = Make("ab<b>c</b> <outline color='000000'>d</outline> e", 300);
    const Frame first = DrawFrame(*graphic, TVec2(100, 50));
    const Frame second = DrawFrame(*graphic, TVec2(100, 50));
    const Frame third = DrawFrame(*graphic, TVec2(100, 50));
    // One quad is two triangles, or 6 vertices. More than that, without a texture, means that the
    // runs themselves were drawn.
    ASSERT_GT(first.vertices, 6u);
    EXPECT_FALSE(first.textured);
    // The image is in use from the second frame on. Its edges are compared exactly, since a quad
    // even one pixel larger or shifted would resample or move the text.
    for (const Frame& cached : {second, third}) {
        EXPECT_EQ(6u, cached.vertices);
        EXPECT_TRUE(cached.textured);
        EXPECT_EQ(first.left, cached.left);
        EXPECT_EQ(first.top, cached.top);
        EXPECT_EQ(first.right, cached.right);
        EXPECT_EQ(first.bottom, cached.bottom);
    }
}

TEST_F(TextImageTest, AnyChangeDrawsTheRunsAgainUntilTheTextIsSteadyOnceMore)
{
    struct Change {
        const char* what;
        // Position and opacity are passed by reference because some changes are made to the
        // arguments of the draw and not to the graphic.
        std::function<void(TTextGraphic&, TVec2&, float&)> apply;
    };
    const Change changes[] = {
        {"moved", [](TTextGraphic&, TVec2& position, float&) { position.x += 0.25f; }},
        {"new words", [](TTextGraphic& graphic, TVec2&, float&) { graphic.SetText("other words"); }},
        {"new colour", [](TTextGraphic& graphic, TVec2&, float&) { graphic.SetColour(TColor(1, 0, 0, 1)); }},
        {"faded", [](TTextGraphic&, TVec2&, float& opacity) { opacity = 0.5f; }},
        {"turned", [](TTextGraphic& graphic, TVec2&, float&) { graphic.SetRotation(10.0f, 0, 0); }},
        {"scrolled", [](TTextGraphic& graphic, TVec2&, float&) { graphic.SetFirstVisibleLine(1.0f); }},
        {"spaced", [](TTextGraphic& graphic, TVec2&, float&) { graphic.SetLineSpacing(3); }},
    };
    for (const Change& change : changes) {
        // A new graphic for each change keeps one change from affecting the next. The narrow width
        // breaks the words into several lines, which gives scrolling and line spacing something to
        // act on.
        auto graphic = Make("one two three four five six seven eight nine ten", 80);
        TVec2 position(100, 50);
        float opacity = 1.0f;
        DrawFrame(*graphic, position, opacity);
        // The second identical frame must already use the image, or the check after the change
        // would prove nothing.
        ASSERT_EQ(6u, DrawFrame(*graphic, position, opacity).vertices) << change.what;
        change.apply(*graphic, position, opacity);
        // The image is out of date now, so this frame has to go back to the runs. A move of a
        // quarter pixel is enough.
        EXPECT_GT(DrawFrame(*graphic, position, opacity).vertices, 6u) << change.what;
        // The changed values stay in place, so this frame equals the one before it and a new image
        // serves it.
        EXPECT_EQ(6u, DrawFrame(*graphic, position, opacity).vertices) << change.what;
    }
}

TEST_F(TextImageTest, TextsThatChangeEveryFrameOrDoNotBlendByAlphaAreDrawnDirectly)
{
    auto moving = Make("ab c", 300);
    for (int frame = 0; frame < 4; ++frame) {
        // Each frame is one pixel further on than the last, so no two in a row match and the text
        // stays with its runs.
        EXPECT_GT(DrawFrame(*moving, TVec2(100.0f + float(frame), 50)).vertices, 6u) << frame;
    }
    auto added = Make("ab c", 300);
    for (int frame = 0; frame < 3; ++frame) {
        // Nothing changes between these frames, so a text blended by alpha would switch to one
        // quad on the second. The additive mode alone keeps the runs.
        EXPECT_GT(DrawFrame(*added, TVec2(100, 50), 1.0f, kBlendAdditive).vertices, 6u) << frame;
    }
}

} // namespace TextImageTestLocal
