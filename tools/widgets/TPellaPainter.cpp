/*
 * Paints a woman's portrait from the waist up, and a separate strip of frames that makes her blink
 * when laid over her eyes. The portrait is built from back to front, each layer hiding the rough
 * ends of the one before, so the order of the calls matters. Portrait and blink share the same eye
 * drawing and the same skin colour, which lets the frames fit over the painted face. The head, its
 * hair and parts of the clothes are placed from the eye position, while the blouse outline and the
 * waving arm have fixed coordinates.
 */
#include "tools/widgets/TPellaPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

// Her skin is one flat colour round the eyes, so that the blink's patch of it does not show.
const TRgb kSkin = Shade(kPeach, 0.35);
const TRgb kSkinShade = Shade(kPeach, 0.05);
const TRgb kHair = Shade(kRose, -0.5);
const TRgb kBlouse = kLavender;
const TRgb kApron = kMint;
constexpr double kLine = 3.5;

// The head about its middle, and the eyes either side of the point between them.
constexpr double kHeadX = TPellaPainter::kEyesX, kHeadY = TPellaPainter::kEyesY + 6;
constexpr double kHeadRx = 64, kHeadRy = 70;
constexpr double kEyeSpread = 26;

// One eye about (x, y), open to the openness (1 open, 0 shut): a big dark oval with glints and
// a lash curling up at its outer corner; a lid of skin comes down over it, and shut it is a
// lashed curve smiling downward. side is -1 for the eye on the viewer's left.
void Eye(cairo_t* cairo, double x, double y, double openness, double side)
{
    constexpr double rx = 9, ry = 12;
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 3);
    // Any openness of 0 or less takes this branch. The lash starts where the curve ends, 10 from
    // the eye's middle, and rises outward on the given side.
    if (openness <= 0.0) {
        cairo_move_to(cairo, x - rx - 1, y);
        cairo_curve_to(cairo, x - rx + 3, y + 7, x + rx - 3, y + 7, x + rx + 1, y);
        cairo_move_to(cairo, x + side * (rx + 1), y);
        cairo_line_to(cairo, x + side * (rx + 6), y - 4);
        cairo_stroke(cairo);
        return;
    }
    Ellipse(cairo, x, y, rx, ry);
    cairo_fill(cairo);
    Ellipse(cairo, x - 2.5, y - 4.5, 3.6, 4.2);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
    cairo_arc(cairo, x + 3.5, y + 4.5, 1.8, 0, 2 * kPi);
    cairo_fill(cairo);
    // The lid's edge moves down the oval's full height as the eye shuts: with ry 12 it is at y -
    // 12 for openness 1, at y for 0.5, and would be at y + 12 for 0.
    const double lid = y - ry + 2 * ry * (1.0 - openness);
    if (openness < 1.0) {
        // The skin starts 2 outside the oval at the top and sides, so no dark rim shows around the
        // lowered lid. It goes on after the glints because it has to hide them too.
        cairo_rectangle(cairo, x - rx - 2, y - ry - 2, 2 * rx + 4, lid - (y - ry - 2));
        SetColour(cairo, kSkin);
        cairo_fill(cairo);
        cairo_move_to(cairo, x - rx - 1, lid);
        cairo_line_to(cairo, x + rx + 1, lid);
        SetColour(cairo, kOutline);
        cairo_stroke(cairo);
    }
    // The lash rides on the lid while the eye is partly shut; on an open eye it sits at a fixed
    // height, 6.6 above the middle.
    const double corner = openness < 1.0 ? lid : y - ry * 0.55;
    cairo_move_to(cairo, x + side * (rx - 1), corner + 1);
    cairo_line_to(cairo, x + side * (rx + 5), corner - 4);
    SetColour(cairo, kOutline);
    cairo_stroke(cairo);
}

void Eyes(cairo_t* cairo, double x, double y, double openness)
{
    Eye(cairo, x - kEyeSpread, y, openness, -1);
    Eye(cairo, x + kEyeSpread, y, openness, 1);
}

// The hair behind her head, falling to her shoulders.
void BackHair(cairo_t* cairo)
{
    // The top is 84 above the head's middle against 70 for the face, so a band of hair shows over
    // it. The control points beside the crown share its height, which makes the two halves meet
    // without a kink.
    cairo_move_to(cairo, kHeadX - 82, kHeadY + 80);
    cairo_curve_to(cairo, kHeadX - 100, kHeadY - 10, kHeadX - 70, kHeadY - 84, kHeadX, kHeadY - 84);
    cairo_curve_to(cairo, kHeadX + 70, kHeadY - 84, kHeadX + 100, kHeadY - 10, kHeadX + 82, kHeadY + 80);
    cairo_curve_to(cairo, kHeadX + 40, kHeadY + 96, kHeadX - 40, kHeadY + 96, kHeadX - 82, kHeadY + 80);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kHair, -0.1), kLine);
}

// Blouse, apron with its pocket and comb, and the arm waving beside her head.
void Body(cairo_t* cairo)
{
    const double h = TPellaPainter::kHeight;
    // The outline starts and ends 10 below the canvas, so its closing line along the bottom is cut
    // off.
    cairo_move_to(cairo, 34, h + 10);
    cairo_curve_to(cairo, 36, 270, 70, 238, 120, 230);
    cairo_line_to(cairo, 182, 230);
    cairo_curve_to(cairo, 232, 238, 266, 270, 268, h + 10);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kBlouse, kLine);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, kHeadX + side * 46, 238);
        cairo_line_to(cairo, kHeadX + side * 40, 280);
        SetColour(cairo, kOutline);
        // A wide dark stroke with a narrower one over it gives an outlined strap: 17 under 10
        // leaves 3.5 on either side.
        cairo_set_line_width(cairo, 10 + 2 * kLine);
        cairo_stroke(cairo);
        cairo_move_to(cairo, kHeadX + side * 46, 238);
        cairo_line_to(cairo, kHeadX + side * 40, 280);
        SetColour(cairo, kApron);
        cairo_set_line_width(cairo, 10);
        cairo_stroke(cairo);
    }
    // The bib begins at 272 and the straps end at 280, so it covers their lower ends and must come
    // after them. Its height is the canvas height, which puts its bottom edge out of sight.
    RoundedRectangle(cairo, kHeadX - 56, 272, 112, h, 18);
    FillAndOutline(cairo, kApron, kLine);
    RoundedRectangle(cairo, kHeadX + 8, 308, 36, 34, 8);
    FillAndOutline(cairo, Shade(kApron, -0.12), 2.5);
    RoundedRectangle(cairo, kHeadX + 14, 296, 10, 18, 3);
    FillAndOutline(cairo, kButter, 2);
    HeartPath(cairo, kHeadX - 26, 300, 18);
    FillAndOutline(cairo, kRose, 2);
    // The collar at her neck.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, kHeadX, 240);
        cairo_line_to(cairo, kHeadX + side * 30, 226);
        cairo_line_to(cairo, kHeadX + side * 26, 252);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kCream, 2.5);
    }
    // The waving arm on the viewer's left, its hand open beside her hair.
    Limb(cairo, 70, 254, 30, 252, 36, 196, 24, kBlouse);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // All the dark strokes come before any skin. The fingers are 8 apart at the root and a dark
    // stroke reaches 6 to each side, so drawing finger by finger would put lines across the
    // neighbour's skin. The tips fan out to x 21, 31, 41 and 51, the outer two 6 lower.
    for (int finger = 0; finger < 4; ++finger) {
        const double x = 24 + finger * 8;
        cairo_move_to(cairo, x, 178);
        cairo_line_to(cairo, x + (finger - 1.5) * 2, 156 + (finger == 0 || finger == 3 ? 6 : 0));
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 7 + 2 * 2.5);
        cairo_stroke(cairo);
    }
    for (int finger = 0; finger < 4; ++finger) {
        const double x = 24 + finger * 8;
        cairo_move_to(cairo, x, 178);
        cairo_line_to(cairo, x + (finger - 1.5) * 2, 156 + (finger == 0 || finger == 3 ? 6 : 0));
        SetColour(cairo, kSkin);
        cairo_set_line_width(cairo, 7);
        cairo_stroke(cairo);
    }
    // The palm covers the finger roots at y 178 and the end of the sleeve, so it has to follow
    // both.
    Ellipse(cairo, 36, 186, 17, 15);
    FillAndOutline(cairo, kSkin, 2.5);
    cairo_move_to(cairo, 52, 190);
    cairo_line_to(cairo, 60, 178);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 8 + 5);
    cairo_stroke(cairo);
    // The thumb's skin starts just inside the palm and breaks the palm's outline there, joining
    // the two.
    cairo_move_to(cairo, 52, 190);
    cairo_line_to(cairo, 60, 178);
    SetColour(cairo, kSkin);
    cairo_set_line_width(cairo, 8);
    cairo_stroke(cairo);
}

// Neck, ears with their earrings, the face with brows, nose, smile and cheeks.
void Head(cairo_t* cairo)
{
    // Neck, ears and earrings come before the face, whose oval then hides the top of the neck and
    // the inner part of the ears.
    RoundedRectangle(cairo, kHeadX - 18, kHeadY + 48, 36, 48, 10);
    FillAndOutline(cairo, kSkinShade, kLine);
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, kHeadX + side * (kHeadRx - 2), kHeadY + 4, 11, 15);
        FillAndOutline(cairo, kSkin, kLine);
        cairo_arc(cairo, kHeadX + side * (kHeadRx + 1), kHeadY + 24, 5, 0, 2 * kPi);
        FillAndOutline(cairo, kMarigold, 2);
    }
    Ellipse(cairo, kHeadX, kHeadY, kHeadRx, kHeadRy);
    FillAndOutline(cairo, kSkin, kLine);
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, kHeadX + side * 40, kHeadY + 30, 12, 7);
        SetColour(cairo, kRose, 0.45);
        cairo_fill(cairo);
        cairo_move_to(cairo, kHeadX + side * 14, TPellaPainter::kEyesY - 24);
        cairo_curve_to(cairo, kHeadX + side * 20, TPellaPainter::kEyesY - 30, kHeadX + side * 32,
            TPellaPainter::kEyesY - 30, kHeadX + side * 38, TPellaPainter::kEyesY - 25);
        SetColour(cairo, kHair);
        cairo_set_line_width(cairo, 4);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
    }
    cairo_move_to(cairo, kHeadX - 4, kHeadY + 20);
    cairo_curve_to(cairo, kHeadX - 1, kHeadY + 24, kHeadX + 2, kHeadY + 24, kHeadX + 4, kHeadY + 20);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    // An open smile with the tongue showing.
    cairo_move_to(cairo, kHeadX - 20, kHeadY + 34);
    cairo_curve_to(cairo, kHeadX - 12, kHeadY + 56, kHeadX + 12, kHeadY + 56, kHeadX + 20, kHeadY + 34);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kRose, -0.55), 2.5);
    Ellipse(cairo, kHeadX, kHeadY + 45, 9, 4);
    SetColour(cairo, Shade(kRose, 0.2));
    cairo_fill(cairo);
    // The portrait has its eyes fully open, matching the last blink frame.
    Eyes(cairo, TPellaPainter::kEyesX, TPellaPainter::kEyesY, 1.0);
}

// The fringe swept to one side and the bun on top with its bow.
void FrontHair(cairo_t* cairo)
{
    // The bun comes first so that the fringe covers its lower part.
    cairo_arc(cairo, kHeadX + 4, kHeadY - kHeadRy - 8, 28, 0, 2 * kPi);
    FillAndOutline(cairo, kHair, kLine);
    cairo_move_to(cairo, kHeadX - kHeadRx - 4, kHeadY + 6);
    cairo_curve_to(cairo, kHeadX - kHeadRx - 10, kHeadY - 60, kHeadX - 30, kHeadY - kHeadRy - 8, kHeadX + 6,
        kHeadY - kHeadRy - 4);
    cairo_curve_to(cairo, kHeadX + 50, kHeadY - kHeadRy - 2, kHeadX + kHeadRx + 10, kHeadY - 50,
        kHeadX + kHeadRx + 4, kHeadY + 6);
    // From here the path returns along the lower edge of the fringe. Just above the eyes it passes
    // about 57 to either side of the middle, so a blink patch reaching further out there would
    // cover hair.
    cairo_curve_to(cairo, kHeadX + kHeadRx - 8, kHeadY - 24, kHeadX + 30, kHeadY - 46, kHeadX + 6, kHeadY - 40);
    cairo_curve_to(cairo, kHeadX - 20, kHeadY - 34, kHeadX - 40, kHeadY - 50, kHeadX - 50, kHeadY - 42);
    cairo_curve_to(cairo, kHeadX - 58, kHeadY - 28, kHeadX - 56, kHeadY - 10, kHeadX - kHeadRx - 4, kHeadY + 6);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kHair, kLine);
    cairo_move_to(cairo, kHeadX - 30, kHeadY - 62);
    cairo_curve_to(cairo, kHeadX - 10, kHeadY - 70, kHeadX + 20, kHeadY - 70, kHeadX + 40, kHeadY - 56);
    SetColour(cairo, Shade(kHair, 0.3));
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    for (const double side : {-1.0, 1.0}) {
        const double x = kHeadX + 4 + side * 4, y = kHeadY - kHeadRy - 32;
        cairo_move_to(cairo, x, y);
        cairo_curve_to(cairo, x + side * 12, y - 14, x + side * 22, y - 4, x + side * 20, y + 6);
        cairo_curve_to(cairo, x + side * 14, y + 10, x + side * 6, y + 6, x, y);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kRose, 2.5);
    }
    cairo_arc(cairo, kHeadX + 4, kHeadY - kHeadRy - 32, 5, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kRose, -0.1), 2.5);
}

} // namespace

TPellaPainter::TPellaPainter(std::string folder) : m_folder(std::move(folder))
{}

int TPellaPainter::PaintAll()
{
    // Both pictures are tried even if the first fails. The blink's image and description count as
    // one, so the result is at most 2.
    int failed = 0;
    failed += PaintOwner("main_menu/pella.png") ? 0 : 1;
    failed += PaintBlink("main_menu/blink") ? 0 : 1;
    return failed;
}

bool TPellaPainter::PaintOwner(const char* name)
{
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    BackHair(cairo);
    Body(cairo);
    Head(cairo);
    FrontHair(cairo);
    return Write(cairo, name);
}

// Each frame a patch of her skin with the eyes at one openness, drawn where they lie on her.
bool TPellaPainter::PaintBlink(const char* name)
{
    const TAnimationSheet sheet{kBlinkWidth, kBlinkHeight, kBlinkFrames, kBlinkFrames, 100};
    // Closing, shut, opening, open: the cycle ends looking like the portrait. If kBlinkFrames grew
    // without new values here, the added frames would be 0, that is, shut.
    const double openness[kBlinkFrames] = {0.5, 0.0, 0.5, 1.0};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        const double left = sheet.FrameLeft(frame), top = sheet.FrameTop(frame);
        // A clip can only be narrowed, so it has to be undone after each frame, or the next one
        // would draw nothing. The clip keeps a frame's drawing out of its neighbours.
        cairo_save(cairo);
        cairo_rectangle(cairo, left, top, kBlinkWidth, kBlinkHeight);
        cairo_clip(cairo);
        // The patch must hide the open eyes beneath it, whose lashes reach 26 + 14 = 40 from the
        // middle plus 1.5 for half the line.
        RoundedRectangle(cairo, left + 2, top + 2, kBlinkWidth - 4, kBlinkHeight - 4, 14);
        SetColour(cairo, kSkin);
        cairo_fill(cairo);
        // The eyes are centred in the frame, so it fits the portrait when its middle lies on
        // kEyesX, kEyesY.
        Eyes(cairo, left + kBlinkWidth / 2.0, top + kBlinkHeight / 2.0, openness[frame]);
        cairo_restore(cairo);
    }
    const std::string base = name;
    // The description is written only once the image has succeeded.
    return Write(cairo, base + ".png")
        && WriteAnimationDescription(m_folder + "/" + base + ".xml", m_folder + "/" + base + ".png", sheet);
}

bool TPellaPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
