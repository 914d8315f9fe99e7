#pragma once

#include <memory>

namespace Velt {

class TSoundInstance;

// Told on the main thread when a sound instance it is attached to (TSoundInstance::
// SetCallBack) has finished. Owned by game code; instances and queued events hold it by
// plain pointer, and its destructor detaches it from all of them.
class TSoundCallBack {
public:
    static constexpr int kSourceFinished = 0;
    static constexpr int kDonePlaying = 1;

    TSoundCallBack() = default;
    TSoundCallBack(const TSoundCallBack&) = delete;
    TSoundCallBack& operator=(const TSoundCallBack&) = delete;
    // Unregisters the callback while the sound manager exists.
    virtual ~TSoundCallBack();

    // kSourceFinished: a queued sound finished and the next began; kDonePlaying: the
    // instance has finished playing.
    virtual void OnSoundEvent(const std::shared_ptr<TSoundInstance>& instance, int event) = 0;
    virtual void OnSourceFinished(const std::shared_ptr<TSoundInstance>& instance);
    virtual void OnDonePlaying(const std::shared_ptr<TSoundInstance>& instance);
};

} // namespace Velt
