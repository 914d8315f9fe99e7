/*
 * Defines the root-class identity that the host interface declares in its header.
 */
#include "platform/main/TInputScriptHost.h"

namespace Velt {

VG_DEFINE_ROOT_CLASS(TInputScriptHost);

} // namespace Velt
