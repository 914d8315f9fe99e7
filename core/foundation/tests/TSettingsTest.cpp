/*
 * Exercises the shared settings store through direct writes, XML text and a settings file on disk.
 * Tests write by key and read back through Value, which answers "<absent>" for a key with no
 * entry, so a missing setting and an empty one stay distinct. Some tests also hook functions to
 * keys and check what those do after a write. The file tests need a temporary working folder
 * entered before the loader runs, because the file is found by a relative path.
 */
#include "core/foundation/TSettings.h"
#include "core/foundation/CheatMode.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TDataCipher.h"
#include "testing/LogCapture.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include "SettingsTestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Velt;

namespace {

// The store outlives a single test, so it is emptied on both sides: leftovers from elsewhere
// cannot satisfy a check here, and nothing written here leaks into the next test.
class TSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

bool Apply(const std::string& xml)
{
    return ApplySettingsXml(xml.data(), xml.size());
}

using VeltTest::Value;

} // namespace

TEST_F(TSettingsTest, StoresByCaseSensitiveKey)
{
    EXPECT_EQ(Value("gamename"), "<absent>");
    SetSetting("gamename", "Sudsby");
    SetSetting("gameName", "other");
    EXPECT_EQ(Value("gamename"), "Sudsby");
    EXPECT_EQ(Value("gameName"), "other");
    EXPECT_EQ(Value("GAMENAME"), "<absent>");
    SetSetting("gamename", "Sudsby 2");
    EXPECT_EQ(Value("gamename"), "Sudsby 2");
    // An empty value is present: it is returned, not the default.
    SetSetting("empty", "");
    EXPECT_EQ(Value("empty"), "");
    ClearSettings();
    EXPECT_EQ(Value("gamename"), "<absent>");
}

TEST_F(TSettingsTest, EnabledMeansANonZeroLeadingInteger)
{
    // Parsing stops at the first character that cannot continue the number: "0x1" reads as 0, and
    // "- 1" has no digit directly after its sign. The twenty-digit value exceeds 64 bits and must
    // still count as non-zero rather than wrap or fail.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},
        {"2", true},
        {"-1", true},
        {"  7 apples", true},
        {"+3", true},
        {"0012", true},
        {"99999999999999999999", true},
        {"", false},
        {"0", false},
        {"yes", false},
        {"true", false},
        {"-0", false},
        {"000", false},
        {"0x1", false},
        {"- 1", false},
    };
    for (const auto& c : cases) {
        SetSetting("flag", c.first);
        EXPECT_EQ(IsSettingEnabled("flag"), c.second) << '"' << c.first << '"';
    }
    EXPECT_FALSE(IsSettingEnabled("never-set"));
}

TEST_F(TSettingsTest, SettingsDocumentAppliesChildElementsInOrder)
{
    // The root's name is free and attributes are ignored, so neither "version" nor "size" becomes
    // a key. Only direct children of the root are settings.
    EXPECT_TRUE(Apply("<?xml version=\"1.0\"?>\n"
                      "<anything version=\"2\">\n"
                      "  <gamename>Sudsby</gamename>\n"
                      "  <!-- a comment is not a setting -->\n"
                      "  <vistrel>0</vistrel>\n"
                      "  <vsyncwinmode size=\"big\">1</vsyncwinmode>\n"
                      "  <empty/>\n"
                      "  <nested>a<inner>ignored</inner>b</nested>\n"
                      "  <escaped>Tom &amp; Jerry &#x263A;</escaped>\n"
                      "  <vistrel>1</vistrel>\n"
                      "</anything>\n"));
    EXPECT_EQ(Value("gamename"), "Sudsby");
    EXPECT_TRUE(IsSettingEnabled("vistrel")); // the last of a repeated key wins
    EXPECT_EQ(Value("vsyncwinmode"), "1");
    EXPECT_EQ(Value("empty"), "");
    // An element's value joins its own pieces of text around a nested element: "a" and "b" are
    // kept, while the text of inner is dropped.
    EXPECT_EQ(Value("nested"), "ab");
    EXPECT_EQ(Value("inner"), "<absent>");
    EXPECT_EQ(Value("escaped"), "Tom & Jerry \xE2\x98\xBA");
    EXPECT_EQ(Value("version"), "<absent>");
}

TEST_F(TSettingsTest, MalformedDocumentGivesNoSettingsAtAll)
{
    const char* broken[] = {
        "", "not xml at all",
        "<settings><gamename>Sudsby</gamename>",             // never closed
        "<settings><gamename>Sudsby</settings>",             // mismatched end tag
        "<settings><gamename a=\"1>x</gamename></settings>", // unterminated attribute
        "<settings><gamename>Sudsby\xE0",                    // cut off inside a character
    };
    // Several of these texts hold a complete gamename element before the error, so the key stays
    // absent only if nothing is stored until the whole document has parsed.
    for (const char* text : broken) {
        EXPECT_FALSE(Apply(text)) << text;
        EXPECT_EQ(Value("gamename"), "<absent>") << text;
    }
    EXPECT_FALSE(ApplySettingsXml(nullptr, 10));
}

TEST_F(TSettingsTest, VistrelElementSwitchesTheHandler)
{
    Apply("<settings><vistrel>0</vistrel></settings>");
    EXPECT_FALSE(IsSettingEnabled("vistrel"));
    // The store is not cleared between the two documents, so the second must replace the stored 0.
    Apply("<settings><vistrel>1</vistrel></settings>");
    EXPECT_TRUE(IsSettingEnabled("vistrel"));
}

namespace {

// Reactions are passed as plain functions, which cannot capture a local, so their record is kept
// at file level and the test has to clear it before use.
std::vector<std::string> reactionLog;

void RecordReaction(const TString& key, const TString& value)
{
    reactionLog.push_back(std::string(key.c_str()) + "=" + value.c_str());
}

// A reaction may write settings itself (the store's lock is not held while it runs).
void CopyToMirror(const TString&, const TString& value)
{
    SetSetting("mirror", value);
}

} // namespace

TEST_F(TSettingsTest, RegisteredReactionsRunAfterTheWrite)
{
    reactionLog.clear();
    RegisterSettingReaction("memorymax", &RecordReaction);
    RegisterSettingReaction("memorymax", &RecordReaction); // once is enough
    RegisterSettingReaction("viewportscale", &CopyToMirror);
    SetSetting("memorymax", "512");
    // Reactions match keys by case as the store does, so this write must add nothing to the log.
    SetSetting("MemoryMax", "1");
    SetSetting("viewportscale", "0.5");
    EXPECT_EQ(reactionLog, std::vector<std::string>{"memorymax=512"});
    EXPECT_EQ(Value("mirror"), "0.5");

    // Removal takes the same key and function as registration. The later writes are still stored,
    // as "1024" shows, but the log stays at one entry and the mirror keeps "0.5".
    UnregisterSettingReaction("memorymax", &RecordReaction);
    UnregisterSettingReaction("viewportscale", &CopyToMirror);
    SetSetting("memorymax", "1024");
    SetSetting("viewportscale", "2");
    EXPECT_EQ(reactionLog.size(), 1u);
    EXPECT_EQ(Value("memorymax"), "1024");
    EXPECT_EQ(Value("mirror"), "0.5");
}

TEST_F(TSettingsTest, CheatModeFollowsTheDeveloperCode)
{
    InstallCheatModeRule();
    SetSetting("encryptionkey", "GAMEKEYTEXT1");
    const TString computerId = "machine-0042";
    TDataCipher cipher("GAMEKEYTEXT1");
    // The accepted code is the first 8 characters of the machine identifier encrypted under the
    // same text as the encryptionkey setting, so changing any one of the three values breaks the
    // match.
    const std::string goodCode = std::string(cipher.EncryptString(computerId).c_str()).substr(0, 8);

    // The code alone (no machine identifier yet) does not unlock anything.
    SetSetting("cheatcode", goodCode.c_str());
    // The rule writes an explicit "0" instead of leaving the key absent.
    EXPECT_EQ(Value("cheatmode"), "0");
    SetSetting("computerid", computerId);
    EXPECT_EQ(Value("cheatmode"), "1");
    EXPECT_TRUE(IsSettingEnabled("cheatmode"));

    // Another key, a wrong or longer code, or no machine identifier switch it off again.
    SetSetting("encryptionkey", "OTHERKEYTEXT");
    // No call to UpdateCheatMode is needed here: a write to any of the three inputs evaluates the
    // rule again, in both directions.
    EXPECT_EQ(Value("cheatmode"), "0");
    SetSetting("encryptionkey", "GAMEKEYTEXT1");
    EXPECT_EQ(Value("cheatmode"), "1");
    SetSetting("cheatcode", (goodCode + "x").c_str());
    EXPECT_EQ(Value("cheatmode"), "0");
    SetSetting("cheatcode", goodCode.c_str());
    SetSetting("computerid", "");
    EXPECT_EQ(Value("cheatmode"), "0");
    SetSetting("computerid", computerId);
    SetSetting("cheatcode", "");
    EXPECT_EQ(Value("cheatmode"), "0");

    // Called directly (the platform does at start-up), it evaluates the same rule.
    ClearSettings();
    UpdateCheatMode();
    EXPECT_EQ(Value("cheatmode"), "0");
}

TEST_F(TSettingsTest, WritersAndReadersOnSeveralThreads)
{
    // Each worker has its own key, so it must read back exactly what it just wrote. All workers
    // write the shared key, so only its presence can be checked, not which value won.
    auto worker = [](int id) {
        const std::string key = "key" + std::to_string(id);
        for (int i = 0; i < 500; ++i) {
            SetSetting(key.c_str(), std::to_string(i).c_str());
            SetSetting("shared", key.c_str());
            EXPECT_EQ(Value(key.c_str()), std::to_string(i));
            EXPECT_NE(Value("shared"), "<absent>");
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < 4; ++id)
        threads.emplace_back(worker, id);
    // The final values are read only after every writer has ended. The last pass of each loop has
    // i = 499.
    for (std::thread& thread : threads)
        thread.join();
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(Value(("key" + std::to_string(id)).c_str()), "499");
}

namespace {

// Runs a block with a fresh temporary folder as the working folder.
struct TWorkingFolder {
    // Member order matters: the folder must exist before it is entered, and the path is read only
    // after that. Destruction runs in reverse, so the scoped entry ends before the temporary
    // folder object goes.
    VeltTest::TempFolder temp;
    VeltTest::ScopedWorkingFolder entered{temp.Path()};
    // The working folder as the process reports it.
    const std::string folder = std::filesystem::current_path().string();
};

} // namespace

TEST_F(TSettingsTest, LoadsTheSettingsFileOfTheAssetFolder)
{
    TWorkingFolder working;
    ASSERT_FALSE(working.folder.empty());
    ASSERT_EQ(mkdir("assets", 0755), 0);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream("assets/settings.xml")
        << "<settings><gamename>Sudsby</gamename><vsyncwinmode>1</vsyncwinmode></settings>";

    LoadSettingsXml();
    EXPECT_EQ(Value("gamename"), "Sudsby");
    EXPECT_TRUE(IsSettingEnabled("vsyncwinmode"));
    EXPECT_EQ(Value("startupdir"), working.folder);
    const std::string exePath = Value("exepath");
    const std::string programDir = Value("programdir");
    EXPECT_NE(exePath.find("vg_foundation_tests"), std::string::npos) << exePath;
    // Stops the test here if the value is empty, since back() on an empty string is undefined.
    ASSERT_FALSE(programDir.empty());
    EXPECT_EQ(programDir.back(), '/');
    // The program folder, with its trailing slash, must be the exact beginning of the executable's
    // path.
    EXPECT_EQ(exePath.compare(0, programDir.size(), programDir), 0);
}

TEST_F(TSettingsTest, MissingSettingsFileStillSetsThePaths)
{
    TWorkingFolder working;
    ASSERT_FALSE(working.folder.empty());
    // No assets folder was made, so the path settings cannot depend on a file being read.
    LoadSettingsXml();
    EXPECT_EQ(Value("startupdir"), working.folder);
    EXPECT_EQ(Value("gamename"), "<absent>");
}

// A settings file the XML reader cannot bear gives no settings and a log line, and start-up
// goes on: 40,000 nested elements used to overflow the stack, a 3 GiB file (sparse here)
// to be allocated whole and then read through an overflowing int.
TEST_F(TSettingsTest, RefusesADeepOrHugeSettingsFileWithALogLine)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*write)();
        const char* logged;
    };
    const Case cases[] = {
        {"40,000 nested elements",
            [] {
                std::ofstream file("assets/settings.xml");
                file << "<settings><gamename>Sudsby</gamename>";
                // The document is well formed, so its depth is the only reason to refuse it.
                for (int i = 0; i < 40000; ++i)
                    file << "<a>";
                for (int i = 0; i < 40000; ++i)
                    file << "</a>";
                file << "</settings>";
            },
            "nests elements deeper than 256 levels"},
        {"3 GiB",
            [] {
                std::ofstream("assets/settings.xml") << "<settings><gamename>Sudsby</gamename></settings>";
                // The cast comes before the shift because 3 << 30 = 3221225472 does not fit a
                // 32-bit int. A failed ASSERT leaves only this lambda, not the test.
                ASSERT_EQ(truncate("assets/settings.xml", off_t(3) << 30), 0);
            },
            "settings.xml is too large (3221225472 bytes, at most 1048576)"},
        {"one byte over the limit",
            [] {
                std::ofstream file("assets/settings.xml");
                const std::string head = "<settings><gamename>Sudsby</gamename><pad>";
                const std::string tail = "</pad></settings>";
                // The padding makes the total exactly one byte too many: head is 42 bytes and tail
                // 17, so 1048577 - 59 = 1048518 letters are written.
                file << head << std::string(kMaxSettingsFileBytes + 1 - head.size() - tail.size(), 'x')
                     << tail;
            },
            "is too large (1048577 bytes, at most 1048576)"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ClearSettings();
        // Made anew for each case, so the mkdir below never meets the assets folder of the case
        // before.
        TWorkingFolder working;
        ASSERT_EQ(mkdir("assets", 0755), 0);
        item.write();
        // Capture begins after the file is written, right before loading, so the single line
        // expected below comes from the load.
        VeltTest::LogCapture log;
        LoadSettingsXml();
        EXPECT_EQ(Value("gamename"), "<absent>");
        EXPECT_EQ(Value("startupdir"), working.folder);
        const std::vector<std::string> lines = log.Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(item.logged), std::string::npos) << lines[0];
    }
}
