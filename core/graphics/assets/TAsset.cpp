/*
 * Queues an asset's load with the asset manager, once it is known to have an owner that shares it.
 */
#include "core/graphics/assets/TAsset.h"

#include "core/foundation/Log.h"
#include "core/graphics/assets/TAssetManager.h"

namespace Velt {

VG_DEFINE_ROOT_CLASS(TAsset);

bool TAsset::Process()
{
    return false;
}

void TAsset::Load(bool wait)
{
    // The reset comes before both checks, so a loaded asset reads as not loaded even when nothing
    // gets queued.
    SetLoadState(kNotLoaded);
    std::shared_ptr<TAsset> self = weak_from_this().lock();
    if (self == nullptr) {
        LogMessage(TString::Format("TAsset::Load: %s is not owned by a shared pointer", GetClassName()));
        return;
    }
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr) {
        LogMessage(TString::Format("TAsset::Load: no asset manager for %s", GetClassName()));
        return;
    }
    manager->QueueLoad(self, wait);
}

} // namespace Velt
