#pragma once

#include "platform/TPlatformData.h"

#include <cstdint>

// The platform with a clock that moves only when its owner says so (a benchmark, a fuzz
// target), so that every tick is one game interval long however fast the frame runs and
// every input runs on the same times. Main thread.
class SteppedClockPlatformData final : public Velt::TPlatformData {
public:
    explicit SteppedClockPlatformData(const char* name) : Velt::TPlatformData(name, 0, true) {}
    std::uint32_t GetSystemMilliseconds() const override { return now; }

    std::uint32_t now = 1000;
};
