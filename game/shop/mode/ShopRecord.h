#pragma once

// What the shop reads of the player's saved game through the live game object, with the
// answers of a fresh record when there is none. Main thread only.

#include "game/framework/root/GameBase.h"

#include <limits>

namespace ShopRecord {

// The setting "UseHardMode".
inline bool IsHardMode()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr && game->GetRecord().UseHardMode;
}

// The cash earned in the level being played.
inline int LevelCash()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetRecord().LevelCash : 0;
}

// The integer metric of that index.
inline int IntMetric(int index)
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetIntMetric(index) : 0;
}

// The index of the level being played, counted from 0; -1 before the first level.
inline int PlayLevel()
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetPlayLevel() : -1;
}

// The level being played as the player counts it, from 1; 0 before the first level. The
// largest index stays as it is rather than overflowing.
inline int PlayLevelNumber()
{
    const int level = PlayLevel();
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

} // namespace ShopRecord
