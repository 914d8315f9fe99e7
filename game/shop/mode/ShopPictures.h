#pragma once

#include "core/foundation/ClassIdentity.h"
#include "game/framework/root/GameProgress.h"

class GameBase;
class PictureWarmUp;

// The pictures a shop level draws on its first frame, for a warm-up while the screen before
// it shows: the wall and the floor that the bought upgrades and the level's own gift give the
// shop, the tutorial host's first layers and speech panels, the bench with the outline of its
// glow, the stations with their shadows and the outlines of their glows (the belts' round
// their frames' first), the groomers at the line with their outlines, every picture the
// level's file names (its seasons), the board, the pause button, the belt's speed buttons,
// the stations' timer, the customers as they come in, every pet's skin, and the pictures and
// animations of the game's preload list (held by the game from the loading screen on, but
// not yet made into device textures). Main thread.
class ShopPictures final {
public:
    VG_DECLARE_ROOT_CLASS(ShopPictures);

    // The wall and the floor by the wall and floor upgrades bought (the plain ones without a
    // game object), givenUpgrade counted as bought too.
    static const char* GetWallPicture(const GameBase* game, int givenUpgrade = GameProgress::kNoUpgrade);
    static const char* GetFloorPicture(const GameBase* game, int givenUpgrade = GameProgress::kNoUpgrade);

    // Holds in warmUp the pictures of level (0-based) as the game will stand once the level
    // has started; a level that cannot start adds only the pictures every shop shows.
    static void AddLevelPictures(const GameBase& game, int level, PictureWarmUp& warmUp);
};
