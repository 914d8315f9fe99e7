#pragma once

#include "core/services/TGameStateValue.h"

namespace Velt {

// The value last recorded for a game-state key; empty when the key was never recorded.
class TStatusValue : public TGameStateValue {
public:
    explicit TStatusValue(const TString& key);

    TString GetValue(const TMetricsState& context) const override;

private:
    TString m_key;
};

} // namespace Velt
