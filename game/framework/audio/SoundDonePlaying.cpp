/*
 * Turns a sound notification into a flag that another thread can poll.
 */
#include "game/framework/audio/SoundDonePlaying.h"

void SoundDonePlaying::OnSoundEvent(const std::shared_ptr<Velt::TSoundInstance>& /*instance*/, int /*event*/)
{
    m_done.store(true, std::memory_order_release);
}
