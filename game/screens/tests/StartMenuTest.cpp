/*
 * Tests the start menu on a fake clock: which buttons a play level opens, what each command opens
 * or queues, how dialog answers lead to a started game, and how the backdrop moves. A case sets up
 * its profile with Player() first and then builds the menu with Menu(), so the menu starts from
 * that saved state. Dialog scripts are stubs that note their names in a Lua global, which Opened()
 * reads and clears, while screens due to follow are read from the game's queue. Answer() plays the
 * part of a closing dialog, and Tick() moves the clock and the menu together. A start request is
 * made by a command or an answer and used up by the next tick, so tests of the request look at it
 * before ticking.
 */
#include "game/screens/startmenu/StartMenu.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/ui/TMessage.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/world/TexTrickManager.h"
#include "game/screens/startmenu/StartMenuBackdrop.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/tests/ShopFixture.h"

#include <cmath>
#include <deque>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The order is up, over, down, which differs from the button's state numbers: state 1 is down and
// state 2 is over. The level gate test maps between the two.
const char* const kMainImages[] = {
    "buttons/main_button_up.png", "buttons/main_button_over.png", "buttons/main_button_down.png"};

// Holds at most one menu at a time and the stub scripts around it. A reference from Menu() is
// valid only until the next Menu() call or a reset of the menu.
class StartMenuTest : public ShopTest::ShopFixture {
protected:
    StartMenuTest()
    {
        // The welcome text has [1] twice, so a test can see that only the first one is replaced by
        // the player's name.
        AddStrings({{"gamemode1", "Play"}, {"gamemode2", "Minigames"}, {"options", "Options"},
            {"medals", "Trophies"}, {"changeplayer", "Change Player"}, {"welcome", "Hello, [1]! Hi [1]"},
            {"version1", "Version"}, {"copyright", "(c) us"}});
        // Every dialog and script the menu opens notes its name, so a test sees what ran.
        for (const char* name : {"entername", "hardmode", "options", "chooseplayer", "quitverify"}) {
            // Names are appended, not overwritten, so two dialogs opened in a row would read
            // "entername;hardmode;" and both the count and the order can be checked. The "or ''"
            // covers the first note after Opened() has set the global to nil.
            AddFile(std::string("scripts/") + name + ".lua", std::string("gOpened = (gOpened or '') .. '") + name + ";'");
        }
        application = CreateGameApplication(nullptr);
        Game();
    }

    ~StartMenuTest() override { menu.reset(); }

    // A saved player at the play level.
    void Player(int playLevel)
    {
        // The user is made once per test and then kept, so calls after the first only reset the
        // record. A case that needs no profile must therefore run before the first call.
        if (application->GetNumUsers() == 0) {
            application->CreateNewUser("Ann");
        }
        // The reset comes before the level is written, or it would wipe the level. Saving last
        // puts the clean record in the settings, so nothing an earlier case saved carries over.
        Game().ResetGameState();
        Record().Current_Level = playLevel;
        Game().SaveSettings();
    }

    StartMenu& Menu()
    {
        // The old menu must be gone before the new one is built. With the assignment alone, the
        // new menu would be constructed while the old one still lived, and the old destructor
        // would run last, although StartMenu::GetCurrent() tracks a single menu.
        menu.reset();
        menu = std::make_unique<StartMenu>();
        return *menu;
    }

    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }
    // Reading also clears, so each call returns just what was opened since the call before. Some
    // tests call it only to throw earlier notes away.
    std::string Opened()
    {
        const std::string opened = Lua().GetGlobalString("gOpened").c_str();
        Lua().DoLuaString("gOpened = nil", -1, 0);
        return opened;
    }
    std::vector<std::string> Queue()
    {
        std::vector<std::string> queue;
        for (const TString& path : Game().GetQueue()) {
            queue.push_back(path.c_str());
        }
        return queue;
    }
    // A dialog closes with the answer.
    void Answer(const char* answer)
    {
        // The answer travels in this global, not in the message, so it has to be set before the
        // message is sent.
        Lua().SetGlobalString("gReturnValue", answer);
        TMessage closed(kModalClosed, "00000001", nullptr);
        // The menu is expected to return false for a closed dialog, whether or not it makes use of
        // the answer.
        EXPECT_FALSE(menu->OnMessage(&closed));
    }
    // One 20 ms tick of the menu on the fake clock.
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            // The clock moves first, so each Animate() sees 20 ms gone by. Moving it once for all
            // the ticks would give one long step and then steps of no time.
            data->now += 20;
            menu->Animate();
        }
    }

    GameApplication* application = nullptr;
    std::unique_ptr<StartMenu> menu;
};

TEST_F(StartMenuTest, TheLevelGateGreysTheShopAndMinigamesAndTheLastLevelReddensTheBall)
{
    TAssetManager assets;
    // Keeps the textures alive for the whole test and in the order of kMainImages, so a button's
    // image can be compared by pointer.
    std::vector<std::shared_ptr<TTexture>> normal;
    for (const char* name : kMainImages) {
        normal.push_back(TTexture::CreateBlank(8, 8, true, 0));
        assets.RegisterAsset(name, normal.back(), false);
    }
    // The shop opens at level 2, the minigames at 3, and the ball turns red at 47. Levels 1, 2 and
    // 46 sit just below a change, and -7 and 90 lie well outside the range to show that the gates
    // are comparisons, not lookups.
    const struct {
        int playLevel;
        bool minigames, shop, red;
    } cases[] = {{-1, false, false, false}, {1, false, false, false}, {2, false, true, false},
        {3, true, true, false}, {46, true, true, false}, {47, true, true, true}, {-7, false, false, false},
        {90, true, true, true}};
    for (const auto& c : cases) {
        Player(c.playLevel);
        StartMenu& startMenu = Menu();
        // The first pass checks the images made with the menu, the second those made again after
        // the device reset.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& gate : {std::make_pair(1, c.minigames), std::make_pair(3, c.shop)}) {
                SpriteButton& button = *startMenu.GetButton(gate.first);
                EXPECT_EQ(button.IsEnabled(), gate.second) << c.playLevel << " button " << gate.first;
                for (int state : {0, 2, 1}) {
                    const std::shared_ptr<TTexture> image = button.GetStateImage(state);
                    // Turns a state into an index of kMainImages: 0 stays 0, 2 (over) becomes 1,
                    // and 1 (down) becomes 2.
                    const std::shared_ptr<TTexture> expected = normal[std::size_t(state == 0 ? 0 : state == 2 ? 1 : 2)];
                    ASSERT_NE(image, nullptr) << c.playLevel << " pass " << pass;
                    // An open button must show the registered texture itself, a closed one some
                    // other texture. Only the identity is compared, not the pixels.
                    EXPECT_EQ(image == expected, gate.second) << c.playLevel << " state " << state << " pass " << pass;
                }
                const TColor label = button.GetLabelPackage()->GetColor();
                EXPECT_NEAR(label.r, gate.second ? 0.0f : 210.0f / 255.0f, 1e-3f) << c.playLevel;
            }
            // A device reset drops the grey copies; the menu makes them again.
            TexTrickManager::GetInstance()->RebuildCaches();
            startMenu.OnDeviceReset();
        }
        const TColor tint = startMenu.GetBackdrop().GetDiscoBall()->GetSprite()->GetSpec().color;
        EXPECT_EQ(tint.g, c.red ? 0.0f : 1.0f) << c.playLevel;
        EXPECT_EQ(tint.a, c.red ? 0.5f : 1.0f) << c.playLevel;
        // These buttons have no level gate. Button 5 is left out because it depends on a profile,
        // which the next test covers.
        for (int always : {0, 2, 4, 6}) {
            EXPECT_TRUE(startMenu.GetButton(always)->IsEnabled()) << always;
        }
    }
}

TEST_F(StartMenuTest, TheGreetingAndChangePlayerShowOnlyWithAProfile)
{
    // Set before the menu is built, so that its version text can include it.
    SetSetting("version", "2.5");
    StartMenu& nobody = Menu();
    EXPECT_FALSE(nobody.GetGreeting()->IsVisible());
    EXPECT_FALSE(nobody.GetButton(5)->IsActive());
    EXPECT_EQ(nobody.GetVersionText()->GetText(), TString("Version 2.5"));
    EXPECT_EQ(nobody.GetNoticeText()->GetText(), TString("(c) us"));

    // The brackets in the name check that inserted text is kept as it is and not taken for a
    // placeholder.
    application->CreateNewUser("Bo [b]");
    StartMenu& greeted = Menu();
    EXPECT_TRUE(greeted.GetGreeting()->IsVisible());
    EXPECT_TRUE(greeted.GetButton(5)->IsActive());
    EXPECT_EQ(greeted.GetGreeting()->GetText(), TString("Hello, Bo [b]! Hi [1]"));
    EXPECT_EQ(StartMenu::GetCurrent(), &greeted);
    menu.reset();
    EXPECT_EQ(StartMenu::GetCurrent(), nullptr);

    // The indices -1 and 7 lie just outside the buttons 0 to 6 and must give a zero position and
    // an empty label.
    const struct {
        int index;
        float x, y;
        const char* label;
    } rows[] = {{0, 170, 290, "Play"}, {5, 105, 55, "Change Player"}, {6, 170, 545, "Quit"}, {-1, 0, 0, ""},
        {7, 0, 0, ""}};
    for (const auto& row : rows) {
        // Both calls are static and are made here with no menu alive.
        EXPECT_EQ(StartMenu::GetButtonPosition(row.index), TVec2(row.x, row.y)) << row.index;
        EXPECT_EQ(StartMenu::GetButtonLabel(row.index), TString(row.label)) << row.index;
    }
}

TEST_F(StartMenuTest, EachButtonRunsItsCommand)
{
    const int kNone = StartMenu::kNoPendingButton;
    // The cases without a profile must stay first, since Player() creates a user that lasts for
    // the rest of the test. Pending is the button that waits for a dialog's answer, and
    // startRequest is the game to start, or -1 for none. A new player who has a profile gets both
    // at once: the question opens and the request is already made.
    const struct {
        const char* name;
        int hovered; // a button index, 7 the disco ball
        bool profile;
        int playLevel;
        const char* opened;
        std::vector<std::string> queued;
        int pending, startRequest;
    } cases[] = {
        {"play without a profile", 0, false, -1, "entername;", {}, 0, -1},
        {"minigames without a profile", 1, false, -1, "entername;", {}, 1, -1},
        {"play for a new player", 0, true, -1, "hardmode;", {}, 0, 0},
        {"play with progress", 0, true, 5, "", {}, kNone, 0},
        {"minigames with progress", 1, true, 5, "", {}, kNone, 1},
        {"options", 2, true, 5, "options;", {}, kNone, -1},
        {"shop", 3, true, 5, "", {"scripts/shopping.lua"}, kNone, -1},
        {"trophies", 4, true, 5, "", {"scripts/trophywindow.lua"}, kNone, -1},
        {"change player", 5, true, 5, "chooseplayer;", {}, kNone, -1},
        {"quit", 6, true, 5, "quitverify;", {}, kNone, -1},
        {"disco ball before the last level", 7, true, 46, "", {}, kNone, -1},
        {"disco ball at the last level", 7, true, 47, "", {"scripts/sct.lua"}, kNone, -1},
    };
    for (const auto& c : cases) {
        if (c.profile) {
            Player(c.playLevel);
        }
        Game().ClearQueue();
        StartMenu& startMenu = Menu();
        // Drops whatever was noted while the menu was built, so the check below sees the command
        // alone.
        Opened();
        const std::shared_ptr<MouseObject> hovered = c.hovered == 7
            ? std::static_pointer_cast<MouseObject>(startMenu.GetBackdrop().GetDiscoBall())
            : std::static_pointer_cast<MouseObject>(startMenu.GetButton(c.hovered));
        // Runs the command directly, without mouse position or hit test. No tick follows, so a
        // start request is still there to be read.
        startMenu.RunCommand(hovered);
        EXPECT_EQ(Opened(), c.opened) << c.name;
        EXPECT_EQ(Queue(), c.queued) << c.name;
        EXPECT_EQ(startMenu.GetPendingButton(), c.pending) << c.name;
        EXPECT_EQ(startMenu.GetStartRequest(), c.startRequest) << c.name;
    }
    // Nothing under the pointer, or the background, does nothing.
    StartMenu& startMenu = Menu();
    startMenu.RunCommand(nullptr);
    startMenu.RunCommand(std::make_shared<MouseObject>());
    EXPECT_EQ(startMenu.GetStartRequest(), -1);
    EXPECT_EQ(Opened(), "");
}

TEST_F(StartMenuTest, AStartRequestQueuesTheNextScreensInOrderAndClosesTheMenu)
{
    // The mode is the button's index, while the state name counts from one: button 1 gives mode 1
    // and "gamemode2".
    const struct {
        const char* name;
        int button, playLevel;
        std::vector<std::string> queued;
        const char* story;
        const char* gameMode;
        int mode;
    } cases[] = {
        {"first story day", 0, -1,
            {"scripts/star_trans.lua", "scripts/animstory.lua", "scripts/newsblurb.lua"}, "comics/comic_1.cms",
            "gamemode1", 0},
        {"story with progress", 0, 4, {"scripts/star_trans.lua", "scripts/progress.lua"}, "", "gamemode1", 0},
        {"minigames", 1, 4, {"scripts/gamemode1.5.lua"}, "", "gamemode2", 1},
    };
    for (const auto& c : cases) {
        Player(c.playLevel);
        Game().ClearQueue();
        // The first case leaves a comic in the story request, and without this the next one, which
        // expects none, would still find it.
        Game().SetStoryRequest("", 0);
        StartMenu& startMenu = Menu();
        startMenu.RunCommand(startMenu.GetButton(c.button));
        Tick();
        EXPECT_EQ(Queue(), c.queued) << c.name;
        EXPECT_EQ(Game().GetStoryRequest().script, TString(c.story)) << c.name;
        EXPECT_EQ(TGameState::Instance()->GetState("gamemode"), TString(c.gameMode)) << c.name;
        EXPECT_EQ(application->GetCurrentGameMode(), c.mode) << c.name;
        EXPECT_EQ(startMenu.GetStartRequest(), -1) << c.name;
        // Two ordinary slide steps from 415 would leave the offset at 403, so finding kSlideStart
        // after this tick shows that the slide was put back.
        Tick();
        // The buttons wait below the screen again for the next time the menu shows.
        EXPECT_EQ(startMenu.GetMenuOffset().y, StartMenu::kSlideStart) << c.name;
    }
}

TEST_F(StartMenuTest, TheHardModeAnswerStartsTheGameAndNoMeansHarder)
{
    // Only "yes" and "no" count as answers. Any other text, the empty one included, leaves button
    // 0 pending and hard mode off.
    const struct {
        const char* answer;
        int pending;
        bool hard;
    } cases[] = {{"yes", 7, false}, {"no", 7, true}, {"maybe", 0, false}, {"", 0, false}};
    for (const auto& c : cases) {
        Player(-1);
        StartMenu& startMenu = Menu();
        startMenu.RunCommand(startMenu.GetButton(0));
        EXPECT_EQ(Opened(), "hardmode;");
        Answer(c.answer);
        EXPECT_EQ(startMenu.GetPendingButton(), c.pending) << c.answer;
        // Holds for unknown answers too, because with a profile the request was made when the
        // command ran, before the question was answered.
        EXPECT_EQ(startMenu.GetStartRequest(), 0) << c.answer;
        // Clearing the record and loading it again shows that the choice was saved, not merely
        // held in memory.
        Game().ResetGameState();
        Game().LoadSettings();
        EXPECT_EQ(Record().UseHardMode, c.hard) << c.answer;
    }
}

TEST_F(StartMenuTest, ANewNameBecomesTheCapitalisedCurrentPlayerAndTheQuestionFollows)
{
    StartMenu& startMenu = Menu();
    // A close of another dialog while nothing waits is not an answer.
    Answer("Zed");
    EXPECT_EQ(application->GetNumUsers(), 0);

    startMenu.RunCommand(startMenu.GetButton(0));
    EXPECT_EQ(Opened(), "entername;");
    // An empty name cancels: the wait ends, no user is made and the next question is not asked.
    Answer("");
    EXPECT_EQ(startMenu.GetPendingButton(), StartMenu::kNoPendingButton);
    EXPECT_EQ(application->GetNumUsers(), 0);
    EXPECT_EQ(Opened(), "");

    startMenu.RunCommand(startMenu.GetButton(0));
    Opened();
    // The first letter is raised and the rest lowered, so "mARIA" becomes "Maria".
    Answer("mARIA");
    EXPECT_EQ(application->GetNumUsers(), 1);
    EXPECT_EQ(application->GetCurrentUserName(), TString("Maria"));
    // The same menu shows the greeting at once, without being rebuilt.
    EXPECT_TRUE(startMenu.GetGreeting()->IsVisible());
    EXPECT_EQ(startMenu.GetGreeting()->GetText(), TString("Hello, Maria! Hi [1]"));
    EXPECT_EQ(Opened(), "hardmode;");
    // Button 0 stays pending from the name dialog into the hard mode question. Unlike for a player
    // who already has a profile, the start request waits for that second answer.
    EXPECT_EQ(startMenu.GetPendingButton(), 0);
    EXPECT_EQ(startMenu.GetStartRequest(), -1);
    Answer("yes");
    EXPECT_EQ(startMenu.GetStartRequest(), 0);
}

TEST_F(StartMenuTest, TheButtonsSlideInSixUnitsATickAndTheMusicKeepsPlaying)
{
    StartMenu& startMenu = Menu();
    MusicManager& music = *MusicManager::GetInstance();
    EXPECT_EQ(startMenu.GetButton(0)->GetSpritePosition(), TVec2(170.0f, 290.0f + 415.0f));
    // 415 / 6 is a little over 69, so tick 69 leaves 1 unit and tick 70 would reach -5, which must
    // be held at 0.
    for (int tick = 1; tick <= 70; ++tick) {
        Tick();
        const float expected = std::max(0.0f, 415.0f - 6.0f * float(tick));
        // Exact comparison works because these offsets are whole numbers, which a float holds
        // without rounding.
        ASSERT_EQ(startMenu.GetMenuOffset().y, expected) << tick;
        EXPECT_EQ(startMenu.GetButton(6)->GetSpritePosition(), TVec2(170.0f, 545.0f + expected)) << tick;
        // The change player button stands still while the others slide.
        EXPECT_EQ(startMenu.GetButton(5)->GetSpritePosition(), TVec2(105.0f, 55.0f)) << tick;
    }
    EXPECT_EQ(startMenu.GetMenuOffset().y, 0.0f);

    music.SetPaused(true);
    Tick();
    EXPECT_FALSE(music.IsPaused());
    music.StopMusic();
    Tick();
    EXPECT_FALSE(music.IsPaused());
    EXPECT_NE(music.GetSlot(), MusicManager::kNoSlot);
}

TEST_F(StartMenuTest, APetWalksDownTheBeltEveryNineSecondsOneAtATime)
{
    SeedRandom(7);
    StartMenu& startMenu = Menu();
    const StartMenuBackdrop& backdrop = startMenu.GetBackdrop();
    int firstPetTick = -1;
    int leftTick = -1;
    TVec3 lastPosition;
    TVec3 lastScale;
    std::shared_ptr<Cat> walking;
    // 1000 ticks are 20 s, enough for the first pet to come at 9 s and leave at about 17.9 s, and
    // for a second to follow at about 18 s. A walk of 8.9 s just fits between two spawns, which is
    // why there is never more than one.
    for (int tick = 1; tick <= 1000; ++tick) {
        Tick();
        ASSERT_LE(backdrop.GetPets().size(), 1u) << tick;
        EXPECT_EQ(backdrop.GetDrawList().GetEntries().size(), backdrop.GetPets().size()) << tick;
        if (!backdrop.GetPets().empty()) {
            if (firstPetTick < 0) {
                firstPetTick = tick;
                // This pointer keeps the first pet alive after the backdrop has let it go, so its
                // name and priority can still be read at the end.
                walking = backdrop.GetPets().front();
                EXPECT_TRUE(walking->IsOverlayOff());
                EXPECT_EQ(walking->GetPriority(), 20u);
            }
            // A second pet is on the belt before the loop ends, and its position must not replace
            // the last one of the first pet.
            if (backdrop.GetPets().front() == walking) {
                lastPosition = walking->GetPosition();
                lastScale = walking->GetScale();
            }
        } else if (firstPetTick > 0 && leftTick < 0) {
            leftTick = tick;
        }
    }
    // 9 s of 20 ms ticks; the spawn tick moves the pet a first step.
    EXPECT_NEAR(firstPetTick, 450, 1);
    // 8.9 s is 445 ticks, and the tolerance of 0.05 s allows two ticks either way.
    EXPECT_NEAR((leftTick - firstPetTick) * 0.02f, 8.9f, 0.05f);
    EXPECT_NEAR(lastPosition.y, 610.0f, 2.0f);
    EXPECT_NEAR(lastScale.x, 189.0f, 1.0f);
    // The registry must have forgotten the pet although the test still holds it, so removal cannot
    // rest on the object being destroyed.
    EXPECT_EQ(startMenu.GetRegistry().Get3D(walking->GetName()).lock(), nullptr);
    EXPECT_EQ(walking->GetPriority(), 20u);
}

TEST_F(StartMenuTest, TheBeltTurnsAFrameEveryFifteenHundredthsAndThePictureSlidesBeforeBlinking)
{
    SeedRandom(3);
    StartMenu& startMenu = Menu();
    StartMenuBackdrop& backdrop = startMenu.GetBackdrop();
    std::string frames;
    bool blinked = false;
    // 75 ticks are 1.5 s, or two full cycles of five frames at 0.15 s each. The first 50 ticks,
    // one second, must pass without a blink.
    for (int tick = 1; tick <= 75; ++tick) {
        Tick();
        frames += char('0' + backdrop.GetShownFrame());
        if (tick <= 50) {
            EXPECT_FALSE(backdrop.IsBlinking()) << tick;
        }
    }
    // 7.5 ticks a frame: runs of 7 or 8 ticks of frames 0, 1, 2, 3, 4, then 0 again.
    std::vector<std::pair<char, int>> runs;
    // Folds the tick-by-tick frames into runs of a frame and its length, so "0001" becomes three
    // of 0 and one of 1.
    for (char frame : frames) {
        if (runs.empty() || runs.back().first != frame) {
            runs.emplace_back(frame, 0);
        }
        ++runs.back().second;
    }
    // Stops the test here if there are too few runs, since the loops below index the first six.
    ASSERT_GE(runs.size(), 6u) << frames;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(runs[i].first, char('0' + i % 5)) << frames;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(runs[i].second == 7 || runs[i].second == 8) << frames;
    }
    // Five frames of 7.5 ticks make 37.5, so single runs may round either way but the rounding
    // must not add up.
    EXPECT_NEAR(runs[0].second + runs[1].second + runs[2].second + runs[3].second + runs[4].second, 37, 1) << frames;
    EXPECT_LT(backdrop.GetBeltPhase(), StartMenuBackdrop::kBeltCycleSeconds);
    EXPECT_EQ(backdrop.GetPicture()->GetSpritePosition(), TVec2(691.0f, 472.0f));
    // The limit of 2000 ticks, 40 s, ends the loop if no blink ever comes.
    for (int tick = 0; tick < 2000 && !blinked; ++tick) {
        Tick();
        blinked = backdrop.IsBlinking();
    }
    EXPECT_TRUE(blinked);
    // A blink lasts 0.4 s: 20 ticks.
    int blinkTicks = 0;
    while (backdrop.IsBlinking() && blinkTicks < 100) {
        Tick();
        ++blinkTicks;
    }
    EXPECT_NEAR(blinkTicks, 20, 1);
    EXPECT_EQ(backdrop.GetPicture()->GetSpritePosition(), TVec2(691.0f, 472.0f));
}

TEST_F(StartMenuTest, TheBubblesAreOneWrappedFanAndTheirScrollWrapsAboveOne)
{
    StartMenu& startMenu = Menu();
    StartMenuBackdrop& backdrop = startMenu.GetBackdrop();
    // A scroll of exactly 1 is kept, since only values above one wrap. Larger ones lose their
    // whole part, as 2.5 becomes 0.5, and -0.25 comes round to 0.75.
    const struct {
        float scroll, after;
    } cases[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {1.25f, 0.25f}, {-0.25f, 0.75f}, {2.5f, 0.5f}};
    for (const auto& c : cases) {
        backdrop.SetBubbleScroll(c.scroll);
        std::uint32_t primitives = 0;
        const std::vector<TSpriteVertex> drawn
            = DrawnIn2d([&] { backdrop.DrawBehindMenu(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0)); }, &primitives);
        EXPECT_FLOAT_EQ(backdrop.GetBubbleScroll(), c.after) << c.scroll;
        ASSERT_GE(drawn.size(), 4u);
        // Vertex 0 carries the scroll itself and vertex 2 is the opposite corner of the 800 by 600
        // screen. One repeat of the picture covers 512 units, so u ends at 1.5625, and with a
        // scroll of 0.25 v ends at about 1.42.
        EXPECT_FLOAT_EQ(drawn[0].v, c.after) << c.scroll;
        EXPECT_FLOAT_EQ(drawn[2].u, 800.0f / 512.0f);
        EXPECT_FLOAT_EQ(drawn[2].v, c.after + 600.0f / 512.0f);
        EXPECT_FLOAT_EQ(drawn[2].x, 800.0f);
        EXPECT_FLOAT_EQ(drawn[2].y, 600.0f);
    }
    // The draw cache hands the fan to the device as the quad's two triangles, in one draw.
    ASSERT_FALSE(device.GetDraws().empty());
    EXPECT_EQ(device.GetDraws().front().primitiveCount, 2u);
    auto* effect = static_cast<TBasicEffect*>(TRenderer::GetInstance()->Get2dEffect().get());
    // Both texture coordinates run past 1, so the address mode matters in each direction.
    EXPECT_EQ(effect->GetAddressU(), 1);
    EXPECT_EQ(effect->GetAddressV(), 1);
}

TEST_F(StartMenuTest, APetOnTheBeltTakesTheHoverOnlyWhereNoButtonIs)
{
    StartMenu& startMenu = Menu();
    // 450 ticks of 20 ms are the nine seconds until the first pet appears.
    Tick(450);
    ASSERT_EQ(startMenu.GetBackdrop().GetPets().size(), 1u);
    const std::shared_ptr<Cat> pet = startMenu.GetBackdrop().GetPets().front();
    const TVec2 onPet = pet->GetDrawPositionXY();
    const TPoint petPoint(int(onPet.x), int(onPet.y));
    startMenu.OnMouseMove(petPoint);
    EXPECT_EQ(startMenu.GetRegistry().GetHovered3D(), std::static_pointer_cast<MouseObject3D>(pet));

    // Lower priorities win the hover: every button beats a pet under it.
    for (int index = 0; index < StartMenu::kButtonCount; ++index) {
        // The comparison is strict: a button with the same priority as the pet would not be sure
        // to win.
        EXPECT_LT(startMenu.GetButton(index)->GetPriority(), pet->GetPriority()) << index;
    }
}

} // namespace
