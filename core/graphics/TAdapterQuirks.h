#pragma once

#include <cstdint>

namespace Velt {

class TDeviceContext;

// The adapters on which the back end blends differently, known by the text of their
// description. Each quirk is decided at its first question from the adapter of the
// context's device and then remembered; while the device gives no description the answer
// is no and nothing is remembered. Main thread only.
class TAdapterQuirks {
public:
    explicit TAdapterQuirks(const TDeviceContext& context) : m_context(context) {}

    bool IsMirage3Adapter() { return HasQuirk(m_mirage, "Mirage 3"); }
    bool IsRadeon9600XTAdapter() { return HasQuirk(m_radeon, "Radeon 9600 XT"); }

private:
    enum TDecision : int32_t { kAffected = 0, kNotAffected = 1, kUndecided = 2 };

    bool HasQuirk(TDecision& decision, const char* adapterText);

    const TDeviceContext& m_context;
    TDecision m_mirage = kUndecided;
    TDecision m_radeon = kUndecided;
};

} // namespace Velt
