// The furniture a player buys stands among the stations on the shop floor: it shows, and a
// press where it shows takes it. The coffee table is drawn over the roundabout's edge and the
// belt's empty station; on day 10, with the coffee bought, a press wherever the table, its
// parts or its pot are drawn and nothing is drawn over them picks up the pot, in either
// pointer mode, and the pot dropped on a tired groomer pours her a cup.
// With the coffee and both catnip pots bought, each piece shows most of its picture.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace BoughtFurnitureTest {

constexpr int kTickMs = 20;
// Day 10: the first day with the coffee table among the belt's stations.
constexpr int kCoffeeDayIndex = 9;
constexpr int kCoffeeUpgrade = 3;
constexpr int kFlowerPotUpgrade = 2;
constexpr int kFlowerPot2Upgrade = 19;
// Day 22, a busy day of the belt's stations; 30 s in, the catnip plants have grown.
constexpr int kPotsDayIndex = 21;
constexpr int kGrownTicks = 1500;
// A piece shows at least this share of the points where its pictures are drawn.
constexpr float kShownShare = 0.6f;
// Six seconds in: the groomers seated in their line, the first pets at the drop-off counter.
constexpr int kTicksIn = 300;
// How far from the table's picture point the coffee's pictures are looked for, and the
// distance between the presses.
constexpr int kReach = 110;
constexpr int kStep = 4;
constexpr int kRegistryAlpha = 1;
// A point on the bare floor outside the shop, where the pointer comes from for each press.
const TPoint kAway(780, 580);
// The ticks after a click's press in which its release does not put down what it took.
constexpr int kClickTicks = 11;
// A point on a seated groomer's figure, above her picture's point.
constexpr int kOnSeatedFigure = -40;
constexpr float kTiredHealth = 3.0f;
constexpr float kCupHealth = 4.0f;
constexpr int kDiscoUpgrade = 16;
constexpr int kJukeboxUpgrade = 17;
// A point on a pet's body, above its picture's point.
constexpr int kOnPetBody = 20;

class BoughtFurniture : public GameLevelsFixture {
protected:
    // A pet on the drop-off counter that has lost a heart waiting there.
    static std::shared_ptr<Cat> WaitingPet(GameMode1& day)
    {
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            if (pet->GetState() == Cat::kStateOnCounter && pet->GetHealth() <= pet->GetMaxHealth() - Cat::kHealthPerHeart) {
                return pet;
            }
        }
        return nullptr;
    }

    GameMode1& OpenCoffeeDay(bool clickMode)
    {
        Record().ShowTutorials = false;
        Record().UseClick = clickMode;
        Game().SetUpgradeBought(kCoffeeUpgrade);
        SeedRandom(unsigned(kCoffeeDayIndex) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kCoffeeDayIndex)], kTickMs);
        Tick(kTicksIn, kTickMs);
        return day;
    }

    // The points where the piece's pictures are drawn, and those of them where nothing drawn
    // after it is.
    static void PiecePoints(GameMode1& day, const std::shared_ptr<GSActor>& piece, std::vector<TPoint>& drawn,
        std::vector<TPoint>& shown)
    {
        const TVec2 at = piece->GetSpritePosition();
        for (int y = int(at.y) - kReach; y <= int(at.y) + kReach; y += kStep) {
            for (int x = int(at.x) - kReach; x <= int(at.x) + kReach; x += kStep) {
                const TPoint point(x, y);
                if (piece->HitTest(point, ScreenSpec(), kRegistryAlpha, -1)) {
                    drawn.push_back(point);
                    if (!DrawnOverAt(day, piece, point)) {
                        shown.push_back(point);
                    }
                }
            }
        }
    }

    static bool PetOnTop(GameMode1& day, const TPoint& point)
    {
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        day.GetObjects().PeekHover(point, ScreenSpec(), top, top3D);
        return top3D != nullptr;
    }

    // The pointer comes in from the bare floor and takes what is at the point, as a person
    // takes the pot in either mode; the name of what it holds then. Whatever it took is then
    // put down on the bare floor again.
    std::string TakeAndPutDown(GameMode1& day, const TPoint& point, bool clickMode)
    {
        day.OnMouseMove(kAway);
        day.OnMouseMove(point);
        day.OnMouseDown(point);
        if (clickMode) {
            day.OnMouseUp(point);
        }
        const std::string held = day.GetHeldName().c_str();
        Tick(kClickTicks, kTickMs);
        day.OnMouseMove(kAway);
        if (clickMode) {
            day.OnMouseDown(kAway);
        }
        day.OnMouseUp(kAway);
        return held;
    }
};

TEST_F(BoughtFurniture, APressWhereTheTableIsDrawnTakesThePotToATiredGroomer)
{
    for (const bool clickMode : {true, false}) {
        const char* const mode = clickMode ? "click mode" : "drag mode";
        GameMode1& day = OpenCoffeeDay(clickMode);
        const std::shared_ptr<Coffee> coffee = day.GetCoffee();
        ASSERT_NE(coffee, nullptr);
        std::vector<TPoint> drawn;
        std::vector<TPoint> points;
        PiecePoints(day, coffee, drawn, points);
        ASSERT_GE(points.size(), 100u);
        int missed = 0;
        std::string misses;
        for (const TPoint& point : points) {
            if (PetOnTop(day, point)) {
                continue;
            }
            const std::string held = TakeAndPutDown(day, point, clickMode);
            if (held != "Coffee" && ++missed <= 6) {
                misses += " " + PointText(point) + " took \"" + held + "\";";
            }
        }
        EXPECT_EQ(missed, 0) << mode << ": " << missed << " of " << points.size()
                             << " presses on the coffee table missed the pot:" << misses;

        const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
        groomer->SetHealth(kTiredHealth);
        const TVec2 seat = groomer->GetSpritePosition();
        const TPoint onHer(int(seat.x), int(seat.y) + kOnSeatedFigure);
        const TPoint pot(int(coffee->GetPotHome().x), int(coffee->GetPotHome().y));
        day.OnMouseMove(kAway);
        day.OnMouseMove(pot);
        day.OnMouseDown(pot);
        if (clickMode) {
            day.OnMouseUp(pot);
            Tick(kClickTicks, kTickMs);
        }
        day.OnMouseMove(onHer);
        if (clickMode) {
            day.OnMouseDown(onHer);
        }
        day.OnMouseUp(onHer);
        EXPECT_GE(groomer->GetHealth(), kTiredHealth + kCupHealth)
            << mode << ": the pot taken at " << PointText(pot) << " and dropped on her at " << PointText(onHer);
    }
}

TEST_F(BoughtFurniture, EachPieceBoughtShowsMostOfItsPicture)
{
    Record().ShowTutorials = false;
    for (const int upgrade : {kCoffeeUpgrade, kFlowerPotUpgrade, kFlowerPot2Upgrade}) {
        Game().SetUpgradeBought(upgrade);
    }
    SeedRandom(unsigned(kPotsDayIndex) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kPotsDayIndex)], kTickMs);
    Tick(kGrownTicks, kTickMs);
    const struct {
        const char* name;
        std::shared_ptr<GSActor> piece;
    } pieces[] = {{"the coffee table", day.GetCoffee()}, {"the first catnip pot", day.GetFlowerPot(1)},
        {"the second catnip pot", day.GetFlowerPot(2)}};
    for (const auto& piece : pieces) {
        ASSERT_NE(piece.piece, nullptr) << piece.name;
        std::vector<TPoint> drawn;
        std::vector<TPoint> shown;
        PiecePoints(day, piece.piece, drawn, shown);
        ASSERT_FALSE(drawn.empty()) << piece.name << " is not drawn";
        EXPECT_GE(float(shown.size()), kShownShare * float(drawn.size()))
            << piece.name << " at " << PointText(TPoint(int(piece.piece->GetSpritePosition().x),
                                          int(piece.piece->GetSpritePosition().y)))
            << " shows at " << shown.size() << " of the " << drawn.size() << " points where it is drawn";
    }
}

// Day 48 with the disco man and the jukebox bought: the pets at the counter wait until they
// lose hearts, and a click where the jukebox stands plays it and gives them back; the belt's
// speed sign is drawn over the jukebox's own point, where the belt under it took the click. A
// pet carried there is still let go on the belt.
TEST_F(BoughtFurniture, AClickAtTheJukeboxsPointPlaysItAndAPetLetGoThereGoesOnTheBelt)
{
    constexpr int kLastDayIndex = 47;
    constexpr int kWaitingTicks = 2000;
    const TPoint jukeboxPoint(400, 136);
    for (const bool carrying : {false, true}) {
        const char* const what = carrying ? "with a pet in the hand" : "with the hand free";
        Record().ShowTutorials = false;
        Record().UseClick = false;
        Game().SetUpgradeBought(kDiscoUpgrade);
        Game().SetUpgradeBought(kJukeboxUpgrade);
        SeedRandom(unsigned(kLastDayIndex) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kLastDayIndex)], kTickMs);
        Tick(kWaitingTicks, kTickMs);
        ASSERT_FALSE(day.GetCats().GetPets().empty());
        const std::shared_ptr<Cat> tired = WaitingPet(day);
        ASSERT_NE(tired, nullptr) << "no pet at the counter lost a heart";
        if (carrying) {
            const TVec2 at = tired->GetDrawPositionXY();
            const TPoint onPet(int(at.x), int(at.y) - kOnPetBody);
            day.OnMouseMove(onPet);
            day.OnMouseDown(onPet);
            ASSERT_EQ(day.GetCarriedPet(), tired) << "a press on its body at " << PointText(onPet);
        }
        day.OnMouseMove(jukeboxPoint);
        if (!carrying) {
            day.OnMouseDown(jukeboxPoint);
        }
        day.OnMouseUp(jukeboxPoint);

        EXPECT_EQ(day.GetJukeboxUses(), carrying ? 0 : 1) << what;
        EXPECT_EQ(day.GetObjects().FindName(day.GetJukebox().get()).IsEmpty(), !carrying) << what;
        if (carrying) {
            EXPECT_EQ(tired->GetState(), Cat::kStateOnConveyor) << "the pet let go at the jukebox's point";
        } else {
            EXPECT_EQ(tired->GetHealth(), tired->GetMaxHealth()) << "the waiting pet's hearts";
            EXPECT_FLOAT_EQ(day.GetJukebox()->GetSprite()->GetSpec().alpha, 0.65f);
        }
    }
}

} // namespace BoughtFurnitureTest
