/*
 * Checks a 2D MouseObject through its sprite: where the sprite sits relative to the anchor, when
 * scale and rotation are worked into the transform, and which pixels count as hit. Setters only
 * store values and mark the transform as changed; a draw that really takes place composes it.
 */
#include "GameFixture.h"
#include "PixelTexture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Velt;

namespace {

class MouseObjectTest : public GameTest::GameFixture {
protected:
    // Row 2 of the sprite's 3 x 3 transform is the translation. This reads the matrix itself, not
    // the object's getters.
    const TVec3& Translation() const { return object->GetSprite()->GetSpec().transform.m[2]; }

    std::shared_ptr<MouseObject> object = std::make_shared<MouseObject>();
};

TEST_F(MouseObjectTest, TheSpriteKeepsItsOffsetWhenTheAnchorMoves)
{
    object->SetPosition(TVec3(1, 1, 0));
    object->SetSpriteOffset(TVec2(10, 20));
    EXPECT_EQ(object->GetSpritePosition().x, 11.0f);
    EXPECT_EQ(object->GetSpritePosition().y, 21.0f);

    // The kept offset gives 5 + 10 = 15 and 7 + 20 = 27. The 3 is dropped: the position's z stays
    // 0 and the matrix keeps its 1.
    object->SetPosition(TVec3(5, 7, 3));
    EXPECT_EQ(object->GetPosition().z, 0.0f);
    EXPECT_EQ(Translation().x, 15.0f);
    EXPECT_EQ(Translation().y, 27.0f);
    EXPECT_EQ(Translation().z, 1.0f);

    // Sets the x offset and does not add to it: 5 - 5 = 0, where adding would give 10. The y
    // offset stays as it was.
    object->OffsetSpriteX(-5);
    EXPECT_EQ(object->GetSpriteX(), 0.0f);
    EXPECT_EQ(object->GetSpriteY(), 27.0f);
    object->OffsetSpriteY(3);
    EXPECT_EQ(object->GetSpriteY(), 10.0f);
}

TEST_F(MouseObjectTest, ScaleAndRotationAreComposedOnceAtTheDrawFromTheLastValues)
{
    const auto picture = std::make_shared<PixelTexture>(4, 4, "");
    object->GetSprite()->SetTexture(picture);
    object->SetSpriteOffset(TVec2(30, 40));
    // These values are overwritten before any draw and must leave no trace; if scales were
    // multiplied up, the rows below would show 10 and 15.
    object->SetScaleXY(5, 5);
    object->SetScaleXY(2, 3);
    object->SetRotation(float(M_PI / 2));
    // Outside a draw block, and while inactive, nothing is composed.
    object->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
    EXPECT_TRUE(object->IsTransformDirty());
    TRenderer& renderer = *TRenderer::GetInstance();
    // An object draws only between BeginDraw and EndDraw, so the draw before this left the
    // transform waiting.
    ASSERT_TRUE(renderer.BeginDraw());
    object->SetActive(false);
    object->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
    EXPECT_TRUE(object->IsTransformDirty());
    object->SetActive(true);
    object->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0));
    renderer.EndDraw(false);
    EXPECT_FALSE(object->IsTransformDirty());
    // Three Draw calls were made, but only the last met both conditions.
    EXPECT_EQ(picture->draws.size(), 1u);

    // Scaled first, then turned a quarter: x goes to y with its scale 2, y to -x with 3.
    const TMat3& transform = object->GetSprite()->GetSpec().transform;
    EXPECT_NEAR(transform.m[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(transform.m[0].y, 2.0f, 1e-6f);
    EXPECT_NEAR(transform.m[1].x, -3.0f, 1e-6f);
    EXPECT_NEAR(transform.m[1].y, 0.0f, 1e-6f);
    EXPECT_EQ(Translation().x, 30.0f);
    EXPECT_EQ(Translation().y, 40.0f);
}

TEST_F(MouseObjectTest, MouseEnablingFollowsTheVirtualActiveState)
{
    class AlwaysIdle : public MouseObject {
    public:
        // Overrides the query without touching the stored state, so enabling has to go through the
        // virtual call to notice it.
        bool IsActive() const override { return false; }
    };
    EXPECT_TRUE(object->IsMouseEnabled());
    object->SetActive(false);
    EXPECT_FALSE(object->IsMouseEnabled());
    EXPECT_FALSE(std::make_shared<AlwaysIdle>()->IsMouseEnabled());
}

TEST_F(MouseObjectTest, TheObjectsOwnAlphaThresholdReplacesTheCallers)
{
    // The picture is transparent everywhere; its bounds are 8 x 8 around the sprite's place.
    EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    object->GetSprite()->SetTexture(std::make_shared<PixelTexture>(8, 8, ""));
    object->SetSpriteOffset(TVec2(100, 100));
    const TDrawSpec identity(TVec2(0, 0), 1, 1, 0);
    const TPoint inside(101, 101);
    // A threshold of -1 leaves the pixels out of it: being inside the 8 x 8 bounds is enough.
    EXPECT_TRUE(object->HitTest(inside, identity, -1, -1));
    EXPECT_FALSE(object->HitTest(TPoint(120, 101), identity, -1, -1));
    // From threshold 1 on the pixel's alpha counts, and a fully transparent one misses.
    EXPECT_FALSE(object->HitTest(inside, identity, 1, -1));
    // The object's own 0 takes the place of the 1 passed in, and an alpha of 0 is enough for it.
    object->SetHitThreshold(0);
    EXPECT_TRUE(object->HitTest(inside, identity, 1, -1));
}

} // namespace
