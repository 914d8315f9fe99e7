// A person tells the stations of the belt's ring apart by their pictures: each staffed
// station's figure must show for the most part, not stand hidden behind the place in front
// of it, and the groomers' bench behind the ring's first place must show enough to be found.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace StationsInViewTest {

constexpr int kTickMs = 20;
constexpr int kDrawnAlpha = 1;
// How far from a picture's point its drawn texels are looked for, and the step between looks.
constexpr int kReach = 110;
constexpr int kStep = 2;

// The share of the object's drawn points that nothing drawn after it covers.
double ShareInView(MouseObject& object, const std::function<bool(const TPoint&)>& coveredAt)
{
    const TVec2 at = object.GetSpritePosition();
    int drawn = 0;
    int shown = 0;
    for (int y = int(at.y) - kReach; y <= int(at.y) + kReach; y += kStep) {
        for (int x = int(at.x) - kReach; x <= int(at.x) + kReach; x += kStep) {
            const TPoint point(x, y);
            if (PictureDrawnAt(object, point)) {
                ++drawn;
                shown += coveredAt(point) ? 0 : 1;
            }
        }
    }
    return drawn == 0 ? 0.0 : double(shown) / drawn;
}

class StationsInView : public GameLevelsFixture {
protected:
    void OpenDay(int day)
    {
        Record().ShowTutorials = false;
        ContinueWithLevel(ReadManifestLevels()[std::size_t(day)], kTickMs);
    }
};

} // namespace StationsInViewTest

using StationsInViewTest::StationsInView;

TEST_F(StationsInView, EveryStaffedStationOfTheRingShowsMostOfItsFigure)
{
    // The front run's places stand in a row, each in front of the one before it. A staffed
    // station behind another keeps most of its figure in view; one behind an empty place
    // (day 2's dryer) shows nearly whole.
    constexpr double kBehindStation = 0.7;
    constexpr double kBehindEmptyPlace = 0.9;
    constexpr int kNoService = 8;
    for (int day : {1, 5, 20}) {
        OpenDay(day);
        const std::vector<std::shared_ptr<Station>>& stations = mode->GetStations().GetStations();
        const auto emptyPlaceAt = [&](int point) {
            for (const std::shared_ptr<Station>& station : stations) {
                if (station->NeedsEmployee() && station->GetConveyorIndex() == point) {
                    return station->GetJob() == kNoService;
                }
            }
            return false;
        };
        int staffed = 0;
        for (const std::shared_ptr<Station>& station : stations) {
            if (!station->NeedsEmployee() || station->GetJob() == kNoService) {
                continue;
            }
            ++staffed;
            const double least = emptyPlaceAt(station->GetConveyorIndex() + 1) ? kBehindEmptyPlace : kBehindStation;
            const double share = StationsInViewTest::ShareInView(
                *station, [&](const TPoint& point) { return DrawnOverAt(*mode, station, point); });
            EXPECT_GE(share, least) << "day " << day + 1 << ": " << station->GetName().c_str() << " at point "
                                    << station->GetConveyorIndex() << " shows " << share;
        }
        EXPECT_GE(staffed, 2) << "day " << day + 1;
    }
}

TEST_F(StationsInView, TheBenchShowsBetweenTheRoundaboutAndTheRing)
{
    // The bench is drawn under every station, so each station's picture over it hides it there.
    for (int day : {1, 5}) {
        OpenDay(day);
        const double share = StationsInViewTest::ShareInView(*mode->GetBench(), [&](const TPoint& point) {
            for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
                if (station->HitTest(point, ScreenSpec(), StationsInViewTest::kDrawnAlpha, -1)) {
                    return true;
                }
            }
            return false;
        });
        EXPECT_GE(share, 0.55) << "day " << day + 1 << " shows " << share;
    }
}
