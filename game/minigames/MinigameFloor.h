#pragma once

#include "core/foundation/TVec2.h"
#include "core/foundation/TString.h"

#include <initializer_list>
#include <memory>

namespace Velt {
class TAssetMap;
class TSprite;
}

class FloorGrid;
class MinigameResultPanel;

// What the minigames played on the 3 x 3 floor of coloured lights share (whack-a-mouse,
// kitten memory): cell k of the floor lies in column k / 3 and row k mod 3, its light's
// sprite centred 158 apart across and 144 apart down round (400, 300), the actor on it
// standing on tile (column, row) of a floor grid 150 apart from (250, 150). The lights are
// beige, light blue, pink, purple, green, orange, light blue again, yellow and blue in cell
// order. Missing pictures give null textures. Main thread.

constexpr int kMinigameFloorColumns = 3;
constexpr int kMinigameFloorRows = 3;
constexpr int kMinigameFloorCells = kMinigameFloorColumns * kMinigameFloorRows;

// "minigames/<colour>_<state>.png" of the cell's light, state "on" or "off"; the cell must
// lie on the floor.
Velt::TString MinigameFloorLight(int cell, const char* state);
// The middle of the cell's light on the screen.
Velt::TVec2 MinigameFloorCellPoint(int column, int row);
// Adds the lights of every cell, off before on, then the backdrop to the map.
void PreloadMinigameFloor(Velt::TAssetMap& assets);
// The backdrop from the map, centred on the screen.
std::shared_ptr<Velt::TSprite> MakeMinigameFloorBackdrop(Velt::TAssetMap& assets);
// The 3 x 3 grid the actors stand on.
std::shared_ptr<FloorGrid> MakeMinigameFloorGrid();
// The result panel's title at size 18 and width 200, its text at size 18.
void RestyleMinigameFloorReport(MinigameResultPanel& result);
// The label's text with "[1]", "[2]" and so on replaced by the values in turn.
Velt::TString FillMinigameLabel(const char* label, std::initializer_list<Velt::TString> values);
