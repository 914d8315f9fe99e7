#pragma once

#include "core/graphics/animation/TAnimation.h"

#include <memory>

namespace Velt {

class TContainerFile;

// Stands for an animation inside a container file that is not loaded, so that asking for
// the animation without waiting answers at once. Its name is the full name
// ("file<animation>"). GetTarget, GetDuration and IsKindOf (for a class other than its own
// and TAnimation's) resolve it: they load the container, waiting for it, and keep the
// animation named between the last "<" and the last ">". Resolved (state 1) it answers the
// target's duration and IsKindOf for the target's classes too; the skeletal animation it
// stands for is reached through GetTarget. When the container fails or holds no such
// animation it is failed for good (state 2): no target, duration 0, nothing logged. It
// keeps its container alive. It is never loaded by the loader: Process logs and fails.
// Without a shared pointer owning it, it answers no target and its state remains 0 (the
// resolution needs a reference to hold during the wait). Main thread.
class TProxyAnimation : public TAnimation {
public:
    VG_DECLARE_CLASS(TProxyAnimation);

    TProxyAnimation(const std::shared_ptr<TContainerFile>& container, const TString& name);

    bool Process() override;
    std::shared_ptr<TAnimation> GetTarget() const override;
    float GetDuration() override;

private:
    std::shared_ptr<TContainerFile> m_container;
    mutable std::shared_ptr<TAnimation> m_target;
};

// The animation of a container file for GetAnimationFromContainer: the container of
// containerName (OpenContainerFile, loaded first with wait); when it is loaded, its
// animation named between the last "<" and the last ">" of name (null when it has none);
// otherwise null with wait, and a new TProxyAnimation for name without wait, returned at
// once. Null when no container can be had.
std::shared_ptr<TAnimation> GetContainerAnimation(
    const TString& containerName, const TString& name, bool wait);

} // namespace Velt
