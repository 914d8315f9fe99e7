/*
 * Tests the newspaper page shown before a level: the level it announces, its goals and photo, the
 * shop that opens over it, its buttons and the script that opens it as a window. The fixture tests
 * set up the player's record with Progress, which saves one state and leaves another in memory,
 * and only then build the page. Pressing start is judged by the record, which has to come through
 * the reload of the saved game, and by the script queued in the application. Tests outside the
 * fixture check the photo table and compare the shipped goals with the sample level files.
 */
#include "game/screens/news/NewsBlurb.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameText.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/news/NewsPicture.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/tests/ShopFixture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Velt;

namespace {

class NewsBlurbTest : public ShopTest::ShopFixture {
protected:
    NewsBlurbTest()
    {
        // "[1]" marks where a number is put in: "Level [1]" becomes "Level 4". A goal text that
        // still shows "[1]" therefore tells a test that no goal was found.
        AddStrings({{"news_level", "Level [1]"}, {"level_title_1", "Suds on Main Street"},
            {"level_blurb_1", "A new shop opens."}, {"todays_goal", "Goal:"}, {"news_normal", "[1] normal"},
            {"news_expert", "[1] expert"}, {"start_level", "Start"}, {"menu", "Menu"}});
        // A player whose saved game the start button reloads.
        CreateGameApplication(nullptr)->CreateNewUser("Ann");
    }

    // The saved game holds the current level; the start mode and replay are not saved.
    void Progress(int currentLevel, int startMode, bool replay = false, int playLevel = -1)
    {
        // Written as a day's end writes it: no day waits to be played again.
        Record().Current_Level = currentLevel;
        Record().LevelStartMode = 0;
        Game().SaveSettings();
        // Set after the save, so these three exist only in memory. The start button's reload would
        // lose them unless the page carries them across, which the start tests check.
        Record().LevelStartMode = startMode;
        Record().IsReplay = replay;
        Record().PlayLevel = playLevel;
    }

    // Reads a goal object of the fields into the database from its data files.
    void Goals(Database& database, const std::string& fields)
    {
        // The manifest names its files without the folder, while the file itself is served under
        // "database/".
        AddFile("database/manifest.dat", "goals.dat\n");
        AddFile("database/goals.dat", "New_DataObject easy_goals\n" + fields + "\nend_object\nend_file\n");
        database.ReadManifest();
        // Files are loaded one per call, so the loop runs until none is left and the goal object
        // is complete before the page asks for it.
        while (database.HasFilesToLoad()) {
            database.LoadFile();
        }
    }

    NewsBlurb& Page()
    {
        // The new page is constructed before the assignment destroys the old one, so for a moment
        // two pages exist. A reference returned earlier is dead after the next call.
        page = std::make_unique<NewsBlurb>();
        return *page;
    }

    // Owned by the derived fixture and therefore destroyed before the base fixture's members,
    // unless a test resets it sooner.
    std::unique_ptr<NewsBlurb> page;

};

TEST(NewsPictureTest, EachLevelNumberHasItsPhotoAndOthersNone)
{
    // The cases take both edges of the range: 0 and 48 still have a photo, the same one as level
    // 1, while -1 and 49 get an empty name.
    const struct {
        int level;
        const char* picture;
    } cases[] = {{-1, ""}, {0, "news/inshop.png"}, {1, "news/inshop.png"}, {2, "news/station_1.png"},
        {3, "news/mivo.png"}, {20, "news/whackmouse.png"}, {28, "news/cat-dance.png"}, {47, "news/catnsneak.png"},
        {48, "news/inshop.png"}, {49, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetNewsPicture(c.level), TString(c.picture)) << c.level;
    }
}

TEST_F(NewsBlurbTest, ThePageAnnouncesTheNextLevelAndStartQueuesItsScript)
{
    // Current_Level counts from 0 and the page's number from 1. Start mode 0 goes on to the next
    // level, so 2 becomes 3 and the page shows 4. Mode 2 stays on the level: 7 shows 8. A replay
    // shows PlayLevel + 1, so 4 shows 5, and leaves Current_Level alone. Neither step may overflow
    // at INT_MAX.
    const struct {
        const char* name;
        int currentLevel, startMode;
        bool replay;
        int playLevel;
        int shown;
        bool minigame;
        int currentAfter;
        bool replayAfter;
        int playLevelAfter;
        const char* script;
    } cases[] = {
        {"new player", -1, 0, false, -1, 1, false, 0, false, -1, "scripts/gamemode1.lua"},
        {"after level 3", 2, 0, false, -1, 4, true, 3, false, -1, "scripts/minigame_platform.lua"},
        {"level 47", 45, 0, false, -1, 47, true, 46, false, -1, "scripts/minigame_platform.lua"},
        {"level 48", 46, 0, false, -1, 48, false, 47, false, -1, "scripts/gamemode1.lua"},
        {"replay of level 5", 10, 1, true, 4, 5, false, 10, true, 4, "scripts/gamemode1.lua"},
        {"level 8 again", 7, 2, false, -1, 8, true, 7, false, -1, "scripts/minigame_platform.lua"},
        {"past the last", 60, 0, false, -1, 62, false, 61, false, -1, "scripts/gamemode1.lua"},
        // A saved game may hold any level: the number stops at the largest int.
        {"the largest level", INT_MAX, 0, false, -1, INT_MAX, false, INT_MAX, false, -1, "scripts/gamemode1.lua"},
        {"replay of the largest level", 3, 1, true, INT_MAX, INT_MAX, false, 3, true, INT_MAX,
            "scripts/gamemode1.lua"},
    };
    for (const auto& c : cases) {
        // Scripts queued by the case before would otherwise break the check for exactly one entry.
        Game().ClearQueue();
        Progress(c.currentLevel, c.startMode, c.replay, c.playLevel);
        NewsBlurb& blurb = Page();
        EXPECT_EQ(blurb.GetLevelNumber(), c.shown) << c.name;
        EXPECT_EQ(blurb.IsMinigamePage(), c.minigame) << c.name;
        EXPECT_EQ(blurb.GetPictureName(), GetNewsPicture(c.shown)) << c.name;
        EXPECT_EQ(blurb.GetLevelHeading()->GetText(), TString::Format("Level %d", c.shown)) << c.name;
        // A minigame page has no money goals, so the goal heading, both goals and the two sparkles
        // beside them are off together.
        EXPECT_EQ(blurb.GetGoalHeading()->IsVisible(), !c.minigame) << c.name;
        EXPECT_EQ(blurb.GetNormalGoal()->IsVisible(), !c.minigame) << c.name;
        EXPECT_EQ(blurb.GetExpertGoal()->IsVisible(), !c.minigame) << c.name;
        EXPECT_EQ(blurb.GetSparkles(0).spawnRate, c.minigame ? 0.0f : 5.0f) << c.name;
        EXPECT_EQ(blurb.GetSparkles(1).spawnRate, c.minigame ? 0.0f : 3.0f) << c.name;

        blurb.RunButton(blurb.GetStartButton());
        // Only the cases that go on to a new level change Current_Level, and they do so when start
        // is pressed: 45 becomes 46 for the page of level 47.
        EXPECT_EQ(Record().Current_Level, c.currentAfter) << c.name;
        EXPECT_EQ(Record().IsReplay, c.replayAfter) << c.name;
        EXPECT_EQ(Record().PlayLevel, c.playLevelAfter) << c.name;
        // Asserted, because front() on an empty queue is undefined.
        ASSERT_EQ(Game().GetQueue().size(), 1u) << c.name;
        EXPECT_EQ(Game().GetQueue().front(), TString(c.script)) << c.name;
    }
}

// Try again after a failed day: a failed day is not saved, so the saved game the start button
// reads back holds the day before it, or no level at all for a new player.
TEST_F(NewsBlurbTest, TryAgainAfterAFailedDayStartsTheDayJustPlayed)
{
    const struct {
        const char* name;
        int savedLevel, currentLevel;
        bool replay;
        int playLevel;
        int shown;
    } cases[] = {
        {"a new player's day 1", -1, 0, false, -1, 1},
        {"day 2", 0, 1, false, -1, 2},
        {"day 6", 4, 5, false, -1, 6},
        {"a replay of day 5", 10, 10, true, 4, 5},
    };
    for (const auto& c : cases) {
        Game().ClearQueue();
        // Saves the level before the failed day. Progress also resets the replay fields in memory,
        // so the lines that put the failed day into the record have to follow it.
        Progress(c.savedLevel, 2);
        Record().Current_Level = c.currentLevel;
        Record().IsReplay = c.replay;
        Record().PlayLevel = c.playLevel;
        NewsBlurb& blurb = Page();
        EXPECT_EQ(blurb.GetLevelNumber(), c.shown) << c.name;

        blurb.RunButton(blurb.GetStartButton());
        // The play level counts from 0. For "day 6" the file holds 4 and memory 5: the page shows
        // 6 and 5 must be played. Taking the level from the reloaded file would start day 5
        // instead.
        EXPECT_EQ(Game().GetPlayLevel(), c.shown - 1) << c.name;
        EXPECT_EQ(Record().IsReplay, c.replay) << c.name;
        EXPECT_EQ(Record().Current_Level, c.currentLevel) << c.name;
        ASSERT_EQ(Game().GetQueue().size(), 1u) << c.name;
        EXPECT_EQ(Game().GetQueue().front(), TString("scripts/gamemode1.lua")) << c.name;
    }
}

TEST_F(NewsBlurbTest, GoalsComeFromTheGoalObjectAndGrowInHardMode)
{
    // Hard mode raises both goals by a fifth and drops the fraction: 500 becomes 600, and 151
    // becomes 181.2, shown as 181. When the object, the field or the right field type is missing,
    // the text keeps its "[1]".
    const struct {
        const char* name;
        const char* fields;
        bool hard;
        const char* normal;
        const char* expert;
    } cases[] = {
        {"easy", "TPoint Level_1 500 750", false, "500 normal", "750 expert"},
        {"hard", "TPoint Level_1 500 750", true, "600 normal", "900 expert"},
        {"hard truncates", "TPoint Level_1 151 251", true, "181 normal", "301 expert"},
        // Goals at the ends of the int range show the nearest int, never the other sign.
        {"easy at the int limits", "TPoint Level_1 2147483647 -2147483648", false, "2147483647 normal",
            "-2147483648 expert"},
        {"hard beyond the int limits", "TPoint Level_1 2147483647 -2147483648", true, "2147483647 normal",
            "-2147483648 expert"},
        {"no field", "TPoint Level_2 500 750", false, "[1] normal", "[1] expert"},
        {"field of another type", "int Level_1 500", false, "[1] normal", "[1] expert"},
        {"no object", nullptr, false, "[1] normal", "[1] expert"},
    };
    for (const auto& c : cases) {
        // A new player's page announces level 1, so the field looked up is Level_1; a Level_2
        // field must not be used in its place.
        Progress(-1, 0);
        // The page asks the newest database.
        const auto database = std::make_shared<Database>();
        // A null entry leaves the new database empty, which is the case without a goal object.
        if (c.fields != nullptr) {
            Goals(*database, c.fields);
        }
        // Has to come before the page is built, since the goal texts are read straight after
        // construction.
        SetHardMode(c.hard);
        NewsBlurb& blurb = Page();
        EXPECT_EQ(blurb.GetNormalGoal()->GetText(), TString(c.normal)) << c.name;
        EXPECT_EQ(blurb.GetExpertGoal()->GetText(), TString(c.expert)) << c.name;
    }
}

// One factor serves both axes, so the photo keeps its proportions. In each case the scaled width
// comes out at 196: 392 x 0.5, 98 x 2 and 196 x 1. Small pictures are enlarged as well as large
// ones reduced.
TEST_F(NewsBlurbTest, ThePictureFitsItsBoxAndAnEmptyPictureKeepsScaleOne)
{
    TAssetManager assets;
    const struct {
        int width, height;
        float scale;
    } cases[] = {{392, 98, 0.5f}, {98, 49, 2.0f}, {196, 196, 1.0f}};
    for (const auto& c : cases) {
        const std::shared_ptr<TTexture> picture = TTexture::CreateBlank(c.width, c.height, true, 0);
        ASSERT_NE(picture, nullptr);
        // This is the photo of level 1, the level a new player's page shows. Each round registers
        // another picture under the same name before building its page, which must then hold that
        // very texture.
        assets.RegisterAsset("news/inshop.png", picture, false);
        Progress(-1, 0);
        NewsBlurb& blurb = Page();
        EXPECT_EQ(blurb.GetPicture()->GetSprite()->GetTexture(), picture);
        EXPECT_FLOAT_EQ(blurb.GetPicture()->GetScale().x, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(blurb.GetPicture()->GetScale().y, c.scale) << c.width << "x" << c.height;
    }
    // No such file: the texture reports no size, and the picture stays unscaled.
    Progress(4, 0);
    NewsBlurb& blurb = Page();
    // A current level of 4 goes on to 5, shown as level 6, whose photo was not registered above.
    EXPECT_EQ(blurb.GetPictureName(), TString("news/roredu1.png"));
    EXPECT_FLOAT_EQ(blurb.GetPicture()->GetScale().x, 1.0f);
}

TEST_F(NewsBlurbTest, TheShopOpensOverThePageOfLevelThreeAndThePageWaitsForIt)
{
    // A current level of 1 asks for the shop both when the player goes on to level 3 and when
    // level 2 is started again. In a replay PlayLevel decides: 2 asks for the shop, 1 does not,
    // although Current_Level is 1 there too.
    const struct {
        const char* name;
        int currentLevel, startMode;
        bool replay;
        int playLevel;
        bool shop;
    } cases[] = {
        {"after level 2", 1, 0, false, -1, true},
        {"level 2 again", 1, 2, false, -1, true},
        {"replay of level 3", 9, 1, true, 2, true},
        {"replay of level 2", 1, 1, true, 1, false},
        {"after level 3", 2, 0, false, -1, false},
    };
    for (const auto& c : cases) {
        Progress(c.currentLevel, c.startMode, c.replay, c.playLevel);
        NewsBlurb& blurb = Page();
        TWindowStyle style;
        blurb.Init(style);
        EXPECT_EQ(blurb.IsShopRequested(), c.shop) << c.name;
        // While the request waits the page draws nothing; without a request it draws at once.
        EXPECT_EQ(DrawnIn2d([&] { blurb.Draw(); }).empty(), c.shop) << c.name;
        // The test serves no shop screen script, so the request opens nothing.
        blurb.Animate();
        // Animate uses the request up even when no shop could be opened, so the page cannot stay
        // blank for good.
        EXPECT_FALSE(blurb.IsShopRequested()) << c.name;
        EXPECT_FALSE(DrawnIn2d([&] { blurb.Draw(); }).empty()) << c.name;
    }
}

TEST_F(NewsBlurbTest, TheMenuButtonPausesTheMusicAndRestartsTheFrameClock)
{
    Progress(-1, 0);
    NewsBlurb& blurb = Page();
    // The page enters itself in the list of live screens. The cast yields the address of its
    // LiveScreen part, which may differ from that of the page itself.
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kNewsBlurb), static_cast<LiveScreen*>(&blurb));
    EXPECT_EQ(NewsBlurb::GetCurrent(), &blurb);
    // Set by hand so that finding it false afterwards proves the menu button cleared it.
    Game().GetFrameClock().started = true;
    blurb.RunButton(blurb.GetMenuButton());
    ASSERT_NE(MusicManager::GetInstance(), nullptr);
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
    EXPECT_FALSE(Game().GetFrameClock().started);
    // Opening the menu must not start the day: no script is queued and the level stays where it
    // was.
    EXPECT_TRUE(Game().GetQueue().empty());
    EXPECT_EQ(Record().Current_Level, -1);
    // The pause works both ways: lifting it on the page lets the music go on.
    blurb.SetPaused(false);
    EXPECT_FALSE(MusicManager::GetInstance()->IsPaused());

    // A release away from both buttons, or on another object, does nothing.
    blurb.OnMouseDown(TPoint(10, 590));
    blurb.OnMouseUp(TPoint(10, 590));
    // The picture is neither of the two buttons, so running it must leave queue and record as they
    // were.
    blurb.RunButton(blurb.GetPicture());
    EXPECT_TRUE(Game().GetQueue().empty());
    EXPECT_EQ(Record().Current_Level, -1);

    // Destroying the page has to clear both ways of finding it, or later callers would hold a
    // dangling pointer.
    page.reset();
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kNewsBlurb), nullptr);
    EXPECT_EQ(NewsBlurb::GetCurrent(), nullptr);
}

TEST_F(NewsBlurbTest, TheScreenScriptOpensThePageAndQuitAsFirstWordClosesIt)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/newsblurb.lua");
    std::stringstream text;
    text << file.rdbuf();
    // A stream that failed to open raises no error and yields empty text, so a missing script is
    // caught here.
    ASSERT_FALSE(text.str().empty());
    AddFile("scripts/newsblurb.lua", text.str());
    bool registered = false;
    // The script creates its windows by class name, so the game's whole list is registered before
    // it runs. On the way the loop notes whether "NewsBlurb" is listed with the right factory.
    for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
        registered |= windowClass.name == TString("NewsBlurb") && windowClass.factory == &NewsBlurb::ClassId;
        manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
    EXPECT_TRUE(registered);
    Progress(-1, 0);
    TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
    ASSERT_EQ(lua.DoLuaString("return function() DoModal('scripts/newsblurb.lua') end", -1, 0), 0);
    TModalWindow* top = manager->GetTopModal();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->GetName().c_str(), "newsblurbwindow");
    ASSERT_NE(NewsBlurb::GetCurrent(), nullptr);
    EXPECT_TRUE(NewsBlurb::GetCurrent()->IsKindOf(&BaseWindow::ClassId));

    // The first word must be exactly "quit": a longer word, "quit" in second place and an empty
    // message all leave the window open.
    for (const char* ignored : {"quitting", "go quit", ""}) {
        ASSERT_EQ(lua.DoLuaString(TString::Format("OnGameMessage('%s')", ignored), -1, 0), 0) << ignored;
        EXPECT_EQ(manager->GetTopModal(), top) << ignored;
    }
    // Leading spaces are skipped and the words after the first are ignored.
    ASSERT_EQ(lua.DoLuaString("OnGameMessage('  quit now please')", -1, 0), 0);
    // Closing passes through the message queue and the deferred destroys, so the page may outlive
    // the call above. Several rounds leave room for one step to cause another.
    for (int round = 0; round < 4; ++round) {
        manager->ProcessMessages();
        manager->ProcessDeferredDestroys();
    }
    EXPECT_NE(manager->GetTopModal(), top);
    EXPECT_EQ(NewsBlurb::GetCurrent(), nullptr);
    // The message handler went away with the window, so the same kind of call now ends in a Lua
    // error.
    EXPECT_NE(lua.DoLuaString("OnGameMessage('quit')", -1, 0), 0);
}

} // namespace

namespace {

// Reads a shipped asset from the source tree rather than one served by a fixture. A missing file
// gives an empty string, which the caller has to check for.
std::string ReadSourceAsset(const std::string& name)
{
    std::ifstream file(VG_GAME_SOURCE_ASSETS "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number after the first occurrence of the key in the text; -1 when missing.
int NumberAfter(const std::string& text, const std::string& key)
{
    // atoi skips the space after the key and stops at the first character that is no digit, so
    // "testwin cashearned >= 500" gives 500. A key followed by no number gives 0.
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

TEST(NewsSampleGoalsTest, TheSampleLevelsGoalsMatchTheirTestsAndEveryLevelHasGoals)
{
    const std::string goals = ReadSourceAsset("database/goals.dat");
    ASSERT_NE(goals.find("New_DataObject easy_goals"), std::string::npos);
    EXPECT_NE(ReadSourceAsset("database/manifest.dat").find("goals.dat"), std::string::npos);
    for (int n = 1; n <= 48; ++n) {
        // The space after the number matters: without it "Level_1" would also be found in
        // "Level_10".
        EXPECT_NE(goals.find("Level_" + std::to_string(n) + " "), std::string::npos) << n;
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string level = ReadSourceAsset("levels/easy/level" + std::to_string(n) + ".lvl");
        ASSERT_FALSE(level.empty()) << n;
        // Reading starts at the level's name, so the first word taken is "Level_n" and the next
        // two are its normal and expert goals.
        std::istringstream fields(goals.substr(goals.find("Level_" + std::to_string(n) + " ")));
        std::string name;
        int normal = -1;
        int expert = -1;
        fields >> name >> normal >> expert;
        // The level file carries the same amounts in its win and bonus tests, so changing only one
        // of the two files fails here.
        EXPECT_EQ(normal, NumberAfter(level, "testwin cashearned >=")) << n;
        EXPECT_EQ(expert, NumberAfter(level, "testbonus cashearned >=")) << n;
    }
}

} // namespace
