#pragma once

#include "core/foundation/TAnimTask.h"
#include "game/framework/app/FrameTimer.h"

// The 20 ms tick that drives a game object: every 20 ms on the engine time (measured from
// its last run) it hands its owner's Update the clamped frame time of its own timer, so a
// stall moves the owner at most 50 ms. Without an owner it does nothing; it always stays in
// its task list. The owner embeds it, adds it to the platform's task list and removes it
// again, and clears itself before it goes. Main thread only.
class FrameTickTask : public Velt::TAnimTask {
public:
    static constexpr unsigned kIntervalMs = 20;

    // What the task drives. Owners are not deleted through this interface.
    class Owner {
    public:
        virtual void Update(float seconds) = 0;

    protected:
        ~Owner() = default;
    };

    explicit FrameTickTask(Owner* owner);

    bool Tick() override;
    void SetOwner(Owner* owner) { m_owner = owner; }

private:
    Owner* m_owner;
    FrameTimer m_timer;
};
