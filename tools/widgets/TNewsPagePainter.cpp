#include "tools/widgets/TNewsPagePainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TScatter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

constexpr TRgb kNewsprint{0.96, 0.93, 0.85};

// The sheet of the page on the 800 x 600 screen. It reaches close to the screen's sides
// because the day's report centres its lines on x = 160: a line up to about 270 pixels wide
// must stay on the paper. Its top stays below the buttons at the screen's top right (the
// minigames' skip button reaches down to row 74), which cat counting's guess panel, a copy of
// this sheet, would otherwise cut in half.
constexpr double kSheetLeft = 16, kSheetTop = 78, kSheetRight = 784, kSheetBottom = 548;

// The report draws its photo's frame centred on (525, 300); a frame picture twice that
// across and the screen's height lies on the screen pixel for pixel.
constexpr int kFrameCentreX = 525, kFrameCentreY = 300;
constexpr int kFramePictureWidth = 2 * kFrameCentreX, kFramePictureHeight = 2 * kFrameCentreY;

// The ink of the fields printed on the report's paper for its goal stamp and verdict, and
// the light dashed rule inside each, which shows an empty field as a box left for the stamp.
constexpr TRgb kReportInk{0.17, 0.13, 0.24};
constexpr double kFieldCorner = 8;
constexpr double kFieldRuleInset = 3.5;

// The sheet with its shadow on the paw backdrop, a little darker at its rim.
void DrawSheet(cairo_t* cairo)
{
    RoundedRectangle(cairo, kSheetLeft + 6, kSheetTop + 8, kSheetRight - kSheetLeft, kSheetBottom - kSheetTop, 6);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    RoundedRectangle(cairo, kSheetLeft, kSheetTop, kSheetRight - kSheetLeft, kSheetBottom - kSheetTop, 6);
    cairo_pattern_t* aged = cairo_pattern_create_radial(400, 300, 150, 400, 300, 460);
    cairo_pattern_add_color_stop_rgb(aged, 0.0, kNewsprint.r, kNewsprint.g, kNewsprint.b);
    const TRgb rim = Mix(kNewsprint, kPeach, 0.45);
    cairo_pattern_add_color_stop_rgb(aged, 1.0, rim.r, rim.g, rim.b);
    cairo_set_source(cairo, aged);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(aged);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
}

// A dark field of the size centred on (centreX, centreY).
void DrawField(cairo_t* cairo, double centreX, double centreY, int width, int height)
{
    const double left = centreX - width / 2.0, top = centreY - height / 2.0;
    RoundedRectangle(cairo, left, top, width, height, kFieldCorner);
    SetColour(cairo, kReportInk);
    cairo_fill(cairo);
    RoundedRectangle(cairo, left + kFieldRuleInset, top + kFieldRuleInset, width - 2 * kFieldRuleInset,
        height - 2 * kFieldRuleInset, kFieldCorner - kFieldRuleInset);
    const double dash[] = {4, 3};
    cairo_set_dash(cairo, dash, 2, 0);
    SetColour(cairo, kNewsprint, 0.35);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_set_dash(cairo, nullptr, 0, 0);
}

} // namespace

TNewsPagePainter::TNewsPagePainter(std::string folder) : m_folder(std::move(folder))
{}

int TNewsPagePainter::PaintAll()
{
    int failed = 0;
    failed += PaintPage("backgrounds/change_play_background.png") ? 0 : 1;
    failed += PaintBorder("photo/border.png") ? 0 : 1;
    failed += PaintReportPaper("backgrounds/report_paper.png") ? 0 : 1;
    failed += PaintDust("photo/zu_dustnscratches.png") ? 0 : 1;
    failed += PaintSparkle("misc/particle.png") ? 0 : 1;
    return failed;
}

// A plain sheet of paper: the newspaper, the player choice and the minigames' guess panel
// all lay their own texts and pictures on it, so it carries no print of its own.
bool TNewsPagePainter::PaintPage(const char* name)
{
    cairo_t* cairo = NewCanvas(800, 600);
    DrawSheet(cairo);
    return Write(cairo, name);
}

// The same sheet with the report's two dark fields printed on it, where its pale grey and
// gold goal stamp and verdict are written.
bool TNewsPagePainter::PaintReportPaper(const char* name)
{
    cairo_t* cairo = NewCanvas(800, 600);
    DrawSheet(cairo);
    DrawField(cairo, kFieldCentreX, kStampFieldCentreY, kStampFieldWidth, kStampFieldHeight);
    DrawField(cairo, kFieldCentreX, kVerdictFieldCentreY, kVerdictFieldWidth, kVerdictFieldHeight);
    return Write(cairo, name);
}

bool TNewsPagePainter::PaintBorder(const char* name)
{
    cairo_t* cairo = NewCanvas(kFramePictureWidth, kFramePictureHeight);
    const int width = kPhotoWidth + 2 * kMountWidth, height = kPhotoHeight + 2 * kMountWidth;
    cairo_translate(cairo, kFrameCentreX - width / 2, kFrameCentreY - height / 2);
    const double inset = kMountWidth + kMountLip;
    // The mount with its window cut out (the even-odd rule leaves the window clear).
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectangle(cairo, 1.5, 1.5, width - 3, height - 3, 5);
    cairo_rectangle(cairo, inset, inset, width - 2 * inset, height - 2 * inset);
    VerticalWash(cairo, 0, height, kWhite, Mix(kCream, kPeach, 0.3));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // A thin shadow inside the window's top and left edges, where the mount stands over the photo.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cairo, inset, inset, width - 2 * inset, 2);
    cairo_rectangle(cairo, inset, inset, 2, height - 2 * inset);
    SetColour(cairo, kOutline, 0.35);
    cairo_fill(cairo);
    // Two strips of tape holding the photo up by its top corners.
    for (int side : {-1, 1}) {
        cairo_save(cairo);
        cairo_translate(cairo, width / 2.0 + side * (width / 2.0 - 14), 10);
        cairo_rotate(cairo, side * kPi / 5);
        cairo_rectangle(cairo, -18, -7, 36, 14);
        SetColour(cairo, kButter, 0.65);
        cairo_fill_preserve(cairo);
        SetColour(cairo, kOutline, 0.3);
        cairo_set_line_width(cairo, 1);
        cairo_stroke(cairo);
        cairo_restore(cairo);
    }
    return Write(cairo, name);
}

bool TNewsPagePainter::PaintDust(const char* name)
{
    cairo_t* cairo = NewCanvas(kPhotoWidth, kPhotoHeight);
    TScatter scatter(2024u);
    // Specks of dust, most of them pale, a few dark.
    for (int speck = 0; speck < 90; ++speck) {
        const double x = scatter.Next() * kPhotoWidth, y = scatter.Next() * kPhotoHeight;
        const double radius = 0.4 + scatter.Next() * 1.1;
        const bool dark = speck % 5 == 0;
        SetColour(cairo, dark ? kOutline : kWhite, dark ? 0.35 : 0.3 + scatter.Next() * 0.35);
        cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
        cairo_fill(cairo);
    }
    // Long thin scratches, mostly up and down, and a few curled hairs.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int scratch = 0; scratch < 7; ++scratch) {
        const double x = scatter.Next() * kPhotoWidth, y = scatter.Next() * kPhotoHeight * 0.5;
        const double length = 40 + scatter.Next() * 120, drift = (scatter.Next() - 0.5) * 24;
        cairo_move_to(cairo, x, y);
        cairo_curve_to(cairo, x + drift * 0.3, y + length * 0.3, x + drift * 0.7, y + length * 0.6, x + drift,
            y + length);
        SetColour(cairo, kWhite, 0.25 + scatter.Next() * 0.2);
        cairo_set_line_width(cairo, 0.6 + scatter.Next() * 0.5);
        cairo_stroke(cairo);
    }
    for (int hair = 0; hair < 3; ++hair) {
        const double x = 20 + scatter.Next() * (kPhotoWidth - 40), y = 20 + scatter.Next() * (kPhotoHeight - 40);
        cairo_move_to(cairo, x, y);
        cairo_curve_to(cairo, x + 8, y - 6, x + 4, y + 10, x + 14, y + 6);
        SetColour(cairo, kOutline, 0.3);
        cairo_set_line_width(cairo, 0.7);
        cairo_stroke(cairo);
    }
    return Write(cairo, name);
}

bool TNewsPagePainter::PaintSparkle(const char* name)
{
    cairo_t* cairo = NewCanvas(kSparkleSize, kSparkleSize);
    const double centre = kSparkleSize / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    const TRgb warm = Shade(kButter, 0.3);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, warm.r, warm.g, warm.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, warm.r, warm.g, warm.b, 0.0);
    cairo_arc(cairo, centre, centre, centre, 0, 2 * kPi);
    cairo_set_source(cairo, glow);
    cairo_fill(cairo);
    cairo_pattern_destroy(glow);
    return Write(cairo, name);
}

bool TNewsPagePainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
