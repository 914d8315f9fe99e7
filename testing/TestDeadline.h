#pragma once

#include <chrono>

namespace VeltTest {

// How long a test waits for another thread, a process, a socket or a device before it
// calls the wait a hang. The deadline only bounds a broken program: a healthy one on a
// machine loaded many times over its cores still gets there long before, so no test's
// verdict depends on how fast the machine is.
inline constexpr std::chrono::seconds kHangDeadline{60};

} // namespace VeltTest
