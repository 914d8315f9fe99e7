#pragma once

#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>

namespace Velt {

// GetData's answer while the statistics are not ready yet (S_FALSE).
constexpr HRESULT kQueryDataPending = 1;

// The resource manager's statistics of one kind of resource, in the order of the
// statistics report: whether it thrashes, then ten counters.
struct TDeviceResourceStats {
    bool thrashing = false;
    uint32_t approxBytesDownloaded = 0;
    uint32_t evictedObjects = 0;
    uint32_t objectsCreatedInVideoMemory = 0;
    uint32_t lastEvictedPriority = 0;
    uint32_t objectsUsed = 0;
    uint32_t objectsUsedInVideoMemory = 0;
    uint32_t objectsInVideoMemory = 0;
    uint32_t bytesInVideoMemory = 0;
    uint32_t managedObjects = 0;
    uint32_t managedBytes = 0;
};

// A query of the device's resource manager: Issue marks the end of what it counts, GetData
// answers kQueryDataPending until the statistics of the textures are there. Made by
// TRenderDevice::CreateResourceQuery on devices that keep such statistics.
class TDeviceResourceQuery {
public:
    virtual ~TDeviceResourceQuery() = default;

    virtual HRESULT Issue() = 0;
    // flush sends the device's pending work, so that the answer comes at all.
    virtual HRESULT GetData(TDeviceResourceStats& textures, bool flush) = 0;
};

} // namespace Velt
