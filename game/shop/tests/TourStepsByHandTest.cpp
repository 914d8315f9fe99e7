// The tours' steps taken by a person's hand on the game's own days, at the points a person
// clicked: the pointer moved to the point, pressed, and released a moment later, the next
// step's click half a second to a second after, with the host followed by a paced player up to
// the step. What the host asks for happens on the first try: the groomer he asks for is
// selected by the click on her and stays lit under the pointer, the click on the station he
// names next sends her there without a click on his panel between, and the pet he asks to be
// put on the belt is taken by the first click on it and moves him on wherever over the belt it
// is let go.
#include "CountingInstance.h"
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "PacedPlayer.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/effects/T3dEffect.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace TourStepsByHandTest {

constexpr int kTickMs = 20;
constexpr float kTickSeconds = 0.02f;
// The tour reaches each step well within this much play.
constexpr float kMostSecondsToStep = 120.0f;

// A step of a tour: the groomer the host asks for, where the person clicked her, the station
// he names next and where the person clicked it.
struct GroomerStep {
    const char* name;
    int dayIndex;
    const char* groomer;
    TPoint onGroomer;
    const char* station;
    TPoint onStation;
    // The host asks for the station with no arrow, which his panel would cover, and waits for
    // a click to go on: the first click on the station goes on, and his arrow then shows it.
    bool clickToGoOnFirst;
};

class TourStepsByHand : public GameLevelsFixture {
protected:
    GameMode1& StartDay(int dayIndex)
    {
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        // A new player on the first day carries pets by clicks.
        Record().UseClick = dayIndex == 0;
        return day;
    }

    void RunSeconds(GameMode1& day, float seconds)
    {
        for (float run = 0.0f; run < seconds; run += kTickSeconds) {
            data->now += kTickMs;
            day.Animate();
        }
    }

    // Follows the host at a person's pace until he waits for the object of that name; false
    // when he never does.
    bool FollowTheTourUntilWaitingFor(GameMode1& day, int dayIndex, const char* name)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        return FollowTheTourUntil(day, dayIndex, [&tutorial, &overlay, name] {
            return tutorial.IsWaitingForInteraction()
                && (!overlay.Get(name).expired() || !overlay.Get3D(name).expired());
        });
    }

    // Follows the host until he speaks with his arrow on the pet of that name and waits for a
    // click to go on.
    bool FollowTheTourUntilShowing(GameMode1& day, int dayIndex, const char* name)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        return FollowTheTourUntil(day, dayIndex, [&tutorial, name] {
            const std::shared_ptr<MouseObject3D> shown = tutorial.GetArrowTarget3D();
            return tutorial.IsWaitingForClick() && tutorial.IsArrowShown() && shown != nullptr
                && shown->GetName() == name;
        });
    }

    bool FollowTheTourUntil(GameMode1& day, int dayIndex, const std::function<bool()>& waitsAsked)
    {
        PacedPlayer player(day, 1);
        if (dayIndex == 0) {
            player.TakeTheTour();
        }
        for (float played = 0.0f; played < kMostSecondsToStep; played += kTickSeconds) {
            if (waitsAsked()) {
                return true;
            }
            player.AfterTick(kTickSeconds);
            RunSeconds(day, kTickSeconds);
        }
        return false;
    }

    // Day 6's first two groomers: the one worn out at a station, and one still in the line.
    struct WornOut {
        std::shared_ptr<Employee> tired;
        std::shared_ptr<Employee> other;
    };

    // With the day's tour stopped, the first groomer runs out of hearts at a free station; the
    // day plays on until the host's tip about her waits for a click on his first words.
    void OpenTheWornOutTip(GameMode1& day, WornOut& groomers)
    {
        RunSeconds(day, 2.0f);
        TutorialPlayer& tutorial = day.GetTutorial();
        tutorial.Stop();
        const std::vector<std::shared_ptr<Employee>>& staff = day.GetEmployees().GetEmployees();
        ASSERT_GE(staff.size(), 2u);
        groomers.tired = staff[0];
        groomers.other = staff[1];
        std::shared_ptr<Station> station;
        for (const std::shared_ptr<Station>& each : day.GetStations().GetStations()) {
            if (station == nullptr && each->NeedsEmployee() && each->GetEmployee() == nullptr) {
                station = each;
            }
        }
        ASSERT_NE(station, nullptr);
        station->SetEmployee(groomers.tired);
        groomers.tired->SetHealth(0.0f);
        for (float played = 0.0f; played < 1.0f && !tutorial.IsWaitingForClick(); played += kTickSeconds) {
            RunSeconds(day, kTickSeconds);
        }
        ASSERT_TRUE(tutorial.IsWaitingForClick()) << "the worn-out groomer's tip did not open";
        ASSERT_EQ(std::string(tutorial.GetSpeechText()->GetText().c_str()),
            GetLocalizedString("tut_tired_groomer").c_str());
    }

    // Plays the day until a pet waits at the place, then lets its hearts run out: it storms off
    // and the host's storm tip opens on it.
    void StormOff(GameMode1& day, const char* placeName, std::shared_ptr<Cat>& pet)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        const std::shared_ptr<Station> place = day.GetStations().FindStation(placeName);
        ASSERT_NE(place, nullptr);
        for (float played = 0.0f; played < kMostSecondsToStep && pet == nullptr; played += kTickSeconds) {
            tutorial.Stop();
            RunSeconds(day, kTickSeconds);
            for (const std::shared_ptr<Cat>& each : day.GetCats().GetPets()) {
                pet = pet == nullptr && each->GetPlace() == place ? each : pet;
            }
        }
        ASSERT_NE(pet, nullptr) << "no pet waited there";

        pet->SetHealth(0.0f);
        for (float played = 0.0f; played < 1.0f && !tutorial.IsWaiting(); played += kTickSeconds) {
            RunSeconds(day, kTickSeconds);
        }
        ASSERT_TRUE(pet->IsFleeing()) << "the pet did not storm off";
        ASSERT_TRUE(tutorial.IsWaiting()) << "the storm tip did not open";
        ASSERT_EQ(tutorial.GetSpecialTarget3D(), pet);
    }

    // How far the arrow stands from its place by the pet (its point 75 right of and 75 above
    // the pet's). The arrow follows the pet as the tutorial ticks, before the shop moves the pet
    // on: a walking pet has it a tick's walk behind.
    static float ArrowFromItsPlaceByThePet(const TutorialPlayer& tutorial, const Cat& pet)
    {
        const TVec2 kArrowFromPet(75.0f, -75.0f);
        const TVec2 fromPet = tutorial.GetArrow()->GetSpritePosition() - pet.GetDrawPositionXY();
        return std::hypot(fromPet.x - kArrowFromPet.x, fromPet.y - kArrowFromPet.y);
    }

    // Plays on until the host has slid in beside his speech panel and his words show.
    void WaitForTheHostsWords(GameMode1& day)
    {
        const TutorialPlayer& tutorial = day.GetTutorial();
        for (float played = 0.0f; played < 2.0f && tutorial.GetHost().IsSliding(); played += kTickSeconds) {
            RunSeconds(day, kTickSeconds);
        }
        ASSERT_FALSE(tutorial.GetHost().IsSliding()) << "the host never arrives";
    }

    // The share of the body's points that the host's speech panel, when it shows, leaves clear.
    static float ShareBesideThePanel(const TutorialPlayer& tutorial, const TRect& body)
    {
        int points = 0;
        int beside = 0;
        for (int y = body.top; y < body.bottom; y += 2) {
            for (int x = body.left; x < body.right; x += 2) {
                ++points;
                const bool underThePanel
                    = tutorial.GetDisplayMode() == 0 && PictureDrawnAt(*tutorial.GetPanel(), TPoint(x, y));
                beside += underThePanel ? 0 : 1;
            }
        }
        return float(beside) / float(points);
    }

    // A person's click: onto the point, a moment still, pressed, released a moment later.
    void ClickAt(GameMode1& day, const TPoint& point)
    {
        day.OnMouseMove(TPoint(point.x - 40, point.y + 40));
        RunSeconds(day, 0.1f);
        day.OnMouseMove(point);
        RunSeconds(day, 0.2f);
        day.OnMouseDown(point);
        RunSeconds(day, 0.1f);
        day.OnMouseUp(point);
    }
};

const GroomerStep kGroomerSteps[] = {
    {"the first day's groomer to the wash station", 0, "emp_1", TPoint(256, 160), "station_1_man",
        TPoint(345, 300), false},
    {"the second day's first groomer to the wash station", 1, "emp_1", TPoint(256, 162), "station_1_man",
        TPoint(340, 300), true},
    {"the second day's second groomer to the dryer", 1, "emp_2", TPoint(256, 162), "station_2_man",
        TPoint(420, 314), true},
};

TEST_F(TourStepsByHand, TheGroomerTheHostAsksForIsSelectedAndTheStationClickSendsHer)
{
    for (const GroomerStep& step : kGroomerSteps) {
        SCOPED_TRACE(step.name);
        GameMode1& day = StartDay(step.dayIndex);
        ASSERT_TRUE(FollowTheTourUntilWaitingFor(day, step.dayIndex, step.groomer));
        const std::shared_ptr<MouseObject> groomer = day.GetObjects().Get(step.groomer).lock();
        const std::shared_ptr<Station> station = day.GetStations().FindStation(step.station);
        ASSERT_NE(groomer, nullptr);
        ASSERT_NE(station, nullptr);

        RunSeconds(day, 0.7f);
        ClickAt(day, step.onGroomer);
        RunSeconds(day, 0.2f);
        EXPECT_EQ(day.GetHeldEmployee(), groomer) << "the groomer is not selected";
        EXPECT_TRUE(groomer->IsHovered()) << "the groomer under the pointer is not lit";

        RunSeconds(day, 0.8f);
        if (step.clickToGoOnFirst) {
            EXPECT_TRUE(day.GetTutorial().IsWaitingForClick()) << "the host does not wait for a click to go on";
            ClickAt(day, step.onStation);
            RunSeconds(day, 0.8f);
            EXPECT_EQ(station->GetEmployee(), nullptr) << "the click to go on sends the groomer";
        }
        ClickAt(day, step.onStation);
        RunSeconds(day, 0.5f);
        EXPECT_EQ(station->GetEmployee(), groomer) << "the groomer is not sent to the station";
        EXPECT_TRUE(day.GetTutorial().GetOverlayRegistry().Get(step.station).expired())
            << "the host still waits for the station";
    }
}

// Where the person let go of the first day's pet over the belt, away from the arrow's point;
// and whether she clicked the pet at once, as the host asked, while he still waited for a
// click to go on.
struct PetStep {
    const char* name;
    bool atOnce;
    TPoint dropAt;
};

const PetStep kPetSteps[] = {
    {"let go away from the arrow", false, TPoint(480, 310)},
    {"let go further along", false, TPoint(420, 280)},
    {"clicked at once under the host's words", true, TPoint(480, 310)},
};

TEST_F(TourStepsByHand, ThePetPutOnTheBeltAnywhereMovesTheTourOn)
{
    for (const PetStep& step : kPetSteps) {
        SCOPED_TRACE(step.name);
        const TPoint dropAt = step.dropAt;
        GameMode1& day = StartDay(0);
        ASSERT_TRUE(step.atOnce ? FollowTheTourUntilShowing(day, 0, "cat_0")
                                : FollowTheTourUntilWaitingFor(day, 0, "cat_0"));
        const std::shared_ptr<Cat> pet
            = std::static_pointer_cast<Cat>(day.GetObjects().Get3D("cat_0").lock());
        ASSERT_NE(pet, nullptr);

        // Picked up with a click, carried over the belt, let go with the next click.
        RunSeconds(day, 0.7f);
        const TVec2 at = pet->GetDrawPositionXY();
        const TRect body = pet->GetHitArea();
        ClickAt(
            day, TPoint(int(at.x) + (body.left + body.right) / 2, int(at.y) + (body.top + body.bottom) / 2));
        RunSeconds(day, 0.2f);
        ASSERT_EQ(day.GetCarriedPet(), pet);
        for (int step = 1; step <= 4; ++step) {
            day.OnMouseMove(TPoint(int(at.x) + (dropAt.x - int(at.x)) * step / 4,
                int(at.y) + (dropAt.y - int(at.y)) * step / 4));
            RunSeconds(day, 0.1f);
        }
        ClickAt(day, dropAt);
        RunSeconds(day, 1.0f);

        EXPECT_EQ(day.GetCarriedPet(), nullptr) << "the pet is still in the hand";
        EXPECT_NE(CastToConveyor(pet->GetPlace().get()), nullptr) << "the pet is not on the belt";
        EXPECT_TRUE(day.GetTutorial().GetOverlayRegistry().Get("conveyor").expired())
            << "the host still waits for the pet on the belt";
    }
}

// The pet the host asks for, picked up at once under his words or after them, is drawn in the
// hand over empty floor, whichever look the press gave it: the pick-up clip comes one press in
// four, and the other presses left the pet no clip, so no model, only its bubble and hearts.
TEST_F(TourStepsByHand, ThePetPickedUpFromTheCounterIsDrawnInTheHand)
{
    const TPoint overFloor(600, 500);
    int pressesWithoutPickUpClip = 0;
    for (const bool atOnce : {true, false}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            SCOPED_TRACE(std::string(atOnce ? "at once" : "after his words") + ", seed " + std::to_string(seed));
            GameMode1& day = StartDay(0);
            ASSERT_TRUE(atOnce ? FollowTheTourUntilShowing(day, 0, "cat_0")
                               : FollowTheTourUntilWaitingFor(day, 0, "cat_0"));
            const std::shared_ptr<Cat> pet
                = std::static_pointer_cast<Cat>(day.GetObjects().Get3D("cat_0").lock());
            ASSERT_NE(pet, nullptr);
            // The pet's clips play on a model that counts its draws.
            const auto model = std::make_shared<CountingInstance>();
            pet->PlayAnimationsOn(model);

            RunSeconds(day, 0.7f);
            const TVec2 at = pet->GetDrawPositionXY();
            const TRect body = pet->GetHitArea();
            SeedRandom(seed);
            ClickAt(
                day, TPoint(int(at.x) + (body.left + body.right) / 2, int(at.y) + (body.top + body.bottom) / 2));
            RunSeconds(day, 0.2f);
            ASSERT_EQ(day.GetCarriedPet(), pet);
            pressesWithoutPickUpClip += pet->GetCurrentAnimation() == "On_Mouse" ? 0 : 1;
            day.OnMouseMove(TPoint(400, 500));
            RunSeconds(day, 0.1f);
            day.OnMouseMove(overFloor);
            RunSeconds(day, 0.5f);

            const std::vector<Draw3DEntry>& drawList = day.GetDraw3D().GetEntries();
            EXPECT_TRUE(std::any_of(drawList.begin(), drawList.end(),
                [&pet](const Draw3DEntry& entry) { return entry.object3d.lock() == pet; }))
                << "the carried pet is not in the draw list";
            EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(float(overFloor.x), float(overFloor.y + 5)))
                << "the pet does not hang below the pointer";
            TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
            pet->Draw();
            EXPECT_EQ(model->draws, 1) << "the carried pet's model is not drawn";
        }
    }
    EXPECT_GT(pressesWithoutPickUpClip, 0) << "no press went without the pick-up clip";
}

// The worn-out groomer's tip opens in the tick before a person's click reaches the shop: the
// press was aimed at a groomer before the host's words showed (he slides in first, and they
// wait for him). Such a press neither moves him on (his words gone before they could be read)
// nor acts on the shop behind him; a click once his words have been up a moment does move him
// on.
struct ClickAsTheHostSpeaks {
    const char* name;
    // The click comes this long after his words show; before they show when negative.
    float secondsShown;
    bool movesOn;
};

const ClickAsTheHostSpeaks kClicksAsTheHostSpeaks[] = {
    {"as he slides in, his words not up yet", -1.0f, false},
    {"in the tick his words showed", 0.0f, false},
    {"a tenth of a second later", 0.1f, false},
    {"as a hand already on its way lands", 0.12f, false},
    {"once they have been up a moment", 0.3f, true},
};

TEST_F(TourStepsByHand, AClickAimedAtTheShopAsTheHostShowsNeitherMovesHimOnNorActsOnTheShop)
{
    for (const ClickAsTheHostSpeaks& c : kClicksAsTheHostSpeaks) {
        SCOPED_TRACE(c.name);
        GameMode1& day = StartDay(5);
        WornOut groomers;
        ASSERT_NO_FATAL_FAILURE(OpenTheWornOutTip(day, groomers));
        TutorialPlayer& tutorial = day.GetTutorial();
        const std::shared_ptr<Employee> other = groomers.other;
        const std::string firstWords = tutorial.GetSpeechText()->GetText().c_str();

        if (c.secondsShown >= 0.0f) {
            ASSERT_NO_FATAL_FAILURE(WaitForTheHostsWords(day));
            RunSeconds(day, c.secondsShown);
        } else {
            ASSERT_TRUE(tutorial.GetHost().IsSliding()) << "the host stood beside his words from the start";
        }
        const TPoint onOther(int(other->GetSpriteX()), int(other->GetSpriteY()) - 40);
        day.OnMouseMove(onOther);
        day.OnMouseDown(onOther);
        day.OnMouseUp(onOther);

        const bool movedOn = !tutorial.IsWaitingForClick() || firstWords != tutorial.GetSpeechText()->GetText().c_str();
        EXPECT_EQ(movedOn, c.movesOn);
        if (!c.movesOn) {
            EXPECT_EQ(tutorial.GetDisplayMode(), 0) << "his speech is gone";
            EXPECT_EQ(day.GetHeldEmployee(), nullptr) << "the press selected a groomer behind him";
            EXPECT_EQ(day.GetCarriedPet(), nullptr) << "the press took a pet behind him";
        }
    }
}

// Another groomer may ask for coffee as well when one is worn out at her station, so the
// host's arrow shows which one he speaks of from his first words. A click on her there is what
// he asks for next and selects her at once; a click elsewhere moves him on with his arrow still
// on her.
struct ClickOnTheWornOutTip {
    const char* name;
    bool onHer;
};

const ClickOnTheWornOutTip kClicksOnTheWornOutTip[] = {
    {"a click on his panel", false},
    {"a click on her", true},
};

TEST_F(TourStepsByHand, TheWornOutTipPointsAtTheTiredGroomerFromItsFirstWords)
{
    // Low enough for the coffee bubble, above nothing that sends her anywhere.
    constexpr float kLowHearts = 1.0f;
    const TPoint onPanel(300, 420);
    for (const ClickOnTheWornOutTip& c : kClicksOnTheWornOutTip) {
        SCOPED_TRACE(c.name);
        GameMode1& day = StartDay(5);
        day.GetEmployees().GetEmployees().at(1)->SetHealth(kLowHearts);
        WornOut groomers;
        ASSERT_NO_FATAL_FAILURE(OpenTheWornOutTip(day, groomers));
        TutorialPlayer& tutorial = day.GetTutorial();
        EXPECT_TRUE(tutorial.IsArrowShown()) << "his first words show no arrow";
        EXPECT_EQ(tutorial.GetArrowTarget(), groomers.tired) << "his arrow is not on the worn-out groomer";

        ASSERT_NO_FATAL_FAILURE(WaitForTheHostsWords(day));
        RunSeconds(day, 0.5f);
        const TPoint onHer(int(groomers.tired->GetSpriteX()), int(groomers.tired->GetSpriteY()) - 40);
        ClickAt(day, c.onHer ? onHer : onPanel);
        RunSeconds(day, 0.2f);
        if (c.onHer) {
            EXPECT_EQ(day.GetHeldEmployee(), groomers.tired) << "the click on her does not select her";
            EXPECT_FALSE(tutorial.IsRunning()) << "the host still waits";
        } else {
            EXPECT_EQ(std::string(tutorial.GetSpeechText()->GetText().c_str()),
                GetLocalizedString("tut_tired_groomer_tip").c_str());
            EXPECT_TRUE(tutorial.IsArrowShown());
            EXPECT_EQ(tutorial.GetArrowTarget(), groomers.tired) << "his next arrow is not on her";
        }
    }
}

// The first pet out of hearts storms off for the door, wherever it waited, and the host tells
// of it step by step, holding the day. A person clicks on through his words and clicks the pet
// when he asks for it. At each step his arrow, when it shows, is on the storming pet where a
// person sees it: not on a pet his speech panel hides, which leaves the arrow on the panel's
// edge with nothing under it. Some step shows the pet with the arrow.
struct StormingPet {
    const char* name;
    int dayIndex;
    // Where the pet waits when its hearts run out.
    const char* place;
};

const StormingPet kStormingPets[] = {
    {"day 14, a pet left on the drop-off counter", 13, "counter"},
    {"day 22, a pet left on the drop-off counter", 21, "counter"},
};

TEST_F(TourStepsByHand, AtEachStepOfTheStormTipTheArrowIsOnTheStormingPetInView)
{
    // Most of the pet's body lies clear of the speech panel where it shows.
    constexpr float kLeastShareBesideThePanel = 0.5f;
    constexpr float kOneTicksWalk = 3.0f;
    for (const StormingPet& c : kStormingPets) {
        SCOPED_TRACE(c.name);
        GameMode1& day = StartDay(c.dayIndex);
        TutorialPlayer& tutorial = day.GetTutorial();
        std::shared_ptr<Cat> pet;
        ASSERT_NO_FATAL_FAILURE(StormOff(day, c.place, pet));

        int steps = 0;
        int stepsShowingThePet = 0;
        while (tutorial.IsRunning() && steps < 10) {
            ++steps;
            const std::string words = tutorial.GetDisplayMode() == 0 ? tutorial.GetSpeechText()->GetText().c_str() : "";
            SCOPED_TRACE("step " + std::to_string(steps) + " \"" + words + "\"");
            const TRect body = PetBodyOnScreen(*pet);
            if (tutorial.IsArrowShown()) {
                EXPECT_EQ(tutorial.GetArrowTarget3D(), pet) << "the arrow is not on the storming pet";
                EXPECT_LE(ArrowFromItsPlaceByThePet(tutorial, *pet), kOneTicksWalk) << "the arrow stands off the pet";
                EXPECT_GE(ShareBesideThePanel(tutorial, body), kLeastShareBesideThePanel)
                    << "the arrow is on the pet under the host's panel";
                stepsShowingThePet += tutorial.GetArrowTarget3D() == pet ? 1 : 0;
            }
            RunSeconds(day, 0.7f);
            // The pet walks off while the host waits for it: a person aims where it is now.
            const bool asksForThePet = tutorial.IsWaitingForInteraction();
            const TRect now = PetBodyOnScreen(*pet);
            ClickAt(day, asksForThePet ? TPoint((now.left + now.right) / 2, (now.top + now.bottom) / 2)
                                       : TPoint(300, 420));
            RunSeconds(day, 0.2f);
        }
        EXPECT_FALSE(tutorial.IsRunning()) << "the host still speaks";
        EXPECT_GE(stepsShowingThePet, 1) << "no step showed the pet";
    }
}

// Once a person has clicked on through the storm tip's words, the host waits for the pet with
// his arrow alone, and the day goes on meanwhile: the pet is seen to walk off under his arrow,
// the shop running, rather than the shop to stand still as if it hung. Left unclicked, the pet
// walks out of the shop and the tip ends with it.
TEST_F(TourStepsByHand, TheStormTipsLastWaitLetsThePetWalkOffUnderTheArrow)
{
    // The pet sets off for the door at once: in a second it has gone this far.
    constexpr float kLeastWalk = 10.0f;
    constexpr float kOneTicksWalk = 3.0f;
    constexpr float kMostSecondsToLeave = 60.0f;
    const StormingPet& c = kStormingPets[0];
    GameMode1& day = StartDay(c.dayIndex);
    TutorialPlayer& tutorial = day.GetTutorial();
    std::shared_ptr<Cat> pet;
    ASSERT_NO_FATAL_FAILURE(StormOff(day, c.place, pet));
    for (float played = 0.0f; played < 10.0f && !tutorial.IsWaitingForInteraction(); played += 1.0f) {
        RunSeconds(day, 1.0f);
        ClickAt(day, TPoint(300, 420));
    }
    ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << "the host does not wait for the pet";

    const TVec2 from = pet->GetDrawPositionXY();
    RunSeconds(day, 1.0f);
    const TVec2 to = pet->GetDrawPositionXY();
    EXPECT_FALSE(tutorial.IsGameFrozen()) << "the shop stands still";
    EXPECT_GE(std::hypot(to.x - from.x, to.y - from.y), kLeastWalk) << "the pet stands still";
    ASSERT_TRUE(tutorial.IsArrowShown());
    EXPECT_EQ(tutorial.GetArrowTarget3D(), pet) << "the arrow is not on the pet";
    EXPECT_LE(ArrowFromItsPlaceByThePet(tutorial, *pet), kOneTicksWalk) << "the arrow stands off the pet";

    for (float played = 0.0f; played < kMostSecondsToLeave && tutorial.IsRunning(); played += kTickSeconds) {
        RunSeconds(day, kTickSeconds);
    }
    EXPECT_FALSE(tutorial.IsRunning()) << "the host still waits for a pet that has gone";
    EXPECT_TRUE(day.GetObjects().FindName3D(pet.get()).IsEmpty()) << "the pet is still in the shop";
}

} // namespace TourStepsByHandTest
