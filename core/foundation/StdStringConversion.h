#pragma once

#include "core/foundation/TString.h"

#include <cstddef>
#include <string>

namespace Velt {

// Byte-for-byte copies between the engine's strings and std::string, for code that does its
// text work with the standard library.
inline TString ToTString(const std::string& text)
{
    return TString(text.data(), int(text.size()));
}

inline std::string ToStdString(const TString& text)
{
    return std::string(text.c_str(), std::size_t(text.ByteLength()));
}

} // namespace Velt
