#pragma once

namespace Velt {

// The sound manager singleton, as far as the engine foundation uses it: the master volume
// that muting saves and restores. There is no audio output behind it yet, so it plays
// nothing and has no sound groups of its own (every group has full volume).
class TSoundManager {
public:
    // Becomes the singleton.
    TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;
    // Clears the singleton.
    virtual ~TSoundManager();

    // The singleton, or null before it exists.
    static TSoundManager* GetInstance();

    // The master volume times the group's volume; group -1 gives the master volume alone.
    float GetGroupVolume(int group) const;
    // 0 to 1; values outside are clamped.
    void SetMasterVolume(float volume);

private:
    float m_masterVolume = 1.0f;
};

} // namespace Velt
