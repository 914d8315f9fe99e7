#include "ConveyorFixture.h"

#include "core/foundation/TPoint.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/ResultsPanel.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The drop-off counter "counter" and the pick-up counter "depository" with two positions
// each, the dance floor "dance" on a 3 x 2 grid, a dance floor "stage" without a grid, a
// second manned station "groom", and two manned stations named as the station ring names
// them, "station_1_man" and "station_empty".
const char* const kSceneDefinitions =
    "New_DataObject c_in string handle counter int NumCatPossitions 2 TVec2 CatOffset_0 10 10 "
    "TVec2 CatOffset_1 30 10 end_object\n"
    "New_DataObject c_out string handle depository int NumCatPossitions 2 TVec2 CatOffset_0 15 5 "
    "TVec2 CatOffset_1 35 5 end_object\n"
    "New_DataObject dance string handle dance string Floor dance_grid end_object\n"
    "New_DataObject dance_grid TVec2 Base 400 300 TVec2 xOffset 20 10 TVec2 yOffset -20 10 TPoint size 3 2 "
    "end_object\n"
    "New_DataObject stage string handle stage end_object\n"
    "New_DataObject groom string handle groom bool Need_Emp true int StationJob 1 end_object\n"
    "New_DataObject post string handle station_1_man bool Need_Emp true int StationJob 1 end_object\n"
    "New_DataObject slot string handle station_empty bool Need_Emp true int StationJob 1 end_object\n";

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
const TPoint kPostAt{500, 800};
const TPoint kSlotAt{700, 800};
const TPoint kNowhere{-900, -900};
// How far below its seated figure a waiting employee's picture has its position.
const TVec2 kSeatedFigureAbovePicture(0.0f, 40.0f);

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
        for (const char* definition : {"wrap", "manned", "groom", "post", "slot"}) {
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
        post = Find("station_1_man");
        slot = Find("station_empty");
        const std::pair<MouseObject*, TPoint> places[] = {{counter.get(), kCounterAt},
            {depository.get(), kDepositoryAt}, {dance.get(), kDanceAt}, {stage.get(), kStageAt},
            {burrito.get(), kBurritoAt}, {wash.get(), kWashAt}, {groom.get(), kGroomAt}, {belt.get(), kBeltAt},
            {roundabout.get(), kRoundaboutAt}, {post.get(), kPostAt}, {slot.get(), kSlotAt}};
        for (const auto& place : places) {
            PlaceUnder(*place.first, place.second);
        }
        // The still pictures of the employees' default folder, so that a raised hand shows in
        // the picture's name.
        for (const char* still : {"at_line.png", "on_mouse.png", "at_station.png", "hand_raised_line.png",
                 "hand_raised_station.png"}) {
            Picture((std::string("employee/") + still).c_str());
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
        object.GetSprite()->SetTexture(SolidPicture());
        object.SetPosition(TVec3(float(at.x), float(at.y), 0.0f));
        object.Invalidate();
    }

    static std::shared_ptr<PixelTexture> SolidPicture()
    {
        auto picture = std::make_shared<PixelTexture>(40, 40, "test/solid.png");
        std::fill(picture->pixels.begin(), picture->pixels.end(), 0xff808080u);
        return picture;
    }

    // Furniture the game mode places itself gets an opaque picture where it stands and is
    // hit anywhere on it; answers the point to click it at.
    TPoint Furnish(MouseObject& object)
    {
        object.GetSprite()->SetTexture(SolidPicture());
        object.SetHitThreshold(0);
        object.Invalidate();
        const TVec2 at = object.GetSpritePosition();
        return TPoint(int(at.x), int(at.y));
    }

    // The name under which the registry hovers an object at the point; "" for none.
    std::string NameUnder(const TPoint& at)
    {
        mode->GetObjects().OnMouseMove(at, IdentitySpec(), false);
        return HoveredName();
    }

    // The registry name of the object hovered now; "" for none.
    std::string HoveredName()
    {
        if (const std::shared_ptr<MouseObject> hovered = mode->GetObjects().GetHovered()) {
            return mode->GetObjects().FindName(hovered.get()).c_str();
        }
        if (const std::shared_ptr<MouseObject3D> hovered = mode->GetObjects().GetHovered3D()) {
            return mode->GetObjects().FindName3D(hovered.get()).c_str();
        }
        return "";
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

    // An employee of the "plain" kind in the level's staff, in the line or at the station,
    // clicked at the point: one waiting in the line is hit on its seated figure, high in its
    // picture, so its picture stands that much lower.
    std::shared_ptr<Employee> EmployeeAt(const TPoint& at, const std::shared_ptr<Station>& station = nullptr)
    {
        WordList words = ShopTest::Words("plain");
        LevelWordReader reader(words, "test.lvl");
        std::shared_ptr<Employee> employee = mode->GetEmployees().CreateEmployee(reader);
        if (station != nullptr) {
            station->SetEmployee(employee);
        }
        employee->SetPosition(TVec3(float(at.x), float(at.y), 0.0f));
        employee->SetSpriteOffset(station != nullptr ? TVec2(0.0f, 0.0f) : kSeatedFigureAbovePicture);
        // An employee with a station is clicked on her drawn figure: here, anywhere on her
        // picture.
        employee->SetHitThreshold(0);
        return employee;
    }

    // The level window built again with the upgrades bought, as the next level builds it.
    void ReopenWithUpgrades(const std::vector<int>& upgrades)
    {
        mode.reset();
        for (int upgrade : upgrades) {
            SetUpgradeBought(upgrade);
        }
        mode = std::make_unique<GameMode1>();
        WordList words = ShopTest::Words("end");
        mode->LoadLevel(words);
    }

    // A pet of the level's pet list at full health 30.
    std::shared_ptr<Cat> PetInShop()
    {
        WordList words = ShopTest::Words("Health 30 end");
        LevelWordReader reader(words, "test.lvl");
        return mode->GetCats().CreatePet(reader);
    }

    static bool IsHandRaised(const Employee& employee)
    {
        const std::shared_ptr<TTexture>& picture = employee.GetSprite()->GetTexture();
        return picture != nullptr
            && std::string(picture->GetFileName().c_str()).find("hand_raised") != std::string::npos;
    }

    // A pet at work in the station, as the belt hands it over.
    void PutToWork(const std::shared_ptr<Cat>& pet, const std::shared_ptr<Station>& station)
    {
        pet->PlaceOnStation(station);
        pet->SetState(Cat::kStateInStation);
        station->TakePet(pet);
        ASSERT_TRUE(station->IsWorking()) << station->GetName().c_str();
    }

    // The 2D actors of the draw list in the order they are drawn.
    std::vector<const GSActor*> DrawOrder()
    {
        std::vector<const GSActor*> order;
        for (const Draw3DEntry& entry : mode->GetDraw3D().GetEntries()) {
            order.push_back(entry.object2d.lock().get());
        }
        return order;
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
    std::shared_ptr<Station> post;
    std::shared_ptr<Station> slot;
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

TEST_F(GameMode1PointerSceneTest, APressLeavesPetsThatAreWaitedForWorkedOnOrFleeingWhereTheyAre)
{
    struct Case {
        const char* what;
        bool wantsBurrito;
        // The registry name of what the press hovers: the press reaches the registry.
        const char* under;
        // Puts the pet in its place and answers where the player presses.
        std::function<TPoint(const std::shared_ptr<Cat>&)> setUp;
    };
    const Case cases[] = {
        {"waiting at the depository for its owner", true, "cat_1",
            [&](const std::shared_ptr<Cat>& pet) {
                pet->PlaceOnStation(depository);
                pet->SetState(Cat::kStateCollected);
                return kPetAt;
            }},
        // A pet whose station works is not hit at all.
        {"in the burrito station", true, "",
            [&](const std::shared_ptr<Cat>& pet) {
                PutToWork(pet, burrito);
                return kPetAt;
            }},
        {"in the burrito station, pressed on the station", true, "burrito",
            [&](const std::shared_ptr<Cat>& pet) {
                PutToWork(pet, burrito);
                return kBurritoAt;
            }},
        {"groomed at a busy station, pressed on the station", false, "groom",
            [&](const std::shared_ptr<Cat>& pet) {
                EmployeeAt(kEmployeeAt, groom);
                PutToWork(pet, groom);
                return kGroomAt;
            }},
        {"running for the door", false, "cat_1",
            [&](const std::shared_ptr<Cat>& pet) {
                pet->PlaceOnStation(counter);
                pet->SetState(Cat::kStateOnCounter);
                pet->SetHealth(0.01f);
                pet->Update(0.1f);
                EXPECT_TRUE(pet->IsFleeing());
                EXPECT_TRUE(pet->IsOnFloor());
                return TPoint(int(pet->GetDrawPosition().x), int(pet->GetDrawPosition().y));
            }},
    };
    for (const Case& c : cases) {
        // A pet that still wants the burrito refuses a grooming station.
        const std::shared_ptr<Cat> pet = c.wantsBurrito ? PetAt({6, 1}) : PetAt({1});
        const TPoint press = c.setUp(pet);
        if (press.x == kPetAt.x && press.y == kPetAt.y) {
            pet->SetOffset2D(float(kPetAt.x), float(kPetAt.y));
        }
        const std::shared_ptr<GSActor> place = pet->GetPlace();
        const int state = pet->GetState();
        const bool fleeing = pet->IsFleeing();
        mode->OnMouseDown(press);
        EXPECT_EQ(HoveredName(), c.under) << c.what;
        EXPECT_EQ(mode->GetCarriedPet(), nullptr) << c.what;
        EXPECT_TRUE(mode->GetHeldName().IsEmpty()) << c.what;
        EXPECT_TRUE(IsRegistered(pet)) << c.what;
        EXPECT_FALSE(pet->IsCarried()) << c.what;
        EXPECT_EQ(pet->GetPlace(), place) << c.what;
        EXPECT_EQ(pet->GetState(), state) << c.what;
        EXPECT_EQ(pet->IsFleeing(), fleeing) << c.what;
        mode->OnMouseUp(kNowhere);
        if (const std::shared_ptr<Station> station = std::dynamic_pointer_cast<Station>(place)) {
            station->ReleasePet();
        }
        mode->Remove3DObject(pet);
    }
}

TEST_F(GameMode1PointerSceneTest, AWrappedPetIsTakenFromTheBurritoStationOnceItsJobIsDone)
{
    const std::shared_ptr<Cat> pet = PetAt({6, 1});
    PutToWork(pet, burrito);
    pet->SetOffset2D(float(kPetAt.x), float(kPetAt.y));
    TickStations(200);
    ASSERT_FALSE(burrito->IsWorking());
    ASSERT_TRUE(pet->IsWantDone(6));
    mode->OnMouseDown(kBurritoAt);
    EXPECT_EQ(mode->GetCarriedPet(), pet);
    EXPECT_TRUE(pet->IsCarried());
    EXPECT_EQ(burrito->GetPet(), nullptr);
    EXPECT_EQ(pet->GetPlace(), nullptr);
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
}

// A pet that scratched its groomer and leaps for the wall has no place while it flies; caught
// in the air, it must be put down like any other pet, not land "in" a station that never took
// it (it would sit there for good, unseen by the station and by the closing shop).
TEST_F(GameMode1PointerSceneTest, APetCaughtOnItsWayToTheWallIsPutDownWhereItIsDropped)
{
    EmployeeAt(kEmployeeAt, groom);
    for (const TPoint& drop : {kCounterAt, kBeltAt, kGroomAt, kRoundaboutAt}) {
        // Where a pet taken from nowhere in particular ends up when dropped there.
        const std::shared_ptr<Cat> calm = PetAt({1});
        Carry(calm, drop);
        const int calmState = calm->GetState();
        const std::shared_ptr<GSActor> calmPlace = calm->GetPlace();
        calm->LeavePlace();
        mode->Remove3DObject(calm);

        const std::shared_ptr<Cat> leaping = PetAt({1});
        leaping->ThrowToWall(0, 1.0f);
        ASSERT_EQ(leaping->GetState(), Cat::kStateFlyingToWall);
        Carry(leaping, drop);
        EXPECT_FALSE(leaping->IsCarried()) << drop.x << "," << drop.y;
        EXPECT_EQ(leaping->GetState(), calmState) << drop.x << "," << drop.y;
        EXPECT_EQ(leaping->GetPlace(), calmPlace) << drop.x << "," << drop.y;
        leaping->LeavePlace();
        mode->Remove3DObject(leaping);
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

namespace {

TEST_F(GameMode1PointerSceneTest, TheCoffeePotPoursOnlyForATiredEmployeeAndOtherwiseGoesHome)
{
    for (const char* picture : {"coffee/table.png", "coffee/coffee_bottom.png", "coffee/coffee_top.png",
             "coffee/coffepot_empty.png", "coffee/coffepot_full.png"}) {
        Picture(picture, 20);
    }
    const auto coffee = std::make_shared<Coffee>();
    coffee->SetSpriteOffset(TVec2(900.0f, 200.0f));
    coffee->SetHitThreshold(0);
    mode->SetCoffee(coffee);
    mode->AddObject("Coffee", coffee);
    const TPoint pot(int(coffee->GetPotHome().x), int(coffee->GetPotHome().y));
    const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
    struct Case {
        const char* what;
        float health;
        TPoint to;
        float healthAfter;
        bool poured;
    };
    const Case cases[] = {
        {"a tired employee", 7.0f, kEmployeeAt, 11.0f, true},
        {"an employee short of a part of a point", 11.5f, kEmployeeAt, 12.0f, true},
        {"a rested employee", 12.0f, kEmployeeAt, 12.0f, false},
        {"nobody", 7.0f, kNowhere, 7.0f, false},
        {"a station", 7.0f, kGroomAt, 7.0f, false},
    };
    for (const Case& c : cases) {
        coffee->Update(Coffee::kRefillSeconds);
        const std::uint32_t cups = coffee->GetCups();
        ASSERT_GT(cups, 0u);
        employee->SetHealth(c.health);
        mode->OnMouseDown(pot);
        ASSERT_EQ(std::string(mode->GetHeldName().c_str()), "Coffee") << c.what;
        ASSERT_TRUE(coffee->IsPotDragged()) << c.what;
        mode->OnMouseMove(c.to);
        mode->OnMouseUp(c.to);
        EXPECT_EQ(employee->GetHealth(), c.healthAfter) << c.what;
        EXPECT_EQ(coffee->GetCups(), c.poured ? cups - 1 : cups) << c.what;
        EXPECT_FALSE(coffee->IsPotDragged()) << c.what;
        EXPECT_EQ(coffee->GetPot()->GetSpritePosition(), coffee->GetPotHome()) << c.what;
        EXPECT_TRUE(mode->GetHeldName().IsEmpty()) << c.what;
        EXPECT_EQ(employee->GetStation(), nullptr) << c.what;
    }
}

TEST_F(GameMode1PointerSceneTest, ACatnipLeafDroppedOnAPetFeedsItAndOnlyAHandedOverLeafRegrows)
{
    for (const char* picture : {"flowers/temp_pot.png", "flowers/stem.png", "flowers/bud.png",
             "flowers/left_leaf.png", "flowers/right_leaf.png"}) {
        Picture(picture, std::string(picture) == "flowers/temp_pot.png" ? 20 : 8);
    }
    const auto pot = std::make_shared<Solid<FlowerPot>>();
    pot->BuildLeaves(2);
    pot->SetSpriteOffset(TVec2(900.0f, 200.0f));
    pot->Update(FlowerPot::kGrowSeconds);
    mode->SetFlowerPot(2, pot);
    ASSERT_EQ(std::string(mode->AddObject("Flower_Pot2", pot).c_str()), "Flower_Pot2");
    const std::shared_ptr<Cat> pet = PetAt({1});
    const TPoint potAt(900, 200);
    struct Case {
        const char* what;
        bool moved;
        TPoint to;
        float healthGain;
        bool handedOver;
    };
    // Leaf 0 goes first; once it regrows the pot has only leaf 1, then none.
    const Case cases[] = {
        {"a press and release on the pot", false, potAt, 0.0f, false},
        {"dropped on nothing", true, kNowhere, 0.0f, false},
        {"dropped on the pet", true, kPetAt, 10.0f, true},
        {"the second leaf dropped on the pet", true, kPetAt, 10.0f, true},
        {"a pot whose leaves all regrow, dropped on the pet", true, kPetAt, 0.0f, false},
    };
    int handedOver = 0;
    for (const Case& c : cases) {
        pet->SetHealth(20.0f);
        mode->OnMouseDown(potAt);
        ASSERT_EQ(std::string(mode->GetHeldName().c_str()), "Flower_Pot2") << c.what;
        if (c.moved) {
            mode->OnMouseMove(c.to);
        }
        mode->OnMouseUp(c.to);
        EXPECT_EQ(pet->GetHealth(), 20.0f + c.healthGain) << c.what;
        handedOver += c.handedOver ? 1 : 0;
        int regrowing = 0;
        for (float timer : pot->GetRegrowthTimers()) {
            regrowing += timer < FlowerPot::kRegrowSeconds ? 1 : 0;
        }
        EXPECT_EQ(regrowing, handedOver) << c.what;
        EXPECT_EQ(pot->GetPickedLeaf(), FlowerPot::kNoLeaf) << c.what;
        EXPECT_FALSE(pot->IsDragging()) << c.what;
        EXPECT_TRUE(mode->GetHeldName().IsEmpty()) << c.what;
    }
}

TEST_F(GameMode1PointerSceneTest, TheJukeboxAndTheDiscoManWorkOncePerLevelAndOnlyOnceBought)
{
    struct Case {
        const char* what;
        std::vector<int> bought;
        bool jukebox;
        bool disco;
    };
    // Upgrades stay bought, so the cases buy more as they go.
    const Case cases[] = {
        {"neither bought", {}, false, false},
        {"the jukebox bought", {17}, true, false},
        {"both bought", {16, 17}, true, true},
    };
    for (const Case& c : cases) {
        ReopenWithUpgrades(c.bought);
        const std::shared_ptr<Cat> pet = PetInShop();
        const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
        const TPoint jukeboxAt = Furnish(*mode->GetJukebox());
        const TPoint discoAt = Furnish(*mode->GetDisco());
        ASSERT_EQ(NameUnder(jukeboxAt), c.jukebox ? "JUKEBOX" : "") << c.what;
        ASSERT_EQ(NameUnder(discoAt), c.disco ? "DISCO_MAN" : "") << c.what;
        for (int click = 1; click <= 2; ++click) {
            pet->SetHealth(3.0f);
            employee->SetHealth(5.5f);
            Click(jukeboxAt);
            Click(discoAt);
            const bool works = click == 1;
            EXPECT_EQ(pet->GetHealth(), c.jukebox && works ? 30.0f : 3.0f) << c.what << ", click " << click;
            EXPECT_EQ(employee->GetHealth(), c.disco && works ? 12.0f : 5.5f) << c.what << ", click " << click;
            EXPECT_EQ(mode->GetHeldEmployee(), nullptr) << c.what;
        }
        EXPECT_EQ(mode->GetJukeboxUses(), c.jukebox ? 1 : 0) << c.what;
        EXPECT_EQ(mode->GetDiscoUses(), c.disco ? 1 : 0) << c.what;
        EXPECT_TRUE(mode->GetObjects().Get("JUKEBOX").expired()) << c.what;
        EXPECT_TRUE(mode->GetObjects().Get("DISCO_MAN").expired()) << c.what;
    }
}

TEST_F(GameMode1PointerSceneTest, ThePetsGiveWayToASelectedEmployeeBeforeTheNextTick)
{
    const std::shared_ptr<Cat> pet = PetInShop();
    const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
    ASSERT_EQ(pet->GetPriority(), 6u);
    Click(kEmployeeAt);
    ASSERT_EQ(mode->GetHeldEmployee(), employee);
    // From the selection on, a pet's bubble lying over a station or the bench no longer takes
    // the click meant for them: the pet gives way (hover priority 20, the stations' and the
    // bench's own win).
    EXPECT_EQ(pet->GetPriority(), 20u);
}

TEST_F(GameMode1PointerSceneTest, AClickOnAStationSelectsItsIdleEmployeeButNotOnAnEmptySlot)
{
    struct Case {
        const char* what;
        std::shared_ptr<Station> station;
        TPoint at;
        bool busy;
        bool selects;
    };
    const Case cases[] = {
        {"a ring station with an idle employee", post, kPostAt, false, true},
        {"a ring station at work", post, kPostAt, true, false},
        // "station_empty" holds "emp", so it is looked at as an employee, which it is not.
        {"the empty slot with an idle employee", slot, kSlotAt, false, false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt, c.station);
        employee->SetPosition(TVec3(float(kNowhere.x), float(kNowhere.y), 0.0f));
        std::shared_ptr<Cat> pet;
        if (c.busy) {
            pet = PetAt({1});
            PutToWork(pet, c.station);
        }
        ASSERT_EQ(NameUnder(c.at), c.station->GetName().c_str()) << c.what;
        Click(c.at);
        EXPECT_EQ(mode->GetHeldEmployee(), c.selects ? employee : nullptr) << c.what;
        EXPECT_EQ(IsHandRaised(*employee), c.selects) << c.what;
        EXPECT_EQ(c.station->GetEmployee(), employee) << c.what;
        mode->SetSelectedEmployee(std::weak_ptr<Employee>());
        c.station->ReleasePet();
        c.station->SetEmployee(std::weak_ptr<Employee>());
        mode->RemoveObject(employee);
    }
}

TEST_F(GameMode1PointerSceneTest, TheClickAfterASelectionSendsTheEmployeeWhereItPoints)
{
    struct Staff {
        std::shared_ptr<Employee> selected;
        std::shared_ptr<Employee> other;
    };
    struct Case {
        const char* what;
        // The selected employee's post (none: the line) and the other's (none: the line);
        // the other stands at kOtherEmployeeAt.
        std::shared_ptr<Station> selectedPost;
        std::shared_ptr<Station> otherPost;
        bool otherPostBusy;
        // Where the second click goes; kEmployeeAt is the selected employee itself.
        TPoint target;
        std::shared_ptr<Station> selectedPostAfter;
        std::shared_ptr<Station> otherPostAfter;
    };
    const TPoint bench(int(mode->GetBench()->GetSpritePosition().x), int(mode->GetBench()->GetSpritePosition().y));
    const Case cases[] = {
        {"itself: the hand goes down", post, nullptr, false, kEmployeeAt, post, nullptr},
        {"a free station takes it", nullptr, nullptr, false, kPostAt, post, nullptr},
        {"a busy station: the hand goes down, nobody moves", nullptr, post, true, kPostAt, nullptr, post},
        {"an idle employee at another station: they swap", post, wash, false, kOtherEmployeeAt, wash, post},
        {"an idle employee in the line takes over its station", post, nullptr, false, kOtherEmployeeAt, nullptr,
            post},
        {"an idle employee in the line, from the line: the hand goes down", nullptr, nullptr, false,
            kOtherEmployeeAt, nullptr, nullptr},
        {"the bench sends it from its station to the line", post, nullptr, false, bench, nullptr, nullptr},
    };
    Furnish(*mode->GetBench());
    for (const Case& c : cases) {
        const Staff staff{EmployeeAt(kEmployeeAt, c.selectedPost), EmployeeAt(kOtherEmployeeAt, c.otherPost)};
        std::shared_ptr<Cat> pet;
        if (c.otherPostBusy) {
            pet = PetAt({1});
            PutToWork(pet, c.otherPost);
        }
        Click(kEmployeeAt);
        ASSERT_EQ(mode->GetHeldEmployee(), staff.selected) << c.what;
        ASSERT_TRUE(IsHandRaised(*staff.selected)) << c.what;
        Click(c.target);
        EXPECT_EQ(mode->GetHeldEmployee(), nullptr) << c.what << ": the selection ends";
        EXPECT_FALSE(IsHandRaised(*staff.selected)) << c.what;
        EXPECT_EQ(staff.selected->GetStation(), c.selectedPostAfter) << c.what;
        EXPECT_EQ(staff.other->GetStation(), c.otherPostAfter) << c.what;
        EXPECT_EQ(mode->GetEmployeeLine().Contains(staff.selected), c.selectedPostAfter == nullptr) << c.what;
        TickStations(200); // the job runs out
        for (const std::shared_ptr<Station>& station : {post, wash}) {
            station->ReleasePet();
            station->SetEmployee(std::weak_ptr<Employee>());
        }
        mode->RemoveObject(staff.selected);
        mode->RemoveObject(staff.other);
    }
}

// The host asks for the groomer while a pet rides in front of it, as the first day's pet
// does on the belt: the click that answers him selects the groomer, not the pet over it, and
// the click on the station he names next sends the groomer there. (The shop's own hit there
// is the pet: were the pet to take it, the tour would move on with nobody selected, then wait
// for ever for a job.)
TEST_F(GameMode1PointerSceneTest, TheObjectTheHostAsksForTakesTheClickThatAnswersHim)
{
    const std::shared_ptr<Employee> groomer = EmployeeAt(kEmployeeAt);
    const std::shared_ptr<Cat> pet = PetAt({1}, kEmployeeAt);
    ASSERT_EQ(NameUnder(kEmployeeAt), "cat_1") << "the pet covers the groomer";
    AddFile("tutorials/send.tut",
        "PauseTill Interact " + std::string(groomer->GetName().c_str())
            + "\nPauseTill Interact station_1_man\nPauseTill Click\n");
    TutorialPlayer& tutorial = mode->GetTutorial();
    tutorial.Load("tutorials/send.tut");
    tutorial.Update(0.02f);
    ASSERT_TRUE(tutorial.IsWaitingForInteraction());

    Click(kEmployeeAt);
    EXPECT_EQ(mode->GetHeldEmployee(), groomer) << "the groomer the host asked for is selected";
    EXPECT_EQ(mode->GetCarriedPet(), nullptr) << "the pet over it stays where it is";
    tutorial.Update(0.02f);
    ASSERT_TRUE(tutorial.IsWaitingForInteraction());
    Click(kPostAt);
    EXPECT_EQ(groomer->GetStation(), post) << "the station the host names next takes the groomer";
    EXPECT_EQ(mode->GetHeldEmployee(), nullptr);
}

// The host asks for the pet to be grabbed while a groomer is in the hand: the shop keeps the
// press for the groomer and takes no pet, so the host waits on, and the click does what it does
// in the shop (the second one lowers the groomer's hand). The press that takes the pet moves him on.
TEST_F(GameMode1PointerSceneTest, APressTheShopKeepsFromThePetTheHostAsksForLeavesHimWaiting)
{
    const std::shared_ptr<Employee> groomer = EmployeeAt(kEmployeeAt);
    const std::shared_ptr<Cat> pet = PetAt({1});
    Click(kEmployeeAt);
    ASSERT_EQ(mode->GetHeldEmployee(), groomer);
    AddFile("tutorials/grab.tut", "PauseTill Interact3D cat_1 Down\nPauseTill Click\nClear\n");
    TutorialPlayer& tutorial = mode->GetTutorial();
    tutorial.Load("tutorials/grab.tut");
    tutorial.Update(0.02f);
    ASSERT_TRUE(tutorial.IsWaitingForInteraction());

    for (const char* click : {"the first click after the selection", "the click that lowers the hand"}) {
        Click(kPetAt);
        tutorial.Update(0.02f);
        EXPECT_EQ(mode->GetCarriedPet(), nullptr) << click;
        EXPECT_TRUE(tutorial.IsWaitingForInteraction()) << click << ": the host still waits for the pet";
    }
    EXPECT_EQ(mode->GetHeldEmployee(), nullptr);
    mode->OnMouseDown(kPetAt);
    EXPECT_EQ(mode->GetCarriedPet(), pet);
    tutorial.Update(0.02f);
    EXPECT_FALSE(tutorial.IsWaitingForInteraction());
    EXPECT_TRUE(tutorial.IsWaitingForClick()) << "the host has moved on";
}

TEST_F(GameMode1PointerSceneTest, AScratchedEmployeeIsNeitherSelectedNorSwappedNorReplaced)
{
    struct Case {
        const char* what;
        // The employee another one picks first (none: the scratched one is clicked with no
        // selection), where that one works (none: the line), and where the scratched one works.
        bool selectFirst;
        std::shared_ptr<Station> selectedPost;
        std::shared_ptr<Station> scratchedPost;
        TPoint target;
    };
    const Case cases[] = {
        {"the scratched employee in the line", false, nullptr, nullptr, kOtherEmployeeAt},
        {"the station of a scratched employee", false, nullptr, post, kPostAt},
        {"the scratched employee at a station, for a swap", true, wash, post, kOtherEmployeeAt},
        {"the scratched employee in the line, to take over a station", true, wash, nullptr, kOtherEmployeeAt},
        {"the station of a scratched employee, to take it over", true, nullptr, post, kPostAt},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Employee> selected = EmployeeAt(kEmployeeAt, c.selectedPost);
        const std::shared_ptr<Employee> scratched = EmployeeAt(kOtherEmployeeAt, c.scratchedPost);
        const std::shared_ptr<Cat> scratcher = PetAt({1});
        scratched->StartScratch(scratcher);
        ASSERT_TRUE(scratched->IsScratched()) << c.what;
        if (c.selectFirst) {
            Click(kEmployeeAt);
            ASSERT_EQ(mode->GetHeldEmployee(), selected) << c.what;
        }
        Click(c.target);
        EXPECT_EQ(mode->GetHeldEmployee(), nullptr) << c.what;
        EXPECT_FALSE(IsHandRaised(*scratched)) << c.what;
        EXPECT_FALSE(IsHandRaised(*selected)) << c.what;
        EXPECT_EQ(scratched->GetStation(), c.scratchedPost) << c.what;
        EXPECT_EQ(selected->GetStation(), c.selectedPost) << c.what;
        mode->SetSelectedEmployee(std::weak_ptr<Employee>());
        for (const std::shared_ptr<Station>& station : {post, wash}) {
            station->SetEmployee(std::weak_ptr<Employee>());
        }
        mode->RemoveObject(selected);
        mode->RemoveObject(scratched);
    }
}

TEST_F(GameMode1PointerSceneTest, WhileTheResultsShowEveryPointerEventGoesToThePanelAlone)
{
    const std::shared_ptr<Cat> pet = PetAt({1});
    const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
    // An empty level, no level file to load, no pet in the pet list and no event to wait
    // for: the first tick ends the day. The day's cash gives the panel a count-up to watch.
    WordList level = ShopTest::Words("end");
    mode->LoadLevel(level);
    Record().LevelStartMode = 5;
    Record().LevelCash = 150;
    data->now += 20;
    mode->Animate();
    ASSERT_TRUE(mode->IsResultsShown());
    const ResultsPanel& panel = mode->GetResults();
    ASSERT_LT(panel.GetDisplayedAmount(), 150.0f);

    mode->OnMouseMove(kPetAt);
    EXPECT_EQ(mode->GetObjects().GetHovered3D(), nullptr) << "the registry never saw the move";
    mode->OnMouseDown(kPetAt);
    EXPECT_EQ(panel.GetDisplayedAmount(), 150.0f) << "the press finished the panel's count-up";
    EXPECT_EQ(mode->GetCarriedPet(), nullptr);
    EXPECT_FALSE(pet->IsCarried());
    EXPECT_TRUE(IsRegistered(pet));
    mode->OnMouseUp(kEmployeeAt);
    mode->OnMouseDown(kEmployeeAt);
    mode->OnMouseUp(kEmployeeAt);
    EXPECT_EQ(mode->GetHeldEmployee(), nullptr) << "no click reached the employee";
    EXPECT_FALSE(IsHandRaised(*employee));
    EXPECT_EQ(mode->GetObjects().GetHovered(), nullptr);
    EXPECT_TRUE(mode->IsResultsShown());
}

} // namespace

TEST_F(GameMode1PointerSceneTest, AGroomerSentToAStationWhileTheHostHoldsTheDayIsDrawnWithThatStation)
{
    const std::shared_ptr<Employee> employee = EmployeeAt(kEmployeeAt);
    AddFile("tutorials/hold.tut", "PauseGame true\nSetText hello roredu\nPauseTill Click\nSetText bye roredu\n");
    Record().ShowTutorials = true;
    mode->GetTutorial().Load("tutorials/hold.tut");
    data->now += 20;
    mode->Animate();
    ASSERT_TRUE(mode->GetTutorial().IsGameFrozen());
    mode->GetDraw3D().SortEntries(0.0f);
    const std::vector<const GSActor*> inLine = DrawOrder();
    wash->SetEmployee(employee);
    data->now += 20;
    mode->Animate();
    const std::vector<const GSActor*> drawn = DrawOrder();
    mode->GetDraw3D().SortEntries(0.0f);
    ASSERT_NE(DrawOrder(), inLine) << "the station takes the groomer to another place in the order";
    EXPECT_EQ(drawn, DrawOrder()) << "the next frame draws the shop in the order of where things stand";
}
