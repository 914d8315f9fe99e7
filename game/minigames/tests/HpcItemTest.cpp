/*
 * Checks the items that fly over the field: moving one by its velocity, keeping its rectangle on
 * its actor, launching a ball from three random draws and turning it away from the axes. Move adds
 * velocity times step to the position, then places the actor and takes the rectangle from it.
 * Launch turns the draws into heading, speed and colour, and its velocity comes out already pushed
 * off the axes, while the actor's rotation keeps the heading that was drawn.
 */
#include "game/minigames/hungrykittens/HpcItem.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/tests/GameFixture.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace Velt;

namespace {

// Every test gets a new item whose actor has a 16 by 16 picture, so the rectangle has a known
// size.
class HpcItemTest : public GameTest::GameFixture {
protected:
    HpcItemTest()
    {
        item.actor = std::make_shared<PaperAnimation>();
        item.actor->GetSprite()->SetTexture(std::make_shared<PixelTexture>(16, 16, "ball.png"));
    }

    HpcItem item;
};

TEST_F(HpcItemTest, AMovedItemAdvancesByItsVelocityAndItsRectangleFollows)
{
    struct Case {
        TVec2 velocity;
        float step;
        TVec2 moved;
    };
    const Case cases[] = {
        {TVec2(100.0f, 0.0f), 0.02f, TVec2(102.0f, 100.0f)},
        {TVec2(-50.0f, 25.0f), 0.04f, TVec2(98.0f, 101.0f)},
        {TVec2(100.0f, 0.0f), 0.0f, TVec2(100.0f, 100.0f)},
    };
    for (const Case& c : cases) {
        item.position = TVec2(100.0f, 100.0f);
        item.velocity = c.velocity;
        // A step of zero moves nothing but brings the rectangle to the new position, which gives
        // the starting point to compare with.
        item.Move(0.0f);
        const TRect before = item.bounds;
        // A width of 16 shows that the rectangle really comes from the picture; an empty one would
        // make the comparison below meaningless.
        ASSERT_EQ(16, before.right - before.left);

        item.Move(c.step);
        EXPECT_FLOAT_EQ(c.moved.x, item.position.x);
        EXPECT_FLOAT_EQ(c.moved.y, item.position.y);
        EXPECT_EQ(c.moved, item.actor->GetSpritePosition());
        // The shifts in the table are whole pixels, so the casts to int lose nothing: 100 * 0.02 =
        // 2 to the right in the first row.
        const TVec2 shift = c.moved - TVec2(100.0f, 100.0f);
        EXPECT_TRUE(SameRect(TRect(before.left + int(shift.x), before.top + int(shift.y),
                                 before.right + int(shift.x), before.bottom + int(shift.y)),
            item.bounds))
            << c.velocity.x << ", " << c.velocity.y;
    }
}

TEST_F(HpcItemTest, TheRectangleTakesTheActorsScaleBeforeAnyDraw)
{
    item.actor->SetScaleXY(0.25f, 0.25f);
    item.position = TVec2(200.0f, 300.0f);
    item.Move(0.0f);
    // 16 pixels at a scale of 0.25 give 4, without a draw having to apply the scale first.
    EXPECT_EQ(4, item.bounds.right - item.bounds.left);
    EXPECT_EQ(4, item.bounds.bottom - item.bounds.top);
    EXPECT_LE(item.bounds.left, 200);
    EXPECT_GE(item.bounds.right, 200);
}

TEST_F(HpcItemTest, AnItemWithoutActorStillMovesAndKeepsItsRectangle)
{
    HpcItem bare;
    // An arbitrary rectangle, so that any write to it would show; with no actor there is nothing
    // to measure and it must stay.
    bare.bounds = TRect(1, 2, 3, 4);
    bare.velocity = TVec2(10.0f, -10.0f);
    bare.Move(0.5f);
    EXPECT_EQ(TVec2(5.0f, -5.0f), bare.position);
    EXPECT_TRUE(SameRect(TRect(1, 2, 3, 4), bare.bounds));
}

TEST_F(HpcItemTest, ALaunchedBallTakesItsHeadingSpeedAndColourFromTheDraws)
{
    struct Case {
        std::uint32_t direction, speed, colour;
        float degrees, expectedSpeed;
        int expectedColour, value;
        // After the push off the axes.
        TVec2 velocity;
    };
    // Heading is the first draw modulo 360, speed 100 plus the second modulo 25, colour the third
    // modulo 4. So 540 gives 180 degrees, 30 gives 100 + 5, and 0xFFFFFFFF gives 255 degrees and
    // 100 + 20; taken as signed it would be -1. At 180 degrees the sine of the rounded float pi is
    // just below zero, which is why y is pushed to -3 and not to 3.
    const Case cases[] = {
        // Flat along x: y is the component pushed.
        {0, 0, 0, 0.0f, 100.0f, HpcItem::kBlue, 1, TVec2(100.0f, 3.0f)},
        {45, 10, 2, 45.0f, 110.0f, HpcItem::kRed, 1, TVec2(77.781746f, 77.781746f)},
        // Almost upright: x is pushed out to the threshold by its sign, y stays.
        {89, 0, 1, 89.0f, 100.0f, HpcItem::kGreen, 1, TVec2(3.0f, 99.984770f)},
        {91, 0, 5, 91.0f, 100.0f, HpcItem::kGreen, 1, TVec2(-3.0f, 99.984770f)},
        {271, 0, 3, 271.0f, 100.0f, HpcItem::kYellow, 3, TVec2(3.0f, -99.984770f)},
        // The draws are taken modulo as unsigned numbers.
        {540, 30, 7, 180.0f, 105.0f, HpcItem::kYellow, 3, TVec2(-105.0f, -3.0f)},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu, 255.0f, 120.0f, HpcItem::kRed, 1, TVec2(-31.058285f, -115.911110f)},
    };
    for (const Case& c : cases) {
        const HpcItem ball = HpcItem::Launch(c.direction, c.speed, c.colour);
        const std::string name = std::to_string(c.direction);
        EXPECT_EQ(TVec2(400.0f, 300.0f), ball.position) << name;
        EXPECT_NEAR(c.velocity.x, ball.velocity.x, 1e-3f) << name;
        EXPECT_NEAR(c.velocity.y, ball.velocity.y, 1e-3f) << name;
        EXPECT_EQ(c.expectedColour, ball.colour) << name;
        EXPECT_EQ(c.value, ball.value) << name;
        // The actor is dereferenced from here on, so a missing one has to end the test.
        ASSERT_NE(nullptr, ball.actor) << name;
        EXPECT_NEAR(c.degrees * float(M_PI) / 180.0f, ball.actor->GetRotation(), 1e-5f) << name;
        EXPECT_EQ(TVec2(HpcItem::kScale, HpcItem::kScale), ball.actor->GetScale()) << name;
        EXPECT_EQ(TVec2(400.0f, 300.0f), ball.actor->GetSpritePosition()) << name;
        // The speed before the push.
        const float unpushed = std::hypot(ball.velocity.x, ball.velocity.y);
        // The length is taken from the pushed velocity. The push adds at most about 0.045 here, as
        // (100, 3) has length 100.045, and the tolerance of 0.1 covers it.
        EXPECT_NEAR(c.expectedSpeed, unpushed, 0.1f) << name;
    }
}

// x is looked at first, and y is considered only if x was far enough out: (-9.9, 0) becomes (-10,
// 0) with y left at zero, whereas (10, 0) passes on x and becomes (10, 10).
TEST(HpcItemPushTest, OnlyTheFirstComponentNearAnAxisIsPushedOutByItsSign)
{
    struct Case {
        TVec2 velocity;
        float threshold;
        TVec2 pushed;
    };
    const Case cases[] = {
        // Zero counts as positive.
        {TVec2(0.0f, 50.0f), 10.0f, TVec2(10.0f, 50.0f)},
        {TVec2(-9.9f, 0.0f), 10.0f, TVec2(-10.0f, 0.0f)},
        {TVec2(9.9f, -0.5f), 10.0f, TVec2(10.0f, -0.5f)},
        // The threshold itself is far enough off the axis.
        {TVec2(10.0f, 0.0f), 10.0f, TVec2(10.0f, 10.0f)},
        {TVec2(-10.0f, -2.0f), 10.0f, TVec2(-10.0f, -10.0f)},
        {TVec2(50.0f, -60.0f), 10.0f, TVec2(50.0f, -60.0f)},
        {TVec2(2.9f, 2.0f), 3.0f, TVec2(3.0f, 2.0f)},
    };
    for (const Case& c : cases) {
        // PushOffAxes changes its argument in place, so it works on a copy and the table's value
        // stays for the message.
        TVec2 velocity = c.velocity;
        HpcItem::PushOffAxes(velocity, c.threshold);
        EXPECT_EQ(c.pushed, velocity) << c.velocity.x << ", " << c.velocity.y;
    }
}

} // namespace
