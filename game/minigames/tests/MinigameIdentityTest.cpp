/*
 * Pins the tables by which the minigames are known: class ids, registered names, settings of each
 * row, launch commands and menu labels. Expected values are written out by hand, so a change to a
 * row, to the order of registration or to the choice by level has to be matched here. Numbering
 * differs between the parts: menu entries count from 0, platform choices from 1, and a level is
 * first turned into a choice and only then into a command. Further tests check what copied menu
 * entries share and what text a window receives when Lua calls its bound handler.
 */
#include "core/ui/TModalWindow.h"
#include "game/framework/dialogs/DelegateWindow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/menu/GameMode1_5.h"
#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"
#include "game/minigames/slotmachine/CatSlots.h"
#include "game/minigames/kit/MinigameClassTable.h"
#include "game/minigames/kit/MinigameLaunch.h"
#include "game/minigames/menu/MinigameOption.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/hexboard/SCT.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/MinigameWindowClasses.h"
#include "game/minigames/whackamouse/MouseWhack.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"
#include "game/minigames/catcounting/CatCount.h"
#include "game/minigames/hiddencats/CatSneak.h"
#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <climits>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Id = TWindow::TFactoryClassId;

// A window class built on the minigame frame: its class name and factory.
struct FrameClass {
    const char* className;
    // One function pointer does two jobs: its address is the id that IsKindOf compares, and
    // calling it makes a new window.
    Id factory;
};

// Every class built on the frame; each minigame adds its row.
const std::vector<FrameClass>& FrameClasses()
{
    // A new row is tested in both directions: its window is asked about every id in the list, and
    // every other window is asked about its id.
    static const std::vector<FrameClass> kRows = {
        {"MinigamePlatform", &MinigamePlatform::ClassId},
        {"ScriptedMinigame", &ScriptedMinigame::ClassId},
        {"GameMode1_5", &GameMode1_5::ClassId},
        {"CatSlots", &CatSlots::ClassId},
        {"MouseWhack", &MouseWhack::ClassId},
        {"LineGame", &LineGame::ClassId},
        {"CatCatRevolution", &CatCatRevolution::ClassId},
        {"CatCount", &CatCount::ClassId},
        {"CatSneak", &CatSneak::ClassId},
        {"CatMemoryGame", &CatMemoryGame::ClassId},
    };
    return kRows;
}

using MinigameIdentityTest = MinigameTest::MinigameFixture;

TEST_F(MinigameIdentityTest, EachClassAnswersForItselfBaseWindowAndTWindowOnly)
{
    // MinigameFrame and MinigameWindow are among the ids that must be denied, although windows
    // such as ScriptedMinigame derive from them in C++. The null id must be denied as well.
    std::vector<Id> asked = {&TWindow::ClassId, &BaseWindow::ClassId, &TModalWindow::ClassId,
        &DelegateWindow::ClassId, &GameBase::ClassId, &MinigameFrame::ClassId, &MinigameWindow::ClassId, nullptr};
    for (const FrameClass& row : FrameClasses()) {
        // Adding the rows' own ids makes sure no minigame answers for another: with 10 rows and
        // the 8 ids above, each window is asked about 18 ids and says yes to 3.
        asked.push_back(row.factory);
    }
    for (const FrameClass& row : FrameClasses()) {
        SCOPED_TRACE(row.className);
        // The factory returns a plain pointer that the caller owns, so each window is destroyed
        // before the next row makes its own.
        const std::unique_ptr<TWindow> window(row.factory());
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->GetClassName(), row.className);
        for (Id id : asked) {
            const bool expected = id == row.factory || id == &BaseWindow::ClassId || id == &TWindow::ClassId;
            EXPECT_EQ(window->IsKindOf(id), expected);
            // IsA is no exact match here: it says yes to the base classes just as IsKindOf does.
            EXPECT_EQ(window->IsA(id), expected);
        }
    }
    // The frame's shared parts cannot be made on their own.
    EXPECT_EQ(MinigameFrame::ClassId(), nullptr);
    EXPECT_EQ(MinigameWindow::ClassId(), nullptr);
}

TEST_F(MinigameIdentityTest, TheMinigamesRegisterTheirClassesUnderTheirTableNamesInOrder)
{
    // Position counts: entry i is compared with registration i, so a new class goes at the same
    // place in both lists.
    const std::vector<std::pair<MinigameClass, Id>> expected = {
        {MinigameClass::kMinigamePlatform, &MinigamePlatform::ClassId},
        {MinigameClass::kGameMode1_5, &GameMode1_5::ClassId},
        {MinigameClass::kHungryPlayfulKitties, &HungryPlayfulKitties::ClassId},
        {MinigameClass::kCatSlots, &CatSlots::ClassId},
        {MinigameClass::kSCT, &SCT::ClassId},
        {MinigameClass::kMouseWhack, &MouseWhack::ClassId},
        {MinigameClass::kLineGame, &LineGame::ClassId},
        {MinigameClass::kCatCatRevolution, &CatCatRevolution::ClassId},
        {MinigameClass::kCatCount, &CatCount::ClassId},
        {MinigameClass::kCatSneak, &CatSneak::ClassId},
        {MinigameClass::kCatMemoryGame, &CatMemoryGame::ClassId},
    };
    const std::vector<GameWindowClass>& registered = GetMinigameWindowClasses();
    // This has to stop the test, because the loop below indexes the registered list by the size of
    // the expected one.
    ASSERT_EQ(registered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MinigameClassInfo& info = GetMinigameClassInfo(expected[i].first);
        // The registered name is the one the window manager is given, and it can differ from the
        // class name: CatSlots is registered as "CatSlotsGame".
        EXPECT_STREQ(registered[i].name, info.registeredName) << i;
        EXPECT_EQ(registered[i].factory, expected[i].second) << i;
        // Making the window shows that the factory really builds the class of that row, which the
        // two names alone would not prove.
        const std::unique_ptr<TWindow> window(registered[i].factory());
        EXPECT_STREQ(window->GetClassName(), info.className) << i;
    }
}

TEST(MinigameClassTableTest, EachRowHasItsNamesTickAndOptionalSteps)
{
    const struct {
        MinigameClass minigameClass;
        const char* className;
        const char* registeredName;
        int tickMs;
        // Cat slots has binds off, so a platform beneath it keeps receiving Lua's OnGameMessage.
        // The menu's row has music off, which is why pausing it lets the music play on.
        bool binds, autoPause, music;
        LiveScreens::Screen slot;
    } cases[] = {
        {MinigameClass::kMinigamePlatform, "MinigamePlatform", "MinigamePlatform", 20, true, true, true,
            LiveScreens::kMinigamePlatform},
        {MinigameClass::kGameMode1_5, "GameMode1_5", "GameMode1_5", 17, true, true, false,
            LiveScreens::kMinigameMenu},
        {MinigameClass::kLineGame, "LineGame", "LineGame", 16, true, false, true, LiveScreens::kLineGame},
        {MinigameClass::kCatSlots, "CatSlots", "CatSlotsGame", 20, false, true, true, LiveScreens::kCatSlots},
        {MinigameClass::kCatCatRevolution, "CatCatRevolution", "CatCatRevGame", 20, false, true, true,
            LiveScreens::kCatCatRevolution},
        {MinigameClass::kMouseWhack, "MouseWhack", "WhackAMouseGame", 20, false, true, true,
            LiveScreens::kMouseWhack},
        {MinigameClass::kCatCount, "CatCount", "CatCountGame", 20, false, true, true, LiveScreens::kCatCount},
        {MinigameClass::kCatMemoryGame, "CatMemoryGame", "CatMemoryGame", 20, false, true, true,
            LiveScreens::kCatMemoryGame},
        // Out of range: the platform's row.
        {MinigameClass::kCount, "MinigamePlatform", "MinigamePlatform", 20, true, true, true,
            LiveScreens::kMinigamePlatform},
    };
    for (const auto& c : cases) {
        const MinigameClassInfo& info = GetMinigameClassInfo(c.minigameClass);
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(info.className, c.className);
        EXPECT_STREQ(info.registeredName, c.registeredName);
        EXPECT_EQ(info.tickMs, c.tickMs);
        EXPECT_EQ(info.bindsGameMessage, c.binds);
        EXPECT_EQ(info.setsAutoPause, c.autoPause);
        EXPECT_EQ(info.pausesMusic, c.music);
        EXPECT_EQ(info.liveSlot, c.slot);
    }
    // Each minigame's opener is the platform's launch command of its script.
    for (int choice = 1; choice <= 8; ++choice) {
        // Choices 9 to 12 repeat the scripts of choices 3, 1, 7 and 8, so the first eight cover
        // every script the platform launches.
        const TString command = GetPlatformLaunchCommand(choice);
        bool found = false;
        for (int row = 0; row < int(MinigameClass::kCount); ++row) {
            // The whole command is compared, closing semicolon included, so an opener must be
            // written just as the platform writes it. The |= keeps a match found in an earlier
            // row.
            found |= command == TString(GetMinigameClassInfo(MinigameClass(row)).opener);
        }
        EXPECT_TRUE(found) << command.c_str();
    }
}

TEST(MinigameLaunchTest, TheMenuIndexGivesItsCommandAndAnyOtherIndexNone)
{
    // Menu commands have no closing semicolon, unlike the platform's. Indexes 8 and -1 lie just
    // past either end, and the two extremes would expose arithmetic done on the index before its
    // range is checked.
    const struct {
        int index;
        const char* command;
    } cases[] = {{0, "DoModal('scripts/cat_slots.lua')"}, {1, "DoModal('scripts/hpc.lua')"},
        {4, "DoModal('scripts/whack_a_mouse.lua')"}, {5, "DoModal('scripts/cat_memory.lua')"},
        {6, "DoModal('scripts/cat_cat_rev.lua')"}, {7, "DoModal('scripts/cat_n_sneak.lua')"}, {8, ""}, {-1, ""},
        {INT_MIN, ""}, {INT_MAX, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetMinigameLaunchCommand(c.index), TString(c.command)) << c.index;
    }
}

TEST(MinigameLaunchTest, ThePlatformChoosesByLevelAndEndsItsCommandsWithASemicolon)
{
    // The choice is (level + 1) / 4, rounded toward zero: level 6 gives 7 / 4 = 1 and level 7
    // gives 8 / 4 = 2. From level 46 on it is fixed at 12, where the division would still give 11
    // for 46. That limit has to be applied before the 1 is added, or INT_MAX would overflow.
    const struct {
        int level;
        int choice;
        const char* command;
    } cases[] = {{INT_MIN, (INT_MIN + 1) / 4, ""}, {-5, -1, ""}, {-1, 0, ""}, {2, 0, ""},
        {3, 1, "DoModal('scripts/cat_slots.lua');"}, {6, 1, "DoModal('scripts/cat_slots.lua');"},
        {7, 2, "DoModal('scripts/hpc.lua');"}, {11, 3, "DoModal('scripts/linegame.lua');"},
        {15, 4, "DoModal('scripts/cat_count.lua');"}, {19, 5, "DoModal('scripts/whack_a_mouse.lua');"},
        {23, 6, "DoModal('scripts/cat_memory.lua');"}, {27, 7, "DoModal('scripts/cat_cat_rev.lua');"},
        {31, 8, "DoModal('scripts/cat_n_sneak.lua');"}, {35, 9, "DoModal('scripts/linegame.lua');"},
        {39, 10, "DoModal('scripts/cat_slots.lua');"}, {43, 11, "DoModal('scripts/cat_cat_rev.lua');"},
        {45, 11, "DoModal('scripts/cat_cat_rev.lua');"}, {46, 12, "DoModal('scripts/cat_n_sneak.lua');"},
        {47, 12, "DoModal('scripts/cat_n_sneak.lua');"}, {INT_MAX, 12, "DoModal('scripts/cat_n_sneak.lua');"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChoosePlatformMinigame(c.level), c.choice) << c.level;
        // Levels below 3 give choice 0 or a negative one, and those must lead to an empty command
        // rather than to a read outside the table.
        EXPECT_EQ(GetPlatformLaunchCommand(ChoosePlatformMinigame(c.level)), TString(c.command)) << c.level;
    }
    // No level leads to 13, since the choice stops at 12, so the first choice past the end is
    // asked for directly.
    EXPECT_EQ(GetPlatformLaunchCommand(13), TString(""));
}

TEST(MinigameOptionTest, ANewEntryIsEmptyAndACopySharesItsTextsAndPictures)
{
    const MinigameOption empty;
    EXPECT_EQ(empty.mTitle, nullptr);
    for (const std::shared_ptr<MouseObject>& sprite : empty.mSprites) {
        EXPECT_EQ(sprite, nullptr);
    }
    EXPECT_EQ(empty.mDetailTitle, nullptr);
    EXPECT_EQ(empty.mDescription, nullptr);
    EXPECT_EQ(empty.mSpare, nullptr);
    EXPECT_EQ(empty.mScreenshot, nullptr);
    EXPECT_TRUE(empty.mCommand.IsEmpty());

    MinigameOption entry;
    // Slot 1 stands for all the sprites: one filled slot is enough to see whether a copy shares
    // it.
    entry.mSprites[1] = std::make_shared<MouseObject>();
    entry.mScreenshot = std::make_shared<MouseObject>();
    entry.mCommand = GetMinigameLaunchCommand(3);
    MinigameOption copy = entry;
    // Comparing shared pointers compares addresses, so equality means the very same object and not
    // a second one that looks alike.
    EXPECT_EQ(copy.mSprites[1], entry.mSprites[1]);
    EXPECT_EQ(copy.mScreenshot, entry.mScreenshot);
    // The command is held by value, unlike the pictures, so changing it in the copy must leave the
    // original's text as it was.
    copy.mCommand = "changed";
    EXPECT_EQ(entry.mCommand, TString("DoModal('scripts/cat_count.lua')"));
    // A weak pointer watches the picture without keeping it alive, so it tells exactly when the
    // last owner lets go.
    const std::weak_ptr<MouseObject> thumbnail = entry.mSprites[1];
    // Assigning an empty entry drops this entry's share. The owners go from two to one here and to
    // none when the copy is emptied, and only then is the picture destroyed.
    entry = MinigameOption();
    EXPECT_FALSE(thumbnail.expired());
    copy = MinigameOption();
    EXPECT_TRUE(thumbnail.expired());
}

TEST(MinigameOptionTest, TheEntryNumberGoesInPlaceOfTheFirstPlaceholder)
{
    // The index counts from 0 but the names count from 1, so entry 0 reads "minigame_1_title" and
    // entry 7 "minigame_8_title".
    const struct {
        int index;
        const char* title;
        const char* description;
        const char* thumbnail;
        const char* screenshot;
        const char* command;
    } cases[] = {
        {0, "minigame_1_title", "minigame_1_desc", "minigames/minigame_1_thumb.png",
            "minigames/minigame_1_screenshot.png", "DoModal('scripts/cat_slots.lua')"},
        {7, "minigame_8_title", "minigame_8_desc", "minigames/minigame_8_thumb.png",
            "minigames/minigame_8_screenshot.png", "DoModal('scripts/cat_n_sneak.lua')"},
    };
    for (const auto& c : cases) {
        const MinigameOptionNames names = GetMinigameOptionNames(c.index);
        EXPECT_EQ(names.titleLabel, TString(c.title)) << c.index;
        EXPECT_EQ(names.descriptionLabel, TString(c.description)) << c.index;
        // The two frame pictures carry no number and are the same for both entries.
        EXPECT_EQ(names.bottomFrame, TString("minigames/minigame_option_bottom.png")) << c.index;
        EXPECT_EQ(names.thumbnail, TString(c.thumbnail)) << c.index;
        EXPECT_EQ(names.topFrame, TString("minigames/minigame_option_top.png")) << c.index;
        EXPECT_EQ(names.screenshot, TString(c.screenshot)) << c.index;
        // The command goes by the index itself, without the added 1: entry 7 gets what
        // GetMinigameLaunchCommand(7) returns.
        EXPECT_EQ(names.command, TString(c.command)) << c.index;
    }
}

// A host of the minigame menu's row that notes the messages its binding hands it.
class ListeningHost final : public MinigameFrame {
public:
    VG_DECLARE_FACTORY_CLASS(ListeningHost);
    // The GameMode1_5 row has bindsGameMessage on, which this test needs; on the cat slots row the
    // setting is off.
    ListeningHost() : MinigameFrame(MinigameClass::kGameMode1_5) {}
    void OnGameMessage(TString message) override { heard.emplace_back(message.c_str()); }
    std::vector<std::string> heard;
};

VG_DEFINE_MINIGAME_WINDOW_CLASS(ListeningHost);

TEST_F(MinigameIdentityTest, TheBoundHandlerGetsAnyLuaValueAsText)
{
    ListeningHost host;
    TWindowStyle style;
    host.Init(style);
    // Long enough to show a message cut off by a buffer of fixed size; it has to arrive whole.
    const std::string longText(5000, 'w');
    // Eight calls in one script, heard in the order they are made.
    Run("OnGameMessage() OnGameMessage(5) OnGameMessage(2.5) OnGameMessage({}) OnGameMessage(nil, 'x') "
        "OnGameMessage(true) OnGameMessage('skip now') OnGameMessage(string.rep('w', 5000))");
    // Numbers arrive as their text, while a missing argument, a table, nil and true all arrive as
    // an empty string. Only the first argument counts, so (nil, 'x') gives "" and not "x".
    // Comparing the whole list also proves that each call is heard exactly once, even when it
    // carries no text.
    EXPECT_EQ(host.heard, (std::vector<std::string>{"", "5", "2.5", "", "", "", "skip now", longText}));
}

} // namespace
