#pragma once

#include "game/framework/app/WordList.h"
#include "game/shop/mode/GameMode1.h"

#include <cstdlib>

// Aborts unless the game mode writes its level as a level file that ends in "end".
inline void RequireLevelWritten(const GameMode1& mode)
{
    WordList written;
    mode.SaveLevel(written);
    if (written.empty() || written.back() != "end") {
        std::abort();
    }
}
