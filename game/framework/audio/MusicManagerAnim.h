#pragma once

#include "game/framework/app/FrameTickTask.h"

// The music player's tick: every 20 ms its owner's Update gets the clamped frame time.
// Embedded in its owner, which adds it to the platform's task list and removes it again.
// Main thread.
class MusicManagerAnim : public FrameTickTask {
public:
    using FrameTickTask::FrameTickTask;
};
