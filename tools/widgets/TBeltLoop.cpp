/*
 * Turns distances along the belt into floor points and then into picture pixels, and builds Cairo
 * paths from them. FloorAt does the geometry, Screen projects it, and Outline, Band and Patch
 * sample both through ScreenAt. The path methods neither fill nor stroke; that is left to the
 * caller.
 */
#include "tools/widgets/TBeltLoop.h"

#include "tools/widgets/CairoDrawing.h"

#include <cairo.h>

#include <cmath>

namespace VgArt {

double TBeltLoop::Length()
{
    return 2.0 * kRunLength + 2.0 * kPi * kEndRadius;
}

TXY TBeltLoop::FloorStep(double u, double v)
{
    return {24.0 * (u - v), 12.0 * (u + v)};
}

// Takes the front lane, far turn, back lane and near turn in order, subtracting each length
// passed. Offsets should stay above -kEndRadius, or the turns fold over their centres.
TXY TBeltLoop::FloorAt(double s, double offset) const
{
    const double length = Length();
    // fmod keeps the sign, so -1 stays -1 and becomes about 31.85 below.
    s = std::fmod(s, length);
    if (s < 0) {
        s += length;
    }
    const double halfTurn = kPi * kEndRadius;
    if (s < kRunLength) {
        return {s, offset};
    }
    s -= kRunLength;
    if (s < halfTurn) {
        // A quarter turn in, the angle is 0 and the point (13.75 + offset, -1.25).
        const double angle = kPi / 2 - s / kEndRadius;
        return {kRunLength + (kEndRadius + offset) * std::cos(angle),
            -kEndRadius + (kEndRadius + offset) * std::sin(angle)};
    }
    s -= halfTurn;
    if (s < kRunLength) {
        return {kRunLength - s, -kLaneGap - offset};
    }
    s -= kRunLength;
    const double angle = -kPi / 2 - s / kEndRadius;
    return {(kEndRadius + offset) * std::cos(angle), -kEndRadius + (kEndRadius + offset) * std::sin(angle)};
}

TXY TBeltLoop::Screen(const TXY& floor, double drop) const
{
    const TXY step = FloorStep(floor.x, floor.y);
    return {m_origin.x + step.x, m_origin.y + step.y + drop};
}

void TBeltLoop::Outline(cairo_t* cairo, double offset, double drop) const
{
    constexpr int kSamples = 160;
    // Starts a separate sub-path, so Band's two outlines aren't joined.
    cairo_new_sub_path(cairo);
    for (int sample = 0; sample < kSamples; ++sample) {
        const TXY at = ScreenAt(Length() * sample / kSamples, offset, drop);
        cairo_line_to(cairo, at.x, at.y);
    }
    cairo_close_path(cairo);
}

void TBeltLoop::Band(cairo_t* cairo, double inner, double outer) const
{
    Outline(cairo, outer);
    Outline(cairo, inner);
    // Both outlines run the same way round, so the default winding rule would fill the hole too.
    // The rule stays set afterwards.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
}

void TBeltLoop::Patch(cairo_t* cairo, double from, double to, double inner, double outer, double drop) const
{
    constexpr int kSteps = 4;
    cairo_new_sub_path(cairo);
    for (int step = 0; step <= kSteps; ++step) {
        const TXY at = ScreenAt(from + (to - from) * step / kSteps, outer, drop);
        cairo_line_to(cairo, at.x, at.y);
    }
    // Returns backwards along the inner edge so the polygon doesn't cross itself.
    for (int step = kSteps; step >= 0; --step) {
        const TXY at = ScreenAt(from + (to - from) * step / kSteps, inner, drop);
        cairo_line_to(cairo, at.x, at.y);
    }
    cairo_close_path(cairo);
}

} // namespace VgArt
