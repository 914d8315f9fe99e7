#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TSound;
class TSoundCallBack;
class TSoundInstance;
} // namespace Velt

// The sound services the music player uses, in one place so that a test can stand in for
// the sound system: finding a sound by asset name, playing it, stopping and pausing an
// instance at once, attaching a completion callback and setting a group's volume. The
// engine's implementation is EngineMusicOutput. Main thread; an implementation may call
// callbacks from any thread.
class MusicOutput {
public:
    MusicOutput() = default;
    MusicOutput(const MusicOutput&) = delete;
    MusicOutput& operator=(const MusicOutput&) = delete;
    virtual ~MusicOutput();

    // The sound of that asset name; null when there is none (an empty name among them).
    virtual std::shared_ptr<Velt::TSound> GetSound(const Velt::TString& name) = 0;
    // A new playing instance without fade-in; null when the sound cannot play.
    virtual std::shared_ptr<Velt::TSoundInstance> Play(Velt::TSound& sound, bool loop) = 0;
    virtual void Stop(Velt::TSoundInstance& instance) = 0;
    virtual void SetPaused(Velt::TSoundInstance& instance, bool pause) = 0;
    // Null detaches.
    virtual void SetCallBack(Velt::TSoundInstance& instance, Velt::TSoundCallBack* callBack) = 0;
    virtual void SetGroupVolume(int group, float volume) = 0;
};
