// The host's speech panel and his face on a tour of the game's own days, played at a person's
// pace: while the host waits for the player to use an object, what he shows leaves that object
// in view, and with it what the player needs for the step (the pet in the hand on its way to
// the belt, the roundabout and the pick-up counter while the washed pet rides round); his
// arrow stands on what each step names, whole, its tip where a person sees that object.
#include "DrawnOver.h"
#include "GameLevelsFixture.h"
#include "PacedPlayer.h"
#include "ScreenSpec.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/Polygon.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
// The covers are looked at every kTicksPerLook ticks (a tenth of a second): the player pauses
// at least half a second before each move, so every wait for him is seen several times.
constexpr int kTicksPerLook = 5;
// The game's counts of pets out of hearts and of worn-out groomers: the first of each starts
// the host's tip on it.
constexpr int kMadPetsMetric = 31;
constexpr int kExhaustedMetric = 33;
// Long enough for a groomer sent to a station to stand at work there.
constexpr int kWalkTicks = 400;
// The picture of the host's face, all five of whose layers share its quad.
constexpr const char* kHostFace = "assets/roredu/roredu_base.png";
// A texel at least this opaque shows.
constexpr std::uint32_t kShowingAlpha = 128;
// The names under which the covers are noted besides the objects asked for.
constexpr const char* kPetInHand = "the pet in the hand";
constexpr const char* kPetAskedFor = "the pet he points at";
constexpr const char* kArrow = "his arrow";
constexpr const char* kEveryPet = "every pet";


TRect ScreenBounds(MouseObject& object)
{
    object.ApplyTransform();
    TRect bounds;
    object.GetSprite()->GetBounds(bounds, ShopTest::ScreenSpec(), kAllLayers);
    return bounds;
}

bool DrawsAt(MouseObject& object, const TPoint& point)
{
    return object.GetSprite()->HitTest(point, ShopTest::ScreenSpec(), 1, kAllLayers);
}

TRect ScreenBounds(const MouseObject3D& pet)
{
    const TVec2 at = pet.GetDrawPositionXY();
    const TRect body = pet.GetHitArea();
    return TRect(int(at.x) + body.left, int(at.y) + body.top, int(at.x) + body.right, int(at.y) + body.bottom);
}

const TRect kScreen(0, 0, 800, 600);

float Area(const TRect& r)
{
    return r.right > r.left && r.bottom > r.top ? float(r.right - r.left) * float(r.bottom - r.top) : 0.0f;
}

bool Inside(const TRect& r, const TPoint& point)
{
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

// The part of the points within bounds at which the object shows that the panel's drawn
// pixels or the host's face cover, 0 to 1. The pictures' boxes hold clear margins (the
// panel's is 18 pixels deep), which hide nothing, so the panel counts where it draws.
float CoveredPart(const TRect& bounds, const std::function<bool(const TPoint&)>& shows, MouseObject& panel,
    const TRect& host)
{
    // The panel draws only within its bounds: an object clear of them and of the face has
    // nothing covered, and its own pixels need no probing.
    const TRect panelBounds = ScreenBounds(panel);
    TRect underPanel;
    TRect underHost;
    underPanel.Intersect(bounds, panelBounds);
    underHost.Intersect(bounds, host);
    if (Area(underPanel) == 0.0f && Area(underHost) == 0.0f) {
        return 0.0f;
    }
    int showing = 0;
    int covered = 0;
    for (int y = bounds.top; y < bounds.bottom; y += kProbeStep) {
        for (int x = bounds.left; x < bounds.right; x += kProbeStep) {
            const TPoint point(x, y);
            if (shows(point)) {
                ++showing;
                covered += Inside(host, point) || DrawsAt(panel, point) ? 1 : 0;
            }
        }
    }
    return showing > 0 ? float(covered) / float(showing) : 0.0f;
}

// The part of the object's drawn pixels over which the panel draws, 0 to 1.
float CoveredByPanel(MouseObject& object, MouseObject& panel)
{
    return CoveredPart(ScreenBounds(object), [&object](const TPoint& point) { return DrawsAt(object, point); }, panel,
        TRect());
}

// The showing part of the face picture, as parts (0 to 1) of its width and height.
struct TexelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

TexelBox ShowingPartOf(const char* picture)
{
    TDecodedImage image;
    if (!LoadPngImage(picture, image) || !image.HasAlpha()) {
        ADD_FAILURE() << picture << " cannot be read";
        return TexelBox();
    }
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    TRect box(width, height, 0, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = image.GetWords() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) >= kShowingAlpha) {
                box = TRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                    std::max(box.bottom, y + 1));
            }
        }
    }
    return TexelBox{float(box.left) / float(width), float(box.top) / float(height), float(box.right) / float(width),
        float(box.bottom) / float(height)};
}

// Where the face's showing part lies on the screen: its quad's corners carry the picture's
// corners (the texture coordinates run along the edges from vertex 0 to 1 and from 1 to 2).
TRect HostFaceBounds(const Roredu& host, const TexelBox& showing)
{
    Polygon& face = *host.GetFace();
    const TVec2 origin = face.GetPlacedPosition(0);
    const TVec2 across = face.GetPlacedPosition(1) - origin;
    const TVec2 down = face.GetPlacedPosition(2) - face.GetPlacedPosition(1);
    const TVec2 uv0 = face.GetVertex(0).texCoord;
    const TVec2 uv2 = face.GetVertex(2).texCoord;
    auto at = [&](float u, float v) {
        const float s = (u - uv0.x) / (uv2.x - uv0.x);
        const float t = (v - uv0.y) / (uv2.y - uv0.y);
        return origin + across * s + down * t;
    };
    const TVec2 corners[] = {at(showing.left, showing.top), at(showing.right, showing.top),
        at(showing.right, showing.bottom), at(showing.left, showing.bottom)};
    TRect bounds(int(corners[0].x), int(corners[0].y), int(corners[0].x), int(corners[0].y));
    for (const TVec2& corner : corners) {
        bounds = TRect(std::min(bounds.left, int(corner.x)), std::min(bounds.top, int(corner.y)),
            std::max(bounds.right, int(corner.x)), std::max(bounds.bottom, int(corner.y)));
    }
    return bounds;
}

// The arrow's picture is painted with its tip this far left of and below its frame's
// position, the point the game stands it by; mirrored, as far right of it.
const TVec2 kTipFromFrame(-75.0f, 75.0f);

TPoint ArrowTip(MouseObject& arrow)
{
    const bool mirrored = (arrow.GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal) != 0;
    const TVec2 at = arrow.GetSpritePosition() + TVec2(mirrored ? -kTipFromFrame.x : kTipFromFrame.x, kTipFromFrame.y);
    return TPoint(int(at.x), int(at.y));
}
// The arrow's tip lies on what it points at or just beside it (a station's picture, the
// belt's trays).
constexpr int kBeside = 18;
// By a groomer the tip stands just off her head, so that the arrow leaves her figure in view:
// within this many pixels of where she shows, as her head sways in her idle and working frames
// (the arrow's outline reaches two pixels past its tip).
constexpr int kTouching = 9;

// What a person saw of the host's arrow in one step of a tour, keyed by the step's words.
struct ArrowSeen {
    // The objects it stood on, by name ("the pet" for the pet he named).
    std::set<std::string> pointedAt;
    // What a click at its tip reached when it was not what it pointed at.
    std::set<std::string> tipLandedOn;
    // His panel or face was drawn over the arrow.
    bool covered = false;
    // The miss of the step's latest look, if any.
    std::string lastMiss;
};

class TourPanelClearance : public GameLevelsFixture {
protected:
    // Plays the day's tour at a person's pace (a new player's, clicking pets up and down, on
    // the first day); answers, for every object the host waited for the player to use and
    // for each object watched while he waited (keyed "<asked>: <watched>", with the pet in
    // the hand and his arrow), the largest part of its drawn picture that his panel and face
    // covered. A step in which he shows nothing notes nothing.
    std::map<std::string, float> CoveredWhileAsking(int dayIndex, const std::vector<std::string>& watched)
    {
        const TexelBox face = ShowingPartOf(kHostFace);
        std::map<std::string, float> covered;
        TakeTheTour(dayIndex, [&](GameMode1& day, TutorialPlayer& tutorial) {
            NoteCovered(day, tutorial, face, watched, covered);
        });
        return covered;
    }

    // Plays the day's tour as above; answers, for each speech the host shows in his panel (keyed
    // by its words) and each of the objects that watchedIn gives for those words, the largest
    // part of its drawn picture that his panel and face covered while the speech showed,
    // whatever he waited for; with kEveryPet, the largest part of any pet of the shop's, and
    // with kPetAskedFor, the pet his arrow shows.
    std::map<std::string, std::map<std::string, float>> CoveredWhileSpeaking(
        int dayIndex, const std::function<std::vector<std::string>(const std::string& words)>& watchedIn)
    {
        const TexelBox face = ShowingPartOf(kHostFace);
        std::map<std::string, std::map<std::string, float>> covered;
        TakeTheTour(dayIndex, [&](GameMode1& day, TutorialPlayer& tutorial) {
            if (tutorial.GetDisplayMode() != 0) {
                return;
            }
            MouseObject& panel = *tutorial.GetPanel();
            const TRect host = HostFaceBounds(tutorial.GetHost(), face);
            const std::string words = tutorial.GetSpeechText()->GetText().c_str();
            std::map<std::string, float>& step = covered[words];
            auto note = [&step](const std::string& name, float part) { step[name] = std::max(step[name], part); };
            const auto anywhere = [](const TPoint&) { return true; };
            for (const std::string& name : watchedIn(words)) {
                if (name == kEveryPet) {
                    for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
                        note(name, CoveredPart(ScreenBounds(*pet), anywhere, panel, host));
                    }
                } else if (name == kPetAskedFor) {
                    const std::shared_ptr<MouseObject3D> pet = tutorial.GetArrowTarget3D();
                    if (pet != nullptr && tutorial.IsArrowShown()) {
                        note(name, CoveredPart(ScreenBounds(*pet), anywhere, panel, host));
                    }
                } else if (const std::shared_ptr<MouseObject> object = day.GetObjects().Get(name.c_str()).lock()) {
                    note(name, CoveredPart(ScreenBounds(*object),
                                   [&object](const TPoint& point) { return DrawsAt(*object, point); }, panel, host));
                }
            }
        });
        return covered;
    }

    // Plays the day's tour as above; answers what was seen of the arrow in each step.
    std::map<std::string, ArrowSeen> ArrowsOfTheTour(int dayIndex)
    {
        const TexelBox face = ShowingPartOf(kHostFace);
        std::map<std::string, ArrowSeen> seen;
        TakeTheTour(dayIndex, [&](GameMode1& day, TutorialPlayer& tutorial) {
            if (tutorial.IsArrowShown()) {
                NoteArrow(day, tutorial, face, seen[tutorial.GetSpeechText()->GetText().c_str()]);
            }
        });
        return seen;
    }

    // The object is what a person sees at the point: a pet where its body is; a station or a
    // groomer where its picture is drawn, where no station or groomer drawn after it hides it.
    static bool ShowsAt(GameMode1& day, const std::shared_ptr<MouseObject>& target,
        const std::shared_ptr<MouseObject3D>& pet, const TPoint& point)
    {
        if (pet != nullptr) {
            // A pet being groomed takes no clicks and has no body to hit; it shows in the
            // station at its point.
            const Cat* groomed = pet->IsKindOf(&Cat::ClassId) ? static_cast<const Cat*>(pet.get()) : nullptr;
            if (groomed != nullptr && groomed->GetState() == Cat::kStateInStation) {
                const TVec2 at = pet->GetDrawPositionXY();
                return std::abs(at.x - float(point.x)) < 1.0f && std::abs(at.y - float(point.y)) < 1.0f;
            }
            return Inside(ScreenBounds(*pet), point);
        }
        const std::shared_ptr<GSActor> actor = std::dynamic_pointer_cast<GSActor>(target);
        return DrawsAt(*target, point) && (actor == nullptr || !DrawnOverAt(day, actor, point));
    }

    // The object shows at or beside the point, and where it is drawn at the point itself no
    // station or groomer in front of it hides it.
    static bool ShowsBeside(GameMode1& day, const std::shared_ptr<MouseObject>& target,
        const std::shared_ptr<MouseObject3D>& pet, const TPoint& point)
    {
        const std::shared_ptr<GSActor> actor = std::dynamic_pointer_cast<GSActor>(target);
        if (actor != nullptr && DrawsAt(*target, point) && DrawnOverAt(day, actor, point)) {
            return false;
        }
        const int beside = CastToEmployee(target.get()) != nullptr ? kTouching : kBeside;
        for (int dy = -beside; dy <= beside; ++dy) {
            for (int dx = -beside; dx <= beside; ++dx) {
                if (dx * dx + dy * dy <= beside * beside
                    && ShowsAt(day, target, pet, TPoint(point.x + dx, point.y + dy))) {
                    return true;
                }
            }
        }
        return false;
    }

    // How many of the points at which the groomer shows, as a person sees her, the arrow is
    // drawn over, in its frame of the moment.
    static int ArrowOverGroomer(GameMode1& day, MouseObject& arrow, const std::shared_ptr<Employee>& groomer)
    {
        const TRect drawn = ScreenBounds(arrow);
        const TRect figure = ScreenBounds(*groomer);
        const TRect both(std::max(drawn.left, figure.left), std::max(drawn.top, figure.top),
            std::min(drawn.right, figure.right), std::min(drawn.bottom, figure.bottom));
        int covered = 0;
        for (int y = both.top; y < both.bottom; ++y) {
            for (int x = both.left; x < both.right; ++x) {
                const TPoint point(x, y);
                covered += DrawsAt(arrow, point) && ShowsAt(day, groomer, nullptr, point) ? 1 : 0;
            }
        }
        return covered;
    }

    // What is wrong with the host's arrow on the groomer now, or "": its tip away from her
    // figure, or the arrow over hers or over another groomer's, who would seem the one meant.
    static std::string ArrowOnGroomerFault(
        GameMode1& day, TutorialPlayer& tutorial, const std::shared_ptr<Employee>& groomer)
    {
        MouseObject& arrow = *tutorial.GetArrow();
        const TPoint tip = ArrowTip(arrow);
        if (!ShowsBeside(day, groomer, nullptr, tip)) {
            return "the tip " + PointText(tip) + " off her figure";
        }
        std::string fault;
        for (const std::shared_ptr<Employee>& other : day.GetEmployees().GetEmployees()) {
            const int covered = ArrowOverGroomer(day, arrow, other);
            if (covered > 0) {
                fault += std::string(fault.empty() ? "" : ", ") + "the arrow over " + std::to_string(covered)
                    + " pixels of " + (other == groomer ? std::string("her figure") : other->GetName().c_str());
            }
        }
        return fault;
    }

    void TakeTheTour(int dayIndex, const std::function<void(GameMode1&, TutorialPlayer&)>& look)
    {
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        const bool newPlayer = dayIndex == 0;
        Record().UseClick = newPlayer;
        PacedPlayer player(day, 1);
        if (newPlayer) {
            player.TakeTheTour();
        }
        TutorialPlayer& tutorial = day.GetTutorial();
        for (int tick = 0; day.GetLevelTime() < kTourSeconds && tutorial.IsRunning(); ++tick) {
            if (tick % kTicksPerLook == 0) {
                look(day, tutorial);
            }
            player.AfterTick(kTickSeconds);
            data->now += kTickMs;
            day.Animate();
        }
        EXPECT_FALSE(tutorial.IsRunning()) << "the tour did not end";
    }

    // The arrow's target and what a press at its tip reaches, each by name; with the panel
    // shown, whether it or the host's face hides any of the arrow.
    static void NoteArrow(GameMode1& day, TutorialPlayer& tutorial, const TexelBox& face, ArrowSeen& seen)
    {
        const std::shared_ptr<MouseObject> target = tutorial.GetArrowTarget();
        const std::shared_ptr<MouseObject3D> pet = tutorial.GetArrowTarget3D();
        if (target == nullptr && pet == nullptr) {
            return;
        }
        auto nameOf = [&pet](const std::shared_ptr<MouseObject>& object, const std::shared_ptr<MouseObject3D>& object3D) {
            if (object3D != nullptr) {
                return object3D == pet ? std::string("the pet") : std::string(object3D->GetName().c_str());
            }
            return object != nullptr ? std::string(object->GetName().c_str()) : std::string("nothing");
        };
        const std::string aimedAt = nameOf(target, pet);
        seen.pointedAt.insert(aimedAt);
        MouseObject& arrow = *tutorial.GetArrow();
        const TPoint tip = ArrowTip(arrow);
        // The pet in the hand goes with the pointer: what it is carried to counts.
        const bool inHand = pet != nullptr && day.GetCarriedPet() == pet;
        // The arrow follows its target when the tutorial ticks, before the shop moves it: a
        // pet that jumps onto the belt has the arrow one tick behind, which nobody sees. A
        // miss counts when it lasts from one look to the next.
        std::string miss;
        if (!inHand && !ShowsBeside(day, target, pet, tip)) {
            std::shared_ptr<MouseObject> top;
            std::shared_ptr<MouseObject3D> top3D;
            day.GetObjects().PeekHover(tip, ShopTest::ScreenSpec(), top, top3D);
            miss = PointText(tip) + ", off " + aimedAt + " or over something in front of it (a press there reaches "
                + nameOf(top, top3D) + ")";
        }
        if (!miss.empty() && !seen.lastMiss.empty()) {
            seen.tipLandedOn.insert(miss);
        }
        seen.lastMiss = miss;
        if (tutorial.GetDisplayMode() == 0) {
            MouseObject& panel = *tutorial.GetPanel();
            const TRect host = HostFaceBounds(tutorial.GetHost(), face);
            seen.covered = seen.covered
                || CoveredPart(ScreenBounds(arrow), [&arrow](const TPoint& point) { return DrawsAt(arrow, point); },
                       panel, host) > 0.0f;
        }
    }

    // Day 7 with the host's tours on and no pet yet counted as out of hearts, ticked until a
    // pet waits at the drop-off counter's place (nothing when none comes).
    std::shared_ptr<Cat> StartFullCounterDayUntilPetAt(int place)
    {
        constexpr int kFullCounterDay = 6;
        Record().ShowTutorials = true;
        Game().SetMetric(kMadPetsMetric, 0);
        GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(kFullCounterDay)], kTickMs);
        std::shared_ptr<Cat> pet;
        for (int tick = 0; tick < 1500 && pet == nullptr; ++tick) {
            data->now += kTickMs;
            day.Animate();
            pet = PetAtCounterPlace(day, place);
        }
        return pet;
    }

    static std::shared_ptr<Cat> PetAtCounterPlace(GameMode1& day, int place)
    {
        const std::shared_ptr<Counter> counter = CastToCounter(day.GetStations().FindStation("counter").get());
        if (counter == nullptr) {
            return nullptr;
        }
        const TVec2 spot = counter->GetSpritePosition() + counter->GetPosition(place).offset;
        for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
            const TVec2 at = pet->GetDrawPositionXY();
            if (pet->GetState() == Cat::kStateOnCounter && pet->GetPlace() == counter
                && std::abs(at.x - spot.x) < 1.0f && std::abs(at.y - spot.y) < 1.0f) {
                return pet;
            }
        }
        return nullptr;
    }

    static void NoteCovered(GameMode1& day, TutorialPlayer& tutorial, const TexelBox& face,
        const std::vector<std::string>& watched, std::map<std::string, float>& covered)
    {
        if (!tutorial.IsWaitingForInteraction() || tutorial.GetDisplayMode() != 0) {
            return;
        }
        MouseObject& panel = *tutorial.GetPanel();
        const TRect host = HostFaceBounds(tutorial.GetHost(), face);
        const auto anywhere = [](const TPoint&) { return true; };
        // A pet counts by its hit area's box, an object where its picture draws.
        auto note = [&](const std::string& name, const TRect& bounds,
                        const std::function<bool(const TPoint&)>& shows) {
            float& most = covered[name];
            most = std::max(most, CoveredPart(bounds, shows, panel, host));
        };
        auto noteObject = [&](const std::string& name, MouseObject& object) {
            note(name, ScreenBounds(object), [&object](const TPoint& point) { return DrawsAt(object, point); });
        };
        std::vector<std::string> asked;
        MouseObjectRegistry& overlay = tutorial.GetOverlayRegistry();
        for (int index = 0; index < overlay.GetCount(); ++index) {
            const std::shared_ptr<MouseObject> target = overlay.GetAt(index);
            if (target != nullptr && target != day.GetPauseButton()) {
                asked.emplace_back(target->GetName().c_str());
                noteObject(asked.back(), *target);
            }
        }
        if (const std::shared_ptr<MouseObject3D> pet = tutorial.GetArrowTarget3D()) {
            asked.emplace_back(kPetAskedFor);
            note(asked.back(), ScreenBounds(*pet), anywhere);
        }
        for (const std::string& name : asked) {
            if (tutorial.IsArrowShown()) {
                noteObject(name + ": " + kArrow, *tutorial.GetArrow());
            }
            if (const std::shared_ptr<MouseObject3D> inHand = day.GetCarriedPet()) {
                note(name + ": " + kPetInHand, ScreenBounds(*inHand), anywhere);
            }
            for (const std::string& other : watched) {
                if (const std::shared_ptr<MouseObject> object = day.GetObjects().Get(other.c_str()).lock()) {
                    noteObject(name + ": " + other, *object);
                }
            }
        }
    }

    // The device textures that draw sends to the device, drawn alone in a frame of its own
    // (the fixture's device keeps no record of the days' own frames).
    std::set<int> TexturesDrawnBy(const std::function<void()>& draw)
    {
        device.SetRecordingLines(true);
        DrawIn2dFrame(draw);
        std::set<int> textures;
        for (const TRecordingDevice::TDraw& recorded : device.GetDraws()) {
            if (recorded.textureNumber != 0) {
                textures.insert(recorded.textureNumber);
            }
        }
        device.ClearRecord();
        device.SetRecordingLines(false);
        return textures;
    }

    // The device textures of the host's two speech panels and of his face.
    struct HostTextures {
        std::set<int> panels;
        std::set<int> face;
    };

    HostTextures TexturesOfTheHost(TutorialPlayer& tutorial)
    {
        HostTextures textures;
        for (const char* picture : {TutorialPlayer::kSpeechPanel, TutorialPlayer::kLargeSpeechPanel}) {
            MouseObject panel;
            panel.GetSprite()->SetTexture(GetGameTexture(picture));
            panel.SetSpriteOffset(TVec2(400.0f, 300.0f));
            const std::set<int> drawn = TexturesDrawnBy([&panel] { panel.Draw(ShopTest::ScreenSpec()); });
            textures.panels.insert(drawn.begin(), drawn.end());
        }
        textures.face = TexturesDrawnBy([&tutorial] { tutorial.GetHost().GetFace()->Draw(ShopTest::ScreenSpec()); });
        EXPECT_FALSE(textures.panels.empty()) << "the speech panels draw nothing";
        EXPECT_FALSE(textures.face.empty()) << "the host's face draws nothing";
        return textures;
    }

    // Draws the overlay as the game mode does; when one of the host's speech panels is among
    // what it drew, notes a fault unless his face was drawn with it, most of its showing part
    // on the screen. Answers whether a panel was drawn.
    bool NoteHostBesideThePanel(TutorialPlayer& tutorial, const HostTextures& textures, const TexelBox& face,
        const std::string& where, std::set<std::string>& faults)
    {
        // Where he rests, five sixths of his face's showing part or more lie on the screen, the
        // rest past its edges.
        constexpr float kMostOfHisFace = 0.75f;
        const std::set<int> drawn = TexturesDrawnBy([&tutorial] { tutorial.Draw(ShopTest::ScreenSpec()); });
        auto drew = [&drawn](const std::set<int>& wanted) {
            return std::any_of(wanted.begin(), wanted.end(), [&drawn](int texture) { return drawn.count(texture) > 0; });
        };
        if (!drew(textures.panels)) {
            return false;
        }
        const std::string words = tutorial.GetSpeechText()->GetText().c_str();
        if (!drew(textures.face)) {
            faults.insert(where + ": \"" + words + "\" with no face drawn");
            return true;
        }
        const TRect bounds = HostFaceBounds(tutorial.GetHost(), face);
        TRect shown;
        shown.Intersect(bounds, kScreen);
        const float part = Area(bounds) > 0.0f ? Area(shown) / Area(bounds) : 0.0f;
        if (part < kMostOfHisFace) {
            faults.insert(
                where + ": \"" + words + "\" with " + std::to_string(int(100.0f * part)) + "% of his face on the screen");
        }
        return true;
    }
};

// The groomers are asked for with the host in view; the stations, which his arrow alone shows
// once the player has clicked on, stay in view whenever he waits for one while he speaks.
TEST_F(TourPanelClearance, TheSecondDaysTourLeavesEachObjectItAsksForInView)
{
    const std::map<std::string, float> covered = CoveredWhileAsking(1, {});
    for (const char* asked : {"emp_1", "emp_2", "station_1_man", "station_2_man"}) {
        const auto found = covered.find(asked);
        EXPECT_LE(found != covered.end() ? found->second : 0.0f, kMostCovered) << asked;
    }
    for (const char* asked : {"emp_1", "emp_2"}) {
        EXPECT_NE(covered.find(asked), covered.end()) << asked << " was never asked for with the host in view";
    }
}

// The first day's steps, each with what must show while the host waits for it (the groomer
// sent to the wash station stays in sight, lit, while the station is asked for); his arrow
// on each object he asks for shows whole. A step in which he shows nothing but his arrow
// covers nothing.
TEST_F(TourPanelClearance, TheFirstDaysTourLeavesWhatEachStepNeedsInView)
{
    const std::map<std::string, float> covered = CoveredWhileAsking(0, {"roundabout", "depository", "emp_1"});
    auto coveredPart = [&covered](const std::string& name) {
        const auto found = covered.find(name);
        return found != covered.end() ? found->second : 0.0f;
    };
    const std::string inView[] = {"counter", kPetAskedFor, "conveyor", std::string("conveyor: ") + kPetInHand, "emp_1",
        "station_1_man", "station_1_man: emp_1", std::string(kPetAskedFor) + ": roundabout",
        std::string(kPetAskedFor) + ": depository", "depository"};
    for (const std::string& name : inView) {
        EXPECT_LE(coveredPart(name), kMostCovered) << name;
    }
    for (const char* asked : {"counter", "emp_1", "station_1_man", "depository"}) {
        EXPECT_EQ(coveredPart(std::string(asked) + ": " + kArrow), 0.0f) << kArrow << " on " << asked;
    }
    for (const char* asked : {"counter", "emp_1", "depository"}) {
        EXPECT_NE(covered.find(asked), covered.end()) << asked << " was never asked for with the host in view";
    }
}

// Whatever the host waits for while he speaks (a click to go on included), his panel and face
// leave in view what his words name: on the first day the belt he shows before the doors open
// with the pets that are already in, the counter and the pet he asks the player to take, the
// pick-up counter he asks for; on the second day each groomer and station he names while he
// still speaks, and the pet whose bubble he shows; and the belt in every speech whose words
// name it. (The drying station stood under his panel while he asked for it, and from the top,
// where he asks for the pet, his panel lay over most of the belt his words named.)
TEST_F(TourPanelClearance, EachSpeechOfTheFirstTwoDaysLeavesWhatItNamesInView)
{
    struct Step {
        const char* label;
        std::vector<std::string> named;
    };
    struct Tour {
        int dayIndex;
        std::vector<Step> steps;
    };
    const Tour tours[] = {
        {0, {{"tut_first_belt", {"conveyor", kEveryPet}}, {"tut_first_counter", {"counter", kEveryPet}},
                {"tut_first_pet", {"counter", kPetAskedFor}}, {"tut_first_pickup", {"depository"}}}},
        {1, {{"tut_second_groomer", {"emp_2"}}, {"tut_second_first", {"emp_1"}},
                {"tut_second_wash", {"station_1_man"}}, {"tut_second_send", {"emp_2"}},
                {"tut_second_station", {"station_2_man"}}, {"tut_second_bubble", {kPetAskedFor}},
                {"tut_second_belt", {"conveyor"}}}},
    };
    auto partOf = [](const std::map<std::string, float>& speech, const std::string& name) {
        const auto part = speech.find(name);
        return part != speech.end() ? part->second : 0.0f;
    };
    auto namesTheBelt = [](const std::string& words) { return words.find("belt") != std::string::npos; };
    for (const Tour& tour : tours) {
        // Each speech's covers are measured only for what its words name: the step's objects,
        // and the belt wherever the words speak of it.
        const auto watchedIn = [&tour, &namesTheBelt](const std::string& words) {
            std::vector<std::string> watched;
            for (const Step& step : tour.steps) {
                if (words == GetLocalizedString(step.label).c_str()) {
                    watched = step.named;
                }
            }
            if (namesTheBelt(words) && std::find(watched.begin(), watched.end(), "conveyor") == watched.end()) {
                watched.emplace_back("conveyor");
            }
            return watched;
        };
        const std::map<std::string, std::map<std::string, float>> covered
            = CoveredWhileSpeaking(tour.dayIndex, watchedIn);
        for (const Step& step : tour.steps) {
            const auto found = covered.find(GetLocalizedString(step.label).c_str());
            if (found == covered.end()) {
                ADD_FAILURE() << step.label << " was never shown in the panel";
                continue;
            }
            for (const std::string& name : step.named) {
                EXPECT_LE(partOf(found->second, name), kMostCovered) << step.label << ": " << name;
            }
        }
        for (const auto& speech : covered) {
            if (namesTheBelt(speech.first)) {
                EXPECT_LE(partOf(speech.second, "conveyor"), kMostCovered) << speech.first << ": the belt";
            }
        }
    }
}

// Each step of the first two days' tours that names an object shows the arrow on it; a press
// at the arrow's tip reaches that object (not a groomer standing in front of it), and neither
// the host's panel nor his face lies over the arrow.
TEST_F(TourPanelClearance, EachArrowOfTheFirstTwoToursLandsInViewOnWhatItsStepNames)
{
    struct Step {
        int day;
        const char* label;
        std::set<std::string> named;
    };
    const Step steps[] = {
        {0, "tut_first_counter", {"counter"}},
        {0, "tut_first_belt", {"conveyor"}},
        // Its words tell of the pet and the belt: the arrow shows the pet, then the belt.
        {0, "tut_first_pet", {"the pet", "conveyor"}},
        {0, "tut_first_groomer", {"emp_1"}},
        {0, "tut_first_station", {"station_1_man"}},
        {0, "tut_first_roundabout", {"the pet"}},
        {0, "tut_first_pickup", {"depository"}},
        {1, "tut_second_groomer", {"emp_2"}},
        {1, "tut_second_first", {"emp_1"}},
        {1, "tut_second_wash", {"station_1_man"}},
        {1, "tut_second_send", {"emp_2"}},
        {1, "tut_second_station", {"station_2_man"}},
        {1, "tut_second_bubble", {"the pet"}},
        {1, "tut_second_belt", {"conveyor"}},
    };
    for (const int dayIndex : {0, 1}) {
        const std::map<std::string, ArrowSeen> seen = ArrowsOfTheTour(dayIndex);
        for (const Step& step : steps) {
            if (step.day != dayIndex) {
                continue;
            }
            const auto found = seen.find(GetLocalizedString(step.label).c_str());
            if (found == seen.end()) {
                ADD_FAILURE() << step.label << ": no arrow";
                continue;
            }
            const ArrowSeen& arrow = found->second;
            EXPECT_EQ(arrow.pointedAt, step.named) << step.label;
            for (const std::string& landed : arrow.tipLandedOn) {
                ADD_FAILURE() << step.label << ": the tip at " << landed;
            }
            EXPECT_FALSE(arrow.covered) << step.label << ": the panel or the host's face lies over the arrow";
        }
    }
}

// Whenever one of the host's speech panels is drawn, in the first two days' tours and in each
// tip, his face is drawn beside it, most of it on the screen: he slides in from the screen's
// edge whenever he is placed, and his words wait for him. (The roundabout's words of the first
// day and the first words of the storm tip showed by an empty corner, he still off the screen.)
TEST_F(TourPanelClearance, TheHostShowsBesideEverySpeechOfHisPanel)
{
    const TexelBox face = ShowingPartOf(kHostFace);
    std::set<std::string> faults;
    std::map<std::string, int> looksAtThePanel;
    for (const int dayIndex : {0, 1}) {
        const std::string tour = "day " + std::to_string(dayIndex + 1) + "'s tour";
        HostTextures textures;
        TakeTheTour(dayIndex, [&](GameMode1&, TutorialPlayer& tutorial) {
            if (textures.panels.empty()) {
                textures = TexturesOfTheHost(tutorial);
            }
            looksAtThePanel[tour] += NoteHostBesideThePanel(tutorial, textures, face, tour, faults) ? 1 : 0;
        });
    }
    // Each tip in turn on one day, the host placed as the tip before left him; a tip's arrow
    // names nothing of that day's shop but the tips' words show all the same.
    const char* const tips[] = {"tutorials/hearts_cat_tut.tut", "tutorials/hearts_emp_tut.tut",
        "tutorials/dog_tut.tut", "tutorials/burrito_tut.tut", "tutorials/disco_ball_tut.tut",
        "tutorials/skunk_tut.tut", "tutorials/coffee_tut.tut", "tutorials/jukebox_tut.tut",
        "tutorials/tut_cat_jump.tut", "tutorials/level1_no.tut", "tutorials/shopping.tut"};
    Record().ShowTutorials = false;
    GameMode1& day = ContinueWithLevel(ReadManifestLevels()[13], kTickMs);
    Record().ShowTutorials = true;
    TutorialPlayer& tutorial = day.GetTutorial();
    const HostTextures textures = TexturesOfTheHost(tutorial);
    for (const char* tip : tips) {
        tutorial.Load(tip);
        for (int tick = 0; tick < 500 && tutorial.IsRunning(); ++tick) {
            data->now += kTickMs;
            day.Animate();
            looksAtThePanel[tip] += NoteHostBesideThePanel(tutorial, textures, face, tip, faults) ? 1 : 0;
            if (tutorial.IsClickWaitAnswerable()) {
                tutorial.OnMouseDown(0, 0);
                tutorial.OnClick(0, 0);
            }
        }
        EXPECT_FALSE(tutorial.IsRunning()) << tip;
    }
    for (const auto& looked : looksAtThePanel) {
        EXPECT_GT(looked.second, 0) << looked.first << ": no speech panel seen";
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Where the host holds the day for a click that no press on his arrow's object gives (none is
// shown, or it is a pet being groomed, which takes no press) and he asks no question with his
// two answer buttons, his words say how to go on: a person who does as they say would
// otherwise wait on a shop that stands still.
TEST_F(TourPanelClearance, EverySpeechThatHoldsTheDayForAPlainClickSaysHowToGoOn)
{
    const std::string goOn = "Click to go on";
    for (const int dayIndex : {0, 1}) {
        std::set<std::string> silent;
        TakeTheTour(dayIndex, [&](GameMode1&, TutorialPlayer& tutorial) {
            if (!tutorial.IsWaitingForClick() || !tutorial.IsGameFrozen() || tutorial.IsYesNoShown()
                || !tutorial.GetSpeechText()->IsVisible()) {
                return;
            }
            const std::shared_ptr<MouseObject3D> target = tutorial.IsArrowShown() ? tutorial.GetArrowTarget3D() : nullptr;
            const Cat* pet = target != nullptr && target->IsKindOf(&Cat::ClassId) ? static_cast<const Cat*>(target.get()) : nullptr;
            const bool pressAnswers = tutorial.IsArrowShown() && (pet == nullptr || pet->GetState() != Cat::kStateInStation);
            const std::string words = tutorial.GetSpeechText()->GetText().c_str();
            const bool saysSo = words.size() >= goOn.size() && words.compare(words.size() - goOn.size(), goOn.size(), goOn) == 0;
            if (!pressAnswers && !saysSo) {
                silent.insert(words);
            }
        });
        for (const std::string& words : silent) {
            ADD_FAILURE() << "day " << dayIndex + 1 << ": \"" << words << "\" holds the day and does not say how to go on";
        }
    }
}

// The first pet to run out of hearts, where it waited: on each place of the drop-off counter,
// where pets wait longest, and riding the belt's back run across the top of the shop. Whenever
// the host's arrow names it, neither his panel nor his face hides the pet or the arrow; the
// player clicks on through his speech and a click on the pet ends his tip.
TEST_F(TourPanelClearance, TheFirstPetOutOfHeartsShowsWithTheArrowOnIt)
{
    constexpr int kPlaces = 4;
    // A point on the belt's back run, under the top of the screen where a panel may hang.
    const TVec2 kBackRun(330.0f, 190.0f);
    const TexelBox face = ShowingPartOf(kHostFace);
    for (int place = 0; place <= kPlaces; ++place) {
        const bool onBelt = place == kPlaces;
        const std::shared_ptr<Cat> pet = StartFullCounterDayUntilPetAt(onBelt ? 0 : place);
        ASSERT_NE(pet, nullptr) << "no pet at the counter's place " << place;
        GameMode1& day = *mode;
        const std::string where = onBelt ? std::string("the belt's back run") : "place " + std::to_string(place);
        if (onBelt) {
            const std::shared_ptr<Conveyor> belt = CastToConveyor(day.GetStations().FindStation("conveyor").get());
            ASSERT_NE(belt, nullptr);
            belt->PutPetOnTray(pet, kBackRun);
            data->now += kTickMs;
            day.Animate();
            ASSERT_LT(pet->GetDrawPositionXY().y, 280.0f) << where << ": the pet rides elsewhere";
        }
        TutorialPlayer& tutorial = day.GetTutorial();
        pet->SetHealth(0.0f);
        bool named = false;
        for (int tick = 0; tick < 200 && !tutorial.IsWaitingForInteraction(); ++tick) {
            data->now += kTickMs;
            day.Animate();
            const bool pointsAtPet = tutorial.IsArrowShown() && tutorial.GetArrowTarget3D() == pet;
            named = named || pointsAtPet;
            if (pointsAtPet && tutorial.GetDisplayMode() == 0) {
                MouseObject& panel = *tutorial.GetPanel();
                const TRect host = HostFaceBounds(tutorial.GetHost(), face);
                const TVec2 at = pet->GetDrawPositionXY();
                EXPECT_EQ(CoveredPart(ScreenBounds(*pet), [](const TPoint&) { return true; }, panel, host), 0.0f)
                    << where << ": the pet at " << PointText(TPoint(int(at.x), int(at.y)));
                MouseObject& arrow = *tutorial.GetArrow();
                EXPECT_EQ(CoveredPart(ScreenBounds(arrow),
                              [&arrow](const TPoint& point) { return DrawsAt(arrow, point); }, panel, host),
                    0.0f)
                    << where << ": the arrow";
            }
            if (tutorial.IsWaitingForClick()) {
                tutorial.OnMouseDown(0, 0);
                tutorial.OnClick(0, 0);
            }
        }
        ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << where << ": the host does not wait for the pet";
        ASSERT_TRUE(tutorial.IsArrowShown()) << where;
        EXPECT_EQ(tutorial.GetArrowTarget3D(), pet) << where;
        EXPECT_TRUE(named) << where;
        const TVec2 at = pet->GetDrawPositionXY();
        const TPoint onPet(int(at.x), int(at.y));
        day.OnMouseMove(onPet);
        day.OnMouseDown(onPet);
        day.OnMouseUp(onPet);
        data->now += kTickMs;
        day.Animate();
        EXPECT_FALSE(tutorial.IsRunning()) << where << ": a click on the pet does not end the host's tip";
    }
}

// With a groomer in hand the pets give way to her, and the shop lets the first stray click
// pass: the pet the host names as it storms off still takes the click he asks for, the first
// one included.
TEST_F(TourPanelClearance, ThePetOutOfHeartsTakesTheHostsClickWhileAGroomerIsInHand)
{
    const std::shared_ptr<Cat> pet = StartFullCounterDayUntilPetAt(0);
    ASSERT_NE(pet, nullptr);
    GameMode1& day = *mode;
    TutorialPlayer& tutorial = day.GetTutorial();
    const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
    const TVec2 seat = groomer->GetSpritePosition();
    const TPoint onGroomer(int(seat.x), int(seat.y) - 30);
    day.OnMouseMove(onGroomer);
    day.OnMouseDown(onGroomer);
    day.OnMouseUp(onGroomer);
    ASSERT_EQ(day.GetHeldEmployee(), groomer) << "a click at " << PointText(onGroomer) << " selects no groomer";

    pet->SetHealth(0.0f);
    // The player clicks on through the host's speech on the floor before the shop.
    const TPoint onFloor(760, 580);
    for (int tick = 0; tick < 200 && !tutorial.IsWaitingForInteraction(); ++tick) {
        data->now += kTickMs;
        day.Animate();
        if (tutorial.IsWaitingForClick()) {
            day.OnMouseMove(onFloor);
            day.OnMouseDown(onFloor);
            day.OnMouseUp(onFloor);
        }
    }
    ASSERT_TRUE(tutorial.IsWaitingForInteraction()) << "the host does not wait for the pet";
    ASSERT_EQ(tutorial.GetArrowTarget3D(), pet);
    const TVec2 at = pet->GetDrawPositionXY();
    const TPoint onPet(int(at.x), int(at.y) - 10);
    day.OnMouseMove(onPet);
    day.OnMouseDown(onPet);
    day.OnMouseUp(onPet);
    data->now += kTickMs;
    day.Animate();
    EXPECT_FALSE(tutorial.IsRunning()) << "the first click on the pet at " << PointText(onPet)
                                       << " does not end the host's tip";
}

// Whether the arrow's tip lands on the drawn picture of the piece a tip names, not on
// something drawn over it.
bool TipLandsOnWhatTheWordsName(GameMode1& day, const std::shared_ptr<MouseObject>& target, const TPoint& tip)
{
    const std::shared_ptr<GSActor> actor = std::dynamic_pointer_cast<GSActor>(target);
    return PictureDrawnAt(*target, tip) && (actor == nullptr || !DrawnOverAt(day, actor, tip));
}

// Each tip that points at a piece of the shop leaves that piece and the arrow on it in view
// while it waits for the click to go on: the host's panel and face in his speeches, the dialog
// box in the tips that open it; the arrow's tip lands on what the words name. (The coffee
// tip's dialog box lay over the table's pot and the arrow on it.)
TEST_F(TourPanelClearance, EachTipLeavesWhatItsArrowNamesAndTheArrowInView)
{
    constexpr int kNothingBought = -1;
    struct Tip {
        const char* file;
        int dayIndex;
        int upgrade;
        const char* target;
    };
    // The runaway speeches ask the player to drop the pet on the pick-up counter.
    const Tip tips[] = {{"tutorials/skunk_tut.tut", 40, kNothingBought, "depository"},
        {"tutorials/dog_tut.tut", 40, kNothingBought, "depository"},
        {"tutorials/burrito_tut.tut", 9, kNothingBought, "burrito"},
        {"tutorials/coffee_tut.tut", 13, 3, "Coffee"}, {"tutorials/catnip_tut.tut", 13, 2, "Flower_Pot"},
        {"tutorials/disco_ball_tut.tut", 13, 16, "DISCO_MAN"}, {"tutorials/jukebox_tut.tut", 13, 17, "JUKEBOX"}};
    const TexelBox face = ShowingPartOf(kHostFace);
    for (const Tip& tip : tips) {
        mode.reset();
        Game().ResetGameState();
        if (tip.upgrade != kNothingBought) {
            Game().SetUpgradeBought(tip.upgrade);
        }
        // The day opens with no tip of its own; the first tick puts its furniture in place.
        Record().ShowTutorials = false;
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(tip.dayIndex)], kTickMs);
        Record().ShowTutorials = true;
        TutorialPlayer& tutorial = day.GetTutorial();
        tutorial.Load(tip.file);
        bool asked = false;
        for (int tick = 0; tick < 500 && tutorial.IsRunning(); ++tick) {
            data->now += kTickMs;
            day.Animate();
            if (!tutorial.IsWaitingForClick()) {
                continue;
            }
            const std::shared_ptr<MouseObject> target = tutorial.GetArrowTarget();
            if (tutorial.IsArrowShown() && target != nullptr && target->GetName() == tip.target) {
                asked = true;
                const bool speaks = tutorial.GetDisplayMode() == 0;
                MouseObject& panel = speaks ? *tutorial.GetPanel() : *tutorial.GetDialogBack();
                const TRect host = speaks ? HostFaceBounds(tutorial.GetHost(), face) : TRect();
                // The coffee table's pot counts with its table.
                const auto targetShows = [&target](const TPoint& point) { return PictureDrawnAt(*target, point); };
                EXPECT_LE(CoveredPart(ScreenBounds(*target), targetShows, panel, host), kMostCovered)
                    << tip.file << ": " << tip.target;
                MouseObject& arrow = *tutorial.GetArrow();
                const auto arrowShows = [&arrow](const TPoint& point) { return DrawsAt(arrow, point); };
                EXPECT_EQ(CoveredPart(ScreenBounds(arrow), arrowShows, panel, host), 0.0f)
                    << tip.file << ": the arrow";
                const TPoint arrowTip = ArrowTip(arrow);
                EXPECT_TRUE(TipLandsOnWhatTheWordsName(day, target, arrowTip))
                    << tip.file << ": the arrow's tip at " << PointText(arrowTip);
            }
            tutorial.OnMouseDown(0, 0);
            tutorial.OnClick(0, 0);
            if (tutorial.GetDisplayMode() == 1) {
                const TPoint ok(int(tutorial.GetOkButton()->GetSpriteX()), int(tutorial.GetOkButton()->GetSpriteY()));
                tutorial.OnMouseDown(ok.x, ok.y);
                tutorial.OnClick(ok.x, ok.y);
            }
        }
        EXPECT_TRUE(asked) << tip.file << " never pointed at " << tip.target;
        EXPECT_FALSE(tutorial.IsRunning()) << tip.file;
    }
}

// The jukebox the host shows on the first day it stands in the shop is in view under his
// arrow: most of its picture shows past the belt's stations and speed sign, which are drawn
// after it, and the arrow's tip lies on its own pixels where a press reaches it. (The speed
// sign lay over all but the top of its arch, and the tip stood on the sign.)
TEST_F(TourPanelClearance, TheJukeboxTheHostShowsStandsInViewUnderHisArrow)
{
    constexpr int kJukeboxUpgrade = 17;
    constexpr float kLeastShown = 0.6f;
    constexpr int kStep = 2;
    for (const int dayIndex : {12, 28, 47}) {
        SCOPED_TRACE("day " + std::to_string(dayIndex + 1));
        Record().ShowTutorials = false;
        Game().SetUpgradeBought(kJukeboxUpgrade);
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(dayIndex)], kTickMs);
        // The first tick loads the level, which puts the jukebox in its place.
        data->now += kTickMs;
        day.Animate();
        const std::shared_ptr<PaperAnimation> jukebox = day.GetJukebox();
        ASSERT_NE(jukebox, nullptr);
        const std::vector<std::shared_ptr<GSActor>> furniture = day.GetFloorFurniture();
        const auto shownAt = [&](const TPoint& point) {
            if (!PictureDrawnAt(*jukebox, point)) {
                return false;
            }
            return std::none_of(furniture.begin(), furniture.end(), [&point](const std::shared_ptr<GSActor>& piece) {
                return piece->IsActive() && PictureDrawnAt(*piece, point);
            });
        };
        const TRect bounds = ScreenBounds(*jukebox);
        int drawn = 0;
        int shown = 0;
        for (int y = bounds.top; y < bounds.bottom; y += kStep) {
            for (int x = bounds.left; x < bounds.right; x += kStep) {
                drawn += PictureDrawnAt(*jukebox, TPoint(x, y)) ? 1 : 0;
                shown += shownAt(TPoint(x, y)) ? 1 : 0;
            }
        }
        ASSERT_GT(drawn, 0);
        EXPECT_GE(float(shown) / float(drawn), kLeastShown) << shown << " of " << drawn << " points show";
        TutorialPlayer& tutorial = day.GetTutorial();
        Record().ShowTutorials = true;
        tutorial.Load("tutorials/jukebox_tut.tut");
        bool aimed = false;
        for (int tick = 0; tick < 100 && tutorial.IsRunning() && !aimed; ++tick) {
            data->now += kTickMs;
            day.Animate();
            aimed = tutorial.IsArrowShown() && tutorial.GetArrowTarget() == jukebox;
        }
        ASSERT_TRUE(aimed) << "the host never points at the jukebox";
        const TPoint tip = ArrowTip(*tutorial.GetArrow());
        EXPECT_TRUE(shownAt(tip)) << "the arrow's tip at " << PointText(tip);
        std::shared_ptr<MouseObject> top;
        std::shared_ptr<MouseObject3D> top3D;
        day.GetObjects().PeekHover(tip, ShopTest::ScreenSpec(), top, top3D);
        EXPECT_TRUE(top == jukebox) << "a press at the tip " << PointText(tip) << " reaches "
                                    << (top != nullptr ? top->GetName().c_str() : "nothing");
        EXPECT_LE(CoveredByPanel(*jukebox, *tutorial.GetPanel()), kMostCovered);
    }
}

// A groomer worn out at a station leaves it for the line, and the host tells of it; once the
// player clicks on, his arrow shows her until she is clicked. Its tip touches her figure all
// the while, small as she sits in the line, and the arrow leaves her in view.
TEST_F(TourPanelClearance, TheWornOutGroomersArrowShowsHerInTheLine)
{
    constexpr int kDay = 6;
    constexpr int kWatchTicks = 600;
    constexpr int kReadTicks = 100;
    Record().ShowTutorials = true;
    Game().SetMetric(kExhaustedMetric, 0);
    Game().SetMetric(kMadPetsMetric, 1);
    GameMode1& day = StartLevel(ReadManifestLevels()[std::size_t(kDay)], kTickMs);
    TutorialPlayer& tutorial = day.GetTutorial();
    auto tick = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            data->now += kTickMs;
            day.Animate();
        }
    };
    tick(kWalkTicks);
    ASSERT_FALSE(tutorial.IsRunning()) << "the day's own tour";
    const std::shared_ptr<Employee> groomer = day.GetEmployees().GetEmployees().front();
    std::shared_ptr<Station> station;
    for (const std::shared_ptr<Station>& candidate : day.GetStations().GetStations()) {
        if (candidate->NeedsEmployee() && candidate->GetEmployee() == nullptr && station == nullptr) {
            station = candidate;
        }
    }
    ASSERT_NE(station, nullptr);
    station->SetEmployee(groomer);
    tick(kWalkTicks);
    groomer->SetHealth(0.0f);
    tick(1);
    ASSERT_TRUE(tutorial.IsRunning()) << "no tour for the worn-out groomer";
    // The player reads the host's first words and clicks on, away from the shop's objects.
    tick(kReadTicks);
    const TPoint away(780, 580);
    day.OnMouseMove(away);
    day.OnMouseDown(away);
    day.OnMouseUp(away);
    int looks = 0;
    std::set<std::string> misses;
    for (int i = 0; i < kWatchTicks && tutorial.IsRunning(); i += kTicksPerLook) {
        tick(kTicksPerLook);
        if (!tutorial.IsArrowShown() || tutorial.GetArrowTarget() != groomer) {
            continue;
        }
        ++looks;
        const std::string fault = ArrowOnGroomerFault(day, tutorial, groomer);
        if (!fault.empty() && misses.size() < 6) {
            misses.insert(fault);
        }
    }
    EXPECT_GT(looks, 20) << "the arrow never showed her long";
    EXPECT_TRUE(misses.empty()) << ::testing::PrintToString(misses);
}

// The host's arrow on a groomer in each of her poses, through all its frames: each groomer
// seated in the line and with her hand raised there; at each station of the belt (those on its
// far side show her mirrored), with her hand raised there, and sent there while the arrow
// shows her. Its tip touches her figure and the arrow lies over none of it.
TEST_F(TourPanelClearance, TheArrowOnAGroomerTouchesHerAndLeavesHerInView)
{
    // Four groomers, and stations on both sides of the belt.
    constexpr int kDay = 30;
    // The arrow's eight frames, an eighth of a second each.
    constexpr int kArrowTicks = 50;
    enum class Place { kLine, kStation, kSentToStation };
    struct Pose {
        const char* name;
        Place place;
        bool handRaised;
    };
    const Pose poses[]
        = {{"seated in the line", Place::kLine, false}, {"her hand raised in the line", Place::kLine, true},
            {"at a station", Place::kStation, false}, {"her hand raised at a station", Place::kStation, true},
            {"sent to a station under the arrow", Place::kSentToStation, false}};
    std::set<std::string> faults;
    bool mirrored = false;
    for (const Pose& pose : poses) {
        // Neither a worn-out groomer nor a pet out of hearts starts a tip of its own meanwhile.
        Game().SetMetric(kExhaustedMetric, 1);
        Game().SetMetric(kMadPetsMetric, 1);
        Record().ShowTutorials = false;
        GameMode1& day = ContinueWithLevel(ReadManifestLevels()[std::size_t(kDay)], kTickMs);
        Record().ShowTutorials = true;
        TutorialPlayer& tutorial = day.GetTutorial();
        std::vector<std::shared_ptr<Station>> stations;
        for (const std::shared_ptr<Station>& station : day.GetStations().GetStations()) {
            if (station->NeedsEmployee()
                && std::string(station->GetName().c_str()).rfind("station_empty", 0) != 0) {
                stations.push_back(station);
            }
        }
        const std::vector<std::shared_ptr<Employee>> groomers = day.GetEmployees().GetEmployees();
        ASSERT_EQ(groomers.size(), 4u);
        const std::size_t looks = pose.place == Place::kLine ? groomers.size() : stations.size();
        for (std::size_t index = 0; index < looks; ++index) {
            const std::shared_ptr<Employee>& groomer = groomers[index % groomers.size()];
            const std::shared_ptr<Station> station = pose.place == Place::kLine ? nullptr : stations[index];
            const std::string where = std::string(groomer->GetName().c_str()) + " " + pose.name
                + (station != nullptr ? std::string(" (") + station->GetName().c_str() + ")" : std::string());
            if (pose.place == Place::kStation) {
                station->SetEmployee(groomer);
                Tick(kWalkTicks, kTickMs);
                mirrored
                    = mirrored || (groomer->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal) != 0;
            }
            if (pose.handRaised) {
                groomer->HandleMessage("Set_Rise_Hand");
            }
            tutorial.SetSpecialTarget(groomer);
            tutorial.Load("tutorials/hearts_emp_tut.tut");
            auto watch = [&] {
                for (int tick = 0; tick < kArrowTicks; ++tick) {
                    Tick(1, kTickMs);
                    if (tutorial.GetArrowTarget() != groomer || !tutorial.IsArrowShown()) {
                        faults.insert(where + ": the arrow does not show her");
                        return;
                    }
                    const std::string fault = ArrowOnGroomerFault(day, tutorial, groomer);
                    if (!fault.empty()) {
                        faults.insert(where + ": " + fault);
                        return;
                    }
                }
            };
            watch();
            if (pose.place == Place::kSentToStation) {
                station->SetEmployee(groomer);
                watch();
            }
            tutorial.Stop();
            groomer->HandleMessage("Set_Lower_Hand");
            if (pose.place != Place::kLine) {
                station->SetEmployee(std::weak_ptr<Employee>());
            }
        }
    }
    EXPECT_TRUE(mirrored) << "no groomer stood mirrored at a station";
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

} // namespace TourPanelClearanceTest
