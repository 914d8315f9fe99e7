#include "core/services/TPrefsDB.h"
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/InstallKey.h"
#include "core/services/PrefsValues.h"

#include "UserFolderFixture.h"
#include "testing/sqlite/FullDiskVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using VeltTest::kGlobal;
const int kCurrent = TPrefsDB::kCurrentUser;

// Reads the file behind the database's back, as another program would.
class RawPrefsFile {
public:
    explicit RawPrefsFile(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &m_connection, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawPrefsFile() { sqlite3_close_v2(m_connection); }

    // The first column of every row of the query, as bytes.
    std::vector<std::string> Column(const char* sql) const
    {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            return values;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            values.emplace_back(
                bytes != nullptr ? bytes : "", std::size_t(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* m_connection = nullptr;
};

// Makes a file or folder read-only for this process while it lives: its write permissions
// are taken away and, for a process that ignores them (root), it is made immutable.
// IsReadOnly is false when neither took hold (a file system without the flag).
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const std::string& path)
        : m_path(path), m_mode(std::filesystem::status(path).permissions())
    {
        std::filesystem::permissions(
            m_path, std::filesystem::perms::all, std::filesystem::perm_options::remove);
        std::filesystem::permissions(m_path,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
            std::filesystem::perm_options::add);
        SetImmutable(true);
    }
    ~ReadOnlyPath()
    {
        SetImmutable(false);
        std::filesystem::permissions(m_path, m_mode);
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool IsReadOnly() const
    {
        if (std::filesystem::is_directory(m_path)) {
            const std::string probe = m_path + "/probe";
            const int file = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
            if (file < 0)
                return true;
            ::close(file);
            ::unlink(probe.c_str());
            return false;
        }
        const int file = ::open(m_path.c_str(), O_WRONLY);
        if (file < 0)
            return true;
        ::close(file);
        return false;
    }

private:
    void SetImmutable(bool on) const
    {
        const int handle = ::open(m_path.c_str(), O_RDONLY);
        if (handle < 0)
            return;
        int flags = 0;
        if (::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(handle, FS_IOC_SETFLAGS, &flags);
        }
        ::close(handle);
    }

    std::string m_path;
    std::filesystem::perms m_mode;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FirstLine(const std::string& path)
{
    std::string line;
    std::ifstream in(path);
    std::getline(in, line);
    return line;
}

class PrefsTest : public VeltTest::UserFolderFixture {
protected:
    std::unique_ptr<TPrefsDB> Open(bool writable = true) { return std::make_unique<TPrefsDB>(writable); }
    std::string PrefsPath() const { return UserPath("prefsdb.dat"); }

    // The install key that a text of "install.txt" (or the "installkey" setting) gives.
    static TString KeyOf(const char* text)
    {
        TDataCipher cipher(GetSetting("encryptionkey", ""));
        return EncryptInstallText(cipher, text);
    }
};

TEST_F(PrefsTest, FreshFileHasOneInstallationNoProfilesAndStoresCipherBytes)
{
    {
        auto prefs = Open();
        EXPECT_EQ(0, prefs->GetUserCount());
        EXPECT_EQ(-1, prefs->GetCurrentUserIndex());
        EXPECT_EQ(KeyOf("unknown"), prefs->GetInstallKey());
        // The new installation row is committed at once, before any value.
        RawPrefsFile raw(PrefsPath());
        EXPECT_EQ(std::vector<std::string>{std::string(KeyOf("unknown").c_str())},
            raw.Column("SELECT key FROM install"));
        prefs->SetString("Name", "Ann", kGlobal, true);
    }
    RawPrefsFile raw(PrefsPath());
    const std::string lastKey = KeyOf("unknown").c_str();
    EXPECT_EQ(std::vector<std::string>{lastKey + std::string(1, '\0')},
        raw.Column("SELECT value FROM metaglobals WHERE key = 'lastkey'"));
    TDataCipher cipher(GetSetting("encryptionkey", ""));
    const std::vector<std::uint8_t> expected = EncryptPrefsValue(cipher, "Ann");
    EXPECT_EQ(std::vector<std::string>{std::string(expected.begin(), expected.end())},
        raw.Column("SELECT value FROM globals WHERE key = 'name'"));
    EXPECT_TRUE(TakeLogLinesWith("ERROR").empty());
}

TEST_F(PrefsTest, ValuesSurviveReopenAndANonWritableDatabaseNeverWrites)
{
    {
        auto prefs = Open();
        prefs->SetString("volume", "80", kGlobal, true);
        prefs->SetString("name", "Ann", 0, false); // committed by the destructor
        prefs->SetInt("level", 7, 1, false);
    }
    {
        auto prefs = Open(false);
        EXPECT_EQ("80", prefs->GetString("volume", "", kGlobal));
        EXPECT_EQ("Ann", prefs->GetString("name", "", 0));
        EXPECT_EQ(7, prefs->GetInt("level", -1, 1));
        EXPECT_EQ(-1, prefs->GetInt("level", -1, 0));
        prefs->SetString("volume", "10", kGlobal, true);
        prefs->SetString("name", "Bob", 5, true);
        EXPECT_EQ("10", prefs->GetString("volume", "", kGlobal));
    }
    auto prefs = Open();
    EXPECT_EQ("80", prefs->GetString("volume", "", kGlobal));
    EXPECT_EQ(2, prefs->GetUserCount());
}

TEST_F(PrefsTest, WritingPastTheProfileCountCreatesProfiles)
{
    auto prefs = Open();
    prefs->SetString("name", "Dee", 3, true);
    EXPECT_EQ(4, prefs->GetUserCount());
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ("none", prefs->GetString("name", "none", index)) << index;
    EXPECT_EQ("Dee", prefs->GetString("name", "", 3));
    prefs->SetString("name", "Eve", prefs->GetUserCount(), true);
    EXPECT_EQ(5, prefs->GetUserCount());
    EXPECT_EQ("Eve", prefs->GetString("name", "", 4));
    EXPECT_EQ("none", prefs->GetString("name", "none", 9)); // reading creates nothing
    EXPECT_EQ(5, prefs->GetUserCount());
}

TEST_F(PrefsTest, CurrentUserFallsBackToGlobalsAndFollowsCurUser)
{
    auto prefs = Open();
    prefs->SetString("sound", "on", kCurrent, true); // no current profile: the global section
    EXPECT_EQ("on", prefs->GetString("sound", "", kGlobal));
    EXPECT_EQ("on", prefs->GetString("sound", "", kCurrent));

    prefs->SetString("name", "Ann", 0, false);
    prefs->SetString("name", "Bob", 1, false);
    prefs->SetInt("curuser", 1, kGlobal, true);
    EXPECT_EQ(1, prefs->GetCurrentUserIndex());
    EXPECT_EQ("Bob", prefs->GetString("name", "", kCurrent));
    EXPECT_EQ("Bob", prefs->GetString("NAME", "", 1));
    prefs->SetString("name", "Bea", kCurrent, false);
    EXPECT_EQ("Bea", prefs->GetString("name", "", 1));
    EXPECT_EQ("none", prefs->GetString("sound", "none", kCurrent)); // now the profile's section

    // A change of the current profile is never hidden by values cached for the old one.
    prefs->SetInt("curuser", 0, kGlobal, false);
    EXPECT_EQ("Ann", prefs->GetString("name", "", kCurrent));
    prefs->SetInt("curuser", -2, kGlobal, false);
    EXPECT_EQ(-1, prefs->GetCurrentUserIndex());
    EXPECT_EQ("on", prefs->GetString("sound", "", kCurrent));
}

TEST_F(PrefsTest, KeysIgnoreAsciiCaseEverywhere)
{
    auto prefs = Open();
    prefs->SetString("Volume", "1", kGlobal, false);
    prefs->SetString("VOLUME", "2", kGlobal, false);
    EXPECT_EQ("2", prefs->GetString("volume", "", kGlobal));
    prefs->SetInt("curuser", 0, kGlobal, false);
    prefs->SetString("Name", "Ann", kCurrent, false);
    EXPECT_EQ("Ann", prefs->GetString("name", "", kCurrent)); // cached under another spelling
    prefs->SetString("NAME", "Bob", kCurrent, false);
    EXPECT_EQ("Bob", prefs->GetString("Name", "", kCurrent));
    EXPECT_EQ("Bob", prefs->GetString("name", "", 0));
    EXPECT_EQ(1, prefs->GetInt("CurUser", 9, kGlobal) + 1); // "curuser" itself is a plain global value
}

TEST_F(PrefsTest, DeleteUserMovesLaterProfilesDownAndLeavesCurUser)
{
    auto prefs = Open();
    for (const char* name : {"Ann", "Bob", "Cy"})
        prefs->SetString("name", name, prefs->GetUserCount(), false);
    prefs->SetInt("curuser", 2, kGlobal, false);
    EXPECT_EQ("Cy", prefs->GetString("name", "", kCurrent));

    prefs->DeleteUser(3);
    prefs->DeleteUser(-1);
    EXPECT_EQ(3, prefs->GetUserCount());
    prefs->DeleteUser(0);
    EXPECT_EQ(2, prefs->GetUserCount());
    EXPECT_EQ("Bob", prefs->GetString("name", "", 0));
    EXPECT_EQ("Cy", prefs->GetString("name", "", 1));
    EXPECT_EQ(2, prefs->GetInt("curuser", -1, kGlobal));
    EXPECT_EQ("none", prefs->GetString("name", "none", kCurrent)); // index 2 is past the end now

    prefs.reset(); // the deletion was committed
    prefs = Open(false);
    EXPECT_EQ(2, prefs->GetUserCount());
    EXPECT_EQ("Bob", prefs->GetString("name", "", 0));
}

TEST_F(PrefsTest, InstallKeyRules)
{
    struct Case {
        const char* name;
        bool hasFile;
        const char* fileText;
        const char* setting;
        TString expected;
    };
    const Case cases[] = {
        {"no file, no setting", false, "", "", KeyOf("unknown")},
        {"no file, setting lower-cased", false, "", "Retail", KeyOf("retail")},
        {"file text lower-cased", true, "Retail", "other", KeyOf("retail")},
        {"upper-case file", true, "RETAIL", "", KeyOf("retail")},
        // Editors end a saved file with a line break, on some systems with a carriage return.
        {"trailing line break", true, "retail\n", "", KeyOf("retail")},
        {"carriage return and line break", true, "Retail\r\n", "", KeyOf("retail")},
        {"blanks around", true, " \tretail \n\n", "", KeyOf("retail")},
        {"blanks inside kept", true, "retail two\n", "", KeyOf("retail two")},
        {"empty file, no last key", true, "", "retail", "unknown"},
        {"only a line break, no last key", true, "\r\n", "retail", "unknown"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PrefsPath());
        SetSetting("installkey", c.setting);
        RemoveInstallText();
        if (c.hasFile)
            SetInstallText(c.fileText);
        EXPECT_EQ(c.expected, Open()->GetInstallKey()) << c.name;
    }
}

TEST_F(PrefsTest, TwoInstallationsShareOneFileAndAnEmptyInstallTextReusesTheLast)
{
    SetInstallText("one");
    {
        auto prefs = Open();
        prefs->SetString("volume", "1", kGlobal, false);
        prefs->SetString("name", "Ann", 0, false);
    }
    SetInstallText("two");
    {
        auto prefs = Open();
        EXPECT_EQ(0, prefs->GetUserCount());
        EXPECT_EQ("none", prefs->GetString("volume", "none", kGlobal));
        prefs->SetString("volume", "2", kGlobal, false);
    }
    SetInstallText("");
    {
        auto prefs = Open();
        EXPECT_EQ(KeyOf("two"), prefs->GetInstallKey());
        EXPECT_EQ("2", prefs->GetString("volume", "", kGlobal));
    }
    SetInstallText("ONE");
    auto prefs = Open();
    EXPECT_EQ("1", prefs->GetString("volume", "", kGlobal));
    EXPECT_EQ("Ann", prefs->GetString("name", "", 0));
}

TEST_F(PrefsTest, AnotherKeyReadsGarbageNotAnError)
{
    // An empty "install.txt" keeps the plain section name "unknown", which no key changes.
    SetInstallText("");
    const std::string value = "a value long enough to fill several cipher blocks";
    Open()->SetString("secret", value.c_str(), kGlobal, true);
    SetSetting("encryptionkey", "OTHERKEY7");
    {
        auto prefs = Open();
        EXPECT_EQ("unknown", prefs->GetInstallKey());
        const TString read = prefs->GetString("secret", "absent", kGlobal);
        EXPECT_NE("absent", read);
        EXPECT_NE(value, read.c_str());
    }
    SetSetting("encryptionkey", "TESTKEY12");
    EXPECT_EQ(value, Open()->GetString("secret", "", kGlobal).c_str());
}

TEST_F(PrefsTest, AValueIsCopiedByteForByteEvenWhenItDoesNotDecrypt)
{
    SetInstallText("");
    const std::string value = "a saved game written under another encryption key";
    SetSetting("encryptionkey", "OTHERKEY7");
    {
        auto prefs = Open();
        prefs->SetInt("curuser", 0, kGlobal, false);
        prefs->SetString("game", value.c_str(), kCurrent, true);
    }
    SetSetting("encryptionkey", "TESTKEY12");
    {
        auto prefs = Open();
        EXPECT_NE(value, prefs->GetString("game", "", kCurrent).c_str());
        // A value cached for the current profile gives way to the copy.
        prefs->SetString("game.kept", "stale", kCurrent, false);
        EXPECT_TRUE(prefs->CopyValue("game", "game.kept", kCurrent, true));
        EXPECT_EQ(prefs->GetString("game", "", kCurrent), prefs->GetString("game.kept", "", kCurrent));
        EXPECT_FALSE(prefs->CopyValue("absent", "absent.kept", kCurrent, true));
        EXPECT_FALSE(prefs->HasValue("absent.kept", 0));
    }
    SetSetting("encryptionkey", "OTHERKEY7");
    EXPECT_EQ(value, Open()->GetString("game.kept", "", 0).c_str());
}

TEST_F(PrefsTest, HasValueTellsAnEmptyValueFromNone)
{
    auto prefs = Open();
    prefs->SetString("empty", "", kGlobal, false);
    prefs->SetString("name", "Ann", 1, false);
    struct Case {
        const char* key;
        int user;
        bool stored;
    };
    const Case cases[] = {{"empty", kGlobal, true}, {"empty", kCurrent, true}, {"name", 1, true},
        {"name", 0, false}, {"name", kGlobal, false}, {"none", kGlobal, false}, {"empty", -3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored, prefs->HasValue(c.key, c.user)) << c.key << " " << c.user;
    }
}

TEST_F(PrefsTest, MissingKeyIsLoggedAndTheDatabaseStillWorks)
{
    SetSetting("encryptionkey", "");
    auto prefs = Open();
    EXPECT_EQ(1u, TakeLogLinesWith("ERROR: No encryption key set before TPrefsDB construction!").size());
    prefs->SetString("volume", "3", kGlobal, false);
    EXPECT_EQ("3", prefs->GetString("volume", "", kGlobal));
}

TEST_F(PrefsTest, UnusableFilesAreReportedLeftAloneAndMemoryServes)
{
    // A database, but of something else: it is somebody's data, not a damaged store.
    {
        sqlite3* other = nullptr;
        sqlite3_open_v2(PrefsPath().c_str(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(other, "CREATE TABLE install(colour TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
    }
    const std::string before = FileBytes(PrefsPath());
    {
        auto prefs = Open();
        EXPECT_EQ(1u, TakeLogLinesWith("ERROR: Preferences file").size());
        EXPECT_TRUE(prefs->GetSetAsidePath().IsEmpty());
        prefs->SetString("name", "Ann", 2, true);
        EXPECT_EQ("Ann", prefs->GetString("name", "", 2));
    }
    EXPECT_EQ(before, FileBytes(PrefsPath()));

    SetVirtualFolders("", "", ""); // no user folder: nowhere to keep the file
    auto prefs = Open();
    EXPECT_EQ(1u, TakeLogLinesWith("ERROR: Preferences file").size());
    EXPECT_EQ("d", prefs->GetString("name", "d", kGlobal));
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsReadKeptInMemoryAndReportedOnce)
{
    const struct {
        const char* what;
        bool folder;
    } cases[] = {{"a read-only user folder", true}, {"a read-only file", false}};
    for (const auto& c : cases) {
        std::filesystem::remove(PrefsPath());
        {
            auto prefs = Open();
            prefs->SetString("name", "Ann", 0, true);
            prefs->SetString("volume", "80", kGlobal, true);
        }
        const std::string before = FileBytes(PrefsPath());
        TakeLogLinesWith("");
        {
            ReadOnlyPath readOnly(c.folder ? m_folder.Path() : PrefsPath());
            if (!readOnly.IsReadOnly())
                GTEST_SKIP() << "this file system cannot make " << c.what;
            auto prefs = Open();
            EXPECT_EQ("Ann", prefs->GetString("name", "", 0)) << c.what;
            EXPECT_EQ("80", prefs->GetString("volume", "", kGlobal)) << c.what;
            EXPECT_EQ(1, prefs->GetUserCount()) << c.what;
            EXPECT_FALSE(prefs->GetSaveProblem().IsEmpty()) << c.what;
            const std::vector<std::string> lines = TakeLogLinesWith("ERROR: Preferences file");
            ASSERT_EQ(1u, lines.size()) << c.what;
            EXPECT_NE(std::string::npos, lines[0].find("prefsdb.dat\"")) << lines[0];
            EXPECT_NE(std::string::npos, lines[0].find("its preferences are read")) << lines[0];

            // The run goes on in memory; the same problem is not logged again.
            prefs->SetString("name", "Bob", 0, true);
            prefs->SetString("name", "Cy", 1, true);
            EXPECT_EQ("Bob", prefs->GetString("name", "", 0)) << c.what;
            EXPECT_EQ(2, prefs->GetUserCount()) << c.what;
            EXPECT_TRUE(TakeLogLinesWith("ERROR").empty()) << c.what;
        }
        EXPECT_EQ(before, FileBytes(PrefsPath())) << c.what;
        auto prefs = Open();
        EXPECT_TRUE(prefs->GetSaveProblem().IsEmpty()) << c.what;
        EXPECT_EQ("Ann", prefs->GetString("name", "", 0)) << c.what;
    }
}

TEST_F(PrefsTest, AnInstallTextTakesOverTheSectionItsFolderKeyedBefore)
{
    SetSetting("installkey", "/games/Sudsby");
    {
        auto prefs = Open();
        prefs->SetString("name", "Ann", 0, true);
        prefs->SetString("volume", "7", kGlobal, true);
    }
    SetInstallText("sudsby");
    {
        auto prefs = Open();
        EXPECT_EQ(KeyOf("sudsby"), prefs->GetInstallKey());
        EXPECT_EQ("Ann", prefs->GetString("name", "", 0));
        EXPECT_EQ("7", prefs->GetString("volume", "", kGlobal));
    }
    // Started from another folder, the install text finds the same player.
    SetSetting("installkey", "/elsewhere/build");
    EXPECT_EQ("Ann", Open()->GetString("name", "", 0));
}

// A file written before the key was read trimmed, or before a missing install text kept the
// last start's section, may hold a player under each of the keys an installation had.
class InstallSectionsTest : public PrefsTest {
protected:
    // Adds a player under the folder's key, as an installation without "install.txt" did,
    // in a file whose last start is forgotten.
    void AddFolderPlayer(const char* folder, const char* name)
    {
        ForgetTheLastStart();
        SetSetting("installkey", folder);
        RemoveInstallText();
        auto prefs = Open();
        prefs->SetString("name", name, prefs->GetUserCount(), true);
    }

    // The players an installation sees with the install text (or none, with null).
    std::vector<std::string> PlayersWith(const char* installText)
    {
        RemoveInstallText();
        if (installText != nullptr)
            SetInstallText(installText);
        auto prefs = Open();
        std::vector<std::string> names;
        for (int index = 0; index < prefs->GetUserCount(); ++index)
            names.push_back(prefs->GetString("name", "", index).c_str());
        return names;
    }

    void ForgetTheLastStart()
    {
        sqlite3* file = nullptr;
        if (sqlite3_open_v2(PrefsPath().c_str(), &file, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(file, "DELETE FROM metaglobals", nullptr, nullptr, nullptr);
        sqlite3_close_v2(file);
    }

    using Names = std::vector<std::string>;
};

TEST_F(InstallSectionsTest, APlayerSavedUnderTheTextWithItsLineBreakStaysReachable)
{
    // An earlier version keyed the section by the text as read, line break and all: the
    // same key as a folder setting of that text gives.
    for (const char* saved : {"sudsby\n", "sudsby\r\n", "Sudsby \n"}) {
        std::filesystem::remove(PrefsPath());
        AddFolderPlayer(saved, "Ann");
        SetSetting("installkey", "/games/Sudsby");
        EXPECT_EQ(Names{"Ann"}, PlayersWith(saved)) << saved;
        EXPECT_EQ(Names{"Ann"}, PlayersWith("sudsby")) << saved;
    }
    // A player made under each key: both are reachable, the trimmed key's own first.
    std::filesystem::remove(PrefsPath());
    AddFolderPlayer("sudsby\n", "Ann");
    AddFolderPlayer("sudsby", "Bob");
    SetSetting("installkey", "/games/Sudsby");
    EXPECT_EQ((Names{"Bob", "Ann"}), PlayersWith("sudsby\n"));
}

TEST_F(InstallSectionsTest, AMissingInstallTextGoesOnWithTheLastStartsPlayers)
{
    EXPECT_EQ(Names{}, PlayersWith("sudsby"));
    Open()->SetString("name", "Ann", 0, true);
    EXPECT_EQ(Names{"Ann"}, PlayersWith(nullptr));
    {
        auto prefs = Open();
        prefs->SetString("name", "Bob", prefs->GetUserCount(), true);
    }
    EXPECT_EQ((Names{"Ann", "Bob"}), PlayersWith("sudsby"));
    // A folder with a section of its own keeps it.
    AddFolderPlayer("/games/old", "Cy");
    EXPECT_EQ(Names{"Cy"}, PlayersWith(nullptr));
}

TEST_F(InstallSectionsTest, TwoFoldersUpdatedToOneInstallTextKeepEveryPlayer)
{
    AddFolderPlayer("/games/Sudsby", "Ann");
    AddFolderPlayer("/home/ann/sudsby", "Bob");
    {
        auto prefs = Open();
        prefs->SetString("volume", "3", kGlobal, false);
        prefs->SetInt("curuser", 0, kGlobal, true);
    }
    SetSetting("installkey", "/games/Sudsby");
    EXPECT_EQ(Names{"Ann"}, PlayersWith("sudsby"));
    {
        auto prefs = Open();
        prefs->SetInt("curuser", 0, kGlobal, true);
    }
    SetSetting("installkey", "/home/ann/sudsby");
    EXPECT_EQ((Names{"Ann", "Bob"}), PlayersWith("sudsby"));
    auto prefs = Open();
    // The section's own current player stays current; the joining one's values come along.
    EXPECT_EQ(0, prefs->GetCurrentUserIndex());
    EXPECT_EQ("3", prefs->GetString("volume", "", kGlobal));
    RawPrefsFile raw(PrefsPath());
    EXPECT_EQ(1u, raw.Column("SELECT key FROM install").size());
}

// The damage a store meets: the file cut short or overwritten.
std::string Zeroed(const std::string& bytes)
{
    return std::string(bytes.size(), '\0');
}

std::string CutTo(const std::string& bytes, std::size_t parts, std::size_t of)
{
    return bytes.substr(0, bytes.size() * parts / of);
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideWholeAndANewStoreSavesFromThen)
{
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"zeroed", Zeroed},
        {"cut to half", [](const std::string& bytes) { return CutTo(bytes, 1, 2); }},
        // The schema's pages are whole; only the values' pages are missing.
        {"cut to three quarters", [](const std::string& bytes) { return CutTo(bytes, 3, 4); }},
        {"overwritten with text", [](const std::string&) { return std::string("somebody's notes"); }},
    };
    std::set<std::string> keptPaths;
    for (const auto& c : cases) {
        std::filesystem::remove(PrefsPath());
        {
            auto prefs = Open();
            prefs->SetString("name", "Ann", 0, false);
            for (int index = 0; index < 200; ++index)
                prefs->SetString(TString::Printf("value%d", index), std::string(100, 'v').c_str(), 0, false);
        }
        const std::string damaged = c.damage(FileBytes(PrefsPath()));
        std::ofstream(PrefsPath(), std::ios::binary | std::ios::trunc) << damaged;
        TakeLogLinesWith("");

        std::string kept;
        {
            auto prefs = Open();
            kept = prefs->GetSetAsidePath().c_str();
            const std::filesystem::path keptPath(kept);
            EXPECT_EQ(0u, keptPath.filename().string().rfind("prefsdb.dat.damaged-", 0))
                << c.what << ": " << kept;
            EXPECT_TRUE(std::filesystem::equivalent(keptPath.parent_path(), m_folder.Path())) << kept;
            EXPECT_TRUE(keptPaths.insert(kept).second) << c.what << ": an earlier copy's name " << kept;
            EXPECT_EQ(damaged, FileBytes(kept)) << c.what;
            EXPECT_EQ(0, prefs->GetUserCount()) << c.what;
            EXPECT_TRUE(prefs->GetSaveProblem().IsEmpty()) << c.what;
            const std::vector<std::string> lines = TakeLogLinesWith("ERROR: Preferences file");
            ASSERT_EQ(1u, lines.size()) << c.what;
            EXPECT_NE(std::string::npos, lines[0].find("is kept as \"" + kept + "\"")) << lines[0];
            prefs->SetString("name", "Dee", 0, true);
        }
        // A run that ended before the player was told leaves the copy named to the next; once
        // told, it is named no more.
        EXPECT_EQ(kept, Open()->GetSetAsidePath().c_str()) << c.what;
        Open()->ForgetSetAside();
        auto prefs = Open();
        EXPECT_TRUE(prefs->GetSetAsidePath().IsEmpty()) << c.what;
        EXPECT_EQ("Dee", prefs->GetString("name", "", 0)) << c.what;
        EXPECT_EQ(damaged, FileBytes(kept)) << c.what;
        EXPECT_TRUE(TakeLogLinesWith("ERROR").empty()) << c.what;
    }
    // A copy the player removed before being told has nothing left to tell.
    std::filesystem::remove(PrefsPath());
    std::ofstream(PrefsPath(), std::ios::binary) << Zeroed(std::string(4096, 'x'));
    const std::string kept = Open()->GetSetAsidePath().c_str();
    ASSERT_FALSE(kept.empty());
    std::filesystem::remove(kept);
    EXPECT_TRUE(Open()->GetSetAsidePath().IsEmpty());
    keptPaths.insert(kept);

    // Where it cannot be set aside, a damaged file stays as it is and memory serves the run.
    std::filesystem::remove(PrefsPath());
    for (const std::string& kept : keptPaths)
        std::filesystem::remove(kept);
    std::ofstream(PrefsPath(), std::ios::binary) << Zeroed(std::string(4096, 'x'));
    ReadOnlyPath readOnly(m_folder.Path());
    if (!readOnly.IsReadOnly())
        GTEST_SKIP() << "this file system cannot make a read-only folder";
    auto prefs = Open();
    EXPECT_TRUE(prefs->GetSetAsidePath().IsEmpty());
    EXPECT_FALSE(prefs->GetSaveProblem().IsEmpty());
    prefs->SetString("name", "Ann", 0, true);
    EXPECT_EQ("Ann", prefs->GetString("name", "", 0));
    EXPECT_EQ(Zeroed(std::string(4096, 'x')), FileBytes(PrefsPath()));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}));
}

// A disk that fills under the store: every write of SQLite's is refused while it is full.
class FullDiskPrefsTest : public PrefsTest {
protected:
    std::string MarkPath() const { return PrefsPath() + ".unsaved"; }

    VeltTest::FullDiskVfs m_disk;
};

TEST_F(FullDiskPrefsTest, ChangesAFullDiskRefusedAreAllSavedByTheNextCommitThatWorks)
{
    const struct {
        const char* what;
        bool roomBeforeTheEnd;
    } cases[] = {{"room at a later commit", true}, {"room at the end of the session", false}};
    for (const auto& c : cases) {
        std::filesystem::remove(PrefsPath());
        {
            auto prefs = Open();
            prefs->SetString("name", "Ann", 0, false);
            prefs->SetString("name", "Bob", 1, false);
            prefs->SetInt("curuser", 0, kGlobal, false);
            prefs->SetInt("money", 3000, 0, true);
        }
        TakeLogLinesWith("");
        {
            auto prefs = Open();
            m_disk.SetFull(true);
            // A purchase: the cash, then the upgrade, each committed at once.
            prefs->SetInt("money", 2875, 0, true);
            prefs->SetInt("upgrade3", 1, 0, true);
            prefs->SetString("name", "Cy", prefs->GetUserCount(), true);
            prefs->DeleteUser(1);
            prefs->SetInt("curuser", 1, kGlobal, false);
            prefs->SetInt("volume", 80, kGlobal, false);
            EXPECT_LT(0, m_disk.GetRefusedWrites()) << c.what;
            EXPECT_FALSE(prefs->GetSaveProblem().IsEmpty()) << c.what;
            // The run reads what it wrote, so that it goes on with the player it chose.
            EXPECT_EQ(1, prefs->GetCurrentUserIndex()) << c.what;
            EXPECT_EQ("Cy", prefs->GetString("name", "", kCurrent)) << c.what;
            EXPECT_EQ(2875, prefs->GetInt("money", -1, 0)) << c.what;
            EXPECT_EQ(2, prefs->GetUserCount()) << c.what;
            m_disk.SetFull(false);
            if (c.roomBeforeTheEnd) {
                prefs->SetInt("soundlevel", 500, kGlobal, true);
                EXPECT_TRUE(prefs->GetSaveProblem().IsEmpty()) << c.what;
            }
        }
        // The failure once, then its end, and nothing between (no statement ran outside a
        // transaction).
        const std::vector<std::string> lines = TakeLogLinesWith("");
        ASSERT_EQ(2u, lines.size()) << c.what << ": " << ::testing::PrintToString(lines);
        EXPECT_NE(std::string::npos,
            lines[0].find("cannot be saved: storing a value failed (database or disk is full)"))
            << lines[0];
        EXPECT_NE(std::string::npos, lines[1].find("is saved again")) << lines[1];
        auto prefs = Open();
        EXPECT_EQ(2875, prefs->GetInt("money", -1, 0)) << c.what;
        EXPECT_EQ(1, prefs->GetInt("upgrade3", -1, 0)) << c.what;
        EXPECT_EQ(2, prefs->GetUserCount()) << c.what;
        EXPECT_EQ("Ann", prefs->GetString("name", "", 0)) << c.what;
        EXPECT_EQ("Cy", prefs->GetString("name", "", 1)) << c.what;
        EXPECT_EQ(80, prefs->GetInt("volume", -1, kGlobal)) << c.what;
        EXPECT_EQ(1, prefs->GetCurrentUserIndex()) << c.what;
        EXPECT_EQ(TPrefsStore::TSessionLoss::kNone, prefs->GetLastSessionLoss()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(MarkPath())) << c.what;
    }
}

TEST_F(FullDiskPrefsTest, ASessionThatEndsWithProgressUnsavedIsToldOnceAtTheNextStart)
{
    Open()->SetInt("money", 3000, 0, true);
    {
        auto prefs = Open();
        m_disk.SetFull(true);
        prefs->SetInt("money", 2875, 0, true);
    }
    ASSERT_TRUE(std::filesystem::exists(MarkPath()));
    TakeLogLinesWith("");
    m_disk.SetFull(false);
    {
        auto prefs = Open();
        EXPECT_EQ(TPrefsStore::TSessionLoss::kDiskFull, prefs->GetLastSessionLoss());
        EXPECT_EQ(3000, prefs->GetInt("money", -1, 0));
        EXPECT_EQ(1u, TakeLogLinesWith("were not all saved (disk full)").size());
    }
    // Until the player is told, every start tells it; then no more.
    {
        auto prefs = Open();
        EXPECT_EQ(TPrefsStore::TSessionLoss::kDiskFull, prefs->GetLastSessionLoss());
        prefs->ForgetLastSessionLoss();
        EXPECT_EQ(TPrefsStore::TSessionLoss::kNone, prefs->GetLastSessionLoss());
    }
    EXPECT_FALSE(std::filesystem::exists(MarkPath()));
    EXPECT_EQ(TPrefsStore::TSessionLoss::kNone, Open()->GetLastSessionLoss());

    // A mark the full disk left empty still tells; a session that changed no player's value
    // leaves none.
    std::ofstream(MarkPath()).close();
    {
        auto prefs = Open();
        EXPECT_EQ(TPrefsStore::TSessionLoss::kDiskFull, prefs->GetLastSessionLoss());
        prefs->ForgetLastSessionLoss();
    }
    {
        auto prefs = Open();
        m_disk.SetFull(true);
        prefs->GetString("money", "", 0);
    }
    m_disk.SetFull(false);
    EXPECT_FALSE(std::filesystem::exists(MarkPath()));
    EXPECT_EQ(TPrefsStore::TSessionLoss::kNone, Open()->GetLastSessionLoss());
}

// A refused save leaves its mark at once, for a run that is killed before it ends; the retry
// saves the changes once there is room, and the mark goes again, unless the last session's
// loss is still to be told.
TEST_F(FullDiskPrefsTest, ARefusedSaveIsMarkedAtOnceAndSavedByARetryOnceThereIsRoom)
{
    const struct {
        const char* what;
        bool lastSessionLost;
    } cases[] = {{"after a session that saved all", false}, {"after a session whose loss is not told yet", true}};
    for (const auto& c : cases) {
        std::filesystem::remove(PrefsPath());
        std::filesystem::remove(MarkPath());
        Open()->SetInt("money", 3000, 0, true);
        // The bytes the file holds for the cash, as another program reads them meanwhile.
        const auto storedMoney = [this] {
            const std::vector<std::string> values
                = RawPrefsFile(PrefsPath()).Column("SELECT value FROM uservalues WHERE key = 'money'");
            return values.empty() ? std::string() : values[0];
        };
        const std::string before = storedMoney();
        ASSERT_FALSE(before.empty());
        if (c.lastSessionLost)
            std::ofstream(MarkPath()) << "not written\n";
        auto prefs = Open();
        m_disk.SetFull(true);
        prefs->SetInt("money", 2875, 0, true);
        EXPECT_EQ("disk full", FirstLine(MarkPath())) << c.what;
        // Still full: the retries keep the mark.
        prefs->RetryRefusedSave(10.0);
        EXPECT_EQ("disk full", FirstLine(MarkPath())) << c.what;
        m_disk.SetFull(false);
        // Too soon after the last try, then a quarter of a second after it.
        prefs->RetryRefusedSave(10.2);
        EXPECT_EQ(before, storedMoney()) << c.what;
        prefs->RetryRefusedSave(10.25);
        const std::string saved = storedMoney();
        EXPECT_NE(before, saved) << c.what;
        EXPECT_TRUE(prefs->GetSaveProblem().IsEmpty()) << c.what;
        if (c.lastSessionLost)
            EXPECT_EQ("not written", FirstLine(MarkPath())) << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(MarkPath())) << c.what;
        // Nothing refused: a retry commits nothing that was not asked to be.
        prefs->SetInt("money", 2000, 0, false);
        prefs->RetryRefusedSave(20.0);
        EXPECT_EQ(saved, storedMoney()) << c.what;
        prefs.reset();
        EXPECT_EQ(2000, Open()->GetInt("money", -1, 0)) << c.what;
        Open()->ForgetLastSessionLoss();
    }
}

} // namespace
