#pragma once

#include "core/services/TPrefsDB.h"
#include "testing/LogCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VeltTest {

// The user argument of TPrefsDB that selects the global section.
const int kGlobal = Velt::TPrefsDB::kGlobalPrefs;

// A fresh user folder behind "user:", the log captured, an encryption key set and no
// install key: what the preferences and score stores need. Everything is put back at the
// end (settings emptied, file registry cleared, prefixes unset).
class UserFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string UserPath(const char* name) const { return m_folder.Path() + "/" + name; }
    // Registers text as "install.txt" until the next call or the end of the test.
    void SetInstallText(const std::string& text);
    void RemoveInstallText();
    // The log lines since the last call that contain part.
    std::vector<std::string> TakeLogLinesWith(const std::string& part);

    TempFolder m_folder;
    LogCapture m_log;

private:
    std::string m_installText;
    bool m_hasInstallText = false;
};

} // namespace VeltTest
