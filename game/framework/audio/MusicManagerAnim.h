#pragma once

#include "core/foundation/TAnimTask.h"
#include "game/framework/app/FrameTimer.h"

class MusicManager;

// The music player's tick: every 20 ms on the engine time (measured from its last run) it
// hands the owner's Update the clamped frame time of its own timer. Without an owner it
// does nothing. Always stays in its task list. Embedded in its owner, which adds it to the
// platform's task list and removes it again. Main thread.
class MusicManagerAnim : public Velt::TAnimTask {
public:
    static constexpr unsigned kIntervalMs = 20;

    explicit MusicManagerAnim(MusicManager* owner);

    bool Tick() override;
    void SetOwner(MusicManager* owner) { m_owner = owner; }

private:
    MusicManager* m_owner;
    FrameTimer m_timer;
};
