/*
 * Tests the game application through its C++ methods and through the functions it binds into a Lua
 * state. Profiles, sound levels, mute and display mode are kept in the preferences, and selecting
 * a profile applies its stored sound to the sound groups. Many tests therefore write a preference
 * directly and check that it takes effect once a profile is selected or created. The fixture
 * creates the Lua state before the application and destroys it after, since the application is
 * bound to that state.
 */
#include "game/framework/app/GameApplication.h"

#include "core/foundation/TGameState.h"
#include "core/services/TPrefsDB.h"
#include "core/services/TVgHiscores.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/script/TScript.h"

#include "GameFixture.h"

#include <lua.hpp>

#include <iterator>
#include <string>

using namespace Velt;

namespace {

class GameApplicationTest : public GameTest::GameFixture {
protected:
    GameApplicationTest() : script(std::make_unique<TScript>())
    {
        application = CreateGameApplication(script->GetLuaState());
    }
    ~GameApplicationTest() override
    {
        // The application goes first, while the Lua state it was created with is still open.
        DestroyGameApplication();
        script.reset();
    }

    // Runs the Lua chunk and gives its results as text, joined by ","; "error: ..." when
    // it raised an error.
    std::string Lua(const std::string& chunk)
    {
        lua_State* state = script->GetLuaState();
        const int top = lua_gettop(state);
        // A chunk that does not compile and one that fails while running both leave their message
        // on top of the stack, so one branch reads either. The text is copied before the stack is
        // cut back, because Lua may free it afterwards.
        if (luaL_loadstring(state, chunk.c_str()) != 0 || lua_pcall(state, 0, LUA_MULTRET, 0) != 0) {
            std::string error = std::string("error: ") + lua_tostring(state, -1);
            lua_settop(state, top);
            return error;
        }
        std::string results;
        for (int index = top + 1; index <= lua_gettop(state); ++index) {
            // Lua's own tostring also turns nil, booleans and tables into text, for which
            // lua_tostring would give a null pointer.
            lua_getglobal(state, "tostring");
            lua_pushvalue(state, index);
            lua_call(state, 1, 1);
            results += (index > top + 1 ? "," : "") + std::string(lua_tostring(state, -1));
            // Takes the converted text off again, so the loop's upper bound stays at the last
            // result.
            lua_pop(state, 1);
        }
        lua_settop(state, top);
        return results;
    }

    // The default of -99 is a value the application does not store in these tests, so it tells a
    // missing entry from a stored -1 or 0.
    int Pref(const char* key, int user, int defaultValue = -99)
    {
        return application->GetPrefs().GetInt(key, defaultValue, user);
    }

    // Group -1 carries the mute: it drops to 0 while the sound is off, and the levels of the other
    // groups are left alone.
    float Volume(int group) const { return sound->GetGroupVolume(group); }

    std::unique_ptr<TScript> script;
    GameApplication* application = nullptr;
};

TEST_F(GameApplicationTest, TheLuaFunctionsConvertTheirArgumentsAndAnswerAsBound)
{
    struct Case {
        const char* lua;
        const char* results;
    };
    const Case cases[] = {
        {"return GetNumUsers()", "0"},
        {"return IsAutoPauseEnabled()", "false"},
        {"CreateNewUser('Ann') return GetNumUsers(), IsNameInUse('Ann')", "1,true"},
        {"return IsNameInUse('ann'), IsNameInUse('Ann '), IsNameInUse(nil)", "false,false,false"},
        // A name that is not a string is the empty text.
        {"CreateNewUser(7) return GetNumUsers(), IsNameInUse(''), IsNameInUse('7')", "2,true,false"},
        {"ChangeCurrentUserName('Cy') return IsNameInUse('Cy'), IsNameInUse('')", "true,false"},
        // Numbers truncate toward zero; numeric strings convert; anything else reads 0.
        {"return GetVGGameModeName(1.9), GetVGGameModeName(-0.5), GetVGGameModeName('1')",
            "gamemode2,gamemode1,gamemode2"},
        {"return GetVGGameModeName({}), GetVGMedalName(true), GetVGMedalName(2)", "gamemode1,medal1,"},
        {"return GetVGGameModeName(1e300), GetVGMedalName(-1e300), GetVGMedalName(0/0)", ",,medal1"},
        {"return GetMedalName(0), GetMedalType(0), GetMedalGameMode(3), GetMedalGameData(-1)", ",0,,"},
        {"SetCurrentUser(0) LogHighScore(900, true, nil) return NumEarnedMedals(), GetMedalName(0), "
         "GetMedalType(0), "
         "GetMedalGameData(0)",
            "1,medal1,0,12345"},
        // 0 is true in Lua: medal1 again, which is held already, and medal2.
        {"LogHighScore(950, 0, 'yes') return NumEarnedMedals(), GetMedalName(1), GetMedalType(1)",
            "2,medal2,1"},
        {"EnableAutoPause() return IsAutoPauseEnabled()", "true"},
        {"DisableAutoPause() return IsAutoPauseEnabled()", "false"},
        {"QuitToMainMenu() ToggleSoundMute() return select('#', SetCurrentGameMode(1))", "0"},
        {"DeleteUser(1) return GetNumUsers(), IsNameInUse('Ann')", "1,true"},
    };
    // The rows run in order on one application and build on each other. Ann from the third row is
    // still profile 0 when the scores are logged, and the last row expects her to be the one left.
    for (const Case& c : cases) {
        EXPECT_EQ(c.results, Lua(c.lua)) << c.lua;
    }
    // Left by the row that counts the results of SetCurrentGameMode(1).
    EXPECT_EQ(1, application->GetCurrentGameMode());
    // An error text from Lua would make std::stoi throw, so this also fails if the function raises
    // an error.
    EXPECT_EQ(
        application->GetHiscores().GetUnsubmittedMedalCount(), std::stoi(Lua("return NumMedalsToSubmit()")));
}

TEST_F(GameApplicationTest, AFreshInstallationHasNoCurrentProfileAndTheFirstTakesTheDefaults)
{
    // Getting -1 and not the default -99 means that the application has written the entry itself.
    EXPECT_EQ(-1, Pref("curuser", TPrefsDB::kGlobalPrefs));
    EXPECT_EQ(-1, application->GetCurrentUserIndex());
    EXPECT_FLOAT_EQ(1.0f, Volume(1000)); // no profile: nothing applied

    application->CreateNewUser("Ann");
    EXPECT_EQ(0, Pref("curuser", TPrefsDB::kGlobalPrefs));
    // Levels are stored in thousandths, so 750 becomes a group volume of 0.75.
    EXPECT_EQ(750, Pref("soundlevel", 0));
    EXPECT_EQ(750, Pref("musiclevel", 0));
    EXPECT_EQ(0, Pref("soundoff", 0));
    EXPECT_STREQ("Ann", application->GetCurrentUserName().c_str());
    EXPECT_FLOAT_EQ(0.75f, Volume(1000));
    for (int group = 1001; group <= 1003; ++group) {
        EXPECT_FLOAT_EQ(0.75f, Volume(group)) << group;
    }
    EXPECT_FLOAT_EQ(1.0f, Volume(-1));
}

TEST_F(GameApplicationTest, ANewProfileInheritsTheSoundOfTheCurrentOneAndAppliesIt)
{
    application->CreateNewUser("Ann");
    // Writing the preference does not change the volume by itself. It is applied when Bo is
    // created, copies Ann's values and becomes the current profile.
    application->GetPrefs().SetInt("soundlevel", 300, 0, true);
    application->GetPrefs().SetInt("musiclevel", 601, 0, true);
    application->CreateNewUser("Bo");
    EXPECT_EQ(1, application->GetCurrentUserIndex());
    EXPECT_EQ(300, Pref("soundlevel", 1));
    EXPECT_EQ(601, Pref("musiclevel", 1));
    // The sound level drives group 1000, and the music level drives 1001 and 1003.
    EXPECT_FLOAT_EQ(0.3f, Volume(1000));
    EXPECT_FLOAT_EQ(0.601f, Volume(1001));
    EXPECT_FLOAT_EQ(0.601f, Volume(1003));
    EXPECT_FLOAT_EQ(1.0f, Volume(999)); // not a game group

    // Index 1 is Bo, the current profile, so Cy inherits the mute and the sound is off as soon as
    // she is created.
    application->GetPrefs().SetInt("soundoff", 1, 1, true);
    application->CreateNewUser("Cy");
    EXPECT_EQ(1, Pref("soundoff", 2));
    EXPECT_FLOAT_EQ(0.0f, Volume(-1));
    // Ann was not muted, so selecting her lifts the mute and brings her own level of 300 back as
    // 0.3.
    application->SetCurrentUser(0);
    EXPECT_FLOAT_EQ(1.0f, Volume(-1));
    EXPECT_FLOAT_EQ(0.3f, Volume(1000));
}

TEST_F(GameApplicationTest, SelectingAndDeletingProfilesKeepsACurrentOneWherePossible)
{
    struct Case {
        int profiles;
        int current;
        int deleted;
        int remaining;
        // The current index can move even if another profile was deleted: with three profiles and
        // 0 current, deleting 2 makes 1 current, while deleting 1 leaves 0.
        int currentAfter;
    };
    const Case cases[] = {
        {3, 2, 0, 2, 1},                                    // the last of the remaining two
        {3, 0, 2, 2, 1}, {3, 0, 1, 2, 0}, {1, 0, 0, 0, -1}, // none left: no current profile
        {2, 1, 5, 2, 1}, // out of range: removes nothing, re-selects nothing
    };
    for (const Case& c : cases) {
        // Removes what the row before left, so that the indices start from 0 again.
        while (application->GetNumUsers() > 0) {
            application->DeleteUser(0);
        }
        for (int i = 0; i < c.profiles; ++i) {
            application->CreateNewUser(TString::Format("Player%d", i));
        }
        application->SetCurrentUser(c.current);
        application->DeleteUser(c.deleted);
        EXPECT_EQ(c.remaining, application->GetNumUsers()) << c.deleted << " of " << c.profiles;
        EXPECT_EQ(c.currentAfter, application->GetCurrentUserIndex()) << c.deleted << " of " << c.profiles;
    }

    // The last row left two profiles with 1 current. Index 2 is one past the end and is ignored,
    // whereas -1 is accepted and means no profile.
    application->SetCurrentUser(application->GetNumUsers());
    EXPECT_EQ(1, application->GetCurrentUserIndex());
    application->SetCurrentUser(-1);
    EXPECT_EQ(-1, application->GetCurrentUserIndex());
}

TEST_F(GameApplicationTest, MuteTogglesAndComesBack)
{
    application->CreateNewUser("Ann");
    application->ToggleSoundMute();
    EXPECT_EQ(1, Pref("soundoff", 0));
    EXPECT_FLOAT_EQ(0.0f, Volume(-1));
    application->ToggleSoundMute();
    EXPECT_EQ(0, Pref("soundoff", 0));
    EXPECT_FLOAT_EQ(1.0f, Volume(-1));
}

// A mute stored by an earlier run is in force when its profile is selected, the game state
// "mute" says so (the options' box shows it), and the next flip turns the sound back on.
TEST_F(GameApplicationTest, AStoredMuteIsInForceAndShownFromTheStart)
{
    application->CreateNewUser("Ann");
    application->CreateNewUser("Bo");
    // Bo is current at this point, so Ann's mute is stored without being applied. Selecting her
    // has to do that.
    application->GetPrefs().SetInt("soundoff", 1, 0, true);
    application->SetCurrentUser(0);
    EXPECT_FLOAT_EQ(0.0f, Volume(-1));
    EXPECT_EQ(TString("1"), GetState("mute"));

    application->ToggleSoundMute();
    EXPECT_EQ(0, Pref("soundoff", 0));
    EXPECT_EQ(TString("0"), GetState("mute"));
    EXPECT_FLOAT_EQ(1.0f, Volume(-1));

    // Mutes Ann again. Bo has no mute stored, so switching to him must clear both the state and
    // the silence.
    application->ToggleSoundMute();
    application->SetCurrentUser(1);
    EXPECT_EQ(TString("0"), GetState("mute"));
    EXPECT_FLOAT_EQ(1.0f, Volume(-1));
}

TEST_F(GameApplicationTest, FullScreenIsStoredOnlyWhenTheSwitchWorks)
{
    data->fullScreen = true;
    // Makes the switch to a window fail. The function then answers false and no entry is written,
    // which the -99 shows.
    data->fitsDesktop = false;
    EXPECT_EQ("false", Lua("return ToggleFullScreen()"));
    EXPECT_EQ(-99, Pref("fullscreen", TPrefsDB::kGlobalPrefs));

    data->fitsDesktop = true;
    // The answer tells whether the switch worked, not which mode is on: it is true for leaving
    // full screen, stored as 0, and for returning to it, stored as 1.
    EXPECT_EQ("true", Lua("return ToggleFullScreen()"));
    EXPECT_EQ(0, Pref("fullscreen", TPrefsDB::kGlobalPrefs));
    EXPECT_EQ("true", Lua("return ToggleFullScreen()"));
    EXPECT_EQ(1, Pref("fullscreen", TPrefsDB::kGlobalPrefs));

    // The mode changes without the application's doing. Saving has to store the mode that is
    // really on, not the last one toggled to.
    data->fullScreen = false;
    application->SaveFullScreenSetting();
    EXPECT_EQ(0, Pref("fullscreen", TPrefsDB::kGlobalPrefs));
    // Applies the stored 0, so the last mode requested from the platform is a window.
    application->ApplyDisplaySettings();
    ASSERT_FALSE(data->displayModes.empty());
    EXPECT_EQ("800x600 window", data->displayModes.back());
}

TEST_F(GameApplicationTest, GameModesOutsideZeroAndOneAreIgnored)
{
    // 1 has to come first: it sets the mode that 2 and -1 must then leave unchanged.
    for (int mode : {1, 2, -1}) {
        application->SetCurrentGameMode(mode);
        EXPECT_EQ(1, application->GetCurrentGameMode()) << mode;
    }
    application->SetCurrentGameMode(0);
    EXPECT_EQ(0, application->GetCurrentGameMode());
}

TEST_F(GameApplicationTest, QuitToMainMenuPopsTheModalsAboveTheScreen)
{
    manager->PushModal(new TModalWindow());
    manager->PushModal(new TModalWindow());
    // Makes sure that the modals cover the screen, otherwise the check after the quit would pass
    // without anything being popped.
    ASSERT_NE(screen, manager->GetTopModal());
    EXPECT_EQ("", Lua("QuitToMainMenu()"));
    EXPECT_EQ(screen, manager->GetTopModal());
    // With no modal left, the call must stop at the screen and not pop that too.
    EXPECT_EQ("", Lua("QuitToMainMenu()"));
    EXPECT_EQ(screen, manager->GetTopModal());
}

TEST_F(GameApplicationTest, TheFunctionsOfADeletedApplicationRaiseAnError)
{
    EXPECT_EQ("0", Lua("return GetNumUsers()"));
    // The Lua state lives on, and so do the functions registered in it. They have to notice that
    // their application is gone and raise an error.
    DestroyGameApplication();
    EXPECT_EQ(nullptr, GameApplication::GetInstance());
    EXPECT_NE(std::string::npos, Lua("return GetNumUsers()").find("no longer exists"));
    // An application created without a Lua state binds nothing. The old functions belong to the
    // deleted one and must not reach the new one by way of the global instance.
    application = CreateGameApplication(nullptr);
    EXPECT_NE(std::string::npos, Lua("return GetNumUsers()").find("no longer exists"));
}

TEST_F(GameApplicationTest, ProfilesAndScoresSurviveARestart)
{
    application->CreateNewUser("Ann");
    application->LogHighScore(500, true, false);
    // Stands for the restart: the new application takes the place of the running one and reads
    // profiles and scores back from the store. The old pointer must not be used after this.
    application = CreateGameApplication(script->GetLuaState());
    EXPECT_EQ(0, application->GetCurrentUserIndex());
    EXPECT_EQ("1,medal1", Lua("return NumEarnedMedals(), GetMedalName(0)"));
}

// A name edited by hand in the store is read as the name box takes names: one line of at most
// 16 characters without markup; the profile and its stored value stay as they are.
TEST_F(GameApplicationTest, AStoredNameIsReadByTheNameBoxRules)
{
    const std::string tenThousand(10000, 'a');
    const struct {
        // Line breaks, tabs and angle brackets are dropped and the rest is cut to 16 characters.
        // These are characters and not bytes: the name with umlauts keeps 16, which take up 19
        // bytes.
        std::string stored;
        const char* read;
    } cases[] = {
        {"Rosalind", "Rosalind"},
        {"Anna\nSmith", "AnnaSmith"},
        {"\r\n\tLu", "Lu"},
        {tenThousand, "aaaaaaaaaaaaaaaa"},
        {"J\xc3\xbcrgen-\xc3\x85sa-Bj\xc3\xb6rnsson", "J\xc3\xbcrgen-\xc3\x85sa-Bj\xc3\xb6rn"},
        {"<b>Max</b>", "bMax/b"},
    };
    for (const auto& c : cases) {
        application->CreateNewUser("Player");
        const int index = application->GetCurrentUserIndex();
        // Bypasses the application, as an edit by hand would, so the text reaches the store uncut.
        application->GetPrefs().SetString("name", c.stored.c_str(), index, true);
        // A failure reports the length and not the text, since one of the names has 10000 letters.
        EXPECT_STREQ(c.read, application->GetUserName(index).c_str()) << c.stored.size();
        EXPECT_STREQ(c.read, application->GetCurrentUserName().c_str()) << c.stored.size();
        // Reading cleans a copy: the stored text has to stay exactly as it was written.
        EXPECT_EQ(c.stored, application->GetPrefs().GetString("name", "", index).c_str());
    }
    // One profile was created per row, and an odd name must not cost a profile its place.
    EXPECT_EQ(int(std::size(cases)), application->GetNumUsers());
}

} // namespace
