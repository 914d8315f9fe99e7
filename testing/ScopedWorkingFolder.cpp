/*
 * Notes the current folder before entering the new one; going back uses the error-code overload,
 * because a throwing destructor would end the program.
 */
#include "testing/ScopedWorkingFolder.h"

#include <system_error>

namespace VeltTest {

ScopedWorkingFolder::ScopedWorkingFolder(const std::filesystem::path& folder)
    : m_earlier(std::filesystem::current_path())
{
    if (!folder.empty())
        std::filesystem::current_path(folder);
}

ScopedWorkingFolder::~ScopedWorkingFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(m_earlier, ignored);
}

} // namespace VeltTest
