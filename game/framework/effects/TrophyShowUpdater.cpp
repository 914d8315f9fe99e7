/*
 * Passes the clamped frame time to the owner's Update, and does nothing while no owner is set.
 */
#include "game/framework/effects/TrophyShowUpdater.h"

#include "game/framework/effects/TrophyShow.h"

TrophyShowUpdater::TrophyShowUpdater() : Velt::TAnimTask(nullptr)
{
    SetInterval(20, kFromLastRun);
}

bool TrophyShowUpdater::Tick()
{
    if (m_owner != nullptr) {
        m_owner->Update(ClampedFrameTime(m_timer));
    }
    return true;
}
