#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TMat3.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/WordList.h"
#include "game/framework/world/FloorTile.h"

#include <memory>
#include <vector>

// A rectangular grid of isometric floor tiles, width x height (never 0), stored row by row
// (tile (x, y) at index y * width + x). Tile (x, y) lies at origin + x * xStep + y * yStep on
// the screen; tiles whose point falls outside the world area are off area (an area whose
// right equals its left is no area). Held by a shared pointer; actors and 3D objects keep
// only weak references to it.
//
// Tile access by index or coordinates takes valid values (IsValidTile); everything else
// accepts any input. Main thread only.
class FloorGrid : public std::enable_shared_from_this<FloorGrid> {
public:
    VG_DECLARE_ROOT_CLASS(FloorGrid);

    // 1 x 1 with origin (89, -335), steps (47.5, 16) and (-47.5, 16), no world area.
    FloorGrid();
    FloorGrid(const FloorGrid&) = delete;
    FloorGrid& operator=(const FloorGrid&) = delete;
    virtual ~FloorGrid() = default;

    void SetShape(const Velt::TVec2& origin, const Velt::TVec2& xStep, const Velt::TVec2& yStep);
    // 0 becomes 1. Tiles keep their data at their old indices; new tiles are empty.
    void SetSize(int width, int height);
    void SetWorldArea(int left, int top, int right, int bottom);
    void ClearWorldArea() { SetWorldArea(0, 0, 0, 0); }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetTileCount() const { return int(m_tiles.size()); }
    int GetTileIndex(int x, int y) const { return y * m_width + x; }
    bool IsValidTile(int x, int y) const;
    FloorTile& GetTile(int index) { return m_tiles[std::size_t(index)]; }
    FloorTile& GetTile(int x, int y) { return GetTile(GetTileIndex(x, y)); }
    // The point of a valid tile; (0, 0) for any other.
    Velt::TVec2 GetTilePosition(int x, int y) const;

    // Position of tile (x1, y1) minus that of tile (x2, y2).
    Velt::TVec2 GetTileDelta(int x1, int y1, int x2, int y2) const;
    // The average of the points of the footprint's four corner tiles.
    Velt::TVec2 GetAreaCenter(int x, int y, int w, int h) const;

    int CountOccupants() const;
    void RemoveActor(const std::weak_ptr<GSTileActor>& actor);
    void RemoveObject3D(const std::weak_ptr<MouseObject3D>& object);

    // The open tile (not closed, not off area, not blocking the group's standing) nearest
    // to the point; tile (0, 0) unless another is strictly nearer. distance, when given,
    // receives the distance to the answer.
    Velt::TPoint FindNearestOpenTile(const Velt::TVec2& point, int group, float* distance = nullptr);
    // The open tile nearest to the point on which nothing stands; the nearest open tile when
    // every open tile is taken.
    Velt::TPoint FindNearestEmptyTile(const Velt::TVec2& point, int group);

    // Empties path and fills it with the tiles a walker of the group steps on from the start
    // toward the goal, the start left out (GridPathFinder): tiles that block the group's
    // route are avoided, except the start, and each tile costs its move cost. Any
    // coordinates are accepted; a goal off the grid is clamped onto it, and an unreachable
    // goal gives the path toward a reached tile nearer to it, or none.
    void FindPath(std::vector<Velt::TPoint>& path, int startX, int startY, int goalX, int goalY, int group);

    // The debug overlay, only inside a renderer draw block: a half-dark underlay through the
    // corner tiles (world coordinates), then a 5 x 5 pixel mark on every tile whose point,
    // under transform, lies on the 800 x 600 screen: red when closed or off area, green
    // when occupied, blue otherwise.
    void DrawDebug(const Velt::TMat3& transform);

    // Appends the "floorgrid" block: "shape" and six floats, "worldarea" and four ints,
    // "size" and two ints, "offlimits", one word "x y" per closed tile, "endofflimits", "end".
    void Save(WordList& words) const;
    // Reads such a block from the front of the list up to and including "end"; unknown
    // words are skipped, numbers that are not numbers read 0, closed tiles outside the grid
    // are ignored, and a list that ends early ends the reading.
    void Load(WordList& words);
    // Reads the grid definition of that name from the data-object database: "Base",
    // "xOffset" and "yOffset" (each (0, 0) when absent), then "worldarea", "size" and the
    // closed tiles "ol1" to "ol<offlimits>" when present. Nothing without such an object.
    void LoadDefinition(const Velt::TString& name);

private:
    void UpdateTilePositions();
    void UpdateOffArea();
    bool HasWorldArea() const { return m_worldArea.right != m_worldArea.left; }
    // Moves best to the tile strictly nearer to the point than bestDistance on which the
    // group may stand (and nothing stands, with emptyOnly), scanning row by row.
    void FindNearerTile(const Velt::TVec2& point, int group, bool emptyOnly, Velt::TPoint& best, float& bestDistance);

    int m_width = 1;
    int m_height = 1;
    Velt::TVec2 m_origin = Velt::TVec2(89.0f, -335.0f);
    Velt::TVec2 m_xStep = Velt::TVec2(47.5f, 16.0f);
    Velt::TVec2 m_yStep = Velt::TVec2(-47.5f, 16.0f);
    Velt::TRect m_worldArea;
    std::vector<FloorTile> m_tiles;
};
