// A person reads a station's name at a glance on the busiest days: every letter of it shows,
// no picture drawn after it and no job clock of a station at work lies over it, and the letters
// stand out from what is drawn behind them; while the letters blink off, their dark plate goes
// with them. The shop's pictures are drawn as the day draws them, a small piece of the screen at
// a time, and the pixels are read back.
#include "GameLevelsFixture.h"
#include "ScreenSpec.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/Hud.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/LabelPlate.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ShopTest;
using namespace Velt;

namespace StationLabelsTest {

constexpr int kTickMs = 20;
// Upgrades 0 to 20 are unlocked (or given) by day 29; the rest come later.
constexpr int kUpgradesUnlockedByDay29 = 21;
// The side of the square piece of the screen drawn at a time (the largest the test device
// draws into).
constexpr int kTile = 64;
// Beyond the box of the label's lines, the letters of a turned label may reach this far.
constexpr int kTurnReach = 16;
// A letter's pixel: the letters alone cover it wholly.
constexpr uint32_t kWhollyCovered = 0xFF;
// How far a letter's pixel in the whole picture may stray from the letters' own colour.
constexpr int kSameColour = 24;
// A pixel at least this opaque is seen as a picture's own.
constexpr int kHalfOpaque = 128;
// A pixel of a name's plate or a job clock at least this opaque is seen over what lies behind.
constexpr int kSeen = 32;
// The contrast ratio of letters that read at a glance at this size.
constexpr double kReadableContrast = 3.0;

struct Rgba {
    int r, g, b, a;
};

Rgba Unpack(uint32_t pixel)
{
    return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF), int(pixel >> 24)};
}

double Luminance(const Rgba& pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

double Contrast(const Rgba& a, const Rgba& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool SameColour(const Rgba& a, const Rgba& b)
{
    return std::abs(a.r - b.r) <= kSameColour && std::abs(a.g - b.g) <= kSameColour
        && std::abs(a.b - b.b) <= kSameColour;
}

std::string BoxText(const TRect& box)
{
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ") to (" + std::to_string(box.right)
        + ", " + std::to_string(box.bottom) + ")";
}

// A picture of a box of the screen, drawn a tile at a time: draw gets the spec that puts the
// screen's point (x, y) of the box on the tile.
class ScreenPiece {
public:
    ScreenPiece(const TRect& box, const std::function<void(const TDrawSpec&)>& draw)
        : m_box(box), m_pixels(std::size_t(box.right - box.left) * std::size_t(box.bottom - box.top), 0)
    {
        const std::shared_ptr<TTexture> tile = TTexture::CreateBlank(kTile, kTile, true, 1);
        for (int top = box.top; top < box.bottom; top += kTile) {
            for (int left = box.left; left < box.right; left += kTile) {
                DrawTile(*tile, tile, left, top, draw);
            }
        }
    }

    Rgba At(int x, int y) const
    {
        return Unpack(m_pixels[std::size_t(y - m_box.top) * std::size_t(m_box.right - m_box.left)
            + std::size_t(x - m_box.left)]);
    }

private:
    void DrawTile(TTexture& tile, const std::shared_ptr<TTexture>& target, int left, int top,
        const std::function<void(const TDrawSpec&)>& draw)
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        ASSERT_TRUE(renderer.BeginRenderTarget(target));
        renderer.FillRect(TRect(0, 0, kTile, kTile), TColor(0, 0, 0, 0), nullptr);
        const bool in2d = renderer.Begin2d();
        draw(TDrawSpec(TVec2(float(-left), float(-top)), 1.0f, 1.0f, 0));
        if (in2d) {
            renderer.End2d();
        }
        renderer.EndRenderTarget();
        uint32_t* pixels = nullptr;
        uint32_t pitch = 0;
        ASSERT_TRUE(tile.Lock(pixels, pitch, TTexture::kLockReadOnly));
        for (int y = top; y < std::min(top + kTile, m_box.bottom); ++y) {
            for (int x = left; x < std::min(left + kTile, m_box.right); ++x) {
                m_pixels[std::size_t(y - m_box.top) * std::size_t(m_box.right - m_box.left)
                    + std::size_t(x - m_box.left)] = pixels[std::size_t(y - top) * pitch + std::size_t(x - left)];
            }
        }
        tile.Unlock();
    }

    TRect m_box;
    std::vector<uint32_t> m_pixels;
};

// What a person sees of one station's name.
struct NameInView {
    // The pixels the letters cover wholly.
    int letters = 0;
    // Of those, the ones where a picture drawn later shows instead.
    int covered = 0;
    // Of those, the ones whose ground (the day's pictures without the letters) is not opaque
    // or lets the letters stand out less than readable text.
    int weak = 0;
    double leastContrast = 21.0;
    // The pixels where the day drawn with the letters blinked off differs from the day drawn
    // without a name at all: what is left of the name (its plate).
    int leftWithoutLetters = 0;
};

// The spec a station's own pictures (its label) are drawn with, on the screen piece that spec
// puts in place.
TDrawSpec OwnPictureSpec(Station& station, const TDrawSpec& spec)
{
    station.ApplyTransform();
    return station.GetSprite()->GetSpec().Concat(spec);
}

// The box of the screen a station's name may reach, turned or not.
TRect NameBox(Station& station)
{
    const TDrawSpec at = OwnPictureSpec(station, ScreenSpec());
    const TRect lines = station.GetLabel()->GetDrawnBounds();
    const int x = int(at.transform.m[2].x);
    const int y = int(at.transform.m[2].y);
    return TRect(x + lines.left - kTurnReach, y + lines.top - kTurnReach, x + lines.right + kTurnReach,
        y + lines.bottom + kTurnReach);
}

class StationLabels : public GameLevelsFixture {
protected:
    // The day (counted from 1) with the shop's upgrades bought from the first up to (not
    // including) the given one.
    void OpenDay(int day, int upgradesBought)
    {
        Record().ShowTutorials = false;
        for (int upgrade = 0; upgrade < upgradesBought; ++upgrade) {
            Game().SetUpgradeBought(upgrade);
        }
        ContinueWithLevel(ReadManifestLevels()[std::size_t(day - 1)], kTickMs);
        Tick(2, kTickMs);
    }

    // The groomers at the manned stations that show a name, as many as there are groomers; then
    // every station at work, its job clock showing.
    void StaffStations()
    {
        const std::vector<std::shared_ptr<Employee>>& groomers = mode->GetEmployees().GetEmployees();
        std::size_t next = 0;
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (next < groomers.size() && station->NeedsEmployee() && station->GetJob() != Station::kNoJob) {
                station->SetEmployee(groomers[next++]);
            }
        }
        Tick(2, kTickMs);
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->GetJob() != Station::kNoJob && station->IsReadyToWork()) {
                station->ShowTimerProgress(0.5f);
            }
        }
    }

    // The day's 2D pictures in their drawing order: the stations, groomers and furniture with
    // everything each draws of its own (a belt's speed sign among them); then the job clocks
    // showing, as the pets at work draw them. A clock is drawn last so that any clock over a
    // name counts, whichever of the two the day draws later: either one hides the other.
    void DrawDay(const TDrawSpec& spec)
    {
        for (const Draw3DEntry& entry : mode->GetDraw3D().GetEntries()) {
            if (const std::shared_ptr<GSActor> actor = entry.object2d.lock()) {
                actor->Draw(spec);
            }
        }
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->GetTimerSprite()->IsVisible()) {
                station->GetTimerSprite()->Draw(OwnPictureSpec(*station, spec), -1);
            }
        }
    }

    NameInView LookAtName(Station& station)
    {
        TextPackage& label = *station.GetLabel();
        const TRect box = NameBox(station);

        const ScreenPiece letters(
            box, [&](const TDrawSpec& spec) { DrawTextWithTransform(OwnPictureSpec(station, spec), &label); });
        const ScreenPiece day(box, [&](const TDrawSpec& spec) { DrawDay(spec); });
        label.SetVisible(false);
        const ScreenPiece blinkedOff(box, [&](const TDrawSpec& spec) { DrawDay(spec); });
        const TString text = label.GetText();
        label.SetText(TString());
        const ScreenPiece nameless(box, [&](const TDrawSpec& spec) { DrawDay(spec); });
        label.SetText(text);
        label.SetVisible(true);
        // What lies behind the lit letters: the day without them, their plate on it.
        LabelPlate plate;
        const ScreenPiece ground(box, [&](const TDrawSpec& spec) {
            label.SetVisible(false);
            DrawDay(spec);
            label.SetVisible(true);
            plate.Draw(OwnPictureSpec(station, spec), label);
        });

        NameInView view;
        for (int py = box.top; py < box.bottom; ++py) {
            for (int px = box.left; px < box.right; ++px) {
                const Rgba off = blinkedOff.At(px, py);
                const Rgba none = nameless.At(px, py);
                view.leftWithoutLetters += SameColour(off, none) && std::abs(off.a - none.a) <= kSameColour ? 0 : 1;
                const Rgba letter = letters.At(px, py);
                if (uint32_t(letter.a) < kWhollyCovered) {
                    continue;
                }
                ++view.letters;
                view.covered += SameColour(day.At(px, py), letter) ? 0 : 1;
                const Rgba behind = ground.At(px, py);
                const double contrast = behind.a == 0xFF ? Contrast(letter, behind) : 1.0;
                view.leastContrast = std::min(view.leastContrast, contrast);
                view.weak += contrast < kReadableContrast ? 1 : 0;
            }
        }
        return view;
    }

    // The pixels of a station's name, its letters or its plate, that lie off the station's own
    // opaque picture: there the name would hide what stands behind the station, and read as
    // another's.
    int NamePixelsOffOwnPicture(Station& station)
    {
        TextPackage& label = *station.GetLabel();
        const TRect box = NameBox(station);
        LabelPlate plate;
        const ScreenPiece name(box, [&](const TDrawSpec& spec) {
            plate.Draw(OwnPictureSpec(station, spec), label);
            DrawTextWithTransform(OwnPictureSpec(station, spec), &label);
        });
        const ScreenPiece own(box, [&](const TDrawSpec& spec) {
            station.ApplyTransform();
            station.GetSprite()->Draw(spec, -1);
        });
        int off = 0;
        for (int py = box.top; py < box.bottom; ++py) {
            for (int px = box.left; px < box.right; ++px) {
                off += name.At(px, py).a >= kHalfOpaque && own.At(px, py).a < kHalfOpaque ? 1 : 0;
            }
        }
        return off;
    }

    // Whether the shop draws the level board's picture or the jukebox's at the point: a robot's
    // name there would hide the board's frame or readouts, or the jukebox the host points at.
    bool BoardOrJukeboxAt(const TPoint& point)
    {
        const std::shared_ptr<PaperAnimation>& jukebox = mode->GetJukebox();
        return ShownAt(mode->GetHud(), point) || (jukebox != nullptr && ShownAt(*jukebox, point));
    }

    // Whether the object's own picture is seen at the point: its soft shadow does not count.
    static bool ShownAt(MouseObject& object, const TPoint& point)
    {
        object.ApplyTransform();
        return object.GetSprite()->HitTest(point, ScreenSpec(), kHalfOpaque, -1);
    }

    // The pixels the drawing shows within the box that lie off the screen or over the board or
    // the jukebox.
    struct PixelsAstray {
        int seen = 0;
        int offScreen = 0;
        int overBoardOrJukebox = 0;
    };

    PixelsAstray LookAstray(const TRect& box, const std::function<void(const TDrawSpec&)>& draw)
    {
        const ScreenPiece piece(box, draw);
        PixelsAstray astray;
        for (int py = box.top; py < box.bottom; ++py) {
            for (int px = box.left; px < box.right; ++px) {
                if (piece.At(px, py).a < kSeen) {
                    continue;
                }
                ++astray.seen;
                if (px < 0 || py < 0 || px >= ::kScreenWidth || py >= ::kScreenHeight) {
                    ++astray.offScreen;
                } else if (BoardOrJukeboxAt(TPoint(px, py))) {
                    ++astray.overBoardOrJukebox;
                }
            }
        }
        return astray;
    }

    // Each robot at work: its name whole on the screen, clear of the board and the jukebox; its
    // job clock whole on the screen. Gives the count of robots.
    std::size_t ExpectEveryRobotsNameAndClockInView(const std::string& when)
    {
        std::size_t robots = 0;
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->NeedsEmployee() || station->GetName().Find("_rob") < 0) {
                continue;
            }
            ++robots;
            Station& robot = *station;
            robot.ShowTimerProgress(0.5f);
            const std::string name = when + ", " + robot.GetName().c_str();
            const TRect nameBox = NameBox(robot);
            const PixelsAstray label = LookAstray(nameBox, [&](const TDrawSpec& spec) {
                LabelPlate plate;
                plate.Draw(OwnPictureSpec(robot, spec), *robot.GetLabel());
                DrawTextWithTransform(OwnPictureSpec(robot, spec), robot.GetLabel().get());
            });
            EXPECT_GT(label.seen, 0) << name;
            EXPECT_EQ(label.offScreen, 0) << name << ": name pixels off the screen, in " << BoxText(nameBox);
            EXPECT_EQ(label.overBoardOrJukebox, 0)
                << name << ": name pixels over the board or the jukebox, in " << BoxText(nameBox);

            TRect clockBox;
            robot.GetTimerSprite()->GetBounds(clockBox, OwnPictureSpec(robot, ScreenSpec()), -1);
            const PixelsAstray clock = LookAstray(clockBox,
                [&](const TDrawSpec& spec) { robot.GetTimerSprite()->Draw(OwnPictureSpec(robot, spec), -1); });
            EXPECT_GT(clock.seen, 0) << name;
            EXPECT_EQ(clock.offScreen, 0) << name << ": clock pixels off the screen, in " << BoxText(clockBox);
        }
        return robots;
    }

    void ExpectEveryNameReadable(const std::string& when)
    {
        int named = 0;
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (station->GetJob() == Station::kNoJob || station->GetLabel()->GetText().IsEmpty()) {
                continue;
            }
            ++named;
            const NameInView view = LookAtName(*station);
            const std::string name = when + ", " + station->GetName().c_str() + " ("
                + station->GetLabel()->GetText().c_str() + ")";
            EXPECT_GT(view.letters, 0) << name;
            EXPECT_EQ(view.covered, 0) << name << ": of " << view.letters << " letter pixels";
            EXPECT_EQ(view.weak, 0) << name << ": of " << view.letters << " letter pixels, least contrast "
                                    << view.leastContrast;
            EXPECT_EQ(view.leftWithoutLetters, 0) << name << ": shown while its letters are off";
        }
        EXPECT_GE(named, 4) << when;
    }
};

} // namespace StationLabelsTest

using StationLabelsTest::StationLabels;

TEST_F(StationLabels, EveryStationsNameShowsWholeAndStandsOutOnTheBusiestDays)
{
    // The busiest days with every upgrade bought, and day 29 as players meet it: with the
    // upgrades unlocked by then (the brushing robot not yet among them, so the clipping robot
    // stands a place further along the belt). Unstaffed, a manned station's name is unlit; with
    // a groomer at it, lit, as a robot's is, and every station at work shows its clock.
    const struct {
        int day;
        int upgradesBought;
    } days[] = {{29, StationLabelsTest::kUpgradesUnlockedByDay29}, {29, ProgressRecord::kUpgradeCount},
        {48, ProgressRecord::kUpgradeCount}};
    for (const auto& day : days) {
        for (bool staffed : {false, true}) {
            OpenDay(day.day, day.upgradesBought);
            if (staffed) {
                StaffStations();
            }
            ExpectEveryNameReadable("day " + std::to_string(day.day) + ", "
                + std::to_string(day.upgradesBought) + " upgrades"
                + (staffed ? ", staffed and at work" : ", unstaffed"));
        }
    }
}

TEST_F(StationLabels, EachGroomersStationCarriesItsNameOnItsOwnPicture)
{
    // A person tells which tub does what by the name lettered on it, and a name on the
    // station's own picture hides nothing the station does not hide itself: no rider of the
    // belt, no groomer. The first day, and the busiest days as players meet them.
    const struct {
        int day;
        int upgradesBought;
    } days[] = {{1, 0}, {14, 0}, {29, StationLabelsTest::kUpgradesUnlockedByDay29}, {48, ProgressRecord::kUpgradeCount}};
    for (const auto& day : days) {
        OpenDay(day.day, day.upgradesBought);
        int named = 0;
        for (const std::shared_ptr<Station>& station : mode->GetStations().GetStations()) {
            if (!station->NeedsEmployee() || station->GetLabel()->GetText().IsEmpty()) {
                continue;
            }
            ++named;
            EXPECT_EQ(NamePixelsOffOwnPicture(*station), 0)
                << "day " << day.day << ", " << station->GetName().c_str() << " ("
                << station->GetLabel()->GetText().c_str() << ")";
        }
        EXPECT_GE(named, 1) << "day " << day.day;
    }
}

TEST_F(StationLabels, EveryRobotsNameShowsClearOfTheBoardAndTheJukeboxAndItsClockOnTheScreen)
{
    // The robots hang on the wall under the level board, beside the jukebox. A returning player
    // with every upgrade bought by then (day 27: the washer, dryer and clipper, the jukebox) and
    // on the last day with all of them: each robot at work shows its name whole on the screen,
    // over neither the board (its frame or its readouts) nor the jukebox, and its job clock
    // whole on the screen. (The clipper's and the finisher's names lay over the jukebox, the
    // dryer's and the washer's over the board's lower frame.)
    const struct {
        int day;
        int upgradesBought;
        std::size_t robots;
    } days[] = {{27, StationLabelsTest::kUpgradesUnlockedByDay29, 3}, {48, ProgressRecord::kUpgradeCount, 4}};
    for (const auto& day : days) {
        OpenDay(day.day, day.upgradesBought);
        ASSERT_NE(mode->GetJukebox(), nullptr);
        EXPECT_EQ(ExpectEveryRobotsNameAndClockInView("day " + std::to_string(day.day)), day.robots)
            << "day " << day.day;
    }
}
