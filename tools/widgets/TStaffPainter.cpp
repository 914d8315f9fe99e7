#include "tools/widgets/TStaffPainter.h"

#include "tools/widgets/TBubblePainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace VgArt {

namespace {

using TPose = TStaffPainter::TPose;
using TPerson = TStaffPainter::TPerson;
using TArm = TStaffPainter::TArm;
using TStance = TStaffPainter::TStance;
using TFace = TStaffPainter::TFace;
using THair = TStaffPainter::THair;

constexpr double kCentreX = TStaffPainter::kWidth / 2.0;
const TRgb kApron = Shade(kSky, 0.6);
const TRgb kShoe = Shade(kOutline, 0.3);
const TRgb kScratch{0.86, 0.22, 0.30};

// Where the parts of a body in a stance sit on the picture.
struct TFrame {
    double hipY;
    double shoulderY;
    double headY;
};

TFrame FrameOf(const TPose& pose)
{
    switch (pose.stance) {
    case TStance::kSitting:
        return {100 + pose.bob, 66 + pose.bob, 42 + pose.bob};
    case TStance::kDangling:
        return {88 + pose.bob, 54 + pose.bob, 30 + pose.bob};
    case TStance::kStanding:
        break;
    }
    return {94 + pose.bob, 58 + pose.bob, 34 + pose.bob};
}

// A bar stool under the sitter: a cushioned seat on one leg.
void Stool(cairo_t* cairo, double seatY)
{
    RoundedRectangle(cairo, kCentreX - 3, seatY, 6, 134 - seatY, 3);
    FillAndOutline(cairo, Shade(kLavender, -0.35), kThinOutline);
    Ellipse(cairo, kCentreX, 135, 17, 4);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kThinOutline);
    Ellipse(cairo, kCentreX, seatY, 24, 7);
    FillAndOutline(cairo, kRose, kThinOutline);
    Ellipse(cairo, kCentreX - 6, seatY - 2, 9, 2.5);
    SetColour(cairo, kWhite, 0.5);
    cairo_fill(cairo);
}

void Shoe(cairo_t* cairo, double x, double y, double rx, double ry)
{
    Ellipse(cairo, x, y, rx, ry);
    FillAndOutline(cairo, kShoe, kThinOutline);
}

void Legs(cairo_t* cairo, const TPerson& person, const TPose& pose, const TFrame& frame)
{
    const double swing = pose.legSwing;
    switch (pose.stance) {
    case TStance::kSitting:
        // Knees towards the viewer: short thighs, shins down to the stool's foot ring.
        for (int side : {-1, 1}) {
            const double knee = kCentreX + side * 11;
            const double foot = knee + side * 2 + (side < 0 ? swing : -swing);
            Limb(cairo, knee, frame.hipY + 2, knee, frame.hipY + 10, foot, 126, 12, person.trousers);
            Shoe(cairo, foot, 130, 8, 4.5);
        }
        break;
    case TStance::kDangling:
        for (int side : {-1, 1}) {
            const double kick = side < 0 ? swing : -swing;
            const double foot = kCentreX + side * 9 + kick;
            Limb(cairo, kCentreX + side * 8, frame.hipY, kCentreX + side * 10 + kick * 0.5, frame.hipY + 20,
                foot, 124, 11, person.trousers);
            Shoe(cairo, foot, 128, 5, 7);
        }
        break;
    case TStance::kStanding:
        for (int side : {-1, 1}) {
            const double lift = side > 0 ? swing : 0;
            const double foot = kCentreX + side * 11;
            Limb(cairo, kCentreX + side * 8, frame.hipY, kCentreX + side * 10, frame.hipY + 18, foot,
                130 - lift, 12, person.trousers);
            Shoe(cairo, foot + side * 3, 134 - lift, 9, 4.5);
        }
        break;
    }
}

// A sitter's thighs, coming towards the viewer over the front of the body.
void Lap(cairo_t* cairo, const TPerson& person, const TFrame& frame)
{
    for (int side : {-1, 1}) {
        Ellipse(cairo, kCentreX + side * 9, frame.hipY + 3, 10, 8);
        FillAndOutline(cairo, person.trousers, kThinOutline);
    }
}

// The arm from its shoulder, sleeve first; the hand comes later, over the body.
void Arm(cairo_t* cairo, const TPerson& person, double shoulderX, double shoulderY, const TArm& arm)
{
    Limb(cairo, shoulderX, shoulderY, shoulderX + arm.elbowX, shoulderY + arm.elbowY, shoulderX + arm.handX,
        shoulderY + arm.handY, 9, person.shirt);
}

void Hand(cairo_t* cairo, const TPerson& person, double x, double y, const TPose& pose)
{
    cairo_arc(cairo, x, y, 5.5, 0, 2 * kPi);
    FillAndOutline(cairo, person.skin, kThinOutline);
    if (pose.suds) {
        const double foam[][3] = {{-4, -5, 4.5}, {4, -4, 4}, {0, -8, 3.5}, {-6, 1, 3}};
        for (const auto& blob : foam) {
            cairo_arc(cairo, x + blob[0], y + blob[1], blob[2], 0, 2 * kPi);
            SetColour(cairo, kWhite, 0.95);
            cairo_fill_preserve(cairo);
            SetColour(cairo, Shade(kSky, -0.2));
            cairo_set_line_width(cairo, 1);
            cairo_stroke(cairo);
        }
    }
}

void Body(cairo_t* cairo, const TPerson& person, const TFrame& frame)
{
    const double top = frame.shoulderY - 5;
    const double height = frame.hipY - top + 6;
    RoundedRectangle(cairo, kCentreX - 18, top, 36, height, 14);
    FillAndOutline(cairo, person.shirt);
    // The groomer's apron with a paw print on its bib and a pocket below.
    RoundedRectangle(cairo, kCentreX - 12, top + 14, 24, height - 16, 7);
    FillAndOutline(cairo, kApron, kThinOutline);
    cairo_arc(cairo, kCentreX, top + 26, 3.2, 0, 2 * kPi);
    for (int toe = 0; toe < 3; ++toe) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, kCentreX - 4 + toe * 4, top + 20 - (toe == 1 ? 1.5 : 0), 1.6, 0, 2 * kPi);
    }
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    cairo_move_to(cairo, kCentreX - 8, frame.hipY - 10);
    cairo_line_to(cairo, kCentreX + 8, frame.hipY - 10);
    SetColour(cairo, Shade(kApron, -0.3));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    if (person.badge) {
        StarPath(cairo, kCentreX + 9, top + 8, 5.5, 2.5, 0);
        FillAndOutline(cairo, kMarigold, 1.2);
    }
}

// What lies behind the face: the back of the hair and a ponytail.
void HairBehind(cairo_t* cairo, const TPerson& person, double x, double y, const TPose& pose)
{
    if (person.hairStyle == THair::kPonytail) {
        const double tail = 3 * std::sin(pose.sway * 0.5) + pose.sway;
        Ellipse(cairo, x + 20 + tail * 0.3, y + 8, 7, 15);
        FillAndOutline(cairo, person.hair, kThinOutline);
        cairo_arc(cairo, x + 17, y - 4, 3.5, 0, 2 * kPi);
        FillAndOutline(cairo, kRose, 1.5);
    }
    if (person.hairStyle == THair::kBun) {
        cairo_arc(cairo, x, y - 21, 9, 0, 2 * kPi);
        FillAndOutline(cairo, person.hair);
    }
    Ellipse(cairo, x, y - 4, 21, 18);
    FillAndOutline(cairo, person.hair);
}

// The hair over the forehead, in the person's style.
void HairFront(cairo_t* cairo, const TPerson& person, double x, double y)
{
    SetColour(cairo, person.hair);
    switch (person.hairStyle) {
    case THair::kTufty:
        Ellipse(cairo, x, y - 12, 17, 8);
        cairo_fill(cairo);
        cairo_move_to(cairo, x - 8, y - 17);
        cairo_line_to(cairo, x - 4, y - 27);
        cairo_line_to(cairo, x, y - 18);
        cairo_line_to(cairo, x + 5, y - 26);
        cairo_line_to(cairo, x + 8, y - 16);
        cairo_close_path(cairo);
        FillAndOutline(cairo, person.hair, kThinOutline);
        break;
    case THair::kPonytail:
        // A side fringe sweeping to the right.
        cairo_move_to(cairo, x - 17, y - 4);
        cairo_curve_to(cairo, x - 14, y - 22, x + 10, y - 24, x + 18, y - 6);
        cairo_curve_to(cairo, x + 6, y - 12, x - 6, y - 12, x - 17, y - 4);
        cairo_close_path(cairo);
        cairo_fill(cairo);
        break;
    case THair::kBun:
        Ellipse(cairo, x, y - 13, 17, 7);
        cairo_fill(cairo);
        break;
    case THair::kShortWithBeard:
        Ellipse(cairo, x, y - 14, 16, 6);
        cairo_fill(cairo);
        // The beard round the chin, leaving room for the mouth.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x, y, 17, 0.05 * kPi, 0.95 * kPi);
        cairo_curve_to(cairo, x - 10, y + 6, x + 10, y + 6, x + 17 * std::cos(0.05 * kPi),
            y + 17 * std::sin(0.05 * kPi));
        cairo_close_path(cairo);
        SetColour(cairo, person.hair);
        cairo_fill(cairo);
        break;
    }
}

void Eyes(cairo_t* cairo, const TPose& pose, double x, double y)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        const double ex = x + side * 7;
        if (pose.face == TFace::kOuch) {
            // Squeezed shut: ">" and "<".
            cairo_move_to(cairo, ex - side * 3, y - 4);
            cairo_line_to(cairo, ex + side * 2, y - 1);
            cairo_line_to(cairo, ex - side * 3, y + 2);
            cairo_stroke(cairo);
        } else if (pose.blink) {
            cairo_move_to(cairo, ex - 3, y);
            cairo_line_to(cairo, ex + 3, y);
            cairo_stroke(cairo);
        } else {
            const double size = pose.face == TFace::kSurprised ? 1.3 : 1.0;
            Ellipse(cairo, ex, y - 1, 2.5 * size, 3.5 * size);
            cairo_fill(cairo);
            cairo_arc(cairo, ex + 0.8, y - 2.2, 0.9, 0, 2 * kPi);
            SetColour(cairo, kWhite);
            cairo_fill(cairo);
            SetColour(cairo, kOutline);
        }
    }
}

void Mouth(cairo_t* cairo, const TPose& pose, double x, double y)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    switch (pose.face) {
    case TFace::kSmile:
        cairo_arc(cairo, x, y, 6, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cairo);
        break;
    case TFace::kGrin:
        cairo_arc(cairo, x, y + 1, 6, 0, kPi);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kRose, -0.3), 1.5);
        break;
    case TFace::kSurprised:
        Ellipse(cairo, x, y + 4, 3, 4);
        FillAndOutline(cairo, Shade(kRose, -0.4), 1.5);
        break;
    case TFace::kFocused:
        cairo_move_to(cairo, x - 4, y + 4);
        cairo_line_to(cairo, x + 4, y + 3);
        cairo_stroke(cairo);
        Ellipse(cairo, x + 4, y + 5.5, 2.5, 2);
        FillAndOutline(cairo, kRose, 1);
        break;
    case TFace::kOuch:
        cairo_move_to(cairo, x - 6, y + 5);
        for (int step = 1; step <= 4; ++step)
            cairo_line_to(cairo, x - 6 + step * 3, y + (step % 2 == 0 ? 5 : 2));
        cairo_stroke(cairo);
        break;
    }
}

void Glasses(cairo_t* cairo, double x, double y)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.6);
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + side * 7, y - 1, 5.5, 0, 2 * kPi);
    }
    cairo_stroke(cairo);
    cairo_move_to(cairo, x - 1.5, y - 2);
    cairo_line_to(cairo, x + 1.5, y - 2);
    cairo_stroke(cairo);
}

void Head(cairo_t* cairo, const TPerson& person, const TPose& pose, const TFrame& frame)
{
    const double x = kCentreX + pose.sway, y = frame.headY;
    HairBehind(cairo, person, x, y, pose);
    cairo_arc(cairo, x, y, 17, 0, 2 * kPi);
    FillAndOutline(cairo, person.skin);
    HairFront(cairo, person, x, y);
    const double faceX = x + 4 * pose.look;
    Eyes(cairo, pose, faceX, y);
    if (person.glasses)
        Glasses(cairo, faceX, y);
    Mouth(cairo, pose, faceX, y + 4);
    SetColour(cairo, kRose, 0.45);
    Ellipse(cairo, faceX - 11, y + 5, 3.5, 2.2);
    Ellipse(cairo, faceX + 11, y + 5, 3.5, 2.2);
    cairo_fill(cairo);
}

// Three red lines across the point, the marks of a cat's claws.
void ClawMarks(cairo_t* cairo, double x, double y)
{
    SetColour(cairo, kScratch);
    cairo_set_line_width(cairo, 1.4);
    for (int mark = -1; mark <= 1; ++mark) {
        cairo_move_to(cairo, x - 4 + mark * 2.5, y - 4);
        cairo_line_to(cairo, x + 3 + mark * 2.5, y + 4);
    }
    cairo_stroke(cairo);
}

void Sweat(cairo_t* cairo, double x, double y)
{
    cairo_move_to(cairo, x, y - 6);
    cairo_curve_to(cairo, x + 5, y, x + 4, y + 4, x, y + 4);
    cairo_curve_to(cairo, x - 4, y + 4, x - 5, y, x, y - 6);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kSky, 0.3), 1.2);
}

void DrawFullSizeFigure(cairo_t* cairo, const TPerson& person, const TPose& pose)
{
    const TFrame frame = FrameOf(pose);
    if (pose.stance == TStance::kSitting)
        Stool(cairo, frame.hipY + 6);
    Legs(cairo, person, pose, frame);
    const double shoulderY = frame.shoulderY + 4;
    const double leftX = kCentreX - 14, rightX = kCentreX + 14;
    Arm(cairo, person, leftX, shoulderY, pose.left);
    Arm(cairo, person, rightX, shoulderY, pose.right);
    Body(cairo, person, frame);
    if (pose.stance == TStance::kSitting)
        Lap(cairo, person, frame);
    Head(cairo, person, pose, frame);
    Hand(cairo, person, leftX + pose.left.handX, shoulderY + pose.left.handY, pose);
    Hand(cairo, person, rightX + pose.right.handX, shoulderY + pose.right.handY, pose);
    if (pose.scratched) {
        ClawMarks(cairo, kCentreX + pose.sway - 9, frame.headY + 9);
        ClawMarks(cairo, rightX + pose.right.elbowX, shoulderY + pose.right.elbowY);
        ClawMarks(cairo, kCentreX + 4, frame.shoulderY + 10);
        Sweat(cairo, kCentreX + pose.sway + 21, frame.headY - 8);
    }
}

// A groomer waiting on the line sits small, high in the picture: the line's places are a
// floor tile apart, 24 pixels across and 12 down, so a sitter keeps within 23 pixels across
// (its neighbours' figures stay apart), its head just under its row of hearts and its stool's
// foot well above the tile it waits on (clear of the furniture in front of the line).
constexpr double kLineScale = 0.42;
// The top of the sitter's hair, drawn at full size, and where it goes in the picture.
constexpr double kSitterTop = 20;
constexpr double kLineTop = 4;

void PlaceOnLine(cairo_t* cairo)
{
    cairo_translate(cairo, kCentreX * (1 - kLineScale), kLineTop - kSitterTop * kLineScale);
    cairo_scale(cairo, kLineScale, kLineScale);
}

void DrawFigure(cairo_t* cairo, const TPerson& person, const TPose& pose)
{
    cairo_save(cairo);
    if (pose.stance == TStance::kSitting)
        PlaceOnLine(cairo);
    DrawFullSizeFigure(cairo, person, pose);
    cairo_restore(cairo);
}

// The poses every animation starts from.
const TArm kLapLeft{-4, 20, 8, 34};
const TArm kLapRight{4, 20, -8, 34};
// At a station: both hands forward, towards a table on the right.
const TArm kWorkLeft{4, 22, 28, 30};
const TArm kWorkRight{12, 18, 26, 26};
const TArm kHandUp{10, -14, 12, -36};
// On the line the sitter is drawn at under half size, within 23 pixels across so that her
// neighbours' figures stay apart: her left hand goes up past the top of her head, clear of a
// ponytail, the elbow out beside her head, where it still reads as a raised hand at that size.
const TArm kHandUpOnLine{-8, -22, -1, -48};
// The picked groomer's rim: the figure's outline repeated this far out all round.
constexpr double kPickedRim = 2.0;
constexpr int kPickedRimSteps = 12;

// The box of a picture's pixels that are not wholly clear, right and bottom exclusive.
struct TInkBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

TInkBox InkBoxOf(cairo_surface_t* surface)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    TInkBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < width; ++x) {
            if (row[x] >> 24 == 0) {
                continue;
            }
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

TPose LinePose()
{
    return {TStance::kSitting, kLapLeft, kLapRight, TFace::kSmile};
}

TPose StationPose()
{
    TPose pose{TStance::kStanding, kWorkLeft, kWorkRight, TFace::kSmile};
    pose.look = 0.6;
    return pose;
}

// The arm with its hand moved by (dx, dy) and its elbow following part of the way.
TArm ShiftedHand(TArm arm, double dx, double dy)
{
    arm.handX += dx;
    arm.handY += dy;
    arm.elbowX += dx * 0.4;
    arm.elbowY += dy * 0.4;
    return arm;
}

double Beat(int frame, int frames)
{
    return 2 * kPi * frame / frames;
}

// The animations' sheets: frames of the person's picture in rows of four.
const TAnimationSheet kSitIdleSheet{TStaffPainter::kWidth, TStaffPainter::kHeight, 4, 8, 125};
const TAnimationSheet kStationIdleSheet{TStaffPainter::kWidth, TStaffPainter::kHeight, 4, 8, 125};
const TAnimationSheet kWashSheet{TStaffPainter::kWidth, TStaffPainter::kHeight, 4, 8, 100};
const TAnimationSheet kFidgetSheet{TStaffPainter::kWidth, TStaffPainter::kHeight, 4, 6, 60};
// The heart: seven frames of one beat, the first the plain heart of the hearts row. Each frame
// is taller than the heart, which sits in its upper part: a row of hearts drawn at a point
// shows kHeartRise pixels above it, clear of the head of the pet below. The plain heart is
// 9 pixels tall: the groomers resting on the bench sit 12 pixels apart up the screen, and
// their rows of hearts, one of them with its last heart pulsing at a quarter larger, keep a
// pixel apart.
const TAnimationSheet kHeartSheet{20, 26, 7, 7, 143};
// The heart is rose with a deeper rose rim and no dark outline. The game tints a pet's full
// hearts pure red while its burrito wrap is still to come; the tint keeps only a pixel's red,
// so the rose parts turn from pink to red, while a dark outline, most of so small a heart,
// would stay dark under any tint and leave the two rows of hearts looking alike.
constexpr TRgb kHeartRim = Shade(kRose, -0.3);
constexpr double kHeartRise = 3.0;
constexpr double kPlainHeartSize = 7.35;

TPose SitIdleFrame(int frame, int frames)
{
    const double beat = Beat(frame, frames);
    TPose pose = LinePose();
    pose.legSwing = 3 * std::sin(beat);
    pose.look = std::sin(beat / 2) * 0.8;
    pose.sway = 2 * std::sin(beat / 2);
    pose.blink = frame == frames - 3;
    return pose;
}

TPose StationIdleFrame(int frame, int frames)
{
    const double beat = Beat(frame, frames);
    TPose pose = StationPose();
    // Fingers drum on the table while the head looks about and a foot taps.
    pose.right = ShiftedHand(kWorkRight, 0, -3 * std::fabs(std::sin(2 * beat)));
    pose.look = 0.6 * std::cos(beat) - 0.1;
    pose.sway = 1.5 * std::cos(beat);
    pose.legSwing = frame % 4 == 1 ? 3 : 0;
    pose.blink = frame == 5;
    return pose;
}

TPose WashFrame(int frame, int frames)
{
    const double beat = Beat(frame, frames);
    TPose pose = StationPose();
    pose.face = TFace::kFocused;
    pose.left = ShiftedHand(kWorkLeft, 6 * std::cos(beat), 4 * std::sin(beat));
    pose.right = ShiftedHand(kWorkRight, -6 * std::cos(beat), -4 * std::sin(beat));
    pose.bob = 1.5 * std::fabs(std::sin(beat));
    pose.sway = 1.5 * std::sin(beat);
    pose.suds = true;
    return pose;
}

TPose FidgetFrame(int frame, int frames)
{
    const double beat = Beat(frame, frames);
    TPose pose = StationPose();
    pose.face = TFace::kOuch;
    pose.look = 0;
    // Arms flap up round the head and down again, in turn.
    const double flap = std::sin(beat);
    pose.left = {-12, -6 - 8 * flap, -20, -18 - 14 * flap};
    pose.right = {12, -6 + 8 * flap, 20, -18 + 14 * flap};
    pose.sway = 3 * std::sin(2 * beat);
    pose.bob = 2 * std::fabs(std::sin(2 * beat));
    pose.legSwing = frame % 2 == 0 ? 4 : 0;
    pose.scratched = true;
    return pose;
}

} // namespace

TStaffPainter::TStaffPainter(std::string folder) : m_folder(std::move(folder))
{}

int TStaffPainter::PaintAll()
{
    struct TStaffMember {
        const char* folder;
        TPerson person;
        TRgb secondUniform;
    };
    const TRgb navy = Shade(kSky, -0.45);
    const TStaffMember staff[] = {
        {"employees/hero/", {kPeach, Shade(kPeach, -0.55), THair::kTufty, kMint, navy, false, false},
            Shade(kMarigold, 0.4)},
        {"employees/mivo_white/",
            {Shade(kPeach, 0.3), kButter, THair::kPonytail, kCream, Shade(kLavender, -0.4), false, false},
            Shade(kCornflower, 0.2)},
        {"employees/mivo/",
            {Shade(kPeach, -0.3), Shade(kOutline, 0.15), THair::kBun, kLavender, Shade(kOutline, 0.25), false,
                false},
            Shade(kRose, 0.25)},
        {"employees/dornel/",
            {Shade(kPeach, -0.1), TRgb{0.86, 0.50, 0.28}, THair::kShortWithBeard, kButter,
                Shade(kMint, -0.55), true, false},
            Shade(kMint, -0.25)},
    };
    int failed = 0;
    for (const TStaffMember& member : staff) {
        failed += PaintPerson(member.folder, member.person) ? 0 : 1;
        TPerson uniformed = member.person;
        uniformed.shirt = member.secondUniform;
        uniformed.badge = true;
        failed += PaintPerson(std::string(member.folder) + "type2/", uniformed) ? 0 : 1;
    }
    failed += PaintHeart("speech/heart.png", "speech/heart.xml") ? 0 : 1;
    failed += PaintHeartOutline("speech/heart_outline.png") ? 0 : 1;
    failed += PaintCoffee("speech/coffee.png", TBubblePainter::kBalloonShift) ? 0 : 1;
    failed += PaintCoffee("tutorials/icon_coffee.png", 0) ? 0 : 1;
    return failed;
}

bool TStaffPainter::PaintPerson(const std::string& folder, const TPerson& person)
{
    TPose raisedOnLine = LinePose();
    raisedOnLine.left = kHandUpOnLine;
    raisedOnLine.face = TFace::kGrin;
    TPose raisedAtStation = StationPose();
    raisedAtStation.right = kHandUp;
    raisedAtStation.face = TFace::kGrin;
    raisedAtStation.look = 0.3;
    TPose carried{TStance::kDangling, {-14, -10, -22, -26}, {14, -10, 22, -26}, TFace::kSurprised};
    carried.legSwing = 3;

    bool written = PaintStill(folder + "at_line.png", person, LinePose());
    written = PaintStill(folder + "at_station.png", person, StationPose()) && written;
    written = PaintStill(folder + "on_mouse.png", person, carried) && written;
    written = PaintPicked(folder + "hand_raised_line.png", person, raisedOnLine) && written;
    written = PaintPicked(folder + "hand_raised_station.png", person, raisedAtStation) && written;
    written = PaintAnimation(folder + "sit_idle", person, kSitIdleSheet, SitIdleFrame) && written;
    written = PaintAnimation(folder + "station_idle", person, kStationIdleSheet, StationIdleFrame) && written;
    written = PaintAnimation(folder + "wash", person, kWashSheet, WashFrame) && written;
    // The scratched groomer's fidget is looked up by the station idle animation's name
    // without its last five characters, "station_idl", to which ".xml" is added.
    written = PaintAnimation(folder + "station_idl", person, kFidgetSheet, FidgetFrame) && written;
    return written;
}

bool TStaffPainter::PaintStill(const std::string& name, const TPerson& person, const TPose& pose)
{
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    DrawFigure(cairo, person, pose);
    return Write(cairo, name);
}

// The groomer in the player's hand: her raised hand is small on the line and may lie behind
// her row of hearts, so a marigold rim round her figure says she is picked wherever the
// pointer has gone. The rim stays within the box of the figure's own pixels: the line's
// sitters are drawn just narrower than their places are apart.
bool TStaffPainter::PaintPicked(const std::string& name, const TPerson& person, const TPose& pose)
{
    cairo_t* figureCanvas = NewCanvas(kWidth, kHeight);
    DrawFigure(figureCanvas, person, pose);
    cairo_surface_t* figure = cairo_get_target(figureCanvas);
    cairo_surface_flush(figure);
    const TInkBox ink = InkBoxOf(figure);
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    cairo_rectangle(cairo, ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top);
    cairo_clip(cairo);
    SetColour(cairo, kMarigold);
    for (int step = 0; step < kPickedRimSteps; ++step) {
        const double angle = 2 * kPi * step / kPickedRimSteps;
        cairo_mask_surface(cairo, figure, kPickedRim * std::cos(angle), kPickedRim * std::sin(angle));
    }
    cairo_reset_clip(cairo);
    cairo_set_source_surface(cairo, figure, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(figureCanvas);
    return Write(cairo, name);
}

template <typename PoseOfFrame>
bool TStaffPainter::PaintAnimation(
    const std::string& name, const TPerson& person, const TAnimationSheet& sheet, PoseOfFrame poseOfFrame)
{
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        DrawFigure(cairo, person, poseOfFrame(frame, sheet.frames));
        cairo_restore(cairo);
    }
    return Write(cairo, name + ".png")
        && WriteAnimationDescription(m_folder + "/" + name + ".xml", m_folder + "/" + name + ".png", sheet);
}

bool TStaffPainter::PaintHeart(const char* sheetName, const char* descriptionName)
{
    const TAnimationSheet& sheet = kHeartSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    // One beat: a quick swell, a smaller second one, and back to rest.
    const double sizes[] = {kPlainHeartSize, 8.75, 9.8, 8.05, 8.4, 7.7, kPlainHeartSize};
    for (int frame = 0; frame < sheet.frames; ++frame) {
        const double x = frame * sheet.frameWidth + sheet.frameWidth / 2.0;
        const double y = sheet.frameHeight / 2.0 - kHeartRise;
        HeartPath(cairo, x, y, sizes[frame]);
        SetColour(cairo, kRose);
        cairo_fill_preserve(cairo);
        SetColour(cairo, kHeartRim);
        cairo_set_line_width(cairo, 1.0);
        cairo_stroke(cairo);
        Ellipse(
            cairo, x - sizes[frame] * 0.2, y - sizes[frame] * 0.15, sizes[frame] * 0.12, sizes[frame] * 0.08);
        SetColour(cairo, kWhite, 0.8);
        cairo_fill(cairo);
    }
    return Write(cairo, sheetName)
        && WriteAnimationDescription(m_folder + "/" + descriptionName, m_folder + "/" + sheetName, sheet);
}

bool TStaffPainter::PaintHeartOutline(const char* name)
{
    cairo_t* cairo = NewCanvas(kHeartSheet.frameWidth, kHeartSheet.frameHeight);
    HeartPath(cairo, kHeartSheet.frameWidth / 2.0, kHeartSheet.frameHeight / 2.0 - kHeartRise, kPlainHeartSize);
    SetColour(cairo, kWhite, 0.45);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TStaffPainter::PaintCoffee(const char* name, int shift)
{
    // The cup stands shift pixels right of the picture's middle: over a groomer's head, in the
    // middle of the bubble's balloon (the bubble's picture holds it TBubblePainter::kBalloonShift
    // right of its own middle); in the host's tutorial, in the middle.
    cairo_t* cairo = NewCanvas(32 + 2 * shift, 32);
    cairo_translate(cairo, 2.0 * shift, 0.0);
    // Steam curling up.
    SetColour(cairo, Shade(kLavender, -0.1));
    cairo_set_line_width(cairo, 1.8);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int puff = 0; puff < 2; ++puff) {
        const double x = 12 + puff * 6;
        cairo_move_to(cairo, x, 12);
        cairo_curve_to(cairo, x - 3, 9, x + 3, 7, x, 3);
    }
    cairo_stroke(cairo);
    Ellipse(cairo, 15, 28, 13, 3);
    FillAndOutline(cairo, kCream, 1.5);
    cairo_arc(cairo, 25, 20, 4, -0.5 * kPi, 0.5 * kPi);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 3.5);
    cairo_stroke(cairo);
    cairo_move_to(cairo, 5, 14);
    cairo_line_to(cairo, 25, 14);
    cairo_curve_to(cairo, 25, 22, 22, 27, 15, 27);
    cairo_curve_to(cairo, 8, 27, 5, 22, 5, 14);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kWhite, 1.5);
    Ellipse(cairo, 15, 14, 10, 2.2);
    FillAndOutline(cairo, TRgb{0.55, 0.35, 0.22}, 1.2);
    HeartPath(cairo, 15, 21, 7);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TStaffPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
