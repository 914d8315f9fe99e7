// Pets on the wall each hang where a person sees them and can take them: cats refused by the
// manned stations of the days with wall leaps, many at once, fly to spots where no other pet
// flies or clings, and each is taken by a press of its own; once the wall holds no more room
// a refused cat stays at its station. (Two cats thrown from one station hung at one point, the
// second drawn over the first, so that a person saw one pet where there were two.)
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "HeartRows.h"
#include "ShopPointer.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/pets/WallSpots.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace WallSpotsTest {

constexpr int kTickMs = 20;
// Two seconds in: the stations stand at their belt points and the groomers wait in line.
constexpr int kTicksIn = 100;
// Long enough for a cat thrown from anywhere on the screen to reach the wall.
constexpr int kFlightTicks = 200;
// More cats than the wall has room for.
constexpr int kMostThrows = 24;
// Every wall leap of a day runs to one of few spots; the wall holds more than that.
constexpr std::size_t kFewestHung = 6;
constexpr int kFirstCatType = 0;
const char* const kCalmingEmployee = "emp_4";
// Counts the pets thrown at the wall; the host stops the day to show the first one.
constexpr int kWallThrowsMetric = 0;

// A pet's hit rectangle on the screen, where it is drawn.
TRect ScreenArea(const Cat& pet)
{
    const TRect hit = pet.GetHitArea();
    const int x = int(pet.GetDrawPosition().x);
    const int y = int(pet.GetDrawPosition().y);
    return TRect(x + hit.left, y + hit.top, x + hit.right, y + hit.bottom);
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class WallSpotsInView : public GameLevelsFixture {
protected:
    GameMode1& OpenDay(int day)
    {
        Record().ShowTutorials = false;
        Record().UseClick = false;
        Game().SetMetric(kWallThrowsMetric, 1);
        SeedRandom(unsigned(day));
        GameMode1& opened = ContinueWithLevel(ReadManifestLevels()[std::size_t(day - 1)], kTickMs);
        Tick(kTicksIn, kTickMs);
        return opened;
    }

    // The day's stations at the belt that need a groomer, each given one of the day's groomers
    // that does not calm pets, while there are such, so that a cat still wanting its wrap
    // scratches there and leaps at the wall.
    static std::vector<std::shared_ptr<Station>> ScratchingStations(GameMode1& day)
    {
        std::vector<std::shared_ptr<Employee>> groomers;
        for (const std::shared_ptr<Employee>& employee : day.GetEmployees().GetEmployees()) {
            if (employee->GetName() != kCalmingEmployee) {
                groomers.push_back(employee);
            }
        }
        std::vector<std::shared_ptr<Station>> stations;
        for (const std::shared_ptr<Station>& station : day.GetStations().GetStations()) {
            const int job = station->GetJob();
            if (stations.size() < groomers.size() && station->NeedsEmployee()
                && station->GetConveyorIndex() >= 0 && job != kServiceBurrito && job != kServiceNone
                && station->GetPet() == nullptr) {
                station->SetEmployee(groomers[stations.size()]);
                stations.push_back(station);
            }
        }
        return stations;
    }

    // A cat of the day's pet list that still wants its burrito wrap.
    static std::shared_ptr<Cat> UnwrappedCat(GameMode1& day)
    {
        WordList words = Words("Health 30 end");
        LevelWordReader reader(words, "test.lvl");
        const std::shared_ptr<Cat> cat = day.GetCats().CreatePet(reader);
        cat->SetPetType(kFirstCatType);
        cat->AddWant(kServiceBurrito);
        return cat;
    }

    // A cat refused by a manned station of the day, clinging at its wall spot.
    std::shared_ptr<Cat> CatOnTheWall(GameMode1& day)
    {
        const std::vector<std::shared_ptr<Station>> stations = ScratchingStations(day);
        if (stations.empty()) {
            return nullptr;
        }
        const std::shared_ptr<Cat> cat = UnwrappedCat(day);
        cat->PlaceOnStation(stations.front());
        Tick(kFlightTicks, kTickMs);
        return cat->GetState() == Cat::kStateOnWall ? cat : nullptr;
    }

    static std::vector<std::shared_ptr<Cat>> PetsAtTheWall(GameMode1& day)
    {
        std::vector<std::shared_ptr<Cat>> hung;
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateFlyingToWall || pet->GetState() == Cat::kStateOnWall) {
                hung.push_back(pet);
            }
        }
        return hung;
    }
};

TEST_F(WallSpotsInView, CatsLeapingAtOnceEachClingWhereTheyShowWholeAndTheLastStaysWhenTheWallIsFull)
{
    for (const int day : {6, 29, 48}) {
        SCOPED_TRACE("day " + std::to_string(day));
        GameMode1& shop = OpenDay(day);
        const std::vector<std::shared_ptr<Station>> stations = ScratchingStations(shop);
        ASSERT_FALSE(stations.empty());
        // In one tick, cat after cat put on the stations in turn, until one is not thrown.
        std::shared_ptr<Cat> stayed;
        for (int thrown = 0; thrown < kMostThrows && stayed == nullptr; ++thrown) {
            const std::shared_ptr<Station>& station = stations[std::size_t(thrown) % stations.size()];
            const std::shared_ptr<Cat> cat = UnwrappedCat(shop);
            if (cat->PlaceOnStation(station)) {
                stayed = cat;
                EXPECT_NE(cat->GetState(), Cat::kStateFlyingToWall);
                EXPECT_EQ(cat->GetPlace(), station) << "the cat stays at its station";
            }
        }
        EXPECT_NE(stayed, nullptr) << "every cat leapt: the wall never ran out of room";
        Tick(kFlightTicks, kTickMs);
        const std::vector<std::shared_ptr<Cat>> hung = PetsAtTheWall(shop);
        EXPECT_GE(hung.size(), kFewestHung);
        int overlaps = 0;
        for (std::size_t a = 0; a < hung.size(); ++a) {
            ASSERT_EQ(hung[a]->GetState(), Cat::kStateOnWall) << hung[a]->GetName().c_str();
            for (std::size_t b = a + 1; b < hung.size(); ++b) {
                overlaps += Overlap(ScreenArea(*hung[a]), ScreenArea(*hung[b])) ? 1 : 0;
            }
        }
        EXPECT_EQ(overlaps, 0) << "pairs of pets on the wall that cover each other";
        ShopPointer hand(shop);
        for (const std::shared_ptr<Cat>& pet : hung) {
            EXPECT_TRUE(hand.Press(*pet))
                << "a press takes " << pet->GetName().c_str() << " at spot " << pet->GetWallSpot();
            hand.ReleaseOverNothing();
            EXPECT_EQ(pet->GetState(), Cat::kStateOnWall) << "let go at once, it clings on";
        }
        mode.reset();
    }
}

// A pet comes off the wall under a press held on it. In click mode, where a click takes a pet
// into the hand and the next click puts it down, the release of that press leaves it in the
// hand, following the pointer, and the next click puts it on the belt; let go before it came
// loose, it clings on. With drags, the release puts it down. (In click mode the release dropped
// it wherever the wall spot lay over, as a drag's does.)
TEST_F(WallSpotsInView, APetPulledOffTheWallIsPutDownAsThePointerModeWants)
{
    constexpr int kUntilLoose = 40;
    constexpr int kPastTheClickButNotLoose = 15;
    const struct {
        const char* what;
        bool clickMode;
        int heldTicks;
        bool inHand;
        bool onWall;
    } cases[] = {
        {"click mode, held until it came loose", true, kUntilLoose, true, false},
        {"click mode, let go before it came loose", true, kPastTheClickButNotLoose, false, true},
        {"drag mode, held until it came loose", false, kUntilLoose, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameMode1& shop = OpenDay(6);
        Record().UseClick = c.clickMode;
        const std::shared_ptr<Cat> cat = CatOnTheWall(shop);
        ASSERT_NE(cat, nullptr);
        ShopPointer hand(shop);
        ASSERT_TRUE(hand.Press(*cat));
        Tick(c.heldTicks, kTickMs);
        shop.OnMouseUp(hand.GetLastPress());
        EXPECT_EQ(shop.GetCarriedPet() == cat, c.inHand);
        EXPECT_EQ(cat->IsCarried(), c.inHand);
        EXPECT_EQ(cat->GetState() == Cat::kStateOnWall, c.onWall);
        if (c.inHand) {
            const TPoint over(400, 500);
            shop.OnMouseMove(over);
            EXPECT_NEAR(cat->GetDrawPositionXY().x, float(over.x), 1.0f) << "it follows the pointer";
            hand.ClickNowhere();
            EXPECT_EQ(shop.GetCarriedPet(), nullptr) << "the next click puts it down";
            EXPECT_FALSE(cat->IsCarried());
        }
        if (!c.onWall) {
            EXPECT_EQ(cat->GetState(), Cat::kStateOnConveyor);
        }
        mode.reset();
    }
}

// A pet pulled off the wall and let go where nothing takes it (the belt full) stays in the air
// where it hung; a cat thrown at that spot afterwards clings clear of it. (It clung at the very
// spot, the loose pet hidden behind it.)
TEST_F(WallSpotsInView, APetLeftHangingWhereItCameOffTheWallKeepsItsPlaceTaken)
{
    GameMode1& shop = OpenDay(6);
    const std::shared_ptr<Cat> first = CatOnTheWall(shop);
    ASSERT_NE(first, nullptr);
    const int spot = first->GetWallSpot();
    Conveyor* belt = CastToConveyor(shop.GetStations().FindStation("conveyor").get()).get();
    ASSERT_NE(belt, nullptr);
    for (int filled = 0; belt->HasFreeTray() && filled < 100; ++filled) {
        WordList words = Words("Health 30 Wants 1 end end");
        LevelWordReader reader(words, "test.lvl");
        belt->PutPetOnTray(shop.GetCats().CreatePet(reader), TVec2(400.0f, 300.0f));
    }
    ASSERT_FALSE(belt->HasFreeTray());
    ShopPointer hand(shop);
    ASSERT_TRUE(hand.Press(*first));
    Tick(40, kTickMs);
    shop.OnMouseUp(hand.GetLastPress());
    ASSERT_EQ(shop.GetCarriedPet(), nullptr);
    ASSERT_EQ(first->GetState(), Cat::kStateLoose) << "let go where nothing took it";

    const std::shared_ptr<Cat> second = UnwrappedCat(shop);
    const int taken = second->FindClearWallSpot(spot);
    ASSERT_NE(taken, WallSpots::kNone);
    second->ThrowToWall(taken, 4.0f);
    Tick(kFlightTicks, kTickMs);
    ASSERT_EQ(second->GetState(), Cat::kStateOnWall);
    EXPECT_FALSE(Overlap(ScreenArea(*first), ScreenArea(*second)))
        << "the second cat clings at spot " << taken << " over the loose one left at spot " << spot;
}

// The spot a pet takes: its own while no pet near it hangs on the wall; else the nearest clear
// one; none once the wall is full.
TEST(WallSpotChoice, APetTakesItsOwnSpotOrTheNearestClearOne)
{
    const TRect hitArea(-27, -70, 27, 30);
    std::vector<WallSpots::Hung> everySpot;
    for (int spot = 1; spot <= 16; ++spot) {
        everySpot.push_back({spot, hitArea, TRect()});
    }
    const struct {
        int wanted;
        std::vector<int> held;
        int taken;
    } cases[] = {
        {11, {}, 11},
        // Neighbours at the belt's stations hang side by side.
        {11, {10, 12}, 11},
        {11, {11}, 10},
        {11, {11, 10}, 12},
        // 0, 9, 14 and the numbers without a spot share one point; spot 1 is drawn beside it,
        // and so is 10.
        {14, {9}, 11},
        {20, {0}, 11},
        {1, {14}, 11},
        {5, {5}, 4},
        {16, {16, 15}, 2},
    };
    for (const auto& c : cases) {
        std::vector<WallSpots::Hung> others;
        for (int spot : c.held) {
            others.push_back({spot, hitArea, TRect()});
        }
        EXPECT_EQ(WallSpots::ChooseClear(c.wanted, {c.wanted, hitArea, TRect()}, others), c.taken) << c.wanted;
    }
    EXPECT_EQ(WallSpots::ChooseClear(11, {11, hitArea, TRect()}, everySpot), WallSpots::kNone);
}

// A pet clinging at any spot, by the screen's top edge or its right one included, shows its
// want bubble and its row of hearts whole on the 800 x 600 screen, at the fullest health our
// days give a pet. (At the top spots the bubble stood up to 32 px past the top edge; at the
// right ones a row of six or eight hearts ran past the right edge.)
TEST_F(WallSpotsInView, APetClingingAtAnySpotShowsItsBubbleAndHeartsWhole)
{
    GameMode1& shop = OpenDay(6);
    const TRect screen(0, 0, ::kScreenWidth, ::kScreenHeight);
    for (const int health : {30, 60, 80}) {
        for (int spot = 0; spot <= 16; ++spot) {
            SCOPED_TRACE("health " + std::to_string(health) + ", spot " + std::to_string(spot));
            WordList words = Words("Health " + std::to_string(health) + " end");
            LevelWordReader reader(words, "test.lvl");
            const std::shared_ptr<Cat> pet = shop.GetCats().CreatePet(reader);
            pet->SetPetType(kFirstCatType);
            pet->SetOffset2D(400.0f, 400.0f);
            pet->ThrowToWall(spot, 4.0f);
            for (int tick = 0; tick < kFlightTicks && pet->GetState() != Cat::kStateOnWall; ++tick) {
                pet->Update(float(kTickMs) / 1000.0f);
            }
            ASSERT_EQ(pet->GetState(), Cat::kStateOnWall);

            const MouseObject& bubble = *pet->GetBubbleBackground();
            const std::shared_ptr<TTexture> picture = bubble.GetSprite()->GetTexture();
            ASSERT_NE(picture, nullptr);
            const TVec2 bubbleAt = pet->GetBubblePlace() + bubble.GetSpritePosition();
            const float halfWidth = float(picture->GetWidth()) / 2.0f;
            const float halfHeight = float(picture->GetHeight()) / 2.0f;
            EXPECT_TRUE(bubbleAt.x - halfWidth >= 0.0f && bubbleAt.y - halfHeight >= 0.0f
                && bubbleAt.x + halfWidth <= float(screen.right) && bubbleAt.y + halfHeight <= float(screen.bottom))
                << "the bubble at " << bubbleAt.x << " " << bubbleAt.y << " runs off the screen";

            const HeartRowBox hearts = FullHeartRowAt(*pet, pet->GetDrawPositionXY());
            EXPECT_TRUE(hearts.left >= 0.0f && hearts.top >= 0.0f && hearts.right <= float(screen.right)
                && hearts.bottom <= float(screen.bottom))
                << "the hearts from " << hearts.left << " " << hearts.top << " to " << hearts.right << " "
                << hearts.bottom << " run off the screen";
            shop.GetCats().Remove(pet);
        }
    }
}

// On the last day with every upgrade bought, the four robots stand at the belt's last points,
// beside the spots where the pets scratched off the first four stations of the ring cling. A pet
// clinging at each of those spots, whatever its health (its row of hearts moves it in from the
// screen's right edge), hangs on the bare wall: no robot's picture lies under its
// figure. (The robots' tubs stood between the belt and the wall right at those spots, and a
// pet clinging there looked like one sitting in a robot, not one on the wall.)
TEST_F(WallSpotsInView, APetClingingBesideTheRobotsHangsOnTheBareWall)
{
    // The clinging pose of every pet model, around its draw point.
    const TRect figure(-21, -17, 15, 36);
    // Points of the figure's box where the edge of a robot's picture may show: the box is
    // wider than any one model's figure.
    constexpr int kFewPointsCovered = 12;
    for (int upgrade = 0; upgrade < ProgressRecord::kUpgradeCount; ++upgrade) {
        Game().SetUpgradeBought(upgrade);
    }
    GameMode1& shop = OpenDay(48);
    std::vector<std::shared_ptr<Station>> robots;
    for (const std::shared_ptr<Station>& station : shop.GetStations().GetStations()) {
        if (std::string(station->GetName().c_str()).find("_rob") != std::string::npos) {
            robots.push_back(station);
        }
    }
    ASSERT_EQ(robots.size(), 4u);
    const auto underRobot = [&robots](const TPoint& point) {
        for (const std::shared_ptr<Station>& robot : robots) {
            if (PictureDrawnAt(*robot, point)) {
                return true;
            }
        }
        return false;
    };
    for (const int health : {30, 60, 80, 90}) {
        for (int spot = 10; spot <= 13; ++spot) {
            SCOPED_TRACE("health " + std::to_string(health) + ", spot " + std::to_string(spot));
            WordList words = Words("Health " + std::to_string(health) + " end");
            LevelWordReader reader(words, "test.lvl");
            const std::shared_ptr<Cat> pet = shop.GetCats().CreatePet(reader);
            pet->SetOffset2D(400.0f, 400.0f);
            pet->ThrowToWall(spot, 4.0f);
            for (int tick = 0; tick < kFlightTicks && pet->GetState() != Cat::kStateOnWall; ++tick) {
                pet->Update(float(kTickMs) / 1000.0f);
            }
            ASSERT_EQ(pet->GetState(), Cat::kStateOnWall);
            const TVec2 at = pet->GetDrawPositionXY();
            int covered = 0;
            for (int y = figure.top; y < figure.bottom; ++y) {
                for (int x = figure.left; x < figure.right; ++x) {
                    covered += underRobot(TPoint(int(at.x) + x, int(at.y) + y)) ? 1 : 0;
                }
            }
            EXPECT_LE(covered, kFewPointsCovered) << "points of the pet's figure at " << at.x << " " << at.y
                                                  << " over a robot";
            shop.GetCats().Remove(pet);
        }
    }
}

} // namespace WallSpotsTest
