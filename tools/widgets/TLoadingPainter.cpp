/*
 * Paints the loading screen's pictures, one fresh Cairo canvas per picture, and saves them below
 * the folder given to the constructor. PaintAll runs the painters one after another and turns each
 * one's bool into a failure count. A painter builds its picture from back to front, as later
 * shapes cover earlier ones, and ends in Write, which adds the folder to the name. The animated
 * ones draw all their frames onto one sheet and then write a description of it. The pictures share
 * no drawing state, but their positions must agree: the track and the bar use the same constants,
 * and the lights are placed to fall on the backdrop's stage.
 */
#include "tools/widgets/TLoadingPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// The dancers' sheets: eight frames of one bounce in rows of four.
const TAnimationSheet kDancerSheet{100, 140, 4, 8, 75};
// The disco ball's sheet: six frames of one turn of its facets by one facet.
const TAnimationSheet kDiscoSheet{80, 100, 6, 6, 125};

// Text centred on x with its baseline at y, filled and outlined.
void CentredText(
    cairo_t* cairo, const char* text, double x, double y, double size, const TRgb& fill, double outline)
{
    cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text, &extents);
    // The bearing is where the ink starts relative to the pen, so taking it off centres the
    // visible letters and not the pen position. With x 150, a width of 40 and a bearing of 2 the
    // pen starts at 128 and the ink runs from 130 to 170.
    cairo_move_to(cairo, x - extents.width / 2 - extents.x_bearing, y);
    // A path instead of shown text, because the letters are outlined as well as filled.
    cairo_text_path(cairo, text);
    // Round joins keep the outline from growing spikes at the letters' sharp corners. The setting
    // stays on the context after the call.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    FillAndOutline(cairo, fill, outline);
}

} // namespace

// The folder comes without a trailing slash, since the methods put one between it and each name.
// An empty folder would make the names start at the root.
TLoadingPainter::TLoadingPainter(std::string folder) : m_folder(std::move(folder))
{}

// A failure does not stop the run: every picture is still tried, and 0 means that all were
// written. A dancer or the disco ball counts once, whether its sheet or its description failed.
int TLoadingPainter::PaintAll()
{
    int failed = 0;
    failed += PaintBackground("loading/loading_background.png") ? 0 : 1;
    failed += PaintBar("loading/loading_bar.png") ? 0 : 1;
    failed += PaintLights("loading/lights.png") ? 0 : 1;
    failed += PaintLogo("menu_logo.png", 300, 190) ? 0 : 1;
    failed += PaintDancer("loading/hero_dance.png", "loading/hero_dance.xml",
                  {kMint, Shade(kPeach, -0.55), kPeach, 0.0})
        ? 0
        : 1;
    // The phases 0, 0.33 and 0.66 set the three dancers about a third of a cycle apart, so they do
    // not sway in step.
    failed += PaintDancer("loading/mivo_w_dance.png", "loading/mivo_w_dance.xml",
                  {kCream, kButter, Shade(kPeach, 0.3), 0.33})
        ? 0
        : 1;
    failed += PaintDancer("loading/mivo_b_dance.png", "loading/mivo_b_dance.xml",
                  {kLavender, Shade(kOutline, 0.15), Shade(kPeach, -0.3), 0.66})
        ? 0
        : 1;
    failed += PaintDiscoBall("misc/disco.png", "misc/disco.xml") ? 0 : 1;
    failed += PaintLogo("logo_pow_2.png", 512, 256) ? 0 : 1;
    failed += PaintStars("misc/stars.png") ? 0 : 1;
    return failed;
}

// The stage, the message card and the bar's track lie at fixed screen positions that other
// pictures rely on, so moving one here means moving its partner too.
bool TLoadingPainter::PaintBackground(const char* name)
{
    cairo_t* cairo = NewCanvas(800, 600);
    cairo_rectangle(cairo, 0, 0, 800, 600);
    VerticalWash(cairo, 0, 600, Shade(kLavender, 0.35), Shade(kSky, 0.2));
    // VerticalWash leaves its path in place, as PaintBar and PaintLogo make use of. Dropped here,
    // the screen's rectangle cannot become part of the next shape.
    cairo_new_path(cairo);
    // Soft bubbles drifting up the right half, behind the logo and the message.
    const double bubbles[][3] = {{470, 70, 26}, {760, 60, 18}, {720, 300, 30}, {440, 300, 14}, {520, 450, 22},
        {770, 460, 12}, {40, 60, 16}, {110, 450, 20}, {600, 320, 10}};
    for (const auto& bubble : bubbles)
        SoapBubble(cairo, bubble[0], bubble[1], bubble[2], 0.8);
    // The stage: a round dance floor of pastel tiles under the dancers.
    cairo_save(cairo);
    // The floor spans x 62 to 398 and y 279 to 411. The tiles, from 35 to 443 and from 275 to 419,
    // reach past it on all sides, so the clip leaves no bare edge.
    Ellipse(cairo, 230, 345, 168, 66);
    cairo_clip_preserve(cairo);
    const TRgb tiles[] = {kRose, kButter, kMint, kSky, kLavender, kPeach};
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 12; ++column) {
            cairo_rectangle(cairo, 35 + column * 34, 275 + row * 24, 34, 24);
            // Each row starts one colour further on, so equal colours run along diagonals: row 1,
            // column 5 gives index 0, the same as row 0, column 0.
            SetColour(cairo, Shade(tiles[(row + column) % 6], 0.35));
            cairo_fill(cairo);
        }
    }
    // The clip has to go before the rim is drawn, or the outer half of its line would be cut off.
    // Restoring does not bring the path back, so the ellipse is built again.
    cairo_restore(cairo);
    Ellipse(cairo, 230, 345, 168, 66);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // A deep card behind the loading message, whose letters are pale.
    RoundedRectangle(cairo, 402, 328, 374, 84, 30);
    SetColour(cairo, Shade(kCornflower, -0.35), 0.85);
    cairo_fill_preserve(cairo);
    SetColour(cairo, kWhite, 0.9);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // The empty track the bar fills.
    const double margin = 6;
    // The rim is the bar's rectangle grown by 6 on each side: from (54, 500), 692 x 48, with a
    // corner radius of 24. The darker groove after it has exactly the bar's place and size.
    RoundedRectangle(cairo, kBarLeft - margin, kBarTop - margin, kBarWidth + 2 * margin,
        kBarHeight + 2 * margin, (kBarHeight + 2 * margin) / 2);
    FillAndOutline(cairo, Shade(kLavender, -0.1));
    RoundedRectangle(cairo, kBarLeft, kBarTop, kBarWidth, kBarHeight, kBarHeight / 2.0);
    SetColour(cairo, Shade(kLavender, -0.3));
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TLoadingPainter::PaintBar(const char* name)
{
    cairo_t* cairo = NewCanvas(kBarWidth, kBarHeight);
    // A stroke lies half on either side of its path, so a path moved in by half the line width
    // keeps the whole line on the canvas. The corner radius shrinks by the same amount to keep the
    // ends round.
    const double inset = kThinOutline / 2;
    RoundedRectangle(
        cairo, inset, inset, kBarWidth - 2 * inset, kBarHeight - 2 * inset, kBarHeight / 2.0 - inset);
    VerticalWash(cairo, 0, kBarHeight, Shade(kMint, 0.45), Shade(kMint, -0.1));
    // Soft diagonal stripes and a sheen along the top, inside the bar's shape.
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    // A stripe is 14 wide, repeats every 28 and leans right by the bar's height. Starting at -36
    // puts the first one's top edge at 0 to 14, so the stripes begin right at the left end.
    for (int x = -kBarHeight; x < kBarWidth; x += 28) {
        cairo_move_to(cairo, x, kBarHeight);
        cairo_line_to(cairo, x + 14, kBarHeight);
        cairo_line_to(cairo, x + 14 + kBarHeight, 0);
        cairo_line_to(cairo, x + kBarHeight, 0);
        cairo_close_path(cairo);
    }
    SetColour(cairo, kWhite, 0.18);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 8, 4, kBarWidth - 16, kBarHeight * 0.35, kBarHeight * 0.17);
    SetColour(cairo, kWhite, 0.45);
    cairo_fill(cairo);
    cairo_restore(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TLoadingPainter::PaintLights(const char* name)
{
    // Centred at (319, 212) on the screen: its top-left corner is (159, 72).
    cairo_t* cairo = NewCanvas(320, 280);
    const double lamps[][2] = {{30, 14}, {160, 6}, {290, 14}};
    // Where each beam's middle line ends. With the picture's corner at (159, 72) the first target
    // is (239, 322) on the screen, on the dance floor of PaintBackground.
    const double targets[][2] = {{80, 250}, {110, 230}, {40, 240}};
    const TRgb beams[] = {kRose, kButter, kCornflower};
    for (int lamp = 0; lamp < 3; ++lamp) {
        const double x = lamps[lamp][0], y = lamps[lamp][1];
        const double tx = targets[lamp][0], ty = targets[lamp][1];
        // The beam's direction is (cos, sin), so (sin, -cos) points straight across it. The two
        // far corners lie 42 to either side of the target, for the first lamp at about (121, 241)
        // and (39, 259).
        const double angle = std::atan2(ty - y, tx - x);
        const double spread = 42;
        cairo_move_to(cairo, x, y);
        cairo_line_to(cairo, tx + spread * std::sin(angle), ty - spread * std::cos(angle));
        cairo_line_to(cairo, tx - spread * std::sin(angle), ty + spread * std::cos(angle));
        cairo_close_path(cairo);
        // The gradient runs along the beam's middle line and is fully transparent at the target.
        // As the far edge crosses that line at a right angle, it fades out evenly and shows no
        // hard end.
        cairo_pattern_t* beam = cairo_pattern_create_linear(x, y, tx, ty);
        const TRgb& colour = beams[lamp];
        cairo_pattern_add_color_stop_rgba(beam, 0.0, colour.r, colour.g, colour.b, 0.55);
        cairo_pattern_add_color_stop_rgba(beam, 1.0, colour.r, colour.g, colour.b, 0.0);
        cairo_set_source(cairo, beam);
        cairo_fill(cairo);
        // The context holds its own reference to the pattern, so this gives up only the one from
        // creating it.
        cairo_pattern_destroy(beam);
    }
    // The rail the lamps hang from, and the disco ball's chain (the ball hangs 26 pixels
    // below the rail, at x 77 of this picture).
    cairo_move_to(cairo, 77, 8);
    cairo_line_to(cairo, 77, 28);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // Drawn after the chain, so the rail covers the chain's upper end.
    RoundedRectangle(cairo, 12, 2, 296, 8, 4);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kThinOutline);
    // The lamps themselves, drawn over the beams' roots.
    for (int lamp = 0; lamp < 3; ++lamp) {
        const double x = lamps[lamp][0], y = lamps[lamp][1];
        Ellipse(cairo, x, y, 16, 11);
        FillAndOutline(cairo, Shade(kOutline, 0.3), kThinOutline);
        Ellipse(cairo, x, y + 3, 9, 5);
        // The glass takes its colour from the same index as the beam, which keeps lamp and light
        // matched.
        FillAndOutline(cairo, Shade(beams[lamp], 0.5), kThinOutline);
    }
    return Write(cairo, name);
}

// The design is laid out once for 300 x 190 and fitted to the canvas, so coordinates below the
// scaling are in design units, line widths included.
bool TLoadingPainter::PaintLogo(const char* name, int width, int height)
{
    cairo_t* cairo = NewCanvas(width, height);
    // The smaller ratio makes the whole design fit without distortion. For 512 x 256 it is 256 /
    // 190, about 1.35, which leaves some 54 pixels free at the left and right and none above or
    // below.
    const double scale = std::min(width / 300.0, height / 190.0);
    // The shift comes before the scaling because it is measured in canvas pixels.
    cairo_translate(cairo, (width - 300 * scale) / 2, (height - 190 * scale) / 2);
    cairo_scale(cairo, scale, scale);
    // A rounded sky badge with a butter rim, bubbles rising off its corner.
    RoundedRectangle(cairo, 10, 30, 280, 130, 48);
    VerticalWash(cairo, 30, 160, Shade(kSky, 0.5), kSky);
    SetColour(cairo, kButter);
    cairo_set_line_width(cairo, 8);
    // The path is kept so that the outline can follow the same line on top of the butter rim.
    cairo_stroke_preserve(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    SoapBubble(cairo, 262, 26, 18, 1.0);
    SoapBubble(cairo, 236, 12, 9, 1.0);
    SoapBubble(cairo, 30, 160, 12, 1.0);
    CentredText(cairo, "Sudsby", 150, 112, 64, kWhite, kOutlineWidth);
    // The ribbon under the name.
    RoundedRectangle(cairo, 70, 126, 160, 30, 15);
    FillAndOutline(cairo, kRose, kThinOutline);
    CentredText(cairo, "pet grooming", 150, 147, 18, kWhite, 1.0);
    return Write(cairo, name);
}

// All poses come from the sine of one angle, so the limbs, body and head stay in time. Within a
// frame the arms come before the body, which hides their shoulder ends, and the head comes last.
bool TLoadingPainter::PaintDancer(const char* sheetName, const char* descriptionName, const TGroomer& groomer)
{
    const TAnimationSheet& sheet = kDancerSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        // One full turn over the sheet's frames, so the frame after the last would equal the first
        // and the dance loops without a jump. The phase only changes where the turn starts.
        const double beat = 2 * kPi * (double(frame) / sheet.frames + groomer.phase);
        // The absolute value makes the body dip twice a turn, lowest where the sway is widest,
        // since y grows downwards. With phase 0, frame 0 has the hips at (50, 96) and frame 2 at
        // (53, 101).
        const double bob = 5 * std::fabs(std::sin(beat));
        const double sway = 6 * std::sin(beat);
        const double hipX = 50 + sway * 0.5, hipY = 96 + bob;
        // Legs, stepping in turn.
        const double step = 6 * std::sin(beat);
        // The feet stay at y 130 while the hips move, so the dip shows in the knees.
        Limb(cairo, hipX - 9, hipY, hipX - 12 - step, hipY + 16, hipX - 12 - step * 0.5, 130, 11,
            Shade(kSky, -0.4));
        Limb(cairo, hipX + 9, hipY, hipX + 12 + step, hipY + 16, hipX + 12 + step * 0.5, 130, 11,
            Shade(kSky, -0.4));
        for (int side : {-1, 1}) {
            // The same half step as the legs' ends use, one pixel further out. The two must change
            // together or the shoes leave the feet.
            Ellipse(cairo, hipX + side * 13 + (side < 0 ? -step : step) * 0.5, 132, 10, 5);
            FillAndOutline(cairo, Shade(kOutline, 0.3), kThinOutline);
        }
        // Arms swinging up and down in turn: one waves overhead while the other comes down.
        const double shoulderY = hipY - 36;
        const double lift = std::sin(beat);
        for (int side : {-1, 1}) {
            const double up = side < 0 ? lift : -lift; // -1 down to 1 up
            // The hand is 26 out from the hip's x when fully up or down and 32 when level with the
            // shoulder, so it swings in a curve.
            const double handX = hipX + side * (26 + 6 * (1 - std::fabs(up)));
            // From 22 below the shoulder at up -1 to 22 above it at up 1. With phase 0, frame 2
            // puts the left hand at (27, 43) and the right one at (79, 87).
            const double handY = shoulderY + 22 - 44 * (up + 1) / 2;
            Limb(cairo, hipX + side * 14, shoulderY + 4, hipX + side * 24, shoulderY + 10 - 10 * up, handX,
                handY, 9, groomer.shirt);
            cairo_arc(cairo, handX, handY, 6, 0, 2 * kPi);
            FillAndOutline(cairo, groomer.skin, kThinOutline);
        }
        // Body: a rounded shirt with an apron.
        RoundedRectangle(cairo, hipX - 18, shoulderY - 4, 36, 46, 14);
        FillAndOutline(cairo, groomer.shirt);
        RoundedRectangle(cairo, hipX - 11, shoulderY + 12, 22, 28, 7);
        FillAndOutline(cairo, Shade(kSky, 0.3), kThinOutline);
        // Head, leaning with the sway.
        const double headX = hipX + sway * 0.6, headY = shoulderY - 22;
        // The hair goes behind the face, which leaves a rim of it showing. The smaller ellipse
        // after the face is the fringe, without an outline so that it blends in.
        Ellipse(cairo, headX, headY - 6, 22, 17);
        FillAndOutline(cairo, groomer.hair);
        cairo_arc(cairo, headX, headY, 18, 0, 2 * kPi);
        FillAndOutline(cairo, groomer.skin);
        Ellipse(cairo, headX, headY - 14, 17, 7);
        SetColour(cairo, groomer.hair);
        cairo_fill(cairo);
        SetColour(cairo, kOutline);
        Ellipse(cairo, headX - 7, headY - 1, 2.5, 3.5);
        Ellipse(cairo, headX + 7, headY - 1, 2.5, 3.5);
        cairo_fill(cairo);
        cairo_set_line_width(cairo, 2);
        // Cairo's angles grow from right towards down, so this arc passes through the lowest point
        // and makes a smile.
        cairo_arc(cairo, headX, headY + 4, 7, 0.15 * kPi, 0.85 * kPi);
        cairo_stroke(cairo);
        SetColour(cairo, kRose, 0.45);
        Ellipse(cairo, headX - 11, headY + 5, 4, 2.5);
        Ellipse(cairo, headX + 11, headY + 5, 4, 2.5);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    // The description is written only if the sheet was, so a failed sheet gets no new description.
    return Write(cairo, sheetName)
        && WriteAnimationDescription(m_folder + "/" + descriptionName, m_folder + "/" + sheetName, sheet);
}

bool TLoadingPainter::PaintDiscoBall(const char* sheetName, const char* descriptionName)
{
    const TAnimationSheet& sheet = kDiscoSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    const TRgb glints[] = {kRose, kButter, kMint, kSky, kLavender, kWhite};
    const double radius = 30, cx = 40, cy = 60;
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        // The six frames stand in a single row, so only x moves. A sheet with more rows would need
        // FrameLeft and FrameTop, as in PaintDancer.
        cairo_translate(cairo, frame * sheet.frameWidth, 0);
        // The chain it hangs from.
        cairo_move_to(cairo, cx, 0);
        cairo_line_to(cairo, cx, cy - radius);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, kThinOutline);
        cairo_stroke(cairo);
        cairo_arc(cairo, cx, cy, radius, 0, 2 * kPi);
        // The inner circle sits up and to the left of the ball's centre, which puts the highlight
        // there and the darkest tone at the rim.
        cairo_pattern_t* shine = cairo_pattern_create_radial(cx - 10, cy - 12, 2, cx, cy, radius);
        const TRgb light = Shade(kSky, 0.7);
        const TRgb dark = Shade(kLavender, -0.2);
        cairo_pattern_add_color_stop_rgb(shine, 0.0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(shine, 0.4, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(shine, 1.0, dark.r, dark.g, dark.b);
        cairo_set_source(cairo, shine);
        cairo_fill_preserve(cairo);
        cairo_pattern_destroy(shine);
        // Facets: rows of tiles whose colours move round by one tile a frame.
        cairo_save(cairo);
        // The tiles are plain rectangles that overhang the ball: the top row starts near y 25,
        // while the ball starts at 30. Clipping also uses up the circle's path, so the outline
        // builds it anew.
        cairo_clip(cairo);
        const int rows = 7, columns = 8;
        for (int row = 0; row < rows; ++row) {
            // Rows and columns are even steps of angle over the visible half of a sphere, taken at
            // the tile's middle. Seen from the front they crowd together towards the edge.
            const double latitude = -kPi / 2 + kPi * (row + 0.5) / rows;
            const double y = cy + radius * std::sin(latitude);
            const double half = radius * std::cos(latitude);
            for (int column = 0; column < columns; ++column) {
                const double longitude = kPi * (column + 0.5) / columns - kPi / 2;
                const double x = cx + half * std::sin(longitude);
                // The width shrinks with the turn away from the viewer, and 0.8 leaves gaps. In
                // the middle row a tile is about 9.2 wide near the centre and 1.8 at the side; the
                // lower limit of 1 keeps the tiles near the poles visible.
                const double w = std::max(1.0, half * std::cos(longitude) * kPi / columns * 0.8);
                cairo_rectangle(cairo, x - w / 2, y - radius * 0.18, w, radius * 0.36);
                // Values 0 to 5 pick a glint and 6 to 8 a faint white, so the test below also
                // keeps the index inside the array. Row 1, column 4 in frame 1 gives 8, a faint
                // tile. Each frame a colour moves one column to the left.
                const int shade = (row * 3 + column + frame) % 9;
                if (shade < 6)
                    SetColour(cairo, glints[shade], 0.55);
                else
                    SetColour(cairo, kWhite, 0.15);
                cairo_fill(cairo);
            }
        }
        cairo_restore(cairo);
        cairo_arc(cairo, cx, cy, radius, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, kThinOutline);
        cairo_stroke(cairo);
        // A sparkle that turns with the ball.
        const double twinkle = 0.5 + 0.5 * std::cos(2 * kPi * frame / sheet.frames);
        StarPath(cairo, cx + 16, cy - 16, 4 + 5 * twinkle, 1.5 + 1.5 * twinkle, 0);
        SetColour(cairo, kWhite);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    return Write(cairo, sheetName)
        && WriteAnimationDescription(m_folder + "/" + descriptionName, m_folder + "/" + sheetName, sheet);
}

// One large star with two small ones leaning opposite ways, and a pale gloss on the large one's
// upper left, drawn last to lie over its fill.
bool TLoadingPainter::PaintStars(const char* name)
{
    cairo_t* cairo = NewCanvas(128, 128);
    StarPath(cairo, 64, 60, 40, 18, 0);
    FillAndOutline(cairo, kMarigold);
    StarPath(cairo, 24, 100, 16, 7, 0.2);
    FillAndOutline(cairo, kButter, kThinOutline);
    StarPath(cairo, 106, 104, 14, 6, -0.2);
    FillAndOutline(cairo, kButter, kThinOutline);
    Ellipse(cairo, 54, 46, 8, 5);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// The result is passed up unchanged, and PaintAll counts a false as one failure.
bool TLoadingPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
