#pragma once

#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <fstream>
#include <sstream>
#include <string>

namespace VeltTest {

// A fresh folder that stands for the user's home, data and runtime folders while it
// lives, removed with its contents at the end.
class ScopedUserFolders {
public:
    // The text of a file below the folder; empty when it is missing.
    std::string Read(const std::string& relativePath) const
    {
        std::ifstream in(Path() + "/" + relativePath);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    const std::string& Path() const { return m_folder.Path(); }

    TempFolder m_folder;
    ScopedEnvironment m_home{"HOME", Path().c_str()};
    ScopedEnvironment m_dataHome{"XDG_DATA_HOME", (Path() + "/data").c_str()};
    ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", Path().c_str()};
};

} // namespace VeltTest
