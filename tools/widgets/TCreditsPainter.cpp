/*
 * Paints a fixed set of PNG pictures with Cairo and counts those that could not be written.
 * PaintAll calls one painter for each picture. A painter makes its own canvas, draws back to front
 * so that later shapes cover the joins of earlier ones, and ends by handing the canvas to Write,
 * which puts the folder before the relative name. The folder is the one thing the pictures share,
 * so they do not depend on the order in which they are painted.
 */
#include "tools/widgets/TCreditsPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

// A friendly face: eyes, nose and whiskers around (x, y).
void Face(cairo_t* cairo, double x, double y, double size)
{
    // Every measure is a fraction of size, so the face scales with the head it is put on. Both
    // eyes go into one path and are filled together.
    SetColour(cairo, kOutline);
    Ellipse(cairo, x - size * 0.35, y - size * 0.1, size * 0.08, size * 0.12);
    Ellipse(cairo, x + size * 0.35, y - size * 0.1, size * 0.08, size * 0.12);
    cairo_fill(cairo);
    SetColour(cairo, kPeach);
    cairo_move_to(cairo, x - size * 0.1, y + size * 0.12);
    cairo_line_to(cairo, x + size * 0.1, y + size * 0.12);
    cairo_line_to(cairo, x, y + size * 0.24);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    // The whiskers fan out: the upper one rises from 0.20 to 0.14 of size below y, the lower one
    // falls from 0.28 to 0.30. All four gather in one path for the single stroke after the loops.
    for (int side : {-1, 1}) {
        for (int row = 0; row < 2; ++row) {
            cairo_move_to(cairo, x + side * size * 0.25, y + size * (0.2 + 0.08 * row));
            cairo_line_to(cairo, x + side * size * 0.75, y + size * (0.14 + 0.16 * row));
        }
    }
    cairo_stroke(cairo);
}

// A round cat head with two ears, centred at (x, y).
void CatHead(cairo_t* cairo, double x, double y, double size, const TRgb& fur)
{
    // The ears come before the head, whose ellipse then hides their lower corners; those lie just
    // within its rim.
    for (int side : {-1, 1}) {
        cairo_move_to(cairo, x + side * size * 0.85, y - size * 0.25);
        cairo_line_to(cairo, x + side * size * 0.7, y - size * 1.05);
        cairo_line_to(cairo, x + side * size * 0.2, y - size * 0.8);
        cairo_close_path(cairo);
        FillAndOutline(cairo, fur);
    }
    Ellipse(cairo, x, y, size, size * 0.85);
    FillAndOutline(cairo, fur);
    Face(cairo, x, y, size);
}

} // namespace

TCreditsPainter::TCreditsPainter(std::string folder) : m_folder(std::move(folder))
{}

// A failed picture does not stop the rest. Each painter returns true on success, which adds 0, so
// the result runs from 0 to 12.
int TCreditsPainter::PaintAll()
{
    int failed = 0;
    failed += PaintCat("credits/bwcat_sit.png", Shade(kOutline, 0.35), 0.0, false) ? 0 : 1;
    failed += PaintCat("credits/manx_sit.png", kButter, 0.0, false) ? 0 : 1;
    failed += PaintCat("credits/persian_walk.png", kCream, 0.25, false) ? 0 : 1;
    failed += PaintCat("credits/dancen_cat_1.png", kPeach, -0.2, true) ? 0 : 1;
    failed += PaintBadge("credits/ovk_logo.png", "Veltgrove", kSky) ? 0 : 1;
    failed += PaintBadge("credits/orvathel.png", "Debian  SDL2  LuaJIT", kMint) ? 0 : 1;
    failed += PaintBadge("credits/daskelle_logo.png", "Cairo  FreeType", kLavender) ? 0 : 1;
    failed += PaintBadge("credits/morvanley_logo.png", "Sudsby", kButter) ? 0 : 1;
    failed += PaintGroomers("credits/two_groomers.png") ? 0 : 1;
    failed += PaintTrophyFrame("trophies/trophy_button_up.png", TFrameLook::kUp) ? 0 : 1;
    failed += PaintTrophyFrame("trophies/trophy_button_hover.png", TFrameLook::kHover) ? 0 : 1;
    failed += PaintTrophyFrame("trophies/trophy_button_down.png", TFrameLook::kDown) ? 0 : 1;
    return failed;
}

// Draws upwards from an origin near the bottom middle of the canvas, so heights are negative. The
// tail comes first and the head last, which hides the tail's root and the top of the body.
bool TCreditsPainter::PaintCat(const char* name, const TRgb& fur, double lean, bool raisedPaw)
{
    cairo_t* cairo = NewCanvas(220, 240);
    cairo_translate(cairo, 110, 230);
    // A positive lean tips the whole cat to the right and also moves its head that way: 0.25 turns
    // it by 0.075 radians and shifts the head by 10 units.
    cairo_rotate(cairo, lean * 0.3);
    // Tail curling round the body.
    cairo_move_to(cairo, 50, -20);
    cairo_curve_to(cairo, 110, -30, 95, -110, 70, -120);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 16);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, narrower stroke: 10 units of fur over 16 of outline leave 3
    // units of outline showing on either side.
    cairo_stroke_preserve(cairo);
    SetColour(cairo, fur);
    cairo_set_line_width(cairo, 10);
    cairo_stroke(cairo);
    // Body, belly and paws.
    Ellipse(cairo, 0, -60, 62, 58);
    FillAndOutline(cairo, fur);
    Ellipse(cairo, 0, -50, 32, 36);
    FillAndOutline(cairo, Shade(fur, 0.5), kThinOutline);
    Ellipse(cairo, -28, -6, 20, 11);
    FillAndOutline(cairo, fur);
    // One ellipse is added here in either case, and the fill after the branch paints whichever it
    // was. The raised paw sits beside the head instead of on the floor.
    if (raisedPaw) {
        Ellipse(cairo, 58, -120, 14, 18);
    } else {
        Ellipse(cairo, 28, -6, 20, 11);
    }
    FillAndOutline(cairo, fur);
    CatHead(cairo, lean * 40, -140, 52, fur);
    return Write(cairo, name);
}

bool TCreditsPainter::PaintBadge(const char* name, const char* title, const TRgb& colour)
{
    cairo_t* cairo = NewCanvas(320, 200);
    RoundedRectangle(cairo, 8, 8, 304, 184, 36);
    // The gradient runs over the height of the rounded rectangle, from y = 8 to 8 + 184 = 192,
    // lighter at the top.
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 8, 0, 192);
    const TRgb light = Shade(colour, 0.5);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, colour.r, colour.g, colour.b);
    cairo_set_source(cairo, wash);
    cairo_fill_preserve(cairo);
    // The context holds its own reference to the pattern, so ours is dropped here.
    cairo_pattern_destroy(wash);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth * 2);
    cairo_stroke(cairo);
    // A paw above the title.
    SetColour(cairo, kWhite);
    Ellipse(cairo, 160, 74, 26, 22);
    for (int toe = 0; toe < 4; ++toe) {
        // The four toes stand at x = 124, 148, 172 and 196, evenly about the middle at 160, with
        // the inner two 8 units higher.
        Ellipse(cairo, 124 + toe * 24, 40 - (toe == 1 || toe == 2 ? 8 : 0), 9, 11);
    }
    cairo_fill(cairo);
    cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, 30);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, title, &extents);
    // A long title shrinks to stay inside the badge's rounded edge.
    const double widest = 256;
    // Text width grows about in step with the font size: a title 320 wide at size 30 is set at
    // size 24 to come out near 256. It is measured again because the centring below uses the new
    // extents.
    if (extents.width > widest) {
        cairo_set_font_size(cairo, 30 * widest / extents.width);
        cairo_text_extents(cairo, title, &extents);
    }
    // Taking off the bearing centres the inked letters rather than the pen's starting point.
    cairo_move_to(cairo, 160 - extents.width / 2 - extents.x_bearing, 150);
    cairo_text_path(cairo, title);
    FillAndOutline(cairo, kWhite, kThinOutline);
    return Write(cairo, name);
}

bool TCreditsPainter::PaintGroomers(const char* name)
{
    cairo_t* cairo = NewCanvas(300, 220);
    const TRgb shirts[2] = {kMint, kLavender};
    for (int person = 0; person < 2; ++person) {
        // The two stand at x = 90 and 210. Their heads are 40 in half width, which leaves a gap
        // from 130 to 170 for the bubble.
        const double x = 90 + person * 120;
        RoundedRectangle(cairo, x - 48, 110, 96, 110, 30);
        FillAndOutline(cairo, shirts[person]);
        Ellipse(cairo, x, 70, 40, 44);
        FillAndOutline(cairo, kPeach);
        SetColour(cairo, kOutline);
        Ellipse(cairo, x - 14, 66, 4, 6);
        Ellipse(cairo, x + 14, 66, 4, 6);
        cairo_fill(cairo);
        cairo_set_line_width(cairo, 3);
        // With y running down, angles between 0 and pi lie below the centre, so this arc is a
        // smile.
        cairo_arc(cairo, x, 82, 14, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cairo);
    }
    // A bubble between them.
    cairo_arc(cairo, 150, 40, 18, 0, 2 * kPi);
    cairo_set_source_rgba(cairo, kSky.r, kSky.g, kSky.b, 0.6);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kWhite);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TCreditsPainter::PaintTrophyFrame(const char* name, TFrameLook look)
{
    // A rounded tile rather than a disc: the progress screen writes two-line labels ("PLAY"
    // over the level's number) across its face, which a disc's curve would cut at the
    // corners. Hovered, the tile lightens and its ring warms; pressed, it sinks and darkens.
    const double inset = 3;
    const double side = kTrophyFrameSize - 2 * inset;
    const double corner = 12;
    const double middle = kTrophyFrameSize / 2.0;
    // At rest the shadow lies 1.5 units below the tile. Pressed, the tile drops by the same 1.5
    // and covers its shadow, which makes it look pushed in.
    const double drop = look == TFrameLook::kDown ? 1.5 : 0.0;
    cairo_t* cairo = NewCanvas(kTrophyFrameSize, kTrophyFrameSize);
    RoundedRectangle(cairo, inset, inset + 1.5, side, side, corner);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    RoundedRectangle(cairo, inset, inset + drop, side, side, corner);
    // A deep blue face: the progress screen writes its light labels across it.
    const TRgb deep{0.10, 0.26, 0.44};
    const TRgb edge = look == TFrameLook::kDown ? Shade(deep, -0.15) : deep;
    const TRgb centre = Shade(deep, look == TFrameLook::kHover ? 0.2 : look == TFrameLook::kDown ? 0.02 : 0.08);
    // The inner circle sits up and to the left of the outer one, so the light seems to fall from
    // there. Both move with the drop.
    cairo_pattern_t* glow
        = cairo_pattern_create_radial(middle - 6, middle - 9 + drop, 3, middle, middle + drop, side * 0.6);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, edge.r, edge.g, edge.b);
    cairo_set_source(cairo, glow);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(glow);
    SetColour(cairo, look == TFrameLook::kUp ? kButter : look == TFrameLook::kHover ? Shade(kMarigold, 0.45) : kMarigold);
    cairo_set_line_width(cairo, 3);
    // The same path is stroked twice: the coloured ring first, then a thin dark line along its
    // middle.
    cairo_stroke_preserve(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TCreditsPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
