#pragma once

#include "core/services/TMetricsGameStateHandler.h"

namespace Velt {

// The metrics handler that the engine registers for the pre-release programme and for
// usage reports: every due block becomes one line of the metrics file. Main thread only.
class TVistrelHandler : public TMetricsGameStateHandler {
public:
    explicit TVistrelHandler(TMillisecondClock clock = TMillisecondClock());
    ~TVistrelHandler() override;

    void EmitBlock(const TStatusBlock& block, TMetricsState& context) override;
};

} // namespace Velt
