/*
 * Answers false to every state, whatever its key or value, and stores nothing.
 */
#include "platform/TVistrelHandler.h"

namespace Velt {

TVistrelHandler::TVistrelHandler() = default;

TVistrelHandler::~TVistrelHandler() = default;

bool TVistrelHandler::OnSetState(const char* /*key*/, const char* /*value*/)
{
    return false;
}

} // namespace Velt
