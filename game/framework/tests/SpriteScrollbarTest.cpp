// The sprite slider: placing the knob by a point, steps and fraction, the drag that holds
// the mouse, the rail's layout and how often the middle piece repeats.
#include "SpriteWidgetFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Hit by the pictures' boxes: the recording device draws no pixels for the alpha test.
class BoxHitScrollbar : public SpriteScrollbar {
public:
    // The override drops the caller's threshold, so the drag test can go through the registry's
    // own hit testing.
    bool HitTest(const TPoint& point, const TDrawSpec& spec, int /*alphaThreshold*/, int layer) override
    {
        // The -1 replaces whatever threshold was asked for; point, spec and layer go on unchanged.
        return SpriteScrollbar::HitTest(point, spec, -1, layer);
    }
};

class SpriteScrollbarTest : public SpriteWidgetTest {
protected:
    // The pictures must be registered before a slider is made, since it finds them by name. Their
    // sizes enter the expected numbers below: caps are 10 long and middle pieces 20 long along the
    // rail, in both directions.
    SpriteScrollbarTest()
    {
        Picture("slider/sliderknobover.png", 20, 20);
        Picture("slider/sliderrailtop.png", 10, 10);
        Picture("slider/sliderrailmid.png", 10, 20);
        Picture("slider/sliderrailbot.png", 10, 10);
        Picture("slider/sliderrailtophor.png", 10, 10);
        Picture("slider/sliderrailmidhor.png", 20, 10);
        Picture("slider/sliderrailbothor.png", 10, 10);
    }

    // Calls the slider directly, so no hit test decides whether the point is on it. The release
    // ends the drag that the press began, which leaves the slider ready for the next press.
    static void Press(SpriteScrollbar& slider, float x, float y)
    {
        slider.OnMouseDown(TVec2(x, y));
        slider.OnMouseUp();
    }
};

// The fraction keeps the exact pressed place, while the step is the nearest one and the knob is
// drawn at the step. Pressing y 149 gives 99 / 500 = 0.198, and 0.198 * 5 = 0.99 rounds to step 1,
// at y 150. Halves round up: 0.5 * 5 = 2.5 gives step 3. Points beyond either end are clamped to
// it.
TEST_F(SpriteScrollbarTest, APressPicksTheStepAndTheKnobSitsOnIt)
{
    struct Case {
        float y;
        float fraction;
        int step;
        float knobY;
    };
    // Six steps on the rail from y 50 to y 550: five intervals of 100.
    const Case cases[] = {
        {300, 0.5f, 3, 350},
        {10, 0.0f, 0, 50},
        {50, 0.0f, 0, 50},
        {149, 0.198f, 1, 150},
        {550, 1.0f, 5, 550},
        {900, 1.0f, 5, 550},
    };
    SpriteScrollbar slider;
    EXPECT_EQ(0, slider.GetStep());
    EXPECT_EQ(TVec2(750, 50), slider.GetSpritePosition());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The x of 123 is far from the rail's 750 and must make no difference to a vertical
        // slider.
        Press(slider, 123, c.y);
        EXPECT_NEAR(c.fraction, slider.GetFraction(), 1e-6f);
        EXPECT_EQ(c.step, slider.GetStep());
        EXPECT_EQ(TVec2(750, c.knobY), slider.GetSpritePosition());
    }

    // Fewer steps clamp the current one: step 5 becomes 2, the last of three, at the rail's end.
    // Going to five steps then keeps step 2 but moves the knob, as four intervals of 125 put it at
    // 50 + 2 * 125 = 300.
    slider.SetStepCount(3);
    EXPECT_EQ(2, slider.GetStep());
    EXPECT_EQ(TVec2(750, 550), slider.GetSpritePosition());
    slider.SetStepCount(5);
    EXPECT_EQ(2, slider.GetStep());
    EXPECT_EQ(TVec2(750, 300), slider.GetSpritePosition());
    slider.ResetStep();
    EXPECT_EQ(0, slider.GetStep());
    EXPECT_EQ(TVec2(750, 50), slider.GetSpritePosition());
}

// With no interval to snap to, the knob sits exactly at the fraction: 50 + 0.25 * 500 = 175.
// Fractions above 1 are clamped.
TEST_F(SpriteScrollbarTest, BelowTwoStepsTheKnobFollowsTheFraction)
{
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        SpriteScrollbar slider;
        slider.SetStepCount(count);
        slider.SetFraction(0.25f);
        EXPECT_EQ(TVec2(750, 175), slider.GetSpritePosition());
        slider.SetFraction(3.0f);
        EXPECT_EQ(1.0f, slider.GetFraction());
        EXPECT_EQ(TVec2(750, 550), slider.GetSpritePosition());
        Press(slider, 750, 100);
        EXPECT_EQ(TVec2(750, 100), slider.GetSpritePosition());
        // The step can be no higher than count - 1, so a count of 0 yields -1 and a count of 1
        // yields 0.
        EXPECT_EQ(count - 1 < 0 ? -1 : 0, slider.GetStep());
    }
}

TEST_F(SpriteScrollbarTest, AHorizontalSliderRunsAlongXFromItsStart)
{
    SpriteScrollbar slider;
    slider.MakeHorizontal();
    EXPECT_FALSE(slider.IsVertical());
    EXPECT_EQ(TVec2(350, 50), slider.GetRailStart());
    EXPECT_EQ(TVec2(750, 50), slider.GetRailEnd());
    // Only x counts here: (550 - 350) / 400 = 0.5, which rounds up to step 3 of five 80-pixel
    // intervals.
    Press(slider, 550, 400);
    EXPECT_EQ(0.5f, slider.GetFraction());
    EXPECT_EQ(3, slider.GetStep());
    EXPECT_EQ(TVec2(350 + 3 * 80, 50), slider.GetSpritePosition());
    // The end keeps the start's y.
    slider.SetRail(TVec2(100, 200), TVec2(500, 999));
    EXPECT_EQ(TVec2(500, 200), slider.GetRailEnd());
    // A new rail keeps the step and places the knob anew on it.
    EXPECT_EQ(TVec2(100 + 3 * 80, 200), slider.GetSpritePosition());
}

TEST_F(SpriteScrollbarTest, ADragHoldsTheMouseAndMovesTheKnobUntilTheRelease)
{
    MouseObjectRegistry registry;
    const auto slider = std::make_shared<BoxHitScrollbar>();
    registry.Add("volume", 2, slider);
    EXPECT_TRUE(slider->CapturesMouse());

    // The slider has to be hovered before the press, because the registry sends the press to the
    // hovered object.
    registry.OnMouseMove(TPoint(750, 300), identity, false);
    ASSERT_EQ(slider, registry.GetHovered());
    registry.OnMouseDown(TPoint(750, 300), identity);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(3, slider->GetStep());
    // Far off the rail the drag goes on.
    registry.OnMouseMove(TPoint(100, 150), identity, true);
    EXPECT_EQ(slider, registry.GetHovered());
    EXPECT_EQ(1, slider->GetStep());
    // While dragging, the slider claims every point, even one far from its pictures; that is what
    // keeps it hovered.
    EXPECT_TRUE(slider->HitTest(TPoint(0, 0), identity, 1, -1));
    registry.OnMouseUp(TPoint(100, 150), identity);
    EXPECT_FALSE(slider->IsDragging());
    // A move without the drag places nothing.
    slider->OnMouseMove(TVec2(750, 500));
    EXPECT_EQ(1, slider->GetStep());
    registry.OnMouseMove(TPoint(100, 150), identity, false);
    EXPECT_EQ(nullptr, registry.GetHovered());

    // The same point hit the slider at the start of the test, so only the disabling can explain
    // the miss.
    slider->SetEnabled(false);
    registry.OnMouseMove(TPoint(750, 300), identity, false);
    EXPECT_EQ(nullptr, registry.GetHovered());
}

TEST_F(SpriteScrollbarTest, TheMiddlePieceRepeatsAsOftenAsFitsTheStretchedRail)
{
    const struct {
        float stretch;
        // These counts bring each copy nearest to its own length, which is not plain rounding: a
        // stretch of 1.4 gives two copies at 0.7 rather than one at 1.4. Zero and negative
        // stretches still give one, and huge ones stop at kMaxRepeats.
        int repeats;
    } cases[] = {{2.2f, 2}, {2.8f, 3}, {1.0f, 1}, {1.4f, 2}, {0.5f, 1}, {0.0f, 1}, {-3.0f, 1},
        {24.5f, 25}, {1e9f, SpriteScrollbar::kMaxRepeats}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.repeats, SpriteScrollbar::RepeatCountFor(c.stretch)) << c.stretch;
    }

    // The default rail: 500 long less half of each 10-pixel cap, over a 20-pixel middle.
    SpriteScrollbar slider;
    // The middle is 500 - 5 - 5 = 490 long, and 490 / 20 = 24.5 becomes 25 copies. It spans y 55
    // to 545, and x 745 to 755 from its width of 10.
    EXPECT_EQ(25, slider.GetRepeatCount());
    const auto& corners = slider.GetMiddleCorners();
    EXPECT_EQ(TVec3(745, 55, 1), corners[0]);
    EXPECT_EQ(TVec3(745, 545, 1), corners[1]);
    EXPECT_EQ(TVec3(755, 545, 1), corners[2]);
    EXPECT_EQ(TVec3(755, 55, 1), corners[3]);
    const auto& uvs = slider.GetMiddleUvs();
    EXPECT_EQ(TVec2(0, 25), uvs[1]);
    EXPECT_EQ(TVec2(1, 25), uvs[2]);

    // A rail shorter than its caps still lays out, with one image.
    slider.SetRail(TVec2(750, 300), TVec2(750, 304));
    EXPECT_EQ(1, slider.GetRepeatCount());
    slider.MakeHorizontal();
    // MakeHorizontal puts its own rail in place of the short one: (400 - 10) / 20 = 19.5 becomes
    // 20, now repeated along u instead of v.
    EXPECT_EQ(20, slider.GetRepeatCount());
    EXPECT_EQ(TVec2(20, 1), slider.GetMiddleUvs()[2]);
}

TEST_F(SpriteScrollbarTest, TheRailIsDrawnAsOneWrappedQuadWithCapsAndKnobAsSprites)
{
    // Registered again under the same names, before the slider is made, so that the test holds the
    // very pictures whose draws it counts.
    const auto knob = Picture("slider/sliderknobover.png", 20, 20);
    const auto top = Picture("slider/sliderrailtop.png", 10, 10);
    SpriteScrollbar slider;
    TBasicEffect& effect = static_cast<TBasicEffect&>(*TRenderer::GetInstance()->Get2dEffect());
    // Starting from 0 shows that the 1 read afterwards was set by the draw.
    effect.SetAddressU(0);
    const TDrawSpec moved(TVec2(10, 0), 1, 1, 0);
    const std::vector<TSpriteVertex> vertices = DrawnIn2d([&] { slider.Draw(moved); });
    ASSERT_FALSE(vertices.empty());
    float leftmost = 1e9f;
    float most = 0.0f;
    for (const TSpriteVertex& vertex : vertices) {
        leftmost = std::min(leftmost, vertex.x);
        most = std::max(most, vertex.v);
    }
    // The quad is carried through the spec and its coordinates repeat the middle image.
    EXPECT_NEAR(755.0f, leftmost, 0.6f);
    EXPECT_EQ(25.0f, most);
    EXPECT_EQ(1, effect.GetAddressU());
    ASSERT_EQ(1u, knob->draws.size());
    // The knob's 750 plus the spec's 10 gives 760.
    EXPECT_EQ(TVec3(760, 50, 1), knob->draws[0].transform.m[2]);
    ASSERT_EQ(1u, top->draws.size());
    // Outside a draw block nothing is drawn.
    slider.Draw(moved);
    EXPECT_EQ(1u, knob->draws.size());
}

} // namespace
