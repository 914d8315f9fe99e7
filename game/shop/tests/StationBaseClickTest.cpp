// A person clicks a station on the belt's ring where its picture shows it: across its cabinet,
// between its feet, under its front. The groomers working at the neighbouring stations have
// click areas much larger than their figures, reaching over the bases of the stations beside
// them; wherever a station's shape is drawn and no other station or groomer is drawn over it,
// a press there belongs to the station.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace StationBaseClickTest {

constexpr int kTickMs = 20;
// Day 21: four manned stations on the belt's front run, at its points 0 to 3, and three groomers.
constexpr int kDayTwentyOne = 20;
// Day 30, nothing bought: besides those, two manned stations on the back run, at points 5 and 6.
constexpr int kDayThirty = 29;
// How far from a station's picture point its drawn shape is looked for.
constexpr int kSearchReach = 100;
// The presses on each row of a station's shape stand this far apart.
constexpr int kRowStep = 3;

class StationBaseClick : public GameLevelsFixture {
protected:
    void OpenDay(int day)
    {
        Record().ShowTutorials = false;
        ContinueWithLevel(ReadManifestLevels()[std::size_t(day)], kTickMs);
    }

    std::shared_ptr<Station> RingStation(int point) const
    {
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->NeedsEmployee() && station->GetConveyorIndex() == point
                && station->GetName() != "station_empty") {
                return station;
            }
        }
        return nullptr;
    }

    // A groomer at work at each manned station of the ring's points from first to last.
    void Staff(int first, int last)
    {
        const std::vector<std::shared_ptr<Employee>>& groomers = mode->GetEmployees().GetEmployees();
        std::size_t next = 0;
        for (int point = first; point <= last; ++point) {
            const std::shared_ptr<Station> station = RingStation(point);
            if (station != nullptr && next < groomers.size()) {
                station->SetEmployee(groomers[next++]);
                ASSERT_EQ(station->GetEmployee(), groomers[next - 1]) << "point " << point;
            }
        }
    }

    // Points inside the station's outline in its lower half, where its cabinet, feet and base
    // are drawn: on every second row, points between the leftmost and the rightmost drawn texel
    // of the row, less those another station, a groomer or furniture is drawn over.
    std::vector<TPoint> BasePoints(const std::shared_ptr<Station>& station) const
    {
        const TVec2 at = station->GetSpritePosition();
        const int left = int(at.x) - kSearchReach;
        const int right = int(at.x) + kSearchReach;
        int top = int(at.y) + kSearchReach;
        int bottom = int(at.y) - kSearchReach;
        for (int y = int(at.y) - kSearchReach; y <= int(at.y) + kSearchReach; ++y) {
            for (int x = left; x <= right; ++x) {
                if (PictureDrawnAt(*station, TPoint(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    break;
                }
            }
        }
        std::vector<TPoint> points;
        for (int y = (top + bottom) / 2; y <= bottom; y += 2) {
            int first = right;
            int last = left;
            for (int x = left; x <= right; ++x) {
                if (PictureDrawnAt(*station, TPoint(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
            for (int x = first + kRowStep; x <= last - kRowStep; x += kRowStep) {
                if (!ShopTest::DrawnOverAt(*mode, station, TPoint(x, y))) {
                    points.emplace_back(x, y);
                }
            }
        }
        return points;
    }

    // Whether a groomer is drawn over the station at the point: she takes a press there.
    bool GroomerDrawnOver(const std::shared_ptr<Station>& station, const TPoint& point) const
    {
        for (const std::shared_ptr<Employee>& groomer : mode->GetEmployees().GetEmployees()) {
            if (GSActor::DrawsBefore(station, groomer) && PictureDrawnAt(*groomer, point)) {
                return true;
            }
        }
        return false;
    }

    // The registry's name of what a press and release at the point went to; "" for nothing.
    std::string ClickAt(const TPoint& point)
    {
        mode->OnMouseMove(point);
        mode->OnMouseDown(point);
        const std::shared_ptr<MouseObject> hovered = mode->GetObjects().GetHovered();
        const std::string name = hovered != nullptr ? mode->GetObjects().FindName(hovered.get()).c_str() : "";
        mode->OnMouseUp(point);
        return name;
    }
};

} // namespace StationBaseClickTest

using StationBaseClickTest::StationBaseClick;

TEST_F(StationBaseClick, APressOnAMannedStationsDrawnShapeReachesTheStationNotAGroomerBesideIt)
{
    // Each manned station of the ring, drawn turned on the front run and as drawn on the back
    // run, with a groomer at work at it and at its neighbours.
    using StationBaseClickTest::kDayThirty;
    using StationBaseClickTest::kDayTwentyOne;
    const struct {
        int day;
        int point;
        int firstStaffed;
        int lastStaffed;
    } cases[] = {{kDayTwentyOne, 0, 0, 1}, {kDayTwentyOne, 1, 0, 2}, {kDayTwentyOne, 2, 1, 3},
        {kDayTwentyOne, 3, 2, 3}, {kDayThirty, 5, 5, 6}, {kDayThirty, 6, 5, 6}};
    for (const auto& c : cases) {
        OpenDay(c.day);
        Staff(c.firstStaffed, c.lastStaffed);
        const std::shared_ptr<Station> station = RingStation(c.point);
        ASSERT_NE(station, nullptr) << "point " << c.point;
        ASSERT_NE(station->GetEmployee(), nullptr) << "point " << c.point;
        const std::vector<TPoint> points = BasePoints(station);
        EXPECT_GE(points.size(), 40u) << station->GetName().c_str();
        std::string missed;
        int misses = 0;
        for (const TPoint& point : points) {
            const std::string taker = ClickAt(point);
            // A click on a manned station picks up its own groomer, to send her elsewhere; she
            // is put down again before the next click.
            const std::shared_ptr<Employee> selected = mode->GetHeldEmployee();
            if (selected != nullptr) {
                selected->HandleMessage("Set_Lower_Hand");
                mode->SetSelectedEmployee(std::weak_ptr<Employee>());
            }
            if (taker != station->GetName().c_str() || selected != station->GetEmployee()) {
                if (++misses <= 6) {
                    missed += " " + PointText(point) + " went to \"" + taker + "\";";
                }
            }
        }
        EXPECT_EQ(misses, 0) << station->GetName().c_str() << " at point " << c.point << ": " << misses
                             << " of " << points.size() << " presses on its shape missed it:" << missed;
    }
}

TEST_F(StationBaseClick, APressOnTheTubOfAStationBehindItsNeighbourReachesThatStation)
{
    // The ring's front run stands in a row, each station in front of the one before it, whose
    // tub's right half shows above the front station's worktop: day 2's dryer behind the empty
    // station, day 21's stations behind one another. A press on that half of the tub belongs
    // to the station behind, except where a groomer at work stands over it.
    using StationBaseClickTest::kDayTwentyOne;
    constexpr int kDayTwo = 1;
    const struct {
        int day;
        int point;
        int firstStaffed;
        int lastStaffed;
    } cases[] = {{kDayTwo, 1, 1, 2}, {kDayTwo, 2, 1, 2}, {kDayTwentyOne, 0, 0, 1}, {kDayTwentyOne, 1, 0, 2},
        {kDayTwentyOne, 2, 1, 3}};
    // The right half of the tub about the station's picture point, rim to front.
    constexpr int kTubRight = 40;
    constexpr int kTubTop = -10;
    constexpr int kTubFront = 2;
    constexpr int kStep = 4;
    for (const auto& c : cases) {
        OpenDay(c.day);
        Staff(c.firstStaffed, c.lastStaffed);
        const std::shared_ptr<Station> station = RingStation(c.point);
        ASSERT_NE(station, nullptr) << "day " << c.day + 1 << " point " << c.point;
        const TVec2 at = station->GetSpritePosition();
        std::string missed;
        int misses = 0;
        int presses = 0;
        for (int dy = kTubTop; dy <= kTubFront; dy += kStep) {
            for (int dx = 0; dx <= kTubRight; dx += kStep) {
                const TPoint point(int(at.x) + dx, int(at.y) + dy);
                if (GroomerDrawnOver(station, point)) {
                    continue;
                }
                ++presses;
                const std::string taker = ClickAt(point);
                const std::shared_ptr<Employee> selected = mode->GetHeldEmployee();
                if (selected != nullptr) {
                    selected->HandleMessage("Set_Lower_Hand");
                    mode->SetSelectedEmployee(std::weak_ptr<Employee>());
                }
                if (taker != station->GetName().c_str() && ++misses <= 6) {
                    missed += " " + PointText(point) + " went to \"" + taker + "\";";
                }
            }
        }
        EXPECT_GE(presses, 10) << "day " << c.day + 1 << " point " << c.point;
        EXPECT_EQ(misses, 0) << "day " << c.day + 1 << ": " << station->GetName().c_str() << " at point " << c.point
                             << ":" << missed;
    }
}
