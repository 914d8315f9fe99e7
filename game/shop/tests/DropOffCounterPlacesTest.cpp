// The pets that owners leave sit on the drop-off counter a person sees: on day 7 four owners
// fill its four places at the start, and every pet there stands over the counter's own
// picture, clear of the pick-up counter beside it. (The end places lay past the counter's
// ends, one pet over the pick-up counter, one on the bare floor.)
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace DropOffCounterPlacesTest {

using namespace ShopTest;
using namespace Velt;

constexpr int kTickMs = 20;
constexpr int kFullCounterDayIndex = 6;
constexpr int kPlaces = 4;
// The owners have put their pets down well within this many ticks.
constexpr int kMostTicks = 1500;
constexpr int kDrawnAlpha = 1;

class DropOffCounterPlaces : public GameLevelsFixture {
protected:
    static std::vector<std::shared_ptr<Cat>> PetsOnTheCounter(GameMode1& day)
    {
        std::vector<std::shared_ptr<Cat>> pets;
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter && pet->GetPlace() == day.GetStations().FindStation("counter")) {
                pets.push_back(pet);
            }
        }
        return pets;
    }

    // Where the pet's feet and flanks meet what it sits on: the bottom corners and the bottom
    // middle of its body, a quarter of its width in from each side.
    static std::vector<TPoint> Footing(const Cat& pet)
    {
        const TVec2 at = pet.GetDrawPositionXY();
        const TRect body = pet.GetHitArea();
        const int left = int(at.x) + body.left;
        const int right = int(at.x) + body.right;
        const int bottom = int(at.y) + body.bottom - 1;
        const int quarter = (right - left) / 4;
        return {TPoint(left + quarter, bottom), TPoint((left + right) / 2, bottom), TPoint(right - quarter, bottom)};
    }
};

TEST_F(DropOffCounterPlaces, EveryPetLeftAtTheCounterSitsOnItsPicture)
{
    Record().ShowTutorials = false;
    SeedRandom(unsigned(kFullCounterDayIndex) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kFullCounterDayIndex)], kTickMs);
    for (int tick = 0; tick < kMostTicks && int(PetsOnTheCounter(day).size()) < kPlaces; ++tick) {
        Tick(1, kTickMs);
    }
    const std::vector<std::shared_ptr<Cat>> pets = PetsOnTheCounter(day);
    ASSERT_EQ(int(pets.size()), kPlaces) << "the owners fill the counter";
    const std::shared_ptr<Station> counter = day.GetStations().FindStation("counter");
    const std::shared_ptr<Station> pickUp = day.GetStations().FindStation("depository");
    ASSERT_NE(pickUp, nullptr);
    for (const std::shared_ptr<Cat>& pet : pets) {
        for (const TPoint& point : Footing(*pet)) {
            const std::string where = std::string(pet->GetName().c_str()) + " at " + PointText(point);
            EXPECT_TRUE(counter->HitTest(point, ScreenSpec(), kDrawnAlpha, -1)) << where << " is off the counter";
            EXPECT_FALSE(pickUp->HitTest(point, ScreenSpec(), kDrawnAlpha, -1))
                << where << " is over the pick-up counter";
        }
    }
}

} // namespace DropOffCounterPlacesTest
