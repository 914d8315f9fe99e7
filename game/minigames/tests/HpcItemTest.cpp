#include "game/minigames/HpcItem.h"

#include "game/framework/tests/GameFixture.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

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
        item.Move(0.0f);
        const TRect before = item.bounds;
        ASSERT_EQ(16, before.right - before.left);

        item.Move(c.step);
        EXPECT_FLOAT_EQ(c.moved.x, item.position.x);
        EXPECT_FLOAT_EQ(c.moved.y, item.position.y);
        EXPECT_EQ(c.moved, item.actor->GetSpritePosition());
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
    EXPECT_EQ(4, item.bounds.right - item.bounds.left);
    EXPECT_EQ(4, item.bounds.bottom - item.bounds.top);
    EXPECT_LE(item.bounds.left, 200);
    EXPECT_GE(item.bounds.right, 200);
}

TEST_F(HpcItemTest, AnItemWithoutActorStillMovesAndKeepsItsRectangle)
{
    HpcItem bare;
    bare.bounds = TRect(1, 2, 3, 4);
    bare.velocity = TVec2(10.0f, -10.0f);
    bare.Move(0.5f);
    EXPECT_EQ(TVec2(5.0f, -5.0f), bare.position);
    EXPECT_TRUE(SameRect(TRect(1, 2, 3, 4), bare.bounds));
}

} // namespace
