/*
 * Answers each evaluation with the text given at construction.
 */
#include "core/services/TConstValue.h"

namespace Velt {

TConstValue::TConstValue(const TString& text) : m_text(text)
{}

TString TConstValue::GetValue(const TMetricsState& /*context*/) const
{
    return m_text;
}

} // namespace Velt
