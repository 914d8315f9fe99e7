#pragma once

#include "core/foundation/TAnimTask.h"
#include "game/framework/app/FrameTimer.h"

class CursorHolder;

// The task that animates a cursor holder: each tick advances the holder by the clamped
// frame time of the task's own timer. The holder is not owned; its owner detaches it
// before it goes. Runs on the engine time. Main thread only.
class CursorAnimTask : public Velt::TAnimTask {
public:
    explicit CursorAnimTask(CursorHolder* holder);

    bool Tick() override;
    void Detach() { m_holder = nullptr; }

private:
    FrameTimer m_timer;
    CursorHolder* m_holder;
};
