/*
 * Reports zero paused time, so subtracting it changes nothing.
 */
#include "platform/PortalBridge.h"

namespace Velt {

unsigned GetPortalPausedTime()
{
    return 0;
}

} // namespace Velt
