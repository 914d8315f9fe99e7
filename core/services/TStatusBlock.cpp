/*
 * Collects values in the order they are added and turns them into texts on request, asking each
 * one afresh. Evaluate calls through each pointer, so a null value must not be added.
 */
#include "core/services/TStatusBlock.h"

namespace Velt {

TStatusBlock::TStatusBlock(const TString& name) : m_name(name)
{}

TStatusBlock::~TStatusBlock() = default;

void TStatusBlock::AddValue(const TGameStateValuePtr& value)
{
    m_values.push_back(value);
}

void TStatusBlock::SetName(const TString& name)
{
    m_name = name;
}

std::vector<TString> TStatusBlock::Evaluate(const TMetricsState& context) const
{
    std::vector<TString> texts;
    texts.reserve(m_values.size());
    for (const TGameStateValuePtr& value : m_values) {
        texts.push_back(value->GetValue(context));
    }
    return texts;
}

} // namespace Velt
