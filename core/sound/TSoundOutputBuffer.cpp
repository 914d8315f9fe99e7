/*
 * Gives the abstract buffer interface its one out-of-line definition, the virtual destructor.
 */
#include "core/sound/TSoundOutputBuffer.h"

namespace Velt {

TSoundOutputBuffer::~TSoundOutputBuffer() = default;

} // namespace Velt
