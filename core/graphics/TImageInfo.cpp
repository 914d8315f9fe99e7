/*
 * Defines the destructor out of line, so its body is compiled here alone.
 */
#include "core/graphics/TImageInfo.h"

namespace Velt {

TImageInfo::~TImageInfo() = default;

} // namespace Velt
