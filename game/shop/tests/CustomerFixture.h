#pragma once

// The shop test kit for customers: a running level whose floor grid holds a drop-off counter
// "counter" (positions 0 and 1) and a pick-up counter "depository" (positions 0 and 1),
// customers and their pets made from records through the level's lists, the player's part
// of a visit (lifting a pet off the drop-off counter, dropping it on the pick-up counter),
// the sounds the level tried to play, and the platform's random draws made since a mark.

#include "JobFixture.h"
#include "PetFixture.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/Counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

inline const char* const kCounterDefinitions =
    "New_DataObject dropoff string handle counter int NumCatPossitions 2 TVec2 CatOffset_0 10 20 "
    "TVec2 CatOffset_1 30 40 end_object\n"
    "New_DataObject pickup string handle depository int NumCatPossitions 2 TVec2 CatOffset_0 50 60 "
    "TVec2 CatOffset_1 70 80 end_object\n";

// A record that brings a healthy pet (health 10 of 10) that wants nothing.
inline const char* const kBringsAPet = "Type 2 Cat Health 10 end end";

class CustomerFixture : public JobFixture {
protected:
    CustomerFixture() : JobFixture(kCounterDefinitions)
    {
        ServeCustomerPictures();
        dropOff = PlaceCounter("dropoff", 1, 1);
        pickUp = PlaceCounter("pickup", 1, 5);
        StartDrawLog(1);
    }

    // The pictures of every customer folder are served (never decoded), so that a customer's
    // sprite holds a texture of the name it asked for; "customer_6" also has a picture
    // named by the folder's mark itself (the texture keeps the name asked for).
    void ServeCustomerPictures()
    {
        std::vector<std::string> folders = {"dog_catcher"};
        for (int number = 1; number <= 9; ++number) {
            folders.push_back("customer_" + std::to_string(number));
        }
        for (const std::string& folder : folders) {
            for (const char* picture : {"back.png", "side_l.png", "happy.png"}) {
                AddFile("customers/" + folder + "/" + picture, "served, not read");
            }
        }
        AddFile("customers/customer_6/[1].png", "served, not read");
    }

    // The counter of the definition, registered under its name, standing on the tile.
    std::shared_ptr<Counter> PlaceCounter(const char* definition, int x, int y)
    {
        auto counter = std::make_shared<Counter>();
        counter->SetDefinition(definition);
        mode->AddObject(counter->GetName(), counter);
        counter->SetTile(Grid(), x, y);
        counters.push_back(counter);
        return counter;
    }

    std::shared_ptr<FloorGrid> Grid() const { return mode->GetFloorGrids().GetGrid(0); }

    // A customer of the level's list that has read the record; its pet, when it brings one,
    // can play the sitting animation.
    std::shared_ptr<Customer> Arrive(const std::string& record)
    {
        WordList words = Words(record);
        LevelWordReader reader(words, "customers.lvl");
        const std::shared_ptr<Customer> customer = mode->GetCustomers().CreateCustomer(reader);
        if (const std::shared_ptr<Cat> pet = customer->GetPet()) {
            GiveSitAnimation(*pet);
        }
        return customer;
    }

    static void GiveSitAnimation(Cat& pet)
    {
        pet.AddAnimation("Sit_Idle_01",
            Velt::Create3dAnimationInstance(nullptr, Velt::T3dAnimationInstance::kLoop, 0.0f, 1.0f, nullptr),
            nullptr);
    }

    // Updates the customer until it leaves the state, at most the given number of times.
    static void UpdateWhileInState(Customer& customer, int state, int most = 20)
    {
        for (int i = 0; i < most && customer.GetState() == state; ++i) {
            customer.Update(0.25f);
        }
    }

    // A customer who came with a healthy pet of the record and left it on the drop-off counter.
    std::shared_ptr<Customer> AwayAfterDropOff(const std::string& record = kBringsAPet)
    {
        const std::shared_ptr<Customer> customer = Arrive(record);
        UpdateWhileInState(*customer, Customer::kStateBringing);
        EXPECT_EQ(customer->GetState(), Customer::kStateAway);
        return customer;
    }

    // The player lifts the pet off the drop-off counter (its position there is freed) and
    // drops it, finished, on the pick-up counter: the pet takes the first free position
    // there, whose index the drop writes into the pet's counter slot, and calls its owner.
    // Answers the position taken.
    int DropOnPickUpCounter(Customer& owner)
    {
        const std::shared_ptr<Cat> pet = owner.GetPet();
        dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
        const Counter::PetPosition position = pickUp->FindFreePosition();
        pickUp->SetPositionReserved(position.index, true);
        pet->SetPosition(Velt::TVec3(position.offset.x, position.offset.y, 0.0f));
        pet->PlaceOnStation(pickUp);
        pet->SetCounterSlot(position.index);
        pet->SetState(Cat::kStateCollected);
        owner.HandleMessage("target depository");
        owner.HandleMessage("gotoCat");
        return position.index;
    }

    static bool IsOn(const GSTileActor& actor, const TileRef& tile) { return actor.GetTile() == tile; }

    // Seeds the platform's generator and a copy that follows it.
    void StartDrawLog(unsigned seed)
    {
        SeedRandom(seed);
        m_reference.Seed(seed);
    }

    // The numbers drawn from the platform's generator since the last look, oldest first. The
    // look draws one number of its own to find its place, which it does not report.
    std::vector<std::uint32_t> DrawsSince()
    {
        const std::uint32_t marker = platform->Random();
        std::vector<std::uint32_t> draws;
        for (std::uint32_t next = m_reference.NextUInt32(); next != marker; next = m_reference.NextUInt32()) {
            draws.push_back(next);
            if (draws.size() > 1000) {
                ADD_FAILURE() << "the generator was reseeded behind the log's back";
                break;
            }
        }
        return draws;
    }

    // A seed whose first number does, or does not, hit a one-in-four chance.
    static unsigned SeedWhoseFirstDrawHitsOneInFour(bool hits)
    {
        for (unsigned seed = 1;; ++seed) {
            Velt::TMersenneTwister generator;
            generator.Seed(seed);
            if (((generator.NextUInt32() & 3u) == 0) == hits) {
                return seed;
            }
        }
    }

    std::shared_ptr<Counter> dropOff;
    std::shared_ptr<Counter> pickUp;
    std::vector<std::shared_ptr<Counter>> counters;

private:
    Velt::TMersenneTwister m_reference;
};

} // namespace ShopTest
