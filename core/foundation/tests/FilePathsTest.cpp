/*
 * Checks the conversion between UTF-8 and UTF-16 and the functions that work out folders: full
 * paths, the desktop, user data, common data and program folders, and directory listings. The
 * folder tests use a fixture whose root holds a home folder, and steer the lookups through
 * environment variables and the publisher setting. The functions that fill a caller's buffer share
 * one scheme: 0 for success, the length without terminator when the buffer is too short, -1 for a
 * null argument or a folder that cannot be made. One test passes the folders on to the virtual
 * names and the registry.
 */
#include "FileLayerFixture.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FilePaths.h"
#include "core/foundation/files/TDirectoryIterator.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

std::u16string Wide(const TString& text)
{
    // The array belongs to the caller, so the unique_ptr frees it once the text has been copied
    // into a comparable string.
    std::unique_ptr<char16_t[]> wide(Utf8ToWide(text));
    return std::u16string(wide.get());
}

TEST(PathConversion, Utf8AndUtf16RoundTrip)
{
    // Covers UTF-8 sequences of one to four bytes: ASCII letters, U+00FC (two), U+20AC (three) and
    // U+1F436 (four).
    const char* texts[]
        = {"", "plain/path.txt", "/home/J\xC3\xBCrgen/\xE2\x82\xAC", "emoji \xF0\x9F\x90\xB6.png"};
    for (const char* text : texts) {
        std::unique_ptr<char16_t[]> wide(Utf8ToWide(text));
        EXPECT_EQ(TString(text), WideToUtf8(wide.get())) << text;
    }
    // A byte-order mark, U+FFFE and U+FFFF in a name come back as they were.
    const char16_t refusedElsewhere[] = {0xFEFF, u'a', 0xFFFE, 0xFFFF, 0};
    // The literal is split before "a" because a hex escape takes every hex digit that follows, and
    // "a" would be read as part of \xBF.
    EXPECT_EQ(TString("\xEF\xBB\xBF"
                      "a\xEF\xBF\xBE\xEF\xBF\xBF"),
        WideToUtf8(refusedElsewhere));
    EXPECT_EQ(u"J\u00FCrgen", Wide("J\xC3\xBCrgen"));
    // A code point above U+FFFF must come out as a surrogate pair, so these four bytes give two
    // char16_t units.
    EXPECT_EQ(std::u16string(u"\U0001F436"), Wide("\xF0\x9F\x90\xB6"));
}

TEST(PathConversion, MalformedInputBecomesReplacementCharacters)
{
    // 0xFF can never occur in UTF-8; it alone is replaced and the text around it stays.
    EXPECT_EQ(u"a\uFFFDb",
        Wide("a\xFF"
             "b"));
    EXPECT_EQ(u"\uFFFD\uFFFD", Wide("\xE2\x82")); // cut short: each byte replaced
    EXPECT_EQ(u"\uFFFD(", Wide("\xC3("));         // missing continuation byte
    EXPECT_EQ(u"\uFFFD\uFFFD", Wide("\xC0\xAF")); // overlong form
    // 0xD800 is the first half of a surrogate pair, but "y" is no second half. The lone half
    // becomes U+FFFD, which is EF BF BD in UTF-8, and "y" is kept.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    EXPECT_EQ(TString("x\xEF\xBF\xBDy"), WideToUtf8(lone));
    EXPECT_EQ(TString(), WideToUtf8(nullptr));
}

class Paths : public FileLayerTest {};

// Folding drops "." and empty parts and lets ".." cancel the part before it, but never climbs
// above "/". A trailing "/" survives: "./x/../y/" becomes the working folder plus "/y/". An empty
// path stays empty and does not turn into the working folder.
TEST_F(Paths, FullPathsAreAbsoluteAndFolded)
{
    // Read inside the test, since relative paths are completed from the working folder of that
    // moment.
    std::string work = fs::current_path().string();
    struct Case {
        const char* path;
        std::string expected;
    } cases[] = {
        {"/a/b/../c/./d", "/a/c/d"},
        {"/a//b/", "/a/b/"},
        {"/..", "/"},
        {"/", "/"},
        {"file.txt", work + "/file.txt"},
        {"./x/../y/", work + "/y/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString(c.expected.c_str()), MakeFullPath(c.path)) << c.path;
    EXPECT_EQ(TString(), MakeFullPath(static_cast<const char*>(nullptr)));
}

TEST_F(Paths, DesktopFolderComesFromTheEnvironmentOrHome)
{
    char out[512];
    ASSERT_EQ(0, GetDesktopFolder(out, sizeof out));
    EXPECT_EQ((root / "home/Desktop/").string(), out);

    // Without the variable the folder is derived from the home folder, and the result still ends
    // in "/".
    unsetenv("XDG_DESKTOP_DIR");
    ASSERT_EQ(0, GetDesktopFolder(out, sizeof out));
    EXPECT_EQ((root / "home/Desktop/").string(), out);
    EXPECT_FALSE(fs::exists(root / "home/Desktop")); // not created

    setenv("XDG_DESKTOP_DIR", "relative/desk", 1); // ignored: not absolute
    ASSERT_EQ(0, GetDesktopFolder(out, sizeof out));
    EXPECT_EQ((root / "home/Desktop/").string(), out);

    // The length without the terminating zero, which is also what a too short buffer gets as its
    // result.
    int needed = int((root / "home/Desktop/").string().size());
    std::strcpy(out, "untouched");
    // A buffer of exactly this length fails and is emptied, so the old text cannot be mistaken for
    // a path; one byte more is enough.
    EXPECT_EQ(needed, GetDesktopFolder(out, needed)); // no room for the terminator
    EXPECT_STREQ("", out);
    EXPECT_EQ(0, GetDesktopFolder(out, needed + 1));
    EXPECT_EQ(-1, GetDesktopFolder(nullptr, 10));
}

TEST_F(Paths, UserDataFolderIsBuiltFromPublisherAndGameAndCreated)
{
    char out[512];
    fs::path data = root / "home/.local/share";
    struct Case {
        const char* publisher; // null: no setting
        fs::path expected;
    } cases[] = {
        {nullptr, data / "Morvanley/Sudsby/"},
        {"", data / "Sudsby/"},
        {"Kettle Games", data / "Kettle Games/Sudsby/"},
    };
    for (const Case& c : cases) {
        // Drops the publisher of the previous round; the null case needs the setting to be absent,
        // which differs from empty. Absent gives the built-in publisher folder, empty leaves that
        // level out.
        ClearSettings();
        if (c.publisher != nullptr)
            SetSetting("publisher", c.publisher);
        ASSERT_EQ(0, GetAppDataFolder(false, "Sudsby", out, sizeof out));
        EXPECT_EQ(c.expected.string(), out);
        // A result of 0 also promises that the whole chain of folders now exists.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // Settings are not part of the fixture's folders, so the last publisher is cleared here before
    // other tests look for one.
    ClearSettings();
}

TEST_F(Paths, UserDataFolderFallsBackToHomeAndReportsShortBuffers)
{
    unsetenv("XDG_DATA_HOME");
    char out[512];
    fs::path expected = root / "home/.local/share/Morvanley/Game/";
    int needed = int(expected.string().size());
    // The length is checked before anything is created: a call that fails for lack of room leaves
    // no folder behind.
    EXPECT_EQ(needed, GetAppDataFolder(false, "Game", out, needed));
    EXPECT_FALSE(fs::exists(expected));
    ASSERT_EQ(0, GetAppDataFolder(false, "Game", out, needed + 1));
    EXPECT_EQ(expected.string(), out);
    EXPECT_TRUE(fs::is_directory(expected));

    EXPECT_EQ(-1, GetAppDataFolder(false, nullptr, out, sizeof out));
    EXPECT_EQ(-1, GetAppDataFolder(false, "Game", nullptr, 10));
}

TEST_F(Paths, NonAsciiFolderNamesSurvive)
{
    fs::path data = root / "J\xC3\xBCrgen";
    // Replaces the data folder with one whose name has a two-byte character, so that the base, the
    // publisher and the game name all contain non-ASCII text.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Split after \x89 because the "d" that follows is a hex digit and would join the escape.
    SetSetting("publisher",
        "\xC3\x89"
        "ditions");
    char out[512];
    ASSERT_EQ(0, GetAppDataFolder(false, "Spi\xC3\xABl", out, sizeof out));
    EXPECT_EQ((data
                  / "\xC3\x89"
                    "ditions/Spi\xC3\xABl/")
                  .string(),
        out);
    EXPECT_TRUE(fs::is_directory(out));
    ClearSettings();
}

// A per-user folder that cannot be made is no folder at all, and the reason names the
// level that failed.
TEST_F(Paths, UserDataFolderThatCannotBeMadeSaysWhy)
{
    fs::create_directories(root / "home/.local/share");
    // A plain file takes the place of the publisher folder. The temporary stream closes at the end
    // of the statement, so the file is on disk before the lookup starts.
    std::ofstream((root / "home/.local/share/Morvanley").string()) << "in the way";
    char out[512];
    EXPECT_EQ(-1, GetAppDataFolder(false, "Game", out, sizeof out));
    TString failure;
    // The same failure seen from the other function, which returns an empty path and puts the
    // reason into its second argument.
    EXPECT_EQ("", FindUserDataFolder("Game", failure));
    // The message names the publisher level, where the file is in the way, and not the game folder
    // below it.
    EXPECT_EQ((root / "home/.local/share/Morvanley").string() + " exists and is not a folder",
        std::string(failure.c_str()));
}

TEST_F(Paths, CommonDataFolderIsTheFolderCommonInsideTheUserFolder)
{
    fs::path user = root / "home/.local/share/Morvanley/Game/";
    fs::path common = user / "common/";
    char out[512];
    int needed = int(common.string().size());
    EXPECT_EQ(needed, GetAppDataFolder(true, "Game", out, needed));
    // Here too a short buffer creates nothing, not even the user folder around the common one.
    EXPECT_FALSE(fs::exists(user));

    ASSERT_EQ(0, GetAppDataFolder(true, "Game", out, needed + 1));
    EXPECT_EQ(common.string(), out);
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_FALSE(fs::exists(common)); // made by the first file written into it
    EXPECT_EQ(-1, GetAppDataFolder(true, nullptr, out, sizeof out));
}

// The user file paths of the registry, each with the names it is registered under.
std::map<std::string, std::vector<std::string>> NamesByPath()
{
    std::map<std::string, std::vector<std::string>> names;
    TString name;
    // An empty name starts the walk, and each call replaces it with the next name. A file
    // registered twice would show up as two names under one path.
    while (FindNextRegisteredFile("", name, true))
        names[ResolveFilePath(name, true).c_str()].push_back(name.c_str());
    return names;
}

// The data folders as start-up sets them: from GetAppDataFolder, without the trailing "/".
TEST_F(Paths, UserAndCommonFilesHaveOneNameEach)
{
    char user[512];
    char common[512];
    ASSERT_EQ(0, GetAppDataFolder(false, "Game", user, sizeof user));
    ASSERT_EQ(0, GetAppDataFolder(true, "Game", common, sizeof common));
    // The lookup puts its own "/" between folder and name, so the one at the end of the folder has
    // to go first.
    const std::string userFolder = WithoutTrailingSlash(user);
    const std::string commonFolder = WithoutTrailingSlash(common);
    SetVirtualFolders(userFolder.c_str(), commonFolder.c_str(), "");
    EXPECT_EQ(TString((userFolder + "/a.txt").c_str()), ResolveFilePath("user:a.txt", false));
    EXPECT_EQ(TString((userFolder + "/common/a.txt").c_str()), ResolveFilePath("common:a.txt", false));

    // Names are folded to lower case on the way to the disk, hence the file shared.txt below.
    ASSERT_TRUE(WriteVirtualFile("common:Shared.txt", "shared"));
    ASSERT_TRUE(WriteVirtualFile("user:strings_extra.xml", "extra"));
    ASSERT_TRUE(WriteVirtualFile("user:saves/slot1.dat", "slot"));
    EXPECT_EQ("shared", ReadTextFile(commonFolder + "/shared.txt"));

    // A fresh start: the registry is built from the disk alone.
    ClearFileRegistry();
    BuildFileRegistry();
    // The common folder lies inside the user folder, so a scan of the user folder could also meet
    // common/shared.txt. It must be registered as "common:shared.txt" only, not as a "user:" name
    // too.
    std::map<std::string, std::vector<std::string>> expected = {
        {commonFolder + "/shared.txt", {"common:shared.txt"}},
        {userFolder + "/saves/slot1.dat", {"user:saves/slot1.dat"}},
        {userFolder + "/strings_extra.xml", {"user:strings_extra.xml"}},
    };
    EXPECT_EQ(expected, NamesByPath());
    EXPECT_EQ("shared", ReadVirtualFile("common:shared.txt"));
}

TEST_F(Paths, ProgramFolderHoldsTheRunningProgram)
{
    TString folder = GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ('/', folder.c_str()[folder.ByteLength() - 1]);
    // The folder ends in "/", so the program's bare file name can be appended directly.
    EXPECT_TRUE(fs::exists(std::string(folder.c_str()) + program_invocation_short_name));

    // With an asset folder in the working folder nothing moves.
    fs::create_directories("assets");
    fs::path before = fs::current_path();
    EXPECT_FALSE(UseProgramFolderWhenNoAssets());
    EXPECT_EQ(before, fs::current_path());
}

std::vector<std::pair<std::string, bool>> List(const char* folder, bool withFolders)
{
    std::vector<std::pair<std::string, bool>> entries;
    TDirectoryIterator iterator(folder);
    TString name;
    bool isFolder = false;
    // A null flag pointer asks for files only; with a pointer, folders are returned as well and
    // marked by it.
    while (iterator.Next(name, withFolders ? &isFolder : nullptr))
        entries.push_back({name.c_str(), withFolders ? isFolder : false});
    // The order of directory entries is up to the file system, so they are sorted before
    // comparing.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_F(Paths, DirectoryIteratorListsFilesAndOptionallyFolders)
{
    WriteTextFile("dir/b.txt", "b");
    WriteTextFile("dir/a.txt", "a");
    fs::create_directories("dir/sub");
    // The target is relative to the link's own folder, so this points to dir/sub; the listing
    // follows the link and reports a folder.
    fs::create_symlink("sub", "dir/link");
    using Entries = std::vector<std::pair<std::string, bool>>;

    Entries all{{"a.txt", false}, {"b.txt", false}, {"link", true}, {"sub", true}};
    EXPECT_EQ(all, List("dir", true));
    EXPECT_EQ(all, List("dir/", true));
    EXPECT_EQ((Entries{{"a.txt", false}, {"b.txt", false}}), List("dir", false));
    EXPECT_EQ(Entries{}, List("dir/sub", true));
    EXPECT_EQ(Entries{}, List("missing", true));
    EXPECT_EQ(Entries{}, List("", true));

    TDirectoryIterator iterator("dir");
    TString name;
    iterator.Open("dir/sub"); // a second Open replaces the first listing
    EXPECT_FALSE(iterator.Next(name, nullptr));
    // A finished listing stays finished when it is asked again.
    EXPECT_FALSE(iterator.Next(name, nullptr));
}

} // namespace
