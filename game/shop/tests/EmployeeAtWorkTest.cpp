#include "JobFixture.h"

#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/staff/EmployeeLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Velt;

namespace {

// Idle and working animations of assets with long and short names.
const char* const kAnimatedStaff
    = "New_DataObject idler string handle emp_1 string Texture staff/ int Health 12 TVec2 Idle_Sit 8 2"
      "  TVec2 Idle_Station 6 3 TVec2 Work_Station 10 1.5 end_object\n"
      "New_DataObject short string handle emp_1 string Texture s/ int Health 12 TVec2 Idle_Station 6 3 "
      "end_object\n";

// Hovers everything and keeps the mouse after a press, so that the registry drags.
class Grabber final : public MouseObject {
public:
    bool CapturesMouse() override { return true; }
    bool HitTest(const TPoint&, const TDrawSpec&, int, int) override { return true; }
};

class EmployeeAtWorkTest : public ShopTest::JobFixture {
protected:
    EmployeeAtWorkTest() : JobFixture(std::string(ShopTest::kJobDefinitions) + kAnimatedStaff) {}

    // An animation served from the game's asset map under that name.
    void ProvideAnimation(const char* name)
    {
        auto animation = std::make_shared<TAnimatedTexture>(name);
        animation->SetLoadState(TAsset::kLoaded);
        Game().GetGameAssets().AddAsset(name, animation, true);
    }
};

TEST_F(EmployeeAtWorkTest, HealthDrainsAtAStationAndComesBackInTheLine)
{
    const std::shared_ptr<Station> station = Staffed("manned", "plain");
    const std::shared_ptr<Employee> worker = station->GetEmployee();
    for (int tick = 0; tick < 3; ++tick) {
        worker->Update(1.0f);
    }
    EXPECT_NEAR(worker->GetHealth(), 12.0f - 1.2f, 1e-4f) << "also at full health";

    // Not held at 0 while a tutorial keeps it at its station, and, once the tutorial has
    // started, the host holds the day: the groomer does not tire.
    StartTutorial();
    worker->SetHealth(0.2f);
    worker->Update(1.0f);
    EXPECT_NEAR(worker->GetHealth(), -0.2f, 1e-4f);
    EXPECT_EQ(worker->GetStation(), station);
    mode->GetTutorial().Stop();
    HoldTheDay();
    worker->Update(1.0f);
    EXPECT_NEAR(worker->GetHealth(), -0.2f, 1e-4f);
    EXPECT_EQ(worker->GetStation(), station);
    mode->GetTutorial().Stop();

    // Off a station: a point at the first tick, then one each time the rest timer, 2 s on
    // from where it went below 0, runs out again; up to the maximum.
    const std::shared_ptr<Employee> resting = Hire("plain");
    resting->SetHealth(9.5f);
    std::vector<float> health;
    for (int tick = 0; tick < 10; ++tick) {
        resting->Update(0.5f);
        health.push_back(resting->GetHealth());
    }
    EXPECT_EQ(
        health, (std::vector<float>{10.5f, 10.5f, 10.5f, 11.5f, 11.5f, 11.5f, 11.5f, 12.0f, 12.0f, 12.0f}));
}

TEST_F(EmployeeAtWorkTest, AnExhaustedEmployeeLeavesItsStationOnceNoTutorialRuns)
{
    const std::shared_ptr<Station> first = Staffed("manned", "plain");
    const std::shared_ptr<Employee> worker = first->GetEmployee();
    worker->SetHealth(0.3f);
    worker->Update(1.0f);
    EXPECT_EQ(first->GetEmployee(), nullptr);
    EXPECT_FALSE(worker->HasStation());
    EXPECT_TRUE(mode->GetEmployeeLine().Contains(worker));
    EXPECT_EQ(Game().GetIntMetric(33), 1);
    EXPECT_EQ(mode->GetTutorial().GetQueue().size(), 1u) << "the hearts tutorial, the first time";

    // While that tutorial runs, the next exhausted employee stays.
    const std::shared_ptr<Station> second = Staffed("manned", "slow");
    second->GetEmployee()->SetHealth(0.0f);
    second->GetEmployee()->Update(0.02f);
    EXPECT_NE(second->GetEmployee(), nullptr);
    mode->GetTutorial().Stop();
    const std::shared_ptr<Employee> later = second->GetEmployee();
    later->Update(0.02f);
    EXPECT_EQ(second->GetEmployee(), nullptr);
    EXPECT_EQ(Game().GetIntMetric(33), 2);
    EXPECT_TRUE(mode->GetTutorial().GetQueue().empty()) << "not the second time";

    // A scratched employee stays too.
    const std::shared_ptr<Station> third = Staffed("manned", "plain");
    const auto pet = Pet({1});
    third->GetEmployee()->StartScratch(pet);
    third->GetEmployee()->SetHealth(0.0f);
    EXPECT_TRUE(third->GetEmployee()->IsScratched());
}

TEST_F(EmployeeAtWorkTest, OnlyASkunkOnTheRunOutOfItsCountdownScares)
{
    struct Case {
        Employee::PetSighting pet;
        bool scares;
    };
    const Case cases[] = {
        {{true, 16, 0.0f, 3, false}, true},
        {{true, 16, -1.0f, 10, false}, true},
        {{false, 16, 0.0f, 3, false}, false},
        {{true, 15, 0.0f, 3, false}, false},
        {{true, 16, 0.1f, 3, false}, false},
        {{true, 16, 0.0f, 2, false}, false},
        {{true, 16, 0.0f, 3, true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Employee::IsScaryPet(c.pet), c.scares)
            << c.pet.runner << " type " << c.pet.petType << " countdown " << c.pet.runnerCountdown
            << " state " << c.pet.state << " carried " << c.pet.carried;
    }

    // A skunk still in its countdown next to the station does nothing.
    const std::shared_ptr<Station> station = Staffed("manned", "plain");
    WordList record = ShopTest::Words("Cat_Type 16 Health 30 end");
    LevelWordReader reader(record, "test.lvl");
    const std::shared_ptr<Cat> skunk = mode->GetCats().CreatePet(reader);
    ASSERT_NE(skunk, nullptr);
    skunk->MakeRunner();
    skunk->SetPosition(TVec3(station->GetEmployee()->GetSpritePosition(), 0.0f));
    station->GetEmployee()->Update(0.02f);
    EXPECT_NE(station->GetEmployee(), nullptr);
}

TEST_F(EmployeeAtWorkTest, IdleAnimationsQueueOnlyWhenNothingElsePlays)
{
    ProvideAnimation("staff/sit_idle.xml");
    ProvideAnimation("staff/station_idle.xml");
    ProvideAnimation("staff/wash.xml");
    const std::shared_ptr<Employee> waiting = Hire("idler");
    waiting->Update(0.02f);
    ASSERT_EQ(waiting->GetAnimationQueue().size(), 1u);
    EXPECT_EQ(waiting->GetAnimationQueue().front().animation, waiting->GetIdleSitAnimations()[0].animation);
    waiting->Update(0.02f);
    EXPECT_EQ(waiting->GetAnimationQueue().size(), 1u) << "one at a time";

    // At a working station the work animation follows what still plays, and nothing idle
    // follows it.
    const std::shared_ptr<Station> station = MakeStation("manned");
    station->SetEmployee(waiting);
    const auto pet = Pet({1});
    station->TakePet(pet);
    ASSERT_EQ(waiting->GetAnimationQueue().size(), 2u);
    EXPECT_EQ(waiting->GetAnimationQueue().back().message, TString("Set_Station_Still"));
    for (int tick = 0; tick < 20; ++tick) {
        waiting->Update(0.2f);
    }
    EXPECT_TRUE(waiting->GetAnimationQueue().empty());
    EXPECT_TRUE(station->IsWorking());

    // Once the job has ended, the station idle plays.
    station->Update(2.0f);
    waiting->Update(0.02f);
    ASSERT_EQ(waiting->GetAnimationQueue().size(), 1u);
    EXPECT_EQ(
        waiting->GetAnimationQueue().front().animation, waiting->GetIdleStationAnimations()[0].animation);
}

TEST_F(EmployeeAtWorkTest, AScratchedEmployeeFidgetsFasterAndStopsWhenThePetLands)
{
    ProvideAnimation("staff/station_idle.xml");
    const std::shared_ptr<Employee> employee = Hire("idler");
    const auto pet = Pet({1});
    employee->StartScratch(pet);
    employee->PlayPoseAnimation(Employee::kPoseStationIdle);
    // The variant is looked up by the cut name, which names no asset here.
    ASSERT_EQ(employee->GetAnimationQueue().size(), 1u);
    const WalkAnimEntry& fast = employee->GetAnimationQueue().front();
    EXPECT_FLOAT_EQ(fast.frameRate, 30.0f);
    EXPECT_FLOAT_EQ(fast.length, 0.6f);
    EXPECT_NE(fast.animation, employee->GetIdleStationAnimations()[0].animation);
    EXPECT_TRUE(fast.message.IsEmpty());

    // Other poses and unknown numbers are not changed by the scratching.
    employee->ClearAnimationQueue();
    employee->PlayPoseAnimation(Employee::kPoseSitIdle);
    EXPECT_FLOAT_EQ(employee->GetAnimationQueue().front().frameRate, 8.0f);
    employee->PlayPoseAnimation(3);
    EXPECT_EQ(employee->GetAnimationQueue().size(), 1u);

    // The pet is not on its way to the wall: the scratching ends at the next tick.
    employee->Update(0.02f);
    EXPECT_FALSE(employee->IsScratched());
    EXPECT_EQ(employee->GetHealth(), 12.0f);

    // An idle animation without an asset has no name to cut: no variant.
    const std::shared_ptr<Employee> unnamed = Hire("short");
    ASSERT_FALSE(unnamed->GetIdleStationAnimations().empty());
    const std::shared_ptr<TAnimatedTexture> named = unnamed->GetIdleStationAnimations()[0].animation;
    ASSERT_TRUE(named == nullptr || named->GetFileName().Length() <= 5);
    unnamed->StartScratch(pet);
    unnamed->PlayPoseAnimation(Employee::kPoseStationIdle);
    EXPECT_TRUE(unnamed->GetAnimationQueue().empty());
}

TEST_F(EmployeeAtWorkTest, ADraggedEmployeeFollowsThePointerOnlyWhileTheDragLasts)
{
    const std::shared_ptr<Employee> employee = Hire("plain");
    const TVec2 home = employee->GetSpritePosition();
    employee->OnMouseMove(TVec2(300.0f, 200.0f));
    EXPECT_FALSE(employee->IsDragged());
    EXPECT_EQ(employee->GetSpritePosition(), home);

    const auto grabber = std::make_shared<Grabber>();
    mode->GetObjects().AddUnnamed(grabber);
    mode->GetObjects().OnMouseDown(TPoint(300, 200), IdentitySpec());
    ASSERT_TRUE(mode->GetObjects().IsDragging());
    employee->OnMouseMove(TVec2(300.0f, 200.0f));
    EXPECT_TRUE(employee->IsDragged());
    EXPECT_EQ(employee->GetSpritePosition(),
        TVec2(300.0f, 210.0f) + TVec2(employee->GetPosition().x, employee->GetPosition().y));

    // Dropped on the line: no longer dragged, and later moves leave it alone.
    employee->GoToLine();
    EXPECT_FALSE(employee->IsDragged());
    mode->GetObjects().OnMouseUp(TPoint(300, 200), IdentitySpec());
    const TVec2 lined = employee->GetSpritePosition();
    employee->OnMouseMove(TVec2(50.0f, 50.0f));
    EXPECT_EQ(employee->GetSpritePosition(), lined);

    // A drag that ends without a drop also ends the mark.
    mode->GetObjects().OnMouseDown(TPoint(300, 200), IdentitySpec());
    employee->OnMouseMove(TVec2(10.0f, 10.0f));
    ASSERT_TRUE(employee->IsDragged());
    mode->GetObjects().OnMouseUp(TPoint(300, 200), IdentitySpec());
    employee->OnMouseMove(TVec2(90.0f, 90.0f));
    EXPECT_FALSE(employee->IsDragged());
    mode->GetObjects().Remove(grabber);
}

TEST_F(EmployeeAtWorkTest, AtAStationTheEmployeeStandsAtItsPostInFrontOfIt)
{
    const std::shared_ptr<Station> station = MakeStation("manned");
    station->SetSpriteOffset(TVec2(200.0f, 150.0f));
    const std::shared_ptr<Employee> employee = Hire("plain");
    station->SetEmployee(employee);
    EXPECT_EQ(employee->GetSpritePosition(), station->GetSpritePosition() + station->GetEmployeeOffset());
    EXPECT_FLOAT_EQ(employee->GetDepth(), station->GetDepth() - 2.0f);
    EXPECT_FALSE(mode->GetEmployeeLine().Contains(employee));
    EXPECT_EQ(employee->GetHitRect().top, -80);

    // A gone station sends it to the line.
    employee->SetStation(std::weak_ptr<Station>());
    EXPECT_FALSE(employee->HasStation());
    EXPECT_TRUE(mode->GetEmployeeLine().Contains(employee));
    EXPECT_EQ(employee->GetHitRect().top, -70);
}

} // namespace

namespace {

// The whole scratch: a cat whose burrito is still to come refuses a manned station, leaps at
// the wall and scratches the groomer, who loses a point every 2.5 s while the cat flies and
// clings, and stops when the cat is gone from the wall.
TEST_F(EmployeeAtWorkTest, ACatWithItsBurritoToComeScratchesTheGroomerWhileItIsAtTheWall)
{
    const std::shared_ptr<Station> station = Staffed("manned", "plain");
    const std::shared_ptr<Employee> employee = station->GetEmployee();
    ASSERT_NE(employee, nullptr);
    ASSERT_EQ(employee->GetHealth(), 12.0f);
    const auto pet = Pet({1, 6});
    station->TakePet(pet);
    EXPECT_FALSE(station->IsWorking());
    EXPECT_EQ(pet->GetState(), Cat::kStateFlyingToWall);
    EXPECT_TRUE(employee->IsScratched());

    // Health at work drains 0.4 a second on top; the scratches come every 2.5 s: two in 5.1 s.
    for (int tick = 0; tick < 255; ++tick) {
        employee->Update(0.02f);
    }
    EXPECT_NEAR(employee->GetHealth(), 12.0f - 2.0f - 0.4f * 5.1f, 1e-3f);
    EXPECT_TRUE(employee->IsScratched());

    pet->SetState(Cat::kStateLoose);
    employee->Update(0.02f);
    EXPECT_FALSE(employee->IsScratched());
}

// A cat left clinging to the wall keeps its groomer scratched: she loses a point every 2.5 s
// on top of the drain, stays at her station even once worn out, and her station takes no
// pet; she is free the tick after the cat is pulled off the wall.
TEST_F(EmployeeAtWorkTest, ACatClingingToTheWallHoldsItsGroomerUntilPulledOff)
{
    const std::shared_ptr<Station> station = Staffed("manned", "plain");
    const std::shared_ptr<Employee> employee = station->GetEmployee();
    ASSERT_NE(employee, nullptr);
    const auto pet = Pet({1, 6});
    station->TakePet(pet);
    ASSERT_TRUE(employee->IsScratched());
    pet->UpdateJump(pet->GetFlightDuration());
    ASSERT_EQ(pet->GetState(), Cat::kStateOnWall);

    employee->Update(0.02f);
    EXPECT_TRUE(employee->IsScratched());
    const float health = employee->GetHealth();
    employee->Update(2.5f);
    EXPECT_NEAR(employee->GetHealth(), health - 1.0f - 0.4f * 2.5f, 1e-3f) << "scratched while it clings";

    const auto next = Pet({1});
    station->TakePet(next);
    EXPECT_FALSE(station->IsWorking()) << "a scratched groomer does not work";

    employee->SetHealth(0.0f);
    employee->Update(0.02f);
    EXPECT_TRUE(employee->HasStation()) << "worn out, she stays while scratched";

    pet->OnMouseDown(TPoint(0, 0));
    pet->PullFromWall(0.5f);
    ASSERT_NE(pet->GetState(), Cat::kStateOnWall);
    employee->Update(0.02f);
    EXPECT_FALSE(employee->IsScratched());
    EXPECT_FALSE(employee->HasStation()) << "worn out, back to rest once the cat is off the wall";
}

} // namespace
