#pragma once

#include "core/foundation/TSettings.h"

#include <string>

namespace VeltTest {

// A setting's text, or "<absent>" when the key is not set.
inline std::string Value(const char* key)
{
    return Velt::GetSetting(key, "<absent>").c_str();
}

} // namespace VeltTest
