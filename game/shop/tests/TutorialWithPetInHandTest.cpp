#include "ConveyorFixture.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <memory>
#include <string>

using namespace Velt;

namespace {

// "attitude" as the game's dance floor with a grid of its own, as a dance floor without a
// grid, and as an ordinary station; "dance", a dance floor with a grid under another name.
const char* const kPetInHandDefinitions =
    "New_DataObject attitude string handle attitude string Floor attitude_grid end_object\n"
    "New_DataObject attitude_grid TVec2 Base 400 300 TVec2 xOffset 20 10 TVec2 yOffset -20 10 TPoint size 3 2 "
    "end_object\n"
    "New_DataObject bare_attitude string handle attitude end_object\n"
    "New_DataObject plain_attitude string handle attitude bool Need_Emp false int StationJob 1 end_object\n"
    "New_DataObject other_dance string handle dance string Floor attitude_grid end_object\n";

// What the level calls "attitude".
enum class Attitude { kNone, kFloor, kFloorWithoutGrid, kOrdinaryStation };

// Where the pet is pressed, away from every station.
const TPoint kPressAt{900, 400};

// A shop with a carried pet, into which the game mode's tutorial player loads a file. Each
// case builds its own level window: the stations it names, the fixture's square grid and a
// yard of 4 x 4 tiles by the shop's front, where a runner could be put down.
class TutorialWithPetInHandTest : public ShopTest::ConveyorFixture {
protected:
    TutorialWithPetInHandTest() : ConveyorFixture(kPetInHandDefinitions)
    {
        Record().UseClick = false;
        AddFile("tutorials/empty.tut", "\n\n");
        AddFile("tutorials/dog_tut.tut", "first line\n");
    }

    void OpenShop(Attitude attitude)
    {
        mode.reset();
        mode = std::make_unique<GameMode1>();
        mode->GetFloorGrids().AddGrid(FloorTest::SquareGrid(4, 8));
        yard = FloorTest::SquareGrid(4, 4);
        yard->SetShape(TVec2(700.0f, 500.0f), TVec2(10.0f, 0.0f), TVec2(0.0f, 10.0f));
        mode->GetFloorGrids().AddGrid(yard);
        AddStation(std::make_shared<Conveyor>(), "belt");
        AddStation(std::make_shared<FloorStation>(), "other_dance");
        switch (attitude) {
        case Attitude::kNone:
            break;
        case Attitude::kFloor:
            AddStation(std::make_shared<FloorStation>(), "attitude");
            break;
        case Attitude::kFloorWithoutGrid:
            AddStation(std::make_shared<FloorStation>(), "bare_attitude");
            break;
        case Attitude::kOrdinaryStation:
            AddStation(std::make_shared<Station>(), "plain_attitude");
            break;
        }
    }

    void AddStation(const std::shared_ptr<Station>& station, const char* definition)
    {
        WordList words = ShopTest::Words(definition);
        LevelWordReader reader(words, "test.lvl");
        ASSERT_NE(mode->GetStations().AddFromLevel(station, reader), nullptr) << definition;
    }

    // A pet registered as "cat_1", drawn at the press point, wrapped in its burrito and still
    // wanting a wash: one the dance floor would take.
    std::shared_ptr<Cat> PetInShop(bool runner)
    {
        std::shared_ptr<Cat> pet = Pet({kServiceBurrito, kServiceWash});
        pet->CompleteWant(kServiceBurrito);
        if (runner) {
            pet->MakeRunner();
        }
        mode->Add3DObject("cat_1", pet);
        pet->SetOffset2D(float(kPressAt.x), float(kPressAt.y));
        return pet;
    }

    std::shared_ptr<FloorGrid> yard;
};

// The host holds the day around a pet the player carries: a tutorial starting then leaves it
// in the hand, whatever the shop has to put it on (a dance floor called "attitude", the floor
// a runner would run on) and whatever the file holds.
TEST_F(TutorialWithPetInHandTest, ATutorialStartingWhileAPetIsCarriedLeavesItInTheHand)
{
    struct Case {
        const char* what;
        Attitude attitude;
        const char* file;
        bool tutorialsShown;
        bool runner;
        bool carried;
    };
    const Case cases[] = {
        {"a dance floor, a file of empty lines", Attitude::kFloor, "tutorials/empty.tut", true, false, true},
        {"a dance floor, a file of lines", Attitude::kFloor, "tutorials/test.tut", true, false, true},
        {"tutorials off, a file that always plays", Attitude::kFloor, "tutorials/dog_tut.tut", false, false, true},
        {"a runner", Attitude::kFloor, "tutorials/empty.tut", true, true, true},
        {"a runner, no attitude station", Attitude::kNone, "tutorials/test.tut", true, true, true},
        {"no attitude station", Attitude::kNone, "tutorials/test.tut", true, false, true},
        {"attitude an ordinary station", Attitude::kOrdinaryStation, "tutorials/empty.tut", true, false, true},
        {"the floor without a grid", Attitude::kFloorWithoutGrid, "tutorials/empty.tut", true, false, true},
        {"a missing file", Attitude::kFloor, "tutorials/missing.tut", true, false, true},
        {"tutorials off, a file that does not always play", Attitude::kFloor, "tutorials/empty.tut", false, false,
            true},
        {"no carried pet", Attitude::kFloor, "tutorials/empty.tut", true, false, false},
    };
    for (const Case& c : cases) {
        OpenShop(c.attitude);
        Record().ShowTutorials = c.tutorialsShown;
        Game().SetMetric(28, 0);
        const std::shared_ptr<Cat> pet = PetInShop(c.runner);
        if (c.carried) {
            mode->OnMouseDown(kPressAt);
            ASSERT_EQ(mode->GetCarriedPet(), pet) << c.what << ": the press takes the pet";
        }

        mode->GetTutorial().Load(c.file);

        EXPECT_EQ(mode->GetCarriedPet(), c.carried ? pet : nullptr) << c.what;
        EXPECT_EQ(pet->IsCarried(), c.carried) << c.what;
        EXPECT_EQ(mode->GetHeldName(), c.carried ? "cat_1" : "") << c.what;
        EXPECT_EQ(mode->GetObjects().FindName3D(pet.get()), c.carried ? "" : "cat_1") << c.what;
        EXPECT_FALSE(pet->IsOnFloor()) << c.what;
        EXPECT_NE(pet->GetState(), Cat::kStateOnDanceFloor) << c.what;
        EXPECT_EQ(Game().GetIntMetric(28), 0) << c.what << ": nobody danced";
        mode->OnMouseUp(kPressAt);
    }
}

// The game's own tutorial of a pet on the wall, which starts whatever the player holds: the
// shop stands still, the arrow on that pet, until the player takes it. The pet in the hand
// stays there while the host speaks; in either pointer mode the press on the wall pet lets it
// go as a release over nothing does and takes the wall pet, and the tutorial ends. (A press
// that went to the full hand took nothing and left the host waiting: every other click went
// to the tutorial.)
TEST_F(TutorialWithPetInHandTest, TheWallPetTutorialEndsWhileAPetIsCarried)
{
    std::ifstream in(std::string(VG_GAME_SOURCE_ASSETS) + "/tutorials/tut_cat_jump.tut");
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_NE(script.str().find("PauseTill Special3D Down"), std::string::npos);
    AddFile("tutorials/tut_cat_jump.tut", script.str());
    const TPoint wallPetAt{600, 200};
    for (const bool clickMode : {false, true}) {
        for (const Attitude attitude : {Attitude::kFloor, Attitude::kNone}) {
            const std::string what = std::string(attitude == Attitude::kFloor ? "with a dance floor" : "without one") +
                (clickMode ? ", click mode" : ", drag mode");
            Record().UseClick = clickMode;
            OpenShop(attitude);
            const std::shared_ptr<Cat> carried = PetInShop(false);
            const std::shared_ptr<Cat> wallPet = Pet({kServiceWash});
            mode->Add3DObject("cat_2", wallPet);
            wallPet->SetOffset2D(float(wallPetAt.x), float(wallPetAt.y));
            mode->OnMouseDown(kPressAt);
            if (clickMode) {
                mode->OnMouseUp(kPressAt);
            }
            ASSERT_EQ(mode->GetCarriedPet(), carried) << what;

            TutorialPlayer& tutorial = mode->GetTutorial();
            tutorial.SetSpecialTarget3D(wallPet);
            tutorial.Load("tutorials/tut_cat_jump.tut");
            tutorial.Update(0.02f);
            ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << what;
            // The speech that stops the shop has its arrow on the pet it speaks of, not where an
            // earlier tutorial left it.
            EXPECT_TRUE(tutorial.IsGameFrozen()) << what;
            EXPECT_TRUE(tutorial.IsArrowShown()) << what;
            EXPECT_EQ(tutorial.GetArrow()->GetSpriteX(), float(wallPetAt.x) + 75.0f) << what;
            EXPECT_EQ(tutorial.GetArrow()->GetSpriteY(), float(wallPetAt.y) - 75.0f) << what;
            if (!clickMode) {
                mode->OnMouseUp(kPressAt);
            }
            EXPECT_EQ(mode->GetCarriedPet(), carried) << what << ": the pet stays in the hand";
            EXPECT_TRUE(carried->IsCarried()) << what;

            mode->OnMouseDown(wallPetAt);
            EXPECT_EQ(mode->GetCarriedPet(), wallPet) << what << ": the press takes the pet pointed at";
            EXPECT_FALSE(carried->IsCarried()) << what << ": the pet in the hand is let go";
            EXPECT_EQ(mode->GetObjects().FindName3D(carried.get()), "cat_1") << what;
            EXPECT_NE(carried->GetState(), Cat::kStateOnDanceFloor) << what;
            tutorial.Update(0.02f);
            mode->OnMouseUp(wallPetAt);
            tutorial.Update(0.02f);

            EXPECT_FALSE(tutorial.IsRunning()) << what;
            EXPECT_FALSE(carried->IsCarried()) << what;
            // A click keeps what it took in the hand, for the next click to put down; a drag's
            // release puts it down.
            EXPECT_EQ(mode->GetCarriedPet(), clickMode ? wallPet : nullptr) << what;
            EXPECT_EQ(wallPet->IsCarried(), clickMode) << what;
        }
    }
}

} // namespace
