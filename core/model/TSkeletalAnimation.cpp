/*
 * Stores keyed bone motion, samples it at any time and converts it to and from protobuf messages.
 * The builder cuts each channel to complete keys and cleans the duration, then the constructor
 * derives a single key rate for the whole clip. SampleChannel multiplies the time by that rate to
 * find two neighbouring keys and blends them. CastToSkeletalAnimation gets callers from a general
 * animation, possibly a proxy, to the clip itself.
 */
#include "core/model/TSkeletalAnimation.h"

#include "core/model/MeshFromP3d.h"
#include "core/model/P3dValues.h"
#include "core/model/QuatMath.h"
#include "core/model/proto/skeletalanimation.pb.h"

#include <algorithm>
#include <cmath>

namespace Velt {

VG_DEFINE_CLASS(TSkeletalAnimation, T3dAnimation);

namespace {

float KeyRateOf(const std::vector<TSkeletalAnimation::TAnimationChannel>& channels, float duration)
{
    // A clip without length has only its first key.
    if (!(duration > 0.0f) || !std::isfinite(duration))
        return 0.0f;
    for (const TSkeletalAnimation::TAnimationChannel& channel : channels) {
        // 30 rotation keys over 2 seconds give 15 keys per second. Key 29 then falls at about 1.93
        // seconds and is held until the end of the clip.
        if (channel.rotations.size() > 1)
            return float(channel.rotations.size()) / duration;
    }
    return 0.0f;
}

} // namespace

TSkeletalAnimation::TSkeletalAnimation(
    const TString& name, const std::vector<TAnimationChannel>& channels, float duration)
    : T3dAnimation(name), m_channels(channels), m_duration(duration), m_keyRate(KeyRateOf(channels, duration))
{
    SetLoadState(kLoaded);
}

bool TSkeletalAnimation::Process()
{
    // There is nothing to load: the constructor has already set the state that is reported here.
    return GetLoadState() == kLoaded;
}

bool TSkeletalAnimation::SampleChannel(
    const TString& boneName, float time, TVec4& rotation, TVec3& translation, TVec3& scale) const
{
    const auto channel = std::find_if(m_channels.begin(), m_channels.end(),
        [&boneName](const TAnimationChannel& c) { return c.boneName == boneName; });
    if (channel == m_channels.end())
        return false;

    float t = time;
    if (m_duration <= t)
        t = m_duration;
    // The negated test also catches a NaN time, which passes the clamp above unchanged. Without it
    // NaN would go on into the key position and the blend factor.
    if (!(t > 0.0f))
        t = 0.0f;
    // The constructor takes channels as they are, so the shortest list sets the limit and no index
    // runs past the end of the other two.
    const size_t keys
        = std::min({channel->rotations.size(), channel->translations.size(), channel->scales.size()});
    if (keys == 0)
        return false;
    const size_t last = keys - 1;
    // A positive duration too short to divide into its keys gives an infinite rate: the clip
    // then stands at its first key at 0 (where inf x 0 would be NaN) and at its last key from
    // any later time. Only a position below the last key is converted, so it is in range.
    const double x = t > 0.0f ? double(m_keyRate) * double(t) : 0.0;
    // At 15 keys per second and time 0.5, x is 7.5: i0 is 7, i1 is 8 and f is 0.5. A channel of
    // the same clip with only 5 keys has last = 4, so it already stands at key 4.
    const size_t i0 = x < double(last) ? size_t(x) : last;
    const size_t i1 = std::min(i0 + 1, last);
    if (i0 == i1) {
        rotation = channel->rotations[i0];
        translation = channel->translations[i0];
        scale = channel->scales[i0];
        return true;
    }
    const float f = float(x - double(i0));
    QuatSlerp(rotation, channel->rotations[i0], channel->rotations[i1], f);
    translation = (1.0f - f) * channel->translations[i0] + f * channel->translations[i1];
    scale = (1.0f - f) * channel->scales[i0] + f * channel->scales[i1];
    return true;
}

// The key rate is not written, since the constructor derives it again from the keys and the
// duration.
void TSkeletalAnimation::WriteToProtobuf(VgProtoBuf::SkeletalAnimation& message) const
{
    message.set_name(GetName().c_str(), size_t(GetName().ByteLength()));
    message.set_duration(m_duration);
    for (const TAnimationChannel& channel : m_channels) {
        VgProtoBuf::SkeletalAnimation_AnimationChannel* out = message.add_channels();
        out->set_bone(channel.boneName.c_str(), size_t(channel.boneName.ByteLength()));
        for (const TVec4& rotation : channel.rotations)
            QuatToProto(rotation, out->add_rotations());
        for (const TVec3& translation : channel.translations)
            Vec3ToProto(translation, out->add_translations());
        for (const TVec3& scale : channel.scales)
            Vec3ToProto(scale, out->add_scales());
    }
}

std::shared_ptr<TAnimation> BuildSkeletalAnimationFromP3d(
    const TString& containerBaseName, const VgProtoBuf::SkeletalAnimation& message)
{
    std::vector<TSkeletalAnimation::TAnimationChannel> channels;
    channels.reserve(size_t(message.channels_size()));
    for (const VgProtoBuf::SkeletalAnimation_AnimationChannel& in : message.channels()) {
        // With 10 rotations, 10 translations and 8 scales the channel keeps 8 keys. The key rate
        // is later computed from these reduced counts.
        const int keys = std::min({in.rotations_size(), in.translations_size(), in.scales_size()});
        if (keys == 0)
            continue;
        TSkeletalAnimation::TAnimationChannel channel;
        channel.boneName = TString(in.bone().data(), int(in.bone().size()));
        channel.rotations.resize(size_t(keys));
        channel.translations.resize(size_t(keys));
        channel.scales.resize(size_t(keys));
        for (int i = 0; i < keys; ++i) {
            QuatFromProto(in.rotations(i), channel.rotations[size_t(i)]);
            Vec3FromProto(in.translations(i), channel.translations[size_t(i)]);
            Vec3FromProto(in.scales(i), channel.scales[size_t(i)]);
        }
        channels.push_back(std::move(channel));
    }
    float duration = message.duration();
    // The negated comparison also turns NaN into 0. This has to happen before construction,
    // because the constructor stores the duration unchecked and SampleChannel clamps against it.
    if (!(duration > 0.0f) || !std::isfinite(duration))
        duration = 0.0f;
    const TString name(message.name().data(), int(message.name().size()));
    auto clip = std::make_shared<TSkeletalAnimation>(name, channels, duration);
    RegisterContainedAsset(containerBaseName, name, clip);
    return clip;
}

std::shared_ptr<TSkeletalAnimation> CastToSkeletalAnimation(TAnimation* animation)
{
    // A proxy answers IsA for what it stands for, so it is followed before the class is
    // tested: cast as it stands, it would be taken for the clip itself.
    std::shared_ptr<TAnimation> target;
    // The depth limit ends a chain of proxies that leads back to itself. A clip behind 15 proxies
    // is still found; one behind 16 gives null.
    for (int depth = 0; animation != nullptr && depth < 16; ++depth) {
        target = animation->GetTarget();
        if (target == nullptr) {
            if (!animation->IsA(&TSkeletalAnimation::ClassId))
                return nullptr;
            // Shared ownership is recovered from the raw pointer through the object's own weak
            // reference, so an animation that no shared_ptr owns gives null.
            return std::static_pointer_cast<TSkeletalAnimation>(animation->weak_from_this().lock());
        }
        animation = target.get();
    }
    return nullptr;
}

} // namespace Velt
