#include "game/minigames/GuessPanel.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

TEST(GuessPanelTest, OnlyASlideEndingExactlyAtTheCentreIsAtTheCentre)
{
    struct Case {
        TVec2 target;
        bool atCentre;
    };
    const Case cases[] = {
        {TVec2(400.0f, 300.0f), true},
        {TVec2(400.0f, 300.5f), false},
        {TVec2(399.99f, 300.0f), false},
        {TVec2(400.0f, 299.99997f), false},
        {GuessPanel::kParking, false},
        {TVec2(300.0f, 400.0f), false},
    };
    for (const Case& c : cases) {
        GuessPanel panel;
        panel.SlideTo(c.target, 1.0f);
        EXPECT_EQ(c.atCentre, panel.IsAtCentre()) << c.target.x << ", " << c.target.y;
    }
}

TEST(GuessPanelTest, ANewPanelStandsHiddenAtTheCentreAndSlidesFromWhereItStands)
{
    GuessPanel panel;
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_TRUE(panel.IsAtCentre());
    EXPECT_EQ(panel.GetSlideDuration(), panel.GetSlideTime());
    EXPECT_EQ(nullptr, panel.GetConfirm());
    EXPECT_EQ(nullptr, panel.GetScrollbar());
    EXPECT_EQ(nullptr, panel.GetSampleCat());

    // The first slide to the centre keeps the panel in place for its duration.
    panel.SlideTo(GuessPanel::kCentre, 1.0f);
    EXPECT_EQ(GuessPanel::kCentre, panel.GetSlideFrom());
    EXPECT_EQ(0.0f, panel.GetSlideTime());
    EXPECT_EQ(1.0f, panel.GetSlideDuration());
    EXPECT_FALSE(panel.IsVisible());

    panel.SlideTo(GuessPanel::kParking, 0.5f);
    EXPECT_EQ(GuessPanel::kCentre, panel.GetSlideFrom());
    EXPECT_EQ(GuessPanel::kParking, panel.GetSlideTo());
    EXPECT_FALSE(panel.IsAtCentre());
    panel.SlideTo(GuessPanel::kCentre, 1.0f);
    EXPECT_EQ(GuessPanel::kParking, panel.GetSlideFrom());
    EXPECT_TRUE(panel.IsAtCentre());
}

} // namespace
