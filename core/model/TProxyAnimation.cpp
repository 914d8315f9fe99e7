/*
 * Lets callers ask for an animation in a container without waiting for the load.
 * GetContainerAnimation returns the real animation when the container is already loaded and
 * otherwise, without wait, a proxy that remembers the container and the full name. The proxy finds
 * its target on the first question that needs it and keeps it in m_target.
 */
#include "core/model/TProxyAnimation.h"

#include "core/foundation/Log.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/model/ContainerFiles.h"
#include "core/model/ContainerItemResolution.h"
#include "core/model/TContainerFile.h"

namespace Velt {

VG_DEFINE_CLASS_ID_AND_NAME(TProxyAnimation);

TProxyAnimation::TProxyAnimation(const std::shared_ptr<TContainerFile>& container, const TString& name)
    : TAnimation(name), m_container(container)
{}

bool TProxyAnimation::IsKindOf(TClassId classId) const
{
    return classId == &TProxyAnimation::ClassId || TAnimation::IsKindOf(classId);
}

bool TProxyAnimation::IsA(TClassId classId) const
{
    return TProxyAnimation::IsKindOf(classId);
}

bool TProxyAnimation::Process()
{
    LogMessage("TProxyAnimation::Process : TProxyAnimations should never try to load.");
    return false;
}

std::shared_ptr<TAnimation> TProxyAnimation::GetTarget() const
{
    // The weak pointer is also expired while the object is being constructed or destroyed, so no
    // resolution starts then.
    if (weak_from_this().expired())
        return nullptr;
    // Resolving records its outcome in the load state, which a const method cannot change
    // directly; m_target is mutable for the same reason.
    auto& self = const_cast<TProxyAnimation&>(*this);
    return ResolveContainerItem(self, m_container.get(), GetName(), m_target, &TContainerFile::FindAnimation);
}

float TProxyAnimation::GetDuration()
{
    const std::shared_ptr<TAnimation> target = GetTarget();
    return target != nullptr ? target->GetDuration() : 0.0f;
}

std::shared_ptr<TAnimation> GetContainerAnimation(
    const TString& containerName, const TString& name, bool wait)
{
    const std::shared_ptr<TContainerFile> container = OpenContainerFile(containerName, wait);
    if (container == nullptr)
        return nullptr;
    // The container knows its items by their inner names: "hero.p3d<run>" is looked up as "run".
    // The proxy made below gets the full name instead.
    if (container->GetLoadState() == TAsset::kLoaded)
        return container->FindAnimation(GetContainedAssetName(name));
    // The load has already been waited for and did not succeed, so a proxy would have nothing to
    // wait for.
    if (wait)
        return nullptr;
    return std::make_shared<TProxyAnimation>(container, name);
}

} // namespace Velt
