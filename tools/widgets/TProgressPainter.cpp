/*
 * Paints a record player lit and unlit, its lid with the tone arm, a record, a stack of sleeves
 * and a round button in three looks, each into its own PNG. PaintAll runs the painters one by one;
 * each makes a fresh canvas, lays its shapes from back to front and ends in Write, so they share
 * nothing but the folder. The player and the lid both draw in screen coordinates on canvases of
 * one size, so they line up when placed at the same corner; the other pictures use their own
 * canvas coordinates.
 */
#include "tools/widgets/TProgressPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <utility>

namespace VgArt {

namespace {

// Where the screen puts things, in screen coordinates: the player's pictures are drawn in
// these after a shift to their own top-left corner.
constexpr double kPlayerLeft = 400 - TProgressPainter::kPlayerWidth / 2.0;
constexpr double kPlayerTop = 300 - TProgressPainter::kPlayerHeight / 2.0;
constexpr double kPlatterX = 490;
constexpr double kPlatterY = 245;
// PaintPlatter derives its discs from this radius: shadow 118, chrome rim 116 and dark top 108.
constexpr double kPlatterRadius = 112;
// The deck under the lid and the lower panel under the 12 x 4 level buttons.
constexpr double kDeckLeft = 150, kDeckTop = 112, kDeckRight = 650, kDeckBottom = 360;
// The groove rows in PaintPlayerCabinet are plain numbers that do not follow these edges, so
// moving the panel means moving them too.
constexpr double kPanelLeft = 160, kPanelTop = 364, kPanelRight = 640, kPanelBottom = 522;
constexpr double kPowerLightX = 176, kPowerLightY = 136;

// A context on a player-sized canvas that takes screen coordinates.
cairo_t* NewPlayerCanvas()
{
    cairo_t* cairo = NewCanvas(TProgressPainter::kPlayerWidth, TProgressPainter::kPlayerHeight);
    // Screen point (kPlayerLeft, kPlayerTop) becomes the canvas corner, which puts (400, 300) at
    // the canvas's middle.
    cairo_translate(cairo, -kPlayerLeft, -kPlayerTop);
    return cairo;
}

void PaintPlayerCabinet(cairo_t* cairo)
{
    const TRgb wood = Mix(kPeach, kButter, 0.35);
    // The shadow is 4 narrower than the body on either side and ends 10 lower, so it shows only
    // beneath the cabinet's bottom edge.
    RoundedRectangle(cairo, kPlayerLeft + 14, kPlayerTop + 26, TProgressPainter::kPlayerWidth - 28, TProgressPainter::kPlayerHeight - 30, 34);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    RoundedRectangle(cairo, kPlayerLeft + 10, kPlayerTop + 16, TProgressPainter::kPlayerWidth - 20, TProgressPainter::kPlayerHeight - 30, 34);
    // The wash spans the whole canvas height, a little more than the body, so neither end colour
    // is quite reached at the cabinet's edges.
    VerticalWash(cairo, kPlayerTop, kPlayerTop + TProgressPainter::kPlayerHeight, Shade(wood, 0.3), Shade(wood, -0.12));
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);

    RoundedRectangle(cairo, kDeckLeft, kDeckTop, kDeckRight - kDeckLeft, kDeckBottom - kDeckTop, 22);
    VerticalWash(cairo, kDeckTop, kDeckBottom, Shade(kLavender, 0.45), Shade(kLavender, 0.1));
    SetColour(cairo, Shade(wood, -0.45));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);

    RoundedRectangle(cairo, kPanelLeft, kPanelTop, kPanelRight - kPanelLeft, kPanelBottom - kPanelTop, 18);
    VerticalWash(cairo, kPanelTop, kPanelBottom, Shade(kSky, 0.45), Shade(kSky, 0.15));
    SetColour(cairo, Shade(wood, -0.45));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // Faint grooves behind each row of level buttons.
    for (int row = 0; row < 4; ++row) {
        // Row middles fall at 385, 423, 461 and 499. Bars 30 high leave gaps of 8, and the last
        // one ends at 514, inside the panel's 522.
        const double y = 385 + row * 38;
        RoundedRectangle(cairo, 172, y - 15, 448, 30, 15);
        SetColour(cairo, kWhite, 0.35);
        cairo_fill(cairo);
    }
}

// Works from the outside in, as each smaller disc covers the middle of the one before: soft
// shadow, chrome rim, dark top and last the spindle.
void PaintPlatter(cairo_t* cairo)
{
    cairo_arc(cairo, kPlatterX, kPlatterY + 4, kPlatterRadius + 6, 0, 2 * kPi);
    SetColour(cairo, kOutline, 0.25);
    cairo_fill(cairo);
    cairo_arc(cairo, kPlatterX, kPlatterY, kPlatterRadius + 4, 0, 2 * kPi);
    FillAndOutline(cairo, kChrome);
    cairo_arc(cairo, kPlatterX, kPlatterY, kPlatterRadius - 4, 0, 2 * kPi);
    SetColour(cairo, Shade(kLavender, -0.55));
    cairo_fill(cairo);
    cairo_arc(cairo, kPlatterX, kPlatterY, 5, 0, 2 * kPi);
    FillAndOutline(cairo, kChrome, kThinOutline);
}

void PaintPowerLight(cairo_t* cairo, bool lit)
{
    // The glow goes down before the bulb, which covers its strong core. Its alpha reaches zero at
    // radius 18, exactly where the filled circle ends, so no rim shows.
    if (lit) {
        cairo_arc(cairo, kPowerLightX, kPowerLightY, 18, 0, 2 * kPi);
        cairo_pattern_t* glow = cairo_pattern_create_radial(kPowerLightX, kPowerLightY, 4, kPowerLightX,
            kPowerLightY, 18);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, kRose.r, kRose.g, kRose.b, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, kRose.r, kRose.g, kRose.b, 0.0);
        cairo_set_source(cairo, glow);
        cairo_fill(cairo);
        // The context holds its own reference to a source pattern, so ours is given up here;
        // without this each lit player would leak one.
        cairo_pattern_destroy(glow);
    }
    cairo_arc(cairo, kPowerLightX, kPowerLightY, 8, 0, 2 * kPi);
    FillAndOutline(cairo, lit ? Shade(kRose, 0.2) : Shade(kLavender, -0.35), kThinOutline);
    cairo_arc(cairo, kPowerLightX - 2.5, kPowerLightY - 2.5, 2.5, 0, 2 * kPi);
    SetColour(cairo, kWhite, lit ? 0.9 : 0.35);
    cairo_fill(cairo);
    // The speed knob beside the light.
    cairo_arc(cairo, kPowerLightX + 28, kPowerLightY, 9, 0, 2 * kPi);
    FillAndOutline(cairo, kChrome, kThinOutline);
    cairo_move_to(cairo, kPowerLightX + 28, kPowerLightY);
    // The pointer is about 7.8 long, so it stays within the knob's radius of 9.
    cairo_line_to(cairo, kPowerLightX + 33, kPowerLightY - 6);
    SetColour(cairo, kOutline);
    cairo_stroke(cairo);
}

void PaintToneArm(cairo_t* cairo)
{
    const double pivotX = 628, pivotY = 150;
    cairo_arc(cairo, pivotX, pivotY, 15, 0, 2 * kPi);
    FillAndOutline(cairo, kChrome);
    // The arm runs from the pivot by way of (634, 250) to (598, 300). The head drawn next covers
    // its far end, and the small cap drawn last covers its start on the pivot.
    Limb(cairo, pivotX, pivotY, 634, 250, 598, 300, 7, Shade(kChrome, 0.4));
    cairo_save(cairo);
    // Moving the origin to the head first makes the turn go round the head itself. That point lies
    // about 121 from the platter's centre, beyond its radius of 112, so the arm is at rest beside
    // the platter.
    cairo_translate(cairo, 596, 304);
    cairo_rotate(cairo, 0.6);
    RoundedRectangle(cairo, -9, -6, 18, 22, 4);
    FillAndOutline(cairo, Shade(kLavender, -0.2), kThinOutline);
    cairo_restore(cairo);
    cairo_arc(cairo, pivotX, pivotY, 6, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kLavender, -0.3), kThinOutline);
}

// A record sleeve seen from the front, with a printed circle and a record peeking out.
void PaintSleeve(cairo_t* cairo, double x, double y, double size, const TRgb& colour, bool withRecord)
{
    if (withRecord) {
        // With y pointing down, the angles from pi to 2 pi give the upper half of the disc. Its
        // flat side lies 4 below the sleeve's top edge, so the sleeve painted next hides it.
        cairo_arc(cairo, x + size * 0.5, y + 4, size * 0.42, kPi, 2 * kPi);
        cairo_close_path(cairo);
        FillAndOutline(cairo, Shade(kLavender, -0.7), kThinOutline);
    }
    RoundedRectangle(cairo, x, y, size, size, 8);
    VerticalWash(cairo, y, y + size, Shade(colour, 0.3), colour);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_arc(cairo, x + size * 0.5, y + size * 0.5, size * 0.3, 0, 2 * kPi);
    SetColour(cairo, kWhite, 0.5);
    cairo_fill(cairo);
    cairo_arc(cairo, x + size * 0.5, y + size * 0.5, size * 0.1, 0, 2 * kPi);
    SetColour(cairo, Shade(colour, -0.3));
    cairo_fill(cairo);
}

} // namespace

TProgressPainter::TProgressPainter(std::string folder)
    : m_folder(std::move(folder))
{
}

int TProgressPainter::PaintAll()
{
    int failed = 0;
    // Every painter runs whatever became of the ones before, so one unwritable file does not hold
    // back the rest, and the result counts each failure.
    failed += PaintPlayer("progress/player.png", true) ? 0 : 1;
    failed += PaintPlayer("progress/playeroff.png", false) ? 0 : 1;
    failed += PaintGlass("progress/glass.png") ? 0 : 1;
    failed += PaintRecord("progress/record.png") ? 0 : 1;
    failed += PaintStack("progress/stack.png") ? 0 : 1;
    failed += PaintSongButton("progress/song_button_up.png", TSongLook::kUp) ? 0 : 1;
    failed += PaintSongButton("progress/song_button_over.png", TSongLook::kOver) ? 0 : 1;
    failed += PaintSongButton("progress/song_button_down.png", TSongLook::kDown) ? 0 : 1;
    return failed;
}

// The two looks differ in the power light alone; all else is drawn alike, so swapping the pictures
// moves nothing.
bool TProgressPainter::PaintPlayer(const char* name, bool lit)
{
    cairo_t* cairo = NewPlayerCanvas();
    PaintPlayerCabinet(cairo);
    PaintPlatter(cairo);
    PaintPowerLight(cairo, lit);
    return Write(cairo, name);
}

bool TProgressPainter::PaintGlass(const char* name)
{
    cairo_t* cairo = NewPlayerCanvas();
    // The arm comes before the pane so that the glass tints it and the gleams pass over it.
    PaintToneArm(cairo);
    // The lid: clear over the deck, a white rim and two soft gleams across its upper left.
    RoundedRectangle(cairo, kDeckLeft + 2, kDeckTop + 2, kDeckRight - kDeckLeft - 4, kDeckBottom - kDeckTop - 4, 20);
    cairo_pattern_t* pane = cairo_pattern_create_linear(0, kDeckTop, 0, kDeckBottom);
    cairo_pattern_add_color_stop_rgba(pane, 0.0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(pane, 0.4, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(pane, 1.0, kSky.r, kSky.g, kSky.b, 0.12);
    cairo_set_source(cairo, pane);
    // The path is kept so that the white rim follows the very edge of the pane.
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(pane);
    SetColour(cairo, kWhite, 0.85);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_save(cairo);
    // The stroke used up the path, so the pane's shape is built again, this time as the clip.
    RoundedRectangle(cairo, kDeckLeft + 2, kDeckTop + 2, kDeckRight - kDeckLeft - 4, kDeckBottom - kDeckTop - 4, 20);
    cairo_clip(cairo);
    // Each pair holds a gleam's left edge at the top and its width; the lower end lies 70 further
    // left. The first runs from 190 at the top to 120 at the bottom, past the deck's left edge at
    // 150, so it needs the clip.
    for (const auto& gleam : {std::make_pair(190.0, 26.0), std::make_pair(232.0, 10.0)}) {
        cairo_move_to(cairo, gleam.first, kDeckTop + 6);
        cairo_line_to(cairo, gleam.first + gleam.second, kDeckTop + 6);
        cairo_line_to(cairo, gleam.first + gleam.second - 70, kDeckBottom - 8);
        cairo_line_to(cairo, gleam.first - 70, kDeckBottom - 8);
        cairo_close_path(cairo);
        SetColour(cairo, kWhite, 0.16);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
    return Write(cairo, name);
}

bool TProgressPainter::PaintRecord(const char* name)
{
    const double centre = kRecordSize / 2.0;
    cairo_t* cairo = NewCanvas(kRecordSize, kRecordSize);
    cairo_arc(cairo, centre, centre, centre - 2, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kLavender, -0.78), kThinOutline);
    // Grooves, then a broad sheen across the vinyl.
    for (double radius = 28; radius < centre - 8; radius += 7) {
        cairo_arc(cairo, centre, centre, radius, 0, 2 * kPi);
        SetColour(cairo, kLavender, 0.16);
        cairo_set_line_width(cairo, 1.0);
        cairo_stroke(cairo);
    }
    // The two starts are 3.15 apart, almost pi, so the wedges face each other across the centre,
    // upper left and lower right. The label painted afterwards covers the point where they meet.
    for (double start : {-2.4, 0.75}) {
        cairo_move_to(cairo, centre, centre);
        cairo_arc(cairo, centre, centre, centre - 6, start, start + 0.5);
        cairo_close_path(cairo);
        SetColour(cairo, kWhite, 0.08);
        cairo_fill(cairo);
    }
    cairo_arc(cairo, centre, centre, 16, 0, 2 * kPi);
    FillAndOutline(cairo, kRose, kThinOutline);
    cairo_arc(cairo, centre, centre, 3, 0, 2 * kPi);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    return Write(cairo, name);
}

bool TProgressPainter::PaintStack(const char* name)
{
    cairo_t* cairo = NewCanvas(kStackWidth, kStackHeight);
    const TRgb sleeves[] = {kMint, kButter, kSky, kLavender, kPeach};
    const double size = 124;
    // Sleeves go from back to front, each 8 further right and 12 lower. The front one starts at y
    // = 56, and its record reaches 48 above that, to about 8 from the top of the canvas.
    for (int sleeve = 0; sleeve < 5; ++sleeve) {
        const double x = 8 + sleeve * 8;
        const double y = 8 + sleeve * 12;
        cairo_save(cairo);
        cairo_translate(cairo, x + size / 2, y + size / 2);
        // Tilts alternate and shrink towards the front: -0.12, 0.09, -0.06, 0.03 and 0. The shifts
        // before and after make each sleeve turn about its own middle. The rear one then reaches
        // about 69 from its middle at 70, which uses up nearly all of the margin.
        cairo_rotate(cairo, (sleeve % 2 == 0 ? -1 : 1) * 0.03 * (4 - sleeve));
        cairo_translate(cairo, -size / 2, -size / 2);
        PaintSleeve(cairo, 0, 0, size, sleeves[sleeve], sleeve == 4);
        cairo_restore(cairo);
    }
    return Write(cairo, name);
}

bool TProgressPainter::PaintSongButton(const char* name, TSongLook look)
{
    const double centre = kSongButtonSize / 2.0;
    // Only the rim and label move down when pressed. The shadow stays put, so the strip of it
    // below the rim shrinks from 2 to 1 and the button looks pushed in.
    const double drop = look == TSongLook::kDown ? 1.0 : 0.0;
    cairo_t* cairo = NewCanvas(kSongButtonSize, kSongButtonSize);
    cairo_arc(cairo, centre, centre + 1, centre - 1.5, 0, 2 * kPi);
    SetColour(cairo, kOutline, 0.3);
    cairo_fill(cairo);
    // The vinyl rim round the label, and the label the number is written on.
    cairo_arc(cairo, centre, centre + drop - 0.5, centre - 2, 0, 2 * kPi);
    FillAndOutline(cairo, Shade(kLavender, -0.7), kThinOutline);
    // A deep label under the light level number, so that the number reads.
    const TRgb face = look == TSongLook::kUp ? Shade(kLavender, -0.8)
        : look == TSongLook::kOver           ? Shade(kLavender, -0.6)
                                             : Shade(kRose, -0.65);
    cairo_arc(cairo, centre, centre + drop - 0.5, centre - 5.5, 0, 2 * kPi);
    // Pressed, the top of the label is darker than its foot, as if sunken; otherwise it is
    // lighter, as if raised.
    VerticalWash(cairo, 4, kSongButtonSize - 4, Shade(face, look == TSongLook::kDown ? -0.1 : 0.08), face);
    // The wash leaves its path in place; without this the ring or the glint would be joined to the
    // label's circle.
    cairo_new_path(cairo);
    if (look == TSongLook::kDown) {
        cairo_arc(cairo, centre, centre + drop - 0.5, centre - 5.5, 0, 2 * kPi);
        SetColour(cairo, kButter);
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
    } else {
        Ellipse(cairo, centre - 4, centre - 6, 5, 2.5);
        SetColour(cairo, kWhite, 0.45);
        cairo_fill(cairo);
    }
    return Write(cairo, name);
}

// Takes over the finished canvas: the painters neither use nor release the context after this
// call.
bool TProgressPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
