/*
 * Paints a fixed scene of a shop room into an 800 x 600 Cairo surface, blurs its pixels in place
 * and saves them as a JPEG. The helpers paint from back to front on one context, wall and floor
 * first and then the furniture, so a later shape covers an earlier one and their order matters.
 * Paint then leaves Cairo and works on the surface's raw bytes, which have to stay alive until the
 * JPEG is written. Its result is whether that write succeeded.
 */
#include "tools/widgets/TCalmShopPainter.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/image/JpegCodec.h"
#include "tools/widgets/CairoDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace VgArt {

namespace {

constexpr double kFloorLine = 400;

void PaintWallAndFloor(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, TCalmShopPainter::kWidth, kFloorLine);
    VerticalWash(cairo, 0, kFloorLine, Shade(kPeach, 0.6), Shade(kPeach, 0.35));
    // The wash leaves its path in the context, which the counter's outline below relies on; here
    // it is dropped, or the first stripe's fill would take in the whole wall again.
    cairo_new_path(cairo);
    // Stripes 24 wide start every 60 pixels, from 0 to 780; the last would end at 804 and is cut
    // off by the surface's edge. They stop at y 340, where the mint band begins.
    for (double x = 0; x < TCalmShopPainter::kWidth; x += 60) {
        cairo_rectangle(cairo, x, 0, 24, kFloorLine - 60);
        SetColour(cairo, kWhite, 0.18);
        cairo_fill(cairo);
    }
    cairo_rectangle(cairo, 0, kFloorLine - 60, TCalmShopPainter::kWidth, 60);
    SetColour(cairo, Shade(kMint, 0.3));
    cairo_fill(cairo);
    cairo_rectangle(cairo, 0, kFloorLine, TCalmShopPainter::kWidth, TCalmShopPainter::kHeight - kFloorLine);
    VerticalWash(cairo, kFloorLine, TCalmShopPainter::kHeight, Shade(kButter, 0.45), Shade(kButter, 0.15));
    cairo_new_path(cairo);
    // Ten columns of 80 and five rows of 40 fill the 800 x 200 floor exactly, so a change of
    // kFloorLine or of the screen size needs new counts here.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 10; ++column) {
            if ((row + column) % 2 == 0) {
                cairo_rectangle(cairo, column * 80, kFloorLine + row * 40, 80, 40);
                SetColour(cairo, kWhite, 0.25);
                cairo_fill(cairo);
            }
        }
    }
}

void PaintWindow(cairo_t* cairo)
{
    RoundedRectangle(cairo, 70, 60, 260, 230, 18);
    FillAndOutline(cairo, kCream);
    RoundedRectangle(cairo, 84, 74, 232, 202, 10);
    VerticalWash(cairo, 74, 276, Shade(kSky, 0.2), Shade(kSky, 0.55));
    cairo_new_path(cairo);
    Ellipse(cairo, 250, 250, 70, 50);
    Ellipse(cairo, 150, 262, 80, 36);
    SetColour(cairo, Shade(kMint, -0.1));
    cairo_fill(cairo);
    Ellipse(cairo, 140, 120, 36, 14);
    Ellipse(cairo, 170, 112, 28, 14);
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
    // The bars cross at (200, 175), the middle of the 232 x 202 pane that starts at (84, 74), and
    // come last so that they lie over the sky, greenery and clouds.
    cairo_move_to(cairo, 200, 74);
    cairo_line_to(cairo, 200, 276);
    cairo_move_to(cairo, 84, 175);
    cairo_line_to(cairo, 316, 175);
    SetColour(cairo, kCream);
    cairo_set_line_width(cairo, 8);
    cairo_stroke(cairo);
}

void PaintShelves(cairo_t* cairo)
{
    const TRgb bottles[] = {kRose, kSky, kMint, kLavender, kButter, kCornflower};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const double top = 150 + shelf * 90;
        for (int bottle = 0; bottle < 7; ++bottle) {
            const double x = 480 + bottle * 36;
            // The remainder varies the heights without randomness, between 34 and 53: bottle 3 on
            // shelf 0 gives 21 % 20 = 1, so 35, and bottle 2 on shelf 1 gives 25 % 20 = 5, so 39.
            const double height = 34 + (bottle * 7 + shelf * 11) % 20;
            RoundedRectangle(cairo, x, top - height, 24, height, 6);
            // The second shelf starts three colours further on, so the same colour never stands
            // directly above itself; the seventh bottle repeats the first one's colour.
            FillAndOutline(cairo, Shade(bottles[(bottle + shelf * 3) % 6], 0.2), kThinOutline);
            // The cap is 9 tall but starts 8 above the bottle, so it overlaps the bottle by a
            // pixel and no gap shows.
            cairo_rectangle(cairo, x + 8, top - height - 8, 8, 9);
            FillAndOutline(cairo, kCream, kThinOutline);
        }
        RoundedRectangle(cairo, 460, top, 280, 12, 5);
        FillAndOutline(cairo, Shade(kPeach, -0.1));
    }
}

void PaintCounterTubAndPlant(cairo_t* cairo)
{
    // The counter with its till.
    RoundedRectangle(cairo, 470, 330, 300, 150, 16);
    VerticalWash(cairo, 330, 480, Shade(kLavender, 0.3), Shade(kLavender, -0.05));
    // This strokes the rounded rectangle still current after the wash, so nothing may clear the
    // path in between.
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 455, 316, 330, 22, 10);
    FillAndOutline(cairo, Shade(kLavender, 0.5));
    RoundedRectangle(cairo, 640, 270, 80, 48, 8);
    FillAndOutline(cairo, Shade(kSky, 0.2));
    // The wash tub with its bubbles.
    RoundedRectangle(cairo, 90, 380, 220, 110, 40);
    VerticalWash(cairo, 380, 490, kWhite, Shade(kSky, 0.4));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    const double bubbles[][3] = {{130, 372, 22}, {175, 362, 28}, {225, 370, 20}, {262, 378, 14}, {200, 330, 10},
        {240, 310, 7}};
    for (const auto& bubble : bubbles)
        SoapBubble(cairo, bubble[0], bubble[1], bubble[2], 1.0);
    // The plant in the corner between them.
    for (int leaf = 0; leaf < 5; ++leaf) {
        // Each leaf turns about (395, 360), the middle of the pot's top edge, by -1.0 to 1.0
        // radians in steps of 0.5. Saving and restoring keeps the turns from adding up.
        cairo_save(cairo);
        cairo_translate(cairo, 395, 360);
        cairo_rotate(cairo, -1.0 + leaf * 0.5);
        Ellipse(cairo, 0, -38, 12, 34);
        FillAndOutline(cairo, Shade(kMint, -0.1), kThinOutline);
        cairo_restore(cairo);
    }
    RoundedRectangle(cairo, 370, 360, 50, 50, 10);
    FillAndOutline(cairo, kPeach);
}

// A box blur over the rows, then over the columns, of an opaque ARGB picture.
void BoxBlur(uint8_t* pixels, int width, int height, int stride, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int step = alongRows ? 4 : stride;
    // A copy of the line being blurred: the result goes back into the same pixels, and without the
    // copy later sums would read values already blurred.
    std::vector<int> line(size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
        uint8_t* start = pixels + (alongRows ? size_t(l) * stride : size_t(l) * 4);
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c)
                line[size_t(i) * 4 + c] = start[size_t(i) * step + c];
        }
        for (int i = 0; i < length; ++i) {
            int sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Positions beyond an end repeat the edge pixel, so the divisor stays 2 * radius +
                // 1. With radius 3, the sum for pixel 0 takes pixel 0 four times and pixels 1 to 3
                // once each, over 7.
                const int at = std::min(length - 1, std::max(0, i + k));
                for (int c = 0; c < 4; ++c)
                    sum[c] += line[size_t(at) * 4 + c];
            }
            for (int c = 0; c < 4; ++c)
                start[size_t(i) * step + c] = uint8_t(sum[c] / (2 * radius + 1));
        }
    }
}

} // namespace

TCalmShopPainter::TCalmShopPainter(std::string folder)
    : m_folder(std::move(folder))
{
}

bool TCalmShopPainter::Paint()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cairo = cairo_create(surface);
    PaintWallAndFloor(cairo);
    PaintWindow(cairo);
    PaintShelves(cairo);
    PaintCounterTubAndPlant(cairo);
    cairo_destroy(cairo);
    // Cairo requires a flush before the pixels are accessed directly, so that pending drawing has
    // reached them.
    cairo_surface_flush(surface);
    // Cairo's RGB24 on a little-endian machine is B, G, R, x per pixel: the engine's order.
    uint8_t* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three box blurs in each direction come close to a Gaussian blur, without the boxy look of a
    // single pass.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(pixels, kWidth, kHeight, stride, 3, true);
        BoxBlur(pixels, kWidth, kHeight, stride, 3, false);
    }
    // Has to come before the save, whose "user:" name is resolved through these folders.
    Velt::SetVirtualFolders(m_folder.c_str(), "", "");
    const char* name = "user:backgrounds/gamebackground.jpg";
    const bool saved = Velt::SaveJpegImage(name, 0.9f, kWidth, kHeight, stride, pixels);
    // The pixel pointer belongs to the surface, so the surface is released only after the save has
    // read it.
    cairo_surface_destroy(surface);
    if (!saved)
        std::fprintf(stderr, "cannot write %s/backgrounds/gamebackground.jpg\n", m_folder.c_str());
    return saved;
}

} // namespace VgArt
