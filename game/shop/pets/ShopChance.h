#pragma once

// The chance draws of the shop's objects: the platform's Mersenne-Twister generator, and a
// sound of a group played one time in four. Main thread only.

#include "core/foundation/TPlatform.h"
#include "game/framework/audio/SFXManager.h"

#include <cstdint>

namespace ShopChance {

// The platform generator's next number; 1 without a platform (the game always has one), so
// tests without one draw a fixed number.
inline std::uint32_t Draw()
{
    Velt::TPlatform* platform = Velt::TPlatform::GetInstance();
    return platform != nullptr ? platform->Random() : 1u;
}

// One time in four (the draw's two lowest bits both 0), a random sound of the group.
inline void PlaySoundOneInFour(int group)
{
    SFXManager* sounds = SFXManager::GetInstance();
    if ((Draw() & 3u) == 0 && sounds != nullptr) {
        sounds->PlayRandom(group);
    }
}

} // namespace ShopChance
