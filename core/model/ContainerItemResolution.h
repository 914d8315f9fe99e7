#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAsset.h"
#include "core/model/TContainerFile.h"

#include <memory>

namespace Velt {

// Resolves a placeholder that stands for an item of a container file (the model and
// animation placeholders, named "file<item>"), on the main thread. The placeholder's load
// state says where it stands: 0 unresolved, 1 resolved to target, 2 failed for good.
// Unresolved, the call loads the container (waiting for it), looks up the item named
// between the last "<" and the last ">" of fullName with find, keeps it in target and
// sets the state: failed when the container does not load or has no such item. Resolved
// or failed, the call answers target or null without touching the container. The
// placeholder is kept alive for the call, since the wait may drop other owners'
// references.
template <class T>
std::shared_ptr<T> ResolveContainerItem(TAsset& placeholder, TContainerFile* container,
    const TString& fullName, std::shared_ptr<T>& target,
    std::shared_ptr<T> (TContainerFile::*find)(const TString&))
{
    if (placeholder.GetLoadState() == TAsset::kLoadFailed)
        return nullptr;
    if (placeholder.GetLoadState() == TAsset::kLoaded)
        return target;
    const std::shared_ptr<TAsset> keepAlive = placeholder.weak_from_this().lock();
    if (container != nullptr) {
        container->EnsureLoaded();
        if (container->GetLoadState() == TAsset::kLoaded)
            target = (container->*find)(GetContainedAssetName(fullName));
    }
    placeholder.SetLoadState(target != nullptr ? TAsset::kLoaded : TAsset::kLoadFailed);
    return target;
}

} // namespace Velt
