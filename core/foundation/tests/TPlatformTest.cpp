/*
 * Drives the platform facade through start-up, use and teardown with a fake data object below it
 * and recording neighbours beside it. Both fakes write to one shared event list, so a test can
 * compare the order of calls across them as well as their arguments. Settings, the file registry
 * and the facade instance are process-wide, which is why the fixture tears the facade down and
 * clears the settings after each test. A test sets up the fakes and settings first, then starts
 * the facade, and often empties the list so that only the calls under test remain.
 */
#include "FakePlatform.h"
#include "FileLayerFixture.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FilePaths.h"
#include "testing/LogCapture.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

// Builds a workbook with a single row whose first cell is the label and whose second is the text,
// the layout the string table loads.
std::string StringFile(const std::string& label, const std::string& text)
{
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n<Row>\n<Cell><Data ss:Type=\"String\">"
        + label + "</Data></Cell>\n<Cell><Data ss:Type=\"String\">" + text
        + "</Data></Cell>\n</Row>\n</Table></Worksheet></Workbook>\n";
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Needs a running facade, since the instance is used without a check. A label that is in no table
// comes back as "#####".
std::string Lookup(const char* label)
{
    TString text;
    TPlatform::GetInstance()->GetStringTable()->LookupString(text, label, 0, nullptr);
    return text.c_str();
}

// Holds the fakes and at most one facade. Ownership of the data object moves to the facade in
// Start, but m_data keeps pointing at it so that tests can change the fake's answers while the
// facade runs. That pointer is good only until Stop.
class PlatformFacadeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The facade goes first, so it still sees the test's settings during teardown; clearing
        // them afterwards keeps them out of the next test.
        Stop();
        ClearSettings();
    }

    // The data object is configured before the facade starts; the facade owns it.
    FakePlatformData& Data()
    {
        if (m_data == nullptr) {
            m_data = new FakePlatformData(events);
        }
        return *m_data;
    }

    TPlatform& Start(const char* commandLine = "")
    {
        // Calling Data() here also creates the object when the test has not done so, which the
        // next line relies on.
        Data().commandLine = commandLine;
        m_platform = std::make_unique<TPlatform>(m_data, &neighbours);
        return *m_platform;
    }

    void Stop()
    {
        // The game state goes while the facade still exists. Resetting the facade then deletes the
        // data object, so the explicit delete is only for a test that configured the data but did
        // not start; doing both would free it twice. Clearing the pointer lets a later Start build
        // a fresh object.
        DestroyGameState();
        if (m_platform) {
            m_platform.reset();
        } else {
            delete m_data;
        }
        m_data = nullptr;
    }

    // Must be declared before the neighbours, which are constructed with a reference to it.
    Events events;
    RecordingNeighbours neighbours{events};

private:
    FakePlatformData* m_data = nullptr;
    std::unique_ptr<TPlatform> m_platform;
};

TEST_F(PlatformFacadeTest, InstanceExistsOnlyBetweenStartAndTeardown)
{
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
    TPlatform& platform = Start();
    EXPECT_EQ(&platform, TPlatform::GetInstance());
    // Data() returns the object that was handed over, not a new one, so both sides must name the
    // same window manager.
    EXPECT_EQ(Data().GetWindowManager(), platform.GetWindowManager());
    EXPECT_EQ(&neighbours, &platform.GetNeighbours());
    Stop();
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
}

TEST_F(PlatformFacadeTest, StartUpReachesTheNeighboursInOrder)
{
    Start();
    Events expected = {"CreateAssetManager", "CreateMainScript", "MakeMachineId", "ShouldPostMetrics",
        "BuildFileRegistry", "SetBuildTag", "RegisterOggDataSource", "ReleaseFinishedLoads"};
    EXPECT_EQ(expected, events);
}

TEST_F(PlatformFacadeTest, VistrelRegistersTheMetricsHandlerAndNoFlipCenterIsPassedOn)
{
    // Settings have to be in place before Start, which acts on them while it runs. With this one
    // set the metrics handler is created without ShouldPostMetrics being asked: the handler's
    // entry stands in the place of that question in the expected list.
    SetSetting("vistrel", "1");
    SetSetting("noflipcenter", "1");
    Start();
    Events expected = {"CreateAssetManager", "CreateMainScript", "MakeMachineId", "CreateMetricsHandler",
        "BuildFileRegistry", "SetBuildTag", "RegisterOggDataSource", "ReleaseFinishedLoads",
        "SetNoFlipCenter"};
    EXPECT_EQ(expected, events);

    events.clear();
    // A change of game state must reach the handler, which shows it was registered and not merely
    // created.
    TGameState::Instance()->SetState("anything", "1");
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("metrics handler set anything=1", events[0]);
}

TEST_F(PlatformFacadeTest, MetricsPostingAlsoRegistersTheMetricsHandler)
{
    neighbours.postMetrics = true;
    Start();
    EXPECT_EQ("ShouldPostMetrics", events.at(3));
    EXPECT_EQ("CreateMetricsHandler", events.at(4));
}

TEST_F(PlatformFacadeTest, TeardownDeletesInItsOrder)
{
    TPlatform& platform = Start();
    // The facade takes ownership of added tasks: nothing here deletes them, and their deletion
    // shows up in the events below.
    platform.AddTask(new RecordingTask(events, "frame task"));
    platform.AddDeviceResetTask(new RecordingTask(events, "reset task"));
    events.clear();

    Stop();
    // The notes in brackets are part of the recorded text, so the list also fixes when the facade
    // stops being reachable: after the sound manager goes and before the string table does. The
    // frame tasks go early, while the device reset tasks are the last to be deleted.
    Events expected = {"FreeSilhouetteBuffers", "window manager deleted", "frame task deleted",
        "DestroyVectorDrawing", "StopLoader", "DestroyRenderer", "DestroySoundManager (facade)",
        "string table deleted (no facade)", "DeleteAssetManager (no facade)",
        "platform data deleted (no facade)", "ShouldPostMetrics fetch", "ClearFileRegistry (settings empty)",
        "reset task deleted"};
    EXPECT_EQ(expected, events);
}

// A reaction is a plain function pointer and can't capture the fixture, so the probe finds the
// event list through this global.
Events* g_probeEvents = nullptr;

void ProbeReaction(const TString& key, const TString& /*value*/)
{
    g_probeEvents->push_back(std::string("probe ") + key.c_str());
}

// Reactions run in registration order: a facade whose reactions outlived its teardown would
// still react before a reaction registered after it.
TEST_F(PlatformFacadeTest, TeardownLeavesNoReactionNorRegisteredFileBehind)
{
    const char* const reactionKeys[] = {"memorymax", "viewportscale", "collectspecs", "getspecs",
        "collectdxspecs", "stopdxspecs", "dumpdxspecs"};
    std::string fileText = "text";
    RegisterMemoryFile("probe.txt", fileText.data(), int(fileText.size()));
    neighbours.buildRealRegistry = true;
    Start();
    Stop();
    // Searching from the empty name asks for the first registered file, so false means that the
    // registry is empty.
    TString name;
    EXPECT_FALSE(FindNextRegisteredFile("", name, false)) << name.c_str();

    // The probes are registered after the first facade has gone and before the second starts. A
    // reaction left from the first would therefore run ahead of the probe and break the order
    // expected below.
    g_probeEvents = &events;
    for (const char* key : reactionKeys) {
        RegisterSettingReaction(key, &ProbeReaction);
    }
    Start();
    events.clear();
    for (const char* key : reactionKeys) {
        SetSetting(key, "0");
    }
    // For each key the probe must come first and the new facade's own reaction second, with
    // nothing before, between or after them.
    Events expected;
    for (const char* key : reactionKeys) {
        expected.push_back(std::string("probe ") + key);
        expected.push_back(std::string("setting ") + key + "=0");
    }
    EXPECT_EQ(expected, events);
    // The probes must go before the test ends, because the event list they write to dies with the
    // fixture.
    for (const char* key : reactionKeys) {
        UnregisterSettingReaction(key, &ProbeReaction);
    }
    RegisterMemoryFile("probe.txt", nullptr, 0);
}

TEST_F(PlatformFacadeTest, QuitAndDialogBoxModeGoToTheDataObject)
{
    TPlatform& platform = Start();
    events.clear();
    platform.PostQuit(3);
    platform.SetDialogBoxMode(true);
    platform.SetDialogBoxMode(false);
    EXPECT_EQ((Events{"quit 3", "dialog box mode on", "dialog box mode off"}), events);
}

TEST_F(PlatformFacadeTest, TheDeviceStateIsTheNeighboursAnswer)
{
    EXPECT_FALSE(IsRenderDeviceReady()); // no facade
    EXPECT_EQ(nullptr, CreateTextureData());
    TPlatform& platform = Start();
    for (bool ready : {true, false}) {
        neighbours.deviceReady = ready;
        EXPECT_EQ(ready, platform.IsDeviceReady());
        EXPECT_EQ(ready, IsRenderDeviceReady());
    }
    Stop();
    // The neighbour says yes here, so the false below can only come from the missing facade.
    neighbours.deviceReady = true;
    EXPECT_FALSE(IsRenderDeviceReady());
}

// Without the platform layer's neighbours there is no renderer and no asset manager.
TEST(PlatformFacadeAlone, HasNoGraphicsObjects)
{
    // The inner scope ends the facade, and with it the data object it owns, before the settings
    // are cleared. The event list stands outside because the data object still refers to it while
    // being deleted.
    Events events;
    {
        TPlatform platform(new FakePlatformData(events));
        EXPECT_EQ(nullptr, platform.GetAssetManager());
        EXPECT_FALSE(platform.IsDeviceReady());
        EXPECT_FALSE(IsRenderDeviceReady());
        EXPECT_EQ(nullptr, CreateTextureData());
        DestroyGameState();
    }
    ClearSettings();
}

TEST_F(PlatformFacadeTest, ExitMetricsAreSentWhenPostingIsAllowed)
{
    neighbours.postMetrics = true;
    Start();
    DestroyGameState();
    events.clear();
    Stop();
    // Only the neighbouring pair matters, so the test finds the question and looks at the entry
    // right after it, wherever teardown places them.
    auto fetch = std::find(events.begin(), events.end(), "ShouldPostMetrics fetch");
    ASSERT_NE(events.end(), fetch);
    EXPECT_EQ("SendExitMetrics", *(fetch + 1));
}

TEST_F(PlatformFacadeTest, StartUpWritesTheEngineSettings)
{
    // A value set beforehand must lose to start-up's own, 512 * 1024 * 1024 = 536870912.
    SetSetting("memorymax", "1");
    // An option's value ends at the first space, so "more" is not part of the address. An option
    // given without a value is stored as "1".
    Start("game -url=http://example.com/get more --stringtest");
    EXPECT_EQ("536870912", GetSetting("memorymax", ""));
    EXPECT_EQ("54525952", GetSetting("virtualvram", ""));
    EXPECT_EQ("http://example.com/get", GetSetting("downloadurl", ""));
    EXPECT_EQ("1", GetSetting("stringtest", ""));
    EXPECT_EQ("MACHINEIDMACHINE", GetSetting("computerid", ""));
    EXPECT_EQ("TestInternal", GetSetting("buildtag", ""));
    EXPECT_EQ("Test Game", GetSetting("gamename", ""));
    EXPECT_EQ("1.2.3.4", GetSetting("version", ""));
}

TEST_F(PlatformFacadeTest, OnlyLaterSettingChangesReachTheDataObject)
{
    Start();
    // Start-up writes settings of its own, memorymax among them, and none of those writes may be
    // passed to the data object.
    for (const std::string& event : events) {
        EXPECT_EQ(std::string::npos, event.find("setting ")) << event;
    }
    events.clear();
    SetSetting("viewportscale", "2");
    // This setting has no reaction that reports to the data object, so only the viewportscale
    // change is expected.
    SetSetting("gamename", "ignored");
    EXPECT_EQ(Events{"setting viewportscale=2"}, events);

    Stop();
    events.clear();
    SetSetting("viewportscale", "3");
    EXPECT_TRUE(events.empty());
}

TEST_F(PlatformFacadeTest, StartUpHandsOverFoldersAndMainScript)
{
    Start();
    EXPECT_EQ(Data().GetWindowManager(), neighbours.mainScriptOwner);

    TString user, common, desktop;
    GetVirtualFolders(user, common, desktop);
    EXPECT_EQ("/fake/user", user);
    EXPECT_EQ("/fake/common", common);
    EXPECT_EQ("/fake/desktop/", desktop);
}

TEST_F(PlatformFacadeTest, StartUpReseedsTheGenerator)
{
    Start();
    // A default generator runs on a fixed key, so its first two outputs are what the facade's
    // generator would give had it not been reseeded. One equal value is tolerated; both matching
    // by chance has odds of about 1 in 2^64.
    TMersenneTwister fixedSeed;
    std::uint32_t first = Data().GetRandom().NextUInt32();
    std::uint32_t second = Data().GetRandom().NextUInt32();
    EXPECT_FALSE(first == fixedSeed.NextUInt32() && second == fixedSeed.NextUInt32());
}

TEST_F(PlatformFacadeTest, TimerCountsFromStartAcrossTheWrap)
{
    // The clock starts 0x100 ticks before the 32-bit wrap and is then read 0x100 ticks after it.
    // Unsigned subtraction gives 0x100 - 0xFFFFFF00 = 0x200, so the elapsed time survives the
    // wrap.
    Data().startTime = 0xFFFFFF00u;
    Data().now = 0xFFFFFF00u;
    TPlatform& platform = Start();
    EXPECT_EQ(0u, GetTimer());
    Data().now = 0x100u;
    EXPECT_EQ(0x200u, platform.GetTimer());
    EXPECT_EQ(0x200u, GetTimer());
    EXPECT_EQ(0x200u, TClock::GetEngineTime());
    Stop();
    EXPECT_EQ(0u, GetTimer());
}

TEST_F(PlatformFacadeTest, TimerLeavesOutTheTimeAPortalHostKeptTheGamePaused)
{
    TPlatform& platform = Start();
    Data().now = 500u;
    neighbours.portalPausedTime = 200u;
    EXPECT_EQ(300u, platform.GetTimer());
    EXPECT_EQ(300u, TClock::GetEngineTime());
    // The clock and the paused time both advance by 200, so 700 - 400 gives the same 300 as 500 -
    // 200: game time stands still during a pause.
    Data().now = 700u;
    neighbours.portalPausedTime = 400u;
    EXPECT_EQ(300u, GetTimer());
}

TEST_F(PlatformFacadeTest, RandRangeStaysInsideItsBounds)
{
    EXPECT_EQ(5, RandRange(5, 9)); // no facade: the lower bound
    Start();
    int ones = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(3, RandRange(3, 3));
        int bit = RandRange(0, 1);
        ASSERT_TRUE(bit == 0 || bit == 1);
        ones += bit;
        // The number of values in this range is 2^32, one more than 32 bits can hold. Any int is a
        // valid result, so there is nothing to compare; the call only has to return.
        int wide = RandRange(INT_MIN, INT_MAX);
        (void)wide;
        int negative = RandRange(-10, -5);
        ASSERT_GE(negative, -10);
        ASSERT_LE(negative, -5);
    }
    // For 2000 even draws the mean is 1000 and the standard deviation about 22, so these bounds
    // lie more than six deviations out and a fair generator practically always passes.
    EXPECT_GT(ones, 850);
    EXPECT_LT(ones, 1150);
}

TEST_F(PlatformFacadeTest, RandFloatIsNeverOne)
{
    EXPECT_EQ(0.0f, RandFloatFromBits(0));
    EXPECT_EQ(0.5f, RandFloatFromBits(0x80000000u));
    // The largest float below one is 1 - 2^-24. Converting 0xFFFFFFFF to float would round up to
    // 2^32 and give exactly 1.0 after scaling. 0xFFFFFF80 is the smallest input with that problem:
    // floats are 256 apart there, it lies halfway, and the tie goes up to the even value.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(belowOne, RandFloatFromBits(0xFFFFFFFFu));
    EXPECT_EQ(belowOne, RandFloatFromBits(0xFFFFFF80u));

    Start();
    for (int i = 0; i < 1000; ++i) {
        float value = RandFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST_F(PlatformFacadeTest, TaskListsRunAndRemove)
{
    TPlatform& platform = Start();
    // These tasks live on the stack, so each must be taken out of its list before teardown, which
    // deletes whatever tasks remain. Removing a task hands it back without deleting it.
    RecordingTask frameTask(events, "frame task");
    RecordingTask resetTask(events, "reset task");
    platform.AddTask(&frameTask);
    platform.AddDeviceResetTask(&resetTask);
    events.clear();

    platform.GetTaskList()->Run(0);
    platform.GetTaskList()->Run(1);
    platform.GetDeviceResetTaskList()->Run(0);
    EXPECT_EQ((Events{"frame task ran", "frame task ran", "reset task ran"}), events);

    EXPECT_TRUE(platform.RemoveTask(&frameTask));
    EXPECT_FALSE(platform.RemoveTask(&frameTask));
    // The two lists are separate: a reset task can't be removed through the frame list.
    EXPECT_FALSE(platform.RemoveTask(&resetTask));
    EXPECT_TRUE(platform.RemoveDeviceResetTask(&resetTask));
    EXPECT_FALSE(platform.RemoveDeviceResetTask(&resetTask));
}

TEST_F(PlatformFacadeTest, ClipboardGoesThroughTheDataObject)
{
    EXPECT_FALSE(StringToClipboard("no facade"));
    TPlatform& platform = Start();
    EXPECT_TRUE(StringToClipboard("copied"));
    EXPECT_EQ("copied", platform.GetClipboardText());
    // A refused copy must report failure and leave the earlier text in place.
    Data().clipboardWorks = false;
    EXPECT_FALSE(StringToClipboard("refused"));
    EXPECT_EQ("copied", platform.GetClipboardText());
}

TEST_F(PlatformFacadeTest, OpenUrlStartsOnlyWebAddressesWithoutAShell)
{
    TPlatform& platform = Start();
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case and something must follow it. Quotes, spaces,
    // control characters, backquotes, "$", ";", "|" and non-ASCII bytes are refused, while "&",
    // "(", ")" and "!" pass because the address travels as an argument of its own.
    const Case cases[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com/a?b=c&d=(e)!", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"http://", false},
        {"", false},
        {"http://example.com/$(touch /tmp/x)", false},
        {"http://example.com/`id`", false},
        {"http://example.com/a;rm -rf b", false},
        {"http://example.com/a|b", false},
        {"http://example.com/a b", false},
        {"http://example.com/a\nb", false},
        {"http://example.com/'quoted'", false},
        {"http://example.com/\"quoted\"", false},
        {"http://example.com/caf\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        Data().started.clear();
        EXPECT_EQ(c.opened, platform.OpenURL(c.url)) << c.url;
        if (c.opened) {
            // Program and address are separate entries, so no command line is put together that
            // would need quoting.
            EXPECT_EQ((std::vector<std::string>{"xdg-open", c.url}), Data().started);
        } else {
            EXPECT_TRUE(Data().started.empty()) << c.url;
        }
    }
    Data().programStarts = false;
    EXPECT_FALSE(platform.OpenURL("http://example.com/"));
}

TEST_F(PlatformFacadeTest, OpenUrlUsesTheHostProgramOnlyWhenEmbedded)
{
    Data().embedded = true;
    TPlatform& platform = Start("game -wnd=1f -host=/opt/host/browser -x");
    EXPECT_TRUE(platform.OpenURL("https://example.com/"));
    EXPECT_EQ((std::vector<std::string>{"/opt/host/browser", "https://example.com/"}), Data().started);

    // The flag is consulted at each call: the same facade, with the host path still on its command
    // line, now falls back to the desktop's opener.
    Data().embedded = false;
    EXPECT_TRUE(platform.OpenURL("https://example.com/"));
    EXPECT_EQ("xdg-open", Data().started.at(0));
}

TEST_F(PlatformFacadeTest, CursorChangesAreAppliedToTheDevice)
{
    TPlatform& platform = Start();
    events.clear();
    // The cursor is visible from the start, so showing it changes nothing and must not reach the
    // device. The same holds for the second hide below.
    platform.ShowCursor(true);
    EXPECT_TRUE(events.empty());
    platform.ShowCursor(false);
    platform.ShowCursor(false);
    EXPECT_EQ(Events{"cursor hidden"}, events);

    events.clear();
    // A new image is followed by the visibility being applied again, so the cursor hidden above
    // stays hidden.
    platform.SetCursorImage(nullptr, 3, 4);
    EXPECT_EQ((Events{"cursor image applied", "cursor hidden"}), events);
    EXPECT_EQ(3, Data().cursorHotX);
    EXPECT_EQ(4, Data().cursorHotY);
}

TEST_F(PlatformFacadeTest, DisplayModeIsReadWithOptionalPointers)
{
    TPlatform& platform = Start();
    // With every pointer null the call has nothing to write and must simply return.
    platform.GetDisplayMode(nullptr, nullptr, nullptr, nullptr, nullptr);
    int width = 0, height = 0, samples = 0;
    bool fullScreen = false, keepAspect = true;
    platform.GetDisplayMode(&width, &height, &fullScreen, &keepAspect, &samples);
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
    EXPECT_TRUE(fullScreen);
    EXPECT_FALSE(keepAspect);
    EXPECT_EQ(4, samples);
}

TEST_F(PlatformFacadeTest, FullScreenToggleDropsAntiAliasing)
{
    TPlatform& platform = Start();
    events.clear();
    // The fake starts in full screen, so this request succeeds without a mode change.
    EXPECT_TRUE(platform.SetFullScreen(true));
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(platform.SetFullScreen(false));
    // The switch asks for zero samples although the mode before it had four. The root screen is
    // made ready before the device changes, and the new mode is applied only afterwards.
    Events expected = {"windowed size 800x600", "PrepareDisplayModeChange", "EnsureRootScreen 800x600",
        "change display mode 800x600 window samples 0", "ApplyDisplayMode 800x600"};
    EXPECT_EQ(expected, events);
    EXPECT_FALSE(platform.IsFullScreen());

    EXPECT_TRUE(platform.SetFullScreen(true));
    EXPECT_TRUE(platform.IsFullScreen());
    // Returning to full screen does not bring the four samples back.
    int samples = -1;
    platform.GetDisplayMode(nullptr, nullptr, nullptr, nullptr, &samples);
    EXPECT_EQ(0, samples);
}

TEST_F(PlatformFacadeTest, GoingWindowedFailsWhenTheWindowDoesNotFit)
{
    // The game is 800 wide as well, so a desktop of the same width has no room for a window.
    Data().desktopWidth = 800;
    TPlatform& platform = Start();
    events.clear();
    EXPECT_FALSE(platform.IsWindowedAllowed());
    EXPECT_FALSE(platform.SetFullScreen(false));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(platform.IsFullScreen());

    // The setting overrides the size check and takes effect without a restart.
    SetSetting("alwaysallowwindowed", "1");
    EXPECT_TRUE(platform.IsWindowedAllowed());
}

TEST_F(PlatformFacadeTest, AFailedModeChangeIsReported)
{
    Data().displayWorks = false;
    TPlatform& platform = Start();
    events.clear();
    EXPECT_FALSE(platform.SetDisplayMode(1024, 768, false, true, 2));
    // The list ends with the failed change: ApplyDisplayMode must not follow it.
    Events expected = {"PrepareDisplayModeChange", "EnsureRootScreen 1024x768",
        "change display mode 1024x768 window aspect samples 2"};
    EXPECT_EQ(expected, events);
}

TEST_F(PlatformFacadeTest, PortalModeIsNeverFullScreen)
{
    // The fake's display mode is full screen, so the false answer comes from the command line
    // option.
    TPlatform& platform = Start("game -pq=1");
    EXPECT_FALSE(platform.IsFullScreen());
}

TEST_F(PlatformFacadeTest, StringTablesOfTheUserAndCommonFoldersAreAdded)
{
    const TempFolder temp;
    const std::string folder = temp.Path();
    std::filesystem::create_directories(folder + "/user");
    std::filesystem::create_directories(folder + "/common");
    // A file is picked up when its name begins with "strings" and ends in ".xml" in either case.
    // So strings_extra.xml and strings2.XML load, while mystrings.xml is passed over.
    WriteFile(folder + "/user/strings_extra.xml", StringFile("EXTRA", "from the user folder"));
    WriteFile(folder + "/user/mystrings.xml", StringFile("MINE", "not a string table"));
    WriteFile(folder + "/common/strings2.XML", StringFile("COMMON", "from the common folder"));
    std::string mainTable = StringFile("MAIN", "from strings.xml");
    RegisterMemoryFile("strings.xml", mainTable.data(), int(mainTable.size()));
    Data().userFolder = (folder + "/user").c_str();
    Data().commonFolder = (folder + "/common").c_str();
    neighbours.buildRealRegistry = true;

    Start();
    EXPECT_EQ("from strings.xml", Lookup("MAIN"));
    EXPECT_EQ("from the user folder", Lookup("EXTRA"));
    EXPECT_EQ("from the common folder", Lookup("COMMON"));
    EXPECT_EQ("#####", Lookup("MINE"));
    EXPECT_EQ(Data().GetWindowManager(), neighbours.stringTableOwner);

    // Stopping here rather than in TearDown ends the facade while the temporary folder and the
    // text behind strings.xml still exist.
    Stop();
}

// The data folders as start-up finds them, "common:" inside the user folder: every
// string file there is loaded once, which a damaged one shows by being reported once.
TEST_F(PlatformFacadeTest, EachStringFileOfTheDataFoldersIsLoadedOnce)
{
    const TempFolder temp;
    // Points the application data folders into the temporary folder, so the paths asked for below
    // don't touch the real user's files.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", temp.Path().c_str());
    char user[512];
    char common[512];
    ASSERT_EQ(0, GetAppDataFolder(false, "Game", user, sizeof user));
    ASSERT_EQ(0, GetAppDataFolder(true, "Game", common, sizeof common));
    std::filesystem::create_directories(common);
    const std::string damaged = "ZXML\x10";
    WriteFile(std::string(user) + "strings_user.xml", StringFile("USER", "from the user folder"));
    WriteFile(std::string(user) + "strings_bad.xml", damaged);
    WriteFile(std::string(common) + "strings_common.xml", StringFile("COMMON", "from the common folder"));
    WriteFile(std::string(common) + "strings_worse.xml", damaged);
    Data().userFolder = WithoutTrailingSlash(user).c_str();
    Data().commonFolder = WithoutTrailingSlash(common).c_str();
    neighbours.buildRealRegistry = true;

    LogCapture log;
    Start();
    EXPECT_EQ("from the user folder", Lookup("USER"));
    EXPECT_EQ("from the common folder", Lookup("COMMON"));
    std::vector<std::string> reports;
    for (const std::string& line : log.Take()) {
        if (line.find("does not unpack") != std::string::npos)
            reports.push_back(line);
    }
    // The prefixes matter: a second load of the common file through the user folder would add a
    // third report.
    const std::vector<std::string> expected = {
        "ERROR: string file user:strings_bad.xml does not unpack: its \"ZXML\" header is damaged; its "
        "strings are not loaded",
        "ERROR: string file common:strings_worse.xml does not unpack: its \"ZXML\" header is damaged; "
        "its strings are not loaded",
    };
    EXPECT_EQ(expected, reports);
}

TEST_F(PlatformFacadeTest, AMissingStringTableLeavesTheFlagUnset)
{
    // The real registry is built but holds no strings.xml, so no owner is passed on, and a lookup
    // still answers with the placeholder.
    neighbours.buildRealRegistry = true;
    Start();
    EXPECT_EQ(nullptr, neighbours.stringTableOwner);
    EXPECT_EQ("#####", Lookup("MAIN"));
}

} // namespace
