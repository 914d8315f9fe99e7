/*
 * Paints the view outside the shop for four seasons, each as a back picture and a front picture
 * that cars can pass between, and the sprite sheets of the cars and walking animals. The scenery
 * works in screen coordinates: ToScreen shifts the origin, and CarLineY gives the street's height
 * at each x, so road, houses, bushes and lamps all follow the same line. Cars and walkers are
 * drawn in frame coordinates instead, one translated frame after another on a single canvas.
 * LookOf supplies the seasonal colours and flags to both scenery pictures, and every picture
 * leaves through Write, the sheets by way of WriteSheet, which adds a description.
 */
#include "tools/widgets/TOutdoorPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/RoomGeometry.h"
#include "tools/widgets/TScatter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace VgArt {

namespace {

using namespace Room;

// Four frames of turning wheels; the game plays them at a tenth of a second each.
const TAnimationSheet kCarSheet{TOutdoorPainter::kCarWidth, TOutdoorPainter::kCarHeight, 4, 4, 100};
// Six steps of a walk; the game plays them at 63 ms each.
const TAnimationSheet kWalkerSheet{TOutdoorPainter::kWalkerWidth, TOutdoorPainter::kWalkerHeight, 6, 6, 63};

// Heights relative to the car's line (where its wheels touch the street).
constexpr double kRoadBack = -24;
// Offsets grow downwards, towards the viewer: the road runs from -24 to 6, the kerb from 6 to 9
// and the pavement from 9 to 52. Each band starts where the one before it ends, so moving one
// limit moves two bands.
constexpr double kRoadFront = 6;
constexpr double kKerb = 9;
constexpr double kPavementFront = 52;

// Moves the origin so that the outside picture is drawn in screen coordinates.
void ToScreen(cairo_t* cairo)
{
    // The picture is centred on (kOutsideX, kOutsideY), so its top left corner in screen
    // coordinates lands on the canvas's (0, 0). Call it once, straight after making the canvas; a
    // second call would shift everything again.
    cairo_translate(cairo, -(kOutsideX - kOutsideWidth / 2.0), -(kOutsideY - kOutsideHeight / 2.0));
}

constexpr double kSceneLeft = kOutsideX - kOutsideWidth / 2.0;
constexpr double kSceneRight = kOutsideX + kOutsideWidth / 2.0;
constexpr double kSceneBottom = kOutsideY + kOutsideHeight / 2.0;

// The band between two offsets from the car's line across the whole scene.
void StreetBand(cairo_t* cairo, double back, double front)
{
    // Only the two ends are sampled and joined by straight edges, while houses, dashes and lamps
    // ask CarLineY at their own x. They meet the band as long as CarLineY is a straight line. The
    // path is left for the caller to fill or outline.
    cairo_move_to(cairo, kSceneLeft, CarLineY(kSceneLeft) + back);
    cairo_line_to(cairo, kSceneRight, CarLineY(kSceneRight) + back);
    cairo_line_to(cairo, kSceneRight, CarLineY(kSceneRight) + front);
    cairo_line_to(cairo, kSceneLeft, CarLineY(kSceneLeft) + front);
    cairo_close_path(cairo);
}

// What a season changes in the view: the sky's wash, the hills, the greens, the bushes and
// their blossom (or berries), and what hangs in the air.
struct TSeasonLook {
    TRgb skyTop;
    TRgb skyBottom;
    TRgb hills;
    TRgb verge;
    TRgb grass;
    TRgb bushes;
    // Picked by the bush's number modulo 4, so all four entries must be filled even when a season
    // has one colour, as winter does.
    TRgb blossom[4];
    bool sun;
    bool fallingLeaves;
    bool snow;
};

// The looks are function statics, so the returned reference stays valid for the whole run and
// callers may keep it. They are filled by position: a field added or moved in TSeasonLook has to
// be added or moved in all four. A value that matches no case gets spring.
const TSeasonLook& LookOf(TOutdoorPainter::TSeason season)
{
    using TSeason = TOutdoorPainter::TSeason;
    static const TSeasonLook kSpring{Shade(kSky, 0.1), Shade(kCream, 0.3), Shade(kLavender, 0.2), Shade(kMint, 0.1),
        Shade(kMint, -0.05), Shade(kMint, -0.2), {kRose, kButter, kWhite, kLavender}, false, false, false};
    static const TSeasonLook kSummer{Shade(kCornflower, 0.35), Shade(kSky, 0.45), Shade(kMint, 0.05),
        Shade(kMint, -0.05), Shade(kMint, -0.15), Shade(kMint, -0.3), {kRose, kMarigold, kPeach, kCornflower}, true,
        false, false};
    static const TSeasonLook kAutumn{Shade(kPeach, 0.45), Shade(kButter, 0.55), Shade(kPeach, 0.1),
        Mix(kMint, kMarigold, 0.35), Shade(Mix(kMint, kButter, 0.55), -0.1), Shade(Mix(kPeach, kMarigold, 0.4), -0.1),
        {Shade(kRose, -0.2), kMarigold, Shade(kPeach, -0.2), kButter}, false, true, false};
    static const TSeasonLook kWinter{Shade(kLavender, 0.45), kWhite, Shade(kLavender, 0.55), Shade(kSky, 0.75),
        Shade(kSky, 0.8), Shade(kMint, -0.3), {kRose, kRose, kRose, kRose}, false, false, true};
    switch (season) {
    case TSeason::kSummer:
        return kSummer;
    case TSeason::kAutumn:
        return kAutumn;
    case TSeason::kWinter:
        return kWinter;
    case TSeason::kSpring:
        break;
    }
    return kSpring;
}

// The summer sun over the left of the sky, with a soft glow.
void Sun(cairo_t* cairo, double x, double y)
{
    // The discs overlap, so the glow is stronger near the sun: 0.3 opacity between radius 26 and
    // 34, and 1 - 0.7 * 0.7 = 0.51 inside 26. The opaque disc goes on last to cover the middle.
    for (const double glow : {34.0, 26.0}) {
        cairo_arc(cairo, x, y, glow, 0, 2 * kPi);
        SetColour(cairo, kButter, 0.3);
        cairo_fill(cairo);
    }
    cairo_arc(cairo, x, y, 16, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kButter, 0.1), 1.5);
}

// Leaves drifting down over the scene, or snowflakes.
void Drifting(cairo_t* cairo, bool snow, double top, double bottom)
{
    // The scatter starts from a constant, one for snow and another for leaves. Each piece takes
    // its x, its y and then its size or turn from the same sequence, so adding, dropping or
    // reordering a draw moves all the pieces after it.
    TScatter scatter(snow ? 71u : 29u);
    const TRgb leaves[] = {kMarigold, Shade(kRose, -0.2), Shade(kPeach, -0.25)};
    for (int i = 0; i < 34; ++i) {
        const double x = scatter.Next(kSceneLeft, kSceneRight), y = scatter.Next(top, bottom);
        if (snow) {
            cairo_arc(cairo, x, y, scatter.Next(2.0, 3.5), 0, 2 * kPi);
            FillAndOutline(cairo, kWhite, 0.8);
            continue;
        }
        cairo_save(cairo);
        cairo_translate(cairo, x, y);
        // Half a turn is enough, since an ellipse looks the same after turning by kPi.
        cairo_rotate(cairo, scatter.Next(0, kPi));
        Ellipse(cairo, 0, 0, 4.5, 2.5);
        // Cairo's path is not part of the saved state, so the turned leaf survives the restore and
        // is filled and outlined afterwards.
        cairo_restore(cairo);
        FillAndOutline(cairo, leaves[i % 3], 1.0);
    }
}

// A puffy cloud of three discs, its middle at (x, y).
void Cloud(cairo_t* cairo, double x, double y, double size)
{
    // All three discs go into one path and are filled together, so their overlaps do not become
    // more opaque than the 0.9 elsewhere. The new sub-path before each arc stops cairo from
    // joining it to the previous disc with a line. At size 14 the middle disc has radius 11.2 and
    // sits 2.8 above y.
    cairo_new_path(cairo);
    for (const auto& puff : {std::make_tuple(-0.8, 0.2, 0.6), std::make_tuple(0.0, -0.2, 0.8),
             std::make_tuple(0.8, 0.2, 0.55)}) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + std::get<0>(puff) * size, y + std::get<1>(puff) * size, std::get<2>(puff) * size, 0,
            2 * kPi);
    }
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
}

// A little pastel house whose front wall stands on (x, base).
void House(cairo_t* cairo, double x, double base, double width, double height, const TRgb& colour, bool snowy)
{
    // The wall comes first and the roof overlaps its top edge, reaching 5 past it on both sides
    // and rising by 0.45 of the width. A house 40 wide and 30 high therefore peaks 30 + 18 = 48
    // above its base.
    cairo_rectangle(cairo, x - width / 2, base - height, width, height);
    FillAndOutline(cairo, colour, kThinOutline);
    cairo_move_to(cairo, x - width / 2 - 5, base - height);
    cairo_line_to(cairo, x, base - height - width * 0.45);
    cairo_line_to(cairo, x + width / 2 + 5, base - height);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kRose, -0.1), kThinOutline);
    if (snowy) {
        // A blanket of snow along the roof's ridge.
        cairo_move_to(cairo, x - width / 2 - 5, base - height);
        // The upper edge repeats the roof's two slopes, so it must change together with them. The
        // lower edge returns 7 below the ridge and 3 below the eaves, which makes the snow
        // thickest at the top.
        cairo_line_to(cairo, x, base - height - width * 0.45);
        cairo_line_to(cairo, x + width / 2 + 5, base - height);
        cairo_line_to(cairo, x + width / 2 - 2, base - height + 3);
        cairo_line_to(cairo, x, base - height - width * 0.45 + 7);
        cairo_line_to(cairo, x - width / 2 + 2, base - height + 3);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kWhite, 1.5);
    }
    RoundedRectangle(cairo, x - width / 2 + 6, base - height + 8, 10, 10, 2);
    FillAndOutline(cairo, Shade(kButter, 0.3), 1.5);
    RoundedRectangle(cairo, x + width / 2 - 16, base - 16, 10, 16, 3);
    FillAndOutline(cairo, Shade(colour, -0.35), 1.5);
}

// A round bush with a few flowers, standing on (x, base).
void Bush(cairo_t* cairo, double x, double base, double size, const TRgb& leaves, const TRgb& flower, bool snowy)
{
    cairo_new_path(cairo);
    // Each pair is a disc's sideways offset and its height above the base, both in units of size.
    // The side discs dip 0.05 of the size below the base and the middle one reaches 1.4 above it,
    // so a bush of size 15 is 21 high.
    for (const auto& puff : {std::make_pair(-0.6, 0.55), std::make_pair(0.0, 0.8), std::make_pair(0.6, 0.55)}) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + puff.first * size, base - puff.second * size, 0.6 * size, 0, 2 * kPi);
    }
    FillAndOutline(cairo, leaves, kThinOutline);
    if (snowy) {
        Ellipse(cairo, x, base - 1.15 * size, 0.75 * size, 0.3 * size);
        FillAndOutline(cairo, kWhite, 1.2);
    }
    // The flowers come after the snow so that the cap does not hide them. Their radius stays 3
    // whatever the bush's size.
    for (const auto& bloom : {std::make_pair(-0.5, 0.7), std::make_pair(0.2, 1.1), std::make_pair(0.6, 0.5)}) {
        cairo_arc(cairo, x + bloom.first * size, base - bloom.second * size, 3, 0, 2 * kPi);
        SetColour(cairo, flower);
        cairo_fill(cairo);
    }
}

// A street lamp standing on (x, base).
void Lamp(cairo_t* cairo, double x, double base, bool snowy)
{
    RoundedRectangle(cairo, x - 2.5, base - 78, 5, 78, 2);
    FillAndOutline(cairo, Shade(kLavender, -0.35), 1.5);
    // The head spans 76 to 92 above the base, so it overlaps the top 2 pixels of the 78 high post
    // and leaves no gap; the snow then sits on its upper edge at 92.
    Ellipse(cairo, x, base - 84, 9, 8);
    FillAndOutline(cairo, Shade(kButter, 0.3), 1.5);
    if (snowy) {
        Ellipse(cairo, x, base - 92, 7, 3);
        FillAndOutline(cairo, kWhite, 1.2);
    }
}

// A wheel at (x, y) whose hub mark has turned by angle.
void Wheel(cairo_t* cairo, double x, double y, double radius, double angle)
{
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kLavender, -0.6), kThinOutline);
    cairo_arc(cairo, x, y, radius * 0.5, 0, 2 * kPi);
    SetColour(cairo, kCream);
    cairo_fill(cairo);
    // The hub mark is the one part that shows the wheel turning, as both discs are round. With y
    // pointing down a growing angle turns it clockwise, which suits a car driving to the right.
    cairo_move_to(cairo, x, y);
    cairo_line_to(cairo, x + radius * 0.5 * std::cos(angle), y + radius * 0.5 * std::sin(angle));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

// A side window of a car.
void CarWindow(cairo_t* cairo, double x, double y, double width, double height)
{
    RoundedRectangle(cairo, x, y, width, height, 4);
    FillAndOutline(cairo, Shade(kSky, 0.4), 1.5);
}

// The car's body facing right, its wheels' bottom on y = 54 (the frame's bottom edge).
void CarBody(cairo_t* cairo, TOutdoorPainter::TBody body, const TRgb& colour)
{
    using TBody = TOutdoorPainter::TBody;
    // Each body must reach across x = 26 and x = 78, where PaintCar puts the wheels for every
    // type. Wheels are painted afterwards and cover the lower edge. Within a case, later shapes
    // cover earlier ones, so the sedan's cabin, which ends at y = 34, disappears behind the lower
    // body starting at 24.
    switch (body) {
    case TBody::kSedan:
    case TBody::kTaxi:
        RoundedRectangle(cairo, 24, 10, 52, 24, 10);
        FillAndOutline(cairo, colour, kThinOutline);
        CarWindow(cairo, 30, 15, 18, 13);
        CarWindow(cairo, 52, 15, 18, 13);
        RoundedRectangle(cairo, 6, 24, 92, 22, 10);
        FillAndOutline(cairo, colour, kThinOutline);
        // The taxi is the sedan with a roof sign, whose lower edge at y = 11 overlaps the cabin's
        // top at 10.
        if (body == TBody::kTaxi) {
            RoundedRectangle(cairo, 42, 3, 18, 8, 3);
            FillAndOutline(cairo, kCream, 1.5);
        }
        break;
    case TBody::kVan:
        RoundedRectangle(cairo, 6, 6, 92, 40, 10);
        FillAndOutline(cairo, colour, kThinOutline);
        CarWindow(cairo, 74, 12, 18, 14);
        CarWindow(cairo, 14, 12, 52, 14);
        break;
    case TBody::kBubble:
        Ellipse(cairo, 52, 30, 40, 20);
        FillAndOutline(cairo, colour, kThinOutline);
        CarWindow(cairo, 44, 14, 30, 14);
        break;
    case TBody::kPickup:
        RoundedRectangle(cairo, 52, 8, 32, 26, 8);
        FillAndOutline(cairo, colour, kThinOutline);
        CarWindow(cairo, 60, 13, 18, 12);
        RoundedRectangle(cairo, 6, 26, 92, 20, 8);
        FillAndOutline(cairo, colour, kThinOutline);
        RoundedRectangle(cairo, 12, 18, 34, 10, 3);
        FillAndOutline(cairo, Shade(kPeach, -0.2), 1.5);
        break;
    case TBody::kBus:
        RoundedRectangle(cairo, 3, 4, 98, 42, 12);
        FillAndOutline(cairo, colour, kThinOutline);
        // The windows start at x = 10, 32, 54 and 76 and the last ends at 92, inside the body's
        // right edge at 101.
        for (int window = 0; window < 4; ++window)
            CarWindow(cairo, 10 + window * 22, 10, 16, 12);
        HeartPath(cairo, 52, 34, 14);
        SetColour(cairo, kRose);
        cairo_fill(cairo);
        break;
    }
    // The head lamp at the front.
    Ellipse(cairo, 96, 32, 3, 4);
    FillAndOutline(cairo, Shade(kButter, 0.3), 1.2);
}

// Four legs of a walking animal facing left, from the body's underside at y; phase turns
// once per walk cycle.
void WalkingLegs(cairo_t* cairo, double front, double back, double y, double length, double phase,
    const TRgb& colour)
{
    // The second number is the leg's delay in the cycle. The outer two legs move together and the
    // inner two half a cycle later: at phase kPi / 2 the outer feet are 6 pixels to the right and
    // the inner ones 6 to the left.
    const double legs[][2] = {{front - 4, 0}, {front + 4, kPi}, {back - 4, kPi}, {back + 4, 0}};
    for (const auto& leg : legs) {
        const double swing = 6 * std::sin(phase + leg[1]);
        // The knee takes 0.4 of the foot's swing, so the leg bends as it moves. The foot's height
        // does not change within the stride; any rise comes from the y passed in.
        Limb(cairo, leg[0], y, leg[0] + swing * 0.4, y + length * 0.55, leg[0] + swing, y + length, 5, colour);
    }
}

void Eye(cairo_t* cairo, double x, double y)
{
    cairo_arc(cairo, x, y, 2.2, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    cairo_arc(cairo, x - 0.7, y - 0.8, 0.7, 0, 2 * kPi);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
}

// A dog trotting left: body, wagging tail, floppy ear.
void Dog(cairo_t* cairo, double phase)
{
    const TRgb coat = Shade(kPeach, -0.15);
    // The absolute value lifts the body twice per cycle, once for each pair of legs, and the minus
    // sign makes it upwards. Every part adds the same bob, so one drawn without it would slide
    // against the rest.
    const double bob = std::abs(std::sin(phase)) * -1.5;
    WalkingLegs(cairo, 24, 48, 34 + bob, 16, phase, Shade(coat, -0.1));
    // The tail wags at twice the phase. Multipliers of the phase must stay whole numbers, or the
    // last frame would not lead back into the first.
    Limb(cairo, 56, 28 + bob, 62, 20 + bob, 64 + 3 * std::sin(2 * phase), 12 + bob, 4, coat);
    Ellipse(cairo, 36, 30 + bob, 22, 10);
    FillAndOutline(cairo, coat, kThinOutline);
    cairo_arc(cairo, 16, 20 + bob, 10, 0, 2 * kPi);
    FillAndOutline(cairo, coat, kThinOutline);
    Ellipse(cairo, 7, 24 + bob, 6, 4.5);
    FillAndOutline(cairo, Shade(coat, 0.3), 1.5);
    cairo_arc(cairo, 3, 22 + bob, 2, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    Ellipse(cairo, 21, 20 + bob, 4, 8);
    FillAndOutline(cairo, Shade(coat, -0.35), 1.5);
    Eye(cairo, 13, 17 + bob);
    // The collar.
    RoundedRectangle(cairo, 21, 24 + bob, 5, 10, 2);
    FillAndOutline(cairo, kRose, 1.2);
}

// A skunk waddling left under its big tail.
void Skunk(cairo_t* cairo, double phase)
{
    const TRgb fur = Shade(kLavender, -0.65);
    const double bob = std::abs(std::sin(phase)) * -1.0;
    WalkingLegs(cairo, 24, 44, 36 + bob, 12, phase, fur);
    const double sway = 2 * std::sin(phase);
    // The tail's outline starts and ends behind the body, which is painted later and hides the
    // join. The sway moves the upper points sideways, while the root only follows the bob.
    cairo_move_to(cairo, 50, 34 + bob);
    cairo_curve_to(cairo, 74 + sway, 30, 70 + sway, 0, 50 + sway, 6);
    cairo_curve_to(cairo, 60 + sway, 14, 56, 24, 44, 28 + bob);
    cairo_close_path(cairo);
    FillAndOutline(cairo, fur, kThinOutline);
    cairo_move_to(cairo, 52, 30 + bob);
    cairo_curve_to(cairo, 66 + sway, 24, 64 + sway, 8, 54 + sway, 9);
    SetColour(cairo, kWhite);
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    Ellipse(cairo, 34, 32 + bob, 18, 10);
    FillAndOutline(cairo, fur, kThinOutline);
    cairo_move_to(cairo, 18, 25 + bob);
    cairo_curve_to(cairo, 30, 20 + bob, 40, 21 + bob, 50, 28 + bob);
    SetColour(cairo, kWhite);
    cairo_set_line_width(cairo, 3.5);
    cairo_stroke(cairo);
    cairo_arc(cairo, 16, 28 + bob, 8, 0, 2 * kPi);
    FillAndOutline(cairo, fur, kThinOutline);
    cairo_arc(cairo, 8, 30 + bob, 2, 0, 2 * kPi);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    Eye(cairo, 14, 26 + bob);
}

// A rabbit hopping left: it rises and lands once per cycle.
void Rabbit(cairo_t* cairo, double phase)
{
    const TRgb fur = Shade(kCream, -0.08);
    // Only the positive half of the sine lifts the rabbit. Over the walker sheet's six frames that
    // means frames 1 and 2, at 8 * 0.866 = 6.9 pixels up; in the other four it sits on the ground.
    // The stretch uses the same half, so the legs reach out only in the air.
    const double hop = -8 * std::max(0.0, std::sin(phase));
    const double stretch = 4 * std::max(0.0, std::sin(phase));
    Limb(cairo, 44, 36 + hop, 52 + stretch, 42 + hop, 56 + stretch, 48 + hop, 6, Shade(fur, -0.08));
    Limb(cairo, 24, 38 + hop, 22 - stretch, 44 + hop, 20 - stretch, 48 + hop, 4, Shade(fur, -0.08));
    Ellipse(cairo, 38, 34 + hop, 16, 12);
    FillAndOutline(cairo, fur, kThinOutline);
    cairo_arc(cairo, 54, 32 + hop, 5, 0, 2 * kPi);
    FillAndOutline(cairo, kWhite, 1.5);
    // The ears are painted before the head so that it covers their roots.
    for (const double lean : {0.0, 6.0}) {
        Ellipse(cairo, 24 + lean, 10 + hop, 3.5, 11);
        FillAndOutline(cairo, fur, 1.5);
    }
    Ellipse(cairo, 25, 11 + hop, 1.5, 7);
    SetColour(cairo, kRose, 0.7);
    cairo_fill(cairo);
    cairo_arc(cairo, 22, 26 + hop, 9, 0, 2 * kPi);
    FillAndOutline(cairo, fur, kThinOutline);
    cairo_arc(cairo, 14, 28 + hop, 1.8, 0, 2 * kPi);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    Eye(cairo, 20, 24 + hop);
}

} // namespace

TOutdoorPainter::TOutdoorPainter(std::string folder) : m_folder(std::move(folder))
{}

// Tries every picture even after a failure, so the result runs from 0 to 17: eight season
// pictures, six cars and three walkers. A sheet and its description count as one.
int TOutdoorPainter::PaintAll()
{
    int failed = 0;
    // The order sets the file numbers, because the index plus one goes into the name: spring is
    // season1 and winter season4. The car list below is numbered in the same way.
    const TSeason seasons[] = {TSeason::kSpring, TSeason::kSummer, TSeason::kAutumn, TSeason::kWinter};
    for (int season = 0; season < 4; ++season) {
        const std::string name = "seasons/season" + std::to_string(season + 1);
        failed += PaintOutside(name + ".png", seasons[season]) ? 0 : 1;
        failed += PaintOutsideFront(name + "_front.png", seasons[season]) ? 0 : 1;
    }
    const std::pair<TBody, TRgb> cars[] = {{TBody::kSedan, kRose}, {TBody::kVan, kMint}, {TBody::kBubble, kButter},
        {TBody::kPickup, kSky}, {TBody::kTaxi, kMarigold}, {TBody::kBus, kLavender}};
    for (int car = 0; car < 6; ++car)
        failed += PaintCar("cars/car_" + std::to_string(car + 1), cars[car].first, cars[car].second) ? 0 : 1;
    failed += PaintWalker("cats/misc/dog_walk", TAnimal::kDog) ? 0 : 1;
    failed += PaintWalker("cats/misc/skunk_walk", TAnimal::kSkunk) ? 0 : 1;
    failed += PaintWalker("cats/misc/rabbit_walk", TAnimal::kRabbit) ? 0 : 1;
    return failed;
}

// Sky with clouds, hills, a row of houses, the street with its middle line, the kerb, the
// pavement and the grass in front of it, in the season's colours.
bool TOutdoorPainter::PaintOutside(const std::string& name, TSeason season)
{
    const TSeasonLook& look = LookOf(season);
    cairo_t* cairo = NewCanvas(kOutsideWidth, kOutsideHeight);
    ToScreen(cairo);
    cairo_rectangle(cairo, kSceneLeft, -60, kOutsideWidth, kSceneBottom + 60);
    VerticalWash(cairo, -40, 120, look.skyTop, look.skyBottom);
    // The wash leaves the sky's rectangle as the current path; without this the sun's first arc
    // would be joined to it and fill it too.
    cairo_new_path(cairo);
    if (look.sun)
        Sun(cairo, 150, 10);
    Cloud(cairo, 200, 30, 14);
    Cloud(cairo, 330, -10, 18);
    Cloud(cairo, 260, 60, 10);
    // Far hills, then a grass verge behind the street.
    cairo_move_to(cairo, kSceneLeft, CarLineY(kSceneLeft) - 70);
    for (double x = kSceneLeft; x <= kSceneRight; x += 10)
        cairo_line_to(cairo, x, CarLineY(x) - 64 - 14 * std::sin(x / 37));
    cairo_line_to(cairo, kSceneRight, kSceneBottom);
    cairo_line_to(cairo, kSceneLeft, kSceneBottom);
    cairo_close_path(cairo);
    SetColour(cairo, look.hills);
    cairo_fill(cairo);
    // The verge covers the hills' lower part from 68 to 24 above the car's line, giving the houses
    // ground to stand on.
    StreetBand(cairo, kRoadBack - 44, kRoadBack);
    SetColour(cairo, look.verge);
    cairo_fill(cairo);
    const TRgb houses[] = {kPeach, kSky, kButter, kLavender, kMint, kCream};
    for (int house = 0; house < 6; ++house) {
        const double x = kSceneLeft + 28 + house * 54;
        // The base lies 6 behind the road's back edge, on the verge. Widths alternate between 40
        // and 48 and heights repeat 30, 36, 42, so neighbours differ; the last house is 48 by 42.
        House(cairo, x, CarLineY(x) + kRoadBack - 6, 40 + (house % 2) * 8, 30 + (house % 3) * 6, houses[house],
            look.snow);
    }
    StreetBand(cairo, kRoadBack, kRoadFront);
    FillAndOutline(cairo, Shade(kLavender, -0.25), kThinOutline);
    for (double x = kSceneLeft; x < kSceneRight; x += 30) {
        // The middle of the road from -24 to 6 is -9. Both ends of a dash ask for their own
        // height, so it slopes with the street.
        cairo_move_to(cairo, x, CarLineY(x) - 9);
        cairo_line_to(cairo, x + 16, CarLineY(x + 16) - 9);
    }
    SetColour(cairo, kCream);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    StreetBand(cairo, kKerb, kPavementFront);
    FillAndOutline(cairo, Shade(kPeach, 0.45), kThinOutline);
    for (double x = kSceneLeft + 10; x < kSceneRight; x += 26) {
        cairo_move_to(cairo, x, CarLineY(x) + kKerb);
        cairo_line_to(cairo, x - 8, CarLineY(x) + kPavementFront);
    }
    SetColour(cairo, Shade(kPeach, -0.1));
    cairo_set_line_width(cairo, 1.2);
    cairo_stroke(cairo);
    // The kerb is painted after the road and the pavement so that it covers their outlines where
    // they meet.
    StreetBand(cairo, kRoadFront, kKerb);
    FillAndOutline(cairo, kCream, 1.5);
    // The front limit is an offset from the car's line like the back one, so kSceneBottom here
    // reaches past the canvas wherever that line's y is positive, and the surplus is clipped.
    StreetBand(cairo, kPavementFront, kSceneBottom);
    SetColour(cairo, look.grass);
    cairo_fill(cairo);
    if (look.fallingLeaves || look.snow)
        Drifting(cairo, look.snow, -40, CarLineY(kSceneRight) + kRoadBack - 30);
    return Write(cairo, name);
}

// Bushes and lamps on the kerb, in front of the passing cars and behind the walking pets.
bool TOutdoorPainter::PaintOutsideFront(const std::string& name, TSeason season)
{
    // Nothing paints a background here, so that the cars behind stay visible between the bushes
    // and lamps.
    const TSeasonLook& look = LookOf(season);
    cairo_t* cairo = NewCanvas(kOutsideWidth, kOutsideHeight);
    ToScreen(cairo);
    int bush = 0;
    // Bushes stand at 16, 94, 172 and so on from the left edge and lamps at 58, 214 and so on, so
    // a lamp falls between two bushes. Changing one step without the other can put them on top of
    // each other.
    for (double x = kSceneLeft + 16; x < kSceneRight; x += 78, ++bush)
        Bush(cairo, x, CarLineY(x) + kKerb + 6, 12 + (bush % 2) * 3, look.bushes, look.blossom[bush % 4], look.snow);
    for (double x = kSceneLeft + 58; x < kSceneRight; x += 156)
        Lamp(cairo, x, CarLineY(x) + kKerb + 8, look.snow);
    return Write(cairo, name);
}

bool TOutdoorPainter::PaintCar(const std::string& name, TBody body, const TRgb& colour)
{
    const TAnimationSheet& sheet = kCarSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        // The outer save holds the frame's position and the inner one the rocking, so the body
        // moves up a pixel in odd frames while the wheels stay on the street. No clip is set: a
        // shape that leaves its frame would show in the next one.
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        cairo_save(cairo);
        // The body rocks a pixel on its springs.
        cairo_translate(cairo, 0, frame % 2 == 0 ? 0 : -1);
        CarBody(cairo, body, colour);
        cairo_restore(cairo);
        for (const double x : {26.0, 78.0})
            Wheel(cairo, x, kCarHeight - 11, 10, frame * kPi / 2);
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TOutdoorPainter::PaintWalker(const char* name, TAnimal animal)
{
    const TAnimationSheet& sheet = kWalkerSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        // Six frames give steps of 60 degrees, and a seventh would equal the first. The product
        // starts with kPi, which keeps the division in floating point; dividing the two integers
        // first would give 0 in every frame.
        const double phase = 2 * kPi * frame / sheet.frames;
        switch (animal) {
        case TAnimal::kDog:
            Dog(cairo, phase);
            break;
        case TAnimal::kSkunk:
            Skunk(cairo, phase);
            break;
        case TAnimal::kRabbit:
            Rabbit(cairo, phase);
            break;
        }
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TOutdoorPainter::WriteSheet(cairo_t* cairo, const std::string& name, const TAnimationSheet& sheet)
{
    // The description is written only once the picture is, so a failed picture gets no new XML.
    // Write adds the folder itself, while WriteAnimationDescription is given both full paths.
    return Write(cairo, name + ".png")
        && WriteAnimationDescription(m_folder + "/" + name + ".xml", m_folder + "/" + name + ".png", sheet);
}

bool TOutdoorPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
