/*
 * Checks the display-mode rules as plain calculations, with no window or device. The aspect and
 * desktop-fit rules work on numbers alone. The sample fallback is given a function that creates
 * the device, so the tests put their own in its place, note the sample counts it is called with
 * and choose what it answers.
 */
#include "platform/framework/TDisplayModeRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velt {
namespace {

TEST(TDisplayModeRulesTest, AspectRuleKeepsTheDesktopShape)
{
    struct TCase {
        int width, height, desktopWidth, desktopHeight, backBufferWidth, backBufferHeight;
    };
    // One side is kept and the other grows to the desktop's shape, with the fraction cut off. In
    // the first row 600 * 1920 / 1080 = 1066.7 gives 1066; in the second 1024 * 1024 / 1280 =
    // 819.2 gives 819.
    const TCase cases[] = {
        {800, 600, 1920, 1080, 1066, 600},  // wider desktop: bars left and right
        {1024, 768, 1280, 1024, 1024, 819}, // taller desktop: bars above and below
        {800, 600, 1024, 768, 800, 600},    // same shape
        {800, 600, 1280, 960, 800, 600}, {1000, 600, 1920, 1080, 1066, 600}, // 1.78 against 1.67: widened
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.width);
        int width = 0;
        int height = 0;
        TDisplayModeRules::ApplyAspectRule(
            row.width, row.height, row.desktopWidth, row.desktopHeight, width, height);
        EXPECT_EQ(row.backBufferWidth, width);
        EXPECT_EQ(row.backBufferHeight, height);
    }
}

TEST(TDisplayModeRulesTest, AspectWithinTheToleranceStretches)
{
    int width = 0;
    int height = 0;
    // 1.6 against 1.6 + 0.04: kept.
    TDisplayModeRules::ApplyAspectRule(1000, 625, 1640, 1000, width, height);
    EXPECT_EQ(1000, width);
    EXPECT_EQ(625, height);
    // 1.6 against 1.6 + 0.06: widened.
    TDisplayModeRules::ApplyAspectRule(1000, 625, 1660, 1000, width, height);
    // 625 * 1.66 = 1037.5, cut to 1037. The two cases place the tolerance between 0.04 and 0.06.
    EXPECT_EQ(1037, width);
    EXPECT_EQ(625, height);
}

TEST(TDisplayModeRulesTest, AWindowFitsOnlyWithItsFrameStrictlyInside)
{
    TFrameMetrics metrics;
    // Edge and frame count on both sides, 2 * (2 + 4) = 12, and the caption once: 1280 - 12 = 1268
    // and 1024 - 12 - 19 = 993.
    metrics.edgeWidth = metrics.edgeHeight = 2;
    metrics.frameWidth = metrics.frameHeight = 4;
    metrics.captionHeight = 19;
    // Free area of a 1280 x 1024 desktop: 1268 x 993.
    EXPECT_FALSE(TDisplayModeRules::FitsDesktop(1280, 1024, 1280, 1024, metrics));
    // The largest size that fits: one more pixel in either direction equals the free area and is
    // refused.
    EXPECT_TRUE(TDisplayModeRules::FitsDesktop(1267, 992, 1280, 1024, metrics));
    EXPECT_FALSE(TDisplayModeRules::FitsDesktop(1268, 992, 1280, 1024, metrics));
    EXPECT_FALSE(TDisplayModeRules::FitsDesktop(1267, 993, 1280, 1024, metrics));
    EXPECT_TRUE(TDisplayModeRules::FitsDesktop(800, 600, 1280, 1024, metrics));
    // Unsigned: a negative size never fits.
    EXPECT_FALSE(TDisplayModeRules::FitsDesktop(-1, 600, 1280, 1024, metrics));
}

TEST(TDisplayModeRulesTest, MultisamplingFallsBackTwoSamplesAtATime)
{
    struct TCase {
        int requested;
        int supported; // the most samples the device can do; it gives none above that
        std::vector<int> tried;
        int got;
    };
    const TCase cases[] = {
        {6, 0, {6, 4, 2, 0}, 0}, {6, 4, {6, 4}, 4}, {4, 4, {4}, 4}, {0, 4, {0}, 0},
        {3, 4, {0}, 0}, // an odd count asks for no multisampling at once
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.requested);
        std::vector<int> tried;
        int got = -1;
        TDeviceSettings settings;
        const bool created = TDisplayModeRules::CreateWithSampleFallback(
            settings, row.requested, [&](const TDeviceSettings& attempt, int& samplesGot) {
                tried.push_back(attempt.multisampleSamples);
                // A count above the limit yields 0, not the nearest one supported, and the call
                // still succeeds. The fallback must therefore compare the samples got with those
                // asked for: 6 against a limit of 4 gives 0, then 4 gives 4 and ends the search.
                samplesGot = attempt.multisampleSamples <= row.supported ? attempt.multisampleSamples : 0;
                got = samplesGot;
                return true;
            });
        EXPECT_TRUE(created);
        EXPECT_EQ(row.tried, tried);
        EXPECT_EQ(row.got, got);
    }
}

TEST(TDisplayModeRulesTest, FailedCreationsAlsoFallBackAndTheLastResultIsReported)
{
    std::vector<int> tried;
    const bool created = TDisplayModeRules::CreateWithSampleFallback(
        TDeviceSettings(), 4, [&](const TDeviceSettings& attempt, int& samplesGot) {
            tried.push_back(attempt.multisampleSamples);
            samplesGot = 0;
            return false;
        });
    // A failure moves on to the next lower count just as missing samples do. An attempt without
    // multisampling is the last one, so its failure is the result.
    EXPECT_FALSE(created);
    EXPECT_EQ((std::vector<int>{4, 2, 0}), tried);
}

} // namespace
} // namespace Velt
