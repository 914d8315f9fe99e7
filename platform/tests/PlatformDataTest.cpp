/*
 * Checks TPlatformData, which works out the game's folders, names, display scale and centring,
 * talks to SDL for clipboard and cursor, and reads switches from the command line; two more tests
 * cover the random seed and the program launcher. The folder tests point the XDG variables at
 * temporary folders and call SetupFolders, which replaces the starting folders and publishes some
 * of them as settings. Settings, environment, working folder and SDL are shared by the whole
 * process, so the tests put back what they change.
 */
#include "core/foundation/TSettings.h"
#include "platform/ProcessLauncher.h"
#include "platform/TPlatformData.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/StderrCapture.h"
#include "testing/TempFolder.h"
#include "testing/TestDeadline.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Velt;
using namespace VeltTest;

namespace {

class PlatformDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSetting("publisher", "Pub");
        SetSetting("programdir", "/prog/");
    }
    void TearDown() override { ClearSettings(); }

    // The path is built from the data home, the publisher setting and the name passed to
    // SetupFolders.
    std::string UserFolder() const { return dataHome.Path() + "/Pub/Game"; }

    // The folders come before the variables because the variables are initialised from their
    // paths; at the end the variables are destroyed first, while the folders still exist.
    TempFolder dataHome;
    TempFolder desktop;
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", dataHome.Path().c_str()};
    ScopedEnvironment desktopVariable{"XDG_DESKTOP_DIR", desktop.Path().c_str()};
};

TEST_F(PlatformDataFolderTest, StartInTheProgramFolder)
{
    // Until SetupFolders runs, the program folder stands in for the others.
    TPlatformData data("game", 0, true);
    EXPECT_EQ("/prog/", data.GetUserDataFolder());
    EXPECT_EQ("/prog/", data.GetCommonDataFolder());
    EXPECT_EQ("/prog/", data.GetDesktopFolder());
    EXPECT_EQ("/prog/assets/", data.GetAssetFolder());
}

TEST_F(PlatformDataFolderTest, PerUserFoldersWithTheCommonFolderInside)
{
    TPlatformData data("game", 0, true);
    data.SetupFolders("Game");
    // The per-user and common folders carry no trailing slash while the desktop folder does, so
    // code that appends file names must treat them differently.
    EXPECT_EQ(UserFolder(), data.GetUserDataFolder().c_str());
    EXPECT_EQ(UserFolder() + "/common", data.GetCommonDataFolder().c_str());
    EXPECT_EQ(desktop.Path() + "/", data.GetDesktopFolder().c_str());
    EXPECT_EQ(UserFolder(), GetSetting("userdata", "").c_str());
    EXPECT_EQ(UserFolder() + "/common", GetSetting("commondata", "").c_str());
    EXPECT_EQ("/prog/assets/", GetSetting("workingdir", ""));
}

// The log lives in the per-user folder: without one the user is told which folder and
// why, and that there will be no log. A start with a usable folder says nothing.
TEST_F(PlatformDataFolderTest, AUserFolderThatCannotBeMadeIsReported)
{
    {
        // The inner scope ends this capture before the second one below begins.
        StderrCapture errors;
        TPlatformData data("game", 0, true);
        data.SetupFolders("Game");
        EXPECT_TRUE(errors.Lines().empty());
    }
    // A folder cannot be created beneath a plain file, whatever the user's rights, so the failure
    // does not depend on who runs the test.
    std::ofstream(dataHome.Path() + "/plainfile") << "not a folder";
    ScopedEnvironment impossible("XDG_DATA_HOME", (dataHome.Path() + "/plainfile/share").c_str());
    StderrCapture errors;
    TPlatformData data("game", 0, true);
    data.SetupFolders("Game");
    EXPECT_EQ("", data.GetUserDataFolder());
    // The message names the path that is in the way, plainfile, and not the share folder that was
    // asked for.
    EXPECT_EQ(errors.Lines(),
        std::vector<std::string>{"ERROR: no per-user data folder: " + dataHome.Path()
            + "/plainfile exists and is not a folder; no log file will be written"});
}

TEST_F(PlatformDataFolderTest, EmbeddedKeepsTheProgramFolderUnlessPortal)
{
    TPlatformData embedded("game -wnd=1f", 0, true);
    embedded.SetEmbedded(true);
    embedded.SetupFolders("Game");
    // SetupFolders drops the trailing slash here, though the folder stays the same; the desktop
    // folder keeps its slash.
    EXPECT_EQ("/prog", embedded.GetUserDataFolder());
    EXPECT_EQ("/prog", embedded.GetCommonDataFolder());
    EXPECT_EQ("/prog/", embedded.GetDesktopFolder());

    // The added -pq switch is the one difference, and it brings the per-user folder back although
    // the data is still embedded.
    TPlatformData portal("game -wnd=1f -pq=7", 0, true);
    portal.SetEmbedded(true);
    portal.SetupFolders("Game");
    EXPECT_EQ(UserFolder(), portal.GetUserDataFolder().c_str());
}

TEST_F(PlatformDataFolderTest, WorkingFolderSwitch)
{
    // No blank in its path: the second case passes it unquoted.
    TempFolder target(TempFolder::Place::kShortSystemPath);
    std::string withBlank = target.Path() + "/with blank";
    ASSERT_TRUE(std::filesystem::create_directory(withBlank));
    struct Case {
        std::string commandLine;
        std::string folder;
    };
    const Case cases[] = {
        {"game -wd=\"" + withBlank + "\" -x", withBlank},
        {"game -wd=" + target.Path() + " -x", target.Path()},
        {"game -x", std::filesystem::current_path().string()},
    };
    for (const Case& c : cases) {
        // Undoes the folder change at the end of the pass; otherwise the case without a switch
        // would start in the folder left by the one before.
        ScopedWorkingFolder restore("");
        TPlatformData data(c.commandLine.c_str(), 0, true);
        data.SetupFolders("Game");
        EXPECT_EQ(c.folder, std::filesystem::current_path().string()) << c.commandLine;
    }
}

TEST(PlatformData, NamesAndVersionComeFromTheSettings)
{
    {
        TPlatformData data("game", 0, true);
        // With no settings stored, built-in names apply and the version is empty.
        EXPECT_EQ("Veltgrove Application", data.GetGameName());
        EXPECT_EQ("", data.GetVersionText());
        data.SetBuildTag();
        EXPECT_EQ("VeltgroveGame", GetSetting("buildtag", ""));
    }
    SetSetting("gamename", "Sudsby");
    SetSetting("internalname", "SudsbyGame");
    SetSetting("version", "1.0.2.7");
    TPlatformData data("game", 0, true);
    EXPECT_EQ("Sudsby", data.GetGameName());
    EXPECT_EQ("1.0.2.7", data.GetVersionText());
    data.SetBuildTag();
    EXPECT_EQ("SudsbyGame", GetSetting("buildtag", ""));
    EXPECT_EQ(data.GetInstanceName() + "_WNDCLASS", data.GetWindowClassName());
    ClearSettings();
}

TEST(PlatformData, DisplayScaleAppliesOnlyWhenEmbedded)
{
    TPlatformData data("game", 0, true);
    float scale = 0.0f;
    // The call returns false but still writes 1.0, so a caller may use the scale without looking
    // at the result.
    EXPECT_FALSE(data.GetDisplayScale(scale));
    EXPECT_EQ(1.0f, scale);
    // The value arrives before the data is embedded and must be remembered until it applies.
    data.OnSettingChanged("viewportscale", "0.5");
    data.SetEmbedded(true);
    EXPECT_TRUE(data.GetDisplayScale(scale));
    EXPECT_EQ(0.5f, scale);
    data.OnSettingChanged("viewportscale", "wide");
    data.GetDisplayScale(scale);
    // Text that is not a number becomes a scale of 0, not the earlier 0.5 and not 1.
    EXPECT_EQ(0.0f, scale);
}

TEST(PlatformData, CenteringOffsetOfTheDrawingArea)
{
    TPlatformData data("game", 0, true);
    data.RecordWindowedSize(800, 600);
    EXPECT_EQ(0, data.GetCenteringOffset().x);
    data.SetBackBufferSize(1000, 700);
    // Half of the spare room on each axis: (1000 - 800) / 2 = 100 and (700 - 600) / 2 = 50.
    EXPECT_EQ(100, data.GetCenteringOffset().x);
    EXPECT_EQ(50, data.GetCenteringOffset().y);
    data.SetBackBufferSize(1000, 500);
    // A back buffer of 500 is lower than the 600 needed, so both offsets fall to 0, even the
    // horizontal one that would have had room for 100.
    EXPECT_EQ(0, data.GetCenteringOffset().x);
    EXPECT_EQ(0, data.GetCenteringOffset().y);
}

TEST(PlatformData, NoWindowMeansNoClipboardCursorOrDisplay)
{
    // The expectations below hold only while SDL's video part is off, so a test that left it
    // running is caught here.
    ASSERT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    TPlatformData data("game", 0, true);
    EXPECT_FALSE(data.SetClipboardText("text"));
    EXPECT_EQ("", data.GetClipboardText());
    EXPECT_FALSE(data.ApplyCursorImage());
    EXPECT_FALSE(data.FitsDesktop(640, 480));
    EXPECT_FALSE(data.IsFrameworkFullScreen());
    EXPECT_FALSE(data.ChangeDisplayMode(640, 480, false, false, 0));
}

TEST(PlatformData, ClipboardRoundTripOnTheDummyVideoDriver)
{
    // SDL reads this variable when the video part starts, so it has to be set first.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    {
        TPlatformData data("game", 0, true);
        // The bytes are UTF-8 with a two-byte and a three-byte character, which must come back
        // unchanged.
        EXPECT_TRUE(data.SetClipboardText("caf\xc3\xa9 \xe2\x82\xac"));
        EXPECT_EQ("caf\xc3\xa9 \xe2\x82\xac", data.GetClipboardText());
        EXPECT_TRUE(data.ApplyCursorImage());
    }
    // Shut down after the platform data is gone, leaving video off for tests that expect no
    // window.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// What arrives at the read end of a FIFO (opened without blocking) until its writer has
// come and gone; "<timeout>" when that has not happened by the deadline.
std::string ReadFifoUntilWriterCloses(int fd, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    for (;;) {
        // Recomputed in each round, so the limit covers the whole wait and not a single read. Once
        // nothing is left poll is skipped and the result is the timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Polling comes before reading because a read with no writer returns 0 at once, which
        // would look like the end. On Linux poll stays quiet until a writer has opened the FIFO,
        // then reports data or the hang-up.
        pollfd entry = {fd, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&entry, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "<timeout>";
        char buffer[256];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        // Zero after poll has reported means the last writer has closed, so the text is complete;
        // longer texts arrive over several rounds.
        if (count == 0)
            return text;
        if (count > 0)
            text.append(buffer, std::size_t(count));
        else if (errno != EAGAIN && errno != EINTR)
            return "<read error>";
    }
}

TEST(PlatformData, TheRuntimeSeedKeepsTheTickProductToThirtyTwoBits)
{
    struct Case {
        std::uint32_t milliseconds;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {0, 0},               // the first tick
        {1, 8627},            // below the modulus
        {13, 7422},           // 112151 modulo 104729
        {500000, 100400},     // the product passes 2^32
        {0xFFFFFFFFu, 22379}, // the tick about to wrap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.seed, RuntimeRandomSeed(c.milliseconds)) << c.milliseconds;
    }
}

TEST(ProcessLauncher, StartsProgramsWithoutAShell)
{
    EXPECT_FALSE(StartDetachedProgram({}));
    EXPECT_FALSE(StartDetachedProgram({""}));
    // A program that cannot be run must be reported to the caller, not just fail unseen in the
    // child.
    EXPECT_FALSE(StartDetachedProgram({"/nonexistent/vg-no-such-program"}));
    // A whole command text is one program name, not a shell command.
    EXPECT_FALSE(StartDetachedProgram({"true; false"}));

    // The child copies a file whose name a shell would split into the FIFO the test reads,
    // so the test waits for the child's own write, with a deadline.
    TempFolder folder;
    const std::string source = folder.Path() + "/a b; echo shell";
    const std::string fifo = folder.Path() + "/fifo";
    std::ofstream(source, std::ios::binary) << "copied";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // The read end is opened first, since a writer's open would block until a reader exists. Not
    // blocking lets this open return before the child has started, and close-on-exec keeps the
    // descriptor out of the child.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // True says that the program was started, not that it has finished, so the copy is confirmed
    // by reading the FIFO.
    EXPECT_TRUE(StartDetachedProgram({"cp", source.c_str(), fifo.c_str()}));
    EXPECT_EQ("copied", ReadFifoUntilWriterCloses(reader, VeltTest::kHangDeadline));
    close(reader);
}

} // namespace
