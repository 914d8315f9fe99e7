// What of a pet takes a press in the running shop: what is drawn of it. On day 13 the Doberman
// sits on the counter's back row below the dryer; its figure, its heart row and its speech
// bubble take a press, and the dryer's picture in the gap above its hearts keeps its own.
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

using namespace ShopTest;
using namespace Velt;

namespace PetPressAreaTest {

constexpr int kTickMs = 20;
constexpr int kDayThirteenIndex = 12;
// 48 s in: the Doberman come at 41 s sits on the counter.
constexpr int kTicksIn = 2400;
// The two pet types drawn as the Doberman.
constexpr int kDobermanTypes[] = {8, 9};
constexpr int kRegistryAlpha = 1;

class PetPressArea : public GameLevelsFixture {
protected:
    std::shared_ptr<Cat> DobermanOnCounter(GameMode1& day)
    {
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            const bool doberman = std::find(std::begin(kDobermanTypes), std::end(kDobermanTypes), pet->GetPetType())
                != std::end(kDobermanTypes);
            if (doberman && pet->GetState() == Cat::kStateOnCounter) {
                return pet;
            }
        }
        return nullptr;
    }

    // What a press at the point would take: the name of the 2D object, or "pet" for the pet.
    static std::string TakenAt(GameMode1& day, const std::shared_ptr<Cat>& pet, const TPoint& point)
    {
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        day.GetObjects().PeekHover(point, ScreenSpec(), top, top3D);
        if (top3D != nullptr) {
            return top3D == pet ? "pet" : "another pet";
        }
        return top != nullptr ? day.GetObjects().FindName(top.get()).c_str() : "nothing";
    }

    // A point of the pet's bubble as drawn, above its heart row.
    static bool FindBubblePoint(Cat& pet, TPoint& found)
    {
        const TVec2 place = pet.GetBubblePlace();
        const TVec2 drawn = pet.GetDrawPositionXY();
        for (int y = int(drawn.y) - 80; y < int(drawn.y) - 35; ++y) {
            for (int x = int(drawn.x) - 40; x < int(drawn.x) + 60; ++x) {
                const TPoint relative(x - int(place.x), y - int(place.y));
                if (pet.GetBubbleBackground()->HitTest(relative, ScreenSpec(), kRegistryAlpha, -1)) {
                    found = TPoint(x, y);
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(PetPressArea, APressTakesTheCounterPetOnlyWhereItIsDrawn)
{
    Record().ShowTutorials = false;
    SeedRandom(unsigned(kDayThirteenIndex) + 1);
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDayThirteenIndex)], kTickMs);
    Tick(kTicksIn, kTickMs);
    const std::shared_ptr<Cat> dog = DobermanOnCounter(day);
    ASSERT_NE(dog, nullptr) << "no Doberman on the counter";
    ASSERT_TRUE(dog->ShowsBubble());
    const TVec2 drawn = dog->GetDrawPositionXY();
    const TPoint at(int(drawn.x), int(drawn.y));
    const struct {
        const char* what;
        TPoint point;
        bool takesPet;
    } cases[] = {
        {"its body", TPoint(at.x, at.y - 5), true},
        {"its heart row", TPoint(at.x - 12, at.y - 23), true},
        // Left of its bubble, in front of the dryer: the old rectangle reached 70 px up.
        {"30 px over its head", TPoint(at.x - 17, at.y - 45), false},
        {"60 px over its head", TPoint(at.x - 17, at.y - 65), false},
    };
    for (const auto& c : cases) {
        const std::string taken = TakenAt(day, dog, c.point);
        EXPECT_EQ(taken == "pet", c.takesPet) << c.what << " at " << PointText(c.point) << " takes " << taken;
    }
    TPoint bubble;
    ASSERT_TRUE(FindBubblePoint(*dog, bubble)) << "its bubble is not drawn over it";
    EXPECT_EQ(TakenAt(day, dog, bubble), "pet") << "its bubble at " << PointText(bubble);
    // The bubble of a pet whose overlay is off is not drawn, and takes nothing.
    dog->SetOverlayOff(true);
    EXPECT_NE(TakenAt(day, dog, bubble), "pet") << "its hidden bubble at " << PointText(bubble);
}

} // namespace PetPressAreaTest
