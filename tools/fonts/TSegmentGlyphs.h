#pragma once

#include <cstdint>
#include <vector>

namespace VeltTools {

// The glyphs of an LED display face: every printable ASCII character lit from sixteen
// segments (halved top, middle and bottom bars, four sides, two middle uprights and four
// diagonals) or from square dots, as on a segment display; small letters show as capitals.
// Shapes are in font units, 100 to the em, x to the right and y up from the baseline; each
// segment is one closed polygon, clockwise, apart from the others. Stateless; thread-safe.
class TSegmentGlyphs {
public:
    struct Point {
        double x;
        double y;
    };
    using Polygon = std::vector<Point>;

    // The polygons of the character; false when the face has no glyph for it. A space is a
    // glyph without polygons.
    static bool Shape(uint32_t code, std::vector<Polygon>& polygons);
    // Every glyph's advance, in font units.
    static double Advance();
};

} // namespace VeltTools
