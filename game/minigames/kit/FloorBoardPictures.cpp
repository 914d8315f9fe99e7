/*
 * Builds the picture names of the floor squares from one colour table and registers them, so
 * loading and lookup agree on the spelling.
 */
#include "game/minigames/kit/FloorBoardPictures.h"

#include "core/graphics/assets/TAssetMap.h"

using namespace Velt;

namespace {

const char* const kFloorSquareColours[kFloorSquareCount]
    = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};

} // namespace

TString FloorSquarePicture(int square, bool lit)
{
    // A square outside 0 to 8, such as -1 or 9, falls back to square 0, beige, which keeps the
    // table index in range.
    const int known = square >= 0 && square < kFloorSquareCount ? square : 0;
    return TString::Format("minigames/%s_%s.png", kFloorSquareColours[known], lit ? "on" : "off");
}

void AddFloorBoardPictures(TAssetMap& assets)
{
    for (int square = 0; square < kFloorSquareCount; ++square) {
        assets.AddAsset(FloorSquarePicture(square, false), nullptr, false);
        assets.AddAsset(FloorSquarePicture(square, true), nullptr, false);
    }
    assets.AddAsset(kMinigameBackdrop, nullptr, false);
}
