/*
 * Computes one signed field from a list of ellipsoids and round cones, folded together in list
 * order by a smooth minimum. The constructor thickens the blobs and then boxes them; Value uses
 * the boxes to skip the exact work for distant blobs. Gradient and Normal are built on Value,
 * while BlobValue gives a single blob's field without any blending.
 */
#include "tools/models/TPetField.h"

#include <algorithm>
#include <cmath>

namespace VeltTools {

using VgArt::TBlob;
using VgArt::TBlobShape;
using VgArt::TPoint3;

namespace {

// An ellipsoid's field: close to the distance near its surface.
float EllipsoidValue(const TPoint3& p, const TPoint3& radii)
{
    const TPoint3 scaled = {p.x / radii.x, p.y / radii.y, p.z / radii.z};
    const TPoint3 scaledTwice = {scaled.x / radii.x, scaled.y / radii.y, scaled.z / radii.z};
    const float k0 = VgArt::Length(scaled);
    const float k1 = VgArt::Length(scaledTwice);
    // On the surface k0 is 1, which makes the value zero. For a sphere of radius 2 and a point 3
    // from its centre, k0 = 1.5 and k1 = 0.75 give 1.5 * 0.5 / 0.75 = 1. At the centre k1 is zero,
    // so the smallest radius is used as the depth.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min({radii.x, radii.y, radii.z});
}

// The distance from the surface swept by a sphere moving from a (radius ra) to b (radius rb).
float RoundConeValue(const TPoint3& p, const TPoint3& a, const TPoint3& b, float ra, float rb)
{
    const TPoint3 ba = b - a;
    const float l2 = VgArt::Dot(ba, ba);
    if (l2 <= 0.0f)
        return VgArt::Length(p - a) - std::max(ra, rb);
    const float rr = ra - rb;
    const float a2 = l2 - rr * rr;
    const float il2 = 1.0f / l2;
    const TPoint3 pa = p - a;
    const float y = VgArt::Dot(pa, ba);
    const float z = y - l2;
    const TPoint3 across = pa * l2 - ba * y;
    const float x2 = VgArt::Dot(across, across);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    const float k = (rr > 0.0f ? 1.0f : (rr < 0.0f ? -1.0f : 0.0f)) * rr * rr * x2;
    // The nearest point lies on b's sphere, on a's sphere or on the slanted side between them; the
    // comparisons pick the case from squared lengths, so a single square root is taken at the end.
    if ((z > 0.0f ? 1.0f : (z < 0.0f ? -1.0f : 0.0f)) * a2 * z2 > k)
        return std::sqrt(x2 + z2) * il2 - rb;
    if ((y > 0.0f ? 1.0f : (y < 0.0f ? -1.0f : 0.0f)) * a2 * y2 < k)
        return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

float BlobField(const TBlob& blob, const TPoint3& p)
{
    if (blob.shape == TBlobShape::kEllipsoid)
        return EllipsoidValue(p - blob.a, blob.radii);
    if (blob.flatten >= 1.0f)
        return RoundConeValue(p, blob.a, blob.b, blob.ra, blob.rb);
    // Squashed across the axis: the point is stretched along the thin direction instead.
    const TPoint3 q = p - blob.a;
    const TPoint3 stretched = q + blob.flattenAxis * (VgArt::Dot(q, blob.flattenAxis) * (1.0f / blob.flatten - 1.0f));
    // With flatten 0.5 and radius 1 the skin lies 0.5 out along the thin axis: a point 1 out is
    // stretched to 2, and 0.5 * (2 - 1) gives its distance, 0.5. The axis must have length 1.
    return blob.flatten * RoundConeValue(blob.a + stretched, blob.a, blob.b, blob.ra, blob.rb);
}

// The union of two fields, rounded where they are within k of each other.
float SmoothMin(float a, float b, float k)
{
    if (k <= 0.0f)
        return std::min(a, b);
    // h runs from 1 where the fields are equal to 0 where they are k apart, so the dip is at most
    // k / 4: two zeros with k = 0.4 give -0.1.
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// How far p lies outside the box; 0 inside.
float BoxDistance(const TPoint3& p, const TPoint3& low, const TPoint3& high)
{
    const float dx = std::max({low.x - p.x, 0.0f, p.x - high.x});
    const float dy = std::max({low.y - p.y, 0.0f, p.y - high.y});
    const float dz = std::max({low.z - p.z, 0.0f, p.z - high.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

TPetField::TPetField(const VgArt::TPetAnatomy& anatomy, float thinnest)
    : m_blobs(anatomy.Blobs()), m_reach(anatomy.DetailSize()), m_step(anatomy.DetailSize() * 0.02f)
{
    const float half = 0.5f * thinnest;
    float widest = 0.0f;
    for (TBlob& blob : m_blobs) {
        blob.radii = {std::max(blob.radii.x, half), std::max(blob.radii.y, half), std::max(blob.radii.z, half)};
        // Flattening shrinks the radius by this factor, so it is divided out first: half 0.1 with
        // flatten 0.5 needs 0.2. This must precede the boxes, which are taken from the thickened
        // sizes.
        blob.ra = std::max(blob.ra, half / blob.flatten);
        blob.rb = std::max(blob.rb, half / blob.flatten);
        TBox box;
        if (blob.shape == TBlobShape::kEllipsoid) {
            box = {blob.a - blob.radii, blob.a + blob.radii};
        } else {
            const float r = std::max(blob.ra, blob.rb);
            box = {{std::min(blob.a.x, blob.b.x) - r, std::min(blob.a.y, blob.b.y) - r,
                       std::min(blob.a.z, blob.b.z) - r},
                {std::max(blob.a.x, blob.b.x) + r, std::max(blob.a.y, blob.b.y) + r,
                    std::max(blob.a.z, blob.b.z) + r}};
        }
        m_boxes.push_back(box);
        widest = std::max(widest, blob.blend);
    }
    // SmoothMin changes values up to one blend distance apart, so the reach has to cover the
    // widest blend.
    m_reach += widest;
}

float TPetField::Value(const TPoint3& p) const
{
    float value = 1e9f;
    for (size_t i = 0; i < m_blobs.size(); ++i) {
        // Far from its box a blob's value is only bounded from below, which is all the union
        // needs there.
        const float outside = BoxDistance(p, m_boxes[i].low, m_boxes[i].high);
        const float blob = outside > m_reach ? outside : BlobField(m_blobs[i], p);
        // The first blob starts the union and its own blend is not used; the rest are melted in
        // one by one, so the order of blobs can affect the result.
        value = i == 0 ? blob : SmoothMin(value, blob, m_blobs[i].blend);
    }
    return value;
}

TPoint3 TPetField::Gradient(const TPoint3& p) const
{
    // Four samples on a tetrahedron around the point.
    const float h = m_step;
    const float a = Value({p.x + h, p.y - h, p.z - h});
    const float b = Value({p.x - h, p.y - h, p.z + h});
    const float c = Value({p.x - h, p.y + h, p.z - h});
    const float d = Value({p.x + h, p.y + h, p.z + h});
    const float scale = 1.0f / (4.0f * h);
    // For a field equal to x the samples are h, -h, -h and h, so the first sum is 4h and the
    // scaled slope is 1.
    return {(a - b - c + d) * scale, (-a - b + c + d) * scale, (-a + b - c + d) * scale};
}

TPoint3 TPetField::Normal(const TPoint3& p) const
{
    return VgArt::Normalized(Gradient(p));
}

float TPetField::BlobValue(size_t blob, const TPoint3& p) const
{
    return BlobField(m_blobs[blob], p);
}

void TPetField::Bounds(TPoint3& low, TPoint3& high) const
{
    // Starts inside out so that the first box replaces it; with no blobs it stays that way.
    low = {1e9f, 1e9f, 1e9f};
    high = {-1e9f, -1e9f, -1e9f};
    for (const TBox& box : m_boxes) {
        low = {std::min(low.x, box.low.x), std::min(low.y, box.low.y), std::min(low.z, box.low.z)};
        high = {std::max(high.x, box.high.x), std::max(high.y, box.high.y), std::max(high.z, box.high.z)};
    }
}

} // namespace VeltTools
