#include "core/foundation/TSettings.h"
#include "platform/TPlatformData.h"
#include "platform/TSingleInstanceLock.h"
#include "testing/ScopedEnvironment.h"
#include "testing/StderrCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using namespace Velt;
using namespace VeltTest;

namespace {

using TResult = TSingleInstanceLock::TResult;

// A lock folder holds a socket file, whose path has a small length limit.
constexpr TempFolder::Place kSocketFolder = TempFolder::Place::kShortSystemPath;

// The exit code of a child that got past the platform data constructor.
const int kChildKeptRunning = 3;

// Runs the platform data constructor in a child process; returns the child's exit code,
// or -1 when it did not exit normally.
int ExitCodeOfSecondStart(const char* commandLine, bool allowMultiple)
{
    pid_t child = fork();
    if (child == 0) {
        TPlatformData second(commandLine, 0, allowMultiple);
        _exit(kChildKeptRunning);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A second start of the game named "Sudsby" ends with 0 and has the first raise its window;
// having no window of its own, it says where the game went.
void ExpectSecondStartRaises(TPlatformData& first)
{
    StderrCapture errors;
    EXPECT_EQ(0, ExitCodeOfSecondStart("game", false));
    EXPECT_EQ(errors.Lines(),
        std::vector<std::string>{
            "Sudsby is already running: the running copy was brought to the front; this copy ends"});
    EXPECT_TRUE(first.TakeRaiseRequest());
}

TEST(SingleInstanceLock, OneHolderAtATime)
{
    TempFolder folder(kSocketFolder);
    auto first = std::make_unique<TSingleInstanceLock>();
    EXPECT_EQ(TResult::kAcquired, first->Acquire(folder.Path().c_str(), "game"));
    EXPECT_TRUE(first->IsHeld());
    {
        TSingleInstanceLock second;
        EXPECT_EQ(TResult::kHeldElsewhere, second.Acquire(folder.Path().c_str(), "game"));
        EXPECT_FALSE(second.IsHeld());
        TSingleInstanceLock otherInstallation;
        EXPECT_EQ(TResult::kAcquired, otherInstallation.Acquire(folder.Path().c_str(), "othergame"));
    }
    first.reset();
    TSingleInstanceLock third;
    EXPECT_EQ(TResult::kAcquired, third.Acquire(folder.Path().c_str(), "game"));
}

TEST(SingleInstanceLock, MissingFolderEnforcesNothing)
{
    TSingleInstanceLock lock;
    EXPECT_EQ(TResult::kUnavailable, lock.Acquire("/nonexistent/vg/folder", "game"));
    // Never a lock file in the working folder.
    EXPECT_EQ(TResult::kUnavailable, lock.Acquire("", "game"));
    EXPECT_FALSE(lock.IsHeld());
}

TEST(SingleInstanceLock, LaterStartsAskTheHolderToRaiseItsWindow)
{
    TempFolder folder(kSocketFolder);
    EXPECT_FALSE(TSingleInstanceLock::RequestRaise(folder.Path().c_str(), "game"));
    TSingleInstanceLock holder;
    ASSERT_EQ(TResult::kAcquired, holder.Acquire(folder.Path().c_str(), "game"));
    EXPECT_FALSE(holder.TakeRaiseRequest());
    EXPECT_TRUE(TSingleInstanceLock::RequestRaise(folder.Path().c_str(), "game"));
    EXPECT_TRUE(TSingleInstanceLock::RequestRaise(folder.Path().c_str(), "game"));
    EXPECT_TRUE(holder.TakeRaiseRequest());
    EXPECT_FALSE(holder.TakeRaiseRequest());
}

TEST(SingleInstanceLock, AStaleSocketFromACrashedRunIsReplaced)
{
    TempFolder folder(kSocketFolder);
    std::string socketPath = TSingleInstanceLock::SocketPath(folder.Path().c_str(), "game").c_str();
    FILE* stale = std::fopen(socketPath.c_str(), "w");
    ASSERT_NE(nullptr, stale);
    std::fclose(stale);
    TSingleInstanceLock holder;
    ASSERT_EQ(TResult::kAcquired, holder.Acquire(folder.Path().c_str(), "game"));
    EXPECT_TRUE(TSingleInstanceLock::RequestRaise(folder.Path().c_str(), "game"));
    EXPECT_TRUE(holder.TakeRaiseRequest());
}

class PlatformDataInstanceTest : public ::testing::Test {
protected:
    void TearDown() override { ClearSettings(); }

    TempFolder runtimeFolder{kSocketFolder};
    ScopedEnvironment runtimeDirectory{"XDG_RUNTIME_DIR", runtimeFolder.Path().c_str()};
    TempFolder dataFolder{kSocketFolder};
    ScopedEnvironment dataHome{"XDG_DATA_HOME", dataFolder.Path().c_str()};
};

TEST_F(PlatformDataInstanceTest, SecondStartExitsWithZeroAndRaisesTheFirst)
{
    SetSetting("gamename", "Sudsby");
    TPlatformData first("game", 0, false);
    ExpectSecondStartRaises(first);
    StderrCapture errors;
    EXPECT_EQ(kChildKeptRunning, ExitCodeOfSecondStart("game --multiple", true));
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(PlatformDataInstanceTest, AnEmbeddedGameNeverTakesTheLock)
{
    TPlatformData embedded("game -wnd=1f", 0, true);
    TSingleInstanceLock probe;
    EXPECT_EQ(
        TResult::kAcquired, probe.Acquire(TPlatformData::GetLockFolder(), TPlatformData::MakeLockName()));
}

// The profiles live in the per-user data folder, whichever program folder a copy starts
// from and whatever runtime folder its session has (a su shell, cron and ssh differ, or set
// none): the lock lives there, so a second user, or the same user with another data folder,
// runs beside the first, and a link to the first's data folder does not. However deep the
// folder, a later start still reaches the first's socket to ask for its window.
TEST_F(PlatformDataInstanceTest, TheLockLivesWithTheProfiles)
{
    SetSetting("gamename", "Sudsby");
    std::string deep = dataFolder.Path();
    for (int level = 0; level < 30; ++level)
        deep += "/a-rather-long-folder-name";
    ScopedEnvironment deepDataHome("XDG_DATA_HOME", deep.c_str());
    TPlatformData first("game", 0, false);
    {
        TempFolder otherRuntime(kSocketFolder);
        ScopedEnvironment otherRuntimeDirectory("XDG_RUNTIME_DIR", otherRuntime.Path().c_str());
        SCOPED_TRACE("another runtime folder");
        ExpectSecondStartRaises(first);
    }
    {
        ScopedEnvironment noRuntimeDirectory("XDG_RUNTIME_DIR", nullptr);
        SCOPED_TRACE("no runtime folder");
        ExpectSecondStartRaises(first);
    }
    {
        TempFolder otherUser(kSocketFolder);
        ScopedEnvironment otherDataHome("XDG_DATA_HOME", otherUser.Path().c_str());
        EXPECT_EQ(kChildKeptRunning, ExitCodeOfSecondStart("game", false));
    }
    TempFolder links(kSocketFolder);
    const std::string linkedDataHome = links.Path() + "/data";
    ASSERT_EQ(0, symlink(deep.c_str(), linkedDataHome.c_str()));
    ScopedEnvironment linkedData("XDG_DATA_HOME", linkedDataHome.c_str());
    SCOPED_TRACE("a link to the data folder");
    ExpectSecondStartRaises(first);
}

TEST_F(PlatformDataInstanceTest, TheLockEndsWithTheDataObject)
{
    {
        TPlatformData first("game", 0, false);
    }
    EXPECT_EQ(kChildKeptRunning, ExitCodeOfSecondStart("game", false));
}

TEST(PlatformDataInstanceName, IsThePlainLowerCasePathWithoutSeparators)
{
    EXPECT_EQ("optgamesudsby", TPlatformData::MakeInstanceName("/opt/game/sudsby"));
    EXPECT_EQ("homeannamy gamesudsby.bin", TPlatformData::MakeInstanceName("/home/Anna/My Game/Sudsby.bin"));
    EXPECT_EQ("cprogra~1gamegame.exe", TPlatformData::MakeInstanceName("C:\\PROGRA~1\\GAME\\GAME.EXE"));
    EXPECT_NE(TPlatformData::MakeInstanceName("/opt/a/game"), TPlatformData::MakeInstanceName("/opt/b/game"));
}

TEST(PlatformDataLockFolder, IsThePerUserFolderWhateverTheRuntimeFolder)
{
    TempFolder data;
    TempFolder runtime;
    ScopedEnvironment dataHome("XDG_DATA_HOME", data.Path().c_str());
    SetSetting("publisher", "Pub");
    SetSetting("gamename", "Game");
    for (const char* runtimeFolder :
        {runtime.Path().c_str(), "relative/run", static_cast<const char*>(nullptr)}) {
        ScopedEnvironment runtimeDirectory("XDG_RUNTIME_DIR", runtimeFolder);
        EXPECT_EQ(TString((data.Path() + "/Pub/Game/").c_str()), TPlatformData::GetLockFolder());
    }
    ClearSettings();
}

} // namespace
