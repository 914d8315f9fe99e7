#pragma once

#include <cstdint>

namespace Velt {

class TString;

// Fills four words with a new random (version 4) GUID as laid out in memory: word 0 the
// first field, word 1 the second field (low 16 bits) and the third, words 2 and 3 the
// eight final bytes as two little-endian words. False, with the words zeroed, when the
// system gives no random bytes.
bool CreateGuid(uint32_t words[4]);

// The four words of a new GUID as 32 lower-case hexadecimal digits, word 0 first; empty
// when no GUID could be made.
TString CreateGuidString();

} // namespace Velt
