#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The text of a hand-written asset of the source tree ("scripts/pause.lua"), as the build
// copies it beside the game; empty when the file is missing.
inline std::string ReadSourceAsset(const std::string& name)
{
    std::ifstream file(std::string(VG_GAME_SOURCE_ASSETS "/") + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
