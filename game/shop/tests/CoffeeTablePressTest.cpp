// The coffee table stands on the dance floor, drawn over the roundabout's edge and the belt's
// empty station. On day 10, with the coffee bought, a press wherever the table, its parts or
// its pot are drawn and nothing is drawn over them picks up the pot, in either pointer mode,
// and the pot dropped on a tired groomer pours her a cup.
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/mode/GameMode1.h"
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

namespace CoffeeTablePressTest {

constexpr int kTickMs = 20;
// Day 10: the dance floor under the shop's middle, the coffee table on its left corner.
constexpr int kCoffeeDayIndex = 9;
constexpr int kCoffeeUpgrade = 3;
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

class CoffeeTablePress : public GameLevelsFixture {
protected:
    GameMode1& OpenCoffeeDay(bool clickMode)
    {
        Record().ShowTutorials = false;
        Record().UseClick = clickMode;
        Game().SetUpgradeBought(kCoffeeUpgrade);
        SeedRandom(unsigned(kCoffeeDayIndex) + 1);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kCoffeeDayIndex)], kTickMs);
        Tick(day, kTicksIn);
        return day;
    }

    void Tick(GameMode1& day, int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            data->now += kTickMs;
            day.Animate();
        }
    }

    // Whether a station or a groomer drawn after the coffee is drawn at the point: a person
    // sees that there, not the table.
    static bool CoveredAt(GameMode1& day, const std::shared_ptr<Coffee>& coffee, const TPoint& point)
    {
        std::vector<std::shared_ptr<GSActor>> others(
            day.GetStations().GetStations().begin(), day.GetStations().GetStations().end());
        others.insert(
            others.end(), day.GetEmployees().GetEmployees().begin(), day.GetEmployees().GetEmployees().end());
        for (const std::shared_ptr<GSActor>& other : others) {
            other->ApplyTransform();
            if (GSActor::DrawsBefore(coffee, other)
                && other->GetSprite()->HitTest(point, ScreenSpec(), kRegistryAlpha, -1)) {
                return true;
            }
        }
        return false;
    }

    // The points where the coffee table, its parts or the pot are drawn and nothing drawn
    // after them is.
    static std::vector<TPoint> CoffeePoints(GameMode1& day, const std::shared_ptr<Coffee>& coffee)
    {
        std::vector<TPoint> points;
        const TVec2 at = coffee->GetSpritePosition();
        for (int y = int(at.y) - kReach; y <= int(at.y) + kReach; y += kStep) {
            for (int x = int(at.x) - kReach; x <= int(at.x) + kReach; x += kStep) {
                const TPoint point(x, y);
                if (coffee->HitTest(point, ScreenSpec(), kRegistryAlpha, -1) && !CoveredAt(day, coffee, point)) {
                    points.push_back(point);
                }
            }
        }
        return points;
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
        Tick(day, kClickTicks);
        day.OnMouseMove(kAway);
        if (clickMode) {
            day.OnMouseDown(kAway);
        }
        day.OnMouseUp(kAway);
        return held;
    }
};

TEST_F(CoffeeTablePress, APressWhereTheTableIsDrawnTakesThePotToATiredGroomer)
{
    for (const bool clickMode : {true, false}) {
        const char* const mode = clickMode ? "click mode" : "drag mode";
        GameMode1& day = OpenCoffeeDay(clickMode);
        const std::shared_ptr<Coffee> coffee = day.GetCoffee();
        ASSERT_NE(coffee, nullptr);
        const std::shared_ptr<Station> danceFloor = day.GetStations().FindStation("attitude");
        ASSERT_NE(danceFloor, nullptr);
        const std::vector<TPoint> points = CoffeePoints(day, coffee);
        ASSERT_GE(points.size(), 100u);
        int onTheDanceFloor = 0;
        int missed = 0;
        std::string misses;
        for (const TPoint& point : points) {
            if (PetOnTop(day, point)) {
                continue;
            }
            onTheDanceFloor += danceFloor->HitTest(point, ScreenSpec(), kRegistryAlpha, -1) ? 1 : 0;
            const std::string held = TakeAndPutDown(day, point, clickMode);
            if (held != "Coffee" && ++missed <= 6) {
                misses += " " + PointText(point) + " took \"" + held + "\";";
            }
        }
        EXPECT_GT(onTheDanceFloor, 0) << mode << ": the coffee table no longer stands on the dance floor";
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
            Tick(day, kClickTicks);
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

} // namespace CoffeeTablePressTest
