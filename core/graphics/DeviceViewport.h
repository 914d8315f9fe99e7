#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/device/RenderDeviceTypes.h"

namespace Velt {

class TRendererHost;

// The device viewport for a viewport requested in target pixels: cut to the target (a
// left or top beyond it starts at its last column or row), moved by the display's offset
// in the window, depth 0 to 1. Under the host's viewport scaling every edge is scaled and
// rounded, and the viewport never reaches past the window's client area. A null host
// scales nothing.
TDeviceViewport DeviceViewportFor(
    const TRect& request, const TRect& target, const TPoint& offset, const TRendererHost* host);

} // namespace Velt
