/*
 * Holds just the key; the text is looked up in the context at each call.
 */
#include "core/services/TStatusValue.h"

#include "core/services/TMetricsState.h"

namespace Velt {

TStatusValue::TStatusValue(const TString& key) : m_key(key)
{}

TString TStatusValue::GetValue(const TMetricsState& context) const
{
    return context.GetRecordedValue(m_key);
}

} // namespace Velt
