#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// A text of 16 printable ASCII characters that names this computer, the same on every
// start: made from the hardware address of the first network interface that is not a
// loopback, else from random bytes kept in "machineid.dat" in userFolder (made on the
// first start). With no interface and no usable user folder it differs on every start.
TString MakeMachineId(const TString& userFolder);

// The identifier from the random bytes kept in userFolder, made and kept there when the
// file is missing or short; fresh random bytes when the folder cannot keep them.
TString MakeKeptMachineId(const TString& userFolder);

// The mapping behind MakeMachineId: two characters for each of the eight bytes.
TString MachineIdFromBytes(const unsigned char bytes[8]);

} // namespace Velt
