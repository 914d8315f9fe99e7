#pragma once

#include "core/foundation/TString.h"

#include <vector>

namespace Velt {

// Starts a program with an argument vector, never through a shell: the first argument
// names the program (looked up in PATH when it has no "/"), the others are passed as
// they are. The program runs on its own; a background thread collects its exit status.
// False when the vector is empty or the program cannot be started.
bool StartDetachedProgram(const std::vector<TString>& arguments);

} // namespace Velt
