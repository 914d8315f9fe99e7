/*
 * Checks how asset files, user files and memory blocks become names in the file registry, and how
 * these names are walked, hidden and opened. The scan tests lay out their files and settings first
 * and then call BuildFileRegistry, because the scan takes the disk, the exclusion file and the
 * settings as they are at that moment. Keys are lower case, while the stored path keeps its real
 * spelling, so lookups ignore case. Registry, exclusion list and settings are reached through free
 * functions and outlive a single call, so tests reset what they change.
 */
#include "FileLayerFixture.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"

#include <atomic>
#include <thread>

using namespace Velt;
using namespace VeltTest;

namespace {

class FileRegistryScan : public FileLayerTest {
protected:
    // Settings such as "vistrel" and "activex" change what a scan registers, so they must not
    // reach the next test.
    void TearDown() override
    {
        ClearSettings();
        FileLayerTest::TearDown();
    }

    // Every registered name of a folder, in registry order.
    static std::vector<std::string> Walk(const char* folder, bool recursive)
    {
        std::vector<std::string> names;
        // Empty means start from the beginning; afterwards the last result is handed back to get
        // the one after it.
        TString name;
        while (FindNextRegisteredFile(folder, name, recursive))
            names.push_back(name.c_str());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(FileRegistryScan, AssetFilesRegisterUnderLowerCaseNamesAndOpenWithTheirRealNames)
{
    WriteTextFile("assets/Scripts/Splash.LUA", "splash");
    WriteTextFile("assets/Images/UI/Button.PNG", "button");
    WriteTextFile("assets/readme.txt", "readme");
    BuildFileRegistry();

    EXPECT_EQ((Names{"images/ui/button.png", "readme.txt", "scripts/splash.lua"}), Walk("", true));
    // The stored path must keep the upper-case letters, or the open would fail on a file system
    // that distinguishes case.
    EXPECT_EQ(TString("assets/Scripts/Splash.LUA"), ResolveFilePath("scripts/splash.lua", true));
    EXPECT_EQ("splash", ReadVirtualFile("SCRIPTS/splash.lua"));
    EXPECT_EQ("button", ReadVirtualFile("images/ui/button.png"));
}

TEST_F(FileRegistryScan, VersionControlFoldersContributeNothing)
{
    WriteTextFile("assets/.svn/entries", "x");
    WriteTextFile("assets/sub/.CVS/root", "x");
    // Only the whole folder name counts, so a folder that merely begins with ".svn" is still
    // scanned.
    WriteTextFile("assets/.svnkeep/kept.txt", "x");
    WriteTextFile("assets/sub/a.txt", "x");
    BuildFileRegistry();
    EXPECT_EQ((Names{".svnkeep/kept.txt", "sub/a.txt"}), Walk("", true));
}

TEST_F(FileRegistryScan, ExclusionListHidesWholeFoldersAndUserFiles)
{
    UseTempVirtualFolders();
    // Spaces, tabs and line ends all separate words, and case does not matter. "Debug" hides
    // everything below assets/debug but not debugger.lua, since a word must match a whole name.
    WriteTextFile("final.txt", "Debug\r\nuser:secret.txt\tSTRINGS.XML\n");
    WriteTextFile("assets/debug/tool.lua", "x");
    WriteTextFile("assets/strings.xml", "x");
    WriteTextFile("assets/debugger.lua", "x");
    WriteTextFile(userFolder + "/secret.txt", "secret");
    WriteTextFile(userFolder + "/open.txt", "open");
    BuildFileRegistry();

    EXPECT_EQ((Names{"debugger.lua", "user:open.txt"}), Walk("", true));
    // The file exists on disk, but the exclusion also blocks reading it by its prefixed name.
    EXPECT_EQ("<none>", ReadVirtualFile("user:secret.txt"));
    EXPECT_EQ("open", ReadVirtualFile("user:open.txt"));
}

TEST_F(FileRegistryScan, VistrelSettingSwitchesTheExclusionFile)
{
    WriteTextFile("final.txt", "a.txt");
    WriteTextFile("vistrel.txt", "b.txt");
    WriteTextFile("assets/a.txt", "a");
    WriteTextFile("assets/b.txt", "b");
    // Must be set before the scan. With it vistrel.txt is read in place of final.txt, so b.txt is
    // hidden and a.txt stays.
    SetSetting("vistrel", "1");
    BuildFileRegistry();
    EXPECT_EQ((Names{"a.txt"}), Walk("", true));
}

TEST_F(FileRegistryScan, ExclusionFileOfOneHundredThousandBytesIsIgnored)
{
    std::string big = "a.txt";
    // Padded with spaces, so "a.txt" remains the only word and the size alone decides whether the
    // list is used.
    big.resize(100000, ' ');
    WriteTextFile("final.txt", big);
    WriteTextFile("assets/a.txt", "a");
    BuildFileRegistry();
    EXPECT_EQ((Names{"a.txt"}), Walk("", true));

    ResetFileLayer();
    // One byte less than the limit: now the list is read and a.txt disappears.
    big.resize(99999);
    WriteTextFile("final.txt", big);
    BuildFileRegistry();
    EXPECT_EQ(Names{}, Walk("", true));
}

TEST_F(FileRegistryScan, UserAndCommonFilesRegisterUnderTheirPrefixes)
{
    UseTempVirtualFolders();
    WriteTextFile(userFolder + "/Sub/A.txt", "a");
    WriteTextFile(userFolder + "/top.txt", "top");
    WriteTextFile(commonFolder + "/strings_fr.xml", "fr");
    BuildFileRegistry();

    EXPECT_EQ((Names{"common:strings_fr.xml", "user:sub/a.txt", "user:top.txt"}), Walk("", true));
    // The registered path is needed here: a prefixed name without an entry is folded to lower case
    // and would look for sub/a.txt, not Sub/A.txt.
    EXPECT_EQ(TString((userFolder + "/Sub/A.txt").c_str()), ResolveFilePath("user:sub/a.txt", true));
    EXPECT_EQ("a", ReadVirtualFile("user:SUB/a.txt"));
}

TEST_F(FileRegistryScan, EmbeddedGameRegistersNoUserFilesButStillResolvesThem)
{
    UseTempVirtualFolders();
    WriteTextFile(userFolder + "/top.txt", "top");
    SetSetting("activex", "1");
    BuildFileRegistry();
    EXPECT_EQ(Names{}, Walk("", true));
    // Without a registry entry the name is resolved through the user folder and found on disk.
    EXPECT_EQ("top", ReadVirtualFile("user:top.txt"));
}

TEST_F(FileRegistryScan, EnumerationIsNonRecursiveUnlessAsked)
{
    WriteTextFile("assets/scripts/a.lua", "x");
    WriteTextFile("assets/scripts/b.lua", "x");
    WriteTextFile("assets/scripts/lib/c.lua", "x");
    WriteTextFile("assets/scripts.txt", "x");
    WriteTextFile("assets/scripts2/d.lua", "x");
    WriteTextFile("assets/top.vgmod", "x");
    BuildFileRegistry();

    // The folder name must be followed by "/". In byte order "scripts.txt" sorts just before
    // "scripts/" and "scripts2/" after it, and neither belongs to the folder.
    EXPECT_EQ((Names{"scripts/a.lua", "scripts/b.lua"}), Walk("scripts", false));
    EXPECT_EQ((Names{"scripts/a.lua", "scripts/b.lua"}), Walk("Scripts/", false));
    EXPECT_EQ((Names{"scripts/a.lua", "scripts/b.lua", "scripts/lib/c.lua"}), Walk("scripts", true));
    EXPECT_EQ((Names{"scripts/lib/c.lua"}), Walk("scripts/lib", false));
    // For the empty folder, non-recursive means names without any "/".
    EXPECT_EQ((Names{"scripts.txt", "top.vgmod"}), Walk("", false));
    EXPECT_EQ(Names{}, Walk("sounds", true));

    // A memory file registered under an empty name does not stop or loop the walk.
    static const char kByte = 'x';
    // An empty key looks the same as the value that starts a walk, so returning it would begin the
    // walk again.
    RegisterMemoryFile("", &kByte, 1);
    EXPECT_EQ((Names{"scripts.txt", "top.vgmod"}), Walk("", false));

    // Passing a result back continues after it.
    TString name = "scripts/a.lua";
    ASSERT_TRUE(FindNextRegisteredFile("scripts", name, false));
    EXPECT_EQ(TString("scripts/b.lua"), name);
    // The key after scripts/b.lua is scripts/lib/c.lua, which lies deeper and is skipped, so the
    // walk ends.
    EXPECT_FALSE(FindNextRegisteredFile("scripts", name, false));
}

TEST_F(FileRegistryScan, LaterScanReplacesTheValueOfAKey)
{
    WriteTextFile("assets/a.txt", "first");
    BuildFileRegistry();
    fs::remove("assets/a.txt");
    // Both spellings fold to the key "a.txt". The second scan has to store the new path, as the
    // old one names a file that is gone.
    WriteTextFile("assets/A.TXT", "second");
    BuildFileRegistry();
    EXPECT_EQ("second", ReadVirtualFile("a.txt"));
}

TEST(FileExclusionList, WordsAreAddedRemovedAndClearedByMinusStar)
{
    // This test has no fixture to reset the list, so it empties it itself, here and at the end.
    ParseExclusionList("-*", true);
    // The result tells whether "-*" was among the words, not whether words were added.
    EXPECT_FALSE(ParseExclusionList("One two\tTHREE\r\nfour", true));
    EXPECT_FALSE(IsFileNameAllowed("one"));
    EXPECT_FALSE(IsFileNameAllowed("three"));
    EXPECT_TRUE(IsFileNameAllowed("One")); // callers pass lower-case names

    // With false the words are taken off the list; "five" was never on it and is passed over.
    EXPECT_FALSE(ParseExclusionList("TWO five", false));
    EXPECT_TRUE(IsFileNameAllowed("two"));
    EXPECT_FALSE(IsFileNameAllowed("four"));

    // "-*" clears only what came before it.
    EXPECT_TRUE(ParseExclusionList("six -* seven", true));
    EXPECT_TRUE(IsFileNameAllowed("one"));
    EXPECT_TRUE(IsFileNameAllowed("six"));
    EXPECT_FALSE(IsFileNameAllowed("seven"));

    // Null and empty text change nothing and count as having no "-*".
    EXPECT_FALSE(ParseExclusionList(nullptr, true));
    EXPECT_FALSE(ParseExclusionList("", true));
    ParseExclusionList("-*", true);
}

TEST_F(FileRegistryScan, MemoryFilesOpenInAnyCaseAndCanBeRemoved)
{
    static const char kData[] = "0123456789";
    RegisterMemoryFile("Built/In.PNG", kData, 10);
    EXPECT_EQ("0123456789", ReadVirtualFile("built/in.png"));
    EXPECT_EQ("0123456789", ReadVirtualFile("BUILT/IN.png"));
    // Memory files can only be read, so opening one for writing fails.
    EXPECT_EQ(nullptr, OpenFile("built/in.png", kFileWrite));

    static const char kOther[] = "abc";
    RegisterMemoryFile("built/in.png", kOther, 3);
    EXPECT_EQ("abc", ReadVirtualFile("built/in.png"));

    // Null data removes the entry, whatever case the name is given in.
    RegisterMemoryFile("BUILT/in.png", nullptr, 0);
    EXPECT_EQ("<none>", ReadVirtualFile("built/in.png"));
}

TEST_F(FileRegistryScan, ThreadsOpenFilesWhileTheRegistryChanges)
{
    UseTempVirtualFolders();
    WriteTextFile("assets/p.vgp", PackWriter().Add("packed.txt", "packed").Build());
    WriteTextFile("assets/loose.txt", "loose");
    BuildFileRegistry();

    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is copied because it changes while the thread runs; the counter is
        // shared and therefore atomic.
        readers.emplace_back([&failures, t] {
            // Each thread writes a file of its own, so it must always read back "mine" whatever
            // the others do.
            std::string own = "user:thread" + std::to_string(t) + ".txt";
            for (int i = 0; i < 200; ++i) {
                if (ReadVirtualFile("packed.txt") != "packed" || ReadVirtualFile("loose.txt") != "loose")
                    ++failures;
                if (!WriteVirtualFile(own.c_str(), "mine") || ReadVirtualFile(own.c_str()) != "mine")
                    ++failures;
            }
        });
    }
    static const char kData[] = "memory";
    // Meanwhile this thread changes entries under 50 recurring names and walks the whole registry
    // in every round, alongside the lookups and writes of the readers.
    for (int i = 0; i < 400; ++i) {
        std::string name = "memory/" + std::to_string(i % 50) + ".bin";
        RegisterMemoryFile(name.c_str(), i % 2 == 0 ? kData : nullptr, 6);
        TString walked;
        while (FindNextRegisteredFile("", walked, true)) {}
    }
    // All threads must have ended before the counter is read and before it goes out of scope.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(0, failures.load());
}

} // namespace
