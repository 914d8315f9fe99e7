/*
 * Exercises the bouncing hint pointer from the inside out: first the bounce as a function of time,
 * then one pointer placed around given bounds, then a whole draw over registered and added
 * targets. The fixture builds the pointer on a PixelTexture whose draws list keeps what was drawn,
 * so the tests read positions and flip flags from there. Each test gets a fresh fixture, so its
 * list starts empty.
 */
#include "game/framework/effects/HintPointer.h"

#include "GameFixture.h"
#include "PixelTexture.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"

using namespace Velt;

namespace {

class HintPointerTest : public GameTest::GameFixture {
protected:
    // The texture member is declared before the hint, so it exists when the hint is built from it.
    // Its height of 40 is where the half height of 20 used in the first two tests comes from.
    HintPointerTest() : pointer(std::make_shared<PixelTexture>(20, 40, "pointer.png")), hint(pointer) {}

    // An object whose 60 x 30 picture is centred at (x, y).
    std::shared_ptr<MouseObject> Target(float x, float y)
    {
        auto object = std::make_shared<MouseObject>();
        object->GetSprite()->SetTexture(std::make_shared<PixelTexture>(60, 30, "target.png"));
        object->SetSpriteOffset(TVec2(x, y));
        return object;
    }

    // The third row of the transform holds the translation, so this is the point a picture was
    // drawn at.
    static TVec2 Where(const TDrawSpec& spec) { return TVec2(spec.transform.m[2].x, spec.transform.m[2].y); }

    const TDrawSpec identity = TDrawSpec(TVec2(0, 0), 1, 1, 0);
    std::shared_ptr<PixelTexture> pointer;
    HintPointer hint;
};

TEST_F(HintPointerTest, ThePointerHopsInTheFirstHalfSecondAndSquashesInTheSecond)
{
    struct Case {
        float t;
        float hop;
        float scaleX;
        float scaleY;
    };
    // The first half fits a parabola, 25 * (1 - (1 - 4t)^2): at 0.125 that is 25 * 0.75 = 18.75.
    // In the second half k rises to 1 and falls again; at 0.875 it is 0.75, giving scales 1 + k/2
    // = 1.375 and 1 - k/2 = 0.625 and a hop of -20 * k/2 = -7.5, which goes down as the picture
    // flattens.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f},
        {0.125f, 18.75f, 1.0f, 1.0f},
        {0.25f, 25.0f, 1.0f, 1.0f},
        {0.5f, 0.0f, 1.0f, 1.0f},
        {0.75f, -10.0f, 1.5f, 0.5f}, // k = 1: sinks by half of the half height 20
        {0.875f, -7.5f, 1.375f, 0.625f},
    };
    for (const Case& c : cases) {
        const HintPointer::Bounce bounce = HintPointer::BounceAt(c.t, 20.0f);
        EXPECT_NEAR(bounce.hop, c.hop, 1e-4f) << c.t;
        EXPECT_NEAR(bounce.scale.x, c.scaleX, 1e-4f) << c.t;
        EXPECT_NEAR(bounce.scale.y, c.scaleY, 1e-4f) << c.t;
    }
    // The timer wraps after one second: 0.75 + 0.5 = 1.25 leaves 0.25.
    hint.Update(0.75f);
    hint.Update(0.5f);
    EXPECT_NEAR(hint.GetTimer(), 0.25f, 1e-6f);
}

TEST_F(HintPointerTest, ThePointerStandsAboveATargetAndMirroredBelowOneNearTheTop)
{
    const TRect bounds(0, 0, 60, 30);
    hint.Place(identity, TVec2(300, 400), bounds, 5.0f, 20.0f);
    hint.Place(identity, TVec2(300, 160), bounds, 5.0f, 20.0f); // 160 - 15 is within 150
    ASSERT_EQ(pointer->draws.size(), 2u);
    // Above the target the half height 15, the gap 5 and the pointer's half height 20 are all
    // taken off, giving y 360. Below it the first offset is 10 instead of 15, giving y 195.
    EXPECT_EQ(Where(pointer->draws[0]), TVec2(300, 400 - 15 - 5 - 20));
    EXPECT_EQ(pointer->draws[0].flags & TDrawSpec::kFlipVertical, 0u);
    EXPECT_EQ(Where(pointer->draws[1]), TVec2(300, 160 + 10 + 5 + 20));
    EXPECT_NE(pointer->draws[1].flags & TDrawSpec::kFlipVertical, 0u);
}

TEST_F(HintPointerTest, DrawPointsAtTheTargetsButNotAtThePopUpsButtonsAndResetClearsIt)
{
    MouseObjectRegistry registry;
    const auto first = Target(100, 500);
    const auto second = Target(200, 500);
    const auto listed = Target(300, 500);
    registry.AddUnnamed(first);
    registry.AddUnnamed(second);
    registry.AddUnnamed(listed);
    hint.SetRegistry(&registry);
    hint.SetButtons(first, second);
    auto gone = Target(400, 500);
    // The hint does not keep added targets alive, so an object released by its owner between
    // AddTarget and Draw drops out without being removed.
    hint.AddTarget(2, gone);
    hint.AddTarget(0, Target(500, 300)); // released at once: skipped
    gone.reset();
    const auto kept = Target(600, 400);
    hint.AddTarget(1, kept);
    hint.Draw(identity);
    // Five objects are still alive or registered by name of a variable here, but only two count:
    // first and second are the buttons, which leaves listed at x 300 and then kept at x 600.
    ASSERT_EQ(pointer->draws.size(), 2u);
    EXPECT_FLOAT_EQ(Where(pointer->draws[0]).x, 300.0f);
    EXPECT_FLOAT_EQ(Where(pointer->draws[1]).x, 600.0f);

    hint.QueueCommand("show 1");
    hint.SetFlags(3);
    hint.Update(0.3f);
    hint.Reset();
    EXPECT_EQ(hint.GetCommandCount(), 0u);
    EXPECT_EQ(hint.GetFlags(), 0u);
    EXPECT_FLOAT_EQ(hint.GetTimer(), 0.0f);
    // Reset leaves the second button inactive but does not touch the first.
    EXPECT_FALSE(second->IsActive());
    EXPECT_TRUE(first->IsActive());
}

} // namespace
