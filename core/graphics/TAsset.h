#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Velt {

// The base of every loadable resource: its load state and the operations through which
// the loader and the device life cycle drive it. Assets are always owned by shared pointers.
//
// Only the part that the drawing classes need is here so far; queuing a load (Load,
// LoadAndWait) comes with the asset manager.
class TAsset : public std::enable_shared_from_this<TAsset> {
public:
    static constexpr int32_t kNotLoaded = 0;
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kLoadFailed = 2;

    // The class-identity token: the address of this function.
    static void ClassId();

    TAsset() = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    virtual const char* GetClassName() const;
    virtual bool IsKindOf(void (*classId)()) const;
    virtual bool IsA(void (*classId)()) const;
    virtual ~TAsset() = default;
    // Drops what lives on the graphics device, before a reset.
    virtual void ReleaseDeviceObjects() {}
    // Rebuilds it once the device is back.
    virtual void RestoreDeviceObjects() {}
    // The load, run on the loader thread; true on success.
    virtual bool Process();

    // Written by the loader thread, polled without a lock by waiting threads.
    int32_t GetLoadState() const { return m_loadState.load(std::memory_order_acquire); }
    void SetLoadState(int32_t state) { m_loadState.store(state, std::memory_order_release); }

private:
    std::atomic<int32_t> m_loadState{kNotLoaded};
};

} // namespace Velt
