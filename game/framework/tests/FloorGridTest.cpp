/*
 * Tests the tile grids that actors walk on and the manager that joins several grids by bridges.
 * Actors put on a tile change its occupant mask and move cost, and those values decide which tiles
 * the nearest-tile searches accept and which bridges a route crosses. Grids, bridges and legend
 * labels are also read from definition objects and written to or read from word lists. Most cases
 * use SquareGrid, where tile (x, y) lies at (10 x, 10 y), so distances can be worked out by hand.
 * The last test draws the debug overlay and inspects the vertices it produced.
 */
#include "FloorFixture.h"
#include "GameFixture.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TVertexArray.h"
#include "game/framework/app/Database.h"

#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSTileActor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Velt;
using namespace FloorTest;

namespace {

// The returned pointer is the owner. A tile does not keep its occupants alive, so a test must hold
// the actor for as long as it should count.
std::shared_ptr<GSTileActor> ActorOfGroup(int group)
{
    auto actor = std::make_shared<GSTileActor>();
    actor->SetGroup(group);
    return actor;
}

TEST(FloorGridTest, ANewGridIsOneTileAtTheDefaultOrigin)
{
    FloorGrid grid;
    EXPECT_EQ(grid.GetTileCount(), 1);
    EXPECT_EQ(grid.GetTilePosition(0, 0), TVec2(89.0f, -335.0f));
    // Sizes below one are raised to one, so a grid has a tile (0, 0) even after this call.
    grid.SetSize(0, 0);
    EXPECT_EQ(grid.GetWidth(), 1);
    EXPECT_EQ(grid.GetHeight(), 1);
    grid.SetSize(3, 2);
    // +x runs down-right, +y down-left.
    EXPECT_EQ(grid.GetTilePosition(2, 1), TVec2(89.0f + 95.0f - 47.5f, -335.0f + 48.0f));
    // The delta is the first tile's position minus the second's, here one x step of the default
    // shape.
    EXPECT_EQ(grid.GetTileDelta(1, 0, 0, 0), TVec2(47.5f, 16.0f));
}

TEST(FloorGridTest, TileIndicesOutsideTheGridAreInvalid)
{
    const auto grid = SquareGrid(3, 2);
    EXPECT_TRUE(grid->IsValidTile(2, 1));
    // Each point lies one step past a different edge: right, bottom, left and top.
    for (const TPoint& p : {TPoint(3, 0), TPoint(0, 2), TPoint(-1, 0), TPoint(0, -1)}) {
        EXPECT_FALSE(grid->IsValidTile(p.x, p.y)) << p.x << "," << p.y;
        // A default vector comes back, not a position worked out past the edge, which would be
        // (30, 0) for tile (3, 0).
        EXPECT_EQ(grid->GetTilePosition(p.x, p.y), TVec2());
    }
}

TEST(FloorGridTest, TheWorldAreaIncludesItsLeftAndTopEdgesOnly)
{
    const auto grid = SquareGrid(3, 3);
    // The area runs from 10 up to but not including 20 both ways. Tile (1, 1) at (10, 10) is on
    // the included corner; (2, 1) at x 20 and (1, 2) at y 20 are on the excluded edges.
    grid->SetWorldArea(10, 10, 20, 20);
    EXPECT_FALSE(grid->GetTile(1, 1).IsOffArea());
    EXPECT_TRUE(grid->GetTile(2, 1).IsOffArea());
    EXPECT_TRUE(grid->GetTile(1, 2).IsOffArea());
    EXPECT_TRUE(grid->GetTile(0, 1).IsOffArea());
    // Equal left and right is no area, whatever top and bottom say.
    grid->SetWorldArea(10, 10, 10, 500);
    // With no area set, no tile counts as off it, not even (2, 2) at x 20.
    EXPECT_FALSE(grid->GetTile(2, 2).IsOffArea());
    EXPECT_FALSE(grid->GetTile(0, 0).IsOffArea());
}

TEST(FloorGridTest, StepBlockMasksFollowTheOccupancyGroups)
{
    // Which walker groups may stand on a tile holding one occupant of each group.
    struct Case {
        int occupant;
        // True means that the occupant keeps this walker group from standing on the tile.
        bool blocks[5]; // walker groups 0 to 4
    };
    const Case table[] = {
        {0, {true, true, true, true, false}},
        {1, {true, false, false, false, false}},
        {2, {true, false, true, false, false}},
        {3, {true, false, false, false, false}},
        {4, {false, false, false, false, false}},
    };
    for (const Case& c : table) {
        const auto grid = SquareGrid(1, 1);
        const auto occupant = ActorOfGroup(c.occupant);
        // A new grid for each row keeps the occupants of earlier rows out of the mask.
        occupant->SetTile(grid, 0, 0);
        for (int walker = 0; walker < 5; ++walker) {
            EXPECT_EQ(grid->GetTile(0, 0).BlocksStanding(walker), c.blocks[walker])
                << "occupant " << c.occupant << " walker " << walker;
        }
    }
    // Bit n of the mask stands for walker group n: 15 blocks groups 0 to 3, and 5 blocks groups 0
    // and 2, as in the table rows. A group number below zero blocks nobody.
    EXPECT_EQ(FloorTile::StepBlockMask(0), 15u);
    EXPECT_EQ(FloorTile::StepBlockMask(2), 5u);
    EXPECT_EQ(FloorTile::StepBlockMask(4), 0u);
    EXPECT_EQ(FloorTile::StepBlockMask(-1), 0u);
}

TEST(FloorGridTest, OccupantsSetMaskAndCostUntilTheyDie)
{
    const auto grid = SquareGrid(2, 1);
    auto customer = ActorOfGroup(1);
    const auto employee = ActorOfGroup(2);
    customer->SetTile(grid, 0, 0);
    employee->SetTile(grid, 0, 0);
    FloorTile& tile = grid->GetTile(0, 0);
    // An open tile costs 1 and each of these occupants adds 5, so two of them make 11.
    EXPECT_EQ(tile.GetMoveCost(), 11);
    // Bit n is set for an occupant of group n: groups 1 and 2 give 2 + 4 = 6.
    EXPECT_EQ(tile.GetOccupantMask(), 0x06u);
    EXPECT_TRUE(tile.BlocksStanding(2));
    EXPECT_FALSE(tile.BlocksStanding(1));
    EXPECT_TRUE(tile.BlocksRoute(0));
    // Standing and passing are separate questions: the employee keeps another group 2 walker from
    // standing here but does not close the tile to its route.
    EXPECT_FALSE(tile.BlocksRoute(2));

    // Drops the one owning pointer, so the tile's entry for the customer is now expired.
    customer.reset();
    // The dead entry counts until the tile is rebuilt.
    EXPECT_EQ(grid->CountOccupants(), 2);
    // An empty pointer names no live actor, but the call still rebuilds the tile, which drops the
    // expired entry and its mask bit.
    tile.RemoveActor(std::weak_ptr<GSTileActor>());
    EXPECT_EQ(tile.GetOccupantMask(), 0x04u);
    EXPECT_EQ(grid->CountOccupants(), 1);

    grid->SetWorldArea(100, 100, 200, 200);
    // Tile (1, 0) at (10, 0) is now outside the world area. That adds 100 to the cost of 1 and
    // blocks even group 4, which no occupant blocks.
    EXPECT_EQ(grid->GetTile(1, 0).GetMoveCost(), 101);
    EXPECT_TRUE(grid->GetTile(1, 0).BlocksStanding(4));
}

TEST(FloorGridTest, TheNearestOpenTileSkipsClosedAndBlockedTiles)
{
    const auto grid = SquareGrid(3, 3);
    grid->GetTile(1, 1).SetOffLimits(true);
    const auto counter = ActorOfGroup(0);
    counter->SetTile(grid, 2, 1);
    // Starts at an impossible value, so the check below also shows that the search wrote its
    // result.
    float distance = -1.0f;
    // (1, 0) and (0, 1) are equally near; the first met, row by row, wins.
    EXPECT_EQ(XY(grid->FindNearestOpenTile(TVec2(10.0f, 10.0f), 1, &distance)), XY(TPoint(1, 0)));
    // The distance is a plain length, 10, and not its square, 100.
    EXPECT_FLOAT_EQ(distance, 10.0f);
    // The counter's tile is only 1 away but blocked for group 1. Tiles (2, 0) and (2, 2) are both
    // about 10.05 away, and (2, 0) is met first.
    EXPECT_EQ(XY(grid->FindNearestOpenTile(TVec2(21.0f, 10.0f), 1)), XY(TPoint(2, 0)));
    // A group-4 walker ignores the counter but not the closed tile.
    EXPECT_EQ(XY(grid->FindNearestOpenTile(TVec2(21.0f, 10.0f), 4)), XY(TPoint(2, 1)));
    // Tile (0, 0) is the answer when nothing open is strictly nearer, even when closed.
    grid->GetTile(0, 0).SetOffLimits(true);
    // From (-50, -50) the closed tile is about 70.7 away and the next ones about 78.1. The result
    // alone is therefore no proof of an open tile; a caller that needs one must check it.
    EXPECT_EQ(XY(grid->FindNearestOpenTile(TVec2(-50.0f, -50.0f), 1)), XY(TPoint(0, 0)));
}

TEST(FloorGridTest, TheNearestEmptyTileSkipsTilesSomethingStandsOnUntilNoneIsLeft)
{
    const auto grid = SquareGrid(2, 1);
    const auto walker = ActorOfGroup(1);
    walker->SetTile(grid, 0, 0);
    // A walker of group 1 does not keep another off its tile, but an empty tile is wanted.
    EXPECT_EQ(XY(grid->FindNearestOpenTile(TVec2(0.0f, 0.0f), 1)), XY(TPoint(0, 0)));
    // The empty tile wins although the occupied one is at distance 0.
    EXPECT_EQ(XY(grid->FindNearestEmptyTile(TVec2(0.0f, 0.0f), 1)), XY(TPoint(1, 0)));
    grid->GetTile(1, 0).SetOffLimits(true);
    // With no empty open tile left, the nearest open one.
    EXPECT_EQ(XY(grid->FindNearestEmptyTile(TVec2(30.0f, 0.0f), 1)), XY(TPoint(0, 0)));
}

TEST(FloorGridTest, TheGridBlockReadsBackWhatWasWritten)
{
    const auto grid = SquareGrid(4, 3);
    grid->SetWorldArea(-5, -5, 30, 25);
    // Closed in the opposite order to the one expected below: Save writes closed tiles row by row,
    // whatever order they were set in.
    grid->GetTile(3, 2).SetOffLimits(true);
    grid->GetTile(0, 1).SetOffLimits(true);
    WordList words;
    grid->Save(words);
    // Each closed tile is one word holding both coordinates, while the shape and size take a word
    // per number.
    EXPECT_EQ(Texts(words),
        (std::vector<std::string>{"floorgrid", "shape", "0.000000", "0.000000", "10.000000", "0.000000",
            "0.000000", "10.000000", "worldarea", "-5", "-5", "30", "25", "size", "4", "3", "offlimits",
            "0 1", "3 2", "endofflimits", "end"}));
    // Stands for whatever follows the grid in a longer list. Load must consume its own block
    // through "end" and leave this word alone.
    words.emplace_back("next");

    FloorGrid copy;
    copy.Load(words);
    EXPECT_EQ(Texts(words), std::vector<std::string>{"next"});
    EXPECT_EQ(copy.GetWidth(), 4);
    EXPECT_EQ(copy.GetTilePosition(3, 2), TVec2(30.0f, 20.0f));
    EXPECT_TRUE(copy.GetTile(3, 2).IsOffLimits());
    EXPECT_TRUE(copy.GetTile(0, 1).IsOffLimits());
    EXPECT_FALSE(copy.GetTile(1, 0).IsOffLimits());
    // The area itself is not closed-tile data but still came back: tile (3, 2) lies at x 30, on
    // the excluded right edge.
    EXPECT_TRUE(copy.GetTile(3, 2).IsOffArea());
}

TEST(FloorGridTest, ABrokenGridBlockNeitherOverrunsNorCorruptsTheGrid)
{
    // Separate words as a file gives them, a closed tile outside the grid, a huge size,
    // unknown words, and no "end".
    WordList words = Words({"floorgrid", "junk", "size", "2", "2", "offlimits", "1", "1", "5", "5", "-1",
        "0", "endofflimits", "size", "99999999", "-3"});
    FloorGrid grid;
    grid.Load(words);
    EXPECT_TRUE(words.empty());
    // Sizes read from the words are held between 1 and 1024 per side, so 99999999 becomes 1024 and
    // -3 becomes 1.
    EXPECT_EQ(grid.GetWidth(), 1024);
    EXPECT_EQ(grid.GetHeight(), 1);
    EXPECT_EQ(grid.GetTileCount(), 1024);
    // The one closed tile inside keeps its index.
    EXPECT_TRUE(grid.GetTile(3).IsOffLimits());
}

TEST(FloorGridManagerTest, GridNumbersOutsideTheListNameNoGrid)
{
    FloorGridManager manager;
    const auto a = SquareGrid(1, 1);
    const auto b = SquareGrid(1, 1);
    manager.AddGrid(a);
    manager.AddGrid(b);
    EXPECT_EQ(manager.IndexOfGrid(b), 1);
    EXPECT_EQ(manager.IndexOfGrid(std::weak_ptr<FloorGrid>()), -1);
    // An unlisted grid of the same shape is still not found, since grids are matched by identity.
    EXPECT_EQ(manager.IndexOfGrid(SquareGrid(1, 1)), -1);
    EXPECT_EQ(manager.GetGrid(1), b);
    EXPECT_EQ(manager.GetGrid(2), nullptr);
    EXPECT_EQ(manager.GetGrid(-1), nullptr);
    // The static call goes through the current manager, which is the one constructed last.
    EXPECT_EQ(FloorGridManager::CurrentGrid(0), a);
}

TEST(FloorGridManagerTest, DestroyingAnyManagerLeavesNoneCurrent)
{
    auto first = std::make_unique<FloorGridManager>();
    auto second = std::make_unique<FloorGridManager>();
    EXPECT_EQ(FloorGridManager::GetCurrent(), second.get());
    // The first manager is not the current one, yet its destruction clears the pointer. The static
    // lookups must therefore cope with having no manager even while one is alive.
    first.reset();
    EXPECT_EQ(FloorGridManager::GetCurrent(), nullptr);
    EXPECT_EQ(FloorGridManager::CurrentGrid(0), nullptr);
    EXPECT_EQ(FloorGridManager::CurrentIndexOf(SquareGrid(1, 1)), -1);
}

TEST(FloorGridManagerTest, TheNearestOpenTileOfEqualDistancesIsOnTheEarlierGrid)
{
    FloorGridManager manager;
    // Without grids the answer refers to no grid, so callers must test the lock before using the
    // tile.
    EXPECT_EQ(manager.FindNearestOpenTile(1, TVec2()).floor.lock(), nullptr);
    const auto a = SquareGrid(2, 2);
    const auto b = SquareGrid(2, 2);
    manager.AddGrid(a);
    manager.AddGrid(b);
    a->GetTile(1, 1).SetOffLimits(true);
    const TileRef nearest = manager.FindNearestOpenTile(1, TVec2(10.0f, 10.0f));
    // Closing (1, 1) on the first grid leaves its best tile 10 away, while the second has one at
    // distance 0. A nearer tile beats an earlier grid.
    EXPECT_EQ(nearest, TileRef(b, 1, 1));
    // Both grids offer a tile at distance 0 here, and the later one does not replace the first.
    EXPECT_EQ(manager.FindNearestOpenTile(1, TVec2(0.0f, 0.0f)), TileRef(a, 0, 0));
    EXPECT_EQ(manager.GetLegend("door"), TileRef());
}

} // namespace

namespace {

TEST(FloorGridManagerTest, RoutesFollowTheShortestChainOfBridges)
{
    FloorGridManager manager;
    std::vector<std::shared_ptr<FloorGrid>> grids;
    for (int i = 0; i < 5; ++i) {
        grids.push_back(SquareGrid(2, 2));
        manager.AddGrid(grids.back());
    }
    // A grid is its own next step even before any bridge exists; -1 means there is no way.
    EXPECT_EQ(manager.GetNextGrid(0, 0), 0);
    EXPECT_EQ(manager.GetNextGrid(0, 1), -1);
    // 0-1, 1-2, then a square 0-3, 2-4, 3-4 ... and a bridge to a grid outside the list.
    manager.AddBridge(TileRef(grids[0], 1, 1), TileRef(grids[1], 0, 0));
    // Written from grid 2 to grid 1, yet routes cross it both ways, as the cases 0 to 2 and 2 to 0
    // show.
    manager.AddBridge(TileRef(grids[2], 0, 0), TileRef(grids[1], 1, 0));
    manager.AddBridge(TileRef(grids[0], 0, 1), TileRef(grids[3], 0, 0));
    manager.AddBridge(TileRef(grids[4], 0, 0), TileRef(grids[2], 1, 1));
    manager.AddBridge(TileRef(grids[3], 1, 1), TileRef(grids[4], 1, 0));
    manager.AddBridge(TileRef(grids[4], 0, 1), TileRef(SquareGrid(1, 1), 0, 0));
    struct Case {
        int from, to, next;
    };
    // The bridges form the ring 0-1-2-4-3-0, where two different grids have just one shortest way.
    // From 0 to 4 the way through 3 takes two bridges and the way through 1 and 2 takes three, so
    // the next grid is 3.
    const Case table[] = {{0, 2, 1}, {2, 0, 1}, {1, 4, 2}, {4, 1, 2}, {0, 4, 3}, {4, 0, 3}, {1, 3, 0},
        {3, 3, 3}, {0, 5, -1}, {-1, 0, -1}};
    for (const Case& c : table) {
        EXPECT_EQ(manager.GetNextGrid(c.from, c.to), c.next) << c.from << " to " << c.to;
    }
}

TEST(FloorGridManagerTest, ABridgeRouteCrossesTheCheapestThenNearestBridges)
{
    FloorGridManager manager;
    std::vector<std::shared_ptr<FloorGrid>> grids;
    for (int i = 0; i < 4; ++i) {
        grids.push_back(SquareGrid(4, 4));
        manager.AddGrid(grids.back());
    }
    const auto customer = ActorOfGroup(1);
    // Raises the cost of this tile from 1 to 6, which is what makes the bridge ending on it
    // expensive.
    customer->SetTile(grids[1], 3, 3);
    // Grid 0 to 1: the nearest bridge costs 1 + 6; of the two that cost 1 + 1 the nearer,
    // written the other way round, wins. Grid 1 to 2: equal cost and distance, the
    // earlier wins. Grid 3 is joined only by a bridge whose end lies off grid 3.
    const std::vector<FloorGridManager::Bridge> bridges = {
        {TileRef(grids[0], 3, 3), TileRef(grids[1], 0, 0)},
        {TileRef(grids[1], 1, 0), TileRef(grids[0], 0, 0)},
        {TileRef(grids[0], 1, 0), TileRef(grids[1], 3, 3)},
        {TileRef(grids[1], 2, 2), TileRef(grids[2], 0, 0)},
        {TileRef(grids[2], 1, 1), TileRef(grids[1], 0, 2)},
        {TileRef(grids[2], 3, 3), TileRef(grids[3], 9, 0)},
    };
    for (const auto& bridge : bridges) {
        manager.AddBridge(bridge.a, bridge.b);
    }
    const auto routeOf = [&](const TileRef& from, const TileRef& to) {
        // Filled beforehand with a bridge, so that the empty results below prove the search clears
        // what the caller passed in.
        std::vector<FloorGridManager::Bridge> route = {bridges[0]};
        manager.FindBridgeRoute(route, from, to);
        std::vector<std::pair<TileRef, TileRef>> ends;
        for (const auto& bridge : route) {
            ends.emplace_back(bridge.a, bridge.b);
        }
        return ends;
    };
    // Bridges are compared with their ends as they were added: a route does not swap them to match
    // the direction of travel, so a caller has to work out which end comes first.
    const auto endsOf = [&](std::initializer_list<int> numbers) {
        std::vector<std::pair<TileRef, TileRef>> ends;
        for (int number : numbers) {
            ends.emplace_back(bridges[std::size_t(number)].a, bridges[std::size_t(number)].b);
        }
        return ends;
    };
    // From (10, 10) the end of bridge 1 is about 14.1 away and that of bridge 0 about 28.3, both
    // at cost 2. On grid 1, bridges 3 and 4 tie, so the earlier is taken.
    EXPECT_EQ(routeOf(TileRef(grids[0], 1, 1), TileRef(grids[2], 3, 3)), endsOf({1, 3}));
    // Distance counts from where the last bridge landed. Bridge 4 lands on (0, 20) of grid 1,
    // which is 20 from bridge 0 and about 22.4 from bridge 1. Measured from the start at (10, 10),
    // bridge 1 would have won.
    EXPECT_EQ(routeOf(TileRef(grids[2], 1, 1), TileRef(grids[0], 0, 0)), endsOf({4, 0}));
    // The route stops at the last bridge it can cross, so a result that is not empty need not
    // reach the target grid.
    EXPECT_EQ(routeOf(TileRef(grids[1], 1, 1), TileRef(grids[3], 0, 0)), endsOf({3}));
    EXPECT_EQ(routeOf(TileRef(grids[0], 1, 1), TileRef(grids[0], 3, 3)), endsOf({}));
    EXPECT_EQ(routeOf(TileRef(grids[0], 1, 1), TileRef(SquareGrid(1, 1), 0, 0)), endsOf({}));
}

class FloorDefinitionTest : public GameTest::GameFixture {
protected:
    // Joins the words into one definition file, names it in the manifest and loads it. The
    // manifest has to be read first, since it supplies the files that the loop then takes one at a
    // time.
    void Define(const std::vector<std::string>& texts)
    {
        std::string file;
        for (const std::string& text : texts) {
            file += text + " ";
        }
        AddFile("database/manifest.dat", "floors.dat");
        AddFile("database/floors.dat", file);
        database.ReadManifest();
        while (database.HasFilesToLoad()) {
            database.LoadFile();
        }
    }

    Database database;
};

TEST_F(FloorDefinitionTest, GridsAndLegendComeFromTheDefinitionObjects)
{
    // The count of 3 covers the names fg1 to fg3. The absent fg2 is skipped, so "Upstairs" becomes
    // grid 1. A legend position holds the grid number, then x and y.
    Define({"New_DataObject", "Floor", "string", "fg1", "Main", "string", "fg3", "Upstairs", "int", "floorgrids", "3",
        "int", "legend", "3", "string", "lgnd1", "door", "TVec3", "lgnd1_floor", "0", "4", "7", "string", "lgnd2",
        "door", "TVec3", "lgnd2_floor", "0", "5", "5", "string", "lgnd3", "attic", "TVec3", "lgnd3_floor", "7", "1",
        "1", "end_object", "New_DataObject", "Main", "TVec2", "Base", "100", "50", "TVec2", "xOffset", "10", "0",
        "TPoint", "size", "6", "4", "int", "offlimits", "2", "TPoint", "ol1", "5", "3", "TPoint", "ol2", "9", "9",
        "end_object", "end_file"});
    FloorGridManager manager;
    manager.LoadDefinition("Floor");
    ASSERT_EQ(manager.GetGridCount(), 2);
    const auto main = manager.GetGrid(0);
    EXPECT_EQ(main->GetWidth(), 6);
    EXPECT_EQ(main->GetHeight(), 4);
    // The missing y step is (0, 0), not the grid default.
    EXPECT_EQ(main->GetTilePosition(5, 3), TVec2(150.0f, 50.0f));
    // The second closed tile, (9, 9), lies outside the 6 by 4 grid and does no harm to the first.
    EXPECT_TRUE(main->GetTile(5, 3).IsOffLimits());
    // "Upstairs" is not defined: a default grid all the same.
    EXPECT_EQ(manager.GetGrid(1)->GetTileCount(), 1);
    // The later of two entries for one label wins. Its tile is not checked against the grid: y 5
    // is kept although the height is 4.
    EXPECT_EQ(manager.GetLegend("door"), TileRef(main, 5, 5));
    // A grid number outside the list gives no grid.
    EXPECT_EQ(manager.GetLegend("attic").floor.lock(), nullptr);

    // Loading an unknown definition still drops the grids loaded before.
    manager.LoadDefinition("Nothing");
    EXPECT_EQ(manager.GetGridCount(), 0);
}

TEST_F(FloorDefinitionTest, TheManagerWritesGridsBridgesAndLegend)
{
    FloorGridManager manager;
    const auto grid = SquareGrid(1, 1);
    manager.AddGrid(grid);
    // The far end's grid is a temporary that is gone after this statement, since a tile reference
    // does not own its grid. Save writes -1 for it but keeps the coordinates 2 and 3.
    manager.AddBridge(TileRef(grid, 0, 0), TileRef(SquareGrid(1, 1), 2, 3));
    // Called for its side effect: asking for an unknown label leaves an entry behind, which Save
    // then writes with grid -1 and tile 0 0.
    manager.GetLegend("exit");
    WordList words;
    manager.Save(words);
    const std::vector<std::string> written = Texts(words);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 3),
        (std::vector<std::string>{"floorgridmanager", "floorgrids", "floorgrid"}));
    // The last 15 words run from the end of the grid's block through the bridges and the legend,
    // passing over the grid's shape and size.
    const std::vector<std::string> tail(written.end() - 15, written.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"endofflimits", "end", "end", "bridges", "0", "0 0", "-1", "2 3", "end",
                        "legend", "exit", "-1", "0 0", "end", "end"}));
}

} // namespace

namespace {

using FloorDebugTest = GameTest::GameFixture;

TEST_F(FloorDebugTest, TheOverlayMarksTilesOnScreenByState)
{
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(TVec2(100.0f, 100.0f), TVec2(300.0f, 0.0f), TVec2(0.0f, 100.0f));
    grid->SetSize(3, 1);
    grid->GetTile(0, 0).SetOffLimits(true);
    const auto actor = std::make_shared<GSTileActor>();
    actor->SetTile(grid, 1, 0);
    // Shifted right by 100: tile (2, 0) lands at x 800, on the screen's edge, and its mark
    // is clipped to the screen; without a draw block nothing is drawn.
    TMat3 shift;
    // Vectors are rows here too, so the translation sits in the last row.
    shift.m[2] = TVec3(100.0f, 0.0f, 1.0f);
    grid->DrawDebug(shift);
    std::uint32_t triangles = 0;
    const std::vector<TSpriteVertex> vertices = DrawnIn2d([&] { grid->DrawDebug(shift); }, &triangles);
    // Four rectangles of two triangles: a mark for each of the three tiles and one underlay.
    EXPECT_EQ(triangles, 2u * 4u);
    const auto xsOf = [&vertices](const TColor& colour) {
        std::vector<float> xs;
        for (const TSpriteVertex& vertex : vertices) {
            // Vertices store packed colours, so the wanted colour is packed the same way before
            // comparing.
            if (vertex.color.GetValue() == TColor32(colour).GetValue()) {
                xs.push_back(vertex.x);
            }
        }
        return xs;
    };
    const std::vector<float> red = xsOf(TColor(1.0f, 0.0f, 0.0f, 1.0f));
    const std::vector<float> green = xsOf(TColor(0.0f, 1.0f, 0.0f, 1.0f));
    const std::vector<float> blue = xsOf(TColor(0.0f, 0.0f, 1.0f, 1.0f));
    // The smallest and largest values are read through iterators below, which must not be done on
    // an empty list.
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(green.empty());
    ASSERT_FALSE(blue.empty());
    // The shifted tiles lie at x 200, 500 and 800 and a mark reaches 2 pixels to each side. Red is
    // the closed tile, green the occupied one and blue the free one, cut off at 800 instead of
    // reaching 802.
    EXPECT_EQ(*std::min_element(red.begin(), red.end()), 198.0f);
    EXPECT_EQ(*std::max_element(green.begin(), green.end()), 502.0f);
    EXPECT_EQ(*std::min_element(blue.begin(), blue.end()), 798.0f);
    EXPECT_EQ(*std::max_element(blue.begin(), blue.end()), 800.0f);
    // The underlay is in world coordinates: not shifted.
    const std::vector<float> dark = xsOf(TColor(0.0f, 0.0f, 0.0f, 0.5f));
    ASSERT_FALSE(dark.empty());
    EXPECT_EQ(*std::min_element(dark.begin(), dark.end()), 100.0f);
}

} // namespace
