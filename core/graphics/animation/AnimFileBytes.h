#pragma once

#include "core/foundation/TString.h"

#include <string>

namespace Velt {

// Reads a whole file through the file layer into bytes; false when the file cannot be
// opened or read completely.
bool ReadAnimFileBytes(const TString& path, std::string& bytes);

} // namespace Velt
