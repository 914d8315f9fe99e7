#pragma once

#include <filesystem>

namespace VeltTest {

// Makes a folder the process's working folder for the object's scope (an empty path stays
// where it is) and goes back to the earlier one at the end, whatever changed it meanwhile.
// A folder that cannot be entered throws std::filesystem::filesystem_error; failing to go
// back (the earlier folder is gone) is ignored. The working folder is process-wide: no
// other thread may rely on it meanwhile.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::filesystem::path& folder);
    ~ScopedWorkingFolder();

    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::filesystem::path m_earlier;
};

} // namespace VeltTest
