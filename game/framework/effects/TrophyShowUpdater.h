#pragma once

#include "core/foundation/TAnimTask.h"
#include "game/framework/app/FrameTimer.h"

class TrophyShow;

// The 20 ms task that animates the trophy pop-up: each tick advances its owner by the
// clamped frame time of the task's own timer, so a stall moves the pop-up at most 50 ms.
// The owner is not owned; it sets itself at construction and clears itself before it goes.
// Runs on the engine time. Main thread only.
class TrophyShowUpdater : public Velt::TAnimTask {
public:
    TrophyShowUpdater();

    bool Tick() override;
    void SetOwner(TrophyShow* owner) { m_owner = owner; }

private:
    FrameTimer m_timer;
    TrophyShow* m_owner = nullptr;
};
