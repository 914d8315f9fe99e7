#include "game/shop/conveyor/ConveyorFling.h"

VG_DEFINE_ROOT_CLASS(ConveyorFling);

namespace {

constexpr int kFirstFlingLevel = 2;
constexpr int kLastCatType = 7;
constexpr float kFastRunFactor = 2.0f;

// One chance in N at speed factors up to 2 and above 2, by bands of six levels from level
// 0; the first band starts at the first level that flings, the last holds every later one.
struct FlingBand {
    int slowChance;
    int fastChance;
};
const FlingBand kFlingBands[]
    = {{90, 45}, {85, 40}, {75, 35}, {65, 30}, {55, 25}, {45, 20}, {35, 17}, {30, 15}};
constexpr int kLevelsPerFlingBand = 6;
constexpr int kFlingBandCount = int(sizeof(kFlingBands) / sizeof(kFlingBands[0]));

// The wall spot in front of each run's end point; -1 for the points without one.
int WallSpotFacing(int targetPoint)
{
    switch (targetPoint) {
    case 1:
        return 5;
    case 3:
        return 6;
    case 6:
        return 7;
    case 8:
        return 8;
    default:
        return -1;
    }
}

} // namespace

int ConveyorFling::Chance(int playLevel, float speedFactor)
{
    if (playLevel < kFirstFlingLevel || !(speedFactor >= 1.0f)) {
        return 0;
    }
    const int band = playLevel / kLevelsPerFlingBand;
    const FlingBand& chances = kFlingBands[band < kFlingBandCount ? band : kFlingBandCount - 1];
    return speedFactor > kFastRunFactor ? chances.fastChance : chances.slowChance;
}

int ConveyorFling::WallSpot(const Facts& facts)
{
    if (!(facts.speedFactor >= 1.0f) || (facts.speedFactor == 1.0f && !facts.hardMode)) {
        return -1;
    }
    const bool cat = facts.petType >= 0 && facts.petType <= kLastCatType;
    if (facts.roll != 0 || !cat || facts.burritoDone) {
        return -1;
    }
    return WallSpotFacing(facts.targetPoint);
}
