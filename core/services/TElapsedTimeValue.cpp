/*
 * Looks its timer up by name at each evaluation; the integer division drops the part second, so
 * 1999 ms gives "1".
 */
#include "core/services/TElapsedTimeValue.h"

#include "core/services/TMetricsState.h"

namespace Velt {

TElapsedTimeValue::TElapsedTimeValue(const TString& timerName) : m_timerName(timerName)
{}

TString TElapsedTimeValue::GetValue(const TMetricsState& context) const
{
    return TString::Printf("%d", context.GetTimerMilliseconds(m_timerName) / 1000);
}

} // namespace Velt
