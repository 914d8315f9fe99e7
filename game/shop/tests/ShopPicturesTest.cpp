// The pictures that the newspaper makes ready for a shop level, held against what the level's
// shop shows once the newspaper's start button has opened it, from the built program folder.
#include "GameLevelsFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/PictureWarmUp.h"
#include "game/framework/widgets/Polygon.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/conveyor/ConveyorStationSlot.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/ShopPictures.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/Roredu.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace ShopTest;

namespace {

class ShopPicturesTest : public GameLevelsFixture {
protected:
    // The warm-up of the level's newspaper, built before the level starts, then the start.
    GameMode1& WarmUpAndStart(int index, PictureWarmUp& warmUp)
    {
        Game().ResetGameState();
        ShopPictures::AddLevelPictures(Game(), index, warmUp);
        return StartLevel(ReadManifestLevels().at(std::size_t(index)), 20);
    }

    // The steps the newspaper's frames would take; false when the warm-up never ends.
    static bool StepToTheEnd(PictureWarmUp& warmUp)
    {
        const int kMostSteps = 10000;
        for (int step = 0; step < kMostSteps; ++step) {
            if (warmUp.Step(std::chrono::milliseconds(2))) {
                return true;
            }
        }
        return false;
    }
};

// The levels at 0-based 12, 16, 28 and 33 give the shop a new wall or floor as they start,
// after their newspaper has built its warm-up; the one at 11 gives none.
TEST_F(ShopPicturesTest, TheWarmUpHoldsTheWallAndTheFloorTheStartedShopShows)
{
    for (const int index : {11, 12, 16, 28, 33}) {
        PictureWarmUp warmUp;
        GameMode1& shop = WarmUpAndStart(index, warmUp);
        EXPECT_TRUE(warmUp.Holds(*shop.GetWallSprite()->GetTexture())) << "level at " << index;
        EXPECT_TRUE(warmUp.Holds(*shop.GetFloorSprite()->GetTexture())) << "level at " << index;
    }
}

// The first frame of the fifth day draws its employees sitting in line with their hearts, the
// stations with their timers, and its first pets (one of them a dog) in their skins.
TEST_F(ShopPicturesTest, TheWarmUpHoldsTheAnimationsAndTheSkinsOfTheFirstFrame)
{
    PictureWarmUp warmUp;
    GameMode1& shop = WarmUpAndStart(4, warmUp);

    const auto& employees = shop.GetEmployees().GetEmployees();
    ASSERT_FALSE(employees.empty());
    for (const std::shared_ptr<Employee>& employee : employees) {
        const std::shared_ptr<Velt::TTexture> sitting
            = GetGameTexture(employee->GetPosePath(Employee::kPoseSitIdle));
        ASSERT_NE(sitting, nullptr);
        EXPECT_TRUE(warmUp.Holds(*sitting)) << employee->GetPosePath(Employee::kPoseSitIdle).c_str();
    }
    EXPECT_TRUE(warmUp.Holds(*GetGameTexture("speech/heart.xml")));

    const auto& stations = shop.GetStations().GetStations();
    ASSERT_FALSE(stations.empty());
    for (const std::shared_ptr<Station>& station : stations) {
        EXPECT_TRUE(warmUp.Holds(*station->GetTimerSprite()->GetTexture())) << station->GetName().c_str();
    }

    const auto& pets = shop.GetCats().GetPets();
    ASSERT_FALSE(pets.empty());
    for (const std::shared_ptr<Cat>& pet : pets) {
        ASSERT_NE(pet->skin, nullptr);
        EXPECT_TRUE(warmUp.Holds(*pet->skin)) << pet->skin->GetFileName().c_str();
    }
}

// The first day's tutorial shows its host on the day's first frames: the warm-up holds his
// face and the closed mouth he shows, a picture the preload list does not name, and the panel
// of his first words.
TEST_F(ShopPicturesTest, TheWarmUpHoldsTheFaceMouthAndSpeechPanelOfTheTutorialsHost)
{
    PictureWarmUp warmUp;
    GameMode1& shop = WarmUpAndStart(0, warmUp);
    ASSERT_TRUE(shop.GetTutorial().IsRunning());
    const Roredu& host = shop.GetTutorial().GetHost();
    ASSERT_NE(host.GetFace()->GetTexture(), nullptr);
    ASSERT_NE(host.GetMouthTexture(), nullptr);
    EXPECT_TRUE(warmUp.Holds(*host.GetFace()->GetTexture()));
    EXPECT_TRUE(warmUp.Holds(*host.GetMouthTexture()));
    const std::shared_ptr<MouseObject>& panel = shop.GetTutorial().GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSprite()->GetTexture(), nullptr);
    EXPECT_TRUE(warmUp.Holds(*panel->GetSprite()->GetTexture())) << panel->GetSprite()->GetTexture()->GetFileName().c_str();
}

// The stations' pictures come from their definitions, not the level's words. The first day's
// shop shows the counters, the belt and the roundabout with their shadows, the glow of a belt
// is the outline of its first frame, and the bench, every other station (the belt's ring
// too) and the groomer at the line glow with the outlines of their pictures: the warm-up makes
// and holds all of them, so that the started shop finds them made, not made as it loads.
TEST_F(ShopPicturesTest, TheWarmUpHoldsTheStationsPicturesTheBenchTheGroomersAndTheirOutlines)
{
    PictureWarmUp warmUp;
    Game().ResetGameState();
    ShopPictures::AddLevelPictures(Game(), 0, warmUp);
    ASSERT_TRUE(StepToTheEnd(warmUp));
    GameMode1& shop = StartLevel(ReadManifestLevels().at(0), 20);

    const auto expectOutlineHeld = [&warmUp](const GSActor& actor, const char* name) {
        ASSERT_NE(actor.GetOutline(), nullptr) << name;
        EXPECT_TRUE(warmUp.Holds(*actor.GetOutline())) << name;
    };
    int conveyors = 0;
    int ringStations = 0;
    for (const std::shared_ptr<Station>& station : shop.GetStations().GetStations()) {
        const char* name = station->GetName().c_str();
        ASSERT_NE(station->GetSprite()->GetTexture(), nullptr) << name;
        EXPECT_TRUE(warmUp.Holds(*station->GetSprite()->GetTexture())) << name;
        ASSERT_NE(station->GetShadow()->GetSprite()->GetTexture(), nullptr) << name;
        EXPECT_TRUE(warmUp.Holds(*station->GetShadow()->GetSprite()->GetTexture())) << name;
        expectOutlineHeld(*station, name);
        if (station->IsKindOf(&Conveyor::ClassId)) {
            const auto& conveyor = static_cast<const Conveyor*>(station.get());
            ++conveyors;
            EXPECT_TRUE(warmUp.Holds(*conveyor->GetBeltSprite()->GetTexture())) << name;
            for (const ConveyorStationSlot& slot : conveyor->GetAttachedStations()) {
                if (const std::shared_ptr<Station> ringStation = slot.station.lock()) {
                    ++ringStations;
                    expectOutlineHeld(*ringStation, ringStation->GetName().c_str());
                }
            }
        }
    }
    EXPECT_EQ(conveyors, 2);
    EXPECT_GE(ringStations, 2);
    const std::vector<std::shared_ptr<Employee>>& groomers = shop.GetEmployees().GetEmployees();
    ASSERT_FALSE(groomers.empty());
    for (const std::shared_ptr<Employee>& groomer : groomers) {
        EXPECT_TRUE(warmUp.Holds(*groomer->GetSprite()->GetTexture())) << groomer->GetName().c_str();
        expectOutlineHeld(*groomer, groomer->GetName().c_str());
    }
    const Bench& bench = *shop.GetBench();
    EXPECT_TRUE(warmUp.Holds(*bench.GetSprite()->GetTexture()));
    expectOutlineHeld(bench, "bench");
}

} // namespace
