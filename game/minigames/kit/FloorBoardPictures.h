#pragma once

#include "core/foundation/TString.h"
#include "game/minigames/kit/MinigameBackdrop.h"

namespace Velt {
class TAssetMap;
}

// The pictures of the 3 x 3 board of coloured floor squares that whack-a-mouse and cat
// counting stand on: square 3 x column + row is beige, light blue, pink, purple, green,
// orange, light blue again, yellow or blue, each with a lit and an unlit picture, over the
// playroom backdrop. Plain functions; main thread.

constexpr int kFloorBoardColumns = 3;
constexpr int kFloorBoardRows = 3;
constexpr int kFloorSquareCount = kFloorBoardColumns * kFloorBoardRows;

// "minigames/<colour>_on.png" or "minigames/<colour>_off.png" of the square (0 to 8).
Velt::TString FloorSquarePicture(int square, bool lit);
// Adds to the map, in square order, each square's unlit and then lit picture, then the
// backdrop (kMinigameBackdrop); a name the map holds already changes nothing.
void AddFloorBoardPictures(Velt::TAssetMap& assets);
