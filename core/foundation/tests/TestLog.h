#pragma once

#include "core/foundation/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Points the engine log at a folder of its own while it lives and reads the messages
// written there back, without their time stamps.
class TestLog {
public:
    TestLog()
    {
        const char* base = std::getenv("VG_TEST_TMP");
        const std::string root = base != nullptr ? base : "/tmp";
        mkdir(root.c_str(), 0755);
        std::string pattern = root + "/test-log-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
        }
        Velt::InitLog(m_folder.c_str());
    }

    ~TestLog()
    {
        Velt::InitLog(nullptr);
        std::remove((m_folder + "/logfile.txt").c_str());
        rmdir(m_folder.c_str());
    }

    TestLog(const TestLog&) = delete;
    TestLog& operator=(const TestLog&) = delete;

    // The messages since the log began or since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> messages;
        std::ifstream in(m_folder + "/logfile.txt");
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t separator = line.find(": ");
            messages.push_back(separator == std::string::npos ? line : line.substr(separator + 2));
        }
        Velt::InitLog(m_folder.c_str());
        return messages;
    }

private:
    std::string m_folder;
};
