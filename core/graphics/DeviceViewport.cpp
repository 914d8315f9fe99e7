/*
 * Builds a viewport in two stages: the request is first cut to the target in whole pixels and
 * moved by the offset, then, only if the host scales, converted to window pixels and cut at the
 * client edge. The order matters because the second cut works on scaled values.
 */
#include "core/graphics/DeviceViewport.h"

#include "core/graphics/device/TRendererHost.h"

#include <algorithm>
#include <cstdint>

namespace Velt {

namespace {

// Rounds to nearest by adding a half before truncating: 101 at scale 1.5 is 151.5 and becomes 152.
uint32_t ScaleToDevice(uint32_t value, float scale)
{
    return uint32_t(int64_t(float(value) * scale + 0.5f));
}

// Cuts an extent that reaches past the client extent, both in window pixels.
uint32_t KeepInsideClient(uint32_t start, uint32_t extent, int client, float scale)
{
    if (float(client) < float(start + extent) / scale) {
        const int64_t limit = int64_t(float(client) * scale + 0.5f);
        // With client 100, scale 2, start 50 and extent 200, the limit is 200 and 150 remain. A
        // start beyond the limit gives 0 instead of wrapping around.
        return uint32_t(std::max<int64_t>(0, limit - int64_t(start)));
    }
    return extent;
}

void ScaleToWindow(TDeviceViewport& viewport, const TRendererHost& host)
{
    const float scale = host.GetViewportScale();
    viewport.x = ScaleToDevice(viewport.x, scale);
    viewport.y = ScaleToDevice(viewport.y, scale);
    viewport.width = ScaleToDevice(viewport.width, scale);
    viewport.height = ScaleToDevice(viewport.height, scale);
    // A zero scale has already made every field 0, and the cut would divide by it.
    if (scale != 0.0f) {
        viewport.width = KeepInsideClient(viewport.x, viewport.width, host.GetClientWidth(), scale);
        viewport.height = KeepInsideClient(viewport.y, viewport.height, host.GetClientHeight(), scale);
    }
}

} // namespace

TDeviceViewport DeviceViewportFor(
    const TRect& request, const TRect& target, const TPoint& offset, const TRendererHost* host)
{
    const int32_t width = target.right - target.left;
    const int32_t height = target.bottom - target.top;
    // The outer max keeps an empty target, where width - 1 is -1, at column 0.
    const int32_t x0 = std::max(0, std::min(std::max(request.left, 0), width - 1));
    const int32_t y0 = std::max(0, std::min(std::max(request.top, 0), height - 1));

    TDeviceViewport viewport;
    viewport.x = uint32_t(std::max(0, offset.x + x0));
    viewport.y = uint32_t(std::max(0, offset.y + y0));
    viewport.width = uint32_t(std::max(std::min(request.right, width), x0) - x0);
    viewport.height = uint32_t(std::max(std::min(request.bottom, height), y0) - y0);
    viewport.minZ = 0.0f;
    viewport.maxZ = 1.0f;
    if (host != nullptr && host->IsViewportScaling()) {
        ScaleToWindow(viewport, *host);
    }
    return viewport;
}

} // namespace Velt
