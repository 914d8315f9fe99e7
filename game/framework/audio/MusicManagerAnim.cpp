/*
 * Passes the clamped frame time to the owner's Update; a null owner, set during the owner's
 * destruction, makes a tick do nothing.
 */
#include "game/framework/audio/MusicManagerAnim.h"

#include "game/framework/audio/MusicManager.h"

MusicManagerAnim::MusicManagerAnim(MusicManager* owner) : Velt::TAnimTask(nullptr), m_owner(owner)
{
    SetInterval(kIntervalMs, kFromLastRun);
}

bool MusicManagerAnim::Tick()
{
    if (m_owner != nullptr) {
        m_owner->Update(ClampedFrameTime(m_timer));
    }
    return true;
}
