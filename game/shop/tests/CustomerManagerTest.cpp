// The customer list: customer records, its section of the level file, removal, the closing
// pass and its life with the game mode.
#include "CustomerFixture.h"

#include "game/framework/tests/WordListTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

class CustomerManagerTest : public CustomerFixture {
protected:
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const std::shared_ptr<Customer>& customer : mode->GetCustomers().GetCustomers()) {
            types.push_back(customer->GetType());
        }
        return types;
    }

    static void ClingToWall(Cat& pet)
    {
        pet.ThrowToWall(0, 0.0f);
        pet.StickToWall();
    }

    // The shop emptied, then the pet of a customer who left it on the drop-off counter, taken
    // off the counter (its position freed) and left as the action leaves it.
    std::shared_ptr<Cat> LeftByItsOwner(const std::function<void(Cat&)>& leave)
    {
        ClearTheShop();
        const std::shared_ptr<Cat> pet = AwayAfterDropOff()->GetPet();
        dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
        pet->DetachFromPlace();
        leave(*pet);
        return pet;
    }

    // Empties both lists and frees every counter position, for the next scene.
    void ClearTheShop()
    {
        mode->GetCustomers().Clear();
        mode->GetCats().Clear();
        for (const std::shared_ptr<Counter>& counter : counters) {
            for (int i = 0; i < counter->GetPositionCount(); ++i) {
                counter->SetPositionReserved(i, false);
            }
        }
    }
};

TEST_F(CustomerManagerTest, ARecordSetsTheTypeAndSendsTheCustomerToTheCounterWithItsPet)
{
    const struct {
        const char* record;
        int type;
        bool pet;
        int state;
        bool sentToCounter;
    } cases[] = {
        {"Type 2 Cat Health 10 end end", 2, true, Customer::kStateBringing, true},
        {"Type 2 Type 5 end", 5, false, Customer::kStateIdle, false},
        {"Type 4 Cat Runner end end", 4, true, Customer::kStateIdle, false},
        {"stray Type 1 words end", 1, false, Customer::kStateIdle, false},
        {"Type 12 end", 12, false, Customer::kStateIdle, false},
        {"Type -3 end", -3, false, Customer::kStateIdle, false},
        {"Type x end", 0, false, Customer::kStateIdle, false},
        {"end", Customer::kNoPictureType, false, Customer::kStateIdle, false},
    };
    for (const auto& c : cases) {
        WordList words = Words(std::string(c.record) + " next");
        LevelWordReader reader(words, "customers.lvl");
        const std::shared_ptr<Customer> customer = mode->GetCustomers().CreateCustomer(reader);
        EXPECT_EQ(Texts(words), std::vector<std::string>{"next"}) << c.record;
        EXPECT_EQ(customer->GetType(), c.type) << c.record;
        EXPECT_EQ(customer->GetState(), c.state) << c.record;
        EXPECT_EQ(customer->GetTarget(), c.sentToCounter ? dropOff : nullptr) << c.record;
        EXPECT_EQ(customer->GetMessageQueue().size(), 0u) << c.record;
        EXPECT_EQ(mode->GetCustomers().GetCustomers().back(), customer) << c.record;
        // Registered under a default name, since a customer has none of its own.
        EXPECT_EQ(customer->GetName().Find("mouseobject_"), 0) << c.record;
        EXPECT_EQ(mode->FindActor(customer->GetName()), customer) << c.record;

        const std::shared_ptr<Cat> pet = customer->GetPet();
        ASSERT_EQ(pet != nullptr, c.pet) << c.record;
        if (pet != nullptr && !pet->IsRunner()) {
            EXPECT_EQ(pet->GetState(), Cat::kStateWithOwner);
            EXPECT_EQ(pet->GetPlace(), customer);
        } else if (pet != nullptr) {
            // A runner takes no place but the pick-up counter and gets no orders.
            EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
            EXPECT_EQ(pet->GetPlace(), nullptr);
        }
    }
}

TEST_F(CustomerManagerTest, OfSeveralPetsInOneRecordTheLastIsTheCustomers)
{
    const std::shared_ptr<Customer> customer = Arrive("Cat Health 3 end Cat Health 4 end end");
    ASSERT_EQ(mode->GetCats().GetPets().size(), 2u);
    EXPECT_EQ(customer->GetPet(), mode->GetCats().GetPets()[1]);
    EXPECT_EQ(customer->GetState(), Customer::kStateBringing);
    // Both pets are named in the pet list's one sequence.
    EXPECT_FALSE(mode->GetObjects().Get3D("cat_0").expired());
    EXPECT_FALSE(mode->GetObjects().Get3D("cat_1").expired());
}

TEST_F(CustomerManagerTest, TheSectionMakesItsCustomersAndIsWrittenEmpty)
{
    CustomerManager& customers = mode->GetCustomers();
    WordList words = Words("Customer Type 1 end stray Customer Type 2 Cat Health 5 end end end Cat_Manager end");
    LevelWordReader reader(words, "customers.lvl");
    customers.Load(reader);
    EXPECT_EQ(Texts(words), (std::vector<std::string>{"Cat_Manager", "end"}));
    EXPECT_EQ(Types(), (std::vector<int>{1, 2}));
    EXPECT_EQ(customers.GetCustomers()[1]->GetPet(), mode->GetObjects().Get3D("cat_0").lock());
    EXPECT_FALSE(reader.EndedEarly());

    WordList saved;
    customers.Save(saved);
    EXPECT_EQ(Texts(saved), (std::vector<std::string>{"Customer_Manager", "end"}));

    // An empty section makes no customer.
    WordList empty = Words("end Customer Type 3 end");
    LevelWordReader emptyReader(empty, "customers.lvl");
    customers.Load(emptyReader);
    EXPECT_EQ(Types(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Texts(empty), (std::vector<std::string>{"Customer", "Type", "3", "end"}));
}

TEST_F(CustomerManagerTest, AnUpdateRemovesEveryCustomerMarkedForItWithoutSkippingOne)
{
    CustomerManager& customers = mode->GetCustomers();
    for (int type = 0; type < 5; ++type) {
        Arrive("Type " + std::to_string(type) + " end");
    }
    const std::size_t drawnBefore = mode->GetDraw3D().GetEntries().size();
    std::vector<TString> names;
    for (int index : {1, 2, 4}) {
        names.push_back(customers.GetCustomers()[std::size_t(index)]->GetName());
        customers.GetCustomers()[std::size_t(index)]->HandleMessage("delete");
    }
    customers.Update(0.02f);
    EXPECT_EQ(Types(), (std::vector<int>{0, 3}));
    for (const TString& name : names) {
        EXPECT_EQ(mode->FindActor(name), nullptr) << name.c_str();
    }
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), drawnBefore - 3);

    // Indices outside the list change nothing.
    customers.RemoveAt(-1);
    customers.RemoveAt(2);
    EXPECT_EQ(Types(), (std::vector<int>{0, 3}));
}

TEST_F(CustomerManagerTest, AtClosingTimeCustomersStillBringingOrWaitingForEverLeaveAndInHardModeThoseWaiting)
{
    // Customers in every stage of a visit, by name; their pets by the same names.
    const auto scene = [this] {
        std::map<std::string, std::shared_ptr<Customer>> made;
        made["bringing"] = Arrive(kBringsAPet);
        made["bringingAlone"] = Arrive("Type 1 end");
        made["bringingAlone"]->HandleMessage("gotoCounter");
        made["away"] = AwayAfterDropOff();
        // A runner pays nothing: after closing it only keeps the day open, unless the player
        // holds it (the release places it).
        made["runner"] = Arrive("Type 3 Cat Runner end end");
        made["runnerHeld"] = Arrive("Type 3 Cat Runner end end");
        made["runnerHeld"]->GetPet()->SetCarried(true);
        made["collecting"] = AwayAfterDropOff("Type 9 Cat Health 10 end end");
        DropOnPickUpCounter(*made["collecting"]);
        made["reacting"] = AwayAfterDropOff();
        made["reacting"]->GetPet()->SetHealth(1.0f);
        DropOnPickUpCounter(*made["reacting"]);
        for (int i = 0; i < 4; ++i) {
            made["reacting"]->Update(0.5f);
        }
        made["alone"] = Arrive("Type 5 end");
        // Out of hearts after its burrito: it never runs off and no station takes it, so
        // only the dance floor (or the closing pass) can end its visit.
        const auto outOfHearts = [this](const char* record, bool burritoDone) {
            const std::shared_ptr<Customer> owner = AwayAfterDropOff(record);
            const std::shared_ptr<Cat> pet = owner->GetPet();
            // Taken on from the counter, which makes room for the next drop-off.
            dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
            if (burritoDone) {
                pet->CompleteWant(kServiceBurrito);
            }
            pet->SetHealth(0.0f);
            return owner;
        };
        const char* const washAndBurrito = "Type 6 Cat Health 10 Wants 1 6 end end end";
        made["stranded"] = outOfHearts(washAndBurrito, true);
        made["strandedHeld"] = outOfHearts(washAndBurrito, true);
        made["strandedHeld"]->GetPet()->SetCarried(true);
        made["dancing"] = outOfHearts(washAndBurrito, true);
        made["dancing"]->GetPet()->SetState(Cat::kStateOnDanceFloor);
        // Finished after its burrito and out of hearts: riding the roundabout, as a player who
        // stops at closing leaves it, it would keep the closed shop open for good.
        made["finishedNoHearts"] = outOfHearts("Type 6 Cat Health 10 Wants 6 end end end", true);
        made["finishedNoHearts"]->GetPet()->SetState(Cat::kStateOnRoundabout);
        made["finishedHeld"] = outOfHearts("Type 6 Cat Health 10 Wants 6 end end end", true);
        made["finishedHeld"]->GetPet()->SetCarried(true);
        made["noBurritoNoHearts"] = outOfHearts(washAndBurrito, false);
        EXPECT_EQ(made["reacting"]->GetState(), Customer::kStateCollecting);
        EXPECT_EQ(made["reacting"]->GetPet()->GetState(), Cat::kStateWithOwner) << "showing the reaction";
        return made;
    };
    const struct {
        bool hard;
        std::vector<std::string> staying;
        std::vector<std::string> petsLost;
    } cases[] = {
        {false,
            {"away", "runnerHeld", "collecting", "reacting", "alone", "strandedHeld", "dancing", "finishedHeld",
                "noBurritoNoHearts"},
            {"bringing", "runner", "stranded", "finishedNoHearts"}},
        {true, {"collecting", "reacting", "alone"},
            {"bringing", "away", "runner", "runnerHeld", "stranded", "strandedHeld", "dancing", "finishedNoHearts",
                "finishedHeld", "noBurritoNoHearts"}},
    };
    for (const auto& c : cases) {
        ClearTheShop();
        SetHardMode(c.hard);
        const std::map<std::string, std::shared_ptr<Customer>> made = scene();
        mode->GetCustomers().CloseShop();

        std::vector<std::string> staying;
        std::vector<std::string> petsLost;
        for (const std::shared_ptr<Customer>& customer : mode->GetCustomers().GetCustomers()) {
            for (const auto& entry : made) {
                staying.push_back(entry.second == customer ? entry.first : "");
            }
        }
        staying.erase(std::remove(staying.begin(), staying.end(), ""), staying.end());
        for (const auto& entry : made) {
            const std::shared_ptr<Cat> pet = entry.second->GetPet();
            if (pet != nullptr && pet->IsMarkedForRemoval()) {
                petsLost.push_back(entry.first);
            }
        }
        std::sort(petsLost.begin(), petsLost.end());
        std::vector<std::string> expectedLost = c.petsLost;
        std::sort(expectedLost.begin(), expectedLost.end());
        EXPECT_EQ(staying, c.staying) << (c.hard ? "hard" : "normal");
        EXPECT_EQ(petsLost, expectedLost) << (c.hard ? "hard" : "normal");
        for (const auto& entry : made) {
            const bool stays
                = std::find(c.staying.begin(), c.staying.end(), entry.first) != c.staying.end();
            EXPECT_EQ(mode->FindActor(entry.second->GetName()) != nullptr, stays) << entry.first;
        }
    }
}

// What the closing pass sends home gives back what it held: the drop-off position a customer
// reserved on its way in, the position its pet waits on, and the station at work on its pet.
TEST_F(CustomerManagerTest, TheClosingLeavesNoPositionReservedNorAStationAtWorkForThoseItSendsHome)
{
    Define(std::string(kCounterDefinitions) + kJobDefinitions);
    std::shared_ptr<Station> washer;
    const struct {
        const char* what;
        bool hard;
        std::function<void()> visit;
    } cases[] = {
        {"a customer on its way in", false,
            [&] {
                Arrive(kBringsAPet)->Update(0.25f);
                ASSERT_EQ(dropOff->FindFreePosition().index, 1) << "it reserved the first position";
            }},
        {"a pet on the drop-off counter", true, [&] { AwayAfterDropOff(); }},
        {"a pet at work in a station", true,
            [&] {
                const std::shared_ptr<Cat> pet = AwayAfterDropOff()->GetPet();
                dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
                pet->DetachFromPlace();
                pet->SetState(Cat::kStateInStation);
                washer->TakePet(pet);
                ASSERT_TRUE(washer->IsWorking());
            }},
    };
    for (const auto& c : cases) {
        ClearTheShop();
        SetHardMode(false);
        washer = MakeStation("robot");
        c.visit();
        SetHardMode(c.hard);
        mode->GetCustomers().CloseShop();
        EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty()) << c.what;
        EXPECT_EQ(dropOff->FindFreePosition().index, 0) << c.what;
        EXPECT_EQ(washer->GetPet(), nullptr) << c.what;
        EXPECT_FALSE(washer->IsWorking()) << c.what;
        mode->GetCats().UpdateAll(0.02f);
        washer->Update(0.02f);
        EXPECT_FALSE(washer->IsWorking()) << c.what;
        EXPECT_TRUE(washer->GetLabel()->IsVisible()) << c.what;
    }
}

// The burrito station keeps a wrapped pet until the player takes it out, and a pet at a
// station loses no hearts: left there at closing time it would keep the shop open for good.
// While other pets are in the shop the player may still take it out and hand it back; once
// it is the last pet and the station is done with it, its owner takes it home.
TEST_F(CustomerManagerTest, AtClosingAPetLeftInTheFinishedBurritoStationGoesHomeOnceItIsTheLastPet)
{
    Define(std::string(kCounterDefinitions) + kJobDefinitions);
    const float kTick = 0.1f;
    const struct {
        const char* wants;
        bool wrappedBeforeClosing;
    } cases[] = {
        {"6", true},
        {"6 1", true},
        {"6", false},
    };
    for (const auto& c : cases) {
        ClearTheShop();
        const std::shared_ptr<Station> wrap = MakeStation("wrap");
        const std::shared_ptr<Customer> owner
            = AwayAfterDropOff(std::string("Type 6 Cat Health 10 Wants ") + c.wants + " end end end");
        const std::shared_ptr<Cat> pet = owner->GetPet();
        dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateInStation);
        wrap->TakePet(pet);
        ASSERT_TRUE(wrap->IsWorking()) << c.wants;
        const std::shared_ptr<Customer> other = AwayAfterDropOff();
        // The station works only in wrapUp, so that a case can hold the job open.
        const auto tick = [&] {
            mode->GetCustomers().CloseShop();
            mode->GetCustomers().Update(kTick);
            mode->GetCats().UpdateAll(kTick);
        };
        const auto wrapUp = [&] {
            for (int i = 0; i < 20 && wrap->IsWorking(); ++i) {
                wrap->Update(kTick);
            }
            ASSERT_TRUE(pet->IsWantDone(kServiceBurrito)) << c.wants;
        };
        if (c.wrappedBeforeClosing) {
            wrapUp();
        }
        // Closed, with another pet waiting on the drop-off counter.
        for (int i = 0; i < 50; ++i) {
            tick();
        }
        EXPECT_EQ(mode->GetCustomers().GetCustomers().size(), 2u) << c.wants;
        EXPECT_EQ(wrap->GetPet(), pet) << c.wants;

        // The other pet runs off with its owner; the wrapped one is the last in the shop.
        other->HandleMessage("delete");
        other->GetPet()->MarkForRemoval();
        if (!c.wrappedBeforeClosing) {
            tick();
            EXPECT_EQ(mode->GetCustomers().GetCustomers(), std::vector<std::shared_ptr<Customer>>({owner}))
                << "wrapping goes on";
            wrapUp();
        }
        tick();
        tick();
        EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty()) << c.wants;
        EXPECT_TRUE(mode->GetCats().GetPets().empty()) << c.wants;
        EXPECT_EQ(wrap->GetPet(), nullptr) << c.wants;
    }
}

// A pet clinging to the wall waits for the player's pull, a dancer never leaves the dance
// floor, and one let go where no belt took it (every tray taken) stays where it was dropped;
// none of them loses hearts, so left there at closing time it would keep the shop open for
// good.
TEST_F(CustomerManagerTest, AtClosingAPetNothingMovesOnGoesHomeOnceItIsTheLastPet)
{
    Define(kCounterDefinitions);
    const float kTick = 0.1f;
    const struct {
        const char* what;
        std::function<void(Cat&)> leave;
        int state;
        bool goesHome;
    } cases[] = {
        {"clinging to the wall", &ClingToWall, Cat::kStateOnWall, true},
        // What the hand and a drop on a full belt leave of a pet taken off the counter.
        {"let go where no belt took it", [](Cat& pet) { pet.SetState(Cat::kStateLoose); }, Cat::kStateLoose, true},
        // It wins its hearts back there and never leaves the floor by itself.
        {"dancing on the dance floor", [](Cat& pet) { pet.SetState(Cat::kStateOnDanceFloor); },
            Cat::kStateOnDanceFloor, true},
        // Still in the player's hand: the release places it.
        {"held by the player",
            [](Cat& pet) {
                pet.SetState(Cat::kStateLoose);
                pet.SetCarried(true);
            },
            Cat::kStateLoose, false},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Cat> pet = LeftByItsOwner(c.leave);
        ASSERT_EQ(pet->GetState(), c.state) << c.what;
        const std::shared_ptr<Customer> other = AwayAfterDropOff();
        const auto tick = [&] {
            mode->GetCustomers().CloseShop();
            mode->GetCustomers().Update(kTick);
            mode->GetCats().UpdateAll(kTick);
        };

        // Closed, with another pet waiting on the drop-off counter: this one waits too.
        for (int i = 0; i < 50; ++i) {
            tick();
        }
        EXPECT_EQ(mode->GetCustomers().GetCustomers().size(), 2u) << c.what;
        EXPECT_EQ(pet->GetState(), c.state) << c.what;
        EXPECT_FALSE(pet->IsMarkedForRemoval()) << c.what;

        // The other pet leaves; nothing but the player would move this one on.
        other->HandleMessage("delete");
        other->GetPet()->MarkForRemoval();
        tick();
        tick();
        EXPECT_EQ(mode->GetCustomers().GetCustomers().empty(), c.goesHome) << c.what;
        EXPECT_EQ(mode->GetCats().GetPets().empty(), c.goesHome) << c.what;
    }
}

// The last day's shop at closing: pets clinging to the wall or let go where nothing took them,
// and a runner walking the floor or riding the belt. The runner pays nothing wherever the
// player takes it, so it keeps none of them waiting: one pass sends every one of them home.
TEST_F(CustomerManagerTest, AtClosingPetsNothingMovesOnGoHomeBesideARunner)
{
    Define(kCounterDefinitions);
    const float kTick = 0.1f;
    const struct {
        const char* what;
        std::function<void(Cat&)> leave;
    } stranded[] = {
        {"clinging to the wall", &ClingToWall},
        {"let go where no belt took it", [](Cat& pet) { pet.SetState(Cat::kStateLoose); }},
    };
    const struct {
        const char* where;
        int state;
    } runners[] = {{"walking the floor", Cat::kStateLoose}, {"riding the roundabout", Cat::kStateOnRoundabout}};
    for (const auto& s : stranded) {
        for (const auto& r : runners) {
            LeftByItsOwner(s.leave);
            const std::shared_ptr<Customer> walker = Arrive("Type 9 Cat Cat_Type 16 Runner Health 80 end end");
            walker->GetPet()->SetState(r.state);

            mode->GetCustomers().CloseShop();
            mode->GetCustomers().Update(kTick);
            mode->GetCats().UpdateAll(kTick);
            EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty()) << s.what << ", the runner " << r.where;
            EXPECT_TRUE(mode->GetCats().GetPets().empty()) << s.what << ", the runner " << r.where;
        }
    }
}

TEST_F(CustomerManagerTest, TheBoardClosesTheShopThroughTheLiveList)
{
    const std::shared_ptr<Customer> bringing = Arrive(kBringsAPet);
    const std::shared_ptr<Customer> away = AwayAfterDropOff();
    mode->GetTests().AddEndTest("time >= 5");
    mode->SetLevelTime(4.0f);
    mode->GetHud().Update(0.1f);
    EXPECT_EQ(mode->GetCustomers().GetCustomers().size(), 2u) << "open for one more second";

    mode->SetLevelTime(5.0f);
    mode->GetHud().Update(0.1f);
    EXPECT_EQ(mode->GetCustomers().GetCustomers(), std::vector<std::shared_ptr<Customer>>({away}));
    EXPECT_TRUE(bringing->GetPet()->IsMarkedForRemoval());
}

TEST_F(CustomerManagerTest, TheReadersStopWhereTheWordsEnd)
{
    // A "Type" that the end cuts off changes nothing.
    const int none = Customer::kNoPictureType;
    const struct {
        const char* section;
        std::vector<int> types;
        std::size_t pets;
    } cases[] = {
        {"", {}, 0},
        {"Customer", {none}, 0},
        {"Customer Type", {none}, 0},
        {"Customer Type 3 Cat Health", {3}, 1},
        {"Customer Cat Wants 1 2", {none}, 1},
        {"Customer Type 3 end Customer", {3, none}, 0},
        {"Customer Type 3 end stray", {3}, 0},
    };
    for (const auto& c : cases) {
        ClearTheShop();
        WordList words = Words(c.section);
        LevelWordReader reader(words, "short.lvl");
        mode->GetCustomers().Load(reader);
        EXPECT_TRUE(words.empty()) << c.section;
        EXPECT_EQ(Types(), c.types) << c.section;
        EXPECT_EQ(mode->GetCats().GetPets().size(), c.pets) << c.section;
        EXPECT_TRUE(reader.EndedEarly()) << c.section;
        EXPECT_EQ(WarningsNaming("short.lvl"), 1) << c.section;
    }
}

TEST_F(CustomerManagerTest, TheListLivesWithTheGameModeWhichLetsGoOfItsCustomersLast)
{
    EXPECT_EQ(CustomerManager::GetInstance(), &mode->GetCustomers());
    std::weak_ptr<Customer> customer = Arrive(kBringsAPet);
    std::weak_ptr<Cat> pet = customer.lock()->GetPet();
    mode.reset();
    EXPECT_TRUE(customer.expired());
    EXPECT_TRUE(pet.expired());
    EXPECT_EQ(CustomerManager::GetInstance(), nullptr);
}

// Without a running level: the record is read whole, but with no pet list there is no pet
// and no one to register with.
class CustomerWithoutLevelTest : public StationFixture {};

TEST_F(CustomerWithoutLevelTest, ARecordIsReadWholeWithoutAPetList)
{
    CustomerManager customers;
    EXPECT_EQ(CustomerManager::GetInstance(), &customers);
    WordList words = Words("Customer Type 2 Cat Wants 1 2 end Health 5 end Type 3 end end next");
    LevelWordReader reader(words, "customers.lvl");
    customers.Load(reader);
    EXPECT_EQ(Texts(words), std::vector<std::string>{"next"});
    ASSERT_EQ(customers.GetCustomers().size(), 1u);
    const std::shared_ptr<Customer> customer = customers.GetCustomers()[0];
    EXPECT_EQ(customer->GetType(), 3);
    EXPECT_EQ(customer->GetPet(), nullptr);
    EXPECT_EQ(customer->GetState(), Customer::kStateIdle);
    customers.CloseShop();
    customers.Update(0.02f);
    EXPECT_EQ(customers.GetCustomers().size(), 1u);
    customers.Clear();
    EXPECT_TRUE(customers.GetCustomers().empty());
}

} // namespace
