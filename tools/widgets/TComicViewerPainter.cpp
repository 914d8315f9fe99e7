#include "tools/widgets/TComicViewerPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <utility>

namespace VgArt {

namespace {

// The bubble's and the tail's line: a soft plum, a little lighter than the other outlines.
constexpr double kBubbleLine = 3.0;
constexpr double kBubbleLineAlpha = 0.75;
constexpr double kBubbleRadius = 34;

// One panel of the page: its frame, the tint of its plain ground and the corner where a
// faint halftone gathers.
struct TPanel {
    double left;
    double top;
    double width;
    double height;
    TRgb tint;
};

void PaintPaper(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, TComicViewerPainter::kPageWidth, TComicViewerPainter::kPageHeight);
    VerticalWash(cairo, 0, TComicViewerPainter::kPageHeight, Shade(kCream, 0.3), Mix(kCream, kPeach, 0.18));
    cairo_new_path(cairo);
    // A fine dot grain over the paper.
    for (int y = 6; y < TComicViewerPainter::kPageHeight; y += 12) {
        for (int x = (y / 12) % 2 * 6 + 6; x < TComicViewerPainter::kPageWidth; x += 12)
            cairo_arc(cairo, x, y, 1.0, 0, 2 * kPi), cairo_new_sub_path(cairo);
    }
    SetColour(cairo, kPeach, 0.35);
    cairo_fill(cairo);
}

void PaintPanel(cairo_t* cairo, const TPanel& panel)
{
    RoundedRectangle(cairo, panel.left + 3, panel.top + 5, panel.width, panel.height, 18);
    SetColour(cairo, kOutline, 0.14);
    cairo_fill(cairo);
    RoundedRectangle(cairo, panel.left, panel.top, panel.width, panel.height, 18);
    VerticalWash(cairo, panel.top, panel.top + panel.height, Shade(panel.tint, 0.72), Shade(panel.tint, 0.45));
    cairo_new_path(cairo);
    // Halftone dots fading out of the panel's lower right corner.
    cairo_save(cairo);
    RoundedRectangle(cairo, panel.left, panel.top, panel.width, panel.height, 18);
    cairo_clip(cairo);
    const double cornerX = panel.left + panel.width, cornerY = panel.top + panel.height;
    for (double dy = 8; dy < 120; dy += 14) {
        for (double dx = 8; dx < 160; dx += 14) {
            const double radius = 4.0 * (1.0 - (dx / 160 + dy / 120) / 1.4);
            if (radius > 0.6) {
                cairo_new_sub_path(cairo);
                cairo_arc(cairo, cornerX - dx, cornerY - dy, radius, 0, 2 * kPi);
            }
        }
    }
    SetColour(cairo, panel.tint, 0.55);
    cairo_fill(cairo);
    cairo_restore(cairo);
    RoundedRectangle(cairo, panel.left, panel.top, panel.width, panel.height, 18);
    SetColour(cairo, kOutline, 0.8);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
}

// The arrow button's outline: a rounded body on the right and a rounded point on the left.
void ArrowPath(cairo_t* cairo, double drop)
{
    const double top = 5 + drop, bottom = 43 + drop, middle = (top + bottom) / 2;
    const double bodyLeft = 30, right = 76, radius = 16;
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, bodyLeft, top);
    cairo_arc(cairo, right - radius, top + radius, radius, -kPi / 2, 0);
    cairo_arc(cairo, right - radius, bottom - radius, radius, 0, kPi / 2);
    cairo_line_to(cairo, bodyLeft, bottom);
    cairo_curve_to(cairo, 20, bottom, 12, middle + 10, 6, middle + 3);
    cairo_curve_to(cairo, 3.5, middle + 1.5, 3.5, middle - 1.5, 6, middle - 3);
    cairo_curve_to(cairo, 12, middle - 10, 20, top, bodyLeft, top);
    cairo_close_path(cairo);
}

void BubblePath(cairo_t* cairo, double width, double height)
{
    const double inset = kBubbleLine / 2 + 1;
    RoundedRectangle(cairo, inset, inset, width - 2 * inset, height - 2 * inset, kBubbleRadius);
}

// The tail's two curved sides, from its root above the centre down to its rounded tip near
// the lower left corner and back up to the root's other end.
void TailSides(cairo_t* cairo, double centre)
{
    const double tipX = 5, tipY = TComicViewerPainter::kPointerSize - 5;
    cairo_move_to(cairo, centre - 8, centre - 12);
    cairo_curve_to(cairo, centre - 10, centre + 2, tipX + 8, tipY - 10, tipX, tipY);
    cairo_curve_to(cairo, tipX + 16, tipY - 4, centre + 6, centre + 6, centre + 14, centre - 2);
}

} // namespace

TComicViewerPainter::TComicViewerPainter(std::string folder) : m_folder(std::move(folder))
{}

int TComicViewerPainter::PaintAll()
{
    int failed = 0;
    failed += PaintPage("backgrounds/background2.png") ? 0 : 1;
    failed += PaintArrow("buttons/arrowleft_up.png", TArrowLook::kUp) ? 0 : 1;
    failed += PaintArrow("buttons/arrowleft_over.png", TArrowLook::kOver) ? 0 : 1;
    failed += PaintArrow("buttons/arrowleft_down.png", TArrowLook::kDown) ? 0 : 1;
    failed += PaintBubble("story/bubble.png", kBubbleWidth) ? 0 : 1;
    failed += PaintBubble("story/bubble_wide.png", kWideBubbleWidth) ? 0 : 1;
    failed += PaintPointer("story/pointer.png") ? 0 : 1;
    return failed;
}

bool TComicViewerPainter::PaintPage(const char* name)
{
    cairo_t* cairo = NewCanvas(kPageWidth, kPageHeight);
    PaintPaper(cairo);
    // Two panels above, a wide one below; the foot under y 540 stays paper for the buttons.
    const TPanel panels[] = {
        {24, 22, 360, 250, kSky},
        {404, 22, 372, 250, kPeach},
        {24, 292, 752, 240, kMint},
    };
    for (const TPanel& panel : panels)
        PaintPanel(cairo, panel);
    return Write(cairo, name);
}

bool TComicViewerPainter::PaintArrow(const char* name, TArrowLook look)
{
    const double drop = look == TArrowLook::kDown ? 2 : 0;
    const TRgb face = look == TArrowLook::kUp ? Mix(kSky, kCornflower, 0.5)
        : look == TArrowLook::kOver           ? Shade(Mix(kSky, kCornflower, 0.5), 0.35)
                                              : Shade(kCornflower, -0.15);
    cairo_t* cairo = NewCanvas(kArrowWidth, kArrowHeight);
    if (look != TArrowLook::kDown) {
        cairo_save(cairo);
        cairo_translate(cairo, 0, 3);
        ArrowPath(cairo, 0);
        cairo_restore(cairo);
        SetColour(cairo, kOutline, 0.28);
        cairo_fill(cairo);
    }
    ArrowPath(cairo, drop);
    VerticalWash(cairo, 5 + drop, 43 + drop, Shade(face, look == TArrowLook::kDown ? 0.05 : 0.3), face);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // A gleam along the top of the body, left out while pressed.
    if (look != TArrowLook::kDown) {
        RoundedRectangle(cairo, 28, 9, 40, 9, 4.5);
        SetColour(cairo, kWhite, 0.4);
        cairo_fill(cairo);
    }
    return Write(cairo, name);
}

bool TComicViewerPainter::PaintBubble(const char* name, int width)
{
    cairo_t* cairo = NewCanvas(width, kBubbleHeight);
    BubblePath(cairo, width, kBubbleHeight);
    SetColour(cairo, kWhite);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kOutline, kBubbleLineAlpha);
    cairo_set_line_width(cairo, kBubbleLine);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TComicViewerPainter::PaintPointer(const char* name)
{
    const double centre = kPointerSize / 2.0;
    cairo_t* cairo = NewCanvas(kPointerSize, kPointerSize);
    // The tail's root reaches past the centre into the bubble, which is drawn over it; its two
    // curved sides meet in a rounded tip near the lower left corner.
    TailSides(cairo, centre);
    cairo_line_to(cairo, centre + 10, centre - 16);
    cairo_close_path(cairo);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    TailSides(cairo, centre);
    SetColour(cairo, kOutline, kBubbleLineAlpha);
    cairo_set_line_width(cairo, kBubbleLine);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TComicViewerPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
