/*
 * Works out where a pet clings to the back wall and whether it fits there. A spot number is looked
 * up in a fixed table, its point is pulled inside the screen margin, then shifted so the reach of
 * bubble and hearts stays on screen. The pet's hit rectangle hung at that point is compared with
 * those of the other pets, and the choice of a spot searches the table for the nearest one without
 * an overlap.
 */
#include "game/shop/pets/WallSpots.h"

#include "game/framework/app/GameMath.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(WallSpots);

namespace {

struct SpotPlace {
    TVec2 target;
    TVec3 rotation;
};

constexpr float kWallViewMargin = 50.0f;
constexpr float kClingHalfTurn = float(kPi);

using SpotTable = std::array<SpotPlace, 17>;

const SpotTable& SpotPlaces()
{
    static const TVec3 kFlat(kClingHalfTurn, 0.0f, 0.0f);
    static const TVec3 kSideways(kClingHalfTurn, kClingHalfTurn / 2.0f, 0.0f);
    static const TVec3 kAskew(kClingHalfTurn, kClingHalfTurn / 4.0f, 0.0f);
    // A row's position is its spot number, so reordering rows renumbers the spots. Row 0 is the
    // fallback and is never tried in the search for a clear spot.
    static const SpotTable kSpots = {{
        {TVec2(750.0f, 250.0f), kFlat},
        {TVec2(770.0f, 225.0f), kFlat},
        {TVec2(140.0f, 140.0f), kFlat},
        {TVec2(50.0f, 135.0f), kFlat},
        {TVec2(600.0f, 50.0f), kFlat},
        {TVec2(675.0f, 85.0f), kFlat},
        {TVec2(535.0f, 50.0f), kFlat},
        {TVec2(330.0f, 50.0f), kFlat},
        {TVec2(50.0f, 65.0f), kFlat},
        {TVec2(750.0f, 250.0f), kFlat},
        {TVec2(730.0f, 274.0f), kSideways},
        {TVec2(676.0f, 254.0f), kSideways},
        {TVec2(620.0f, 234.0f), kSideways},
        {TVec2(564.0f, 214.0f), kSideways},
        {TVec2(750.0f, 250.0f), kFlat},
        {TVec2(289.0f, 233.0f), kAskew},
        {TVec2(226.0f, 248.0f), kAskew},
    }};
    return kSpots;
}

const SpotPlace& SpotPlaceOf(int spot)
{
    const SpotTable& spots = SpotPlaces();
    // Numbers 1 to 16 have their own row; 0, negatives such as kNone, and 17 upwards all land on
    // row 0.
    const bool known = spot > 0 && spot < int(spots.size());
    return spots[known ? std::size_t(spot) : 0u];
}

// A screen rectangle, wide enough that no hit rectangle read from data overflows it.
struct SpotArea {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// What a pet with the hit rectangle covers where the spot draws it, as its hit test reads
// its draw position: in whole pixels.
SpotArea SpotAreaAt(const WallSpots::Hung& pet)
{
    const TVec2 at = pet.loose ? pet.drawnAt : WallSpots::GetClingPoint(pet.spot, pet.overlayReach);
    const std::int64_t x = std::int64_t(at.x);
    const std::int64_t y = std::int64_t(at.y);
    return {x + pet.hitArea.left, y + pet.hitArea.top, x + pet.hitArea.right, y + pet.hitArea.bottom};
}

// The point nearest the coordinate that keeps [low, high] around it within [0, size]; the low
// edge wins where the reach is wider than that.
float KeepReachInside(float at, int low, int high, int size)
{
    // With at 50 and low -95, the result is 95, so a reach of 95 pixels above the point starts
    // exactly at the screen's edge.
    return std::max(std::min(at, float(size - high)), float(-low));
}

// Right and bottom lie outside an area, so areas that only touch stand apart.
bool SpotAreasOverlap(const SpotArea& a, const SpotArea& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TVec2 WallSpots::GetTarget(int spot)
{
    return SpotPlaceOf(spot).target;
}

TVec3 WallSpots::GetRotation(int spot)
{
    return SpotPlaceOf(spot).rotation;
}

TVec2 WallSpots::KeepInView(const TVec2& point)
{
    return TVec2(std::min(std::max(point.x, kWallViewMargin), float(kScreenWidth) - kWallViewMargin),
        std::min(std::max(point.y, kWallViewMargin), float(kScreenHeight) - kWallViewMargin));
}

TVec2 WallSpots::GetClingPoint(int spot, const TRect& overlayReach)
{
    const TVec2 at = KeepInView(GetTarget(spot));
    return TVec2(KeepReachInside(at.x, overlayReach.left, overlayReach.right, kScreenWidth),
        KeepReachInside(at.y, overlayReach.top, overlayReach.bottom, kScreenHeight));
}

int WallSpots::ChooseClear(int wanted, const Hung& pet, const std::vector<Hung>& others)
{
    // Only the spot changes during the search. The pet must not be loose, or its area would stay
    // at drawnAt for every spot tried.
    Hung there = pet;
    there.spot = wanted;
    if (StandsClear(there, others)) {
        return wanted;
    }
    const TVec2 from = KeepInView(GetTarget(wanted));
    int nearest = kNone;
    float nearestDistance = 0.0f;
    for (int spot = 1; spot < int(SpotPlaces().size()); ++spot) {
        const float distance = (KeepInView(GetTarget(spot)) - from).LengthSquared();
        there.spot = spot;
        // The strict comparison keeps the lower number on a tie: from spot 12 at (620, 234), spots
        // 11 and 13 both lie at squared distance 3536, so 11 wins if clear.
        if ((nearest == kNone || distance < nearestDistance) && StandsClear(there, others)) {
            nearest = spot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool WallSpots::StandsClear(const Hung& pet, const std::vector<Hung>& others)
{
    // The list must not include the pet itself, since its own rectangle would overlap it. An empty
    // list leaves every spot clear.
    const SpotArea area = SpotAreaAt(pet);
    return std::none_of(others.begin(), others.end(),
        [&](const Hung& other) { return SpotAreasOverlap(area, SpotAreaAt(other)); });
}
