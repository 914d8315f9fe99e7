#include "game/shop/pets/PlacementRefusal.h"

#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"

VG_DEFINE_ROOT_CLASS(PlacementRefusal);

namespace {

constexpr int kLevelsPerRefusalStep = 6;
constexpr int kEasiestRefusalChance = 60;
constexpr int kRefusalChanceStep = 5;
constexpr int kHardestRefusalChance = 25;

bool RefusesPlace(const PlacementRefusal::Facts& facts)
{
    if (!facts.cat) {
        return false;
    }
    const bool unwrapped = facts.burritoOutstanding && facts.state != Cat::kStateOnDanceFloor;
    const bool rolledOut = facts.roll == 0 && facts.hasPlace && !facts.burritoDone;
    return unwrapped || rolledOut;
}

} // namespace

PlacementRefusal::Answer PlacementRefusal::Decide(const Facts& facts)
{
    if (facts.runner) {
        return facts.placeIsCollectionPoint ? Answer::kAccept : Answer::kRunnerRefused;
    }
    if (!RefusesPlace(facts)) {
        return Answer::kAccept;
    }
    const bool unwrapped = facts.burritoOutstanding && facts.state != Cat::kStateOnDanceFloor;
    if (!facts.hasPlace) {
        return unwrapped ? Answer::kStayPut : Answer::kAccept;
    }
    const bool workStation
        = facts.placeIsStation && facts.stationJob != kServiceBurrito && facts.stationJob != kServiceNone;
    if (!workStation) {
        return Answer::kAccept;
    }
    const bool manned = facts.stationNeedsEmployee && facts.stationHasEmployee;
    if (manned && !facts.employeeCalmsPets) {
        return Answer::kScratch;
    }
    if (unwrapped && !manned) {
        return Answer::kBolt;
    }
    return Answer::kAccept;
}

int PlacementRefusal::RefusalChance(int level)
{
    const int step = level < 0 ? 0 : level / kLevelsPerRefusalStep;
    const int chance = kEasiestRefusalChance - step * kRefusalChanceStep;
    return chance < kHardestRefusalChance ? kHardestRefusalChance : chance;
}
