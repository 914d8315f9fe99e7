#include "ConveyorFixture.h"

#include "core/foundation/TPoint.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The drop-off counter "counter" and the pick-up counter "depository" with two positions
// each, the dance floor "dance" on a 3 x 2 grid, a dance floor "stage" without a grid, and
// a second manned station "groom".
const char* const kSceneDefinitions =
    "New_DataObject c_in string handle counter int NumCatPossitions 2 TVec2 CatOffset_0 10 10 "
    "TVec2 CatOffset_1 30 10 end_object\n"
    "New_DataObject c_out string handle depository int NumCatPossitions 2 TVec2 CatOffset_0 15 5 "
    "TVec2 CatOffset_1 35 5 end_object\n"
    "New_DataObject dance string handle dance string Floor dance_grid end_object\n"
    "New_DataObject dance_grid TVec2 Base 400 300 TVec2 xOffset 20 10 TVec2 yOffset -20 10 TPoint size 3 2 "
    "end_object\n"
    "New_DataObject stage string handle stage end_object\n"
    "New_DataObject groom string handle groom bool Need_Emp true int StationJob 1 end_object\n";

// Where each placed object stands: a 40 x 40 opaque square centred on its point, far from
// every other one, so that a press or a release at the point hovers that object alone.
const TPoint kCounterAt{100, 400};
const TPoint kDepositoryAt{300, 400};
const TPoint kDanceAt{500, 400};
const TPoint kStageAt{700, 400};
const TPoint kBurritoAt{100, 600};
const TPoint kWashAt{300, 600};
const TPoint kGroomAt{500, 600};
const TPoint kBeltAt{700, 600};
const TPoint kRoundaboutAt{900, 600};
const TPoint kPetAt{900, 400};
const TPoint kEmployeeAt{100, 800};
const TPoint kOtherEmployeeAt{300, 800};
const TPoint kNowhere{-900, -900};

// The recording device draws nothing, so alpha can not be read back: the test's objects
// are hit wherever their picture's bounds are, with their own hit test otherwise.
template <typename Base>
class Solid final : public Base {
public:
    bool HitTest(const TPoint& point, const TDrawSpec& spec, int, int layer) override
    {
        return Base::HitTest(point, spec, -1, layer);
    }
};

// Scripted presses, moves and releases over a shop whose counters, dance floors, stations,
// belts and employees are hit-tested through the game mode's registry.
class GameMode1PointerSceneTest : public ShopTest::ConveyorFixture {
protected:
    GameMode1PointerSceneTest() : ConveyorFixture(kSceneDefinitions)
    {
        Record().UseClick = false;
        for (const char* definition : {"belt", "rb"}) {
            Load(std::make_shared<Solid<Conveyor>>(), definition);
        }
        for (const char* definition : {"c_in", "c_out"}) {
            Load(std::make_shared<Solid<Counter>>(), definition);
        }
        for (const char* definition : {"dance", "stage"}) {
            Load(std::make_shared<Solid<FloorStation>>(), definition);
        }
        for (const char* definition : {"wrap", "manned", "groom"}) {
            Load(std::make_shared<Solid<Station>>(), definition);
        }
        counter = CastToCounter(Find("counter").get());
        depository = CastToCounter(Find("depository").get());
        dance = CastToFloorStation(Find("dance").get());
        stage = CastToFloorStation(Find("stage").get());
        burrito = Find("burrito");
        wash = Find("wash");
        groom = Find("groom");
        belt = FindConveyor("conveyor");
        roundabout = FindConveyor("roundabout");
        const std::pair<MouseObject*, TPoint> places[] = {{counter.get(), kCounterAt},
            {depository.get(), kDepositoryAt}, {dance.get(), kDanceAt}, {stage.get(), kStageAt},
            {burrito.get(), kBurritoAt}, {wash.get(), kWashAt}, {groom.get(), kGroomAt}, {belt.get(), kBeltAt},
            {roundabout.get(), kRoundaboutAt}};
        for (const auto& place : places) {
            PlaceUnder(*place.first, place.second);
        }
    }

    void Load(const std::shared_ptr<Station>& station, const char* definition)
    {
        WordList words = ShopTest::Words(definition);
        LevelWordReader reader(words, "test.lvl");
        ASSERT_NE(mode->GetStations().AddFromLevel(station, reader), nullptr) << definition;
    }

    std::shared_ptr<Station> Find(const char* name) { return mode->GetStations().FindStation(name); }

    // Gives the object an opaque picture centred on the point.
    void PlaceUnder(MouseObject& object, const TPoint& at)
    {
        auto picture = std::make_shared<PixelTexture>(40, 40, "test/solid.png");
        std::fill(picture->pixels.begin(), picture->pixels.end(), 0xff808080u);
        object.GetSprite()->SetTexture(picture);
        object.SetPosition(TVec3(float(at.x), float(at.y), 0.0f));
        object.Invalidate();
    }

    // A registered pet with the wants, drawn at the point.
    std::shared_ptr<Cat> PetAt(std::initializer_list<int> wants, const TPoint& at = kPetAt)
    {
        std::shared_ptr<Cat> pet = Pet(wants);
        mode->Add3DObject("cat_1", pet);
        pet->SetOffset2D(float(at.x), float(at.y));
        pets.push_back(pet);
        return pet;
    }

    // A pet every want of which is done, with an owner that waits for it.
    std::shared_ptr<Cat> ReadyPet()
    {
        std::shared_ptr<Cat> pet = PetAt({1});
        pet->CompleteWant(1);
        owners.push_back(std::make_shared<Customer>());
        pet->SetOwner(owners.back());
        return pet;
    }

    // A press on the pet, a move and a release at the point.
    void Carry(const std::shared_ptr<Cat>& pet, const TPoint& to)
    {
        const TPoint from(int(pet->GetDrawPosition().x), int(pet->GetDrawPosition().y));
        mode->OnMouseDown(from);
        ASSERT_EQ(mode->GetCarriedPet(), pet) << "the press takes the pet";
        mode->OnMouseMove(to);
        mode->OnMouseUp(to);
    }

    void Click(const TPoint& at)
    {
        mode->OnMouseDown(at);
        mode->OnMouseUp(at);
    }

    bool IsRegistered(const std::shared_ptr<Cat>& pet) { return !mode->GetObjects().FindName3D(pet.get()).IsEmpty(); }

    // An employee of the "plain" kind standing at the point, in the line or at the station.
    std::shared_ptr<Employee> EmployeeAt(const TPoint& at, const std::shared_ptr<Station>& post = nullptr)
    {
        std::shared_ptr<Employee> employee = Hire("plain");
        if (post != nullptr) {
            post->SetEmployee(employee);
        }
        mode->AddObject("emp_1", employee);
        employee->SetPosition(TVec3(float(at.x), float(at.y), 0.0f));
        employee->SetSpriteOffset(TVec2(0.0f, 0.0f));
        return employee;
    }

    std::shared_ptr<Counter> counter;
    std::shared_ptr<Counter> depository;
    std::shared_ptr<FloorStation> dance;
    std::shared_ptr<FloorStation> stage;
    std::shared_ptr<Station> burrito;
    std::shared_ptr<Station> wash;
    std::shared_ptr<Station> groom;
    std::shared_ptr<Conveyor> belt;
    std::shared_ptr<Conveyor> roundabout;
    std::vector<std::shared_ptr<Cat>> pets;
    std::vector<std::shared_ptr<Customer>> owners;
};

TEST_F(GameMode1PointerSceneTest, TheRegistryFindsEachPlacedObjectAtItsPoint)
{
    const std::pair<TPoint, const char*> places[] = {{kCounterAt, "counter"}, {kDepositoryAt, "depository"},
        {kDanceAt, "dance"}, {kStageAt, "stage"}, {kBurritoAt, "burrito"}, {kWashAt, "wash"}, {kGroomAt, "groom"},
        {kBeltAt, "conveyor"}, {kRoundaboutAt, "roundabout"}};
    for (const auto& place : places) {
        mode->GetObjects().OnMouseMove(place.first, IdentitySpec(), false);
        const std::shared_ptr<MouseObject> hovered = mode->GetObjects().GetHovered();
        ASSERT_NE(hovered, nullptr) << place.second;
        EXPECT_EQ(mode->GetObjects().FindName(hovered.get()), place.second);
    }
}

} // namespace

namespace {

TEST_F(GameMode1PointerSceneTest, PetsWaitingForTheirOwnerOrInTheBurritoStationStayWhereTheyAre)
{
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<Cat>&)> setUp;
    };
    const Case cases[] = {
        {"waiting at the depository for its owner",
            [&](const std::shared_ptr<Cat>& pet) {
                pet->PlaceOnStation(depository);
                pet->SetState(Cat::kStateCollected);
            }},
        {"in the burrito station",
            [&](const std::shared_ptr<Cat>& pet) {
                pet->PlaceOnStation(burrito);
                burrito->TakePet(pet);
                pet->SetState(Cat::kStateInStation);
            }},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Cat> pet = PetAt({6});
        c.setUp(pet);
        pet->SetOffset2D(float(kPetAt.x), float(kPetAt.y));
        const std::shared_ptr<GSActor> place = pet->GetPlace();
        const int state = pet->GetState();
        mode->OnMouseDown(kPetAt);
        EXPECT_EQ(mode->GetCarriedPet(), nullptr) << c.what;
        EXPECT_TRUE(IsRegistered(pet)) << c.what;
        EXPECT_EQ(pet->GetPlace(), place) << c.what;
        EXPECT_EQ(pet->GetState(), state) << c.what;
        mode->OnMouseUp(kNowhere);
        mode->Remove3DObject(pet);
    }
}

TEST_F(GameMode1PointerSceneTest, AReadyPetOnTheDepositoryReservesAPositionThatItsCollectionFrees)
{
    const std::shared_ptr<Cat> first = ReadyPet();
    depository->SetPositionReserved(0, true);
    first->SetCounterSlot(0);
    Carry(first, kDepositoryAt);
    EXPECT_EQ(first->GetState(), Cat::kStateCollected);
    EXPECT_EQ(first->GetPlace(), depository);
    EXPECT_EQ(first->GetCounterSlot(), 1) << "the position it took, not its old drop-off index";
    EXPECT_TRUE(depository->GetPosition(1).reserved);
    depository->SetPositionReserved(first->GetCounterSlot(), false);
    EXPECT_TRUE(depository->GetPosition(0).reserved) << "collection frees only its own position";
}

TEST_F(GameMode1PointerSceneTest, ADepositoryDropThatWouldWaitForEverGoesToTheRoundabout)
{
    struct Case {
        const char* what;
        bool full;
        bool owner;
    };
    const Case cases[] = {
        {"every position taken", true, true},
        {"no owner comes for it", false, false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Cat> pet = ReadyPet();
        if (!c.owner) {
            pet->SetOwner(std::weak_ptr<Customer>());
        }
        for (int index = 0; index < depository->GetPositionCount(); ++index) {
            depository->SetPositionReserved(index, c.full);
        }
        Carry(pet, kDepositoryAt);
        EXPECT_EQ(PlaceName(*pet), "roundabout") << c.what;
        EXPECT_NE(pet->GetState(), Cat::kStateCollected) << c.what;
        EXPECT_EQ(depository->FindFreePosition().index, c.full ? -1 : 0) << c.what << ": nothing reserved";
    }
}

TEST_F(GameMode1PointerSceneTest, DanceFloorDropsTakeUpToSixCatsAndKeepTheLargestCrowd)
{
    struct Case {
        const char* what;
        TPoint floor;
        int type;
        int alreadyThere;
        const char* place;
    };
    const Case cases[] = {
        {"a cat on a free floor", kDanceAt, 0, 0, "dance"},
        {"a seventh pet", kDanceAt, 0, 6, "conveyor"},
        {"a dog", kDanceAt, 8, 0, "conveyor"},
        {"a rabbit", kDanceAt, 14, 0, "conveyor"},
        {"a floor without a grid", kStageAt, 0, 0, "conveyor"},
    };
    for (const Case& c : cases) {
        dance->SetPetCount(c.alreadyThere);
        Game().SetMetric(28, 5);
        const std::shared_ptr<Cat> pet = PetAt({1});
        pet->SetPetType(c.type);
        Carry(pet, c.floor);
        EXPECT_EQ(PlaceName(*pet), c.place) << c.what;
        if (std::string(c.place) == "dance") {
            EXPECT_EQ(pet->GetState(), Cat::kStateOnDanceFloor) << c.what;
            EXPECT_EQ(dance->GetPetCount(), c.alreadyThere + 1) << c.what;
            EXPECT_EQ(Game().GetIntMetric(28), 5) << c.what << ": one dancer does not beat five";
        } else {
            EXPECT_EQ(dance->GetPetCount(), c.alreadyThere) << c.what;
        }
    }
}

TEST_F(GameMode1PointerSceneTest, TheBurritoStationTakesOnlyAPetThatStillWantsIt)
{
    struct Case {
        const char* what;
        int want;
        bool done;
        bool occupied;
        const char* place;
    };
    const Case cases[] = {
        {"wants the burrito", 6, false, false, "burrito"},
        {"had the burrito", 6, true, false, "conveyor"},
        {"wants another service", 1, false, false, "conveyor"},
        {"the station is taken", 6, false, true, "conveyor"},
    };
    for (const Case& c : cases) {
        burrito->ReleasePet();
        std::shared_ptr<Cat> sitter;
        if (c.occupied) {
            sitter = Pet({6});
            burrito->TakePet(sitter);
        }
        const std::shared_ptr<Cat> pet = PetAt({c.want, 2});
        if (c.done) {
            pet->CompleteWant(c.want);
        }
        Carry(pet, kBurritoAt);
        EXPECT_EQ(PlaceName(*pet), c.place) << c.what;
        EXPECT_EQ(pet->GetState() == Cat::kStateInStation, std::string(c.place) == "burrito") << c.what;
    }
}

TEST_F(GameMode1PointerSceneTest, ARunnerRunsOnFromWhereverItIsPutDownButTheDepository)
{
    for (const TPoint& at : {kNowhere, kCounterAt, kBeltAt, kDanceAt, kBurritoAt}) {
        const std::shared_ptr<Cat> runner = PetAt({1});
        runner->MakeRunner();
        Carry(runner, at);
        EXPECT_TRUE(runner->IsOnFloor()) << at.x << "," << at.y;
        EXPECT_EQ(mode->GetCarriedPet(), nullptr);
        EXPECT_EQ(PlaceName(*runner), "-") << at.x << "," << at.y;
    }
    const std::shared_ptr<Cat> runner = PetAt({1});
    runner->MakeRunner();
    owners.push_back(std::make_shared<Customer>());
    runner->SetOwner(owners.back());
    Carry(runner, kDepositoryAt);
    EXPECT_EQ(runner->GetState(), Cat::kStateCollected);
    EXPECT_EQ(runner->GetPlace(), depository);
}

} // namespace

namespace {

TEST_F(GameMode1PointerSceneTest, ASelectedEmployeeIgnoresOneStrayClickAndTheSecondLowersItsHand)
{
    const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
    Click(kEmployeeAt);
    ASSERT_EQ(mode->GetHeldEmployee(), employee) << "a click on an idle employee selects it";
    Click(kNowhere);
    EXPECT_EQ(mode->GetHeldEmployee(), employee) << "the first stray click is ignored";
    Click(kNowhere);
    EXPECT_EQ(mode->GetHeldEmployee(), nullptr) << "the second ends the selection";
    EXPECT_EQ(employee->GetStation(), nullptr);
}

} // namespace
