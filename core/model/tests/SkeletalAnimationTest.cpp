/*
 * Checks how a skeletal clip samples its bone channels over time, survives a trip through its
 * protobuf message and is recovered from a base-class pointer. Channel builds keys whose rotation,
 * translation and scale all follow from the key index, so the fractional key position can be read
 * straight off a sampled translation. SampleAt gathers the outputs of one SampleChannel call for
 * the checks. The sampling tests rest on one rule: key position is time x key rate, held between
 * the first key and the last. The file tests add what building from a message does with uneven
 * lists, empty channels and a negative duration.
 */
#include "ModelTestSupport.h"

#include "core/graphics/assets/TAssetManager.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/proto/skeletalanimation.pb.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace Velt;

namespace {

using TChannel = TSkeletalAnimation::TAnimationChannel;

// Key i: rotation about z by i x 0.1 rad, translation (i, 0, 0), scale (1 + i, 1, 1).
TChannel Channel(const char* bone, int keys)
{
    // All three lists get the same number of keys. The quaternion holds half the angle, hence 0.05
    // per key for a turn of 0.1 rad.
    TChannel channel;
    channel.boneName = bone;
    for (int i = 0; i < keys; ++i) {
        const float half = 0.05f * float(i);
        channel.rotations.push_back(TVec4(0, 0, std::sin(half), std::cos(half)));
        channel.translations.push_back(TVec3(float(i), 0, 0));
        channel.scales.push_back(TVec3(1.0f + float(i), 1, 1));
    }
    return channel;
}

struct Sample {
    bool found = false;
    TVec4 rotation;
    TVec3 translation;
    TVec3 scale;
};

// When no channel matches, found is false and the other members say nothing about the clip.
Sample SampleAt(const TSkeletalAnimation& clip, const char* bone, float time)
{
    Sample sample;
    sample.found = clip.SampleChannel(bone, time, sample.rotation, sample.translation, sample.scale);
    return sample;
}

} // namespace

// Ten keys over one second: key i stands at i / 10 s and the last is held to the end.
TEST(SkeletalAnimationTest, SampleChannelInterpolatesBetweenNeighbouringKeys)
{
    const TSkeletalAnimation clip("walk", {Channel("hip", 10)}, 1.0f);
    // The rate is keys / duration, 10 / 1, and not the 9 intervals / duration. That is why the
    // last key is held for the final tenth of a second.
    EXPECT_EQ(clip.GetKeyRate(), 10.0f);
    // Time x 10 is the key position: 0.87 s gives 8.7, a blend of keys 8 and 9 with weight 0.7. At
    // 0.95 s the position 9.5 has no key after it, so key 9 stands alone. Negative times and NaN
    // give the first key.
    const struct {
        float time;
        float translationX; // = the fractional key position, clamped
    } cases[] = {
        {-1.0f, 0.0f},
        {0.0f, 0.0f},
        {0.25f, 2.5f},
        {0.5f, 5.0f},
        {0.87f, 8.7f},
        {0.95f, 9.0f}, // i0 = 9 = i1: key 9 unblended
        {1.0f, 9.0f},
        {7.0f, 9.0f},
        {std::nanf(""), 0.0f},
    };
    for (const auto& c : cases) {
        const Sample sample = SampleAt(clip, "hip", c.time);
        ASSERT_TRUE(sample.found);
        EXPECT_NEAR(sample.translation.x, c.translationX, 1e-4f) << c.time;
        EXPECT_NEAR(sample.scale.x, 1.0f + c.translationX, 1e-4f) << c.time;
        // Neighbouring keys turn about the same axis by equal steps, so the blended half angle
        // grows in line with the key position.
        const float half = 0.05f * c.translationX;
        EXPECT_TRUE(Near(sample.rotation, TVec4(0, 0, std::sin(half), std::cos(half)), 1e-4f)) << c.time;
    }
}

TEST(SkeletalAnimationTest, EveryChannelRunsAtTheRateOfTheFirstMultiKeyChannel)
{
    const TSkeletalAnimation clip("c", {Channel("still", 1), Channel("four", 4), Channel("eight", 8)}, 2.0f);
    // The single key of "still" is passed over, and "four" sets the rate: 4 keys / 2 s = 2.
    EXPECT_EQ(clip.GetKeyRate(), 2.0f);
    // t = 1.25: key position 2.5, in range for both, clamped to the last key for neither.
    EXPECT_NEAR(SampleAt(clip, "four", 1.25f).translation.x, 2.5f, 1e-5f);
    // At a rate of its own, 8 / 2 = 4, this channel would stand at position 5. The shared rate
    // puts it at 2.5, and its later keys are not reached within the clip's two seconds.
    EXPECT_NEAR(SampleAt(clip, "eight", 1.25f).translation.x, 2.5f, 1e-5f);
    // t = 1.9: position 3.8, the last key of "four".
    EXPECT_NEAR(SampleAt(clip, "four", 1.9f).translation.x, 3.0f, 1e-5f);
    // A single key is the answer at every time.
    EXPECT_NEAR(SampleAt(clip, "still", 1.9f).scale.x, 1.0f, 0.0f);

    // With no channel of two or more keys, or with no duration, there is no rate to derive, and it
    // is 0 rather than a division by zero.
    const TSkeletalAnimation noMultiKey("c", {Channel("a", 1)}, 2.0f);
    EXPECT_EQ(noMultiKey.GetKeyRate(), 0.0f);
    const TSkeletalAnimation noLength("c", {Channel("a", 3)}, 0.0f);
    EXPECT_EQ(noLength.GetKeyRate(), 0.0f);
    // At rate 0 the first key answers at every time.
    EXPECT_NEAR(SampleAt(noLength, "a", 1.0f).translation.x, 0.0f, 0.0f);
}

// A duration too short for its keys to be told apart (the rate overflows a float) still
// starts at the first key and ends at the last; ordinary durations sample as before.
TEST(SkeletalAnimationTest, DurationsTooShortToDivideIntoKeysStartFirstAndEndLast)
{
    // The rate is 10 / duration. For 1e-40 and the smallest normal float, about 1.2e-38, that
    // exceeds the float range of about 3.4e38, so a time above zero lands on the last key. For
    // 1e-37 it is 1e38, which still fits, and half the duration gives position 5.
    const struct {
        float duration;
        float halfwayX; // the key position at half the duration
    } cases[] = {
        {std::numeric_limits<float>::denorm_min(), 0.0f}, // half of it rounds to 0
        {1e-40f, 9.0f},
        {std::numeric_limits<float>::min(), 9.0f},
        {1e-37f, 5.0f},
        {1e-3f, 5.0f},
        {1.0f, 5.0f},
        {1e3f, 5.0f},
    };
    for (const auto& c : cases) {
        const TSkeletalAnimation clip("blink", {Channel("lid", 10)}, c.duration);
        // An overflowing rate may be infinite but not NaN.
        EXPECT_FALSE(std::isnan(clip.GetKeyRate())) << c.duration;
        // The times are scaled by the duration, so each row is probed before the start, at both
        // ends, half way and past the end. At the full duration the position would be 10, which is
        // held at key 9.
        const struct {
            float time;
            float translationX;
        } samples[] = {
            {-c.duration, 0.0f},
            {0.0f, 0.0f},
            {0.5f * c.duration, c.halfwayX},
            {c.duration, 9.0f},
            {2.0f * c.duration, 9.0f},
            {std::numeric_limits<float>::infinity(), 9.0f},
        };
        for (const auto& s : samples) {
            const Sample sample = SampleAt(clip, "lid", s.time);
            ASSERT_TRUE(sample.found);
            EXPECT_NEAR(sample.translation.x, s.translationX, 1e-4f) << c.duration << " at " << s.time;
            EXPECT_NEAR(sample.scale.x, 1.0f + s.translationX, 1e-4f) << c.duration << " at " << s.time;
        }
    }
}

TEST(SkeletalAnimationTest, ChannelsAreFoundByExactNameTheFirstOfTwoWinning)
{
    TChannel second = Channel("hip", 2);
    // Only the translations differ from the first "hip", so a result of 50 would reveal that the
    // second channel was used.
    second.translations.assign(2, TVec3(50, 0, 0));
    const TSkeletalAnimation clip("c", {Channel("hip", 2), second}, 1.0f);
    Sample untouched;
    untouched.translation = TVec3(7, 7, 7);
    // The lookup is case-sensitive, and a miss leaves the outputs as they were, so a caller can
    // fill in defaults beforehand.
    EXPECT_FALSE(clip.SampleChannel("Hip", 0.0f, untouched.rotation, untouched.translation, untouched.scale));
    EXPECT_TRUE(Near(untouched.translation, TVec3(7, 7, 7)));
    EXPECT_NEAR(SampleAt(clip, "hip", 0.0f).translation.x, 0.0f, 0.0f);
}

TEST(SkeletalAnimationTest, WritingAndBuildingAgainGivesTheSameClip)
{
    // The builder is not handed this manager, yet the finished clip is found in it. It therefore
    // has to exist before the build.
    TAssetManager manager;
    const TSkeletalAnimation original("wave", {Channel("arm", 3), Channel("hand", 1)}, 1.5f);
    VgProtoBuf::SkeletalAnimation message;
    original.WriteToProtobuf(message);
    VgProtoBuf::SkeletalAnimation parsed;
    // The message goes through its serialised bytes, so a required field left unset by the writer
    // would fail here.
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    const std::shared_ptr<TAnimation> built = BuildSkeletalAnimationFromP3d("models/pet", parsed);
    ASSERT_NE(built, nullptr);
    // The asset name joins the file's name and the clip's name in angle brackets, which keeps
    // clips of one file apart.
    EXPECT_EQ(manager.FindAsset("models/pet<wave>"), built);
    EXPECT_EQ(built->GetDuration(), 1.5f);
    EXPECT_EQ(built->GetLoadState(), TAsset::kLoaded);
    const auto& clip = static_cast<const TSkeletalAnimation&>(*built);
    ASSERT_EQ(clip.GetChannels().size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        const TChannel& a = clip.GetChannels()[c];
        const TChannel& b = original.GetChannels()[c];
        EXPECT_EQ(a.boneName, b.boneName);
        // The sizes must agree before the loop indexes both clips by the same k.
        ASSERT_EQ(a.rotations.size(), b.rotations.size());
        for (size_t k = 0; k < a.rotations.size(); ++k) {
            // Tolerance 0: floats are stored as their four bytes, so nothing may be lost on the
            // way.
            EXPECT_TRUE(Near(a.rotations[k], b.rotations[k], 0));
            EXPECT_TRUE(Near(a.translations[k], b.translations[k], 0));
            EXPECT_TRUE(Near(a.scales[k], b.scales[k], 0));
        }
    }
}

TEST(SkeletalAnimationTest, ShortKeyListsAndBadDurationsFromAFileAreMadeSafe)
{
    VgProtoBuf::SkeletalAnimation message;
    message.set_name("odd");
    message.set_duration(-2.0f);
    VgProtoBuf::SkeletalAnimation_AnimationChannel* shortLists = message.add_channels();
    shortLists->set_bone("a");
    // Three rotations against two translations and two scales: the channel is cut to the shortest
    // list, so that one key index is valid in all three.
    for (int i = 0; i < 3; ++i) {
        VgProtoBuf::Vec4* q = shortLists->add_rotations()->mutable_xyzw();
        q->set_x(0);
        q->set_y(0);
        q->set_z(0);
        q->set_w(1);
    }
    for (int i = 0; i < 2; ++i) {
        VgProtoBuf::Vec3* t = shortLists->add_translations();
        t->set_x(float(i));
        t->set_y(0);
        t->set_z(0);
        *shortLists->add_scales() = *t;
    }
    // A channel without keys has nothing to sample and is left out of the clip, so looking it up
    // later reports not found.
    message.add_channels()->set_bone("empty");
    const std::shared_ptr<TAnimation> built = BuildSkeletalAnimationFromP3d("f", message);
    auto& clip = static_cast<TSkeletalAnimation&>(*built);
    ASSERT_EQ(clip.GetChannels().size(), 1u);
    EXPECT_EQ(clip.GetChannels()[0].rotations.size(), 2u);
    // The negative duration becomes 0, and the channel still answers at any time, here at 5 s.
    EXPECT_EQ(clip.GetDuration(), 0.0f);
    EXPECT_TRUE(SampleAt(clip, "a", 5.0f).found);
    EXPECT_FALSE(SampleAt(clip, "empty", 0.0f).found);
}

TEST(SkeletalAnimationTest, IdentityAndTheCastThroughProxies)
{
    auto clip = std::make_shared<TSkeletalAnimation>("c", std::vector<TChannel>{Channel("a", 1)}, 1.0f);
    EXPECT_STREQ(clip->GetClassName(), "TSkeletalAnimation");
    EXPECT_TRUE(clip->IsKindOf(&T3dAnimation::ClassId));
    EXPECT_TRUE(clip->IsKindOf(&TAnimation::ClassId));
    // The cast takes a raw pointer and returns a shared one to the same object; null gives null.
    EXPECT_EQ(CastToSkeletalAnimation(clip.get()), clip);
    EXPECT_EQ(CastToSkeletalAnimation(nullptr), nullptr);

    // An animation that stands for the clip and, like a proxy, answers IsA for it.
    class StandIn : public TAnimation {
    public:
        explicit StandIn(std::shared_ptr<TAnimation> target) : TAnimation("s"), m_target(std::move(target)) {}
        bool IsA(TClassId classId) const override { return IsKindOf(classId); }
        // The cast has to follow this to reach the clip, because a StandIn is not itself a
        // TSkeletalAnimation.
        std::shared_ptr<TAnimation> GetTarget() const override { return m_target; }
        float GetDuration() override { return 0.0f; }

    private:
        std::shared_ptr<TAnimation> m_target;
    };
    auto standIn = std::make_shared<StandIn>(clip);
    EXPECT_EQ(CastToSkeletalAnimation(standIn.get()), clip);
    auto empty = std::make_shared<StandIn>(nullptr);
    EXPECT_EQ(CastToSkeletalAnimation(empty.get()), nullptr);
}
