#pragma once

#include "game/framework/app/FrameTickTask.h"

// The task that animates the trophy pop-up: every 20 ms its owner advances by the clamped
// frame time. The owner is not owned; it sets itself at construction and clears itself
// before it goes. Main thread only.
class TrophyShowUpdater : public FrameTickTask {
public:
    TrophyShowUpdater() : FrameTickTask(nullptr) {}
};
