#pragma once

#include "core/sound/TSoundCallBack.h"

#include <atomic>

// The completion callback of the music pool's current track: every notification of the
// sound system (the end of the instance among them) sets the done flag, which the music
// player reads on the main thread. The flag is atomic, so the notification may come from
// any thread. Owned by the music player; the base's destructor detaches it from the sound
// manager.
class SoundDonePlaying : public Velt::TSoundCallBack {
public:
    void OnSoundEvent(const std::shared_ptr<Velt::TSoundInstance>& instance, int event) override;

    bool IsDone() const { return m_done.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_done{false};
};
