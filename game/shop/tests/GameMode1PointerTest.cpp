#include "ConveyorFixture.h"
#include "CountingInstance.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/effects/T3dEffect.h"
#include "game/framework/tests/FloorFixture.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/pets/Cat.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The game mode's pointer handlers over a shop with the test belt and roundabout. Pets
// are registered by name as the pet list does; a pet is put into the hand as one left
// attached to the pointer, which the next press takes.
class GameMode1PointerTest : public ShopTest::ConveyorFixture {
protected:
    GameMode1PointerTest()
    {
        Record().UseClick = false;
        LoadStations("Conveyor belt Conveyor rb end");
    }

    std::shared_ptr<Cat> RegisteredPet(const std::vector<int>& wants)
    {
        std::shared_ptr<Cat> pet = Pet({});
        for (int want : wants) {
            pet->AddWant(want);
        }
        mode->Add3DObject("cat_1", pet);
        pets.push_back(pet);
        return pet;
    }

    // Takes the pet into the hand with a press where nothing is.
    void Hold(const std::shared_ptr<Cat>& pet)
    {
        mode->SetHeldCat(pet);
        mode->OnMouseDown(kNowhere);
    }

    bool IsRegistered(const std::shared_ptr<Cat>& pet)
    {
        return !mode->GetObjects().FindName3D(pet.get()).IsEmpty();
    }

    static constexpr TPoint kNowhere{-900, -900};
    std::vector<std::shared_ptr<Cat>> pets;
};

TEST_F(GameMode1PointerTest, APressTakesTheAttachedPetOutOfTheRegistryAndAReleaseOnNothingSendsItToTheBelt)
{
    struct Case {
        const char* what;
        std::vector<int> wants;
        bool wantsDone;
        const char* belt;
    };
    const Case cases[] = {
        {"a pet with a want left rides the belt", {1}, false, "conveyor"},
        {"a finished pet rides the roundabout", {1}, true, "roundabout"},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Cat> pet = RegisteredPet(c.wants);
        if (c.wantsDone) {
            pet->CompleteWant(1);
        }
        const TString name = mode->GetObjects().FindName3D(pet.get());
        Hold(pet);
        EXPECT_TRUE(pet->IsCarried()) << c.what;
        EXPECT_FALSE(IsRegistered(pet)) << c.what;
        EXPECT_EQ(mode->GetHeldName(), name) << c.what;

        mode->OnMouseUp(kNowhere);
        EXPECT_FALSE(pet->IsCarried()) << c.what;
        EXPECT_TRUE(IsRegistered(pet)) << c.what;
        EXPECT_EQ(mode->GetCarriedPet(), nullptr) << c.what;
        EXPECT_TRUE(mode->GetHeldName().IsEmpty()) << c.what;
        EXPECT_EQ(PlaceName(*pet), c.belt) << c.what;
        EXPECT_GE(TrayOf(*FindConveyor(c.belt), pet), 0) << c.what;
    }
}

TEST_F(GameMode1PointerTest, ClickModeHoldsTheReleaseForTenTicksSoTheNextClickDrops)
{
    Record().UseClick = true;
    const std::shared_ptr<Cat> pet = RegisteredPet({1});
    Hold(pet);
    mode->SetClickBlockTicks(10);
    mode->OnMouseUp(kNowhere);
    EXPECT_TRUE(pet->IsCarried()) << "the short click keeps the pet in the hand";
    mode->OnMouseDown(kNowhere);
    EXPECT_EQ(mode->GetCarriedPet(), pet) << "a press never starts a second carry";
    mode->SetClickBlockTicks(0);
    mode->OnMouseUp(kNowhere);
    EXPECT_FALSE(pet->IsCarried());
    EXPECT_EQ(PlaceName(*pet), "conveyor");
}

TEST_F(GameMode1PointerTest, AFullBeltLeavesTheDroppedPetWhereItWasLetGo)
{
    // Every tray of the belt taken: the drop leaves the pet where it was let go.
    std::shared_ptr<Conveyor> belt = FindConveyor("conveyor");
    while (belt->HasFreeTray()) {
        belt->PutPetOnTray(RegisteredPet({1}), BeltPoint(1));
    }
    const std::shared_ptr<Cat> pet = RegisteredPet({1});
    Hold(pet);
    mode->OnMouseUp(kNowhere);
    EXPECT_TRUE(IsRegistered(pet));
    EXPECT_FALSE(pet->IsCarried());
    EXPECT_EQ(PlaceName(*pet), "-");
    EXPECT_EQ(mode->GetCarriedPet(), nullptr);
}

TEST_F(GameMode1PointerTest, RandomPointerEventsKeepEveryPetInTheRegistryOrInTheHand)
{
    for (int k = 0; k < 6; ++k) {
        const std::shared_ptr<Cat> pet = RegisteredPet({1, 2});
        FindConveyor("conveyor")->PutPetOnTray(pet, BeltPoint(1 + k));
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-50, 650);
    std::uniform_int_distribution<int> event(0, 5);
    for (int tick = 0; tick < 3000; ++tick) {
        const TPoint point(coordinate(random), coordinate(random));
        switch (event(random)) {
        case 0:
            mode->OnMouseDown(point);
            break;
        case 1:
            mode->OnMouseUp(point);
            break;
        default:
            mode->OnMouseMove(point);
            break;
        }
        if (tick % 3 == 0) {
            TickStations(1);
        }
        if (tick % 500 == 499) {
            mode->SetClickBlockTicks(0);
        }
        const std::shared_ptr<MouseObject3D> held = mode->GetCarriedPet();
        for (const std::shared_ptr<Cat>& pet : pets) {
            ASSERT_TRUE(IsRegistered(pet) != (held == pet)) << "tick " << tick;
        }
    }
}

// A press shows the pick-up clip one time in four; otherwise the pet in the hand keeps the clip
// it played, and one lifted off the floor, its walk stopped, gets its idle clip. Without a clip
// it has no model and only its bubble and hearts showed in the hand.
TEST_F(GameMode1PointerTest, APetTakenIntoTheHandKeepsAClipAndIsDrawn)
{
    // A seed whose first draw shows no pick-up clip.
    constexpr unsigned kNoPickUpSeed = 7;
    const std::shared_ptr<FloorGrid> floor = FloorTest::SquareGrid(4, 8);
    mode->GetFloorGrids().AddGrid(floor);
    TRenderer::GetInstance()->SetEffect(T3dEffect::Create());
    const struct {
        const char* what;
        bool onFloor;
        const char* clip;
    } cases[] = {
        {"riding the belt", false, "Sit_Idle_01"},
        {"walking on the floor", true, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Cat> pet = RegisteredPet({1});
        const auto model = std::make_shared<ShopTest::CountingInstance>();
        for (const char* clip : {"Idle", "On_Mouse", "Sit_Idle_01", "Walking"}) {
            pet->AddAnimation(clip,
                Create3dAnimationInstance(nullptr, T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr), model);
        }
        if (c.onFloor) {
            pet->PlaceOnFloor(TileRef(floor, 2, 3));
        } else {
            FindConveyor("conveyor")->PutPetOnTray(pet, BeltPoint(1));
            pet->ClearAnimationQueue();
            pet->QueueAnimation("Sit_Idle_01", MouseObject3D::kUntilReplaced);
        }
        pet->Update(0.02f);
        const TRect body = pet->GetHitArea();
        const TPoint onPet(int(pet->GetDrawPositionXY().x) + (body.left + body.right) / 2,
            int(pet->GetDrawPositionXY().y) + (body.top + body.bottom) / 2);
        SeedRandom(kNoPickUpSeed);
        mode->OnMouseDown(onPet);
        ASSERT_EQ(mode->GetCarriedPet(), pet);

        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), c.clip);
        pet->Draw();
        EXPECT_EQ(model->draws, 1) << "the carried pet's model is not drawn";
        mode->OnMouseUp(onPet);
        mode->Remove3DObject(pet);
    }
}

} // namespace
