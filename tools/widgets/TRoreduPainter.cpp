#include "tools/widgets/TRoreduPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

const TRgb kHostSkin = Shade(kPeach, 0.2);
const TRgb kHostSkinShade = Shade(kPeach, -0.08);
const TRgb kHostHair = Shade(kPeach, -0.5);
const TRgb kHostBrow = Shade(kHostHair, -0.3);
const TRgb kHostFrame = Shade(kCornflower, -0.25);
const TRgb kHostMouthInside = Shade(kRose, -0.6);
const TRgb kHostTongue = Shade(kRose, 0.2);

// The outline of the big head layers, before the bust is shrunk into its corner.
constexpr double kHostOutline = 7.0;

// The game lays the quad's bottom edge along the screen's bottom edge. The bust fills only
// the lower part of it, shrunk towards the middle of that edge, so that from a lower corner
// of the screen the head reaches no higher than about 360 pixels from the top: the wall spots
// where pets cling and the shop's upper half stay in view while the host speaks.
constexpr double kBustScale = 0.6;

// The head about its middle, the eyes and the mouth, in picture pixels (y down).
constexpr double kHeadX = 256, kHeadY = 250, kHeadRx = 132, kHeadRy = 146;
constexpr double kEyeY = 240, kEyeSpread = 52, kLensRadius = 44;
constexpr double kMouthY = 338;

// A thick round stroke with the outline round it along one curve.
void OutlinedCurve(cairo_t* cairo, const double (&p)[8], double width, const TRgb& colour)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, p[0], p[1]);
        cairo_curve_to(cairo, p[2], p[3], p[4], p[5], p[6], p[7]);
        SetColour(cairo, pass == 0 ? kOutline : colour);
        cairo_set_line_width(cairo, pass == 0 ? width + 2 * kHostOutline : width);
        cairo_stroke(cairo);
    }
}

// A plain round stroke in the outline colour along one curve.
void InkCurve(cairo_t* cairo, const double (&p)[8], double width)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, p[0], p[1]);
    cairo_curve_to(cairo, p[2], p[3], p[4], p[5], p[6], p[7]);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

void HeadPath(cairo_t* cairo)
{
    Ellipse(cairo, kHeadX, kHeadY, kHeadRx, kHeadRy);
}

// Shirt, apron bib and collar across the bottom edge.
void Shoulders(cairo_t* cairo)
{
    cairo_move_to(cairo, 40, 520);
    cairo_curve_to(cairo, 50, 450, 120, 430, 200, 424);
    cairo_line_to(cairo, 312, 424);
    cairo_curve_to(cairo, 392, 430, 462, 450, 472, 520);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kSky, kHostOutline);
    RoundedRectangle(cairo, 176, 448, 160, 90, 22);
    FillAndOutline(cairo, kMint, kHostOutline);
    // The bib's pocket with a pencil in it.
    RoundedRectangle(cairo, 290, 470, 14, 40, 5);
    FillAndOutline(cairo, kButter, 3);
    RoundedRectangle(cairo, 272, 484, 48, 40, 8);
    FillAndOutline(cairo, Shade(kMint, -0.12), 3);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, 256, 450);
        cairo_line_to(cairo, 256 + side * 58, 420);
        cairo_line_to(cairo, 256 + side * 70, 462);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kCream, 4);
    }
}

void Neck(cairo_t* cairo)
{
    RoundedRectangle(cairo, 212, 340, 88, 120, 30);
    FillAndOutline(cairo, kHostSkinShade, kHostOutline);
}

void Ears(cairo_t* cairo)
{
    for (double side : {-1.0, 1.0}) {
        const double x = kHeadX + side * (kHeadRx - 6);
        Ellipse(cairo, x, 262, 28, 36);
        FillAndOutline(cairo, kHostSkin, kHostOutline);
        Ellipse(cairo, x + side * 4, 264, 13, 20);
        SetColour(cairo, kHostSkinShade);
        cairo_fill(cairo);
    }
}

// Short hair over the crown, parted on the viewer's left and swept over to the right, its
// hairline well above the brows and no lower than the temples: the game also shows him
// turned over, where hair reaching down towards the brows, a level hairline or any tuft off
// the crown reads as a beard under a moustache.
void Hair(cairo_t* cairo)
{
    cairo_save(cairo);
    HeadPath(cairo);
    cairo_clip(cairo);
    cairo_move_to(cairo, 114, 206);
    cairo_curve_to(cairo, 118, 160, 150, 126, 196, 118);
    cairo_curve_to(cairo, 250, 126, 320, 128, 360, 150);
    cairo_curve_to(cairo, 384, 164, 396, 184, 398, 206);
    cairo_line_to(cairo, 420, 206);
    cairo_line_to(cairo, 420, 80);
    cairo_line_to(cairo, 92, 80);
    cairo_line_to(cairo, 92, 206);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kHostHair, kHostOutline);
    // The parting, and lighter strands swept away from it.
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, 196, 118);
    cairo_curve_to(cairo, 198, 106, 202, 96, 206, 88);
    cairo_stroke(cairo);
    SetColour(cairo, Shade(kHostHair, 0.3));
    cairo_set_line_width(cairo, 4);
    for (double x : {230.0, 270.0, 310.0}) {
        cairo_move_to(cairo, x, 106);
        cairo_curve_to(cairo, x + 20, 110, x + 36, 118, x + 46, 128);
        cairo_stroke(cairo);
    }
    cairo_move_to(cairo, 180, 110);
    cairo_curve_to(cairo, 164, 118, 150, 130, 142, 144);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void Eyes(cairo_t* cairo)
{
    for (double side : {-1.0, 1.0}) {
        const double x = kHeadX + side * kEyeSpread;
        Ellipse(cairo, x, kEyeY, 23, 27);
        FillAndOutline(cairo, kWhite, 4);
        cairo_arc(cairo, x, kEyeY + 2, 13, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
        cairo_arc(cairo, x - 5, kEyeY - 3, 5, 0, 2 * kPi);
        SetColour(cairo, kWhite);
        cairo_fill(cairo);
    }
}

void NoseAndCheeks(cairo_t* cairo)
{
    for (double side : {-1.0, 1.0}) {
        Ellipse(cairo, kHeadX + side * 86, 304, 28, 17);
        SetColour(cairo, kRose, 0.3);
        cairo_fill(cairo);
    }
    Ellipse(cairo, kHeadX, 292, 25, 20);
    FillAndOutline(cairo, kHostSkinShade, kHostOutline);
    Ellipse(cairo, kHeadX - 8, 285, 7, 5);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
}

void PaintBase(cairo_t* cairo)
{
    Shoulders(cairo);
    Neck(cairo);
    Ears(cairo);
    HeadPath(cairo);
    FillAndOutline(cairo, kHostSkin, kHostOutline);
    Hair(cairo);
    Eyes(cairo);
    NoseAndCheeks(cairo);
}

// Round lenses over the eyes, a bridge between them and the arms to the ears.
void PaintGlasses(cairo_t* cairo)
{
    for (double side : {-1.0, 1.0}) {
        const double x = kHeadX + side * kEyeSpread;
        cairo_arc(cairo, x, kEyeY, kLensRadius, 0, 2 * kPi);
        SetColour(cairo, kSky, 0.22);
        cairo_fill(cairo);
        cairo_arc(cairo, x, kEyeY, kLensRadius - 10, 1.05 * kPi, 1.4 * kPi);
        SetColour(cairo, kWhite, 0.85);
        cairo_set_line_width(cairo, 5);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
        const double arm[8] = {x + side * (kLensRadius - 2), kEyeY - 8, x + side * 56, kEyeY - 12,
            x + side * 64, kEyeY - 8, kHeadX + side * (kHeadRx - 4), kEyeY + 4};
        OutlinedCurve(cairo, arm, 7, kHostFrame);
    }
    const double bridge[8] = {kHeadX - kEyeSpread + kLensRadius, kEyeY - 4, kHeadX - 6, kEyeY - 16,
        kHeadX + 6, kEyeY - 16, kHeadX + kEyeSpread - kLensRadius, kEyeY - 4};
    OutlinedCurve(cairo, bridge, 7, kHostFrame);
    for (double side : {-1.0, 1.0}) {
        const double x = kHeadX + side * kEyeSpread;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, x, kEyeY, kLensRadius, 0, 2 * kPi);
            SetColour(cairo, pass == 0 ? kOutline : kHostFrame);
            cairo_set_line_width(cairo, pass == 0 ? 10 + 2 * kHostOutline : 10);
            cairo_stroke(cairo);
        }
    }
}

// A thin arched eyebrow above the eye on that side (-1 the viewer's left), clear of the
// glasses and of the hair: a thick one right over the rims reads as a moustache when he is
// turned over.
void PaintBrow(cairo_t* cairo, double side)
{
    const double x = kHeadX + side * kEyeSpread;
    const double brow[8] = {x - side * 26, 170, x - side * 12, 157, x + side * 12, 155, x + side * 30, 164};
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, brow[0], brow[1]);
    cairo_curve_to(cairo, brow[2], brow[3], brow[4], brow[5], brow[6], brow[7]);
    SetColour(cairo, kHostBrow);
    cairo_set_line_width(cairo, 8);
    cairo_stroke(cairo);
}

// The mouth's opening: its outline path filled dark, a tongue at the bottom and, when asked,
// a row of upper teeth, all inside it, then the outline.
void OpenMouth(cairo_t* cairo, void (*path)(cairo_t*), double teethDepth, double tongueY)
{
    path(cairo);
    SetColour(cairo, kHostMouthInside);
    cairo_fill_preserve(cairo);
    cairo_save(cairo);
    cairo_clip(cairo);
    Ellipse(cairo, kHeadX, tongueY + 22, 40, 24);
    SetColour(cairo, kHostTongue);
    cairo_fill(cairo);
    if (teethDepth > 0) {
        cairo_rectangle(cairo, kHeadX - 80, kMouthY - 40, 160, 40 + teethDepth);
        SetColour(cairo, kWhite);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
    path(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kHostOutline);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
}

// The closed mouth: smiling rosy lips, full enough to read as a mouth with the face turned
// over, where a bare line reads as a frown or a brow.
void PaintMouthClosed(cairo_t* cairo)
{
    cairo_move_to(cairo, kHeadX - 34, kMouthY - 2);
    cairo_curve_to(cairo, kHeadX - 14, kMouthY + 4, kHeadX + 14, kMouthY + 4, kHeadX + 34, kMouthY - 2);
    cairo_curve_to(cairo, kHeadX + 22, kMouthY + 22, kHeadX - 22, kMouthY + 22, kHeadX - 34, kMouthY - 2);
    cairo_close_path(cairo);
    SetColour(cairo, Shade(kRose, -0.15));
    cairo_fill_preserve(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 6);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    const double parting[8]
        = {kHeadX - 32, kMouthY - 1, kHeadX - 12, kMouthY + 9, kHeadX + 12, kMouthY + 9, kHeadX + 32, kMouthY - 1};
    InkCurve(cairo, parting, 5);
}

void SmallOpening(cairo_t* cairo)
{
    Ellipse(cairo, kHeadX, kMouthY + 6, 20, 16);
}

void WideOpening(cairo_t* cairo)
{
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, kHeadX - 34, kMouthY - 6);
    cairo_curve_to(cairo, kHeadX - 12, kMouthY - 2, kHeadX + 12, kMouthY - 2, kHeadX + 34, kMouthY - 6);
    cairo_curve_to(cairo, kHeadX + 32, kMouthY + 30, kHeadX - 32, kMouthY + 30, kHeadX - 34, kMouthY - 6);
    cairo_close_path(cairo);
}

void GrinOpening(cairo_t* cairo)
{
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, kHeadX - 52, kMouthY - 12);
    cairo_curve_to(cairo, kHeadX - 20, kMouthY, kHeadX + 20, kMouthY, kHeadX + 52, kMouthY - 12);
    cairo_curve_to(cairo, kHeadX + 46, kMouthY + 40, kHeadX - 46, kMouthY + 40, kHeadX - 52, kMouthY - 12);
    cairo_close_path(cairo);
}

// The laugh lines at the corners of a wide mouth.
void MouthCorners(cairo_t* cairo, double halfWidth, double y)
{
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 4);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cairo, kHeadX + side * (halfWidth - 4), y - 8);
        cairo_curve_to(cairo, kHeadX + side * (halfWidth + 6), y - 4, kHeadX + side * (halfWidth + 8), y + 2,
            kHeadX + side * (halfWidth + 6), y + 8);
        cairo_stroke(cairo);
    }
}

void PaintMouthTalk1(cairo_t* cairo)
{
    OpenMouth(cairo, SmallOpening, 0, kMouthY + 4);
}

void PaintMouthTalk2(cairo_t* cairo)
{
    OpenMouth(cairo, WideOpening, 4, kMouthY + 10);
}

void PaintMouthGrin(cairo_t* cairo)
{
    OpenMouth(cairo, GrinOpening, 6, kMouthY + 14);
    SetColour(cairo, Shade(kLavender, -0.2));
    cairo_set_line_width(cairo, 2);
    for (double x : {-30.0, -10.0, 10.0, 30.0}) {
        cairo_move_to(cairo, kHeadX + x, kMouthY - 4);
        cairo_line_to(cairo, kHeadX + x, kMouthY + 5);
    }
    cairo_stroke(cairo);
    MouthCorners(cairo, 52, kMouthY - 12);
}

void PaintMouthSmile(cairo_t* cairo)
{
    const double line[8] = {kHeadX - 50, kMouthY - 10, kHeadX - 22, kMouthY + 22, kHeadX + 22, kMouthY + 22,
        kHeadX + 50, kMouthY - 10};
    InkCurve(cairo, line, 10);
    MouthCorners(cairo, 50, kMouthY - 10);
}

void PaintBrow1(cairo_t* cairo)
{
    PaintBrow(cairo, -1.0);
}

void PaintBrow2(cairo_t* cairo)
{
    PaintBrow(cairo, 1.0);
}

} // namespace

TRoreduPainter::TRoreduPainter(std::string folder) : m_folder(std::move(folder))
{}

int TRoreduPainter::PaintAll()
{
    const std::pair<const char*, void (*)(cairo_t*)> layers[] = {
        {"base", PaintBase},
        {"glasses", PaintGlasses},
        {"brow1", PaintBrow1},
        {"brow2", PaintBrow2},
        {"mouth_closed", PaintMouthClosed},
        {"mouth_talk1", PaintMouthTalk1},
        {"mouth_talk2", PaintMouthTalk2},
        {"mouth_grin", PaintMouthGrin},
        {"mouth_smile", PaintMouthSmile},
    };
    int failed = 0;
    for (const auto& layer : layers) {
        cairo_t* cairo = NewCanvas(kSize, kSize);
        cairo_translate(cairo, kSize / 2.0, kSize);
        cairo_scale(cairo, kBustScale, kBustScale);
        cairo_translate(cairo, -kSize / 2.0, -kSize);
        layer.second(cairo);
        failed += Write(cairo, layer.first) ? 0 : 1;
    }
    return failed;
}

bool TRoreduPainter::Write(cairo_t* cairo, const char* layer)
{
    return WriteCanvasPng(cairo, m_folder + "/roredu/roredu_" + layer + ".png");
}

} // namespace VgArt
