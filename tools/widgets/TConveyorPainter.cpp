#include "tools/widgets/TConveyorPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TBeltLoop.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

using TButtonLook = TConveyorPainter::TButtonLook;

// Half widths across the loop: the tray chain, and the frame's rim round it.
constexpr double kChainHalfWidth = 0.74;
constexpr double kRimHalfWidth = 1.05;
// The head point's tray position relative to the conveyor's centre (the data's
// "TPP_11_pos"), and how far a tray position lies above the tray surface.
constexpr TXY kHeadTray{-146.0, 151.0};
constexpr double kTrayLift = 4.0;
// The belt's pictures hang 20 pixels above the conveyor's centre.
constexpr double kBeltRaise = 20.0;
// Pixels from the surface down to the frame's skirt edge and to the floor.
constexpr double kFrameSkirtDepth = 12.0;
constexpr double kLegDrop = 62.0;
// Trays on the loop: the belt runs 2.5 tiles a second like the trays that carry the pets,
// at 14 pictures a second, a fifth of a tray each.
constexpr int kTrayCount = 37;

const TRgb kRimTop = Shade(kSky, 0.3);
const TRgb kRimSide = Shade(kSky, -0.3);
const TRgb kGroove = Shade(kOutline, 0.3);
const TRgb kTrayRim = kCream;
const TRgb kTrayDish = Shade(kPeach, 0.35);
const TRgb kDisplay{0.80, 0.88, 0.62};
// A speed button that a press would not move: face and arrow without colour.
const TRgb kGreyedFace{0.70, 0.70, 0.72};
const TRgb kGreyedArrow{0.86, 0.86, 0.87};

TXY Centre(int width, int height)
{
    return {width / 2.0, height / 2.0};
}

// A leg from the skirt's edge down to the floor under a floor point of the rim.
void Leg(cairo_t* cairo, const TBeltLoop& loop, const TXY& floor)
{
    const TXY top = loop.Screen(floor, kFrameSkirtDepth - 2);
    const double height = kLegDrop - kFrameSkirtDepth + 2;
    RoundedRectangle(cairo, top.x - 4.5, top.y, 9, height, 3);
    FillAndOutline(cairo, kChrome, kThinOutline);
    Ellipse(cairo, top.x, top.y + height, 8, 3.5);
    FillAndOutline(cairo, Shade(kChrome, -0.3), 1.5);
}

void Legs(cairo_t* cairo, const TBeltLoop& loop, double laneY)
{
    for (double x : {0.4, TBeltLoop::kRunLength / 2, TBeltLoop::kRunLength - 0.4}) {
        Leg(cairo, loop, {x, laneY});
    }
}

// The speed console behind the head of the loop: a board on two posts with the display
// window where the speed label is written and wells for the two arrow buttons.
void SpeedConsole(cairo_t* cairo, const TXY& centre)
{
    const TXY label = centre + TXY{-18, 105};
    const TXY slower = centre + TXY{-81, 105};
    const TXY faster = centre + TXY{43, 106};
    for (double post : {slower.x + 10, faster.x - 10}) {
        RoundedRectangle(cairo, post - 4, label.y + 12, 8, 70, 3);
        FillAndOutline(cairo, kChrome, kThinOutline);
    }
    RoundedRectangle(cairo, slower.x - 26, label.y - 21, faster.x - slower.x + 52, 42, 12);
    VerticalWash(cairo, label.y - 21, label.y + 21, Shade(kLavender, 0.35), Shade(kLavender, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    for (const TXY& well : {slower, faster}) {
        RoundedRectangle(cairo, well.x - 19, well.y - 16, 38, 32, 9);
        FillAndOutline(cairo, Shade(kLavender, -0.3), 1.5);
    }
    RoundedRectangle(cairo, label.x - 37, label.y - 13, 74, 26, 5);
    FillAndOutline(cairo, Shade(kOutline, 0.15), kThinOutline);
    RoundedRectangle(cairo, label.x - 33, label.y - 10, 66, 20, 3);
    VerticalWash(cairo, label.y - 10, label.y + 10, Shade(kDisplay, 0.2), kDisplay);
    cairo_new_path(cairo);
    // A row of lamps along the board's top edge.
    const TRgb lamps[] = {kRose, kMarigold, kMint};
    for (int lamp = 0; lamp < 3; ++lamp) {
        cairo_arc(cairo, label.x - 12 + lamp * 12, label.y - 21, 3.5, 0, 2 * kPi);
        FillAndOutline(cairo, lamps[lamp], 1.2);
    }
}

// The frame's skirt: the rim's outline swept down to the skirt's edge.
void Skirt(cairo_t* cairo, const TBeltLoop& loop)
{
    for (double drop = kFrameSkirtDepth; drop > 0.5; drop -= 1.0) {
        loop.Outline(cairo, kRimHalfWidth, drop);
        SetColour(cairo, kRimSide);
        cairo_fill(cairo);
    }
    loop.Outline(cairo, kRimHalfWidth, kFrameSkirtDepth);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
}

// Bolts along the island between the lanes.
void IslandBolts(cairo_t* cairo, const TBeltLoop& loop)
{
    for (int bolt = 0; bolt <= 10; ++bolt) {
        const TXY at = loop.Screen({bolt * TBeltLoop::kRunLength / 10, -TBeltLoop::kEndRadius});
        Ellipse(cairo, at.x, at.y, 3.2, 1.8);
        FillAndOutline(cairo, kChrome, 1.0);
    }
}

// One shallow tray of the chain, centred at distance s along the loop: its side below its
// rim, the rim, and the dish, shaded darker towards its far edge.
void ChainTray(cairo_t* cairo, const TBeltLoop& loop, double s, double pitch)
{
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    loop.Patch(cairo, s - 0.36 * pitch, s + 0.36 * pitch, -0.64, 0.64, 2.5);
    FillAndOutline(cairo, Shade(kTrayRim, -0.45), 1.4);
    loop.Patch(cairo, s - 0.36 * pitch, s + 0.36 * pitch, -0.64, 0.64);
    FillAndOutline(cairo, kTrayRim, 1.4);
    loop.Patch(cairo, s - 0.2 * pitch, s + 0.2 * pitch, -0.46, 0.46);
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_fill_extents(cairo, &left, &top, &right, &bottom);
    VerticalWash(cairo, top, bottom, Shade(kTrayDish, -0.25), Shade(kTrayDish, 0.3));
    cairo_new_path(cairo);
}

// The floor outline of a shape, softened by layers that shrink inwards.
template <typename OutlineAt>
void SoftShadow(cairo_t* cairo, const OutlineAt& outlineAt)
{
    constexpr int kLayers = 8;
    for (int layer = 0; layer < kLayers; ++layer) {
        outlineAt(layer / double(kLayers - 1));
        SetColour(cairo, kOutline, 0.07);
        cairo_fill(cairo);
    }
}

// The turntable's middle on the roundabout's picture, and its size there.
constexpr TXY kTurntableOffset{-3.0, 1.0};
constexpr double kTurntableRx = 62.0;
constexpr double kTurntableRy = 31.0;
constexpr double kRoundRimRx = 70.0;
constexpr double kRoundRimRy = 35.0;
constexpr double kRoundSkirt = 16.0;
// Wedges of the turntable: two colours taking turns, so that its pattern repeats every
// two wedges, a sixth of that per picture (84 degrees a second at 14 pictures a second,
// near the quarter turn a second of its trays).
constexpr int kTurntableWedges = 24;

TXY OnEllipse(const TXY& centre, double rx, double ry, double angle)
{
    // Angles grow anticlockwise on the screen.
    return {centre.x + rx * std::cos(angle), centre.y - ry * std::sin(angle)};
}

} // namespace

TConveyorPainter::TConveyorPainter(std::string folder) : m_folder(std::move(folder))
{}

int TConveyorPainter::PaintAll()
{
    int failed = 0;
    failed += PaintConveyor("counter/conveyor.png") ? 0 : 1;
    for (int frame = 0; frame < kBeltFrames; ++frame) {
        failed += PaintBelt("counter/conveyor_anim/conveyor" + std::to_string(frame) + ".png", frame) ? 0 : 1;
        failed += PaintTurntable("counter/round_anim/round" + std::to_string(frame) + ".png", frame) ? 0 : 1;
    }
    failed += PaintBeltShadow("shadows/conveyor_shadow.png") ? 0 : 1;
    failed += PaintRoundabout("counter/roundabout.png") ? 0 : 1;
    failed += PaintRoundaboutShadow("shadows/roundabout_shadow.png") ? 0 : 1;
    failed += PaintSpeedButton("buttons/conv_button_up.png", TButtonLook::kUp) ? 0 : 1;
    failed += PaintSpeedButton("buttons/conv_button_over.png", TButtonLook::kOver) ? 0 : 1;
    failed += PaintSpeedButton("buttons/conv_button_down.png", TButtonLook::kDown) ? 0 : 1;
    failed += PaintSpeedButton("buttons/conv_button_off.png", TButtonLook::kOff) ? 0 : 1;
    return failed;
}

bool TConveyorPainter::PaintConveyor(const char* name)
{
    cairo_t* cairo = NewCanvas(kConveyorWidth, kConveyorHeight);
    const TXY centre = Centre(kConveyorWidth, kConveyorHeight);
    const TBeltLoop loop(centre + kHeadTray + TXY{0, kTrayLift});
    SpeedConsole(cairo, centre);
    Legs(cairo, loop, -TBeltLoop::kLaneGap - kRimHalfWidth + 0.25);
    Skirt(cairo, loop);
    Legs(cairo, loop, kRimHalfWidth - 0.25);
    loop.Outline(cairo, kRimHalfWidth);
    FillAndOutline(cairo, kRimTop);
    loop.Band(cairo, -kChainHalfWidth - 0.06, kChainHalfWidth + 0.06);
    FillAndOutline(cairo, kGroove, kThinOutline);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    IslandBolts(cairo, loop);
    return Write(cairo, name);
}

bool TConveyorPainter::PaintBelt(const std::string& name, int frame)
{
    cairo_t* cairo = NewCanvas(kConveyorWidth, kConveyorHeight);
    const TXY centre = Centre(kConveyorWidth, kConveyorHeight);
    const TBeltLoop loop(centre + kHeadTray + TXY{0, kTrayLift + kBeltRaise});
    loop.Band(cairo, -kChainHalfWidth, kChainHalfWidth);
    SetColour(cairo, kGroove);
    cairo_fill(cairo);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    // Frame k shows the chain k fifths of a tray behind frame 0: played from the last
    // frame to the first, the trays move along the loop.
    const double pitch = TBeltLoop::Length() / kTrayCount;
    for (int tray = 0; tray < kTrayCount; ++tray) {
        ChainTray(cairo, loop, (tray - frame / double(kBeltFrames)) * pitch, pitch);
    }
    return Write(cairo, name);
}

bool TConveyorPainter::PaintBeltShadow(const char* name)
{
    constexpr int kWidth = 540;
    constexpr int kHeight = 270;
    // The shadow's centre lies (34, 282) from the conveyor's centre (the data's
    // "Shadow_Offset"); the loop's outline lies on the floor under the legs.
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    const TXY centre = Centre(kWidth, kHeight);
    const TBeltLoop loop(centre + TXY{-34, -282} + kHeadTray + TXY{0, kTrayLift + kLegDrop});
    SoftShadow(cairo, [&](double inset) { loop.Outline(cairo, kRimHalfWidth + 0.7 - inset * 0.9); });
    return Write(cairo, name);
}

bool TConveyorPainter::PaintRoundabout(const char* name)
{
    cairo_t* cairo = NewCanvas(kRoundaboutWidth, kRoundaboutHeight);
    const TXY middle = Centre(kRoundaboutWidth, kRoundaboutHeight) + kTurntableOffset;
    // The pedestal's foot, the drum swept down from the rim, then the rim.
    Ellipse(cairo, middle.x, middle.y + kRoundSkirt + 6, kRoundRimRx - 8, kRoundRimRy - 6);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kThinOutline);
    for (double drop = kRoundSkirt; drop > 0.5; drop -= 1.0) {
        Ellipse(cairo, middle.x, middle.y + drop, kRoundRimRx, kRoundRimRy);
        SetColour(cairo, Shade(kRose, -0.05));
        cairo_fill(cairo);
    }
    Ellipse(cairo, middle.x, middle.y + kRoundSkirt, kRoundRimRx, kRoundRimRy);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // Fair lights round the front of the drum.
    const TRgb bulbs[] = {kButter, kMint, kSky};
    for (int bulb = 0; bulb < 9; ++bulb) {
        const double angle = kPi * (1.12 + 0.095 * bulb);
        const TXY at = OnEllipse(middle, kRoundRimRx - 2, kRoundRimRy - 1, angle) + TXY{0, kRoundSkirt / 2 + 1};
        cairo_arc(cairo, at.x, at.y, 2.8, 0, 2 * kPi);
        FillAndOutline(cairo, bulbs[bulb % 3], 1.0);
    }
    Ellipse(cairo, middle.x, middle.y, kRoundRimRx, kRoundRimRy);
    FillAndOutline(cairo, Shade(kButter, 0.2));
    Ellipse(cairo, middle.x, middle.y, kTurntableRx + 2, kTurntableRy + 1);
    FillAndOutline(cairo, kGroove, kThinOutline);
    return Write(cairo, name);
}

bool TConveyorPainter::PaintTurntable(const std::string& name, int frame)
{
    cairo_t* cairo = NewCanvas(kTurntableWidth, kTurntableHeight);
    const TXY middle = Centre(kTurntableWidth, kTurntableHeight);
    const double wedge = 2 * kPi / kTurntableWedges;
    // Frame k is turned k fifths of two wedges further anticlockwise than frame 0.
    const double turn = frame * 2 * wedge / kBeltFrames;
    for (int index = 0; index < kTurntableWedges; ++index) {
        const double from = turn + index * wedge;
        cairo_move_to(cairo, middle.x, middle.y);
        for (int step = 0; step <= 4; ++step) {
            const TXY at = OnEllipse(middle, kTurntableRx, kTurntableRy, from + wedge * step / 4);
            cairo_line_to(cairo, at.x, at.y);
        }
        cairo_close_path(cairo);
        SetColour(cairo, index % 2 == 0 ? Shade(kRose, 0.45) : kCream);
        cairo_fill(cairo);
    }
    for (int dot = 0; dot < kTurntableWedges / 2; ++dot) {
        const TXY at = OnEllipse(middle, kTurntableRx * 0.8, kTurntableRy * 0.8, turn + (2 * dot + 1) * wedge);
        Ellipse(cairo, at.x, at.y, 2.6, 1.5);
        SetColour(cairo, Shade(kRose, -0.1));
        cairo_fill(cairo);
    }
    Ellipse(cairo, middle.x, middle.y, kTurntableRx, kTurntableRy);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // The hub, with a star that turns with the table.
    Ellipse(cairo, middle.x, middle.y, 13, 6.5);
    FillAndOutline(cairo, kLavender, kThinOutline);
    cairo_save(cairo);
    cairo_translate(cairo, middle.x, middle.y);
    cairo_scale(cairo, 1.0, 0.5);
    StarPath(cairo, 0, 0, 9, 4, -turn);
    cairo_restore(cairo);
    FillAndOutline(cairo, kMarigold, 1.0);
    return Write(cairo, name);
}

bool TConveyorPainter::PaintRoundaboutShadow(const char* name)
{
    constexpr int kWidth = 168;
    constexpr int kHeight = 64;
    // Its centre lies (-3, 38) from the roundabout's centre (the data's "Shadow_Offset").
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    const TXY middle = Centre(kWidth, kHeight);
    SoftShadow(cairo, [&](double inset) {
        Ellipse(cairo, middle.x, middle.y, kWidth / 2.0 - 2 - inset * 12, kHeight / 2.0 - 2 - inset * 6);
    });
    return Write(cairo, name);
}

bool TConveyorPainter::PaintSpeedButton(const char* name, TButtonLook look)
{
    cairo_t* cairo = NewCanvas(kButtonWidth, kButtonHeight);
    const double press = look == TButtonLook::kDown ? 1.5 : 0.0;
    const TRgb face = look == TButtonLook::kOver ? Shade(kMint, 0.4)
        : look == TButtonLook::kDown             ? Shade(kMint, -0.15)
        : look == TButtonLook::kOff              ? kGreyedFace
                                                 : kMint;
    RoundedRectangle(cairo, 2, 2 + press, kButtonWidth - 4, kButtonHeight - 4 - press, 8);
    VerticalWash(cairo, 2, kButtonHeight - 2, Shade(face, 0.3), face);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // An arrow pointing left: a head and a short shaft.
    const double y = kButtonHeight / 2.0 + press / 2;
    cairo_move_to(cairo, 8, y);
    cairo_line_to(cairo, 17, y - 7.5);
    cairo_line_to(cairo, 17, y - 3.5);
    cairo_line_to(cairo, 26, y - 3.5);
    cairo_line_to(cairo, 26, y + 3.5);
    cairo_line_to(cairo, 17, y + 3.5);
    cairo_line_to(cairo, 17, y + 7.5);
    cairo_close_path(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const TRgb arrow = look == TButtonLook::kOver ? kWhite
        : look == TButtonLook::kOff               ? kGreyedArrow
                                                  : kCream;
    FillAndOutline(cairo, arrow, 1.6);
    if (look == TButtonLook::kOff) {
        // The outlines fade too, so the arrow reads as out of use, not as a grey button.
        cairo_set_operator(cairo, CAIRO_OPERATOR_DEST_OUT);
        cairo_paint_with_alpha(cairo, 0.35);
    }
    return Write(cairo, name);
}

bool TConveyorPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
