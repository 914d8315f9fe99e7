// The groomers' waiting line sits just behind the front stations of the belt: a groomer at
// work there stands in front of the seated ones. A click on a seated groomer's figure, where
// it shows above the working groomer's head, selects the seated groomer; a click on the
// working groomer's own figure, where no station drawn after her covers it, selects her. A
// tired groomer's coffee bubble leaves the faces of the groomers seated beside her in view,
// and a click on a face selects that groomer.
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/staff/SpeechBubble.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace SeatedBesideWorkTest {

constexpr int kTickMs = 20;
// Day 18: three groomers, the line behind the belt's front run.
constexpr int kDayEighteen = 17;
// Long enough for a groomer sent to a station to walk there and stand at work.
constexpr int kWalkTicks = 400;
// A texel at least this opaque counts as drawn.
constexpr int kDrawnAlpha = 1;

class SeatedBesideWork : public GameLevelsFixture {
protected:
    // The name of the 2D object a pointer coming to the point hovers.
    static std::string HoveredAt(GameMode1& day, const TPoint& point)
    {
        day.GetObjects().OnMouseMove(point, ScreenSpec(), false);
        const std::shared_ptr<MouseObject> hovered = day.GetObjects().GetHovered();
        return hovered != nullptr ? hovered->GetName().c_str() : "";
    }

    // The groomer a click at the point selects; the selection is ended again.
    static std::shared_ptr<Employee> SelectedByClickAt(GameMode1& day, const TPoint& point)
    {
        day.OnMouseMove(point);
        day.OnMouseDown(point);
        day.OnMouseUp(point);
        const std::shared_ptr<Employee> selected = day.GetHeldEmployee();
        if (selected != nullptr) {
            selected->HandleMessage("Set_Lower_Hand");
            day.SetSelectedEmployee(std::weak_ptr<Employee>());
        }
        return selected;
    }

    // Whether the groomer's own picture is drawn at the point.
    static bool DrawnAt(Employee& groomer, const TPoint& point)
    {
        groomer.ApplyTransform();
        return groomer.GetSprite()->HitTest(point, ScreenSpec(), kDrawnAlpha, -1);
    }

    // Whether a station drawn after the groomer shows its picture at the point, over hers.
    static bool StationOverHerAt(
        GameMode1& day, const std::shared_ptr<Employee>& groomer, const TPoint& point)
    {
        for (const std::shared_ptr<Station>& station : day.GetStations().GetStations()) {
            if (GSActor::DrawsBefore(groomer, station)
                && station->HitTest(point, ScreenSpec(), kDrawnAlpha, -1)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace SeatedBesideWorkTest

using SeatedBesideWorkTest::SeatedBesideWork;

TEST_F(SeatedBesideWork, ASeatedGroomerIsSelectedOnHerFigureAboveAGroomerAtWorkInFrontOfHer)
{
    using SeatedBesideWorkTest::kDayEighteen;
    using SeatedBesideWorkTest::kTickMs;
    using SeatedBesideWorkTest::kWalkTicks;
    // Points on a sitter as the line pictures draw it, from its picture's position: the head,
    // both shoulders and the lap.
    const TPoint body[] = {{0, -62}, {-10, -48}, {10, -48}, {0, -30}};
    Record().ShowTutorials = false;
    SeedRandom(unsigned(kDayEighteen) + 1);
    GameMode1& first = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayEighteen)], kTickMs);
    std::vector<std::string> stations;
    for (const std::shared_ptr<Station>& station : first.GetStations().GetStations()) {
        if (station->NeedsEmployee() && station->GetName() != "station_empty") {
            stations.push_back(station->GetName().c_str());
        }
    }
    std::vector<std::string> workers;
    for (const std::shared_ptr<Employee>& groomer : first.GetEmployees().GetEmployees()) {
        workers.push_back(groomer->GetName().c_str());
    }
    ASSERT_GE(workers.size(), 3u);
    int cases = 0;
    for (const std::string& station : stations) {
        for (const std::string& worker : workers) {
            SeedRandom(unsigned(kDayEighteen) + 1);
            GameMode1& again =
                ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayEighteen)], kTickMs);
            const std::vector<std::shared_ptr<Employee>> staff = again.GetEmployees().GetEmployees();
            const std::shared_ptr<Station> place = again.GetStations().FindStation(station.c_str());
            std::shared_ptr<Employee> working;
            for (const std::shared_ptr<Employee>& groomer : staff) {
                if (groomer->GetName().c_str() == worker) {
                    working = groomer;
                }
            }
            ASSERT_NE(working, nullptr);
            place->SetEmployee(working);
            Tick(kWalkTicks, kTickMs);
            for (const std::shared_ptr<Employee>& seated : staff) {
                if (seated == working || !again.GetEmployeeLine().Contains(seated)) {
                    continue;
                }
                for (const TPoint& offset : body) {
                    const TPoint at(int(seated->GetSpriteX()) + offset.x, int(seated->GetSpriteY()) + offset.y);
                    if (DrawnAt(*working, at) && working != seated) {
                        continue; // the working groomer stands in front of her there
                    }
                    ++cases;
                    EXPECT_EQ(HoveredAt(again, at), std::string(seated->GetName().c_str()))
                        << working->GetName().c_str() << " at " << place->GetName().c_str() << ", "
                        << seated->GetName().c_str() << " seated, a press at " << PointText(at);
                }
            }
        }
    }
    EXPECT_GT(cases, 0);
}

TEST_F(SeatedBesideWork, AGroomerAtWorkIsSelectedOnHerFigure)
{
    using SeatedBesideWorkTest::kDayEighteen;
    using SeatedBesideWorkTest::kTickMs;
    using SeatedBesideWorkTest::kWalkTicks;
    constexpr int kStep = 3;
    constexpr int kReach = 90;
    Record().ShowTutorials = false;
    SeedRandom(unsigned(kDayEighteen) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayEighteen)], kTickMs);
    const std::shared_ptr<Employee> working = day.GetEmployees().GetEmployees().back();
    const std::shared_ptr<Station> place = day.GetStations().FindStation("station_0_man");
    ASSERT_NE(place, nullptr);
    place->SetEmployee(working);
    Tick(kWalkTicks, kTickMs);
    int drawn = 0;
    int missed = 0;
    std::string misses;
    for (int dy = -kReach; dy <= kReach; dy += kStep) {
        for (int dx = -kReach; dx <= kReach; dx += kStep) {
            const TPoint at(int(working->GetSpriteX()) + dx, int(working->GetSpriteY()) + dy);
            std::shared_ptr<MouseObject> top;
            std::shared_ptr<MouseObject3D> top3D;
            day.GetObjects().PeekHover(at, ScreenSpec(), top, top3D);
            // A click where a station drawn after her covers her goes to that station.
            if (!DrawnAt(*working, at) || top3D != nullptr || StationOverHerAt(day, working, at)) {
                continue;
            }
            ++drawn;
            if (SelectedByClickAt(day, at) != working && ++missed <= 6) {
                misses += " " + PointText(at);
            }
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(missed, 0) << missed << " of " << drawn << " clicks on her figure did not select her:" << misses;
}

TEST_F(SeatedBesideWork, EverySeatedFaceShowsAndTakesItsClickWhileTheWholeLineAsksForCoffee)
{
    using SeatedBesideWorkTest::kDayEighteen;
    using SeatedBesideWorkTest::kDrawnAlpha;
    using SeatedBesideWorkTest::kTickMs;
    // Points on a sitter's face as the line pictures draw it, from its picture's position:
    // the eyes, the cheeks and the mouth.
    const TPoint face[] = {{-4, -59}, {4, -59}, {-6, -55}, {6, -55}, {0, -53}};
    // The middle of her bubble's balloon, above her head and to the left.
    const TPoint kBalloon(-16, -84);
    // Low enough for the coffee bubble, and still below it after a tick's rest.
    constexpr float kTired = 1.0f;
    Record().ShowTutorials = false;
    SeedRandom(unsigned(kDayEighteen) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayEighteen)], kTickMs);
    const std::vector<std::shared_ptr<Employee>> line = day.GetEmployees().GetEmployees();
    ASSERT_GE(line.size(), 3u);
    for (const std::shared_ptr<Employee>& groomer : line) {
        ASSERT_TRUE(day.GetEmployeeLine().Contains(groomer));
        groomer->SetHealth(kTired);
        groomer->UpdateCoffeeBubble();
    }
    Tick(1, kTickMs);
    int cases = 0;
    for (const std::shared_ptr<Employee>& seated : line) {
        ASSERT_EQ(seated->GetBubble()->GetCurrentIcon(), 0) << seated->GetName().c_str() << " asks for no coffee";
        const TPoint balloon(int(seated->GetSpriteX()) + kBalloon.x, int(seated->GetSpriteY()) + kBalloon.y);
        seated->GetBubble()->ApplyTransform();
        EXPECT_TRUE(seated->GetBubble()->GetSprite()->HitTest(balloon, ScreenSpec(), kDrawnAlpha, -1))
            << seated->GetName().c_str() << "'s bubble is not drawn over her head at " << PointText(balloon);
        for (const TPoint& offset : face) {
            const TPoint at(int(seated->GetSpriteX()) + offset.x, int(seated->GetSpriteY()) + offset.y);
            ASSERT_TRUE(DrawnAt(*seated, at)) << seated->GetName().c_str() << "'s face at " << PointText(at);
            for (const std::shared_ptr<Employee>& other : line) {
                if (other == seated) {
                    continue;
                }
                other->GetBubble()->ApplyTransform();
                const bool bubbleThere = other->GetBubble()->GetSprite()->HitTest(at, ScreenSpec(), kDrawnAlpha, -1);
                EXPECT_FALSE(bubbleThere && GSActor::DrawsBefore(seated, other))
                    << other->GetName().c_str() << "'s bubble hides " << seated->GetName().c_str()
                    << "'s face at " << PointText(at);
            }
            ++cases;
            EXPECT_EQ(HoveredAt(day, at), std::string(seated->GetName().c_str()))
                << "a press on " << seated->GetName().c_str() << "'s face at " << PointText(at);
        }
    }
    EXPECT_GT(cases, 0);
}
