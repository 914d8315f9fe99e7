/*
 * Gives each test its own user folder, settings and file registry, and clears them afterwards so
 * that nothing reaches the next test.
 */
#include "UserFolderFixture.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"

#include <cstdint>

using namespace Velt;

namespace VeltTest {

namespace {

const char kInstallFile[] = "install.txt";

} // namespace

void UserFolderFixture::SetUp()
{
    ClearFileRegistry();
    SetVirtualFolders((m_folder.Path() + "/").c_str(), "", "");
    SetSetting("encryptionkey", "TESTKEY12");
}

void UserFolderFixture::TearDown()
{
    RemoveInstallText();
    ClearFileRegistry();
    SetVirtualFolders("", "", "");
    ClearSettings();
}

void UserFolderFixture::SetInstallText(const std::string& text)
{
    // The registration below points into this member, not the argument, so the bytes outlast the
    // call.
    m_installText = text;
    m_hasInstallText = true;
    RegisterMemoryFile(kInstallFile, m_installText.data(), int(m_installText.size()));
}

void UserFolderFixture::RemoveInstallText()
{
    if (m_hasInstallText)
        RegisterMemoryFile(kInstallFile, nullptr, 0);
    m_hasInstallText = false;
}

std::vector<std::string> UserFolderFixture::TakeLogLinesWith(const std::string& part)
{
    std::vector<std::string> lines;
    // Take empties the capture, so lines that don't match are dropped and a later call can't find
    // them.
    for (const std::string& line : m_log.Take()) {
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

} // namespace VeltTest
