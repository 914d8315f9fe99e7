#include "tools/widgets/TCoffeePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

const TRgb kCoffeeBrown = Shade(kPeach, -0.62);
const TRgb kTableWood = Shade(kPeach, -0.15);
const TRgb kMachineBody = Shade(kSky, -0.1);
const TRgb kGlass = Shade(kSky, 0.55);

// A cup on its saucer, the saucer's middle at (x, y).
void CupOnSaucer(cairo_t* cairo, double x, double y, const TRgb& colour)
{
    Ellipse(cairo, x, y, 9, 2.5);
    FillAndOutline(cairo, kCream, 1.5);
    cairo_arc(cairo, x + 6, y - 6, 3, -kPi / 2, kPi / 2);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, x - 6, y - 10, 12, 9, 3);
    FillAndOutline(cairo, colour, 1.5);
}

} // namespace

TCoffeePainter::TCoffeePainter(std::string folder) : m_folder(std::move(folder))
{}

int TCoffeePainter::PaintAll()
{
    int failed = 0;
    failed += PaintTable("coffee/table.png") ? 0 : 1;
    failed += PaintMachine("coffee/coffee_bottom.png") ? 0 : 1;
    failed += PaintHead("coffee/coffee_top.png") ? 0 : 1;
    const std::pair<const char*, double> pots[] = {{"coffee/coffepot_empty.png", 0.0}, {"coffee/coffe_1-4.png", 0.25},
        {"coffee/coffe_optimistic.png", 0.5}, {"coffee/coffe_3-4.png", 0.75}, {"coffee/coffepot_full.png", 1.0}};
    for (const auto& pot : pots) {
        failed += PaintPot(pot.first, pot.second) ? 0 : 1;
    }
    return failed;
}

// A round-cornered side table: the top 14 pixels from the picture's top edge, so that the
// machine 60 pixels above the centre stands on it, two legs and a shelf with two cups. The
// picture's left part stays clear: the roundabout's pets ride past there, in front of it.
bool TCoffeePainter::PaintTable(const char* name)
{
    cairo_t* cairo = NewCanvas(kTableWidth, kTableHeight);
    const double w = kTableWidth;
    const double left = kClearLeft;
    for (double leg : {left + 6.0, w - 18.0}) {
        RoundedRectangle(cairo, leg, 24, 10, 70, 4);
        FillAndOutline(cairo, Shade(kTableWood, -0.25), kThinOutline);
    }
    RoundedRectangle(cairo, left + 2, 62, w - left - 6, 10, 4);
    FillAndOutline(cairo, Shade(kTableWood, -0.1), kThinOutline);
    CupOnSaucer(cairo, left + 20, 60, kRose);
    CupOnSaucer(cairo, left + 46, 60, kMint);
    RoundedRectangle(cairo, left, 14, w - left - 2, 14, 7);
    VerticalWash(cairo, 14, 28, Shade(kTableWood, 0.2), kTableWood);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, left + 8, 17, w - left - 18, 3, 1.5);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// The machine's back column on the right with its switch, and the hot plate at the bottom
// on which the pot stands.
bool TCoffeePainter::PaintMachine(const char* name)
{
    cairo_t* cairo = NewCanvas(kMachineWidth, kMachineHeight);
    RoundedRectangle(cairo, 44, 2, 24, 52, 8);
    VerticalWash(cairo, 2, 54, Shade(kMachineBody, 0.25), Shade(kMachineBody, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    cairo_arc(cairo, 56, 40, 4, 0, 2 * kPi);
    FillAndOutline(cairo, kRose, 1.5);
    RoundedRectangle(cairo, 24, 48, 44, 10, 5);
    FillAndOutline(cairo, Shade(kMachineBody, -0.3), kThinOutline);
    RoundedRectangle(cairo, 30, 48, 20, 3, 1.5);
    SetColour(cairo, kMarigold, 0.8);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// The machine's head reaching over the pot, with the drip spout under it.
bool TCoffeePainter::PaintHead(const char* name)
{
    cairo_t* cairo = NewCanvas(kHeadWidth, kHeadHeight);
    RoundedRectangle(cairo, 22, 14, 14, 8, 3);
    FillAndOutline(cairo, Shade(kOutline, 0.3), 1.5);
    RoundedRectangle(cairo, 14, 2, kHeadWidth - 16, 14, 7);
    VerticalWash(cairo, 2, 16, Shade(kMachineBody, 0.35), kMachineBody);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 20, 5, kHeadWidth - 28, 3, 1.5);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// A glass carafe with a handle on the right and a lid; the coffee fills its belly from the
// bottom up.
bool TCoffeePainter::PaintPot(const char* name, double fill)
{
    cairo_t* cairo = NewCanvas(kPotWidth, kPotHeight);
    // The handle, behind the glass.
    RoundedRectangle(cairo, 26, 12, 11, 20, 5);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 5);
    cairo_stroke(cairo);
    const double top = 10, bottom = 37;
    RoundedRectangle(cairo, 4, top, 26, bottom - top, 9);
    SetColour(cairo, kGlass, 0.9);
    cairo_fill_preserve(cairo);
    if (fill > 0.0) {
        cairo_save(cairo);
        cairo_clip_preserve(cairo);
        const double level = bottom - (bottom - top - 4) * fill;
        cairo_rectangle(cairo, 0, level, kPotWidth, kPotHeight);
        SetColour(cairo, kCoffeeBrown);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 8, top + 4, 4, 12, 2);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
    // The lid with its knob.
    RoundedRectangle(cairo, 2, 4, 30, 8, 4);
    FillAndOutline(cairo, Shade(kOutline, 0.3), 1.5);
    cairo_arc(cairo, 17, 4, 3, 0, 2 * kPi);
    FillAndOutline(cairo, kRose, 1.5);
    return Write(cairo, name);
}

bool TCoffeePainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
