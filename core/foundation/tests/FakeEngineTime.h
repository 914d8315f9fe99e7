#pragma once

#include "core/foundation/TClock.h"

#include <gtest/gtest.h>

#include <cstdint>

// Installs a hand-driven engine time for the duration of a test, so that clocks and
// timed tasks can be checked at exact milliseconds.
class FakeEngineTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        Now() = 0;
        Velt::TClock::SetTimeSource(&ReadNow);
    }
    void TearDown() override { Velt::TClock::SetTimeSource(nullptr); }

    static void SetEngineTime(std::uint32_t ms) { Now() = ms; }
    static void Advance(std::uint32_t ms) { Now() += ms; }

private:
    static std::uint32_t& Now()
    {
        static std::uint32_t now = 0;
        return now;
    }
    static std::uint32_t ReadNow() { return Now(); }
};
