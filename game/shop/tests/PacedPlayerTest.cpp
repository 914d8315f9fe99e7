// The person-paced player's limits on a day of the game's own levels: a drag spreads over the
// ticks at a hand's speed and lasts 0.4 s or more; moves are apart by a pause of at least
// kLeastPause; different seeds play with different timings; on the host's tour it clicks what he
// asks for where the shop, too, takes the click as that object's.
#include "GameLevelsFixture.h"
#include "PacedHand.h"
#include "PacedPlayer.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/TileRef.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace PacedPlayerTest {

constexpr int kTickMs = 20;
constexpr float kTickSeconds = 0.02f;
// Day 5: no tutorial, pets on the drop-off counter from the start.
constexpr int kQuietDayIndex = 4;
// Day 29: a dance floor (the station named "attitude").
constexpr int kDanceFloorDayIndex = 28;
// Day 1: the host's tour, for a new player who takes it.
constexpr int kTourDayIndex = 0;
constexpr float kTourSeconds = 120.0f;

class PacedPlay : public GameLevelsFixture {
protected:
    GameMode1& StartDay(int dayIndex)
    {
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        Record().UseClick = false;
        return day;
    }

    GameMode1& StartQuietDay() { return StartDay(kQuietDayIndex); }

    // The day ticked until a pet waits on the drop-off counter; empty when none came.
    std::shared_ptr<Cat> WaitForCounterPet(GameMode1& day)
    {
        std::shared_ptr<Cat> pet;
        for (int tick = 0; tick < 1500 && pet == nullptr; ++tick) {
            Tick(day);
            for (const std::shared_ptr<Cat>& candidate : day.GetCats().GetPets()) {
                pet = candidate->GetState() == Cat::kStateOnCounter ? candidate : pet;
            }
        }
        return pet;
    }

    void Tick(GameMode1& day)
    {
        data->now += kTickMs;
        day.Animate();
    }

    // The object of the shop's that the host waits for the player to click, by its name in the
    // shop; empty when he waits for no such object.
    static std::shared_ptr<MouseObject> Awaited(GameMode1& day, const char* name)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; tutorial.IsWaitingForInteraction() && index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> object = overlay.GetAt(index);
            if (object != nullptr && day.GetObjects().FindName(object.get()) == name) {
                return object;
            }
        }
        return nullptr;
    }

    // A point near the object where the host's overlay takes a click as the object's and the
    // shop gives it to what shows on top there, when that passes the test; false when none.
    static bool FindPoint(GameMode1& day, const std::shared_ptr<MouseObject>& object,
        const std::function<bool(const std::shared_ptr<MouseObject>&)>& shopTop, TPoint& point)
    {
        const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
        const TVec2 at = object->GetSpritePosition();
        for (int y = int(at.y) - kSearchRadius; y <= int(at.y) + kSearchRadius; y += 2) {
            for (int x = int(at.x) - kSearchRadius; x <= int(at.x) + kSearchRadius; x += 2) {
                std::shared_ptr<MouseObject> top;
                std::shared_ptr<MouseObject3D> top3D;
                day.GetTutorial().GetOverlayRegistry().PeekHover(TPoint(x, y), screen, top, top3D);
                if (top != object) {
                    continue;
                }
                day.GetObjects().PeekHover(TPoint(x, y), screen, top, top3D);
                if (top3D == nullptr && shopTop(top)) {
                    point = TPoint(x, y);
                    return true;
                }
            }
        }
        return false;
    }

    void ClickAt(GameMode1& day, const TPoint& point)
    {
        day.OnMouseMove(point);
        day.OnMouseDown(point);
        for (int tick = 0; tick < kTicksBetweenClicks; ++tick) {
            Tick(day);
        }
        day.OnMouseUp(point);
        for (int tick = 0; tick < kTicksBetweenClicks; ++tick) {
            Tick(day);
        }
    }

    static constexpr int kSearchRadius = 120;
    static constexpr int kTicksBetweenClicks = 5;

    // The seconds the player had played at the end of each move it made within the seconds
    // of the level clock.
    std::vector<float> MoveTimes(unsigned seed, float seconds)
    {
        GameMode1& day = StartQuietDay();
        PacedPlayer player(day, seed);
        while (day.GetLevelTime() < seconds) {
            player.AfterTick(kTickSeconds);
            Tick(day);
        }
        std::vector<float> times;
        for (const std::string& move : player.GetMoves()) {
            times.push_back(std::strtof(move.c_str(), nullptr));
        }
        return times;
    }
};

TEST_F(PacedPlay, ADragCarriesThePetAcrossTheTicksForAtLeastTheLeastDragTime)
{
    GameMode1& day = StartQuietDay();
    const std::shared_ptr<Cat> pet = WaitForCounterPet(day);
    ASSERT_NE(pet, nullptr) << "no pet came to the counter";
    PacedHand hand(day);
    hand.QueueMove(hand.AimAt(std::shared_ptr<MouseObject3D>(pet)));
    hand.QueuePress([&] { return day.GetCarriedPet() == pet; });
    hand.QueueMove(hand.AimAt(std::shared_ptr<MouseObject>(day.GetStations().FindStation("conveyor"))));
    hand.QueueRelease([&] { return day.GetCarriedPet() == nullptr; });

    int carriedTicks = 0;
    std::set<std::pair<int, int>> carriedPoints;
    for (int tick = 0; tick < 500 && hand.IsBusy(); ++tick) {
        hand.Tick(kTickSeconds);
        if (day.GetCarriedPet() == pet) {
            ++carriedTicks;
            carriedPoints.insert({hand.GetPoint().x, hand.GetPoint().y});
        }
        Tick(day);
    }
    EXPECT_TRUE(hand.Done());
    EXPECT_EQ(day.GetCarriedPet(), nullptr);
    EXPECT_NE(pet->GetState(), Cat::kStateOnCounter);
    EXPECT_GE(float(carriedTicks) * kTickSeconds, PacedHand::kLeastDragSeconds - kTickSeconds / 2);
    // The pointer passed through the points between, a step a tick.
    EXPECT_GE(int(carriedPoints.size()), carriedTicks - 1);
}

TEST_F(PacedPlay, MovesArePausedApartAndTheSeedChangesTheirTimes)
{
    const std::vector<float> first = MoveTimes(1, 40.0f);
    const std::vector<float> second = MoveTimes(2, 40.0f);
    ASSERT_GE(first.size(), 5u);
    for (std::size_t move = 1; move < first.size(); ++move) {
        EXPECT_GE(first[move] - first[move - 1], PacedPlayer::kLeastPause) << "move " << move;
    }
    EXPECT_NE(first, second);
}

TEST_F(PacedPlay, APetLeftWhereTheDayWouldWaitForItIsTakenOn)
{
    // The day goes on while any pet is in the shop, so the player must take these on.
    struct Case {
        const char* what;
        int dayIndex;
        bool onDanceFloor; // else let go over a full belt: it stays in the air where let go
        bool finished;
        bool burritoToCome; // its next want is a belt service, its burrito still to come
        int wantedState;
    };
    const Case cases[] = {
        {"a pet let go where nothing took it goes to the belt", kQuietDayIndex, false, false, false,
            Cat::kStateOnConveyor},
        {"a finished pet on the dance floor goes to the pick-up counter", kDanceFloorDayIndex, true, true,
            false, Cat::kStateCollected},
        {"a pet on the dance floor still to have its burrito goes to the burrito", kDanceFloorDayIndex, true,
            false, true, Cat::kStateInStation},
    };
    for (const Case& c : cases) {
        GameMode1& day = StartDay(c.dayIndex);
        const std::shared_ptr<Cat> pet = WaitForCounterPet(day);
        ASSERT_NE(pet, nullptr) << c.what << ": no pet came to the counter";
        pet->DetachFromPlace();
        pet->SetState(Cat::kStateLoose);
        for (int service = 0; c.finished && service < kWantedServiceCount; ++service) {
            if (pet->HasWant(service)) {
                pet->CompleteWant(service);
            }
        }
        if (c.burritoToCome) {
            pet->AddWant(kServiceBurrito);
            ASSERT_LT(pet->FindNextWant(), int(kServiceBurrito)) << c.what;
        }
        if (c.onDanceFloor) {
            const std::shared_ptr<FloorStation> floor
                = CastToFloorStation(day.GetStations().FindStation("attitude").get());
            ASSERT_NE(floor, nullptr) << c.what;
            pet->PlaceOnFloor(TileRef(floor->GetFloorGrid(), 1, 1));
            pet->SetState(Cat::kStateOnDanceFloor);
            pet->PlaceOnStation(std::static_pointer_cast<GSActor>(floor));
        }
        PacedPlayer player(day, 1);
        for (int tick = 0; tick < 1500 && pet->GetState() != c.wantedState; ++tick) {
            player.AfterTick(kTickSeconds);
            Tick(day);
        }
        EXPECT_EQ(pet->GetState(), c.wantedState) << c.what;
        if (c.burritoToCome) {
            EXPECT_EQ(pet->GetPlace().get(), day.GetStations().FindStation("burrito").get()) << c.what;
        }
    }
}

// A pet on the wall is pulled off and carried where the screen says: with red hearts (its
// burrito wrap still to come, which any other station refuses) to the burrito station, with
// pink ones back on the belt. (Every pet went back on the belt, and a cat still to have its
// wrap leapt at the wall again within seconds.)
TEST_F(PacedPlay, APetPulledOffTheWallIsCarriedWhereItsHeartsSay)
{
    constexpr int kFirstBurritoDayIndex = 5;
    constexpr int kWallThrowsMetric = 0;
    constexpr int kSpot = 7;
    constexpr float kThrowSpeed = 4.0f;
    const struct {
        const char* what;
        bool wrapFirst;
    } cases[] = {{"red hearts: to the burrito station", true}, {"pink hearts: back on the belt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameMode1& day = StartDay(kFirstBurritoDayIndex);
        // The host's words on the first pet ever thrown at the wall are another test's.
        Game().SetMetric(kWallThrowsMetric, 1);
        const std::shared_ptr<Cat> pet = WaitForCounterPet(day);
        ASSERT_NE(pet, nullptr) << "no pet came to the counter";
        pet->DetachFromPlace();
        if (c.wrapFirst && !pet->HasWant(kServiceBurrito)) {
            pet->AddWant(kServiceBurrito);
        }
        if (!c.wrapFirst && pet->HasWant(kServiceBurrito)) {
            pet->CompleteWant(kServiceBurrito);
        }
        pet->ThrowToWall(kSpot, kThrowSpeed);
        PacedPlayer player(day, 1);
        bool pulled = false;
        for (int tick = 0; tick < 1500; ++tick) {
            player.AfterTick(kTickSeconds);
            Tick(day);
            const int state = pet->GetState();
            pulled = pulled || (state != Cat::kStateFlyingToWall && state != Cat::kStateOnWall);
            if (pulled && day.GetCarriedPet() != pet) {
                break;
            }
        }
        ASSERT_TRUE(pulled) << "the pet was never pulled off the wall";
        if (c.wrapFirst) {
            EXPECT_EQ(pet->GetPlace().get(), day.GetStations().FindStation("burrito").get());
            EXPECT_EQ(pet->GetState(), Cat::kStateInStation);
        } else {
            EXPECT_EQ(pet->GetState(), Cat::kStateOnConveyor);
        }
    }
}

// The host may speak up while a pet is carried; his text keeps the release that would have put
// it down, and the pet stays in the hand, out of the shop's pointer list, following the pointer.
// A person carries it on to where it goes and clicks there: a finished pet to the pick-up
// counter, any other to the belt.
TEST_F(PacedPlay, APetLeftInTheHandIsCarriedOnToWhereItGoes)
{
    for (const bool finished : {false, true}) {
        GameMode1& day = StartQuietDay();
        const std::shared_ptr<Cat> pet = WaitForCounterPet(day);
        ASSERT_NE(pet, nullptr) << "no pet came to the counter";
        for (int service = 0; finished && service < kWantedServiceCount; ++service) {
            if (pet->HasWant(service)) {
                pet->CompleteWant(service);
            }
        }
        PacedHand hand(day);
        hand.QueueMove(hand.AimAt(std::shared_ptr<MouseObject3D>(pet)));
        hand.QueuePress([&] { return day.GetCarriedPet() == pet; });
        for (int tick = 0; tick < 100 && hand.IsBusy(); ++tick) {
            hand.Tick(kTickSeconds);
            Tick(day);
        }
        // The hand lets go as the host speaks; his text keeps the release from the shop.
        ASSERT_TRUE(hand.Done());
        ASSERT_EQ(day.GetCarriedPet(), pet);
        const int wantedState = finished ? Cat::kStateCollected : Cat::kStateOnConveyor;
        PacedPlayer player(day, 1);
        for (int tick = 0; tick < 500 && pet->GetState() != wantedState; ++tick) {
            player.AfterTick(kTickSeconds);
            Tick(day);
        }
        EXPECT_EQ(pet->GetState(), wantedState) << (finished ? "finished" : "waiting");
        EXPECT_EQ(player.GetMisses(), 0) << (finished ? "finished" : "waiting");
    }
}

// A click that answers the host goes on to the shop, which gives it to what shows on top there;
// a point on the object's clickable area where another object of the shop's is drawn answers
// the host and does nothing of what he asked for.
TEST_F(PacedPlay, OnTheTourTheHostsObjectIsClickedWhereTheShopTakesTheClickAsItsOwn)
{
    GameMode1& day = StartDay(kTourDayIndex);
    PacedPlayer player(day, 1);
    player.TakeTheTour();
    TutorialPlayer& tutorial = day.GetTutorial();
    MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
    const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    std::set<std::string> asked;
    for (int tick = 0; tick < int(kTourSeconds / kTickSeconds) && tutorial.IsRunning(); ++tick) {
        for (int index = 0; tutorial.IsWaitingForInteraction() && index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            const std::string name = target != nullptr ? day.GetObjects().FindName(target.get()).c_str() : "";
            if (name.empty() || target == day.GetPauseButton() || !asked.insert(name).second) {
                continue;
            }
            TPoint point;
            ASSERT_TRUE(PacedHand(day).AimAt(target, &overlay)(point)) << name << " cannot be seen";
            std::shared_ptr<MouseObject> top;
            std::shared_ptr<MouseObject3D> top3D;
            day.GetObjects().PeekHover(point, screen, top, top3D);
            const std::string topName = top != nullptr ? day.GetObjects().FindName(top.get()).c_str() : "a pet";
            EXPECT_TRUE(top == target || top3D != nullptr)
                << name << " is clicked at (" << point.x << ", " << point.y << "), where the shop gives the click to "
                << topName;
        }
        player.AfterTick(kTickSeconds);
        Tick(day);
    }
    EXPECT_FALSE(tutorial.IsRunning()) << "the tour did not end";
    EXPECT_EQ(asked, (std::set<std::string>{"conveyor", "counter", "depository", "emp_1", "station_1_man"}));
}

// Wherever the host takes a click as the groomer's, the shop gives it to her too: a click the
// shop gave to the empty wash station's tap drawn over her would select nobody and leave him
// waiting for her while the player thinks she is chosen. A click on her body selects her and
// moves him on, and the tour goes on to its end.
TEST_F(PacedPlay, OnTheTourEveryClickTheHostTakesAsTheGroomersSelectsHer)
{
    GameMode1& day = StartDay(kTourDayIndex);
    PacedPlayer player(day, 1);
    player.TakeTheTour();
    TutorialPlayer& tutorial = day.GetTutorial();
    bool clickedHer = false;
    for (int tick = 0; tick < int(kTourSeconds / kTickSeconds) && tutorial.IsRunning(); ++tick) {
        const std::shared_ptr<MouseObject> groomer = Awaited(day, "emp_1");
        if (groomer != nullptr && !clickedHer) {
            clickedHer = true;
            TPoint elsewhere;
            TPoint onBody;
            EXPECT_FALSE(FindPoint(
                day, groomer, [&groomer](const std::shared_ptr<MouseObject>& top) { return top != groomer; }, elsewhere))
                << "the host takes (" << elsewhere.x << ", " << elsewhere.y
                << ") as the groomer's, where the shop gives the click to another object";
            ASSERT_TRUE(FindPoint(
                day, groomer, [&groomer](const std::shared_ptr<MouseObject>& top) { return top == groomer; }, onBody));
            ClickAt(day, onBody);
            EXPECT_EQ(day.GetHeldEmployee(), groomer) << "a click on her body selects her";
            EXPECT_EQ(Awaited(day, "emp_1"), nullptr) << "and the host moves on";
        }
        player.AfterTick(kTickSeconds);
        Tick(day);
    }
    EXPECT_TRUE(clickedHer) << "the host never asked for the groomer";
    EXPECT_FALSE(tutorial.IsRunning()) << "the tour did not end";
}

} // namespace PacedPlayerTest
