#pragma once

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Velt {
// Readable failure messages for TString values.
inline void PrintTo(const TString& text, std::ostream* out)
{
    *out << '"' << text.c_str() << '"';
}
} // namespace Velt

namespace VeltTest {

namespace fs = std::filesystem;

// Writes a file (and its folders) below the current working folder or at an absolute path.
inline void WriteTextFile(const fs::path& path, const std::string& contents)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

inline std::string ReadTextFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data folder as start-up hands it to the file layer: without its trailing "/".
inline std::string WithoutTrailingSlash(const char* folder)
{
    std::string text = folder;
    if (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

// Builds pack files: "VGPK", a count, the directory, then the entries' data.
class PackWriter {
public:
    PackWriter& Add(const std::string& name, const std::string& data)
    {
        entries.push_back({name, data});
        return *this;
    }

    // The pack's bytes. Offsets point at each entry's data after the directory.
    std::string Build() const
    {
        std::string directory;
        size_t directorySize = 8;
        for (const auto& entry : entries)
            directorySize += 1 + entry.first.size() + 8;
        std::string data;
        for (const auto& entry : entries) {
            directory += char(entry.first.size());
            directory += entry.first;
            AppendUInt32(directory, uint32_t(directorySize + data.size()));
            AppendUInt32(directory, uint32_t(entry.second.size()));
            data += entry.second;
        }
        std::string pack = "VGPK";
        AppendUInt32(pack, uint32_t(entries.size()));
        return pack + directory + data;
    }

    static void AppendUInt32(std::string& out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

// A fresh temporary working folder with its own HOME and data folders; the file layer's
// process-wide state is reset before and after, and the working folder restored.
class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root / "work");
        workingFolder.emplace(root / "work");
        ResetFileLayer();
    }

    void TearDown() override
    {
        ResetFileLayer();
        workingFolder.reset();
    }

    static void ResetFileLayer()
    {
        Velt::ClearFileRegistry();
        Velt::ParseExclusionList("-*", true);
        Velt::SetVirtualFolders("", "", "");
    }

    // The user, common and desktop folders below the temporary root, laid out as at
    // start-up: the user folder made, the common folder inside it not yet made.
    void UseTempVirtualFolders()
    {
        userFolder = (root / "user").string();
        commonFolder = userFolder + "/common";
        desktopFolder = (root / "desktop").string() + "/";
        fs::create_directories(userFolder);
        fs::create_directories(desktopFolder);
        Velt::SetVirtualFolders(userFolder.c_str(), commonFolder.c_str(), desktopFolder.c_str());
    }

    // Reads a whole virtual file, or "<none>" when it does not open.
    static std::string ReadVirtualFile(const char* name)
    {
        Velt::TFile* file = Velt::OpenFile(name, Velt::kFileRead);
        if (file == nullptr)
            return "<none>";
        std::string contents(size_t(file->GetSize()), '\0');
        int read = Velt::ReadFileData(file, contents.data(), int(contents.size()));
        Velt::CloseFile(file);
        contents.resize(size_t(read > 0 ? read : 0));
        return contents;
    }

    static bool WriteVirtualFile(const char* name, const std::string& contents, int mode = Velt::kFileWrite)
    {
        Velt::TFile* file = Velt::OpenFile(name, mode);
        if (file == nullptr)
            return false;
        int written = Velt::WriteFileData(file, contents.data(), int(contents.size()));
        Velt::CloseFile(file);
        return written == int(contents.size());
    }

    TempFolder tempFolder;
    fs::path root{tempFolder.Path()};
    ScopedEnvironment homeVariable{"HOME", (root / "home").c_str()};
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", (root / "home/.local/share").c_str()};
    ScopedEnvironment desktopVariable{"XDG_DESKTOP_DIR", (root / "home/Desktop").c_str()};
    std::optional<ScopedWorkingFolder> workingFolder;
    std::string userFolder;
    std::string commonFolder;
    std::string desktopFolder;
};

} // namespace VeltTest
