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
//   - every want bubble stands over its own pet: its middle over the pet's area, nearer to
//     that pet than to any other.
// It also logs, without failing, every groomer waiting for work on a station or a counter
// (from three waiting groomers the line reaches the roundabout and the towel station).
// The capture is checked by vg_capture_check busy-day (the board whole, the bubbles shown).

#include "SceneProgram.h"
#include "ShopScene.h"

#include "AutoPlayer.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

void CheckPetsInView(GameMode1& mode)
{
    MouseObject* covers[] = {&mode.GetHud(), mode.GetPauseButton().get()};
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        if (!IsShownWithItsArea(*pet)) {
            continue;
        }
        const TRect area = AreaOf(*pet);
        bool hidden = false;
        for (int y = area.top; y < area.bottom && !hidden; y += kProbeStep) {
            for (int x = area.left; x < area.right && !hidden; x += kProbeStep) {
                const bool onScreen = x >= 0 && y >= 0 && x < kSceneWidth && y < kSceneHeight;
                hidden = !onScreen || Covers(covers[0], TPoint(x, y)) || Covers(covers[1], TPoint(x, y));
            }
        }
        if (hidden) {
            Fault(TString::Format("%s (state %d) at %d %d is off the screen or under the board or the pause button",
                pet->GetName().c_str(), pet->GetState(), area.left, area.top));
        }
    }
}

void CheckSeats(GameMode1& mode)
{
    const EmployeeLine* line = EmployeeLine::GetCurrent();
    if (line == nullptr) {
        return;
    }
    for (const std::shared_ptr<Employee>& employee : line->GetWaiting()) {
        const TVec2 seat = employee->GetSpritePosition();
        for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
            if (Covers(station.get(), TPoint(int(seat.x), int(seat.y)))) {
                LogMessage(TString::Format("busy day: a waiting groomer sits at %.0f %.0f on %s", seat.x, seat.y,
                    station->GetName().c_str()));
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
                CheckSeats(mode);
                CheckBubbles(mode);
            }
            return g_right;
        },
        "every pet in view, the bubbles over their pets",
        "something hidden or misplaced");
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
