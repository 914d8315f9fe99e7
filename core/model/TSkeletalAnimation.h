#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"
#include "core/model/T3dAnimation.h"

#include <memory>
#include <vector>

namespace VgProtoBuf {
class SkeletalAnimation;
} // namespace VgProtoBuf

namespace Velt {

// A skeletal animation clip: per animated bone a channel of keys (rotation quaternion,
// translation, scale), equally spaced over the clip at the key rate of its first
// multi-key channel and sampled with interpolation. Complete (load state 1) from
// construction and immutable afterwards, so it may be shared by any number of instances.
class TSkeletalAnimation : public T3dAnimation {
public:
    VG_DECLARE_CLASS(TSkeletalAnimation);

    // One bone's keys; the three lists have the same length, at least 1.
    struct TAnimationChannel {
        TString boneName;
        std::vector<TVec4> rotations;
        std::vector<TVec3> translations;
        std::vector<TVec3> scales;
    };

    TSkeletalAnimation(const TString& name, const std::vector<TAnimationChannel>& channels, float duration);

    bool Process() override;
    float GetDuration() override { return m_duration; }
    // Keys per second: the key count of the first channel with more than one key over the
    // duration; 0 when no channel has more than one key or the duration is not above 0;
    // infinite when the duration is positive but too short to divide into the keys.
    float GetKeyRate() const { return m_keyRate; }
    // The key of the first channel named boneName (exact, case-sensitive) at time (clamped
    // to the clip), interpolated between neighbouring keys. False, the outputs untouched,
    // when no channel has that name or it has no keys.
    bool SampleChannel(
        const TString& boneName, float time, TVec4& rotation, TVec3& translation, TVec3& scale) const;
    void WriteToProtobuf(VgProtoBuf::SkeletalAnimation& message) const;

    const std::vector<TAnimationChannel>& GetChannels() const { return m_channels; }

private:
    std::vector<TAnimationChannel> m_channels;
    float m_duration;
    float m_keyRate = 0.0f;
};

// The clip of a model-file SkeletalAnimation message, registered with the asset manager
// (when there is one) as containerBaseName + "<" + name + ">". A channel keeps as many keys
// as all three of its key lists have, and a channel without keys is left out; a duration
// that is not above 0 or not finite is taken as 0, which samples key 0 only.
std::shared_ptr<TAnimation> BuildSkeletalAnimationFromP3d(
    const TString& containerBaseName, const VgProtoBuf::SkeletalAnimation& message);

// The animation as a skeletal clip, following proxies to their target; null for null and
// for any other kind of animation.
std::shared_ptr<TSkeletalAnimation> CastToSkeletalAnimation(TAnimation* animation);

} // namespace Velt
