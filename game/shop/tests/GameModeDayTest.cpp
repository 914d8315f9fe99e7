/*
 * Plays whole shop days tick by tick and checks when a day starts, runs, ends and what it leaves
 * in the record and the saved game. A test first sets up the record, then calls Mode(), which
 * builds the game mode on demand, and then ticks it on a fake clock. Commands the mode sends are
 * collected as strings, so the tests see what it asked for. Resetting the mode lets the next case
 * start with a new one, while the record and the collected commands carry over unless the test
 * resets them.
 */
#include "PetFixture.h"

#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/TWindowStyle.h"
#include "core/ui/script/TScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/audio/MusicManager.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A game mode ticked on the fixture's clock, 20 ms per tick, with the commands it sends
// itself written down.
class GameModeDayTest : public ShopTest::PetFixture {
protected:
    GameModeDayTest()
    {
        // The days here are built by the tests themselves: no level file of the game's own
        // may load into them.
        AddFile("levels/manifest.dat", "");
        // The list is read again after the empty file is in place; otherwise the game would keep
        // the list it had before.
        Game().ReadLevelManifest();
        application = CreateGameApplication(manager->GetScript()->GetLuaState());
    }
    ~GameModeDayTest() override
    {
        // The mode goes before the application, because its end switches the application's
        // auto-pause off, as the test of the auto-pause slot shows.
        mode.reset();
        DestroyGameApplication();
    }

    // The game mode, made on first use; a day is played only on a level read into it, so
    // unless the test says otherwise it holds an empty one.
    GameMode1& Mode()
    {
        // After mode.reset() the next call builds a new mode, so anything its constructor or level
        // load reads, such as the play level or bought upgrades, has to be set before that call.
        if (mode == nullptr) {
            mode = std::make_unique<GameMode1>();
            // The observer is set before the level is loaded, so commands sent during loading are
            // written down too. Those sent by the constructor are not.
            mode->SetCommandObserver([this](const TString& command) { commands.push_back(command.c_str()); });
            if (withEmptyLevel) {
                WordList level = ShopTest::Words("end");
                mode->LoadLevel(level);
            }
        }
        return *mode;
    }

    void Tick(int count = 1)
    {
        for (int tick = 0; tick < count; ++tick) {
            // The clock moves first, so the tick sees 20 ms gone by; fifty ticks make one second.
            data->now += 20;
            Mode().Animate();
        }
    }

    // Ticks until the day is over; the number of ticks it took (-1 when it did not end).
    int TicksUntilDayOver(int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (Mode().IsDayOver()) {
                return tick;
            }
        }
        return -1;
    }

    // An event long after the test's ticks keeps the shop open.
    void KeepShopOpen() { Mode().GetTimedEvents().Add(1000.0f, "much_later"); }

    std::shared_ptr<Cat> AddPet()
    {
        // The word list holds nothing but its end word, so the pet is created without any
        // description of its own.
        WordList words = ShopTest::Words("end");
        LevelWordReader reader(words, "pets.lvl");
        return Mode().GetCats().CreatePet(reader);
    }

    // A day on the play level with this cash and these goals: win at winCash, expert at
    // bonusCash; it ends on the first tick.
    void PlayShortDay(int cash, int winCash, int bonusCash)
    {
        // With no end test, no pet and no timed event, nothing keeps the day open, which is why
        // one tick is enough. A failed ASSERT returns only from this helper; the calling test goes
        // on.
        Record().LevelCash = cash;
        Mode().GetTests().AddWinTest(TString::Format("cashearned >= %d", winCash));
        Mode().GetTests().AddBonusTest(TString::Format("cashearned >= %d", bonusCash));
        ASSERT_EQ(TicksUntilDayOver(1), 1);
    }

    // Whether the saved game holds this money: the record is spoiled and read back.
    int SavedMoney()
    {
        const int inMemory = Record().Money_Available;
        // An impossible amount shows up if loading leaves the field alone. Only the money is put
        // back afterwards; anything else the load replaces in the record stays replaced.
        Record().Money_Available = -12345;
        Game().LoadSettings();
        const int saved = Record().Money_Available;
        Record().Money_Available = inMemory;
        return saved;
    }

    // Not owned through this pointer: DestroyGameApplication in the destructor ends it.
    GameApplication* application = nullptr;
    // Read only when Mode() builds a mode, so a test has to change it before its first call.
    bool withEmptyLevel = true;
    std::unique_ptr<GameMode1> mode;
    // Grows across several modes in one test; tests that compare it per case clear it themselves.
    std::vector<std::string> commands;
};

TEST_F(GameModeDayTest, ConstructionOffersTheLevelsUpgradesAndRegistersItsButtons)
{
    SetPlayLevel(1);
    Mode();
    EXPECT_EQ(Game().GetUpgradeState(0), ProgressRecord::kUpgradeBuyable);
    EXPECT_EQ(Game().GetUpgradeState(6), ProgressRecord::kUpgradeBuyable);
    EXPECT_FALSE(Mode().GetObjects().Get("Pause").expired());
    EXPECT_FALSE(Mode().GetTutorial().GetOverlayRegistry().Get("Pause").expired());
    // The disco man can be clicked only once bought.
    EXPECT_TRUE(Mode().GetObjects().Get("DISCO_MAN").expired());
    EXPECT_FALSE(Mode().IsLevelStarted());
    EXPECT_TRUE(commands.empty());
    // The disco man is registered while the mode is built, so buying the upgrade has to be
    // followed by a new mode.
    mode.reset();
    SetUpgradeBought(16);
    EXPECT_FALSE(Mode().GetObjects().Get("DISCO_MAN").expired());
}

TEST_F(GameModeDayTest, TheFirstTickAsksForTheLevelByItsStartMode)
{
    struct Case {
        int startMode;
        std::vector<std::string> sent;
    };
    // Modes 3 and -1 send nothing, yet the level still counts as started.
    const Case cases[] = {
        {0, {"load_next_level"}},
        {1, {"load_prev_level 6"}},
        {2, {"reload_level"}},
        {3, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startMode);
        // The current level and the play level differ on purpose: the 6 in "load_prev_level 6"
        // shows that the play level is the one sent.
        Record().Current_Level = 2;
        Record().IsReplay = true;
        Record().PlayLevel = 6;
        Record().LevelStartMode = c.startMode;
        commands.clear();
        KeepShopOpen();
        // Three ticks rather than one, to show that the command is sent once and not on each tick.
        Tick(3);
        EXPECT_TRUE(Mode().IsLevelStarted());
        EXPECT_EQ(commands, c.sent);
        mode.reset();
    }
}

TEST_F(GameModeDayTest, AFreezingTutorialStopsTheTickAfterTheTutorial)
{
    AddFile("tutorials/frozen.tut", "PauseGame true\nPauseTill Click\nsecond line\n");
    Mode().GetTutorial().Load("tutorials/frozen.tut");
    TutorialPlayer::Waits waits;
    waits.pauseGame = true;
    // The freeze is set directly, so the test does not depend on how the player gets from the
    // file's first lines to its waits.
    Mode().GetTutorial().SetWaits(waits);
    Mode().SetClickBlockTicks(2);
    KeepShopOpen();
    // Four seconds of ticks. At one chance in fifty per tick, a running shop would almost surely
    // have started a car by then, so the check for no car below means something.
    Tick(200);
    EXPECT_EQ(Mode().GetLevelTime(), 0.0f);
    EXPECT_FALSE(Mode().IsLevelStarted());
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(Mode().IsCarDriving());
    EXPECT_FALSE(Mode().IsDayOver());
    // The countdown of blocked clicks comes before the tutorial.
    EXPECT_EQ(Mode().GetClickBlockTicks(), 0);
}

TEST_F(GameModeDayTest, ARunningTutorialStopsOnlyTheClockAndTheTimedEvents)
{
    // A wait that lets the shop work keeps the tutorial running.
    AddFile("tutorials/talk.tut", "PauseTill StationDone\na line\n");
    Mode().GetTutorial().Load("tutorials/talk.tut");
    ASSERT_TRUE(Mode().GetTutorial().IsRunning());
    // Due at 0.01 s, so the first step of a running clock, 0.02 s, would already fire it.
    Mode().GetTimedEvents().Add(0.01f, "early");
    KeepShopOpen();
    // A car starts on about one tick in fifty: the simulation goes on.
    bool carSeen = false;
    // Going 400 ticks without a car has a chance of about 0.03 percent, so the limit only guards
    // against an endless loop.
    for (int tick = 0; tick < 400 && !carSeen; ++tick) {
        Tick();
        carSeen = Mode().IsCarDriving();
    }
    EXPECT_TRUE(carSeen);
    EXPECT_EQ(Mode().GetLevelTime(), 0.0f);
    // The request for the level goes out even while the tutorial runs; only the timed event is
    // held back.
    EXPECT_EQ(commands, std::vector<std::string>({"load_next_level"}));

    // With the tutorial gone a single tick moves the clock past 0.01 s and the waiting event
    // fires, so it was delayed and not lost.
    Mode().GetTutorial().Stop();
    Tick();
    EXPECT_GT(Mode().GetLevelTime(), 0.0f);
    EXPECT_EQ(commands, std::vector<std::string>({"load_next_level", "early"}));
}

TEST_F(GameModeDayTest, BoughtFlowerPotsGrowWithTheShopsTick)
{
    SetUpgradeBought(2);
    SetUpgradeBought(19);
    WordList words = ShopTest::Words("end");
    // The first Mode() call loads an empty level by itself and this loads another one over it;
    // both upgrades are bought before either load.
    Mode().LoadLevel(words);
    KeepShopOpen();
    // Ten ticks are 0.2 s: long enough for growth to show, too short for a pot to be full grown.
    Tick(10);
    ASSERT_TRUE(Mode().IsLevelStarted());
    for (int which : {1, 2}) {
        ASSERT_NE(Mode().GetFlowerPot(which), nullptr) << which;
        EXPECT_GT(Mode().GetFlowerPot(which)->GetGrowth(), 0.0f) << which;
        EXPECT_LT(Mode().GetFlowerPot(which)->GetGrowth(), 1.0f) << which;
    }
}

TEST_F(GameModeDayTest, TheDayEndsOnTheTickTheLastPetLeaves)
{
    // This end test holds from the first tick, so only the pets in the shop keep the day open.
    Mode().GetTests().AddEndTest("time >= 0");
    const std::shared_ptr<Cat> first = AddPet();
    const std::shared_ptr<Cat> second = AddPet();
    EXPECT_EQ(TicksUntilDayOver(300), -1);
    Mode().GetCats().Remove(first);
    EXPECT_EQ(TicksUntilDayOver(50), -1);
    Mode().GetCats().Remove(second);
    // The answer 1 means the very next tick ends the day, with no delay after the last pet is
    // gone.
    EXPECT_EQ(TicksUntilDayOver(50), 1);
}

TEST_F(GameModeDayTest, ALevelWithoutEndTestsEndsAfterItsLastEvent)
{
    // Both times lie halfway between two ticks, so small rounding errors in the summed steps
    // cannot move an event to another tick: 0.11 s falls between 0.10 and 0.12, 0.51 s between
    // 0.50 and 0.52.
    Mode().GetTimedEvents().Add(0.11f, "first");
    Mode().GetTimedEvents().Add(0.51f, "last");
    // The tick whose step passes 0.51 s (the 26th) still runs the event; the next one ends
    // the day.
    const int ticks = TicksUntilDayOver(100);
    EXPECT_EQ(ticks, 27);
    EXPECT_EQ(commands, std::vector<std::string>({"load_next_level", "first", "last"}));
}

TEST_F(GameModeDayTest, CarsDriveOnlyOutsideLevels15To29WithOneDrawPerTick)
{
    // The levels sit on both sides of each border: 14 and 15, 29 and 30.
    const int levels[] = {0, 14, 15, 22, 29, 30, 47};
    for (const int level : levels) {
        SCOPED_TRACE(level);
        SetPlayLevel(level);
        // Start mode 3 sends no load command. It is set before KeepShopOpen, which builds the
        // mode; the random generator is seeded after that, so draws made while building cannot
        // shift the count.
        Record().LevelStartMode = 3;
        KeepShopOpen();
        // The tick on which the draws of this seed start a car, and the model it draws then.
        SeedRandom(7);
        int startTick = -1;
        // Plays the draws ahead of time, one per tick. If the 40th draw were the first one
        // divisible by 50, then 39 ticks must pass without a car and the 40th must start it.
        for (int draw = 1; draw <= 1000 && startTick < 0; ++draw) {
            if (platform->Random() % 50 == 0) {
                startTick = draw;
            }
        }
        // The start has to come after tick 1, or there would be no earlier tick on which to check
        // that no car drives.
        ASSERT_GT(startTick, 1);
        platform->Random(); // the model
        // The draw that follows the model's. If the mode used one draw more or less, the
        // comparison below would get another number.
        const std::uint32_t drawAfterStart = platform->Random();
        // The same seed again rewinds the sequence, so the mode now sees the draws just counted.
        SeedRandom(7);
        Tick(startTick - 1);
        EXPECT_FALSE(Mode().IsCarDriving());
        Tick();
        const bool carsAllowed = level < 15 || level > 29;
        EXPECT_EQ(Mode().IsCarDriving(), carsAllowed);
        if (carsAllowed) {
            // The tick that starts the car draws its model, one more value, and nothing else.
            EXPECT_EQ(Mode().GetCarTime(), 0.0f);
            EXPECT_EQ(platform->Random(), drawAfterStart);
            // While it drives nothing is drawn; it arrives after 2 s.
            Tick(99);
            EXPECT_TRUE(Mode().IsCarDriving());
            // 99 ticks make 1.98 s. Summed float steps may reach 2 s one tick early or late, so up
            // to three more are allowed.
            for (int tick = 0; tick < 3 && Mode().IsCarDriving(); ++tick) {
                Tick();
            }
            EXPECT_FALSE(Mode().IsCarDriving());
            // Exact equality: the car's time stops at 2 s and does not keep the overshoot of the
            // last step.
            EXPECT_EQ(Mode().GetCarTime(), 2.0f);
        } else {
            // No draw at all on these levels.
            SeedRandom(7);
            const std::uint32_t firstDraw = platform->Random();
            SeedRandom(7);
            // Five ticks later the next draw is still the first of the seed, so not even the
            // one-in-fifty draw was made.
            Tick(5);
            EXPECT_EQ(platform->Random(), firstDraw);
        }
        mode.reset();
    }
}

TEST_F(GameModeDayTest, APassedDayIsRecordedCountedPaidAndSavedOnce)
{
    SetPlayLevel(4);
    Record().Money_Available = 1000;
    // The sum starts at 9, so the two runaways of this day bring it to 11; a count that overwrote
    // the sum would give 2.
    Record().IntMetrics[22] = 9;
    Mode().AddRunaway();
    Mode().AddRunaway();
    // Cash of 150 lies between the goals of 100 and 200: the day is passed but is no expert day.
    // The money goes from 1000 to 1150.
    PlayShortDay(150, 100, 200);

    const LevelData recorded = Game().GetLevelData(4);
    EXPECT_TRUE(recorded.completed);
    EXPECT_FALSE(recorded.expertCompleted);
    EXPECT_EQ(recorded.bestCash, 150);
    EXPECT_EQ(recorded.goal, 100);
    EXPECT_EQ(recorded.expertGoal, 200);
    EXPECT_EQ(recorded.runaways, 2);
    EXPECT_EQ(Game().GetIntMetric(23), 1);
    EXPECT_EQ(Game().GetIntMetric(24), 0);
    EXPECT_EQ(Game().GetIntMetric(22), 11);
    EXPECT_EQ(Game().GetIntMetric(18), 1); // a day this short counts as run at top speed
    EXPECT_EQ(Record().Money_Available, 1150);
    EXPECT_EQ(SavedMoney(), 1150);
    EXPECT_TRUE(Mode().IsResultsShown());

    // Later ticks never end the day again.
    Record().LevelCash = 500;
    Tick(50);
    EXPECT_EQ(Game().GetIntMetric(23), 1);
    EXPECT_EQ(Game().GetIntMetric(22), 11);
    EXPECT_EQ(Game().GetIntMetric(18), 1);
    EXPECT_EQ(Game().GetLevelData(4).bestCash, 150);
    EXPECT_EQ(Record().Money_Available, 1150);
}

TEST_F(GameModeDayTest, TheDaysMoneyByLevelAndResult)
{
    struct Case {
        const char* what;
        int playLevel;
        int cash;
        int winCash;
        int moneyBefore;
        int moneyAfter;
        bool saved;
    };
    // A pass adds the cash: 50 + 120 = 170. On level 29 a rent of 500 comes off: 1000 + 800 - 500
    // = 1300, while 100 + 200 - 500 would be -200 and stops at 0. A failed day changes nothing and
    // pays no rent.
    const Case cases[] = {
        {"passed", 3, 120, 100, 50, 170, true},
        {"failed", 3, 90, 100, 50, 50, false},
        {"passed on the thirtieth level pays the rent", 29, 800, 100, 1000, 1300, true},
        {"the rent never leaves the money below 0", 29, 200, 100, 100, 0, true},
        {"failed on the thirtieth level", 29, 90, 100, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().ResetGameState();
        // Saves the reset game, so that a case which does not save reads back 0 and not the money
        // of the case before it.
        Game().SaveSettings();
        SetPlayLevel(c.playLevel);
        Record().Money_Available = c.moneyBefore;
        // The expert goal of 10000 is out of reach in all cases.
        PlayShortDay(c.cash, c.winCash, 10000);
        EXPECT_EQ(Record().Money_Available, c.moneyAfter);
        EXPECT_EQ(SavedMoney(), c.saved ? c.moneyAfter : 0);
        EXPECT_EQ(Game().GetLevelData(c.playLevel).completed, c.saved);
        mode.reset();
    }
}

TEST_F(GameModeDayTest, AReplayedDayKeepsTheBetterCashAndEveryGoalReached)
{
    struct Case {
        const char* what;
        LevelData old;
        int cash;
        bool passes;
        bool expert;
        int runaways;
        LevelData recorded;
        int firstPasses;
    };
    // Goals: win at 100, expert at 300.
    const Case cases[] = {
        {"a poorer pass after a richer failure", {false, false, 500, 100, 300, 4}, 200, true, false, 1,
            {true, false, 500, 100, 300, 1}, 1},
        {"a poorer failure after an expert day", {true, true, 500, 100, 300, 1}, 50, false, false, 3,
            {true, true, 500, 100, 300, 1}, 0},
        {"a richer expert day", {true, false, 200, 100, 300, 2}, 350, true, true, 0, {true, true, 350, 100, 300, 0},
            0},
        {"a richer failure after a pass keeps the pass", {true, false, 20, 100, 300, 2}, 60, false, false, 5,
            {true, false, 60, 100, 300, 2}, 0},
        {"a richer failure after a failure", {false, false, 20, 100, 300, 2}, 60, false, false, 5,
            {false, false, 60, 100, 300, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().ResetGameState();
        SetPlayLevel(7);
        Game().SetLevelData(7, c.old);
        // The 10 stands for runaways on other levels. In the first case the sum starts at 4 + 10 =
        // 14, and swapping the old 4 for the new 1 must leave 11.
        Record().IntMetrics[22] = c.old.runaways + 10;
        for (int runaway = 0; runaway < c.runaways; ++runaway) {
            Mode().AddRunaway();
        }
        PlayShortDay(c.cash, 100, 300);
        const LevelData recorded = Game().GetLevelData(7);
        EXPECT_EQ(recorded.completed, c.recorded.completed);
        EXPECT_EQ(recorded.expertCompleted, c.recorded.expertCompleted);
        EXPECT_EQ(recorded.bestCash, c.recorded.bestCash);
        EXPECT_EQ(recorded.goal, c.recorded.goal);
        EXPECT_EQ(recorded.expertGoal, c.recorded.expertGoal);
        EXPECT_EQ(recorded.runaways, c.recorded.runaways);
        // Passes are counted once per level: only the first case turns a level not passed before
        // into a passed one. Expert days are counted the same way on the next line, where only the
        // third case adds one.
        EXPECT_EQ(Game().GetIntMetric(23), c.firstPasses);
        EXPECT_EQ(Game().GetIntMetric(24), c.expert && !c.old.expertCompleted ? 1 : 0);
        // The runaway sum swaps the level's old count for the recorded one.
        EXPECT_EQ(Game().GetIntMetric(22), c.recorded.runaways + 10);
        mode.reset();
    }
}

TEST_F(GameModeDayTest, TheRecordedGoalsFollowHardModeAndAreZeroWithoutTests)
{
    SetPlayLevel(5);
    SetHardMode(true);
    // No cash is earned, so the win goal is missed, yet both goals are recorded. Hard mode raises
    // them by about a fifth: 50 becomes 60, and 101 becomes 121, a whole number.
    PlayShortDay(0, 101, 50);
    EXPECT_EQ(Game().GetLevelData(5).goal, 121);
    EXPECT_EQ(Game().GetLevelData(5).expertGoal, 60);
    // The goals were added to this mode's tests, so a new mode is needed for a day without any.
    mode.reset();

    SetHardMode(false);
    SetPlayLevel(6);
    Record().LevelCash = 40;
    EXPECT_EQ(TicksUntilDayOver(1), 1);
    EXPECT_EQ(Game().GetLevelData(6).goal, 0);
    EXPECT_EQ(Game().GetLevelData(6).expertGoal, 0);
    // Without goals the cash is still recorded.
    EXPECT_EQ(Game().GetLevelData(6).bestCash, 40);
}

TEST_F(GameModeDayTest, ADayWithoutALevelNeverCountsAndLeavesAfterItsMessage)
{
    withEmptyLevel = false;
    // The string gives the folder put between "levels/" and the listed name, so the first entry is
    // looked for at levels/easy/missing.lvl.
    AddStrings({{"easy_path", "easy/"}});
    AddFile("levels/manifest.dat", "missing.lvl empty.lvl other.lvl bare.lvl");
    AddFile("levels/easy/empty.lvl", " \n");
    // Differs from the expected first word only in upper and lower case, so the comparison has to
    // be exact.
    AddFile("levels/easy/other.lvl", "level_file end");
    AddFile("levels/easy/bare.lvl", "Level_File");
    Game().ReadLevelManifest();
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    // Stands in for the real dialog and writes its script, title and body into one global, which
    // the test reads back.
    ASSERT_EQ(lua.DoLuaString(
                  "function DisplayDialog(t) shown = t[1] .. '|' .. t.title .. '|' .. t.body end", -1, 0),
        0);
    struct Case {
        const char* what;
        int level;
        const char* reason; // of the level list; none when it starts the level
    };
    // The level is a position in the list counted from 0, so 0 to 3 are its four names and 29 lies
    // far past the end. The last case gets through the level list, but no level comes of it, so
    // only the line about the day is expected.
    const Case cases[] = {
        {"the thirtieth level, outside the list", 29,
            "the level list \"levels/manifest.dat\" names 4 levels"},
        {"a missing file", 0, "\"levels/easy/missing.lvl\" is missing"},
        {"an empty file", 1, "\"levels/easy/empty.lvl\" is empty"},
        {"another first word", 2, "\"levels/easy/other.lvl\" does not begin with \"Level_File\""},
        {"nothing after Level_File", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().ResetGameState();
        SetPlayLevel(c.level);
        Record().Money_Available = 1000;
        // Saves the 1000, which is what must be back after the mode has left.
        Game().SaveSettings();
        lua.DoLuaString("shown = nil", -1, 0);
        // Drops the lines logged so far, so that a warning from the case before cannot satisfy
        // this one.
        log.Take();

        Tick();
        EXPECT_TRUE(Mode().IsLevelRefused());
        EXPECT_EQ(commands, std::vector<std::string>({"load_next_level"}));
        EXPECT_STREQ(manager->GetScript()->GetLuaScript()->GetGlobalString("shown").c_str(),
            "scripts/ok.lua|level_unreadable_title|level_unreadable");
        // The log counts days from 1: level 29 is day 30.
        const std::string dayLine = "Warning: no level could be read for day " + std::to_string(c.level + 1);
        bool dayLogged = false;
        // Starts as met when no reason is expected.
        bool reasonLogged = c.reason == nullptr;
        for (const std::string& line : log.Take()) {
            dayLogged = dayLogged || line.find(dayLine) != std::string::npos;
            reasonLogged = reasonLogged
                || (c.reason != nullptr
                    && line.find("Warning: level " + std::to_string(c.level + 1)) != std::string::npos
                    && line.find(c.reason) != std::string::npos);
        }
        EXPECT_TRUE(dayLogged);
        EXPECT_TRUE(reasonLogged);

        // The tick after the message leaves with "quit": what was not saved goes.
        Record().Money_Available = 5;
        // The day stays open for 300 ticks although nothing holds it: a refused level must not end
        // as a won or lost day.
        Tick(300);
        EXPECT_FALSE(Mode().IsDayOver());
        EXPECT_FALSE(Mode().IsResultsShown());
        EXPECT_EQ(Record().Money_Available, 1000);
        EXPECT_EQ(SavedMoney(), 1000);
        // Equal to a default record, so nothing at all was written for the level.
        EXPECT_EQ(Game().GetLevelData(c.level), LevelData());
        EXPECT_EQ(Game().GetIntMetric(23), 0);
        EXPECT_EQ(Game().GetIntMetric(24), 0);
        EXPECT_EQ(Game().GetIntMetric(18), 0);
        mode.reset();
        commands.clear();
    }
}

TEST_F(GameModeDayTest, TheTopSpeedMetricCountsDaysRunFastToWithinTenSeconds)
{
    struct Case {
        const char* what;
        float lastEvent;
        int fastFromTick;
        int counted;
    };
    // What counts is the time not run at top speed, up to ten seconds of it. At 0.02 s a tick, 450
    // slow ticks are 9 s and count, 600 are 12 s and do not. The 2 s day passes without ever being
    // fast; -1 means never fast.
    const Case cases[] = {
        {"a short day", 2.0f, -1, 1},
        {"a long slow day", 12.0f, -1, 0},
        {"a long day fast from the start", 30.0f, 0, 1},
        {"a long day fast after 9 s", 30.0f, 450, 1},
        {"a long day fast after 12 s", 30.0f, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().ResetGameState();
        Mode().GetTimedEvents().Add(c.lastEvent, "last");
        // 2000 ticks are 40 s, enough for the longest day of 30 s, so the limit is reached only if
        // the day fails to end.
        for (int tick = 0; !Mode().IsDayOver() && tick < 2000; ++tick) {
            // Set before each tick, so the tick with the given number is already a fast one.
            Mode().SetConveyorLudicrous(c.fastFromTick >= 0 && tick >= c.fastFromTick);
            Tick();
        }
        ASSERT_TRUE(Mode().IsDayOver());
        EXPECT_EQ(Game().GetIntMetric(18), c.counted);
        mode.reset();
    }
}

TEST_F(GameModeDayTest, WhileItLivesItAnswersOnGameMessageAndFillsTheAutoPauseSlot)
{
    TWindowStyle style;
    Mode().Init(style);
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    // DoLuaString gives 0 when the script ran, so the function exists in Lua while the mode lives.
    // After the reset the same call must fail.
    EXPECT_EQ(lua.DoLuaString("OnGameMessage('nothing known')", -1, 0), 0);
    // The cast gives the address of the mode's LiveScreen part, which is what the slot holds and
    // need not equal the address of the mode itself.
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kGameMode1), static_cast<LiveScreen*>(&Mode()));
    Tick();
    EXPECT_TRUE(application->IsAutoPauseEnabled());

    // Losing the focus pauses the music through the slot.
    ASSERT_NE(MusicManager::GetInstance(), nullptr);
    EXPECT_TRUE(LiveScreens::PauseFirstLive());
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
    // Lifting the pause on the mode must start the music again too, not just the shop.
    Mode().SetPaused(false);
    EXPECT_FALSE(MusicManager::GetInstance()->IsPaused());

    mode.reset();
    EXPECT_NE(lua.DoLuaString("OnGameMessage('too late')", -1, 0), 0);
    EXPECT_FALSE(application->IsAutoPauseEnabled());
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kGameMode1), nullptr);
}

TEST_F(GameModeDayTest, TheScreenScriptOpensTheGameModeInItsDialog)
{
    // Uses the script the game ships with, not a copy made for the test, so a change to it is
    // checked here.
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/gamemode1.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened also gives empty text, and the test stops here and not at a
    // confusing later check.
    ASSERT_FALSE(text.str().empty());
    AddFile("scripts/gamemode1.lua", text.str());
    // The script names the window class by this string, so it has to be known before the script
    // runs.
    manager->RegisterWindowFactory("GameMode1", &GameMode1::ClassId);
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    ASSERT_EQ(lua.DoLuaString("return function() DoModal('scripts/gamemode1.lua') end", -1, 0), 0);
    TModalWindow* top = manager->GetTopModal();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->GetName().c_str(), "gamemode1");
    // The test never calls Mode(), so the running game mode can only be the one the script made.
    ASSERT_NE(GameMode1::GetRunning(), nullptr);
    EXPECT_EQ(GameMode1::GetRunning()->GetModalParent(), top);
    manager->DoPopModal("gamemode1");
    // Popping the dialog does not destroy its windows at once. Several rounds leave room for work
    // that one round queues for the next.
    for (int round = 0; round < 4; ++round) {
        manager->ProcessMessages();
        manager->ProcessDeferredDestroys();
    }
    EXPECT_EQ(GameMode1::GetRunning(), nullptr);
}

} // namespace
