#pragma once

#include "core/foundation/TVec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class GSTileActor;
class MouseObject3D;

// One cell of a floor grid: its point on the screen, the tile actors and 3D objects standing
// on it (held weakly, without duplicates, in the order they came), and what is derived from
// them lazily: a mask with bit g set for each live occupant of group g and the cost of
// entering the tile. Occupants that have died drop out at the next rebuild. The level can
// close the tile (off limits); the grid marks it off area when its point lies outside the
// grid's world area. Main thread only.
class FloorTile {
public:
    // The group of occupants that belong to none: never blocked, blocking nothing, adding
    // nothing to a tile's cost.
    static const int kNoGroup = 4;
    // A group read from a file: 0 to 4 as read, any other value kNoGroup.
    static int GroupFromData(int group) { return group >= 0 && group <= kNoGroup ? group : kNoGroup; }
    // The occupant bits that stop a walker of the group from standing on a tile; 0 for
    // group 4 and any group outside 0 to 3, which no occupant blocks.
    static std::uint32_t StepBlockMask(int group);
    // The occupant bits that stop a route of the group through a tile.
    static std::uint32_t RouteBlockMask(int group);
    // What an occupant of the group adds to a tile's cost; kNoGroup and groups outside 0 to
    // 4 add 0.
    static int RouteCost(int group);

    // Appends the occupant unless an entry already refers to it; the tile then needs a
    // rebuild.
    void AddActor(const std::weak_ptr<GSTileActor>& actor);
    void AddObject3D(const std::weak_ptr<MouseObject3D>& object);
    // Removes every entry of the object; the tile needs a rebuild even when none was there.
    void RemoveActor(const std::weak_ptr<GSTileActor>& actor);
    void RemoveObject3D(const std::weak_ptr<MouseObject3D>& object);

    std::vector<std::weak_ptr<GSTileActor>> GetActors() const { return m_actors; }
    std::vector<std::weak_ptr<MouseObject3D>> GetObjects3D() const { return m_objects; }
    // Either list has an entry (dead entries count until the next rebuild).
    bool IsOccupied() const { return !m_actors.empty() || !m_objects.empty(); }
    int GetOccupantCount() const { return int(m_actors.size() + m_objects.size()); }

    // Rebuilds mask and cost from the live occupants when the tile is dirty, dropping dead
    // entries.
    void Refresh()
    {
        if (m_dirty) {
            Rebuild();
        }
    }
    std::uint32_t GetOccupantMask()
    {
        Refresh();
        return m_occupantMask;
    }
    int GetMoveCost()
    {
        Refresh();
        return m_moveCost;
    }
    // Off limits or off area blocks everyone; otherwise group 4 is never blocked, and
    // other groups are blocked by occupants whose bits their mask names.
    bool BlocksRoute(int group);
    bool BlocksStanding(int group);

    Velt::TVec2 GetPosition() const { return m_position; }
    void SetPosition(const Velt::TVec2& position) { m_position = position; }
    bool IsOffLimits() const { return m_offLimits; }
    void SetOffLimits(bool closed) { m_offLimits = closed; }
    bool IsOffArea() const { return m_offArea; }
    // A change makes the cost stale.
    void SetOffArea(bool outside)
    {
        m_dirty = m_dirty || outside != m_offArea;
        m_offArea = outside;
    }
    bool IsDirty() const { return m_dirty; }

private:
    void Rebuild();
    bool IsBlocked(int group, std::uint32_t groupMask);

    Velt::TVec2 m_position;
    std::vector<std::weak_ptr<GSTileActor>> m_actors;
    std::vector<std::weak_ptr<MouseObject3D>> m_objects;
    std::uint32_t m_occupantMask = 0;
    int m_moveCost = 1;
    bool m_dirty = true;
    bool m_offLimits = false;
    bool m_offArea = false;
};
