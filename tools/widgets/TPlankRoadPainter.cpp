#include "tools/widgets/TPlankRoadPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Road = TPlankRoadPainter;

constexpr int kPlanks = 7;
constexpr double kPlankGap = 1.5;
constexpr double kRailWidth = 4;
const TRgb kPlankWood = Mix(kCream, kPeach, 0.3);

// The two long rails under the planks' ends, along both sides of the road.
void PaintRails(cairo_t* cairo)
{
    const double left = (Road::kPictureWidth - Road::kRoadLength) / 2.0 + 1;
    const double middle = Road::kPictureHeight / 2.0;
    for (const double side : {-1.0, 1.0}) {
        const double y = middle + side * (Road::kRoadWidth / 2.0 - kRailWidth / 2) - kRailWidth / 2;
        RoundedRectangle(cairo, left, y, Road::kRoadLength - 2, kRailWidth, kRailWidth / 2);
        FillAndOutline(cairo, Shade(kPlankWood, -0.18), 1.4);
    }
}

// The planks across the road from its left end, each a little longer or shorter than the
// last so the road's sides look laid by hand, with a grain line and a nail at each end.
void PaintPlanks(cairo_t* cairo)
{
    const double left = (Road::kPictureWidth - Road::kRoadLength) / 2.0;
    const double middle = Road::kPictureHeight / 2.0;
    const double plankWidth = (Road::kRoadLength - (kPlanks - 1) * kPlankGap) / kPlanks;
    for (int plank = 0; plank < kPlanks; ++plank) {
        const double x = left + plank * (plankWidth + kPlankGap);
        const double halfLength = Road::kRoadWidth / 2.0 - 2 + (plank * 5 % 3 - 1) * 1.0;
        RoundedRectangle(cairo, x, middle - halfLength, plankWidth, 2 * halfLength, 3);
        FillAndOutline(cairo, Shade(kPlankWood, (plank % 3 - 1) * 0.05), 1.4);
        cairo_move_to(cairo, x + 3, middle - 1.5);
        cairo_line_to(cairo, x + plankWidth - 3, middle - 0.5);
        SetColour(cairo, Shade(kPlankWood, -0.3), 0.5);
        cairo_set_line_width(cairo, 0.8);
        cairo_stroke(cairo);
        for (const double end : {-1.0, 1.0}) {
            cairo_arc(cairo, x + plankWidth / 2, middle + end * (halfLength - 3), 1.0, 0, 2 * kPi);
            SetColour(cairo, Shade(kPlankWood, -0.55));
            cairo_fill(cairo);
        }
    }
}

} // namespace

TPlankRoadPainter::TPlankRoadPainter(std::string folder) : m_folder(std::move(folder))
{}

int TPlankRoadPainter::PaintAll()
{
    cairo_t* cairo = NewCanvas(kPictureWidth, kPictureHeight);
    PaintRails(cairo);
    PaintPlanks(cairo);
    return WriteCanvasPng(cairo, m_folder + "/minigames/sct/road.png") ? 0 : 1;
}

} // namespace VgArt
