#pragma once

// Scoped changes of process state for the platform tests: environment variables, the
// working folder and temporary folders.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace VeltTest {

class ScopedEnvironment {
public:
    // A null value removes the variable for the scope.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_hadValue = old != nullptr;
        if (m_hadValue) {
            m_oldValue = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        if (m_hadValue) {
            setenv(m_name.c_str(), m_oldValue.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_oldValue;
    bool m_hadValue = false;
};

// A fresh folder below /tmp (kept short: socket paths have a small limit), removed with
// its contents at the end of the scope. Its path has no trailing "/".
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/vgplatXXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(nullptr, made);
        m_path = made != nullptr ? made : "";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder)
    {
        char buffer[PATH_MAX];
        m_previous = getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "";
        if (!folder.empty()) {
            EXPECT_EQ(0, chdir(folder.c_str()));
        }
    }
    ~ScopedWorkingFolder()
    {
        if (!m_previous.empty()) {
            EXPECT_EQ(0, chdir(m_previous.c_str()));
        }
    }

private:
    std::string m_previous;
};

inline std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "";
}

} // namespace VeltTest
