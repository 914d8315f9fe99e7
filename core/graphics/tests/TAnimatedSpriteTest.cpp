/*
 * Checks how TAnimatedSprite keeps a frame number of its own while sharing a TAnimatedTexture with
 * other sprites. The fixture loads the six-frame "walk" texture and puts recorders in place of its
 * frames, so a test can see which frame was drawn and how often. A sprite passes its number to the
 * texture when it is set and again when it draws, so the texture shows the frame of whoever used
 * it last. The bounds tests follow a frame's registration point and transform into the sprite's
 * rectangle.
 */
#include "AnimatedTextureFixture.h"

#include "core/graphics/TAnimatedSprite.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

class AnimatedSpriteTest : public AnimatedTextureTest {
protected:
    void SetUp() override
    {
        AnimatedTextureTest::SetUp();
        walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
        ASSERT_NE(walk, nullptr);
        frames = RecordFrames(*walk);
    }

    // Full alpha and no flags: with no anchor of the caller's own, the frame's registration point
    // applies.
    static TDrawSpec At(float x, float y) { return TDrawSpec(TVec2(x, y), 1, 1, 0); }

    std::shared_ptr<TAnimatedTexture> walk;
    std::vector<std::shared_ptr<SpecRecorder>> frames;
};

TEST_F(AnimatedSpriteTest, SpritesOnOneTextureEachDrawTheirOwnFrame)
{
    std::shared_ptr<TAnimatedSprite> a = TAnimatedSprite::Create(0);
    std::shared_ptr<TAnimatedSprite> b = TAnimatedSprite::Create(0);
    a->SetTexture(walk);
    b->SetTexture(walk);
    a->SetFrame(2);
    b->SetFrame(5);
    EXPECT_EQ(a->GetFrameCount(), 6);

    a->Draw(At(0, 0), -1);
    b->Draw(At(0, 0), -1);
    // The draw of b has left the shared texture on frame 5, so a must select frame 2 again before
    // it draws.
    a->Draw(At(0, 0), -1);
    EXPECT_EQ(frames[2]->drawn.size(), 2u);
    EXPECT_EQ(frames[5]->drawn.size(), 1u);
    EXPECT_TRUE(frames[0]->drawn.empty());

    // A new animated texture starts at frame 0; removing the texture keeps the frame.
    const std::shared_ptr<TAnimatedTexture> other
        = TAnimatedTexture::Get(Virtual("walk?mipmap").c_str(), true);
    b->SetTexture(other);
    EXPECT_EQ(b->GetFrame(), 0);
    b->SetFrame(3);
    b->SetTexture(nullptr);
    EXPECT_EQ(b->GetFrame(), 3);
    // Without a texture the count is 1, yet the stored 3 stays.
    EXPECT_EQ(b->GetFrameCount(), 1);
}

TEST_F(AnimatedSpriteTest, FrameNumbersBelowMinusOneAreIgnoredAndPastTheEndAreKeptUnshown)
{
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(walk);
    sprite->SetFrame(4);
    sprite->SetFrame(-2);
    EXPECT_EQ(sprite->GetFrame(), 4);
    sprite->SetFrame(-1);
    EXPECT_EQ(sprite->GetFrame(), -1);
    // -1 means no frame and reaches the texture at once, before anything is drawn.
    EXPECT_EQ(walk->GetCurrentFrameTexture(), nullptr);
    sprite->Draw(At(0, 0), -1);
    for (const auto& frame : frames)
        EXPECT_TRUE(frame->drawn.empty());

    // The texture is put on a known frame first. It ignores 9, since its frames end at 5, and goes
    // on showing frame 1 while the sprite remembers 9.
    walk->SetFrame(1);
    sprite->SetFrame(9);
    EXPECT_EQ(sprite->GetFrame(), 9);
    EXPECT_EQ(walk->GetCurrentFrameTexture(), frames[1]);
}

TEST_F(AnimatedSpriteTest, APlainTextureHasOneFrameAndIgnoresTheStoredOne)
{
    auto plain = std::make_shared<SpecRecorder>(16, 32);
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(plain);
    sprite->SetFrame(3);
    EXPECT_EQ(sprite->GetFrameCount(), 1);
    sprite->Draw(At(0, 0), -1);
    EXPECT_EQ(plain->drawn.size(), 1u);
    // A plain texture has no registration point, so the draw gets no anchor.
    EXPECT_FALSE(plain->drawn[0].flags & TDrawSpec::kAnchorAtOrigin);

    EXPECT_STREQ(sprite->GetClassName(), "TAnimatedSprite");
    EXPECT_TRUE(sprite->IsKindOf(&TAnimatedSprite::ClassId));
    EXPECT_TRUE(sprite->IsKindOf(&TSprite::ClassId));
    EXPECT_TRUE(sprite->IsA(&TSprite::ClassId));
}

TEST_F(AnimatedSpriteTest, BoundsFollowTheFramesRegistrationPointAndTransform)
{
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(walk);

    // Frame 0 (16 x 32, registration point (10, 20)) at (100, 100).
    TRect bounds;
    sprite->GetBounds(bounds, At(100, 100), 0);
    // The registration point lands on (100, 100): left is 100 - 10 and top 100 - 20, then the
    // frame's 16 x 32 are added.
    EXPECT_EQ(bounds.left, 90);
    EXPECT_EQ(bounds.top, 80);
    EXPECT_EQ(bounds.right, 106);
    EXPECT_EQ(bounds.bottom, 112);
    // GetBounds anchors the sprite's own spec only while it measures. The flag is cleared again,
    // but the origin stays behind.
    EXPECT_FALSE(sprite->GetSpec().flags & TDrawSpec::kAnchorAtOrigin);
    EXPECT_EQ(sprite->GetSpec().origin, TVec2(10, 20));

    // Frame 2 is doubled about its registration point (0, 0).
    sprite->SetFrame(2);
    sprite->GetBounds(bounds, At(100, 100), 0);
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.top, 100);
    // The doubled frame measures 32 x 64, so it ends at (132, 164).
    EXPECT_EQ(bounds.right, 132);
    EXPECT_EQ(bounds.bottom, 164);

    // The sprite's own anchor wins.
    sprite->SetFrame(0);
    // With the flag already set, the origin (0, 0) is used and not frame 0's (10, 20).
    sprite->GetSpec().flags |= TDrawSpec::kAnchorAtOrigin;
    sprite->GetSpec().origin = TVec2(0, 0);
    sprite->GetBounds(bounds, At(100, 100), 0);
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.top, 100);
}

TEST_F(AnimatedSpriteTest, AFramePastTheEndHasNoRegistrationPointInItsBounds)
{
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(walk);
    sprite->GetSpec().origin = TVec2(1, 2);
    walk->SetFrame(0);
    sprite->SetFrame(7);
    TRect bounds;
    sprite->GetBounds(bounds, At(100, 100), 0);
    EXPECT_FALSE(sprite->GetSpec().flags & TDrawSpec::kAnchorAtOrigin);
    // Frame 7 does not exist, so the sprite's origin is not overwritten as it is for a real frame.
    EXPECT_EQ(sprite->GetSpec().origin, TVec2(1, 2));
    // The texture still shows the frame it had: the quad is frame 0's, centred.
    EXPECT_EQ(bounds.left, 92);
    // Centring 16 x 32 on (100, 100) gives 100 - 8 = 92 and 100 - 16 = 84.
    EXPECT_EQ(bounds.top, 84);
}

} // namespace
