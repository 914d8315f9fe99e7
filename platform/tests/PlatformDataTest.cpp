#include "core/foundation/TSettings.h"
#include "platform/ProcessLauncher.h"
#include "platform/TPlatformData.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/StderrCapture.h"
#include "testing/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

    std::string UserFolder() const { return dataHome.Path() + "/Pub/Game"; }

    TempFolder dataHome;
    TempFolder desktop;
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", dataHome.Path().c_str()};
    ScopedEnvironment desktopVariable{"XDG_DESKTOP_DIR", desktop.Path().c_str()};
};

TEST_F(PlatformDataFolderTest, StartInTheProgramFolder)
{
    TPlatformData data("game", 0, true);
    EXPECT_EQ("/prog/", data.GetUserDataFolder());
    EXPECT_EQ("/prog/", data.GetCommonDataFolder());
    EXPECT_EQ("/prog/", data.GetDesktopFolder());
    EXPECT_EQ("/prog/assets/", data.GetAssetFolder());
}

TEST_F(PlatformDataFolderTest, PerUserFoldersWithCommonFallingBackToUser)
{
    TPlatformData data("game", 0, true);
    data.SetupFolders("Game");
    EXPECT_EQ(UserFolder(), data.GetUserDataFolder().c_str());
    EXPECT_EQ(UserFolder(), data.GetCommonDataFolder().c_str());
    EXPECT_EQ(desktop.Path() + "/", data.GetDesktopFolder().c_str());
    EXPECT_EQ(UserFolder(), GetSetting("userdata", "").c_str());
    EXPECT_EQ(UserFolder(), GetSetting("commondata", "").c_str());
    EXPECT_EQ("/prog/assets/", GetSetting("workingdir", ""));
}

// The log lives in the per-user folder: without one the user is told which folder and
// why, and that there will be no log. A start with a usable folder says nothing.
TEST_F(PlatformDataFolderTest, AUserFolderThatCannotBeMadeIsReported)
{
    {
        StderrCapture errors;
        TPlatformData data("game", 0, true);
        data.SetupFolders("Game");
        EXPECT_TRUE(errors.Lines().empty());
    }
    std::ofstream(dataHome.Path() + "/plainfile") << "not a folder";
    ScopedEnvironment impossible("XDG_DATA_HOME", (dataHome.Path() + "/plainfile/share").c_str());
    StderrCapture errors;
    TPlatformData data("game", 0, true);
    data.SetupFolders("Game");
    EXPECT_EQ("", data.GetUserDataFolder());
    EXPECT_EQ(errors.Lines(),
        std::vector<std::string>{"ERROR: no per-user data folder: " + dataHome.Path()
            + "/plainfile exists and is not a folder; no log file will be written"});
}

TEST_F(PlatformDataFolderTest, EmbeddedKeepsTheProgramFolderUnlessPortal)
{
    TPlatformData embedded("game -wnd=1f", 0, true);
    embedded.SetEmbedded(true);
    embedded.SetupFolders("Game");
    EXPECT_EQ("/prog", embedded.GetUserDataFolder());
    EXPECT_EQ("/prog", embedded.GetCommonDataFolder());
    EXPECT_EQ("/prog/", embedded.GetDesktopFolder());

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
    EXPECT_FALSE(data.GetDisplayScale(scale));
    EXPECT_EQ(1.0f, scale);
    data.OnSettingChanged("viewportscale", "0.5");
    data.SetEmbedded(true);
    EXPECT_TRUE(data.GetDisplayScale(scale));
    EXPECT_EQ(0.5f, scale);
    data.OnSettingChanged("viewportscale", "wide");
    data.GetDisplayScale(scale);
    EXPECT_EQ(0.0f, scale);
}

TEST(PlatformData, CenteringOffsetOfTheDrawingArea)
{
    TPlatformData data("game", 0, true);
    data.RecordWindowedSize(800, 600);
    EXPECT_EQ(0, data.GetCenteringOffset().x);
    data.SetBackBufferSize(1000, 700);
    EXPECT_EQ(100, data.GetCenteringOffset().x);
    EXPECT_EQ(50, data.GetCenteringOffset().y);
    data.SetBackBufferSize(1000, 500);
    EXPECT_EQ(0, data.GetCenteringOffset().x);
    EXPECT_EQ(0, data.GetCenteringOffset().y);
}

TEST(PlatformData, NoWindowMeansNoClipboardCursorOrDisplay)
{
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
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    {
        TPlatformData data("game", 0, true);
        EXPECT_TRUE(data.SetClipboardText("caf\xc3\xa9 \xe2\x82\xac"));
        EXPECT_EQ("caf\xc3\xa9 \xe2\x82\xac", data.GetClipboardText());
        EXPECT_TRUE(data.ApplyCursorImage());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

TEST(ProcessLauncher, StartsProgramsWithoutAShell)
{
    EXPECT_FALSE(StartDetachedProgram({}));
    EXPECT_FALSE(StartDetachedProgram({""}));
    EXPECT_FALSE(StartDetachedProgram({"/nonexistent/vg-no-such-program"}));
    // A whole command text is one program name, not a shell command.
    EXPECT_FALSE(StartDetachedProgram({"true; false"}));

    TempFolder folder;
    std::string marker = folder.Path() + "/made by touch";
    EXPECT_TRUE(StartDetachedProgram({"touch", marker.c_str()}));
    for (int i = 0; i < 5000 && !std::filesystem::exists(marker); ++i) {
        usleep(1000);
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

} // namespace
