#include "tools/widgets/TDicePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

using Dice = TDicePainter;

// The die's body on its own picture: a square kDieSide across round the middle, a little
// above it so the darker lip below shows.
constexpr double kDieSide = 56;
constexpr double kDieLip = 3;
constexpr double kDieCornerRadius = 10;
// The cloud of the tumble, a little wider than the die with its lip and outline.
constexpr double kCloudRadius = 38.5;

const TRgb kDieBody = Shade(kCream, 0.4);
const TRgb kPip = Shade(kLavender, -0.75);
const TRgb kCloud = Shade(kLavender, 0.7);

// The pips of a face in the usual layout, in steps of a third of the face from its middle.
struct TPipLayout {
    int count;
    int places[6][2];
};

const TPipLayout kPipLayouts[] = {
    {1, {{0, 0}}},
    {2, {{-1, -1}, {1, 1}}},
    {3, {{-1, -1}, {0, 0}, {1, 1}}},
    {4, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
    {5, {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}},
    {6, {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}},
};

// A die of the side with its middle at the origin of the current transformation, showing
// the face of pips (1 to 6), at the opacity.
void PaintDie(cairo_t* cairo, double side, int pips, double alpha)
{
    const double half = side / 2, scale = side / kDieSide;
    const double radius = kDieCornerRadius * scale;
    cairo_push_group(cairo);
    RoundedRectangle(cairo, -half, -half + kDieLip * scale, side, side, radius);
    FillAndOutline(cairo, Shade(kLavender, -0.1), kOutlineWidth * scale);
    RoundedRectangle(cairo, -half, -half, side, side, radius);
    VerticalWash(cairo, -half, half, kDieBody, Shade(kCream, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth * scale);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, -half + 4 * scale, -half + 4 * scale, side - 8 * scale, side - 8 * scale, radius * 0.7);
    SetColour(cairo, kWhite, 0.8);
    cairo_set_line_width(cairo, 1.5 * scale);
    cairo_stroke(cairo);
    const TPipLayout& layout = kPipLayouts[pips - 1];
    const double step = side * 0.27, pipRadius = (pips == 1 ? 7.5 : 5.5) * scale;
    for (int pip = 0; pip < layout.count; ++pip) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, layout.places[pip][0] * step, layout.places[pip][1] * step, pipRadius, 0, 2 * kPi);
    }
    SetColour(cairo, kPip);
    cairo_fill(cairo);
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, alpha);
}

// The round dust cloud of frame of the tumble, its middle at the origin, with swirls that
// turn from frame to frame.
void PaintCloud(cairo_t* cairo, int frame)
{
    cairo_arc(cairo, 0, 0, kCloudRadius, 0, 2 * kPi);
    RadialWash(cairo, -6, -8, 4, kCloudRadius + 8, kWhite, kCloud, Shade(kLavender, 0.25));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    const double turn = frame * kPi / 4;
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int swirl = 0; swirl < 3; ++swirl) {
        const double start = turn + swirl * 2 * kPi / 3;
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, 0, 0, 31 - swirl * 2, start, start + 1.3);
    }
    SetColour(cairo, Shade(kLavender, -0.2), 0.7);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
}

void PaintBlurFrame(cairo_t* cairo, int frame)
{
    // Faces the tumbling die shows, one per frame, and its small bounce.
    const int faces[] = {3, 5, 2, 6, 1, 4, 6, 2};
    const double angle = frame * 0.7;
    const double bounce = -3 * std::fabs(std::sin(frame * kPi / 4));
    PaintCloud(cairo, frame);
    cairo_save(cairo);
    cairo_translate(cairo, -5, bounce + 3);
    cairo_rotate(cairo, angle - 0.45);
    PaintDie(cairo, 32, faces[(frame + 7) % 8], 0.3);
    cairo_restore(cairo);
    cairo_save(cairo);
    cairo_translate(cairo, 2, bounce);
    cairo_rotate(cairo, angle);
    PaintDie(cairo, 34, faces[frame], 1.0);
    cairo_restore(cairo);
}

} // namespace

TDicePainter::TDicePainter(std::string folder) : m_folder(std::move(folder))
{}

int TDicePainter::PaintAll()
{
    int failed = 0;
    for (int pips = 1; pips <= 6; ++pips)
        failed += PaintFace(pips) ? 0 : 1;
    failed += PaintBlur() ? 0 : 1;
    return failed;
}

bool TDicePainter::PaintFace(int pips)
{
    cairo_t* cairo = NewCanvas(kDieSize, kDieSize);
    cairo_translate(cairo, kDieSize / 2.0, kDieSize / 2.0 - kDieLip / 2);
    PaintDie(cairo, kDieSide, pips, 1.0);
    return WriteCanvasPng(cairo, m_folder + "/minigames/sct/dice/dice" + std::to_string(pips) + ".png");
}

bool TDicePainter::PaintBlur()
{
    cairo_t* cairo = NewCanvas(kBlur.SheetWidth(), kBlur.SheetHeight());
    for (int frame = 0; frame < kBlur.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, kBlur.FrameLeft(frame) + kBlurSize / 2.0, kBlur.FrameTop(frame) + kBlurSize / 2.0);
        PaintBlurFrame(cairo, frame);
        cairo_restore(cairo);
    }
    const std::string base = m_folder + "/minigames/sct/dice/blur";
    const bool sheet = WriteCanvasPng(cairo, base + ".png");
    return WriteAnimationDescription(base + ".xml", base + ".png", kBlur) && sheet;
}

} // namespace VgArt
