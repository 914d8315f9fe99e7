#pragma once

#include "core/foundation/TPoint.h"
#include "game/framework/app/MessageTimer.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/TileFootprint.h"

#include <memory>

class FloorGrid;

// An actor that stands on a floor grid: it occupies a rectangular footprint of tiles (less
// its exempt cells), keeps itself registered in the tiles it covers, stands its sprite at
// the centre of the footprint (plus its anchor offset), takes its depth and floor position
// from the covered tiles, and can send itself a delayed message. It reads and writes its
// "tileactor" block of a level file, whose grid numbers go through the current
// FloorGridManager.
//
// Tiles hold it weakly: a destroyed actor drops out of them at their next refresh, so the
// destructor releases nothing. A grid that has gone away makes claiming and releasing do
// nothing; cells outside the grid are never claimed, and with no cell claimed depth and
// floor position keep their values. Main thread only.
class GSTileActor : public GSActor {
public:
    VG_DECLARE_CLASS(GSTileActor);

    // Empty: placement follows only from the tiles.
    void Invalidate() override;
    // Recomputes depth and floor position from the footprint when the placement changed
    // and the grid is alive.
    void Refresh() override;
    // The outline, then the message timer: a completed period sends its message to
    // HandleMessage.
    void Update(float dt) override;
    // Appends "tileactor", the "actor" block, "group" n, "size" w h, "areaexemptions" with
    // its pairs and "end" (only when there are exemptions), "floorpos" x y grid-number,
    // "end".
    void Save(WordList& words) override;
    // Reads a block from its front word to "end" (see Save; "floor" n and "curtile" x y are
    // read too), then claims the tiles afresh. Unknown words are skipped; a list that ends
    // early ends the reading; a group outside 0 to 4 reads as 4 (no group).
    void Load(WordList& words) override;
    // Runs after the actor moved to another tile.
    virtual void OnTileChanged();

    // Each of these does nothing when nothing changes; otherwise releases the tiles, stores,
    // claims again. SetTile and SetTileXY then call OnTileChanged.
    void SetTile(const std::weak_ptr<FloorGrid>& floor, int x, int y);
    void SetTileXY(int x, int y);
    void SetFloor(const std::weak_ptr<FloorGrid>& floor);
    // Also turns the orientation wide (2) when w - h > 1 or tall (1) when h - w > 1.
    void SetSize(int w, int h);

    TileRef GetTile() const { return m_footprint.GetTile(); }
    TileRef GetApproachTile() const { return m_footprint.GetApproachTile(); }
    std::weak_ptr<FloorGrid> GetFloor() const { return m_footprint.floor; }
    Velt::TPoint GetSize() const { return Velt::TPoint(m_footprint.w, m_footprint.h); }
    Velt::TPoint GetTileXY() const { return Velt::TPoint(m_footprint.x, m_footprint.y); }
    int GetGroup() const { return m_footprint.group; }
    // Takes effect at the next claim.
    void SetGroup(int group) { m_footprint.group = group; }
    void AddAreaExemption(int dx, int dy) { m_footprint.AddAreaExemption(dx, dy); }
    bool IsAreaExemption(int dx, int dy) const { return m_footprint.IsAreaExemption(dx, dy); }
    void AddApproachOffset(int dx, int dy) { m_footprint.AddApproachOffset(dx, dy); }
    void ClearApproachOffsets() { m_footprint.ClearApproachOffsets(); }

    // Keeps the footprint on the grid when it fits (see TileFootprint::ClampToFloor).
    void ClampToFloor() { m_footprint.ClampToFloor(); }
    // Clamps, registers in every counted cell, stands the sprite at the footprint's centre,
    // then takes depth (the cells' average world y) and floor position (the anchor plus the
    // cells' average offset).
    void ClaimTiles();
    void ReleaseTiles();

    MessageTimer& GetMessageTimer() { return m_messageTimer; }

protected:
    // The message timer's part of Update.
    void UpdateMessageTimer(float dt);

private:
    // Depth and floor position from the counted cells; unchanged when there are none.
    void PlaceFromCells(const TileFootprint::CellSums& sums);
    std::weak_ptr<GSTileActor> WeakSelf();

    TileFootprint m_footprint;
    MessageTimer m_messageTimer;
};
