#pragma once

#include <memory>

namespace Velt {
class TAssetMap;
class TSprite;
} // namespace Velt

// The playroom backdrop that most minigames draw behind their play (the floor-board games,
// hungry kittens, the slot machine and the two hex games). Plain functions; main thread.

constexpr const char* kMinigameBackdrop = "minigames/minigame_bg.png";

// The backdrop from the map, centred on the screen at (400, 300).
std::shared_ptr<Velt::TSprite> MakeMinigameBackdrop(Velt::TAssetMap& assets);
