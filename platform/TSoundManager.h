#pragma once

#include "core/foundation/TMasterVolumeControl.h"

namespace Velt {

// The sound manager singleton with the master volume that muting saves and restores. It
// has no audio output: it plays nothing and has no sound groups of its own, so every
// group has the master volume. The engine main creates it after the renderer; the platform
// facade's teardown deletes it. Main thread only.
class TSoundManager : public TMasterVolumeControl {
public:
    // Becomes the singleton.
    TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;
    // Clears the singleton.
    ~TSoundManager() override;

    // The singleton, or null before it exists.
    static TSoundManager* GetInstance();

    // The master volume times the group's volume; group -1 gives the master volume alone.
    float GetGroupVolume(int group) const;

    // TMasterVolumeControl
    float GetMasterVolume() const override;
    // 0 to 1; values outside are clamped.
    void SetMasterVolume(float volume) override;

private:
    float m_masterVolume = 1.0f;
};

} // namespace Velt
