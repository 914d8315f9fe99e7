/*
 * Checks the renderer's public calls by what they send to a recording device and write to the log.
 * The fixture puts the renderer singleton on an 800 x 600 device, and the tests open a frame, open
 * a 2D or 3D block in it, draw, and close both in reverse order. Draws gather in a batch that
 * reaches the device when a state change or the end of the block flushes it, so many tests count
 * device draws to see where batches split. A second fixture adds the asset manager, whose loader
 * thread shares the renderer mutex with the drawing thread.
 */
#include "BackEndFixture.h"
#include "FakeTexture.h"
#include "testing/TestDeadline.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/T2dBlockGuard.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/effects/T2dEffect.h"
#include "core/graphics/effects/T3dEffect.h"
#include "testing/graphics/RendererOnDevice.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

using namespace Velt;

namespace {

// A renderer on a recording device with an 800 x 600 screen.
class RendererTest : public ::testing::Test {
protected:
    // The renderer is a singleton, so the fixture holds references to it and to its back end
    // rather than owning them. The record and the log are emptied at the end, so a test starts
    // with nothing from the setup in either.
    RendererTest() : renderer(*TRenderer::GetInstance()), backEnd(renderer.GetBackEnd())
    {
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        device.ClearRecord();
        log.Take();
    }

    // The body runs before the members are destroyed, so the recording device and the log capture
    // still exist while the renderer goes away. The next test gets a new instance.
    ~RendererTest() override { TRenderer::DestroyInstance(); }

    // A fatal check inside a helper leaves just the helper, not the test that called it, so a test
    // continues after a failed open.
    void Open2d()
    {
        ASSERT_TRUE(renderer.BeginDraw());
        ASSERT_TRUE(renderer.Begin2d());
    }

    // The block must be closed before its frame; the other order logs an error. Closing also sends
    // the last batch, so draw counts rise by one here if sprites are pending.
    void Close2d()
    {
        renderer.End2d();
        renderer.EndDraw(true);
    }

    // One sprite quad with the texture, through the 2D effect.
    void DrawSprite(std::shared_ptr<TTexture> texture, float x = 0)
    {
        // The texture goes through the 2D effect, and the renderer picks it up when the vertices
        // are drawn. The cast is unchecked and relies on the 2D effect being a TBasicEffect.
        std::static_pointer_cast<TBasicEffect>(renderer.Get2dEffect())->SetTexture(std::move(texture));
        TSpriteVertex quad[4];
        // The corners run round the quad from the top left, the order a triangle fan needs, and
        // the texture coordinates cover the whole texture.
        const TVec2 corners[4] = {TVec2(x, 0), TVec2(x + 8, 0), TVec2(x + 8, 8), TVec2(x, 8)};
        const float uv[4] = {0, 0, 1, 1};
        BuildSpriteQuad(quad, corners, uv, 1, TColor(1, 1, 1, 1));
        renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    }

    // Counts draws that have reached the device. Sprites still waiting in the open batch are not
    // included.
    size_t DrawCount() const { return device.GetDraws().size(); }

    // Members are initialised in the order of declaration, so the capture exists before the
    // constructor asks for the renderer instance.
    VeltTest::LogCapture log;
    TRecordingDevice device;
    TRenderer& renderer;
    TRendererImpl& backEnd;
};

// One misuse of the renderer: a name for failure messages, the call itself, and the exact log line
// it must produce.
struct WrongCall {
    const char* what;
    std::function<void(TRenderer&)> call;
    const char* line;
};

} // namespace

TEST_F(RendererTest, CallsInTheWrongStateLogTheirLineAndTouchNothing)
{
    TSpriteVertex quad[4];
    const uint16_t indices[3] = {0, 1, 2};
    const TVertexArray vertices = TVertexArray::FromSpriteVertices(quad, 4);
    // Outside any block all six calls are refused, and the ones that return a result must return
    // false.
    const WrongCall outside[] = {
        {"Begin2d", [](TRenderer& r) { EXPECT_FALSE(r.Begin2d()); },
            "ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!"},
        {"Begin3d", [](TRenderer& r) { EXPECT_FALSE(r.Begin3d()); },
            "ERROR: Calling Begin3d outside of a BeginDraw or BeginRenderTarget block!"},
        {"End2d", [](TRenderer& r) { r.End2d(); }, "End2d called when not in Begin2d state"},
        {"End3d", [](TRenderer& r) { r.End3d(); }, "End3d called when not in Begin3d state"},
        {"DrawVertices", [&](TRenderer& r) { r.DrawVertices(kTriangleFan, vertices); },
            "DrawVertices called when not in Begin2d or Begin3d state"},
        {"DrawIndexedVertices",
            [&](TRenderer& r) { r.DrawIndexedVertices(kTriangleList, vertices, indices, 3); },
            "DrawIndexedVertices called when not in Begin2d or Begin3d state"},
    };
    for (const WrongCall& wrong : outside) {
        wrong.call(renderer);
        EXPECT_EQ(log.Take(), Lines{wrong.line}) << wrong.what;
        // The record is not cleared between the rows, so a device call made by an earlier row
        // would still be seen.
        EXPECT_TRUE(device.GetCalls().empty()) << wrong.what;
    }

    // The draw calls and End2d are left out of this table, because they are valid inside a 2D
    // block.
    const WrongCall inside2d[] = {
        {"Begin2d", [](TRenderer& r) { EXPECT_FALSE(r.Begin2d()); },
            "Begin2d called when already in Begin2d state"},
        {"Begin3d", [](TRenderer& r) { EXPECT_FALSE(r.Begin3d()); },
            "Begin3d called when already in Begin2d state"},
        {"End3d", [](TRenderer& r) { r.End3d(); }, "End3d called when not in Begin3d state"},
    };
    Open2d();
    device.ClearRecord();
    for (const WrongCall& wrong : inside2d) {
        wrong.call(renderer);
        EXPECT_EQ(log.Take(), Lines{wrong.line}) << wrong.what;
        EXPECT_TRUE(device.GetCalls().empty()) << wrong.what;
    }
    // The refused calls must not have closed the block that was open.
    EXPECT_TRUE(renderer.IsIn2d());
    Close2d();

    const WrongCall inside3d[] = {
        {"Begin2d", [](TRenderer& r) { EXPECT_FALSE(r.Begin2d()); },
            "Begin2d called when already in Begin3d state"},
        {"Begin3d", [](TRenderer& r) { EXPECT_FALSE(r.Begin3d()); },
            "Begin3d called when already in Begin3d state"},
        {"End2d", [](TRenderer& r) { r.End2d(); }, "End2d called when not in Begin2d state"},
    };
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    device.ClearRecord();
    for (const WrongCall& wrong : inside3d) {
        wrong.call(renderer);
        EXPECT_EQ(log.Take(), Lines{wrong.line}) << wrong.what;
        EXPECT_TRUE(device.GetCalls().empty()) << wrong.what;
    }
    renderer.End3d();
    renderer.EndDraw(true);
}

// The block state is separate from the frame: EndDraw leaves the block marked as open, and the
// late End call reports the order but still clears the mark. Otherwise the next Begin2d or Begin3d
// would be refused as nested.
TEST_F(RendererTest, EndingABlockAfterItsFrameLogsAndStillLeavesIt)
{
    Open2d();
    renderer.EndDraw(true);
    renderer.End2d();
    EXPECT_EQ(log.Take(), Lines{"ERROR: Calling End2d after EndDraw or EndRenderTarget!"});
    EXPECT_FALSE(renderer.IsIn2d());

    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    renderer.EndDraw(true);
    renderer.End3d();
    // Unlike the 2D message, this one has no ERROR prefix, and the comparison is exact.
    EXPECT_EQ(log.Take(), Lines{"Calling End3d after EndDraw or EndRenderTarget!"});
    EXPECT_FALSE(renderer.IsIn3d());
}

TEST_F(RendererTest, ASecondTwoDBlockSendsNoTransformsAgain)
{
    Open2d();
    // The first block sends the view, world and projection transforms, one call each.
    EXPECT_EQ(device.CallsStartingWith("SetTransform").size(), 3u);
    // Ends the block but not the frame, so the next Begin2d is a second block in the same frame.
    renderer.End2d();
    device.ClearRecord();
    ASSERT_TRUE(renderer.Begin2d());
    EXPECT_TRUE(device.CallsStartingWith("SetTransform").empty());
    EXPECT_TRUE(device.CallsStartingWith("SetRenderState").empty());
    Close2d();

    // A 3D block in between makes the next 2D block send its states again.
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    renderer.End3d();
    device.ClearRecord();
    ASSERT_TRUE(renderer.Begin2d());
    EXPECT_EQ(device.CallsStartingWith("SetTransform"),
        (Lines{"SetTransform(View)", "SetTransform(World)", "SetTransform(Projection)"}));
    // Just these two render states are sent after the 3D block, and the order of the calls is part
    // of the expectation.
    EXPECT_EQ(device.CallsStartingWith("SetRenderState"),
        (Lines{"SetRenderState(SpecularEnable, 0)", "SetRenderState(Clipping, 0)"}));
    Close2d();
}

TEST_F(RendererTest, RenderTargetBlocksOpenOnlyOutsideAFrame)
{
    ASSERT_TRUE(renderer.BeginDraw());
    // The refusal is silent: it returns false, logs nothing, and leaves the frame open and drawing
    // to the screen.
    EXPECT_FALSE(renderer.BeginRenderTarget(std::make_shared<FakeTexture>()));
    EXPECT_TRUE(renderer.IsInDrawBlock());
    EXPECT_TRUE(renderer.IsDrawingToScreen());
    renderer.EndDraw(true);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(RendererTest, AFailedBeginReleasesTheMutex)
{
    device.SetLost(true);
    EXPECT_FALSE(renderer.BeginDraw());
    bool lockedElsewhere = false;
    // The check needs another thread. The mutex is recursive, so this thread could lock it again
    // even if BeginDraw had kept it. Lock(0) does not wait, so a kept mutex gives false instead of
    // a hang.
    std::thread other([&] {
        lockedElsewhere = renderer.GetMutex().Lock(0);
        if (lockedElsewhere) {
            renderer.GetMutex().Unlock();
        }
    });
    other.join();
    // Read after the join, so the other thread has finished writing it.
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(RendererTest, TheLastClipRectangleAndViewportStay)
{
    // With just the full-screen entry left, a pop is ignored, sends nothing to the device and
    // leaves the 800 pixel width in place.
    renderer.PopClipRect();
    renderer.PopViewport();
    EXPECT_TRUE(device.GetCalls().empty());
    EXPECT_EQ(renderer.GetClipRect().right, 800);
    EXPECT_EQ(renderer.GetViewport().right, 800);

    // The two stacks are separate: each pop below brings back the earlier entry of its own kind.
    renderer.PushViewport(TRect(100, 100, 200, 150));
    renderer.PushClipRect(TRect(110, 110, 120, 120));
    EXPECT_EQ(renderer.GetViewport().left, 100);
    EXPECT_EQ(renderer.GetClipRect().left, 110);
    renderer.PopClipRect();
    renderer.PopViewport();
    EXPECT_EQ(renderer.GetViewport().left, 0);
    EXPECT_EQ(renderer.GetViewport().right, 800);
    EXPECT_EQ(renderer.GetClipRect().left, 0);
    // The device's scissor rectangle must follow the stack back as well, not just the renderer's
    // own value.
    EXPECT_EQ(device.GetScissorRect().right, 800);
}

TEST_F(RendererTest, FillRectClipsToTheScreenAndDrawsAFrameOfItsOwn)
{
    // The four floats are the clipped rectangle expected on the device; they are not read when
    // draws is false.
    struct Case {
        TRect rect;
        bool draws;
        float left, top, right, bottom;
    };
    const Case cases[] = {
        {TRect(801, 10, 900, 20), false, 0, 0, 0, 0},  // wholly right of the screen
        {TRect(10, 601, 20, 700), false, 0, 0, 0, 0},  // wholly below
        {TRect(-10, -20, 30, 40), true, 0, 0, 30, 40}, // straddling the top-left corner
        {TRect(790, 590, 900, 700), true, 790, 590, 800, 600},
        {TRect(10, 10, 10, 20), false, 0, 0, 0, 0}, // empty
    };
    for (const Case& c : cases) {
        // Both the draw count and the scene counts below are per case, so the record starts empty
        // each time.
        device.ClearRecord();
        renderer.FillRect(c.rect, TColor(1, 0, 0, 1), nullptr);
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top);
        ASSERT_EQ(DrawCount(), c.draws ? 1u : 0u);
        if (!c.draws) {
            continue;
        }
        const TRecordingDevice::TDraw& draw = device.GetDraws()[0];
        EXPECT_EQ(draw.primitiveType, kTriangleFan);
        TSpriteVertex corners[4];
        // The device records vertices as raw bytes, so they are copied into real vertices before
        // their fields are read.
        std::memcpy(corners, draw.vertices.data(), sizeof(corners));
        // Corner 0 is the top left and corner 2 the bottom right, so these two describe the whole
        // rectangle. For the fourth case they are (790, 590) and (800, 600).
        EXPECT_EQ(corners[0].x, c.left);
        EXPECT_EQ(corners[0].y, c.top);
        EXPECT_EQ(corners[2].x, c.right);
        EXPECT_EQ(corners[2].y, c.bottom);
        EXPECT_EQ(corners[0].color.GetValue(), 0xFFFF0000u);
        // One and zero as blend factors make the fill replace what is on the screen instead of
        // mixing with it.
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlend), uint32_t(TBlendFactor::kOne));
        EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlend), uint32_t(TBlendFactor::kZero));
        // The fill opened and closed a frame of its own.
        EXPECT_EQ(device.CallsStartingWith("BeginScene").size(), 1u);
        EXPECT_EQ(device.CallsStartingWith("EndScene").size(), 1u);
    }
    EXPECT_FALSE(renderer.IsInDrawBlock());
}

TEST_F(RendererTest, FillRectInsideAThreeDBlockComesBackToIt)
{
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    TMat4 view;
    // The translation and the additive blend mode serve as marks that the fill must put back,
    // since it draws with 2D state of its own.
    view.m[3] = TVec4(1, 2, 3, 1);
    renderer.SetViewTransform(view);
    backEnd.SetBlendMode(kBlendAdditive);

    renderer.FillRect(TRect(0, 0, 10, 10), TColor(0, 1, 0, 1), nullptr);
    // The fill has reached the device already, although the surrounding 3D block is still open.
    EXPECT_EQ(DrawCount(), 1u);
    EXPECT_TRUE(renderer.IsIn3d());
    EXPECT_FALSE(renderer.IsIn2d());
    TMat4 viewAfter;
    renderer.GetViewTransform(viewAfter);
    EXPECT_EQ(viewAfter.m[3].x, 1.0f);
    EXPECT_EQ(viewAfter.m[3].z, 3.0f);
    EXPECT_EQ(backEnd.GetWantedState().blendMode, kBlendAdditive);
    EXPECT_TRUE(log.Take().empty());
    renderer.End3d();
    renderer.EndDraw(true);
}

TEST_F(RendererTest, FillRectIntoTexturePixelsClipsToTheTexture)
{
    class PixelTexture : public FakeTexture {
    public:
        PixelTexture() : FakeTexture(4, 3), pixels(12, 0) {}
        bool Lock(uint32_t*& bits, uint32_t& pitch, int) override
        {
            bits = pixels.data();
            // The pitch is counted in pixels here, not bytes: each row of this texture is four
            // 32-bit values.
            pitch = 4;
            return true;
        }
        std::vector<uint32_t> pixels;
    };
    auto texture = std::make_shared<PixelTexture>();
    // Clipped to the 4 x 3 texture, the rectangle covers columns 2 and 3 of rows 0 and 1. The last
    // row stays 0 because the bottom edge is exclusive.
    renderer.FillRect(TRect(2, -5, 10, 2), TColor(0, 0, 1, 1), texture);
    EXPECT_EQ(texture->pixels,
        (std::vector<uint32_t>{0, 0, 0xFF0000FF, 0xFF0000FF, 0, 0, 0xFF0000FF, 0xFF0000FF, 0, 0, 0, 0}));
    EXPECT_EQ(DrawCount(), 0u);
}

TEST_F(RendererTest, LightsGrowDarkAndUnchangedLightsCostNothing)
{
    TLight light;
    light.range = 3;
    // Setting light 5 first makes the list six long. The five lights before it are filled in as
    // disabled and otherwise default.
    renderer.SetLight(5, &light);
    ASSERT_EQ(renderer.GetLights().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(renderer.GetLights()[i].enabled, 0);
        TLight dark;
        dark.enabled = 0;
        EXPECT_EQ(renderer.GetLights()[i], dark);
    }
    EXPECT_EQ(renderer.GetLights()[5], light);

    Open2d();
    DrawSprite(nullptr);
    // The same light again does not flush the waiting sprite. The ambient colour after it does so
    // once, and its repetition finds nothing to change.
    renderer.SetLight(5, &light);
    renderer.SetAmbientLight(TColor(0, 0, 0, 1));
    renderer.SetAmbientLight(TColor(0, 0, 0, 1));
    EXPECT_EQ(DrawCount(), 1u); // the new ambient colour flushed once
    DrawSprite(nullptr);
    renderer.SetAmbientLight(TColor(0, 0, 0, 1));
    renderer.SetLight(5, &light);
    // Still one draw: both values were already set, so the second sprite waits until the block
    // closes and makes it two.
    EXPECT_EQ(DrawCount(), 1u);
    Close2d();
    EXPECT_EQ(DrawCount(), 2u);
}

TEST_F(RendererTest, RectanglesOfOneParentBatchAndOtherTexturesFlush)
{
    FakeLinks links;
    auto page = std::make_shared<FakeTexture>(256, 256);
    const std::shared_ptr<TTexture> first
        = TProxyTexture::Create("first.png", TRect(0, 0, 64, 32), page, false);
    const std::shared_ptr<TTexture> second
        = TProxyTexture::Create("second.png", TRect(64, 0, 128, 32), page, true);
    auto animated = std::make_shared<FakeTexture>();
    // Makes the animated texture show the second rectangle as its current frame, so its page is
    // the shared one too.
    links.frames[animated.get()] = second;
    auto plainA = std::make_shared<FakeTexture>();
    auto plainB = std::make_shared<FakeTexture>();

    Open2d();
    DrawSprite(first, 0);
    DrawSprite(second, 10);
    DrawSprite(animated, 20);
    DrawSprite(first, 30);
    // All four sprites come from the one page, directly or through the animation, so nothing has
    // been flushed yet.
    EXPECT_EQ(DrawCount(), 0u);
    DrawSprite(plainA);
    EXPECT_EQ(DrawCount(), 1u);
    // Each fan of four corners joins the batch as two separate triangles, six vertices, so four
    // sprites give 24.
    EXPECT_EQ(device.GetDraws()[0].vertexCount, 24u);
    DrawSprite(plainA);
    EXPECT_EQ(DrawCount(), 1u);
    DrawSprite(plainB);
    EXPECT_EQ(DrawCount(), 2u);
    Close2d();
    EXPECT_EQ(DrawCount(), 3u);
}

// The renderer remembers the batch's page by address; a page that an animated texture drops
// while its frame is the batch's must not let a new page at the same address join the batch.
TEST_F(RendererTest, APageDroppedByAnAnimationDoesNotJoinTheBatchOfANewPage)
{
    FakeLinks links;
    auto animated = std::make_shared<FakeTexture>();
    // Pages allocated on their own, so that the new one may take the dropped one's address.
    {
        // Plain new keeps the page apart from its reference counts. With make_shared both share
        // one allocation, which a remaining weak pointer would keep from being freed, and the
        // address could not be reused. The scope ends this test's own reference, leaving the page
        // to the frame.
        std::shared_ptr<FakeTexture> oldPage(new FakeTexture(256, 256));
        links.frames[animated.get()] = TProxyTexture::Create("old.png", TRect(0, 0, 8, 8), oldPage, false);
    }
    Open2d();
    DrawSprite(animated, 0);
    links.frames.clear(); // the animation lets go of its frame and the frame's page
    std::shared_ptr<FakeTexture> newPage(new FakeTexture(256, 256));
    DrawSprite(TProxyTexture::Create("new.png", TRect(0, 0, 8, 8), newPage, false), 10);
    // The first sprite must go out by itself whether or not the allocator reuses the address, so
    // the result does not depend on it.
    EXPECT_EQ(DrawCount(), 1u);
    Close2d();
    EXPECT_EQ(DrawCount(), 2u);
}

TEST_F(RendererTest, StateChangesFlushOnlyWhenTheyChangeSomething)
{
    auto texture = std::make_shared<FakeTexture>();
    Open2d();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool flushes;
    };
    // The steps share one open block and build on each other: the repeated blend mode is a
    // repetition only because the step before it set that mode. Reordering them changes the
    // expected flushes.
    const Step steps[] = {
        {"world transform", [&] { renderer.SetWorldTransform(TMat4()); }, true},
        {"same effect", [&] { renderer.SetEffect(renderer.Get2dEffect()); }, false},
        {"same ambient", [&] {}, false},
        {"effect change", [&] { renderer.Get2dEffect()->SetBlendMode(kBlendAdditive); }, true},
        {"same blend mode", [&] { renderer.Get2dEffect()->SetBlendMode(kBlendAdditive); }, false},
        {"clip rectangle", [&] { renderer.PushClipRect(TRect(0, 0, 10, 10)); }, true},
        {"same viewport", [&] { renderer.PushViewport(renderer.GetViewport()); }, false},
        {"other viewport", [&] { renderer.PushViewport(TRect(0, 0, 100, 100)); }, true},
    };
    for (const Step& step : steps) {
        DrawSprite(texture);
        // Taken with one sprite already waiting, so that a flush caused by the change has
        // something to send and shows up as exactly one draw.
        const size_t before = DrawCount();
        step.change();
        DrawSprite(texture); // a dirty effect flushes when the next draw comes
        EXPECT_EQ(DrawCount() - before, step.flushes ? 1u : 0u) << step.what;
    }
    Close2d();
}

TEST_F(RendererTest, EveryPassOfAChainDrawsTheSamePrimitives)
{
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    auto first = T3dEffect::Create();
    auto second = T3dEffect::Create();
    second->SetBlendMode(kBlendAdditive);
    // Links the second effect behind the first, so each DrawVertices call draws the triangle once
    // with each of them.
    first->SetNextPass(second);
    renderer.SetEffect(first);
    TMeshVertex triangle[3];
    renderer.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(triangle, 3));
    // The second pass is still waiting here; closing the block brings the count to two.
    EXPECT_EQ(DrawCount(), 1u); // the first pass was flushed before the second
    renderer.End3d();
    renderer.EndDraw(true);
    ASSERT_EQ(DrawCount(), 2u);
    // The additive pass leaves One as the destination factor, which shows that it was drawn last.
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kDestBlend), uint32_t(TBlendFactor::kOne));

    // The same chain twice: every pass of every draw is a batch of its own, so the second
    // draw's first pass never joins the batch that the first draw's last pass left.
    device.ClearRecord();
    ASSERT_TRUE(renderer.BeginDraw());
    ASSERT_TRUE(renderer.Begin3d());
    // The effect chain was set in the earlier frame and is still the current one, so it is not set
    // again.
    renderer.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(triangle, 3));
    renderer.DrawVertices(kTriangleList, TVertexArray::FromMeshVertices(triangle, 3));
    renderer.End3d();
    renderer.EndDraw(true);
    // Two draws of two passes give four batches of one triangle each.
    ASSERT_EQ(DrawCount(), 4u);
    for (const TRecordingDevice::TDraw& draw : device.GetDraws()) {
        EXPECT_EQ(draw.primitiveCount, 1u);
    }

    // Inside a 2D block the 2D effect stays.
    Open2d();
    // The call is ignored here, so the chain does not replace the 2D effect.
    renderer.SetEffect(first);
    EXPECT_EQ(renderer.GetEffect(), renderer.Get2dEffect());
    Close2d();
}

TEST_F(RendererTest, SlowTexturesAreDrawnWithoutTexture)
{
    auto slow = std::make_shared<FakeTexture>();
    slow->slow = true;
    // SetTexture returns the texture it really bound, and a slow one is replaced by none.
    EXPECT_EQ(renderer.SetTexture(slow), nullptr);
    auto normal = std::make_shared<FakeTexture>();
    EXPECT_EQ(renderer.SetTexture(normal), normal);
}

// A texture whose load, on the loader thread, makes its device texture under the renderer
// mutex, as an image load does; its image may turn out to belong to the slow pool.
class LoadingTexture : public FakeTexture {
public:
    // Starts as not loaded, so that binding the texture asks the loader for it; a test may set
    // another state afterwards.
    explicit LoadingTexture(TRenderDevice& device) : m_device(device) { SetLoadState(kNotLoaded); }

    // The load itself, run on the loader thread. It counts the attempt, takes the renderer mutex,
    // makes an 8 x 8 device texture and reports whether that worked. It can get the mutex only if
    // the drawing thread lets go of it while waiting for the load.
    bool Process() override
    {
        ++loads;
        TMutex& mutex = TRenderer::GetInstance()->GetMutex();
        // Bounded, so that a draw that keeps the mutex fails the load instead of hanging.
        // Tried without waiting in a loop: ThreadSanitizer does not see a timed lock of a
        // recursive mutex taken against the steady clock, and would report its unlock.
        const auto deadline = std::chrono::steady_clock::now() + VeltTest::kHangDeadline;
        while (!mutex.Lock(0)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        const bool made = Succeeded(
            m_device.CreateTexture(8, 8, 1, 0, TDeviceFormat::kA8R8G8B8, TDevicePool::kManaged, m_storage));
        mutex.Unlock();
        // Set before returning, so the answer is in place once the load counts as finished. The
        // renderer cannot know that the image is slow until then.
        slow = slowImage;
        return made;
    }
    // Null until a load has made the device texture.
    TDeviceTexture* GetDeviceTexture() override { return m_storage.get(); }

    // Atomic because the loader thread counts up while the test's thread reads.
    std::atomic<int> loads{0};
    bool slowImage = false;

private:
    TRenderDevice& m_device;
    std::shared_ptr<TDeviceTexture> m_storage;
};

// The renderer with the asset manager and its loader thread.
class RendererWithLoaderTest : public RendererTest {
protected:
    RendererWithLoaderTest() { manager->ReleaseFinishedLoads(); }
    // The manager goes before the base destructor destroys the renderer, since a load on its
    // thread takes that renderer's mutex.
    ~RendererWithLoaderTest() override { manager.reset(); }

    // Created after the base constructor has put the renderer on the device, and before this
    // fixture's own constructor body uses it.
    std::unique_ptr<TAssetManager> manager = std::make_unique<TAssetManager>();
};

TEST_F(RendererWithLoaderTest, ATextureIsLoadedBeforeItIsBoundAndOnlyWhileNotLoaded)
{
    // bound tells whether SetTexture gives the texture back, loads how often Process must have
    // run. The slow row is loaded and then refused, and the failed row is bound without a new
    // attempt.
    struct TCase {
        const char* what;
        int32_t loadState;
        bool slowImage;
        bool bound;
        int loads;
    };
    const TCase cases[] = {
        {"not loaded", TAsset::kNotLoaded, false, true, 1},
        {"not loaded, slow image", TAsset::kNotLoaded, true, false, 1},
        {"loaded", TAsset::kLoaded, false, true, 0},
        {"failed", TAsset::kLoadFailed, false, true, 0},
    };
    Open2d(); // the draw block holds the renderer mutex that the load needs
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A new texture for each row, so the load count starts at 0.
        auto texture = std::make_shared<LoadingTexture>(device);
        texture->SetLoadState(row.loadState);
        texture->slowImage = row.slowImage;
        const std::shared_ptr<TTexture> bound = renderer.SetTexture(texture);
        EXPECT_EQ(bound, row.bound ? texture : nullptr);
        EXPECT_EQ(texture->loads.load(), row.loads);
        renderer.SetTexture(texture);
        EXPECT_EQ(texture->loads.load(), row.loads); // bound again: loaded or failed by now
    }
    Close2d();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(RendererWithLoaderTest, TheFirstDrawOfANewTextureDrawsWithItsLoadedPixels)
{
    auto texture = std::make_shared<LoadingTexture>(device);
    Open2d();
    DrawSprite(texture);
    Close2d();
    EXPECT_EQ(texture->GetLoadState(), TAsset::kLoaded);
    ASSERT_EQ(DrawCount(), 1u);
    // Number 0 stands for a draw without a texture, so the sprite was drawn with the one that was
    // just loaded.
    EXPECT_NE(device.GetDraws()[0].textureNumber, 0);
}

TEST_F(RendererTest, OptionsReachTheBackEnd)
{
    renderer.SetOption("failure", "texture:create");
    // An unknown option leaves no trace, so the log below holds just the line of the first call.
    renderer.SetOption("something", "else");
    EXPECT_EQ(log.Take(), Lines{"DirectX Failure: texture:create"});
    EXPECT_EQ(renderer.GetOption("gfxnull"), TString("0"));
    // The gfxnull option reads the shutdown setting at each call. The setting is put back
    // afterwards, since it lives outside the renderer that the fixture destroys.
    SetSetting("shutdown", "1");
    EXPECT_EQ(renderer.GetOption("gfxnull"), TString("1"));
    SetSetting("shutdown", "0");
    EXPECT_TRUE(renderer.GetOption("other").IsEmpty());

    // Each call switches the overlay, so two calls in a row give opposite answers.
    EXPECT_FALSE(renderer.ToggleStatsOverlay());
    EXPECT_TRUE(renderer.ToggleStatsOverlay());
}

TEST_F(RendererTest, TextureDrawWorksOnlyInsideATwoDBlock)
{
    // Keeps the specs that Draw builds, so the test can look at them instead of at device calls.
    class SpecRecorder : public FakeTexture {
    public:
        void DrawSprite(const TDrawSpec& spec) override { specs.push_back(spec); }
        std::vector<TDrawSpec> specs;
    };
    SpecRecorder texture;
    // Without a 2D block Draw gives up before it reaches DrawSprite.
    texture.Draw(10, 20, 0.5f, 2, 0, 0);
    EXPECT_TRUE(texture.specs.empty());

    Open2d();
    // The arguments are position, alpha, scale, angle and flags; half of acos(-1) is a quarter
    // turn in radians.
    texture.Draw(10, 20, 0.5f, 2, float(std::acos(-1.0) / 2), TDrawSpec::kFlipVertical);
    SetSetting("fixdrawsprite", "1");
    texture.Draw(0, 0, 1, 1, 0, 0);
    SetSetting("fixdrawsprite", "0");
    Close2d();

    ASSERT_EQ(texture.specs.size(), 2u);
    const TDrawSpec& turned = texture.specs[0];
    EXPECT_EQ(turned.alpha, 0.5f);
    EXPECT_EQ(turned.flags, TDrawSpec::kFlipVertical);
    EXPECT_EQ(turned.blendMode, -1);
    // The point (1, 0) becomes (2, 0) by the scale, (0, 2) by the turn, and (10, 22) by the move
    // to (10, 20).
    const TVec2 p = TVec2(1, 0) * turned.transform; // scaled by 2, turned a quarter, moved
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 22.0f, 1e-5f);
    // With the fixdrawsprite setting on, the spec asks for blend mode 0 instead of the -1 seen
    // above.
    EXPECT_EQ(texture.specs[1].blendMode, 0);
}

TEST_F(RendererTest, TheGuardClosesAnOpenTwoDBlock)
{
    ASSERT_TRUE(renderer.BeginDraw());
    {
        T2dBlockGuard guard;
        // The guard learns from the result of Begin2d whether there is a block to close, and its
        // destructor then ends that block.
        guard.isOpen = renderer.Begin2d();
        EXPECT_TRUE(renderer.IsIn2d());
    }
    EXPECT_FALSE(renderer.IsIn2d());
    {
        // A guard that was never opened must not call End2d. Doing so would log a wrong-state
        // line, which the check on the log would catch.
        T2dBlockGuard unopened;
    }
    EXPECT_TRUE(log.Take().empty());
    renderer.EndDraw(true);
}
