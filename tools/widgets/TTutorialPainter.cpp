#include "tools/widgets/TTutorialPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// The arrow bobs toward its target and back once a second, an eighth of a second a frame.
const TAnimationSheet kArrowSheet{
    TTutorialPainter::kArrowFrameSize, TTutorialPainter::kArrowFrameSize, 4, TTutorialPainter::kArrowFrames, 125};

// The panel's body leaves this margin round it on the canvas for the shadow and the tail.
constexpr double kPanelMargin = 20;
constexpr double kPanelRadius = 26;
constexpr double kShadowDrop = 5;

// A closed path: the rounded body inside the canvas margins with a tail leaving its right
// edge near the bottom and ending in the canvas's bottom-right corner region.
void PanelPath(cairo_t* cairo, double width, double height)
{
    const double left = kPanelMargin + 10, top = kPanelMargin;
    const double right = width - kPanelMargin - 10, bottom = height - kPanelMargin;
    const double r = kPanelRadius;
    const double tailTop = bottom - r - 58, tailBottom = bottom - r;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, right - r, top + r, r, -kPi / 2, 0);
    cairo_line_to(cairo, right, tailTop);
    cairo_curve_to(cairo, right + 18, tailTop + 12, width - 10, height - 36, width - 4, height - 6);
    cairo_curve_to(cairo, width - 26, height - 18, right + 8, tailBottom + 6, right, tailBottom);
    cairo_arc(cairo, right - r, bottom - r, r, 0, kPi / 2);
    cairo_arc(cairo, left + r, bottom - r, r, kPi / 2, kPi);
    cairo_arc(cairo, left + r, top + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cairo);
}

// A closed path: the arrow pointing along +x with its tip at the origin.
void ArrowPath(cairo_t* cairo)
{
    const double headLength = 30, headHalf = 22, shaftHalf = 9, length = 74;
    cairo_new_sub_path(cairo);
    cairo_move_to(cairo, 0, 0);
    cairo_line_to(cairo, -headLength, -headHalf);
    cairo_line_to(cairo, -headLength, -shaftHalf);
    cairo_line_to(cairo, -length, -shaftHalf);
    cairo_line_to(cairo, -length, shaftHalf);
    cairo_line_to(cairo, -headLength, shaftHalf);
    cairo_line_to(cairo, -headLength, headHalf);
    cairo_close_path(cairo);
}

} // namespace

TTutorialPainter::TTutorialPainter(std::string folder) : m_folder(std::move(folder))
{}

int TTutorialPainter::PaintAll()
{
    int failed = 0;
    failed += PaintPanel("tutorials/tut_speech.png", kSpeechWidth, kSpeechHeight) ? 0 : 1;
    failed += PaintPanel("tutorials/tut_speech_large.png", kLargeWidth, kLargeHeight) ? 0 : 1;
    failed += PaintArrow("tutorials/tut_arrow") ? 0 : 1;
    return failed;
}

// A cream speech bubble over a soft shadow, a sky band along its inner edge and a sheen
// across its top, so that dark text reads on it.
bool TTutorialPainter::PaintPanel(const char* name, int width, int height)
{
    cairo_t* cairo = NewCanvas(width, height);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cairo);
    cairo_translate(cairo, 2, kShadowDrop);
    PanelPath(cairo, width - 4, height - kShadowDrop);
    SetColour(cairo, kOutline, 0.22);
    cairo_fill(cairo);
    cairo_restore(cairo);

    PanelPath(cairo, width - 4, height - kShadowDrop);
    VerticalWash(cairo, kPanelMargin, height - kPanelMargin, kWhite, kCream);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);

    const double inset = kPanelMargin + 18;
    RoundedRectangle(cairo, inset, kPanelMargin + 8, width - 4 - 2 * inset, height - kShadowDrop - 2 * kPanelMargin - 16,
        kPanelRadius - 10);
    SetColour(cairo, Shade(kSky, 0.2), 0.9);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);

    Ellipse(cairo, width * 0.3, kPanelMargin + 12, width * 0.16, 4);
    SetColour(cairo, kWhite, 0.8);
    cairo_fill(cairo);
    return Write(cairo, std::string(name));
}

// A rose arrow with a sheen along its shaft, pointing down and to the left; the frames move
// it along its own line, out and back. The game stands the arrow's frame 75 pixels right of
// and above what it points at: at the height of its bob the tip touches that point, so that it
// lands on a pet's body (whose middle is its draw point) and never beside it.
bool TTutorialPainter::PaintArrow(const char* name)
{
    const TAnimationSheet& sheet = kArrowSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double half = sheet.frameWidth / 2.0;
    const double targetDistance = kTargetOffset * std::sqrt(2.0);
    const double bob = 8;
    for (int frame = 0; frame < sheet.frames; ++frame) {
        const double reach = targetDistance - bob + bob * (0.5 - 0.5 * std::cos(2 * kPi * frame / sheet.frames));
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame) + half, sheet.FrameTop(frame) + half);
        cairo_rotate(cairo, 3 * kPi / 4);
        cairo_translate(cairo, reach, 0);
        ArrowPath(cairo);
        cairo_pattern_t* wash = cairo_pattern_create_linear(0, -22, 0, 22);
        cairo_pattern_add_color_stop_rgb(wash, 0.0, Shade(kRose, 0.45).r, Shade(kRose, 0.45).g, Shade(kRose, 0.45).b);
        cairo_pattern_add_color_stop_rgb(wash, 1.0, kRose.r, kRose.g, kRose.b);
        cairo_set_source(cairo, wash);
        cairo_fill_preserve(cairo);
        cairo_pattern_destroy(wash);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, kOutlineWidth);
        cairo_stroke(cairo);
        cairo_move_to(cairo, -66, -4);
        cairo_line_to(cairo, -34, -4);
        SetColour(cairo, kWhite, 0.7);
        cairo_set_line_width(cairo, 3);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
    const std::string base = name;
    return Write(cairo, base + ".png")
        && WriteAnimationDescription(m_folder + "/" + base + ".xml", m_folder + "/" + base + ".png", sheet);
}

bool TTutorialPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
