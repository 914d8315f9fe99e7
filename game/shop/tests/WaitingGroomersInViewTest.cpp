// The groomers waiting on the bench on every shop day with the roundabout, everything bought,
// while the roundabout is as full as it gets (a pet on each tray, two finished pets in its
// waiting line): with all of the day's staff on the bench, and as they leave it one by one for
// the stations, a person sees each waiting groomer's face whole and most of her figure. What
// stands still (stations, working groomers, the pets waiting for the roundabout) hides at most
// a quarter of her; a rider going round may pass over her lap, but no pet, no pet's bubble and
// nothing drawn after her lies over her face.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "PetWithWants.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace WaitingGroomersInViewTest {

constexpr int kTickMs = 20;
// A finished pet's want: washed.
constexpr int kWash = 1;
// The roundabout's waiting line lets this many in.
constexpr int kRoundaboutLine = 2;
// The seated figure lies within this reach of her picture point; looked at every other pixel.
constexpr int kReach = 90;
constexpr int kStep = 2;
// What stands still may hide this much of her figure: a working groomer in front of her lap.
constexpr float kMostHidden = 0.25f;
// Her face: the top third of her figure.
constexpr int kFaceRowsPart = 3;

// What a person sees of a seated groomer.
struct GroomerView {
    int figure = 0;
    int hidden = 0;
    int faceHidden = 0;
    std::string firstOverFace;
};

class WaitingGroomersInView : public GameLevelsFixture {
protected:
    // The day with everything bought and no tutorial, its roundabout full; false for a day
    // without a roundabout.
    bool OpenDayWithFullRoundabout(const ManifestLevel& level)
    {
        for (int upgrade = 0; upgrade < ProgressRecord::kUpgradeCount; ++upgrade) {
            SetUpgradeBought(upgrade);
        }
        Record().ShowTutorials = false;
        GameMode1& day = ContinueWithLevel(level, kTickMs);
        Tick(1, kTickMs);
        roundabout = CastToConveyor(day.GetStations().FindStation("roundabout").get());
        pets.clear();
        if (roundabout == nullptr) {
            return false;
        }
        for (const TrayPathPoint& point : roundabout->GetPathPoints()) {
            roundabout->PutPetOnTray(FinishedPet(day), point.position);
        }
        for (int waiting = 0; waiting < kRoundaboutLine; ++waiting) {
            const std::shared_ptr<Cat> pet = FinishedPet(day);
            pet->PlaceOnStation(std::static_pointer_cast<GSActor>(roundabout));
            pet->SetState(Cat::kStateInWaitingLine);
            roundabout->GetWaitingLine().Enqueue(pet);
            roundabout->GetWaitingLine().Seat(pet);
        }
        // The riders take their places on the trays; the pets the level's list does not hold
        // are updated by hand.
        Tick(1, kTickMs);
        for (const std::shared_ptr<Cat>& pet : pets) {
            pet->Update(0.0f);
        }
        return true;
    }

    std::shared_ptr<Cat> FinishedPet(GameMode1& day)
    {
        const std::shared_ptr<Cat> pet = PetWithWants({kWash});
        pet->CompleteWant(kWash);
        day.Add3DObject("cat", pet);
        pets.push_back(pet);
        return pet;
    }

    // Whether a pet drawn after the groomer has its body or its bubble at the point: one of
    // those waiting for the roundabout, or with riders, any.
    bool PetOver(float groomerDepth, const TPoint& point, bool riders) const
    {
        for (const std::shared_ptr<Cat>& pet : pets) {
            if (pet->GetDepth() <= groomerDepth || (!riders && pet->GetState() != Cat::kStateInWaitingLine)) {
                continue;
            }
            const TRect body = PetBodyOnScreen(*pet);
            if (point.x >= body.left && point.x < body.right && point.y >= body.top && point.y < body.bottom) {
                return true;
            }
            const TVec2 bubbleAt = pet->GetBubblePlace();
            MouseObject& bubble = *pet->GetBubbleBackground();
            bubble.ApplyTransform();
            if (bubble.HitTest(TPoint(point.x - int(bubbleAt.x), point.y - int(bubbleAt.y)), ScreenSpec(), 1, -1)) {
                return true;
            }
        }
        return false;
    }

    GroomerView Look(const std::shared_ptr<Employee>& groomer)
    {
        const int x = int(groomer->GetSpriteX());
        const int y = int(groomer->GetSpriteY());
        std::vector<TPoint> figure;
        for (int dy = -kReach; dy <= kReach; dy += kStep) {
            for (int dx = -kReach; dx <= kReach; dx += kStep) {
                const TPoint at(x + dx, y + dy);
                if (PictureDrawnAt(*groomer, at)) {
                    figure.push_back(at);
                }
            }
        }
        GroomerView view;
        if (figure.empty()) {
            return view;
        }
        const int top = figure.front().y;
        const int faceBottom = top + (figure.back().y - top) / kFaceRowsPart;
        const float depth = groomer->GetDepth();
        for (const TPoint& at : figure) {
            ++view.figure;
            const bool standingOver = DrawnOverAt(*mode, groomer, at) || PetOver(depth, at, false);
            view.hidden += standingOver ? 1 : 0;
            if (at.y <= faceBottom && (standingOver || PetOver(depth, at, true))) {
                ++view.faceHidden;
                if (view.firstOverFace.empty()) {
                    view.firstOverFace = PointText(at);
                }
            }
        }
        return view;
    }

    std::shared_ptr<Conveyor> roundabout;
    std::vector<std::shared_ptr<Cat>> pets;
};

} // namespace WaitingGroomersInViewTest

using WaitingGroomersInViewTest::WaitingGroomersInView;

TEST_F(WaitingGroomersInView, EveryWaitingGroomerShowsHerFaceBesideAFullRoundabout)
{
    int daysSeen = 0;
    for (const ManifestLevel& level : ReadManifestLevels()) {
        if (IsMinigameLevel(level.index) || !OpenDayWithFullRoundabout(level)) {
            continue;
        }
        ++daysSeen;
        const std::vector<std::shared_ptr<Employee>> staff = mode->GetEmployees().GetEmployees();
        std::vector<std::shared_ptr<Station>> manned;
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->NeedsEmployee()) {
                manned.push_back(station);
            }
        }
        // All of the staff on the bench first, then one more at a station each time.
        for (std::size_t atWork = 0; atWork <= staff.size() && atWork <= manned.size(); ++atWork) {
            if (atWork > 0) {
                manned[atWork - 1]->SetEmployee(staff[atWork - 1]);
            }
            int place = 0;
            for (const std::shared_ptr<Employee>& groomer : EmployeeLine::GetCurrent()->GetWaiting()) {
                const WaitingGroomersInViewTest::GroomerView view = Look(groomer);
                const std::string where = level.file + ", " + std::to_string(atWork) + " at work, place " +
                    std::to_string(place++) + " (" + groomer->GetName().c_str() + ")";
                ASSERT_GT(view.figure, 0) << where;
                EXPECT_EQ(view.faceHidden, 0) << where << ": her face is hidden at " << view.firstOverFace;
                EXPECT_LE(float(view.hidden), WaitingGroomersInViewTest::kMostHidden * float(view.figure))
                    << where << ": " << view.hidden << " of " << view.figure << " points of her figure hidden";
            }
        }
    }
    EXPECT_GT(daysSeen, 0);
}
