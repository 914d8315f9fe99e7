/*
 * Holds the virtual destructor through which devices are deleted by base pointer.
 */
#include "core/sound/TSoundOutputDevice.h"

namespace Velt {

TSoundOutputDevice::~TSoundOutputDevice() = default;

} // namespace Velt
