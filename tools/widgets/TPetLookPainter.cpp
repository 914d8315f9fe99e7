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
    // Drawn two thirds of the picture wide, so that a few hopping round a pet the shop shows
    // thirty pixels long stay specks and leave its face in view.
    cairo_translate(cairo, kFleaSize / 2.0, kFleaSize / 2.0);
    cairo_scale(cairo, 0.65, 0.65);
    cairo_translate(cairo, -9.0, -10.0);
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
    // A puff of loose fur: a round tuft, lighter towards its lit top left and fading out at its
    // edge. The shop shows it an eighth of this size, where any line or sharp edge would break
    // into specks, so it holds no detail finer than a sixth of its width.
    const double c = kHairSize / 2.0, radius = 0.26 * kHairSize;
    cairo_pattern_t* fur = cairo_pattern_create_radial(c - 0.3 * radius, c - 0.3 * radius, 0, c, c, radius);
    const TRgb lit = Shade(kLooseFur, 0.6), edge = Shade(kLooseFur, -0.1);
    cairo_pattern_add_color_stop_rgba(fur, 0.0, lit.r, lit.g, lit.b, 1.0);
    cairo_pattern_add_color_stop_rgba(fur, 0.55, kLooseFur.r, kLooseFur.g, kLooseFur.b, 0.95);
    cairo_pattern_add_color_stop_rgba(fur, 0.8, edge.r, edge.g, edge.b, 0.75);
    cairo_pattern_add_color_stop_rgba(fur, 1.0, edge.r, edge.g, edge.b, 0.0);
    cairo_arc(cairo, c, c, radius * 1.3, 0, 2 * kPi);
    cairo_set_source(cairo, fur);
    cairo_fill(cairo);
    cairo_pattern_destroy(fur);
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
