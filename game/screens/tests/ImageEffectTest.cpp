/*
 * Runs effects on a 2D image through chosen time steps and checks the position, scale, rotation,
 * alpha and sprite frame they leave behind. Table rows hold a factory, the steps to feed to Update
 * and the expected look, and a new image for each row keeps one case from colouring the next.
 * Separate tests cover starting from the image's present values, frame counts taken from a strip,
 * long swings, two effects on one property, copies, and images destroyed in mid-run. Effects refer
 * to the image without owning it, so the test decides how long it lives.
 */
#include "game/screens/story/ImageEffect.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/tests/AnimationStripFixture.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace Velt;

namespace ImageEffectTesting {

// Positions here reach 60, where neighbouring floats lie about 4e-6 apart, so a tolerance much
// smaller than this would amount to an exact comparison.
constexpr float kTolerance = 1e-5f;

// What an effect may change on an image.
struct Look {
    TVec2 position;
    // These defaults must equal what a new MouseObject reports, because expected looks are built
    // from them without asking an image. If the initial scale or alpha of an image changed, they
    // would have to follow.
    TVec2 scale = TVec2(1.0f, 1.0f);
    float rotation = 0.0f;
    float alpha = 1.0f;
    int frame = 0;
};

Look LookOf(const MouseObject& image)
{
    // The frame is read through the sprite, so the image must have one, even when the test sets no
    // texture.
    return Look{image.GetSpritePosition(), image.GetScale(), image.GetRotation(), image.GetAlpha(),
        image.GetSprite()->GetFrame()};
}

void ExpectLook(const Look& expected, const MouseObject& image, const char* name)
{
    const Look actual = LookOf(image);
    EXPECT_NEAR(actual.position.x, expected.position.x, kTolerance) << name;
    EXPECT_NEAR(actual.position.y, expected.position.y, kTolerance) << name;
    EXPECT_NEAR(actual.scale.x, expected.scale.x, kTolerance) << name;
    EXPECT_NEAR(actual.scale.y, expected.scale.y, kTolerance) << name;
    EXPECT_NEAR(actual.rotation, expected.rotation, kTolerance) << name;
    EXPECT_NEAR(actual.alpha, expected.alpha, kTolerance) << name;
    EXPECT_EQ(actual.frame, expected.frame) << name;
}

// Like the helpers after it, sets one property and leaves the rest at their defaults, so a case
// also checks that its effect touched nothing else.
Look WithPosition(float x, float y)
{
    Look look;
    look.position = TVec2(x, y);
    return look;
}

Look WithScale(float x, float y)
{
    Look look;
    look.scale = TVec2(x, y);
    return look;
}

Look WithRotation(float radians)
{
    Look look;
    look.rotation = radians;
    return look;
}

Look WithAlpha(float alpha)
{
    Look look;
    look.alpha = alpha;
    return look;
}

Look WithFrame(int frame)
{
    Look look;
    look.frame = frame;
    return look;
}

using MakeEffect = std::function<ImageEffect(const std::shared_ptr<MouseObject>&)>;

// Delays building the effect until the loop has made the image for that row; the captured numbers
// are copies and stay valid after the return.
MakeEffect Scalar(int type, float duration, float start, float end)
{
    return [=](const std::shared_ptr<MouseObject>& image) {
        return ImageEffect(type, image, duration, start, end);
    };
}

MakeEffect Vector(int type, float duration, TVec2 start, TVec2 end)
{
    return [=](const std::shared_ptr<MouseObject>& image) {
        return ImageEffect(type, image, duration, start, end);
    };
}

class ImageEffectTest : public AnimationStripTest {
protected:
    // The tests rely on this being the only lasting owner: resetting it must destroy the image,
    // and assigning a new one starts a case afresh.
    std::shared_ptr<MouseObject> image = std::make_shared<MouseObject>();
};

TEST_F(ImageEffectTest, EachTypeMovesItsPropertyAndEndsStopsSwingsOrLoopsAsItsTypeSays)
{
    struct Case {
        const char* name;
        MakeEffect make;
        std::vector<float> steps;
        Look look;
        bool done;
    };
    // The scale case runs 0.5 of 2 seconds, a quarter: 1 + 0.25 * 2 = 1.5 and 1 + 0.25 * 4 = 2.
    // Frames are truncated, not rounded: 0.4 * 4 = 1.6 shows frame 1. A looping run that receives
    // 0.5 + 0.75 restarts at zero and drops the extra 0.25; carrying it over would show frame 1
    // instead of 0. The next 0.5 then gives frame 2. Swings and loops never report done, while a
    // type without a property still does once its time is up.
    const Case cases[] = {
        {"a move halfway", Vector(ImageEffect::kOffset, 1, TVec2(10, 20), TVec2(30, 60)), {0.5f},
            WithPosition(20, 40), false},
        {"a move lands on its end", Vector(ImageEffect::kOffset, 1, TVec2(10, 20), TVec2(30, 60)),
            {0.5f, 0.75f}, WithPosition(30, 60), true},
        {"a scale a quarter of the way", Vector(ImageEffect::kScale, 2, TVec2(1, 1), TVec2(3, 5)), {0.5f},
            WithScale(1.5f, 2), false},
        {"a turn lands on its end", Scalar(ImageEffect::kRotation, 1, 0, 1.5f), {0.5f, 0.5f},
            WithRotation(1.5f), true},
        {"a fade changes only the alpha", Scalar(ImageEffect::kAlpha, 1, 1, 0), {0.25f}, WithAlpha(0.75f),
            false},
        {"a swing at its end runs back", Scalar(ImageEffect::kSwing, 1, 0, 1), {1.0f, 0.25f},
            WithRotation(0.75f), false},
        {"frames show the truncated value", Scalar(ImageEffect::kFrames, 1, 0, 4), {0.4f}, WithFrame(1),
            false},
        {"looping frames drop the time beyond the end", Scalar(ImageEffect::kLoopingFrames, 1, 0, 4),
            {0.5f, 0.75f}, WithFrame(0), false},
        {"looping frames run on after a restart", Scalar(ImageEffect::kLoopingFrames, 1, 0, 4),
            {0.5f, 0.75f, 0.5f}, WithFrame(2), false},
        {"a type without a property changes nothing", Scalar(4, 1, 0, 3), {0.5f, 0.5f}, Look(), true},

        // A duration of 0 ends every run at the first update.
        {"a move of no duration", Vector(ImageEffect::kOffset, 0, TVec2(10, 20), TVec2(30, 60)), {0.02f},
            WithPosition(30, 60), true},
        {"a fade of no duration in an update of no time", Scalar(ImageEffect::kAlpha, 0, 1, 0.25f), {0.0f},
            WithAlpha(0.25f), true},
        {"a swing of no duration restarts from its end", Scalar(ImageEffect::kSwing, 0, 0, 1), {0.02f},
            WithRotation(1), false},
        {"a swing of no duration swings back the next time", Scalar(ImageEffect::kSwing, 0, 0, 1),
            {0.02f, 0.02f}, WithRotation(0), false},
        {"frames of no duration show the count", Scalar(ImageEffect::kFrames, 0, 0, 6), {0.02f}, WithFrame(6),
            true},
        {"looping frames of no duration stay on frame 0", Scalar(ImageEffect::kLoopingFrames, 0, 0, 6),
            {0.02f, 0.02f, 0.02f}, WithFrame(0), false},
    };
    for (const Case& c : cases) {
        image = std::make_shared<MouseObject>();
        ImageEffect effect = c.make(image);
        for (const float dt : c.steps) {
            effect.Update(dt);
        }
        ExpectLook(c.look, *image, c.name);
        EXPECT_EQ(effect.IsDone(), c.done) << c.name;
    }
}

TEST_F(ImageEffectTest, EffectsFromTheImageStartWhereItIsNow)
{
    struct Case {
        const char* name;
        MakeEffect make;
        float start;
        TVec2 startVector;
    };
    const Case cases[] = {
        {"move",
            [](const std::shared_ptr<MouseObject>& i) {
                return ImageEffect::FromCurrentVector(ImageEffect::kOffset, i, 1, TVec2(0, 0));
            },
            0, TVec2(30, 40)},
        {"scale",
            [](const std::shared_ptr<MouseObject>& i) {
                return ImageEffect::FromCurrentVector(ImageEffect::kScale, i, 1, TVec2(0, 0));
            },
            0, TVec2(2, 3)},
        {"turn",
            [](const std::shared_ptr<MouseObject>& i) {
                return ImageEffect::FromCurrentValue(ImageEffect::kRotation, i, 1, 0);
            },
            0.5f, TVec2()},
        {"swing",
            [](const std::shared_ptr<MouseObject>& i) {
                return ImageEffect::FromCurrentValue(ImageEffect::kSwing, i, 1, 0);
            },
            0.5f, TVec2()},
        {"fade",
            [](const std::shared_ptr<MouseObject>& i) {
                return ImageEffect::FromCurrentValue(ImageEffect::kAlpha, i, 1, 0);
            },
            0.4f, TVec2()},
        {"frames", [](const std::shared_ptr<MouseObject>& i) { return ImageEffect::Frames(i, 1, false); }, 0,
            TVec2()},
    };
    for (const Case& c : cases) {
        image = std::make_shared<MouseObject>();
        image->SetSpriteOffset(TVec2(30, 40));
        image->SetScaleXY(2, 3);
        image->SetRotation(0.5f);
        image->SetAlpha(0.4f);
        // Puts the sprite on the frame where the frames effect starts; from another frame, the
        // update of no time would be a visible jump.
        image->GetSprite()->SetFrame(0);
        const Look before = LookOf(*image);

        ImageEffect effect = c.make(image);
        // Vector types leave the scalar start at 0, and scalar types leave the vector at its
        // default, so both are checked for each case.
        EXPECT_EQ(effect.GetStart(), c.start) << c.name;
        EXPECT_EQ(effect.GetStartVector(), c.startVector) << c.name;
        // The first update of no time leaves the image where it was: no jump at the start.
        effect.Update(0.0f);
        ExpectLook(before, *image, c.name);
    }
}

TEST_F(ImageEffectTest, FramesOverNFramesStepThroughEveryFrameAndEndOnN)
{
    struct Case {
        const char* name;
        int frames; // 0: a still picture
        bool loop;
        // The frame after the final step: the count itself for a single run, or 0 for a loop,
        // which has already restarted by then.
        int last;
        bool done;
    };
    const Case cases[] = {
        {"a still picture counts one frame", 0, false, 1, true},
        {"four frames", 4, false, 4, true},
        {"eight frames", 8, false, 8, true},
        {"eight frames looping", 8, true, 0, false},
    };
    for (const Case& c : cases) {
        image = std::make_shared<MouseObject>();
        if (c.frames > 0) {
            // The texture has to be in place before Frames is called, since that call receives no
            // count and takes it from the image.
            image->GetSprite()->SetTexture(Strip(c.frames));
        }
        const int count = c.frames > 0 ? c.frames : 1;
        // A duration of one second keeps every step of 1 / count exact.
        ImageEffect effect = ImageEffect::Frames(image, 1.0f, c.loop);
        std::vector<int> shown;
        for (int step = 0; step < count; ++step) {
            // The counts are powers of two, so 1/4 and 1/8 have exact float values and their sums
            // reach 1 exactly. A count of 3 would need rounding and might miss a frame or the end.
            effect.Update(1.0f / float(count));
            shown.push_back(image->GetSprite()->GetFrame());
        }
        std::vector<int> expected;
        // Starts at 1 because the first look is taken after an update. For four frames this gives
        // 1, 2, 3 and then the last value; for a still picture the loop adds nothing.
        for (int frame = 1; frame < count; ++frame) {
            expected.push_back(frame);
        }
        expected.push_back(c.last);
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(effect.IsDone(), c.done) << c.name;
    }
}

TEST_F(ImageEffectTest, ASwingRunsBackAndForthUntilItIsRemoved)
{
    ImageEffect swing = ImageEffect::FromCurrentValue(ImageEffect::kSwing, image, 0.5f, 1.0f);
    for (int run = 1; run <= 20; ++run) {
        for (int step = 0; step < 5; ++step) {
            swing.Update(0.1f);
        }
        // Accumulated steps may land just short of the end; one more tiny step ends the run.
        if (swing.GetElapsed() != 0.0f) {
            // Taking this step unconditionally would move a finished swing 1e-4 of 0.5 seconds
            // into its next run, and the exact comparison below would fail.
            swing.Update(1e-4f);
        }
        ASSERT_FALSE(swing.IsDone()) << "run " << run;
        // Odd runs go from 0 to 1 and even runs back to 0. The comparison is exact because a
        // finished run must land on its end value, with no error building up over 20 runs.
        EXPECT_EQ(image->GetRotation(), run % 2 == 1 ? 1.0f : 0.0f) << "run " << run;
    }
}

TEST_F(ImageEffectTest, AnEffectOnADestroyedImageRunsToItsEndApplyingNothing)
{
    ImageEffect move(ImageEffect::kOffset, image, 1.0f, TVec2(0, 0), TVec2(100, 0));
    // The image has no strip, so it counts as one frame. That end value is kept in the effect,
    // which is why GetCurrent can still reach 1 after the image is gone.
    ImageEffect frames = ImageEffect::Frames(image, 1.0f, false);
    move.Update(0.5f);
    frames.Update(0.5f);
    EXPECT_EQ(image->GetSpriteX(), 50.0f);
    const std::weak_ptr<MouseObject> watch = image;
    image.reset();
    ASSERT_TRUE(watch.expired()) << "the effects must not keep the image alive";

    move.Update(0.25f);
    EXPECT_EQ(move.GetCurrentVector(), TVec2(75, 0));
    EXPECT_FALSE(move.IsDone());
    move.Update(0.25f);
    frames.Update(0.5f);
    EXPECT_TRUE(move.IsDone());
    EXPECT_TRUE(frames.IsDone());
    EXPECT_EQ(frames.GetCurrent(), 1.0f);
}

TEST_F(ImageEffectTest, OfTwoEffectsOnOnePropertyTheOneUpdatedLaterWins)
{
    struct Case {
        const char* name;
        bool slowFirst;
        float alpha;
    };
    // Each fade works from its own start and end, not from the alpha it finds, so the results do
    // not blend. After 0.5 seconds the fast one gives 1 - 0.5 = 0.5, and the slow one, a quarter
    // through, gives 1 - 0.25 * 0.5 = 0.875.
    const Case cases[] = {
        {"the slow fade updated last", false, 0.875f},
        {"the fast fade updated last", true, 0.5f},
    };
    for (const Case& c : cases) {
        image = std::make_shared<MouseObject>();
        ImageEffect fast(ImageEffect::kAlpha, image, 1.0f, 1.0f, 0.0f);
        ImageEffect slow(ImageEffect::kAlpha, image, 2.0f, 1.0f, 0.5f);
        // Holds pointers so that the loop updates the two effects themselves; both outlive the
        // vector's use.
        std::vector<ImageEffect*> order
            = c.slowFirst ? std::vector<ImageEffect*>{&slow, &fast} : std::vector<ImageEffect*>{&fast, &slow};
        for (ImageEffect* effect : order) {
            effect->Update(0.5f);
        }
        EXPECT_FLOAT_EQ(image->GetAlpha(), c.alpha) << c.name;
    }
}

TEST_F(ImageEffectTest, ACopyCarriesEveryFieldAndAimsAtTheSameImage)
{
    ImageEffect original(ImageEffect::kSwing, image, 1.0f, 0.0f, 2.0f);
    original.Update(1.0f);
    original.Update(0.25f);
    ImageEffect copy(ImageEffect::kAlpha, std::weak_ptr<MouseObject>(), 9.0f, 0.0f, 0.0f);
    copy = original;
    EXPECT_EQ(copy.GetType(), ImageEffect::kSwing);
    EXPECT_EQ(copy.GetDuration(), 1.0f);
    EXPECT_EQ(copy.GetElapsed(), 0.25f);
    // The first update finished the run from 0 to 2 and exchanged the ends. A quarter of the way
    // back gives 2 - 0.5 = 1.5, which the copy must carry too.
    EXPECT_EQ(copy.GetStart(), 2.0f);
    EXPECT_EQ(copy.GetEnd(), 0.0f);
    EXPECT_EQ(copy.GetCurrent(), 1.5f);
    EXPECT_EQ(copy.GetTarget().lock(), image);

    // From now on the two run apart.
    copy.Update(0.25f);
    EXPECT_EQ(original.GetElapsed(), 0.25f);
    // The copy is now halfway from 2 to 0, and it writes that to the shared image although the
    // original has not moved on.
    EXPECT_EQ(image->GetRotation(), 1.0f);
}

} // namespace ImageEffectTesting
