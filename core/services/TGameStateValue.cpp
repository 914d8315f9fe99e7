/*
 * Gives the abstract value class its out-of-line virtual destructor.
 */
#include "core/services/TGameStateValue.h"

namespace Velt {

TGameStateValue::~TGameStateValue() = default;

} // namespace Velt
