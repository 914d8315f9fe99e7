#include "core/services/TVistrelHandler.h"

namespace Velt {

TVistrelHandler::TVistrelHandler(TMillisecondClock clock) : TMetricsGameStateHandler(std::move(clock))
{}

// The blocks due now are written while this class's EmitBlock is still the one called.
TVistrelHandler::~TVistrelHandler()
{
    CheckElapsedBlocks();
    GetContext().SaveTimeFile();
}

void TVistrelHandler::EmitBlock(const TStatusBlock& block, TMetricsState& context)
{
    context.WriteLine(block.GetName(), block.Evaluate(context));
}

} // namespace Velt
