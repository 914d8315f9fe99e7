#pragma once

#include "WordListTexts.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TString.h"
#include "game/framework/world/FloorGrid.h"

#include <memory>
#include <utility>
#include <vector>

namespace FloorTest {

// A grid laid out square for easy sums: tile (x, y) lies at (10 x, 10 y).
inline std::shared_ptr<FloorGrid> SquareGrid(int width, int height)
{
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(Velt::TVec2(0.0f, 0.0f), Velt::TVec2(10.0f, 0.0f), Velt::TVec2(0.0f, 10.0f));
    grid->SetSize(width, height);
    return grid;
}

// Tile coordinates in a form tests can compare.
inline std::pair<int, int> XY(const Velt::TPoint& p)
{
    return {p.x, p.y};
}

// A list of tile coordinates in a form tests can compare.
inline std::vector<std::pair<int, int>> XYs(const std::vector<Velt::TPoint>& points)
{
    std::vector<std::pair<int, int>> tiles;
    for (const Velt::TPoint& p : points) {
        tiles.push_back(XY(p));
    }
    return tiles;
}

} // namespace FloorTest
