#include "tools/widgets/TLivingRoomPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatFace.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// The garden view behind the window: its size and centre on the screen.
constexpr double kViewWidth = 320;
constexpr double kViewHeight = 380;
constexpr double kViewX = 270;
constexpr double kViewY = 150;

// The window in the back wall.
constexpr double kWindowLeft = 150;
constexpr double kWindowTop = 40;
constexpr double kWindowWidth = 240;
constexpr double kWindowHeight = 210;
constexpr double kSillTop = 250;

// The half wall's cap and the floor line.
constexpr double kHalfWallTop = 296;
constexpr double kFloorTop = 528;

constexpr TRgb kWallpaper = Mix(kLavender, kCream, 0.55);
constexpr TRgb kWood = Shade(kPeach, -0.25);
constexpr TRgb kDarkWood = Shade(kPeach, -0.45);
constexpr TRgb kLeaf = Shade(kMint, -0.3);
constexpr TRgb kDarkLeaf = Shade(kMint, -0.5);

void Cloud(cairo_t* cairo, double x, double y, double size)
{
    Ellipse(cairo, x, y, size * 1.6, size * 0.8);
    Ellipse(cairo, x - size, y + size * 0.2, size, size * 0.6);
    Ellipse(cairo, x + size * 1.1, y + size * 0.25, size * 0.9, size * 0.55);
    SetColour(cairo, kWhite, 0.9);
    cairo_fill(cairo);
}

// A leaf pointing from its stem (x, y) in the direction of the angle.
void Leaf(cairo_t* cairo, double x, double y, double length, double angle, const TRgb& colour)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_rotate(cairo, angle);
    cairo_move_to(cairo, 0, 0);
    cairo_curve_to(cairo, length * 0.3, -length * 0.3, length * 0.7, -length * 0.25, length, 0);
    cairo_curve_to(cairo, length * 0.7, length * 0.25, length * 0.3, length * 0.3, 0, 0);
    cairo_close_path(cairo);
    cairo_restore(cairo);
    FillAndOutline(cairo, colour, 2);
}

// A fan of leaves rising from (x, y) between two angles.
void LeafFan(cairo_t* cairo, double x, double y, double length, double from, double to, int leaves)
{
    for (int k = 0; k < leaves; ++k) {
        const double t = leaves > 1 ? double(k) / (leaves - 1) : 0.5;
        const double angle = from + (to - from) * t;
        Leaf(cairo, x, y, length * (0.75 + 0.25 * std::sin(k * 1.7)), angle, k % 2 == 0 ? kLeaf : kDarkLeaf);
    }
}

// A rounded flower pot whose rim is centred on (x, top).
void Pot(cairo_t* cairo, double x, double top, double width, double height, const TRgb& colour)
{
    cairo_move_to(cairo, x - width / 2, top);
    cairo_line_to(cairo, x + width / 2, top);
    cairo_line_to(cairo, x + width * 0.38, top + height);
    cairo_line_to(cairo, x - width * 0.38, top + height);
    cairo_close_path(cairo);
    FillAndOutline(cairo, colour);
    RoundedRectangle(cairo, x - width / 2 - 4, top - 6, width + 8, 14, 5);
    FillAndOutline(cairo, Shade(colour, 0.2));
}

void Book(cairo_t* cairo, double x, double bottom, double width, double height, const TRgb& colour)
{
    RoundedRectangle(cairo, x, bottom - height, width, height, 2);
    FillAndOutline(cairo, colour, 1.5);
    cairo_rectangle(cairo, x + 2, bottom - height * 0.75, width - 4, 3);
    SetColour(cairo, kCream, 0.8);
    cairo_fill(cairo);
}

// A niche of the half wall with its shelf board at the bottom and a row of books.
void Niche(cairo_t* cairo, double left, double top, double width, double height, int seed)
{
    RoundedRectangle(cairo, left, top, width, height, 10);
    FillAndOutline(cairo, Shade(kMint, -0.15));
    const TRgb colours[] = {kRose, kSky, kButter, kLavender, kPeach, kCornflower};
    double x = left + 10;
    for (int k = 0; x < left + width - 26; ++k) {
        const double bookWidth = 10 + (k + seed) % 3 * 3;
        Book(cairo, x, top + height, bookWidth, height * (0.5 + 0.08 * ((k + seed) % 4)), colours[(k + seed) % 6]);
        x += bookWidth + 1;
    }
    RoundedRectangle(cairo, left - 8, top + height - 4, width + 16, 12, 4);
    FillAndOutline(cairo, kWood);
}

void Cardboard(cairo_t* cairo, double left, double top, double width, double height)
{
    RoundedRectangle(cairo, left, top, width, height, 6);
    FillAndOutline(cairo, Mix(kPeach, kButter, 0.4));
    // The open flaps.
    cairo_move_to(cairo, left + 4, top + 2);
    cairo_line_to(cairo, left - 12, top - 14);
    cairo_line_to(cairo, left + width * 0.4, top - 10);
    cairo_line_to(cairo, left + width * 0.45, top + 2);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(Mix(kPeach, kButter, 0.4), 0.25), 2);
    cairo_rectangle(cairo, left + width / 2 - 5, top + 4, 10, height - 10);
    SetColour(cairo, Shade(kButter, -0.15), 0.7);
    cairo_fill(cairo);
}

void Basket(cairo_t* cairo, double x, double top, double width, double height)
{
    RoundedRectangle(cairo, x - width / 2, top, width, height, height / 3);
    FillAndOutline(cairo, Shade(kButter, -0.2));
    for (double weave = x - width / 2 + 10; weave < x + width / 2 - 4; weave += 12) {
        cairo_move_to(cairo, weave, top + 4);
        cairo_line_to(cairo, weave, top + height - 4);
    }
    SetColour(cairo, Shade(kButter, -0.45), 0.6);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, x - width / 2 - 4, top - 5, width + 8, 12, 6);
    FillAndOutline(cairo, Shade(kButter, -0.1), 2);
}

// The back wall: wallpaper, the window on the garden (left open), its sill and curtains, two
// wall shelves and a framed cat picture.
void BackWall(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, 0, TLivingRoomPainter::kWidth, TLivingRoomPainter::kHeight);
    VerticalWash(cairo, 0, kHalfWallTop, Shade(kWallpaper, 0.2), kWallpaper);
    cairo_new_path(cairo);
    for (double x = 20; x < TLivingRoomPainter::kWidth; x += 40) {
        cairo_rectangle(cairo, x, 0, 14, kHalfWallTop);
    }
    SetColour(cairo, kWhite, 0.25);
    cairo_fill(cairo);
    // The window frame, then the pane cut out so that the garden shows through.
    RoundedRectangle(cairo, kWindowLeft - 12, kWindowTop - 12, kWindowWidth + 24, kWindowHeight + 24, 18);
    FillAndOutline(cairo, kCream);
    cairo_save(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    RoundedRectangle(cairo, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, 10);
    cairo_fill(cairo);
    cairo_restore(cairo);
    RoundedRectangle(cairo, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, 10);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    cairo_rectangle(cairo, kWindowLeft + kWindowWidth / 2 - 3, kWindowTop, 6, kWindowHeight);
    cairo_rectangle(cairo, kWindowLeft, kWindowTop + 80, kWindowWidth, 6);
    FillAndOutline(cairo, kCream, 1.5);
    // Curtains gathered at both sides.
    for (const double side : {-1.0, 1.0}) {
        const double x = side < 0 ? kWindowLeft - 22 : kWindowLeft + kWindowWidth + 22;
        cairo_move_to(cairo, x - 22, kWindowTop - 24);
        cairo_line_to(cairo, x + 22, kWindowTop - 24);
        cairo_curve_to(cairo, x + 10 * side, kWindowTop + 90, x + 30, kWindowTop + 160, x + 18, kSillTop);
        cairo_line_to(cairo, x - 18, kSillTop);
        cairo_curve_to(cairo, x - 30, kWindowTop + 160, x - 10 * side, kWindowTop + 90, x - 22, kWindowTop - 24);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kRose, 0.35));
    }
    RoundedRectangle(cairo, kWindowLeft - 60, kWindowTop - 30, kWindowWidth + 120, 10, 5);
    FillAndOutline(cairo, kDarkWood, 2);
    RoundedRectangle(cairo, kWindowLeft - 24, kSillTop, kWindowWidth + 48, 16, 6);
    FillAndOutline(cairo, kWood);
    // Wall shelves at the left edge and right of the window.
    RoundedRectangle(cairo, -10, 262, 90, 12, 5);
    FillAndOutline(cairo, kWood);
    RoundedRectangle(cairo, 480, 258, 130, 12, 5);
    FillAndOutline(cairo, kWood);
    // A framed picture of a cat.
    RoundedRectangle(cairo, 640, 70, 110, 90, 10);
    FillAndOutline(cairo, kButter);
    RoundedRectangle(cairo, 652, 82, 86, 66, 6);
    FillAndOutline(cairo, kSky, 2);
    CatFace(cairo, 695, 120, 22, kCatAmber, 2);
}

// The half wall across the room with its niches of books, and the floor in front of it.
void HalfWall(cairo_t* cairo)
{
    cairo_rectangle(cairo, 0, kHalfWallTop, TLivingRoomPainter::kWidth, kFloorTop - kHalfWallTop);
    VerticalWash(cairo, kHalfWallTop, kFloorTop, kMint, Shade(kMint, -0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, -10, kHalfWallTop - 8, TLivingRoomPainter::kWidth + 20, 18, 6);
    FillAndOutline(cairo, kWood);
    Niche(cairo, 190, 372, 100, 76, 0);
    Niche(cairo, 350, 412, 100, 76, 2);
    Niche(cairo, 550, 352, 100, 76, 4);
    // A vase on the cap and the skirting board.
    Pot(cairo, 700, kHalfWallTop - 38, 28, 30, kCornflower);
    cairo_rectangle(cairo, 0, kFloorTop - 14, TLivingRoomPainter::kWidth, 14);
    FillAndOutline(cairo, kCream, 2);
    cairo_rectangle(cairo, 0, kFloorTop, TLivingRoomPainter::kWidth, TLivingRoomPainter::kHeight - kFloorTop);
    VerticalWash(cairo, kFloorTop, TLivingRoomPainter::kHeight, Shade(kPeach, -0.1), kWood);
    cairo_new_path(cairo);
    for (double x = -40; x < TLivingRoomPainter::kWidth; x += 70) {
        cairo_move_to(cairo, x + 30, kFloorTop);
        cairo_line_to(cairo, x, TLivingRoomPainter::kHeight);
    }
    SetColour(cairo, kDarkWood, 0.35);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

// The sofa on the left, its cushions and pillows.
void Sofa(cairo_t* cairo)
{
    const TRgb cover = Shade(kRose, 0.3);
    RoundedRectangle(cairo, 30, 440, 300, 100, 30);
    FillAndOutline(cairo, cover);
    for (const double x : {52.0, 168.0}) {
        RoundedRectangle(cairo, x, 452, 110, 70, 20);
        FillAndOutline(cairo, Shade(cover, 0.15), 2);
    }
    RoundedRectangle(cairo, 40, 520, 280, 44, 16);
    FillAndOutline(cairo, Shade(cover, 0.1));
    for (const double x : {10.0, 292.0}) {
        RoundedRectangle(cairo, x, 478, 58, 100, 24);
        FillAndOutline(cairo, cover);
    }
    RoundedRectangle(cairo, 30, 560, 300, 24, 8);
    FillAndOutline(cairo, Shade(cover, -0.15));
    for (const double x : {46.0, 300.0}) {
        RoundedRectangle(cairo, x, 582, 14, 16, 4);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    // A pillow with a heart.
    RoundedRectangle(cairo, 250, 478, 44, 40, 12);
    FillAndOutline(cairo, kButter, 2);
    HeartPath(cairo, 272, 498, 9);
    FillAndOutline(cairo, kRose, 1.5);
}

// The rug on the right with two baskets and three boxes.
void RugAndBoxes(cairo_t* cairo)
{
    Ellipse(cairo, 580, 572, 230, 28);
    FillAndOutline(cairo, Shade(kLavender, 0.1));
    Ellipse(cairo, 580, 572, 190, 20);
    SetColour(cairo, kCream, 0.6);
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    Cardboard(cairo, 560, 500, 84, 66);
    Cardboard(cairo, 690, 484, 90, 84);
    Cardboard(cairo, 352, 536, 74, 56);
    Basket(cairo, 485, 548, 92, 44);
    Basket(cairo, 630, 478, 80, 28);
}

// The front row: a tall plant, a plant on a stool, a floor lamp, a hanging basket, a wall
// shelf and a flower box along the bottom.
void FrontRow(cairo_t* cairo)
{
    // The floor lamp on the right of the middle.
    RoundedRectangle(cairo, 596, 140, 8, 440, 4);
    FillAndOutline(cairo, kChrome, 2);
    Ellipse(cairo, 600, 586, 34, 9);
    FillAndOutline(cairo, kChrome, 2);
    cairo_move_to(cairo, 520, 60);
    cairo_line_to(cairo, 640, 60);
    cairo_line_to(cairo, 664, 142);
    cairo_line_to(cairo, 496, 142);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kButter);
    // The hanging basket on its cords.
    for (const double x : {330.0, 378.0}) {
        cairo_move_to(cairo, 354, 0);
        cairo_line_to(cairo, x, 38);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    LeafFan(cairo, 354, 44, 40, 2.2, 0.9, 5);
    Basket(cairo, 354, 36, 62, 22);
    // The wall shelf a cat sits on.
    RoundedRectangle(cairo, 250, 226, 110, 12, 5);
    FillAndOutline(cairo, kWood);
    for (const double x : {268.0, 336.0}) {
        cairo_move_to(cairo, x, 238);
        cairo_line_to(cairo, x, 256);
        cairo_line_to(cairo, x - 10, 238);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    // The plant on its stool.
    for (const double x : {432.0, 484.0}) {
        RoundedRectangle(cairo, x, 420, 8, 176, 3);
        FillAndOutline(cairo, kDarkWood, 2);
    }
    RoundedRectangle(cairo, 420, 410, 84, 14, 6);
    FillAndOutline(cairo, kWood);
    LeafFan(cairo, 462, 384, 64, -2.6, -0.5, 7);
    Pot(cairo, 462, 380, 44, 32, kSky);
    // The tall plant on the left.
    LeafFan(cairo, 36, 520, 130, -2.2, -1.0, 7);
    LeafFan(cairo, 36, 520, 80, -2.0, -0.7, 5);
    Pot(cairo, 36, 516, 64, 80, kPeach);
    // A plant in the right corner.
    LeafFan(cairo, 770, 560, 110, -2.7, -1.0, 7);
    Pot(cairo, 770, 556, 56, 46, kLavender);
    // The flower box along the bottom.
    for (double x = 380; x < 720; x += 22) {
        Leaf(cairo, x, 584, 30, -1.9 + 0.2 * std::sin(x), kLeaf);
    }
    const TRgb flowers[] = {kRose, kButter, kWhite, kLavender};
    int flower = 0;
    for (double x = 392; x < 720; x += 44, ++flower) {
        Disc(cairo, x, 560 + 6 * std::sin(x * 0.3), 8);
        FillAndOutline(cairo, flowers[flower % 4], 1.5);
        Disc(cairo, x, 560 + 6 * std::sin(x * 0.3), 3);
        SetColour(cairo, kMarigold);
        cairo_fill(cairo);
    }
    RoundedRectangle(cairo, 372, 578, 356, 26, 8);
    FillAndOutline(cairo, Shade(kMint, -0.2));
}

} // namespace

TLivingRoomPainter::TLivingRoomPainter(std::string folder) : m_folder(std::move(folder)) {}

void TLivingRoomPainter::PaintLayer(cairo_t* cairo, int layer)
{
    switch (layer) {
    case 1:
        BackWall(cairo);
        break;
    case 2:
        HalfWall(cairo);
        break;
    case 3:
        Sofa(cairo);
        break;
    case 4:
        RugAndBoxes(cairo);
        break;
    case 5:
        FrontRow(cairo);
        break;
    default:
        break;
    }
}

void TLivingRoomPainter::PaintSky(cairo_t* cairo)
{
    // Only the top of the view: it fades out above the garden's hills.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 190);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, kCornflower.r, kCornflower.g, kCornflower.b, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, kSky.r, kSky.g, kSky.b, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, kSky.r, kSky.g, kSky.b, 0.0);
    cairo_rectangle(cairo, 0, 0, kViewWidth, 190);
    cairo_set_source(cairo, fade);
    cairo_fill(cairo);
    cairo_pattern_destroy(fade);
    Disc(cairo, 250, 110, 22);
    FillAndOutline(cairo, kButter, 2);
    Cloud(cairo, 110, 100, 16);
    Cloud(cairo, 200, 150, 12);
    // Two birds.
    for (const double x : {150.0, 176.0}) {
        cairo_move_to(cairo, x - 8, 126 + (x - 150) * 0.2);
        cairo_curve_to(cairo, x - 4, 120, x, 122, x, 127 + (x - 150) * 0.2);
        cairo_curve_to(cairo, x, 122, x + 4, 120, x + 8, 126 + (x - 150) * 0.2);
    }
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

void TLivingRoomPainter::PaintRoom(cairo_t* cairo)
{
    // The garden behind the window: the sky, then green hills.
    cairo_save(cairo);
    cairo_translate(cairo, kViewX - kViewWidth / 2, kViewY - kViewHeight / 2);
    cairo_rectangle(cairo, 0, 0, kViewWidth, kViewHeight);
    VerticalWash(cairo, 0, kViewHeight, kSky, kCream);
    cairo_new_path(cairo);
    cairo_move_to(cairo, 0, 240);
    cairo_curve_to(cairo, 80, 200, 200, 260, kViewWidth, 220);
    cairo_line_to(cairo, kViewWidth, kViewHeight);
    cairo_line_to(cairo, 0, kViewHeight);
    cairo_close_path(cairo);
    SetColour(cairo, Shade(kMint, -0.1));
    cairo_fill(cairo);
    PaintSky(cairo);
    cairo_restore(cairo);
    // A few cats peeking out between the layers.
    const struct {
        int layer;
        double x, y;
        TRgb fur;
    } peeking[] = {{1, 210, 190, kCatAmber}, {1, 701, 272, kCharcoalFur}, {2, 456, 262, kSnowFur},
        {2, 240, 420, kTan}, {3, 200, 470, kCharcoalFur}, {4, 630, 430, kCatAmber}, {4, 480, 505, kSnowFur},
        {5, 300, 180, kTan}};
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        PaintLayer(cairo, layer);
        for (const auto& cat : peeking) {
            if (cat.layer == layer) {
                CatFace(cairo, cat.x, cat.y, 24, cat.fur, 2.5);
            }
        }
    }
}

bool TLivingRoomPainter::PaintPreview(
    const std::string& name, int width, int height, double left, double top, double scale)
{
    cairo_t* cairo = NewCanvas(width, height);
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -left, -top);
    PaintRoom(cairo);
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

int TLivingRoomPainter::PaintAll()
{
    int failed = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        cairo_t* cairo = NewCanvas(kWidth, kHeight);
        PaintLayer(cairo, layer);
        const std::string name = "/minigames/cns/cns_layer_" + std::to_string(layer) + ".png";
        failed += WriteCanvasPng(cairo, m_folder + name) ? 0 : 1;
    }
    cairo_t* sky = NewCanvas(int(kViewWidth), int(kViewHeight));
    PaintSky(sky);
    failed += WriteCanvasPng(sky, m_folder + "/seasons/season1_top.png") ? 0 : 1;
    // The screenshot shows the room's whole width; the thumbnail the sofa and the half wall.
    failed += PaintPreview("minigames/minigame_8_screenshot.png", kScreenshotWidth, kScreenshotHeight, 0, 25,
                  double(kScreenshotWidth) / kWidth)
        ? 0
        : 1;
    failed += PaintPreview("minigames/minigame_8_thumb.png", kThumbWidth, kThumbHeight, 120, 300, 0.4) ? 0 : 1;
    return failed;
}

} // namespace VgArt
