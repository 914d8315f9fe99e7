#include "core/ui/script/TLuaCallDeadline.h"

#include "core/foundation/OsServices.h"

namespace Velt {

namespace {

const TLuaCallDeadline::TClocks kSystemClocks = {Os::CoarseSteadySeconds, Os::ThreadCpuSeconds};
const TLuaCallDeadline::TClocks* g_clocks = &kSystemClocks;

} // namespace

void TLuaCallDeadline::SetClocks(const TClocks* clocks)
{
    g_clocks = clocks != nullptr ? clocks : &kSystemClocks;
}

void TLuaCallDeadline::Start(double seconds)
{
    m_seconds = seconds;
    m_nextLook = g_clocks->steadySeconds() + (seconds < kFirstLook ? seconds : kFirstLook);
    m_cpuEnd = -1.0;
}

bool TLuaCallDeadline::HasPassed()
{
    const double now = g_clocks->steadySeconds();
    if (now < m_nextLook) {
        return false;
    }
    const double cpu = g_clocks->threadCpuSeconds();
    if (m_cpuEnd < 0.0) {
        // What the call used before this first look is not known (at most the steady time
        // since its start): the limit counts from here, so that it never ends a call early.
        m_cpuEnd = cpu + m_seconds;
    }
    if (cpu >= m_cpuEnd) {
        return true;
    }
    m_nextLook = now + (m_cpuEnd - cpu);
    return false;
}

} // namespace Velt
