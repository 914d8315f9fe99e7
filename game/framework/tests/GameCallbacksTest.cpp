/*
 * Runs the game's entry callbacks in the order the program uses them: GameInit, then messages
 * through GameOnMessage, then GameShutdown. The tests cover settings, the splash and quit scripts,
 * auto-pause, the display mode preference and the developer console. Small Lua scripts stand in
 * for the game's own and leave their findings in globals, while log lines, quit codes and recorded
 * window events show the rest. The script state survives GameShutdown, so tests that start the
 * game several times must reset what they read from it.
 */
#include "game/framework/entry/GameCallbacks.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TEvent.h"
#include "core/services/TPrefsDB.h"
#include "core/ui/TLuaConsole.h"
#include "core/ui/TLuaConsoleWindow.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/script/TScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/LiveScreens.h"

#include "GameFixture.h"

#include <lua.hpp>

using namespace Velt;

namespace {

// A screen that notes its pause calls in a shared list.
class NotingScreen : public LiveScreen {
public:
    // The list is held by reference and must outlive the screen. Several screens share one list,
    // so it also shows that no second screen was paused.
    NotingScreen(std::vector<std::string>& paused, const char* name) : m_paused(paused), m_name(name) {}
    // Adds one entry per call, such as "CatCount paused" or "CatCount resumed".
    void SetPaused(bool paused) override { m_paused.push_back(m_name + (paused ? " paused" : " resumed")); }
    void OnGameMessage(Velt::TString) override {}

private:
    std::vector<std::string>& m_paused;
    std::string m_name;
};

// Lua "NoteConsole()": notes in the global "console" whether the developer console shows.
int NoteConsole(lua_State* state)
{
    lua_pushstring(state, GetGameConsole()->IsVisible() ? "shown" : "hidden");
    lua_setglobal(state, "console");
    // lua_setglobal has already popped the string, and zero tells Lua that the function returns no
    // values.
    return 0;
}

class GameCallbacksTest : public GameTest::GameFixture {
protected:
    // GameShutdown runs here even after a test that already called it or never started the game,
    // so it has to accept both. The live screens are registered on the LiveScreens class, and a
    // pointer left there would reach the next test after its screen is gone.
    ~GameCallbacksTest() override
    {
        GameShutdown();
        for (int screen = 0; screen < LiveScreens::kScreenCount; ++screen) {
            LiveScreens::SetLive(LiveScreens::Screen(screen), nullptr);
        }
    }

    // GameInit with a string table and a script that notes what the pause text opens: a
    // dialog opens only inside the window script's thread, where it can wait.
    void Start()
    {
        AddStrings({{"windowtitle", "Sudsby test"}});
        ASSERT_TRUE(GameInit(""));
        ASSERT_NE(nullptr, GetGameScript());
        // Clearing "opened" matters in tests that call Start in a loop, since the script keeps its
        // globals between runs. The replaced DoModal notes nothing outside a coroutine, so a pause
        // text run on the main thread would leave "opened" empty and fail the test.
        RunLua("opened = nil; function DoModal(name) "
               "if coroutine.running() then opened = (opened or '') .. name .. ';' end end");
    }

    void RunLua(const char* text) { ASSERT_EQ(0, GetGameScript()->DoLuaString(text, -1, 0)) << text; }

    // A global that was never set reads as empty text, and a number comes back as its digits, so 0
    // is compared as "0".
    std::string Global(const char* name) { return GetGameScript()->GetGlobalString(name).c_str(); }

    // Expects each message to be reported as handled, whatever the game does with it.
    void Send(int type, int param, int x = 0, int y = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        event.x = x;
        event.y = y;
        EXPECT_TRUE(GameOnMessage(&event));
    }
};

// The file is applied first and the game's settings second, so a name present in both shows which
// one wins. The version is only in the file and keeps its value of 2.0.
TEST_F(GameCallbacksTest, TheGameSettingsReplaceTheFileEvenItsKey)
{
    ClearSettings();
    const char file[] = "<settings><gamename>Other</gamename><encryptionkey>FROMFILE</encryptionkey>"
                        "<version>2.0</version></settings>";
    // The length leaves out the terminating zero that sizeof counts.
    ASSERT_TRUE(ApplySettingsXml(file, sizeof(file) - 1));
    RegisterGameSettings();
    const std::pair<const char*, const char*> expected[] = {
        {"gamename", "Tubwick"},
        {"publisher", "Brunvale Software"},
        {"softwaretextureculling", "1"},
        {"encryptionkey", "quirnelbXQZV"},
        {"vggamehandle", "Tubwick"},
        {"vggamemodename1", "gamemode1"},
        {"vggamemodename2", "gamemode2"},
        {"vggamemedalname1", "medal1"},
        {"vggamemedalname2", "medal2"},
        {"version", "2.0"},
    };
    for (const auto& setting : expected) {
        EXPECT_STREQ(setting.second, GetSetting(setting.first, "").c_str()) << setting.first;
    }

    ClearSettings();
    RegisterGameSettings();
    EXPECT_STREQ("quirnelbXQZV", GetSetting("encryptionkey", "").c_str());
    // The encryption key must not show up in the log, even though it was registered twice.
    for (const std::string& line : log.Take()) {
        EXPECT_EQ(std::string::npos, line.find("quirnelbXQZV")) << line;
    }
}

TEST_F(GameCallbacksTest, InitSetsTheTitleAndDisplayAndGoesOnWithoutASplashScript)
{
    Start();
    EXPECT_STREQ("Sudsby test", GetSetting("windowtitle", "").c_str());
    ASSERT_NE(nullptr, GameApplication::GetInstance());
    EXPECT_FALSE(GameApplication::GetInstance()->IsAutoPauseEnabled());
    ASSERT_FALSE(data->displayModes.empty());
    EXPECT_EQ("800x600 full", data->displayModes.back());
    EXPECT_TRUE(LogHas("scripts/splash.lua did not run; the game goes on"));
    // The lambda runs the script and then reads the global, which shows that GetNumUsers is bound
    // after init.
    EXPECT_EQ("0", [&] {
        RunLua("users = GetNumUsers()");
        return Global("users");
    }());

    GameShutdown();
    EXPECT_EQ(nullptr, GameApplication::GetInstance());
    // The script stays with the window manager; the game's functions no longer serve.
    ASSERT_NE(nullptr, GetGameScript());
    EXPECT_NE(0, GetGameScript()->DoLuaString("users = GetNumUsers()", -1, 0));
}

// A script that returns a function has that function run as a thread, and only a thread that is
// still waiting counts as a splash. Each script stores the user count before it yields, ends or
// fails, so "0" proves that the game functions were bound before the splash ran.
TEST_F(GameCallbacksTest, InitRunsTheSplashScriptWithTheGameFunctionsBoundAndNotesOneThatShowsNothing)
{
    struct Case {
        const char* what;
        const char* script;
        const char* logged; // null: nothing
    };
    const Case cases[] = {
        {"a splash that waits", "return function() splashUsers = GetNumUsers() coroutine.yield() end",
            nullptr},
        {"a splash that ends at once", "splashUsers = GetNumUsers()", "ended without showing a splash"},
        {"a failing splash thread", "return function() splashUsers = GetNumUsers() error('x') end",
            "ended without showing a splash"},
        {"a failing splash", "splashUsers = GetNumUsers() error('x')", "did not run"},
    };
    for (const Case& c : cases) {
        AddFile("scripts/splash.lua", c.script);
        // Drops the lines of the case before, so that an old message cannot satisfy or break the
        // checks below.
        log.Take();
        Start();
        EXPECT_EQ("0", Global("splashUsers")) << c.what;
        if (c.logged != nullptr) {
            EXPECT_TRUE(LogHas(c.logged)) << c.what;
        } else {
            EXPECT_FALSE(LogHas("scripts/splash.lua")) << c.what;
        }
        GameShutdown();
    }
}

// Only a quit script left waiting in its thread counts as having asked. The other outcomes, from a
// missing file to a script that ends normally, lead to one quit with code 0, so a broken script
// cannot leave the player unable to close the game.
TEST_F(GameCallbacksTest, ACloseRequestAsksTheQuitQuestionAndQuitsWhenItCannotRun)
{
    struct Case {
        const char* what;
        const char* script; // null: no file
        // The exit codes expected after one close request; an empty list means that the game keeps
        // running.
        std::vector<int> quits;
    };
    const Case cases[] = {
        {"the question waits for the answer", "return function() asked = 1 coroutine.yield() end", {}},
        {"the question is missing", nullptr, {0}},
        {"the question fails", "error('broken')", {0}},
        {"the question does not compile", "if then", {0}},
        {"the question's thread fails", "return function() error('broken') end", {0}},
        {"the question ends without asking", "return function() asked = 1 end", {0}},
        {"a plain script asks nothing", "asked = 1", {0}},
    };
    for (const Case& c : cases) {
        if (c.script != nullptr) {
            AddFile("scripts/quitverify.lua", c.script);
        }
        Start();
        // Only quits caused by the close request below should count.
        data->quitCodes.clear();
        Send(kEventClose, 0);
        EXPECT_EQ(c.quits, data->quitCodes) << c.what;
        if (c.quits.empty()) {
            EXPECT_EQ("1", Global("asked")) << c.what;
        } else {
            EXPECT_TRUE(LogHas("scripts/quitverify.lua did not ask the player; the game quits")) << c.what;
        }
        GameShutdown();
        // Without this the script of the first case would still be registered when the case with
        // the missing file runs.
        ClearFileRegistry();
    }
}

// The game's own rules see an event before the console does: the quit question opens while
// the console still shows, and the console then hides over it.
TEST_F(GameCallbacksTest, ACloseRequestOpensTheQuitQuestionBeforeTheConsoleHides)
{
    AddFile("scripts/quitverify.lua", "return function() NoteConsole() coroutine.yield() end");
    // Set before Start, because init decides from this setting whether the console gets a window.
    SetSetting("cheatmode", "1");
    Start();
    // The quit script calls this function, so it must be registered before the close request. The
    // script then records the console's state at the moment it runs, not after the whole message
    // is handled.
    lua_register(GetGameScript()->GetLuaState(), "NoteConsole", &NoteConsole);
    Send(kEventKeyDown, kKeyF1 + 3);
    ASSERT_TRUE(GetGameConsole()->IsVisible());
    Send(kEventClose, 0);
    EXPECT_EQ("shown", Global("console"));
    EXPECT_FALSE(GetGameConsole()->IsVisible());
    GameShutdown();
    SetSetting("cheatmode", "0");
    ClearFileRegistry();
}

TEST_F(GameCallbacksTest, TheSystemsEndRequestQuitsWithoutAskingEvenWithTheConsoleOpen)
{
    AddFile("scripts/quitverify.lua", "return function() asked = 1 coroutine.yield() end");
    SetSetting("cheatmode", "1");
    Start();
    data->quitCodes.clear();
    Send(kEventKeyDown, kKeyF1 + 3);
    ASSERT_TRUE(GetGameConsole()->IsVisible());
    // Unlike a close request, this must not run the quit script. The script is registered and
    // would set "asked", so the empty global below shows that it was passed over.
    Send(kEventEndRequest, 0);
    EXPECT_EQ(std::vector<int>{0}, data->quitCodes);
    EXPECT_EQ("", Global("asked"));
    EXPECT_TRUE(LogHas("the system asks the game to end; it quits without asking"));
    GameShutdown();
    SetSetting("cheatmode", "0");
    ClearFileRegistry();
}

// The first script leaves a thread waiting in WaitForMessage. Losing activation must then open the
// pause dialog from within a thread without ending that wait: "screenDone" stays unset and the
// script is still yielded.
TEST_F(GameCallbacksTest, ThePauseDialogOpensInsideAScreenThatWaits)
{
    Start();
    RunLua("return function() WaitForMessage() screenDone = 1 end");
    RunLua("EnableAutoPause()");
    Send(kEventActivation, 0);
    EXPECT_EQ("scripts/pause.lua;", Global("opened"));
    EXPECT_EQ("", Global("screenDone"));
    EXPECT_TRUE(GetGameScript()->IsYielded());
}

// The order of registration does not matter. In the first case GameMode1 is set live first, yet
// CatCount is the one paused, because it comes earlier in the fixed order. The pause dialog opens
// only when no screen is live: the minigame menu alone is not paused itself, but it still keeps
// the dialog away.
TEST_F(GameCallbacksTest, LosingActivationPausesTheFirstLiveScreenOfTheOrder)
{
    using L = LiveScreens;
    struct Case {
        const char* what;
        std::vector<L::Screen> live;
        std::vector<std::string> paused;
        const char* opened;
    };
    const Case cases[] = {
        {"a minigame before the shop level", {L::kGameMode1, L::kCatSlots, L::kCatCount}, {"CatCount paused"},
            ""},
        {"the first minigame of all", {L::kCatSlots, L::kCatMemoryGame}, {"CatMemoryGame paused"}, ""},
        {"the newspaper before progress", {L::kProgress, L::kNewsBlurb}, {"NewsBlurb paused"}, ""},
        {"only the shop level", {L::kGameMode1}, {"GameMode1 paused"}, ""},
        {"a listed screen with the menu", {L::kMinigameMenu, L::kSCT}, {"SCT paused"}, ""},
        {"nothing listed: the pause dialog", {}, {}, "scripts/pause.lua;"},
        {"only the minigame menu: nothing", {L::kMinigameMenu}, {}, ""},
    };
    const char* const names[] = {"CatMemoryGame", "CatCatRevolution", "CatSneak", "MouseWhack", "SCT",
        "HungryPlayfulKitties", "CatCount", "CatSlots", "NewsBlurb", "Progress", "GameMode1", "GameMode1_5"};
    for (const Case& c : cases) {
        Start();
        // Declared before the screens that refer to it, so it is destroyed after them.
        std::vector<std::string> paused;
        std::vector<std::unique_ptr<NotingScreen>> screens;
        for (L::Screen screen : c.live) {
            screens.push_back(std::make_unique<NotingScreen>(paused, names[screen]));
            L::SetLive(screen, screens.back().get());
        }
        // A parameter of 0 means that activation was lost and 1 that it was regained. This first
        // loss comes before auto-pause is enabled and must have no effect.
        Send(kEventActivation, 0);
        EXPECT_TRUE(paused.empty()) << c.what << ": auto-pause is off at start";
        EXPECT_EQ("", Global("opened")) << c.what;

        RunLua("EnableAutoPause()");
        Send(kEventActivation, 1);
        EXPECT_TRUE(paused.empty()) << c.what << ": regaining activation";
        Send(kEventActivation, 0);
        EXPECT_EQ(c.paused, paused) << c.what;
        EXPECT_EQ(c.opened, Global("opened")) << c.what;

        // The screens are destroyed at the end of this pass, so their pointers are taken out of
        // LiveScreens first.
        for (L::Screen screen : c.live) {
            L::SetLive(screen, nullptr);
        }
        GameShutdown();
    }
}

TEST_F(GameCallbacksTest, ADisplayModeChangeIsStoredAsThePreference)
{
    Send(kEventFullScreenToggled, 1); // before init: no application, nothing stored
    Start();
    TPrefsDB& prefs = GameApplication::GetInstance()->GetPrefs();
    data->fullScreen = false;
    Send(kEventFullScreenToggled, 0);
    // The default of -1 tells a missing preference apart from a stored 0.
    EXPECT_EQ(0, prefs.GetInt("fullscreen", -1, TPrefsDB::kGlobalPrefs));
    data->fullScreen = true;
    Send(kEventFullScreenToggled, 1);
    EXPECT_EQ(1, prefs.GetInt("fullscreen", -1, TPrefsDB::kGlobalPrefs));
}

// The console opens with F4 only in cheat mode; what it takes (the toggle key, the pointer
// while it shows) never reaches the window beneath, and it keeps serving print after shutdown.
// The second case inits again on the script whose print the first console bound.
TEST_F(GameCallbacksTest, InCheatModeTheConsoleTakesItsEventsBeforeTheWindowManager)
{
    const int kF4 = kKeyF1 + 3;
    struct Case {
        const char* cheatMode;
        bool console;
    };
    // The order of the cases matters: the run without cheat mode must come second, on a script
    // that has already met a console.
    for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(std::string("cheatmode ") + c.cheatMode);
        SetSetting("cheatmode", c.cheatMode);
        VeltTest::Events seen;
        auto* beneath = new VeltTest::NotingWindow(seen, "beneath", TRect(0, 0, 800, 600));
        screen->AddChild(beneath, false);
        manager->SetFocus(beneath);
        Start();
        // Drops the focus change and anything init caused, so the list starts with the events sent
        // below.
        seen.clear();
        TLuaConsole* console = GetGameConsole();
        ASSERT_NE(nullptr, console);
        EXPECT_EQ(c.console, console->GetWindow() != nullptr);

        Send(kEventKeyDown, kF4);
        EXPECT_EQ(c.console, console->IsVisible());
        Send(kEventLeftButtonDown, 0, 100, 100);
        Send(kEventLeftButtonUp, 0, 100, 100);
        Send(kEventKeyDown, 'A');
        // The input the window got, without its focus changes and the messages it caused.
        VeltTest::Events input;
        // Window events are noted as text, so focus changes and messages are sorted out by
        // searching for those words.
        for (const std::string& event : seen) {
            if (event.find("focus") == std::string::npos && event.find("message") == std::string::npos) {
                input.push_back(event);
            }
        }
        if (c.console) {
            EXPECT_EQ(console->GetEditField(), manager->GetFocus());
            EXPECT_EQ(VeltTest::Events{}, input);
            Send(kEventKeyDown, kF4);
            EXPECT_FALSE(console->IsVisible());
            // Hiding the console gives the focus back to the window that had it before.
            EXPECT_EQ(beneath, manager->GetFocus());
        } else {
            // Without a console the same input reaches the window unchanged. The key is noted as a
            // byte, hence the cast for F4, and 'A' appears as 65.
            EXPECT_EQ((VeltTest::Events{"beneath key " + std::to_string(std::uint8_t(kF4)),
                          "beneath down 100,100", "beneath up 100,100", "beneath key 65"}),
                input);
        }

        GameShutdown();
        EXPECT_EQ(console, GetGameConsole());
        RunLua("print('after shutdown')");
        // Find gives a negative result when the text is absent. With cheat mode off the printed
        // text must not appear in the console's output.
        EXPECT_EQ(c.console, console->GetOutputText().Find("after shutdown") >= 0);
        // The focus is cleared before the window goes, so the manager does not keep a pointer to a
        // deleted window. RemoveChild only detaches it, which leaves the delete to this test.
        manager->SetFocus(nullptr);
        screen->RemoveChild(beneath);
        delete beneath;
    }
}

} // namespace
