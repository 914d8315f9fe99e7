#pragma once

#include "core/foundation/TPoint.h"
#include "core/graphics/TDrawSpec.h"

#include <string>

namespace ShopTest {

// The identity placement: drawn and hit-tested at screen coordinates, unscaled.
inline const Velt::TDrawSpec& ScreenSpec()
{
    static const Velt::TDrawSpec screen(Velt::TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return screen;
}

// A screen point as a failure message names it: "(x, y)".
inline std::string PointText(const Velt::TPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

} // namespace ShopTest
