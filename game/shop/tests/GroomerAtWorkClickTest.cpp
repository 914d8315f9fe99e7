// A groomer at work stands in front of the picture of the station before hers on the belt.
// Wherever her figure shows on top, with nothing drawn after her hiding it, the pointer lights
// her (not the station behind) and a plain click selects her, in click and in drag mode; and a groomer in hand is still sent to a station by
// a click wherever that station shows on top. Days with groomers at work, every station that
// needs one.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/foundation/TRect.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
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

namespace GroomerAtWorkClickTest {

constexpr int kTickMs = 20;
// Long enough for a groomer sent to a station to stand at work there.
constexpr int kWalkTicks = 400;
// How far from her picture's point her figure is looked for, and the distance between clicks.
constexpr int kReach = 60;
constexpr int kStep = 5;
// The distance between the sends tried on a station's picture.
constexpr int kSendStep = 10;
constexpr int kMissesShown = 6;
// A point on the bare floor outside the shop, where the pointer comes from.
const TPoint kAway(780, 580);

// Days by their 0-based manifest index: the second day, which teaches the bench, and later
// days with more stations on the belt.
const int kDays[] = {1, 13, 22, 25};

class GroomerAtWorkClick : public GameLevelsFixture {
protected:
    GameMode1& OpenDay(int index, bool useClick = true)
    {
        Record().ShowTutorials = false;
        Record().UseClick = useClick;
        SeedRandom(unsigned(index) + 1);
        return ContinueWithLevel(ReadManifestLevels()[std::size_t(index)], kTickMs);
    }

    static std::vector<std::string> StationsWithGroomers(GameMode1& day)
    {
        std::vector<std::string> names;
        for (const std::shared_ptr<Station>& station : day.GetStations().GetStations()) {
            if (station->NeedsEmployee() && station->GetName() != "station_empty") {
                names.push_back(station->GetName().c_str());
            }
        }
        return names;
    }

    // The object lit under the pointer when it came to the point.
    static std::shared_ptr<MouseObject> ClickAt(GameMode1& day, const TPoint& point)
    {
        day.OnMouseMove(kAway);
        day.OnMouseMove(point);
        const std::shared_ptr<MouseObject> lit = day.GetObjects().GetHovered();
        day.OnMouseDown(point);
        day.OnMouseUp(point);
        return lit;
    }

    static std::shared_ptr<MouseObject> OnTop(GameMode1& day, const TPoint& point, bool& petOnTop)
    {
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        day.GetObjects().PeekHover(point, ScreenSpec(), top, top3D);
        petOnTop = top3D != nullptr;
        return top;
    }

    static void Deselect(GameMode1& day)
    {
        if (const std::shared_ptr<Employee> held = day.GetHeldEmployee()) {
            held->HandleMessage("Set_Lower_Hand");
        }
        day.SetSelectedEmployee(std::weak_ptr<Employee>());
    }

    static std::string NameOf(const std::shared_ptr<MouseObject>& object)
    {
        return object != nullptr ? object->GetName().c_str() : "nothing";
    }
};

} // namespace GroomerAtWorkClickTest

using GroomerAtWorkClickTest::GroomerAtWorkClick;

TEST_F(GroomerAtWorkClick, WhereAWorkingGroomerShowsThePointerLightsHerAndAClickSelectsHer)
{
    using namespace GroomerAtWorkClickTest;
    for (const bool useClick : {true, false}) {
        const char* const mode = useClick ? "click mode, " : "drag mode, ";
        for (const int index : kDays) {
            ASSERT_FALSE(IsMinigameLevel(index)) << index;
            const std::vector<std::string> stations = StationsWithGroomers(OpenDay(index, useClick));
            ASSERT_FALSE(stations.empty()) << "day " << index + 1;
            for (const std::string& name : stations) {
                GameMode1& day = OpenDay(index, useClick);
                const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
                const std::shared_ptr<Station> station = day.GetStations().FindStation(name.c_str());
                station->SetEmployee(groomer);
                Tick(kWalkTicks, kTickMs);
                ASSERT_FALSE(station->IsWorking()) << name;
                int missed = 0;
                int unlit = 0;
                std::string misses;
                const int shown = ForEachPointWhereGroomerShows(day, groomer, kReach, kStep, [&](const TPoint& at) {
                    const std::shared_ptr<MouseObject> lit = ClickAt(day, at);
                    unlit += lit != groomer ? 1 : 0;
                    if ((lit != groomer || day.GetHeldEmployee() != groomer) && ++missed <= kMissesShown) {
                        misses += " " + PointText(at) + " (lit: " + NameOf(lit) + ")";
                    }
                    Deselect(day);
                });
                EXPECT_GT(shown, 30) << mode << "day " << index + 1 << " " << name;
                EXPECT_EQ(missed, 0) << mode << "day " << index + 1 << ": " << missed << " of " << shown
                                     << " points on the groomer at " << name << " did not light or select her ("
                                     << unlit << " lit something else):" << misses;
            }
        }
    }
}

TEST_F(GroomerAtWorkClick, AGroomerInHandIsSentToAStationWhereverItShows)
{
    using namespace GroomerAtWorkClickTest;
    for (const int index : kDays) {
        const std::vector<std::string> stations = StationsWithGroomers(OpenDay(index));
        for (const std::string& name : stations) {
            GameMode1& day = OpenDay(index);
            const std::vector<std::shared_ptr<Employee>>& groomers = day.GetEmployees().GetEmployees();
            ASSERT_GE(groomers.size(), 2u) << "day " << index + 1;
            // One groomer at work in front of her neighbour station, the other sent about.
            const std::shared_ptr<Station> station = day.GetStations().FindStation(name.c_str());
            station->SetEmployee(groomers.front());
            Tick(kWalkTicks, kTickMs);
            const std::shared_ptr<Employee> sent = groomers.back();
            for (const std::string& targetName : stations) {
                const std::shared_ptr<Station> target = day.GetStations().FindStation(targetName.c_str());
                const std::shared_ptr<Employee> before = target->GetEmployee();
                target->ApplyTransform();
                TRect area;
                target->GetSprite()->GetBounds(area, ScreenSpec(), -1);
                int shown = 0;
                int missed = 0;
                std::string misses;
                for (int y = area.top; y < area.bottom; y += kSendStep) {
                    for (int x = area.left; x < area.right; x += kSendStep) {
                        const TPoint at(x, y);
                        bool petOnTop = false;
                        if (OnTop(day, at, petOnTop) != target || petOnTop || DrawnOverAt(day, target, at)) {
                            continue;
                        }
                        ++shown;
                        day.SetSelectedEmployee(sent);
                        ClickAt(day, at);
                        if (target->GetEmployee() != sent && ++missed <= kMissesShown) {
                            misses += " " + PointText(at);
                        }
                        Deselect(day);
                        target->SetEmployee(before);
                    }
                }
                EXPECT_EQ(missed, 0) << "day " << index + 1 << ", groomer at " << name << ": " << missed << " of "
                                     << shown << " sends to " << targetName << " failed:" << misses;
            }
        }
    }
}
