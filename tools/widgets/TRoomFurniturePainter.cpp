#include "tools/widgets/TRoomFurniturePainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <cmath>
#include <utility>

namespace VgArt {

namespace {

// The lights run round the jukebox's arch in four steps of an eighth of a second.
const TAnimationSheet kJukeboxSheet{
    TRoomFurniturePainter::kJukeboxWidth, TRoomFurniturePainter::kJukeboxHeight, 4, 4, 125};

// The bench runs along the left wall: its seat's back edge from (22, 122) rises 70 pixels
// over 140, its seat is 16 pixels deep toward the room and its back 44 pixels high.
constexpr double kSeatBackX = 22;
constexpr double kSeatBackY = 122;
constexpr double kSeatLength = 140;
constexpr double kSeatDepth = 16;
constexpr double kSeatThickness = 10;
constexpr double kBackHeight = 44;
constexpr double kLegHeight = 20;

// Multiplies the transformation so that (s, t) lies on the seat's top: s along the wall from
// its back corner, t toward the room.
void OnSeat(cairo_t* cairo)
{
    cairo_matrix_t seat;
    cairo_matrix_init(&seat, 1, -0.5, 1, 0.5, kSeatBackX, kSeatBackY);
    cairo_transform(cairo, &seat);
}

// Multiplies the transformation so that (s, v) lies on an upright face along the wall, s
// along it from x, v down from y.
void OnUprightFace(cairo_t* cairo, double x, double y)
{
    cairo_matrix_t face;
    cairo_matrix_init(&face, 1, -0.5, 0, 1, x, y);
    cairo_transform(cairo, &face);
}

// Fills and outlines the current path at a screen line width, whatever the transformation.
void FillAndOutlineOnScreen(cairo_t* cairo, const TRgb& colour, double width)
{
    SetColour(cairo, colour);
    cairo_fill_preserve(cairo);
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, width);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void MusicNote(cairo_t* cairo, double x, double y, const TRgb& colour)
{
    Ellipse(cairo, x, y, 4, 3);
    FillAndOutline(cairo, colour, 1.2);
    cairo_move_to(cairo, x + 3.5, y);
    cairo_line_to(cairo, x + 3.5, y - 12);
    cairo_line_to(cairo, x + 8, y - 9);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

} // namespace

TRoomFurniturePainter::TRoomFurniturePainter(std::string folder) : m_folder(std::move(folder))
{}

int TRoomFurniturePainter::PaintAll()
{
    int failed = 0;
    failed += PaintBench("misc/bench.png") ? 0 : 1;
    failed += PaintJukebox("misc/jukebox") ? 0 : 1;
    failed += PaintJukeboxShadow("shadows/jukebox_shadow.png") ? 0 : 1;
    failed += PaintPauseButton("buttons/pause_up.png", TButtonLook::kUp) ? 0 : 1;
    failed += PaintPauseButton("buttons/pause_hover.png", TButtonLook::kHover) ? 0 : 1;
    failed += PaintPauseButton("buttons/pause_down.png", TButtonLook::kDown) ? 0 : 1;
    failed += PaintYarnBall("misc/cat_toy_1.png") ? 0 : 1;
    failed += PaintToyMouse("misc/cat_toy_2.png") ? 0 : 1;
    return failed;
}

// A wooden bench with a rounded back against the wall and three pastel cushions.
bool TRoomFurniturePainter::PaintBench(const char* name)
{
    cairo_t* cairo = NewCanvas(kBenchWidth, kBenchHeight);
    const TRgb wood = Shade(kPeach, -0.2);
    // Legs at the four corners, the back ones first.
    for (const double t : {0.0, kSeatDepth}) {
        for (const double s : {6.0, kSeatLength - 12}) {
            const double x = kSeatBackX + s + t, y = kSeatBackY - 0.5 * s + 0.5 * t;
            RoundedRectangle(cairo, x - 3, y, 7, kSeatThickness + kLegHeight, 2);
            FillAndOutline(cairo, Shade(wood, -0.3), 1.5);
        }
    }
    // The back: a rounded board in the wall's plane rising from the seat's back edge.
    cairo_save(cairo);
    OnUprightFace(cairo, kSeatBackX, kSeatBackY);
    RoundedRectangle(cairo, 0, -kBackHeight, kSeatLength, kBackHeight + 4, 14);
    FillAndOutlineOnScreen(cairo, wood, kOutlineWidth);
    for (double s = 14; s < kSeatLength - 10; s += 22) {
        RoundedRectangle(cairo, s, -kBackHeight + 10, 12, kBackHeight - 16, 5);
        FillAndOutlineOnScreen(cairo, Shade(wood, 0.25), 1.2);
    }
    cairo_restore(cairo);
    // The seat's front face, then its top.
    cairo_save(cairo);
    OnUprightFace(cairo, kSeatBackX + kSeatDepth, kSeatBackY + kSeatDepth * 0.5);
    cairo_rectangle(cairo, 0, 0, kSeatLength, kSeatThickness);
    FillAndOutlineOnScreen(cairo, Shade(wood, -0.15), kThinOutline);
    cairo_restore(cairo);
    cairo_save(cairo);
    OnSeat(cairo);
    cairo_rectangle(cairo, 0, 0, kSeatLength, kSeatDepth);
    FillAndOutlineOnScreen(cairo, Shade(wood, 0.15), kThinOutline);
    // Cushions, each a soft pillow on the seat.
    const TRgb cushions[] = {kMint, kRose, kSky};
    for (int cushion = 0; cushion < 3; ++cushion) {
        RoundedRectangle(cairo, 6 + cushion * 45, 1.5, 40, kSeatDepth - 3, 5);
        FillAndOutlineOnScreen(cairo, Shade(cushions[cushion], 0.1), 1.5);
    }
    cairo_restore(cairo);
    return Write(cairo, name);
}

// A jukebox: a round-topped cabinet with a glowing arch whose colour bands move round a step
// per frame, a record window, a speaker grille and notes rising beside it.
bool TRoomFurniturePainter::PaintJukebox(const char* name)
{
    const TAnimationSheet& sheet = kJukeboxSheet;
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    const TRgb bands[] = {kRose, kButter, kMint, kSky};
    const double cx = 38, bottom = 84, width = 56;
    for (int frame = 0; frame < sheet.frames; ++frame) {
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame) + kJukeboxDrawnLeft, sheet.FrameTop(frame) + kJukeboxDrawnTop);
        // The cabinet with its arched top.
        cairo_move_to(cairo, cx - width / 2, bottom);
        cairo_line_to(cairo, cx - width / 2, 38);
        cairo_arc(cairo, cx, 38, width / 2, kPi, 2 * kPi);
        cairo_line_to(cairo, cx + width / 2, bottom);
        cairo_close_path(cairo);
        VerticalWash(cairo, 10, bottom, Shade(kRose, 0.25), Shade(kPeach, -0.1));
        SetColour(cairo, kOutline);
        cairo_set_line_width(cairo, kOutlineWidth);
        cairo_stroke(cairo);
        // The glowing arch: four bands whose colours turn with the frame.
        for (int band = 0; band < 4; ++band) {
            cairo_arc(cairo, cx, 40, 22 - band * 4, kPi, 2 * kPi);
            SetColour(cairo, bands[(band + frame) % 4]);
            cairo_set_line_width(cairo, 4);
            cairo_stroke(cairo);
        }
        // The record window and the grille.
        RoundedRectangle(cairo, cx - 12, 40, 24, 14, 4);
        FillAndOutline(cairo, Shade(kSky, 0.5), 1.5);
        cairo_arc(cairo, cx, 47, 5, 0, 2 * kPi);
        SetColour(cairo, kOutline);
        cairo_fill(cairo);
        RoundedRectangle(cairo, cx - 18, 60, 36, 18, 6);
        FillAndOutline(cairo, Shade(kLavender, -0.2), 1.5);
        for (double y = 64; y < 76; y += 4) {
            cairo_move_to(cairo, cx - 14, y);
            cairo_line_to(cairo, cx + 14, y);
        }
        SetColour(cairo, Shade(kLavender, -0.5));
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
        // A note rising on the right, another starting as it leaves.
        const double rise = frame * 6.0;
        MusicNote(cairo, 70, 40 - rise, bands[frame % 4]);
        MusicNote(cairo, 66, 64 - rise, bands[(frame + 2) % 4]);
        cairo_restore(cairo);
    }
    const std::string base = name;
    return Write(cairo, base + ".png")
        && WriteAnimationDescription(m_folder + "/" + base + ".xml", m_folder + "/" + base + ".png", sheet);
}

bool TRoomFurniturePainter::PaintJukeboxShadow(const char* name)
{
    cairo_t* cairo = NewCanvas(kJukeboxShadowWidth, kJukeboxShadowHeight);
    SoftShadow(cairo, kJukeboxShadowWidth, kJukeboxShadowHeight);
    return Write(cairo, name);
}

// A round button with two bars: lighter and ringed while hovered, darker and a pixel lower
// while pressed.
bool TRoomFurniturePainter::PaintPauseButton(const char* name, TButtonLook look)
{
    cairo_t* cairo = NewCanvas(kPauseSize, kPauseSize);
    const double c = kPauseSize / 2.0, drop = look == TButtonLook::kDown ? 1.5 : 0.0;
    if (look == TButtonLook::kHover) {
        cairo_arc(cairo, c, c, c - 1, 0, 2 * kPi);
        SetColour(cairo, kButter, 0.7);
        cairo_fill(cairo);
    }
    const TRgb face = look == TButtonLook::kUp ? kSky : look == TButtonLook::kHover ? Shade(kSky, 0.35) : Shade(kSky, -0.2);
    cairo_arc(cairo, c, c + drop, c - 5, 0, 2 * kPi);
    VerticalWash(cairo, 5, kPauseSize - 5, Shade(face, 0.3), face);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    for (const double x : {c - 8.0, c + 2.0}) {
        RoundedRectangle(cairo, x, c - 9 + drop, 6, 18, 2.5);
        FillAndOutline(cairo, kCream, 1.5);
    }
    return Write(cairo, name);
}

// A rose ball of yarn with its wound strands and a loose end.
bool TRoomFurniturePainter::PaintYarnBall(const char* name)
{
    cairo_t* cairo = NewCanvas(kToySize, kToySize);
    cairo_move_to(cairo, 8, 34);
    cairo_curve_to(cairo, 2, 30, 6, 24, 12, 28);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_arc(cairo, 22, 22, 13, 0, 2 * kPi);
    FillAndOutline(cairo, kRose, kThinOutline);
    cairo_save(cairo);
    cairo_arc(cairo, 22, 22, 12, 0, 2 * kPi);
    cairo_clip(cairo);
    for (int strand = 0; strand < 4; ++strand) {
        const double angle = strand * kPi / 4 - 0.4;
        cairo_save(cairo);
        cairo_translate(cairo, 22, 22);
        cairo_rotate(cairo, angle);
        Ellipse(cairo, 0, 0, 13, 5 + strand);
        cairo_restore(cairo);
        SetColour(cairo, Shade(kRose, -0.3));
        cairo_set_line_width(cairo, 1.2);
        cairo_stroke(cairo);
    }
    cairo_restore(cairo);
    Ellipse(cairo, 17, 16, 3, 2);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
    return Write(cairo, name);
}

// A lavender toy mouse facing left, with a pink ear and a curly string tail.
bool TRoomFurniturePainter::PaintToyMouse(const char* name)
{
    cairo_t* cairo = NewCanvas(kToySize, kToySize);
    cairo_move_to(cairo, 30, 26);
    cairo_curve_to(cairo, 38, 22, 34, 14, 38, 10);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_move_to(cairo, 4, 28);
    cairo_curve_to(cairo, 8, 12, 26, 10, 32, 28);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kLavender, kThinOutline);
    cairo_arc(cairo, 16, 15, 5, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kRose, 0.3), 1.5);
    cairo_arc(cairo, 4.5, 27, 1.8, 0, 2 * kPi);
    SetColour(cairo, kRose);
    cairo_fill(cairo);
    cairo_arc(cairo, 10, 22, 1.5, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TRoomFurniturePainter::Write(cairo_t* cairo, const std::string& name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
