// A pet's frame by frame: where it is drawn in each state, its bubble, the drain of health
// while it waits and the heart it loses, getting mad, fright at runners and the runners'
// route, leaving through the door, recovery on the dance floor and the flight to the wall.
#include "PetVisitFixture.h"

#include "game/framework/world/PaperAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Runs pets of a level through frame updates and checks what time alone does to them. One update
// can move the drawing, change the bubble, drain or restore health, start a flight from the
// counter or finish a throw to the wall. Pets affect each other through the level's list: a runner
// found there frightens those waiting nearby. Calling Update on one pet advances it, but pets that
// have left are taken out by UpdateAll on the list, so the tests about leaving go through that
// call. Floor legends, metrics and the tutorial are shared by all pets of a test and must be set
// up before the update that needs them.
class CatUpdateTest : public PetVisitFixture {
protected:
    // A cat of the level's list at full health 30 with the wants, showing the first.
    std::shared_ptr<Cat> Waiting(const std::string& wants)
    {
        // The text closes twice: the first end finishes the want list, the second the record.
        const std::shared_ptr<Cat> pet = Listed("Health 30 Wants " + wants + " end end");
        pet->HandleMessage("Reset_Look");
        return pet;
    }

    // A runner of the level's list loose on the tile whose 3 s of calm have passed.
    std::shared_ptr<Cat> ActiveRunner(int x, int y)
    {
        const std::shared_ptr<Cat> runner = Listed("Health 30 Runner end");
        runner->PlaceOnFloor(TileRef(grid, x, y));
        // Exactly the whole calm time, so the countdown stands at 0 and the runner can frighten
        // others at once.
        runner->Update(3.0f);
        EXPECT_EQ(runner->GetRunnerCountdown(), 0.0f);
        return runner;
    }

    void Tick(Cat& pet, float seconds, float dt = 0.05f)
    {
        // The small margin keeps rounding in the sum from adding one more step, so 2.5 seconds at
        // 0.05 make 50 updates.
        for (float done = 0.0f; done < seconds - 1e-4f; done += dt) {
            pet.Update(dt);
        }
    }

    static std::string Tile(const PathStep& step) { return std::to_string(step.x) + "," + std::to_string(step.y); }
};

TEST_F(CatUpdateTest, EachStateIsDrawnWhereItBelongsAndHoverYieldsWhileSomethingIsHeld)
{
    const auto owner = std::make_shared<RecordingOwner>();
    owner->SetSpriteOffset(TVec2(200.0f, 100.0f));
    const std::shared_ptr<SpeedSeat> seat = Seat("counter", TVec2(40.0f, 60.0f));
    const struct {
        int state;
        bool withOwner;
        TVec2 drawn;
        const char* what;
    } cases[] = {
        {Cat::kStateWithOwner, true, TVec2(200.0f, 120.0f), "carried 20 below the owner"},
        {Cat::kStateWithOwner, false, TVec2(7.0f, 9.0f), "owner gone: stays"},
        {Cat::kStateOnCounter, true, TVec2(40.0f, 60.0f), "on its place"},
        {Cat::kStateInStation, false, TVec2(40.0f, 60.0f), "in its station"},
        {Cat::kStateCollected, false, TVec2(40.0f, 60.0f), "collected on its place"},
        {Cat::kStateOnConveyor, false, TVec2(7.0f, 9.0f), "the belt moves it"},
        {Cat::kStateOnRoundabout, false, TVec2(7.0f, 9.0f), "the roundabout moves it"},
        {Cat::kStateInWaitingLine, false, TVec2(7.0f, 9.0f), "the waiting line moves it"},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Cat> pet = Waiting("1");
        if (c.withOwner) {
            pet->SetOwner(owner);
        }
        // A position that belongs to neither the owner nor the seat. It survives in the states
        // where something else moves the pet.
        pet->SetOffset2D(7.0f, 9.0f);
        Sit(*pet, seat, c.state);
        pet->Update(0.02f);
        EXPECT_EQ(pet->GetDrawPositionXY(), c.drawn) << c.what;
    }

    const std::shared_ptr<Cat> pet = Waiting("1");
    pet->Update(0.02f);
    EXPECT_EQ(pet->GetPriority(), 6u);
    mode->SetHeldCat(pet);
    pet->Update(0.02f);
    EXPECT_EQ(pet->GetPriority(), 20u) << "while a pet is carried";
    // An empty weak pointer means that nothing is held, and the priority falls back from 20 to 6.
    mode->SetHeldCat(std::weak_ptr<MouseObject3D>());
    pet->Update(0.02f);
    EXPECT_EQ(pet->GetPriority(), 6u);
}

TEST_F(CatUpdateTest, PopUpHeartBlinkAndTiltEaseOverTime)
{
    const std::shared_ptr<Cat> pet = Waiting("1");
    pet->SetOffset2D(100.0f, 300.0f);
    pet->SetHealth(20.0f);
    pet->AddHealth(1.0f, true);
    const TVec3 neutral(3.14159265f, 3.14159265f / 2.0f, 0.0f);
    const TVec3 right(3.14159265f, 0.0f, -1.1519173f);
    pet->SetCarried(true);
    // The pointer is 5 above the pet's drawn height, so being carried leaves the pet at y 300.
    pet->OnMouseMove(TPoint(100, 295));
    pet->OnMouseMove(TPoint(130, 295));
    // Ends the carrying without OnMouseUp, which would set the tilt to 0 and leave nothing to ease
    // out.
    pet->SetCarried(false);
    ASSERT_EQ(pet->GetTiltAmount(), 1.0f);
    // The heart starts 100 above the pet and rises 25 a second until its 2 seconds are over, so
    // 0.25 seconds give 106.25 and the end is 150. The tilt falls by 0.5 a second. The blink turns
    // over at each half second but once at most per frame, so a frame of 1 second still flips it a
    // single time. The frame times are exact in binary, which keeps the sums free of rounding.
    const struct {
        float dt;
        float popupRise;
        bool blinkOn;
        float tilt;
    } frames[] = {
        {0.25f, 106.25f, true, 0.875f},
        {0.25f, 112.5f, false, 0.75f},
        {0.5f, 125.0f, true, 0.5f},
        {1.0f, 150.0f, false, 0.0f},
        {1.0f, 150.0f, true, 0.0f},
    };
    for (const auto& f : frames) {
        pet->Update(f.dt);
        const TVec2 drawn = pet->GetDrawPositionXY();
        EXPECT_EQ(pet->GetHeartPopupPosition(), drawn - TVec2(0.0f, f.popupRise)) << f.popupRise;
        EXPECT_EQ(pet->IsHeartBlinkOn(), f.blinkOn) << f.dt;
        EXPECT_FLOAT_EQ(pet->GetTiltAmount(), f.tilt);
        ExpectRotation(pet->GetRotation(), right * f.tilt + neutral * (1.0f - f.tilt), "tilt");
    }
    EXPECT_EQ(pet->GetHeartPopupTime(), 0.0f);
    pet->SetHealth(30.0f);
    pet->Update(0.02f);
    EXPECT_TRUE(pet->IsHeartBlinkOn()) << "steady at full health";
}

TEST_F(CatUpdateTest, TheBubbleShowsTheLowestOutstandingServiceThenTheCounter)
{
    const std::shared_ptr<Cat> pet = Waiting("3 1");
    // The steps work on one pet and add up, so their order matters. Want 7 has no icon and the
    // clipping picture stays; once nothing is left the bubble points to the depository, and a
    // health of 0 overrides that with the attitude picture.
    const struct {
        std::function<void()> change;
        int want;
        const char* icon;
    } steps[] = {
        {[] {}, 1, "speech/wash.png"},
        {[&] { pet->CompleteWant(1); }, 3, "speech/clipping.png"},
        {[&] { pet->AddWant(7); }, 3, "speech/clipping.png"},
        {[&] { pet->CompleteWant(3); }, 7, "speech/clipping.png"},
        {[&] { pet->CompleteWant(7); }, kServiceNone, "speech/depository.png"},
        {[&] { pet->SetHealth(0.0f); }, kServiceNone, "speech/attitude.png"},
    };
    for (const auto& step : steps) {
        step.change();
        pet->Update(0.02f);
        EXPECT_EQ(pet->GetCurrentWant(), step.want) << step.icon;
        EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), step.icon);
    }

    // A pet without health shows its attitude, and its want comes back with its health.
    const std::shared_ptr<Cat> sulking = Waiting("2");
    sulking->SetHealth(0.0f);
    sulking->Update(0.02f);
    EXPECT_EQ(SpriteTextureName(*sulking->GetWantIcon()), "speech/attitude.png");
    // Health above 0 is enough for the next update to bring the want back, with no message needed.
    sulking->SetHealth(5.0f);
    sulking->Update(0.02f);
    EXPECT_EQ(sulking->GetCurrentWant(), 2);
    EXPECT_EQ(SpriteTextureName(*sulking->GetWantIcon()), "speech/dry.png");
}

TEST_F(CatUpdateTest, AWaitingPetDrainsByStateAndThePlacesSpeedFactor)
{
    // On the counter and belt an unfinished pet loses 0.5 a second times the place's factor, and
    // hard mode doubles it: 0.5 x 2 x 0.5 gives 0.5 on the slow belt. On the roundabout and in the
    // waiting line a finished pet still loses 0.25 times the factor, so factor 2 gives 0.5.
    const struct {
        int state;
        bool done;
        float speed;
        bool hard;
        bool seated;
        float perSecond;
        const char* what;
    } cases[] = {
        {Cat::kStateOnCounter, false, 1.0f, false, true, 0.5f, "on the counter"},
        {Cat::kStateOnCounter, true, 1.0f, false, true, 0.0f, "finished on the counter"},
        {Cat::kStateOnCounter, false, 1.0f, true, true, 1.0f, "hard mode doubles"},
        {Cat::kStateOnConveyor, false, 3.0f, false, true, 1.5f, "a fast belt"},
        {Cat::kStateOnConveyor, false, 0.5f, true, true, 0.5f, "a slow belt, hard"},
        {Cat::kStateOnConveyor, true, 3.0f, false, true, 0.0f, "finished on the belt"},
        {Cat::kStateOnRoundabout, true, 2.0f, false, true, 0.5f, "finished on the roundabout"},
        {Cat::kStateInWaitingLine, true, 1.0f, true, true, 0.5f, "in the waiting line, hard"},
        {Cat::kStateOnRoundabout, true, 2.0f, false, false, 0.0f, "no place, no factor"},
        {Cat::kStateInStation, false, 1.0f, false, true, 0.0f, "at work"},
        {Cat::kStateCollected, false, 1.0f, false, true, 0.0f, "collected"},
        {Cat::kStateLoose, false, 1.0f, false, true, 0.0f, "loose"},
    };
    for (const auto& c : cases) {
        SetHardMode(c.hard);
        const std::shared_ptr<Cat> pet = Waiting("1");
        if (c.done) {
            pet->CompleteWant(1);
        }
        if (c.seated) {
            Sit(*pet, Seat("belt", TVec2(0.0f, 0.0f), c.speed), c.state);
        } else {
            // Only the state is set here. The factor comes from the place, so a pet without one
            // loses nothing.
            pet->SetState(c.state);
        }
        pet->Update(2.0f);
        // One frame of 2 seconds loses twice the rate, for example 3 health at 1.5 a second.
        EXPECT_NEAR(30.0f - pet->GetHealth(), 2.0f * c.perSecond, 1e-5f) << c.what;
    }

    // While the host holds the day (a tutorial has started) the pets wait for the player.
    SetHardMode(false);
    // Comes last because the day stays held for the rest of the test.
    HoldTheDay();
    for (const int state : {Cat::kStateOnCounter, Cat::kStateOnConveyor}) {
        const std::shared_ptr<Cat> pet = Waiting("1");
        Sit(*pet, Seat("belt", TVec2(0.0f, 0.0f), 1.0f), state);
        pet->Update(2.0f);
        EXPECT_EQ(pet->GetHealth(), 30.0f) << "state " << state;
    }
}

TEST_F(CatUpdateTest, AHeartIsLostWhenTheDrainCrossesAMultipleOfTen)
{
    ProvidePetHeartAnimation();
    // Falling from 20 to 19.99 loses a heart, as 20 is left behind, while 10.3 to 10.1 passes no
    // multiple. Leaving the maximum does not count, so 30 of 30 plays nothing but 30 of 40 does.
    // Dropping below 0 plays nothing either.
    const struct {
        float maximum;
        float from;
        float seconds;
        bool plays;
        const char* what;
    } cases[] = {
        {30.0f, 20.0f, 0.02f, true, "20 to 19.99"},
        {30.0f, 10.3f, 0.4f, false, "10.3 to 10.1"},
        {30.0f, 30.0f, 0.02f, false, "from the maximum"},
        {40.0f, 30.0f, 0.02f, true, "30 of 40 to 29.99"},
        {30.0f, 10.0f, 0.02f, true, "10 to 9.99"},
        {30.0f, 0.005f, 0.02f, false, "0.005 to below 0"},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Cat> pet = Waiting("1");
        pet->SetHealthAndMaximum(c.maximum);
        // Has to follow the line above, which sets the health to the maximum as well.
        pet->SetHealth(c.from);
        Sit(*pet, Seat("counter", TVec2(0.0f, 0.0f)), Cat::kStateOnCounter);
        pet->Update(c.seconds);
        // A started animation still has its full second left, while one that was not started
        // reports 0.
        const float remaining = pet->GetHeartLossAnimation()->GetRemaining();
        EXPECT_EQ(remaining, c.plays ? 1.0f : 0.0f) << c.what;
    }
}

TEST_F(CatUpdateTest, APetOutOfHealthGetsMadOnceAndRunsForTheDoor)
{
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    const std::shared_ptr<SpeedSeat> seat = Seat("counter", TVec2(20.0f, 20.0f));
    const std::shared_ptr<Cat> pet = Waiting("1");
    // At 0.5 a second, the first update of 0.1 leaves 0.05 and the next one of 0.2 takes the pet
    // below 0.
    pet->SetHealth(0.1f);
    Sit(*pet, seat, Cat::kStateOnCounter);

    pet->Update(0.1f);
    EXPECT_FALSE(pet->IsFleeing()) << "0.05 left";
    pet->Update(0.2f);
    EXPECT_TRUE(pet->IsFleeing());
    EXPECT_TRUE(pet->IsOnFloor());
    EXPECT_EQ(pet->GetPlace(), nullptr);
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
    // The last step of the path is where the pet is heading.
    EXPECT_EQ(Tile(pet->GetPath().back()), "3,7") << "off to the door";
    EXPECT_EQ(Metric(31), 1);
    EXPECT_EQ(mode->GetTutorial().GetQueue().size(), 1u);
    EXPECT_EQ(mode->GetTutorial().GetSpecialTarget3D(), pet);

    for (int tick = 0; tick < 20; ++tick) {
        pet->Update(0.02f);
    }
    // The pet is still out of health in these 20 updates, so a check on health alone would count
    // it again.
    EXPECT_EQ(Metric(31), 1) << "mad once";

    // The next mad pet counts, but the tutorial is over and starts no more.
    mode->GetTutorial().Stop();
    const std::shared_ptr<Cat> second = Waiting("2");
    second->SetHealth(0.01f);
    Sit(*second, seat, Cat::kStateOnConveyor);
    second->Update(0.1f);
    EXPECT_TRUE(second->IsFleeing());
    EXPECT_EQ(Metric(31), 2);
    EXPECT_TRUE(mode->GetTutorial().GetQueue().empty());
    // The special target still being the first pet shows that the second one started no tutorial.
    EXPECT_EQ(mode->GetTutorial().GetSpecialTarget3D(), pet);

    // A wrapped pet never gets mad: it waits on below 0.
    const std::shared_ptr<Cat> wrapped = Waiting("1 6");
    // Want 6 done is what makes a pet wrapped. Want 1 stays open on purpose, since a finished pet
    // on the counter would not drain.
    wrapped->CompleteWant(6);
    wrapped->SetHealth(0.01f);
    Sit(*wrapped, seat, Cat::kStateOnCounter);
    wrapped->Update(1.0f);
    // The drain may pass below 0, unlike SetHealth and AddHealth, which stop there: 0.01 less half
    // a second's worth twice over is about -0.49.
    EXPECT_LT(wrapped->GetHealth(), 0.0f);
    EXPECT_FALSE(wrapped->IsFleeing());
    EXPECT_EQ(wrapped->GetPlace(), seat);
    EXPECT_EQ(Metric(31), 2);
}

TEST_F(CatUpdateTest, AFleeingPetLeavesThroughTheDoorWithOrWithoutItsOwner)
{
    // The mad pet's tutorial has been seen: it would hold the day.
    Game().SetMetric(31, 1);
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    for (bool withOwner : {true, false}) {
        // Made in both rounds but attached in just one, so the round without an owner can check
        // that no order reached it.
        const auto owner = std::make_shared<RecordingOwner>();
        const std::shared_ptr<Cat> pet = Waiting("1");
        if (withOwner) {
            pet->SetOwner(owner);
        }
        pet->SetHealth(0.01f);
        Sit(*pet, Seat("counter", TVec2(0.0f, 0.0f)), Cat::kStateOnCounter);
        const int lostBefore = mode->GetRunawayCount();

        // Ends as soon as the list is empty; the 1000 ticks stop the test from hanging if the pet
        // cannot get out.
        for (int tick = 0; tick < 1000 && !mode->GetCats().GetPets().empty(); ++tick) {
            mode->GetCats().UpdateAll(0.05f);
        }

        EXPECT_TRUE(mode->GetCats().GetPets().empty()) << withOwner;
        // The test's own pointer keeps the pet alive after the list has let it go, so it can still
        // be asked.
        EXPECT_TRUE(pet->IsMarkedForRemoval()) << withOwner;
        EXPECT_EQ(FloorTest::XY(pet->GetTileXY()), std::make_pair(0, 0)) << "lifted off the floor";
        EXPECT_FALSE(pet->IsOnFloor());
        EXPECT_EQ(mode->GetRunawayCount(), lostBefore + 1) << withOwner;
        // The owner leaves with its pet: it gets exactly one order, and that order is delete.
        const std::vector<std::string> deleted = {"delete"};
        EXPECT_EQ(owner->orders, withOwner ? deleted : std::vector<std::string>());
    }
}

TEST_F(CatUpdateTest, PetsThatLeaveInOneTickAreAllRemovedAfterTheUpdate)
{
    // No door on this floor: each mad pet leaves from the tile it lands on. The mad pet's
    // tutorial has been seen: it would hold the day.
    Game().SetMetric(31, 1);
    std::vector<std::shared_ptr<Cat>> pets;
    for (int i = 0; i < 4; ++i) {
        pets.push_back(Waiting("1"));
        Sit(*pets.back(), Seat("counter", TVec2(10.0f * float(i), 0.0f)), Cat::kStateOnCounter);
    }
    // The two that leave stand next to each other in the list. Taking one out during the pass
    // could make the loop skip its neighbour.
    pets[1]->SetHealth(0.01f);
    pets[2]->SetHealth(0.01f);
    int updates = 0;
    // Stops at the first change in size, so both must be gone after the same update; removal
    // spread over two ticks would show three pets here. Even 100 updates cost the healthy pets
    // just 2.5, so they cannot get mad.
    while (mode->GetCats().GetPets().size() == 4u && updates < 100) {
        mode->GetCats().UpdateAll(0.05f);
        ++updates;
    }
    EXPECT_EQ(mode->GetCats().GetPets(), (std::vector<std::shared_ptr<Cat>>{pets[0], pets[3]}));
    EXPECT_EQ(mode->GetRunawayCount(), 2);
}

TEST_F(CatUpdateTest, ARunnerWithinOneHundredPixelsFrightensWaitingPets)
{
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    const std::shared_ptr<Cat> runner = ActiveRunner(0, 0);
    ASSERT_EQ(runner->GetDrawPositionXY(), TVec2(0.0f, 0.0f));
    // The distance is measured in a straight line from the runner at 0, 0. A seat at (60, 80) is
    // exactly 100 away and still counts, while (60, 80.5) is about 100.4 away and does not.
    const struct {
        TVec2 seat;
        std::function<void(Cat&)> setUp;
        bool frightened;
        const char* what;
    } cases[] = {
        {TVec2(60.0f, 80.0f), [](Cat&) {}, true, "exactly 100 away"},
        {TVec2(100.0f, 0.0f), [](Cat&) {}, true, "100 along x"},
        {TVec2(60.0f, 80.5f), [](Cat&) {}, false, "just beyond"},
        {TVec2(30.0f, 30.0f), [](Cat& pet) { pet.CompleteWant(6); }, false, "a wrapped pet"},
        {TVec2(30.0f, 30.0f), [](Cat& pet) { pet.SetCarried(true); }, false, "a carried pet"},
        {TVec2(30.0f, 30.0f), [](Cat& pet) { pet.SetState(Cat::kStateWithOwner); }, false, "with its owner"},
        {TVec2(30.0f, 30.0f), [](Cat& pet) { pet.DetachFromPlace(); }, false, "no place"},
    };
    for (const auto& c : cases) {
        // Want 6 must be in the record, because completing a want the pet does not have is ignored
        // and would not wrap it.
        const std::shared_ptr<Cat> pet = Waiting("1 6");
        Sit(*pet, Seat("counter", c.seat), Cat::kStateOnCounter);
        // Runs after the pet is seated, so a row can undo the seat or its state.
        c.setUp(*pet);
        pet->Update(0.02f);
        EXPECT_EQ(pet->IsFleeing(), c.frightened) << c.what;
        EXPECT_EQ(pet->IsOnFloor(), c.frightened) << c.what;
    }

    // A runner frightens no one while it is calm, carried or collected.
    const struct {
        float seconds;
        std::function<void(Cat&)> setUp;
        const char* what;
    } calmRunners[] = {
        {2.9f, [](Cat&) {}, "in its first 3 s"},
        {3.0f, [](Cat& other) { other.SetCarried(true); }, "carried"},
        {3.0f, [](Cat& other) { other.SetState(Cat::kStateCollected); }, "collected"},
    };
    runner->MarkForRemoval();
    // An update without time takes out the marked runner and lets nobody's countdown move. Left in
    // the list, it would frighten the pets of the next table.
    mode->GetCats().UpdateAll(0.0f);
    for (const auto& c : calmRunners) {
        const std::shared_ptr<Cat> calm = Listed("Health 30 Runner end");
        calm->SetOffset2D(0.0f, 0.0f);
        calm->Update(c.seconds);
        // Follows the update so that the calm time is already over, and being carried or collected
        // is the one thing left to hold the fright back.
        c.setUp(*calm);
        const std::shared_ptr<Cat> pet = Waiting("1");
        Sit(*pet, Seat("counter", TVec2(50.0f, 0.0f)), Cat::kStateOnCounter);
        pet->Update(0.02f);
        EXPECT_FALSE(pet->IsFleeing()) << c.what;
        // Both leave the list before the next row, whose pet should meet its own runner and no
        // other.
        calm->MarkForRemoval();
        pet->MarkForRemoval();
        mode->GetCats().UpdateAll(0.0f);
    }
}

TEST_F(CatUpdateTest, APetMadeARunnerAfterItWasListedFrightensOnceItsCalmEnds)
{
    mode->GetFloorGrids().SetLegend("door", TileRef(grid, 3, 7));
    const std::shared_ptr<Cat> pet = Waiting("1");
    Sit(*pet, Seat("counter", TVec2(50.0f, 0.0f)), Cat::kStateOnCounter);
    const std::shared_ptr<Cat> later = Listed("Health 30 end");
    later->PlaceOnFloor(TileRef(grid, 0, 0));
    // A look while no pet runs.
    pet->Update(0.02f);
    EXPECT_FALSE(pet->IsFleeing());

    // The waiting pet has already looked once and found no runner, so that answer must not be kept
    // when a listed pet turns into one later.
    later->MakeRunner();
    later->Update(3.0f);
    ASSERT_EQ(later->GetRunnerCountdown(), 0.0f);
    ASSERT_EQ(later->GetDrawPositionXY(), TVec2(0.0f, 0.0f));
    pet->Update(0.02f);
    EXPECT_TRUE(pet->IsFleeing());
}

TEST_F(CatUpdateTest, ARunnerRunsItsMarksAndTheExitOverAndOverAfterThreeCalmSeconds)
{
    FloorGridManager& floors = mode->GetFloorGrids();
    const char* const legends[] = {"runner_mark_0", "runner_mark_1", "runner_mark_2", "runner_mark_3", "runner_exit"};
    const char* const tiles[] = {"3,0", "3,7", "0,7", "0,3", "2,4"};
    for (int i = 0; i < 5; ++i) {
        // Reads the digits at places 0 and 2 of the text, so "3,7" becomes tile 3, 7. This works
        // for one-digit coordinates only.
        floors.SetLegend(legends[i], TileRef(grid, tiles[i][0] - '0', tiles[i][2] - '0'));
    }
    const std::shared_ptr<Cat> runner = Listed("Health 30 Runner end");
    runner->PlaceOnFloor(TileRef(grid, 1, 1));
    EXPECT_FLOAT_EQ(runner->GetRunnerCountdown(), 3.0f);
    runner->Update(1.0f);
    EXPECT_FLOAT_EQ(runner->GetRunnerCountdown(), 2.0f);
    // More time than the 2 seconds left: the countdown stops at 0, and the same update already
    // sends the runner to its first mark.
    runner->Update(2.5f);
    EXPECT_EQ(runner->GetRunnerCountdown(), 0.0f);

    std::vector<std::string> targets;
    std::vector<int> marks;
    // The mark number names the stop after the current one, so it reads 1 while the runner is on
    // its way to runner_mark_0.
    int mark = runner->GetRunnerMark();
    targets.push_back(Tile(runner->GetPath().back()));
    marks.push_back(mark);
    for (int tick = 0; tick < 5000 && targets.size() < 7u; ++tick) {
        runner->Update(0.05f);
        // A new number means that a stop was reached and the next path laid, so each target is
        // noted once.
        if (runner->GetRunnerMark() != mark) {
            mark = runner->GetRunnerMark();
            targets.push_back(Tile(runner->GetPath().back()));
            marks.push_back(mark);
        }
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"3,0", "3,7", "0,7", "0,3", "2,4", "3,0", "3,7"}));
    // On the way to the exit the number wraps to 0, and the round starts again at the first mark.
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    EXPECT_FALSE(runner->IsMarkedForRemoval()) << "the exit does not take it out";
}

TEST_F(CatUpdateTest, TheDanceFloorGivesHealthBack)
{
    // From 50, 2.5 seconds at 2 a second give 55, while either upgrade doubles the rate and
    // reaches the maximum of 60.
    const struct {
        int upgrade;
        float health;
        const char* what;
    } cases[] = {
        {-1, 55.0f, "2 per second"},
        {5, 60.0f, "upgrade 5: 4 per second"},
        {14, 60.0f, "upgrade 14: 4 per second"},
    };
    for (const auto& c : cases) {
        // Clears the purchase of the row before, or upgrade 5 would still be at work in the row
        // for 14.
        Record() = ProgressRecord();
        if (c.upgrade >= 0) {
            SetUpgradeBought(c.upgrade);
        }
        const std::shared_ptr<Cat> pet = Listed("Health 60 Wants 1 end end");
        pet->SetHealth(50.0f);
        pet->SetState(Cat::kStateOnDanceFloor);
        Tick(*pet, 2.5f);
        EXPECT_NEAR(pet->GetHealth(), c.health, 1e-3f) << c.what;
        // Another 5 seconds would carry each row past 60, which tests the cap.
        Tick(*pet, 5.0f);
        EXPECT_EQ(pet->GetHealth(), 60.0f) << "never above the maximum";
        EXPECT_TRUE(pet->IsHeartBlinkOn()) << "at full health the heart is steady";
    }
}

TEST_F(CatUpdateTest, AThrownPetFliesInsideTheScreenMarginAndClingsToTheWall)
{
    const struct {
        TVec2 from;
        int spot;
        float speed;
        TVec2 halfway;
        TVec2 landed;
        const char* what;
    } flights[] = {
        {TVec2(330.0f, 250.0f), 9, 1.0f, TVec2(540.0f, 250.0f), TVec2(750.0f, 250.0f), "straight right"},
        {TVec2(700.0f, 225.0f), 1, 4.0f, TVec2(735.0f, 225.0f), TVec2(750.0f, 225.0f),
            "beyond the right margin"},
        {TVec2(130.0f, 135.0f), 3, 1.0f, TVec2(90.0f, 135.0f), TVec2(50.0f, 135.0f), "on the left margin"},
        {TVec2(750.0f, 250.0f), 14, 4.0f, TVec2(750.0f, 250.0f), TVec2(750.0f, 250.0f), "already there"},
    };
    int throws = 0;
    for (const auto& f : flights) {
        const std::shared_ptr<Cat> pet = Waiting("1");
        pet->SetOffset2D(f.from.x, f.from.y);
        pet->ThrowToWall(f.spot, f.speed);
        const float duration = pet->GetFlightDuration();
        pet->Update(duration / 2.0f);
        // The last flight has no length and lands in the first update, so it has no halfway point
        // to look at.
        if (duration > 0.0f) {
            EXPECT_NEAR(pet->GetDrawPositionXY().x, f.halfway.x, 1e-3f) << f.what;
            EXPECT_NEAR(pet->GetDrawPositionXY().y, f.halfway.y, 1e-3f) << f.what;
            EXPECT_EQ(pet->GetState(), Cat::kStateFlyingToWall) << f.what;
            // Together with the first half this goes well past the end, and the pet must still
            // stop exactly on its target.
            pet->Update(duration);
        }
        ++throws;
        EXPECT_EQ(pet->GetState(), Cat::kStateOnWall) << f.what;
        EXPECT_EQ(pet->GetDrawPositionXY(), f.landed) << f.what;
        // Metric 0 grows by one for each throw, while the tutorial below is queued for the first
        // of them alone.
        EXPECT_EQ(Metric(0), throws) << f.what;
        EXPECT_EQ(mode->GetTutorial().GetQueue().size(), 1u) << "the first throw only";
    }
    EXPECT_EQ(mode->GetTutorial().GetSpecialTarget3D(), mode->GetCats().GetPets().front());

    // A flight without length lands at once, even in a frame without time.
    const std::shared_ptr<Cat> pet = Waiting("1");
    pet->SetOffset2D(750.0f, 250.0f);
    // Spot 0 falls back to the point where the pet already is, so the distance is 0 even at a
    // normal speed.
    pet->ThrowToWall(0, 4.0f);
    ASSERT_EQ(pet->GetFlightDuration(), 0.0f);
    // Neither the frame nor the flight has any time in it, so landing cannot depend on progress
    // being made in the frame.
    pet->Update(0.0f);
    EXPECT_EQ(pet->GetState(), Cat::kStateOnWall);
    EXPECT_EQ(pet->GetDrawPositionXY(), TVec2(750.0f, 250.0f));
}

} // namespace
