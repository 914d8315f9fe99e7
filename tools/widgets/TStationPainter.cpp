#include "tools/widgets/TStationPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace VgArt {

namespace {

using TRobot = TStationPainter::TRobot;

// The robot stations: four frames of one working cycle.
const TAnimationSheet kRobotSheet{128, 128, 4, 4, 150};
// The level loader stands a robot higher over its belt point than a groomer's station, the
// washer also further left; its picture drops back by as much, so that the frame's middle is
// the belt point whichever robot stands there. The shadow and the places of the pet and the
// label in the robots' definitions are given from the station's own point, the belt point
// moved by the robot's offset.
struct TRobotShift {
    int right;
    int down;
};
// In the order of TRobot.
const TRobotShift kRobotShifts[] = {{10, 47}, {0, 38}, {0, 19}, {0, 43}};
// The clouds over a working station's pet.
const TAnimationSheet kWorkCloudSheet{96, 80, 6, 6, 100};
// A groomer's station works on the pet where it stands. A robot hides its pet while it works:
// its cloud, a smaller one, hangs round the tool under the hood, clear of the hood, its lamps
// and its name, and of most of the wall beside it where pets cling.
constexpr TStationPainter::TCloudPlace kStationCloud{0, 0, 1.0};
constexpr TStationPainter::TCloudPlace kRobotCloud{4, 42, 0.6};
// The plate under a station's name: nearly black, so that the LED letters read on it lit in
// yellow and unlit in brown, with a soft lavender rim that sets it off from dark furniture.
constexpr int kLabelPlateWidth = 64;
constexpr int kLabelPlateHeight = 24;
constexpr TRgb kPlateInk{0.07, 0.055, 0.09};
constexpr TRgb kPlateRim = Mix(kOutline, kLavender, 0.45);
const TAnimationSheet kBubbleCloudSheet{96, 96, 6, 6, 100};
// The job timer: nine frames, from empty to full.
const TAnimationSheet kTimerSheet{48, 48, 9, 9, 100};

const TRgb kWood = Shade(kPeach, -0.05);
// The counters, drawn about their middle row kCounterHeight / 2. The top the pets sit on runs
// from topY to 4 px below frontY, where the front starts; the kick plate and the front end at
// the same rows on both. Both tops are deep and wide: each counter's four pet places (station
// data) stand two at the back and two at the front of it, far enough apart (34 px on the
// drop-off counter, 28 on the pick-up one) that their heart rows stand one above the other,
// and a sitting pet, drawn about 24 px above its paws, keeps its paws on the top, the end
// places' pets too. The drop-off counter's front keeps the width of the pick-up counter's
// neighbour, clear of the dance floor's places. The pick-up counter's top starts below a pet
// riding the front of the roundabout behind it, and its left end stops just short of a pet
// in the burrito station in the corner before it; that end's back corner is cut away on a
// slant, clear of the station's job clock, which hangs above the station beside the top.
struct TCounterShape {
    int width;
    int topY;
    int frontY;
    // How far the front stands in from the top's ends.
    int frontInset;
    // How far the top's back edge stands in from its left end: the corner between them is cut
    // away at 45 degrees down to the worktop's front edge.
    int backLeftCut;
};
constexpr int kCounterHeight = 128;
constexpr int kCounterBottomY = 120;
constexpr int kKickPlateY = 108;
// The worktop's darker front edge runs this far above the front.
constexpr int kFrontEdgeDepth = 6;
constexpr TCounterShape kPickUpCounter{256, 40, 78, 16, 32};
constexpr TCounterShape kDropOffCounter{236, 6, 72, 16, 0};
static_assert(kPickUpCounter.topY + kPickUpCounter.backLeftCut == kPickUpCounter.frontY - kFrontEdgeDepth,
    "the pick-up counter's cut corner ends on the worktop's front edge");
// The pick-up counter's bow fits its front's middle panel at this scale.
constexpr double kBowScale = 0.55;

struct TCorner {
    double x;
    double y;
};

// A closed path through the corners, each corner rounded off by about the radius.
void RoundedPolygon(cairo_t* cairo, const std::vector<TCorner>& corners, double radius)
{
    // A cubic curve this far along each edge towards the corner follows a quarter circle.
    constexpr double kCircleHandle = 0.5523;
    const std::size_t count = corners.size();
    cairo_new_sub_path(cairo);
    for (std::size_t i = 0; i < count; ++i) {
        const TCorner& before = corners[(i + count - 1) % count];
        const TCorner& corner = corners[i];
        const TCorner& after = corners[(i + 1) % count];
        const auto towards = [&corner, radius](const TCorner& other) {
            const double length = std::hypot(other.x - corner.x, other.y - corner.y);
            const double share = length > 0.0 ? std::min(radius, length / 2.0) / length : 0.0;
            return TCorner{corner.x + (other.x - corner.x) * share, corner.y + (other.y - corner.y) * share};
        };
        const TCorner in = towards(before);
        const TCorner out = towards(after);
        cairo_line_to(cairo, in.x, in.y);
        cairo_curve_to(cairo, in.x + (corner.x - in.x) * kCircleHandle, in.y + (corner.y - in.y) * kCircleHandle,
            out.x + (corner.x - out.x) * kCircleHandle, out.y + (corner.y - out.y) * kCircleHandle, out.x, out.y);
    }
    cairo_close_path(cairo);
}

// The worktop's outline from its back edge at topY to 4 px below frontY, between the
// picture's ends but for the cut-away back corner on the left.
void CounterTop(cairo_t* cairo, const TCounterShape& shape, double radius)
{
    const double left = 2;
    const double right = shape.width - 2;
    const double top = shape.topY;
    const double bottom = shape.frontY + 4;
    if (shape.backLeftCut == 0) {
        RoundedRectangle(cairo, left, top, right - left, bottom - top, radius);
        return;
    }
    const double cut = shape.backLeftCut;
    RoundedPolygon(cairo, {{left, bottom}, {left, top + cut}, {left + cut, top}, {right, top}, {right, bottom}}, radius);
}

// A cabinet on two stubby feet with a rounded worktop over it; the worktop's top edge at
// topY, the feet standing on bottomY. A shaded plinth set back between the feet closes the
// cabinet's shape down to the floor, so that the station is hit wherever a person sees it:
// a press between its feet or under its front reaches the station, not whoever stands behind.
void Cabinet(cairo_t* cairo, double left, double right, double topY, double bottomY, const TRgb& body,
    const TRgb& worktop)
{
    RoundedRectangle(cairo, left + 10, bottomY - 20, right - left - 20, 20, 6);
    VerticalWash(cairo, bottomY - 20, bottomY, Shade(body, -0.55), Shade(body, -0.4));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    for (double foot : {left + 14, right - 14}) {
        RoundedRectangle(cairo, foot - 6, bottomY - 14, 12, 14, 4);
        FillAndOutline(cairo, Shade(body, -0.35), kThinOutline);
    }
    RoundedRectangle(cairo, left + 6, topY + 10, right - left - 12, bottomY - topY - 20, 10);
    VerticalWash(cairo, topY + 10, bottomY - 10, Shade(body, 0.2), Shade(body, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, left, topY, right - left, 16, 8);
    FillAndOutline(cairo, worktop);
    RoundedRectangle(cairo, left + 8, topY + 3, right - left - 16, 4, 2);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
}

// Two doors with round knobs on the cabinet's front.
void CabinetDoors(cairo_t* cairo, double left, double right, double top, double bottom, const TRgb& body)
{
    const double middle = (left + right) / 2;
    for (int door = 0; door < 2; ++door) {
        const double x = door == 0 ? left : middle + 3;
        RoundedRectangle(cairo, x, top, middle - left - 3, bottom - top, 6);
        FillAndOutline(cairo, Shade(body, 0.35), kThinOutline);
        cairo_arc(cairo, door == 0 ? middle - 9 : middle + 9, (top + bottom) / 2, 3, 0, 2 * kPi);
        FillAndOutline(cairo, kMarigold, 1.5);
    }
}

// A towel hanging over an edge at y, striped across.
void HangingTowel(cairo_t* cairo, double x, double y, double width, double length, const TRgb& colour)
{
    RoundedRectangle(cairo, x, y, width, length, 4);
    FillAndOutline(cairo, colour, kThinOutline);
    for (double stripe : {length - 10, length - 6}) {
        cairo_move_to(cairo, x + 2, y + stripe);
        cairo_line_to(cairo, x + width - 2, y + stripe);
    }
    SetColour(cairo, kWhite, 0.8);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// Rising soap bubbles, each with a tinted rim so that they show on a pale floor.
void TintedBubble(cairo_t* cairo, double x, double y, double radius, double alpha)
{
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    SetColour(cairo, Shade(kCornflower, -0.2), 0.9 * alpha);
    cairo_set_line_width(cairo, std::max(2.0, radius * 0.25));
    cairo_stroke(cairo);
    SoapBubble(cairo, x, y, radius, alpha);
}

// A robot is a hood mounted on the wall over its belt point, its tool hanging under the hood's
// left end above the pet, which waits on the floor strip behind the belt right below it (the
// frame's middle is the belt point; the pet's feet stand 54 px below it). Between the hood and
// the pet the picture stays clear: the pets scratched off the ring's first stations cling to
// the wall there, beside and below each robot's tool, and must show against the bare wall.
// The hood keeps to the wall between the level board and the clinging pets, the tool and its
// work to a narrow space under the hood's left end, some 15 px above the pet's head.
constexpr double kHoodLeft = 56;
constexpr double kHoodRight = 110;
constexpr double kHoodTop = 22;
constexpr double kHoodBottom = 48;
constexpr double kToolX = 68;

// The hood: a bracket on the wall, the rounded hood over it with a row of lights of which one
// is lit, and the dark opening under its front where the tool hangs.
void RobotHood(cairo_t* cairo, const TRgb& colour, int litLamp)
{
    RoundedRectangle(cairo, kHoodLeft + 10, kHoodTop - 5, kHoodRight - kHoodLeft - 20, 9, 3);
    FillAndOutline(cairo, Shade(colour, -0.35), kThinOutline);
    RoundedRectangle(cairo, kHoodLeft, kHoodTop, kHoodRight - kHoodLeft, kHoodBottom - kHoodTop, 10);
    VerticalWash(cairo, kHoodTop, kHoodBottom, Shade(colour, 0.35), Shade(colour, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    Ellipse(cairo, (kHoodLeft + kHoodRight) / 2, kHoodBottom - 4, (kHoodRight - kHoodLeft) / 2 - 6, 3.5);
    SetColour(cairo, Shade(kOutline, 0.2));
    cairo_fill(cairo);
    const TRgb lamps[] = {kRose, kMarigold, kMint, kCornflower};
    for (int lamp = 0; lamp < 4; ++lamp) {
        const double x = kHoodLeft + 14 + lamp * 9;
        const double y = kHoodTop + 8;
        cairo_arc(cairo, x, y, 3, 0, 2 * kPi);
        const bool lit = lamp == litLamp;
        FillAndOutline(cairo, lit ? Shade(lamps[lamp], 0.3) : Shade(lamps[lamp], -0.55), 1.0);
        if (lit) {
            cairo_arc(cairo, x, y, 5, 0, 2 * kPi);
            SetColour(cairo, lamps[lamp], 0.35);
            cairo_fill(cairo);
        }
    }
}

// The short stem the tool hangs from, out of the hood's opening down to y.
void ToolStem(cairo_t* cairo, double y)
{
    RoundedRectangle(cairo, kToolX - 3, kHoodBottom - 6, 6, y - kHoodBottom + 6, 3);
    FillAndOutline(cairo, kChrome, kThinOutline);
}

void ShowerHead(cairo_t* cairo, int frame)
{
    ToolStem(cairo, 50);
    for (int drop = 0; drop < 4; ++drop) {
        const double x = kToolX - 6 + drop * 4;
        const double y = 57 + std::fmod(drop * 3.0 + frame * 2.5, 4.0);
        cairo_move_to(cairo, x, y - 3);
        cairo_curve_to(cairo, x + 2, y, x + 1.5, y + 2, x, y + 2);
        cairo_curve_to(cairo, x - 1.5, y + 2, x - 2, y, x, y - 3);
        FillAndOutline(cairo, Shade(kCornflower, 0.3), 1.0);
    }
    Ellipse(cairo, kToolX, 52, 9, 3);
    FillAndOutline(cairo, kChrome, kThinOutline);
}

void DryerNozzle(cairo_t* cairo, int frame)
{
    ToolStem(cairo, 49);
    // A nozzle opening downwards, a puff of warm air under it.
    cairo_move_to(cairo, kToolX - 5, 48);
    cairo_line_to(cairo, kToolX + 5, 48);
    cairo_line_to(cairo, kToolX + 8, 55);
    cairo_line_to(cairo, kToolX - 8, 55);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kButter, -0.1), kThinOutline);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    const double y = 59 + (frame % 2) * 1.0;
    cairo_move_to(cairo, kToolX - 7, y);
    cairo_curve_to(cairo, kToolX - 3, y - 3, kToolX + 3, y + 3, kToolX + 7, y);
    SetColour(cairo, Shade(kCornflower, -0.2));
    cairo_set_line_width(cairo, 3.5);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, kWhite);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

void SpinningBrush(cairo_t* cairo, int frame)
{
    ToolStem(cairo, 49);
    const double angle = frame * kPi / 8;
    const double cx = kToolX, cy = 55;
    SetColour(cairo, Shade(kLavender, -0.3));
    cairo_set_line_width(cairo, 2);
    for (int bristle = 0; bristle < 12; ++bristle) {
        const double a = angle + bristle * kPi / 6;
        cairo_move_to(cairo, cx + 5 * std::cos(a), cy + 5 * std::sin(a));
        cairo_line_to(cairo, cx + 8 * std::cos(a), cy + 8 * std::sin(a));
    }
    cairo_stroke(cairo);
    cairo_arc(cairo, cx, cy, 5.5, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kRose, 0.3), kThinOutline);
    const double twinkle = 0.5 + 0.5 * std::cos(kPi * frame / 2);
    StarPath(cairo, kToolX + 13, 53, 1.5 + 2.5 * twinkle, 1 + twinkle, 0);
    FillAndOutline(cairo, kButter, 1);
}

void Scissors(cairo_t* cairo, int frame)
{
    ToolStem(cairo, 49);
    const double open = (frame % 2 == 0 ? 0.4 : 0.1);
    const double cx = kToolX, cy = 50;
    for (int blade : {-1, 1}) {
        cairo_save(cairo);
        cairo_translate(cairo, cx, cy);
        cairo_rotate(cairo, kPi / 2 + blade * open);
        cairo_move_to(cairo, 0, -2);
        cairo_line_to(cairo, 13, 0);
        cairo_line_to(cairo, 0, 2);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kChrome, 1.2);
        cairo_restore(cairo);
    }
    cairo_arc(cairo, cx, cy, 2.5, 0, 2 * kPi);
    FillAndOutline(cairo, kMarigold, 1);
}

// One puff of foam pulsing with the frame.
void FoamPuff(cairo_t* cairo, double x, double y, double radius)
{
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    SetColour(cairo, kWhite);
    cairo_fill_preserve(cairo);
    SetColour(cairo, Shade(kSky, -0.2));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// The burrito station's table: a wooden top on four legs, a shelf between them.
void WrappingTable(cairo_t* cairo)
{
    for (double leg : {22.0, 106.0}) {
        RoundedRectangle(cairo, leg - 4, 60, 8, 38, 3);
        FillAndOutline(cairo, Shade(kWood, -0.3), kThinOutline);
    }
    RoundedRectangle(cairo, 12, 88, 104, 7, 3);
    FillAndOutline(cairo, Shade(kWood, -0.15), kThinOutline);
    // Folded blankets waiting on the shelf.
    const TRgb folded[] = {kRose, kSky, kButter};
    for (int blanket = 0; blanket < 3; ++blanket) {
        RoundedRectangle(cairo, 30 + blanket * 2, 80 - blanket * 6, 30, 7, 3);
        FillAndOutline(cairo, folded[blanket], kThinOutline);
        RoundedRectangle(cairo, 70 - blanket * 2, 80 - blanket * 6, 28, 7, 3);
        FillAndOutline(cairo, folded[2 - blanket], kThinOutline);
    }
    for (double leg : {14.0, 114.0}) {
        RoundedRectangle(cairo, leg - 5, 62, 10, 46, 4);
        FillAndOutline(cairo, Shade(kWood, -0.2), kThinOutline);
    }
    RoundedRectangle(cairo, 5, 56, 118, 9, 3);
    FillAndOutline(cairo, Shade(kWood, -0.12));
    RoundedRectangle(cairo, 4, 44, 120, 14, 4);
    FillAndOutline(cairo, Shade(kWood, 0.15));
}

// The outline of the blanket spread on the table, its front corner hanging over the edge.
void SpreadBlanketPath(cairo_t* cairo)
{
    const double corners[][2] = {{14, 52}, {40, 45}, {112, 47}, {116, 57}, {74, 61}, {62, 80}, {48, 61}, {16, 60}};
    for (const auto& corner : corners) {
        cairo_line_to(cairo, corner[0], corner[1]);
    }
    cairo_close_path(cairo);
}

// A checked swaddling blanket spread flat, ready to wrap a pet.
void SpreadBlanket(cairo_t* cairo)
{
    SpreadBlanketPath(cairo);
    FillAndOutline(cairo, kSky, kThinOutline);
    cairo_save(cairo);
    SpreadBlanketPath(cairo);
    cairo_clip(cairo);
    for (int check = 0; check < 9; ++check) {
        cairo_rectangle(cairo, 10 + check * 13, 40, 5, 44);
    }
    for (int check = 0; check < 4; ++check) {
        cairo_rectangle(cairo, 0, 47 + check * 9, 128, 3);
    }
    SetColour(cairo, kWhite, 0.55);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// A blanket rolled up like a burrito round the middle (x, y), its right end showing the roll.
void WrapRoll(cairo_t* cairo, double x, double y, double halfLength, double radius)
{
    RoundedRectangle(cairo, x - halfLength, y - radius, 2 * halfLength, 2 * radius, radius);
    FillAndOutline(cairo, kButter, kThinOutline);
    // The folds of the wrap, curving round the roll.
    for (double fold : {-0.55, -0.1, 0.35}) {
        const double fx = x + fold * halfLength;
        cairo_move_to(cairo, fx, y - radius);
        cairo_curve_to(cairo, fx + 5, y - radius / 3, fx + 5, y + radius / 3, fx, y + radius);
    }
    SetColour(cairo, Shade(kButter, -0.35));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    // A ribbon tied round the middle of the wrap.
    RoundedRectangle(cairo, x - 4, y - radius, 7, 2 * radius, 2);
    FillAndOutline(cairo, kRose, 1.5);
    const double endX = x + halfLength - radius / 2;
    Ellipse(cairo, endX, y, radius * 0.55, radius);
    FillAndOutline(cairo, kPeach, kThinOutline);
    cairo_arc(cairo, endX, y, radius * 0.3, 0, 1.5 * kPi);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.3);
    cairo_stroke(cairo);
}

// The wrapping station's label carries no text, so its picture carries its name, in the lit
// dots of an LED sign as the other stations' names are written: five by seven dots a letter,
// one column apart, each row read from its left dot.
constexpr int kSignLetterColumns = 5;
constexpr int kSignLetterRows = 7;
constexpr unsigned kSignLetters[][kSignLetterRows] = {
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
};
constexpr TRgb kLitDot{1.0, 1.0, 0.0};
constexpr TRgb kUnlitDot{0.25, 0.2, 0.12};

// The dark sign hung on the front of the wrapping table, its left top corner at (x, y), with
// the name in dots pitch pixels apart.
void NameSign(cairo_t* cairo, double x, double y, double pitch)
{
    constexpr int kLetters = int(std::size(kSignLetters));
    constexpr double kMargin = 3.5;
    const double width = (kLetters * (kSignLetterColumns + 1) - 1) * pitch + 2 * kMargin;
    const double height = kSignLetterRows * pitch + 2 * kMargin;
    RoundedRectangle(cairo, x, y, width, height, 4);
    SetColour(cairo, kPlateInk);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 1.5);
    SetColour(cairo, kPlateRim);
    cairo_stroke(cairo);
    for (int letter = 0; letter < kLetters; ++letter) {
        for (int row = 0; row < kSignLetterRows; ++row) {
            for (int column = 0; column < kSignLetterColumns; ++column) {
                const bool lit = (kSignLetters[letter][row] >> (kSignLetterColumns - 1 - column)) & 1U;
                const double dotX = x + kMargin + ((letter * (kSignLetterColumns + 1)) + column + 0.5) * pitch;
                const double dotY = y + kMargin + (row + 0.5) * pitch;
                cairo_arc(cairo, dotX, dotY, pitch * (lit ? 0.5 : 0.3), 0, 2 * kPi);
                SetColour(cairo, lit ? kLitDot : kUnlitDot);
                cairo_fill(cairo);
            }
        }
    }
}

void HandShower(cairo_t* cairo)
{
    // The shower head stands in its cradle on the worktop's end beside the tub, its hose
    // hanging down the cabinet's front within the station's outline (pets walk close behind and
    // beside the ring). Nothing rises over the tub's back: the groomer stands behind the tub on
    // the same side of its middle whichever way the station is turned, so a tap there covered
    // her face on one of the two turns, and the belt's back run passes close behind.
    Limb(cairo, 14, 51, 12, 58, 16, 66, 3, kChrome);
    RoundedRectangle(cairo, 11, 37, 6, 14, 3);
    FillAndOutline(cairo, kChrome, kThinOutline);
    Ellipse(cairo, 14, 37, 6, 4);
    FillAndOutline(cairo, kChrome, kThinOutline);
    RoundedRectangle(cairo, 7, 45, 14, 5, 2);
    FillAndOutline(cairo, Shade(kChrome, -0.15), kThinOutline);
}

} // namespace

TStationPainter::TStationPainter(std::string folder) : m_folder(std::move(folder))
{}

int TStationPainter::PaintAll()
{
    int failed = 0;
    failed += PaintGroomingStation("stations/station_1.png") ? 0 : 1;
    failed += PaintEmptyPlace("stations/station_empty.png") ? 0 : 1;
    failed += PaintBurritoStation("stations/burrito_station.png") ? 0 : 1;
    failed += PaintRobot("stations/auto_wash", TRobot::kWash) ? 0 : 1;
    failed += PaintRobot("stations/auto_dry", TRobot::kDry) ? 0 : 1;
    failed += PaintRobot("stations/auto_finish", TRobot::kFinish) ? 0 : 1;
    failed += PaintRobot("stations/auto_clip", TRobot::kClip) ? 0 : 1;
    failed += PaintWorkCloud("stations/station_work", kStationCloud) ? 0 : 1;
    failed += PaintWorkCloud("stations/robot_work", kRobotCloud) ? 0 : 1;
    failed += PaintBubbleCloud("stations/bubble_cloud") ? 0 : 1;
    failed += PaintCounter("counter/counter.png", false) ? 0 : 1;
    failed += PaintCounter("counter/depository.png", true) ? 0 : 1;
    failed += PaintShadow("shadows/counter_shadow.png", 240, 64) ? 0 : 1;
    failed += PaintShadow("shadows/deposit_shadow.png", 272, 64) ? 0 : 1;
    failed += PaintShadow("shadows/firstaid_shadow.png", 136, 56) ? 0 : 1;
    failed += PaintShadow("shadows/robot_shadow.png", 40, 12) ? 0 : 1;
    failed += PaintTimer("timer/timer") ? 0 : 1;
    failed += PaintLabelPlate("stations/label_plate.png") ? 0 : 1;
    return failed;
}

bool TStationPainter::PaintGroomingStation(const char* name)
{
    cairo_t* cairo = NewCanvas(kStationWidth, kStationHeight);
    Cabinet(cairo, 4, 124, 46, 110, kMint, kCream);
    CabinetDoors(cairo, 22, 106, 68, 96, kMint);
    // The tub sunk into the worktop, with foam on the water.
    Ellipse(cairo, 64, 50, 44, 9);
    FillAndOutline(cairo, kWhite);
    Ellipse(cairo, 64, 51, 37, 6);
    SetColour(cairo, Shade(kSky, 0.1));
    cairo_fill(cairo);
    for (int foam = 0; foam < 5; ++foam) {
        cairo_arc(cairo, 38 + foam * 13, 50 + (foam % 2) * 2, 3 + foam % 3, 0, 2 * kPi);
    }
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
    HandShower(cairo);
    // The cabinet's front is left plain but for a towel at its end: the station's name is
    // written on it as a sign, on the part of the front that the next station of the ring
    // leaves in view.
    HangingTowel(cairo, 10, 58, 16, 30, kRose);
    return Write(cairo, name);
}

bool TStationPainter::PaintEmptyPlace(const char* name)
{
    // A low plinth where a station may be set up, its top marked with a dashed frame. It
    // stands no higher than a station's cabinet doors: the ring's places stand in a row, each
    // in front of the one before it, and a full station's height here hid the staffed
    // station behind it (and the groomers' bench behind the first place).
    cairo_t* cairo = NewCanvas(kStationWidth, kStationHeight);
    constexpr double kTop = 84;
    constexpr double kBottom = 108;
    RoundedRectangle(cairo, 8, kTop, kStationWidth - 16, kBottom - kTop, 8);
    VerticalWash(cairo, kTop, kBottom, Shade(kMint, 0.1), Shade(kMint, -0.2));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 8, kTop, kStationWidth - 16, 10, 5);
    FillAndOutline(cairo, kCream);
    const double dashes[] = {5.0, 4.0};
    cairo_set_dash(cairo, dashes, 2, 0);
    RoundedRectangle(cairo, 18, kTop + 2, kStationWidth - 36, 6, 3);
    SetColour(cairo, Shade(kMint, -0.3));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_set_dash(cairo, nullptr, 0, 0);
    return Write(cairo, name);
}

bool TStationPainter::PaintBurritoStation(const char* name)
{
    // A wrapping table: a blanket spread on its top, one wrap rolled up ready at its right end
    // as the want bubble's burrito shows it, folded blankets on the shelf below, and the
    // station's name on a sign across its front. The pet is wrapped on the top's free left
    // half, where it stands whole above the sign.
    cairo_t* cairo = NewCanvas(kStationWidth, kStationHeight);
    WrappingTable(cairo);
    SpreadBlanket(cairo);
    WrapRoll(cairo, 88, 50, 22, 9);
    NameSign(cairo, 21.5, 62, 1.9);
    return Write(cairo, name);
}

bool TStationPainter::PaintRobot(const char* name, TRobot robot)
{
    TAnimationSheet sheet = kRobotSheet;
    sheet.shiftRight = kRobotShifts[static_cast<int>(robot)].right;
    sheet.shiftDown = kRobotShifts[static_cast<int>(robot)].down;
    const TRgb colours[] = {kSky, kButter, kLavender, kMint};
    const TRgb& colour = colours[static_cast<int>(robot)];
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, frame * sheet.frameWidth, 0);
        RobotHood(cairo, colour, frame);
        switch (robot) {
        case TRobot::kWash:
            ShowerHead(cairo, frame);
            break;
        case TRobot::kDry:
            DryerNozzle(cairo, frame);
            break;
        case TRobot::kFinish:
            SpinningBrush(cairo, frame);
            break;
        case TRobot::kClip:
            Scissors(cairo, frame);
            break;
        }
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TStationPainter::PaintWorkCloud(const char* name, const TCloudPlace& place)
{
    TAnimationSheet sheet = kWorkCloudSheet;
    sheet.shiftRight = place.right;
    sheet.shiftDown = -place.rise;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    // A ring of foam puffs round the middle, each swelling in its turn.
    const double puffs[][3]
        = {{22, 46, 13}, {38, 34, 15}, {58, 32, 14}, {74, 44, 13}, {60, 54, 14}, {36, 56, 13}, {48, 44, 16}};
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, frame * sheet.frameWidth, 0);
        const double middleX = sheet.frameWidth / 2.0;
        const double middleY = sheet.frameHeight / 2.0;
        cairo_translate(cairo, middleX, middleY);
        cairo_scale(cairo, place.scale, place.scale);
        cairo_translate(cairo, -middleX, -middleY);
        int index = 0;
        for (const auto& puff : puffs) {
            const double swell = 1.0 + 0.15 * std::sin(2 * kPi * (frame + index) / sheet.frames);
            FoamPuff(cairo, puff[0], puff[1], puff[2] * swell);
            ++index;
        }
        for (int bubble = 0; bubble < 3; ++bubble) {
            const double rise = std::fmod(frame / double(sheet.frames) + bubble / 3.0, 1.0);
            TintedBubble(cairo, 30 + bubble * 18, 24 - rise * 18, 3 + 3 * rise, 1.0 - rise * 0.6);
        }
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TStationPainter::PaintBubbleCloud(const char* name)
{
    const TAnimationSheet& sheet = kBubbleCloudSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    // Bubbles rising from the pet's back, growing and fading as they go; each loops once per
    // cycle from its own starting height.
    const double bubbles[][3] = {{20, 0.0, 7}, {36, 0.45, 9}, {50, 0.2, 11}, {64, 0.7, 8}, {78, 0.35, 7},
        {44, 0.85, 6}, {70, 0.1, 10}};
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, frame * sheet.frameWidth, 0);
        for (const auto& bubble : bubbles) {
            const double rise = std::fmod(bubble[1] + frame / double(sheet.frames), 1.0);
            const double x = bubble[0] + 4 * std::sin(2 * kPi * rise + bubble[0]);
            TintedBubble(cairo, x, 84 - rise * 64, bubble[2] * (0.6 + 0.4 * rise), 1.0 - rise * 0.4);
        }
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TStationPainter::PaintCounter(const char* name, bool pickUp)
{
    const TCounterShape& shape = pickUp ? kPickUpCounter : kDropOffCounter;
    const int width = shape.width;
    const TRgb front = pickUp ? kMint : Shade(kRose, 0.45);
    cairo_t* cairo = NewCanvas(width, kCounterHeight);
    // The front with its panels, the kick plate and the top the pets sit on.
    const int inset = shape.frontInset;
    RoundedRectangle(cairo, inset, shape.frontY, width - 2 * inset, kCounterBottomY - shape.frontY, 12);
    VerticalWash(cairo, shape.frontY, kCounterBottomY, Shade(front, 0.2), Shade(front, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    const int panels = pickUp ? 3 : 4;
    const double panelWidth = (width - 2.0 * inset - 20.0) / panels;
    const int panelY = shape.frontY + 12;
    for (int panel = 0; panel < panels; ++panel) {
        RoundedRectangle(cairo, inset + 10 + panel * panelWidth + 3, panelY, panelWidth - 6, kKickPlateY - 4 - panelY, 8);
        FillAndOutline(cairo, Shade(front, 0.4), kThinOutline);
    }
    RoundedRectangle(cairo, inset + 4, kKickPlateY, width - 2 * inset - 8, 10, 5);
    FillAndOutline(cairo, Shade(front, -0.3), kThinOutline);
    const TRgb topColour = pickUp ? kCream : kWood;
    CounterTop(cairo, shape, 9);
    FillAndOutline(cairo, topColour);
    RoundedRectangle(cairo, 12 + shape.backLeftCut, shape.topY + 3, width - 24 - shape.backLeftCut, 4, 2);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
    // The worktop's front edge, darker, so that the deep top reads as seen from above.
    RoundedRectangle(cairo, 2, shape.frontY - kFrontEdgeDepth, width - 4, kFrontEdgeDepth + 4, 5);
    FillAndOutline(cairo, Shade(topColour, -0.2), kThinOutline);
    const double middle = width / 2.0;
    const double panelMiddleY = (panelY + kKickPlateY - 4) / 2.0;
    if (pickUp) {
        // A bow on the middle panel: groomed pets go home from here.
        cairo_save(cairo);
        cairo_translate(cairo, middle, panelMiddleY);
        cairo_scale(cairo, kBowScale, kBowScale);
        for (int side : {-1, 1}) {
            cairo_move_to(cairo, 0, 0);
            cairo_curve_to(cairo, side * 10, -15, side * 22, -9, side * 16, 3);
            cairo_curve_to(cairo, side * 12, 9, side * 6, 5, 0, 0);
            cairo_close_path(cairo);
            FillAndOutline(cairo, kRose, kThinOutline / kBowScale);
            cairo_move_to(cairo, 0, 1);
            cairo_line_to(cairo, side * 10, 17);
            cairo_line_to(cairo, side * 4, 15);
            cairo_close_path(cairo);
            FillAndOutline(cairo, kRose, 1.5 / kBowScale);
        }
        cairo_arc(cairo, 0, 0, 4.5, 0, 2 * kPi);
        FillAndOutline(cairo, Shade(kRose, -0.2), 1.5 / kBowScale);
        cairo_restore(cairo);
    } else {
        // A paw print on the front, and the bell that calls the groomers at the middle of the
        // top, between the two pairs of pet places.
        cairo_arc(cairo, middle, panelMiddleY + 2, 6, 0, 2 * kPi);
        for (int toe = 0; toe < 4; ++toe) {
            const double a = kPi * (1.2 + 0.2 * toe);
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, middle + 10 * std::cos(a), panelMiddleY + 10 * std::sin(a), 2.8, 0, 2 * kPi);
        }
        FillAndOutline(cairo, Shade(kRose, -0.1), 1.5);
        const double bellFootY = shape.frontY - 10;
        cairo_arc(cairo, middle, bellFootY, 10, kPi, 2 * kPi);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kMarigold, kThinOutline);
        cairo_arc(cairo, middle, bellFootY - 12, 3, 0, 2 * kPi);
        FillAndOutline(cairo, kMarigold, 1.5);
    }
    return Write(cairo, name);
}

bool TStationPainter::PaintShadow(const char* name, int width, int height)
{
    cairo_t* cairo = NewCanvas(width, height);
    SoftShadow(cairo, width, height);
    return Write(cairo, name);
}

bool TStationPainter::PaintTimer(const char* name)
{
    const TAnimationSheet& sheet = kTimerSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    const double cx = 24, cy = 27, radius = 17;
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, frame * sheet.frameWidth, 0);
        const double filled = frame / double(sheet.frames - 1);
        // The button on top, then the face.
        RoundedRectangle(cairo, cx - 5, 2, 10, 7, 3);
        FillAndOutline(cairo, kRose, 1.5);
        cairo_arc(cairo, cx, cy, radius, 0, 2 * kPi);
        FillAndOutline(cairo, kButter);
        cairo_arc(cairo, cx, cy, radius - 4, 0, 2 * kPi);
        SetColour(cairo, kWhite);
        cairo_fill(cairo);
        if (filled > 0) {
            const double end = -kPi / 2 + 2 * kPi * filled;
            cairo_move_to(cairo, cx, cy);
            cairo_arc(cairo, cx, cy, radius - 4, -kPi / 2, end);
            cairo_close_path(cairo);
            SetColour(cairo, Mix(kMint, kRose, filled));
            cairo_fill(cairo);
        }
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 1.5);
        for (int tick = 0; tick < 4; ++tick) {
            const double a = tick * kPi / 2;
            cairo_move_to(cairo, cx + (radius - 5) * std::cos(a), cy + (radius - 5) * std::sin(a));
            cairo_line_to(cairo, cx + (radius - 8) * std::cos(a), cy + (radius - 8) * std::sin(a));
        }
        cairo_stroke(cairo);
        const double hand = -kPi / 2 + 2 * kPi * filled;
        cairo_move_to(cairo, cx, cy);
        cairo_line_to(cairo, cx + (radius - 6) * std::cos(hand), cy + (radius - 6) * std::sin(hand));
        cairo_set_line_width(cairo, 2);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
        cairo_arc(cairo, cx, cy, 2, 0, 2 * kPi);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    return WriteSheet(cairo, name, sheet);
}

bool TStationPainter::PaintLabelPlate(const char* name)
{
    cairo_t* cairo = NewCanvas(kLabelPlateWidth, kLabelPlateHeight);
    const double rim = 1.5;
    const double radius = (kLabelPlateHeight - rim) / 2.0;
    RoundedRectangle(cairo, rim / 2, rim / 2, kLabelPlateWidth - rim, kLabelPlateHeight - rim, radius);
    SetColour(cairo, kPlateInk);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, rim);
    SetColour(cairo, kPlateRim);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TStationPainter::WriteSheet(cairo_t* cairo, const char* name, const TAnimationSheet& sheet)
{
    const std::string base = name;
    return Write(cairo, base + ".png")
        && WriteAnimationDescription(m_folder + "/" + base + ".xml", m_folder + "/" + base + ".png", sheet);
}

bool TStationPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
