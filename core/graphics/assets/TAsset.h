#pragma once

#include "core/foundation/ClassIdentity.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Velt {

// The base of every loadable resource: its load state and the operations through which
// the loader and the device life cycle drive it. Assets are always owned by shared
// pointers; the asset manager keeps only weak references, so an asset dies with its last
// owner.
//
// Load states: 0 not loaded (new, or queued and not processed yet), 1 loaded, 2 failed.
class TAsset : public std::enable_shared_from_this<TAsset> {
public:
    static constexpr int32_t kNotLoaded = 0;
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kLoadFailed = 2;

    VG_DECLARE_ROOT_CLASS(TAsset);

    TAsset() = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    virtual ~TAsset() = default;
    // Drops what lives on the graphics device, before a reset.
    virtual void ReleaseDeviceObjects() {}
    // Rebuilds it once the device is back.
    virtual void RestoreDeviceObjects() {}
    // The load, run on the loader thread; true on success.
    virtual bool Process();

    // Queues the load with the background loader, from state 0. With wait the call
    // returns once the load has finished or cannot happen now (no usable device, a paused
    // loader, shutdown); the asset may then still be unloaded. On the loader thread
    // itself nothing is queued and nothing waits. Needs the asset manager and an owning shared pointer:
    // without them the failure is logged and nothing is queued.
    void Load(bool wait);
    // Load with wait: for code that needs the asset's data before the loader reached it.
    void LoadAndWait() { Load(true); }

    // Written by the loader thread, polled without a lock by waiting threads.
    int32_t GetLoadState() const { return m_loadState.load(std::memory_order_acquire); }
    void SetLoadState(int32_t state) { m_loadState.store(state, std::memory_order_release); }

private:
    std::atomic<int32_t> m_loadState{kNotLoaded};
};

} // namespace Velt
