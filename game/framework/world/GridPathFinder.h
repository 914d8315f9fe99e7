#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "game/framework/world/PathNode.h"

#include <deque>
#include <vector>

// A search over one floor grid's tiles, node (x, y) at index y * width + x, for a cheap
// route from a start tile to a goal tile. A step goes to one of six neighbours and costs the
// step cost of the node entered; blocked nodes are never entered. The caller sizes the
// finder, fills blocked flags and step costs (at least 1 each, so that the search ends),
// sets start and goal and searches once; a finder serves one request.
//
// The search favours going on toward the goal: a node reached in the goal's direction is
// explored next, others wait at the back of the work list, and once the goal is reached
// only steps toward it are tried. A goal outside the grid is clamped onto it; a blocked
// goal is moved toward the start until it is free, and a move that leaves the grid leaves
// the goal off the grid, where no path reaches it. When the goal is not reached the answer
// is the path to a reached node nearer the goal (see Search); nothing is reported.
//
// Costs are unsigned 32-bit and compared as such. Owns its nodes; no shared state, so
// separate finders may run on separate threads.
class GridPathFinder {
public:
    VG_DECLARE_ROOT_CLASS(GridPathFinder);

    // 1 x 1, start and goal (0, 0).
    GridPathFinder();
    GridPathFinder(const GridPathFinder&) = delete;
    GridPathFinder& operator=(const GridPathFinder&) = delete;
    virtual ~GridPathFinder() = default;

    // Stores the size (a negative side counts as 0) and resizes the node table to
    // width x height; new nodes are default nodes.
    void SetSize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetStart(const Velt::TPoint& start) { m_start = start; }
    void SetGoal(const Velt::TPoint& goal) { m_goal = goal; }
    Velt::TPoint GetStart() const { return m_start; }
    // After a search, the goal it searched for: clamped and moved off blocked tiles.
    Velt::TPoint GetGoal() const { return m_goal; }

    // Null outside the grid.
    PathNode* GetNode(int x, int y) { return IsInside(x, y) ? &m_nodes[NodeIndex(x, y)] : nullptr; }
    const PathNode* GetNode(int x, int y) const
    {
        return IsInside(x, y) ? &m_nodes[NodeIndex(x, y)] : nullptr;
    }
    // The node's path: the tiles from the first step after the start up to the node.
    std::vector<Velt::TPoint> GetPath(const PathNode& node) const;

    // Both tiles lie on the grid and neither is blocked.
    bool IsStepOpen(const Velt::TPoint& next, const Velt::TPoint& from) const;
    // Next has no path yet, or the step from `from` makes it cheaper.
    bool IsImprovement(const Velt::TPoint& next, const Velt::TPoint& from) const;
    // The goal has no path yet, or the step from `from` plus the remaining steps to the
    // goal (HexDistance) costs less than the goal's path.
    bool CanBeatGoal(const Velt::TPoint& next, const Velt::TPoint& from) const;

    // Replaces nothing in path when the (moved) goal equals the start; otherwise path
    // becomes the goal's path when the goal is reached, else the path to the reached node
    // that is nearer the goal than the start (in HexDistance) and cheapest once 100 per
    // tile of x and y difference to the goal is added to its cost; the first such node,
    // x by x, on equal cost; with none, an empty path.
    void Search(std::vector<Velt::TPoint>& path);

private:
    // One tile of a path, with the link of the tile before it (-1 for none).
    struct PathLink {
        Velt::TPoint tile;
        int previous;
    };

    // The three step tests on nodes looked up already; null stands for off the grid.
    static bool IsStepOpen(const PathNode* next, const PathNode* from);
    static bool IsImprovement(const PathNode* next, const PathNode* from);
    bool CanBeatGoal(
        const Velt::TPoint& next, const PathNode* nextNode, const PathNode* from, const PathNode* goal) const;
    static bool IsReached(const PathNode* node) { return node != nullptr && node->reached; }
    void ClampGoal();
    void RelocateBlockedGoal();
    // The goal lies beyond `from` in the direction of step (each non-zero axis of the step
    // points toward the goal).
    bool LiesTowardGoal(const Velt::TPoint& step, const Velt::TPoint& from) const;
    void Expand(const Velt::TPoint& from, std::deque<Velt::TPoint>& work);
    void Reach(const Velt::TPoint& next, PathNode& nextNode, const PathNode& from);
    void ChooseNearestReached(std::vector<Velt::TPoint>& path);
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::size_t NodeIndex(int x, int y) const
    {
        return std::size_t(y) * std::size_t(m_width) + std::size_t(x);
    }

    std::vector<PathNode> m_nodes;
    std::vector<PathLink> m_links;
    int m_width = 1;
    int m_height = 1;
    Velt::TPoint m_start;
    Velt::TPoint m_goal;
};
