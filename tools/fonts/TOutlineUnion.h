#pragma once

#include <vector>

namespace VeltTools {

// Makes a glyph's outline fill right under the even-odd rule. Font outlines are filled by
// the non-zero winding rule, so their contours may overlap (an accent or ring that touches
// its letter, a cedilla over a C's stroke); the engine fills even-odd, which turns every
// overlap into a hole. The union is the boundary of the non-zero region: every piece of
// every edge, cut where edges cross or touch, with the region filled on exactly one side;
// those pieces, chained into closed paths, fill under even-odd exactly what the contours
// fill under non-zero. Contours are straight polygons (curves flattened by the caller),
// each closed from its last point to its first. Stateless; thread-safe.
class TOutlineUnion {
public:
    struct Point {
        double x;
        double y;
    };
    using Contour = std::vector<Point>;

    // True when the contours already fill alike under both rules: no region is wound
    // more than once in either direction.
    static bool FillsAlikeEvenOdd(const std::vector<Contour>& contours);
    // The closed paths of the union's boundary.
    static std::vector<Contour> Union(const std::vector<Contour>& contours);
    // The winding number of the contours around a point.
    static int Winding(const std::vector<Contour>& contours, Point point);
};

} // namespace VeltTools
