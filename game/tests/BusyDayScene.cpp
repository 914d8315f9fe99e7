// A busy shop day in the middle of its day, as a player who keeps up sees it: the game's own
// level (day 29 or day 48 of the manifest) started the game's way, played from its opening by
// the automatic player through the game mode's pointer handlers, 20 ms a tick, until half the
// day has gone; then each frame is drawn by the game mode itself, board and pause button
// included, and the shop stands still.
//
//   vg_scenes --scene=busy-day-29 --frames=N --capture=NAME.png   (or busy-day-48)
//
// At the capture frame the scene measures what a player must be able to see and reach, and
// ends with 1 when any of it fails (one log line per fault):
//   - no pet's area (its hit area around its draw point) lies under the level board or the
//     pause button: every pet the shop shows is in view and can be clicked;
//   - every wall spot a pet of this day can cling to (the spots the belt flings cats at, and
//     those of the ring stations that throw a pet back) holds a pet of the day's size clear
//     of the board and the pause button, on the screen, and clear of the tutorial host's
//     head resting in either lower corner (the first pet on the wall starts his speech);
//   - no place of the groomers' waiting line that the day's staff can fill lies on a station
//     or a counter.
// The capture is checked by vg_capture_check busy-day (the board whole, the bubbles shown).

#include "SceneProgram.h"
#include "ShopScene.h"

#include "AutoPlayer.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/conveyor/ConveyorFling.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace BusyDayScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;
constexpr std::uint32_t kTickMs = 20;
// A pet's area is probed on a grid this fine.
constexpr int kProbeStep = 3;
// A point counts as covered where the picture there is at least half opaque.
constexpr int kOpaque = 128;
// The want bubble's picture stands this far above the bubble's place.
constexpr float kBubbleRise = -60.0f;

int g_levelIndex = 0;
bool g_measured = false;
bool g_right = true;

// One tick of the game mode, 20 ms of game time whatever the engine clock says.
void TickDay(GameMode1& mode)
{
    FrameTimer& clock = GameBase::GetInstance()->GetFrameClock();
    clock.started = true;
    clock.lastTick = GetTimer() - kTickMs;
    mode.Animate();
}

void PlayToMidDay(GameMode1& mode)
{
    GameBase::GetInstance()->GetRecord().UseClick = false;
    AutoPlayer player(mode);
    const float midDay = 0.5f * mode.GetTests().GetTimeLimit();
    while (mode.GetLevelTime() < midDay && !mode.IsDayOver()) {
        player.AfterTick();
        TickDay(mode);
    }
    LogMessage(TString::Format("busy day %d: %.1f s played, %d moves", g_levelIndex + 1, mode.GetLevelTime(),
        player.GetActions()));
}

bool BuildScene()
{
    GameMode1* mode = ShopScene::OpenSampleLevel(g_levelIndex, "busy day scene");
    if (mode == nullptr) {
        return false;
    }
    return true;
}

void Fault(const TString& what)
{
    LogMessage("busy day: " + what);
    g_right = false;
}

bool IsShownWithItsArea(Cat& pet)
{
    return pet.IsActive() && pet.GetState() != Cat::kStateWithOwner && !pet.IsCarried()
        && !(pet.GetState() == Cat::kStateInStation && !pet.IsMouseEnabled());
}

TRect AreaOf(const Cat& pet)
{
    const TVec2 drawn = pet.GetDrawPositionXY();
    const TRect hit = pet.GetHitArea();
    return TRect(int(drawn.x) + hit.left, int(drawn.y) + hit.top, int(drawn.x) + hit.right, int(drawn.y) + hit.bottom);
}

bool Covers(MouseObject* cover, const TPoint& point)
{
    return cover != nullptr && cover->IsActive() && cover->HitTest(point, IdentitySpec(), kOpaque, -1);
}

// Whether any point of the area is off the screen or under one of the covers.
bool IsHidden(const std::vector<MouseObject*>& covers, const TRect& area)
{
    for (int y = area.top; y < area.bottom; y += kProbeStep) {
        for (int x = area.left; x < area.right; x += kProbeStep) {
            const bool onScreen = x >= 0 && y >= 0 && x < kSceneWidth && y < kSceneHeight;
            if (!onScreen || std::any_of(covers.begin(), covers.end(), [x, y](MouseObject* cover) {
                    return Covers(cover, TPoint(x, y));
                })) {
                return true;
            }
        }
    }
    return false;
}

// The tutorial host's head at rest in a lower corner: his 512-pixel quad stands on the middle
// of its bottom edge, 10 pixels below the screen, mirrored on the left.
std::shared_ptr<MouseObject> HostAtRest(bool left)
{
    constexpr float kQuadHalf = 256.0f;
    auto host = std::make_shared<MouseObject>();
    host->GetSprite()->SetTexture(GetGameTexture("roredu/roredu_base.png"));
    host->SetSpriteOffset(TVec2(left ? 117.0f : 683.0f, 610.0f - kQuadHalf));
    if (left) {
        host->GetSprite()->GetSpec().flags |= TDrawSpec::kFlipHorizontal;
    }
    return host;
}

void CheckPetsInView(GameMode1& mode)
{
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        if (!IsShownWithItsArea(*pet)) {
            continue;
        }
        const TRect area = AreaOf(*pet);
        if (IsHidden({&mode.GetHud(), mode.GetPauseButton().get()}, area)) {
            Fault(TString::Format("%s (state %d) at %d %d is off the screen or under the board or the pause button",
                pet->GetName().c_str(), pet->GetState(), area.left, area.top));
        }
    }
}

// The spots the belt flings cats at, off the start of each of its runs.
std::vector<int> FlingSpots(const Conveyor& belt)
{
    std::vector<int> spots;
    for (int point = 0; point < int(belt.GetPathPoints().size()); ++point) {
        ConveyorFling::Facts facts;
        facts.speedFactor = 2.0f;
        facts.roll = 0;
        facts.targetPoint = point;
        const int spot = ConveyorFling::WallSpot(facts);
        if (spot >= 0) {
            spots.push_back(spot);
        }
    }
    return spots;
}

// Every spot a pet of the day may cling to, with a pet of the day's size (the largest hit
// area among its pets) hung there.
void CheckWallSpots(GameMode1& mode)
{
    std::set<int> spots;
    for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
        if (const std::shared_ptr<Conveyor> belt = CastToConveyor(station.get())) {
            const std::vector<int> flung = FlingSpots(*belt);
            spots.insert(flung.begin(), flung.end());
        } else if (station->GetConveyorIndex() >= 0) {
            spots.insert(Cat::kStationWallSpotBase + station->GetConveyorIndex());
        }
    }
    TRect largest;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        const TRect hit = pet->GetHitArea();
        if ((hit.right - hit.left) * (hit.bottom - hit.top)
            > (largest.right - largest.left) * (largest.bottom - largest.top)) {
            largest = hit;
        }
    }
    const std::shared_ptr<MouseObject> hostRight = HostAtRest(false);
    const std::shared_ptr<MouseObject> hostLeft = HostAtRest(true);
    // The level board draws before the pets and takes no clicks: a pet clings over it.
    const std::vector<MouseObject*> covers = {mode.GetPauseButton().get(), hostRight.get(), hostLeft.get()};
    for (int spot : spots) {
        const TVec2 target = Cat::GetWallSpotTarget(spot);
        // The wall's spots lie as near the screen's edge as a flight may end, so the hit area
        // of a pet hung there may reach past the edge: its part on the screen must be free.
        const TRect area(std::max(int(target.x) + largest.left, 0), std::max(int(target.y) + largest.top, 0),
            std::min(int(target.x) + largest.right, kSceneWidth), std::min(int(target.y) + largest.bottom, kSceneHeight));
        if (IsHidden(covers, area)) {
            Fault(TString::Format(
                "a pet clinging to wall spot %d at %.0f %.0f is off the screen or under the pause button "
                "or the tutorial host",
                spot, target.x, target.y));
        }
    }
}

// Every place in the groomers' waiting line that the day's staff can fill, whoever waits
// now: at the day's start all of them wait.
void CheckSeats(GameMode1& mode)
{
    const EmployeeLine* line = EmployeeLine::GetCurrent();
    const std::shared_ptr<FloorGrid> grid = mode.GetFloorGrids().GetGrid(0);
    if (line == nullptr || grid == nullptr) {
        return;
    }
    for (int place = 0; place < int(mode.GetEmployees().GetEmployees().size()); ++place) {
        const TPoint tile = line->GetPlaceTile(place);
        const TVec2 seat = grid->GetTilePosition(tile.x, tile.y);
        for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
            if (Covers(station.get(), TPoint(int(seat.x), int(seat.y)))) {
                Fault(TString::Format("the groomers' waiting place %d at %.0f %.0f lies on %s", place, seat.x,
                    seat.y, station->GetName().c_str()));
            }
        }
    }
}

float DistanceToArea(const TVec2& point, const TRect& area)
{
    const float dx = std::max({float(area.left) - point.x, 0.0f, point.x - float(area.right)});
    const float dy = std::max({float(area.top) - point.y, 0.0f, point.y - float(area.bottom)});
    return std::sqrt(dx * dx + dy * dy);
}

void CheckBubbles(GameMode1& mode)
{
    const std::vector<std::shared_ptr<Cat>>& pets = mode.GetCats().GetPets();
    for (const std::shared_ptr<Cat>& pet : pets) {
        if (!IsShownWithItsArea(*pet) || !pet->IsMouseEnabled() || pet->GetState() == Cat::kStateInStation) {
            continue;
        }
        const TRect own = AreaOf(*pet);
        const TVec2 bubble = pet->GetBubblePlace() + TVec2(0.0f, kBubbleRise);
        if (bubble.x < float(own.left) || bubble.x > float(own.right) || bubble.y > float(own.top + own.bottom) * 0.5f) {
            Fault(TString::Format("the bubble of %s at %.0f %.0f is not over its pet", pet->GetName().c_str(),
                bubble.x, bubble.y));
            continue;
        }
        for (const std::shared_ptr<Cat>& other : pets) {
            if (other != pet && IsShownWithItsArea(*other) && DistanceToArea(bubble, AreaOf(*other)) + 0.5f
                    < DistanceToArea(bubble, own) + std::fabs(bubble.x - 0.5f * float(own.left + own.right))) {
                Fault(TString::Format("the bubble of %s stands nearer to %s", pet->GetName().c_str(),
                    other->GetName().c_str()));
            }
        }
    }
}

void Update(long frame)
{
    GameMode1& mode = *ShopScene::CurrentSampleLevel().mode;
    // The hand's hit tests draw into a probe of their own, which wants the screen's frames
    // already under way.
    if (frame == 1) {
        PlayToMidDay(mode);
    }
    SceneProgram::ReportFromCaptureFrame(
        frame, kCaptureFrame, "busy day",
        [&mode]() {
            if (!g_measured) {
                g_measured = true;
                CheckPetsInView(mode);
                CheckWallSpots(mode);
                CheckSeats(mode);
                CheckBubbles(mode);
            }
            return g_right;
        },
        "every pet and wall spot in view, the bubbles over their pets, the seats free", "something hidden or misplaced");
}

SceneEntry EntryOfDay(int levelIndex)
{
    g_levelIndex = levelIndex;
    SceneEntry entry{kCaptureFrame,
        {&BuildScene, TColor(0.0f, 0.0f, 0.0f, 1.0f), nullptr, &ShopScene::DrawSampleLevel, &Update,
            &ShopScene::CloseSampleLevel}};
    entry.repeatable = true;
    return entry;
}

SceneEntry EntryOfDay29()
{
    return EntryOfDay(28);
}

SceneEntry EntryOfDay48()
{
    return EntryOfDay(47);
}

} // namespace BusyDayScene
