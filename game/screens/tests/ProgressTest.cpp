/*
 * Drives the progress screen, where a player picks one of 48 song records and plays or replays its
 * level, on a fake engine with a fake clock. A test first writes a saved game and level records,
 * then makes the screen, since the screen works out the next level, the unlocked records and the
 * selection when it is made. It then hands buttons to RunButton, or moves the clock and calls
 * Animate, and reads labels, player record, script queue and story request. The last two tests
 * open the screen through its real Lua script instead, and so also cover the dialog around it.
 */
#include "game/screens/progress/Progress.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/tests/ShopFixture.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The order matters: RecordPictures returns its pictures in this order, and the test of the grey
// copies picks them by index, 0 for up, 1 for over and 2 for down.
const char* const kRecordImages[] = {
    "progress/song_button_up.png", "progress/song_button_over.png", "progress/song_button_down.png"};

// Holds at most one directly made screen at a time, together with the asset manager its pictures
// are registered in. Levels are counted from 0 in the helpers and from 1 in the texts, so level 4
// is "Song 5".
class ProgressTest : public ShopTest::ShopFixture {
protected:
    ProgressTest()
    {
        // The texts the tests expect are built from these, with the number in place of [1]: level
        // 4 gives "Play 5" from "Play [1]". Changing one here changes the expected labels below.
        AddStrings({{"prog_song", "Song [1]"}, {"prog_question", "New?"}, {"prog_play", "Play [1]"},
            {"prog_retry", "Retry [1]"}, {"prog_best", "Best [1]"}, {"prog_back", "Back"}, {"prog_next", "Next"},
            {"menu", "Menu"}, {"cash", "Cash [1]"}});
        // Scripts the screen opens note their names, so a test sees what ran.
        AddFile("scripts/pause.lua", "gOpened = (gOpened or '') .. 'pause;'\n"
                                     "MakeDialog { name = 'pause', Window { x = 0, y = 0, w = 10, h = 10 } }");
        // A player whose saved game a replay's end reloads.
        CreateGameApplication(nullptr)->CreateNewUser("Ann");
        // Tests compare the whole queue, or expect it empty, so nothing put there during the setup
        // may remain.
        Game().ClearQueue();
    }

    // This body runs before any member or base is destroyed, so the screen goes while the assets
    // and the fixture's engine still stand.
    ~ProgressTest() override { screen.reset(); }

    // The saved game holds the current level, money and level records; the start mode and
    // replay are not saved.
    void Saved(int currentLevel, int startMode, bool replay = false, int playLevel = -1)
    {
        // Written as a day's end writes it: no day waits to be played again.
        Record().Current_Level = currentLevel;
        // Mode 0 is what reaches the saved game. The wanted mode, replay flag and play level are
        // set after SaveSettings and so exist in memory only; set before it, they would come back
        // when a replay's end reloads the saved game.
        Record().LevelStartMode = 0;
        Game().SaveSettings();
        Record().LevelStartMode = startMode;
        Record().IsReplay = replay;
        Record().PlayLevel = playLevel;
    }

    // Changes the record in memory only. Call it before Saved to make it part of the saved game;
    // called after, it is lost when the screen reloads at the end of a replay.
    void Passed(int level, int bestCash, bool expert)
    {
        LevelData data;
        data.completed = true;
        data.expertCompleted = expert;
        data.bestCash = bestCash;
        Game().SetLevelData(level, data);
    }

    Progress& Screen()
    {
        // The old screen has to go before the new one is made: a plain assignment would build the
        // new one first, with two screens alive at once and the old one's destructor running last.
        // References from an earlier call end here.
        screen.reset();
        screen = std::make_unique<Progress>();
        return *screen;
    }

    std::vector<std::string> Queue()
    {
        // Copied into standard strings so that a whole queue can be compared with a list, order
        // included.
        std::vector<std::string> queue;
        for (const TString& path : Game().GetQueue()) {
            queue.push_back(path.c_str());
        }
        return queue;
    }

    // Opaque pictures of the record images, found by name while the caller keeps them.
    std::vector<std::shared_ptr<PixelTexture>> RecordPictures(int size)
    {
        std::vector<std::shared_ptr<PixelTexture>> pictures;
        for (const char* name : kRecordImages) {
            pictures.push_back(std::make_shared<PixelTexture>(size, size, name));
            std::fill(pictures.back()->pixels.begin(), pictures.back()->pixels.end(), 0xFFFFFFFFu);
            assets.RegisterAsset(name, pictures.back(), false);
        }
        return pictures;
    }

    // Opens the game's screen script as the root window opens it; the dialog on top after it.
    TModalWindow* OpenByScript()
    {
        // Read by its path in the source tree and served through AddFile, because the tests'
        // working folder is empty. A file that cannot be opened gives an empty text, which the
        // check below reports.
        std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/progress.lua");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_FALSE(text.str().empty());
        AddFile("scripts/progress.lua", text.str());
        // The factories must be known before the script runs, as it creates its windows by these
        // names.
        for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
            manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
        }
        // The string returns a function that makes the call. The dialog is already on top when
        // this line is done, so the caller gets it without a Settle.
        EXPECT_EQ(Lua().DoLuaString("return function() DoModal('scripts/progress.lua') end", -1, 0), 0);
        return manager->GetTopModal();
    }

    // Lets the window manager deliver its messages and destroy what was closed.
    void Settle()
    {
        // Messages come before destroys, so that a window closed by a message can go in the same
        // round; later rounds take up what the earlier ones brought about. The fixed count ends
        // the loop even if messages keep coming.
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }

    // One 20 ms tick on the fake clock.
    void Tick(Progress& progress, std::uint32_t milliseconds = 20)
    {
        // The clock moves before Animate, so the screen sees the step as time passed since its
        // last call.
        data->now += milliseconds;
        progress.Animate();
    }

    // Declared before the screen, so it is destroyed after it.
    TAssetManager assets;
    std::unique_ptr<Progress> screen;
};

// With start mode 0 the next level is the current one plus 1, held to 0 to 48; with another mode
// it is the current one itself, held to 0 to 47. So 3 gives 4, 60 gives 48 in mode 0 but 47 in
// mode 2, and -5 gives 0. INT_MAX must give 48 too, where a plain plus 1 would overflow. The
// selection is the next level, but at most 47, the last record.
TEST_F(ProgressTest, TheNextLevelUnlocksItsRecordsAndIsSelected)
{
    const struct {
        const char* name;
        int currentLevel, startMode;
        bool replay;
        int playLevel;
        int next, selected;
        const char* play;
        const char* detail;
        bool star;
    } cases[] = {
        {"new player", -1, 0, false, -1, 0, 0, "Play 1", "New?", false},
        {"after level 4", 3, 0, false, -1, 4, 4, "Play 5", "New?", false},
        // All passed: the last record is selected; it reads as a new level until reselected.
        {"all 48 passed", 47, 0, false, -1, 48, 47, "Play 48", "Best 480", true},
        {"level 8 again", 7, 2, false, -1, 7, 7, "Play 8", "Best 80", false},
        // The replay's own level does not count: the saved game's does, in mode 0.
        {"after a replay of level 3", 9, 1, true, 2, 10, 10, "Play 11", "New?", false},
        {"damaged high", 60, 0, false, -1, 48, 47, "Play 48", "Best 480", true},
        {"damaged high again", 60, 2, false, -1, 47, 47, "Play 48", "Best 480", true},
        {"damaged low", -5, 0, false, -1, 0, 0, "Play 1", "New?", false},
        {"new player again", -1, 2, false, -1, 0, 0, "Play 1", "New?", false},
        {"largest", INT_MAX, 0, false, -1, 48, 47, "Play 48", "Best 480", true},
        {"smallest", INT_MIN, 0, false, -1, 0, 0, "Play 1", "New?", false},
    };
    // Saved writes these two records out in each row, so they also survive the reload in the
    // replay row. Levels 7 and 47 therefore show a best cash even when they are the next to play,
    // as in "Play 8" with "Best 80".
    Passed(7, 80, false);
    Passed(47, 480, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved(c.currentLevel, c.startMode, c.replay, c.playLevel);
        Progress& progress = Screen();
        EXPECT_EQ(progress.GetNextLevel(), c.next);
        EXPECT_EQ(progress.GetSelectedLevel(), c.selected);
        EXPECT_EQ(progress.GetPlayButton()->GetLabel(), TString(c.play));
        EXPECT_EQ(progress.GetDetail()->GetText(), TString(c.detail));
        EXPECT_EQ(progress.GetStarBadge()->IsVisible(), c.star);
        EXPECT_EQ(progress.GetTitle()->GetText(), TString::Format("Song %d", c.selected + 1));
        for (int level = 0; level < Progress::kRecordCount; ++level) {
            const SpriteRadio& record = *progress.GetLevelButton(level);
            // With a next level of 4, records 0 to 4 are open and 5 to 47 locked; with 48 all are
            // open. A locked record has no name in the registry, and its label keeps full red
            // where an open one has 210 of 255.
            const bool unlocked = level <= c.next;
            EXPECT_EQ(progress.GetRegistry().FindName(&record).IsEmpty(), !unlocked) << level;
            EXPECT_EQ(record.IsChecked(), level == c.selected) << level;
            EXPECT_EQ(record.GetLabelPackage()->GetColor().r, unlocked ? 210.0f / 255.0f : 1.0f) << level;
        }
    }
}

TEST_F(ProgressTest, LockedRecordsShowGreyCopiesAlsoAfterADeviceReset)
{
    // Made before the screen, which looks the images up by name, and kept to the end so that they
    // can still be found after the reset.
    const std::vector<std::shared_ptr<PixelTexture>> images = RecordPictures(8);
    Saved(1, 0);
    Progress& progress = Screen();
    for (int pass = 0; pass < 2; ++pass) {
        for (int level : {0, 2, 3, 47}) {
            const SpriteRadio& record = *progress.GetLevelButton(level);
            // Saved(1, 0) makes 2 the next level, so 2 is the last open record and 3 the first
            // locked one.
            const bool unlocked = level <= 2;
            // Up, over, down, and down again for checked and hovered.
            for (int state = 0; state < 4; ++state) {
                const std::shared_ptr<TTexture> image = record.GetStateImage(state);
                ASSERT_NE(image, nullptr) << level << " state " << state << " pass " << pass;
                // State 0 uses the up picture, state 2 the over picture, and states 1 and 3 the
                // down picture. An open record must hold that very texture; a locked one must hold
                // some other, but never none.
                const std::shared_ptr<TTexture> open = images[std::size_t(state == 0 ? 0 : state == 2 ? 1 : 2)];
                EXPECT_EQ(image == open, unlocked) << level << " state " << state << " pass " << pass;
            }
        }
        // The caches are rebuilt before the screen handles the reset. The second pass then asks
        // the same of the images the screen holds afterwards.
        TexTrickManager::GetInstance()->RebuildCaches();
        progress.OnDeviceReset();
    }
}

// Current level 4 opens records 0 to 5, so forward from 5 goes to 0 and back from 0 to 5. With 47
// the next level is 48, which has no record, so the wrap is at 47. A new player has only record 0
// and stays on it both ways.
TEST_F(ProgressTest, BackAndForwardWrapWithinTheUnlockedRecords)
{
    const struct {
        int currentLevel;
        int from;
        bool forward;
        int to;
    } cases[] = {
        {-1, 0, false, 0}, {-1, 0, true, 0},
        {4, 5, true, 0}, {4, 0, false, 5}, {4, 3, true, 4}, {4, 3, false, 2},
        {47, 47, true, 0}, {47, 0, false, 47}, {47, 46, true, 47},
    };
    for (const auto& c : cases) {
        Saved(c.currentLevel, 0);
        Progress& progress = Screen();
        progress.RunButton(progress.GetLevelButton(c.from));
        // Stops here if the start is wrong, as the move would then prove nothing.
        ASSERT_EQ(progress.GetSelectedLevel(), c.from);
        progress.RunButton(c.forward ? progress.GetForwardButton() : progress.GetBackButton());
        EXPECT_EQ(progress.GetSelectedLevel(), c.to) << c.currentLevel << (c.forward ? " forward from " : " back from ")
                                                     << c.from;
        for (int level = 0; level < Progress::kRecordCount; ++level) {
            EXPECT_EQ(progress.GetLevelButton(level)->IsChecked(), level == c.to) << level;
        }
    }
}

// Level 46 passed makes 47 the next one: it alone reads "New?" and "Play", while the records
// before it offer a retry. The star needs an expert pass, so level 1 shows it and level 2 does
// not, though both are passed.
TEST_F(ProgressTest, SelectingARecordShowsItsBestCashStarAndReplay)
{
    Passed(1, 250, true);
    Passed(2, 90, false);
    Saved(46, 0);
    Progress& progress = Screen();
    const struct {
        int level;
        const char* title;
        const char* detail;
        const char* play;
        bool star;
    } cases[] = {
        {1, "Song 2", "Best 250", "Retry 2", true},
        {2, "Song 3", "Best 90", "Retry 3", false},
        // Never passed: a record outside the saved ones reads all zero.
        {40, "Song 41", "Best 0", "Retry 41", false},
        {47, "Song 48", "New?", "Play 48", false},
    };
    for (const auto& c : cases) {
        progress.RunButton(progress.GetLevelButton(c.level));
        EXPECT_EQ(progress.GetTitle()->GetText(), TString(c.title)) << c.level;
        EXPECT_EQ(progress.GetDetail()->GetText(), TString(c.detail)) << c.level;
        EXPECT_EQ(progress.GetPlayButton()->GetLabel(), TString(c.play)) << c.level;
        EXPECT_EQ(progress.GetStarBadge()->IsVisible(), c.star) << c.level;
    }

    // All passed: reselecting the last record offers it as a replay.
    Saved(47, 0);
    // Making this screen destroys the one behind progress, which must not be used from here on.
    // Back and forward go from 47 to 46 and to 47 again; now that it was selected by hand, and 47
    // lies below the next level 48, the label changes from "Play 48" to "Retry 48".
    Progress& done = Screen();
    done.RunButton(done.GetBackButton());
    done.RunButton(done.GetForwardButton());
    EXPECT_EQ(done.GetSelectedLevel(), 47);
    EXPECT_EQ(done.GetPlayButton()->GetLabel(), TString("Retry 48"));
}

TEST_F(ProgressTest, AReleaseOnALockedRecordDoesNothing)
{
    // Level 0 passed opens records 0 and 1, so 2 is the first locked one.
    Saved(0, 0);
    Progress& progress = Screen();
    ASSERT_EQ(progress.GetSelectedLevel(), 1);
    // A locked record is never hovered; even handed over as released it changes nothing.
    progress.RunButton(progress.GetLevelButton(2));
    progress.RunButton(progress.GetLevelButton(47));
    EXPECT_EQ(progress.GetSelectedLevel(), 1);
    EXPECT_EQ(progress.GetTitle()->GetText(), TString("Song 2"));
    EXPECT_FALSE(progress.GetLevelButton(2)->IsChecked());
    EXPECT_EQ(progress.GetLevelButton(2)->GetState(), 0);

    // The same call on an open record does select it, which shows that the lock, and not the way
    // of calling, stopped the two before.
    progress.RunButton(progress.GetLevelButton(0));
    EXPECT_EQ(progress.GetSelectedLevel(), 0);
    EXPECT_TRUE(progress.GetLevelButton(0)->IsChecked());
    EXPECT_FALSE(progress.GetLevelButton(1)->IsChecked());
    // Objects of no button, and none, do nothing either.
    progress.RunButton(std::make_shared<MouseObject>());
    progress.RunButton(nullptr);
    EXPECT_EQ(progress.GetSelectedLevel(), 0);
    EXPECT_TRUE(Game().GetQueue().empty());
}

// Playing the next level leaves start mode 0 and no replay. Playing an earlier one sets mode 1,
// the replay flag and the play level, while Current_Level stays as saved. In these rows songs 1,
// 16 and 32 have a comic, whose script is queued ahead of the newspaper's.
TEST_F(ProgressTest, PlayStartsOrReplaysTheLevelAfterItsComicAndTheNewspaper)
{
    const struct {
        const char* name;
        int currentLevel;
        int selected;
        int startMode;
        bool replay;
        int playLevel;
        const char* comic;
        std::vector<std::string> queue;
    } cases[] = {
        {"new level 1", -1, 0, 0, false, -1, "comics/comic_1.cms", {"scripts/animstory.lua", "scripts/newsblurb.lua"}},
        {"new level 16", 14, 15, 0, false, -1, "comics/comic_2.cms", {"scripts/animstory.lua", "scripts/newsblurb.lua"}},
        {"replay of level 32", 39, 31, 1, true, 31, "comics/comic_3.cms",
            {"scripts/animstory.lua", "scripts/newsblurb.lua"}},
        {"replay of level 6", 39, 5, 1, true, 5, "", {"scripts/newsblurb.lua"}},
        {"new level 6", 4, 5, 0, false, -1, "", {"scripts/newsblurb.lua"}},
        {"last record after all passed", 47, 47, 1, true, 47, "", {"scripts/newsblurb.lua"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue and the story request belong to the game and outlive the screen. Without
        // clearing them, the row for level 6, which has no comic, would still find the request of
        // level 32 before it.
        Game().ClearQueue();
        Game().SetStoryRequest("", 0);
        Saved(c.currentLevel, 0);
        Progress& progress = Screen();
        // For the next level this selects what is already selected. In the last row it matters: it
        // turns the new-level offer on record 47 into a replay.
        progress.RunButton(progress.GetLevelButton(c.selected));
        progress.RunButton(progress.GetPlayButton());
        EXPECT_EQ(Record().LevelStartMode, c.startMode);
        EXPECT_EQ(Record().IsReplay, c.replay);
        EXPECT_EQ(Record().PlayLevel, c.playLevel);
        EXPECT_EQ(Record().Current_Level, c.currentLevel);
        EXPECT_EQ(Game().GetStoryRequest().script, TString(c.comic));
        EXPECT_EQ(Game().GetStoryRequest().value, c.comic[0] != '\0' ? 1 : 0);
        EXPECT_EQ(Queue(), c.queue);
    }
}

TEST_F(ProgressTest, AReplaysUnsavedChangesAreGoneWhenTheScreenOpens)
{
    // Set before Saved, so 300 is the amount in the saved game; the 9000, level 30 and the record
    // of level 2 come after it and exist in memory only.
    Record().Money_Available = 300;
    Saved(5, 1, true, 2);
    Record().Money_Available = 9000;
    Record().Current_Level = 30;
    Passed(2, 777, true);
    Progress& progress = Screen();
    EXPECT_EQ(Record().Money_Available, 300);
    EXPECT_FALSE(Record().IsReplay);
    EXPECT_EQ(Record().LevelStartMode, 0);
    EXPECT_FALSE(Game().GetLevelData(2).completed);
    // From the saved level 5. The level 30 left in memory would have given 31.
    EXPECT_EQ(progress.GetNextLevel(), 6);
    EXPECT_EQ(progress.GetCashText()->GetText(), TString("Cash 300"));

    // Without a replay the record is taken as it is, and the cash text stays as it was made.
    Saved(5, 0);
    Record().Money_Available = 9000;
    // The saved game still holds 300, so 9000 on the text shows that nothing was reloaded.
    Progress& plain = Screen();
    EXPECT_EQ(plain.GetCashText()->GetText(), TString("Cash 9000"));
    Record().Money_Available = 1;
    Tick(plain);
    EXPECT_EQ(plain.GetCashText()->GetText(), TString("Cash 9000"));
}

// At 20 ms a tick, half a second is 25 ticks and five seconds are 250.
TEST_F(ProgressTest, ThePlayerOffPictureBlinksHalfASecondOnAndFiveOff)
{
    Progress& progress = Screen();
    const std::shared_ptr<TSprite>& off = progress.GetPlayerOff();
    // Counts the ticks up to and including the one that changes the visibility. The limit of 1000
    // ends the loop if the picture never changes, and the tick count then fails the check.
    auto ticksUntilChange = [&] {
        const bool was = off->IsVisible();
        int ticks = 0;
        do {
            Tick(progress);
            ++ticks;
        } while (off->IsVisible() == was && ticks < 1000);
        return ticks;
    };
    EXPECT_TRUE(off->IsVisible());
    // A phase ends on its last 20 ms tick, or one later by the float sum of the steps.
    const struct {
        int ticks;
        bool visibleAfter;
        float nextPhase;
    } phases[] = {{25, false, 5.0f}, {250, true, 0.5f}, {25, false, 5.0f}, {250, true, 0.5f}};
    for (const auto& phase : phases) {
        EXPECT_NEAR(ticksUntilChange(), phase.ticks, 1);
        EXPECT_EQ(off->IsVisible(), phase.visibleAfter);
        // Each phase starts with its full length; what the last tick overshot is not carried over.
        EXPECT_FLOAT_EQ(progress.GetBlinkSeconds(), phase.nextPhase);
    }
}

TEST_F(ProgressTest, TheMenuPausesAndTheFirstTickAfterThePauseIsShort)
{
    Progress& progress = Screen();
    EXPECT_EQ(Progress::GetCurrent(), &progress);
    // The cast turns the screen's address into that of its LiveScreen base, which is the pointer
    // the list holds.
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kProgress), static_cast<LiveScreen*>(&progress));
    Tick(progress);
    Tick(progress);
    const float before = progress.GetBlinkSeconds();

    progress.RunButton(progress.GetMenuButton());
    ASSERT_NE(MusicManager::GetInstance(), nullptr);
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
    // The pause stops the frame clock, so the next Animate starts it afresh and does not measure
    // from the last tick.
    EXPECT_FALSE(Game().GetFrameClock().started);
    EXPECT_TRUE(Game().GetQueue().empty());
    // Ten seconds under the pause dialog count as one short step.
    data->now += 10000;
    progress.SetPaused(false);
    EXPECT_FALSE(MusicManager::GetInstance()->IsPaused());
    progress.Animate();
    // Only one 20 ms step is taken off. Ten whole seconds would have ended the half-second phase
    // and hidden the picture.
    EXPECT_FLOAT_EQ(progress.GetBlinkSeconds(), before - 0.02f);
    EXPECT_TRUE(progress.GetPlayerOff()->IsVisible());

    screen.reset();
    EXPECT_EQ(Progress::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kProgress), nullptr);
}

TEST_F(ProgressTest, TheScreenScriptOpensTheScreenAndQuitAsFirstWordClosesIt)
{
    Saved(3, 0);
    TModalWindow* top = OpenByScript();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->GetName().c_str(), "progresswindow");
    Progress* progress = Progress::GetCurrent();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetNextLevel(), 4);

    // The menu opens the pause dialog's script over the screen.
    progress->RunButton(progress->GetMenuButton());
    // The pause dialog is asked for by message, so it is there only after the messages are
    // delivered.
    Settle();
    EXPECT_EQ(std::string(Lua().GetGlobalString("gOpened").c_str()), "pause;");
    ASSERT_NE(manager->GetTopModal(), nullptr);
    EXPECT_STREQ(manager->GetTopModal()->GetName().c_str(), "pause");
    // The pause dialog must be gone before the messages below, as the checks compare the top
    // dialog with the screen's own.
    manager->DoPopModal("pause");
    Settle();
    ASSERT_EQ(manager->GetTopModal(), top);

    // The first word must be exactly "quit": a capital letter, a longer word, another word before
    // it or no word at all leaves the screen open.
    for (const char* ignored : {"Quit", "quitting", "go quit", ""}) {
        ASSERT_EQ(Lua().DoLuaString(TString::Format("OnGameMessage('%s')", ignored), -1, 0), 0) << ignored;
        EXPECT_EQ(manager->GetTopModal(), top) << ignored;
    }
    // Leading spaces and further words do not matter.
    ASSERT_EQ(Lua().DoLuaString("OnGameMessage('  quit now please')", -1, 0), 0);
    Settle();
    // The dialog is destroyed by now; its pointer is only compared, never followed.
    EXPECT_NE(manager->GetTopModal(), top);
    EXPECT_EQ(Progress::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kProgress), nullptr);
    // The screen's Lua function went with it, so the same call is now a script error.
    EXPECT_NE(Lua().DoLuaString("OnGameMessage('quit')", -1, 0), 0);
}

TEST_F(ProgressTest, PlayClosesTheScreensDialog)
{
    Saved(6, 0);
    TModalWindow* top = OpenByScript();
    ASSERT_NE(Progress::GetCurrent(), nullptr);
    Progress::GetCurrent()->RunButton(Progress::GetCurrent()->GetPlayButton());
    Settle();
    EXPECT_NE(manager->GetTopModal(), top);
    EXPECT_EQ(Progress::GetCurrent(), nullptr);
    // Level 6 passed makes song 8 the next one, which has no comic, so the newspaper alone is
    // queued.
    EXPECT_EQ(Queue(), std::vector<std::string>{"scripts/newsblurb.lua"});
}

} // namespace
