// The fast player's hand clicks what the host points at as a person does: on its drawn figure,
// where the shop gives the click to it, not on the floor that its clickable area also covers.
#include "AutoPlayer.h"
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"
#include "ShopPointer.h"

#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ShopTest;

namespace ShopPointerTest {

constexpr int kTickMs = 20;
// Day 14: the first groomer worn out at a station goes back to the line, where her lower half
// lies under the clickable area of the groomer working at the station in front, and the host
// asks for her.
constexpr int kWornOutDayIndex = 13;
constexpr int kDayTicks = 20000;

// Under the address sanitizer the day's first half minute takes too long; the day is played in
// the build without it, as the fast player's late days are.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlaysDays = false;
#else
constexpr bool kPlaysDays = true;
#endif

class ShopPointerOnADay : public GameLevelsFixture {
protected:
    GameMode1& StartDay(int dayIndex)
    {
        SeedRandom(unsigned(dayIndex) + 1);
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        Record().UseClick = false;
        return day;
    }

    void Tick(GameMode1& day)
    {
        data->now += kTickMs;
        day.Animate();
    }

    // The groomer the host waits for the player to click; empty while he waits for none.
    static std::shared_ptr<Employee> AwaitedGroomer(GameMode1& day)
    {
        TutorialPlayer& tutorial = day.GetTutorial();
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; tutorial.IsWaitingForInteraction() && index < overlay.GetCount(); ++index) {
            if (const std::shared_ptr<Employee> groomer = CastToEmployee(overlay.GetAt(index).get())) {
                return groomer;
            }
        }
        return nullptr;
    }
};

TEST_F(ShopPointerOnADay, TheHostsWornOutGroomerIsClickedOnHerFigure)
{
    if (!kPlaysDays) {
        GTEST_SKIP() << "a late day is played in the build without the address sanitizer";
    }
    GameMode1& day = StartDay(kWornOutDayIndex);
    AutoPlayer player(day);
    std::shared_ptr<Employee> groomer;
    for (int tick = 0; tick < kDayTicks && groomer == nullptr; ++tick) {
        groomer = AwaitedGroomer(day);
        if (groomer == nullptr) {
            player.AfterTick();
            Tick(day);
        }
    }
    ASSERT_NE(groomer, nullptr) << "the host never asked for a worn-out groomer";

    ShopPointer hand(day);
    ASSERT_TRUE(hand.ClickInOverlay(*groomer));
    const Velt::TPoint at = hand.GetLastPress();
    const std::string where = PointText(at);
    EXPECT_TRUE(groomer->GSActor::HitTest(at, ScreenSpec(), 1, -1)) << where << " is off her figure";
    EXPECT_EQ(day.GetHeldEmployee(), groomer) << "the click at " << where << " selects her";
    EXPECT_EQ(AwaitedGroomer(day), nullptr) << "and the host moves on";
}

} // namespace ShopPointerTest
