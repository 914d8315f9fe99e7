// A whole shop day of the game's first level, from the sample assets: the level asked for
// by the game mode's first tick and loaded through the game object, then ticked on an
// injected clock until the day is over, once with nobody playing and once with a player
// that moves the pets through the shop as the pointer's drops do.
#include "StationFixture.h"

#include "game/framework/app/GameApplication.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

std::string ShopDaySourceAsset(const std::string& name)
{
    std::ifstream in(std::string(VG_GAME_SOURCE_ASSETS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the shop as the pointer's drops would, looking at the shop once a tick: a rested
// employee (whole health) without a station goes onto a station of the belt that some pet's want needs, every pet
// left on the drop-off counter goes onto the belt while it has a free tray, and every pet
// on the roundabout whose wants are all done goes onto the pick-up counter while it has a
// free position.
class ShopPlayer {
public:
    explicit ShopPlayer(GameMode1& mode)
        : m_mode(mode)
        , m_dropOff(CastToCounter(mode.GetStations().FindStation("counter").get()))
        , m_pickUp(CastToCounter(mode.GetStations().FindStation("depository").get()))
        , m_belt(CastToConveyor(mode.GetStations().FindStation("conveyor").get()))
        , m_roundabout(CastToConveyor(mode.GetStations().FindStation("roundabout").get()))
    {
    }

    bool HasFurniture() const
    {
        return m_dropOff != nullptr && m_pickUp != nullptr && m_belt != nullptr && m_roundabout != nullptr;
    }

    void MovePets()
    {
        StaffStations();
        // A copy: the moves do not change the list, but the player must not depend on that.
        const std::vector<std::shared_ptr<Cat>> pets = m_mode.GetCats().GetPets();
        for (const std::shared_ptr<Cat>& pet : pets) {
            if (pet->GetState() == Cat::kStateOnCounter && pet->GetPlace() == m_dropOff) {
                PutOnBelt(pet);
            } else if (pet->GetState() == Cat::kStateOnRoundabout && pet->AreAllWantsDone()) {
                PutOnPickUpCounter(pet);
            }
        }
    }

    int staffed = 0;
    int onBelt = 0;
    int onPickUpCounter = 0;

private:
    void StaffStations()
    {
        for (const std::shared_ptr<Employee>& employee : m_mode.GetEmployees().GetEmployees()) {
            // An exhausted employee leaves the station and rests in the line, off the belt.
            if (employee->HasStation() || employee->GetHealth() < employee->GetMaxHealth()) {
                continue;
            }
            if (const std::shared_ptr<Station> station = UnstaffedWantedStation()) {
                station->SetEmployee(employee);
                ++staffed;
            }
        }
    }

    std::shared_ptr<Station> UnstaffedWantedStation() const
    {
        for (const ConveyorStationSlot& slot : m_belt->GetAttachedStations()) {
            const std::shared_ptr<Station> station = slot.station.lock();
            if (station == nullptr || station->GetEmployee() != nullptr) {
                continue;
            }
            for (const std::shared_ptr<Cat>& pet : m_mode.GetCats().GetPets()) {
                if (pet->HasWant(station->GetJob())) {
                    return station;
                }
            }
        }
        return nullptr;
    }

    void PutOnBelt(const std::shared_ptr<Cat>& pet)
    {
        const auto freeTray = std::find_if(m_belt->GetTrays().begin(), m_belt->GetTrays().end(),
            [](const ConveyorTray& tray) { return !tray.HasPet(); });
        if (freeTray == m_belt->GetTrays().end()) {
            return;
        }
        m_dropOff->SetPositionReserved(pet->GetCounterSlot(), false);
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
        m_belt->PutPetOnTray(pet, freeTray->GetCurrentPosition());
        ++onBelt;
    }

    void PutOnPickUpCounter(const std::shared_ptr<Cat>& pet)
    {
        const Counter::PetPosition position = m_pickUp->FindFreePosition();
        if (position.index < 0) {
            return;
        }
        m_roundabout->RemovePet(pet);
        pet->DetachFromPlace();
        m_pickUp->SetPositionReserved(position.index, true);
        pet->SetPosition(TVec3(position.offset.x, position.offset.y, 0.0f));
        pet->SetCounterSlot(position.index);
        pet->PlaceOnStation(m_pickUp);
        pet->SetState(Cat::kStateCollected);
        ++onPickUpCounter;
    }

    GameMode1& m_mode;
    std::shared_ptr<Counter> m_dropOff;
    std::shared_ptr<Counter> m_pickUp;
    std::shared_ptr<Conveyor> m_belt;
    std::shared_ptr<Conveyor> m_roundabout;
};

// The game's data files and first level, a game application for the saved game, and a game
// mode ticked 20 ms at a time that starts the level itself (start mode 0, play level 0).
class ShopDay : public ShopTest::StationFixture {
protected:
    static constexpr int kTickMs = 20;
    // Far beyond the level's three minutes and the last owners' walk home.
    static constexpr int kTickLimit = 30000;

    ShopDay()
    {
        application = CreateGameApplication(manager->GetScript()->GetLuaState());
        for (const char* name : {"bubble_back.png", "pink_speech_bubble.png", "fluff.png", "wash.png", "dry.png",
                 "clipping.png", "nails.png", "finishing.png", "burrito.png", "depository.png", "smelly.png",
                 "teeth.png", "attitude.png"}) {
            AddFile(std::string("speech/") + name, "served, not read");
        }
        DefineFromSampleData({"shop.dat", "employees.dat", "stations.dat"});
        AddStrings({{"easy_path", "easy/"}});
        AddFile("levels/manifest.dat", ShopDaySourceAsset("levels/manifest.dat"));
        AddFile("levels/easy/level1.lvl", ShopDaySourceAsset("levels/easy/level1.lvl"));
        Game().ReadLevelManifest();
        Game().ResetGameState();
        SetPlayLevel(0);
        Record().LevelStartMode = 0;
        Record().Money_Available = kMoneyBefore;
        // The morning's saved game, which only a passed day replaces.
        Game().SaveSettings();
        mode = std::make_unique<GameMode1>();
    }
    ~ShopDay() override
    {
        mode.reset();
        DestroyGameApplication();
    }

    // Ticks until the day is over, the player (if any) moving pets after every tick, and
    // notes which customers came and which pets were handed over; the number of ticks, -1
    // at the limit.
    int PlayDay(ShopPlayer* player)
    {
        for (int tick = 1; tick <= kTickLimit; ++tick) {
            data->now += kTickMs;
            mode->Animate();
            NoteVisits();
            if (mode->IsDayOver()) {
                return tick;
            }
            if (player != nullptr) {
                player->MovePets();
            }
        }
        return -1;
    }

    void NoteVisits()
    {
        for (const std::shared_ptr<Cat>& pet : mode->GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter) {
                handedOver.insert(pet);
            }
        }
        for (const std::shared_ptr<Customer>& customer : mode->GetCustomers().GetCustomers()) {
            customers.insert(customer);
        }
    }

    // The saved game read back over the record in memory.
    ProgressRecord SavedRecord()
    {
        const ProgressRecord inMemory = Record();
        Game().LoadSettings();
        const ProgressRecord saved = Record();
        Record() = inMemory;
        return saved;
    }

    static constexpr int kMoneyBefore = 300;
    GameApplication* application = nullptr;
    std::unique_ptr<GameMode1> mode;
    // By owner, so that a new pet at a freed address counts as another.
    std::set<std::weak_ptr<Cat>, std::owner_less<std::weak_ptr<Cat>>> handedOver;
    std::set<std::weak_ptr<Customer>, std::owner_less<std::weak_ptr<Customer>>> customers;
};

TEST_F(ShopDay, NobodyPlayingTheUnattendedPetsLeaveAndTheFailedDayIsRecordedNotSaved)
{
    const int ticks = PlayDay(nullptr);
    ASSERT_GT(ticks, 0) << "the day never ended";
    // Two customers from the level's list and three sent by its timed events.
    EXPECT_EQ(customers.size(), 5u);
    EXPECT_EQ(handedOver.size(), 5u);
    EXPECT_TRUE(mode->GetCats().GetPets().empty());
    // The clock closes the shop at three minutes; the last pet had left before.
    EXPECT_NEAR(mode->GetLevelTime(), 180.0f, 0.03f);
    EXPECT_EQ(Record().LevelCash, 0);

    const LevelData recorded = Game().GetLevelData(0);
    EXPECT_FALSE(recorded.completed);
    EXPECT_FALSE(recorded.expertCompleted);
    EXPECT_EQ(recorded.bestCash, 0);
    EXPECT_EQ(recorded.goal, 60);
    EXPECT_EQ(recorded.expertGoal, 85);
    EXPECT_EQ(Record().Money_Available, kMoneyBefore);
    // The saved game is still the morning's, without the day's record.
    const ProgressRecord saved = SavedRecord();
    EXPECT_EQ(saved.Money_Available, kMoneyBefore);
    EXPECT_EQ(saved.LevelData[0].goal, 0);
}

TEST_F(ShopDay, APlayerMovingThePetsPassesTheDayAndTheCashIsAddedAndSaved)
{
    // The player needs the furniture the level builds, so it looks after the first tick.
    data->now += kTickMs;
    mode->Animate();
    ShopPlayer player(*mode);
    ASSERT_TRUE(player.HasFurniture());
    const int ticks = PlayDay(&player);
    ASSERT_GT(ticks, 0) << "the day never ended";
    EXPECT_EQ(customers.size(), 5u);
    EXPECT_EQ(player.onBelt, 5);
    EXPECT_EQ(player.onPickUpCounter, 5);
    EXPECT_TRUE(mode->GetCats().GetPets().empty());
    EXPECT_NEAR(mode->GetLevelTime(), 180.0f, 0.03f);
    // Each pet pays 9 for its wash and up to 11 for its health.
    const int cash = Record().LevelCash;
    EXPECT_GE(cash, 70);
    EXPECT_LE(cash, 100);
    // The board counts up to the cash after the day too.
    for (int tick = 0; tick < 500 && mode->GetHud().GetDisplayedCash() != float(cash); ++tick) {
        data->now += kTickMs;
        mode->Animate();
    }
    EXPECT_EQ(mode->GetHud().GetDisplayedCash(), float(cash));

    const LevelData recorded = Game().GetLevelData(0);
    EXPECT_TRUE(recorded.completed);
    EXPECT_EQ(recorded.bestCash, cash);
    EXPECT_EQ(Record().Money_Available, kMoneyBefore + cash);
    const ProgressRecord saved = SavedRecord();
    EXPECT_EQ(saved.Money_Available, kMoneyBefore + cash);
    EXPECT_TRUE(saved.LevelData[0].completed);
    EXPECT_EQ(saved.LevelData[0].bestCash, cash);
}

// The player takes the first pet off the drop-off counter and lets it go while every tray of
// the belt is taken: it stays where it was dropped, loose, and loses no hearts there. The
// other pets run off unattended; after closing its owner takes it home and the day ends.
TEST_F(ShopDay, APetLetGoWhereNoBeltTookItGoesHomeAfterClosingAndTheDayEnds)
{
    data->now += kTickMs;
    mode->Animate();
    const std::shared_ptr<Counter> dropOff = CastToCounter(mode->GetStations().FindStation("counter").get());
    ASSERT_NE(dropOff, nullptr);
    std::shared_ptr<Cat> letGo;
    for (int tick = 0; tick < kTickLimit && letGo == nullptr; ++tick) {
        data->now += kTickMs;
        mode->Animate();
        for (const std::shared_ptr<Cat>& pet : mode->GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter && pet->GetPlace() == dropOff) {
                letGo = pet;
                break;
            }
        }
    }
    ASSERT_NE(letGo, nullptr);
    // What the hand and the drop on a full belt leave of it.
    dropOff->SetPositionReserved(letGo->GetCounterSlot(), false);
    letGo->DetachFromPlace();
    letGo->SetState(Cat::kStateLoose);
    letGo.reset();

    const int ticks = PlayDay(nullptr);
    ASSERT_GT(ticks, 0) << "the day never ended";
    EXPECT_TRUE(mode->GetCats().GetPets().empty());
    EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty());
    EXPECT_GE(mode->GetLevelTime(), 180.0f) << "it waited for the closing";
    EXPECT_FALSE(Game().GetLevelData(0).completed);
}

} // namespace
