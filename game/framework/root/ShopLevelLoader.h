#pragma once

#include "game/framework/app/WordList.h"

// The running shop game mode as the level list sees it: the one thing a level start needs
// of it, building the level from the words of its level file. The game mode registers
// itself with the game object while it lives (GameBase::SetShopLevelLoader) and unregisters
// before it goes; without one registered a level start sets the progress record only.
// Main thread.
class ShopLevelLoader {
public:
    // words: the level file's words after its leading "Level_File"; the loader may consume them.
    virtual void LoadLevel(WordList& words) = 0;

protected:
    ~ShopLevelLoader() = default;
};
