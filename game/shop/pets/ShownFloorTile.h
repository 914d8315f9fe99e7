#pragma once

#include "core/foundation/TVec2.h"
#include "game/framework/world/TileRef.h"

#include <memory>
#include <vector>

class FloorGridManager;
class Station;

// Finds where a pet put down on the floor shows to the player: the open tile nearest to a
// point at which a pet standing there has its feet and at least half of its figure clear of
// every station drawn after it. The stations' pictures reach far past the tiles they stand
// on (a counter's top, where pets wait, lies over open floor behind it), so the plainly
// nearest open tile may lie under a picture drawn over the pet. When no open tile shows a
// pet, the nearest open tile is the answer. Main thread only (it reads the stations'
// pictures).
class ShownFloorTile final {
public:
    // A floor pet's figure around its draw point (its tile's point), as the walking models
    // are drawn seen from the side: its body from this far above the point down to its paws
    // this far below it, half this wide each way.
    static constexpr int kFigureTop = -10;
    static constexpr int kFigureBottom = 28;
    static constexpr int kFigureHalfWidth = 16;

    static TileRef FindNearest(const FloorGridManager& grids, const std::vector<std::shared_ptr<Station>>& stations,
        int group, const Velt::TVec2& point);

    // Whether a pet drawn at the point shows: its paws and at least half of its figure under
    // no station whose depth puts it after a pet at the point's y.
    static bool ShowsPetAt(const std::vector<std::shared_ptr<Station>>& stations, const Velt::TVec2& drawPoint);
};
