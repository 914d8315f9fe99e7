#include "tools/widgets/TCatGamesPreviewPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TCatCountPainter.h"
#include "tools/widgets/THungryKittenPainter.h"
#include "tools/widgets/TLineBoardPainter.h"
#include "tools/widgets/TPreviewCanvas.h"
#include "tools/widgets/TSlotSymbolPainter.h"
#include "tools/widgets/TWhackMousePainter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cstdio>
#include <utility>

namespace VgArt {

namespace {

using Preview = TCatGamesPreviewPainter;

constexpr double kScreenWidth = TPreviewCanvas::kScreenWidth;
constexpr double kScreenHeight = TPreviewCanvas::kScreenHeight;

double CellX(int light)
{
    return TPreviewCanvas::SquareX(light);
}

double CellY(int light)
{
    return TPreviewCanvas::SquareY(light);
}

// A reel at rest on a whole position shows, from the top row down, the symbols after, at and
// before the one on its middle row; the bells stand in the middle.
constexpr int kReelRows[3] = {0, 5, 4};

// The kittens as the game places and turns them, with the frame of a snap each one shows.
struct TKittenPlace {
    double x, y, rotation;
    int frame;
};

const TKittenPlace kKittens[THungryKittenPainter::kFurCount] = {
    {140, 540, 3 * kPi / 4, 3},
    {140, 60, -3 * kPi / 4, 3},
    {660, 60, -kPi / 4, 5},
    {660, 540, kPi / 4, 0},
};

constexpr double kBallScale = 0.125;
constexpr int kScatteredBalls = 26;

// A few balls rolling towards the top-left kitten, for its close-up.
struct TBallPlace {
    double x, y, angle;
    int colour;
};

const TBallPlace kNearBalls[] = {
    {198, 118, -2.4, 3},
    {240, 150, -2.2, 0},
    {184, 168, -1.9, 2},
    {268, 104, -2.9, 1},
};

// A button in the style of the game's buttons, without its label.
void ButtonShape(cairo_t* cairo, double x, double y, double width, double height)
{
    RoundedRectangle(cairo, x - width / 2, y - height / 2, width, height, height / 2);
    VerticalWash(cairo, y - height / 2, y + height / 2, Shade(kSky, 0.45), kSky);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, x - width / 2 + 8, y - height / 2 + 5, width - 16, height / 3, height / 6);
    SetColour(cairo, kWhite, 0.45);
    cairo_fill(cairo);
}

void PlaceKitten(cairo_t* cairo, int fur, const TKittenPlace& place)
{
    cairo_save(cairo);
    cairo_translate(cairo, place.x, place.y);
    cairo_rotate(cairo, place.rotation);
    cairo_translate(cairo, -THungryKittenPainter::kKittenSize / 2.0, -THungryKittenPainter::kKittenSize / 2.0);
    THungryKittenPainter::PaintKitten(cairo, fur, place.frame);
    cairo_restore(cairo);
}

void PlaceBall(cairo_t* cairo, const TBallPlace& ball, int frame)
{
    cairo_save(cairo);
    cairo_translate(cairo, ball.x, ball.y);
    cairo_rotate(cairo, ball.angle);
    cairo_scale(cairo, kBallScale, kBallScale);
    cairo_translate(cairo, -THungryKittenPainter::kBallSize / 2.0, -THungryKittenPainter::kBallSize / 2.0);
    THungryKittenPainter::PaintBall(cairo, ball.colour, frame);
    cairo_restore(cairo);
}

// The balls spread over the field by a fixed sequence, so every run places them alike.
TBallPlace ScatteredBall(int index)
{
    const unsigned mixed = (index + 1) * 2654435761u;
    return {180.0 + mixed % 440, 100.0 + (mixed >> 9) % 400, (mixed >> 5) % 628 / 100.0,
        static_cast<int>((mixed >> 13) & 3)};
}

// The mice up in whack-a-mouse's screenshot, on their lit holes, each at another step of its
// loop; a mouse stands on its floor tile, 150 apart round the screen's middle.
struct TMouseUp {
    int hole, frame;
};

const TMouseUp kMiceUp[] = {{0, 3}, {4, 2}, {7, 6}};

void PlaceMouse(cairo_t* cairo, const TMouseUp& mouse)
{
    const double half = TWhackMousePainter::kFrameSize / 2.0;
    cairo_save(cairo);
    cairo_translate(cairo, 250 + 150 * (mouse.hole / 3) - half, 150 + 150 * (mouse.hole % 3) - half);
    TWhackMousePainter::PaintMouse(cairo, mouse.frame);
    cairo_restore(cairo);
}

// The cats of the counting game's screenshot: column and row on its 6 x 6 floor grid, whose
// tiles lie 79 across and 72 down from (202, 120), and kind; back rows first.
struct TCountingCat {
    int column, row, kind;
};

const TCountingCat kCountingCats[] = {{0, 0, 2}, {3, 0, 1}, {5, 0, 3}, {1, 1, 1}, {4, 1, 2}, {2, 2, 3}, {0, 3, 1},
    {5, 2, 1}, {3, 3, 2}, {1, 4, 3}, {4, 4, 1}, {0, 5, 2}, {2, 5, 1}, {5, 5, 3}, {3, 5, 2}};

} // namespace

TCatGamesPreviewPainter::TCatGamesPreviewPainter(std::string folder) : m_canvas(std::move(folder))
{}

int TCatGamesPreviewPainter::PaintAll()
{
    // The slot machine's close-up shows its middle row across the three reels; the kittens'
    // the top-left kitten snapping at the balls on their way to it.
    int failed = PaintGame(1, &Preview::PaintSlotsScene, 163, 122.5, kThumbWidth / 474.0) ? 0 : 1;
    failed += PaintGame(2, &Preview::PaintKittensScene, 60, 0, kThumbWidth / 240.0) ? 0 : 1;
    // The road-laying board's close-up shows the player's two closed hexes with their flags;
    // whack-a-mouse's the mouse up in the middle.
    failed += PaintGame(3, &Preview::PaintRoadsScene, 240, 165, kThumbWidth / 200.0) ? 0 : 1;
    failed += PaintGame(5, &Preview::PaintWhackScene, 300, 225, kThumbWidth / 200.0) ? 0 : 1;
    // Cat counting's close-up shows a few of the wandering cats.
    failed += PaintGame(4, &Preview::PaintCountScene, 260, 170, kThumbWidth / 240.0) ? 0 : 1;
    return failed + m_canvas.GetMissing();
}

bool TCatGamesPreviewPainter::PaintGame(
    int number, TScene scene, double thumbLeft, double thumbTop, double thumbScale)
{
    const std::string base = "minigames/minigame_" + std::to_string(number);
    const auto paint = [this, scene](cairo_t* cairo) { (this->*scene)(cairo); };
    const bool thumb = m_canvas.PaintView(
        base + "_thumb.png", kThumbWidth, kThumbHeight, thumbLeft, thumbTop, thumbScale, paint);
    const double screenshotScale = kScreenshotWidth / kScreenWidth;
    const double screenshotTop = (kScreenHeight - kScreenshotHeight / screenshotScale) / 2;
    const bool screenshot = m_canvas.PaintView(base + "_screenshot.png", kScreenshotWidth, kScreenshotHeight,
        0, screenshotTop, screenshotScale, paint);
    return thumb && screenshot;
}

void TCatGamesPreviewPainter::PaintSlotsScene(cairo_t* cairo)
{
    const bool lit[9] = {true, false, true, false, true, false, true, true, false};
    m_canvas.PaintFloorBoard(cairo, lit);
    m_canvas.PlacePicture(cairo, "minigames/cat_slots/catslots legend.png", 45, 300);
    ButtonShape(cairo, 400, 550, 150, 44);
    PaintFrameButtons(cairo);
    const double half = TSlotSymbolPainter::kFrameSize / 2.0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 3; ++row) {
            const int light = reel * 3 + row;
            cairo_save(cairo);
            cairo_translate(cairo, CellX(light) - half, CellY(light) - half);
            TSlotSymbolPainter::PaintSymbol(cairo, kReelRows[row], (reel + row) % 2, kOutlineWidth);
            cairo_restore(cairo);
        }
    }
}

void TCatGamesPreviewPainter::PaintKittensScene(cairo_t* cairo)
{
    const bool lit[9] = {false, true, false, true, false, true, false, false, true};
    m_canvas.PaintFloorBoard(cairo, lit);
    for (int index = 0; index < kScatteredBalls; ++index)
        PlaceBall(cairo, ScatteredBall(index), index % 2);
    for (const TBallPlace& ball : kNearBalls)
        PlaceBall(cairo, ball, 0);
    for (int fur = 0; fur < THungryKittenPainter::kFurCount; ++fur)
        PlaceKitten(cairo, fur, kKittens[fur]);
    ButtonShape(cairo, 125, 575, 150, 40);
    PaintFrameButtons(cairo);
}

void TCatGamesPreviewPainter::PaintRoadsScene(cairo_t* cairo)
{
    m_canvas.PlacePicture(cairo, "minigames/minigame_bg.png", kScreenWidth / 2, kScreenHeight / 2);
    TLineBoardPainter::PaintMidGame(cairo);
    PaintFrameButtons(cairo);
}

void TCatGamesPreviewPainter::PaintWhackScene(cairo_t* cairo)
{
    bool lit[9] = {};
    for (const TMouseUp& mouse : kMiceUp)
        lit[mouse.hole] = true;
    m_canvas.PaintFloorBoard(cairo, lit);
    for (const TMouseUp& mouse : kMiceUp)
        PlaceMouse(cairo, mouse);
    PaintFrameButtons(cairo);
}

void TCatGamesPreviewPainter::PaintCountScene(cairo_t* cairo)
{
    const bool lit[9] = {true, false, false, false, true, true, false, true, false};
    m_canvas.PaintFloorBoard(cairo, lit);
    for (const TCountingCat& cat : kCountingCats)
        TCatCountPainter::PaintSittingCat(cairo, 202 + 79 * cat.column, 120 + 72 * cat.row + 18, 56, cat.kind);
    PaintFrameButtons(cairo);
}

// The pause and skip buttons every minigame shows in its top-right corner.
void TCatGamesPreviewPainter::PaintFrameButtons(cairo_t* cairo)
{
    ButtonShape(cairo, 734, 18, 110, 30);
    ButtonShape(cairo, 734, 58, 110, 30);
}

} // namespace VgArt
