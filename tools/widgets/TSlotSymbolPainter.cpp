/*
 * Draws the symbols of a slot game as sheets of animation frames, and a legend card that shows
 * them in rows. PaintAll makes one sheet for each symbol and then the legend, and both draw
 * through PaintSymbol, which picks a painter function by the symbol's number. A painter draws a
 * single frame from the origin in the frame's own units, with y growing downwards, and is told the
 * outline's width, so the same code serves full-size frames and small icons. Within a painter
 * shapes go from back to front, and the frame number moves a few points or angles. The symbol's
 * number ties the tables and the painter list together, so they have to change in step.
 */
#include "tools/widgets/TSlotSymbolPainter.h"

#include "tools/widgets/AnimationSheet.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/CatGamesDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using Symbols = TSlotSymbolPainter;

// Indexed by symbol in the order of kPainters. A painter only knows the frames given here: the
// bell, for one, works out its swing for frames 0 to 2, so raising a count means extending its
// painter too.
constexpr int kFrameCounts[Symbols::kSymbolCount] = {3, 2, 2, 2, 2, 3};

// The legend's rows from the top: the symbols by falling payout (the bell pays 25, the bow
// 20, the fish 15, the yarn 10, the cat face 5 and the mouse 1).
constexpr int kLegendRows[Symbols::kSymbolCount] = {5, 3, 2, 1, 0, 4};
// The first row's middle sits level with the middle of the game's first line of amounts.
constexpr double kLegendFirstRow = 19.5;
// The side of one icon in pixels. With the pitch of 24 below it, neighbouring copies stand 2
// pixels apart.
constexpr double kLegendIcon = 22;
constexpr double kLegendIconPitch = 24;
// The legend's icons are small: their outlines are drawn wider in the symbol's own units so
// that they stay about this many pixels wide.
constexpr double kLegendLine = 1.4;

// The symbols' own tones are derived from the shared palette, so a change there carries over to
// them. In Shade a negative share gives the darker tone and a positive one the lighter.
const TRgb kCatFur = Mix(kPeach, kMarigold, 0.25);
const TRgb kEarInside = Shade(kRose, 0.45);
const TRgb kYarn = Shade(kMint, -0.12);
const TRgb kRibbon = kRose;
const TRgb kToyGrey = Shade(kLavender, -0.18);
const TRgb kGold = kMarigold;



// The painters add sparkles only on frames after the first, and the legend draws frame 0, so its
// icons have none. The outline is halved because the star is small.
void Sparkle(cairo_t* cairo, double x, double y, double size, double line)
{
    StarPath(cairo, x, y, size, size * 0.42, 0);
    FillAndOutline(cairo, Shade(kButter, 0.3), line * 0.5);
}

// An open eye with its glint, or the eye squeezed by the amount (0 open, 1 shut in a wink).
void CatEye(cairo_t* cairo, double x, double y, double shut, double line)
{
    // Fully shut, the eye is a single arched line and not an ellipse, so neither the fill nor the
    // glint below applies.
    if (shut >= 1) {
        cairo_move_to(cairo, x - 8, y + 2);
        cairo_curve_to(cairo, x - 4, y - 6, x + 4, y - 6, x + 8, y + 2);
        StrokeIn(cairo, kOutline, line * 1.1);
        return;
    }
    // The eye flattens and sinks together, so it looks as if the upper lid comes down. At 0.5 the
    // half-height is 8 * 0.725 = 5.8 and the middle is 1.5 lower: the top drops from y - 8 to y -
    // 4.3, while the bottom only moves from y + 8 to y + 7.3.
    Ellipse(cairo, x, y + shut * 3, 6, 8 * (1 - shut * 0.55));
    FillAndOutline(cairo, kOutline, line * 0.4);
    Disc(cairo, x - 2, y - 3 + shut * 3, 2.2);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
}

// A cat's face from the front; its right eye closes over the frames into a wink.
void PaintCatFace(cairo_t* cairo, int frame, double line)
{
    // The side runs over -1 and 1 to mirror the ear about x = 64. The ears come before the head,
    // whose ellipse then hides their inner corners.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cairo, 64 + side * 16, 40);
        cairo_line_to(cairo, 64 + side * 40, 12);
        cairo_line_to(cairo, 64 + side * 46, 56);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kCatFur, line);
        cairo_move_to(cairo, 64 + side * 24, 42);
        cairo_line_to(cairo, 64 + side * 38, 23);
        cairo_line_to(cairo, 64 + side * 41, 48);
        cairo_close_path(cairo);
        SetColour(cairo, kEarInside);
        cairo_fill(cairo);
    }
    Ellipse(cairo, 64, 70, 47, 40);
    FillAndOutline(cairo, kCatFur, line);
    // Three darker stripes on the brow.
    for (int stripe = -1; stripe <= 1; ++stripe) {
        cairo_move_to(cairo, 64 + stripe * 10, 33);
        cairo_line_to(cairo, 64 + stripe * 8, 45);
        StrokeIn(cairo, Shade(kCatFur, -0.3), line * 1.1);
    }
    // Both cheeks go into one path and are filled once in a thin colour, which lets the fur show
    // through.
    Ellipse(cairo, 36, 84, 8, 5);
    Ellipse(cairo, 92, 84, 8, 5);
    SetColour(cairo, kRose, 0.35);
    cairo_fill(cairo);
    Ellipse(cairo, 56, 88, 11, 9);
    Ellipse(cairo, 72, 88, 11, 9);
    SetColour(cairo, kCream);
    cairo_fill(cairo);
    CatEye(cairo, 45, 66, 0, line);
    // Frames 0, 1 and 2 give 0, 0.5 and 1: open, half shut and the arched line of the wink.
    CatEye(cairo, 83, 66, frame * 0.5, line);
    cairo_move_to(cairo, 58, 79);
    cairo_line_to(cairo, 70, 79);
    cairo_line_to(cairo, 64, 86);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kRose, line * 0.5);
    cairo_move_to(cairo, 55, 91);
    cairo_curve_to(cairo, 57, 97, 63, 97, 64, 87);
    cairo_curve_to(cairo, 65, 97, 71, 97, 73, 91);
    StrokeIn(cairo, kOutline, line * 0.7);
    for (int side = -1; side <= 1; side += 2) {
        // The three whiskers fan out: they start 3 units apart, at y 85, 88 and 91, and end 8
        // apart, at 76, 84 and 92.
        for (int whisker = -1; whisker <= 1; ++whisker) {
            cairo_move_to(cairo, 64 + side * 24, 88 + whisker * 3);
            cairo_line_to(cairo, 64 + side * 56, 84 + whisker * 8);
        }
        StrokeIn(cairo, kOutline, line * 0.45, 0.8);
    }
    if (frame == 2)
        Sparkle(cairo, 106, 46, 9, line);
}

// A ball of yarn whose strands turn a little between the frames and whose loose end swings.
void PaintYarn(cairo_t* cairo, int frame, double line)
{
    // The loose end begins inside the ball, about 38 units from its middle against a radius of 42,
    // so the ball drawn over it hides the start.
    cairo_move_to(cairo, 88, 88);
    if (frame == 0)
        cairo_curve_to(cairo, 108, 120, 96, 96, 120, 114);
    else
        cairo_curve_to(cairo, 100, 104, 114, 124, 118, 100);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // The strand gets its outline by being drawn twice: first dark at 2.2 times the line, then in
    // the yarn's colour at 1.2 times, which leaves half a line showing on each side. Both passes
    // must use the same curve, so a change to one needs the same change in the other.
    StrokeIn(cairo, kOutline, line * 1.2 + 2 * line * 0.5);
    cairo_move_to(cairo, 88, 88);
    if (frame == 0)
        cairo_curve_to(cairo, 108, 120, 96, 96, 120, 114);
    else
        cairo_curve_to(cairo, 100, 104, 114, 124, 118, 100);
    StrokeIn(cairo, Shade(kYarn, 0.15), line * 1.2);
    Disc(cairo, 60, 62, 42);
    FillAndOutline(cairo, kYarn, line);
    cairo_save(cairo);
    // The clip stops at the inner edge of the ball's outline, which reaches half a line inwards,
    // so the strands do not run over it.
    Disc(cairo, 60, 62, 42 - line / 2);
    cairo_clip(cairo);
    cairo_translate(cairo, 60, 62);
    for (int set = 0; set < 2; ++set) {
        cairo_save(cairo);
        // The two sets of strands lie 1.5 radians apart, close to a right angle, and both turn by
        // 0.3 between the frames.
        cairo_rotate(cairo, 0.5 + frame * 0.3 + set * 1.5);
        for (int strand = -2; strand <= 2; ++strand)
            Ellipse(cairo, strand * 15, 0, 17, 46);
        // The path is not part of what cairo_save keeps, so the ellipses survive the restore,
        // already turned, and are stroked afterwards. They are 46 tall in half-height against the
        // ball's radius of 42, so they run off its edge and are cut by the clip.
        cairo_restore(cairo);
        StrokeIn(cairo, Shade(kYarn, -0.3), line * 0.6, set == 0 ? 0.9 : 0.55);
    }
    cairo_restore(cairo);
    Ellipse(cairo, 44, 44, 11, 6);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
}

// A fish swimming to the left, its tail beating from frame to frame and a bubble rising.
void PaintFish(cairo_t* cairo, int frame, double line)
{
    const TRgb fin = Shade(kCornflower, 0.2);
    cairo_save(cairo);
    cairo_translate(cairo, 96, 64);
    // Turns the tail about its root at (96, 64), to one side in the first frame and the other in
    // the second. The body is painted later and covers the root.
    cairo_rotate(cairo, frame == 0 ? -0.24 : 0.24);
    cairo_move_to(cairo, -4, 0);
    cairo_curve_to(cairo, 8, -8, 14, -22, 22, -27);
    cairo_curve_to(cairo, 17, -10, 17, 10, 22, 27);
    cairo_curve_to(cairo, 14, 22, 8, 8, -4, 0);
    cairo_close_path(cairo);
    // The points were turned as they were added, so the tail keeps its angle while the fill and
    // outline are drawn with the plain transform.
    cairo_restore(cairo);
    FillAndOutline(cairo, fin, line);
    // The fin is left open at the bottom: the fill closes it by itself, and the body covers the
    // side without an outline.
    cairo_move_to(cairo, 46, 42);
    cairo_curve_to(cairo, 54, 20, 74, 20, 82, 42);
    FillAndOutline(cairo, fin, line);
    cairo_move_to(cairo, 12, 64);
    cairo_curve_to(cairo, 28, 30, 82, 28, 102, 64);
    cairo_curve_to(cairo, 82, 100, 28, 98, 12, 64);
    cairo_close_path(cairo);
    VerticalWash(cairo, 34, 96, Shade(kSky, -0.05), Shade(kSky, 0.55));
    cairo_save(cairo);
    // The clip is taken from the body's path, so the wash before it has to leave that path in
    // place. The path is then cleared so that the scales do not get the body's outline stroked
    // along with them.
    cairo_clip_preserve(cairo);
    cairo_new_path(cairo);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The middle row is shifted by 6, about half the spacing of 13, so that the scales
            // interlock: x is 54, 67 and 80 in the outer rows and 60, 73 and 86 in the middle one.
            const double x = 54 + column * 13 + (row % 2) * 6, y = 50 + row * 12;
            cairo_new_sub_path(cairo);
            // Only the left side of each circle is drawn, from 108 to 252 degrees, so every scale
            // opens towards the tail.
            cairo_arc(cairo, x, y, 7, kPi * 0.6, kPi * 1.4);
        }
    }
    StrokeIn(cairo, Shade(kSky, -0.35), line * 0.5, 0.7);
    cairo_restore(cairo);
    // The body's path is laid again, with the same points as above, to draw its outline last, over
    // the edge of the wash and the ends of the scales.
    cairo_move_to(cairo, 12, 64);
    cairo_curve_to(cairo, 28, 30, 82, 28, 102, 64);
    cairo_curve_to(cairo, 82, 100, 28, 98, 12, 64);
    cairo_close_path(cairo);
    StrokeIn(cairo, kOutline, line);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 30, 64, 16, -0.9, 0.9);
    StrokeIn(cairo, Shade(kSky, -0.4), line * 0.6);
    Disc(cairo, 27, 58, 6.5);
    FillAndOutline(cairo, kWhite, line * 0.5);
    Disc(cairo, 25.5, 58, 3.2);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    cairo_move_to(cairo, 13, 68);
    cairo_line_to(cairo, 19, 68);
    StrokeIn(cairo, kOutline, line * 0.5);
    // From one frame to the next the bubble rises by 10 and grows from radius 4 to 5.
    Disc(cairo, 10, frame == 0 ? 40 : 30, frame == 0 ? 4 : 5);
    FillAndOutline(cairo, Shade(kSky, 0.6), line * 0.4);
}

// One half of the bow (the left), to be drawn again mirrored: loop and tail; the other frame
// lifts the loop a little and swings the tail out.
void PaintBowHalf(cairo_t* cairo, int frame, double line)
{
    // The tail goes first so that the loop covers its upper end. Only the outer points depend on
    // the frame; those near x = 64 stay fixed, so the two halves keep meeting under the knot.
    cairo_move_to(cairo, 60, 68);
    cairo_line_to(cairo, 34 - frame * 4, 112);
    cairo_line_to(cairo, 45, 104);
    cairo_line_to(cairo, 52, 116);
    cairo_line_to(cairo, 66, 72);
    cairo_close_path(cairo);
    FillAndOutline(cairo, Shade(kRibbon, -0.1), line);
    cairo_move_to(cairo, 64, 64);
    cairo_curve_to(cairo, 42, 28 - frame * 5, 8, 36 - frame * 4, 12, 62);
    cairo_curve_to(cairo, 14, 90, 42, 92, 64, 64);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kRibbon, line);
    cairo_move_to(cairo, 56, 62);
    cairo_curve_to(cairo, 44, 52, 30, 52, 24, 60);
    StrokeIn(cairo, Shade(kRibbon, -0.3), line * 0.6, 0.8);
    Disc(cairo, 30, 48 - frame * 2, 3.5);
    Disc(cairo, 22, 70, 3);
    Disc(cairo, 42, 76, 2.5);
    SetColour(cairo, kWhite, 0.75);
    cairo_fill(cairo);
}

void PaintBow(cairo_t* cairo, int frame, double line)
{
    PaintBowHalf(cairo, frame, line);
    cairo_save(cairo);
    // Together with the scale this turns x into 128 - x, so a point at 60 lands on 68 and the
    // halves mirror about x = 64. The knot is drawn after the restore and covers the seam.
    cairo_translate(cairo, 128, 0);
    cairo_scale(cairo, -1, 1);
    PaintBowHalf(cairo, frame, line);
    cairo_restore(cairo);
    RoundedRectangle(cairo, 53, 52, 22, 24, 7);
    FillAndOutline(cairo, Shade(kRibbon, -0.12), line);
    Ellipse(cairo, 60, 58, 3, 2);
    SetColour(cairo, kWhite, 0.7);
    cairo_fill(cairo);
    if (frame == 1)
        Sparkle(cairo, 106, 26, 8, line);
}

// A wind-up toy mouse on wheels facing left; its key turns and its tail flicks.
void PaintToyMouse(cairo_t* cairo, int frame, double line)
{
    cairo_move_to(cairo, 98, 84);
    if (frame == 0)
        cairo_curve_to(cairo, 118, 84, 124, 62, 112, 54);
    else
        cairo_curve_to(cairo, 116, 92, 126, 76, 120, 64);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    StrokeIn(cairo, kOutline, line * 1.1);
    // The key stands on the back: both wings seen flat, then edge on.
    cairo_move_to(cairo, 72, 52);
    cairo_line_to(cairo, 72, 32);
    StrokeIn(cairo, kOutline, line * 1.6);
    // The wings' middles are moved out by the same amount as their half-width, so they touch at x
    // = 72 in both frames: they span 54 to 90 when seen flat and 65 to 79 when edge on.
    const double wing = frame == 0 ? 9 : 3.5;
    Ellipse(cairo, 72 - wing, 26, wing, 7);
    Ellipse(cairo, 72 + wing, 26, wing, 7);
    FillAndOutline(cairo, Shade(kGold, 0.2), line * 0.8);
    // The wheels come before the body, so only their lower parts show beneath it.
    Disc(cairo, 44, 98, 7);
    Disc(cairo, 82, 98, 7);
    FillAndOutline(cairo, Shade(kLavender, 0.4), line * 0.8);
    cairo_move_to(cairo, 12, 84);
    cairo_curve_to(cairo, 28, 46, 94, 40, 102, 84);
    cairo_curve_to(cairo, 100, 98, 30, 100, 12, 84);
    cairo_close_path(cairo);
    FillAndOutline(cairo, kToyGrey, line);
    Ellipse(cairo, 62, 90, 30, 4);
    SetColour(cairo, Shade(kToyGrey, 0.35), 0.8);
    cairo_fill(cairo);
    Disc(cairo, 46, 54, 14);
    FillAndOutline(cairo, kToyGrey, line);
    Disc(cairo, 46, 54, 8.5);
    SetColour(cairo, kEarInside);
    cairo_fill(cairo);
    Disc(cairo, 30, 70, 4);
    SetColour(cairo, kOutline);
    cairo_fill(cairo);
    Disc(cairo, 29, 68.5, 1.4);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
    Disc(cairo, 12, 84, 5);
    FillAndOutline(cairo, kRose, line * 0.5);
    for (int whisker = -1; whisker <= 1; whisker += 2) {
        cairo_move_to(cairo, 20, 82);
        cairo_line_to(cairo, 4, 80 + whisker * 7);
    }
    StrokeIn(cairo, kOutline, line * 0.45, 0.8);
}

// A golden bell with a red bow on its loop, swinging from left through the middle to right.
void PaintBell(cairo_t* cairo, int frame, double line)
{
    const double swing = (frame - 1) * 0.2;
    cairo_save(cairo);
    // The last transform applies first: the pivot at (64, 22) is moved to the origin, turned and
    // moved back. At 0.2 radians the clapper, 80 units below the pivot, moves about 16 sideways.
    cairo_translate(cairo, 64, 22);
    cairo_rotate(cairo, swing);
    cairo_translate(cairo, -64, -22);
    // Drawn before the bell itself, which hides all but the bottom of the clapper.
    Disc(cairo, 64, 102, 9);
    FillAndOutline(cairo, Shade(kGold, -0.3), line);
    cairo_move_to(cairo, 22, 98);
    cairo_curve_to(cairo, 36, 88, 30, 38, 64, 34);
    cairo_curve_to(cairo, 98, 38, 92, 88, 106, 98);
    cairo_curve_to(cairo, 92, 106, 36, 106, 22, 98);
    cairo_close_path(cairo);
    cairo_pattern_t* shine = cairo_pattern_create_linear(24, 0, 104, 0);
    const TRgb light = Shade(kGold, 0.6), dark = Shade(kGold, -0.18);
    cairo_pattern_add_color_stop_rgb(shine, 0.0, kGold.r, kGold.g, kGold.b);
    cairo_pattern_add_color_stop_rgb(shine, 0.3, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shine, 1.0, dark.r, dark.g, dark.b);
    // The gradient is fixed to the transform in force here, so the shine swings with the bell; its
    // brightest point lies at x = 48 in the bell's own units.
    cairo_set_source(cairo, shine);
    // Keeps the path so that the outline below follows the same curve. The pattern can be released
    // at once, as the context has its own reference.
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(shine);
    StrokeIn(cairo, kOutline, line);
    cairo_move_to(cairo, 30, 90);
    cairo_curve_to(cairo, 50, 98, 78, 98, 98, 90);
    StrokeIn(cairo, Shade(kGold, -0.35), line * 0.8);
    Ellipse(cairo, 47, 62, 5, 14);
    SetColour(cairo, kWhite, 0.6);
    cairo_fill(cairo);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cairo, 64, 30);
        cairo_line_to(cairo, 64 + side * 18, 20);
        cairo_line_to(cairo, 64 + side * 18, 38);
        cairo_close_path(cairo);
        FillAndOutline(cairo, kRibbon, line * 0.8);
    }
    Disc(cairo, 64, 29, 6);
    FillAndOutline(cairo, Shade(kRibbon, -0.15), line * 0.8);
    // The swing ends here, so the sparkles after it stay still and upright in the frame.
    cairo_restore(cairo);
    if (frame == 1) {
        Sparkle(cairo, 18, 30, 8, line);
        Sparkle(cairo, 110, 50, 6, line);
    }
}

} // namespace

TSlotSymbolPainter::TSlotSymbolPainter(std::string folder) : m_folder(std::move(folder))
{}

int TSlotSymbolPainter::FrameCount(int symbol)
{
    // The symbol must lie in 0 to kSymbolCount - 1, here and in PaintSymbol.
    return kFrameCounts[symbol];
}

void TSlotSymbolPainter::PaintSymbol(cairo_t* cairo, int symbol, int frame, double line)
{
    using TPaint = void (*)(cairo_t*, int, double);
    // The position in this list is the symbol's number, as used by kFrameCounts and kLegendRows
    // and, plus one, in the sheets' file names. Moving an entry means changing all of them.
    static const TPaint kPainters[kSymbolCount]
        = {PaintCatFace, PaintYarn, PaintFish, PaintBow, PaintToyMouse, PaintBell};
    // The save keeps one painter's line and colour settings from reaching the next drawing. The
    // caller places and scales the symbol beforehand, and line is in the units that apply after
    // that scaling.
    cairo_save(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    kPainters[symbol](cairo, frame, line);
    cairo_restore(cairo);
}

int TSlotSymbolPainter::PaintAll()
{
    int failed = 0;
    for (int symbol = 0; symbol < kSymbolCount; ++symbol)
        failed += PaintSheet(symbol) ? 0 : 1;
    failed += PaintLegend() ? 0 : 1;
    return failed;
}

bool TSlotSymbolPainter::PaintSheet(int symbol)
{
    const TAnimationSheet sheet{kFrameSize, kFrameSize, FrameCount(symbol), FrameCount(symbol), 140};
    cairo_t* cairo = NewCanvas(sheet.SheetWidth(), sheet.SheetHeight());
    for (int frame = 0; frame < sheet.frames; ++frame) {
        // Saving around each frame keeps the shifts from adding up. Nothing clips a frame, so what
        // a painter draws beyond its square would land in its neighbour.
        cairo_save(cairo);
        cairo_translate(cairo, sheet.FrameLeft(frame), sheet.FrameTop(frame));
        PaintSymbol(cairo, symbol, frame, kOutlineWidth);
        cairo_restore(cairo);
    }
    // File names count from 1, so symbol 0 becomes item_1.
    const std::string base = m_folder + "/minigames/cat_slots/item_" + std::to_string(symbol + 1);
    // The description is written only once the picture has succeeded, so a failed picture gets no
    // new description; either failure makes the sheet count as one in PaintAll.
    return WriteCanvasPng(cairo, base + ".png") && WriteAnimationDescription(base + ".xml", base + ".png", sheet);
}

// A cream card with a row per payout, each row three small copies of its symbol about the
// picture's middle and room on the right for the payout written beside them.
bool TSlotSymbolPainter::PaintLegend()
{
    cairo_t* cairo = NewCanvas(kLegendWidth, kLegendHeight);
    const double cardRight = kLegendWidth - 2;
    RoundedRectangle(cairo, kLegendCardLeft, 2, cardRight - kLegendCardLeft, kLegendHeight - 4, 12);
    SetColour(cairo, kCream, 0.92);
    cairo_fill_preserve(cairo);
    StrokeIn(cairo, kOutline, kThinOutline);
    const double scale = kLegendIcon / kFrameSize;
    for (int row = 0; row < kSymbolCount; ++row) {
        const double middle = kLegendFirstRow + row * kLegendRowPitch;
        // The dividing line lies half a row above this row's middle, so the first row has none.
        if (row > 0) {
            cairo_move_to(cairo, kLegendCardLeft + 8, middle - kLegendRowPitch / 2.0);
            cairo_line_to(cairo, cardRight - 8, middle - kLegendRowPitch / 2.0);
            StrokeIn(cairo, Shade(kLavender, -0.1), 1, 0.6);
        }
        for (int copy = 0; copy < 3; ++copy) {
            cairo_save(cairo);
            // The copies are centred 24 pixels before, on and 24 after the picture's middle, and
            // half an icon is taken off to reach the left edge. Relative to the middle they cover
            // -35 to -13, -11 to 11 and 13 to 35.
            cairo_translate(
                cairo, kLegendWidth / 2.0 + (copy - 1) * kLegendIconPitch - kLegendIcon / 2, middle - kLegendIcon / 2);
            cairo_scale(cairo, scale, scale);
            // The transform shrinks the line along with the drawing, so the width is divided by
            // the scale first and comes out at kLegendLine pixels. With a frame 128 wide the scale
            // is about 0.17, and 1.4 becomes roughly 8.1 units.
            PaintSymbol(cairo, kLegendRows[row], 0, kLegendLine / scale);
            cairo_restore(cairo);
        }
    }
    return WriteCanvasPng(cairo, m_folder + "/minigames/cat_slots/catslots legend.png");
}

} // namespace VgArt
