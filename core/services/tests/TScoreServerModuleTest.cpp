/*
 * Runs the score server wrapper against a small test module that writes down the calls it receives
 * as text. A test sets the game settings, starts the wrapper, and compares the record with the
 * expected calls; destroying the wrapper adds the call that frees the server. Taking the record
 * also empties it, so each comparison covers only what happened since the last one.
 */
#include "core/services/TScoreServerModule.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/TSettings.h"

#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

namespace {

const char kModuleFolder[] = VG_TEST_SCORE_SERVER_FOLDER;
const char kNoCreateFolder[] = VG_TEST_SCORE_SERVER_NO_CREATE_FOLDER;

// Holds a reference of its own to the test module, so that what the module recorded can be
// read after the engine has unloaded it.
class ScoreServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = Os::OpenModule(std::string(kModuleFolder) + "/" + TScoreServerModule::kModuleName);
        ASSERT_NE(nullptr, m_module);
        m_take = reinterpret_cast<TakeFunction>(Os::FindModuleSymbol(m_module, "ScoreServerTest_TakeRecord"));
        ASSERT_NE(nullptr, m_take);
        // Throws away anything recorded before this test began.
        m_take();
    }
    void TearDown() override
    {
        Os::CloseModule(m_module);
        // Settings are shared by the whole process, so names set here would otherwise reach the
        // next test.
        ClearSettings();
    }

    std::string TakeRecord() { return m_take(); }

    // Runs the module from start to stop with the current settings; what it was called with.
    std::string RunServer()
    {
        TScoreServerModule server;
        EXPECT_TRUE(server.Start(kModuleFolder, "handle", "key"));
        EXPECT_TRUE(server.IsLoaded());
        // The returned string is made before the local server is destroyed. The "free server;"
        // call therefore isn't part of it and waits in the module for the caller's next
        // TakeRecord.
        return TakeRecord();
    }

private:
    using TakeFunction = const char* (*)();
    Os::ModuleHandle m_module = nullptr;
    TakeFunction m_take = nullptr;
};

TEST_F(ScoreServerTest, GetsTheModeAndMedalNamesUpToTheFirstGap)
{
    SetSetting("vggamehandle", "sudsby");
    SetSetting("vggamemodename1", "classic");
    SetSetting("vggamemodename2", "timed");
    // There is no name 3, so reading stops after "timed" and this name must not show up in the
    // list.
    SetSetting("vggamemodename4", "unreached");
    SetSetting("vggamemedalname1", "gold");
    {
        TScoreServerModule server;
        // The folder is accepted with a trailing slash here and without one in the other tests.
        ASSERT_TRUE(server.Start((std::string(kModuleFolder) + "/").c_str(), "sudsby-handle", "secret"));
        EXPECT_EQ("create;setinfo server sudsby-handle secret [classic,timed] [gold];", TakeRecord());
        EXPECT_TRUE(server.Start(kModuleFolder, "again", "again")); // loaded once only
        EXPECT_EQ("", TakeRecord());
    }
    // Leaving the scope destroyed the server. Only this test's own handle on the module makes the
    // record readable now.
    EXPECT_EQ("free server;", TakeRecord());
}

TEST_F(ScoreServerTest, SetUpCallsDependOnTheGameHandleAndTheModes)
{
    struct Case {
        const char* name;
        const char* gameHandle;
        const char* firstMode;
        const char* firstMedal;
        std::string calls;
    };
    // An empty game handle leads to the default definitions even though a mode is set. With a
    // handle but no first mode, neither set-up call is made, and a medal name alone doesn't change
    // that. Missing medals are passed as null, not as an empty list.
    const Case cases[] = {
        {"no game handle", "", "classic", "", "create;loaddef server;"},
        {"no mode", "sudsby", "", "gold", "create;"},
        {"modes, no medals", "sudsby", "classic", "", "create;setinfo server handle key [classic] null;"},
    };
    for (const Case& c : cases) {
        ClearSettings();
        SetSetting("vggamehandle", c.gameHandle);
        SetSetting("vggamemodename1", c.firstMode);
        SetSetting("vggamemedalname1", c.firstMedal);
        EXPECT_EQ(c.calls, RunServer()) << c.name;
        EXPECT_EQ("free server;", TakeRecord()) << c.name;
    }
}

TEST(ScoreServerLoading, OnlyAnAbsoluteFolderWithACompleteModuleIsUsed)
{
    VeltTest::LogCapture log;
    TScoreServerModule server;
    EXPECT_FALSE(server.Start("score_server", "h", "k"));
    EXPECT_FALSE(server.Start("", "h", "k"));
    EXPECT_FALSE(server.Start("/nonexistent-folder", "h", "k"));
    EXPECT_TRUE(log.Take().empty()); // a missing module is the normal case

    // This folder does hold a module, but one without the create function. That is reported,
    // unlike the three failures above, and the single log line must name the missing symbol.
    EXPECT_FALSE(server.Start(kNoCreateFolder, "h", "k"));
    EXPECT_FALSE(server.IsLoaded());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("HiscoreServer_CreateLocalServer"));
}

} // namespace
