// A manned wash station with its employee grooms a pet, ticked at the game's frame time and
// drawn on the recording device: while the job runs the station shows its work visuals
// (work cloud and timer) over the pet; when the job's time has passed the pet's want is
// done, the pet has reacted to the station, the employee has lost a health point on top of
// its drain at work, and the work visuals are gone.
#include "JobFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Velt;

namespace {

class StationAtWorkDemoTest : public ShopTest::JobFixture {
protected:
    // The primitives that drawing the station's work visuals sends to the device.
    std::uint32_t EffectPrimitives(Station& station)
    {
        std::uint32_t primitives = 0;
        DrawnIn2d([&station] { station.DrawEffects(IdentitySpec()); }, &primitives);
        return primitives;
    }
};

TEST_F(StationAtWorkDemoTest, AStaffedStationGroomsAPet)
{
    // emp_2 works 1.25 times as long; the wash upgrade takes a quarter off.
    SetUpgradeBought(6);
    const float jobSeconds = 2.0f * 1.25f * 0.75f;
    const float frame = 0.02f;

    const std::shared_ptr<Station> station = Staffed("manned", "slow");
    station->SetSpriteOffset(TVec2(400.0f, 300.0f));
    station->GetSprite()->SetTexture(TTexture::CreateBlank(64, 64, true, 0));
    station->GetTimerSprite()->SetTexture(TTexture::CreateBlank(32, 32, true, 0));
    station->GetWorkAnimation()->GetSprite()->SetTexture(TTexture::CreateBlank(48, 48, true, 0));
    const std::shared_ptr<Employee> employee = station->GetEmployee();
    employee->GetSprite()->SetTexture(TTexture::CreateBlank(32, 64, true, 0));

    const auto pet = Pet({1, 3});
    pet->SetStationReactions(2);
    station->TakePet(pet);
    ASSERT_TRUE(station->IsWorking());
    EXPECT_FLOAT_EQ(station->ComputeJobLength(), jobSeconds);

    float elapsed = 0.0f;
    std::uint32_t workingPrimitives = 0;
    while (station->IsWorking() && elapsed < 10.0f) {
        station->Update(frame);
        employee->Update(frame);
        elapsed += frame;
        if (station->IsWorking() && workingPrimitives == 0) {
            workingPrimitives = EffectPrimitives(*station);
        }
    }
    EXPECT_NEAR(elapsed, jobSeconds, frame * 1.5f);
    EXPECT_GE(workingPrimitives, 2u) << "the work cloud and the timer";
    EXPECT_EQ(EffectPrimitives(*station), 0u) << "after the job";

    EXPECT_TRUE(pet->IsWantDone(1));
    EXPECT_EQ(pet->GetCurrentWant(), 3);
    EXPECT_FLOAT_EQ(pet->GetHealth(), 30.0f - 1.25f);
    EXPECT_NEAR(employee->GetHealth(), 12.0f - 1.0f - 0.4f * elapsed, 1e-3f);
    EXPECT_EQ(station->GetPet(), pet);

    // The station and its employee still draw after the job.
    std::uint32_t primitives = 0;
    DrawnIn2d(
        [&] {
            station->Draw(IdentitySpec());
            employee->Draw(IdentitySpec());
        },
        &primitives);
    EXPECT_GE(primitives, 2u);
}

} // namespace
