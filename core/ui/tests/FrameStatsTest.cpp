// Frame statistics and the overlay that the renderer draws at the end of a frame.
#include "core/foundation/TSettings.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TFrameStatistics.h"
#include "core/ui/text/TStatsOverlay.h"
#include "core/ui/text/TVgMiniVecDraw.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

TEST(FrameStatsTest, FramesPerSecondAppearAfterSixtyFrames)
{
    TFrameStatistics statistics;
    for (int i = 0; i < 59; ++i) {
        statistics.OnFrameEnd(5000 + 16 * uint32_t(i), 0);
    }
    // Fifty-nine frames are one short of the sixty that the rate needs, so it still reads 0, while
    // the time of the last frame is already known.
    EXPECT_EQ(0.0f, statistics.GetFramesPerSecond());
    EXPECT_EQ(16u, statistics.GetLastFrameMs());
    statistics.OnFrameEnd(5000 + 16 * 59, 0);
    // Sixty time stamps enclose only 59 gaps: 59 * 16 = 944 ms, and 60000 / 944 is about 63.6.
    EXPECT_FLOAT_EQ(60000.0f / (16.0f * 59.0f), statistics.GetFramesPerSecond());
    // Sixty frames later over a longer span.
    for (int i = 0; i < 60; ++i) {
        // Sixty new stamps push out all the old ones, so the 56 ms gap from 5944 to 6000 does not
        // count and the span is 59 * 20 = 1180 ms.
        statistics.OnFrameEnd(6000 + 20 * uint32_t(i), 0);
    }
    EXPECT_FLOAT_EQ(60000.0f / (20.0f * 59.0f), statistics.GetFramesPerSecond());
    EXPECT_EQ(20u, statistics.GetLastFrameMs());
}

TEST(FrameStatsTest, UploadFiguresChangeAtMostOnceASecond)
{
    TFrameStatistics statistics;
    uint32_t now = 1001;
    statistics.OnFrameEnd(now, 6000);
    EXPECT_EQ(100u, statistics.GetAverageUpload()); // 6000 over 60 frames
    EXPECT_EQ(6000u, statistics.GetLargestUpload());
    for (int i = 0; i < 500; ++i) { // 2 ms frames: half a second
        now += 2;
        statistics.OnFrameEnd(now, 60000);
    }
    // The loop ends at 2001, exactly 1000 ms after the frame that set the figures, and they still
    // hold: a refresh needs more than 1000 ms.
    EXPECT_EQ(100u, statistics.GetAverageUpload());
    EXPECT_EQ(6000u, statistics.GetLargestUpload());
    now += 1001;
    statistics.OnFrameEnd(now, 120000);
    // The last sixty frames are now 59 of 60000 and one of 120000, which gives 3660000 / 60 =
    // 61000; the 6000 of the first frame has dropped out.
    EXPECT_EQ((59u * 60000u + 120000u) / 60u, statistics.GetAverageUpload());
    EXPECT_EQ(120000u, statistics.GetLargestUpload());
}

TEST(FrameStatsTest, TheOverlayTextNamesTheVersionAndCheatMode)
{
    TStatsOverlay overlay;
    SetSetting("cheatmode", "0");
    const std::string plain = overlay.FormatText().c_str();
    EXPECT_EQ(0u, plain.find("Veltgrove Version 5.0.12.0 <br>"));
    EXPECT_NE(std::string::npos, plain.find(" 0.0 FPS<tab pos='75'>"));
    // The same overlay must pick up the new value, so the setting may not be cached when the
    // overlay is made.
    SetSetting("cheatmode", "1");
    const std::string cheat = overlay.FormatText().c_str();
    EXPECT_EQ(0u, cheat.find("Veltgrove Version 5.0.12.0 CHEAT<br>"));
    SetSetting("cheatmode", "0");
}

TEST(FrameStatsTest, TheRendererDrawsTheOverlayOnlyWhileItIsOn)
{
    TRecordingDevice device;
    TRenderer& renderer = *TRenderer::GetInstance();
    VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
    TStatsOverlay overlay;
    renderer.SetFrameEndObserver(&overlay);
    const auto screenDraws = [&device]() {
        int count = 0;
        for (const auto& draw : device.GetDraws()) {
            count += draw.layout == TVertexLayout::kTransformedColorTexture;
        }
        return count;
    };
    // Drops whatever the set-up recorded, so that the count covers this frame alone.
    device.ClearRecord();
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);
    EXPECT_EQ(0, screenDraws());
    EXPECT_EQ(0u, overlay.GetStatistics().GetAverageUpload());

    renderer.ToggleStatsOverlay();
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);
    EXPECT_GT(screenDraws(), 0) << "the text's runs";
    EXPECT_FALSE(renderer.IsIn2d());

    // The renderer is a singleton and outlives the locals unless it is torn down here, so the
    // observer is detached and the renderer destroyed while the overlay and the device still
    // exist.
    renderer.SetFrameEndObserver(nullptr);
    TVgMiniVecDraw::DestroyInstance();
    TRenderer::DestroyInstance();
    DeleteFontTables();
}
