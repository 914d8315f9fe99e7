#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// A text of 16 printable ASCII characters that names this computer: made from the
// hardware address of the first network adapter (in name order, loopback skipped), so the
// same machine gives the same text on every start. Without an adapter it is made from a
// fresh GUID and differs on every start.
TString MakeMachineId();

// The mapping behind MakeMachineId: two characters for each of the eight bytes.
TString MachineIdFromBytes(const unsigned char bytes[8]);

} // namespace Velt
