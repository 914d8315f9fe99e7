/*
 * Ties an actor to the floor tiles under its footprint. The setters hand the change to the
 * footprint, which releases the old tiles and claims the new ones through this actor; ClaimTiles
 * then registers it, centres the sprite and derives depth and floor position from the same cells.
 * Refresh repeats only that last derivation, and only while the placement is dirty. Load applies
 * the words one by one and ends with a full release and claim.
 */
#include "game/framework/world/GSTileActor.h"

#include "game/framework/app/GameText.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"

using namespace Velt;

VG_DEFINE_CLASS_KINDS(GSTileActor, GSActor, MouseObject);

// Replaces the base version, which sets the placement-dirty flag, so a call here does not make
// Refresh recompute what ClaimTiles has worked out.
void GSTileActor::Invalidate()
{}

std::weak_ptr<GSTileActor> GSTileActor::WeakSelf()
{
    // Gives an empty pointer when no shared pointer owns the actor, as in its constructor or
    // destructor.
    return std::static_pointer_cast<GSTileActor>(weak_from_this().lock());
}

void GSTileActor::SetTile(const std::weak_ptr<FloorGrid>& floor, int x, int y)
{
    if (m_footprint.MoveTo(*this, floor, x, y)) {
        OnTileChanged();
    }
}

void GSTileActor::SetTileXY(int x, int y)
{
    if (m_footprint.MoveToTile(*this, x, y)) {
        OnTileChanged();
    }
}

void GSTileActor::SetFloor(const std::weak_ptr<FloorGrid>& floor)
{
    m_footprint.MoveToFloor(*this, floor);
}

void GSTileActor::SetSize(int w, int h)
{
    if (!m_footprint.Resize(*this, w, h)) {
        return;
    }
    // Differences are taken in 64 bits: sizes come from level files.
    const long long wider = (long long)w - h;
    // A difference of 1 or less keeps the orientation as it was: 4 by 2 gives 2 and turns wide, 1
    // by 3 gives -2 and turns tall, 3 by 2 changes nothing.
    if (wider > 1) {
        SetOrientation(kOrientationWide);
    } else if (wider < -1) {
        SetOrientation(kOrientationTall);
    }
}

void GSTileActor::ClaimTiles()
{
    // Clamping may move the footprint, so it comes before the cells are visited and the centre is
    // computed.
    ClampToFloor();
    const std::shared_ptr<FloorGrid> grid = m_footprint.floor.lock();
    if (grid == nullptr) {
        return;
    }
    const std::weak_ptr<GSTileActor> self = WeakSelf();
    // One pass both registers the actor and gathers the sums for its placement. An actor not owned
    // by a shared pointer is still placed but not registered, as an empty entry would only be
    // dropped at the tile's next rebuild.
    const TileFootprint::CellSums sums = m_footprint.VisitCells(*grid, [&self](FloorTile& tile) {
        if (!self.expired()) {
            tile.AddActor(self);
        }
    });
    SetSpriteOffset(grid->GetAreaCenter(m_footprint.x, m_footprint.y, m_footprint.w, m_footprint.h));
    Invalidate();
    PlaceFromCells(sums);
    // The placement has just been computed, so the next Refresh has nothing to do.
    SetPlacementDirty(false);
}

void GSTileActor::ReleaseTiles()
{
    if (const std::shared_ptr<FloorGrid> grid = m_footprint.floor.lock()) {
        // Tiles match entries by ownership, so this must run while a shared pointer still owns the
        // actor; an empty pointer would not match its entries.
        grid->RemoveActor(WeakSelf());
    }
}

void GSTileActor::PlaceFromCells(const TileFootprint::CellSums& sums)
{
    // With no cell counted the averages below would divide by zero.
    if (sums.count == 0) {
        return;
    }
    const float n = float(sums.count);
    SetDepth(sums.positionSum.y / n);
    // For a footprint at (4, 6) with two cells whose offsets add up to (1, 0), the floor position
    // is (4.5, 6).
    SetFloorPosition(
        TVec2(float(m_footprint.x) + sums.offsetSum.x / n, float(m_footprint.y) + sums.offsetSum.y / n));
}

void GSTileActor::Refresh()
{
    if (!IsPlacementDirty()) {
        return;
    }
    const std::shared_ptr<FloorGrid> grid = m_footprint.floor.lock();
    // The dirty flag stays set here, so the placement is computed once the actor has a live grid
    // again.
    if (grid == nullptr) {
        return;
    }
    // Without a callback the visit only gathers sums and leaves the tiles' lists alone.
    PlaceFromCells(m_footprint.VisitCells(*grid, nullptr));
    SetPlacementDirty(false);
}

void GSTileActor::Update(float dt)
{
    UpdateOutline();
    UpdateMessageTimer(dt);
}

void GSTileActor::UpdateMessageTimer(float dt)
{
    if (m_messageTimer.Advance(dt)) {
        HandleMessage(m_messageTimer.GetMessage());
    }
}

void GSTileActor::OnTileChanged()
{}

void GSTileActor::Save(WordList& words)
{
    words.emplace_back("tileactor");
    // The nested block closes with its own "end", which GSActor::Load consumes, so it does not end
    // the outer loop in Load.
    GSActor::Save(words);
    words.emplace_back("group");
    words.push_back(IntToString(m_footprint.group));
    words.emplace_back("size");
    words.push_back(IntToString(m_footprint.w));
    words.push_back(IntToString(m_footprint.h));
    const std::vector<TPoint>& exemptions = m_footprint.GetAreaExemptions();
    if (!exemptions.empty()) {
        words.emplace_back("areaexemptions");
        for (const TPoint& cell : exemptions) {
            words.push_back(IntToString(cell.x));
            words.push_back(IntToString(cell.y));
        }
        words.emplace_back("end");
    }
    // Comes after group, size and exemptions, so that SetTile in Load already works with the
    // footprint's final shape.
    words.emplace_back("floorpos");
    words.push_back(IntToString(m_footprint.x));
    words.push_back(IntToString(m_footprint.y));
    words.push_back(IntToString(FloorGridManager::CurrentIndexOf(m_footprint.floor)));
    words.emplace_back("end");
}

void GSTileActor::Load(WordList& words)
{
    TString word;
    bool more = TakeWord(words, word);
    // The leading "tileactor" matches no branch and is skipped like an unknown word.
    while (more && word != "end") {
        if (word == "actor") {
            GSActor::Load(words);
        } else if (word == "floorpos") {
            const int x = TakeInt(words);
            const int y = TakeInt(words);
            SetTile(FloorGridManager::CurrentGrid(TakeInt(words)), x, y);
        } else if (word == "floor") {
            SetFloor(FloorGridManager::CurrentGrid(TakeInt(words)));
        } else if (word == "curtile") {
            const int x = TakeInt(words);
            SetTileXY(x, TakeInt(words));
        } else if (word == "size") {
            const int w = TakeInt(words);
            SetSize(w, TakeInt(words));
        } else if (word == "areaexemptions") {
            // The list read replaces the exemptions the actor had and is not added to them.
            m_footprint.ClearAreaExemptions();
            // A pair cut short by "end" is dropped, and the "end" still closes the list.
            TString dx;
            TString dy;
            while (TakeWord(words, dx) && dx != "end" && TakeWord(words, dy) && dy != "end") {
                m_footprint.AddAreaExemption(dx.ToInt(0), dy.ToInt(0));
            }
        } else if (word == "group") {
            m_footprint.group = FloorTile::GroupFromData(TakeInt(words));
        }
        more = TakeWord(words, word);
    }
    // Group and exemptions were stored without touching the tiles, so everything is released and
    // claimed again, even when the list ended early. Releasing first clears cells that have become
    // exempt and marks tiles dirty for the new group. With a live grid, claiming also puts the
    // sprite back at the footprint's centre, overriding the position read from the "actor" block.
    ReleaseTiles();
    ClaimTiles();
}
