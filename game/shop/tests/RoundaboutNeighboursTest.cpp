// The finished pets riding the roundabout on a day with the burrito station and the coffee
// table beside it, laid out as the game's own level lays them: a person sees each rider's
// body whole and a press on it takes that rider, whoever sits in the burrito station.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "PetWithWants.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace RoundaboutNeighboursTest {

constexpr int kTickMs = 20;
// The coffee table's upgrade.
constexpr int kCoffeeTable = 3;
// The tenth day: burrito station, roundabout and, bought, the coffee table.
constexpr int kDayTen = 9;
// A texel at least this opaque counts as drawn and as hit.
constexpr int kDrawnAlpha = 1;
// One turn of the roundabout takes four hops of a second; sampled every tenth of a second.
constexpr int kTurnSamples = 45;
constexpr int kSampleTicks = 5;


std::vector<TPoint> PointsOf(const TRect& r)
{
    std::vector<TPoint> points;
    for (int y = r.top; y < r.bottom; y += 2) {
        for (int x = r.left; x < r.right; x += 2) {
            points.emplace_back(x, y);
        }
    }
    return points;
}

class RoundaboutNeighbours : public GameLevelsFixture {
protected:
    // Day ten with the coffee table, no tutorial, a pet wrapped in the burrito station (its
    // job over, so that a press may take it) and a finished pet on the roundabout's tray at the
    // point. The wrapped pet is registered first: among pets whose hit areas overlap the
    // registry keeps the first, so that is the case in which the rider could lose the press.
    void OpenDay(int trayPoint)
    {
        SetUpgradeBought(kCoffeeTable);
        Record().ShowTutorials = false;
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[kDayTen], kTickMs);
        burrito = std::dynamic_pointer_cast<Station>(day.FindActor("burrito"));
        roundabout = std::dynamic_pointer_cast<Conveyor>(day.FindActor("roundabout"));
        ASSERT_NE(burrito, nullptr);
        ASSERT_NE(roundabout, nullptr);
        ASSERT_NE(day.GetCoffee(), nullptr);
        wrapped = PetWithWants({6, 2});
        day.Add3DObject("cat", wrapped);
        wrapped->PlaceOnStation(burrito);
        wrapped->SetState(Cat::kStateInStation);
        burrito->TakePet(wrapped);
        for (int tick = 0; tick < 2000 && burrito->IsWorking(); ++tick) {
            Tick();
        }
        ASSERT_FALSE(burrito->IsWorking());
        rider = PetWithWants({1});
        rider->CompleteWant(1);
        day.Add3DObject("cat", rider);
        roundabout->PutPetOnTray(rider, roundabout->GetPathPoints()[std::size_t(trayPoint)].position);
        Tick();
    }

    // One frame; the pets that the level's pet list does not hold are placed by hand.
    void Tick()
    {
        data->now += kTickMs;
        mode->Animate();
        for (const std::shared_ptr<Cat>& pet : {wrapped, rider}) {
            if (pet != nullptr) {
                pet->Update(0.0f);
            }
        }
    }

    // The first point of the rider's body at which the check finds the neighbour, over one
    // turn of the roundabout; "" when none.
    template <typename Covers>
    std::string FirstCoveredPoint(Covers covers)
    {
        for (int sample = 0; sample < kTurnSamples; ++sample) {
            for (const TPoint& point : PointsOf(PetBodyOnScreen(*rider))) {
                if (covers(point)) {
                    return PointText(point) + " with the rider at " + PointText(TPoint(int(rider->GetDrawPositionXY().x),
                               int(rider->GetDrawPositionXY().y)));
                }
            }
            for (int tick = 0; tick < kSampleTicks; ++tick) {
                Tick();
            }
        }
        return "";
    }

    std::shared_ptr<Station> burrito;
    std::shared_ptr<Conveyor> roundabout;
    std::shared_ptr<Cat> wrapped;
    std::shared_ptr<Cat> rider;
};

} // namespace RoundaboutNeighboursTest

using RoundaboutNeighboursTest::RoundaboutNeighbours;

TEST_F(RoundaboutNeighbours, APressOnARidersBodyTakesTheRiderAtEveryTrayPoint)
{
    for (int trayPoint = 0; trayPoint < 4; ++trayPoint) {
        OpenDay(trayPoint);
        const TRect body = PetBodyOnScreen(*rider);
        const TPoint presses[] = {{(body.left + body.right) / 2, body.top + 4},
            {(body.left + body.right) / 2, (body.top + body.bottom) / 2}, {body.left + 2, (body.top + body.bottom) / 2},
            {body.right - 2, (body.top + body.bottom) / 2}, {(body.left + body.right) / 2, body.bottom - 2}};
        for (const TPoint& press : presses) {
            OpenDay(trayPoint);
            mode->OnMouseDown(press);
            EXPECT_EQ(mode->GetCarriedPet(), rider)
                << "tray point " << trayPoint << ", press at " << PointText(press);
            EXPECT_EQ(burrito->GetPet(), wrapped) << "the wrapped pet stays in its station";
        }
    }
}

TEST_F(RoundaboutNeighbours, NeitherTheWrappedPetNorItsBubbleLiesOverARider)
{
    OpenDay(0);
    MouseObject& bubble = *wrapped->GetBubbleBackground();
    const std::string underBubble = FirstCoveredPoint([&](const TPoint& point) {
        const TVec2 place = wrapped->GetBubblePlace();
        bubble.ApplyTransform();
        return bubble.HitTest(TPoint(point.x - int(place.x), point.y - int(place.y)),
            ShopTest::ScreenSpec(), RoundaboutNeighboursTest::kDrawnAlpha, -1);
    });
    EXPECT_EQ(underBubble, "") << "the wrapped pet's bubble covers a rider";
    OpenDay(0);
    const std::string underPet = FirstCoveredPoint([&](const TPoint& point) {
        return wrapped->HitTest(point, ShopTest::ScreenSpec(),
            RoundaboutNeighboursTest::kDrawnAlpha, -1);
    });
    EXPECT_EQ(underPet, "") << "the wrapped pet's press area reaches over a rider";
}

TEST_F(RoundaboutNeighbours, TheCoffeeTableDrawsNothingOverARider)
{
    OpenDay(0);
    Coffee& table = *mode->GetCoffee();
    const std::string covered = FirstCoveredPoint([&](const TPoint& point) {
        return table.HitTest(point, ShopTest::ScreenSpec(), RoundaboutNeighboursTest::kDrawnAlpha, -1);
    });
    EXPECT_EQ(covered, "") << "the coffee table is drawn over a rider";
}
