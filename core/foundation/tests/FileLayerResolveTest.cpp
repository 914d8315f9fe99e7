#include "FileLayerFixture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "testing/TestDeadline.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

class FileLayerResolve : public FileLayerTest {};

TEST_F(FileLayerResolve, WorkingFolderNamesTryTheExactPathThenTheLowerCaseOne)
{
    WriteTextFile("assets/settings.xml", "lower");
    WriteTextFile("Data/Mixed.TXT", "mixed");
    WriteTextFile("data/mixed.txt", "folded");

    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"::assets/settings.xml", "assets/settings.xml"},
        {"::ASSETS/Settings.xml", "assets/settings.xml"}, // no exact file: the lower-case one
        {"::Data/Mixed.TXT", "Data/Mixed.TXT"},           // the exact one wins
        {"::data/MIXED.txt", "data/mixed.txt"},
        {"::assets/missing.xml", ""},
        {"::", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TString(c.expected), ResolveFilePath(c.name, true)) << c.name;
        EXPECT_EQ(TString(c.expected), ResolveFilePath(c.name, false)) << c.name << " for writing";
    }
    EXPECT_EQ("mixed", ReadVirtualFile("::Data/Mixed.TXT"));
    // "::" names are not remembered: a file appearing later is found.
    WriteTextFile("assets/new.txt", "new");
    EXPECT_EQ("new", ReadVirtualFile("::assets/new.txt"));
}

TEST_F(FileLayerResolve, WorkingFolderFileCannotBeCreatedThroughItsName)
{
    EXPECT_FALSE(WriteVirtualFile("::assets/out.txt", "x"));
    EXPECT_FALSE(fs::exists("assets/out.txt"));
}

TEST_F(FileLayerResolve, PlainNamesOnlyComeFromTheRegistry)
{
    WriteTextFile("assets/scripts/splash.lua", "splash");
    BuildFileRegistry();
    WriteTextFile("assets/scripts/late.lua", "late");

    EXPECT_EQ("splash", ReadVirtualFile("scripts/splash.lua"));
    EXPECT_EQ("splash", ReadVirtualFile("Scripts/Splash.LUA"));
    EXPECT_EQ("splash", ReadVirtualFile("assets/scripts/splash.lua"));
    EXPECT_EQ("splash", ReadVirtualFile("assets\\scripts/splash.lua"));
    EXPECT_EQ(
        ResolveFilePath("scripts/splash.lua", true), ResolveFilePath("ASSETS/scripts/splash.lua", true));
    // Not registered: neither readable nor writable by its plain name, but "::" reaches it.
    EXPECT_EQ("<none>", ReadVirtualFile("scripts/late.lua"));
    EXPECT_FALSE(WriteVirtualFile("scripts/late.lua", "x"));
    EXPECT_EQ("late", ReadVirtualFile("::assets/scripts/late.lua"));
    // Separators are not converted: registry keys use "/".
    EXPECT_EQ("<none>", ReadVirtualFile("scripts\\splash.lua"));
    EXPECT_EQ("<none>", ReadVirtualFile("assets"));
}

TEST_F(FileLayerResolve, PrefixedNamesResolveBelowTheirFolders)
{
    UseTempVirtualFolders();
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"user:Saves/Game.DAT", userFolder + "/saves/game.dat"},
        {"user:saves/game.dat", userFolder + "/saves/game.dat"},
        {"common:shared.txt", commonFolder + "/shared.txt"},
        {"desktop:shot.png", desktopFolder + "/shot.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString(c.expected.c_str()), ResolveFilePath(c.name, false)) << c.name;
}

TEST_F(FileLayerResolve, PrefixWithoutAFolderResolvesToNothing)
{
    SetVirtualFolders("", "", "");
    // Without the guard these would name files at the root of the file system.
    EXPECT_EQ(TString(), ResolveFilePath("user:tmp/x.txt", false));
    EXPECT_EQ(TString(), ResolveFilePath("common:x.txt", false));
    EXPECT_EQ(TString(), ResolveFilePath("desktop:x.txt", false));
    EXPECT_EQ(nullptr, OpenFile("user:x.txt", kFileWrite));
}

TEST_F(FileLayerResolve, WritingCreatesTheMissingFoldersBelowTheUserFolder)
{
    UseTempVirtualFolders();
    ASSERT_TRUE(WriteVirtualFile("user:Profiles/Anna/prefs.dat", "prefs"));
    EXPECT_EQ("prefs", ReadTextFile(userFolder + "/profiles/anna/prefs.dat"));
    EXPECT_EQ("prefs", ReadVirtualFile("USER:profiles/anna/PREFS.dat"));

    // Append and update modes count as writing as well.
    ASSERT_TRUE(WriteVirtualFile("common:logs/run/a.txt", "1", kFileAppend));
    ASSERT_TRUE(WriteVirtualFile("common:logs/run/a.txt", "2", kFileAppend));
    EXPECT_EQ("12", ReadTextFile(commonFolder + "/logs/run/a.txt"));

    // Outside the user and common folders the walk starts at the beginning of the path.
    ASSERT_TRUE(WriteVirtualFile("desktop:shots/one.png", "png"));
    EXPECT_EQ("png", ReadTextFile(desktopFolder + "shots/one.png"));
}

TEST_F(FileLayerResolve, MissingUserFileFailsForReadingButIsRememberedOnceWritten)
{
    UseTempVirtualFolders();
    EXPECT_FALSE(FileExists("user:later.txt"));
    EXPECT_EQ(nullptr, OpenFile("user:later.txt", kFileRead));

    // Opening for writing stores the path: later reads skip the access test and only the
    // disk open decides.
    TFile* file = OpenFile("user:later.txt", kFileWrite);
    ASSERT_NE(nullptr, file);
    CloseFile(file);
    fs::remove(userFolder + "/later.txt");
    EXPECT_TRUE(FileExists("user:later.txt"));
    EXPECT_EQ(nullptr, OpenFile("user:later.txt", kFileRead));
    TString next;
    EXPECT_TRUE(FindNextRegisteredFile("user:", next, false));
    EXPECT_EQ(TString("user:later.txt"), next);
}

// What the child of RunInChild reports through its exit code.
enum ChildResult {
    kChildPassed = 0,
    kChildCannotDropPrivileges = 10,
    kChildCannotReadTheFile = 11,
    kChildResolvedTheFile = 12,
    kChildOpenedTheFile = 13,
    kChildLost = 100,
};

// Runs check in a forked child and gives its exit code; kChildLost when it did not end
// normally or not before the deadline (it is then killed). The child ends with _exit, so
// nothing of the parent's (folders, test results) is cleaned up or reported twice.
int RunInChild(int (*check)(const std::string&), const std::string& argument)
{
    int ended[2];
    if (pipe(ended) != 0)
        return kChildLost;
    const pid_t child = fork();
    if (child == 0) {
        close(ended[0]);
        _exit(check(argument)); // the write end closes as the child ends
    }
    close(ended[1]);
    bool endedInTime = false;
    if (child > 0) {
        pollfd entry = {ended[0], POLLIN, 0};
        endedInTime = poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(VeltTest::kHangDeadline).count())) > 0;
        if (!endedInTime)
            kill(child, SIGKILL);
    }
    close(ended[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !endedInTime || !WIFEXITED(status))
        return kChildLost;
    return WEXITSTATUS(status);
}

const uid_t kNobody = 65534;

// In the child: as root, drop to nobody for good (groups, then group, then user, and
// make sure root cannot be regained); then the file must be readable natively, so that
// only the missing write permission keeps it from being read through "user:".
int CheckReadOnlyFileInChild(const std::string& path)
{
    if (geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return kChildCannotDropPrivileges;
        if (setuid(0) == 0 || geteuid() != kNobody || getegid() != kNobody)
            return kChildCannotDropPrivileges;
    }
    if (!NativeFileExists(path.c_str(), 4))
        return kChildCannotReadTheFile;
    if (FileExists("user:locked.txt"))
        return kChildResolvedTheFile;
    if (TFile* file = OpenFile("user:locked.txt", kFileRead)) {
        CloseFile(file);
        return kChildOpenedTheFile;
    }
    return kChildPassed;
}

// Root may write any file, so as root the check runs as nobody, on a file that nobody
// owns read-only in folders that nobody can pass (below /tmp: the test area may lie
// where nobody cannot reach). The test process keeps its own identity.
TEST_F(FileLayerResolve, ReadOnlyUserFileCannotBeReadThroughItsPrefix)
{
    TempFolder shortFolder(TempFolder::Place::kShortSystemPath);
    const std::string user = shortFolder.Path() + "/user";
    const std::string locked = user + "/locked.txt";
    WriteTextFile(locked, "locked");
    const bool root = geteuid() == 0;
    if (root) {
        fs::permissions(shortFolder.Path(), fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(user, fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(0, chown(locked.c_str(), kNobody, kNobody));
    }
    fs::permissions(locked, fs::perms::owner_read);
    SetVirtualFolders(user.c_str(), (user + "/common").c_str(), "");

    EXPECT_EQ(kChildPassed, RunInChild(CheckReadOnlyFileInChild, locked));
    EXPECT_EQ(root, geteuid() == 0);
}

TEST_F(FileLayerResolve, ExcludedNamesCannotBeReadButCanBeWritten)
{
    UseTempVirtualFolders();
    WriteTextFile(userFolder + "/hidden.txt", "hidden");
    ParseExclusionList("user:hidden.txt", true);
    EXPECT_FALSE(FileExists("user:hidden.txt"));
    EXPECT_EQ(nullptr, OpenFile("user:hidden.txt", kFileRead));
    EXPECT_TRUE(WriteVirtualFile("user:hidden.txt", "again"));
}

TEST_F(FileLayerResolve, BufferAlwaysOpensAsAnEmptyGrowableFile)
{
    for (int mode : {int(kFileRead), int(kFileWrite), int(kFileAppend), int(kFileUpdate), 7}) {
        TFile* file = OpenFile("buffer:", mode);
        ASSERT_NE(nullptr, file) << mode;
        EXPECT_EQ(0, file->GetSize());
        EXPECT_EQ(nullptr, file->GetBuffer());
        EXPECT_EQ(3, WriteFileData(file, "abc", 3));
        EXPECT_EQ(0, std::memcmp("abc", file->GetBuffer(), 3));
        CloseFile(file);
    }
    // Only the exact name.
    EXPECT_EQ(nullptr, OpenFile("BUFFER:", kFileWrite));
}

TEST_F(FileLayerResolve, FilesNamedLikePackEntriesOrMemoryBlocksStayFiles)
{
    // Working-folder paths begin with the file's own name, so these resolve to texts that
    // look exactly like a pack entry name and a memory block name.
    WriteTextFile("@0:0,4", "pack");
    WriteTextFile("&1,2", "memory");
    EXPECT_EQ(TString("@0:0,4"), ResolveFilePath("::@0:0,4", true));
    EXPECT_EQ("pack", ReadVirtualFile("::@0:0,4"));
    EXPECT_EQ("memory", ReadVirtualFile("::&1,2"));
}

TEST_F(FileLayerResolve, ClosedHandleGivesNeutralValues)
{
    TFile file;
    char byte = 0;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(-1, file.Tell());
    EXPECT_EQ(0, file.GetSize());
    EXPECT_EQ(0, file.Read(&byte, 1));
    EXPECT_EQ(0, file.Write(&byte, 1));
    EXPECT_EQ(nullptr, file.GetBuffer());
    EXPECT_EQ(1, FileEof(&file));
    EXPECT_EQ(1, FileError(&file));
    EXPECT_EQ(-1, ReadFileChar(&file));
    EXPECT_FALSE(file.Open("::nothing-here", kFileRead));
    CloseFile(nullptr);
}

TEST_F(FileLayerResolve, AFailedOpenClosesWhatWasOpen)
{
    WriteTextFile("a.txt", "a");
    TFile file;
    ASSERT_TRUE(file.Open("::a.txt", kFileRead));
    EXPECT_FALSE(file.Open("::b.txt", kFileRead));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileLayerResolve, FoldersDoNotOpenAsFiles)
{
    fs::create_directories("assets/sub");
    EXPECT_EQ(nullptr, OpenFile("::assets/sub", kFileRead));
}

} // namespace
