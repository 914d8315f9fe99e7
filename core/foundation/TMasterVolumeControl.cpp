/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "core/foundation/TMasterVolumeControl.h"

namespace Velt {

TMasterVolumeControl::~TMasterVolumeControl() = default;

} // namespace Velt
