#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAsset.h"
#include "core/model/TContainerFile.h"

#include <memory>

namespace Velt {

// The item of a container file that a proxy asset names ("file<item>": the model and
// animation proxies, which forward to the item once it is found). The proxy's load state
// records the lookup: 0 not looked up, 1 found (in target), 2 failed. For state 0 the call loads the container, waiting for it,
// looks up the item named between the last "<" and the last ">" of fullName with find,
// stores it in target and sets state 1, or state 2 when the container does not load or
// holds no such item. For states 1 and 2 it answers target or null and leaves the
// container alone. The call holds a reference to the proxy while it waits, because the
// wait may release the other references to it. Main thread only.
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
