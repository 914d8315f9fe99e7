#include "game/framework/world/GridPathFinder.h"

#include "game/framework/world/HexDistance.h"

#include <algorithm>
#include <cstdlib>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(GridPathFinder);

namespace {

// The six neighbours, in the order they are tried: up and down the y axis, along the x
// axis, then the diagonal pair.
const TPoint kFinderSteps[6] = {TPoint(0, -1), TPoint(0, 1), TPoint(1, 0), TPoint(-1, 0), TPoint(-1, -1),
    TPoint(1, 1)};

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
    m_nodes.resize(std::size_t(m_width) * std::size_t(m_height));
}

PathNode* GridPathFinder::GetNode(int x, int y)
{
    return IsInside(x, y) ? &m_nodes[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] : nullptr;
}

const PathNode* GridPathFinder::GetNode(int x, int y) const
{
    return IsInside(x, y) ? &m_nodes[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] : nullptr;
}

std::vector<TPoint> GridPathFinder::GetPath(const PathNode& node) const
{
    std::vector<TPoint> path;
    for (int link = node.pathEnd; link >= 0; link = m_links[std::size_t(link)].previous) {
        path.push_back(m_links[std::size_t(link)].tile);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool GridPathFinder::IsStepOpen(const TPoint& next, const TPoint& from) const
{
    const PathNode* nextNode = GetNode(next.x, next.y);
    const PathNode* fromNode = GetNode(from.x, from.y);
    return nextNode != nullptr && fromNode != nullptr && !nextNode->blocked && !fromNode->blocked;
}

bool GridPathFinder::IsImprovement(const TPoint& next, const TPoint& from) const
{
    const PathNode* nextNode = GetNode(next.x, next.y);
    const PathNode* fromNode = GetNode(from.x, from.y);
    if (nextNode == nullptr || fromNode == nullptr) {
        return false;
    }
    return !nextNode->reached || std::uint32_t(nextNode->stepCost) + fromNode->costSoFar < nextNode->costSoFar;
}

bool GridPathFinder::CanBeatGoal(const TPoint& next, const TPoint& from) const
{
    const PathNode* goalNode = GetNode(m_goal.x, m_goal.y);
    if (goalNode == nullptr || !goalNode->reached) {
        return true;
    }
    const PathNode* nextNode = GetNode(next.x, next.y);
    const PathNode* fromNode = GetNode(from.x, from.y);
    if (nextNode == nullptr || fromNode == nullptr) {
        return false;
    }
    const std::uint32_t estimate
        = HexDistance(m_goal.x, m_goal.y, next.x, next.y) + std::uint32_t(nextNode->stepCost) + fromNode->costSoFar;
    return estimate < goalNode->costSoFar;
}

void GridPathFinder::Search(std::vector<TPoint>& path)
{
    ClampGoal();
    RelocateBlockedGoal();
    if (IsSameTile(m_goal, m_start)) {
        return;
    }
    m_links.clear();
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
    if (IsGoalReached()) {
        path = GetPath(*GetNode(m_goal.x, m_goal.y));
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
        const TPoint step(RelocationStepX(m_goal, m_start), RelocationStepY(m_goal, m_start));
        m_goal = TPoint(m_goal.x + step.x, m_goal.y + step.y);
    }
}

bool GridPathFinder::IsGoalReached() const
{
    const PathNode* goal = GetNode(m_goal.x, m_goal.y);
    return goal != nullptr && goal->reached;
}

bool GridPathFinder::LiesTowardGoal(const TPoint& step, const TPoint& from) const
{
    return (step.x == 0 || step.x == DirectionOf(from.x, m_goal.x))
        && (step.y == 0 || step.y == DirectionOf(from.y, m_goal.y));
}

void GridPathFinder::Expand(const TPoint& from, std::deque<TPoint>& work)
{
    // All six are judged against the costs as they were before any of them changes.
    const bool goalWasReached = IsGoalReached();
    bool passes[6];
    for (int i = 0; i < 6; ++i) {
        const TPoint& step = kFinderSteps[i];
        const TPoint next(from.x + step.x, from.y + step.y);
        passes[i] = (!goalWasReached || LiesTowardGoal(step, from)) && !IsSameTile(next, m_start)
            && IsStepOpen(next, from) && IsImprovement(next, from) && CanBeatGoal(next, from);
    }
    for (int i = 0; i < 6; ++i) {
        if (!passes[i]) {
            continue;
        }
        const TPoint& step = kFinderSteps[i];
        const TPoint next(from.x + step.x, from.y + step.y);
        Reach(next, from);
        if (LiesTowardGoal(step, from)) {
            work.push_front(next);
        } else if (!IsGoalReached()) {
            work.push_back(next);
        }
    }
}

void GridPathFinder::Reach(const TPoint& next, const TPoint& from)
{
    PathNode& nextNode = *GetNode(next.x, next.y);
    const PathNode& fromNode = *GetNode(from.x, from.y);
    m_links.push_back(PathLink{next, fromNode.pathEnd});
    nextNode.pathEnd = int(m_links.size()) - 1;
    nextNode.reached = true;
    nextNode.costSoFar = fromNode.costSoFar + std::uint32_t(nextNode.stepCost);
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
            node.costSoFar += kFallbackPenaltyPerTile * TileDifference(m_goal, TPoint(x, y));
            if (best == nullptr || node.costSoFar < best->costSoFar) {
                best = &node;
            }
        }
    }
    path = best != nullptr ? GetPath(*best) : std::vector<TPoint>();
}
