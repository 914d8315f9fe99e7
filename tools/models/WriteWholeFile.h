#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace VeltTools {

// Writes text as the file at path, beside the target first and then renamed over it, so
// that a reader never sees half a document. False when either step fails.
inline bool WriteWholeFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.good())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace VeltTools
