#pragma once

#include "core/services/TGameStateValue.h"

#include <vector>

namespace Velt {

// A named report line of a usage-metrics spec: an ordered list of shared values, evaluated
// to texts at the moment the line is written. A copy shares the values. Main thread only.
class TStatusBlock {
public:
    explicit TStatusBlock(const TString& name = TString());
    TStatusBlock(const TStatusBlock& other) = default;
    TStatusBlock& operator=(const TStatusBlock& other) = default;
    virtual ~TStatusBlock();

    void AddValue(const TGameStateValuePtr& value);
    void SetName(const TString& name);
    const TString& GetName() const { return m_name; }
    // The values' texts, in order.
    std::vector<TString> Evaluate(const TMetricsState& context) const;

private:
    TString m_name;
    std::vector<TGameStateValuePtr> m_values;
};

} // namespace Velt
