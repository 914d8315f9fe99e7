/*
 * Combines and compares rectangles edge by edge, with no special case for empty ones.
 */
#include "core/foundation/TRect.h"

#include <algorithm>

namespace Velt {

// An empty input still counts: (0,0,0,0) with (5,5,9,9) gives (0,0,9,9).
void TRect::Union(const TRect& a, const TRect& b)
{
    *this = TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom));
}

void TRect::Intersect(const TRect& a, const TRect& b)
{
    *this = TRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom));
}

bool TRect::Contains(const TRect& r) const
{
    return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
}

} // namespace Velt
