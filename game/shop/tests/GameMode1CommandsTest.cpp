/*
 * Sends text commands to a game mode through OnGameMessage and checks what they change in the
 * record, the level and the window stack. The first keyword picks the action and the rest of the
 * line is its argument, from a plain number to a nested record of words. Most cases run as tables
 * on one shared mode, so each pass first sets the values it compares. The quit tests use a smaller
 * fixture, which saves a game and then changes it, to see the saved state return.
 */
#include "CustomerFixture.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/mode/LevelWordReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// An actor that keeps the messages it is given.
class ListeningActor : public GSActor {
public:
    void HandleMessage(TString message) override { messages.emplace_back(message.c_str()); }
    std::vector<std::string> messages;
};

// A running level with counters, customers and pets (the customer kit), a game object, and
// three level files in the easy folder.
class GameMode1CommandsTest : public ShopTest::CustomerFixture {
protected:
    GameMode1CommandsTest()
    {
        // Matches the folder the level files are added under below, "levels/easy/".
        AddStrings({{"easy_path", "easy/"}});
        AddFile("levels/manifest.dat", "one.lvl two.lvl three.lvl");
        for (const char* level : {"one.lvl", "two.lvl", "three.lvl"}) {
            AddFile(std::string("levels/easy/") + level, "Level_File end");
        }
        // Three names in the manifest make 0 to 2 the valid level indexes.
        Game().ReadLevelManifest();
    }

    int LevelCash() { return Record().LevelCash; }

    // A test that checks for the pet's end must not keep the result, since that pointer would hold
    // the object alive.
    std::shared_ptr<Cat> PetInShop()
    {
        WordList words = ShopTest::Words("Health 10 end");
        LevelWordReader reader(words, "pets.lvl");
        return mode->GetCats().CreatePet(reader);
    }
};

TEST_F(GameMode1CommandsTest, TalkReachesOnlyALiveActorRegisteredUnderTheName)
{
    auto listener = std::make_shared<ListeningActor>();
    mode->AddObject("listener", listener);
    mode->AddObject("plain", std::make_shared<MouseObject>());
    mode->Add3DObject("listener3d", std::make_shared<MouseObject3D>());
    auto gone = std::make_shared<ListeningActor>();
    mode->AddObject("gone", gone);
    // Drops the test's own pointer, so that the name stays behind without a live actor.
    gone.reset();

    // Two of these eight commands reach the listener: the first and the last. "Talk" with a
    // capital fails because keywords are case-sensitive, and "talk" alone names nobody.
    for (const char* command : {"talk listener go  home now", "talk plain hello", "talk listener3d hello",
             "talk gone hello", "talk nobody hello", "Talk listener hello", "talk", "talk listener"}) {
        mode->OnGameMessage(command);
    }
    // The rest after the name, as it was; a name without a rest gives the empty message.
    EXPECT_EQ(listener->messages, (std::vector<std::string>{"go  home now", ""}));
}

TEST_F(GameMode1CommandsTest, LevelCommandsStartTheirLevelThroughTheGameObject)
{
    // -7 is a value no command writes, so a PlayLevel still at -7 shows that nothing started.
    struct Case {
        const char* command;
        int currentLevel;
        int playLevel;
        bool replay;
        bool replayBefore = false;
        int playLevelBefore = -7;
    };
    // load_next_level starts the current level as it stands in the record, without adding one: 1
    // gives 1. load_prev_level takes its level from the argument and marks a replay. In the last
    // row the replayed level 1 wins over the current level 2.
    const Case cases[] = {
        {"load_next_level", 1, 1, false}, {"reload_level", 2, 2, false}, {"load_prev_level 2", 0, 2, true},
        {"load_prev_level two", 2, 0, true}, // not a number: level 0
        {"load_prev_level", 2, 0, true},
        {"load_prev_level 3", 0, -7, false}, // outside the manifest: nothing starts
        {"load_level 1", 0, -7, false},      // no such keyword
        // A replayed day started over stays the replay of its level.
        {"reload_level", 2, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetPlayLevel(c.currentLevel);
        // Set after SetPlayLevel, so that the row's own value is the one the command finds.
        Record().PlayLevel = c.playLevelBefore;
        Record().IsReplay = c.replayBefore;
        Record().LevelCash = 55;
        // A level that starts resets the cash to 0; the 55 survives when the command is turned
        // down.
        const bool starts = c.playLevel != -7;
        mode->OnGameMessage(c.command);
        EXPECT_EQ(Record().PlayLevel, c.playLevel);
        EXPECT_EQ(Record().IsReplay, c.replay);
        EXPECT_EQ(LevelCash(), starts ? 0 : 55);
    }
}

TEST_F(GameMode1CommandsTest, SaveLevelWritesTheLevelOneWordPerLineIntoTheCommonFolder)
{
    mode->GetTests().AddEndTest("time >= 300");
    mode->GetTests().AddWinTest("cashearned >= 200");
    // The expected text is built from SaveLevel on the same mode, so the test compares the file
    // with the level's own words and does not fix their content.
    WordList expected;
    mode->SaveLevel(expected);
    std::string text;
    for (const TString& word : expected) {
        text += std::string(word.c_str()) + "\n";
    }

    mode->OnGameMessage("save_level");
    // Read in binary mode, so that line ends are compared byte for byte.
    std::ifstream file(CommonPath("default.lvl"), std::ios::binary);
    ASSERT_TRUE(file.good());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), text);
}

TEST_F(GameMode1CommandsTest, SpawnCustomerBringsACustomerOfTheRecordIntoTheLevel)
{
    // The inner "end" closes the Cat block and the outer one the customer, which is why the pet's
    // Health does not end the record early.
    mode->OnGameMessage("SpawnCustomer Type 4 Cat Health 10 end end");
    // The extra spaces after the keyword must not matter, and a customer without a Cat block comes
    // without a pet.
    mode->OnGameMessage("SpawnCustomer   Type 2 end");
    const std::vector<std::shared_ptr<Customer>>& customers = mode->GetCustomers().GetCustomers();
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0]->GetType(), 4);
    EXPECT_EQ(customers[1]->GetType(), 2);
    ASSERT_NE(customers[0]->GetPet(), nullptr);
    EXPECT_EQ(customers[1]->GetPet(), nullptr);
    EXPECT_EQ(mode->GetCats().GetPets().size(), 1u);
    // The customer is also registered under its name, so other commands can find it.
    EXPECT_EQ(mode->FindActor(customers[0]->GetName()), customers[0]);
}

TEST_F(GameMode1CommandsTest, SpawnWalkerSendsTheNewPetRunningFromTheRunnerStart)
{
    // The same record is sent twice, before and after the start tile is known, so the tile alone
    // makes the difference.
    const char* const record = "SpawnWalker Type 2 Cat Cat_Type 16 Runner Health 10 end end";
    // No tile for "runner_start": nobody comes.
    mode->OnGameMessage(record);
    EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty());
    EXPECT_TRUE(mode->GetCats().GetPets().empty());

    mode->GetFloorGrids().SetLegend("runner_start", TileRef(Grid(), 2, 6));
    mode->OnGameMessage(record);
    // One customer and not two: the failed first attempt has left nothing behind.
    ASSERT_EQ(mode->GetCustomers().GetCustomers().size(), 1u);
    const std::shared_ptr<Cat> pet = mode->GetCustomers().GetCustomers()[0]->GetPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->IsRunner());
    EXPECT_TRUE(pet->IsOnFloor());
    EXPECT_EQ(pet->GetFloor().lock(), Grid());
    EXPECT_EQ(pet->GetTileXY().x, 2);
    EXPECT_EQ(pet->GetTileXY().y, 6);

    // A record without a pet leaves no customer behind.
    mode->OnGameMessage("SpawnWalker Type 3 end");
    ASSERT_EQ(mode->GetCustomers().GetCustomers().size(), 1u);
    // The earlier customer and its pet are untouched by the rejected record.
    EXPECT_EQ(mode->GetCustomers().GetCustomers()[0]->GetPet(), pet);
}

TEST_F(GameMode1CommandsTest, SpawnPreWalkerWalksTheAnimalOfTheKindForEightSeconds)
{
    struct Case {
        const char* command;
        const char* animation;
    };
    // The kind is matched exactly. A missing, unknown or lower-case kind falls back to the rabbit,
    // so "dog" does not give the dog.
    const Case cases[] = {
        {"SpawnPreWalker Dog", "cats/misc/dog_walk.xml"},
        {"SpawnPreWalker Skunk", "cats/misc/skunk_walk.xml"},
        {"SpawnPreWalker", "cats/misc/rabbit_walk.xml"},
        {"SpawnPreWalker dog", "cats/misc/rabbit_walk.xml"},
        {"SpawnPreWalker Cat", "cats/misc/rabbit_walk.xml"},
    };
    for (const char* name :
        {"cats/misc/dog_walk.xml", "cats/misc/skunk_walk.xml", "cats/misc/rabbit_walk.xml"}) {
        auto animation = std::make_shared<TAnimatedTexture>(name);
        // Marked as loaded by hand, since there is no animation file behind these names.
        animation->SetLoadState(TAsset::kLoaded);
        Game().GetGameAssets().AddAsset(name, animation, true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        mode->OnGameMessage(c.command);
        const std::shared_ptr<PaperAnimation>& walker = mode->GetWalker();
        ASSERT_NE(walker, nullptr);
        ASSERT_NE(walker->GetSprite()->GetTexture(), nullptr);
        EXPECT_STREQ(walker->GetSprite()->GetTexture()->GetFileName().c_str(), c.animation);
        EXPECT_FLOAT_EQ(walker->GetRemaining(), 8.0f);
        EXPECT_FLOAT_EQ(mode->GetWalkerTimeLeft(), 8.0f);
        // Leaves this walker at 5 seconds, so the next pass sees 8 only if the command sets up a
        // fresh walk.
        walker->Update(3.0f);
    }
}

TEST_F(GameMode1CommandsTest, DeveloperShortcutsEarnTheGoalCloseTheClockAndEmptyTheShop)
{
    struct Case {
        const char* command;
        int cash;
    };
    // "exp" and "expert" earn the bonus goal, "win" and "normal" the win goal. Added to the 7
    // already there, that makes 357 or 207.
    const Case cases[] = {{"exp", 350}, {"expert", 350}, {"win", 200}, {"normal", 200}};
    LevelTests& tests = mode->GetTests();
    // The end and win lists hold two tests, and the expected values come from the first of each:
    // 300.5 and not 10 for the time, 200 and not 999 for the cash.
    tests.AddEndTest("time >= 300.5");
    tests.AddEndTest("time >= 10");
    tests.AddWinTest("cashearned >= 200");
    tests.AddWinTest("cashearned >= 999");
    tests.AddBonusTest("cashearned >= 350");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PetInShop();
        // A second pet, so that removing a single one would not pass for emptying the shop.
        PetInShop();
        Record().LevelCash = 7;
        // The previous pass left the clock at 300.5; without this reset a command that does
        // nothing to the time would go unnoticed.
        mode->SetLevelTime(12.0f);
        mode->OnGameMessage(c.command);
        EXPECT_EQ(LevelCash(), 7 + c.cash);
        EXPECT_FLOAT_EQ(mode->GetLevelTime(), 300.5f);
        EXPECT_TRUE(mode->GetCats().GetPets().empty());
        // An expired pointer shows that the pet object itself is gone and not just taken off the
        // list.
        EXPECT_TRUE(mode->GetObjects().Get3D("cat_0").expired());
    }
}

TEST_F(GameMode1CommandsTest, DeveloperShortcutsDoNothingWithoutTheTestsTheyRead)
{
    struct Case {
        const char* what;
        std::vector<const char*> end;
        std::vector<const char*> win;
        std::vector<const char*> bonus;
        const char* command;
    };
    // Each command needs its own goal and an end test. "exp" does not fall back to the win test
    // when the bonus is missing, nor "normal" to the bonus, and "expert" pays nothing while there
    // is no end time to go to.
    const Case cases[] = {
        {"no tests", {}, {}, {}, "win"},
        {"no win test", {"time >= 300"}, {}, {"cashearned >= 350"}, "normal"},
        {"no bonus test", {"time >= 300"}, {"cashearned >= 200"}, {}, "exp"},
        {"no end test", {}, {"cashearned >= 200"}, {"cashearned >= 350"}, "expert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelTests& tests = mode->GetTests();
        // All rows share one mode, so the tests of the row before have to go first.
        tests.Clear();
        for (const char* test : c.end) {
            tests.AddEndTest(test);
        }
        for (const char* test : c.win) {
            tests.AddWinTest(test);
        }
        for (const char* test : c.bonus) {
            tests.AddBonusTest(test);
        }
        const std::shared_ptr<Cat> pet = PetInShop();
        Record().LevelCash = 7;
        mode->SetLevelTime(12.0f);
        mode->OnGameMessage(c.command);
        EXPECT_EQ(LevelCash(), 7);
        EXPECT_FLOAT_EQ(mode->GetLevelTime(), 12.0f);
        // Nothing empties the shop here, so pets pile up from row to row; the newest one is
        // checked instead of the count.
        EXPECT_EQ(mode->GetCats().GetPets().back(), pet);
    }
}

TEST_F(GameMode1CommandsTest, ShowAddsTheCashOnlyInCheatModeForExactlyThePhrase)
{
    struct Case {
        const char* cheatMode;
        const char* phraseSetting; // null: not set
        const char* command;
        int added;
    };
    // The phrase must match to its last character: a trailing space, an extra letter or a missing
    // word adds nothing. A phrase from the settings replaces the built-in one, which then stops
    // working, and neither counts while cheat mode is "0".
    const Case cases[] = {
        {"1", nullptr, "show na egp egfkl", 10000},
        {"1", nullptr, "show   na egp egfkl", 10000}, // the white space after the keyword goes
        {"1", nullptr, "show na egp egfkl ", 0},
        {"1", nullptr, "show na egp egfklx", 0},
        {"1", nullptr, "show na egp", 0},
        {"1", nullptr, "show", 0},
        {"1", nullptr, "Show na egp egfkl", 0},
        {"0", nullptr, "show na egp egfkl", 0},
        {"1", "open sesame", "show open sesame", 10000},
        {"1", "open sesame", "show na egp egfkl", 0},
        {"0", "open sesame", "show open sesame", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " cheat mode " + c.cheatMode);
        SetSetting("cheatmode", c.cheatMode);
        // A null phrase leaves the setting as it is and does not clear it. The rows without a
        // phrase therefore have to stay ahead of the first row that sets one.
        if (c.phraseSetting != nullptr) {
            SetSetting("cashcheatphrase", c.phraseSetting);
        }
        Record().LevelCash = 25;
        mode->OnGameMessage(c.command);
        EXPECT_EQ(LevelCash(), 25 + c.added);
    }
}

TEST_F(GameMode1CommandsTest, TutorialStartsTheNamedTutorial)
{
    // The missing file comes first, while no tutorial runs yet; after a successful start the check
    // for false would mean nothing.
    mode->OnGameMessage("Tutorial tutorials/missing.tut");
    EXPECT_FALSE(mode->GetTutorial().IsRunning());
    mode->OnGameMessage("Tutorial tutorials/test.tut");
    EXPECT_TRUE(mode->GetTutorial().IsRunning());
}

// "quit" with the game mode in a dialog of its own, or in no window tree at all.
class GameModeQuitTest : public ShopTest::ShopFixture {
protected:
    GameModeQuitTest()
    {
        CreateGameApplication(nullptr);
        Record().Money_Available = 100;
        // Everything set before this call is what quit has to bring back; the changes that follow
        // have to be lost.
        Game().SaveSettings();
        // The day's changes that were not saved.
        Record().Money_Available = 999;
        Record().LevelData[3].completed = true;
        Record().LevelStartMode = 2;
    }
    ~GameModeQuitTest() override { DestroyGameApplication(); }

    // Compares three unsaved changes: the money returns to the 100 that was saved, while the
    // completed level and the start mode go back to the values they had before the changes.
    void ExpectSavedGameReloaded()
    {
        EXPECT_EQ(Record().Money_Available, 100);
        EXPECT_FALSE(Record().LevelData[3].completed);
        EXPECT_EQ(Record().LevelStartMode, 0);
    }
};

TEST_F(GameModeQuitTest, QuitReloadsTheSavedGameAndPopsTheGameModesDialog)
{
    // A second dialog underneath shows that quit pops one dialog and stops there.
    auto* below = new TModalWindow();
    manager->PushModal(below);
    auto* dialog = new TModalWindow();
    manager->PushModal(dialog);
    auto* mode = new GameMode1();
    dialog->AddChild(mode, true);
    // Counted here and not written as a number, so the check does not depend on how many dialogs
    // the set-up has open.
    const int modals = manager->GetModalCount();

    mode->OnGameMessage("quit");
    ExpectSavedGameReloaded();
    EXPECT_EQ(manager->GetModalCount(), modals - 1);
    EXPECT_EQ(manager->GetTopModal(), below);
    // The popped dialog is destroyed in this step, and the game mode with it as its child. The
    // local pointers to both must not be used from here on.
    manager->ProcessDeferredDestroys();
    EXPECT_EQ(GameMode1::GetRunning(), nullptr);
    // Takes the remaining dialog off again, so the manager ends with the dialogs it began with.
    manager->DoPopModal(below->GetIdText());
    manager->ProcessDeferredDestroys();
}

TEST_F(GameModeQuitTest, QuitWithoutAWindowManagerStillReloadsTheSavedGame)
{
    auto mode = std::make_unique<GameMode1>();
    // The mode is built first and then loses the window manager, so quit has to cope with
    // GetWindowManager returning null.
    data->DeleteWindowManager();
    ASSERT_EQ(GetWindowManager(), nullptr);
    mode->OnGameMessage("quit");
    ExpectSavedGameReloaded();
}

TEST_F(GameModeQuitTest, QuitOutsideAWindowTreePopsNothing)
{
    auto* dialog = new TModalWindow();
    manager->PushModal(dialog);
    const int modals = manager->GetModalCount();
    // Never added to a dialog, so quit has no dialog of its own to close and must leave the open
    // one on top alone.
    auto mode = std::make_unique<GameMode1>();
    mode->OnGameMessage("quit");
    ExpectSavedGameReloaded();
    EXPECT_EQ(manager->GetModalCount(), modals);
    // The test owns this mode and ends it itself; no window would destroy it.
    mode.reset();
    manager->DoPopModal(dialog->GetIdText());
    manager->ProcessDeferredDestroys();
}

} // namespace
