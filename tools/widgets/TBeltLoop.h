#pragma once

typedef struct _cairo cairo_t;

namespace VgArt {

// A point or an offset: pixels on a picture, or tiles on the floor.
struct TXY {
    double x;
    double y;
};

inline TXY operator+(const TXY& a, const TXY& b)
{
    return {a.x + b.x, a.y + b.y};
}

// The belt conveyor's loop on the sample floor (tile steps (24, 12) and (-24, 12) on the
// screen), in tiles from the head point, the first point of the front lane: the front lane
// runs kRunLength tiles along the floor's x axis (down-right on the screen), the back lane
// kLaneGap tiles behind it (along -y, up-right) runs back, and half circles join them round
// both ends. A distance along the loop grows the way the trays run; an offset across it
// grows outwards from its middle line. Floor points map to picture pixels from the picture
// position of the head point's tray surface, so the loop draws at any height (a drop moves
// it down by pixels). A plain value; paths go to the caller's Cairo context.
class TBeltLoop {
public:
    static constexpr double kRunLength = 12.5;
    static constexpr double kLaneGap = 2.5;
    static constexpr double kEndRadius = kLaneGap / 2;

    explicit TBeltLoop(const TXY& origin) : m_origin(origin) {}

    // The length of the loop's middle line.
    static double Length();
    // The screen offset of a step of u tiles along the floor's x axis and v along its y axis.
    static TXY FloorStep(double u, double v);

    // The floor point at distance s (any value, taken round the loop), offset tiles outwards.
    TXY FloorAt(double s, double offset) const;
    TXY Screen(const TXY& floor, double drop = 0.0) const;
    TXY ScreenAt(double s, double offset, double drop = 0.0) const { return Screen(FloorAt(s, offset), drop); }

    // A closed sub-path round the whole loop, offset tiles outwards of its middle line.
    void Outline(cairo_t* cairo, double offset, double drop = 0.0) const;
    // The band between two offsets, with the even-odd fill rule set to fill it.
    void Band(cairo_t* cairo, double inner, double outer) const;
    // A closed sub-path over the loop from distance from to distance to, between two offsets.
    void Patch(cairo_t* cairo, double from, double to, double inner, double outer, double drop = 0.0) const;

private:
    TXY m_origin;
};

} // namespace VgArt
