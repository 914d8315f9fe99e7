#pragma once

#include "core/foundation/files/FileLayer.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A test with a folder of its own behind the engine's "user:" prefix. The prefix points at
// one temporary folder for the whole test program (the file layer remembers resolved
// names), and each test works in a subfolder named after it, removed when it ends.
class CodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_subfolder = Lower(std::string(test->test_suite_name()) + "-" + test->name());
        for (char& c : m_subfolder) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                c = '_';
        }
        std::filesystem::create_directories(ScratchRoot() + "/" + m_subfolder);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchRoot() + "/" + m_subfolder, ignored);
    }

    // The engine's name of a file in the test's folder (file names are lower-case, as
    // the file layer lower-cases virtual names).
    std::string Virtual(const std::string& name) const { return "user:" + m_subfolder + "/" + name; }
    std::string Native(const std::string& name) const
    {
        return ScratchRoot() + "/" + m_subfolder + "/" + name;
    }

    std::vector<uint8_t> ReadBytes(const std::string& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(Native(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Copies a file's first count bytes to a new file.
    void WriteTruncated(const std::string& from, const std::string& to, size_t count) const
    {
        std::vector<uint8_t> bytes = ReadBytes(from);
        bytes.resize(std::min(count, bytes.size()));
        WriteBytes(to, bytes);
    }

    // Reads engine pixel i of a buffer as 0xAARRGGBB.
    static uint32_t PixelAt(const uint8_t* pixels, int i)
    {
        const uint8_t* p = pixels + size_t(i) * 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static const std::string& ScratchRoot()
    {
        static const VeltTest::TempFolder folder;
        static const std::string& root = BehindTheUserPrefix(folder.Path());
        return root;
    }

    static const std::string& BehindTheUserPrefix(const std::string& folder)
    {
        Velt::SetVirtualFolders(folder.c_str(), "", "");
        return folder;
    }

    std::string m_subfolder;
};
