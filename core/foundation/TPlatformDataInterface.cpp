/*
 * Anchors the abstract platform data interface with its out-of-line virtual destructor.
 */
#include "core/foundation/TPlatformDataInterface.h"

namespace Velt {

TPlatformDataInterface::~TPlatformDataInterface() = default;

} // namespace Velt
