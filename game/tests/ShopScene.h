#pragma once

// What the scene programs of the shop share: the level words of a section text, the game's
// data-object database read whole, a floor grid drawn as tiles of two colours, a level's
// floor drawn that way under its shadows, and its draw list with the stations' work over it.

#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/stations/Station.h"

#include <memory>
#include <string>

namespace ShopScene {

inline WordList WordsOf(const char* text)
{
    WordList words;
    AppendWords(text, int(std::char_traits<char>::length(text)), words);
    return words;
}

// Every data file the database's manifest names, read at once.
inline void LoadAllDataFiles(Database& database)
{
    database.ReadManifest();
    while (database.HasFilesToLoad()) {
        database.LoadFile();
    }
}

// Each tile a diamond between its neighbours' centres, shrunk to the given share of its size
// so that a seam of the backdrop shows between tiles, in alternating colours.
inline void DrawFloorTiles(
    const FloorGrid& grid, float share, const Velt::TColor& light, const Velt::TColor& dark)
{
    const Velt::TVec2 xStep = grid.GetTilePosition(1, 0) - grid.GetTilePosition(0, 0);
    const Velt::TVec2 yStep = grid.GetTilePosition(0, 1) - grid.GetTilePosition(0, 0);
    const float half = 0.5f * share;
    const Velt::TVec2 corners[4]
        = {(xStep + yStep) * -half, (xStep - yStep) * half, (xStep + yStep) * half, (yStep - xStep) * half};
    for (int y = 0; y < grid.GetHeight(); ++y) {
        for (int x = 0; x < grid.GetWidth(); ++x) {
            const Velt::TVec2 centre = grid.GetTilePosition(x, y);
            Velt::TVec3 tile[4];
            for (int i = 0; i < 4; ++i) {
                tile[i] = Velt::TVec3(centre.x + corners[i].x, centre.y + corners[i].y, 1.0f);
            }
            DrawColoredPolygon(tile, 4, (x + y) % 2 == 0 ? light : dark);
        }
    }
}

// Every floor grid of the level as tiles nine tenths of their size, then the level's shadows.
inline void DrawLevelFloor(GameMode1& mode, const Velt::TColor& light, const Velt::TColor& dark)
{
    FloorGridManager& grids = mode.GetFloorGrids();
    for (int index = 0; index < grids.GetGridCount(); ++index) {
        DrawFloorTiles(*grids.GetGrid(index), 0.9f, light, dark);
    }
    mode.GetShadows().Draw(IdentitySpec());
}

// The level's draw list, then each station's work cloud, particles and timer over it.
inline void DrawShopWithStationWork(GameMode1& mode)
{
    mode.GetDraw3D().DrawEntries();
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
    if (renderer.Begin2d()) {
        for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
            station->DrawEffects(IdentitySpec());
        }
        renderer.End2d();
    }
}

} // namespace ShopScene
