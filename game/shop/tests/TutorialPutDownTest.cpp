#include "ConveyorFixture.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// "attitude" as the game's dance floor, on a 3 x 2 grid whose tile (x, y) lies at
// (400 + 20 x - 20 y, 300 + 10 x + 10 y): tile (0, 1) at (380, 310) is the one nearest
// (0, 0), tile (0, 0) at (400, 300) the next. "attitude" as a dance floor without a grid,
// and as an ordinary station; "dance", a dance floor with a grid under another name.
const char* const kPutDownDefinitions =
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
// yard of 4 x 4 tiles at (700 + 10 x, 500 + 10 y), whose tile (3, 3) at (730, 530) is the
// open tile nearest (750, 550) of all the level's grids.
class TutorialPutDownTest : public ShopTest::ConveyorFixture {
protected:
    TutorialPutDownTest() : ConveyorFixture(kPutDownDefinitions)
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
        danceFloor = CastToFloorStation(mode->GetStations().FindStation("attitude").get());
    }

    void AddStation(const std::shared_ptr<Station>& station, const char* definition)
    {
        WordList words = ShopTest::Words(definition);
        LevelWordReader reader(words, "test.lvl");
        ASSERT_NE(mode->GetStations().AddFromLevel(station, reader), nullptr) << definition;
    }

    // A pet registered as "cat_1", turned away from the front, drawn at the press point. It
    // is wrapped in its burrito and still wants a wash: such a pet idles on a dance floor
    // without sitting down, which would turn it again.
    std::shared_ptr<Cat> PetInShop(bool runner)
    {
        std::shared_ptr<Cat> pet = Pet({kServiceBurrito, kServiceWash});
        pet->CompleteWant(kServiceBurrito);
        if (runner) {
            pet->MakeRunner();
        }
        mode->Add3DObject("cat_1", pet);
        pet->SetOffset2D(float(kPressAt.x), float(kPressAt.y));
        pet->SetRotation(TVec3(1.0f, 2.0f, 3.0f));
        return pet;
    }

    std::shared_ptr<FloorGrid> DanceGrid() const { return danceFloor != nullptr ? danceFloor->GetFloorGrid() : nullptr; }

    std::shared_ptr<FloorStation> danceFloor;
    std::shared_ptr<FloorGrid> yard;
};

TEST_F(TutorialPutDownTest, ATutorialStartingWhileAPetIsCarriedPutsItDownOnceTheFileOpens)
{
    struct Case {
        const char* what;
        Attitude attitude;
        const char* file;
        bool tutorialsShown;
        bool runner;
        bool carried;
        int recordBefore;
        // Readies the dance floor before the pet is taken; may be empty.
        std::function<void(FloorGrid&)> prepare;
        // "attitude" or "yard": the grid the pet stands on afterwards; "released" when it is put
        // down as a release over nothing puts it; "" when it stays in the hand.
        const char* grid;
        TPoint tile;
        int recordAfter;
    };
    std::vector<std::shared_ptr<Cat>> dancers;
    const auto dancerOnTile = [&](FloorGrid& grid) {
        dancers.push_back(Pet({1}));
        dancers.back()->PlaceOnFloor(TileRef(grid.shared_from_this(), 2, 1));
    };
    const auto closeNearestTile = [](FloorGrid& grid) { grid.GetTile(0, 1).SetOffLimits(true); };
    const Case cases[] = {
        {"a file of empty lines", Attitude::kFloor, "tutorials/empty.tut", true, false, true, 0, nullptr,
            "attitude", {0, 1}, 1},
        {"a file of lines", Attitude::kFloor, "tutorials/test.tut", true, false, true, 0, nullptr, "attitude",
            {0, 1}, 1},
        {"another dancer on the floor", Attitude::kFloor, "tutorials/empty.tut", true, false, true, 1,
            dancerOnTile, "attitude", {0, 1}, 2},
        {"a larger crowd on record", Attitude::kFloor, "tutorials/empty.tut", true, false, true, 5, nullptr,
            "attitude", {0, 1}, 5},
        {"the nearest tile closed", Attitude::kFloor, "tutorials/empty.tut", true, false, true, 0,
            closeNearestTile, "attitude", {0, 0}, 1},
        {"tutorials off, a file that always plays", Attitude::kFloor, "tutorials/dog_tut.tut", false, false, true,
            0, nullptr, "attitude", {0, 1}, 1},
        {"a runner", Attitude::kFloor, "tutorials/empty.tut", true, true, true, 0, nullptr, "yard", {3, 3}, 0},
        {"a runner, the floor without a grid", Attitude::kFloorWithoutGrid, "tutorials/empty.tut", true, true,
            true, 0, nullptr, "yard", {3, 3}, 0},
        {"no attitude station", Attitude::kNone, "tutorials/empty.tut", true, false, true, 0, nullptr, "released",
            {}, 0},
        {"a runner, no attitude station", Attitude::kNone, "tutorials/empty.tut", true, true, true, 0, nullptr,
            "yard", {3, 3}, 0},
        {"attitude an ordinary station", Attitude::kOrdinaryStation, "tutorials/empty.tut", true, false, true, 0,
            nullptr, "released", {}, 0},
        {"the floor without a grid", Attitude::kFloorWithoutGrid, "tutorials/empty.tut", true, false, true, 0,
            nullptr, "released", {}, 0},
        {"a missing file", Attitude::kFloor, "tutorials/missing.tut", true, false, true, 0, nullptr, "", {}, 0},
        {"tutorials off, a file that does not always play", Attitude::kFloor, "tutorials/empty.tut", false, false,
            true, 0, nullptr, "", {}, 0},
        {"no carried pet", Attitude::kFloor, "tutorials/empty.tut", true, false, false, 0, nullptr, "", {}, 0},
    };
    for (const Case& c : cases) {
        OpenShop(c.attitude);
        if (c.prepare) {
            ASSERT_NE(DanceGrid(), nullptr) << c.what;
            c.prepare(*DanceGrid());
        }
        Record().ShowTutorials = c.tutorialsShown;
        Game().SetMetric(28, c.recordBefore);
        const std::shared_ptr<Cat> pet = PetInShop(c.runner);
        if (c.carried) {
            mode->OnMouseDown(kPressAt);
            ASSERT_EQ(mode->GetCarriedPet(), pet) << c.what << ": the press takes the pet";
        }

        mode->GetTutorial().Load(c.file);

        EXPECT_EQ(Game().GetIntMetric(28), c.recordAfter) << c.what;
        const std::string grid = c.grid;
        if (grid == "released") {
            EXPECT_EQ(mode->GetCarriedPet(), nullptr) << c.what;
            EXPECT_TRUE(mode->GetHeldName().IsEmpty()) << c.what;
            EXPECT_FALSE(pet->IsCarried()) << c.what;
            EXPECT_EQ(mode->GetObjects().FindName3D(pet.get()), "cat_1") << c.what;
            EXPECT_NE(pet->GetState(), Cat::kStateOnDanceFloor) << c.what;
            mode->OnMouseUp(kPressAt);
            EXPECT_FALSE(pet->IsCarried()) << c.what << ", after the release";
            continue;
        }
        if (grid.empty()) {
            EXPECT_EQ(mode->GetCarriedPet(), c.carried ? pet : nullptr) << c.what;
            EXPECT_EQ(pet->IsCarried(), c.carried) << c.what;
            EXPECT_EQ(mode->GetObjects().FindName3D(pet.get()), c.carried ? "" : "cat_1") << c.what;
            EXPECT_FALSE(pet->IsOnFloor()) << c.what;
            mode->OnMouseUp(kPressAt);
            continue;
        }
        const std::shared_ptr<FloorGrid> expectedGrid = grid == "yard" ? yard : DanceGrid();
        const auto expectStanding = [&](const char* when) {
            EXPECT_EQ(mode->GetCarriedPet(), nullptr) << c.what << when;
            EXPECT_FALSE(pet->IsCarried()) << c.what << when;
            EXPECT_EQ(mode->GetObjects().FindName3D(pet.get()), "cat_1") << c.what << when;
            EXPECT_EQ(mode->GetObjects().Get3D("cat_12").lock(), nullptr) << c.what << when << ": registered once";
            EXPECT_TRUE(pet->IsOnFloor()) << c.what << when;
            EXPECT_EQ(pet->GetFloor().lock(), expectedGrid) << c.what << when;
            EXPECT_EQ(FloorTest::XY(pet->GetTileXY()), FloorTest::XY(c.tile)) << c.what << when;
            if (grid == "attitude") {
                EXPECT_EQ(pet->GetState(), Cat::kStateOnDanceFloor) << c.what << when;
                const TVec3 rotation = pet->GetRotation();
                EXPECT_EQ(std::vector<float>({rotation.x, rotation.y, rotation.z}), std::vector<float>({0, 0, 0}))
                    << c.what << when;
            } else {
                EXPECT_NE(pet->GetState(), Cat::kStateOnDanceFloor) << c.what << when;
            }
        };
        expectStanding("");
        // The release that ends the press finds nothing in the hand to drop.
        mode->OnMouseUp(kPressAt);
        expectStanding(", after the release");
    }
}

// The game's own tutorial of a pet on the wall, which starts whatever the player holds: the
// shop stands still, the arrow on that pet, until the player takes it. Whatever the hand held
// is put down when the tutorial starts, on the dance floor or, without one, as a release over
// nothing puts it, so that in either pointer mode the next press on the wall pet takes it and
// the tutorial ends with nothing left in the hand. (A pet kept in the hand in click mode left
// the host waiting for good: every click went to the full hand or to the tutorial.)
TEST_F(TutorialPutDownTest, TheWallPetTutorialEndsWhileAPetIsCarried)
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
            EXPECT_EQ(mode->GetCarriedPet(), nullptr) << what << ": the hand is emptied";
            EXPECT_FALSE(carried->IsCarried()) << what;
            // The speech that stops the shop has its arrow on the pet it speaks of, not where an
            // earlier tutorial left it.
            EXPECT_TRUE(tutorial.IsGameFrozen()) << what;
            EXPECT_TRUE(tutorial.IsArrowShown()) << what;
            EXPECT_EQ(tutorial.GetArrow()->GetSpriteX(), float(wallPetAt.x) + 75.0f) << what;
            EXPECT_EQ(tutorial.GetArrow()->GetSpriteY(), float(wallPetAt.y) - 75.0f) << what;
            if (!clickMode) {
                mode->OnMouseUp(kPressAt);
            }
            mode->OnMouseDown(wallPetAt);
            EXPECT_EQ(mode->GetCarriedPet(), wallPet) << what << ": the press takes the pet pointed at";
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
