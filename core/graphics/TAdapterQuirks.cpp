/*
 * Answers whether the device's adapter description contains a given text, and caches the answer in
 * the decision passed in.
 */
#include "core/graphics/TAdapterQuirks.h"

#include "core/graphics/TDeviceContext.h"
#include "core/graphics/device/TRenderDevice.h"

#include <cstring>

namespace Velt {

bool TAdapterQuirks::HasQuirk(TDecision& decision, const char* adapterText)
{
    if (decision != kUndecided) {
        return decision == kAffected;
    }
    const TRenderDevice* device = m_context.GetDevice();
    const char* description = device != nullptr ? device->GetAdapterDescription() : nullptr;
    // Returns before decision is written, so a later call asks again once a description is
    // available.
    if (description == nullptr) {
        return false;
    }
    decision = std::strstr(description, adapterText) != nullptr ? kAffected : kNotAffected;
    return decision == kAffected;
}

} // namespace Velt
