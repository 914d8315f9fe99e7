/*
 * Keeps a floor tile's weak lists of occupants and works out from them whether a group may pass or
 * stand there and what entering costs. Adding and removing edit a list and mark the tile dirty;
 * the next query that needs the mask or cost runs Rebuild, which walks both lists. The two
 * blocking queries share IsBlocked and differ only in the mask table they draw on.
 */
#include "game/framework/world/FloorTile.h"

#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/MouseObject3D.h"

#include <algorithm>

namespace {

const int kGroupCount = 4;
// Bit g set means that an occupant of group g blocks the group of that index. Group 2 has 0x05
// here, so groups 0 and 2 keep it from standing on a tile, while its route mask 0x01 still lets it
// pass through one held by group 2.
const std::uint32_t kStepBlockMasks[kGroupCount] = {0x0F, 0x01, 0x05, 0x01};
const std::uint32_t kRouteBlockMasks[kGroupCount] = {0x0F, 0x01, 0x01, 0x01};
const int kRouteCosts[kGroupCount] = {10, 5, 5, 1};
const int kOffAreaCost = 100;

bool HasGroupTable(int group)
{
    return group >= 0 && group < kGroupCount;
}

std::uint32_t GroupBit(int group)
{
    // A shift by a negative count or by 32 and more is undefined, hence the range check. Group 4
    // yields 0x10, a bit that no mask in the tables holds.
    return group >= 0 && group < 32 ? std::uint32_t(1) << group : 0;
}

template <typename T>
bool SameOwner(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    // Compares ownership instead of locking, so an entry can still be matched after its object has
    // died. Two empty pointers match as well.
    return !a.owner_before(b) && !b.owner_before(a);
}

template <typename T>
bool AppendOnce(std::vector<std::weak_ptr<T>>& list, const std::weak_ptr<T>& entry)
{
    for (const std::weak_ptr<T>& present : list) {
        if (SameOwner(present, entry)) {
            return false;
        }
    }
    list.push_back(entry);
    return true;
}

template <typename T>
void RemoveAll(std::vector<std::weak_ptr<T>>& list, const std::weak_ptr<T>& entry)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&entry](const std::weak_ptr<T>& present) { return SameOwner(present, entry); }),
        list.end());
}

// Drops dead entries and adds the groups of the live ones to mask and cost.
template <typename T>
void CollectGroups(std::vector<std::weak_ptr<T>>& list, std::uint32_t& mask, int& cost)
{
    // Compacts in place: live trails the walk and takes each entry kept, so the order holds and
    // the leftover tail is erased at the end.
    auto live = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        const std::shared_ptr<T> occupant = it->lock();
        if (occupant == nullptr) {
            continue;
        }
        mask |= GroupBit(occupant->GetGroup());
        cost += FloorTile::RouteCost(occupant->GetGroup());
        *live++ = *it;
    }
    list.erase(live, list.end());
}

} // namespace

std::uint32_t FloorTile::StepBlockMask(int group)
{
    return HasGroupTable(group) ? kStepBlockMasks[group] : 0;
}

std::uint32_t FloorTile::RouteBlockMask(int group)
{
    return HasGroupTable(group) ? kRouteBlockMasks[group] : 0;
}

int FloorTile::RouteCost(int group)
{
    return HasGroupTable(group) ? kRouteCosts[group] : 0;
}

void FloorTile::AddActor(const std::weak_ptr<GSTileActor>& actor)
{
    if (AppendOnce(m_actors, actor)) {
        m_dirty = true;
    }
}

void FloorTile::AddObject3D(const std::weak_ptr<MouseObject3D>& object)
{
    if (AppendOnce(m_objects, object)) {
        m_dirty = true;
    }
}

void FloorTile::RemoveActor(const std::weak_ptr<GSTileActor>& actor)
{
    RemoveAll(m_actors, actor);
    m_dirty = true;
}

void FloorTile::RemoveObject3D(const std::weak_ptr<MouseObject3D>& object)
{
    RemoveAll(m_objects, object);
    m_dirty = true;
}

void FloorTile::Rebuild()
{
    m_occupantMask = 0;
    // The base cost is 1: occupants of groups 0 and 1 make it 1 + 10 + 5 = 16, and off area raises
    // that to 116.
    m_moveCost = 1;
    CollectGroups(m_actors, m_occupantMask, m_moveCost);
    CollectGroups(m_objects, m_occupantMask, m_moveCost);
    if (m_offArea) {
        m_moveCost += kOffAreaCost;
    }
    m_dirty = false;
}

bool FloorTile::IsBlocked(int group, std::uint32_t groupMask)
{
    // Tested before the group, so a closed tile stops group 4 too. The off-limits flag is read
    // directly here and enters neither mask nor cost, which is why changing it needs no rebuild.
    if (m_offLimits || m_offArea) {
        return true;
    }
    if (!HasGroupTable(group)) {
        return false;
    }
    Refresh();
    return (m_occupantMask & groupMask) != 0;
}

bool FloorTile::BlocksRoute(int group)
{
    return IsBlocked(group, RouteBlockMask(group));
}

bool FloorTile::BlocksStanding(int group)
{
    return IsBlocked(group, StepBlockMask(group));
}
