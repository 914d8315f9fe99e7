#include "game/framework/app/PictureWarmUp.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TAsset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Velt;

namespace {

// Pictures outside the asset manager, whose load states the test sets: nothing loads them.
std::shared_ptr<TTexture> Loaded()
{
    return TSurfaceTexture::CreateBlank(4, 4, true, 0, true, false);
}

std::shared_ptr<TTexture> InState(int32_t state)
{
    std::shared_ptr<TTexture> picture = TSurfaceTexture::Create("warm-up picture", true);
    picture->SetLoadState(state);
    return picture;
}

constexpr std::chrono::microseconds kNoBudget(0);

// The derivation that makes its picture with make in one part.
template <typename Maker>
PictureWarmUp::Derivation InOnePart(Maker make)
{
    return [make](const std::shared_ptr<TTexture>& source) -> PictureWarmUp::PartMaker {
        return [make, source](std::shared_ptr<TTexture>& picture) {
            picture = make(source);
            return true;
        };
    };
}

// The warm-up holds each picture once, makes them ready in the order they came, one a step
// when the budget is spent, counts a failed load as done, steps past a picture still loading
// and comes back to it, and lets go of everything on Clear.
TEST(PictureWarmUpTest, PicturesAreHeldAndMadeReadyInTurnWhileTheLoadingOnesWait)
{
    PictureWarmUp warmUp;
    std::shared_ptr<TTexture> first = Loaded();
    const std::shared_ptr<TTexture> loading = InState(TAsset::kNotLoaded);
    warmUp.Add(first);
    warmUp.Add(loading);
    warmUp.Add(InState(TAsset::kLoadFailed));
    warmUp.Add(Loaded());
    warmUp.Add(first);
    warmUp.Add(nullptr);
    ASSERT_EQ(warmUp.GetCount(), 4u);
    const std::weak_ptr<TTexture> held = first;
    first.reset();
    EXPECT_FALSE(held.expired());

    const std::size_t readyAfterEachStep[] = {1, 2, 3, 3};
    for (std::size_t expected : readyAfterEachStep) {
        EXPECT_FALSE(warmUp.Step(kNoBudget));
        EXPECT_EQ(warmUp.GetReadyCount(), expected);
    }
    loading->SetLoadState(TAsset::kLoaded);
    EXPECT_TRUE(warmUp.Step(kNoBudget));
    EXPECT_TRUE(warmUp.IsDone());

    warmUp.Clear();
    EXPECT_EQ(warmUp.GetCount(), 0u);
    EXPECT_TRUE(held.expired());
}

// An animation counts as ready only once its load, which reads its sheet of frames, has
// ended: a warm-up that passed it by at once would leave the sheet's device texture to the
// first frame that draws it.
TEST(PictureWarmUpTest, AnAnimationWaitsUntilItsSheetHasLoaded)
{
    PictureWarmUp warmUp;
    const auto animation = std::make_shared<TAnimatedTexture>("warm-up animation");
    warmUp.Add(animation);
    warmUp.Add(Loaded());

    EXPECT_FALSE(warmUp.Step(kNoBudget));
    EXPECT_EQ(warmUp.GetReadyCount(), 1u);
    EXPECT_FALSE(warmUp.Step(kNoBudget));
    EXPECT_EQ(warmUp.GetReadyCount(), 1u);
    animation->SetLoadState(TAsset::kLoaded);
    EXPECT_TRUE(warmUp.Step(kNoBudget));
}

// A derived picture is made once its source has loaded, by a step of its own, and is held
// from then on; while it is the first picture waiting its maker runs at once (and loads the
// source itself); a maker that gives nothing counts as done.
TEST(PictureWarmUpTest, ADerivedPictureIsMadeOnceItsSourceHasLoaded)
{
    const std::chrono::microseconds longBudget = std::chrono::seconds(60);
    std::weak_ptr<TTexture> made;
    int makings = 0;
    const auto derive = [&made, &makings](const std::shared_ptr<TTexture>&) {
        ++makings;
        std::shared_ptr<TTexture> picture = Loaded();
        made = picture;
        return picture;
    };
    PictureWarmUp warmUp;
    const std::shared_ptr<TTexture> source = InState(TAsset::kNotLoaded);
    warmUp.Add(Loaded());
    warmUp.AddDerived(source, InOnePart(derive));
    warmUp.AddDerived(
        Loaded(), InOnePart([](const std::shared_ptr<TTexture>&) { return std::shared_ptr<TTexture>(); }));
    warmUp.AddDerived(nullptr, InOnePart(derive));
    ASSERT_EQ(warmUp.GetCount(), 3u);

    EXPECT_FALSE(warmUp.Step(longBudget));
    EXPECT_EQ(warmUp.GetReadyCount(), 2u);
    EXPECT_EQ(makings, 0);
    source->SetLoadState(TAsset::kLoaded);
    EXPECT_FALSE(warmUp.Step(kNoBudget)) << "the making fills the step";
    EXPECT_EQ(makings, 1);
    ASSERT_FALSE(made.expired());
    EXPECT_TRUE(warmUp.Holds(*made.lock()));
    EXPECT_TRUE(warmUp.Step(kNoBudget));
    EXPECT_EQ(makings, 1);

    PictureWarmUp firstWaiting;
    firstWaiting.AddDerived(InState(TAsset::kNotLoaded), InOnePart(derive));
    EXPECT_FALSE(firstWaiting.Step(kNoBudget));
    EXPECT_EQ(makings, 2);
}

// A derived picture made in parts takes a part a step while no budget is left, and is held and
// made ready after its last part; a derivation that gives no making counts as done.
TEST(PictureWarmUpTest, ADerivedPictureMadeInPartsTakesOnePartAStepWithoutBudget)
{
    int parts = 0;
    std::weak_ptr<TTexture> made;
    const auto inThreeParts = [&parts, &made](const std::shared_ptr<TTexture>&) -> PictureWarmUp::PartMaker {
        return [&parts, &made](std::shared_ptr<TTexture>& picture) {
            if (++parts < 3) {
                return false;
            }
            picture = Loaded();
            made = picture;
            return true;
        };
    };
    PictureWarmUp warmUp;
    warmUp.AddDerived(Loaded(), [](const std::shared_ptr<TTexture>&) { return PictureWarmUp::PartMaker(); });
    warmUp.AddDerived(Loaded(), inThreeParts);
    warmUp.Add(Loaded());

    const int partsAfterEachStep[] = {0, 1, 2, 3};
    for (int expected : partsAfterEachStep) {
        EXPECT_FALSE(warmUp.Step(kNoBudget));
        EXPECT_EQ(parts, expected);
    }
    EXPECT_EQ(warmUp.GetReadyCount(), 1u) << "only the derivation without a making is done";
    ASSERT_FALSE(made.expired());
    EXPECT_TRUE(warmUp.Holds(*made.lock()));
    EXPECT_TRUE(warmUp.Step(std::chrono::seconds(60)));
    EXPECT_EQ(parts, 3);
}

} // namespace
