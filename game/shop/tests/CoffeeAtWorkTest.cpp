// A tired groomer at work at one of the belt's stations takes a cup of coffee wherever her
// figure shows: on day 14, with the coffee bought, the pot carried from its table and let go
// over any point of a working groomer's picture that nothing drawn after her hides pours her
// a cup, whichever station she works at and whatever stands behind her.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "PetWithWants.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace CoffeeAtWorkTest {

constexpr int kTickMs = 20;
// Day 14: wash, shampoo and clipping each need a groomer.
constexpr int kDayFourteen = 13;
constexpr int kCoffeeUpgrade = 3;
// Long enough for a groomer sent to a station to stand at work there.
constexpr int kWalkTicks = 400;
constexpr float kTired = 3.0f;
// How far from her picture's point her figure is looked for, and the distance between drops.
constexpr int kReach = 60;
constexpr int kStep = 5;
// A point on the bare floor outside the shop, where the pointer comes from.
const TPoint kAway(780, 580);
// Long enough for a pet put on the belt to ride it round, and how often its ride is looked at.
constexpr int kRideTicks = 3000;
constexpr int kRideLookTicks = 5;
constexpr int kRiderStep = 3;
// The registry's hit test: a pet's click area, every layer of its picture.
constexpr int kPetAlpha = 1;
constexpr int kAllLayers = -1;

class CoffeeAtWork : public GameLevelsFixture {
protected:
    GameMode1& OpenDay()
    {
        Record().ShowTutorials = false;
        Record().UseClick = false;
        Game().SetUpgradeBought(kCoffeeUpgrade);
        SeedRandom(unsigned(kDayFourteen) + 1);
        return ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayFourteen)], kTickMs);
    }

    // A groomer at work at the station, her day kept from wearing her out.
    std::shared_ptr<Employee> PutGroomerToWork(GameMode1& day, const std::string& station)
    {
        const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
        day.GetStations().FindStation(station.c_str())->SetEmployee(groomer);
        Tick(kWalkTicks, kTickMs);
        return groomer;
    }

    // One frame of the day with a pet the level's pet list does not hold.
    void TickWith(GameMode1& day, Cat& pet)
    {
        data->now += kTickMs;
        day.Animate();
        pet.Update(0.0f);
    }

    // The pot, filled, dragged from its table and let go at the point; the name of what took
    // the drop.
    static std::string CarryThePotTo(GameMode1& day, const TPoint& point)
    {
        const std::shared_ptr<Coffee> coffee = day.GetCoffee();
        for (std::uint32_t cup = 0; cup < Coffee::kLargePot && coffee->GetCups() < Coffee::FullPotCups(); ++cup) {
            coffee->Update(Coffee::kRefillSeconds);
        }
        const TPoint pot(int(coffee->GetPotHome().x), int(coffee->GetPotHome().y));
        day.OnMouseMove(kAway);
        day.OnMouseMove(pot);
        day.OnMouseDown(pot);
        day.OnMouseMove(point);
        const std::string taker = TakerAt(day, point);
        day.OnMouseUp(point);
        return taker;
    }

    // The name of what the pointer at the point goes to, with what the hand holds now.
    static std::string TakerAt(GameMode1& day, const TPoint& point)
    {
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        day.GetObjects().PeekHover(point, ScreenSpec(), top, top3D);
        return top != nullptr ? top->GetName().c_str() : top3D != nullptr ? "a pet" : "nothing";
    }

    // A plain click at the point, the pointer come from the floor; the name of what it went to.
    static std::string ClickAt(GameMode1& day, const TPoint& point)
    {
        day.OnMouseMove(kAway);
        day.OnMouseMove(point);
        const std::string taker = TakerAt(day, point);
        day.OnMouseDown(point);
        day.OnMouseUp(point);
        return taker;
    }
};

} // namespace CoffeeAtWorkTest

using CoffeeAtWorkTest::CoffeeAtWork;

TEST_F(CoffeeAtWork, ThePotLetGoWhereAWorkingGroomerShowsPoursHerACup)
{
    using namespace CoffeeAtWorkTest;
    GameMode1& first = OpenDay();
    std::vector<std::string> stations;
    for (const std::shared_ptr<Station>& station : first.GetStations().GetStations()) {
        if (station->NeedsEmployee() && station->GetName() != "station_empty") {
            stations.push_back(station->GetName().c_str());
        }
    }
    ASSERT_FALSE(stations.empty());
    for (const std::string& name : stations) {
        GameMode1& day = OpenDay();
        ASSERT_NE(day.GetCoffee(), nullptr);
        const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
        const std::shared_ptr<Station> station = day.GetStations().FindStation(name.c_str());
        station->SetEmployee(groomer);
        Tick(kWalkTicks, kTickMs);
        int refused = 0;
        std::string misses;
        const int shown = ForEachPointWhereGroomerShows(day, groomer, kReach, kStep, [&](const TPoint& at) {
            groomer->SetHealth(kTired);
            const std::string taker = CarryThePotTo(day, at);
            if (!(groomer->GetHealth() > kTired) && ++refused <= 6) {
                misses += " " + PointText(at) + " (" + taker + ")";
            }
        });
        EXPECT_GT(shown, 30) << name;
        EXPECT_EQ(refused, 0) << refused << " of " << shown << " drops on the groomer at " << name
                              << " poured nothing:" << misses;
    }
}

// A pet riding the belt passes behind the groomers at work, under the pointer on her figure
// too. Over its ride, wherever her figure shows (nothing drawn after her) and the pet's click
// area reaches: where she is drawn in front of the pet the pot let go there pours her a cup and
// a plain click selects her, the pet riding on; where the pet is drawn in front of her, the pet
// keeps the point and the pot goes home.
TEST_F(CoffeeAtWork, ThePotLetGoOnAGroomerInFrontOfARidingPetPoursHerACup)
{
    using namespace CoffeeAtWorkTest;
    std::vector<std::string> stations;
    for (const std::shared_ptr<Station>& station : OpenDay().GetStations().GetStations()) {
        if (station->NeedsEmployee() && station->GetName() != "station_empty") {
            stations.push_back(station->GetName().c_str());
        }
    }
    int groomerInFront = 0;
    for (const std::string& name : stations) {
        GameMode1& day = OpenDay();
        const std::shared_ptr<Employee> groomer = PutGroomerToWork(day, name);
        const std::shared_ptr<Conveyor> belt = CastToConveyor(day.GetStations().FindStation("conveyor").get());
        ASSERT_NE(belt, nullptr);
        // No station of the day does the finishing, so the pet rides on past them all.
        const std::shared_ptr<Cat> rider = PetWithWants({kServiceFinishing});
        day.Add3DObject("cat", rider);
        belt->PutPetOnTray(rider, belt->GetPathPoints().front().position);
        int wrong = 0;
        std::string misses;
        for (int tick = 0; tick < kRideTicks && rider->GetState() == Cat::kStateOnConveyor; ++tick) {
            TickWith(day, *rider);
            groomer->SetHealth(groomer->GetMaxHealth());
            if (tick % kRideLookTicks != 0) {
                continue;
            }
            const TRect body = PetBodyOnScreen(*rider);
            for (int y = body.top; y < body.bottom; y += kRiderStep) {
                for (int x = body.left; x < body.right; x += kRiderStep) {
                    const TPoint at(x, y);
                    if (!PictureDrawnAt(*groomer, at) || DrawnOverAt(day, groomer, at)) {
                        continue;
                    }
                    if (!rider->HitTest(at, ScreenSpec(), kPetAlpha, kAllLayers)) {
                        continue;
                    }
                    const bool inFront = Draw3DManager::EntryLess(
                        Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(rider)),
                        Draw3DEntry::Of(std::static_pointer_cast<GSActor>(groomer)));
                    groomerInFront += inFront ? 1 : 0;
                    groomer->SetHealth(kTired);
                    const std::string taker = CarryThePotTo(day, at);
                    if ((groomer->GetHealth() > kTired) != inFront && ++wrong <= 6) {
                        misses += " " + PointText(at) + (inFront ? " (she is in front; " : " (the pet is in front; ")
                            + taker + " took the pot)";
                    }
                    groomer->SetHealth(groomer->GetMaxHealth());
                    const std::string clicked = inFront ? ClickAt(day, at) : TakerAt(day, at);
                    const bool selected = day.GetHeldEmployee() == groomer && rider->GetState() == Cat::kStateOnConveyor;
                    if ((inFront ? !selected : clicked != "a pet") && ++wrong <= 6) {
                        misses += " " + PointText(at) + (inFront ? " (she is in front; " : " (the pet is in front; ")
                            + clicked + " took the click)";
                    }
                    if (day.GetHeldEmployee() == groomer) {
                        groomer->HandleMessage("Set_Lower_Hand");
                        day.SetSelectedEmployee(std::weak_ptr<Employee>());
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << name << ":" << misses;
    }
    EXPECT_GT(groomerInFront, 0) << "no riding pet passed behind a working groomer";
}

// The host's coffee tip points at the table and holds the day for a click to go on; a person
// drags the pot then, as his words say, and the tip keeps the press and the release from the
// shop. Let go anywhere, the pot goes back to its table: it hung where the pointer left it for
// the rest of the day.
TEST_F(CoffeeAtWork, ThePotDraggedWhileTheHostHoldsTheDayGoesBackToItsTable)
{
    using namespace CoffeeAtWorkTest;
    const TPoint letGoAt[] = {TPoint(207, 185), TPoint(400, 300), kAway};
    for (const TPoint& point : letGoAt) {
        GameMode1& day = OpenDay();
        Record().ShowTutorials = true;
        TutorialPlayer& tutorial = day.GetTutorial();
        tutorial.Load("tutorials/coffee_tut.tut");
        Tick(2, kTickMs);
        ASSERT_TRUE(tutorial.IsRunning());
        CarryThePotTo(day, point);
        Tick(2, kTickMs);
        EXPECT_FALSE(day.GetCoffee()->IsPotDragged()) << "let go at " << PointText(point);
    }
}
