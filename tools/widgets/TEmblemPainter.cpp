/*
 * Paints the round trophy icons, one PNG for each pairing of a medal colour and an emblem.
 * PaintAll walks the pairings and hands an emblem index to PaintIcon, which strikes the medal on a
 * fresh canvas, moves the origin to its middle and calls the drawing function at that index in
 * kEmblems. Those functions share no state but the cairo context and its current path: each builds
 * a path, inks it, which empties it again, and goes on to the next shape. Later shapes cover
 * earlier ones, so the order of calls inside an emblem decides what lies in front.
 */
#include "tools/widgets/TEmblemPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/MedalColours.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <utility>

namespace VgArt {

namespace {

// The emblem's two tones: a pale face and a deep line, both taken from the medal.
struct TInk {
    // PaintIcon makes this from cream, the same for every medal; only the line tone changes with
    // the medal's colour.
    TRgb face;
    TRgb line;
};

// Fills the current path with the face and outlines it with the line.
void InkShape(cairo_t* cairo, const TInk& ink)
{
    // The fill comes first because the stroke is centred on the path: of its 1.6 pixels, 0.8 fall
    // inside, over the face. The final stroke clears the path, which the next shape relies on.
    SetColour(cairo, ink.face);
    cairo_fill_preserve(cairo);
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 1.6);
    cairo_stroke(cairo);
}

// Strokes the current path as a pale band of the width with a deep rim.
void InkStroke(cairo_t* cairo, const TInk& ink, double width)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetColour(cairo, ink.line);
    // The extra 3.2 leaves a rim of 1.6 on each side of the pale band. Where several lines share
    // one path, all the rims are laid before any band, so crossing lines merge without a rim
    // between them.
    cairo_set_line_width(cairo, width + 3.2);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, ink.face);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

// Adds to the current path without inking it. The new sub-path keeps cairo from drawing a straight
// line from the previous point to the start of the arc.
void Circle(cairo_t* cairo, double x, double y, double radius)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
}

// Every emblem is drawn round (0, 0) and stays within about 13 pixels of it.
void Paw(cairo_t* cairo, const TInk& ink)
{
    Ellipse(cairo, 0, 5, 7.5, 6.5);
    InkShape(cairo, ink);
    // Each toe is inked on its own, so it keeps a complete outline.
    const double toes[][2] = {{-9, -3}, {-4, -9}, {4, -9}, {9, -3}};
    for (const auto& toe : toes) {
        Ellipse(cairo, toe[0], toe[1], 3.2, 3.8);
        InkShape(cairo, ink);
    }
}

void Bubbles(cairo_t* cairo, const TInk& ink)
{
    // Each row is x, y and radius. The small spot scales with its bubble: for the first, radius 8
    // at (-3, 3), it has radius 2 and sits up and to the left at (-5.8, 0.2).
    const double bubbles[][3] = {{-3, 3, 8}, {7, -6, 5}, {8, 8, 3.5}, {-8, -9, 3}};
    for (const auto& bubble : bubbles) {
        Circle(cairo, bubble[0], bubble[1], bubble[2]);
        InkShape(cairo, ink);
        Circle(cairo, bubble[0] - bubble[2] * 0.35, bubble[1] - bubble[2] * 0.35, bubble[2] * 0.25);
        SetColour(cairo, ink.line, 0.6);
        cairo_fill(cairo);
    }
}

void Comb(cairo_t* cairo, const TInk& ink)
{
    // Six teeth, from -10 to 10 in steps of 4. Their rims are 4.8 wide and so run together;
    // stroking them as one path keeps the pale bands on top. The back, drawn afterwards, hides
    // their upper ends.
    for (double x = -10; x <= 10; x += 4) {
        cairo_move_to(cairo, x, -2);
        cairo_line_to(cairo, x, 10);
    }
    InkStroke(cairo, ink, 1.6);
    RoundedRectangle(cairo, -13, -9, 26, 8, 3);
    InkShape(cairo, ink);
}

void Scissors(cairo_t* cairo, const TInk& ink)
{
    // Both blades go into one path so that they cross cleanly; the finger rings are then drawn
    // over their lower ends.
    cairo_move_to(cairo, -6, 4);
    cairo_line_to(cairo, 11, -11);
    cairo_move_to(cairo, 6, 4);
    cairo_line_to(cairo, -11, -11);
    InkStroke(cairo, ink, 2.6);
    Circle(cairo, -7, 8, 4.5);
    InkStroke(cairo, ink, 2.4);
    Circle(cairo, 7, 8, 4.5);
    InkStroke(cairo, ink, 2.4);
}

void Heart(cairo_t* cairo, const TInk& ink)
{
    HeartPath(cairo, 0, 0, 24);
    InkShape(cairo, ink);
}

void Bone(cairo_t* cairo, const TInk& ink)
{
    cairo_save(cairo);
    cairo_rotate(cairo, -0.6);
    RoundedRectangle(cairo, -9, -3, 18, 6, 2);
    InkShape(cairo, ink);
    for (double x : {-10.0, 10.0}) {
        for (double y : {-3.5, 3.5}) {
            Circle(cairo, x, y, 4);
            InkShape(cairo, ink);
        }
    }
    // Repaints the inside of the shaft to hide the knob outlines that cross it. The shaft's edge
    // is at 3 and its outline reaches 0.8 inwards, so a half height of 2.2 leaves that outline
    // whole.
    RoundedRectangle(cairo, -9, -2.2, 18, 4.4, 2);
    SetColour(cairo, ink.face);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void Fish(cairo_t* cairo, const TInk& ink)
{
    cairo_move_to(cairo, 7, 0);
    cairo_line_to(cairo, 13, -6);
    cairo_line_to(cairo, 13, 6);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
    // The body reaches x = 8 and so covers the tail's point at 7.
    Ellipse(cairo, -2, 0, 10, 6.5);
    InkShape(cairo, ink);
    Circle(cairo, -7, -1.5, 1.4);
    SetColour(cairo, ink.line);
    cairo_fill(cairo);
}

void Bow(cairo_t* cairo, const TInk& ink)
{
    for (int side : {-1, 1}) {
        cairo_move_to(cairo, 0, 0);
        cairo_line_to(cairo, side * 12, -8);
        cairo_line_to(cairo, side * 12, 6);
        cairo_close_path(cairo);
        InkShape(cairo, ink);
        cairo_move_to(cairo, side * 1, 2);
        cairo_line_to(cairo, side * 7, 12);
        InkStroke(cairo, ink, 2.4);
    }
    // Last, to cover the middle where the loops and ribbon ends meet.
    Circle(cairo, 0, 0, 3.5);
    InkShape(cairo, ink);
}

void Coin(cairo_t* cairo, const TInk& ink)
{
    Circle(cairo, 0, 0, 11);
    InkShape(cairo, ink);
    StarPath(cairo, 0, 0.5, 6.5, 2.8, 0);
    SetColour(cairo, ink.line);
    cairo_fill(cairo);
}

void Drop(cairo_t* cairo, const TInk& ink)
{
    cairo_move_to(cairo, 0, -13);
    cairo_curve_to(cairo, 4, -6, 9, -1, 9, 4);
    cairo_curve_to(cairo, 9, 9.5, 4.5, 12, 0, 12);
    cairo_curve_to(cairo, -4.5, 12, -9, 9.5, -9, 4);
    cairo_curve_to(cairo, -9, -1, -4, -6, 0, -13);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
}

void Clock(cairo_t* cairo, const TInk& ink)
{
    Circle(cairo, 0, 0, 11.5);
    InkShape(cairo, ink);
    // One line through the centre makes both hands, showing about four o'clock.
    cairo_move_to(cairo, 0, -7);
    cairo_line_to(cairo, 0, 0);
    cairo_line_to(cairo, 5, 3);
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 2);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
}

void Shop(cairo_t* cairo, const TInk& ink)
{
    cairo_move_to(cairo, -12, -1);
    cairo_line_to(cairo, 0, -12);
    cairo_line_to(cairo, 12, -1);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
    cairo_rectangle(cairo, -9, -1, 18, 12);
    InkShape(cairo, ink);
    cairo_rectangle(cairo, -2.5, 4, 5, 7);
    SetColour(cairo, ink.line);
    cairo_fill(cairo);
}

void Sun(cairo_t* cairo, const TInk& ink)
{
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * kPi / 4;
        // The rays start at 9 and their round dark ends reach 2.5 further in, just meeting the
        // disc's edge at 6.5.
        cairo_move_to(cairo, 9 * std::cos(a), 9 * std::sin(a));
        cairo_line_to(cairo, 12.5 * std::cos(a), 12.5 * std::sin(a));
    }
    InkStroke(cairo, ink, 1.8);
    Circle(cairo, 0, 0, 6.5);
    InkShape(cairo, ink);
}

void Moon(cairo_t* cairo, const TInk& ink)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0, 0, 11, 0.9, 2 * kPi - 0.9);
    // The inner edge must run backwards, round the left side of its circle, to hollow out the
    // crescent. A plain cairo_arc would go round the right side and bulge outwards. At its
    // thickest the moon spans x = -11 to -3.2.
    cairo_arc_negative(cairo, 5, 0, 8.2, 2 * kPi - 1.55, 1.55);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
}

void Star(cairo_t* cairo, const TInk& ink)
{
    StarPath(cairo, 0, 1, 13, 5.5, 0);
    InkShape(cairo, ink);
}

void Lightning(cairo_t* cairo, const TInk& ink)
{
    const double points[][2] = {{3, -13}, {-8, 2}, {-1, 2}, {-4, 13}, {8, -3}, {1, -3}};
    // With an empty path the first cairo_line_to acts as a move, so no separate start is needed.
    for (const auto& point : points)
        cairo_line_to(cairo, point[0], point[1]);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
}

void BeltLoop(cairo_t* cairo, const TInk& ink)
{
    cairo_arc(cairo, 0, 0, 9, 0.5, 2 * kPi - 0.4);
    InkStroke(cairo, ink, 2.6);
    // The angle where the arc ends. The triangle built round that point covers the band's end and
    // points down, the way the arc was running.
    const double a = 2 * kPi - 0.4;
    const double x = 9 * std::cos(a), y = 9 * std::sin(a);
    cairo_move_to(cairo, x + 5, y - 1);
    cairo_line_to(cairo, x - 2, y - 5);
    cairo_line_to(cairo, x + 1, y + 4);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
}

void Carrot(cairo_t* cairo, const TInk& ink)
{
    // Leaves fan out from one root, at angles measured from upright towards the right: 0.2, 0.7
    // and 1.2 radians.
    for (double lean : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cairo, 5, -6);
        cairo_line_to(cairo, 5 + 8 * std::sin(lean + 0.7), -6 - 8 * std::cos(lean + 0.7));
    }
    InkStroke(cairo, ink, 1.8);
    cairo_move_to(cairo, -11, 11);
    cairo_line_to(cairo, 1, -8);
    cairo_line_to(cairo, 8, -1);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
}

void Yarn(cairo_t* cairo, const TInk& ink)
{
    Circle(cairo, -1, 0, 10);
    InkShape(cairo, ink);
    cairo_save(cairo);
    // Inking emptied the path, so the circle is built again as a clip. It trims the strands, which
    // start outside the ball, and the restore lifts it before the loose end is drawn beyond the
    // edge.
    Circle(cairo, -1, 0, 10);
    cairo_clip(cairo);
    for (double offset : {-5.0, 0.0, 5.0}) {
        cairo_move_to(cairo, -12, offset - 6);
        cairo_curve_to(cairo, -4, offset - 2, 4, offset - 2, 10, offset + 6);
    }
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 1.2);
    cairo_stroke(cairo);
    cairo_restore(cairo);
    cairo_move_to(cairo, 8, 6);
    cairo_curve_to(cairo, 12, 10, 9, 13, 13, 13);
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 1.4);
    cairo_stroke(cairo);
}

void Crown(cairo_t* cairo, const TInk& ink)
{
    const double points[][2] = {{-12, 8}, {-12, -6}, {-6, 1}, {0, -10}, {6, 1}, {12, -6}, {12, 8}};
    for (const auto& point : points)
        cairo_line_to(cairo, point[0], point[1]);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
    for (double x : {-12.0, 0.0, 12.0}) {
        // Each ball sits one pixel above its peak, the middle peak being the tallest.
        Circle(cairo, x, x == 0 ? -11 : -7, 2);
        InkShape(cairo, ink);
    }
}

void Cup(cairo_t* cairo, const TInk& ink)
{
    for (int side : {-1, 1}) {
        // Without a new sub-path a line would join the two handles. They are drawn first so that
        // the bowl covers their inner halves.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, side * 9, -5, 4.5, 0, 2 * kPi);
    }
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 3.6);
    cairo_stroke(cairo);
    cairo_move_to(cairo, -9, -11);
    cairo_line_to(cairo, 9, -11);
    cairo_curve_to(cairo, 9, -1, 5, 3, 0, 3);
    cairo_curve_to(cairo, -5, 3, -9, -1, -9, -11);
    cairo_close_path(cairo);
    InkShape(cairo, ink);
    cairo_rectangle(cairo, -2, 3, 4, 5);
    InkShape(cairo, ink);
    RoundedRectangle(cairo, -7, 8, 14, 4, 1.5);
    InkShape(cairo, ink);
}

void Note(cairo_t* cairo, const TInk& ink)
{
    // Stems and beam are a single line; the note heads then cover its two lower ends.
    cairo_move_to(cairo, -3, 7);
    cairo_line_to(cairo, -3, -11);
    cairo_line_to(cairo, 9, -8);
    cairo_line_to(cairo, 9, 4);
    InkStroke(cairo, ink, 2.2);
    Ellipse(cairo, -6.5, 8, 4.5, 3.5);
    InkShape(cairo, ink);
    Ellipse(cairo, 5.5, 5, 4.5, 3.5);
    InkShape(cairo, ink);
}

void Mug(cairo_t* cairo, const TInk& ink)
{
    // Only the right half of a circle, whose ends the mug's body then covers.
    cairo_arc(cairo, 8, 2, 4.5, -kPi / 2, kPi / 2);
    InkStroke(cairo, ink, 2.2);
    RoundedRectangle(cairo, -10, -5, 17, 16, 3);
    InkShape(cairo, ink);
    for (double x : {-5.0, 1.0}) {
        cairo_move_to(cairo, x, -8);
        cairo_curve_to(cairo, x - 2, -10, x + 2, -11, x, -13);
    }
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 1.4);
    cairo_stroke(cairo);
}

void TowelRoll(cairo_t* cairo, const TInk& ink)
{
    RoundedRectangle(cairo, -12, -8, 22, 16, 7);
    InkShape(cairo, ink);
    Circle(cairo, 5, 0, 8);
    InkShape(cairo, ink);
    cairo_new_sub_path(cairo);
    // Two turns in short straight steps, the radius growing from 1 to about 7.2, which stays
    // within the end disc's 8.
    for (double turn = 0; turn < 4 * kPi; turn += 0.2) {
        const double radius = 1 + turn * 0.5;
        cairo_line_to(cairo, 5 + radius * std::cos(turn), radius * std::sin(turn));
    }
    SetColour(cairo, ink.line);
    cairo_set_line_width(cairo, 1.2);
    cairo_stroke(cairo);
}

using TEmblem = void (*)(cairo_t*, const TInk&);

// The trophies' emblems, trophy 1 first.
constexpr TEmblem kEmblems[TEmblemPainter::kEmblemCount] = {Paw, Bubbles, Comb, Scissors, Heart, Bone, Fish, Bow,
    Coin, Drop, Clock, Shop, Sun, Moon, Star, Lightning, BeltLoop, Carrot, Yarn, Crown, Cup, Note, Mug, TowelRoll};

// The round medal the emblem is struck on: a rim, a face lit from the top left and a fine
// inner ring.
void Medal(cairo_t* cairo, const TRgb& medal)
{
    // Works in canvas coordinates, so it has to run before PaintIcon moves the origin.
    const double middle = TEmblemPainter::kIconSize / 2.0;
    Circle(cairo, middle, middle + 1, middle - 1.5);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    Circle(cairo, middle, middle, middle - 2.5);
    VerticalWash(cairo, 2, TEmblemPainter::kIconSize - 2, Shade(medal, 0.2), Shade(medal, -0.25));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    Circle(cairo, middle, middle, middle - 6);
    // The inner circle lies 6 left of and 8 above the middle, which puts the highlight there.
    cairo_pattern_t* face = cairo_pattern_create_radial(middle - 6, middle - 8, 2, middle, middle, middle - 6);
    const TRgb light = Shade(medal, 0.45);
    cairo_pattern_add_color_stop_rgb(face, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(face, 1.0, medal.r, medal.g, medal.b);
    cairo_set_source(cairo, face);
    cairo_fill_preserve(cairo);
    // The context holds its own reference to its source, so this only gives up ours.
    cairo_pattern_destroy(face);
    SetColour(cairo, Shade(medal, -0.4));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
}

} // namespace

TEmblemPainter::TEmblemPainter(std::string folder)
    : m_folder(std::move(folder))
{
}

// A failed icon is counted and the rest are still painted; 0 means that every one was written.
int TEmblemPainter::PaintAll()
{
    const std::pair<const char*, TRgb> medals[] = {{"bronze", kBronze}, {"silver", kSilver}, {"golden", kGold}};
    int failed = 0;
    for (const auto& medal : medals) {
        for (int emblem = 0; emblem < kEmblemCount; ++emblem) {
            // File numbers start at 1 while the table starts at 0: index 0 with bronze gives
            // "trophies/bronze/icon_1.png". Reordering kEmblems therefore changes which picture
            // each file holds.
            const std::string name
                = std::string("trophies/") + medal.first + "/icon_" + std::to_string(emblem + 1) + ".png";
            failed += PaintIcon(name, emblem, medal.second) ? 0 : 1;
        }
    }
    return failed;
}

bool TEmblemPainter::PaintIcon(const std::string& name, int emblem, const TRgb& medal)
{
    cairo_t* cairo = NewCanvas(kIconSize, kIconSize);
    Medal(cairo, medal);
    cairo_translate(cairo, kIconSize / 2.0, kIconSize / 2.0);
    // The index is not checked, so it must lie from 0 to kEmblemCount - 1.
    kEmblems[emblem](cairo, TInk{Shade(kCream, 0.5), Shade(medal, -0.7)});
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
