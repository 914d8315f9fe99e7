#pragma once

#include <cstdint>

namespace Velt {

// Integer rectangle in pixels. right and bottom lie outside the area; a rectangle with
// right <= left or bottom <= top is empty (an intersection of disjoint rectangles gives one).
class TRect {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
        Validate();
    }

    // Check hook run whenever coordinates are set through a constructor; it accepts every
    // rectangle, empty and inverted ones included.
    constexpr void Validate() const {}

    // this = the smallest rectangle holding a and b.
    void Union(const TRect& a, const TRect& b);
    // this = the overlap of a and b; disjoint rectangles give an empty (inverted) result.
    void Intersect(const TRect& a, const TRect& b);
    // True when r lies inside this rectangle; every edge may coincide.
    bool Contains(const TRect& r) const;
};

// True when both rectangles have the same four edges.
inline bool SameRect(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace Velt
