// The waiting bench is drawn beneath everything the shop sorts for drawing, so a press takes
// it only where no furniture drawn over it is hit: with the coffee bought, the pot on its table
// in front of the bench is the pot's, as a person sees it.
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/mode/GameMode1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ShopTest;
using namespace Velt;

namespace BenchBeneathTest {

constexpr int kTickMs = 20;
// Day 10: the bench behind the line, the coffee table beside the roundabout.
constexpr int kCoffeeDayIndex = 9;
constexpr int kCoffeeUpgrade = 3;
constexpr int kTicksIn = 300;
constexpr int kStep = 3;

class BenchBeneath : public GameLevelsFixture {};

TEST_F(BenchBeneath, APressOnTheCoffeeInFrontOfTheBenchTakesTheCoffee)
{
    Game().SetUpgradeBought(kCoffeeUpgrade);
    SeedRandom(unsigned(kCoffeeDayIndex) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kCoffeeDayIndex)], kTickMs);
    for (int tick = 0; tick < kTicksIn; ++tick) {
        data->now += kTickMs;
        day.Animate();
    }
    MouseObjectRegistry& shop = day.GetObjects();
    const std::shared_ptr<Bench> bench = day.GetBench();
    std::shared_ptr<MouseObject> coffee;
    for (int index = 0; index < shop.GetCount(); ++index) {
        if (shop.GetAt(index) != nullptr && shop.GetAt(index)->IsKindOf(&Coffee::ClassId)) {
            coffee = shop.GetAt(index);
        }
    }
    ASSERT_NE(coffee, nullptr) << "no coffee in the shop";
    int coffeePoints = 0;
    const TVec2 at = bench->GetSpritePosition();
    for (int y = int(at.y) - 90; y <= int(at.y) + 90; y += kStep) {
        for (int x = int(at.x) - 110; x <= int(at.x) + 110; x += kStep) {
            const TPoint point(x, y);
            std::shared_ptr<MouseObject> top;
            std::shared_ptr<MouseObject3D> top3D;
            shop.PeekHover(point, ScreenSpec(), top, top3D);
            if (!coffee->IsMouseEnabled() || !coffee->HitTest(point, ScreenSpec(), 1, -1)) {
                continue;
            }
            ++coffeePoints;
            EXPECT_NE(top, bench) << "a press at (" << x << ", " << y << ") on the coffee goes to the bench";
        }
    }
    EXPECT_GT(coffeePoints, 0) << "the coffee is not in front of the bench";
}

} // namespace BenchBeneathTest
