#pragma once

namespace Velt {

// The master volume of the sound output: a linear gain from 0 (silent) to 1 that scales
// every sound. The sound manager implements it; the game-state bridge uses it to mute the
// game and to restore the volume afterwards. Main thread only.
class TMasterVolumeControl {
public:
    virtual ~TMasterVolumeControl();

    virtual float GetMasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

} // namespace Velt
