/*
 * Paints a fixed table of customers, each in three views: from behind, walking left and cheering.
 * PaintAll goes through the table, and Paint makes a canvas for each view, moves the origin to the
 * figure's feet and lets a TFigure draw on it. TFigure takes its proportions from BodyOf and
 * builds the view from shared parts, laid from back to front, so the order of the calls decides
 * what hides what. The parts share one Cairo context and with it the current path, line width and
 * cap. A part therefore has to use up its own path and set the widths it relies on.
 */
#include "tools/widgets/TCustomerPainter.h"

#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <utility>

namespace VgArt {

namespace {

using TCustomer = TCustomerPainter::TCustomer;
using THair = TCustomerPainter::THair;
using TBuild = TCustomerPainter::TBuild;
using TView = TCustomerPainter::TView;

// The figures are drawn about the middle of their feet: x to the right, y down, the floor
// at y = 0, on this row of the picture.
constexpr double kFloorRow = TCustomerPainter::kHeight - 4.0;

// Where the parts of a body sit, by build.
struct TBody {
    double headRadius;
    // The centre of the head. Heights above the floor are negative, as y runs down.
    double headY;
    // The line the arms hang from; the trunk begins 3 units above it.
    double shoulderY;
    // The trunk ends 4 units below this line and the legs start 2 units below it, so the trunk
    // covers the tops of the legs.
    double hipY;
    double halfWidth; // of the trunk
    double limb;      // thickness of arms and legs
};

TBody BodyOf(TBuild build)
{
    // The head's height is left out of the table because it follows from the shoulders and the
    // head's radius.
    struct TSizes {
        double headRadius, shoulderY, hipY, halfWidth, limb;
    };
    // These are the adult's sizes, which is why that case below has nothing to set.
    TSizes sizes{12.5, -55, -29, 12.5, 8};
    switch (build) {
    case TBuild::kAdult:
        break;
    case TBuild::kTall:
        sizes = {12.5, -58, -31, 13.5, 8.5};
        break;
    case TBuild::kTeen:
        sizes = {12, -54, -30, 11, 7.5};
        break;
    case TBuild::kElder:
        sizes = {12, -51, -27, 13.5, 8};
        break;
    case TBuild::kChild:
        sizes = {12, -39, -20, 10, 6.5};
        break;
    }
    // The head rests on the shoulders whatever the build. For the adult its centre is at -55 -
    // 12.5 - 1.5 = -69 and its lowest point at -56.5, which is 1.5 units below the trunk's top at
    // -58, so no gap shows at the neck.
    return {sizes.headRadius, sizes.shoulderY - sizes.headRadius - 1.5, sizes.shoulderY, sizes.hipY,
        sizes.halfWidth, sizes.limb};
}

// A thick round stroke along the points with the outline round it.
void OutlinedStroke(
    cairo_t* cairo, std::initializer_list<std::pair<double, double>> points, double width, const TRgb& colour)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    // The whole line is drawn dark and wide first, then again in its colour, so no outline cuts
    // across the joints. The path is built twice because a stroke uses it up. A limb of width 8
    // gets a dark stroke of 11.2, leaving 1.6 on either side.
    for (int pass = 0; pass < 2; ++pass) {
        bool first = true;
        for (const auto& point : points) {
            if (first)
                cairo_move_to(cairo, point.first, point.second);
            else
                cairo_line_to(cairo, point.first, point.second);
            first = false;
        }
        SetColour(cairo, pass == 0 ? kOutline : colour);
        cairo_set_line_width(cairo, pass == 0 ? width + 2 * 1.6 : width);
        cairo_stroke(cairo);
    }
}

void OutlinedDisc(cairo_t* cairo, double x, double y, double radius, const TRgb& colour)
{
    // Without a new sub-path, an arc is joined by a straight line to whatever point the path last
    // reached.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
    FillAndOutline(cairo, colour, 1.6);
}

// Draws one customer in one view, the floor under its feet at the origin.
class TFigure {
public:
    TFigure(cairo_t* cairo, const TCustomer& customer)
        : m_cairo(cairo), m_who(customer), m_body(BodyOf(customer.build))
    {}

    // Call with the origin on the floor between the feet. The faint shadow comes first, so the
    // shoes stand on it.
    void Draw(TView view)
    {
        Ellipse(m_cairo, 0, -1, m_body.halfWidth + 6, 3.5);
        SetColour(m_cairo, kOutline, 0.18);
        cairo_fill(m_cairo);
        switch (view) {
        case TView::kBack:
            DrawBack();
            break;
        case TView::kSide:
            DrawSide();
            break;
        case TView::kHappy:
            DrawHappy();
            break;
        }
    }

private:
    // The head's parts take their middle from here, but the cap and the joy marks are placed about
    // x = 0 directly. A head moved sideways needs those moved too.
    double HeadX() const { return 0; }

    TRgb Far(const TRgb& colour) const { return Shade(colour, -0.18); }

    // ---- from behind ----

    void DrawBack()
    {
        // From behind, long hair falls over the back, so it follows the trunk. The scarf goes over
        // the hair and the head over both.
        const TBody& b = m_body;
        LegsFacing(false);
        if (m_who.dogCatcher)
            NetOverShoulder();
        // The arms go under the trunk, which hides their upper ends. An adult's arm on the right
        // runs from (10.5, -51) by (14, -40) to (14.5, -28).
        for (int side : {-1, 1}) {
            const double x = side * (b.halfWidth - 2);
            OutlinedStroke(m_cairo,
                {{x, b.shoulderY + 4}, {x + side * 3.5, (b.shoulderY + b.hipY) / 2 + 2},
                    {x + side * 4, b.hipY + 1}},
                b.limb, m_who.top);
        }
        Trunk(false);
        const double r = b.headRadius;
        HangingHair(-r - 1.5, 2 * r + 3, b.headY - r * 0.2, 12);
        if (m_who.scarf) {
            ScarfBand(-b.halfWidth + 2, 2 * b.halfWidth - 4, b.shoulderY - 4);
            ScarfEnd(2, b.shoulderY, 16);
        }
        HeadFromBehind();
        for (int side : {-1, 1})
            OutlinedDisc(m_cairo, side * (b.halfWidth + 2), b.hipY + 2, b.limb * 0.5, m_who.skin);
        if (m_who.handbag)
            Handbag(b.halfWidth + 4, b.hipY + 2);
        // The hoop is drawn last though its pole was drawn before the arms and trunk, so the pole
        // passes behind the body and the hoop stays in full view.
        if (m_who.dogCatcher)
            NetHead(b.halfWidth + 8, b.headY - 14, 9);
    }

    void HeadFromBehind()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double x = HeadX(), y = b.headY;
        // What sticks out beyond the head and the ears come first, then the skin disc covers their
        // inner parts, and the hair is laid on the disc.
        HairBehindHead(TView::kBack);
        EarsAtSides(r * 0.1, r * 0.22, r * 0.3);
        HeadDisc();
        // The cases only add a path; PaintOnHead clips it to the head and fills it. That is why
        // the shapes may run past the head's edge.
        PaintOnHead(m_who.hair, [&] {
            switch (m_who.hairStyle) {
            case THair::kBald:
                // A ring of hair round the back, from ear to ear, its top edge curving up.
                cairo_move_to(m_cairo, x - r - 2, y - r * 0.2);
                cairo_curve_to(
                    m_cairo, x - r * 0.5, y + r * 0.25, x + r * 0.5, y + r * 0.25, x + r + 2, y - r * 0.2);
                cairo_line_to(m_cairo, x + r + 2, y + r * 0.7);
                cairo_line_to(m_cairo, x - r - 2, y + r * 0.7);
                cairo_close_path(m_cairo);
                break;
            case THair::kCap:
                cairo_rectangle(m_cairo, x - r - 2, y - r - 2, 2 * r + 4, r * 1.6);
                break;
            case THair::kLong:
            case THair::kBob:
                // The box is larger than the head, so after clipping hair covers the whole of it
                // and no neck shows.
                cairo_rectangle(m_cairo, x - r - 2, y - r - 2, 2 * r + 4, 2 * r + 4);
                break;
            // The box ends 0.55 of a radius below the head's centre, 6.9 units for the adult, and
            // leaves a strip of skin at the nape.
            default:
                cairo_rectangle(m_cairo, x - r - 2, y - r - 2, 2 * r + 4, r * 1.55 + 2);
                break;
            }
        });
        // The cap comes after the clipped hair and the rim because it is wider than the head.
        if (m_who.hairStyle == THair::kCap)
            CapFromBehind();
        else if (m_who.hairStyle == THair::kBald)
            ScalpShine(x + r * 0.3, y - r * 0.5);
        else
            HairStrands(x, y - r * 0.2, r);
    }

    // A few lines of the comb on hair seen from behind.
    void HairStrands(double x, double y, double r)
    {
        SetColour(m_cairo, Shade(m_who.hair, -0.25));
        cairo_set_line_width(m_cairo, 1.1);
        // The strands spread as they go down, from 0.3 to 0.5 of a radius off the middle. The
        // caller passes a y 0.2 of a radius above the head's centre, so they end at 0.35 below it,
        // inside even the shortest of the hair shapes that get them.
        for (int strand = -1; strand <= 1; ++strand) {
            cairo_move_to(m_cairo, x + strand * r * 0.3, y - r * 0.55);
            cairo_curve_to(m_cairo, x + strand * r * 0.45, y - r * 0.1, x + strand * r * 0.4, y + r * 0.3,
                x + strand * r * 0.5, y + r * 0.55);
        }
        cairo_stroke(m_cairo);
    }

    void CapFromBehind()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double y = b.headY;
        // The band drawn next lies across the flat lower edge of the crown and hides it.
        CapCrown(0, 0.1, 1.5);
        RoundedRectangle(m_cairo, -r - 2, y - r * 0.25, 2 * r + 4, 5, 2);
        FillAndOutline(m_cairo, Shade(m_who.top, -0.45), 1.4);
    }

    // ---- walking to the left ----

    void DrawSide()
    {
        // The figure faces left, so smaller x is ahead. The far limbs come first, then the near
        // leg, clothes and head, and the near arm last, so that it swings across the body.
        const TBody& b = m_body;
        // Half the distance between the feet: 4.8 units for the adult's limbs of 8.
        const double stride = m_body.limb * 0.6;
        // The far arm and leg first, a shade darker.
        OutlinedStroke(m_cairo, {{2, b.shoulderY + 4}, {5, (b.shoulderY + b.hipY) / 2 + 2}, {8, b.hipY + 1}},
            b.limb, Far(m_who.top));
        OutlinedDisc(m_cairo, 8.5, b.hipY + 2, b.limb * 0.5, Far(m_who.skin));
        // Under a skirt the legs are bare, so they take the colour of the skin and the skirt takes
        // that of the bottoms.
        SideLeg(1, stride, Far(m_who.skirt ? m_who.skin : m_who.bottom), Far(m_who.shoes));
        SideLeg(-1, stride, m_who.skirt ? m_who.skin : m_who.bottom, m_who.shoes);
        if (m_who.skirt) {
            cairo_move_to(m_cairo, -b.halfWidth * 0.7, b.hipY - 3);
            cairo_line_to(m_cairo, b.halfWidth * 0.7, b.hipY - 3);
            // Multiplying a negative height by a fraction brings it nearer the floor: with the
            // hips at -29 the hem is at about -13.
            cairo_line_to(m_cairo, b.halfWidth * 1.1, b.hipY * 0.45);
            cairo_line_to(m_cairo, -b.halfWidth * 1.25, b.hipY * 0.45);
            cairo_close_path(m_cairo);
            FillAndOutline(m_cairo, m_who.bottom, 1.6);
        }
        // Seen from the side the trunk is narrower: 9 units to each side instead of the adult's
        // 12.5.
        const double half = b.halfWidth * 0.72;
        RoundedRectangle(
            m_cairo, -half, b.shoulderY - 3, 2 * half, b.hipY + 4 - (b.shoulderY - 3), half * 0.8);
        FillAndOutline(m_cairo, m_who.top, 2.2);
        if (m_who.dogCatcher)
            Belt(-half, 2 * half);
        if (m_who.scarf) {
            ScarfBand(-half + 1, 2 * half - 2, b.shoulderY - 4);
            // The loose end of the scarf starts behind the neck and streams to the right, away
            // from the direction of walking.
            cairo_move_to(m_cairo, half - 2, b.shoulderY - 1);
            cairo_curve_to(
                m_cairo, half + 6, b.shoulderY + 1, half + 8, b.shoulderY + 6, half + 10, b.shoulderY + 4);
            cairo_line_to(m_cairo, half + 9, b.shoulderY + 10);
            cairo_curve_to(
                m_cairo, half + 5, b.shoulderY + 10, half + 2, b.shoulderY + 6, half - 3, b.shoulderY + 5);
            cairo_close_path(m_cairo);
            FillAndOutline(m_cairo, m_who.accent, 1.4);
        }
        // The hanging hair starts just ahead of the middle of the head and reaches past its back.
        // It must come before the head, which covers its upper part.
        HangingHair(-b.headRadius * 0.1, b.headRadius * 1.25, b.headY - b.headRadius * 0.3, 10);
        HeadInProfile();
        // The near arm swings forward.
        const double handX = -9, handY = b.hipY - 2;
        // The net goes under the arm and hand, so the hand closes over the pole.
        if (m_who.dogCatcher)
            NetAhead(handX, handY);
        OutlinedStroke(m_cairo, {{0, b.shoulderY + 4}, {-4, (b.shoulderY + b.hipY) / 2 + 1}, {handX, handY}},
            b.limb, m_who.top);
        // The bag comes between the arm and the hand, so the hand lies over its handle.
        if (m_who.handbag)
            Handbag(handX, handY + 1);
        OutlinedDisc(m_cairo, handX, handY, b.limb * 0.5, m_who.skin);
    }

    // Here forward is -1 for the foot ahead, on the left, and 1 for the one trailing behind.
    void SideLeg(int forward, double stride, const TRgb& colour, const TRgb& shoe)
    {
        const TBody& b = m_body;
        const double footX = forward * stride;
        // For the adult's leading leg the points are about (-1, -27), (-3.4, -14.5) and (-4.8,
        // -5), a slight bend instead of a stiff line.
        OutlinedStroke(
            m_cairo, {{footX * 0.2, b.hipY + 2}, {footX * 0.7, b.hipY * 0.5}, {footX, -5}}, b.limb, colour);
        // The shoe is moved to the left of either foot, so both toes point the way the figure
        // walks.
        Ellipse(m_cairo, footX - 2.5, -3, 6.5, 3.5);
        FillAndOutline(m_cairo, shoe, 1.6);
    }

    // Layers the head from the back: outlying hair, nose, skin, hair on the skin, then the
    // features. The cap comes last, as it covers both hair and rim.
    void HeadInProfile()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double x = HeadX(), y = b.headY;
        HairBehindHead(TView::kSide);
        // The nose, then the head over its root.
        Ellipse(m_cairo, x - r + 0.3, y + r * 0.18, r * 0.2, r * 0.17);
        FillAndOutline(m_cairo, m_who.skin, 1.4);
        HeadDisc();
        // The face is the left part of the disc, so the hair shapes lie mostly to the right of the
        // centre. What runs beyond the head is clipped away.
        PaintOnHead(m_who.hair, [&] {
            switch (m_who.hairStyle) {
            case THair::kBald:
                // Hair above the ear and round the back only.
                cairo_rectangle(m_cairo, x + r * 0.05, y - r * 0.05, 2 * r, r * 0.55);
                break;
            case THair::kCap:
                // The hair shows only behind the face and below the cap, whose crown covers its
                // upper part later on.
                cairo_rectangle(m_cairo, x + r * 0.1, y - r, 2 * r, r * 1.5);
                break;
            default: {
                // Everything behind the hairline: from the brow over the temple, in front of the
                // ear and down to the nape.
                const double fringe
                    = m_who.hairStyle == THair::kBob || m_who.hairStyle == THair::kLong ? 0.35 : 0.55;
                // A smaller fringe value brings the hairline further down the forehead: for the
                // adult it starts 4.4 units above the head's centre with long hair or a bob, and
                // 6.9 with the other styles.
                cairo_move_to(m_cairo, x - r * 1.2, y - r * fringe);
                cairo_curve_to(m_cairo, x - r * 0.6, y - r * (fringe - 0.05), x - r * 0.3, y - r * 0.4,
                    x - r * 0.1, y - r * 0.05);
                cairo_curve_to(
                    m_cairo, x - r * 0.05, y + r * 0.3, x + r * 0.3, y + r * 0.6, x + r * 0.5, y + r * 1.2);
                // The path closes far outside the head, which leaves the clip to shape the back
                // and top of the hair.
                cairo_line_to(m_cairo, x + r * 2, y + r * 1.2);
                cairo_line_to(m_cairo, x + r * 2, y - r * 2);
                cairo_line_to(m_cairo, x - r * 1.2, y - r * 2);
                cairo_close_path(m_cairo);
                break;
            }
            }
        });
        // The ear (under long hair, none), the eye looking ahead, the brow and a small smile.
        if (m_who.hairStyle != THair::kLong && m_who.hairStyle != THair::kBob) {
            Ellipse(m_cairo, x + r * 0.22, y + r * 0.15, r * 0.15, r * 0.22);
            FillAndOutline(m_cairo, Shade(m_who.skin, -0.08), 1.3);
            // The left half of a small circle, from its lowest point to its highest, marks the
            // fold of the ear.
            cairo_arc(m_cairo, x + r * 0.24, y + r * 0.15, r * 0.07, 0.5 * kPi, 1.5 * kPi);
            SetColour(m_cairo, Shade(m_who.skin, -0.4));
            cairo_set_line_width(m_cairo, 1.0);
            cairo_stroke(m_cairo);
        }
        const double eyeX = x - r * 0.5, eyeY = y + r * 0.02;
        Ellipse(m_cairo, eyeX, eyeY, r * 0.13, r * 0.2);
        SetColour(m_cairo, kOutline);
        cairo_fill(m_cairo);
        // A small white glint on the side of the eye that looks ahead.
        cairo_arc(m_cairo, eyeX - r * 0.03, eyeY - r * 0.08, r * 0.06, 0, 2 * kPi);
        SetColour(m_cairo, kWhite);
        cairo_fill(m_cairo);
        SetColour(m_cairo, Shade(m_who.hair, -0.3));
        cairo_set_line_width(m_cairo, 1.4);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
        // The dog catcher gets a straight brow and, below, a straight mouth, where the others get
        // an arched brow and a smile.
        if (m_who.dogCatcher) {
            cairo_move_to(m_cairo, eyeX - r * 0.3, eyeY - r * 0.38);
            cairo_line_to(m_cairo, eyeX + r * 0.25, eyeY - r * 0.27);
        } else {
            cairo_move_to(m_cairo, eyeX - r * 0.28, eyeY - r * 0.3);
            cairo_curve_to(m_cairo, eyeX - r * 0.1, eyeY - r * 0.45, eyeX + r * 0.15, eyeY - r * 0.42,
                eyeX + r * 0.25, eyeY - r * 0.32);
        }
        cairo_stroke(m_cairo);
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 1.3);
        if (m_who.dogCatcher) {
            cairo_move_to(m_cairo, x - r * 0.8, y + r * 0.55);
            cairo_line_to(m_cairo, x - r * 0.45, y + r * 0.55);
        } else {
            // Going backwards from 0.9 pi to 0.25 pi passes through the lowest point of the
            // circle, so the mouth curves up at its ends.
            cairo_arc_negative(m_cairo, x - r * 0.62, y + r * 0.38, r * 0.22, 0.9 * kPi, 0.25 * kPi);
        }
        cairo_stroke(m_cairo);
        Ellipse(m_cairo, x - r * 0.35, y + r * 0.42, r * 0.2, r * 0.12);
        SetColour(m_cairo, kRose, 0.4);
        cairo_fill(m_cairo);
        if (m_who.glasses) {
            SetColour(m_cairo, kOutline);
            cairo_set_line_width(m_cairo, 1.3);
            cairo_new_sub_path(m_cairo);
            cairo_arc(m_cairo, eyeX - r * 0.05, eyeY, r * 0.33, 0, 2 * kPi);
            // One lens is enough in profile. The side piece runs from its back edge to just in
            // front of the ear.
            cairo_move_to(m_cairo, eyeX + r * 0.28, eyeY - r * 0.05);
            cairo_line_to(m_cairo, x + r * 0.05, y);
            cairo_stroke(m_cairo);
        }
        if (m_who.moustache) {
            Ellipse(m_cairo, x - r * 0.72, y + r * 0.36, r * 0.26, r * 0.12);
            FillAndOutline(m_cairo, m_who.hair, 1.0);
        }
        if (m_who.beard) {
            // The clip trims the beard to the round of the jaw, and PaintOnHead draws the rim
            // again over its edge.
            PaintOnHead(m_who.hair, [&] {
                cairo_move_to(m_cairo, x + r * 0.3, y + r * 0.1);
                cairo_curve_to(
                    m_cairo, x + r * 0.1, y + r * 0.6, x - r * 0.3, y + r * 0.6, x - r * 0.9, y + r * 0.55);
                cairo_line_to(m_cairo, x - r * 1.2, y + r * 1.3);
                cairo_line_to(m_cairo, x + r * 0.6, y + r * 1.3);
                cairo_close_path(m_cairo);
            });
        }
        if (m_who.hairStyle == THair::kCap)
            CapInProfile();
    }

    void CapInProfile()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double y = b.headY;
        CapCrown(r * 0.05, 0.15, 1.2);
        // The peak points ahead.
        Ellipse(m_cairo, -r * 1.05, y - r * 0.22, r * 0.6, r * 0.16);
        FillAndOutline(m_cairo, Shade(m_who.top, -0.45), 1.4);
        // The band is drawn after the peak and covers its root, so the peak seems to come out from
        // under it.
        RoundedRectangle(m_cairo, -r - 0.5, y - r * 0.42, 2 * r + 2, 4.5, 2);
        FillAndOutline(m_cairo, Shade(m_who.top, -0.45), 1.3);
        StarPath(m_cairo, -r * 0.45, y - r * 0.72, 3.2, 1.4, 0);
        FillAndOutline(m_cairo, kMarigold, 0.9);
    }

    // ---- delighted, facing the viewer ----

    void DrawHappy()
    {
        // From the front, long hair hangs behind the body, so it is drawn before the legs and
        // trunk; the view from behind does the reverse.
        const TBody& b = m_body;
        HairBehindHead(TView::kHappy);
        HangingHair(-b.headRadius - 2.5, 2 * b.headRadius + 5, b.headY - b.headRadius * 0.3, 14);
        LegsFacing(true);
        // Both arms thrown up for joy.
        const double reach = b.halfWidth + 11;
        // For the adult this puts the hands at -72, beside a head centred at -69.
        const double handY = b.shoulderY - 17;
        if (m_who.dogCatcher)
            NetRaised(-reach, handY);
        // Each arm bends outwards at shoulder height and then rises. The trunk drawn next hides
        // its root. On the adult's right it goes from (10.5, -51) by (20.5, -58) to (23.5, -72).
        for (int side : {-1, 1}) {
            const double x = side * (b.halfWidth - 2);
            OutlinedStroke(m_cairo,
                {{x, b.shoulderY + 4}, {side * (b.halfWidth + 8), b.shoulderY - 3}, {side * reach, handY}},
                b.limb, m_who.top);
        }
        Trunk(true);
        HeadFacing();
        for (int side : {-1, 1})
            OutlinedDisc(m_cairo, side * reach, handY, b.limb * 0.55, m_who.skin);
        // The raised hand is too high for the bag, so it hangs below the bend of the arm.
        if (m_who.handbag)
            Handbag(b.halfWidth + 9, b.shoulderY + 4);
        Joy();
    }

    void HeadFacing()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double x = HeadX(), y = b.headY;
        EarsAtSides(r * 0.12, r * 0.2, r * 0.28);
        HeadDisc();
        // The bald and the capped add no path here, so nothing is filled. The call still matters
        // for them, as it draws the rim that HeadDisc leaves out.
        PaintOnHead(m_who.hair, [&] { Fringe(x, y, r); });
        if (m_who.hairStyle == THair::kBald) {
            // These tufts are painted after the rim and without the clip, so they may stand out
            // past the sides of the head.
            for (int side : {-1, 1}) {
                Ellipse(m_cairo, x + side * r * 0.86, y - r * 0.1, r * 0.22, r * 0.36);
                FillAndOutline(m_cairo, m_who.hair, 1.2);
            }
            ScalpShine(x - r * 0.3, y - r * 0.6);
        }
        HappyFace(x, y, r);
        if (m_who.hairStyle == THair::kCap)
            CapFacing();
    }

    // The path of the hair on the forehead (none for the bald and the capped).
    void Fringe(double x, double y, double r)
    {
        // Each case draws the lower edge of the hair from left to right, and the shared lines
        // after the switch close the shape above the head. A new style needs an edge of its own
        // here, or an early return.
        switch (m_who.hairStyle) {
        case THair::kBald:
        case THair::kCap:
            return;
        case THair::kLong:
        case THair::kPigtails:
            // Parted in the middle and swept to both sides.
            cairo_move_to(m_cairo, x - r * 1.1, y + r * 0.3);
            cairo_curve_to(m_cairo, x - r * 0.9, y - r * 0.3, x - r * 0.4, y - r * 0.45, x, y - r * 0.62);
            cairo_curve_to(
                m_cairo, x + r * 0.4, y - r * 0.45, x + r * 0.9, y - r * 0.3, x + r * 1.1, y + r * 0.3);
            break;
        case THair::kBob:
            // A blunt fringe and straight sides.
            cairo_move_to(m_cairo, x - r * 1.1, y + r * 0.6);
            cairo_line_to(m_cairo, x - r * 0.72, y + r * 0.6);
            cairo_line_to(m_cairo, x - r * 0.72, y - r * 0.28);
            cairo_line_to(m_cairo, x + r * 0.72, y - r * 0.28);
            cairo_line_to(m_cairo, x + r * 0.72, y + r * 0.6);
            cairo_line_to(m_cairo, x + r * 1.1, y + r * 0.6);
            break;
        case THair::kSpiky:
            cairo_move_to(m_cairo, x - r * 1.1, y - r * 0.1);
            // Seven points, 0.3 of a radius apart, alternate between 0.35 and 0.6 of a radius
            // above the centre. The low ones are the tips of the hair and the high ones the gaps
            // between them.
            for (int point = 0; point <= 6; ++point)
                cairo_line_to(m_cairo, x - r * 0.9 + point * r * 0.3, y - r * (point % 2 == 0 ? 0.35 : 0.6));
            cairo_line_to(m_cairo, x + r * 1.1, y - r * 0.1);
            break;
        case THair::kSidePart:
            cairo_move_to(m_cairo, x - r * 1.1, y - r * 0.05);
            cairo_curve_to(
                m_cairo, x - r * 0.6, y - r * 0.6, x + r * 0.2, y - r * 0.35, x + r * 1.1, y - r * 0.15);
            break;
        case THair::kAfroPuff:
        case THair::kBun:
        case THair::kShort:
            cairo_move_to(m_cairo, x - r * 1.1, y - r * 0.05);
            cairo_curve_to(
                m_cairo, x - r * 0.7, y - r * 0.55, x + r * 0.7, y - r * 0.55, x + r * 1.1, y - r * 0.05);
            break;
        }
        // The closing corners lie outside the head, where the clip cuts them off.
        cairo_line_to(m_cairo, x + r * 1.2, y - r * 1.3);
        cairo_line_to(m_cairo, x - r * 1.2, y - r * 1.3);
        cairo_close_path(m_cairo);
    }

    // Expects the skin and the hair to be painted already. The features then go on one over
    // another, with glasses, moustache and beard on top of the bare face.
    void HappyFace(double x, double y, double r)
    {
        // Eyes squeezed into happy arcs under raised brows.
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 1.7);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
        // Each arc gets its own sub-path, or a line would join one eye to the other. Angles
        // between pi and 2 pi lie above the centre, so the eyes arch upwards.
        for (int side : {-1, 1}) {
            cairo_new_sub_path(m_cairo);
            cairo_arc(m_cairo, x + side * r * 0.38, y + r * 0.12, r * 0.18, kPi * 1.1, kPi * 1.9);
        }
        cairo_stroke(m_cairo);
        SetColour(m_cairo, Shade(m_who.hair, -0.3));
        cairo_set_line_width(m_cairo, 1.3);
        for (int side : {-1, 1}) {
            cairo_new_sub_path(m_cairo);
            cairo_arc(m_cairo, x + side * r * 0.4, y - r * 0.08, r * 0.22, kPi * 1.2, kPi * 1.8);
        }
        cairo_stroke(m_cairo);
        // A wide open smile.
        const double mouthY = y + r * 0.4;
        // The upper lip is flat and the lower one sags. The curve reaches three quarters of the
        // way to its control points, about 0.34 of a radius below the lip line.
        cairo_move_to(m_cairo, x - r * 0.36, mouthY);
        cairo_line_to(m_cairo, x + r * 0.36, mouthY);
        cairo_curve_to(
            m_cairo, x + r * 0.34, mouthY + r * 0.45, x - r * 0.34, mouthY + r * 0.45, x - r * 0.36, mouthY);
        cairo_close_path(m_cairo);
        FillAndOutline(m_cairo, Shade(kRose, -0.35), 1.3);
        // This patch ends 0.33 of a radius below the lip line, so it just fits into the open
        // mouth.
        Ellipse(m_cairo, x, mouthY + r * 0.25, r * 0.16, r * 0.08);
        SetColour(m_cairo, kRose);
        cairo_fill(m_cairo);
        SetColour(m_cairo, kRose, 0.5);
        Ellipse(m_cairo, x - r * 0.68, y + r * 0.38, r * 0.2, r * 0.12);
        Ellipse(m_cairo, x + r * 0.68, y + r * 0.38, r * 0.2, r * 0.12);
        cairo_fill(m_cairo);
        if (m_who.glasses) {
            SetColour(m_cairo, kOutline);
            cairo_set_line_width(m_cairo, 1.3);
            for (int side : {-1, 1}) {
                cairo_new_sub_path(m_cairo);
                cairo_arc(m_cairo, x + side * r * 0.38, y + r * 0.05, r * 0.3, 0, 2 * kPi);
            }
            // The lenses are centred 0.38 of a radius off the middle and 0.3 in radius, so their
            // inner edges are at 0.08, where the bridge begins and ends.
            cairo_move_to(m_cairo, x - r * 0.08, y);
            cairo_line_to(m_cairo, x + r * 0.08, y);
            cairo_stroke(m_cairo);
        }
        if (m_who.moustache) {
            for (int side : {-1, 1}) {
                // The halves overlap slightly in the middle, 0.24 wide against an offset of 0.2,
                // so no skin shows between them.
                Ellipse(m_cairo, x + side * r * 0.2, mouthY - r * 0.12, r * 0.24, r * 0.12);
                FillAndOutline(m_cairo, m_who.hair, 1.0);
            }
        }
        if (m_who.beard) {
            PaintOnHead(m_who.hair, [&] {
                cairo_move_to(m_cairo, x - r * 1.1, y + r * 0.2);
                cairo_curve_to(
                    m_cairo, x - r * 0.7, y + r * 0.5, x - r * 0.5, y + r * 0.3, x - r * 0.45, y + r * 0.35);
                // The inner edge of the beard dips to about 0.84 of a radius below the head's
                // centre, while the mouth ends at about 0.74. This leaves the smile uncovered.
                cairo_curve_to(
                    m_cairo, x - r * 0.4, y + r * 1.0, x + r * 0.4, y + r * 1.0, x + r * 0.45, y + r * 0.35);
                cairo_curve_to(
                    m_cairo, x + r * 0.5, y + r * 0.3, x + r * 0.7, y + r * 0.5, x + r * 1.1, y + r * 0.2);
                cairo_line_to(m_cairo, x + r * 1.2, y + r * 1.3);
                cairo_line_to(m_cairo, x - r * 1.2, y + r * 1.3);
                cairo_close_path(m_cairo);
            });
        }
    }

    void CapFacing()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double y = b.headY;
        // The crown sits higher than in the other two views, to leave room for the face. The peak
        // is centred on its flat lower edge and covers it.
        CapCrown(0, 0.25, 1.2);
        Ellipse(m_cairo, 0, y - r * 0.25, r * 1.15, r * 0.22);
        FillAndOutline(m_cairo, Shade(m_who.top, -0.45), 1.4);
        StarPath(m_cairo, 0, y - r * 0.75, 3.4, 1.5, 0);
        FillAndOutline(m_cairo, kMarigold, 0.9);
    }

    // Little hearts and joy marks about the head; the dog catcher gets stars.
    void Joy()
    {
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double y = b.headY;
        if (m_who.dogCatcher) {
            StarPath(m_cairo, r + 9, y - r - 4, 4.5, 2, 0.2);
            FillAndOutline(m_cairo, kButter, 1.2);
            // The dog catcher gets the one star and none of the hearts or marks below.
            return;
        }
        HeartPath(m_cairo, -r - 7, y - r * 0.6, 8);
        HeartPath(m_cairo, r + 8, y - r - 3, 10);
        FillAndOutline(m_cairo, kRose, 1.4);
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 1.3);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
        for (int mark = -1; mark <= 1; ++mark) {
            // The middle mark points straight up and its neighbours lean 0.45 radians, about 26
            // degrees, to either side. Each runs from 4 to 8 units outside the head.
            const double a = -kPi / 2 + mark * 0.45;
            cairo_move_to(m_cairo, std::cos(a) * (r + 4), y + std::sin(a) * (r + 4));
            cairo_line_to(m_cairo, std::cos(a) * (r + 8), y + std::sin(a) * (r + 8));
        }
        cairo_stroke(m_cairo);
    }

    // ---- shared parts ----

    // Legs and shoes seen from the front or the back, with the skirt over them.
    void LegsFacing(bool front)
    {
        const TBody& b = m_body;
        // The legs stand 0.38 of the trunk's half width from the middle, 4.75 units for the adult.
        // Shoes seen from the front are drawn a little wider than from behind.
        for (int side : {-1, 1}) {
            const double x = side * b.halfWidth * 0.38;
            OutlinedStroke(m_cairo, {{x, b.hipY + 2}, {x + side * 0.5, -5}}, b.limb,
                m_who.skirt ? m_who.skin : m_who.bottom);
            Ellipse(m_cairo, x + side * 1.2, -3, front ? 6 : 5, 3.5);
            FillAndOutline(m_cairo, m_who.shoes, 1.6);
        }
        if (m_who.skirt) {
            cairo_move_to(m_cairo, -b.halfWidth * 0.9, b.hipY - 3);
            cairo_line_to(m_cairo, b.halfWidth * 0.9, b.hipY - 3);
            cairo_curve_to(m_cairo, b.halfWidth * 1.1, b.hipY * 0.7, b.halfWidth * 1.25, b.hipY * 0.5,
                b.halfWidth * 1.3, b.hipY * 0.42);
            // The hem's control points are nearer the floor than its ends, so it sags in the
            // middle and the skirt looks round.
            cairo_curve_to(m_cairo, b.halfWidth * 0.4, b.hipY * 0.38, -b.halfWidth * 0.4, b.hipY * 0.38,
                -b.halfWidth * 1.3, b.hipY * 0.42);
            cairo_curve_to(m_cairo, -b.halfWidth * 1.25, b.hipY * 0.5, -b.halfWidth * 1.1, b.hipY * 0.7,
                -b.halfWidth * 0.9, b.hipY - 3);
            cairo_close_path(m_cairo);
            FillAndOutline(m_cairo, m_who.bottom, 1.6);
        }
    }

    // Draw it after the legs, as it covers their tops and the waist of the skirt. For the adult it
    // reaches from -58 to -25.
    void Trunk(bool front)
    {
        const TBody& b = m_body;
        const double top = b.shoulderY - 3;
        const double height = b.hipY + 4 - top;
        RoundedRectangle(m_cairo, -b.halfWidth, top, 2 * b.halfWidth, height, b.halfWidth * 0.7);
        FillAndOutline(m_cairo, m_who.top, 2.2);
        if (m_who.dogCatcher)
            Belt(-b.halfWidth, 2 * b.halfWidth);
        // From behind there is nothing more to add; the scarf of that view is drawn by DrawBack,
        // because it must lie over the hair.
        if (!front)
            return;
        // A collar, then what the clothes add at the front.
        cairo_move_to(m_cairo, -4.5, top + 0.5);
        cairo_line_to(m_cairo, 0, top + 6);
        cairo_line_to(m_cairo, 4.5, top + 0.5);
        SetColour(m_cairo, Shade(m_who.top, -0.35));
        cairo_set_line_width(m_cairo, 1.3);
        cairo_stroke(m_cairo);
        if (m_who.tie) {
            cairo_move_to(m_cairo, 0, top + 3);
            cairo_line_to(m_cairo, 2.6, top + 7);
            cairo_line_to(m_cairo, 1.8, top + 17);
            cairo_line_to(m_cairo, 0, top + 20);
            cairo_line_to(m_cairo, -1.8, top + 17);
            cairo_line_to(m_cairo, -2.6, top + 7);
            cairo_close_path(m_cairo);
            FillAndOutline(m_cairo, m_who.accent, 1.1);
        }
        if (m_who.scarf) {
            ScarfBand(-b.halfWidth + 2, 2 * b.halfWidth - 4, top - 1);
            ScarfEnd(-b.halfWidth + 4, top + 3, 15);
        }
        if (m_who.dogCatcher) {
            StarPath(m_cairo, -b.halfWidth * 0.5, top + 8, 4, 1.8, 0);
            FillAndOutline(m_cairo, kMarigold, 1.0);
        }
        // Buttons appear only where no tie, scarf or badge takes up the front.
        if (!m_who.tie && !m_who.scarf && !m_who.dogCatcher) {
            // Three buttons down the front.
            for (int button = 0; button < 3; ++button) {
                cairo_arc(m_cairo, 0, top + 10 + button * 6, 1.1, 0, 2 * kPi);
                SetColour(m_cairo, Shade(m_who.top, -0.45));
                cairo_fill(m_cairo);
            }
        }
    }

    void Belt(double left, double width)
    {
        const TBody& b = m_body;
        // One unit is left free on either side, so the belt does not paint over the outline of the
        // trunk.
        cairo_rectangle(m_cairo, left + 1, b.hipY - 2, width - 2, 4);
        SetColour(m_cairo, Shade(m_who.top, -0.55));
        cairo_fill(m_cairo);
    }

    // The scarf round the neck, width wide from left, its top at y.
    void ScarfBand(double left, double width, double y)
    {
        RoundedRectangle(m_cairo, left, y, width, 7, 3.5);
        FillAndOutline(m_cairo, m_who.accent, 1.4);
    }

    // An end of the scarf hanging from (x, y), with a stripe across near its tip.
    void ScarfEnd(double x, double y, double length)
    {
        RoundedRectangle(m_cairo, x, y, 6, length, 3);
        FillAndOutline(m_cairo, m_who.accent, 1.4);
        // The stripe is narrower than the scarf by 0.8 on either side, which keeps the outline
        // visible, and it ends 4 units short of the tip.
        cairo_rectangle(m_cairo, x + 0.8, y + length - 6, 6 - 1.6, 2);
        SetColour(m_cairo, kCream);
        cairo_fill(m_cairo);
    }

    // Long hair or a bob hanging behind the head, width wide from left and from top down: long
    // hair to belowShoulders under the shoulders, a bob to the chin.
    void HangingHair(double left, double width, double top, double belowShoulders)
    {
        // Other styles return here, so callers need not check the style first.
        if (m_who.hairStyle != THair::kLong && m_who.hairStyle != THair::kBob)
            return;
        const TBody& b = m_body;
        // From behind, the adult's long hair ends at -55 + 12 = -43, while a bob ends at about
        // -57.8, just above the lowest point of the head.
        const double bottom
            = m_who.hairStyle == THair::kLong ? b.shoulderY + belowShoulders : b.headY + b.headRadius * 0.9;
        // The corner radius is held to half the width, so the two corners cannot overlap when the
        // hair is narrow, as it is in profile.
        RoundedRectangle(m_cairo, left, top, width, bottom - top, std::min(width / 2, b.headRadius * 0.6));
        FillAndOutline(m_cairo, m_who.hair, 1.6);
    }

    // Both ears at the sides of the head, dy below its centre.
    void EarsAtSides(double dy, double rx, double ry)
    {
        // The ears are centred almost on the rim. Call this before HeadDisc, which covers their
        // inner halves.
        for (int side : {-1, 1}) {
            Ellipse(m_cairo, HeadX() + side * m_body.headRadius * 0.98, m_body.headY + dy, rx, ry);
            FillAndOutline(m_cairo, m_who.skin, 1.4);
        }
    }

    // Fills what the path that addPath makes covers of the head in the colour, then draws the
    // head's rim again over its edge.
    template <typename AddPath>
    void PaintOnHead(const TRgb& colour, AddPath addPath)
    {
        // In Cairo a clip can only be narrowed, so the state is saved here and restored to lift it
        // again. The path has to be added after ClipToHead, which clears the current one.
        // Restoring also undoes the colour.
        cairo_save(m_cairo);
        ClipToHead();
        addPath();
        SetColour(m_cairo, colour);
        cairo_fill(m_cairo);
        cairo_restore(m_cairo);
        HeadRim();
    }

    // The dome of the dog catcher's cap, on a circle lift head radii above the head's centre
    // and grow wider than the head.
    void CapCrown(double x, double lift, double grow)
    {
        const double r = m_body.headRadius;
        cairo_new_sub_path(m_cairo);
        // The upper half of a circle; closing the path gives the flat lower edge. With a lift of
        // 0.25 an adult-sized head would have that edge 3.1 units above its centre.
        cairo_arc(m_cairo, x, m_body.headY - r * lift, r + grow, kPi, 2 * kPi);
        cairo_close_path(m_cairo);
        FillAndOutline(m_cairo, Shade(m_who.top, -0.2), 1.6);
    }

    // What shows outside the round of the head: buns, tails, puffs, spikes.
    void HairBehindHead(TView view)
    {
        // Call this before HeadDisc, which hides the inner parts of these shapes. In profile they
        // move to the right, towards the back of the head.
        const TBody& b = m_body;
        const double r = b.headRadius;
        const double x = HeadX(), y = b.headY;
        switch (m_who.hairStyle) {
        case THair::kBun:
            if (view == TView::kSide)
                OutlinedDisc(m_cairo, x + r * 0.6, y - r * 0.85, r * 0.45, m_who.hair);
            else
                OutlinedDisc(m_cairo, x, y - r * 1.05, r * 0.48, m_who.hair);
            break;
        case THair::kAfroPuff:
            OutlinedDisc(
                m_cairo, x + (view == TView::kSide ? r * 0.35 : 0), y - r * 0.95, r * 0.8, m_who.hair);
            break;
        case THair::kPigtails:
            for (int side : {-1, 1}) {
                // In profile one pigtail hides the other, so a single one is drawn, behind the
                // head.
                if (view == TView::kSide && side < 0)
                    continue;
                const double tx = view == TView::kSide ? x + r * 1.05 : x + side * r * 1.2;
                Ellipse(m_cairo, tx, y + r * 0.45, r * 0.32, r * 0.55);
                FillAndOutline(m_cairo, m_who.hair, 1.4);
                OutlinedDisc(
                    m_cairo, tx - (view == TView::kSide ? 0 : side * r * 0.1), y - r * 0.05, r * 0.17, kRose);
            }
            break;
        case THair::kSpiky:
            cairo_move_to(m_cairo, x - r * 0.9, y - r * 0.4);
            for (int point = 0; point < 5; ++point) {
                // Five spikes fan over the top from 1.15 pi to 1.85 pi. The tips reach 1.35 radii,
                // and the notch 0.17 radians after each tip falls back to 0.9, under the head, so
                // the spikes seem to grow out of it.
                const double a = kPi * (1.15 + 0.175 * point);
                cairo_line_to(m_cairo, x + std::cos(a) * r * 1.35, y + std::sin(a) * r * 1.35);
                cairo_line_to(m_cairo, x + std::cos(a + 0.17) * r * 0.9, y + std::sin(a + 0.17) * r * 0.9);
            }
            cairo_line_to(m_cairo, x + r * 0.9, y - r * 0.4);
            cairo_close_path(m_cairo);
            FillAndOutline(m_cairo, m_who.hair, 1.4);
            break;
        default:
            break;
        }
    }

    // Fills the skin without an outline. Each caller goes on to PaintOnHead, which adds the rim.
    void HeadDisc()
    {
        cairo_new_sub_path(m_cairo);
        cairo_arc(m_cairo, HeadX(), m_body.headY, m_body.headRadius, 0, 2 * kPi);
        SetColour(m_cairo, m_who.skin);
        cairo_fill(m_cairo);
    }

    void ClipToHead()
    {
        // Clears any path left over, which would otherwise become part of the clip.
        cairo_new_path(m_cairo);
        // The extra half unit lets the hair colour run under the rim, which covers one unit to
        // either side of the head's edge, so no skin shows between them.
        cairo_arc(m_cairo, HeadX(), m_body.headY, m_body.headRadius + 0.5, 0, 2 * kPi);
        cairo_clip(m_cairo);
    }

    void HeadRim()
    {
        cairo_new_sub_path(m_cairo);
        cairo_arc(m_cairo, HeadX(), m_body.headY, m_body.headRadius, 0, 2 * kPi);
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 2.0);
        cairo_stroke(m_cairo);
    }

    void ScalpShine(double x, double y)
    {
        Ellipse(m_cairo, x, y, 2.8, 1.6);
        SetColour(m_cairo, kWhite, 0.6);
        cairo_fill(m_cairo);
    }

    // The point (x, y) is the top of the handle, where a hand or arm holds it. The bag itself lies
    // from 4 to 13 units below.
    void Handbag(double x, double y)
    {
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 1.4);
        cairo_new_sub_path(m_cairo);
        cairo_arc(m_cairo, x, y + 4, 4, kPi, 2 * kPi);
        cairo_stroke(m_cairo);
        RoundedRectangle(m_cairo, x - 6, y + 4, 12, 9, 3);
        FillAndOutline(m_cairo, m_who.accent, 1.5);
        cairo_arc(m_cairo, x, y + 7.5, 1.2, 0, 2 * kPi);
        SetColour(m_cairo, kMarigold);
        cairo_fill(m_cairo);
    }

    // ---- the dog catcher's net ----

    void NetPole(double x0, double y0, double x1, double y1)
    {
        OutlinedStroke(m_cairo, {{x0, y0}, {x1, y1}}, 2.6, TRgb{0.72, 0.55, 0.38});
    }

    // A hoop with its mesh, the bag hanging below it.
    void NetHead(double x, double y, double radius)
    {
        cairo_move_to(m_cairo, x - radius, y);
        cairo_curve_to(
            m_cairo, x - radius * 0.8, y + radius * 1.6, x + radius * 0.8, y + radius * 1.6, x + radius, y);
        cairo_close_path(m_cairo);
        SetColour(m_cairo, kWhite, 0.55);
        cairo_fill_preserve(m_cairo);
        cairo_save(m_cairo);
        // The mesh lines run well past the bag on all sides, and this clip keeps them inside it.
        cairo_clip_preserve(m_cairo);
        SetColour(m_cairo, Shade(kOutline, 0.35));
        cairo_set_line_width(m_cairo, 0.8);
        // Each step adds two lines that slant opposite ways and cross. The seven steps lie 0.35 of
        // a radius apart, so the crossings make diamonds.
        for (int line = -3; line <= 3; ++line) {
            cairo_move_to(m_cairo, x + line * radius * 0.35 - radius, y - radius);
            cairo_line_to(m_cairo, x + line * radius * 0.35 + radius, y + radius * 2);
            cairo_move_to(m_cairo, x + line * radius * 0.35 + radius, y - radius);
            cairo_line_to(m_cairo, x + line * radius * 0.35 - radius, y + radius * 2);
        }
        cairo_stroke(m_cairo);
        cairo_restore(m_cairo);
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 1.4);
        cairo_stroke(m_cairo);
        // The hoop is a flattened ellipse, as if seen at a slant, and lies over the mouth of the
        // bag. Its blue line of 1.6 on a dark one of 3.2 leaves 0.8 of outline on either side.
        Ellipse(m_cairo, x, y, radius, radius * 0.35);
        SetColour(m_cairo, kOutline);
        cairo_set_line_width(m_cairo, 3.2);
        cairo_stroke_preserve(m_cairo);
        SetColour(m_cairo, Shade(kSky, -0.2));
        cairo_set_line_width(m_cairo, 1.6);
        cairo_stroke(m_cairo);
    }

    void NetOverShoulder()
    {
        const TBody& b = m_body;
        // The upper end must match the place where DrawBack puts the hoop, so change the two
        // together.
        NetPole(b.halfWidth + 2, b.hipY + 2, b.halfWidth + 8, b.headY - 14);
    }

    void NetAhead(double handX, double handY)
    {
        const TBody& b = m_body;
        // The hoop is held out to the left, ahead of the face. The pole starts just behind and
        // below the hand and ends within the hoop.
        const double x = -b.halfWidth - 13, y = b.headY - 6;
        NetPole(handX + 3, handY + 3, x + 4, y + 2);
        NetHead(x, y, 8);
    }

    void NetRaised(double handX, double handY)
    {
        const double x = handX + 2, y = handY - 15;
        // The pole starts 6 units below the hand, so the fist painted later covers part of it, and
        // the hoop stands 15 units above the hand.
        NetPole(handX, handY + 6, x, y + 2);
        NetHead(x, y, 7.5);
    }

    cairo_t* m_cairo;
    // A reference, so the customer must outlive the figure.
    const TCustomer& m_who;
    TBody m_body;
};

} // namespace

TCustomerPainter::TCustomerPainter(std::string folder) : m_folder(std::move(folder))
{}

// A failed picture is counted and the next one is painted all the same. Ten customers in three
// views make 30 files, so the result runs from 0 to 30.
int TCustomerPainter::PaintAll()
{
    const TRgb denim = Shade(kCornflower, -0.35);
    const TRgb charcoal = Shade(kOutline, 0.35);
    const TRgb darkHair{0.2, 0.16, 0.2};
    const TRgb olive{0.58, 0.63, 0.44};
    // The entries are filled by position, so their order must match the fields of TCustomer. After
    // the accent colour come the flags for glasses, moustache, beard, tie, scarf, handbag and dog
    // catcher. Flags left off at the end keep their defaults, but one further along needs those
    // before it written out, as the scarf does with its four false values.
    const TCustomer customers[] = {
        // A young woman with long auburn hair.
        {"customers/customer_1/", TBuild::kAdult, Shade(kPeach, 0.3), TRgb{0.72, 0.36, 0.22}, THair::kLong,
            kRose, denim, false, Shade(kRose, -0.45), kRose},
        // A retired gentleman: bald, glasses, a moustache and a cardigan.
        {"customers/customer_2/", TBuild::kElder, kPeach, Shade(kLavender, 0.45), THair::kBald, kMint,
            charcoal, false, Shade(kOutline, 0.15), kMint, true, true},
        // A girl in pigtails.
        {"customers/customer_3/", TBuild::kChild, Shade(kPeach, -0.12), TRgb{0.42, 0.26, 0.17},
            THair::kPigtails, kButter, Shade(kCornflower, 0.15), true, kRose, kRose},
        // A bearded man in a hoodie.
        {"customers/customer_4/", TBuild::kTall, TRgb{0.56, 0.37, 0.26}, darkHair, THair::kShort, kCornflower,
            charcoal, false, Shade(kOutline, 0.2), kCornflower, false, false, true},
        // A grandmother with her bun, glasses and handbag.
        {"customers/customer_5/", TBuild::kElder, Shade(kPeach, 0.4), TRgb{0.95, 0.94, 0.97}, THair::kBun,
            kLavender, Shade(kLavender, -0.35), true, Shade(kLavender, -0.6), kRose, true, false, false,
            false, false, true},
        // A teenager with spiky ginger hair.
        {"customers/customer_6/", TBuild::kTeen, Shade(kPeach, 0.2), TRgb{0.95, 0.55, 0.22}, THair::kSpiky,
            Shade(kMint, -0.25), denim, false, kCream, kMint},
        // A woman in a summer dress, her hair in a puff.
        {"customers/customer_7/", TBuild::kAdult, TRgb{0.66, 0.45, 0.32}, darkHair, THair::kAfroPuff,
            Shade(kMarigold, 0.35), Shade(kMarigold, 0.35), true, Shade(kRose, -0.3), kMarigold},
        // A man in a suit and tie.
        {"customers/customer_8/", TBuild::kTall, Shade(kPeach, 0.15), TRgb{0.95, 0.82, 0.45},
            THair::kSidePart, Shade(kSky, -0.55), Shade(kSky, -0.55), false, Shade(kOutline, 0.1), kRose,
            false, false, false, true},
        // A woman with a black bob, a sky-blue coat and a scarf.
        {"customers/customer_9/", TBuild::kAdult, Shade(kPeach, -0.05), TRgb{0.17, 0.16, 0.22}, THair::kBob,
            kSky, charcoal, false, Shade(kRose, -0.5), kMarigold, false, false, false, false, true},
        // The dog catcher: uniform, cap, badge and net.
        {"customers/dog_catcher/", TBuild::kTall, Shade(kPeach, -0.05), TRgb{0.45, 0.3, 0.2}, THair::kCap,
            olive, Shade(olive, -0.3), false, Shade(kOutline, 0.1), olive, false, true, false, false, false,
            false, true},
    };
    int failed = 0;
    for (const TCustomer& customer : customers) {
        failed += Paint(customer, TView::kBack, "back.png") ? 0 : 1;
        failed += Paint(customer, TView::kSide, "side_l.png") ? 0 : 1;
        failed += Paint(customer, TView::kHappy, "happy.png") ? 0 : 1;
    }
    return failed;
}

bool TCustomerPainter::Paint(const TCustomer& customer, TView view, const char* file)
{
    cairo_t* cairo = NewCanvas(kWidth, kHeight);
    // Puts the origin in the middle of the floor row, 4 units above the bottom edge. That leaves
    // room for the shoes, which reach slightly below the floor.
    cairo_translate(cairo, kWidth / 2.0, kFloorRow);
    TFigure(cairo, customer).Draw(view);
    // The customer's folder brings its own closing slash, so the first entry gives
    // "customers/customer_1/back.png" under the output folder.
    return WriteCanvasPng(cairo, m_folder + "/" + customer.folder + file);
}

} // namespace VgArt
