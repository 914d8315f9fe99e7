// A pet the player holds in click mode when the host comes up with a tip stays in the hand
// while he speaks, following the pointer, and his speech's click leaves it there; the click he
// asks for lets it go where a click there puts a pet, and the day goes on. (The tip put the pet
// down on the dance floor as it opened: the pet jumped out of the hand to where the player never
// took it.)
#include "GameLevelsFixture.h"
#include "ShopPointer.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace ShopTest;
using namespace Velt;

namespace CarriedThroughTipTest {

class CarriedThroughTip : public GameLevelsFixture {
protected:
    static constexpr int kTickMs = 20;
    // Day 22 by its 0-based manifest index: a dance floor, dogs among the customers.
    static constexpr int kDay = 21;
    // Six seconds in: the first owners have left their pets at the counter.
    static constexpr int kTicksIn = 300;
    // Long enough for a groomer sent to a station to stand at work there.
    static constexpr int kWalkTicks = 400;
    // Long enough for a click-mode pick-up's hold to run out, and for the host's click wait
    // to take a click.
    static constexpr int kSettleTicks = 20;
    static constexpr int kExhaustedGroomersMetric = 33;
    // The other first-time tips this day could bring up on its own: a pet at the wall, a mad
    // pet, the skunk, the dogs.
    static constexpr int kOtherTipMetrics[] = {0, 31, 34, 35};
    // A point of the shop the pointer is moved to with the pet in hand; a carried pet hangs
    // a little below the pointer.
    static constexpr int kPointedX = 420;
    static constexpr int kPointedY = 330;
    static constexpr int kHangsBelow = 5;

    GameMode1& OpenDay()
    {
        Record().ShowTutorials = true;
        Record().UseClick = true;
        Game().SetMetric(kExhaustedGroomersMetric, 0);
        for (const int metric : kOtherTipMetrics) {
            Game().SetMetric(metric, 1);
        }
        SeedRandom(unsigned(kDay) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDay)], kTickMs);
        Tick(kTicksIn, kTickMs);
        return day;
    }

    static std::shared_ptr<Cat> PetOnCounter(GameMode1& day)
    {
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter) {
                return pet;
            }
        }
        return nullptr;
    }

    static void ExpectInHand(GameMode1& day, const std::shared_ptr<Cat>& pet, const char* when)
    {
        EXPECT_EQ(day.GetCarriedPet(), pet) << when;
        EXPECT_TRUE(pet->IsCarried()) << when;
        EXPECT_EQ(day.GetHeldName(), pet->GetName()) << when;
        EXPECT_TRUE(day.GetObjects().FindName3D(pet.get()).IsEmpty()) << when << ": out of the registry";
        EXPECT_EQ(pet->GetState(), Cat::kStateLoose) << when;
        EXPECT_EQ(pet->GetPlace(), nullptr) << when;
    }
};

} // namespace CarriedThroughTipTest

using CarriedThroughTipTest::CarriedThroughTip;

TEST_F(CarriedThroughTip, APetInHandWhenTheWornOutTipOpensStaysInHandThroughTheTipsClick)
{
    GameMode1& day = OpenDay();
    const std::shared_ptr<Station> station = day.GetStations().FindStation("station_1_man");
    ASSERT_NE(station, nullptr);
    const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
    station->SetEmployee(groomer);
    Tick(kWalkTicks, kTickMs);
    ASSERT_EQ(groomer->GetStation(), station);
    const std::shared_ptr<Cat> pet = PetOnCounter(day);
    ASSERT_NE(pet, nullptr);
    ShopPointer hand(day);
    ASSERT_TRUE(hand.Click(*pet));
    Tick(kSettleTicks, kTickMs);
    ExpectInHand(day, pet, "taken by a click");

    groomer->SetHealth(0.0f);
    Tick(1, kTickMs);
    TutorialPlayer& tutorial = day.GetTutorial();
    ASSERT_TRUE(tutorial.IsRunning()) << "the worn-out groomer's tip opens";
    ASSERT_EQ(groomer->GetStation(), nullptr) << "she leaves her station";
    ExpectInHand(day, pet, "as the tip opens");
    day.OnMouseMove(TPoint(kPointedX, kPointedY));
    const TVec2 drawn = pet->GetDrawPositionXY();
    EXPECT_EQ(std::lround(drawn.x), kPointedX) << "the pet follows the pointer";
    EXPECT_EQ(std::lround(drawn.y), kPointedY + kHangsBelow);

    // The host slides in, his words show, and a person reads them.
    for (int tick = 0; tick < 200 && !tutorial.IsClickWaitAnswerable(); ++tick) {
        Tick(1, kTickMs);
    }
    ASSERT_TRUE(tutorial.IsClickWaitAnswerable());
    hand.ClickNowhere();
    Tick(1, kTickMs);
    ASSERT_FALSE(tutorial.IsWaitingForClick()) << "the click moves the host on";
    ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << "he asks for a click on the groomer";
    ExpectInHand(day, pet, "after the speech's click");

    // A click in click mode with a pet in hand puts it down where the click is: on a groomer,
    // which takes no pet, that is the belt the pet rides to its services.
    ASSERT_TRUE(hand.ClickInOverlay(*groomer));
    EXPECT_EQ(day.GetCarriedPet(), nullptr) << "the click the host asked for lets the pet go";
    EXPECT_FALSE(pet->IsCarried());
    EXPECT_TRUE(day.GetHeldName().IsEmpty());
    EXPECT_EQ(day.GetObjects().FindName3D(pet.get()), pet->GetName());
    EXPECT_EQ(pet->GetState(), Cat::kStateOnConveyor);
    EXPECT_EQ(pet->GetPlace(), day.GetStations().FindStation("conveyor"));

    Tick(kSettleTicks, kTickMs);
    EXPECT_FALSE(tutorial.IsRunning()) << "the tip is over";
    EXPECT_FALSE(tutorial.IsGameFrozen());
    const float clock = day.GetLevelTime();
    Tick(kSettleTicks, kTickMs);
    EXPECT_GT(day.GetLevelTime(), clock) << "the day goes on";
}

// A pet leaps onto the wall over the shampoo station while the player carries another in click
// mode, and the host stops the day until the wall pet is pressed. The hand is full, so every
// pet ranks behind the stations in the shop's hover: a press on the wall pet, where it is drawn,
// gave the station under it the press and the host waited on, and a press anywhere else was
// his alone. Either press lets the carried pet go; on the wall pet it takes that pet as well
// and moves the host on, elsewhere the next press on the wall pet does.
TEST_F(CarriedThroughTip, APressWhileTheWallTipWaitsWithAPetInHandGetsTheDayGoing)
{
    // The wall spot over the shampoo station, whose picture lies under the clinging pet.
    constexpr int kSpotOverStation = 15;
    constexpr int kWallThrowsMetric = 0;
    for (const bool firstPressElsewhere : {false, true}) {
        const char* const what = firstPressElsewhere ? "a press elsewhere first" : "a press on the wall pet";
        GameMode1& day = OpenDay();
        const std::shared_ptr<Cat> carried = PetOnCounter(day);
        ASSERT_NE(carried, nullptr) << what;
        ShopPointer hand(day);
        ASSERT_TRUE(hand.Click(*carried)) << what;
        Tick(kSettleTicks, kTickMs);
        ExpectInHand(day, carried, what);
        std::shared_ptr<Cat> leaper;
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet != carried && pet->GetState() == Cat::kStateOnCounter) {
                leaper = pet;
            }
        }
        ASSERT_NE(leaper, nullptr) << what;

        Game().SetMetric(kWallThrowsMetric, 0);
        leaper->ThrowToWall(kSpotOverStation, 0.0f);
        TutorialPlayer& tutorial = day.GetTutorial();
        for (int tick = 0; tick < kSettleTicks && !tutorial.IsWaitingForInteraction(); ++tick) {
            Tick(1, kTickMs);
        }
        ASSERT_EQ(leaper->GetState(), Cat::kStateOnWall) << what;
        ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << what << ": the host waits for the wall pet";
        ASSERT_TRUE(tutorial.IsGameFrozen()) << what;

        // Where the person sees the wall pet and the host's overlay finds it, but the shop,
        // with the hand full, puts a station first.
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        const TVec2 drawn = leaper->GetDrawPositionXY();
        const TPoint onPet(int(std::lround(drawn.x)), int(std::lround(drawn.y)));
        overlay.UpdateHover(onPet, TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0), false);
        ASSERT_EQ(overlay.GetHovered3D(), leaper) << what;

        if (firstPressElsewhere) {
            hand.ClickNowhere();
            tutorial.Update(0.02f);
            EXPECT_EQ(day.GetCarriedPet(), nullptr) << what << ": the carried pet is let go";
            EXPECT_FALSE(carried->IsCarried()) << what;
            EXPECT_TRUE(day.GetHeldName().IsEmpty()) << what;
            EXPECT_EQ(day.GetObjects().FindName3D(carried.get()), carried->GetName()) << what;
            EXPECT_TRUE(tutorial.IsWaitingForInteraction()) << what << ": the host still waits for the wall pet";
        }
        day.OnMouseMove(onPet);
        day.OnMouseDown(onPet);
        EXPECT_EQ(day.GetCarriedPet(), leaper) << what << ": the press takes the wall pet";
        EXPECT_FALSE(carried->IsCarried()) << what;
        EXPECT_EQ(day.GetObjects().FindName3D(carried.get()), carried->GetName()) << what;
        EXPECT_NE(carried->GetState(), Cat::kStateOnDanceFloor) << what;
        for (int tick = 0; tick < kSettleTicks * 2 && leaper->GetState() == Cat::kStateOnWall; ++tick) {
            Tick(1, kTickMs);
            day.OnMouseMove(onPet);
        }
        day.OnMouseUp(onPet);
        Tick(kSettleTicks, kTickMs);
        EXPECT_NE(leaper->GetState(), Cat::kStateOnWall) << what << ": the wall pet came loose";
        EXPECT_FALSE(tutorial.IsRunning()) << what << ": the tip is over";
        EXPECT_FALSE(tutorial.IsGameFrozen()) << what;
        const float clock = day.GetLevelTime();
        Tick(kSettleTicks, kTickMs);
        EXPECT_GT(day.GetLevelTime(), clock) << what << ": the day goes on";
    }
}
