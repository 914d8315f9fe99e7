#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace VeltTest {

// A fresh folder that stands for the user's home, data and runtime folders while it
// lives, removed with its contents at the end.
class ScopedUserFolders {
public:
    ScopedUserFolders()
    {
        char pattern[] = "/tmp/vgmainXXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(nullptr, made);
        m_path = made != nullptr ? made : "/tmp";
        Set("HOME", m_path);
        Set("XDG_DATA_HOME", m_path + "/data");
        Set("XDG_RUNTIME_DIR", m_path);
    }

    ~ScopedUserFolders()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::string& Path() const { return m_path; }

    // The text of a file below the folder; empty when it is missing.
    std::string Read(const std::string& relativePath) const
    {
        std::ifstream in(m_path + "/" + relativePath);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? old : "");
        setenv(name, value.c_str(), 1);
    }

    std::string m_path;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

} // namespace VeltTest
