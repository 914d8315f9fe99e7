#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace VeltTools {

// Writes text as the file at path, beside the target first and then renamed over it, so
// that a reader never sees half a document. A file that already holds exactly the text is
// left untouched, so that what depends on it is not made again. False when a step fails.
inline bool WriteWholeFile(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in.good() && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text)
            return true;
    }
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
