// The host's speech panel on a tour of the game's own days, played at a person's pace: while
// the host waits for the player to use an object, the panel leaves that object in view.
#include "GameLevelsFixture.h"
#include "PacedPlayer.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using namespace ShopTest;
using namespace Velt;

namespace TourPanelClearanceTest {

constexpr int kTickMs = 20;
constexpr float kTickSeconds = 0.02f;
// The depth argument that draws and tests a sprite with all its children.
constexpr int kAllLayers = -1;
// The tour ends well within this much of the level clock.
constexpr float kTourSeconds = 120.0f;
// A person finds an object whose top (a station's tap) reaches under the panel's edge; a
// panel over more of its drawn picture hides its body.
constexpr float kMostCovered = 1.0f / 3.0f;
// The drawn pictures are compared at every kProbeStep-th pixel.
constexpr int kProbeStep = 4;

const TDrawSpec& ScreenSpec()
{
    static const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return screen;
}

TRect ScreenBounds(MouseObject& object)
{
    object.ApplyTransform();
    TRect bounds;
    object.GetSprite()->GetBounds(bounds, ScreenSpec(), kAllLayers);
    return bounds;
}

bool DrawsAt(MouseObject& object, const TPoint& point)
{
    return object.GetSprite()->HitTest(point, ScreenSpec(), 1, kAllLayers);
}

// The part of the object's drawn pixels over which the panel draws, 0 to 1: the pictures'
// boxes hold clear margins (the panel's is 18 pixels deep), which hide nothing.
float CoveredPart(MouseObject& object, MouseObject& panel)
{
    const TRect box = ScreenBounds(object);
    panel.ApplyTransform();
    int drawn = 0;
    int covered = 0;
    for (int y = box.top; y < box.bottom; y += kProbeStep) {
        for (int x = box.left; x < box.right; x += kProbeStep) {
            const TPoint point(x, y);
            if (DrawsAt(object, point)) {
                ++drawn;
                covered += DrawsAt(panel, point) ? 1 : 0;
            }
        }
    }
    return drawn > 0 ? float(covered) / float(drawn) : 0.0f;
}

class TourPanelClearance : public GameLevelsFixture {
protected:
    // Plays the day's tour at a person's pace; answers, for every object the host waited
    // for the player to use, the largest part of its drawn picture that the panel covered.
    std::map<std::string, float> CoveredTargets(int dayIndex)
    {
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        Record().UseClick = false;
        PacedPlayer player(day, 1);
        TutorialPlayer& tutorial = day.GetTutorial();
        std::map<std::string, float> covered;
        while (day.GetLevelTime() < kTourSeconds && tutorial.IsRunning()) {
            NoteCoveredTarget(day, tutorial, covered);
            player.AfterTick(kTickSeconds);
            data->now += kTickMs;
            day.Animate();
        }
        EXPECT_FALSE(tutorial.IsRunning()) << "the tour did not end";
        return covered;
    }

    static void NoteCoveredTarget(GameMode1& day, TutorialPlayer& tutorial, std::map<std::string, float>& covered)
    {
        if (!tutorial.IsWaitingForInteraction() || tutorial.GetDisplayMode() != 0) {
            return;
        }
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            if (target == nullptr || target == day.GetPauseButton()) {
                continue;
            }
            float& most = covered[target->GetName().c_str()];
            most = std::max(most, CoveredPart(*target, *tutorial.GetPanel()));
        }
    }
};

TEST_F(TourPanelClearance, TheSecondDaysTourLeavesEachObjectItAsksForInView)
{
    const std::map<std::string, float> covered = CoveredTargets(1);
    for (const char* asked : {"emp_2", "station_2_man"}) {
        const auto found = covered.find(asked);
        ASSERT_NE(found, covered.end()) << asked << " was never asked for";
        EXPECT_LE(found->second, kMostCovered) << asked;
    }
}

// The runaway speeches ask the player to drop the pet on the pick-up counter: the panel
// leaves the counter and the arrow on it in view.
TEST_F(TourPanelClearance, TheRunawaySpeechesLeaveThePickUpCounterAndItsArrowInView)
{
    constexpr int kRunawayDay = 40;
    for (const char* file : {"tutorials/skunk_tut.tut", "tutorials/dog_tut.tut"}) {
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(kRunawayDay)], kTickMs);
        TutorialPlayer& tutorial = day.GetTutorial();
        tutorial.Load(file);
        bool asked = false;
        for (int tick = 0; tick < 500 && tutorial.IsRunning(); ++tick) {
            data->now += kTickMs;
            day.Animate();
            if (!tutorial.IsWaitingForClick()) {
                continue;
            }
            const std::shared_ptr<MouseObject> target = tutorial.GetArrowTarget();
            if (tutorial.IsArrowShown() && target != nullptr && target->GetName() == "depository") {
                asked = true;
                EXPECT_LE(CoveredPart(*target, *tutorial.GetPanel()), kMostCovered) << file << ": the counter";
                EXPECT_EQ(CoveredPart(*tutorial.GetArrow(), *tutorial.GetPanel()), 0.0f) << file << ": the arrow";
            }
            tutorial.OnMouseDown(0, 0);
            tutorial.OnClick(0, 0);
        }
        EXPECT_TRUE(asked) << file << " never pointed at the pick-up counter";
        EXPECT_FALSE(tutorial.IsRunning()) << file;
    }
}

} // namespace TourPanelClearanceTest
