#pragma once

#include "core/foundation/ClassIdentity.h"

class GameBase;
class PictureWarmUp;

// The pictures a shop level draws on its first frame, for a warm-up while the screen before
// it shows: the wall and the floor that the bought upgrades give the shop, every picture the
// level's file names (its seasons), the board, the pause button, the belt's speed buttons,
// the customers as they come in, and the pictures and animations of the game's preload list
// (held by the game from the loading screen on, but not yet made into device textures).
// Main thread.
class ShopPictures final {
public:
    VG_DECLARE_ROOT_CLASS(ShopPictures);

    // The wall and the floor by the wall and floor upgrades bought (the plain ones without a
    // game object).
    static const char* GetWallPicture(const GameBase* game);
    static const char* GetFloorPicture(const GameBase* game);

    // Holds in warmUp the pictures of level (0-based) as the game stands now; a level that
    // cannot start adds only the pictures every shop shows.
    static void AddLevelPictures(const GameBase& game, int level, PictureWarmUp& warmUp);
};
