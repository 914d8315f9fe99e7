/*
 * Paints every coat of kCoats as a side view of its animal and writes each picture out as a PNG.
 * PaintAll walks the coats and counts failures; Paint makes the surface, picks the anatomy for the
 * coat's family and hands both to a TCoatCanvas that serves one picture. The canvas sets its
 * transform first, so nearly all later drawing is in model units with y growing upwards. It then
 * lays down layers whose order matters: a plain ground, the blobs part by part, the coat's
 * pattern, the face and last a patch of colour in the corner. Steps that clip do so between
 * cairo_save and cairo_restore, because the next layer expects an unclipped context.
 */
#include "tools/widgets/TSkinPainter.h"

#include "tools/common/PetAnatomy.h"
#include "tools/widgets/CairoDrawing.h"
#include "tools/widgets/PetCoats.h"
#include "tools/widgets/WriteSurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace VgArt {

namespace {

using TPart = TBlobRole;

// Draws one coat on one family's layout; all coordinates are the model's side view.
class TCoatCanvas {
public:
    // Keeps references to the anatomy and the coat, so both must outlive the canvas. It also
    // replaces the context's matrix and does not put the old one back, so the context should be
    // one made for this picture.
    TCoatCanvas(cairo_t* cairo, const TPetAnatomy& anatomy, const TCoat& coat)
        : m_cairo(cairo), m_anatomy(anatomy), m_coat(coat)
    {
        const TPetFrame& frame = anatomy.Frame();
        const double sx = TSkinPainter::kSkinSize / double(frame.right - frame.left);
        const double sy = TSkinPainter::kSkinSize / double(frame.top - frame.bottom);
        cairo_matrix_t toPixels;
        // Maps the frame onto the whole picture and turns y over, since the model's y grows
        // upwards and the picture's downwards. With left -2 and right 2, sx is 64, so x = -2 falls
        // on pixel 0 and x = 2 on pixel 256; y = top falls on row 0 and y = bottom on row 256.
        cairo_matrix_init(&toPixels, sx, 0, 0, -sy, -frame.left * sx, frame.top * sy);
        cairo_set_matrix(m_cairo, &toPixels);
        // About three texels: enough to cover where blobs melt into each other.
        m_texel = double(frame.right - frame.left) / TSkinPainter::kSkinSize;
        // The markings are sized as shares of this length, so they scale with the family's detail
        // size and not with the picture.
        m_size = 20.0 * anatomy.DetailSize();
    }

    void Paint()
    {
        // The ground fills the whole picture, so texels that no blob reaches still hold the coat's
        // main colour and not black.
        SetColour(m_cairo, m_coat.main);
        cairo_paint(m_cairo);
        // Parts that reach into others first, so that where two overlap in the side view the
        // outer one's colours win; the tongue before the head and muzzle, which cover its root.
        for (TPart part : {TPart::kTail, TPart::kEar, TPart::kUpperLeg, TPart::kLowerLeg, TPart::kPaw, TPart::kBody,
                 TPart::kNeck, TPart::kTongue, TPart::kHead, TPart::kMuzzle}) {
            // Blobs of one role are painted in the order the anatomy lists them, so where two of
            // the same role overlap the later one wins.
            for (const TBlob& blob : m_anatomy.Blobs()) {
                if (blob.role == part)
                    PaintBlob(blob);
            }
        }
        // The pattern goes over the finished blobs and under the face: PaintMask and PaintStripe
        // draw across the eye's surroundings and rely on PaintFace to put the eye on top. The
        // patch comes last because it must cover whatever was painted in its corner.
        PaintPattern();
        PaintFace();
        PaintRimPatch();
    }

private:
    // The blob's outline as the side view shows it, grown by grow.
    void BlobPath(const TBlob& blob, double grow) const
    {
        // Only adds to the current path; the caller fills it or clips to it. That lets ClipTo
        // gather many blobs into one path.
        if (blob.shape == TBlobShape::kEllipsoid) {
            Ellipse(m_cairo, blob.a.x, blob.a.y, blob.radii.x + grow, blob.radii.y + grow);
            return;
        }
        // Two circles and the band between them.
        const double ra = blob.ra + grow, rb = blob.rb + grow;
        // Without a new sub-path cairo_arc would draw a straight line from the current point to
        // the start of the circle.
        cairo_new_sub_path(m_cairo);
        cairo_arc(m_cairo, blob.a.x, blob.a.y, ra, 0, 2 * kPi);
        cairo_new_sub_path(m_cairo);
        cairo_arc(m_cairo, blob.b.x, blob.b.y, rb, 0, 2 * kPi);
        const double dx = blob.b.x - blob.a.x, dy = blob.b.y - blob.a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // With both centres on one spot there is no direction to divide by, and the larger circle
        // already is the whole outline.
        if (length <= 0.0)
            return;
        // Wound the way the arcs are, so that the three fill as one under the winding rule.
        const double nx = -dy / length, ny = dx / length;
        // The band's corners lie at right angles to the axis, one radius from each centre. For an
        // axis along +x, (nx, ny) is (0, 1), so the path runs below a, below b, above b, above a:
        // counter-clockwise with y up, as the arcs run. The opposite winding would cancel against
        // the circles and leave holes where they overlap.
        cairo_move_to(m_cairo, blob.a.x - nx * ra, blob.a.y - ny * ra);
        cairo_line_to(m_cairo, blob.b.x - nx * rb, blob.b.y - ny * rb);
        cairo_line_to(m_cairo, blob.b.x + nx * rb, blob.b.y + ny * rb);
        cairo_line_to(m_cairo, blob.a.x + nx * ra, blob.a.y + ny * ra);
        cairo_close_path(m_cairo);
    }

    // The blob's highest y in model units, without any growth. For a cone either end may be the
    // higher: a at y 2 with radius 1 reaches 3, b at y 4 with radius 0.5 reaches 4.5, so the
    // result is 4.5.
    static double Top(const TBlob& blob)
    {
        return blob.shape == TBlobShape::kEllipsoid ? blob.a.y + blob.radii.y
                                                    : std::max(blob.a.y + blob.ra, blob.b.y + blob.rb);
    }

    // The lowest y, found the same way as Top; Top minus Bottom is the ungrown height that
    // Gradient and PaintStripe work with.
    static double Bottom(const TBlob& blob)
    {
        return blob.shape == TBlobShape::kEllipsoid ? blob.a.y - blob.radii.y
                                                    : std::min(blob.a.y - blob.ra, blob.b.y - blob.rb);
    }

    // A vertical blend over the blob, from its top (0) to its bottom (1).
    cairo_pattern_t* Gradient(const TBlob& blob, std::initializer_list<std::pair<double, TRgb>> stops) const
    {
        // The ends are taken from the ungrown blob. A cairo gradient carries its end colours on
        // past its ends, so the grown rim simply continues the first or last stop.
        cairo_pattern_t* pattern = cairo_pattern_create_linear(0, Top(blob), 0, Bottom(blob));
        for (const auto& stop : stops)
            cairo_pattern_add_color_stop_rgb(pattern, stop.first, stop.second.r, stop.second.g, stop.second.b);
        // The caller owns the pattern; here it always goes straight into FillBlob, which releases
        // it.
        return pattern;
    }

    // Takes over the pattern and destroys it, so a caller must pass a fresh one each time and not
    // use it afterwards. The context holds its own reference from cairo_set_source on, so the
    // release does not pull the source from under it.
    void FillBlob(const TBlob& blob, cairo_pattern_t* paint, double grow)
    {
        BlobPath(blob, grow);
        cairo_set_source(m_cairo, paint);
        cairo_fill(m_cairo);
        cairo_pattern_destroy(paint);
    }

    // Blends channel by channel: t = 0 gives a, t = 1 gives b, and 0.25 between 0.2 and 0.6 gives
    // 0.3. Nothing limits t, so it has to stay within 0 to 1 for a colour between the two.
    static TRgb Mix(const TRgb& a, const TRgb& b, double t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    }

    void PaintBlob(const TBlob& blob)
    {
        const TCoat& c = m_coat;
        const double grow = 3.0 * m_texel;
        switch (blob.role) {
        case TPart::kBody:
            // The body grows by one texel where the other parts grow by two or three. It is
            // painted after the legs, tail and ears, so a wider rim would eat further into them.
            FillBlob(blob, Gradient(blob, {{0.0, c.back}, {0.3, c.main}, {0.55, c.main}, {0.72, c.belly}, {1.0, c.belly}}),
                m_texel);
            break;
        case TPart::kNeck:
            FillBlob(blob, Gradient(blob, {{0.0, c.back}, {0.35, c.main}, {0.6, c.main}, {0.85, c.belly}}), grow);
            break;
        case TPart::kHead:
            FillBlob(blob, Gradient(blob, {{0.0, c.back}, {0.3, c.main}, {0.7, c.main}, {1.0, Mix(c.main, c.belly, 0.6)}}),
                grow);
            break;
        case TPart::kMuzzle:
            // Grown over the tongue's root, which only shows below the lip.
            FillBlob(blob, Gradient(blob, {{0.0, Mix(c.main, c.muzzle, 0.5)}, {0.35, c.muzzle}, {1.0, c.muzzle}}), grow);
            break;
        case TPart::kUpperLeg:
            // When the socks take up the whole lower leg, the upper leg fades towards the paws'
            // colour as well, so that no hard step shows at the joint.
            FillBlob(blob, Gradient(blob, {{0.0, c.main}, {1.0, c.socks > 0.99f ? c.paws : c.main}}), grow);
            break;
        case TPart::kLowerLeg: {
            // The height where the sock begins, measured from the top of the blob. Socks of 0.4
            // give 0.6: main colour down to 0.52, a short blend, then the paws' colour from 0.6
            // on. Full socks are held at 0.99, which gives 0.01, and the stop before it is kept
            // from going below 0. With socks of 0 the blend still takes up the last 0.08 and meets
            // the paws' colour at the very bottom.
            const double sock = 1.0 - std::min(0.99, double(c.socks));
            FillBlob(blob, Gradient(blob, {{0.0, c.main}, {std::max(0.0, sock - 0.08), c.main}, {sock, c.paws}, {1.0, c.paws}}),
                grow);
            break;
        }
        case TPart::kPaw:
            FillBlob(blob, Gradient(blob, {{0.0, c.paws}, {1.0, Mix(c.paws, c.belly, 0.3)}}), grow);
            break;
        case TPart::kTail:
            PaintTail(blob);
            break;
        case TPart::kEar:
            PaintEar(blob);
            break;
        case TPart::kTongue:
            FillBlob(blob, Gradient(blob, {{0.0, TRgb{0.93, 0.45, 0.52}}, {1.0, TRgb{1.0, 0.6, 0.66}}}), grow);
            break;
        case TPart::kTowel:
        case TPart::kTowelHem:
            // No coat has a towel: it takes its texels from the coat's ear and belly.
            break;
        }
    }

    bool IsLastTailPart(const TBlob& blob) const
    {
        // The last piece is the one with the highest bone number. Pieces that share the highest
        // number all count as last, and a tail of one piece is its own last.
        for (const TBlob& other : m_anatomy.Blobs()) {
            if (other.role == TPart::kTail && other.bone > blob.bone)
                return false;
        }
        return true;
    }

    void PaintTail(const TBlob& blob)
    {
        const TCoat& c = m_coat;
        FillBlob(blob, Gradient(blob, {{0.0, c.main}, {1.0, Mix(c.main, c.belly, 0.25)}}), 3.0 * m_texel);
        if (c.tip <= 0.0f || !IsLastTailPart(blob))
            return;
        // The tip: the part of the last piece beyond the share not tipped (a round tail all).
        cairo_save(m_cairo);
        // The fill in FillBlob used up the path, so the same outline, with the same growth, is
        // laid again as the clip; the tip then reaches exactly to the tail's painted edge.
        BlobPath(blob, 3.0 * m_texel);
        cairo_clip(m_cairo);
        SetColour(m_cairo, c.tailTip);
        const double dx = blob.b.x - blob.a.x, dy = blob.b.y - blob.a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (blob.shape == TBlobShape::kEllipsoid || length <= 0.0) {
            cairo_paint(m_cairo);
        } else {
            // Everything past the line across the tail where the tip starts.
            const double t = 1.0 - c.tip;
            const double x = blob.a.x + dx * t, y = blob.a.y + dy * t;
            const double ux = dx / length, uy = dy / length;
            // The rectangle below only has to be larger than what is left of the blob beyond the
            // line, since the clip gives the tip its shape. It starts on the line and runs this
            // far to both sides and onwards along the axis.
            const double reach = length + 2.0 * blob.ra;
            cairo_move_to(m_cairo, x - uy * reach, y + ux * reach);
            cairo_line_to(m_cairo, x + uy * reach, y - ux * reach);
            cairo_line_to(m_cairo, x + uy * reach + ux * reach, y - ux * reach + uy * reach);
            cairo_line_to(m_cairo, x - uy * reach + ux * reach, y + ux * reach + uy * reach);
            cairo_close_path(m_cairo);
            cairo_fill(m_cairo);
        }
        // Drops the clip; without this every later part would be cut to the tail's outline.
        cairo_restore(m_cairo);
    }

    void PaintEar(const TBlob& blob)
    {
        // Dark-eared coats mark the ear's outside; the head, painted later, covers its root.
        const TCoatPattern pattern = m_coat.pattern;
        // For these patterns the ear is one flat colour from top to bottom, because both stops of
        // the gradient below are the same; for the others it runs from the back's colour to the
        // main one.
        const bool dark = pattern == TCoatPattern::kSaddle || pattern == TCoatPattern::kMask
            || pattern == TCoatPattern::kLongHair;
        const TRgb outside = dark ? Mix(m_coat.marks, m_coat.back, pattern == TCoatPattern::kMask ? 0.0 : 0.3)
                                  : m_coat.back;
        FillBlob(blob, Gradient(blob, {{0.0, outside}, {1.0, dark ? outside : m_coat.main}}), 2.0 * m_texel);
        // The inside of the ear: a smaller ear inside it, nearer the base.
        TBlob inner = blob;
        // Works on a copy, so the anatomy itself is untouched. The inner shape runs from 0.2 to
        // 0.85 of the way from a to b: on an ear 10 long it starts at 2 and ends at 8.5, with both
        // radii cut to a little over half, which leaves a rim of the outside colour all round.
        inner.ra *= 0.55f;
        inner.rb *= 0.6f;
        inner.a = blob.a + (blob.b - blob.a) * 0.2f;
        inner.b = blob.a + (blob.b - blob.a) * 0.85f;
        FillBlob(inner, Gradient(inner, {{0.0, m_coat.earInner}, {1.0, Mix(m_coat.earInner, outside, 0.3)}}), 0.0);
    }

    // Finds the index-th blob of a part, counting from 0 in the anatomy's order, and gives null
    // when there are too few. Blobs with a negative z are passed over without being counted, so
    // one of a pair on the far side does not shift the index. The markings take body blob 0 as the
    // rear and 1 as the chest, so they depend on the anatomy listing them in that order.
    const TBlob* Find(TPart part, int index = 0) const
    {
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role == part && blob.a.z >= 0.0f && index-- == 0)
                return &blob;
        }
        return nullptr;
    }

    // Clips to the union of the parts' outlines.
    void ClipTo(std::initializer_list<TPart> parts, double grow)
    {
        // Clears anything left in the path, which would otherwise become part of the clip.
        cairo_new_path(m_cairo);
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (std::find(parts.begin(), parts.end(), blob.role) != parts.end())
                BlobPath(blob, grow);
        }
        // Under the winding rule overlapping outlines count as one area; the even-odd rule would
        // cut holes where two blobs overlap. The clip can only narrow the one in force, so callers
        // wrap this in cairo_save and cairo_restore. When the animal has none of the parts, the
        // path is empty and nothing is drawn until the restore.
        cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
        cairo_clip(m_cairo);
    }

    // A soft stroke in the colour along the points, line width in the model's units.
    void Stroke(const TRgb& colour, double width, std::initializer_list<std::pair<double, double>> points)
    {
        bool first = true;
        for (const auto& p : points) {
            if (first)
                cairo_move_to(m_cairo, p.first, p.second);
            else
                cairo_line_to(m_cairo, p.first, p.second);
            first = false;
        }
        SetColour(m_cairo, colour);
        // Cairo applies the matrix to the pen too, so the width is in model units; if the frame is
        // not square, a line's thickness in pixels differs between level and upright strokes.
        cairo_set_line_width(m_cairo, width);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(m_cairo);
    }

    // Fills an ellipse given by its middle and half-axes. It does no clipping of its own, so a
    // caller outside a clip, such as PaintFace, can paint across the edge of a part.
    void Spot(const TRgb& colour, double x, double y, double rx, double ry, double alpha = 1.0)
    {
        Ellipse(m_cairo, x, y, rx, ry);
        SetColour(m_cairo, colour, alpha);
        cairo_fill(m_cairo);
    }

    void PaintPattern()
    {
        switch (m_coat.pattern) {
        case TCoatPattern::kPlain:
            break;
        case TCoatPattern::kTabby:
            PaintTabby();
            break;
        case TCoatPattern::kCalico:
            PaintCalico();
            break;
        case TCoatPattern::kLongHair:
            PaintLongHair();
            break;
        case TCoatPattern::kSaddle:
            PaintSaddle();
            break;
        case TCoatPattern::kTanPoints:
            PaintTanPoints();
            break;
        case TCoatPattern::kMask:
            PaintMask();
            break;
        case TCoatPattern::kStripe:
            PaintStripe();
            break;
        }
    }

    // The markings are bold and few: the shop shows a pet some thirty pixels long, where a
    // stripe under a pixel wide would only speckle its coat.
    void PaintTabby()
    {
        const double w = 0.045 * m_size;
        cairo_save(m_cairo);
        ClipTo({TPart::kBody, TPart::kNeck}, m_texel);
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role != TPart::kBody)
                continue;
            // Bands down from the back over the upper two thirds of the sides.
            for (double t = -0.6; t <= 0.61; t += 0.4) {
                // t takes the values -0.6, -0.2, 0.2 and 0.6. The limit is 0.61 because adding 0.4
                // repeatedly can land a hair above 0.6 and would then lose the last band.
                const double x = blob.a.x + t * blob.radii.x;
                // Each band starts at the blob's highest level, which away from the middle lies
                // above the outline, and relies on the clip to trim it. It ends 0.35 of the radius
                // below the middle, so it covers 1.35 of the 2 radii of height, and it leans
                // slightly on the way down.
                Stroke(m_coat.marks, w, {{x + 0.02 * m_size, Top(blob)}, {x, blob.a.y + 0.1 * blob.radii.y},
                                            {x - 0.015 * m_size, blob.a.y - 0.35 * blob.radii.y}});
            }
        }
        cairo_restore(m_cairo);
        // Rings round the legs and the tail.
        cairo_save(m_cairo);
        ClipTo({TPart::kUpperLeg, TPart::kLowerLeg, TPart::kTail}, m_texel);
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role != TPart::kLowerLeg && blob.role != TPart::kUpperLeg && blob.role != TPart::kTail)
                continue;
            const double dx = blob.b.x - blob.a.x, dy = blob.b.y - blob.a.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            // A ring needs an axis to lie across, so round pieces, such as an ellipsoid tail, get
            // none.
            if (blob.shape != TBlobShape::kRoundCone || length <= 0.0)
                continue;
            // The half-length of a ring, at right angles to the limb. It is meant to overshoot the
            // limb's edges, where the clip cuts it off.
            const double nx = -dy / length * 0.12 * m_size, ny = dx / length * 0.12 * m_size;
            // Two rings for each piece, at 0.3 and 0.7 of its length; the next step, 1.1, is past
            // the end.
            for (double t = 0.3; t < 1.0; t += 0.4) {
                const double x = blob.a.x + dx * t, y = blob.a.y + dy * t;
                Stroke(m_coat.marks, 0.8 * w, {{x - nx, y - ny}, {x + nx, y + ny}});
            }
        }
        cairo_restore(m_cairo);
        // The M on the brow.
        if (const TBlob* head = Find(TPart::kHead)) {
            cairo_save(m_cairo);
            ClipTo({TPart::kHead}, 0.0);
            const double top = Top(*head);
            for (double dx : {-0.35, 0.0, 0.35}) {
                const double x = head->a.x + dx * head->radii.x;
                // Three separate strokes, set out from the middle of the head in shares of its
                // radius, stand for the letter.
                Stroke(m_coat.marks, 0.7 * w, {{x, top}, {x + 0.01 * m_size, top - 0.45 * head->radii.y}});
            }
            cairo_restore(m_cairo);
        }
    }

    void PaintCalico()
    {
        cairo_save(m_cairo);
        ClipTo({TPart::kBody, TPart::kNeck, TPart::kHead, TPart::kTail, TPart::kUpperLeg, TPart::kEar}, 2.0 * m_texel);
        const TBlob* rear = Find(TPart::kBody, 0);
        const TBlob* chest = Find(TPart::kBody, 1);
        const TBlob* head = Find(TPart::kHead);
        // The patches on the body and head are left out together unless all three blobs are found;
        // the tail and ears below get theirs either way.
        if (rear != nullptr && chest != nullptr && head != nullptr) {
            const double s = m_size;
            Spot(m_coat.marks, rear->a.x + 0.02 * s, Top(*rear) - 0.02 * s, 0.14 * s, 0.09 * s);
            Spot(m_coat.marks2, chest->a.x - 0.02 * s, Top(*chest) - 0.01 * s, 0.09 * s, 0.07 * s);
            Spot(m_coat.marks2, rear->a.x + 0.16 * s, rear->a.y + 0.02 * s, 0.07 * s, 0.06 * s);
            Spot(m_coat.marks, head->a.x + 0.03 * s, Top(*head) - 0.01 * s, 0.1 * s, 0.07 * s);
            Spot(m_coat.marks2, head->a.x - 0.04 * s, Top(*head) + 0.01 * s, 0.05 * s, 0.05 * s);
        }
        // This loop does not use Find, so it takes in blobs on both sides and every piece of the
        // tail, each marked at its b end.
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role == TPart::kTail)
                Spot(m_coat.marks, blob.b.x, blob.b.y, 0.05 * m_size, 0.05 * m_size);
            if (blob.role == TPart::kEar)
                Spot(m_coat.marks2, blob.b.x, blob.b.y, 0.04 * m_size, 0.05 * m_size);
        }
        cairo_restore(m_cairo);
    }

    void PaintLongHair()
    {
        // Broad curved locks all over, light and dark, from a fixed sequence.
        uint32_t seed = 12345;
        const auto next = [&seed]() {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every platform. Changing the seed or either constant moves every lock and so changes
            // the picture.
            seed = seed * 1664525u + 1013904223u;
            // Uses the upper 24 bits, as the lowest bits of such a generator repeat after short
            // runs. The result runs from 0 up to 16777215 / 16777216, so it never reaches 1.
            return double(seed >> 8) / double(1u << 24);
        };
        cairo_save(m_cairo);
        ClipTo({TPart::kBody, TPart::kNeck, TPart::kHead, TPart::kTail, TPart::kUpperLeg}, 2.0 * m_texel);
        const TPetFrame& frame = m_anatomy.Frame();
        for (int i = 0; i < 90; ++i) {
            // Each lock takes four numbers, for x, y, length and colour, in separate statements so
            // that their order is fixed. One more draw here would shift all the locks after it.
            const double x = frame.left + next() * (frame.right - frame.left);
            const double y = frame.bottom + next() * (frame.top - frame.bottom);
            const double length = (0.04 + 0.03 * next()) * m_size;
            const TRgb colour = next() < 0.5 ? m_coat.marks2 : Mix(m_coat.main, m_coat.marks, 0.5);
            cairo_move_to(m_cairo, x, y);
            // The lock falls to the right by 0.6 of its length and levels out at the end, because
            // the second control point is as low as the end point.
            cairo_curve_to(m_cairo, x + 0.3 * length, y - 0.4 * length, x + 0.7 * length, y - 0.6 * length, x + length,
                y - 0.6 * length);
            SetColour(m_cairo, colour, 0.45);
            cairo_set_line_width(m_cairo, 0.016 * m_size);
            cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(m_cairo);
        }
        // The ruff that follows is drawn without the clip, so it may spread from the neck onto the
        // parts beside it.
        cairo_restore(m_cairo);
        // A light ruff under the chin.
        if (const TBlob* neck = Find(TPart::kNeck))
            Spot(m_coat.marks2, neck->a.x - 0.02 * m_size, neck->a.y - 0.02 * m_size, 0.08 * m_size, 0.08 * m_size, 0.9);
    }

    void PaintSaddle()
    {
        const TBlob* rear = Find(TPart::kBody, 0);
        const TBlob* chest = Find(TPart::kBody, 1);
        // Without both body blobs the whole marking is skipped, the dark tail included.
        if (rear == nullptr || chest == nullptr)
            return;
        cairo_save(m_cairo);
        ClipTo({TPart::kBody}, 2.0 * m_texel);
        // The saddle runs from the chest's front half to near the rear's far end, which takes it
        // that the animal faces towards smaller x.
        const double left = chest->a.x - 0.4 * chest->radii.x;
        const double right = rear->a.x + 0.85 * rear->radii.x;
        const double top = std::max(Top(*rear), Top(*chest));
        // The ellipse is centred on the body's highest level, so its upper half falls outside the
        // clip and only the lower half shows. With the top at 10, the rear's middle at 6 and
        // m_size 10, it hangs down 0.55 * 4 + 0.5 = 2.7, to y 7.3.
        Ellipse(m_cairo, 0.5 * (left + right), top, 0.5 * (right - left), 0.55 * (top - rear->a.y) + 0.05 * m_size);
        SetColour(m_cairo, m_coat.marks);
        cairo_fill(m_cairo);
        cairo_restore(m_cairo);
        // The tail dark along its top.
        cairo_save(m_cairo);
        ClipTo({TPart::kTail}, 2.0 * m_texel);
        // The stroke is shifted right and up by shares of each end's own radius, so it follows a
        // tail that tapers; its width is taken from the a end alone.
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role == TPart::kTail)
                Stroke(m_coat.marks, 0.7 * blob.ra, {{blob.a.x + 0.5 * blob.ra, blob.a.y + 0.3 * blob.ra},
                                                        {blob.b.x + 0.5 * blob.rb, blob.b.y + 0.3 * blob.rb}});
        }
        cairo_restore(m_cairo);
    }

    void PaintTanPoints()
    {
        const TRgb& tan = m_coat.marks;
        const TPoint3& eye = m_anatomy.Eye();
        // Face markings are measured in eye radii, so they keep their place around the eye in
        // every family.
        const double r = m_anatomy.EyeRadius();
        // The brow spot above the eye and the cheek under it.
        Spot(tan, eye.x + 0.3 * r, eye.y + 2.0 * r, 0.9 * r, 0.7 * r);
        Spot(tan, eye.x - 0.5 * r, eye.y - 1.6 * r, 1.6 * r, 0.9 * r);
        // The throat and the chest.
        if (const TBlob* chest = Find(TPart::kBody, 1)) {
            cairo_save(m_cairo);
            ClipTo({TPart::kBody, TPart::kNeck}, 2.0 * m_texel);
            // The middle of the spot lies at 0.85 of the chest's radius towards the front, so part
            // of it would hang over the edge without the clip.
            Spot(tan, chest->a.x - 0.85 * chest->radii.x, chest->a.y - 0.3 * chest->radii.y, 0.2 * chest->radii.x,
                0.3 * chest->radii.y);
            cairo_restore(m_cairo);
        }
        // Under the tail.
        if (const TBlob* tail = Find(TPart::kTail))
            Spot(tan, tail->a.x, tail->a.y - 0.6 * tail->ra, 0.8 * tail->ra, 0.6 * tail->ra);
    }

    void PaintMask()
    {
        // PaintFace later covers the middle of the dark spot with a rim of 1.15 by 1.25 radii. Of
        // the 1.9 by 1.7 painted here, a ring of 0.75 radii at the sides and 0.45 above and below
        // stays visible.
        const TPoint3& eye = m_anatomy.Eye();
        const double r = m_anatomy.EyeRadius();
        // Dark rings round the eyes and a dark brow wrinkle.
        Spot(m_coat.marks, eye.x, eye.y, 1.9 * r, 1.7 * r, 0.85);
        Stroke(Mix(m_coat.main, m_coat.marks, 0.5), 0.35 * r,
            {{eye.x - 1.2 * r, eye.y + 2.1 * r}, {eye.x + 1.5 * r, eye.y + 2.4 * r}});
    }

    void PaintStripe()
    {
        const TRgb& white = m_coat.marks;
        // Along the top of the body: each body blob's outline cut by itself moved down.
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role != TPart::kBody && blob.role != TPart::kNeck && blob.role != TPart::kHead)
                continue;
            cairo_save(m_cairo);
            BlobPath(blob, 2.0 * m_texel);
            cairo_clip(m_cairo);
            TBlob lowered = blob;
            const double band = blob.role == TPart::kHead ? 0.35 : 0.45;
            // The white is what the blob shares with a copy of itself shifted by this much. As y
            // grows upwards, adding it raises the copy: a body blob 10 high with a band of 0.45
            // moves up by 5.5, which leaves white over about the top 4.5 at the middle and less
            // towards the ends.
            const float drop = float((Top(blob) - Bottom(blob)) * (1.0 - band));
            lowered.a.y += drop;
            lowered.b.y += drop;
            BlobPath(lowered, 2.0 * m_texel);
            SetColour(m_cairo, white);
            cairo_fill(m_cairo);
            cairo_restore(m_cairo);
        }
        // The tail all white.
        for (const TBlob& blob : m_anatomy.Blobs()) {
            if (blob.role == TPart::kTail) {
                // The growth matches the one in PaintTail, so no rim of the old colour is left. As
                // this comes after the body was painted, the white also covers the body where the
                // tail overlaps it.
                BlobPath(blob, 3.0 * m_texel);
                SetColour(m_cairo, white);
                cairo_fill(m_cairo);
            }
        }
        // The blaze between the eyes down the nose.
        const TPoint3& eye = m_anatomy.Eye();
        const TPoint3& nose = m_anatomy.Nose();
        const double r = m_anatomy.EyeRadius();
        cairo_save(m_cairo);
        ClipTo({TPart::kHead, TPart::kMuzzle}, 0.0);
        // The line starts above and behind the eye, passes in front of it and ends just behind the
        // nose; the clip keeps it on the head and muzzle.
        Stroke(white, 0.9 * r, {{eye.x + 1.5 * r, eye.y + 2.5 * r}, {eye.x - 1.2 * r, eye.y + 1.2 * r},
                                   {nose.x + 2.0 * r, nose.y + 0.9 * r}});
        cairo_restore(m_cairo);
    }

    void PaintFace()
    {
        const TPoint3& eye = m_anatomy.Eye();
        const double r = m_anatomy.EyeRadius();
        // A dark rim, the iris, a big pupil and a glint.
        Spot(kOutline, eye.x, eye.y, 1.15 * r, 1.25 * r);
        Spot(m_coat.iris, eye.x, eye.y, 0.9 * r, 1.0 * r);
        Spot(kOutline, eye.x - 0.1 * r, eye.y, 0.55 * r, 0.75 * r);
        Spot(kWhite, eye.x - 0.35 * r, eye.y + 0.4 * r, 0.28 * r, 0.28 * r);
        // The nose at the tip of the muzzle and the mouth under it.
        const TPoint3& nose = m_anatomy.Nose();
        // The middle is set back from the nose point by 0.45 radii, so the spot reaches from 0.3
        // in front of it to 1.2 behind.
        Spot(m_coat.nose, nose.x + 0.45 * r, nose.y + 0.2 * r, 0.75 * r, 0.55 * r);
        Stroke(Mix(m_coat.muzzle, kOutline, 0.6), 0.22 * r,
            {{nose.x + 0.5 * r, nose.y - 0.3 * r}, {nose.x + 0.6 * r, nose.y - 1.0 * r},
                {nose.x + 1.6 * r, nose.y - 1.3 * r}});
    }

    // The outline's colour: the ink of the shop's drawings warmed a little by the coat, so that
    // a pale pet's line is as calm as a dark one's.
    void PaintRimPatch()
    {
        cairo_save(m_cairo);
        // The patch is laid out in pixels from the picture's top left corner, so the model's
        // transform is set aside until the restore.
        cairo_identity_matrix(m_cairo);
        const double side = kRimPatch * TSkinPainter::kSkinSize;
        cairo_rectangle(m_cairo, 0, 0, side, side);
        SetColour(m_cairo, Mix(kOutline, m_coat.back, 0.2));
        cairo_fill(m_cairo);
        cairo_restore(m_cairo);
    }

    cairo_t* m_cairo;
    const TPetAnatomy& m_anatomy;
    const TCoat& m_coat;
    // The width of one texel in model units, taken from the horizontal scale; outlines are grown
    // by multiples of it.
    double m_texel = 0.0;
    // The length that markings are sized by; the constructor replaces this value.
    double m_size = 1.0;
};

} // namespace

TSkinPainter::TSkinPainter(std::string folder) : m_folder(std::move(folder))
{}

int TSkinPainter::PaintAll()
{
    // A failed picture does not stop the rest; each coat adds at most 1.
    int failed = 0;
    for (const TCoat& coat : kCoats)
        failed += Paint(coat) ? 0 : 1;
    return failed;
}

bool TSkinPainter::Paint(const TCoat& coat)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSkinSize, kSkinSize);
    cairo_t* cairo = cairo_create(surface);
    // The dogs pant with their tongue out: their skins show where it hangs.
    const bool dog = coat.family == TPetFamily::kDoberman || coat.family == TPetFamily::kShepherd
        || coat.family == TPetFamily::kPug;
    // The canvas is a temporary, as the anatomy may be, and both last until the end of this
    // statement, by which time Paint has finished with them.
    TCoatCanvas(cairo, TPetAnatomy::Of(coat.family, dog), coat).Paint();
    // The surface has its own reference, so it is still valid after the context is gone and can be
    // written out.
    cairo_destroy(cairo);
    return WriteSurfacePng(surface, m_folder + "/cats/textures/" + coat.name + ".png");
}

} // namespace VgArt
