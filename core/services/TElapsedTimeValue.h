#pragma once

#include "core/services/TGameStateValue.h"

namespace Velt {

// The time a game-state timer has run, in whole seconds ("%d"); "0" for an unknown timer.
class TElapsedTimeValue : public TGameStateValue {
public:
    explicit TElapsedTimeValue(const TString& timerName);

    TString GetValue(const TMetricsState& context) const override;

private:
    TString m_timerName;
};

} // namespace Velt
