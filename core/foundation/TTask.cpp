#include "core/foundation/TTask.h"

namespace Velt {

bool TTask::IsReady(int /*phase*/) const
{
    return true;
}

} // namespace Velt
