#include "tools/widgets/TKittenMemoryPreviewPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

constexpr double kMemoryScreenWidth = 800;
constexpr double kMemoryScreenHeight = 600;

// The nine floor sections column by column: their colours and their middles 158 across and
// 144 down round the screen's middle.
const char* const kMemorySectionColours[9]
    = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};

double MemorySectionX(int section)
{
    return 400 + 158 * (section / 3 - 1);
}

double MemorySectionY(int section)
{
    return 300 + 144 * (section % 3 - 1);
}

// The kitten of the lit section wears the brown coat of its pet type.
const TCoat& KittenCoat()
{
    return kCoats[TKittenMemoryPreviewPainter::kLitSection];
}

constexpr double kMemoryKittenHead = 24;

} // namespace

TKittenMemoryPreviewPainter::TKittenMemoryPreviewPainter(std::string folder) : m_folder(std::move(folder)) {}

int TKittenMemoryPreviewPainter::PaintAll()
{
    m_missing = 0;
    const double thumbScale = kThumbWidth / 200.0;
    const double thumbLeft = MemorySectionX(kLitSection) - 100;
    const double thumbTop = MemorySectionY(kLitSection) - kThumbHeight / thumbScale / 2;
    int failed = PaintView("minigames/minigame_6_thumb.png", kThumbWidth, kThumbHeight, thumbLeft, thumbTop, thumbScale)
        ? 0
        : 1;
    const double screenshotScale = kScreenshotWidth / kMemoryScreenWidth;
    const double screenshotTop = (kMemoryScreenHeight - kScreenshotHeight / screenshotScale) / 2;
    failed += PaintView("minigames/minigame_6_screenshot.png", kScreenshotWidth, kScreenshotHeight, 0, screenshotTop,
                  screenshotScale)
        ? 0
        : 1;
    return failed + m_missing;
}

// The part of the screen from (left, top) at the scale fills the picture, framed by a thin
// outline with rounded corners.
bool TKittenMemoryPreviewPainter::PaintView(
    const std::string& name, int width, int height, double left, double top, double scale)
{
    cairo_t* cairo = NewCanvas(width, height);
    RoundedRectangle(cairo, 0.5, 0.5, width - 1, height - 1, width / 16.0);
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    cairo_new_path(cairo);
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -left, -top);
    PaintBoard(cairo);
    cairo_restore(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

void TKittenMemoryPreviewPainter::PaintBoard(cairo_t* cairo)
{
    PlacePicture(cairo, "minigames/minigame_bg.png", kMemoryScreenWidth / 2, kMemoryScreenHeight / 2);
    for (int section = 0; section < 9; ++section) {
        const std::string name = std::string("minigames/") + kMemorySectionColours[section]
            + (section == kLitSection ? "_on.png" : "_off.png");
        PlacePicture(cairo, name, MemorySectionX(section), MemorySectionY(section));
    }
    PaintSittingKitten(cairo, MemorySectionX(kLitSection), MemorySectionY(kLitSection) + 2.2 * kMemoryKittenHead, kMemoryKittenHead);
}

void TKittenMemoryPreviewPainter::PaintSittingKitten(cairo_t* cairo, double x, double y, double size)
{
    const TCoat& coat = KittenCoat();
    const double s = size / 24;
    // The tail curls round the side of the body.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, x + 16 * s, y - 4 * s);
        cairo_curve_to(cairo, x + 40 * s, y - 2 * s, x + 42 * s, y - 30 * s, x + 30 * s, y - 40 * s);
        SetColour(cairo, pass == 0 ? kOutline : coat.main);
        cairo_set_line_width(cairo, pass == 0 ? 9 * s + 2 * kThinOutline : 9 * s);
        cairo_stroke(cairo);
    }
    // The body: a pear from the haunches up to the chest, the pale chest on it.
    cairo_move_to(cairo, x - 22 * s, y);
    cairo_curve_to(cairo, x - 26 * s, y - 22 * s, x - 14 * s, y - 42 * s, x, y - 42 * s);
    cairo_curve_to(cairo, x + 14 * s, y - 42 * s, x + 26 * s, y - 22 * s, x + 22 * s, y);
    cairo_close_path(cairo);
    FillAndOutline(cairo, coat.main, kThinOutline);
    Ellipse(cairo, x, y - 20 * s, 9 * s, 16 * s);
    SetColour(cairo, coat.belly);
    cairo_fill(cairo);
    // The front paws side by side.
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cairo, x + side * 7 * s, y - 2 * s, 6 * s, 4 * s);
        FillAndOutline(cairo, coat.paws, kThinOutline);
    }
    CatFace(cairo, x, y - 52 * s, size, coat.back, kThinOutline);
}

// The picture from the folder centred on the point; a missing one is counted and left out.
void TKittenMemoryPreviewPainter::PlacePicture(cairo_t* cairo, const std::string& name, double x, double y)
{
    const std::string path = m_folder + "/" + name;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(
            stderr, "cannot read %s: %s\n", path.c_str(), cairo_status_to_string(cairo_surface_status(picture)));
        cairo_surface_destroy(picture);
        ++m_missing;
        return;
    }
    const double width = cairo_image_surface_get_width(picture);
    const double height = cairo_image_surface_get_height(picture);
    cairo_set_source_surface(cairo, picture, x - width / 2, y - height / 2);
    cairo_paint(cairo);
    cairo_surface_destroy(picture);
}

} // namespace VgArt
