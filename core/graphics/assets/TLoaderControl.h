#pragma once

namespace Velt {

// The background loader as the renderer's back end drives it around a lost device: Pause
// clears its running flag and takes its processing lock (waiting for the job in progress)
// and keeps it; Resume sets the running flag again and releases the lock, on the thread
// that paused.
class TLoaderControl {
public:
    virtual ~TLoaderControl() = default;

    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

} // namespace Velt
