#pragma once

#include "core/graphics/animation/TAnimationInstance.h"

#include <cstdint>
#include <memory>

namespace Velt {

// A playback of a 3D animation: adds the blend weight read by the model's pose blending
// and what happens past either end of the animation.
class T3dAnimationInstance : public TAnimationInstance {
public:
    // Wrap modes; any other value plays back and forth like kPingPong.
    static constexpr int32_t kLoop = 0;
    static constexpr int32_t kClamp = 1;
    static constexpr int32_t kPingPong = 2;

    // Starts at startSeconds; a null clock gives the instance a running clock of its own.
    T3dAnimationInstance(const std::shared_ptr<TAnimation>& animation, int32_t wrapMode, float startSeconds,
        float weight, const std::shared_ptr<TClock>& clock);

    // The elapsed time wrapped into the animation by the wrap mode. An animation of
    // duration 0 (or less) has only time 0.
    float GetTime() override;

    float GetWeight() const { return m_weight; }
    int32_t GetWrapMode() const { return m_wrapMode; }

private:
    float m_weight;
    int32_t m_wrapMode;
};

std::shared_ptr<T3dAnimationInstance> Create3dAnimationInstance(const std::shared_ptr<TAnimation>& animation,
    int32_t wrapMode, float startSeconds, float weight, const std::shared_ptr<TClock>& clock);

} // namespace Velt
