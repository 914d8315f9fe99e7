#include "tools/widgets/TDancingCatPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

using Cat = TDancingCatPainter;

// The pace for a player that reads it from the description; the game sets its own.
constexpr int kDanceFrameMilliseconds = 20;

const TRgb kDancerFur = Mix(kPeach, kMarigold, 0.45);
const TRgb kDancerStripes = Shade(kDancerFur, -0.35);
const TRgb kDancerBelly = kCream;
const TRgb kDanceCrossRed = Shade(kRose, -0.2);

// Where the cat stands in its frame: between its feet, and the height of its hips.
constexpr double kDancerFeetX = Cat::kFrameSize / 2.0;
constexpr double kDancerFeetY = 116;
constexpr double kDancerHipY = 88;

// The dance's nine ways, named as the game names their files.
struct TDanceWay {
    const char* name;
    int dx, dy;
};
const TDanceWay kDanceWays[] = {{"idle", 0, 0}, {"n", 0, -1}, {"s", 0, 1}, {"w", -1, 0}, {"e", 1, 0}, {"nw", -1, -1},
    {"ne", 1, -1}, {"sw", -1, 1}, {"se", 1, 1}};

// How far the frame leans towards the way: 0 at both ends, fullest in the middle.
double DanceLean(int frame)
{
    return frame <= 0 || frame >= Cat::kFrames - 1 ? 0.0 : std::sin(kPi * frame / (Cat::kFrames - 1));
}

// The idle dance's swing, a whole wave over the frames: 0 at both ends.
double IdleSwing(int frame)
{
    return frame <= 0 || frame >= Cat::kFrames - 1 ? 0.0 : std::sin(2 * kPi * frame / (Cat::kFrames - 1));
}

void PaintDancerTail(cairo_t* cairo, double hipX, double hipY, double sway)
{
    cairo_move_to(cairo, hipX + 6, hipY + 4);
    cairo_curve_to(
        cairo, hipX + 30 + sway * 6, hipY + 6, hipX + 34 - sway * 10, hipY - 22, hipX + 24 - sway * 16, hipY - 34);
    for (int pass = 0; pass < 2; ++pass) {
        SetColour(cairo, pass == 0 ? kOutline : kDancerFur);
        cairo_set_line_width(cairo, pass == 0 ? 9 + 2 * kThinOutline : 9);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        if (pass == 0) {
            cairo_stroke_preserve(cairo);
        } else {
            cairo_stroke(cairo);
        }
    }
}

void PaintDancerFoot(cairo_t* cairo, double hipX, double hipY, double side, double footX, double footY)
{
    // As the hips come down towards the feet the knee bends outwards and up.
    const double drop = hipY - kDancerHipY;
    Limb(cairo, hipX + side * 8, hipY, hipX + side * (10 + drop * 1.2) + (footX - hipX - side * 10) * 0.4,
        hipY + 16 - drop, footX, footY - 4, 10, kDancerFur);
    Ellipse(cairo, footX + side * 2, footY, 8, 4.5);
    FillAndOutline(cairo, kDancerBelly, kThinOutline);
}

void PaintDancerBody(cairo_t* cairo, double hipX, double hipY, double chestX, double chestY)
{
    cairo_move_to(cairo, hipX - 16, hipY + 4);
    cairo_curve_to(cairo, hipX - 20, hipY - 18, chestX - 18, chestY + 4, chestX - 12, chestY - 6);
    cairo_line_to(cairo, chestX + 12, chestY - 6);
    cairo_curve_to(cairo, chestX + 18, chestY + 4, hipX + 20, hipY - 18, hipX + 16, hipY + 4);
    cairo_curve_to(cairo, hipX + 10, hipY + 10, hipX - 10, hipY + 10, hipX - 16, hipY + 4);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kDancerFur, kOutlineWidth);
    Ellipse(cairo, (hipX + chestX) / 2, (hipY + chestY) / 2 + 4, 9, std::min(15.0, (hipY - chestY) / 2 - 2));
    FillIn(cairo, kDancerBelly);
    for (int stripe = 0; stripe < 2; ++stripe) {
        const double y = chestY + 8 + stripe * 10;
        const double x = chestX + (hipX - chestX) * (y - chestY) / (hipY - chestY);
        cairo_move_to(cairo, x - 17, y);
        cairo_curve_to(cairo, x - 14, y + 2, x - 12, y + 2, x - 10, y + 1);
        cairo_move_to(cairo, x + 17, y);
        cairo_curve_to(cairo, x + 14, y + 2, x + 12, y + 2, x + 10, y + 1);
        StrokeIn(cairo, kDancerStripes, 2.5);
    }
}

void PaintDancerArm(cairo_t* cairo, double shoulderX, double shoulderY, double handX, double handY)
{
    const double bendX = (shoulderX + handX) / 2 + (handX > shoulderX ? 2 : -2);
    const double bendY = (shoulderY + handY) / 2 + 4;
    Limb(cairo, shoulderX, shoulderY, bendX, bendY, handX, handY, 8, kDancerFur);
    Disc(cairo, handX, handY, 5);
    FillAndOutline(cairo, kDancerBelly, kThinOutline);
}

void PaintDancerHead(cairo_t* cairo, double x, double y, double tilt)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_rotate(cairo, tilt);
    CatFace(cairo, 0, 0, 19, kDancerFur, kOutlineWidth);
    // Tabby marks on the brow and a happy mouth under the nose.
    for (int mark = -1; mark <= 1; ++mark) {
        cairo_move_to(cairo, mark * 5, -12);
        cairo_line_to(cairo, mark * 4, -7);
    }
    StrokeIn(cairo, kDancerStripes, 2.2);
    cairo_move_to(cairo, -4, 9);
    cairo_curve_to(cairo, -2, 11.5, 0, 11, 0, 8.5);
    cairo_curve_to(cairo, 0, 11, 2, 11.5, 4, 9);
    StrokeIn(cairo, kOutline, 1.4);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cairo, side * 11.5, 6, 3.5, 2.2);
        FillIn(cairo, kRose, 0.45);
    }
    cairo_restore(cairo);
}

} // namespace

TDancingCatPainter::TDancingCatPainter(std::string folder) : m_folder(folder), m_canvas(std::move(folder))
{}

void TDancingCatPainter::PaintCat(cairo_t* cairo, int dx, int dy, int frame)
{
    const bool idle = dx == 0 && dy == 0;
    const double lean = DanceLean(frame);
    // The idle dance bobs twice over its frames and sways the arms; a way's dance leans the
    // chest towards it. North stretches tall with both arms up over the head; south squats
    // low, knees out, both paws reaching down to the floor. The diagonals stretch or crouch
    // a little as they lean.
    const bool north = dx == 0 && dy < 0;
    const bool south = dx == 0 && dy > 0;
    const double bob = idle ? 3 * std::fabs(IdleSwing(frame)) : 0;
    const double sway = idle ? IdleSwing(frame) : -dx * lean;
    const double hipX = kDancerFeetX + dx * 5 * lean;
    const double hipY = kDancerHipY + (south ? 14 * lean : 0) - (north ? 4 * lean : 0);
    const double chestX = hipX + dx * 12 * lean;
    const double chestY = 56 - bob - (dy < 0 ? (north ? 10 : 6) * lean : 0) + (dy > 0 ? (south ? 20 : 5) * lean : 0);
    cairo_save(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    Ellipse(cairo, kDancerFeetX, kDancerFeetY + 4, 26, 6);
    FillIn(cairo, kOutline, 0.18);
    PaintDancerTail(cairo, hipX, hipY, sway);
    // The foot on the way's side steps out (the squat's both); in the idle dance and the
    // stretch both stay.
    for (int side = -1; side <= 1; side += 2) {
        const bool stepping = !idle && !north && (dx == 0 ? south || side == 1 : side == dx);
        const double footX
            = kDancerFeetX + side * 12 + (stepping ? (south ? side * 10 : dx * 14) * lean : 0);
        const double footY = kDancerFeetY - (stepping && !south ? (dy != 0 ? dy * 6 * lean : 0) + 5 * lean : 0);
        PaintDancerFoot(cairo, hipX, hipY, side, footX, footY);
    }
    PaintDancerBody(cairo, hipX, hipY, chestX, chestY);
    for (int side = -1; side <= 1; side += 2) {
        const double shoulderX = chestX + side * 12, shoulderY = chestY + 2;
        double handX = shoulderX + side * 14, handY = shoulderY + 18 - bob * 2;
        if (idle) {
            handY -= 10 * std::fabs(sway) * (side * sway > 0 ? 1 : 0.3);
        } else if (north) {
            // Both arms up and out in a wide V over the ears.
            handX = shoulderX + side * (14 + 16 * lean);
            handY = shoulderY + 18 - 56 * lean;
        } else if (south) {
            // Both paws down beside the feet.
            handX = shoulderX + side * (14 + 12 * lean);
            handY = shoulderY + 18 + 20 * lean;
        } else if (side == dx) {
            // The arm on the way's side points the way.
            handX = shoulderX + dx * 26 * lean + side * 14 * (1 - lean);
            handY = shoulderY + 18 - (18 + 20 * (dy < 0)) * lean + (dy > 0 ? 16 * lean : 0);
        } else {
            handY = shoulderY + 18 - 12 * lean;
        }
        PaintDancerArm(cairo, shoulderX, shoulderY, handX, handY);
    }
    PaintDancerHead(cairo, chestX + dx * 4 * lean, chestY - 20 - (dy < 0 ? 3 * lean : 0), dx * 0.25 * lean + sway * 0.08);
    cairo_restore(cairo);
}

void TDancingCatPainter::PaintCross(cairo_t* cairo)
{
    const double arm = kCrossSize / 2.0 - 14;
    cairo_save(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    Disc(cairo, 0, 0, kCrossSize / 2.0 - 3);
    FillIn(cairo, kWhite, 0.35);
    const double widths[] = {22, 22 - 2 * kOutlineWidth, 6};
    const TRgb colours[] = {kOutline, kDanceCrossRed, Shade(kDanceCrossRed, 0.45)};
    for (int pass = 0; pass < 3; ++pass) {
        const double reach = pass == 2 ? arm * 0.55 : arm;
        cairo_move_to(cairo, -reach, -reach - (pass == 2 ? 3 : 0));
        cairo_line_to(cairo, reach, reach - (pass == 2 ? 3 : 0));
        cairo_move_to(cairo, reach, -reach - (pass == 2 ? 3 : 0));
        cairo_line_to(cairo, -reach, reach - (pass == 2 ? 3 : 0));
        StrokeIn(cairo, colours[pass], widths[pass], pass == 2 ? 0.5 : 1.0);
    }
    cairo_restore(cairo);
}

int TDancingCatPainter::PaintAll()
{
    int failed = 0;
    for (const TDanceWay& way : kDanceWays) {
        failed += PaintDance(way.name, way.dx, way.dy) ? 0 : 1;
    }
    failed += PaintCrossPicture() ? 0 : 1;
    // The close-up of the thumbnail shows the middle cat and the east square's cat.
    const auto paint = [this](cairo_t* cairo) { PaintFloorScene(cairo); };
    failed += m_canvas.PaintView("minigames/minigame_7_thumb.png", kThumbWidth, kThumbHeight, 340, 225,
                  kThumbWidth / 300.0, paint)
        ? 0
        : 1;
    const double scale = double(kScreenshotWidth) / 800;
    failed += m_canvas.PaintView("minigames/minigame_7_screenshot.png", kScreenshotWidth, kScreenshotHeight,
                  0, (600 - kScreenshotHeight / scale) / 2, scale, paint)
        ? 0
        : 1;
    return failed + m_canvas.GetMissing();
}

bool TDancingCatPainter::PaintDance(const char* way, int dx, int dy)
{
    const TAnimationSheet sheet{kFrameSize, kFrameSize, 5, kFrames, kDanceFrameMilliseconds};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        PaintCat(cairo, dx, dy, frame);
        cairo_restore(cairo);
    }
    const std::string base = m_folder + "/minigames/ccr/dance_" + way;
    return WriteCanvasPng(cairo, base + ".png") && WriteAnimationDescription(base + ".xml", base + ".png", sheet);
}

bool TDancingCatPainter::PaintCrossPicture()
{
    cairo_t* cairo = NewCanvas(kCrossSize, kCrossSize);
    cairo_translate(cairo, kCrossSize / 2.0, kCrossSize / 2.0);
    PaintCross(cairo);
    return WriteCanvasPng(cairo, m_folder + "/misc/red_x.png");
}

// The floor in a move: the middle cat dancing east at its fullest lean, the east square's cat
// dancing along after the hit, the red cross on the north-west square, a few squares lit.
void TDancingCatPainter::PaintFloorScene(cairo_t* cairo)
{
    const bool lit[9] = {false, true, false, true, false, false, false, true, true};
    m_canvas.PaintFloorBoard(cairo, lit);
    const struct {
        int square, dx, frame;
    } cats[] = {{4, 1, 4}, {7, 1, 3}};
    for (const auto& cat : cats) {
        cairo_save(cairo);
        cairo_translate(
            cairo, 250 + 150 * (cat.square / 3) - kFrameSize / 2.0, 150 + 150 * (cat.square % 3) - kFrameSize / 2.0);
        PaintCat(cairo, cat.dx, 0, cat.frame);
        cairo_restore(cairo);
    }
    cairo_save(cairo);
    cairo_translate(cairo, 242, 156);
    PaintCross(cairo);
    cairo_restore(cairo);
}

} // namespace VgArt
