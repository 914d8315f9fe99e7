/*
 * Finds a route by spreading from the start through a work list of tiles, keeping the cheapest
 * cost so far on each node. Expand takes a tile, tests its neighbours and lets Reach record the
 * accepted ones; the list runs until it is empty, so a node can be reached again at a lower cost.
 * Paths are chains in m_links, which GetPath reads backwards. Sizing comes first, then node data,
 * start and goal, then one Search, since costs and reached marks stay on the nodes afterwards.
 */
#include "game/framework/world/GridPathFinder.h"

#include "game/framework/world/HexDistance.h"

#include <algorithm>
#include <cstdlib>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(GridPathFinder);

namespace {

// The six neighbours, in the order they are tried: up and down the y axis, along the x
// axis, then the diagonal pair.
const TPoint kFinderSteps[6]
    = {TPoint(0, -1), TPoint(0, 1), TPoint(1, 0), TPoint(-1, 0), TPoint(-1, -1), TPoint(1, 1)};

// What a fallback node pays per tile of x and y difference to the goal.
const std::uint32_t kFallbackPenaltyPerTile = 100;

bool IsSameTile(const TPoint& a, const TPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// -1, 0 or 1 for the sign of to - from, without overflow.
int DirectionOf(int from, int to)
{
    return to > from ? 1 : (to < from ? -1 : 0);
}

// One step of a blocked goal toward the start: x first; on the diagonals y moves with x.
int RelocationStepX(const TPoint& goal, const TPoint& start)
{
    return DirectionOf(goal.x, start.x);
}

// The grid's diagonal neighbours are (-1, -1) and (1, 1), so y can only move along with x in the
// same direction: goal (5, 2) with start (1, 4) steps by (-1, -1) to (4, 1), while goal (5, 6)
// steps by (-1, 0).
int RelocationStepY(const TPoint& goal, const TPoint& start)
{
    if (goal.x > start.x) {
        return goal.y < start.y ? -1 : 0;
    }
    if (goal.x < start.x) {
        return goal.y > start.y ? 1 : 0;
    }
    return DirectionOf(goal.y, start.y);
}

std::uint32_t TileDifference(const TPoint& a, const TPoint& b)
{
    return std::uint32_t(std::llabs((long long)a.x - b.x) + std::llabs((long long)a.y - b.y));
}

} // namespace

GridPathFinder::GridPathFinder() : m_nodes(1)
{}

void GridPathFinder::SetSize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Existing nodes keep their index, not their (x, y), when the width changes, so node data has
    // to be filled in after sizing.
    m_nodes.resize(std::size_t(m_width) * std::size_t(m_height));
}

std::vector<TPoint> GridPathFinder::GetPath(const PathNode& node) const
{
    std::vector<TPoint> path;
    // Runs from the last tile back to the first, hence the reversal. The start is given no link,
    // so it is not in the path.
    for (int link = node.pathEnd; link >= 0; link = m_links[std::size_t(link)].previous) {
        path.push_back(m_links[std::size_t(link)].tile);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool GridPathFinder::IsStepOpen(const TPoint& next, const TPoint& from) const
{
    return IsStepOpen(GetNode(next.x, next.y), GetNode(from.x, from.y));
}

bool GridPathFinder::IsImprovement(const TPoint& next, const TPoint& from) const
{
    return IsImprovement(GetNode(next.x, next.y), GetNode(from.x, from.y));
}

bool GridPathFinder::CanBeatGoal(const TPoint& next, const TPoint& from) const
{
    return CanBeatGoal(next, GetNode(next.x, next.y), GetNode(from.x, from.y), GetNode(m_goal.x, m_goal.y));
}

bool GridPathFinder::IsStepOpen(const PathNode* next, const PathNode* from)
{
    return next != nullptr && from != nullptr && !next->blocked && !from->blocked;
}

bool GridPathFinder::IsImprovement(const PathNode* next, const PathNode* from)
{
    if (next == nullptr || from == nullptr) {
        return false;
    }
    // Strictly cheaper: cost 5 plus step cost 2 replaces a path of 8 but not one of 7, so equal
    // routes do not queue a tile again.
    return !next->reached || std::uint32_t(next->stepCost) + from->costSoFar < next->costSoFar;
}

bool GridPathFinder::CanBeatGoal(
    const TPoint& next, const PathNode* nextNode, const PathNode* from, const PathNode* goal) const
{
    if (!IsReached(goal)) {
        return true;
    }
    if (nextNode == nullptr || from == nullptr) {
        return false;
    }
    // HexDistance counts the steps still needed, each costing at least 1, so the estimate does not
    // exceed the real cost. Distance 3, step cost 2 and cost 5 give 10, which does not beat a goal
    // reached at 10.
    const std::uint32_t estimate = HexDistance(m_goal.x, m_goal.y, next.x, next.y)
        + std::uint32_t(nextNode->stepCost) + from->costSoFar;
    return estimate < goal->costSoFar;
}

void GridPathFinder::Search(std::vector<TPoint>& path)
{
    ClampGoal();
    RelocateBlockedGoal();
    if (IsSameTile(m_goal, m_start)) {
        return;
    }
    m_links.clear();
    // Only a starting capacity: a node reached twice takes two links. Links name each other by
    // index, so they survive the vector's growth.
    m_links.reserve(m_nodes.size());
    if (PathNode* start = GetNode(m_start.x, m_start.y)) {
        start->costSoFar = 0;
    }
    std::deque<TPoint> work = {m_start};
    while (!work.empty()) {
        const TPoint from = work.front();
        work.pop_front();
        if (!IsSameTile(from, m_goal)) {
            Expand(from, work);
        }
    }
    const PathNode* goal = GetNode(m_goal.x, m_goal.y);
    if (IsReached(goal)) {
        path = GetPath(*goal);
    } else {
        ChooseNearestReached(path);
    }
}

void GridPathFinder::ClampGoal()
{
    m_goal.x = std::max(0, std::min(m_goal.x, m_width - 1));
    m_goal.y = std::max(0, std::min(m_goal.y, m_height - 1));
}

void GridPathFinder::RelocateBlockedGoal()
{
    // A goal that steps off the grid stays there: it has no node, so it counts as free.
    // Only the diagonal moves, which take y away from the start's, can get there.
    while (!IsSameTile(m_goal, m_start)) {
        const PathNode* node = GetNode(m_goal.x, m_goal.y);
        if (node == nullptr || !node->blocked) {
            return;
        }
        // Each step closes the x difference by one, and once that is gone the y difference, so the
        // loop ends.
        const TPoint step(RelocationStepX(m_goal, m_start), RelocationStepY(m_goal, m_start));
        m_goal = TPoint(m_goal.x + step.x, m_goal.y + step.y);
    }
}

bool GridPathFinder::LiesTowardGoal(const TPoint& step, const TPoint& from) const
{
    // From (2, 2) with the goal at (5, 2), step (1, 0) qualifies but (1, 1) does not, as no y
    // difference is left.
    return (step.x == 0 || step.x == DirectionOf(from.x, m_goal.x))
        && (step.y == 0 || step.y == DirectionOf(from.y, m_goal.y));
}

void GridPathFinder::Expand(const TPoint& from, std::deque<TPoint>& work)
{
    PathNode* fromNode = GetNode(from.x, from.y);
    const PathNode* goal = GetNode(m_goal.x, m_goal.y);
    // All six are judged against the costs as they were before any of them changes.
    const bool goalWasReached = IsReached(goal);
    PathNode* passed[6] = {};
    for (int i = 0; i < 6; ++i) {
        const TPoint& step = kFinderSteps[i];
        const TPoint next(from.x + step.x, from.y + step.y);
        if ((goalWasReached && !LiesTowardGoal(step, from)) || IsSameTile(next, m_start)) {
            continue;
        }
        PathNode* nextNode = GetNode(next.x, next.y);
        if (IsStepOpen(nextNode, fromNode) && IsImprovement(nextNode, fromNode)
            && CanBeatGoal(next, nextNode, fromNode, goal)) {
            passed[i] = nextNode;
        }
    }
    for (int i = 0; i < 6; ++i) {
        if (passed[i] == nullptr) {
            continue;
        }
        const TPoint& step = kFinderSteps[i];
        const TPoint next(from.x + step.x, from.y + step.y);
        Reach(next, *passed[i], *fromNode);
        if (LiesTowardGoal(step, from)) {
            // The last tile pushed is taken next, and the diagonals stand last in kFinderSteps, so
            // a diagonal toward the goal is followed first.
            work.push_front(next);
        } else if (!IsReached(goal)) {
            work.push_back(next);
        }
    }
}

void GridPathFinder::Reach(const TPoint& next, PathNode& nextNode, const PathNode& from)
{
    // A new link is added and the old one kept, so paths already built through this tile stay
    // whole.
    m_links.push_back(PathLink{next, from.pathEnd});
    nextNode.pathEnd = int(m_links.size()) - 1;
    nextNode.reached = true;
    nextNode.costSoFar = from.costSoFar + std::uint32_t(nextNode.stepCost);
}

void GridPathFinder::ChooseNearestReached(std::vector<TPoint>& path)
{
    const std::uint32_t startDistance = HexDistance(m_goal.x, m_goal.y, m_start.x, m_start.y);
    const PathNode* best = nullptr;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            PathNode& node = *GetNode(x, y);
            if (!node.reached || HexDistance(m_goal.x, m_goal.y, x, y) >= startDistance) {
                continue;
            }
            // The penalty is written into the node: cost 7 with differences 3 and 2 becomes 507.
            // From here on costSoFar is no longer a route cost.
            node.costSoFar += kFallbackPenaltyPerTile * TileDifference(m_goal, TPoint(x, y));
            if (best == nullptr || node.costSoFar < best->costSoFar) {
                best = &node;
            }
        }
    }
    path = best != nullptr ? GetPath(*best) : std::vector<TPoint>();
}
