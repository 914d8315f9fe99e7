/*
 * Runs effects on a 3D image through chosen time steps and checks the draw position, scale,
 * rotation and alpha they leave behind. The main test pairs an effect factory with a list of steps
 * and then compares the object's whole look, so a stray change to another property fails too. The
 * other tests start effects from the object's present values, let one outlive its object, and copy
 * one. An effect does not own its object, so the fixture's shared pointer must stay set while
 * changes are to be observed.
 */
#include "game/screens/story/ImageEffect3D.h"

#include "game/framework/tests/GameFixture.h"
#include "game/framework/world/MouseObject3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Velt;

namespace ImageEffect3DTesting {

// An absolute tolerance. The largest expected value is 300, where neighbouring floats lie about
// 3e-5 apart, so this still leaves room for a few rounding steps.
constexpr float kTolerance = 1e-4f;

// What an effect may change on a 3D image.
struct Look3D {
    TVec3 drawPosition;
    TVec3 scale;
    TVec3 rotation;
    float alpha;
};

Look3D LookOf(const MouseObject3D& object)
{
    // The order must match the fields of Look3D: three of them share the type TVec3, so a swap
    // would compile and compare the wrong properties.
    return Look3D{object.GetDrawPosition(), object.GetScale(), object.GetRotation(), object.GetAlpha()};
}

void ExpectNear(const TVec3& actual, const TVec3& expected, const char* name, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << name << ": " << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << name << ": " << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << name << ": " << what;
}

void ExpectLook(const Look3D& expected, const MouseObject3D& object, const char* name)
{
    const Look3D actual = LookOf(object);
    ExpectNear(actual.drawPosition, expected.drawPosition, name, "draw position");
    ExpectNear(actual.scale, expected.scale, name, "scale");
    ExpectNear(actual.rotation, expected.rotation, name, "rotation");
    EXPECT_NEAR(actual.alpha, expected.alpha, kTolerance) << name << ": alpha";
}

using Change = std::function<void(Look3D&)>;
using MakeEffect = std::function<ImageEffect3D(const std::shared_ptr<MouseObject3D>&)>;

// Returns a factory rather than an effect, because a table row is written before the object it
// will act on exists. The numbers are captured by value, so the factory may outlive this call.
MakeEffect Scalar(int type, float duration, float start, float end)
{
    return [=](const std::shared_ptr<MouseObject3D>& object) {
        return ImageEffect3D(type, object, duration, start, end);
    };
}

MakeEffect Vector(int type, float duration, TVec3 start, TVec3 end)
{
    return [=](const std::shared_ptr<MouseObject3D>& object) {
        return ImageEffect3D(type, object, duration, start, end);
    };
}

const TVec3 kNear(0, 0, 0);
// The three components differ, so mixed-up axes show. With kNear at zero, an expected value is
// simply the fraction run times this vector.
const TVec3 kFar(100, 50, 300);

class ImageEffect3DTest : public GameTest::GameFixture {
protected:
    std::shared_ptr<MouseObject3D> object = std::make_shared<MouseObject3D>();
};

TEST_F(ImageEffect3DTest, OneWayTypesLandOnTheirEndAndTypesFourToSevenSwingBack)
{
    struct Case {
        const char* name;
        MakeEffect make;
        std::vector<float> steps;
        // Applied to the look of a new object, so the properties it leaves alone are expected to
        // keep their initial values.
        Change change;
        bool done;
    };
    // Progress is the time run divided by the duration: the quarter turn runs 0.5 of 2 seconds,
    // giving (0.25, 0.5, 0.75). Time past the end is cut off, so 0.5 + 0.75 on a one-second move
    // still lands on kFar. A swing that reaches its end exchanges start and end and is not done; a
    // further 0.25 then leaves 75% of kFar, which is (75, 37.5, 225).
    const Case cases[] = {
        {"a move halfway", Vector(ImageEffect3D::kOffset, 1, kNear, kFar), {0.5f},
            [](Look3D& l) { l.drawPosition = TVec3(50, 25, 150); }, false},
        {"a move lands on its end", Vector(ImageEffect3D::kOffset, 1, kNear, kFar), {0.5f, 0.75f},
            [](Look3D& l) { l.drawPosition = kFar; }, true},
        {"a scale lands on its end", Vector(ImageEffect3D::kScale, 1, kNear, kFar), {1.0f},
            [](Look3D& l) { l.scale = kFar; }, true},
        {"a turn a quarter of the way", Vector(ImageEffect3D::kRotation, 2, kNear, TVec3(1, 2, 3)), {0.5f},
            [](Look3D& l) { l.rotation = TVec3(0.25f, 0.5f, 0.75f); }, false},
        {"a fade lands on its end", Scalar(ImageEffect3D::kAlpha, 1, 1, 0.25f), {1.0f},
            [](Look3D& l) { l.alpha = 0.25f; }, true},
        {"a move back and forth runs back", Vector(ImageEffect3D::kOffsetSwing, 1, kNear, kFar),
            {1.0f, 0.25f}, [](Look3D& l) { l.drawPosition = TVec3(75, 37.5f, 225); }, false},
        {"a scale back and forth runs back", Vector(ImageEffect3D::kScaleSwing, 1, kNear, kFar),
            {1.0f, 0.25f}, [](Look3D& l) { l.scale = TVec3(75, 37.5f, 225); }, false},
        {"a turn back and forth runs back", Vector(ImageEffect3D::kRotationSwing, 1, kNear, TVec3(1, 2, 3)),
            {1.0f, 0.25f}, [](Look3D& l) { l.rotation = TVec3(0.75f, 1.5f, 2.25f); }, false},
        {"a fade back and forth runs back", Scalar(ImageEffect3D::kAlphaSwing, 1, 1, 0), {1.0f, 0.25f},
            [](Look3D& l) { l.alpha = 0.25f; }, false},
        {"a fade back and forth comes home", Scalar(ImageEffect3D::kAlphaSwing, 1, 1, 0), {1.0f, 1.0f},
            [](Look3D& l) { l.alpha = 1.0f; }, false},
        {"a type above the table changes nothing", Vector(8, 1, kNear, kFar), {1.0f}, [](Look3D&) {}, true},

        // A duration of 0 ends every run at the first update.
        {"a scale of no duration", Vector(ImageEffect3D::kScale, 0, kNear, kFar), {0.02f},
            [](Look3D& l) { l.scale = kFar; }, true},
        {"a swing of no duration restarts from its end", Scalar(ImageEffect3D::kAlphaSwing, 0, 1, 0.5f),
            {0.02f}, [](Look3D& l) { l.alpha = 0.5f; }, false},
        {"a swing of no duration swings back the next time",
            Vector(ImageEffect3D::kRotationSwing, 0, kNear, kFar), {0.0f, 0.0f},
            [](Look3D& l) { l.rotation = kNear; }, false},
    };
    for (const Case& c : cases) {
        object = std::make_shared<MouseObject3D>();
        Look3D expected = LookOf(*object);
        c.change(expected);
        ImageEffect3D effect = c.make(object);
        for (const float dt : c.steps) {
            effect.Update(dt);
        }
        ExpectLook(expected, *object, c.name);
        EXPECT_EQ(effect.IsDone(), c.done) << c.name;
    }
}

TEST_F(ImageEffect3DTest, EffectsFromTheObjectStartWhereItIsNow)
{
    object->SetOffset(TVec3(400, 300, 250));
    object->SetScale(TVec3(80, 90, 100));
    object->SetRotation(TVec3(0.1f, 0.2f, 0.3f));
    object->SetAlpha(0.6f);
    // Read back after the setters. The move cases expect this draw position as their start, not
    // the vector given to SetOffset, so the two need not be equal.
    const Look3D before = LookOf(*object);
    struct Case {
        int type;
        float start;
        TVec3 startVector;
    };
    const Case cases[] = {
        {ImageEffect3D::kOffset, 0, before.drawPosition},
        {ImageEffect3D::kScale, 0, before.scale},
        {ImageEffect3D::kRotation, 0, before.rotation},
        {ImageEffect3D::kAlpha, 0.6f, TVec3()},
        {ImageEffect3D::kOffsetSwing, 0, before.drawPosition},
        {ImageEffect3D::kScaleSwing, 0, before.scale},
        {ImageEffect3D::kRotationSwing, 0, before.rotation},
        {ImageEffect3D::kAlphaSwing, 0.6f, TVec3()},
    };
    for (const Case& c : cases) {
        const bool scalar = c.type == ImageEffect3D::kAlpha || c.type == ImageEffect3D::kAlphaSwing;
        ImageEffect3D effect = scalar ? ImageEffect3D::FromCurrentValue(c.type, object, 1, 0)
                                      : ImageEffect3D::FromCurrentVector(c.type, object, 1, TVec3());
        // Compared exactly, since the start should be the object's own value. The half that a type
        // does not use, scalar or vector, is expected to stay zero.
        EXPECT_EQ(effect.GetStart(), c.start) << "type " << c.type;
        EXPECT_EQ(effect.GetStartVector(), c.startVector) << "type " << c.type;
        // The first update of no time leaves the object where it was: no jump at the start.
        effect.Update(0.0f);
        ExpectLook(before, *object, "an update of no time");
    }
}

TEST_F(ImageEffect3DTest, AnEffectOnADestroyedObjectRunsToItsEndApplyingNothing)
{
    ImageEffect3D turn(ImageEffect3D::kRotation, object, 1.0f, kNear, TVec3(2, 0, 0));
    turn.Update(0.5f);
    const std::weak_ptr<MouseObject3D> watch = object;
    object.reset();
    ASSERT_TRUE(watch.expired()) << "the effect must not keep the object alive";
    turn.Update(0.25f);
    // Time still counts without a target: 0.5 + 0.25 is 75% of the run, and 75% of 2 is 1.5.
    EXPECT_EQ(turn.GetCurrentVector(), TVec3(1.5f, 0, 0));
    EXPECT_FALSE(turn.IsDone());
    turn.Update(0.25f);
    EXPECT_TRUE(turn.IsDone());
}

TEST_F(ImageEffect3DTest, ACopyCarriesEveryFieldAndAimsAtTheSameObject)
{
    ImageEffect3D original(ImageEffect3D::kScaleSwing, object, 1.0f, kNear, kFar);
    original.Update(1.0f);
    original.Update(0.5f);
    // Built with another type, duration and an empty target, so the values checked below can only
    // come from the assignment.
    ImageEffect3D copy(ImageEffect3D::kAlpha, std::weak_ptr<MouseObject3D>(), 9.0f, 0.0f, 0.0f);
    copy = original;
    EXPECT_EQ(copy.GetType(), ImageEffect3D::kScaleSwing);
    EXPECT_EQ(copy.GetDuration(), 1.0f);
    EXPECT_EQ(copy.GetElapsed(), 0.5f);
    EXPECT_EQ(copy.GetStartVector(), kFar);
    EXPECT_EQ(copy.GetEndVector(), kNear);
    // The first update ended a run and exchanged the ends, so this one goes from kFar to kNear;
    // half a second in, it is midway.
    EXPECT_EQ(copy.GetCurrentVector(), TVec3(50, 25, 150));
    EXPECT_EQ(copy.GetTarget().lock(), object);

    copy.Update(0.5f);
    // The time run belongs to each effect, while the object is shared: the copy finishes its run
    // and sets the scale to kNear, but the original stays at 0.5.
    EXPECT_EQ(original.GetElapsed(), 0.5f);
    EXPECT_EQ(object->GetScale(), kNear);
}

} // namespace ImageEffect3DTesting
