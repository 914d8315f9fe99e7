#include "tools/widgets/TShopCardPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <utility>

namespace VgArt {

namespace {

// The card's outline and, inside it, where the shop puts things, in the card's pixels (its
// centre is (180, 115)).
constexpr double kCardLeft = 6, kCardTop = 4, kCardRight = 354, kCardBottom = 222, kCardRadius = 22;
constexpr double kBandBottom = 64;
constexpr double kFrameLeft = 225, kFrameTop = 38, kFrameRight = 305, kFrameBottom = 171;
// The foot holds the widest status, "Not available" in the headline face at size 40 (about
// 220 pixels), with room to spare at both ends.
constexpr double kFootLeft = 58, kFootTop = 173, kFootRight = 302, kFootBottom = 217;

void CardPath(cairo_t* cairo)
{
    RoundedRectangle(cairo, kCardLeft, kCardTop, kCardRight - kCardLeft, kCardBottom - kCardTop, kCardRadius);
}

// The header band across the card's top, clipped to its rounded corners, with a pale seam
// below it.
void PaintBand(cairo_t* cairo, const TShopCardPainter::TCardLook& look)
{
    cairo_save(cairo);
    CardPath(cairo);
    cairo_clip(cairo);
    cairo_rectangle(cairo, 0, 0, TShopCardPainter::kCardWidth, kBandBottom);
    VerticalWash(cairo, kCardTop, kBandBottom, Shade(look.band, 0.18), look.band);
    cairo_new_path(cairo);
    cairo_move_to(cairo, kCardLeft, kBandBottom + 1);
    cairo_line_to(cairo, kCardRight, kBandBottom + 1);
    SetColour(cairo, kWhite, 0.55);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // A soft gleam along the top edge.
    cairo_rectangle(cairo, 0, kCardTop, TShopCardPainter::kCardWidth, 10);
    SetColour(cairo, kWhite, 0.18);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// The inset frame round the upgrade's picture: a lighter well shaded along its top.
void PaintPictureFrame(cairo_t* cairo, const TShopCardPainter::TCardLook& look)
{
    RoundedRectangle(cairo, kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop, 14);
    VerticalWash(cairo, kFrameTop, kFrameBottom, Shade(look.bodyTop, 0.55), Shade(look.bodyBottom, 0.4));
    SetColour(cairo, look.border, 0.55);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    cairo_save(cairo);
    RoundedRectangle(cairo, kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop, 14);
    cairo_clip(cairo);
    RoundedRectangle(cairo, kFrameLeft - 2, kFrameTop - 6, kFrameRight - kFrameLeft + 4, 12, 6);
    SetColour(cairo, kOutline, 0.12);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// The calm foot under the buy button or the status text.
void PaintFoot(cairo_t* cairo, const TShopCardPainter::TCardLook& look)
{
    const double height = kFootBottom - kFootTop;
    RoundedRectangle(cairo, kFootLeft, kFootTop, kFootRight - kFootLeft, height, height / 2);
    SetColour(cairo, Shade(look.bodyBottom, 0.3), 0.6);
    cairo_fill_preserve(cairo);
    SetColour(cairo, look.border, 0.25);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

// The question mark as a stroked hook and a dot, centred on x, from top to bottom.
void QuestionMarkPath(cairo_t* cairo, double x, double top, double bottom)
{
    const double height = bottom - top;
    const double radius = height * 0.26;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, top + radius, radius, kPi * 1.05, kPi * 2.35);
    cairo_curve_to(cairo, x + radius * 0.2, top + radius * 2.3, x, top + radius * 2.3, x, top + height * 0.72);
}

// A faint paw print, the shop's mark, in the card's free lower right corner.
void PaintPawMark(cairo_t* cairo)
{
    const double x = 328, y = 200;
    Ellipse(cairo, x, y, 9, 7.5);
    for (const auto& toe : {std::make_pair(-10.0, -10.0), std::make_pair(-3.5, -15.0), std::make_pair(3.5, -15.0),
             std::make_pair(10.0, -10.0)})
        Ellipse(cairo, x + toe.first, y + toe.second, 3.6, 4.4);
    SetColour(cairo, kWhite, 0.35);
    cairo_fill(cairo);
}

} // namespace

TShopCardPainter::TShopCardPainter(std::string folder) : m_folder(std::move(folder))
{}

int TShopCardPainter::PaintAll()
{
    const TRgb blue = Mix(kSky, kCornflower, 0.55);
    const TRgb green = Mix(kMint, TRgb{0.33, 0.70, 0.16}, 0.25);
    const TRgb grey{0.86, 0.86, 0.88};
    // Buyable: white description text on a blue body; bought: dark green text on pale green;
    // unavailable: dark grey text on pale grey. Each band carries the pale name text.
    const TCardLook buy{Shade(blue, 0.1), Shade(blue, -0.08), Shade(kCornflower, -0.2), Shade(kCornflower, -0.5)};
    const TCardLook purchased{Shade(green, 0.55), Shade(green, 0.3), Shade(green, -0.15), Shade(green, -0.5)};
    const TCardLook unavailable{Shade(grey, 0.4), grey, Shade(grey, -0.25), Shade(grey, -0.5)};
    int failed = 0;
    failed += PaintCard("shopping/shopping_buy.png", buy) ? 0 : 1;
    failed += PaintCard("shopping/shopping_purchased.png", purchased) ? 0 : 1;
    failed += PaintCard("shopping/shopping_unavailable.png", unavailable) ? 0 : 1;
    failed += PaintTitle("shopping/shopping_title.png") ? 0 : 1;
    failed += PaintScroll("shopping/shopping_scroll.png") ? 0 : 1;
    failed += PaintQuestion("shopping/question.png") ? 0 : 1;
    return failed;
}

bool TShopCardPainter::PaintCard(const char* name, const TCardLook& look)
{
    cairo_t* cairo = NewCanvas(kCardWidth, kCardHeight);
    RoundedRectangle(cairo, kCardLeft + 1, kCardTop + 5, kCardRight - kCardLeft, kCardBottom - kCardTop, kCardRadius);
    SetColour(cairo, kOutline, 0.22);
    cairo_fill(cairo);
    CardPath(cairo);
    VerticalWash(cairo, kCardTop, kCardBottom, look.bodyTop, look.bodyBottom);
    cairo_new_path(cairo);
    PaintBand(cairo, look);
    PaintPictureFrame(cairo, look);
    PaintFoot(cairo, look);
    PaintPawMark(cairo);
    CardPath(cairo);
    SetColour(cairo, look.border);
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    // A thin light rim inside the border, so the card looks soft rather than cut out.
    RoundedRectangle(cairo, kCardLeft + 3, kCardTop + 3, kCardRight - kCardLeft - 6, kCardBottom - kCardTop - 6,
        kCardRadius - 3);
    SetColour(cairo, kWhite, 0.35);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TShopCardPainter::PaintTitle(const char* name)
{
    cairo_t* cairo = NewCanvas(kTitleWidth, kTitleHeight);
    const TRgb ribbon = Shade(kCornflower, -0.15);
    const TRgb tail = Shade(kCornflower, -0.4);
    // The ribbon's two swallow-tailed ends, folded behind its middle.
    for (int side = 0; side < 2; ++side) {
        const double outer = side == 0 ? 3 : kTitleWidth - 3;
        const double inner = side == 0 ? 70 : kTitleWidth - 70;
        const double notch = side == 0 ? 22 : kTitleWidth - 22;
        cairo_move_to(cairo, inner, 18);
        cairo_line_to(cairo, outer, 18);
        cairo_line_to(cairo, notch, 41);
        cairo_line_to(cairo, outer, 64);
        cairo_line_to(cairo, inner, 64);
        cairo_close_path(cairo);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        FillAndOutline(cairo, tail, kThinOutline);
    }
    RoundedRectangle(cairo, 40, 8, kTitleWidth - 80, 52, 20);
    SetColour(cairo, kOutline, 0.25);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 40, 4, kTitleWidth - 80, 52, 20);
    VerticalWash(cairo, 4, 56, Shade(ribbon, 0.3), ribbon);
    SetColour(cairo, kOutline);
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // Stitching along the ribbon's edges.
    RoundedRectangle(cairo, 48, 10, kTitleWidth - 96, 40, 14);
    const double dash[] = {6, 5};
    cairo_set_dash(cairo, dash, 2, 0);
    SetColour(cairo, kWhite, 0.5);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_set_dash(cairo, nullptr, 0, 0);
    return Write(cairo, name);
}

bool TShopCardPainter::PaintScroll(const char* name)
{
    // The groove lies on the rail from the screen's y 120 to 560, the picture's centre on 340.
    const double railTop = 120 - (340 - kScrollHeight / 2.0);
    const double railBottom = 560 - (340 - kScrollHeight / 2.0);
    const double middle = kScrollWidth / 2.0;
    cairo_t* cairo = NewCanvas(kScrollWidth, kScrollHeight);
    RoundedRectangle(cairo, 5, 4, kScrollWidth - 8, kScrollHeight - 6, 15);
    SetColour(cairo, kOutline, 0.22);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 3, 2, kScrollWidth - 8, kScrollHeight - 6, 15);
    VerticalWash(cairo, 0, kScrollHeight, Shade(kSky, 0.35), Shade(kSky, 0.05));
    SetColour(cairo, Shade(kCornflower, -0.5));
    cairo_set_line_width(cairo, kThinOutline);
    cairo_stroke(cairo);
    // The groove the knob runs in, with round ends at the rail's ends.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, middle - 1, railTop);
    cairo_line_to(cairo, middle - 1, railBottom);
    SetColour(cairo, Shade(kCornflower, -0.35));
    cairo_set_line_width(cairo, 10);
    cairo_stroke(cairo);
    cairo_move_to(cairo, middle, railTop + 1);
    cairo_line_to(cairo, middle, railBottom + 1);
    SetColour(cairo, Shade(kSky, 0.5), 0.7);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    return Write(cairo, name);
}

bool TShopCardPainter::PaintQuestion(const char* name)
{
    const double middle = kQuestionWidth / 2.0;
    const TRgb tag{0.80, 0.80, 0.83};
    cairo_t* cairo = NewCanvas(kQuestionWidth, kQuestionHeight);
    // The tag's string, then the tag with its punched hole.
    cairo_move_to(cairo, middle, 6);
    cairo_curve_to(cairo, middle - 22, 20, middle + 18, 36, middle, 52);
    SetColour(cairo, Shade(tag, -0.45));
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, 20, 48, kQuestionWidth - 34, 184, 24);
    SetColour(cairo, kOutline, 0.2);
    cairo_fill(cairo);
    RoundedRectangle(cairo, 16, 42, kQuestionWidth - 34, 184, 24);
    VerticalWash(cairo, 42, 226, Shade(tag, 0.3), tag);
    SetColour(cairo, Shade(tag, -0.55));
    cairo_set_line_width(cairo, kOutlineWidth);
    cairo_stroke(cairo);
    cairo_arc(cairo, middle - 1, 60, 7, 0, 2 * kPi);
    FillAndOutline(cairo, kWhite, kThinOutline);
    // The question mark: a thick outline under a white stroke, then its dot.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        QuestionMarkPath(cairo, middle - 1, 88, 204);
        SetColour(cairo, pass == 0 ? Shade(tag, -0.55) : kWhite);
        cairo_set_line_width(cairo, pass == 0 ? 22 : 15);
        cairo_stroke(cairo);
    }
    cairo_arc(cairo, middle - 1, 196, 10, 0, 2 * kPi);
    FillAndOutline(cairo, kWhite, 3.5);
    return Write(cairo, name);
}

bool TShopCardPainter::Write(cairo_t* cairo, const char* name)
{
    return WriteCanvasPng(cairo, m_folder + "/" + name);
}

} // namespace VgArt
