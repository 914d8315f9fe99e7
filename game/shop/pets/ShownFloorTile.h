#pragma once

#include "core/foundation/TVec2.h"
#include "game/framework/world/TileRef.h"

#include <memory>
#include <vector>

class FloorGridManager;
class GSActor;

// Finds where a pet put down on the floor shows to the player: the open tile nearest to a
// point at which a pet standing there has its feet on bare floor, under no picture of what
// stands on the floor (the stations and the bought furniture), and at least half of its
// figure clear of every such picture drawn after it. Those pictures reach far past the tiles
// they stand on (a counter's top, where pets wait, lies over open floor behind it; a
// station's cabinet hangs over the floor in front of it), so the plainly nearest open tile
// may lie under a picture. When no open tile shows a pet, the nearest open tile is the
// answer, and only a floor without any open tile gives the grids' own nearest answer. Main
// thread only (it reads the stations' pictures).
class ShownFloorTile final {
public:
    // A floor pet's figure around its draw point (its tile's point), as the walking models
    // are drawn seen from the side: its body from this far above the point down to its paws
    // this far below it, half this wide each way.
    static constexpr int kFigureTop = -10;
    static constexpr int kFigureBottom = 28;
    static constexpr int kFigureHalfWidth = 16;

    static TileRef FindNearest(const FloorGridManager& grids,
        const std::vector<std::shared_ptr<GSActor>>& furniture, int group, const Velt::TVec2& point);

    // Whether a pet drawn at the point shows: its paws on none of the furniture's pictures and
    // at least half of its figure under no picture whose depth puts it after a pet at the
    // point's y. Null or inactive pieces are passed over.
    static bool ShowsPetAt(const std::vector<std::shared_ptr<GSActor>>& furniture, const Velt::TVec2& drawPoint);
};
