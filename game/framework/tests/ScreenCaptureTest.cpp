/*
 * Checks how a window's picture is taken, kept and given up. ScreenCapture has the window draw
 * itself into a new render target, keeps a reference and returns another to the caller. A device
 * reset, which the tests trigger by running the platform's task list, drops the kept reference
 * alone.
 */
#include "game/framework/effects/ScreenCapture.h"

#include "core/graphics/TTexture.h"
#include "core/ui/TWindow.h"

#include "GameFixture.h"

using namespace Velt;

namespace {

// Counts its own draws and whether the renderer drew them into a render target.
class CountingWindow : public TWindow {
public:
    void Draw() override
    {
        ++draws;
        // The tests that expect a drawing open no frame themselves, so a block that is open here
        // must be the capture's own.
        intoTarget = TRenderer::GetInstance()->IsInDrawBlock();
    }
    int draws = 0;
    bool intoTarget = false;
};

class ScreenCaptureTest : public GameTest::GameFixture {
protected:
    // Runs the registered reset listeners by hand, without a real device loss.
    void ResetDevice() { platform->GetDeviceResetTaskList()->Run(0); }

    CountingWindow window;
};

TEST_F(ScreenCaptureTest, ACaptureIsAFreshScreenSizedRenderTargetOfTheWindowsOwnDrawing)
{
    ScreenCapture capture;
    EXPECT_EQ(nullptr, capture.GetCapture());
    const std::shared_ptr<TTexture> first = capture.Capture(window);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(800u, first->GetWidth());
    EXPECT_EQ(600u, first->GetHeight());
    EXPECT_TRUE(first->IsRenderTarget());
    EXPECT_EQ(1, window.draws);
    EXPECT_TRUE(window.intoTarget);
    EXPECT_FALSE(TRenderer::GetInstance()->IsInDrawBlock());

    // The second capture must not reuse the first texture, which the caller may still be showing.
    const std::shared_ptr<TTexture> second = capture.Capture(window);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, capture.GetCapture());
    EXPECT_EQ(800u, first->GetWidth());
}

TEST_F(ScreenCaptureTest, ADeviceResetLetsGoOfTheCaptureButNotOfTheCallers)
{
    ScreenCapture capture;
    const std::shared_ptr<TTexture> shown = capture.Capture(window);
    ASSERT_NE(nullptr, shown);
    ResetDevice();
    EXPECT_EQ(nullptr, capture.GetCapture());
    // One owner left means that the capture let go of its reference and nothing else holds the
    // texture.
    EXPECT_EQ(1, shown.use_count());
    // The listener stays registered: the next capture after a reset is dropped again.
    const std::shared_ptr<TTexture> again = capture.Capture(window);
    ResetDevice();
    EXPECT_EQ(nullptr, capture.GetCapture());
    EXPECT_NE(nullptr, again);
}

TEST_F(ScreenCaptureTest, InsideADrawBlockTheCaptureStaysBlank)
{
    ScreenCapture capture;
    TRenderer& renderer = *TRenderer::GetInstance();
    ASSERT_TRUE(renderer.BeginDraw());
    // The frame's own block is already open, so the caller still gets a texture, but the window is
    // never asked to draw.
    const std::shared_ptr<TTexture> blank = capture.Capture(window);
    renderer.EndDraw(false);
    EXPECT_NE(nullptr, blank);
    EXPECT_EQ(0, window.draws);
}

TEST_F(ScreenCaptureTest, AGoneCaptureLeavesNoListenerBehind)
{
    TTaskList* resets = platform->GetDeviceResetTaskList();
    {
        // The inner scope destroys the capture while the task list lives on, so its destructor has
        // to take the listener out.
        ScreenCapture capture;
        capture.Capture(window);
    }
    // Would run the destroyed object's listener if it were still registered.
    resets->Run(0);
}

} // namespace
