#pragma once

#include <memory>

namespace Velt {

class TAsset;

// What the loader and the device life cycle need of the asset manager.
class TAssetManagerBase {
public:
    virtual void RestoreDeviceObjects() = 0;
    virtual void ReleaseDeviceObjects() = 0;
    virtual void QueueLoad(std::shared_ptr<TAsset> asset, bool wait) = 0;
    virtual void DeferRelease(std::shared_ptr<TAsset> asset) = 0;
    virtual ~TAssetManagerBase() = default;
};

} // namespace Velt
