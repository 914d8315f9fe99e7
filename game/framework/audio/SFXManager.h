#pragma once

#include "core/foundation/TString.h"

#include <vector>

// The named groups of sound effects of the pets and the work stations; callers pick a group
// by the kind of pet and the event: kitten 0 to 4 (cry, happy, meow, pick-up, put back),
// puppy 5 to 8, skunk 9 to 12, rabbit 13 and 14, a work station starting 15 and stopping
// 16. PlayRandom plays a random member through PlaySoundEffect.
//
// One instance, a member of the game's root object, reachable through GetInstance while it
// lives. Main thread.
class SFXManager {
public:
    static constexpr int kGroupCount = 17;

    // Fills every group with its one effect name.
    SFXManager();
    ~SFXManager();
    SFXManager(const SFXManager&) = delete;
    SFXManager& operator=(const SFXManager&) = delete;

    // Null while none lives.
    static SFXManager* GetInstance();

    // Draws one number of the platform's random sequence and plays the group's name at
    // that number modulo the group's size. A group outside 0 to 16 or an empty one plays
    // nothing and draws nothing.
    void PlayRandom(int group);

    // The names of a group; empty for a group outside 0 to 16.
    const std::vector<Velt::TString>& GetGroup(int group) const;

private:
    std::vector<Velt::TString> m_groups[kGroupCount];
};
