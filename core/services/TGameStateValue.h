#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TMetricsState;

// One value of a usage-metrics status block: evaluated to a text against the recorded game
// states and timers of a metrics context each time the block is written. Values are shared
// between copies of a block. Main thread only.
class TGameStateValue {
public:
    TGameStateValue() = default;
    TGameStateValue(const TGameStateValue&) = delete;
    TGameStateValue& operator=(const TGameStateValue&) = delete;
    virtual ~TGameStateValue();

    virtual TString GetValue(const TMetricsState& context) const = 0;
};

using TGameStateValuePtr = std::shared_ptr<TGameStateValue>;

} // namespace Velt
