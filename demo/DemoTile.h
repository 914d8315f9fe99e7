#pragma once

#include "core/foundation/TColor.h"
#include "core/ui/TWindow.h"

namespace Velt {

// A coloured tile of the demo dialog: lighter while the pointer is over it (it tracks the
// pointer to learn when it leaves) and a new colour from its palette at every click. It
// counts what happened into the caller's counters, which must outlive it.
class DemoTile : public TWindow {
public:
    struct TCounters {
        int hovers = 0;
        int clicks = 0;
    };

    DemoTile(const TRect& rect, int firstColour, TCounters& counters);

    void Draw() override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;
    bool OnMouseDown(const TPoint& point) override;

    bool IsHighlighted() const { return m_highlighted; }
    TColor GetColour() const;

private:
    int m_colour;
    bool m_highlighted = false;
    TCounters& m_counters;
};

} // namespace Velt
