// Conveyors built from hostile definition values and ticked with odd frame times: paths of
// positions that are no numbers or lie far out, of one, two or hundreds of points, frame
// counts far out of range. Nothing hangs, and every pet stays drawn at a number.
#include "ConveyorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Each definition breaks something else. "many" is merely long, "wild" mixes values that are no
// numbers with huge ones, "lost_ring" gives only the last of its four points, "one" and "two" are
// too short for a ring, and "none" asks for a negative count.
std::string HostileConveyors()
{
    std::ostringstream many;
    many << "New_DataObject many string handle conveyor int NumTrayPathPoints 500";
    for (int n = 0; n < 500; ++n) {
        // The remainders scatter the points and keep them in a 700 by 500 area: point 19 lies at
        // 3, 209.
        many << " TVec2 TPP_" << n << "_pos " << (n * 37) % 700 << " " << (n * 11) % 500;
    }
    many << " end_object\n";
    // 1e38 still fits a float, but its square does not, so a length worked out from it overflows.
    // The frame number 2147483647 is the largest int, where adding one would overflow.
    return many.str()
        + "New_DataObject wild string handle conveyor int NumTrayPathPoints 4 TVec2 TPP_0_pos nan inf "
          "TVec2 TPP_1_pos -inf 3 TVec2 TPP_2_pos 1e38 -1e38 TVec2 TPP_3_pos 5 5 TPoint TPP_1_tile "
          "2147483647 -9 "
          "string Belt_Texture belt/h_[1].png int Belt_Frame_Number 2147483647 end_object\n"
          "New_DataObject lost_ring string handle roundabout TVec2 imageOffset nan nan int NumTrayPathPoints "
          "4 "
          "TVec2 TPP_3_pos 1e30 1e30 string Belt_Texture belt/h_[1].png int Belt_Frame_Number 3 end_object\n"
          "New_DataObject one string handle conveyor int NumTrayPathPoints 1 TVec2 TPP_0_pos 50 50 "
          "end_object\n"
          "New_DataObject two string handle conveyor int NumTrayPathPoints 2 TVec2 TPP_0_pos 50 50 "
          "TVec2 TPP_1_pos 150 50 end_object\n"
          "New_DataObject none string handle conveyor int NumTrayPathPoints -5 end_object\n";
}

bool IsDrawnAtANumber(const Cat& pet)
{
    return std::isfinite(pet.GetDrawPosition().x) && std::isfinite(pet.GetDrawPosition().y);
}

class ConveyorHostileValuesTest : public ShopTest::ConveyorFixture {
protected:
    ConveyorHostileValuesTest() : ConveyorFixture(HostileConveyors()) {}
};

TEST_F(ConveyorHostileValuesTest, ConveyorsSurviveHostilePathsFrameCountsAndFrameTimes)
{
    // At this level in hard mode cats can be flung even at speed 1, so flings may happen during
    // the run too.
    SetPlayLevel(40);
    SetHardMode(true);
    std::vector<std::shared_ptr<Conveyor>> conveyors;
    for (const char* name : {"many", "wild", "lost_ring", "one", "two", "none"}) {
        conveyors.push_back(MakeConveyor(name));
    }
    ASSERT_EQ(conveyors[0]->GetTrays().size(), 500u);
    EXPECT_TRUE(conveyors[5]->GetTrays().empty());
    // The positions that were no numbers must be gone once the path is built, before any tick.
    for (const TrayPathPoint& point : conveyors[1]->GetPathPoints()) {
        EXPECT_TRUE(std::isfinite(point.position.x) && std::isfinite(point.position.y));
    }

    std::vector<std::shared_ptr<Cat>> pets;
    std::vector<std::shared_ptr<Station>> stations;
    for (const std::shared_ptr<Conveyor>& conveyor : conveyors) {
        // Point 3 lies past the end of the shortest paths, 499 is the last one of "many", and -2
        // exists on none.
        for (int point : {0, 1, 3, 499, -2}) {
            stations.push_back(MakeStation("robot"));
            conveyor->AttachStation(stations.back(), point);
        }
        for (int k = 0; k < 3; ++k) {
            pets.push_back(Pet({1, 2}));
            conveyor->PutPetOnTray(pets.back(), TVec2(float(k) * 1.0e6f, 0));
            pets.push_back(Pet({}));
            // Three pets go into each line, one more than the two that a line seats when it is fed
            // from a belt.
            conveyor->GetWaitingLine().Enqueue(pets.back());
        }
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The odd frame times come round every seven ticks with ordinary ones between them, so damage
    // done by one would show in the ticks that follow.
    const float frameTimes[] = {0.02f, 0.0f, 0.05f, nan, 1.0e30f, 0.02f, 3.0f};
    for (int tick = 0; tick < 300; ++tick) {
        const float dt = frameTimes[tick % 7];
        for (const std::shared_ptr<Conveyor>& conveyor : conveyors) {
            conveyor->Update(dt);
            // Checked right after each update, so a failure names the conveyor and the tick that
            // caused it.
            ASSERT_TRUE(std::isfinite(conveyor->GetBeltFrameTime()))
                << conveyor->GetName().c_str() << " " << tick;
            for (const ConveyorTray& tray : conveyor->GetTrays()) {
                ASSERT_TRUE(
                    std::isfinite(tray.GetCurrentPosition().x) && std::isfinite(tray.GetCurrentPosition().y))
                    << tick;
            }
        }
        for (const std::shared_ptr<Station>& station : stations) {
            station->Update(dt);
        }
        for (std::size_t i = 0; i < pets.size(); ++i) {
            ASSERT_TRUE(IsDrawnAtANumber(*pets[i])) << "pet " << i << " tick " << tick;
        }
    }
}

} // namespace
