/*
 * Gives the board two separate layouts, one for the square pictures and one for the tiles actors
 * stand on; a change to one does not move the other.
 */
#include "game/minigames/kit/FloorBoardLayout.h"

#include "game/framework/world/FloorGrid.h"
#include "game/minigames/kit/FloorBoardPictures.h"

using namespace Velt;

namespace {

constexpr float kFloorBoardSquareWidth = 158.0f;
constexpr float kFloorBoardSquareHeight = 144.0f;
const TVec2 kFloorBoardGridOrigin(250.0f, 150.0f);
constexpr float kFloorBoardGridStep = 150.0f;

} // namespace

TVec2 FloorBoardSquarePoint(int column, int row)
{
    // Column 2, row 0 gives (400 + 158, 300 - 144), which is (558, 156).
    return TVec2(
        400.0f + kFloorBoardSquareWidth * float(column - 1), 300.0f + kFloorBoardSquareHeight * float(row - 1));
}

std::shared_ptr<FloorGrid> MakeFloorBoardGrid()
{
    // Each call makes a new grid for its caller.
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(kFloorBoardGridOrigin, TVec2(kFloorBoardGridStep, 0.0f), TVec2(0.0f, kFloorBoardGridStep));
    grid->SetSize(kFloorBoardColumns, kFloorBoardRows);
    return grid;
}
