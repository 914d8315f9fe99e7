#pragma once

#include "platform/TPlatformData.h"

#include <cstdint>

// The platform's data with a clock that only the fuzz target moves, so that every input
// runs on the same times. Main thread only.
class SteppedClockData : public Velt::TPlatformData {
public:
    explicit SteppedClockData(const char* programName) : Velt::TPlatformData(programName, 0, true) {}
    std::uint32_t GetSystemMilliseconds() const override { return now; }
    std::uint32_t now = 1000;
};
