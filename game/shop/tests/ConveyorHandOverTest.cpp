// Pets changing hands on a conveyor: stations taking pets off passing trays and giving the
// groomed ones back, finished pets queued at the roundabout and fed onto its trays, cats
// flung off a fast belt, the metric of pets riding at once, and one pet's whole ride.
#include "ConveyorFixture.h"
#include "CountingInstance.h"

#include "game/shop/conveyor/ConveyorFling.h"
#include "game/shop/conveyor/ConveyorSpeed.h"
#include "game/shop/conveyor/HandOverSounds.h"
#include "core/graphics/effects/T3dEffect.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/TileRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// Neither station needs an employee. "drying" stands beside "robot" in the tests, so that a want
// for 2 can be told from a want for 1. "idle", with job 8, shows that a pet with no wants is not
// taken by a station that has no use for it.
const char* const kHandOverDefinitions
    = "New_DataObject idle string handle idle bool Need_Emp false int StationJob 8 end_object\n"
      "New_DataObject drying string handle drying bool Need_Emp false int StationJob 2 end_object\n";

// Time moves only when a test calls Run, Tick or TickStations, so between two checks the belts,
// stations and pets stand still.
class ConveyorHandOverTest : public ShopTest::ConveyorFixture {
protected:
    // "fast" differs by Use_Speed_Button: the fling tests click its faster button, which they need
    // to bring the speed factor to 8.
    ConveyorHandOverTest()
        : ConveyorFixture(kHandOverDefinitions
            + ShopTest::ConveyorDefinition(
                "fast", "conveyor", ShopTest::BeltPoints(), "bool Use_Speed_Button true"))
    {}

    // The belt and the stations, ticked as the level ticks them: the belt first.
    void Run(Conveyor& belt, const std::vector<std::shared_ptr<Station>>& stations, int ticks)
    {
        // With the belt first, a pet handed over in this tick has its job advanced by the station
        // in the same tick. The list may be empty, which moves the belt alone and leaves the
        // stations' clocks standing.
        for (int i = 0; i < ticks; ++i) {
            belt.Update(kTick);
            for (const std::shared_ptr<Station>& station : stations) {
                station->Update(kTick);
            }
        }
    }

    // The pet rides the tray that reaches point 2 after one second (tray 1), placed once the
    // trays stand at their points.
    static void RideTowardPointTwo(Conveyor& belt, const std::shared_ptr<Cat>& pet)
    {
        // PutPetOnTray picks a tray by position, so BeltPoint(1) means tray 1 only after this tick
        // has set the trays down. It also means that a following Run of 50 ticks, one second, ends
        // just as tray 1 has arrived at point 2.
        Tick(belt, 1);
        belt.PutPetOnTray(pet, BeltPoint(1));
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on to its own checks.
        ASSERT_EQ(TrayOf(belt, pet), 1);
    }
};

TEST_F(ConveyorHandOverTest, AStationTakesAPetOnlyForItsCurrentWantAndOnlyWhenReady)
{
    // Wants count in order: "robot" serves want 1, so it takes {1} but leaves {0, 1}, where 0 is
    // still the current want. The other rows change one condition at a time: a runner, a station
    // already holding a pet, a manned station with and without its employee, and pets that want
    // nothing.
    const struct {
        const char* station;
        bool staffed;
        std::vector<int> wants;
        bool runner;
        bool occupied;
        bool taken;
    } cases[] = {
        {"robot", false, {1}, false, false, true},
        {"robot", false, {0, 1}, false, false, false},
        {"robot", false, {2}, false, false, false},
        {"robot", false, {1}, true, false, false},
        {"robot", false, {1}, false, true, false},
        {"manned", false, {1}, false, false, false},
        {"manned", true, {1}, false, false, true},
        {"idle", false, {}, false, false, false},
        {"robot", false, {}, false, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.station) + (c.staffed ? " staffed" : "")
            + (c.runner ? " runner" : "") + (c.occupied ? " occupied" : "") + " wants "
            + std::to_string(c.wants.size());
        const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
        const std::shared_ptr<Station> station
            = c.staffed ? Staffed(c.station, "plain") : MakeStation(c.station);
        belt->AttachStation(station, 2);
        const std::shared_ptr<Cat> other = Pet({1});
        // The station is filled before the belt moves, so the passing pet wants the right service
        // and is refused only because the place is taken.
        if (c.occupied) {
            station->TakePet(other);
        }
        // The wants go on one by one in the table's order, since the first that is not yet done is
        // the one a station looks at.
        std::shared_ptr<Cat> pet = Pet({});
        for (int want : c.wants) {
            pet->AddWant(want);
        }
        pet->HandleMessage("Reset_Look");
        if (c.runner) {
            pet->MakeRunner();
        }
        RideTowardPointTwo(*belt, pet);
        // One second brings tray 1 to point 2. A pet that is refused has met the station by then
        // and must still sit on tray 1.
        Run(*belt, {station}, 50);
        if (c.taken) {
            EXPECT_EQ(pet->GetState(), Cat::kStateInStation) << what;
            EXPECT_EQ(station->GetPet(), pet) << what;
            EXPECT_EQ(PlaceName(*pet), station->GetName().c_str()) << what;
            EXPECT_EQ(TrayOf(*belt, pet), -1) << what;
            EXPECT_TRUE(station->IsWorking()) << what;
        } else {
            EXPECT_EQ(pet->GetState(), Cat::kStateOnConveyor) << what;
            EXPECT_EQ(TrayOf(*belt, pet), 1) << what;
            // A refusal must leave the station as it was: the first pet stays in an occupied one,
            // and an empty one stays empty.
            EXPECT_EQ(station->GetPet(), c.occupied ? other : nullptr) << what;
        }
    }
}

TEST_F(ConveyorHandOverTest, AStationGivesThePetBackToAnEmptyTrayOnlyOnceItsJobIsOver)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    const std::shared_ptr<Station> washer = MakeStation("robot");
    belt->AttachStation(washer, 2);
    // "robot" does job 1, so want 2 is still open when the pet comes back, and the test can see
    // that only the first want was ticked off.
    const std::shared_ptr<Cat> pet = Pet({1, 2});
    RideTowardPointTwo(*belt, pet);
    Run(*belt, {washer}, 50);
    ASSERT_EQ(washer->GetPet(), pet);

    int emptyArrivalsWhileWorking = 0;
    int tick = 0;
    // The limit of 200 ticks, four seconds, keeps a station that holds on to its pet from hanging
    // the test; the ASSERT after the loop then reports it.
    for (; tick < 200 && pet->GetState() == Cat::kStateInStation; ++tick) {
        // Both the working flag and the targets are read before the tick, because the tick itself
        // can change them. The checks below compare these old values with the new ones.
        const bool working = washer->IsWorking();
        std::vector<int> targets;
        for (const ConveyorTray& tray : belt->GetTrays()) {
            targets.push_back(tray.GetTargetPoint());
        }
        Run(*belt, {washer}, 1);
        for (std::size_t k = 0; k < targets.size(); ++k) {
            // A tray's target moves on in the tick in which it arrives, so a target that was 2 and
            // is now something else means the tray has just reached the station.
            const bool arrivedAtTwo = targets[k] == 2 && belt->GetTrays()[k].GetTargetPoint() != 2;
            // Only arrivals that the station let pass count: it was at work before the tick and
            // the pet is still inside after it. The tray needs no check for a passenger, as the
            // belt's one pet is in the station.
            emptyArrivalsWhileWorking
                += arrivedAtTwo && working && pet->GetState() == Cat::kStateInStation ? 1 : 0;
        }
        if (pet->GetState() != Cat::kStateInStation) {
            // The belt runs before the station within a tick, so a return in this tick can only
            // follow a job that had ended in an earlier one.
            EXPECT_FALSE(working) << "returned while the job ran";
        }
    }
    EXPECT_GE(emptyArrivalsWhileWorking, 1) << "an empty tray passed while the station worked";
    ASSERT_EQ(pet->GetState(), Cat::kStateOnConveyor) << tick;
    EXPECT_EQ(washer->GetPet(), nullptr);
    EXPECT_EQ(PlaceName(*pet), "conveyor");
    EXPECT_TRUE(pet->IsWantDone(1));
    EXPECT_EQ(pet->GetCurrentWant(), 2);
    const int tray = TrayOf(*belt, pet);
    ASSERT_GE(tray, 0);
    // A tray that starts its stretch at point 2 has only now left it. This rules out a return onto
    // some other tray that happened to be free.
    EXPECT_EQ(belt->GetTrays()[std::size_t(tray)].GetStart(), BeltPoint(2))
        << "the tray that just reached the station";
}

// A runner frightens a pet out of the station at work on it: the pet runs for the door and
// leaves the shop, and the station, which lets it go, takes it back onto no tray.
TEST_F(ConveyorHandOverTest, APetFrightenedOutOfAStationLeavesTheShopAndNeverRidesAgain)
{
    const std::shared_ptr<FloorGrid> grid = mode->GetFloorGrids().GetGrid(0);
    // The fleeing pet makes for the door, so the floor grid is given one, at tile 3, 7, before the
    // pet is created.
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    // These pets are made by the level's own GetCats(), because UpdateAll has to reach them and
    // GetPets has to list them: leaving the shop is seen as vanishing from that list.
    const auto listed = [this](const char* record) {
        WordList words = ShopTest::Words(record);
        LevelWordReader reader(words, "test record");
        return mode->GetCats().CreatePet(reader);
    };
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    const std::shared_ptr<Station> washer = MakeStation("robot");
    belt->AttachStation(washer, 2);
    const std::shared_ptr<Cat> pet = listed("Health 30 Wants 1 end end");
    pet->HandleMessage("Reset_Look");
    RideTowardPointTwo(*belt, pet);
    Run(*belt, {washer}, 50);
    ASSERT_EQ(washer->GetPet(), pet);
    ASSERT_TRUE(washer->IsWorking());
    const std::shared_ptr<Cat> runner = listed("Health 30 Runner end");
    runner->Update(3.0f);
    // The runner is moved after its own update, so that update cannot carry it off again. It
    // stands right on the pet when UpdateAll runs.
    runner->SetOffset2D(pet->GetDrawPositionXY().x, pet->GetDrawPositionXY().y);

    // A single update must be enough for the pet to flee and for the station to let go of it and
    // stop. The station is not ticked in between, so its own update cannot be what freed it.
    mode->GetCats().UpdateAll(kTick);
    ASSERT_TRUE(pet->IsFleeing());
    EXPECT_EQ(washer->GetPet(), nullptr);
    EXPECT_FALSE(washer->IsWorking());
    const auto inShop = [&] {
        const std::vector<std::shared_ptr<Cat>>& pets = mode->GetCats().GetPets();
        return std::find(pets.begin(), pets.end(), pet) != pets.end();
    };
    // However long its way to the door: the job's time runs out and empty trays pass.
    Run(*belt, {washer}, 150);
    int ridden = TrayOf(*belt, pet) >= 0 ? 1 : 0;
    // At most 3000 ticks, one minute. The count of ticks spent on a tray starts with the stretch
    // above and goes on until the pet is off the list, so a ride at any tick end on its way out
    // would show.
    for (int tick = 0; tick < 3000 && inShop(); ++tick) {
        Run(*belt, {washer}, 1);
        mode->GetCats().UpdateAll(kTick);
        ridden += TrayOf(*belt, pet) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(ridden, 0);
    EXPECT_FALSE(pet->IsWantDone(1)) << "the job it ran away from counts for nothing";
    EXPECT_FALSE(inShop()) << "it left through the door";
    EXPECT_EQ(mode->GetRunawayCount(), 1);
}

TEST_F(ConveyorHandOverTest, OfTwoStationsAtOnePointTheFirstThatMatchesTakesThePetAndNoOtherDoes)
{
    // takerIndex points into the pair. In the first row the station attached first does job 1 and
    // must let a pet wanting 2 pass on to the second; in the last row both would do, and the one
    // attached first wins.
    const struct {
        const char* first;
        const char* second;
        int want;
        int takerIndex;
    } cases[] = {
        {"robot", "drying", 2, 1},
        {"robot", "drying", 1, 0},
        {"robot", "robot", 1, 0},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
        const std::vector<std::shared_ptr<Station>> stations = {MakeStation(c.first), MakeStation(c.second)};
        for (const std::shared_ptr<Station>& station : stations) {
            belt->AttachStation(station, 2);
        }
        const std::shared_ptr<Cat> pet = Pet({c.want});
        RideTowardPointTwo(*belt, pet);
        Run(*belt, stations, 50);
        // Both stations are checked, so a pet held by the two at once fails as surely as one held
        // by neither.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(stations[std::size_t(i)]->GetPet(), i == c.takerIndex ? pet : nullptr)
                << c.first << " " << c.second << " want " << c.want << " station " << i;
        }
        EXPECT_EQ(PlaceName(*pet), stations[std::size_t(c.takerIndex)]->GetName().c_str());
    }
}

TEST_F(ConveyorHandOverTest, TwoStationsAtOnePointShareTheOneFreeTrayInTurn)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    const std::vector<std::shared_ptr<Station>> stations = {MakeStation("robot"), MakeStation("robot")};
    std::vector<std::shared_ptr<Cat>> groomed;
    for (const std::shared_ptr<Station>& station : stations) {
        belt->AttachStation(station, 2);
        groomed.push_back(Pet({1}));
        station->TakePet(groomed.back());
        // TakePet is called directly here, without the belt, so the state that a hand-over from a
        // tray would give the pet is set by hand.
        groomed.back()->SetState(Cat::kStateInStation);
    }
    // Only the stations are ticked. Both jobs run out while the belt has not moved, so both pets
    // are ready before the first tray arrives.
    for (int tick = 0; tick < 60; ++tick) {
        stations[0]->Update(kTick);
        stations[1]->Update(kTick);
    }
    ASSERT_FALSE(stations[0]->IsWorking());
    ASSERT_FALSE(stations[1]->IsWorking());

    // Every tray but tray 1 carries a pet that no station wants.
    std::vector<std::shared_ptr<Cat>> passengers;
    // The trays fill in order, so passengers[k] rides tray k. Taking passengers[1] off again
    // leaves tray 1 as the single free one.
    while (belt->HasFreeTray()) {
        passengers.push_back(Pet({}));
        belt->PutPetOnTray(passengers.back(), TVec2(0, 0));
    }
    belt->RemovePet(passengers[1]);
    // One tick sets the trays down and 50 more carry tray 1 to point 2. No station is passed in,
    // so it is the belt's own update that gives the pets back.
    Run(*belt, {}, 51);
    EXPECT_EQ(TrayOf(*belt, groomed[0]), 1);
    EXPECT_EQ(groomed[0]->GetState(), Cat::kStateOnConveyor);
    EXPECT_EQ(stations[1]->GetPet(), groomed[1]) << "kept for the next empty tray";
    EXPECT_EQ(groomed[1]->GetState(), Cat::kStateInStation);
    EXPECT_EQ(PlaceName(*groomed[1]), "wash_rob");

    // Tray 0 reaches point 2 a second later.
    belt->RemovePet(passengers[0]);
    // Tray 0 runs one point behind tray 1, so 50 more ticks bring it to point 2, this time empty.
    // The second station's turn comes without its having been updated in between.
    Run(*belt, {}, 50);
    EXPECT_EQ(TrayOf(*belt, groomed[1]), 0);
    EXPECT_EQ(stations[1]->GetPet(), nullptr);
    EXPECT_EQ(groomed[1]->GetState(), Cat::kStateOnConveyor);
}

TEST_F(ConveyorHandOverTest, TraysHopOverCornersSoAStationAtACornerNeverMeetsThem)
{
    for (int point : {4, 5}) {
        const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
        const std::shared_ptr<Station> washer = MakeStation("robot");
        belt->AttachStation(washer, point);
        const std::shared_ptr<Cat> pet = Pet({1});
        RideTowardPointTwo(*belt, pet);
        // Thirteen seconds, far more than the few steps from point 1 to point 5 and the wash
        // itself. The check asks whether the want is done and not who holds the pet, since by then
        // the station has given it back.
        Run(*belt, {washer}, 13 * 50);
        EXPECT_EQ(pet->IsWantDone(kServiceWash), point == 5) << point;
    }
}

TEST_F(ConveyorHandOverTest, FinishedPetsQueueAtTheRoundaboutTwoAtMostAndRideItFromItsThirdPoint)
{
    // The level names the definitions, while FindConveyor goes by their handles: "belt" is found
    // as "conveyor" and "rb" as "roundabout".
    LoadStations("Conveyor belt Conveyor rb end");
    const std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    const std::shared_ptr<Conveyor> roundabout = FindConveyor("roundabout");
    ASSERT_NE(roundabout, nullptr);
    CatLine& line = roundabout->GetWaitingLine();
    const std::shared_ptr<Cat> first = Pet({});
    const std::shared_ptr<Cat> second = Pet({});
    // Two pets put straight into the line fill it to its limit, so the finished pet meets a full
    // line on its first pass.
    line.Enqueue(first);
    line.Enqueue(second);

    // Tray 10 reaches point 11 after a second, while the line still holds two.
    TickStations(1);
    const std::shared_ptr<Cat> finished = Pet({});
    belt->PutPetOnTray(finished, BeltPoint(10));
    ASSERT_EQ(TrayOf(*belt, finished), 10);
    // Sixty ticks take tray 10 past point 11 once. Its target is then 1, which shows that the tray
    // met the line's point and went on with its pet still aboard.
    TickStations(60);
    EXPECT_EQ(finished->GetState(), Cat::kStateOnConveyor) << "goes round again";
    EXPECT_EQ(TrayOf(*belt, finished), 10);
    EXPECT_EQ(belt->GetTrays()[10].GetTargetPoint(), 1);

    std::vector<int> states;
    for (int tick = 0; tick < 4000 && finished->GetState() != Cat::kStateOnRoundabout; ++tick) {
        const int before = finished->GetState();
        TickStations(1);
        // Seated and arriving pets count together. Counting only the seated ones would let a third
        // pet set out while the second was still on its way.
        ASSERT_LE(line.GetSeatedCount() + line.GetArrivingCount(), 2) << tick;
        // Only changes are noted, so the list holds the pet's route without repeats, and the
        // checks below run in the very tick in which it joins the line.
        if (finished->GetState() != before) {
            states.push_back(finished->GetState());
            if (finished->GetState() == Cat::kStateInWaitingLine) {
                EXPECT_EQ(PlaceName(*finished), "roundabout");
                EXPECT_EQ(TrayOf(*belt, finished), -1);
                EXPECT_FALSE(line.IsAbsent(finished));
                // The pose in the line is half a turn about x, -65 degrees about y and 45 degrees
                // about z. In radians that is about 3.142, -1.134 and 0.785, hence the small
                // tolerance.
                EXPECT_NEAR(finished->GetRotation().x, 3.14159265f, 1e-5f);
                EXPECT_NEAR(finished->GetRotation().y, -65.0f * 3.14159265f / 180.0f, 1e-5f);
                EXPECT_NEAR(finished->GetRotation().z, 45.0f * 3.14159265f / 180.0f, 1e-5f);
            }
        }
    }
    // The exact list also shows that the pet joined the line once and went from there straight to
    // the roundabout, without a second trip on the belt.
    EXPECT_EQ(states, (std::vector<int>{Cat::kStateInWaitingLine, Cat::kStateOnRoundabout}));
    EXPECT_TRUE(line.IsAbsent(finished));
    EXPECT_GE(TrayOf(*roundabout, finished), 0);
    EXPECT_EQ(PlaceName(*finished), "roundabout");
    // The two that waited first are riding the roundabout by now.
    EXPECT_EQ(first->GetState(), Cat::kStateOnRoundabout);
    EXPECT_GE(TrayOf(*roundabout, first), 0);
}

TEST_F(ConveyorHandOverTest, APetWithTwoWantsRidesFromStationToStationToTheRoundabout)
{
    LoadStations("Conveyor belt Conveyor rb Station washer Station dryer end");
    const std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    const std::shared_ptr<Conveyor> roundabout = FindConveyor("roundabout");
    ASSERT_NE(belt, nullptr);
    ASSERT_NE(roundabout, nullptr);
    TickStations(1);
    const std::shared_ptr<Cat> pet = Pet({kServiceWash, kServiceDry});
    belt->PutPetOnTray(pet, BeltPoint(0));
    ASSERT_EQ(TrayOf(*belt, pet), 0);

    // The list starts with the pet's place before the loop, because the loop adds an entry only
    // when the state changes.
    std::vector<std::pair<int, std::string>> stages = {{pet->GetState(), PlaceName(*pet)}};
    for (int tick = 0; tick < 5000 && pet->GetState() != Cat::kStateOnRoundabout; ++tick) {
        TickStations(1);
        if (pet->GetState() != stages.back().first) {
            stages.emplace_back(pet->GetState(), PlaceName(*pet));
        }
        // The draw position is checked after each tick, so those in which the pet changes hands
        // are covered as well.
        ASSERT_TRUE(std::isfinite(pet->GetDrawPosition().x) && std::isfinite(pet->GetDrawPosition().y));
    }
    // Each service is followed by a stretch on the belt: the pet goes back to a tray between the
    // washer and the dryer, and again before it can join the roundabout's line.
    const std::vector<std::pair<int, std::string>> expected = {{Cat::kStateOnConveyor, "conveyor"},
        {Cat::kStateInStation, "wash_1"}, {Cat::kStateOnConveyor, "conveyor"},
        {Cat::kStateInStation, "dry_1"}, {Cat::kStateOnConveyor, "conveyor"},
        {Cat::kStateInWaitingLine, "roundabout"}, {Cat::kStateOnRoundabout, "roundabout"}};
    EXPECT_EQ(stages, expected);
    EXPECT_TRUE(pet->AreAllWantsDone());
    const int tray = TrayOf(*roundabout, pet);
    ASSERT_GE(tray, 0);
    EXPECT_EQ(TrayOf(*belt, pet), -1);
    EXPECT_TRUE(roundabout->GetWaitingLine().IsAbsent(pet));
    // Fed from the line at the roundabout's point 3, and drawn riding its tray.
    TickStations(1);
    // A riding pet's own position is an offset from its tray, so the drawn place is the sum of the
    // two.
    const TVec2 riding = roundabout->GetTrays()[std::size_t(tray)].GetCurrentPosition();
    EXPECT_EQ(pet->GetDrawPositionXY(), riding + TVec2(pet->GetPosition().x, pet->GetPosition().y));
}

// The pet's whole ride as the level runs it (stations, then the pet's own update, then its
// draw), with every clip of the pet on one model that counts its draws: the model shows on
// the belt, on the station once its job is over, in the roundabout's line and on the
// roundabout, and hides only inside the running unmanned washer.
TEST_F(ConveyorHandOverTest, APetIsDrawnWhereverItWaitsAndHiddenOnlyInsideARunningMachine)
{
    LoadStations("Conveyor belt Conveyor rb Station washer end");
    const std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    const std::shared_ptr<Conveyor> roundabout = FindConveyor("roundabout");
    ASSERT_NE(belt, nullptr);
    ASSERT_NE(roundabout, nullptr);
    TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
    TickStations(1);
    const std::shared_ptr<Cat> pet = Pet({kServiceWash});
    // Enough health that waiting never sends it off.
    pet->SetHealthAndMaximum(1000.0f);
    const auto model = std::make_shared<ShopTest::CountingInstance>();
    for (const char* clip : {"FlyingCat", "Idle", "OnBack", "On_Mouse", "OnWall", "CustomerPickup",
             "Sit_Idle_01", "Sit_Idle_02", "Stretch", "Walking"}) {
        pet->AddAnimation(clip,
            Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr), model);
    }
    belt->PutPetOnTray(pet, BeltPoint(0));
    ASSERT_EQ(TrayOf(*belt, pet), 0);

    struct Seen {
        int ticks = 0;
        int drawn = 0;
    };
    // By state, and for state 5 whether the station was at work.
    std::map<std::pair<int, bool>, Seen> seen;
    for (int tick = 0; tick < 6000 && pet->GetState() != Cat::kStateOnRoundabout; ++tick) {
        TickStations(1);
        pet->Update(kTick);
        // The place is a conveyor for most of the ride, and the cast then gives null. That is why
        // the station is tested before it is asked whether it is working.
        const std::shared_ptr<Station> station = std::dynamic_pointer_cast<Station>(pet->GetPlace());
        const bool atWork
            = pet->GetState() == Cat::kStateInStation && station != nullptr && station->IsWorking();
        const int before = model->draws;
        pet->Draw();
        // The first lookup of a state creates an entry of zeros. A draw adds to the entry of the
        // state the pet was in when it was drawn.
        Seen& here = seen[{pet->GetState(), atWork}];
        ++here.ticks;
        // The difference is what this one draw added, so a total equal to the ticks means the
        // model was drawn in each of them, provided no draw counted twice.
        here.drawn += model->draws - before;
    }
    ASSERT_EQ(pet->GetState(), Cat::kStateOnRoundabout);
    pet->Update(kTick);
    const int before = model->draws;
    pet->Draw();
    EXPECT_EQ(model->draws - before, 1) << "riding the roundabout";

    const struct {
        const char* where;
        int state;
        bool atWork;
        bool drawn;
    } places[] = {
        {"on the belt", Cat::kStateOnConveyor, false, true},
        {"inside the running washer", Cat::kStateInStation, true, false},
        {"on the washer after its job", Cat::kStateInStation, false, true},
        {"in the roundabout's line", Cat::kStateInWaitingLine, false, true},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        const Seen& here = seen[{place.state, place.atWork}];
        // Without this check a state the pet never reached would pass, as no ticks and no draws
        // agree with either expectation.
        ASSERT_GT(here.ticks, 0);
        EXPECT_EQ(here.drawn, place.drawn ? here.ticks : 0);
    }
}

TEST_F(ConveyorHandOverTest, FlingChancesFallWithTheLevelAndRiseWithSpeed)
{
    // The number gets smaller both with the level and with the speed: at level 5 it goes from 90
    // at speed 2 to 45 at speed 4, and at speed 2 it is down to 35 by level 36. Levels below 2,
    // and speed 0.5, give 0.
    const struct {
        int level;
        float speed;
        int chance;
    } cases[] = {
        {-1, 8, 0},
        {0, 8, 0},
        {1, 8, 0},
        {2, 0.5f, 0},
        {2, 1, 90},
        {5, 2, 90},
        {5, 4, 45},
        {6, 2, 85},
        {11, 8, 40},
        {12, 1, 75},
        {18, 4, 30},
        {24, 1, 55},
        {30, 8, 20},
        {36, 2, 35},
        {41, 4, 17},
        {42, 1, 30},
        {99, 8, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConveyorFling::Chance(c.level, c.speed), c.chance) << c.level << " at " << c.speed;
    }
}

TEST_F(ConveyorHandOverTest, OnlyCatsWithoutTheirWrapFlyAndOnlyOffRunsFacingAWallSpot)
{
    // The first row is the plain case that flies, and each row ending in -1 spoils it in one
    // respect or two. Targets 1, 3, 6 and 8 lead to wall spots 5, 6, 7 and 8; other targets have
    // none. Speed 1 is enough in hard mode only, and speed 0.5 is too slow even there.
    const struct {
        float speed;
        bool hard;
        int type;
        bool wrapped;
        int target;
        unsigned roll;
        int spot;
    } cases[] = {
        {2, false, 0, false, 1, 0, 5},
        {2, false, 7, false, 3, 0, 6},
        {4, false, 3, false, 6, 0, 7},
        {8, false, 3, false, 8, 0, 8},
        {1, false, 0, false, 1, 0, -1},
        {1, true, 0, false, 1, 0, 5},
        {0.5f, true, 0, false, 1, 0, -1},
        {2, false, 0, false, 1, 1, -1},
        {2, false, 0, true, 1, 0, -1},
        {2, false, 8, false, 1, 0, -1},
        {2, false, 13, false, 1, 0, -1},
        {2, false, 16, false, 1, 0, -1},
        {2, false, 17, false, 1, 0, -1},
        {2, false, -1, false, 1, 0, -1},
        {2, false, 0, false, 2, 0, -1},
        {2, false, 0, false, 0, 0, -1},
        {2, false, 0, false, 9, 0, -1},
    };
    for (const auto& c : cases) {
        ConveyorFling::Facts facts;
        facts.speedFactor = c.speed;
        facts.hardMode = c.hard;
        facts.petType = c.type;
        facts.burritoDone = c.wrapped;
        facts.targetPoint = c.target;
        // The roll is handed in and not drawn inside, so the outcome is fixed: 0 flings the pet,
        // while 1 leaves an otherwise equal one on its tray.
        facts.roll = c.roll;
        EXPECT_EQ(ConveyorFling::WallSpot(facts), c.spot)
            << c.speed << " hard " << c.hard << " type " << c.type << " wrapped " << c.wrapped << " to "
            << c.target;
    }
}

TEST_F(ConveyorHandOverTest, AFastBeltFlingsCatsAtTheWallButNeverDogsNorOnTheFirstLevels)
{
    SetUpgradeBought(ConveyorSpeed::kFastestUpgrade);
    const struct {
        int level;
        int type;
        bool flung;
    } cases[] = {
        {40, 0, true},
        {40, 9, false},
        {1, 0, false},
    };
    for (const auto& c : cases) {
        SetPlayLevel(c.level);
        const std::shared_ptr<Conveyor> fast = MakeShownConveyor("fast");
        // Three presses must bring the factor to 8. That is asserted before any pet gets on, since
        // the rest of the test counts on the highest speed.
        for (int press = 0; press < 3; ++press) {
            Click(*fast, *fast->GetFasterButton());
        }
        ASSERT_EQ(fast->GetSpeedFactor(), 8.0f);
        std::vector<std::shared_ptr<Cat>> riders;
        while (fast->HasFreeTray()) {
            riders.push_back(Pet({}));
            riders.back()->SetPetType(c.type);
            fast->PutPetOnTray(riders.back(), TVec2(0, 0));
        }
        // With every tray filled, 1000 ticks give the cats many runs past the wall. How many fly
        // depends on the rolls, so the check below asks only whether any did.
        Tick(*fast, 1000);
        int flung = 0;
        for (const std::shared_ptr<Cat>& rider : riders) {
            if (rider->GetState() == Cat::kStateFlyingToWall) {
                ++flung;
                EXPECT_EQ(TrayOf(*fast, rider), -1);
                // The place name "-" means no place at all: a flung cat has let go of the belt as
                // well as of its tray.
                EXPECT_EQ(PlaceName(*rider), "-");
                // Of the runs toward 1, 3, 6 and 8 the belt has the straight ones to 3 and 8.
                EXPECT_TRUE(rider->GetWallSpot() == 6 || rider->GetWallSpot() == 8) << rider->GetWallSpot();
            } else {
                EXPECT_EQ(rider->GetState(), Cat::kStateOnConveyor);
            }
        }
        EXPECT_EQ(flung > 0, c.flung) << "level " << c.level << " type " << c.type << ": " << flung;
    }
}

// Cats flung off a fast belt at once each take a wall spot of their own; with every spot
// held, the cats ride on.
TEST_F(ConveyorHandOverTest, FlungCatsEachTakeAWallSpotOfTheirOwnAndRideOnWhenTheWallIsFull)
{
    SetUpgradeBought(ConveyorSpeed::kFastestUpgrade);
    SetPlayLevel(40);
    const auto listed = [this]() {
        WordList words = ShopTest::Words("Health 30 end");
        LevelWordReader reader(words, "test record");
        return mode->GetCats().CreatePet(reader);
    };
    // The empty wall has to come first. Nothing resets the level between the passes, so sixteen
    // cats thrown in an earlier pass would still be in the way.
    for (const bool wallFull : {false, true}) {
        SCOPED_TRACE(wallFull ? "the wall full" : "the wall empty");
        if (wallFull) {
            for (int spot = 1; spot <= 16; ++spot) {
                // The returned pointer is dropped at once, so it is the level's list that keeps
                // these cats alive and spots 1 to 16 held.
                listed()->ThrowToWall(spot, 4.0f);
            }
        }
        const std::shared_ptr<Conveyor> fast = MakeShownConveyor("fast");
        for (int press = 0; press < 3; ++press) {
            Click(*fast, *fast->GetFasterButton());
        }
        std::vector<std::shared_ptr<Cat>> riders;
        while (fast->HasFreeTray()) {
            riders.push_back(listed());
            fast->PutPetOnTray(riders.back(), TVec2(0, 0));
        }
        Tick(*fast, 1000);
        std::vector<int> spots;
        for (const std::shared_ptr<Cat>& rider : riders) {
            if (rider->GetState() == Cat::kStateFlyingToWall) {
                spots.push_back(rider->GetWallSpot());
            } else {
                EXPECT_EQ(rider->GetState(), Cat::kStateOnConveyor);
            }
        }
        if (wallFull) {
            EXPECT_TRUE(spots.empty()) << spots.size() << " cats flung at a full wall";
            continue;
        }
        // At least two cats must have flown, or the check for shared spots would have nothing to
        // compare.
        EXPECT_GE(spots.size(), 2u) << "cats flung at once";
        // adjacent_find sees only neighbours, so equal spots must be brought together first: 6, 8,
        // 6 becomes 6, 6, 8.
        std::sort(spots.begin(), spots.end());
        EXPECT_TRUE(std::adjacent_find(spots.begin(), spots.end()) == spots.end()) << "two cats at one spot";
    }
}

TEST_F(ConveyorHandOverTest, TheMetricKeepsTheMostPetsEverRidingOneConveyorAtOnce)
{
    const std::shared_ptr<Conveyor> belt = MakeConveyor("belt");
    std::vector<std::shared_ptr<Cat>> riders;
    for (int k = 0; k < 3; ++k) {
        riders.push_back(Pet({}));
        belt->PutPetOnTray(riders.back(), TVec2(0, 0));
    }
    Tick(*belt, 1);
    EXPECT_EQ(Game().GetIntMetric(Conveyor::kOccupiedTraysMetric), 3);
    // Two pets are left riding, but the metric stays at 3, since it goes up and not down.
    belt->RemovePet(riders[0]);
    Tick(*belt, 1);
    EXPECT_EQ(Game().GetIntMetric(Conveyor::kOccupiedTraysMetric), 3);
    // A record of 5 is set by hand. Two pets still ride and four more get on, which makes 6, and
    // that beats it; riders holds seven pointers, but the first of them is off the belt.
    Game().SetMetric(Conveyor::kOccupiedTraysMetric, 5);
    for (int k = 0; k < 4; ++k) {
        riders.push_back(Pet({}));
        belt->PutPetOnTray(riders.back(), TVec2(0, 0));
    }
    Tick(*belt, 1);
    EXPECT_EQ(Game().GetIntMetric(Conveyor::kOccupiedTraysMetric), 6);
}

TEST_F(ConveyorHandOverTest, EachPetFamilyHasItsSoundForEachHandOver)
{
    using Event = HandOverSounds::Event;
    // Types 8, 12 and 17 share one set of groups although 16, between them, has its own. Types 13
    // and 15 use a single group for both queueing and returning. Types 18 and -1 get the same
    // groups as 0.
    const struct {
        int type;
        int taken;
        int queued;
        int returned;
    } cases[] = {
        {0, 3, 2, 4},
        {7, 3, 2, 4},
        {8, 7, 6, 8},
        {12, 7, 6, 8},
        {13, 14, 13, 13},
        {15, 14, 13, 13},
        {16, 11, 10, 12},
        {17, 7, 6, 8},
        {18, 3, 2, 4},
        {-1, 3, 2, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandOverSounds::Group(Event::kTaken, c.type), c.taken) << c.type;
        EXPECT_EQ(HandOverSounds::Group(Event::kQueued, c.type), c.queued) << c.type;
        EXPECT_EQ(HandOverSounds::Group(Event::kReturned, c.type), c.returned) << c.type;
    }
}

} // namespace

// A level far enough on for six manned stations on the ring, whose definitions leave their
// place to the ring, as the sample stations do: each station holds one slot at its ring point
// and takes the pet that wants its service off the passing belt.
TEST_F(ConveyorHandOverTest, EachOfSixRingStationsHoldsOneSlotAndTakesItsPetOffTheBelt)
{
    // The sample belt's shape: trays stop at every ring point, and hop over points 4 and 10.
    const std::vector<ShopTest::BeltPoint> path = {{-86, 181}, {-26, 211}, {34, 241}, {94, 271}, {154, 301},
        {214, 271}, {154, 241}, {94, 211}, {34, 181}, {-26, 151}, {-86, 121}, {-146, 151}};
    // The index is the station's job: job 4 stands at point 5, because trays hop over point 4 and
    // would not stop there.
    const int ringPoints[] = {0, 1, 2, 3, 5, 6};
    std::string definitions = ShopTest::ConveyorDefinition("ring_belt", "conveyor", path)
        + "New_DataObject station_empty string handle station_empty int StationJob 8 end_object\n";
    for (int job = 0; job < 6; ++job) {
        definitions += "New_DataObject station_" + std::to_string(job) + "_man string handle station_"
            + std::to_string(job) + "_man bool Need_Emp false int StationJob " + std::to_string(job)
            + " end_object\n";
    }
    Define(definitions);
    SetPlayLevel(29);
    // The record names two conveyors and no station, so the six stations looked up below have to
    // come from loading the level.
    WordList words = ShopTest::Words("Station_Manager Conveyor ring_belt Conveyor rb end end");
    mode->LoadLevel(words);
    const std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    ASSERT_NE(belt, nullptr);

    for (int job = 0; job < 6; ++job) {
        const std::string name = "station_" + std::to_string(job) + "_man";
        const std::shared_ptr<Station> station = mode->GetStations().FindStation(name.c_str());
        ASSERT_NE(station, nullptr) << name;
        std::vector<int> points;
        // The slots are gone through to the end, so a station attached twice would show as two
        // points. A slot holds its station weakly and has to be locked before the two can be
        // compared.
        for (const ConveyorStationSlot& slot : belt->GetAttachedStations()) {
            if (slot.station.lock() == station) {
                points.push_back(slot.point);
            }
        }
        EXPECT_EQ(points, std::vector<int>{ringPoints[job]}) << name;
        EXPECT_EQ(station->GetConveyorIndex(), ringPoints[job]) << name;

        const std::shared_ptr<Cat> pet = Pet({job});
        belt->PutPetOnTray(pet, TVec2(path[0].x, path[0].y));
        ASSERT_GE(TrayOf(*belt, pet), 0) << name;
        // The loop ends as soon as the pet leaves the belt, and the limit of 1500 ticks, thirty
        // seconds, is there for a pet that no station takes.
        for (int tick = 0; tick < 1500 && pet->GetState() == Cat::kStateOnConveyor; ++tick) {
            TickStations(1);
        }
        EXPECT_EQ(station->GetPet(), pet) << name;
        EXPECT_EQ(PlaceName(*pet), name);
    }
}
