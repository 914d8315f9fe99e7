// The message banner: the two-second pulse of its label on a stepped clock, a second Show
// restarting it, the sparkle emitters it sets up, starts, draws on request and clears at the
// end.
#include "game/framework/effects/MessageBanner.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/widgets/TextSpritePackage.h"

#include "GameFixture.h"
#include "PixelTexture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Velt;

namespace {

using MessageBannerTest = GameTest::GameFixture;

// Steps of an eighth of a second keep every sum exact.
constexpr float kStep = 0.125f;

// The scale sits in m[0].x and m[1].y and the position in m[2]. The result is a reference, so do
// not keep it longer than the banner.
const TMat3& LabelTransform(const MessageBanner& banner)
{
    return banner.GetLabel()->GetSprite()->GetSpec().transform;
}

// Adds up the live sparkles of all emitters, so a test can see a burst or a clearing without
// knowing which emitter it came from.
std::size_t ParticleCount(const MessageBanner& banner)
{
    std::size_t count = 0;
    for (const auto& emitter : banner.GetEmitters()) {
        count += emitter->GetParticles().size();
    }
    return count;
}

TEST_F(MessageBannerTest, StartsHiddenAndEmptyWithTheLabelSmallAtTheScreenCentre)
{
    MessageBanner banner;
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_TRUE(banner.ShowsParticles());
    EXPECT_FLOAT_EQ(banner.GetScale(), 0.01f);
    EXPECT_FLOAT_EQ(banner.GetPulseRate(), 1.0f);
    const TextSpritePackage& label = *banner.GetLabel();
    EXPECT_FALSE(label.GetSprite()->IsVisible());
    EXPECT_EQ(label.GetPackage()->GetText(), "");
    EXPECT_EQ(label.GetPackage()->GetSize(), 90);
    EXPECT_EQ(label.GetPackage()->GetWidth(), 800);
    EXPECT_EQ(label.GetPackage()->GetOutlineWidth(), 10u);
    const TMat3& transform = LabelTransform(banner);
    EXPECT_FLOAT_EQ(transform.m[0].x, 0.01f);
    // The middle of an 800 x 600 screen, where the label stays during the whole pulse.
    EXPECT_FLOAT_EQ(transform.m[2].x, 400.0f);
    EXPECT_FLOAT_EQ(transform.m[2].y, 300.0f);

    // At the pulse rate of 1 a full second would bring the scale to 1.01 if hidden banners were
    // updated.
    banner.Update(1.0f);
    EXPECT_FLOAT_EQ(banner.GetScale(), 0.01f) << "a hidden banner does not pulse";
    EXPECT_EQ(ParticleCount(banner), 0u);
}

TEST_F(MessageBannerTest, GrowsForTheFirstSecondAndShrinksDuringTheLastThenHides)
{
    MessageBanner banner;
    // The 10 is not a duration: the display time is 2 seconds for each Show, and the 10 ends up as
    // the emitters' spawn rate.
    banner.Show("Hurry up!", 10.0f, true);
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_TRUE(banner.GetLabel()->GetSprite()->IsVisible());
    EXPECT_EQ(banner.GetLabel()->GetPackage()->GetText(), "Hurry up!");

    // Scale after each step: up by an eighth while a second or more was left before the
    // step, down by an eighth after that.
    float expected = 0.01f;
    for (int step = 1; step <= 16; ++step) {
        SCOPED_TRACE(step);
        // Step 9 begins with exactly 1 second left and still grows, reaching 0.01 + 9 * 0.125 =
        // 1.135. The seven steps after it shrink the label to 0.26, so it disappears before it is
        // back at its starting size.
        expected += step <= 9 ? kStep : -kStep;
        banner.Update(kStep);
        EXPECT_FLOAT_EQ(banner.GetScale(), expected);
        EXPECT_FLOAT_EQ(banner.GetDisplayTime(), 2.0f - step * kStep);
        // The rate turns negative only after the scale has moved: step 9 grows the label but
        // leaves 0.875 seconds and a negative rate. Turning it before the move would make the peak
        // one step lower.
        EXPECT_EQ(banner.GetPulseRate() > 0.0f, banner.GetDisplayTime() >= 1.0f);
        const TMat3& transform = LabelTransform(banner);
        EXPECT_FLOAT_EQ(transform.m[0].x, expected);
        EXPECT_FLOAT_EQ(transform.m[1].y, expected);
        EXPECT_FLOAT_EQ(transform.m[0].y, 0.0f);
        EXPECT_FLOAT_EQ(transform.m[1].x, 0.0f);
        EXPECT_FLOAT_EQ(transform.m[2].x, 400.0f) << "the label stays in place";
        EXPECT_FLOAT_EQ(transform.m[2].y, 300.0f);
        // The sixteenth step uses up the 2 seconds, and the banner hides within that same update.
        EXPECT_EQ(banner.IsShowing(), step < 16);
    }
    EXPECT_FALSE(banner.GetLabel()->GetSprite()->IsVisible());
    EXPECT_EQ(banner.GetLabel()->GetPackage()->GetText(), "");
}

TEST_F(MessageBannerTest, ASecondShowRestartsTheTimeTheScaleAndTheGrowth)
{
    MessageBanner banner;
    banner.Show("Goal!", 10.0f, true);
    // Twelve steps leave half a second and a shrinking label, so the time, the scale and the sign
    // of the rate all differ from their starting values when the second Show comes.
    for (int step = 0; step < 12; ++step) {
        banner.Update(kStep);
    }
    ASSERT_LT(banner.GetPulseRate(), 0.0f);

    banner.Show("Bonus goal!", 10.0f, true);
    EXPECT_FLOAT_EQ(banner.GetDisplayTime(), 2.0f);
    EXPECT_FLOAT_EQ(banner.GetScale(), 0.01f);
    EXPECT_FLOAT_EQ(banner.GetPulseRate(), 1.0f);
    EXPECT_EQ(banner.GetLabel()->GetPackage()->GetText(), "Bonus goal!");
    banner.Update(kStep);
    // One growing step from the start, 0.01 + 0.125; without the reset of the rate the scale would
    // have dropped below 0.
    EXPECT_FLOAT_EQ(banner.GetScale(), 0.135f);
}

TEST_F(MessageBannerTest, FiveEmittersSitAlongTheMiddleWithOneSparklePerVelocity)
{
    MessageBanner banner;
    // The emitters are 125 apart but not stored from left to right: the centre comes first, then
    // the outer pair, then the inner pair. The velocity counts and the indices used below follow
    // this order.
    const float expectedX[MessageBanner::kEmitterCount] = {400, 150, 650, 275, 525};
    const std::size_t expectedVelocities[MessageBanner::kEmitterCount] = {6, 7, 7, 6, 6};
    for (int i = 0; i < MessageBanner::kEmitterCount; ++i) {
        SCOPED_TRACE(i);
        const ParticleEffect& emitter = *banner.GetEmitters()[i];
        const TMat3& origin = emitter.GetOrigin().transform;
        EXPECT_FLOAT_EQ(origin.m[2].x, expectedX[i]);
        EXPECT_FLOAT_EQ(origin.m[2].y, 300.0f);
        EXPECT_FLOAT_EQ(origin.m[0].x, 0.5f);
        EXPECT_EQ(emitter.GetVelocities().size(), expectedVelocities[i]);
        EXPECT_EQ(emitter.numberToSpawn, expectedVelocities[i]);
        EXPECT_FLOAT_EQ(emitter.lifeTime, 1.0f);
        // Nothing spawns until Show sets a rate.
        EXPECT_FLOAT_EQ(emitter.spawnRate, 0.0f);
        ASSERT_EQ(emitter.GetTextureNames().size(), 1u);
        EXPECT_EQ(emitter.GetTextureNames()[0], "particles/shiny.png");
    }
    // The outer emitters each have a velocity that points straight away from the centre: to the
    // left at x 150, to the right at x 650.
    EXPECT_EQ(banner.GetEmitters()[1].get()->GetVelocities()[2], TVec3(-60, 0, 0));
    EXPECT_EQ(banner.GetEmitters()[2].get()->GetVelocities()[4], TVec3(60, 0, 0));
}

TEST_F(MessageBannerTest, SparklesBurstWhileShowingAndNoneIsLeftAfterTheEnd)
{
    MessageBanner banner;
    banner.Show("Hurry up!", 10.0f, true);
    for (const auto& emitter : banner.GetEmitters()) {
        EXPECT_FLOAT_EQ(emitter->spawnRate, 10.0f);
    }
    banner.Update(kStep);
    // One sparkle per velocity from each emitter, 32 in all.
    EXPECT_EQ(ParticleCount(banner), 6u + 7u + 7u + 6u + 6u) << "one burst from every emitter";

    // Keep bursting to the last step, so that live sparkles remain when the time runs out.
    for (int step = 1; step < 16; ++step) {
        banner.Update(kStep);
    }
    EXPECT_FALSE(banner.IsShowing());
    // A sparkle lives for 1 second, so those from the last bursts would still be here if the
    // banner did not clear them when it hides.
    EXPECT_EQ(ParticleCount(banner), 0u);
    for (const auto& emitter : banner.GetEmitters()) {
        EXPECT_FLOAT_EQ(emitter->spawnRate, 0.0f);
    }
    banner.Update(1.0f);
    EXPECT_EQ(ParticleCount(banner), 0u) << "nothing spawns after the end";
}

TEST_F(MessageBannerTest, SparklesAreDrawnOnlyWhenTheShowAskedForThem)
{
    MessageBanner banner;
    banner.Show("Goal!", 10.0f, false);
    EXPECT_FALSE(banner.ShowsParticles());
    // Sparkles are spawned even when the show did not ask for them; only the drawing is left out.
    banner.Update(kStep);
    const auto picture = std::make_shared<PixelTexture>(4, 4, "particles/shiny.png");
    for (const auto& emitter : banner.GetEmitters()) {
        for (const Particle& particle : emitter->GetParticles()) {
            // Each sparkle gets the recording texture, so that drawing them can be counted.
            particle.GetSprite()->SetTexture(picture);
        }
    }
    const std::size_t live = ParticleCount(banner);
    ASSERT_GT(live, 0u);

    const TDrawSpec farAway(TVec2(1000, 1000), 0.5f, 3.0f, 0);
    banner.Draw(farAway);
    EXPECT_TRUE(picture->draws.empty());

    // The second Show keeps the live sparkles along with the texture set on them. There is no
    // Update before the draw, because newly spawned sparkles would not carry that texture and the
    // count would no longer match.
    banner.Show("Goal!", 10.0f, true);
    banner.Draw(farAway);
    ASSERT_EQ(picture->draws.size(), live);
    EXPECT_FLOAT_EQ(picture->draws[0].alpha, 1.0f) << "drawn in screen coordinates, not under the given spec";
    // The emitters lie between x 150 and 650, so an x past 800 would mean that the offset of 1000
    // had been applied.
    EXPECT_LT(picture->draws[0].transform.m[2].x, 800.0f);
}

} // namespace
