#pragma once

#include "core/graphics/TDrawSpec.h"

namespace ShopTest {

// The identity placement: drawn and hit-tested at screen coordinates, unscaled.
inline const Velt::TDrawSpec& ScreenSpec()
{
    static const Velt::TDrawSpec screen(Velt::TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    return screen;
}

} // namespace ShopTest
