/*
 * Gives the virtual destructor its one definition, so derived records can be deleted through a
 * TImageInfo pointer.
 */
#include "core/graphics/atlas/TImageInfo.h"

namespace Velt {

TImageInfo::~TImageInfo() = default;

} // namespace Velt
