#pragma once

#include <cstdint>

namespace Velt {

// Fills four words with a new random (version 4) GUID as laid out in memory: word 0 the
// first field, word 1 the second field (low 16 bits) and the third, words 2 and 3 the
// eight final bytes as two little-endian words. False, with the words zeroed, when the
// system gives no random bytes.
bool CreateGuid(uint32_t words[4]);

} // namespace Velt
