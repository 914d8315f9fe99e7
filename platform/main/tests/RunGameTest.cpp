/*
 * Drives RunGame through whole runs, from the command line to the teardown, with init callbacks
 * that return false or throw so that a run ends without playing. By the time RunGame returns, the
 * platform, the framework and the settings are gone, so the callbacks copy what they see into the
 * global g_run and the tests read it afterwards. The log file is read back from a temporary data
 * folder.
 */
#include "platform/main/RunGame.h"
#include "core/foundation/Log.h"
#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TSettings.h"
#include "platform/TPlatformData.h"
#include "core/ui/TWindowManager.h"
#include "platform/framework/TAppFramework.h"

#include "MainTestHelpers.h"
#include "testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace Velt {
namespace {

// Filled by the init and shutdown callbacks. The strings are copies because the settings they come
// from are emptied before RunGame returns.
struct TRun {
    int inits = 0;
    int shutdowns = 0;
    std::string commandLine;
    std::string cheatCode;
    std::string optionA;
    std::string optionB;
    std::string activeX;
    bool platformAtInit = false;
    bool platformAtShutdown = false;
    bool windowManagerAtShutdown = false;
    // The first values of the runtime generator and the system tick, as init saw them.
    std::vector<int> randomAtInit;
    std::uint32_t tickAtInit = 0;
    // The first value of the platform's generator and the engine time, as init saw them.
    std::uint32_t platformRandomAtInit = 0;
    std::uint32_t timerAtInit = 0;
};

// Global because the callbacks are plain functions without a context argument. SetUp resets it
// once per test, so over several runs in one test the counts and randomAtInit add up while the
// strings are overwritten.
TRun g_run;

bool FailingInit(const char* commandLine)
{
    ++g_run.inits;
    g_run.commandLine = commandLine;
    g_run.cheatCode = GetSetting("cheatcode", "<none>").c_str();
    g_run.optionA = GetSetting("a", "<none>").c_str();
    g_run.optionB = GetSetting("b", "<none>").c_str();
    g_run.activeX = GetSetting("activex", "<none>").c_str();
    g_run.platformAtInit = TPlatform::GetInstance() != nullptr;
    // Four values in a row, so that a match with another seed's sequence by chance is much less
    // likely than with one.
    for (int i = 0; i < 4; ++i) {
        g_run.randomAtInit.push_back(TRand15::GetInstance().Next());
    }
    // The platform calls are guarded so that a missing platform shows up as a failed check on
    // platformAtInit and not as a crash.
    if (g_run.platformAtInit) {
        g_run.tickAtInit = TPlatform::GetInstance()->GetPlatformData()->GetSystemMilliseconds();
        g_run.platformRandomAtInit = TPlatform::GetInstance()->Random();
        g_run.timerAtInit = TPlatform::GetInstance()->GetTimer();
    }
    // False sends RunGame straight to its shutdown, so the update and draw callbacks can stay
    // empty.
    return false;
}

bool InitShortOfMemory(const char*)
{
    ++g_run.inits;
    throw std::bad_alloc();
}

bool AnyMessage(TEvent*)
{
    return true;
}

void NoDraw()
{}

void NoUpdate(float)
{}

void CountShutdown()
{
    ++g_run.shutdowns;
    // Noted while the shutdown callback runs: the platform and the window manager must still exist
    // here, though the platform is gone once RunGame returns.
    g_run.platformAtShutdown = TPlatform::GetInstance() != nullptr;
    g_run.windowManagerAtShutdown = GetWindowManager() != nullptr;
}

class RunGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_run = TRun();
        InitLog(nullptr);
        ClearSettings();
        // The publisher and the game name become the two folder levels above logfile.txt in the
        // data folder.
        SetSetting("publisher", "Brunvale Software");
        SetSetting("gamename", "RunGameTest");
    }

    void TearDown() override
    {
        InitLog(nullptr);
        ClearSettings();
    }

    int Run(const char* commandLine)
    {
        return RunGame(commandLine, 0, &FailingInit, &AnyMessage, &NoDraw, &NoUpdate, &CountShutdown, true);
    }

    VeltTest::ScopedUserFolders folders;
};

TEST_F(RunGameTest, AFailedInitStillShutsEverythingDownExactlyOnce)
{
    // An init that returns false is not reported through the exit code, which stays 0; only the
    // log tells of it.
    EXPECT_EQ(0, Run("game"));
    EXPECT_EQ(1, g_run.inits);
    EXPECT_TRUE(g_run.platformAtInit);
    EXPECT_EQ(1, g_run.shutdowns);
    EXPECT_TRUE(g_run.platformAtShutdown);
    EXPECT_TRUE(g_run.windowManagerAtShutdown);
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
    EXPECT_EQ(nullptr, TAppFramework::GetInstance());
    EXPECT_EQ(nullptr, TGameState::Instance());
    // The settings store was emptied by the teardown.
    EXPECT_EQ(TString("<none>"), GetSetting("gamename", "<none>"));

    const std::string log = folders.Read("data/Brunvale Software/RunGameTest/logfile.txt");
    EXPECT_NE(std::string::npos, log.find("vgInit returned FALSE: going to immediate shutdown."));
}

// An init that runs out of memory ends the run as a failed init does, everything shut down
// once, but names the shortage and ends with the fatal problem's exit code.
TEST_F(RunGameTest, AnInitShortOfMemoryShutsDownAndEndsWithTheFatalExitCode)
{
    // Forgetting the fatal problem on both sides of the run keeps one noted earlier out of this
    // test and this one out of later tests.
    TFatalProblem::Forget();
    VeltTest::StderrCapture errors;
    EXPECT_EQ(TFatalProblem::kExitCode,
        RunGame("game", 0, &InitShortOfMemory, &AnyMessage, &NoDraw, &NoUpdate, &CountShutdown, true));
    TFatalProblem::Forget();
    EXPECT_EQ(1, g_run.inits);
    EXPECT_EQ(1, g_run.shutdowns);
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
    // (The sound library may write lines of its own there.)
    const std::vector<std::string> lines = errors.Lines();
    // Counted as a whole line, so the message must stand alone on stderr and appear exactly once.
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "not enough memory to start the game"));
    const std::string log = folders.Read("data/Brunvale Software/RunGameTest/logfile.txt");
    EXPECT_NE(std::string::npos, log.find("not enough memory to start the game"));
}

TEST_F(RunGameTest, TheCheatCodeAndOptionsAreSettingsWhenInitRuns)
{
    // The word after --cheat becomes the cheat code, and the text after options= is split at & and
    // then at =, so a=1&b=two gives a the value 1 and b the value two. The callback still gets the
    // command line unchanged.
    Run("game --cheat ABCD1234 more options=a=1&b=two");
    EXPECT_EQ("game --cheat ABCD1234 more options=a=1&b=two", g_run.commandLine);
    EXPECT_EQ("ABCD1234", g_run.cheatCode);
    EXPECT_EQ("1", g_run.optionA);
    EXPECT_EQ("two", g_run.optionB);

    // The switch without a word after it sets an empty code, while a run without the switch leaves
    // the setting unmade. The earlier run's code cannot linger, since each teardown empties the
    // settings.
    Run("game --cheat");
    EXPECT_EQ("", g_run.cheatCode);

    Run("game");
    EXPECT_EQ("<none>", g_run.cheatCode);
}

TEST_F(RunGameTest, AnUnreadableHostWindowEndsBeforeAnythingStarts)
{
    // Zero and text that is not a number are both refused with -1, and the shutdown callback is
    // not called either, as init never ran.
    EXPECT_EQ(-1, Run("game -wnd=0"));
    EXPECT_EQ(-1, Run("game -wnd=nothex"));
    EXPECT_EQ(0, g_run.inits);
    EXPECT_EQ(0, g_run.shutdowns);
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
}

TEST_F(RunGameTest, AnEmbeddedGameWritesNoLogAndSaysSo)
{
    EXPECT_EQ(0, Run("game -wnd=1234"));
    EXPECT_EQ(1, g_run.shutdowns);
    EXPECT_EQ("1", g_run.activeX);
    // Read gives an empty string for a missing file and for an empty one alike.
    EXPECT_EQ("", folders.Read("data/Brunvale Software/RunGameTest/logfile.txt"));
}

// The generator's values came from the seed of a tick no later than latestTick.
bool SeededFromARecentTick(const std::vector<int>& values, std::uint32_t latestTick)
{
    const std::uint32_t kWindow = 60000; // start-up is far quicker than a minute
    // Searches backwards from latestTick, trying the seed of each millisecond. Init reads its tick
    // after the generator was seeded, so the wanted tick lies at or before it. The unsigned
    // subtraction wraps as the tick counter does.
    for (std::uint32_t back = 0; back <= kWindow; ++back) {
        TRand15 candidate(RuntimeRandomSeed(latestTick - back));
        bool same = true;
        for (int value : values) {
            same = same && candidate.Next() == value;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

TEST_F(RunGameTest, TheRuntimeGeneratorIsSeededFromTheTickAtStartUp)
{
    TRand15::GetInstance().Seed(200000); // above every seed a tick gives
    Run("game");
    ASSERT_EQ(4u, g_run.randomAtInit.size());
    EXPECT_TRUE(SeededFromARecentTick(g_run.randomAtInit, g_run.tickAtInit));
}

TEST_F(RunGameTest, ASeededRunStartsBothGeneratorsFromTheSeedAndItsTimeStandsUntilTheFirstFrame)
{
    Run("game --seed=7");
    // A separate generator with the same seed gives the expected sequence without touching the
    // shared instance.
    TRand15 expected(7);
    ASSERT_EQ(4u, g_run.randomAtInit.size());
    for (int value : g_run.randomAtInit) {
        EXPECT_EQ(expected.Next(), value);
    }
    TMersenneTwister platformExpected;
    platformExpected.Seed(7);
    // The platform's generator is of another kind than the runtime one, so its first value for
    // seed 7 is worked out separately.
    const std::uint32_t firstOfSeven = platformExpected.NextUInt32();
    EXPECT_EQ(firstOfSeven, g_run.platformRandomAtInit);
    EXPECT_EQ(0u, g_run.timerAtInit);
    const std::string log = folders.Read("data/Brunvale Software/RunGameTest/logfile.txt");
    EXPECT_NE(std::string::npos,
        log.find("A repeatable run: the random generators start from 7, every frame is 20 ms."));

    // Without the seed the platform's generator starts from the start-up's own seed.
    Run("game");
    EXPECT_NE(firstOfSeven, g_run.platformRandomAtInit);
}

} // namespace
} // namespace Velt
