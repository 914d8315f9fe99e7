// Stations and employees driven with hostile values from their definitions and with odd
// frame times: nothing hangs, and every position stays a number.
#include "JobFixture.h"

#include "core/graphics/TAnimatedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The numbers are not finite, negative, at the ends of the int range, or tiny: at 1e-38 seconds a
// frame, an animation that caught up one frame at a time would practically never finish.
const char* const kHostile =
    "New_DataObject nan_anim bool Need_Emp false int StationJob 1 float UnmannedAnim nan end_object\n"
    "New_DataObject inf_anim bool Need_Emp false int StationJob 2 float UnmannedAnim inf end_object\n"
    "New_DataObject tiny_anim bool Need_Emp false int StationJob 3 float UnmannedAnim 1e-38 end_object\n"
    "New_DataObject negative_anim bool Need_Emp false int StationJob 4 float UnmannedAnim -3 end_object\n"
    "New_DataObject huge_job bool Need_Emp true int StationJob 2147483647 end_object\n"
    "New_DataObject negative_job bool Need_Emp true int StationJob -2147483648 end_object\n"
    "New_DataObject big string handle emp_2 int Health 2147483647 TVec2 Idle_Station nan inf end_object\n"
    "New_DataObject below string handle emp_3 int Health -5 TVec2 Idle_Sit -1 -1 end_object\n"
    "New_DataObject none string handle emp_4 int Health 0 end_object\n";

bool IsFinite(const TVec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

class JobHostileValuesTest : public ShopTest::JobFixture {
protected:
    // The hostile definitions are added to the kit's own, because the test also uses robot, wrap
    // and manned.
    JobHostileValuesTest() : JobFixture(std::string(ShopTest::kJobDefinitions) + kHostile) {}
};

TEST_F(JobHostileValuesTest, StationsAndEmployeesSurviveHostileDefinitionsAndFrameTimes)
{
    std::vector<std::shared_ptr<Station>> stations;
    for (const char* name : {"nan_anim", "inf_anim", "tiny_anim", "negative_anim", "robot", "wrap"}) {
        stations.push_back(MakeStation(name));
    }
    // Makes sure the hostile values got through from the text; had they been read as ordinary
    // numbers, the loop below would prove nothing.
    ASSERT_TRUE(std::isnan(stations[0]->GetUnmannedFrameTime()));
    ASSERT_TRUE(std::isinf(stations[1]->GetUnmannedFrameTime()));
    ASSERT_GT(stations[2]->GetUnmannedFrameTime(), 0.0f);
    // These stations follow the six unmanned ones, so they take the indices 6, 7 and 8.
    const char* staff[][2] = {{"huge_job", "big"}, {"negative_job", "below"}, {"manned", "none"}};
    for (const auto& pair : staff) {
        stations.push_back(Staffed(pair[0], pair[1]));
    }
    std::vector<std::shared_ptr<Cat>> pets;
    for (const std::shared_ptr<Station>& station : stations) {
        pets.push_back(Pet({station->GetJob(), 1}));
        pets.back()->SetEmployeeReactions(-1);
        pets.back()->SetStationReactions(-1);
    }
    const std::shared_ptr<Employee> waiting = Hire("below");

    // The times include no time at all, a sliver and a three-second stall. Six ticks add up to
    // about 3.07 s.
    const float frameTimes[] = {0.02f, 0.0f, 0.05f, 1.0e-7f, 3.0f, 0.02f};
    for (int tick = 0; tick < 400; ++tick) {
        const float dt = frameTimes[tick % 6];
        for (std::size_t i = 0; i < stations.size(); ++i) {
            // Taking and releasing run at different periods so that they meet in odd orders. At
            // tick 0 the pet is released before any update, and at tick 150 it is handed over
            // again with no ReleasePet call since tick 100.
            if (tick % 50 == 0) {
                stations[i]->TakePet(pets[i]);
            }
            if (tick % 77 == 0) {
                stations[i]->ReleasePet();
            }
            stations[i]->Update(dt);
            const float frame = stations[i]->GetUnmannedFrame();
            ASSERT_TRUE(std::isfinite(frame)) << i << " tick " << tick;
            ASSERT_GE(stations[i]->GetSprite()->GetFrame(), 0) << i;
        }
        for (const std::shared_ptr<Employee>& employee : hired) {
            employee->Update(dt);
            ASSERT_TRUE(IsFinite(employee->GetSpritePosition())) << employee->GetName().c_str();
        }
        if (tick % 100 == 0) {
            // From tick 0 on, station 6 has its employee replaced, and later gets the same one
            // again, while station 7 loses its own. The displaced employees stay in hired and are
            // still updated and checked.
            stations[6]->SetEmployee(waiting);
            stations[7]->SetEmployee(std::weak_ptr<Employee>());
        }
    }
    for (const std::shared_ptr<Cat>& pet : pets) {
        EXPECT_TRUE(std::isfinite(pet->GetPosition().x) && std::isfinite(pet->GetPosition().y));
    }
    // The unmanned stations finished their jobs whatever their animation said.
    for (int i = 0; i < 4; ++i) {
        // The first four are the stations with the odd UnmannedAnim values, so finishing a job
        // must not depend on the animation advancing.
        EXPECT_TRUE(pets[std::size_t(i)]->IsWantDone(stations[std::size_t(i)]->GetJob())) << i;
    }
}

} // namespace
