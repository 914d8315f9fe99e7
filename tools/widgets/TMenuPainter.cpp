#include "tools/widgets/TMenuPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WallDecor.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// The room: the wall down to the floor line, the dark band along the top, the wainscot.
constexpr double kFloorLine = 330;
constexpr double kBandBottom = 40;
constexpr double kWainscotTop = 272;
constexpr double kWindowLeft = 262, kWindowRight = 538, kWindowTop = 96, kWindowBottom = 246;
const TRgb kBand = Shade(kLavender, -0.55);
const TRgb kStripeLight = Shade(kMint, 0.45);
const TRgb kStripeDark = Shade(kMint, 0.15);
const TRgb kFloorNear = Shade(kLavender, -0.3);
const TRgb kFloorFar = Shade(kLavender, -0.08);

// The belt, in screen pixels. Its middle line is the pets' path: from (800, 250) by
// (-90, 40.5) per second; it is drawn from a little past the right edge to past the bottom.
constexpr double kPathSpeedX = -90, kPathSpeedY = 40.5;
const double kPathSpeed = std::hypot(kPathSpeedX, kPathSpeedY);
const double kAlongX = kPathSpeedX / kPathSpeed, kAlongY = kPathSpeedY / kPathSpeed;
// Across the belt, toward the viewer (down and to the right).
const double kAcrossX = -kAlongY, kAcrossY = -kAlongX;
constexpr double kBeltStartX = 840;
const double kBeltStartY = 250 + (800 - kBeltStartX) * (kPathSpeedY / -kPathSpeedX);
const double kBeltLength = (kBeltStartX + 60) / -kAlongX;
// The belt's picture lies centred at (400, 412): its top edge is this far down the screen.
constexpr double kBeltImageTop = 412 - TMenuPainter::kBeltHeight / 2.0;
// The ribs are as far apart as a pet walks in the five frames' 0.75 s, so that the belt and
// the pets on it move together.
const double kRibSpacing = kPathSpeed * 0.75;
const TRgb kRimTop = Shade(kSky, 0.3);
const TRgb kRimSide = Shade(kSky, -0.3);
const TRgb kSurface = Shade(kOutline, 0.3);
const TRgb kRib = Shade(kOutline, 0.62);

struct TPoint {
    double x;
    double y;
};

// The belt seen nearer toward the bottom left: widths grow along it, t from 0 to 1.
double BeltHalfWidth(double t) { return 32 + 40 * t; }
double BeltRim(double t) { return 6 + 6 * t; }
double BeltSkirt(double t) { return 10 + 12 * t; }

// The point on the belt at a distance along its middle line, moved across it (positive toward
// the viewer) and down, in the belt picture's pixels.
TPoint BeltPoint(double along, double across, double down = 0)
{
    return {kBeltStartX + along * kAlongX + across * kAcrossX,
        kBeltStartY + along * kAlongY + across * kAcrossY + down - kBeltImageTop};
}

// A closed path: the band between the two edges at the offsets across the middle line, given
// as functions of t, lowered by the drop (also of t) on the near edge.
template <typename Far, typename Near, typename Drop>
void BeltBand(cairo_t* cairo, Far farEdge, Near nearEdge, Drop drop)
{
    constexpr int kSteps = 60;
    cairo_new_sub_path(cairo);
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        const TPoint p = BeltPoint(t * kBeltLength, farEdge(t));
        cairo_line_to(cairo, p.x, p.y);
    }
    for (int step = kSteps; step >= 0; --step) {
        const double t = double(step) / kSteps;
        const TPoint p = BeltPoint(t * kBeltLength, nearEdge(t), drop(t));
        cairo_line_to(cairo, p.x, p.y);
    }
    cairo_close_path(cairo);
}

void BeltSurfacePath(cairo_t* cairo)
{
    BeltBand(cairo, [](double t) { return -BeltHalfWidth(t); }, [](double t) { return BeltHalfWidth(t); },
        [](double) { return 0.0; });
}

// One leg under the belt's edge at the distance along it, its foot's shadow on the floor.
void BeltLeg(cairo_t* cairo, double along, double across)
{
    const double t = along / kBeltLength;
    const TPoint top = BeltPoint(along, across);
    const double width = 9 + 7 * t, height = 96 + 80 * t;
    Ellipse(cairo, top.x, top.y + height, width * 1.8, width * 0.55);
    SetColour(cairo, kOutline, 0.22);
    cairo_fill(cairo);
    RoundedRectangle(cairo, top.x - width / 2, top.y, width, height, width / 2.5);
    VerticalWash(cairo, top.y, top.y + height, kChrome, Shade(kChrome, -0.25));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
}

// A small hash, so that the fixed scatter of bubbles and mirror tiles is the same every build.
double Scatter(std::uint32_t seed)
{
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return (seed & 0xFFFFFF) / double(0x1000000);
}

// A soft bubble: a faint body fading to a brighter rim, with a glint.
void SoftBubble(cairo_t* cairo, double x, double y, double radius, double alpha)
{
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    cairo_pattern_t* body = cairo_pattern_create_radial(x - radius * 0.2, y - radius * 0.25, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(body, 0.0, kWhite.r, kWhite.g, kWhite.b, 0.05 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.7, kSky.r, kSky.g, kSky.b, 0.18 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.93, kWhite.r, kWhite.g, kWhite.b, 0.75 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 1.0, kWhite.r, kWhite.g, kWhite.b, 0.0);
    cairo_set_source(cairo, body);
    cairo_fill(cairo);
    cairo_pattern_destroy(body);
    Ellipse(cairo, x - radius * 0.38, y - radius * 0.42, radius * 0.24, radius * 0.15);
    SetColour(cairo, kWhite, 0.85 * alpha);
    cairo_fill(cairo);
}

// The wall's stripes, the dark band with its scalloped hem, the wainscot and the floor.
void RoomShell(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, TMenuPainter::kScreenWidth, kFloorLine);
    SetColour(cairo, kStripeLight);
    cairo_fill(cairo);
    for (double x = 12; x < TMenuPainter::kScreenWidth; x += 44)
        cairo_rectangle(cairo, x, 0, 20, kFloorLine);
    SetColour(cairo, kStripeDark);
    cairo_fill(cairo);

    cairo_rectangle(cairo, 0, kFloorLine, TMenuPainter::kScreenWidth, TMenuPainter::kScreenHeight - kFloorLine);
    VerticalWash(cairo, kFloorLine, TMenuPainter::kScreenHeight, kFloorFar, kFloorNear);
    cairo_new_path(cairo);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 12; ++column)
            PawPrint(cairo, 30 + column * 76 + (row % 2) * 38, 372 + row * 56, Shade(kLavender, 0.2), 0.22);
    }

    cairo_rectangle(cairo, 0, kWainscotTop, TMenuPainter::kScreenWidth, kFloorLine - kWainscotTop);
    SetColour(cairo, kCream);
    cairo_fill(cairo);
    for (double x = 8; x < TMenuPainter::kScreenWidth; x += 66) {
        RoundedRectangle(cairo, x, kWainscotTop + 12, 54, kFloorLine - kWainscotTop - 26, 5);
        FillAndOutline(cairo, Shade(kCream, -0.04), 1.5);
    }
    for (double y : {kWainscotTop, kFloorLine - 8}) {
        cairo_rectangle(cairo, -4, y, TMenuPainter::kScreenWidth + 8, 8);
        FillAndOutline(cairo, Shade(kMint, -0.3), kThinOutline);
    }

    cairo_move_to(cairo, 0, 0);
    cairo_line_to(cairo, TMenuPainter::kScreenWidth, 0);
    cairo_line_to(cairo, TMenuPainter::kScreenWidth, kBandBottom);
    for (double x = TMenuPainter::kScreenWidth; x > 0; x -= 32)
        cairo_arc(cairo, x - 16, kBandBottom, 16, 0, kPi);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kBand);
    cairo_move_to(cairo, 0, 6);
    cairo_line_to(cairo, TMenuPainter::kScreenWidth, 6);
    SetColour(cairo, Shade(kBand, 0.25));
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
}

// The shop's front window: sky, a hill and a tree outside, curtains tied back, a sill.
void FrontWindow(cairo_t* cairo)
{
    const double width = kWindowRight - kWindowLeft, height = kWindowBottom - kWindowTop;
    RoundedRectangle(cairo, kWindowLeft - 10, kWindowTop - 10, width + 20, height + 20, 10);
    FillAndOutline(cairo, kCream);
    cairo_save(cairo);
    cairo_rectangle(cairo, kWindowLeft, kWindowTop, width, height);
    cairo_clip_preserve(cairo);
    VerticalWash(cairo, kWindowTop, kWindowBottom, Shade(kSky, 0.1), Shade(kSky, 0.6));
    cairo_new_path(cairo);
    for (const auto& cloud : {std::make_pair(330.0, 128.0), std::make_pair(470.0, 150.0)}) {
        for (const auto& puff : {std::make_pair(-18.0, 4.0), std::make_pair(0.0, -6.0), std::make_pair(20.0, 3.0)})
            Ellipse(cairo, cloud.first + puff.first, cloud.second + puff.second, 18, 12);
        SetColour(cairo, kWhite, 0.9);
        cairo_fill(cairo);
    }
    Ellipse(cairo, 420, kWindowBottom + 40, 220, 80);
    FillAndOutline(cairo, Shade(kMint, -0.1), kThinOutline);
    cairo_rectangle(cairo, 476, 170, 8, 40);
    FillAndOutline(cairo, Shade(kPeach, -0.4), kThinOutline);
    cairo_arc(cairo, 480, 162, 24, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kMint, -0.25), kThinOutline);
    cairo_restore(cairo);
    cairo_rectangle(cairo, kWindowLeft, kWindowTop, width, height);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_rectangle(cairo, (kWindowLeft + kWindowRight) / 2 - 3, kWindowTop, 6, height);
    FillAndOutline(cairo, kCream, kThinOutline);
    RoundedRectangle(cairo, kWindowLeft - 18, kWindowBottom + 6, width + 36, 12, 4);
    FillAndOutline(cairo, Shade(kCream, -0.08), kThinOutline);
    for (const int side : {-1, 1}) {
        const double edge = side < 0 ? kWindowLeft - 14 : kWindowRight + 14;
        const double inner = edge - side * 38;
        cairo_move_to(cairo, edge, kWindowTop - 16);
        cairo_line_to(cairo, inner, kWindowTop - 16);
        cairo_curve_to(cairo, inner, kWindowTop + 40, edge - side * 8, kWindowTop + 70, inner + side * 6,
            kWindowBottom + 4);
        cairo_line_to(cairo, edge + side * 4, kWindowBottom + 4);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kRose, 0.45), kThinOutline);
        RoundedRectangle(cairo, std::min(edge, edge - side * 24) - 2, kWindowTop + 74, 28, 8, 4);
        FillAndOutline(cairo, kButter, 1.5);
    }
    Bunting(cairo, kWindowLeft - 20, kWindowRight + 20, kWindowTop - 22);
}

// Rolled towels in three stacks on a shelf whose top is at (x, y).
void TowelShelf(cairo_t* cairo, double x, double y)
{
    const TRgb towels[] = {kSky, kRose, kButter, kMint, kLavender, kPeach};
    for (int stack = 0; stack < 3; ++stack) {
        for (int layer = 0; layer < 2 - stack % 2; ++layer) {
            const double cx = x + 28 + stack * 50, cy = y - 11 - layer * 20;
            RoundedRectangle(cairo, cx - 20, cy - 10, 40, 20, 10);
            FillAndOutline(cairo, towels[(stack * 2 + layer) % 6], 1.5);
            cairo_arc(cairo, cx + 12, cy, 6, 0, 2 * kPi);
            FillAndOutline(cairo, Shade(towels[(stack * 2 + layer) % 6], 0.4), 1.2);
        }
    }
    RoundedRectangle(cairo, x, y, 152, 8, 3);
    FillAndOutline(cairo, Shade(kPeach, -0.25), kThinOutline);
}

// A soft light falling from the ceiling onto the middle of the room.
void CeilingGlow(cairo_t* cairo)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(400, 60, 20, 400, 160, 420);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, kWhite.r, kWhite.g, kWhite.b, 0.28);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, kWhite.r, kWhite.g, kWhite.b, 0.0);
    cairo_rectangle(cairo, 0, kBandBottom + 16, TMenuPainter::kScreenWidth, TMenuPainter::kScreenHeight);
    cairo_set_source(cairo, glow);
    cairo_fill(cairo);
    cairo_pattern_destroy(glow);
}

// The disco ball about (cx, cy), its mirror tiles turned by the phase (0 to 1 turns one
// pattern repeat), hanging on its cord from the frame's top.
void DiscoBall(cairo_t* cairo, double cx, double cy, double top, double phase)
{
    constexpr double radius = 46;
    constexpr int kBands = 9, kColumns = 20, kRepeat = 4;
    cairo_move_to(cairo, cx, top);
    cairo_line_to(cairo, cx, cy - radius);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, cx - 7, cy - radius - 8, 14, 11, 3);
    FillAndOutline(cairo, kChrome, 1.5);

    cairo_arc(cairo, cx, cy, radius, 0, 2 * kPi);
    SetColour(cairo, Shade(kLavender, -0.35));
    cairo_fill(cairo);
    const TRgb mirrors[kRepeat] = {Shade(kSky, 0.5), Shade(kLavender, 0.2), kWhite, Shade(kRose, 0.5)};
    for (int band = 0; band < kBands; ++band) {
        const double a0 = -kPi / 2 + kPi * band / kBands, a1 = -kPi / 2 + kPi * (band + 1) / kBands;
        for (int column = 0; column < kColumns; ++column) {
            // Longitudes from -pi to pi, 0 facing the viewer.
            const double b0 = std::remainder(2 * kPi * (column + phase * kRepeat) / kColumns, 2 * kPi);
            const double b1 = b0 + 2 * kPi / kColumns;
            const double middle = (b0 + b1) / 2;
            if (std::cos(middle) <= 0.05)
                continue; // facing away
            const double gap = 0.07;
            const double lo = std::max(b0 + gap, -kPi / 2), hi = std::min(b1 - gap, kPi / 2);
            auto corner = [&](double a, double b) {
                cairo_line_to(cairo, cx + radius * std::cos(a) * std::sin(b), cy + radius * std::sin(a));
            };
            cairo_new_sub_path(cairo);
            corner(a0 + gap, lo);
            corner(a0 + gap, hi);
            corner(a1 - gap, hi);
            corner(a1 - gap, lo);
            cairo_close_path(cairo);
            const TRgb tile = mirrors[int(Scatter(band * kRepeat + column % kRepeat) * kRepeat)];
            const double light = 0.45 + 0.55 * std::cos(middle) * (1.0 - 0.4 * band / kBands);
            SetColour(cairo, Mix(Shade(kLavender, -0.3), tile, light));
            cairo_fill(cairo);
        }
    }
    cairo_arc(cairo, cx - 14, cy - 16, 22, 0, 2 * kPi);
    cairo_pattern_t* shine = cairo_pattern_create_radial(cx - 14, cy - 16, 0, cx - 14, cy - 16, 22);
    cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cairo, shine);
    cairo_fill(cairo);
    cairo_pattern_destroy(shine);
    cairo_arc(cairo, cx, cy, radius, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // A glint that wanders across the front as it turns.
    const double glintX = cx - radius * 0.5 + radius * phase, glintY = cy + 10 - 14 * std::sin(kPi * phase);
    StarPath(cairo, glintX, glintY, 9, 3, 0);
    SetColour(cairo, kWhite, 0.95);
    cairo_fill(cairo);
}

} // namespace

TMenuPainter::TMenuPainter(std::string folder) : m_folder(std::move(folder))
{}

int TMenuPainter::PaintAll()
{
    int failed = 0;
    failed += PaintRoom("main_menu/bg.png") ? 0 : 1;
    failed += PaintBeltBase("main_menu/conveyer_base.png") ? 0 : 1;
    for (int frame = 0; frame < kBeltFrames; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "main_menu/conveyer/conveyer_%02d.png", frame + 1);
        failed += PaintBeltFrame(name, frame) ? 0 : 1;
    }
    failed += PaintBall("main_menu/ball") ? 0 : 1;
    failed += PaintStars("main_menu/stars.png") ? 0 : 1;
    failed += PaintBubbles("main_menu/bubbles.png") ? 0 : 1;
    return failed;
}

// The front room seen straight on: mint stripes over a cream wainscot, the lavender floor
// with faint paw prints, the window in the middle of the wall, a paw picture and a bottle
// shelf on the left, towels on the right, and the dark band along the top.
bool TMenuPainter::PaintRoom(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    RoomShell(cairo);
    FrontWindow(cairo);
    PawPicture(cairo, 76, 132, Shade(kButter, 0.4));
    BottleShelf(cairo, 136, 160);
    TowelShelf(cairo, 610, 214);
    CeilingGlow(cairo);
    return Write(cairo, name);
}

// What stays still of the belt: its legs with their shadows, the skirt along its near side
// and the rim round the surface, with the surface itself dark under the moving frames.
bool TMenuPainter::PaintBeltBase(const char* name)
{
    cairo_t* cairo = NewCanvas(kBeltWidth, kBeltHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (double along : {150.0, 470.0, 790.0})
        BeltLeg(cairo, along - 30, -BeltHalfWidth(along / kBeltLength));
    BeltBand(cairo, [](double t) { return BeltHalfWidth(t) + BeltRim(t) - 2; },
        [](double t) { return BeltHalfWidth(t) + BeltRim(t); }, [](double t) { return BeltSkirt(t); });
    FillAndOutline(cairo, kRimSide);
    for (double along : {150.0, 470.0, 790.0})
        BeltLeg(cairo, along, BeltHalfWidth(along / kBeltLength) + BeltRim(along / kBeltLength));
    BeltBand(cairo, [](double t) { return -BeltHalfWidth(t) - BeltRim(t); },
        [](double t) { return BeltHalfWidth(t) + BeltRim(t); }, [](double) { return 0.0; });
    FillAndOutline(cairo, kRimTop);
    BeltSurfacePath(cairo);
    FillAndOutline(cairo, kSurface, kThinOutline);
    return Write(cairo, name);
}

// The belt's surface with its ribs, moved a fifth of their spacing toward the bottom left
// per frame; nothing outside the surface.
bool TMenuPainter::PaintBeltFrame(const std::string& name, int frame)
{
    cairo_t* cairo = NewCanvas(kBeltWidth, kBeltHeight);
    BeltSurfacePath(cairo);
    SetColour(cairo, kSurface);
    cairo_fill_preserve(cairo);
    cairo_save(cairo);
    cairo_clip(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (double along = kRibSpacing * frame / kBeltFrames; along < kBeltLength + kRibSpacing; along += kRibSpacing) {
        const double t = along / kBeltLength;
        const double half = BeltHalfWidth(t) - 5, width = 8 + 8 * t;
        for (int pass = 0; pass < 2; ++pass) {
            const double shift = pass == 0 ? width * 0.6 : 0.0;
            const TPoint from = BeltPoint(along + shift, -half), to = BeltPoint(along + shift, half);
            cairo_move_to(cairo, from.x, from.y);
            cairo_line_to(cairo, to.x, to.y);
            SetColour(cairo, pass == 0 ? Shade(kSurface, -0.5) : kRib);
            cairo_set_line_width(cairo, width);
            cairo_stroke(cairo);
        }
    }
    BeltBand(cairo, [](double t) { return -BeltHalfWidth(t); }, [](double t) { return 4 - BeltHalfWidth(t); },
        [](double) { return 0.0; });
    SetColour(cairo, kWhite, 0.25);
    cairo_fill(cairo);
    cairo_restore(cairo);
    BeltSurfacePath(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

// The disco ball's sheet, each frame turning it a little further, and its description.
bool TMenuPainter::PaintBall(const char* name)
{
    const TAnimationSheet sheet{kBallFrameWidth, kBallFrameHeight, 4, kBallFrames, 100};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (int frame = 0; frame < sheet.frames; ++frame) {
        const double left = sheet.FrameLeft(frame), top = sheet.FrameTop(frame);
        DiscoBall(cairo, left + sheet.frameWidth / 2.0, top + sheet.frameHeight - 58, top,
            double(frame) / sheet.frames);
    }
    const std::string base = name;
    return Write(cairo, base + ".png")
        && WriteAnimationDescription(m_folder + "/" + base + ".xml", m_folder + "/" + base + ".png", sheet);
}

// Soft golden rays and an arc of stars fanned out above the play button, which hides the
// fan's lower part.
bool TMenuPainter::PaintStars(const char* name)
{
    cairo_t* cairo = NewCanvas(kStarsWidth, kStarsHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double cx = kStarsWidth / 2.0, cy = kStarsHeight - 30;
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 150);
    cairo_pattern_add_color_stop_rgba(rays, 0.0, kButter.r, kButter.g, kButter.b, 0.85);
    cairo_pattern_add_color_stop_rgba(rays, 1.0, kButter.r, kButter.g, kButter.b, 0.0);
    for (int ray = 0; ray < 9; ++ray) {
        const double a = kPi + kPi * (ray + 0.5) / 9;
        cairo_move_to(cairo, cx, cy);
        cairo_arc(cairo, cx, cy, 150, a - 0.09, a + 0.09);
        cairo_close_path(cairo);
    }
    cairo_set_source(cairo, rays);
    cairo_fill(cairo);
    cairo_pattern_destroy(rays);
    const TRgb colours[] = {kMarigold, kRose, kButter, kCornflower, kButter, kRose, kMarigold};
    for (int star = 0; star < 7; ++star) {
        const double a = kPi + kPi * (star + 0.5) / 7;
        const double reach = star % 2 == 0 ? 112 : 88, size = star == 3 ? 22 : star % 2 == 0 ? 16 : 12;
        StarPath(cairo, cx + reach * 1.2 * std::cos(a), cy + reach * std::sin(a), size, size * 0.48, (star - 3) * 0.15);
        FillAndOutline(cairo, colours[star], kThinOutline);
    }
    for (int dot = 0; dot < 6; ++dot) {
        const double a = kPi + kPi * (dot + 1) / 7;
        cairo_arc(cairo, cx + 128 * std::cos(a), cy + 104 * std::sin(a), 3, 0, 2 * kPi);
        SetColour(cairo, kWhite, 0.9);
        cairo_fill(cairo);
    }
    return Write(cairo, name);
}

// Soft bubbles scattered over a square that tiles: a bubble crossing an edge comes in again
// at the opposite one.
bool TMenuPainter::PaintBubbles(const char* name)
{
    cairo_t* cairo = NewCanvas(kBubbleSize, kBubbleSize);
    constexpr int kBubbles = 22;
    for (int bubble = 0; bubble < kBubbles; ++bubble) {
        const double x = Scatter(bubble * 3 + 1) * kBubbleSize, y = Scatter(bubble * 3 + 2) * kBubbleSize;
        const double radius = 6 + 26 * Scatter(bubble * 3 + 3) * Scatter(bubble * 7 + 5);
        const double alpha = 0.55 + 0.4 * Scatter(bubble * 11 + 4);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                SoftBubble(cairo, x + dx * kBubbleSize, y + dy * kBubbleSize, radius, alpha);
        }
    }
    return Write(cairo, name);
}

bool TMenuPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
