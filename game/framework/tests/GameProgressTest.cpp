/*
 * Takes the progress record through the preferences and back: a GameProgress is changed and saved
 * as a list of words under a key chosen by player and difficulty, then a second one, which loads
 * as it is constructed, is compared with it. Other tests cover how unreadable saved text is set
 * aside, the dialogs PlayerNotices builds to tell the player once of such trouble, and the limits
 * of the record's setters. Preferences are reached through the game application, so a test creates
 * that before touching them; tests that only work on the record in memory do without it.
 */
#include "GameFixture.h"
#include "WordListTexts.h"

#include "core/services/TPrefsDB.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameText.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/PlayerNotices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class GameProgressTest : public GameTest::GameFixture {
protected:
    GameProgressTest()
    {
        // Each name ends in a slash because it is joined as it stands into paths and keys:
        // "levels/" + "easy/" + "a.lvl", or "easy/" + "gamesettings".
        AddStrings({{"easy_path", "easy/"}, {"normal_path", "normal/"}, {"hard_path", "hard/"},
            {"expert_path", "expert/"}});
    }
    // Runs before the base fixture is torn down, so the application goes while the engine still
    // stands. It also runs after tests that created no application.
    ~GameProgressTest() override { DestroyGameApplication(); }

    // Asks for the application on each call, because some tests destroy it and create another; one
    // must exist at the time.
    TPrefsDB& Prefs() { return GameApplication::GetInstance()->GetPrefs(); }

    // Opens the preferences with two players, the second one current.
    void OpenWithTwoPlayers()
    {
        GameApplication* application = CreateGameApplication(nullptr);
        // Players are numbered in order of creation: Ann is 0 and Bo is 1, the numbers the tests
        // pass to read one player's values.
        application->CreateNewUser("Ann");
        application->CreateNewUser("Bo");
    }
};

// A record whose saved fields all differ from the defaults.
void ChangeEverySavedField(ProgressRecord& r)
{
    r.Current_Level = 17;
    r.Money_Available = 4321;
    r.ShowTutorials = false;
    r.ShowHighlight = false;
    r.UseHardMode = true;
    r.UseClick = false;
    for (int level = 0; level < ProgressRecord::kLevelCount; ++level) {
        // The remainders by 2 and 3 give all four combinations of the two flags within the first
        // four levels, and the differing multipliers make swapped number fields show: level 1
        // holds 10, 20, 30 and 1.
        r.LevelData[std::size_t(level)]
            = {level % 2 == 0, level % 3 == 0, level * 10, level * 20, level * 30, level};
    }
    for (std::size_t i = 0; i < r.Upgrades.size(); ++i) {
        r.Upgrades[i] = std::int32_t(i % 3) + 1;
    }
    for (std::size_t i = 0; i < r.Trophies.size(); ++i) {
        r.Trophies[i] = std::int32_t(i % 4);
    }
    for (std::size_t i = 0; i < r.IntMetrics.size(); ++i) {
        // Starts at -20, -13, -6, 1, so negative values go through the text form too.
        r.IntMetrics[i] = std::int32_t(i * 7) - 20;
    }
    // 12.5 is exact in binary, so it can be compared for equality after being written as text and
    // read back.
    r.FloatMetrics[0] = 12.5f;
}

// A saved game with 250 in cash, then changes made after it and not saved: 1000 more cash
// and upgrade 4 bought.
void SaveThenChangeUnsaved(GameProgress& progress)
{
    progress.AddMoney(250);
    // The order matters: from an empty record the saved game holds 250 with upgrade 4 untouched,
    // while memory goes on to hold 1250 with the upgrade bought. A test can then tell from the
    // amount which of the two it is looking at.
    progress.SaveSettings();
    progress.AddMoney(1000);
    progress.SetUpgradeBought(4);
}

void ExpectDefaults(const GameProgress& progress)
{
    const ProgressRecord& r = progress.GetRecord();
    EXPECT_EQ(-1, r.Current_Level);
    EXPECT_EQ(-1, r.PlayLevel);
    EXPECT_EQ(-1, progress.GetPlayLevel());
    EXPECT_FALSE(r.IsReplay);
    EXPECT_EQ(0, r.Money_Available);
    EXPECT_EQ(0, r.LevelCash);
    EXPECT_EQ(0, r.LevelStartMode);
    EXPECT_TRUE(r.ShowTutorials);
    EXPECT_TRUE(r.ShowHighlight);
    EXPECT_FALSE(r.UseHardMode);
    EXPECT_TRUE(r.UseClick);
    for (const LevelData& level : r.LevelData) {
        EXPECT_TRUE(level == LevelData{});
    }
    // Comparing whole vectors checks the lengths along with the values: 33 upgrades in state 3,
    // then 24 trophies in state 4 and 40 metrics at 0.
    EXPECT_EQ(
        std::vector<std::int32_t>(33, 3), std::vector<std::int32_t>(r.Upgrades.begin(), r.Upgrades.end()));
    EXPECT_EQ(
        std::vector<std::int32_t>(24, 4), std::vector<std::int32_t>(r.Trophies.begin(), r.Trophies.end()));
    EXPECT_EQ(std::vector<std::int32_t>(40, 0),
        std::vector<std::int32_t>(r.IntMetrics.begin(), r.IntMetrics.end()));
    EXPECT_EQ(0.0f, r.FloatMetrics[0]);
    EXPECT_TRUE(progress.GetStoryRequest().script.IsEmpty());
    EXPECT_EQ(0, progress.GetStoryRequest().value);
}

TEST_F(GameProgressTest, ANewPlayerStartsFromTheDefaults)
{
    OpenWithTwoPlayers();
    GameProgress progress;
    ExpectDefaults(progress);
    EXPECT_EQ(0, progress.GetDifficulty());
}

TEST_F(GameProgressTest, ARecordSavedForThePlayerAndDifficultyReadsBackAfterReopening)
{
    OpenWithTwoPlayers();
    // Set for player 1, the current one, before the progress is built, so that it loads and saves
    // under the hard folder.
    Prefs().SetInt("diff_mode", 2, 1, true);
    {
        GameProgress progress;
        ASSERT_EQ(2, progress.GetDifficulty());
        ChangeEverySavedField(progress.GetRecord());
        // The replay level, the day's cash and the start mode are changed on purpose: they must
        // not turn up in the reopened record at the end.
        progress.SetReplayLevel(5);
        progress.AddLevelCash(300);
        progress.GetRecord().LevelStartMode = 1;
        progress.SaveSettings();
    }
    const std::string text = Prefs().GetString("hard/gamesettings", "", 1).c_str();
    // Position 0 means that the text begins with these lines, not merely that it contains them.
    EXPECT_EQ(0u,
        text.find(
            "Settings_Version\n 9\n Current_Level\n 17\n Money_Available\n 4321\n ShowTutorials\n false\n "));
    const std::string ending = "FloatMetrics\n 12.5\n end\n ";
    // Without this check a shorter text would make the subtraction below wrap around and substr
    // throw.
    ASSERT_LT(ending.size(), text.size());
    EXPECT_EQ(ending, text.substr(text.size() - ending.size()));
    // Seven name and value pairs make 14 words. Then come a label and values for 48 levels of six
    // fields (289), 33 upgrades (34), 24 trophies (25), 40 integer metrics (41) and one float (2),
    // and the closing end: 406 in all. A new saved field changes this number.
    EXPECT_EQ(406u, SplitWords(text.c_str()).size());
    // The other player and the other difficulty must stay without a saved game.
    EXPECT_TRUE(Prefs().GetString("hard/gamesettings", "", 0).IsEmpty());
    EXPECT_TRUE(Prefs().GetString("normal/gamesettings", "", 1).IsEmpty());

    // A new application makes the record come from what was stored, not from anything the first
    // one held in memory.
    DestroyGameApplication();
    CreateGameApplication(nullptr);
    GameProgress reopened;
    ProgressRecord expected;
    expected.Difficulty = 2;
    ChangeEverySavedField(expected);
    const ProgressRecord& loaded = reopened.GetRecord();
    EXPECT_EQ(expected.Current_Level, loaded.Current_Level);
    EXPECT_EQ(expected.Money_Available, loaded.Money_Available);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<bool>{false, false, true, false}),
        (std::vector<bool>{loaded.ShowTutorials, loaded.ShowHighlight, loaded.UseHardMode, loaded.UseClick}));
    EXPECT_TRUE(expected.LevelData == loaded.LevelData);
    EXPECT_EQ(expected.Upgrades, loaded.Upgrades);
    EXPECT_EQ(expected.Trophies, loaded.Trophies);
    EXPECT_EQ(expected.IntMetrics, loaded.IntMetrics);
    EXPECT_EQ(12.5f, loaded.FloatMetrics[0]);
    // Neither the level being played nor the day's cash is part of the saved game.
    EXPECT_FALSE(loaded.IsReplay);
    EXPECT_EQ(-1, loaded.PlayLevel);
    EXPECT_EQ(0, loaded.LevelCash);
    EXPECT_EQ(0, loaded.LevelStartMode);
}

TEST_F(GameProgressTest, ResettingAndLoadingAgainDropsWhatWasNotSaved)
{
    OpenWithTwoPlayers();
    GameProgress progress;
    SaveThenChangeUnsaved(progress);
    progress.SetStoryRequest("comics/comic_1.cms", 1);
    progress.GetRecord().LevelStartMode = 2;
    progress.ResetGameState();
    progress.LoadSettings();
    // The 1000 added after the save is gone, and upgrade 4 is back in its default state 3.
    EXPECT_EQ(250, progress.GetRecord().Money_Available);
    EXPECT_EQ(3, progress.GetUpgradeState(4));
    // The story request and the start mode outlive a reset.
    EXPECT_EQ("comics/comic_1.cms", std::string(progress.GetStoryRequest().script.c_str()));
    EXPECT_EQ(1, progress.GetStoryRequest().value);
    EXPECT_EQ(2, progress.GetRecord().LevelStartMode);
}

// The options dialog keeps the option flags at once, in the middle of a day too: what the
// day has changed so far stays out of the saved game; without a saved game the record is saved.
TEST_F(GameProgressTest, SavingTheOptionsStoresTheFlagsAndNothingElse)
{
    OpenWithTwoPlayers();
    GameProgress progress;
    SaveThenChangeUnsaved(progress);
    ProgressRecord& record = progress.GetRecord();
    record.ShowTutorials = false;
    record.ShowHighlight = false;
    record.UseHardMode = true;
    record.UseClick = false;
    // The record in memory holds 1250 and the bought upgrade at this point, so a plain save would
    // show up below as 1250 instead of 250.
    progress.SaveOptions();

    GameProgress reopened;
    const ProgressRecord& loaded = reopened.GetRecord();
    EXPECT_EQ((std::vector<bool>{false, false, true, false}),
        (std::vector<bool>{loaded.ShowTutorials, loaded.ShowHighlight, loaded.UseHardMode, loaded.UseClick}));
    EXPECT_EQ(250, loaded.Money_Available);
    EXPECT_EQ(3, reopened.GetUpgradeState(4));

    // Switches to Ann, who has no saved game yet. There are no stored flags to update, so the
    // whole record is written and the 70 is kept.
    Prefs().SetInt("curuser", 0, TPrefsDB::kGlobalPrefs, true);
    GameProgress firstPlayer;
    firstPlayer.AddMoney(70);
    firstPlayer.GetRecord().UseClick = false;
    firstPlayer.SaveOptions();
    GameProgress firstReopened;
    EXPECT_FALSE(firstReopened.GetRecord().UseClick);
    EXPECT_EQ(70, firstReopened.GetRecord().Money_Available);
}

// A failed day is not saved, and its try-again page can open the upgrade shop, whose purchase
// saves the game while the record in memory still holds the failed day as the story's level.
// The next session must continue with that day, not the one after it, and keep the purchase.
TEST_F(GameProgressTest, ASaveBeforeADayIsPlayedAgainKeepsThatDayToPlay)
{
    // Levels count from 0, so day 2 is level 1. The saved level is one lower only when the start
    // mode is 2, the level is not a replay, lies within the 48 levels and is not completed. Each
    // later row breaks one of these conditions and keeps its level; the second row shows that
    // level 0 steps back to -1, the value of a new player.
    const struct {
        const char* name;
        int currentLevel;
        bool passed;
        int startMode;
        bool replay;
        int savedLevel;
    } cases[] = {
        {"day 2 failed, to be tried again", 1, false, 2, false, 0},
        {"a new player's day 1 failed, to be tried again", 0, false, 2, false, -1},
        {"day 2 passed, to be played again", 1, true, 2, false, 1},
        {"a replay of day 5 failed, to be tried again", 9, true, 2, true, 9},
        {"day 2 starting after day 1", 1, false, 0, false, 1},
        {"a level past the last", 48, false, 2, false, 48},
    };
    for (const auto& c : cases) {
        CreateGameApplication(nullptr);
        {
            GameProgress progress;
            ProgressRecord& r = progress.GetRecord();
            // Everything checked after reopening is set outright here, so what an earlier case
            // stored cannot affect the result.
            r.Current_Level = c.currentLevel;
            r.Money_Available = 500;
            // For level 48 this call is ignored, and reading that level later gives a default
            // entry, whose completed flag is false as the row expects.
            progress.SetLevelData(c.currentLevel, {c.passed, false, 80, 125, 150, 1});
            r.IsReplay = c.replay;
            // Day 5 is level 4 when counting from 0; -1 stands for no separate play level.
            r.PlayLevel = c.replay ? 4 : -1;
            r.LevelStartMode = c.startMode;
            r.Upgrades[2] = ProgressRecord::kUpgradeBuyable;
            progress.SetUpgradeBought(2);
            progress.AddMoney(-200);
            progress.SaveSettings();
            // The step back applies to the stored text only. The running game still needs the
            // level it is on.
            EXPECT_EQ(c.currentLevel, r.Current_Level) << c.name;
        }
        GameProgress reopened;
        EXPECT_EQ(c.savedLevel, reopened.GetRecord().Current_Level) << c.name;
        EXPECT_TRUE(reopened.IsUpgradeBought(2)) << c.name;
        EXPECT_EQ(300, reopened.GetRecord().Money_Available) << c.name;
        EXPECT_EQ(c.passed, reopened.GetLevelData(c.currentLevel).completed) << c.name;
        DestroyGameApplication();
    }
}

TEST_F(GameProgressTest, ASavedGameThatCannotBeReadIsLoggedAndKeptAsideBeforeItIsOverwritten)
{
    struct Case {
        const char* player;
        std::string stored;
        std::string reason;
    };
    // The name must match in case as well, and a version other than 9 is refused even when the
    // text is otherwise well formed. A text cut off before the number fails the version check in
    // the same way.
    const Case cases[] = {
        {"Empty", "", "it is empty"},
        {"NoVersion", "Current_Level\n 4\n Money_Available\n 1234\n end\n ",
            "it does not begin with \"Settings_Version\""},
        {"LowerCase", "settings_version\n 9\n Current_Level\n 4\n end\n ",
            "it does not begin with \"Settings_Version\""},
        {"Version8", "Settings_Version\n 8\n Current_Level\n 4\n end\n ", "its version is not 9"},
        {"VersionCut", "Settings_Version\n ", "its version is not 9"},
    };
    OpenWithTwoPlayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // Copies are kept per player, so a new player for each case makes the numbering start at 1
        // again.
        GameApplication::GetInstance()->CreateNewUser(c.player);
        Prefs().SetString("easy/gamesettings", c.stored.c_str(), TPrefsDB::kCurrentUser, true);
        // Drops earlier lines, so that the warning looked for below can only come from this load.
        log.Take();
        GameProgress progress;
        ExpectDefaults(progress);
        // LogHas takes the lines out of the log as it searches, so key and reason are checked in
        // one call; a second call would find nothing.
        EXPECT_TRUE(
            LogHas("Warning: the saved game \"easy/gamesettings\" of the current player cannot be read ("
                + c.reason + ")"));
        // The default "-" tells a missing copy from an empty one, which matters in the first case,
        // where the damaged text is itself empty.
        EXPECT_EQ(c.stored,
            Prefs().GetString("easy/gamesettings.unreadable1", "-", TPrefsDB::kCurrentUser).c_str());

        // Loading again and saving keep the one copy; the save then reads back.
        progress.LoadSettings();
        // The second load meets the same damaged text and must recognise the copy already made.
        // Only the save then replaces the text under the main key, which is why the copy has to
        // exist by that time.
        progress.GetRecord().Money_Available = 77;
        progress.SaveSettings();
        EXPECT_FALSE(Prefs().HasValue("easy/gamesettings.unreadable2", TPrefsDB::kCurrentUser));
        EXPECT_EQ(c.stored,
            Prefs().GetString("easy/gamesettings.unreadable1", "-", TPrefsDB::kCurrentUser).c_str());
        GameProgress reread;
        EXPECT_EQ(77, reread.GetRecord().Money_Available);
    }
}

TEST_F(GameProgressTest, EachNewDamageGetsACopyOfItsOwnAndANewPlayerNone)
{
    OpenWithTwoPlayers();
    // What a value that does not decrypt reads as.
    const std::string noise = "\x01\x7f#Q'z 9&\x02";
    Prefs().SetString("easy/gamesettings", noise.c_str(), TPrefsDB::kCurrentUser, true);
    {
        GameProgress progress;
        EXPECT_EQ(-1, progress.GetRecord().Current_Level);
        EXPECT_TRUE(LogHas("is kept as \"easy/gamesettings.unreadable1\""));
        // A save keeps the next damage aside too, even before any load.
        Prefs().SetString("easy/gamesettings", "Settings_Version 10", TPrefsDB::kCurrentUser, true);
        // The stored text changed after the load, so saving has to look at what it is about to
        // overwrite. The text differs from the first copy, so it gets number 2 and number 1 stays
        // as it was.
        progress.SaveSettings();
        EXPECT_TRUE(LogHas("is kept as \"easy/gamesettings.unreadable2\""));
    }
    EXPECT_EQ(noise, Prefs().GetString("easy/gamesettings.unreadable1", "", TPrefsDB::kCurrentUser).c_str());
    EXPECT_EQ("Settings_Version 10",
        std::string(Prefs().GetString("easy/gamesettings.unreadable2", "", TPrefsDB::kCurrentUser).c_str()));

    // A player without a saved game is a new player: nothing is logged or kept.
    GameApplication::GetInstance()->CreateNewUser("New");
    log.Take();
    // A key that was never written means a new player, unlike a stored empty text, which counts as
    // damage.
    GameProgress fresh;
    fresh.SaveSettings();
    // Matches any message that mentions a saved game, not just one exact warning.
    EXPECT_FALSE(LogHas("saved game"));
    EXPECT_FALSE(Prefs().HasValue("easy/gamesettings.unreadable1", TPrefsDB::kCurrentUser));
}

TEST_F(GameProgressTest, ThePlayerIsToldOnceOfASetAsideGameAndOfProgressThatCannotBeSaved)
{
    AddStrings({{"saved_game_set_aside", "Kept as \"[1]\"."}, {"save_problem", "Not saved."}});
    OpenWithTwoPlayers();
    // Stored before the progress is built, since it is the load during construction that sets the
    // text aside for the notice to report.
    Prefs().SetString("easy/gamesettings", "not a saved game", TPrefsDB::kCurrentUser, true);
    GameProgress progress;
    PlayerNotices notices;
    // The [1] in the string table row is replaced by the name of the copy. The title is passed on
    // as a label, while the body carries the finished text.
    EXPECT_EQ(TString("DisplayDialog { 'scripts/ok.lua', title = 'saved_game_set_aside_title', "
                      "body = '#Kept as \"easy/gamesettings.unreadable1\".' }"),
        notices.TakeNextDialog({}, progress));
    // Every later load finds the same copy: the player has been told.
    progress.LoadSettings();
    progress.LoadSettings();
    // An empty string means that there is nothing to tell.
    EXPECT_TRUE(notices.TakeNextDialog({}, progress).IsEmpty());

    EXPECT_EQ(
        TString("DisplayDialog { 'scripts/ok.lua', title = 'save_problem_title', body = '#Not saved.' }"),
        notices.TakeNextDialog(
            {"saving failed (disk full)", "", TPrefsStore::TSessionLoss::kNone}, progress));
    // A different problem text does not bring the dialog back: one notices object reports trouble
    // with saving once, whatever the reason.
    EXPECT_TRUE(notices.TakeNextDialog({"another problem", "", TPrefsStore::TSessionLoss::kNone}, progress)
                    .IsEmpty());
}

TEST_F(GameProgressTest, ASetAsideStoreAndALostSessionAreToldFirstEachOnce)
{
    AddStrings({{"players_set_aside", "Kept as \"[1]\"."}, {"last_session_unsaved_full", "Disk was full."},
        {"last_session_unsaved", "Not all saved."}, {"save_problem", "Not saved."}});
    OpenWithTwoPlayers();
    GameProgress progress;
    using Loss = TPrefsStore::TSessionLoss;
    // The same state goes into every call below, so moving on to the next message depends on what
    // the notices object remembers having told. The order is the store set aside, then the lost
    // session, then the saving problem.
    const PlayerNotices::PrefsState state{
        "saving failed (disk full)", "/u/prefsdb.dat.damaged-2026-12-15", Loss::kDiskFull};
    PlayerNotices notices;
    // Only the file name reaches the player; the folder in front of it is cut off.
    EXPECT_EQ(TString("DisplayDialog { 'scripts/ok.lua', title = 'players_set_aside_title', "
                      "body = '#Kept as \"prefsdb.dat.damaged-2026-12-15\".' }"),
        notices.TakeNextDialog(state, progress));
    EXPECT_EQ(TString("DisplayDialog { 'scripts/ok.lua', title = 'last_session_unsaved_title', "
                      "body = '#Disk was full.' }"),
        notices.TakeNextDialog(state, progress));
    EXPECT_EQ(
        TString("DisplayDialog { 'scripts/ok.lua', title = 'save_problem_title', body = '#Not saved.' }"),
        notices.TakeNextDialog(state, progress));
    EXPECT_TRUE(notices.TakeNextDialog(state, progress).IsEmpty());

    // A new object has told nothing yet, so the session loss is reported again, this time with the
    // general text because the disk was not full. Both texts share one title.
    PlayerNotices other;
    EXPECT_EQ(TString("DisplayDialog { 'scripts/ok.lua', title = 'last_session_unsaved_title', "
                      "body = '#Not all saved.' }"),
        other.TakeNextDialog({"", "", Loss::kNotWritten}, progress));
    EXPECT_TRUE(other.TakeNextDialog({"", "", Loss::kNotWritten}, progress).IsEmpty());
}

TEST(PlayerNoticesTest, TheMessageTextReachesLuaAsOneQuotedString)
{
    // A quote, a backslash, a line break and a control byte before a digit.
    EXPECT_EQ(TString("DisplayDialog { 'scripts/ok.lua', title = 't', body = '#it\\'s \\\\ \\010\\0011' }"),
        PlayerNotices::MessageDialogCall("t",
            TString("it's \\ \n\x01"
                    "1")));
}

TEST_F(GameProgressTest, TheDifficultyNamesTheFolderAndTheSavedGameKey)
{
    // Without a current player the difficulty is the global preference.
    CreateGameApplication(nullptr);
    struct Row {
        int difficulty;
        std::string path;
        std::string key;
    };
    // Difficulties outside 0 to 3 have no folder, so 4 and -1 share the plain key. Their amounts,
    // 14 and 9, still show that each save was written.
    const Row rows[]
        = {{0, "levels/easy/a.lvl", "easy/gamesettings"}, {1, "levels/normal/a.lvl", "normal/gamesettings"},
            {2, "levels/hard/a.lvl", "hard/gamesettings"}, {3, "levels/expert/a.lvl", "expert/gamesettings"},
            {4, "levels/a.lvl", "gamesettings"}, {-1, "levels/a.lvl", "gamesettings"}};
    for (const Row& row : rows) {
        Prefs().SetInt("diff_mode", row.difficulty, TPrefsDB::kGlobalPrefs, false);
        GameProgress progress;
        EXPECT_EQ(row.difficulty, progress.GetDifficulty());
        EXPECT_EQ(row.path, std::string(progress.MakeDifficultyPath("levels/", "a.lvl").c_str()));
        progress.GetRecord().Money_Available = row.difficulty + 10;
        progress.SaveSettings();
        const WordList saved = SplitWords(Prefs().GetString(row.key.c_str(), "", TPrefsDB::kGlobalPrefs));
        ASSERT_LT(5u, saved.size()) << row.key;
        // Words 0 to 3 are the version and the level with their names, word 4 is Money_Available
        // and word 5 its amount, so difficulty 2 must give "12".
        EXPECT_EQ(std::to_string(row.difficulty + 10), std::string(saved[5].c_str())) << row.key;
    }
}

TEST(GameProgressStrings, TheShippedStringTableNamesFourDifferentFolders)
{
    // Reads the asset file as raw text, so a changed layout of these cells fails the test just as
    // a changed name does. A file that cannot be opened gives an empty table, and all four
    // searches fail. Two difficulties with the same folder would share one saved game key.
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/strings.xml");
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* row : {"<Data>easy_path</Data></Cell><Cell><Data>easy/</Data>",
             "<Data>normal_path</Data></Cell><Cell><Data>normal/</Data>",
             "<Data>hard_path</Data></Cell><Cell><Data>hard/</Data>",
             "<Data>expert_path</Data></Cell><Cell><Data>expert/</Data>"}) {
        EXPECT_NE(std::string::npos, table.find(row)) << row;
    }
}

TEST_F(GameProgressTest, RecordOperationsKeepTheirBounds)
{
    GameProgress progress;
    ProgressRecord& r = progress.GetRecord();
    r.Money_Available = 300;
    // 300 - 500 stops at 0 instead of going into debt.
    EXPECT_EQ(0, progress.AddMoney(-500));
    EXPECT_EQ(0, r.Money_Available);
    EXPECT_EQ(2147483647, progress.AddMoney(2147483647));
    // The sum is held at the largest 32-bit value, where plain int addition would overflow.
    EXPECT_EQ(2147483647, progress.AddMoney(5));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Added to the largest it gives -1, which is raised to 0.
    EXPECT_EQ(0, progress.AddMoney(-2147483647 - 1));
    EXPECT_EQ(40, progress.AddLevelCash(40));
    EXPECT_EQ(0, progress.AddLevelCash(-41));

    const LevelData stored{true, true, 1, 2, 3, 4};
    // Levels run from 0 to 47. Writes at 48 and -1 are ignored and reads there give a default
    // entry; level 46 shows that the neighbour was not touched.
    progress.SetLevelData(47, stored);
    progress.SetLevelData(48, stored);
    progress.SetLevelData(-1, stored);
    EXPECT_TRUE(progress.GetLevelData(47) == stored);
    EXPECT_TRUE(progress.GetLevelData(48) == LevelData{});
    EXPECT_TRUE(progress.GetLevelData(-1) == LevelData{});
    EXPECT_TRUE(progress.GetLevelData(46) == LevelData{});

    // A new record starts at level -1, so two steps lead to level 1. The replay that follows
    // changes the level to play but leaves the story's own level at 1.
    progress.AdvanceLevel();
    progress.AdvanceLevel();
    EXPECT_EQ(1, progress.GetPlayLevel());
    progress.SetReplayLevel(0);
    EXPECT_EQ(0, progress.GetPlayLevel());
    EXPECT_EQ(1, r.Current_Level);

    r.Upgrades[0] = 1;
    progress.SetUpgradeBought(32);
    progress.SetUpgradeBought(33);
    struct UpgradeRow {
        int upgrade;
        int state;
        bool available;
        bool bought;
    };
    // State 1 can be bought, 2 is bought and 3 is neither. Indexes run from 0 to 32, and one
    // outside that range reads as 3, so it is neither available nor bought.
    const UpgradeRow upgrades[] = {{0, 1, true, false}, {1, 3, false, false}, {32, 2, false, true},
        {33, 3, false, false}, {-1, 3, false, false}};
    for (const UpgradeRow& row : upgrades) {
        EXPECT_EQ(row.state, progress.GetUpgradeState(row.upgrade)) << row.upgrade;
        EXPECT_EQ(row.available, progress.IsUpgradeAvailable(row.upgrade)) << row.upgrade;
        EXPECT_EQ(row.bought, progress.IsUpgradeBought(row.upgrade)) << row.upgrade;
    }
}

TEST_F(GameProgressTest, AwardsQueueOnTheLiveTrophyPopup)
{
    GameProgress progress;
    // No popup exists yet, so this award has to manage without one; the same call is repeated
    // below with the popup alive.
    progress.SetTrophyState(5, 3);
    // The popup is never handed to the progress object, which finds it by itself, so it must stay
    // alive until the count is read.
    const auto popup = std::make_shared<TrophyShow>();
    progress.SetTrophyState(5, 3);
    progress.SetMetric(10, 12);
    EXPECT_EQ(4u, popup->GetQueuedCount());
}

} // namespace
