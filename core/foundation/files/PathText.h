#pragma once

#include "core/foundation/TString.h"

#include <cstddef>
#include <cstring>

namespace Velt {

// Prefix tests of the file layer's names and paths: byte for byte, without case folding
// (names are lower-cased before they are compared).
inline bool StartsWith(const TString& text, const char* start)
{
    return std::strncmp(text.c_str(), start, std::strlen(start)) == 0;
}

inline bool StartsWith(const TString& text, const TString& start)
{
    return std::strncmp(text.c_str(), start.c_str(), std::size_t(start.ByteLength())) == 0;
}

} // namespace Velt
