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

// The bench stands along the left wall under the window, where the waiting groomers sit in
// a row: their line pictures draw each sitter's hips 12 pixels above her feet, and the
// first place's feet at (121, 43) of this picture, the next ones 24 pixels left and 12
// down. The seat's back edge runs just behind those hips from (24, 77), rising one pixel in
// two over 122, so that all four places sit on it with room at both ends; the seat is 12
// deep toward the room, its legs reach the sitters' feet and its back rises 15 behind their
// shoulders.
constexpr double kSeatBackX = 24;
constexpr double kSeatBackY = 77;
constexpr double kSeatLength = 122;
constexpr double kSeatDepth = 12;
constexpr double kSeatThickness = 4;
constexpr double kBackHeight = 15;
constexpr double kLegHeight = 12;
constexpr double kArmHeight = 9;

// The point (s, t) of the seat's top: s along the wall from its back corner, t toward the
// room.
void SeatPoint(double s, double t, double& x, double& y)
{
    x = kSeatBackX + s + t;
    y = kSeatBackY - 0.5 * s + 0.5 * t;
}

// Multiplies the transformation so that (s, t) lies on the seat's top.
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

// A leg of the bench under the seat's point (s, t), from the seat's top to the floor.
void BenchLeg(cairo_t* cairo, double s, double t, const TRgb& colour)
{
    double x = 0, y = 0;
    SeatPoint(s, t, x, y);
    RoundedRectangle(cairo, x - 2, y, 4.5, kSeatThickness + kLegHeight, 1.5);
    FillAndOutline(cairo, colour, kThinOutline);
}

// A round-ended bar of the given width with the thin outline round it.
void ThickLine(cairo_t* cairo, double x0, double y0, double x1, double y1, double width, const TRgb& colour)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cairo, x0, y0);
        cairo_line_to(cairo, x1, y1);
        SetColour(cairo, pass == 0 ? kOutline : colour);
        cairo_set_line_width(cairo, pass == 0 ? width + 2 * kThinOutline : width);
        cairo_stroke(cairo);
    }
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

// A wooden bench: a seat of planks on four legs, a back of two rails between end posts, and
// an arm at each end.
bool TRoomFurniturePainter::PaintBench(const char* name)
{
    cairo_t* cairo = NewCanvas(kBenchWidth, kBenchHeight);
    const TRgb wood = Shade(kPeach, -0.3);
    const TRgb legWood = Shade(wood, -0.25);
    const double legEnds[] = {5.0, kSeatLength - 5};
    // The back legs, mostly behind the seat, then the back's end posts and its two rails.
    for (const double s : legEnds)
        BenchLeg(cairo, s, 1.5, legWood);
    for (const double s : {2.5, kSeatLength - 2.5}) {
        double x = 0, y = 0;
        SeatPoint(s, 0, x, y);
        RoundedRectangle(cairo, x - 2.5, y - kBackHeight - 2, 5, kBackHeight + 4, 2);
        FillAndOutline(cairo, legWood, kThinOutline);
    }
    cairo_save(cairo);
    OnUprightFace(cairo, kSeatBackX, kSeatBackY);
    RoundedRectangle(cairo, 0, -kBackHeight, kSeatLength, 6, 3);
    FillAndOutlineOnScreen(cairo, wood, kThinOutline);
    RoundedRectangle(cairo, 0, -kBackHeight + 8.5, kSeatLength, 4, 2);
    FillAndOutlineOnScreen(cairo, Shade(wood, -0.1), kThinOutline);
    cairo_restore(cairo);
    // The seat's top with the joints between its planks, then its front edge.
    cairo_save(cairo);
    OnSeat(cairo);
    cairo_rectangle(cairo, 0, 0, kSeatLength, kSeatDepth);
    FillAndOutlineOnScreen(cairo, Shade(wood, 0.2), kThinOutline);
    for (const double t : {kSeatDepth / 3, 2 * kSeatDepth / 3}) {
        cairo_move_to(cairo, 1, t);
        cairo_line_to(cairo, kSeatLength - 1, t);
    }
    cairo_restore(cairo);
    SetColour(cairo, Shade(wood, -0.2));
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_save(cairo);
    double frontX = 0, frontY = 0;
    SeatPoint(0, kSeatDepth, frontX, frontY);
    OnUprightFace(cairo, frontX, frontY);
    cairo_rectangle(cairo, 0, 0, kSeatLength, kSeatThickness);
    FillAndOutlineOnScreen(cairo, Shade(wood, -0.1), kThinOutline);
    cairo_restore(cairo);
    for (const double s : legEnds)
        BenchLeg(cairo, s, kSeatDepth - 1.5, legWood);
    // The arms: a post up from the seat's front corner and a rail back to the back's post.
    for (const double s : {2.5, kSeatLength - 2.5}) {
        double backX = 0, backY = 0, frontArmX = 0, frontArmY = 0;
        SeatPoint(s, 0, backX, backY);
        SeatPoint(s, kSeatDepth - 1, frontArmX, frontArmY);
        RoundedRectangle(cairo, frontArmX - 2, frontArmY - kArmHeight, 4, kArmHeight, 1.5);
        FillAndOutline(cairo, legWood, kThinOutline);
        ThickLine(cairo, backX, backY - kArmHeight, frontArmX + 1, frontArmY - kArmHeight, 4, wood);
    }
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
