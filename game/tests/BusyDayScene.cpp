// A busy shop day in the middle of its day, as a player sees it: the game's own level (day 6,
// the first with the burrito station, day 29 or day 48 of the manifest) started the game's
// way, played from its opening through the game mode's pointer handlers, 20 ms a tick, until
// half the day has gone, by the automatic player (a player who keeps up) or, in the "-paced"
// scenes, by the player at a person's pace (its pauses, its hand's speed, pets carried to a
// belt that fills up), and on past any two riders of the belt passing each other (below);
// then each frame is drawn by the game mode itself, board and pause button included, and the
// shop stands still.
//
//   vg_scenes --scene=busy-day-29 --frames=N --capture=NAME.png   (or busy-day-6, busy-day-48,
//                                                                  busy-day-29-paced, ...)
//
// At the capture frame the scene measures what a player must be able to see and reach, and
// ends with 1 when any of it fails (one log line per fault):
//   - no pet's area (its hit area around its draw point) lies under the pause button or off
//     the screen: every pet the shop shows is in view and can be clicked (the level board
//     draws under the pets and takes no clicks);
//   - every wall spot a pet of this day can cling to (the spots the belt flings cats at, and
//     those of the ring stations that throw a pet back) holds a pet of the day's size clear
//     of the board and the pause button, on the screen, and clear of the tutorial host's
//     head resting in either lower corner (the first pet on the wall starts his speech);
//   - no place of the groomers' waiting line that the day's staff can fill lies on a station
//     or a counter; the day's groomers seated on those places, whoever sits where, sit on the
//     bench's seat and keep their pictures and their rows of hearts (resting, the last heart
//     pulsing) apart and clear of the roundabout;
//   - a pet riding the roundabout, at each of its tray points, is hidden by no station drawn
//     after it;
//   - a pet in the burrito station stands on the station's top, whole on the screen and under
//     no furniture drawn after it, and the station's job clock keeps clear of the roundabout
//     and of the pets riding it;
//   - the groomer of a station stands nearer it than any other station, and the hearts of
//     any groomer at a manned station stay clear of its job timer.
//   - every pet the shop shows has at least a third of its figure in view, found by drawing
//     the shop again with pets' models left out (the frames before the capture). Riders of
//     the belt's two runs pass each other, and the near one's bubble then stands over the far
//     one for a quarter of a second at most: the shop is not stopped in such a passing, which
//     is motion, not a pet the shop hides (the play goes on up to a second past it, as it does
//     past a rider whose row of hearts touches another as it moves by); the want
//     bubbles of pets side by side overlap by at most a quarter of the smaller one, and no
//     two pets' rows of hearts touch or run together into one, now or on any two places of a
//     counter with pets of the day's fullest health on them.
// The capture is checked by vg_capture_check busy-day (the board whole, the bubbles shown).

#include "SceneProgram.h"
#include "ShopScene.h"

#include "AutoPlayer.h"
#include "PacedPlayer.h"
#include "PetSightings.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/conveyor/ConveyorFling.h"
#include "game/shop/mode/Bench.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/WallSpots.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace BusyDayScene {

using namespace Velt;

// The frames before the capture look at the pets one batch at a time.
constexpr long kCaptureFrame = 45;
constexpr std::uint32_t kTickMs = 20;
constexpr float kTickSeconds = 0.02f;
// The person's pauses are drawn from this seed: the same day on every run.
constexpr unsigned kPersonSeed = 1;
// A pet's area is probed on a grid this fine.
constexpr int kProbeStep = 3;
// A point counts as covered where the picture there is at least half opaque.
constexpr int kOpaque = 128;
// The want bubble's picture stands this far above the bubble's place.
constexpr float kBubbleRise = -60.0f;

// Of a pet's figure, this share at least must be in view.
constexpr float kLeastShareInView = 1.0f / 3.0f;
// Of the smaller of two want bubbles, at most this share may lie under the other.
constexpr float kMostBubbleOverlap = 0.25f;
// Two rows of hearts side by side read as one unless at least a heart's width lies between
// them; one above the other, they touch when closer than this.
constexpr int kRowGapAcross = 15;
constexpr int kRowGapUpDown = 1;
// A heart's picture stands on its point; each heart of a row is this far right of the last.
constexpr float kHeartSpacing = 15.0f;
const TVec2 kPetHeartRow(-20.0f, -20.0f);
// A groomer's row of hearts starts this far from its picture's place.
const TVec2 kGroomerHeartRow(-20.0f, -75.0f);
constexpr float kGroomerHealthPerHeart = 4.0f;
// A pet not carried has its bubble's place this far below its draw point.
const TVec2 kBubbleDrop(0.0f, 10.0f);
// The want bubble's picture lies within this reach of its place risen by kBubbleRise.
constexpr int kBubbleReach = 64;
// Two riders of the belt pass each other within a quarter of a second; the play goes on at
// most this long past the middle of the day for a moment when none pass.
constexpr int kMostPassingTicks = 50;

int g_levelIndex = 0;
bool g_atPersonsPace = false;
bool g_measured = false;
bool g_right = true;
std::unique_ptr<PetSightings> g_sightings;

// One tick of the game mode, 20 ms of game time whatever the engine clock says.
void TickDay(GameMode1& mode)
{
    FrameTimer& clock = GameBase::GetInstance()->GetFrameClock();
    clock.started = true;
    clock.lastTick = GetTimer() - kTickMs;
    mode.Animate();
}

bool RidersPassing(GameMode1& mode);

// Ticks the day until its middle, and on while riders of the belt pass each other or another
// pet's row of hearts (at most kMostPassingTicks), with the player's move after each tick.
void PlayToMidDay(GameMode1& mode, const std::function<void()>& move, const std::function<int()>& actions)
{
    const float midDay = 0.5f * mode.GetTests().GetTimeLimit();
    while (mode.GetLevelTime() < midDay && !mode.IsDayOver()) {
        move();
        TickDay(mode);
    }
    int passingTicks = 0;
    while (passingTicks < kMostPassingTicks && RidersPassing(mode) && !mode.IsDayOver()) {
        move();
        TickDay(mode);
        ++passingTicks;
    }
    LogMessage(TString::Format("busy day %d%s: %.2f s played (%d ticks past riders passing), %d moves",
        g_levelIndex + 1, g_atPersonsPace ? " at a person's pace" : "", mode.GetLevelTime(), passingTicks,
        actions()));
}

void PlayToMidDay(GameMode1& mode)
{
    GameBase::GetInstance()->GetRecord().UseClick = false;
    if (g_atPersonsPace) {
        PacedPlayer player(mode, kPersonSeed);
        PlayToMidDay(
            mode, [&player]() { player.AfterTick(kTickSeconds); },
            [&player]() { return player.GetActions(); });
    } else {
        AutoPlayer player(mode);
        PlayToMidDay(
            mode, [&player]() { player.AfterTick(); }, [&player]() { return player.GetActions(); });
    }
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

// A pet in a station at work answers no click until the job is over; its figure is looked
// at with the others' (CheckPetsSeen).
bool IsInStationAtWork(const Cat& pet)
{
    const std::shared_ptr<Station> station = std::dynamic_pointer_cast<Station>(pet.GetPlace());
    return pet.GetState() == Cat::kStateInStation && station != nullptr && station->IsWorking();
}

void CheckPetsInView(GameMode1& mode)
{
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        if (!IsShownWithItsArea(*pet) || IsInStationAtWork(*pet)) {
            continue;
        }
        const TRect area = AreaOf(*pet);
        if (IsHidden({mode.GetPauseButton().get()}, area)) {
            Fault(TString::Format("%s (state %d) at %d %d is off the screen or under the pause button",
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

// The largest hit area among the day's pets.
TRect LargestHitArea(GameMode1& mode)
{
    TRect largest;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        const TRect hit = pet->GetHitArea();
        if ((hit.right - hit.left) * (hit.bottom - hit.top)
            > (largest.right - largest.left) * (largest.bottom - largest.top)) {
            largest = hit;
        }
    }
    return largest;
}

// What the bubbles and heart rows of all the day's pets reach around their draw points.
TRect WidestOverlayReach(GameMode1& mode)
{
    TRect widest;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        widest.Union(widest, pet->GetOverlayReach());
    }
    return widest;
}

// Every spot a pet of the day may cling to, with a pet of the day's size (the largest hit
// area among its pets, hanging as the widest bubble and heart row of its pets need) hung there.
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
    const TRect largest = LargestHitArea(mode);
    const TRect reach = WidestOverlayReach(mode);
    const std::shared_ptr<MouseObject> hostRight = HostAtRest(false);
    const std::shared_ptr<MouseObject> hostLeft = HostAtRest(true);
    // The level board draws before the pets and takes no clicks: a pet clings over it.
    const std::vector<MouseObject*> covers = {mode.GetPauseButton().get(), hostRight.get(), hostLeft.get()};
    for (int spot : spots) {
        const TVec2 target = WallSpots::GetClingPoint(spot, reach);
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

// ---- what the player sees of each pet ----

// Whether the pet sits in a station at work, whose work (its foam, its spray) is drawn over it.
bool IsUnderStationWork(const Cat& pet)
{
    const std::shared_ptr<GSActor> place = pet.GetPlace();
    return pet.GetState() == Cat::kStateInStation && place != nullptr && place->IsKindOf(&Station::ClassId)
        && std::static_pointer_cast<Station>(place)->IsWorking();
}

// The pets whose figure may show: neither with their owners, carried, nor under a station's
// work.
std::vector<std::shared_ptr<Cat>> PetsToLookAt(GameMode1& mode)
{
    std::vector<std::shared_ptr<Cat>> pets;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        if (pet->IsActive() && pet->GetState() != Cat::kStateWithOwner && !pet->IsCarried()
            && !IsUnderStationWork(*pet)) {
            pets.push_back(pet);
        }
    }
    return pets;
}

// One frame of the look at the pets: the last frame read back, the next one set up.
void LookAtPets()
{
    if (g_sightings == nullptr || g_sightings->IsDone() || g_sightings->IsWaiting()) {
        return;
    }
    if (g_sightings->IsFrameRead() && !g_sightings->Collect()) {
        Fault("the screen could not be read back");
        g_sightings.reset();
        return;
    }
    if (!g_sightings->IsDone() && !g_sightings->Prepare()) {
        Fault("the screen cannot be read back");
        g_sightings.reset();
    }
}

void CheckPetsSeen()
{
    if (g_sightings == nullptr || !g_sightings->IsDone()) {
        Fault("the look at the pets did not end before the capture");
        return;
    }
    const std::vector<PetSightings::Sighting> sightings = g_sightings->GetSightings();
    int seen = 0;
    for (const PetSightings::Sighting& sighting : sightings) {
        const bool inView = float(sighting.inView) >= kLeastShareInView * float(sighting.figure);
        seen += inView ? 1 : 0;
        const TVec2 at = sighting.pet->GetDrawPositionXY();
        LogMessage(TString::Format("busy day: %s (state %d) at %s: %d of %d pixels in view",
            sighting.pet->GetName().c_str(), sighting.pet->GetState(),
            TString::Format("%.0f %.0f", at.x, at.y).c_str(), sighting.inView, sighting.figure));
        if (!inView) {
            Fault(TString::Format("%s shows %d of its %d pixels", sighting.pet->GetName().c_str(),
                sighting.inView, sighting.figure));
        }
    }
    LogMessage(TString::Format("busy day: %d of %d pets in view", seen, int(sightings.size())));
}

// ---- bubbles and hearts ----

bool ShowsOverlay(Cat& pet)
{
    return IsShownWithItsArea(pet) && !pet.IsOverlayOff()
        && !(pet.GetState() == Cat::kStateInStation && !pet.IsMouseEnabled());
}

bool ShowsBubble(Cat& pet)
{
    if (!ShowsOverlay(pet)) {
        return false;
    }
    if (pet.GetHeartLossAnimation()->IsPlaying()) {
        return true;
    }
    return !pet.IsFleeing()
        && !(!pet.IsRunner() && pet.IsHeartBlinkOn() && pet.GetHealth() <= Cat::kHealthPerHeart);
}

using Pixels = std::set<std::pair<int, int>>;

// The screen points of a want bubble drawn at the place, one a pixel.
Pixels BubblePixelsAt(MouseObject& bubble, const TVec2& place)
{
    Pixels pixels;
    const int x = int(place.x);
    const int y = int(place.y + kBubbleRise);
    for (int dy = -kBubbleReach; dy < kBubbleReach; ++dy) {
        for (int dx = -kBubbleReach; dx < kBubbleReach; ++dx) {
            const TPoint relative(x + dx - int(place.x), y + dy - int(place.y));
            if (bubble.HitTest(relative, IdentitySpec(), kOpaque, -1)) {
                pixels.emplace(x + dx, y + dy);
            }
        }
    }
    return pixels;
}

Pixels BubblePixels(Cat& pet)
{
    return BubblePixelsAt(*pet.GetBubbleBackground(), pet.GetBubblePlace());
}

// Whether the two bubbles overlap by more than a quarter of the smaller one.
bool BubblesOverlap(const Pixels& one, const Pixels& other)
{
    const auto shared = std::count_if(one.begin(), one.end(),
        [&other](const std::pair<int, int>& pixel) { return other.count(pixel) != 0; });
    const std::size_t smaller = std::min(one.size(), other.size());
    return smaller > 0 && float(shared) > kMostBubbleOverlap * float(smaller);
}

void CheckBubbleOverlaps(GameMode1& mode)
{
    std::vector<std::pair<std::shared_ptr<Cat>, Pixels>> bubbles;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        if (ShowsBubble(*pet)) {
            bubbles.emplace_back(pet, BubblePixels(*pet));
        }
    }
    for (std::size_t a = 0; a < bubbles.size(); ++a) {
        for (std::size_t b = a + 1; b < bubbles.size(); ++b) {
            if (BubblesOverlap(bubbles[a].second, bubbles[b].second)) {
                Fault(TString::Format("the bubbles of %s and %s overlap", bubbles[a].first->GetName().c_str(),
                    bubbles[b].first->GetName().c_str()));
            }
        }
    }
}

// The opaque part of a picture, or of the frame of it, around the point it is drawn at (the
// frame's middle); empty when the picture cannot be read.
TRect OpaqueExtent(const std::shared_ptr<TTexture>& picture, TRect frame = TRect(0, 0, 0, 0))
{
    std::uint32_t* pixels = nullptr;
    std::uint32_t pitch = 0;
    if (picture == nullptr || !picture->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        return TRect(0, 0, 0, 0);
    }
    if (frame.right <= frame.left) {
        frame = TRect(0, 0, int(picture->GetWidth()), int(picture->GetHeight()));
    }
    frame = TRect(std::max(frame.left, 0), std::max(frame.top, 0), std::min(frame.right, int(picture->GetWidth())),
        std::min(frame.bottom, int(picture->GetHeight())));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    TRect extent(width, height, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(frame.top + y) * pitch + std::size_t(frame.left + x);
            if ((pixels[at] >> 24) >= std::uint32_t(kOpaque)) {
                extent = TRect(std::min(extent.left, x), std::min(extent.top, y),
                    std::max(extent.right, x + 1), std::max(extent.bottom, y + 1));
            }
        }
    }
    picture->Unlock();
    if (extent.right <= extent.left) {
        return TRect(0, 0, 0, 0);
    }
    return TRect(extent.left - width / 2, extent.top - height / 2, extent.right - width / 2,
        extent.bottom - height / 2);
}

// The opaque part of the full heart of a row (the heart animation's first frame), around the
// point it is drawn at, at the scale it is drawn at: the last heart of a row below its
// maximum pulses to kPulsingHeartScale.
constexpr float kPulsingHeartScale = 1.25f;

TRect HeartExtent(float scale = 1.0f)
{
    const std::shared_ptr<TAnimatedTexture> hearts = GetGameAnimatedTexture("speech/heart.xml");
    const TRect extent
        = hearts != nullptr ? OpaqueExtent(hearts->GetSheet(), hearts->GetFrameRect(0)) : TRect(0, 0, 0, 0);
    const TRect heart = extent.right > extent.left ? extent : TRect(-8, -8, 8, 8);
    return TRect(int(std::floor(float(heart.left) * scale)), int(std::floor(float(heart.top) * scale)),
        int(std::ceil(float(heart.right) * scale)), int(std::ceil(float(heart.bottom) * scale)));
}

struct HeartRow {
    TString whose;
    TRect box;
    // The pet rides the belt, its row moving past those it meets.
    bool riding = false;
};

HeartRow RowOf(const TString& whose, const TVec2& start, int hearts, const TRect& heart)
{
    const int x = int(start.x);
    const int y = int(start.y);
    const int last = int(kHeartSpacing) * (hearts - 1);
    return HeartRow{whose, TRect(x + heart.left, y + heart.top, x + last + heart.right, y + heart.bottom)};
}

bool RowsTouch(const TRect& one, const TRect& other)
{
    return one.left - kRowGapAcross < other.right && other.left - kRowGapAcross < one.right
        && one.top - kRowGapUpDown < other.bottom && other.top - kRowGapUpDown < one.bottom;
}

// The most hearts a pet of the day shows, at its full health.
int MostHearts(GameMode1& mode)
{
    int most = 0;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        most = std::max(most, int(Cat::GetHeartRow(pet->GetMaxHealth(), pet->GetMaxHealth(), false).size()));
    }
    return most;
}

// Whoever sits there: pets of full health on every place of each counter keep their rows of
// hearts apart and their bubbles clear of each other.
void CheckCounterPlaces(GameMode1& mode)
{
    const TRect heart = HeartExtent();
    const int hearts = MostHearts(mode);
    const std::vector<std::shared_ptr<Cat>>& pets = mode.GetCats().GetPets();
    if (pets.empty()) {
        return;
    }
    MouseObject& bubble = *pets.front()->GetBubbleBackground();
    LogMessage(TString::Format("busy day: pets of full health show %d hearts", hearts));
    for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
        const std::shared_ptr<Counter> counter = CastToCounter(station.get());
        if (counter == nullptr) {
            continue;
        }
        for (int a = 0; a < counter->GetPositionCount(); ++a) {
            const TVec2 one = counter->GetPosition(a).offset;
            for (int b = a + 1; b < counter->GetPositionCount(); ++b) {
                const TVec2 other = counter->GetPosition(b).offset;
                if (RowsTouch(RowOf("", one + kPetHeartRow, hearts, heart).box,
                        RowOf("", other + kPetHeartRow, hearts, heart).box)) {
                    Fault(TString::Format("on %s, the hearts of pets on places %d and %d touch",
                        counter->GetName().c_str(), a, b));
                }
                if (BubblesOverlap(BubblePixelsAt(bubble, one + kBubbleDrop),
                        BubblePixelsAt(bubble, other + kBubbleDrop))) {
                    Fault(TString::Format("on %s, the bubbles of pets on places %d and %d overlap",
                        counter->GetName().c_str(), a, b));
                }
            }
        }
    }
}

// The rows of hearts the shop shows now.
std::vector<HeartRow> ShownHeartRows(GameMode1& mode)
{
    const TRect heart = HeartExtent();
    std::vector<HeartRow> rows;
    for (const std::shared_ptr<Cat>& pet : mode.GetCats().GetPets()) {
        const int hearts
            = int(Cat::GetHeartRow(pet->GetHealth(), pet->GetMaxHealth(), pet->IsHeartBlinkOn()).size());
        if (ShowsOverlay(*pet) && !pet->IsRunner() && hearts > 0) {
            rows.push_back(RowOf(pet->GetName(), pet->GetDrawPositionXY() + kPetHeartRow, hearts, heart));
            rows.back().riding = pet->GetState() == Cat::kStateOnConveyor;
        }
    }
    return rows;
}

// Calls visit(one, other) for every two of the shop's shown rows of hearts that touch.
void ForEachTouchingPair(GameMode1& mode, const std::function<void(const HeartRow&, const HeartRow&)>& visit)
{
    const std::vector<HeartRow> rows = ShownHeartRows(mode);
    for (std::size_t a = 0; a < rows.size(); ++a) {
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            if (RowsTouch(rows[a].box, rows[b].box)) {
                visit(rows[a], rows[b]);
            }
        }
    }
}

// Whether the row of hearts of a rider of the belt touches another row as it moves past.
bool RiderHeartsPassing(GameMode1& mode)
{
    bool passing = false;
    ForEachTouchingPair(mode, [&passing](const HeartRow& one, const HeartRow& other) {
        passing = passing || one.riding || other.riding;
    });
    return passing;
}

void CheckHeartRows(GameMode1& mode)
{
    ForEachTouchingPair(mode, [](const HeartRow& one, const HeartRow& other) {
        Fault(TString::Format("the hearts of %s at %s and of %s at %s touch", one.whose.c_str(),
            TString::Format("%d %d", one.box.left, one.box.top).c_str(), other.whose.c_str(),
            TString::Format("%d %d", other.box.left, other.box.top).c_str()));
    });
}

// ---- the groomers' line and the roundabout ----

TRect Union(const TRect& one, const TRect& other)
{
    if (one.right <= one.left) {
        return other;
    }
    if (other.right <= other.left) {
        return one;
    }
    return TRect(std::min(one.left, other.left), std::min(one.top, other.top), std::max(one.right, other.right),
        std::max(one.bottom, other.bottom));
}

TRect Moved(const TRect& box, const TVec2& by)
{
    return TRect(box.left + int(by.x), box.top + int(by.y), box.right + int(by.x), box.bottom + int(by.y));
}

bool Overlap(const TRect& one, const TRect& other)
{
    return one.left < other.right && other.left < one.right && one.top < other.bottom && other.top < one.bottom;
}

// Whether a piece's own picture (not the whole rectangle some stations answer clicks in) is
// opaque at the point.
bool OwnPictureCovers(GSActor& piece, const TPoint& point)
{
    piece.ApplyTransform();
    return piece.GetSprite()->HitTest(point, IdentitySpec(), kOpaque, -1);
}

bool PictureCovers(Station& station, const TPoint& point)
{
    return OwnPictureCovers(station, point);
}

// Whether the test holds at any point of the area, probed kProbeStep apart.
bool AtAnyPointOf(const TRect& area, const std::function<bool(const TPoint&)>& test)
{
    for (int y = area.top; y < area.bottom; y += kProbeStep) {
        for (int x = area.left; x < area.right; x += kProbeStep) {
            if (test(TPoint(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool PictureCoversArea(Station& station, const TRect& area)
{
    return AtAnyPointOf(area, [&station](const TPoint& point) { return PictureCovers(station, point); });
}

// Whether the station's job timer, shown as while the station works, is opaque at the point.
bool TimerCovers(Station& station, const TPoint& point)
{
    station.ApplyTransform();
    TAnimatedSprite& timer = *station.GetTimerSprite();
    const bool shown = timer.IsVisible();
    timer.SetVisible(true);
    const bool covers
        = timer.HitTest(point, station.GetSprite()->GetSpec().Concat(IdentitySpec()), kOpaque, -1);
    timer.SetVisible(shown);
    return covers;
}

// The most hearts one of the day's groomers shows, at her full health.
int MostGroomerHearts(GameMode1& mode)
{
    int hearts = 0;
    for (const std::shared_ptr<Employee>& groomer : mode.GetEmployees().GetEmployees()) {
        hearts = std::max(hearts, int(std::ceil(groomer->GetMaxHealth() / kGroomerHealthPerHeart)));
    }
    return hearts;
}

// A seated groomer's hips lie this far above the bottom of her line picture's figure (the
// foot of her stool, under her shoes).
constexpr int kSeatAboveFeet = 10;

// Whether the bench's picture is opaque at the point: the seat a groomer on the line sits on.
bool BenchHolds(GameMode1& mode, const TPoint& point)
{
    Bench* bench = mode.GetBench().get();
    return bench != nullptr && OwnPictureCovers(*bench, point);
}

// The day's groomers seated on the line's places, whoever sits on which: the largest of
// their line pictures, and the longest of their rows of hearts, on every place, and the
// bench's seat under each of them.
void CheckSeatedGroomers(GameMode1& mode)
{
    const EmployeeLine* line = EmployeeLine::GetCurrent();
    const std::shared_ptr<FloorGrid> grid = mode.GetFloorGrids().GetGrid(0);
    const std::vector<std::shared_ptr<Employee>>& staff = mode.GetEmployees().GetEmployees();
    if (line == nullptr || grid == nullptr) {
        return;
    }
    TRect picture(0, 0, 0, 0);
    for (const std::shared_ptr<Employee>& groomer : staff) {
        for (int pose : {Employee::kPoseAtLine, Employee::kPoseHandRaisedLine}) {
            picture = Union(picture, OpaqueExtent(GetGameTexture(groomer->GetPosePath(pose))));
        }
    }
    const int hearts = MostGroomerHearts(mode);
    // A groomer rests on the bench below her maximum, the last heart of her row pulsing.
    const TRect heart = HeartExtent(kPulsingHeartScale);
    const std::shared_ptr<Station> roundabout = mode.GetStations().FindStation("roundabout");
    std::vector<TVec2> seats;
    for (int place = 0; place < int(staff.size()); ++place) {
        const TPoint tile = line->GetPlaceTile(place);
        seats.push_back(grid->GetTilePosition(tile.x, tile.y));
    }
    for (std::size_t a = 0; a < seats.size(); ++a) {
        const TRect seated = Moved(picture, seats[a]);
        const TPoint hips((seated.left + seated.right) / 2, seated.bottom - kSeatAboveFeet);
        if (!BenchHolds(mode, hips)) {
            Fault(TString::Format("a groomer seated on place %d sits off the bench at %d %d", int(a), hips.x, hips.y));
        }
        if (roundabout != nullptr && PictureCoversArea(*roundabout, seated)) {
            Fault(TString::Format("a groomer seated on place %d at %d %d touches the roundabout", int(a),
                seated.left, seated.top));
        }
        for (std::size_t b = a + 1; b < seats.size(); ++b) {
            if (Overlap(seated, Moved(picture, seats[b]))) {
                Fault(TString::Format("groomers seated on places %d and %d overlap", int(a), int(b)));
            }
            if (RowsTouch(RowOf("", seats[a] + kGroomerHeartRow, hearts, heart).box,
                    RowOf("", seats[b] + kGroomerHeartRow, hearts, heart).box)) {
                Fault(TString::Format("the hearts of groomers seated on places %d and %d touch", int(a), int(b)));
            }
        }
    }
}

// Whether the rider's area lies under the bubble of a rider nearer the front, as when the
// two pass each other on the belt's two runs.
bool PassesUnderBubbleOf(Cat& rider, Cat& nearer)
{
    if (&rider == &nearer || rider.GetState() != Cat::kStateOnConveyor
        || nearer.GetState() != Cat::kStateOnConveyor || !rider.IsActive() || !ShowsBubble(nearer)
        || nearer.GetDrawPositionXY().y <= rider.GetDrawPositionXY().y) {
        return false;
    }
    const TRect bubble = OpaqueExtent(nearer.GetBubbleBackground()->GetSprite()->GetTexture());
    return Overlap(Moved(bubble, nearer.GetBubblePlace() + TVec2(0.0f, kBubbleRise)), AreaOf(rider));
}

bool RidersPassing(GameMode1& mode)
{
    const std::vector<std::shared_ptr<Cat>>& pets = mode.GetCats().GetPets();
    for (const std::shared_ptr<Cat>& rider : pets) {
        for (const std::shared_ptr<Cat>& nearer : pets) {
            if (PassesUnderBubbleOf(*rider, *nearer)) {
                return true;
            }
        }
    }
    return RiderHeartsPassing(mode);
}

float Distance(const TVec2& one, const TVec2& other)
{
    return std::hypot(one.x - other.x, one.y - other.y);
}

// Every groomer at a station stands nearer the middle of its picture than that of any other
// station a player sees there (the belt and the roundabout are the ground they stand on, not
// such a place): a player reads whom a station has by who stands at it.
void CheckGroomersAtTheirStations(GameMode1& mode)
{
    for (const std::shared_ptr<Employee>& groomer : mode.GetEmployees().GetEmployees()) {
        const std::shared_ptr<Station> own = groomer->GetStation();
        if (own == nullptr) {
            continue;
        }
        const TVec2 standing = groomer->GetSpritePosition();
        const float toOwn = Distance(standing, own->GetSpritePosition());
        for (const std::shared_ptr<Station>& other : mode.GetStations().GetStations()) {
            if (other != own && CastToConveyor(other.get()) == nullptr
                && Distance(standing, other->GetSpritePosition()) <= toOwn) {
                Fault(TString::Format("the groomer of %s at %.0f %.0f stands nearer %s",
                    own->GetName().c_str(), standing.x, standing.y, other->GetName().c_str()));
            }
        }
    }
}

// A groomer given any manned station of the day, whoever she is, stands at the station
// picture's place moved by the station's employee offset; the day's longest row of hearts
// over her head keeps clear of the station's job timer, which shows above the station while
// she works there and would hide her health just when work wears it down.
void CheckGroomerHeartsClearOfTimers(GameMode1& mode)
{
    const int hearts = MostGroomerHearts(mode);
    const TRect heart = HeartExtent();
    for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
        if (!station->NeedsEmployee()) {
            continue;
        }
        const TVec2 standing = station->GetSpritePosition() + station->GetEmployeeOffset();
        const TRect row = RowOf("", standing + kGroomerHeartRow, hearts, heart).box;
        if (AtAnyPointOf(row, [&station](const TPoint& point) { return TimerCovers(*station, point); })) {
            Fault(TString::Format("the job timer of %s hides the hearts of its groomer at %d %d",
                station->GetName().c_str(), row.left, row.top));
        }
    }
}

// A pet with a place is drawn this far in front of the place.
constexpr float kRiderInFront = 3.0f;

// A pet of the day's size (the largest hit area among its pets) riding the roundabout, at
// each of its tray points: no station drawn after the pets on the roundabout covers it.
void CheckRoundaboutInView(GameMode1& mode)
{
    const std::shared_ptr<Station> station = mode.GetStations().FindStation("roundabout");
    const std::shared_ptr<Conveyor> roundabout = CastToConveyor(station.get());
    if (roundabout == nullptr) {
        return;
    }
    const float ridersDepth = roundabout->GetDepth() + kRiderInFront;
    const TRect pet = LargestHitArea(mode);
    for (const TrayPathPoint& point : roundabout->GetPathPoints()) {
        const TRect area = Moved(pet, point.position);
        for (const std::shared_ptr<Station>& other : mode.GetStations().GetStations()) {
            if (other != station && other->GetDepth() > ridersDepth && PictureCoversArea(*other, area)) {
                Fault(TString::Format("%s hides a pet riding the roundabout at %.0f %.0f", other->GetName().c_str(),
                    point.position.x, point.position.y));
            }
        }
    }
}

// ---- the burrito station ----

// Whether a piece of floor furniture has its own picture at the point (the coffee table's
// maker and pot stand on it in sprites of their own, which its hit test looks at).
bool FurniturePictureCovers(GSActor& piece, const TPoint& point)
{
    return piece.IsKindOf(&Coffee::ClassId) ? Covers(&piece, point) : OwnPictureCovers(piece, point);
}

// The day's floor furniture but the station, shown and drawn after the depth.
std::vector<std::shared_ptr<GSActor>> FurnitureDrawnAfter(GameMode1& mode, const Station& station, float depth)
{
    std::vector<std::shared_ptr<GSActor>> after;
    for (const std::shared_ptr<GSActor>& piece : mode.GetFloorFurniture()) {
        if (piece.get() != &station && piece->IsActive() && piece->GetDepth() > depth) {
            after.push_back(piece);
        }
    }
    return after;
}

// The job clock over the station: its frame around the point it is drawn at.
TRect ClockBox(Station& station)
{
    const std::shared_ptr<TAnimatedSprite>& clock = station.GetTimerSprite();
    const auto frames = std::dynamic_pointer_cast<TAnimatedTexture>(clock->GetTexture());
    const TRect frame = frames != nullptr ? frames->GetFrameRect(0) : TRect(0, 0, 0, 0);
    const int halfWidth = (frame.right - frame.left) / 2;
    const int halfHeight = (frame.bottom - frame.top) / 2;
    const TVec2 at = station.GetSpritePosition()
        + TVec2(clock->GetSpec().transform.m[2].x, clock->GetSpec().transform.m[2].y);
    return TRect(int(at.x) - halfWidth, int(at.y) - halfHeight, int(at.x) + halfWidth, int(at.y) + halfHeight);
}

// The topmost row at or below top in the column x where the station's picture is drawn; bottom
// when none is.
int FirstPictureRowBelow(Station& station, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        if (PictureCovers(station, TPoint(x, y))) {
            return y;
        }
    }
    return bottom;
}

// A pet of the day's size in the burrito station stands on the station's top, whole in view:
// the picture's first drawn row under the pet's head lies between the pet's middle and its
// feet, every point of the pet is on the screen, and no furniture drawn after the pet covers
// any of it. The station's job clock shows whole, no furniture drawn after the station over
// it, and keeps clear of the roundabout's picture and of a pet riding it at any of its tray
// points.
void CheckBurritoStation(GameMode1& mode)
{
    const std::shared_ptr<Station> burrito = mode.GetStations().FindStation("burrito");
    if (burrito == nullptr) {
        return;
    }
    const TVec3 seat = burrito->GetPetPosition();
    const TVec2 drawn = burrito->GetSpritePosition() + TVec2(seat.x, seat.y);
    const TRect pet = Moved(LargestHitArea(mode), drawn);
    const int middle = (pet.top + pet.bottom) / 2;
    const int top = FirstPictureRowBelow(*burrito, int(drawn.x), pet.top, pet.bottom + 1);
    if (top < middle || top > pet.bottom) {
        Fault(TString::Format("a pet in the burrito station at %.0f %.0f does not stand on its top (drawn from row %d)",
            drawn.x, drawn.y, top));
    }
    const float petDepth = burrito->GetDepth() + kRiderInFront;
    for (const std::shared_ptr<GSActor>& piece : FurnitureDrawnAfter(mode, *burrito, petDepth)) {
        if (AtAnyPointOf(pet, [&piece](const TPoint& point) { return FurniturePictureCovers(*piece, point); })) {
            Fault(TString::Format("%s hides a pet in the burrito station at %.0f %.0f", piece->GetName().c_str(),
                drawn.x, drawn.y));
        }
    }
    if (IsHidden({}, pet)) {
        Fault(TString::Format("a pet in the burrito station at %.0f %.0f is off the screen", drawn.x, drawn.y));
    }
    const TRect clock = ClockBox(*burrito);
    for (const std::shared_ptr<GSActor>& piece : FurnitureDrawnAfter(mode, *burrito, burrito->GetDepth())) {
        if (AtAnyPointOf(clock, [&burrito, &piece](const TPoint& point) {
                return TimerCovers(*burrito, point) && FurniturePictureCovers(*piece, point);
            })) {
            Fault(TString::Format("%s hides the burrito station's clock at %d %d", piece->GetName().c_str(),
                clock.left, clock.top));
        }
    }
    const std::shared_ptr<Station> station = mode.GetStations().FindStation("roundabout");
    const std::shared_ptr<Conveyor> roundabout = CastToConveyor(station.get());
    if (roundabout == nullptr) {
        return;
    }
    if (PictureCoversArea(*roundabout, clock)) {
        Fault(TString::Format("the burrito station's clock at %d %d stands over the roundabout", clock.left, clock.top));
    }
    for (const TrayPathPoint& point : roundabout->GetPathPoints()) {
        if (Overlap(clock, Moved(LargestHitArea(mode), point.position))) {
            Fault(TString::Format("the burrito station's clock stands over a pet riding the roundabout at %.0f %.0f",
                point.position.x, point.position.y));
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
        g_sightings = std::make_unique<PetSightings>(PetsToLookAt(mode));
    }
    if (frame > 1 && frame < kCaptureFrame) {
        LookAtPets();
    }
    SceneProgram::ReportFromCaptureFrame(
        frame, kCaptureFrame, "busy day",
        [&mode]() {
            if (!g_measured) {
                g_measured = true;
                CheckPetsInView(mode);
                CheckWallSpots(mode);
                CheckSeats(mode);
                CheckSeatedGroomers(mode);
                CheckGroomersAtTheirStations(mode);
                CheckGroomerHeartsClearOfTimers(mode);
                CheckRoundaboutInView(mode);
                CheckBurritoStation(mode);
                CheckBubbles(mode);
                CheckPetsSeen();
                CheckBubbleOverlaps(mode);
                CheckHeartRows(mode);
                CheckCounterPlaces(mode);
            }
            return g_right;
        },
        "every pet and wall spot in view, the bubbles over their pets and clear of each other, the hearts "
        "apart, "
        "the seats free",
        "something hidden or misplaced");
}

// The shop as the game mode draws it, or the figures of a batch of pets alone.
void DrawScene()
{
    GameMode1& mode = *ShopScene::CurrentSampleLevel().mode;
    if (g_sightings != nullptr && g_sightings->IsFigureFrame()) {
        g_sightings->DrawFigures(mode.GetDraw3D());
        return;
    }
    mode.Draw();
}

void CloseScene()
{
    g_sightings.reset();
    ShopScene::CloseSampleLevel();
}

SceneEntry EntryOfDay(int levelIndex, bool atPersonsPace)
{
    g_levelIndex = levelIndex;
    g_atPersonsPace = atPersonsPace;
    SceneEntry entry{kCaptureFrame,
        {&BuildScene, TColor(0.0f, 0.0f, 0.0f, 1.0f), nullptr, &DrawScene, &Update, &CloseScene}};
    entry.repeatable = true;
    return entry;
}

SceneEntry EntryOfDay6()
{
    return EntryOfDay(5, false);
}

SceneEntry EntryOfDay29()
{
    return EntryOfDay(28, false);
}

SceneEntry EntryOfDay48()
{
    return EntryOfDay(47, false);
}

SceneEntry EntryOfDay6Paced()
{
    return EntryOfDay(5, true);
}

SceneEntry EntryOfDay29Paced()
{
    return EntryOfDay(28, true);
}

SceneEntry EntryOfDay48Paced()
{
    return EntryOfDay(47, true);
}

} // namespace BusyDayScene
