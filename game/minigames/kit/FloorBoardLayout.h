#pragma once

#include "core/foundation/TVec2.h"

#include <memory>

class FloorGrid;

// Where the minigames on the 3 x 3 board of floor squares (whack-a-mouse, kitten memory) lay
// it out: square 3 x column + row centred 158 apart across and 144 apart down round
// (400, 300) over the playroom backdrop (MakeMinigameBackdrop), and the actor of the square
// standing on tile (column, row) of a grid 150 apart from (250, 150), a few pixels off the
// square's centre. Plain functions; main thread.

// The middle of the square's sprite.
Velt::TVec2 FloorBoardSquarePoint(int column, int row);
// The 3 x 3 grid the actors stand on.
std::shared_ptr<FloorGrid> MakeFloorBoardGrid();
