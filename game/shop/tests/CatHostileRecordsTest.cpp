// Pets made from hostile records (health that is no number or beyond any scale, unknown
// types, runners on a floor without their marks) and seated on places with odd speed
// factors, ticked for a few hundred frames of odd lengths: nothing hangs or crashes, and
// every pet stays drawn at a finite point.
#include "PetVisitFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Runs 36 pets with extreme or meaningless values through 400 frames and checks after each frame
// that their drawn point and heart popup point are finite. The pets are built from twelve records
// and spread over the floor, plain states and stations; during the run some are thrown at the wall
// or collected out of turn. IsFinitePoint turns down NaN and infinity alike, so a bad value that
// slips into a position fails in the frame where it first appears.
bool IsFinitePoint(const TVec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

using CatHostileRecordsTest = PetVisitFixture;

TEST_F(CatHostileRecordsTest, PetsOfHostileRecordsLiveThroughHundredsOfFrames)
{
    ProvidePetHeartAnimation();
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    const char* const records[] = {
        "Health nan Wants 1 2 end end",
        "Health inf Wants 3 end end",
        "Health -inf Wants 1 end end",
        "Health 1e38 Wants 0 end end",
        "Health -5 Wants 1 end end",
        "Cat_Type 99 Health 10 Wants 1 end end",
        "Cat_Type -3 Health 0.1 Wants 1 end end",
        "Runner end",
        "Cat_Type 16 Runner Health 5 end",
        "Health 3 Wants 6 -1 2147483647 end end",
        "Scale nan Health 10 Wants 1 end end",
        "Health 0.001 Wants 2 end end",
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::shared_ptr<Station> seats[] = {
        Seat("counter", TVec2(20.0f, 20.0f)),
        Seat("conveyor", TVec2(30.0f, 40.0f), nan),
        Seat("roundabout", TVec2(10.0f, 60.0f), inf),
        Seat("belt", TVec2(0.0f, 0.0f), -3.0f),
        Seat("depository", TVec2(25.0f, 5.0f), 1e30f),
    };
    const int states[] = {Cat::kStateOnCounter, Cat::kStateOnConveyor, Cat::kStateOnRoundabout,
        Cat::kStateInWaitingLine, Cat::kStateCollected, Cat::kStateInStation};
    const auto owner = std::make_shared<RecordingOwner>();
    owner->SetSpriteOffset(TVec2(300.0f, 200.0f));

    std::vector<std::shared_ptr<Cat>> pets;
    // Pets are added in record order, so pet i comes from record i % 12, which the failure
    // messages rely on. Since 12 and 5 share no factor, a record is set up differently in each
    // round: the first one is pet 0, 12 and 24, giving cases 0, 2 and 4.
    for (int round = 0; round < 3; ++round) {
        for (const char* record : records) {
            const std::shared_ptr<Cat> pet = Listed(record);
            const int i = int(pets.size());
            pet->SetOwner(owner);
            switch (i % 5) {
            case 0:
                pet->PlaceOnFloor(TileRef(grid, i % 4, i % 8));
                break;
            case 1:
                pet->SetState(Cat::kStateOnDanceFloor);
                break;
            case 2:
                pet->SetState(Cat::kStateWithOwner);
                break;
            default:
                pet->PlaceOnStation(seats[i % 5]);
                pet->SetState(states[i % 6]);
                break;
            }
            pets.push_back(pet);
        }
    }

    // Six frames add up to about 3.09 s, so the 400 frames cover roughly 204 s, with empty, tiny
    // and very long frames mixed in.
    const float frameTimes[] = {0.02f, 0.0f, 0.05f, 1.0e-7f, 3.0f, 0.02f};
    const float throwSpeeds[] = {4.0f, 0.0f, 1.0e-30f, -1.0f, inf, nan};
    for (int tick = 0; tick < 400; ++tick) {
        // Eleven throws happen, at ticks 0, 37 and so on up to 370. As 37 is one more than 36,
        // they hit pets 0 to 10 in turn, and the speed also moves on by one each time.
        if (tick % 37 == 0) {
            const std::shared_ptr<Cat>& pet = pets[std::size_t(tick) % pets.size()];
            pet->ThrowToWall(tick % 18, throwSpeeds[tick % 6]);
        }
        // Collects eight different pets whatever they are doing: tick 53 gives 371 % 36, pet 11.
        // At tick 0 pet 0 is collected right after being thrown.
        if (tick % 53 == 0) {
            pets[std::size_t(tick * 7) % pets.size()]->SetState(Cat::kStateCollected);
        }
        mode->GetCats().UpdateAll(frameTimes[tick % 6]);
        // The vector shares ownership, so a pet that has left the shop is still alive here and is
        // checked like the rest.
        for (std::size_t i = 0; i < pets.size(); ++i) {
            ASSERT_TRUE(IsFinitePoint(pets[i]->GetDrawPositionXY())) << records[i % 12] << " tick " << tick;
            ASSERT_TRUE(IsFinitePoint(pets[i]->GetHeartPopupPosition())) << records[i % 12];
        }
    }
    // Guards against a run in which the pets merely stood still and the finite points proved
    // little.
    EXPECT_GT(mode->GetRunawayCount(), 0) << "some pets got mad or frightened and left";
}

} // namespace
