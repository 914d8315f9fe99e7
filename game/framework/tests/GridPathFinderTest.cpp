#include "FloorFixture.h"

#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/GridPathFinder.h"
#include "game/framework/world/HexDistance.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

using namespace Velt;
using namespace FloorTest;

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// A finder over a width x height grid whose nodes cost 1 except those listed.
struct FinderSetup {
    int width;
    int height;
    Tiles blocked;
    std::vector<std::pair<std::pair<int, int>, int>> costs = {};
};

struct SearchResult {
    Tiles path;
    std::pair<int, int> goal;
};

SearchResult RunSearch(const FinderSetup& setup, std::pair<int, int> start, std::pair<int, int> goal)
{
    GridPathFinder finder;
    finder.SetSize(setup.width, setup.height);
    for (const auto& tile : setup.blocked) {
        finder.GetNode(tile.first, tile.second)->blocked = true;
    }
    for (const auto& cost : setup.costs) {
        finder.GetNode(cost.first.first, cost.first.second)->stepCost = cost.second;
    }
    finder.SetStart(TPoint(start.first, start.second));
    finder.SetGoal(TPoint(goal.first, goal.second));
    std::vector<TPoint> path;
    finder.Search(path);
    return {XYs(path), XY(finder.GetGoal())};
}

// A search and the path it should give.
struct PathCase {
    const char* what;
    FinderSetup grid;
    std::pair<int, int> start;
    std::pair<int, int> goal;
    Tiles path;
};

template <std::size_t kCount>
void ExpectPaths(const PathCase (&table)[kCount])
{
    for (const PathCase& c : table) {
        EXPECT_EQ(RunSearch(c.grid, c.start, c.goal).path, c.path) << c.what;
    }
}

// Each step of the path goes to one of the six neighbours, from the start on.
bool IsChainOfSteps(std::pair<int, int> start, const Tiles& path)
{
    std::pair<int, int> at = start;
    for (const auto& next : path) {
        if (HexDistance(at.first, at.second, next.first, next.second) != 1) {
            return false;
        }
        at = next;
    }
    return true;
}

TEST(HexDistanceTest, CountsStepsOnTheSixNeighbourPattern)
{
    struct Case {
        int x1, y1, x2, y2;
        std::uint32_t steps;
    };
    const Case table[] = {
        {0, 0, 3, 3, 3},  // the (+1, +1) diagonal is one step
        {0, 0, 3, -3, 6}, // (+1, -1) takes two
        {2, 5, 2, 1, 4}, {-4, -1, 0, 0, 4}, {-4, 1, 0, 0, 5}, {1, 1, 1, 1, 0},
        {INT_MAX, 0, INT_MIN, 0, 0xFFFFFFFFu}, // no overflow on the way
    };
    for (const Case& c : table) {
        EXPECT_EQ(HexDistance(c.x1, c.y1, c.x2, c.y2), c.steps)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(HexDistance(c.x2, c.y2, c.x1, c.y1), c.steps) << "reversed";
    }
}

TEST(GridPathFinderTest, NeighboursTowardTheGoalAreExploredLastQueuedFirst)
{
    // Between routes of equal cost the order of the neighbours (up, down, right, left, then
    // the diagonals up-left and down-right) decides: those toward the goal go to the front
    // of the work list one after another, so the last of them is explored first; the
    // others wait at the back in that order.
    const PathCase table[] = {
        {"down-right before right", {4, 4, {}}, {0, 0}, {2, 1}, {{1, 1}, {2, 1}}},
        {"down-right before down", {4, 4, {}}, {0, 0}, {1, 2}, {{1, 1}, {1, 2}}},
        {"up-left before left", {4, 4, {}}, {3, 3}, {1, 2}, {{2, 2}, {1, 2}}},
        {"right before up", {4, 4, {}}, {0, 3}, {2, 1}, {{1, 3}, {2, 3}, {2, 2}, {2, 1}}},
        {"waiting: right before left and the diagonals", {5, 5, {{2, 1}}}, {2, 2}, {2, 0},
            {{3, 2}, {3, 1}, {2, 0}}},
        {"waiting: up-left before down-right", {5, 5, {{2, 1}, {3, 2}}}, {2, 2}, {4, 0},
            {{1, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    ExpectPaths(table);
}

TEST(GridPathFinderTest, StepCostsChooseBetweenRoutes)
{
    // From (0, 0) to (2, 0) on 3 x 2: straight through (1, 0) or round by (1, 1), (2, 1).
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, int>> costs;
        Tiles path;
    };
    const Case table[] = {
        {"the detour is cheaper", {{{1, 0}, 6}}, {{1, 1}, {2, 1}, {2, 0}}},
        {"the detour costs more", {{{1, 0}, 6}, {{1, 1}, 6}}, {{1, 0}, {2, 0}}},
        {"equal costs: the route found first stays", {{{1, 0}, 3}, {{1, 1}, 2}}, {{1, 0}, {2, 0}}},
    };
    for (const Case& c : table) {
        const FinderSetup grid{3, 2, {}, c.costs};
        EXPECT_EQ(RunSearch(grid, {0, 0}, {2, 0}).path, c.path) << c.what;
    }
}

TEST(GridPathFinderTest, AnUnreachableGoalGivesThePathToTheBestNearerTile)
{
    // Reached tiles nearer the goal than the start compete by their cost plus 100 per tile
    // of x and y difference to the goal; on equal terms the first, x by x, wins.
    const PathCase table[] = {
        {"the x and y difference, not the step count, is charged",
            {6, 3, {{4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 2}}, {{{3, 1}, 500}}}, {0, 1}, {5, 1},
            {{1, 1}, {2, 1}}},
        {"equal terms", {4, 4, {{3, 2}, {2, 3}, {2, 2}}}, {0, 0}, {3, 3}, {{1, 1}, {1, 2}, {1, 3}}},
        {"nothing reached is nearer", {4, 1, {{2, 0}}}, {1, 0}, {3, 0}, {}},
    };
    ExpectPaths(table);
}

TEST(GridPathFinderTest, AGoalOffTheGridOrBlockedIsMovedTowardTheStart)
{
    struct Case {
        const char* what;
        FinderSetup grid;
        std::pair<int, int> start;
        std::pair<int, int> goal;
        std::pair<int, int> searched;
    };
    const Case table[] = {
        {"clamped", {6, 6, {}}, {0, 0}, {9, -3}, {5, 0}},
        {"diagonally while right of and above the start, then along y",
            {6, 6, {{4, 3}, {3, 2}, {2, 1}, {1, 0}}}, {1, 4}, {4, 3}, {1, 1}},
        {"diagonally while left of and below the start", {6, 6, {{1, 3}, {2, 4}}}, {4, 1}, {1, 3}, {3, 5}},
        {"left of the start", {6, 6, {{1, 2}, {2, 2}}}, {4, 4}, {1, 2}, {3, 2}},
        {"right of the start", {6, 6, {{4, 3}}}, {1, 1}, {4, 3}, {3, 3}},
        {"in line with the start", {6, 6, {{2, 5}, {2, 4}}}, {2, 0}, {2, 5}, {2, 3}},
    };
    for (const Case& c : table) {
        const SearchResult result = RunSearch(c.grid, c.start, c.goal);
        EXPECT_EQ(result.goal, c.searched) << c.what;
        ASSERT_FALSE(result.path.empty()) << c.what;
        EXPECT_EQ(result.path.back(), c.searched) << c.what;
        EXPECT_TRUE(IsChainOfSteps(c.start, result.path)) << c.what;
    }
}

TEST(GridPathFinderTest, AGoalMovedOffTheGridIsUnreachable)
{
    // The diagonal move takes the goal from (8, 0) to (7, -1): there it stops, and the
    // nearest reached tile, (7, 0), is the answer.
    const SearchResult offGrid = RunSearch({10, 10, {{8, 0}}}, {5, 5}, {8, 0});
    EXPECT_EQ(offGrid.goal, std::make_pair(7, -1));
    ASSERT_EQ(offGrid.path.size(), 7u);
    EXPECT_EQ(offGrid.path.back(), std::make_pair(7, 0));
    EXPECT_TRUE(IsChainOfSteps({5, 5}, offGrid.path));

    // A blocked line up to the start leaves nothing to walk.
    std::vector<TPoint> path = {TPoint(9, 9)};
    GridPathFinder finder;
    finder.SetSize(4, 1);
    for (int x = 1; x < 4; ++x) {
        finder.GetNode(x, 0)->blocked = true;
    }
    finder.SetGoal(TPoint(3, 0));
    finder.Search(path);
    EXPECT_EQ(XY(finder.GetGoal()), std::make_pair(0, 0));
    EXPECT_EQ(XYs(path), (Tiles{{9, 9}}));
}

} // namespace

namespace {

// A 3 x 2 grid; the walker goes from (0, 0) to (2, 0).
class FindPathTest : public ::testing::Test {
protected:
    void Place(int group, int x, int y)
    {
        auto occupant = std::make_shared<GSTileActor>();
        occupant->SetGroup(group);
        occupant->SetTile(grid, x, y);
        occupants.push_back(occupant);
    }

    Tiles Find(int group, int startX = 0, int startY = 0)
    {
        std::vector<TPoint> path = {TPoint(7, 7)};
        grid->FindPath(path, startX, startY, 2, 0, group);
        return XYs(path);
    }

    std::shared_ptr<FloorGrid> grid = SquareGrid(3, 2);
    std::vector<std::shared_ptr<GSTileActor>> occupants;
};

TEST_F(FindPathTest, CustomersCostAndBlockByTheWalkersGroup)
{
    // A customer makes a tile cost 6: worth a detour of 3 but not one of 8.
    Place(1, 1, 0);
    EXPECT_EQ(Find(1), (Tiles{{1, 1}, {2, 1}, {2, 0}}));
    Place(1, 1, 1);
    EXPECT_EQ(Find(1), (Tiles{{1, 0}, {2, 0}}));
    // No group pays the same costs; group 0 may not pass a customer at all.
    EXPECT_EQ(Find(4), (Tiles{{1, 0}, {2, 0}}));
    EXPECT_EQ(Find(0), Tiles{});
}

TEST_F(FindPathTest, TheStartIsOpenWhateverStandsOnIt)
{
    Place(0, 0, 0);
    EXPECT_EQ(Find(0), (Tiles{{1, 0}, {2, 0}}));
    // Start and goal alike: an empty path, the list emptied all the same.
    EXPECT_EQ(Find(0, 2, 0), Tiles{});
}

TEST_F(FindPathTest, ClosedTilesBlockEveryGroupAndAStartOffTheGridFindsNothing)
{
    grid->GetTile(1, 0).SetOffLimits(true);
    grid->GetTile(1, 1).SetOffLimits(true);
    EXPECT_EQ(Find(4), Tiles{});
    EXPECT_EQ(Find(1, -1, 0), Tiles{});
    // The closed goal moves toward a start left of the grid, and off it.
    grid->GetTile(0, 0).SetOffLimits(true);
    std::vector<TPoint> path;
    grid->FindPath(path, -3, 0, 0, 0, 1);
    EXPECT_TRUE(path.empty());
}

} // namespace
