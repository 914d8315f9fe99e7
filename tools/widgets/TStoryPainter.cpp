/*
 * Paints the still pictures of the four comics (backdrops, props and the caption panel) with Cairo
 * and writes them as PNG files. PaintAll runs one painter per picture, and each makes its own
 * canvas, so drawing state such as line width, dash or source colour never carries over from one
 * picture to the next. Painting goes from back to front: later shapes deliberately cover the ends
 * and edges of earlier ones, so the order of calls is part of the design. The local helpers build
 * one path at a time and use it up before the next. The finished canvas goes to Write, whose
 * result becomes the failure count.
 */
#include "tools/widgets/TStoryPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/TStoryWeatherPainter.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

// Held as doubles so that divisions such as column * kW / 10 keep their fractions.
constexpr double kW = TStoryPainter::kScreenWidth;
constexpr double kH = TStoryPainter::kScreenHeight;
// The usual outline width; small details pass 2 or 2.5 instead so that they are not swamped by
// their border.
constexpr double kLine = 3.0;
// The level of the floor or pavement where the backdrops' people stand.
constexpr double kGround = 470;

// A puffy cloud of three overlapping circles about (x, y).
void Cloud(cairo_t* cairo, double x, double y, double size, const TRgb& colour, double alpha)
{
    // A left-over current point would be joined to the first arc by a line, so the path starts
    // afresh. All three circles go into one fill: filled one by one with an alpha below 1, their
    // overlaps would show as denser patches. The cloud spans 1.5 sizes either side of x, so size
    // 34 is 102 pixels wide.
    cairo_new_path(cairo);
    cairo_arc(cairo, x - size * 0.9, y + size * 0.2, size * 0.6, 0, 2 * kPi);
    cairo_arc(cairo, x, y, size * 0.85, 0, 2 * kPi);
    cairo_arc(cairo, x + size * 0.95, y + size * 0.25, size * 0.55, 0, 2 * kPi);
    SetColour(cairo, colour, alpha);
    cairo_fill(cairo);
}

// A paw print about (x, y): the pad and four toes.
void PawPrint(cairo_t* cairo, double x, double y, double size, const TRgb& colour)
{
    Ellipse(cairo, x, y + size * 0.25, size * 0.42, size * 0.34);
    // The toes spread evenly about x, and the two inner ones stand higher than the outer ones. For
    // size 40 they lie at -18, -6, 6 and 18 across and at -4.8, -12.8, -12.8 and -4.8 in height.
    for (int toe = 0; toe < 4; ++toe) {
        const double dx = (toe - 1.5) * size * 0.3;
        const double dy = toe == 0 || toe == 3 ? -size * 0.12 : -size * 0.32;
        Ellipse(cairo, x + dx, y + dy, size * 0.13, size * 0.17);
    }
    SetColour(cairo, colour);
    cairo_fill(cairo);
}

// A rectangle filled with the colour and outlined, its corners rounded.
void Panel(cairo_t* cairo, double x, double y, double width, double height, double radius, const TRgb& colour,
    double line = kLine)
{
    RoundedRectangle(cairo, x, y, width, height, radius);
    FillAndOutline(cairo, colour, line);
}

// A striped awning over the span with a scalloped edge.
void Awning(cairo_t* cairo, double left, double right, double top, double depth)
{
    const int stripes = 10;
    const double width = (right - left) / stripes;
    for (int stripe = 0; stripe < stripes; ++stripe) {
        const double x = left + stripe * width;
        cairo_move_to(cairo, x, top);
        cairo_line_to(cairo, x + width, top);
        cairo_line_to(cairo, x + width, top + depth);
        // With y growing downwards, the angles 0 to pi run from the right end through the bottom
        // to the left end, so the arc carries on from the line just drawn and hangs below it. A
        // span of 150 to 650 gives stripes 50 wide, whose scallops reach 25 below top + depth.
        cairo_arc(cairo, x + width / 2, top + depth, width / 2, 0, kPi);
        cairo_close_path(cairo);
        FillAndOutline(cairo, stripe % 2 == 0 ? kMint : kCream, kLine);
    }
}

// A window of glass panes in a frame, with a soft diagonal gleam.
void Window(cairo_t* cairo, double x, double y, double width, double height, const TRgb& glass, const TRgb& frame)
{
    Panel(cairo, x, y, width, height, 10, frame);
    // The glass is inset by 10 on every side, which leaves the frame showing. The same path is
    // stroked after the wash, so the wash has to leave it in place.
    RoundedRectangle(cairo, x + 10, y + 10, width - 20, height - 20, 6);
    VerticalWash(cairo, y, y + height, Shade(glass, 0.3), glass);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // Both gleams go into one translucent stroke, so they cannot darken or brighten each other
    // where they come close. The middle bar is drawn after them and so stays unbroken by the
    // gleam.
    cairo_move_to(cairo, x + width * 0.25, y + 14);
    cairo_line_to(cairo, x + 14, y + height * 0.45);
    cairo_move_to(cairo, x + width * 0.42, y + 14);
    cairo_line_to(cairo, x + 14, y + height * 0.75);
    SetColour(cairo, kWhite, 0.45);
    cairo_set_line_width(cairo, 9);
    cairo_stroke(cairo);
    cairo_move_to(cairo, x + width / 2, y + 10);
    cairo_line_to(cairo, x + width / 2, y + height - 10);
    SetColour(cairo, frame);
    cairo_set_line_width(cairo, 8);
    cairo_stroke(cairo);
}

// A flower box under a window: a planter with round blossoms.
void FlowerBox(cairo_t* cairo, double x, double y, double width)
{
    const TRgb blossoms[] = {kRose, kButter, kLavender, kPeach};
    // One bloom fits in each whole 22 pixels of width; a box narrower than that gets none. A width
    // of 258 gives 11, the last centred 234 from the left. Odd blooms stand 6 higher than even
    // ones.
    for (int bloom = 0; bloom < int(width / 22); ++bloom) {
        cairo_arc(cairo, x + 14 + bloom * 22, y - 4 - (bloom % 2) * 6, 9, 0, 2 * kPi);
        FillAndOutline(cairo, blossoms[bloom % 4], 2);
    }
    // Drawn after the blossoms, so that the planter hides the lower edge of the low ones, which
    // reach 5 pixels below its top.
    Panel(cairo, x, y, width, 26, 6, Shade(kPeach, -0.2));
}

// The wall of a room from the top of the screen down to the floor line, striped, with a
// wainscot and its trim.
void RoomWall(cairo_t* cairo, const TRgb& paper, const TRgb& stripe, const TRgb& wainscot)
{
    cairo_rectangle(cairo, 0, 0, kW, kGround);
    SetColour(cairo, paper);
    cairo_fill(cairo);
    // The stripes end where the wainscot begins, 90 above the floor line.
    for (double x = 12; x < kW; x += 44) {
        cairo_rectangle(cairo, x, 0, 16, kGround - 90);
        SetColour(cairo, stripe);
        cairo_fill(cairo);
    }
    // The band starts 4 pixels outside the screen and ends 4 beyond it, so its side outlines fall
    // out of view and only the horizontal ones show. The other full-width bands here use the same
    // margin.
    cairo_rectangle(cairo, -4, kGround - 90, kW + 8, 90);
    FillAndOutline(cairo, wainscot, kLine);
    // The trim straddles the wainscot's upper edge, from 98 to 86 above the floor line, and covers
    // the seam between paper and panelling.
    cairo_rectangle(cairo, -4, kGround - 98, kW + 8, 12);
    FillAndOutline(cairo, Shade(wainscot, -0.2), kLine);
}

// A floor of two-coloured tiles from the floor line to the bottom of the screen.
void TileFloor(cairo_t* cairo, const TRgb& tileA, const TRgb& tileB)
{
    // With a screen 600 high, each row is (600 - 470) / 4 = 32.5 deep, so the first seam falls at
    // 502.5.
    const double rows = 4, depth = (kH - kGround) / rows;
    // Tile rows meet between pixels: a ground of one colour keeps their seams opaque.
    cairo_rectangle(cairo, 0, kGround, kW, kH - kGround);
    // The ground takes the second tile colour. Without it, two tiles each covering half of a
    // seam's pixels would build up to an alpha of only 0.75 there.
    SetColour(cairo, tileB);
    cairo_fill(cairo);
    for (int row = 0; row < rows; ++row) {
        const double y = kGround + row * depth;
        for (int column = 0; column < 10; ++column) {
            cairo_rectangle(cairo, column * kW / 10, y, kW / 10, depth);
            SetColour(cairo, (row + column) % 2 == 0 ? tileA : tileB);
            cairo_fill(cairo);
        }
    }
    // The floor line comes after the tiles, which would otherwise cover its lower half.
    cairo_move_to(cairo, 0, kGround);
    cairo_line_to(cairo, kW, kGround);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kLine);
    cairo_stroke(cairo);
}

// A grooming station about its middle x: a round mirror, a tub on legs with its tap, and the
// towels on the tub's rim.
void Station(cairo_t* cairo, double x, const TRgb& tub)
{
    // Every height is measured up from kGround, so the whole station moves with the floor line.
    // The mirror is two ellipses, the inner one 12 smaller each way to leave a rim.
    Ellipse(cairo, x, kGround - 230, 52, 62);
    FillAndOutline(cairo, Shade(kMarigold, 0.45), kLine);
    Ellipse(cairo, x, kGround - 230, 40, 50);
    VerticalWash(cairo, kGround - 280, kGround - 180, Shade(kSky, 0.6), Shade(kSky, 0.1));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // The legs go before the tub, whose curved underside then hides their tops.
    for (const double side : {-1.0, 1.0}) {
        cairo_rectangle(cairo, x + side * 54 - 6, kGround - 70, 12, 70);
        FillAndOutline(cairo, kChrome, 2);
    }
    // The tap is one path stroked twice: 12 wide in the outline colour, then 7 wide in chrome,
    // which leaves a 2.5 border on each side. The first stroke must preserve the path for the
    // second. Its foot ends behind the tub and the rim, drawn next.
    cairo_move_to(cairo, x + 36, kGround - 120);
    cairo_line_to(cairo, x + 36, kGround - 150);
    cairo_line_to(cairo, x + 14, kGround - 150);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 12);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, kChrome);
    cairo_set_line_width(cairo, 7);
    cairo_stroke(cairo);
    cairo_move_to(cairo, x - 78, kGround - 122);
    cairo_line_to(cairo, x + 78, kGround - 122);
    // The two curves mirror each other about x and meet at the tub's lowest point, 54 above the
    // floor.
    cairo_curve_to(cairo, x + 76, kGround - 60, x + 50, kGround - 54, x, kGround - 54);
    cairo_curve_to(cairo, x - 50, kGround - 54, x - 76, kGround - 60, x - 78, kGround - 122);
    cairo_close_path(cairo);
    FillAndOutline(cairo, tub, kLine);
    Panel(cairo, x - 86, kGround - 132, 172, 16, 8, Shade(tub, 0.4));
    Panel(cairo, x - 66, kGround - 128, 30, 40, 6, kPeach, 2);
    // The bubbles stand 22 apart and alternate between two heights above the rim. The remainder is
    // taken before the doubling, so their radii are 9, 11, 13 and 9.
    for (int bubble = 0; bubble < 4; ++bubble)
        SoapBubble(cairo, x - 30 + bubble * 22, kGround - 146 - (bubble % 2) * 14, 9 + bubble % 3 * 2, 1.0);
}

// A heavy stage curtain falling at one side, side -1 on the left.
void Curtain(cairo_t* cairo, double side)
{
    // Each x is measured from the screen's edge as edge - side * distance, which leads inwards on
    // both sides: 170 becomes 170 on the left and kW - 170 on the right. The side also scales the
    // distances, so it must be exactly -1 or 1.
    const double edge = side < 0 ? 0 : kW;
    cairo_move_to(cairo, edge, -4);
    cairo_line_to(cairo, edge - side * 170, -4);
    cairo_curve_to(cairo, edge - side * 120, 200, edge - side * 60, 330, edge - side * 110, kH + 4);
    cairo_line_to(cairo, edge, kH + 4);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kRose, -0.15), kLine);
    // The three folds start 38, 76 and 114 from the edge and draw together to 26, 52 and 78 at the
    // bottom, following the cloth as it narrows.
    for (int fold = 1; fold < 4; ++fold) {
        cairo_move_to(cairo, edge - side * fold * 38, 0);
        cairo_curve_to(cairo, edge - side * fold * 30, 220, edge - side * fold * 16, 360, edge - side * fold * 26, kH);
        SetColour(cairo, Shade(kRose, -0.4), 0.6);
        cairo_set_line_width(cairo, 4);
        cairo_stroke(cairo);
    }
}

// A row of little pennants hanging in a curve from (x0, y0) to (x1, y1).
void Bunting(cairo_t* cairo, double x0, double y0, double x1, double y1, double sag)
{
    const TRgb flags[] = {kRose, kButter, kMint, kSky, kLavender};
    const int count = 11;
    cairo_move_to(cairo, x0, y0);
    // The control points sit at the thirds of the span, so x moves evenly along the curve and the
    // flags below can find the string by simple arithmetic.
    cairo_curve_to(cairo, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // Ten flags hang at t = 1/11 to 10/11, leaving both ends bare.
    for (int flag = 1; flag < count; ++flag) {
        const double t = double(flag) / count;
        const double x = x0 + (x1 - x0) * t;
        // This is the height of the string's curve at t when y0 equals y1, as in both calls here;
        // ends at different heights would need the full curve formula. The string dips by at most
        // three quarters of the sag: 37.5 for a sag of 50.
        const double y = y0 + (y1 - y0) * t + sag * 3 * t * (1 - t) * 1.0;
        cairo_move_to(cairo, x - 13, y);
        cairo_line_to(cairo, x + 13, y);
        cairo_line_to(cairo, x, y + 30);
        cairo_close_path(cairo);
        FillAndOutline(cairo, flags[flag % 5], 2);
    }
}

// A soft light of the colour about (x, y), fading to clear at its radius.
void SoftLight(cairo_t* cairo, double x, double y, double radius, const TRgb& colour, double alpha)
{
    // The colour is the same at all stops and only the alpha changes. The middle stop lies on the
    // straight line between the others, so the light fades evenly: an alpha of 0.5 becomes 0.25 at
    // half the radius. The arc shares the gradient's centre and radius, so the fill ends where the
    // light is clear and shows no rim.
    cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(light, 0.0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 0.5, colour.r, colour.g, colour.b, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(light, 1.0, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(cairo, light);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    cairo_fill(cairo);
    // The context holds its own reference to the pattern from cairo_set_source, so releasing this
    // one here is correct and needed.
    cairo_pattern_destroy(light);
}

} // namespace

TStoryPainter::TStoryPainter(std::string folder) : m_folder(std::move(folder))
{}

// Every picture is tried even after one fails, and the result is the number of failures, 0 when
// all were written. The names are relative to the "comics" folder that Write adds.
int TStoryPainter::PaintAll()
{
    int failed = 0;
    failed += PaintCaption("caption.png") ? 0 : 1;
    failed += PaintStreet("comic_1/street.png") ? 0 : 1;
    failed += PaintSign("comic_1/sign.png") ? 0 : 1;
    failed += PaintSalon("comic_2/salon.png") ? 0 : 1;
    failed += PaintPartyLights("comic_2/party_lights.png") ? 0 : 1;
    failed += PaintNightRoom("comic_3/night_room.png") ? 0 : 1;
    failed += PaintLampGlow("comic_3/lamp_glow.png") ? 0 : 1;
    failed += PaintStage("comic_4/stage.png") ? 0 : 1;
    failed += PaintTrophy("comic_4/trophy.png") ? 0 : 1;
    failed += PaintBanner("comic_4/banner.png") ? 0 : 1;
    return failed;
}

bool TStoryPainter::PaintCaption(const char* name)
{
    cairo_t* cairo = NewCanvas(kCaptionWidth, kCaptionHeight);
    // The shadow is drawn first and ends 4 from the right and bottom edges, while the panel ends
    // 10 from them, so 6 pixels of it show on those two sides.
    RoundedRectangle(cairo, 8, 10, kCaptionWidth - 12, kCaptionHeight - 14, 22);
    SetColour(cairo, kOutline, 0.25);
    cairo_fill(cairo);
    Panel(cairo, 4, 4, kCaptionWidth - 14, kCaptionHeight - 14, 22, kCream);
    RoundedRectangle(cairo, 14, 14, kCaptionWidth - 34, kCaptionHeight - 34, 14);
    SetColour(cairo, Shade(kPeach, 0.2));
    cairo_set_line_width(cairo, 2.5);
    // Dashes of 8 with gaps of 7 make a stitched border 10 inside the panel. The dash stays set on
    // the context, so it is set after the panel's own outline, which has to be solid.
    const double dashes[] = {8, 7};
    cairo_set_dash(cairo, dashes, 2, 0);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TStoryPainter::PaintStreet(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_rectangle(cairo, 0, 0, kW, kH);
    VerticalWash(cairo, 0, kGround, Shade(kSky, -0.05), Shade(kSky, 0.6));
    // The wash may leave the sky's rectangle as the current path; without clearing it, the sun's
    // outline would also take in the rectangle and a line joining the two.
    cairo_new_path(cairo);
    cairo_arc(cairo, 700, 70, 40, 0, 2 * kPi);
    FillAndOutline(cairo, kButter, kLine);
    Cloud(cairo, 120, 70, 34, kWhite, 0.9);
    Cloud(cairo, 560, 50, 26, kWhite, 0.8);
    // The neighbours either side, and the shop between them.
    Panel(cairo, -10, 150, 150, kGround - 140, 8, Shade(kLavender, 0.2));
    // The house fronts reach 10 pixels below kGround, and the pavement painted later covers their
    // lower edges, so they seem to stand behind it.
    Panel(cairo, 660, 170, 160, kGround - 160, 8, Shade(kMint, 0.1));
    Window(cairo, 25, 200, 80, 100, kSky, kCream);
    Window(cairo, 690, 220, 80, 100, kSky, kCream);
    Panel(cairo, 140, 110, 520, kGround - 100, 12, Shade(kPeach, 0.3));
    Panel(cairo, 200, 124, 400, 66, 30, kCream);
    PawPrint(cairo, 250, 158, 40, kRose);
    PawPrint(cairo, 550, 158, 40, kRose);
    // Five bubbles between the two paw prints, centred on x = 400, at 320 to 480 with radii
    // alternating between 12 and 16.
    for (int bubble = 0; bubble < 5; ++bubble)
        SoapBubble(cairo, 320 + bubble * 40, 157 + (bubble % 2) * 6 - 3, 12 + bubble % 2 * 4, 1.0);
    Awning(cairo, 150, 650, 206, 40);
    Window(cairo, 180, 270, 250, 150, kSky, kCream);
    // The box begins at the window's lower edge and juts out 4 pixels on each side of it.
    FlowerBox(cairo, 176, 420, 258);
    Panel(cairo, 480, 262, 130, kGround - 262, 14, kMint);
    Panel(cairo, 496, 280, 98, 90, 10, Shade(kSky, 0.3), 2);
    cairo_arc(cairo, 590, 380, 6, 0, 2 * kPi);
    FillAndOutline(cairo, kMarigold, 2);
    // The pavement and the kerb.
    cairo_rectangle(cairo, -4, kGround, kW + 8, kH - kGround + 4);
    FillAndOutline(cairo, Shade(kCream, -0.08), kLine);
    // The joints of the paving lean 40 to the left on their way to the kerb. They are gathered
    // into one path and stroked together after the loop.
    for (double x = 0; x < kW; x += 100) {
        cairo_move_to(cairo, x, kGround);
        cairo_line_to(cairo, x - 40, kH - 30);
    }
    SetColour(cairo, Shade(kCream, -0.25));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    cairo_rectangle(cairo, -4, kH - 30, kW + 8, 34);
    FillAndOutline(cairo, Shade(kLavender, -0.1), kLine);
    return Write(cairo, name);
}

bool TStoryPainter::PaintSign(const char* name)
{
    cairo_t* cairo = NewCanvas(kSignWidth, kSignHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double middle = kSignWidth / 2.0;
    // The cord comes first, because its ends at 44 run under the board, which starts at 40. The
    // nail is then drawn over the cord's peak.
    cairo_move_to(cairo, middle - 40, 44);
    cairo_line_to(cairo, middle, 8);
    cairo_line_to(cairo, middle + 40, 44);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    cairo_arc(cairo, middle, 8, 5, 0, 2 * kPi);
    FillAndOutline(cairo, kMarigold, 2);
    Panel(cairo, 10, 40, kSignWidth - 20, kSignHeight - 50, 18, kMint);
    RoundedRectangle(cairo, 20, 50, kSignWidth - 40, kSignHeight - 70, 12);
    SetColour(cairo, kCream);
    cairo_fill(cairo);
    HeartPath(cairo, middle, 88, 50);
    FillAndOutline(cairo, kRose, 2.5);
    PawPrint(cairo, middle, 88, 22, kCream);
    return Write(cairo, name);
}

// Wall and floor go first, since the stations stand across the line where they meet. The bunting's
// ends lie 10 pixels outside the screen, and its pennants hang no lower than about 108, clear of
// the mirrors, which begin at 178.
bool TStoryPainter::PaintSalon(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    RoomWall(cairo, Shade(kLavender, 0.4), Shade(kLavender, 0.15), Shade(kSky, 0.4));
    TileFloor(cairo, Shade(kPeach, 0.3), Shade(kCream, -0.02));
    Bunting(cairo, -10, 40, kW + 10, 40, 50);
    const TRgb tubs[] = {kSky, kMint, kPeach};
    // The stations stand at x = 150, 400 and 650, each with its own tub colour; the loop's count
    // must match the tubs array.
    for (int station = 0; station < 3; ++station)
        Station(cairo, 150 + station * 250, tubs[station]);
    return Write(cairo, name);
}

bool TStoryPainter::PaintPartyLights(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    // No backdrop is painted, only these lights. Where two overlap, the later one in the list is
    // blended over the earlier.
    const struct {
        double x, y, radius;
        TRgb colour;
    } lights[] = {
        {120, 160, 170, kRose}, {400, 320, 200, kCornflower}, {680, 180, 170, kMarigold},
        {240, 470, 150, kMint}, {600, 480, 160, kLavender},
    };
    for (const auto& light : lights)
        SoftLight(cairo, light.x, light.y, light.radius, light.colour, 0.5);
    return Write(cairo, name);
}

bool TStoryPainter::PaintNightRoom(const char* name)
{
    using Weather = TStoryWeatherPainter;
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    RoomWall(cairo, Shade(kLavender, -0.45), Shade(kLavender, -0.52), Shade(kSky, -0.45));
    TileFloor(cairo, Shade(kPeach, -0.5), Shade(kCream, -0.58));
    // The opening comes from the weather painter's own constants, so the pane here and the weather
    // drawn for it keep to the same place. Frame, clouds, bars and sill are all placed relative to
    // it and follow when it changes.
    const double left = Weather::kWindowLeft, top = Weather::kWindowTop;
    const double width = Weather::kWindowRight - left, height = Weather::kWindowBottom - top;
    Panel(cairo, left - 18, top - 18, width + 36, height + 36, 12, Shade(kCream, -0.4));
    cairo_rectangle(cairo, left, top, width, height);
    VerticalWash(cairo, top, top + height, Shade(kCornflower, -0.75), Shade(kLavender, -0.6));
    cairo_new_path(cairo);
    Cloud(cairo, left + 70, top + 50, 34, Shade(kLavender, -0.45), 1.0);
    Cloud(cairo, left + 210, top + 80, 40, Shade(kLavender, -0.5), 1.0);
    // The crossbars come after the night sky and its clouds, so that these appear to be outside.
    cairo_move_to(cairo, left + width / 2, top);
    cairo_line_to(cairo, left + width / 2, top + height);
    cairo_move_to(cairo, left, top + height / 2);
    cairo_line_to(cairo, left + width, top + height / 2);
    SetColour(cairo, Shade(kCream, -0.4));
    cairo_set_line_width(cairo, 10);
    cairo_stroke(cairo);
    Panel(cairo, left - 30, top + height + 10, width + 60, 18, 8, Shade(kCream, -0.35));
    // The counter with its lamp, which the lamp's glow lights from above.
    Panel(cairo, 560, kGround - 150, 230, 170, 14, Shade(kPeach, -0.45));
    Panel(cairo, 548, kGround - 162, 254, 22, 10, Shade(kPeach, -0.3));
    // The lamp is centred on x = 675. Its stem overlaps the counter top by 2 pixels, and the
    // shade, drawn afterwards, hides the upper 10 of the stem.
    cairo_rectangle(cairo, 671, kGround - 240, 8, 80);
    FillAndOutline(cairo, Shade(kChrome, -0.3), 2);
    cairo_move_to(cairo, 640, kGround - 230);
    cairo_line_to(cairo, 710, kGround - 230);
    cairo_line_to(cairo, 694, kGround - 278);
    cairo_line_to(cairo, 656, kGround - 278);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kButter, -0.1), kLine);
    // A pet bed by the wall where the wet guest will sleep.
    Ellipse(cairo, 150, kGround + 40, 110, 34);
    FillAndOutline(cairo, Shade(kRose, -0.35), kLine);
    // The cushion sits 6 higher than the bed, so the rim shows 20 pixels deep in front and only 8
    // behind, which makes the bed look seen from above.
    Ellipse(cairo, 150, kGround + 34, 82, 20);
    FillAndOutline(cairo, Shade(kCream, -0.4), 2);
    return Write(cairo, name);
}

bool TStoryPainter::PaintLampGlow(const char* name)
{
    cairo_t* cairo = NewCanvas(kGlowSize, kGlowSize);
    // The radius is half the canvas, so the glow is already clear where it touches the edges and
    // is not cut off square.
    SoftLight(cairo, kGlowSize / 2.0, kGlowSize / 2.0, kGlowSize / 2.0, Shade(kButter, 0.3), 0.7);
    return Write(cairo, name);
}

bool TStoryPainter::PaintStage(const char* name)
{
    cairo_t* cairo = NewCanvas(kScreenWidth, kScreenHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_rectangle(cairo, 0, 0, kW, kH);
    VerticalWash(cairo, 0, kH, Shade(kLavender, -0.35), Shade(kRose, 0.1));
    cairo_new_path(cairo);
    for (int star = 0; star < 14; ++star) {
        // The stars are scattered by a fixed rule, not at random, so each run gives the same sky:
        // the height is 40 plus a remainder below 110. Star 3, for example, gets 111 % 110 = 1 and
        // stands at 41.
        StarPath(cairo, 60 + star * 53, 40 + (star * 37) % 110, 6, 2.5, 0.1 * star);
        SetColour(cairo, kButter, 0.8);
        cairo_fill(cairo);
    }
    // Two spotlights crossing on the stage.
    for (const double side : {-1.0, 1.0}) {
        // Each beam starts above the screen on its own side and lands mostly across the middle:
        // the left one covers 260 to 460, the right one 340 to 540. They are filled separately, so
        // their overlap is brighter, with an alpha of about 0.44 against 0.25.
        cairo_move_to(cairo, 400 + side * 330, -10);
        cairo_line_to(cairo, 400 - side * 60, kGround + 20);
        cairo_line_to(cairo, 400 + side * 140, kGround + 20);
        cairo_close_path(cairo);
        SetColour(cairo, Shade(kButter, 0.4), 0.25);
        cairo_fill(cairo);
    }
    Bunting(cairo, 120, 20, 680, 20, 60);
    // The stage boards and their front.
    cairo_rectangle(cairo, -4, kGround, kW + 8, kH - kGround + 4);
    VerticalWash(cairo, kGround, kH, Shade(kPeach, -0.05), Shade(kPeach, -0.3));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kLine);
    cairo_stroke(cairo);
    for (double x = 40; x < kW; x += 80) {
        cairo_move_to(cairo, x, kGround);
        cairo_line_to(cairo, x, kH);
    }
    SetColour(cairo, Shade(kPeach, -0.4));
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    Ellipse(cairo, 400, kGround + 6, 150, 22);
    FillAndOutline(cairo, Shade(kMarigold, 0.4), kLine);
    // The curtains come after the bunting, the beams and the boards and hide the bunting's ends at
    // 120 and 680. The valance comes last and covers the curtains' tops.
    Curtain(cairo, -1);
    Curtain(cairo, 1);
    cairo_rectangle(cairo, -4, -4, kW + 8, 30);
    FillAndOutline(cairo, Shade(kRose, -0.3), kLine);
    return Write(cairo, name);
}

bool TStoryPainter::PaintTrophy(const char* name)
{
    cairo_t* cairo = NewCanvas(kTrophyWidth, kTrophyHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const double middle = kTrophyWidth / 2.0;
    const TRgb gold = Shade(kMarigold, 0.15);
    for (const double side : {-1.0, 1.0}) {
        // Each handle is a full ring whose inner part the cup will cover. It starts a new path so
        // that no line runs into the arc. Strokes of 14 and 8 leave a border of 3 on each side,
        // the same as kLine around the cup.
        cairo_new_path(cairo);
        cairo_arc(cairo, middle + side * 64, 70, 26, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, 14);
        cairo_stroke_preserve(cairo);
        SetColour(cairo, gold);
        cairo_set_line_width(cairo, 8);
        cairo_stroke(cairo);
    }
    cairo_move_to(cairo, middle - 70, 30);
    cairo_line_to(cairo, middle + 70, 30);
    cairo_curve_to(cairo, middle + 70, 110, middle + 40, 140, middle, 142);
    cairo_curve_to(cairo, middle - 40, 140, middle - 70, 110, middle - 70, 30);
    cairo_close_path(cairo);
    FillAndOutline(cairo, gold, kLine);
    cairo_move_to(cairo, middle - 44, 44);
    cairo_curve_to(cairo, middle - 44, 90, middle - 30, 116, middle - 14, 124);
    SetColour(cairo, kWhite, 0.6);
    cairo_set_line_width(cairo, 8);
    cairo_stroke(cairo);
    // Stem, collar and base overlap by 4 and 2 pixels and are drawn downwards, so no gap shows
    // between them. The paw print at 211 is the middle of the base, which runs from 190 to 232.
    Panel(cairo, middle - 12, 140, 24, 36, 4, Shade(gold, -0.15));
    Panel(cairo, middle - 50, 172, 100, 20, 8, gold);
    Panel(cairo, middle - 64, 190, 128, 42, 10, Shade(kLavender, -0.2));
    PawPrint(cairo, middle, 211, 26, kCream);
    StarPath(cairo, middle, 80, 26, 11, 0);
    FillAndOutline(cairo, Shade(kButter, 0.4), 2.5);
    return Write(cairo, name);
}

bool TStoryPainter::PaintBanner(const char* name)
{
    cairo_t* cairo = NewCanvas(kBannerWidth, kBannerHeight);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (const double side : {-1.0, 1.0}) {
        // The tails are drawn before the ribbon, which covers the inner 36 pixels of each. The
        // notch lies 26 in from the outer edge at 74, halfway between 40 and 108.
        const double edge = side < 0 ? 6 : kBannerWidth - 6;
        cairo_move_to(cairo, edge, 40);
        cairo_line_to(cairo, edge - side * 90, 40);
        cairo_line_to(cairo, edge - side * 90, 108);
        cairo_line_to(cairo, edge, 108);
        cairo_line_to(cairo, edge - side * 26, 74);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kRose, -0.25), kLine);
    }
    cairo_move_to(cairo, 60, 16);
    // The upper and lower curves have the same shape, 76 apart, so the ribbon keeps its height
    // while its middle rises by 9. A change to one curve needs the same change in the other.
    cairo_curve_to(cairo, 200, 4, kBannerWidth - 200, 4, kBannerWidth - 60, 16);
    cairo_line_to(cairo, kBannerWidth - 60, 92);
    cairo_curve_to(cairo, kBannerWidth - 200, 80, 200, 80, 60, 92);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kRose, kLine);
    cairo_move_to(cairo, 74, 26);
    cairo_curve_to(cairo, 200, 15, kBannerWidth - 200, 15, kBannerWidth - 74, 26);
    SetColour(cairo, kWhite, 0.45);
    cairo_set_line_width(cairo, 4);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

// The last step of every painter, which uses its canvas no further afterwards. The name may
// contain a subfolder such as "comic_1/", and the result is passed straight back to PaintAll for
// counting.
bool TStoryPainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/comics/" + name);
}

} // namespace VgArt
