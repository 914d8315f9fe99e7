/*
 * Checks the GuessPanel on its own: its slides between the centre and a parking place, the layout
 * of its parts in start and guess mode, and the guess read from its scrollbar. A slide is set up
 * by SlideTo and moves the parts only through Animate, so tests can look at the target before
 * anything has moved. Layout places the parts directly, and the two mode calls decide which are
 * shown. The number follows the scrollbar only when UpdateNumber is called.
 */
#include "game/minigames/catcounting/GuessPanel.h"

#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/pets/Cat.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

// The comparison has no tolerance: even 299.99997 does not count as the centre. Animate is never
// called here, so the answer depends on the slide's target and not on where the parts stand.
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
    // Equal times mean a finished slide, so a new panel is at rest.
    EXPECT_EQ(panel.GetSlideDuration(), panel.GetSlideTime());
    ASSERT_NE(nullptr, panel.GetConfirm());
    ASSERT_NE(nullptr, panel.GetScrollbar());
    ASSERT_NE(nullptr, panel.GetSampleCat());
    EXPECT_EQ(GuessPanel::kCentre, panel.GetBackground()->GetSpritePosition());
    EXPECT_TRUE(panel.GetSampleCat()->IsOverlayOff());
    EXPECT_FALSE(panel.GetScrollbar()->IsVertical());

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
    // The new slide starts at the target of the one before, although no Animate has moved the
    // parts there yet.
    EXPECT_EQ(GuessPanel::kParking, panel.GetSlideFrom());
    EXPECT_TRUE(panel.IsAtCentre());
}

// Where the parts stand for a centre, in start and in guess mode.
struct PanelPlaces {
    TVec2 background;
    // Three-dimensional, with a depth of 500 in every case below.
    TVec3 sampleCat;
    TVec2 confirm;
    TVec2 railStart;
    TVec2 railEnd;
    TPoint text;
    TPoint number;
};

// The values are listed in the order of the struct's fields. Several share a type, so a swapped
// pair would compile and compare the wrong parts.
PanelPlaces PlacesOf(GuessPanel& panel)
{
    return {panel.GetBackground()->GetSpritePosition(), panel.GetSampleCat()->GetDrawPosition(),
        panel.GetConfirm()->GetSpritePosition(), panel.GetScrollbar()->GetRailStart(),
        panel.GetScrollbar()->GetRailEnd(), panel.GetText()->GetAnchor(), panel.GetNumber()->GetAnchor()};
}

void ExpectPlaces(const PanelPlaces& expected, const PanelPlaces& actual)
{
    EXPECT_EQ(expected.background, actual.background);
    EXPECT_EQ(expected.sampleCat, actual.sampleCat);
    EXPECT_EQ(expected.confirm, actual.confirm);
    EXPECT_EQ(expected.railStart, actual.railStart);
    EXPECT_EQ(expected.railEnd, actual.railEnd);
    EXPECT_EQ(expected.text.x, actual.text.x);
    EXPECT_EQ(expected.text.y, actual.text.y);
    EXPECT_EQ(expected.number.x, actual.number.x);
    EXPECT_EQ(expected.number.y, actual.number.y);
}

TEST(GuessPanelTest, TheModesShowTheirPartsAndLayThemOutAroundTheCentreInWholePixels)
{
    struct Case {
        const char* name;
        bool guessing;
        TVec2 centre;
        PanelPlaces places;
    };
    // The sample pet's origin at the panel's point, in guess mode 50 higher.
    const Case cases[] = {
        {"start mode at the centre", false, GuessPanel::kCentre,
            {TVec2(400, 300), TVec3(400, 300, 500), TVec2(400, 400), TVec2(300, 350), TVec2(500, 350),
                TPoint(400, 200), TPoint(400, 300)}},
        {"guess mode at the centre", true, GuessPanel::kCentre,
            {TVec2(400, 300), TVec3(400, 250, 500), TVec2(400, 400), TVec2(300, 350), TVec2(500, 350),
                TPoint(400, 200), TPoint(400, 300)}},
        {"guess mode parked", true, GuessPanel::kParking,
            {TVec2(400, 850), TVec3(400, 800, 500), TVec2(400, 950), TVec2(300, 900), TVec2(500, 900),
                TPoint(400, 750), TPoint(400, 850)}},
        {"texts truncated towards zero", false, TVec2(-10.75f, 99.9f),
            {TVec2(-10.75f, 99.9f), TVec3(-10.75f, 99.9f, 500), TVec2(-10.75f, 199.9f), TVec2(-110.75f, 149.9f),
                TVec2(89.25f, 149.9f), TPoint(-10, -1), TPoint(-10, 99)}},
    };
    // In the last case the centre is cut to whole pixels before the text's offset is applied: 99.9
    // becomes 99, and 99 - 100 gives -1. Cutting after the subtraction would give 0. For x, -10.75
    // becomes -10 and not -11. Sprites and rail keep their fractions, as in -10.75 - 100 =
    // -110.75.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuessPanel panel;
        // Layout runs before the mode is chosen, so the mode call itself has to move the sample
        // cat: up by 50 for guessing, from y 300 to 250.
        panel.Layout(c.centre);
        if (c.guessing) {
            panel.SetGuessMode();
        } else {
            panel.SetStartMode();
        }
        ExpectPlaces(c.places, PlacesOf(panel));
        const float scale = c.guessing ? 100.0f : 200.0f;
        EXPECT_EQ(TVec3(scale, scale, scale), panel.GetSampleCat()->GetScale());
        // Number and scrollbar belong to guess mode only, and the scrollbar must also stop taking
        // the mouse in start mode. The confirm button works in both.
        EXPECT_EQ(c.guessing, panel.GetNumber()->IsVisible());
        EXPECT_EQ(c.guessing, panel.GetScrollbar()->IsActive());
        EXPECT_EQ(c.guessing, panel.GetScrollbar()->IsMouseEnabled());
        EXPECT_TRUE(panel.GetConfirm()->IsActive());
    }
}

TEST(GuessPanelTest, ASlideEasesInAndOutAndEndsExactlyAtItsTarget)
{
    GuessPanel panel;
    panel.SlideTo(GuessPanel::kParking, 1.0f);
    EXPECT_TRUE(panel.IsSliding());
    // 6t^5 - 15t^4 + 10t^3 of the elapsed fraction, from y 300 to 850.
    const struct {
        // Steps add up: after 0.25 of the second the curve gives 0.1035, so y is about 356.9, and
        // after 0.5 it is halfway at 575. The last step takes the time to 1.15, past the duration,
        // and y stops at 850.
        float dt;
        float y;
    } steps[] = {{0.25f, 300.0f + 550.0f * 0.103515625f}, {0.25f, 575.0f}, {0.25f, 300.0f + 550.0f * 0.896484375f},
        {0.2f, 300.0f + 550.0f * 0.99884f}, {0.2f, 850.0f}};
    for (const auto& step : steps) {
        panel.Animate(step.dt);
        EXPECT_NEAR(step.y, panel.GetBackground()->GetSpritePosition().y, 0.01f) << panel.GetSlideTime();
        EXPECT_EQ(400.0f, panel.GetBackground()->GetSpritePosition().x);
    }
    EXPECT_FALSE(panel.IsSliding());
    // Compared exactly, unlike the steps on the way, because the end must be the target itself and
    // not a rounded value near it.
    EXPECT_EQ(GuessPanel::kParking, panel.GetBackground()->GetSpritePosition());
    // A finished slide stays put; moving the parts by hand is not undone.
    const float over = panel.GetSlideTime();
    panel.Layout(TVec2(1.0f, 2.0f));
    panel.Animate(0.5f);
    // The elapsed time stands still too, so a finished slide does not keep counting.
    EXPECT_EQ(over, panel.GetSlideTime());
    EXPECT_EQ(TVec2(1.0f, 2.0f), panel.GetBackground()->GetSpritePosition());
}

TEST(GuessPanelTest, TheGuessRunsFromZeroToTheMostAndTheNumberShowsItWhenAsked)
{
    GuessPanel panel;
    panel.SetMaxGuess(15);
    // 0 is a valid guess, so a most of 15 needs 16 steps.
    EXPECT_EQ(16, panel.GetScrollbar()->GetStepCount());
    EXPECT_EQ(0, panel.GetGuess());
    EXPECT_EQ(TString("0"), panel.GetNumber()->GetText());
    EXPECT_EQ(TVec2(300.0f, 350.0f), panel.GetScrollbar()->GetSpritePosition());
    // A press on the rail moves the knob; the number waits for UpdateNumber.
    panel.GetScrollbar()->OnMouseDown(TVec2(500.0f, 350.0f));
    // The press at the rail's right end, x 500, selects the last step, 15.
    panel.GetScrollbar()->OnMouseUp();
    EXPECT_EQ(15, panel.GetGuess());
    EXPECT_EQ(TString("0"), panel.GetNumber()->GetText());
    panel.UpdateNumber();
    EXPECT_EQ(TString("15"), panel.GetNumber()->GetText());
    // Setting the same maximum again still starts over: guess, number and knob all return to 0 and
    // the rail's left end, without a call to UpdateNumber.
    panel.SetMaxGuess(15);
    EXPECT_EQ(0, panel.GetGuess());
    EXPECT_EQ(TString("0"), panel.GetNumber()->GetText());
    EXPECT_EQ(TVec2(300.0f, 350.0f), panel.GetScrollbar()->GetSpritePosition());
}

TEST(GuessPanelTest, TheControlsRegisterUnderTheirNamesAndLeaveTogether)
{
    GuessPanel panel;
    MouseObjectRegistry registry;
    panel.RegisterControls(registry);
    // Get returns a weak pointer, so it is locked before being compared with the panel's own
    // object.
    EXPECT_EQ(panel.GetScrollbar(), registry.Get("mScrollbar").lock());
    EXPECT_EQ(panel.GetConfirm(), registry.Get("mConfirm").lock());
    panel.UnregisterControls(registry);
    // The registry held nothing else, so being empty proves that both controls were removed.
    EXPECT_FALSE(registry.HoldsAnyObject());
}

} // namespace
