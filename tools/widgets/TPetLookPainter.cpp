#include "tools/widgets/TPetLookPainter.h"

#include "tools/common/PetAnatomy.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

const TRgb kFleaBrown{0.36, 0.22, 0.15};
const TRgb kLooseFur{0.87, 0.76, 0.62};
const TRgb kTowelRose = Shade(kRose, 0.35);
const TRgb kWrappedFur{0.98, 0.93, 0.85};
const TRgb kWrappedEye{0.52, 0.78, 0.32};

// A cubic curve by its four control points.
struct WispCurve {
    double points[4][2];
};

// The path of a strand along the curve, half as wide as halfWidth at its middle and
// tapering to points at both ends.
void WispOutline(cairo_t* cairo, const WispCurve& curve, double halfWidth)
{
    const auto& p = curve.points;
    constexpr int kSteps = 40;
    double sides[2][kSteps + 1][2];
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps, u = 1 - t;
        const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        const double d[3] = {3 * u * u, 6 * u * t, 3 * t * t};
        double x = 0, y = 0, dx = 0, dy = 0;
        for (int k = 0; k < 4; ++k) {
            x += b[k] * p[k][0];
            y += b[k] * p[k][1];
        }
        for (int k = 0; k < 3; ++k) {
            dx += d[k] * (p[k + 1][0] - p[k][0]);
            dy += d[k] * (p[k + 1][1] - p[k][1]);
        }
        const double length = std::max(1e-6, std::sqrt(dx * dx + dy * dy));
        const double width = halfWidth * std::pow(std::sin(kPi * t), 0.7);
        for (int side = 0; side < 2; ++side) {
            const double sign = side == 0 ? 1.0 : -1.0;
            sides[side][step][0] = x - sign * dy / length * width;
            sides[side][step][1] = y + sign * dx / length * width;
        }
    }
    cairo_new_sub_path(cairo);
    for (int step = 0; step <= kSteps; ++step)
        cairo_line_to(cairo, sides[0][step][0], sides[0][step][1]);
    for (int step = kSteps; step >= 0; --step)
        cairo_line_to(cairo, sides[1][step][0], sides[1][step][1]);
    cairo_close_path(cairo);
}

// An ellipse in the colour, in the current (model) units.
void FurSpot(cairo_t* cairo, const TRgb& colour, double x, double y, double rx, double ry)
{
    Ellipse(cairo, x, y, rx, ry);
    SetColour(cairo, colour);
    cairo_fill(cairo);
}

} // namespace

TPetLookPainter::TPetLookPainter(std::string folder) : m_folder(std::move(folder))
{}

int TPetLookPainter::PaintAll()
{
    int failed = 0;
    failed += PaintFlea("cats/misc/flea.png") ? 0 : 1;
    failed += PaintDroplet("cats/misc/dropletnew.png") ? 0 : 1;
    failed += PaintHair("cats/misc/hair.png") ? 0 : 1;
    failed += PaintTowelSkin("cats/misc/burrito.png") ? 0 : 1;
    return failed;
}

bool TPetLookPainter::PaintFlea(const char* name)
{
    cairo_t* cairo = NewCanvas(kFleaSize, kFleaSize);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.1);
    // Two short front legs and the long, bent hind leg it jumps with.
    cairo_move_to(cairo, 5.5, 10);
    cairo_line_to(cairo, 4, 13);
    cairo_move_to(cairo, 8, 11);
    cairo_line_to(cairo, 7.5, 14);
    cairo_move_to(cairo, 10.5, 10);
    cairo_line_to(cairo, 13.5, 7.5);
    cairo_line_to(cairo, 14.5, 13.5);
    cairo_stroke(cairo);
    Ellipse(cairo, 8.5, 8, 4.6, 3.3);
    FillAndOutline(cairo, kFleaBrown, 1.1);
    cairo_arc(cairo, 3.6, 7.2, 1.9, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kFleaBrown, -0.3), 1.0);
    Ellipse(cairo, 7.6, 6.6, 1.6, 0.9);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

bool TPetLookPainter::PaintDroplet(const char* name)
{
    cairo_t* cairo = NewCanvas(kDropletSize, kDropletSize);
    const double x = kDropletSize / 2.0, bulbY = 60, radius = 29;
    cairo_move_to(cairo, x, 6);
    cairo_curve_to(cairo, x + 8, 22, x + radius, 40, x + radius, bulbY);
    cairo_arc(cairo, x, bulbY, radius, 0, kPi);
    cairo_curve_to(cairo, x - radius, 40, x - 8, 22, x, 6);
    cairo_close_path(cairo);
    VerticalWash(cairo, 6, bulbY + radius, Shade(kSky, 0.45), Shade(kCornflower, -0.05));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 6);
    cairo_stroke(cairo);
    // The light in the water: a long glint on the left and a spark low on the right.
    cairo_save(cairo);
    cairo_translate(cairo, x - 12, bulbY - 6);
    cairo_rotate(cairo, 0.35);
    Ellipse(cairo, 0, 0, 7, 15);
    cairo_restore(cairo);
    SetColour(cairo, kWhite, 0.85);
    cairo_fill(cairo);
    cairo_arc(cairo, x + 13, bulbY + 14, 4.5, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.55);
    cairo_fill(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

bool TPetLookPainter::PaintHair(const char* name)
{
    cairo_t* cairo = NewCanvas(kHairSize, kHairSize);
    // A tuft of loose fur: three locks curling out of one root, each thick in the middle and
    // tapering to fine tips, the front one lit along its length.
    const WispCurve locks[] = {
        {{{14, 114}, {40, 70}, {50, 40}, {86, 8}}},
        {{{14, 114}, {64, 100}, {86, 84}, {122, 58}}},
        {{{14, 114}, {26, 56}, {98, 86}, {112, 22}}},
    };
    const TRgb shades[] = {Shade(kLooseFur, -0.15), Shade(kLooseFur, -0.15), kLooseFur};
    for (int lock = 0; lock < 3; ++lock) {
        WispOutline(cairo, locks[lock], lock == 2 ? 15 : 11);
        FillAndOutline(cairo, shades[lock], 5);
    }
    WispOutline(cairo, {{{26, 98}, {34, 62}, {92, 80}, {104, 34}}}, 3);
    SetColour(cairo, Shade(kLooseFur, 0.6));
    cairo_fill(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

bool TPetLookPainter::PaintTowelSkin(const char* name)
{
    const TPetAnatomy anatomy = TPetAnatomy::CatInTowel();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSkinSize, kSkinSize);
    cairo_t* cairo = cairo_create(surface);
    const TPetFrame& frame = anatomy.Frame();
    const double sx = kSkinSize / double(frame.right - frame.left);
    const double sy = kSkinSize / double(frame.top - frame.bottom);
    cairo_matrix_t toPixels;
    cairo_matrix_init(&toPixels, sx, 0, 0, -sy, -frame.left * sx, frame.top * sy);
    cairo_set_matrix(cairo, &toPixels);
    // A cream cat, a shade darker along the top of its head.
    cairo_rectangle(cairo, frame.left, frame.bottom, frame.right - frame.left, frame.top - frame.bottom);
    VerticalWash(cairo, frame.top, frame.bottom, Shade(kWrappedFur, -0.1), kWrappedFur);
    cairo_new_path(cairo);
    for (const TBlob& ear : anatomy.Blobs()) {
        if (ear.role != TBlobRole::kEar || ear.a.z < 0.0f)
            continue;
        const TPoint3 base = ear.a + (ear.b - ear.a) * 0.25f, tip = ear.a + (ear.b - ear.a) * 0.8f;
        cairo_move_to(cairo, base.x, base.y);
        cairo_line_to(cairo, tip.x, tip.y);
        SetColour(cairo, TRgb{1.0, 0.72, 0.78});
        cairo_set_line_width(cairo, ear.ra);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
    }
    const TPoint3& eye = anatomy.Eye();
    const double r = anatomy.EyeRadius();
    FurSpot(cairo, kOutline, eye.x, eye.y, 1.15 * r, 1.25 * r);
    FurSpot(cairo, kWrappedEye, eye.x, eye.y, 0.9 * r, 1.0 * r);
    FurSpot(cairo, kOutline, eye.x - 0.1 * r, eye.y, 0.55 * r, 0.75 * r);
    FurSpot(cairo, kWhite, eye.x - 0.35 * r, eye.y + 0.4 * r, 0.28 * r, 0.28 * r);
    const TPoint3& nose = anatomy.Nose();
    FurSpot(cairo, kRose, nose.x + 0.45 * r, nose.y + 0.2 * r, 0.75 * r, 0.55 * r);
    // The towel rose like the wrapping station's blanket, its hems butter; each area reaches
    // two texels further so that filtering at its edge keeps its colour.
    const double margin = 2.0 / sx;
    for (const auto& part :
        {std::make_pair(&anatomy.TowelArea(), kTowelRose), std::make_pair(&anatomy.HemArea(), kButter)}) {
        const TPetFrame& area = *part.first;
        cairo_rectangle(cairo, area.left - margin, area.bottom - margin, area.right - area.left + 2 * margin,
            area.top - area.bottom + 2 * margin);
        SetColour(cairo, part.second);
        cairo_fill(cairo);
    }
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/" + name);
}

} // namespace VgArt
