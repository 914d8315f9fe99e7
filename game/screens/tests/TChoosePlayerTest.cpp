/*
 * Tests the dialog in which a player is picked, added, renamed or deleted, together with the
 * stored player list, the script thread that waits for it and the start menu's refresh hook. A
 * test fills the list with Players, opens the dialog with Open, runs button actions through
 * RunClick, and compares the stored names with what the tags show. Answers travel through the Lua
 * global gReturnValue, and the end of the script's wait through the global closed. Time advances
 * by hand: a test adds to data->now and then calls Animate. Closing a dialog takes effect in
 * Settle, which delivers the queued messages and runs the deferred destroys.
 */
#include "game/screens/startmenu/TChoosePlayer.h"

#include "core/services/TPrefsDB.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/tests/GameFixture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/tests/SourceAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Row i of a filled list is kNames[i], so Players can be asked for at most these twelve. That is
// two more than the ten tags the dialog shows, which the cases with 12 players need.
const char* const kNames[] = {"Ann", "Bo", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jo", "Kit", "Lu"};

// How often the start menu was asked to refresh.
int g_refreshes = 0;

// Registered by address as the start menu's refresh, so it counts in a global instead of a fixture
// member.
void CountRefresh()
{
    ++g_refreshes;
}

// The dialog in its screen script, opened from a script thread as the start menu opens it.
// The name entry and the yes/no question are empty dialogs that each case closes with its
// answer, so that any answer text reaches the dialog without typing or clicking.
class ChoosePlayerTest : public GameTest::GameFixture {
protected:
    // The script globals, window factories and application must all be in place before Open. The
    // slot [1] in cur_player is where the player's name goes: with Hal current the text reads
    // "Playing: Hal".
    ChoosePlayerTest()
    {
        AddStrings({{"choose_player_title", "Who plays?"}, {"cur_player", "Playing: [1]"}, {"editname", "Rename"},
            {"accept", "Accept"}, {"newplayer", "New"}, {"deleteplayer", "Delete"}});
        // The dialog's real script is served, so a change to its window names shows up here. The
        // check for an empty text reports an unreadable script at its source, not as a failed Open
        // later.
        const std::string script = ReadSourceAsset("scripts/chooseplayer.lua");
        EXPECT_FALSE(script.empty());
        AddFile("scripts/chooseplayer.lua", script);
        AddFile("scripts/entername.lua", "MakeDialog { name = 'entername' }");
        AddFile("scripts/yesno.lua", "MakeDialog { name = 'yesno' }");
        for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
            manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
        }
        CreateGameApplication(nullptr);
        // The counter outlives the fixture, which is built anew for each test, so it starts again
        // from zero here.
        g_refreshes = 0;
        TChoosePlayer::SetStartMenuRefresh(&CountRefresh);
    }

    ~ChoosePlayerTest() override
    {
        // The hook is static and would otherwise stay set after this test's application is gone.
        TChoosePlayer::SetStartMenuRefresh(nullptr);
        DestroyGameApplication();
    }

    GameApplication& App() { return *GameApplication::GetInstance(); }
    // The cast is unchecked: the manager's script has to be a TWindowScript.
    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }

    // The preferences hold exactly the first count players and "curuser" current.
    void Players(int count, int current)
    {
        // Rows move up when one is deleted, so deleting row 0 until none is left empties the list
        // without an index that could run past its end.
        while (App().GetNumUsers() > 0) {
            App().DeleteUser(0);
        }
        for (int i = 0; i < count; ++i) {
            App().CreateNewUser(kNames[i]);
        }
        // Written last, because creating a user makes that user current and would overwrite it.
        // The value is stored unchecked, so a case can set a row that does not exist, such as 20
        // with 3 players.
        App().GetPrefs().SetInt("curuser", current, -1, true);
    }

    // Reads the names from the application, not from the tags, so that the stored list and the
    // display can be checked separately.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < App().GetNumUsers(); ++i) {
            names.push_back(App().GetUserName(i).c_str());
        }
        return names;
    }

    // Null also when the named dialog is open but another one lies over it, so a non-null result
    // says that it is on top.
    TModalWindow* TopNamed(const char* name)
    {
        TModalWindow* top = manager->GetTopModal();
        return top != nullptr && top->GetName() == TString(name) ? top : nullptr;
    }

    // Opens the dialog as the start menu does; the script notes in "closed" that the wait
    // for the dialog ended.
    TChoosePlayer* Open()
    {
        // Reset on each opening, or the "yes" of an earlier case in the same test would pass for
        // this one.
        Lua().SetGlobalString("closed", "no");
        // The chunk returns a function instead of calling DoModal itself; that function runs as
        // the script thread, which can wait while the test goes on. A result of 0 means the script
        // ran without an error.
        EXPECT_EQ(Lua().DoLuaString(
                      "return function() DoModal('scripts/chooseplayer.lua') closed = 'yes' end", -1, 0),
            0);
        TModalWindow* top = TopNamed("chooseplayer");
        EXPECT_NE(top, nullptr);
        return top != nullptr ? KindCast<TChoosePlayer>(top->FindChild("chooseplayerwindow", -1)) : nullptr;
    }

    // Ticks 20 ms apart until the panel has grown.
    void Grow(TChoosePlayer& dialog)
    {
        // The limit of 100 ticks, 2 seconds of test time, keeps a panel that never finishes
        // growing from hanging the test; the check after the loop then reports it.
        for (int tick = 0; tick < 100 && dialog.IsOpening(); ++tick) {
            data->now += 20;
            dialog.Animate();
        }
        EXPECT_FALSE(dialog.IsOpening());
    }

    // Handling a message can queue another or leave a window to be destroyed, so the two steps
    // alternate. The number of rounds is fixed: a chain that needs a fifth round is not finished
    // here.
    void Settle()
    {
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    // The asked dialog leaves the answer and closes.
    void Answer(const char* dialogName, const std::string& answer)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_NE(TopNamed(dialogName), nullptr) << dialogName;
        // The answer has to be stored before the pop, so that it is there when Settle delivers the
        // close to the dialog underneath.
        Lua().SetGlobalString("gReturnValue", answer.c_str());
        manager->DoPopModal(dialogName);
        Settle();
    }

    // Closes the dialog as accept does; true when the script's wait for it ended.
    bool CloseAndSeeTheScriptGoOn()
    {
        manager->DoPopModal("chooseplayer");
        Settle();
        // The script sets closed to "yes" only after its DoModal call has returned, so this proves
        // that the waiting thread was resumed, not just that the window went away.
        return Lua().GetGlobalString("closed") == TString("yes");
    }

    // Runs from the last tag to the first, so the lowest checked one wins: with tags 2 and 7
    // checked, 7 is noted first and then replaced by 2. Hidden tags count too, and -1 means that
    // none is checked.
    static int SelectedTag(const TChoosePlayer& dialog)
    {
        int selected = -1;
        for (int i = TChoosePlayer::kTagCount - 1; i >= 0; --i) {
            selected = dialog.GetTag(i)->IsChecked() ? i : selected;
        }
        return selected;
    }

    static int ShownTags(const TChoosePlayer& dialog)
    {
        int shown = 0;
        for (int i = 0; i < TChoosePlayer::kTagCount; ++i) {
            shown += dialog.GetTag(i)->IsActive() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ChoosePlayerTest, ButtonsAndTagsFollowThePlayerRowsAndTheCurrentOneIsSelected)
{
    // New is offered below 10 players and the tags stop at 10. A current row without a tag falls
    // back to tag 0: that holds for -1 and 20, and also for row 11 of 12, which is a real player
    // but has no tag.
    const struct {
        int players, current;
        bool newShown, othersShown;
        int tags, selected;
    } cases[] = {
        {0, -1, true, false, 0, -1},
        {0, 0, true, false, 0, -1},
        {3, 0, true, true, 3, 0},
        {3, 2, true, true, 3, 2},
        {3, -1, true, true, 3, 0},
        {3, 20, true, true, 3, 0},
        {10, 9, false, true, 10, 9},
        {10, 11, false, true, 10, 0},
        {12, 9, false, true, 10, 9},
        {12, 11, false, true, 10, 0},
        {12, 20, false, true, 10, 0},
    };
    // The cases share one application and window manager, so each refills the list and closes its
    // dialog before the next one opens.
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.players) + " players, curuser " + std::to_string(c.current);
        Players(c.players, c.current);
        TChoosePlayer* dialog = Open();
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->GetNewPlayerButton()->IsActive(), c.newShown) << name;
        EXPECT_EQ(dialog->GetNewPlayerButton()->IsMouseEnabled(), c.newShown) << name;
        for (const auto& button :
            {dialog->GetEditNameButton(), dialog->GetDeletePlayerButton(), dialog->GetAcceptButton()}) {
            EXPECT_EQ(button->IsActive(), c.othersShown) << name;
            EXPECT_EQ(button->IsMouseEnabled(), c.othersShown) << name;
        }
        EXPECT_EQ(ShownTags(*dialog), c.tags) << name;
        for (int i = 0; i < c.tags; ++i) {
            EXPECT_EQ(dialog->GetTag(i)->GetLabel(), TString(kNames[i])) << name << ", tag " << i;
        }
        EXPECT_EQ(SelectedTag(*dialog), c.selected) << name;
        // With no players no tag is checked, yet the selected user reads 0, so a 0 from this call
        // does not prove that there is a player.
        EXPECT_EQ(dialog->GetCurrentSelectedUser(), c.selected < 0 ? 0 : c.selected) << name;
        EXPECT_TRUE(CloseAndSeeTheScriptGoOn()) << name;
    }
}

TEST_F(ChoosePlayerTest, TagsStandInTwoColumnsOfFiveAndEachButtonKeepsItsOwnLabel)
{
    Players(10, 0);
    TChoosePlayer* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The four corners of the grid, which is filled column by column: tag 4 ends the left column
    // and tag 5 starts the right one. From -25 to 135 are 160 units over four steps, or 40 a row
    // when evenly spaced.
    const struct {
        int tag;
        float x, y;
    } cases[] = {{0, -125, -25}, {4, -125, 135}, {5, 125, -25}, {9, 125, 135}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(dialog->GetTag(c.tag)->GetSpritePosition().x, c.x) << c.tag;
        EXPECT_FLOAT_EQ(dialog->GetTag(c.tag)->GetSpritePosition().y, c.y) << c.tag;
    }
    const struct {
        std::shared_ptr<SpriteButton> button;
        const char* label;
    } buttons[] = {{dialog->GetNewPlayerButton(), "New"}, {dialog->GetEditNameButton(), "Rename"},
        {dialog->GetDeletePlayerButton(), "Delete"}, {dialog->GetAcceptButton(), "Accept"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->GetLabel(), TString(b.label));
        EXPECT_EQ(b.button->GetLabelPackage()->GetFont(), TString("fonts/advert.mvec")) << b.label;
    }
    EXPECT_FLOAT_EQ(dialog->GetAcceptButton()->GetSpritePosition().y, 175.0f);
    EXPECT_FLOAT_EQ(dialog->GetNewPlayerButton()->GetSpritePosition().x, -150.0f);
    EXPECT_TRUE(CloseAndSeeTheScriptGoOn());
}

TEST_F(ChoosePlayerTest, AnswersOfTheNameAndYesNoDialogsChangeThePlayers)
{
    // An answer the name box itself would never give is kept as given, and read back, as every
    // stored name, by the name box's rules: cut to 16 characters, without markup.
    const std::string longName(300, 'x');
    // A new player becomes current. After a deletion the last remaining row does, whichever row
    // went: two left give 1, none left gives -1. Only the exact answer "yes" deletes. Blanks
    // around a name are dropped, and a name of nothing but blanks changes nothing. Of <b>%s only
    // the angle brackets go, and %s is not treated as a format. Only a rename that takes effect
    // refreshes the start menu.
    const struct {
        const char* name;
        int players, selected;
        int button; // 0 new player, 1 edit name, 2 delete player
        std::string answer;
        std::vector<std::string> namesAfter;
        int currentAfter;
        int refreshes;
    } cases[] = {
        {"new fourth player", 3, 1, 0, "Dora", {"Ann", "Bo", "Cy", "Dora"}, 3, 0},
        {"new first player", 0, -1, 0, "Ann", {"Ann"}, 0, 0},
        {"new, cancelled", 3, 1, 0, "--Cancel--", {"Ann", "Bo", "Cy"}, 1, 0},
        {"new, empty", 3, 1, 0, "", {"Ann", "Bo", "Cy"}, 1, 0},
        {"new, long name", 1, 0, 0, longName, {"Ann", longName.substr(0, 16)}, 1, 0},
        {"delete row 2", 3, 2, 2, "yes", {"Ann", "Bo"}, 1, 0},
        {"delete row 0", 3, 0, 2, "yes", {"Bo", "Cy"}, 1, 0},
        {"delete the only one", 1, 0, 2, "yes", {}, -1, 0},
        {"delete, answered no", 3, 2, 2, "no", {"Ann", "Bo", "Cy"}, 2, 0},
        {"delete, answered Yes", 3, 2, 2, "Yes", {"Ann", "Bo", "Cy"}, 2, 0},
        {"rename to a blank", 3, 1, 1, " ", {"Ann", "Bo", "Cy"}, 1, 0},
        {"rename, cancelled", 3, 1, 1, "--Cancel--", {"Ann", "Bo", "Cy"}, 1, 0},
        {"rename, two blanks", 3, 1, 1, "  ", {"Ann", "Bo", "Cy"}, 1, 0},
        {"new, blanks around", 3, 1, 0, " \tDora ", {"Ann", "Bo", "Cy", "Dora"}, 3, 0},
        {"rename, blank first", 3, 1, 1, " Bea", {"Ann", "Bea", "Cy"}, 1, 1},
        {"rename with markup", 3, 2, 1, "Zo\xC3\xAB <b>%s", {"Ann", "Bo", "Zo\xC3\xAB b%s"}, 2, 1},
    };
    // Indexed by the case's button number, like the buttons array below; the two must keep the
    // same order. New and rename share the name entry.
    const char* const dialogs[] = {"entername", "entername", "yesno"};
    for (const auto& c : cases) {
        Players(c.players, c.selected);
        g_refreshes = 0;
        TChoosePlayer* dialog = Open();
        ASSERT_NE(dialog, nullptr) << c.name;
        Grow(*dialog);
        const std::shared_ptr<SpriteButton> buttons[] = {
            dialog->GetNewPlayerButton(), dialog->GetEditNameButton(), dialog->GetDeletePlayerButton()};
        dialog->RunClick(buttons[c.button]);
        // The name entry starts from the selected player's name, or empty for a new one.
        const TString startName = c.button == 1 ? App().GetUserName(c.selected) : TString("");
        // A deletion asks yes or no and starts no name entry, so the global could still hold the
        // value of an earlier case.
        if (c.button != 2) {
            EXPECT_EQ(Lua().GetGlobalString("gEnterNameValue"), startName) << c.name;
        }
        EXPECT_EQ(dialog->IsNewPending(), c.button == 0) << c.name;
        EXPECT_EQ(dialog->IsRenamePending(), c.button == 1) << c.name;
        EXPECT_EQ(dialog->IsDeletePending(), c.button == 2) << c.name;
        Answer(dialogs[c.button], c.answer);
        // The dialog is a plain pointer into the window tree. Had it closed along with the answer,
        // Settle would have destroyed it, so the test must stop here before the reads below.
        ASSERT_EQ(TopNamed("chooseplayer") != nullptr, true) << c.name;
        EXPECT_FALSE(dialog->IsNewPending() || dialog->IsRenamePending() || dialog->IsDeletePending()) << c.name;

        EXPECT_EQ(Names(), c.namesAfter) << c.name;
        EXPECT_EQ(App().GetCurrentUserIndex(), c.currentAfter) << c.name;
        EXPECT_EQ(ShownTags(*dialog), int(c.namesAfter.size())) << c.name;
        EXPECT_EQ(SelectedTag(*dialog), c.namesAfter.empty() ? -1 : c.currentAfter) << c.name;
        for (std::size_t i = 0; i < c.namesAfter.size(); ++i) {
            EXPECT_EQ(dialog->GetTag(int(i))->GetLabel(), TString(c.namesAfter[i].c_str())) << c.name;
        }
        // With no player left the current row is -1, which must not be used as an index; the text
        // expected then is "Playing: " with nothing after it.
        const std::string current = c.currentAfter < 0 ? "" : c.namesAfter[std::size_t(c.currentAfter)];
        EXPECT_EQ(dialog->GetCurrentPlayerText()->GetText(), TString(("Playing: " + current).c_str())) << c.name;
        EXPECT_EQ(g_refreshes, c.refreshes) << c.name;
        EXPECT_TRUE(CloseAndSeeTheScriptGoOn()) << c.name;
    }
}

// OnMessage returns false for a message that is not the dialog's own: first a close when nothing
// is pending, then another kind of message while a new player is. The second must leave the
// request pending, so that the real answer still adds the fourth player.
TEST_F(ChoosePlayerTest, AClosedDialogThatNothingWaitsForIsLeftToTheScript)
{
    Players(3, 0);
    TChoosePlayer* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    TMessage other(kModalClosed, "somethingelse", nullptr);
    EXPECT_FALSE(dialog->OnMessage(&other));
    dialog->RunClick(dialog->GetNewPlayerButton());
    TMessage notClosed(kCloseWindow, "", nullptr);
    EXPECT_FALSE(dialog->OnMessage(&notClosed));
    EXPECT_TRUE(dialog->IsNewPending());
    Answer("entername", "Dee");
    EXPECT_EQ(App().GetNumUsers(), 4);
    EXPECT_TRUE(CloseAndSeeTheScriptGoOn());
}

TEST_F(ChoosePlayerTest, ATagClickMakesItsPlayerCurrentAtOnceAndAcceptClosesAfterTheShrink)
{
    Players(8, 0);
    TChoosePlayer* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Labels stay hidden until the panel has grown, and are hidden again as soon as accept starts
    // the shrink.
    EXPECT_FALSE(dialog->GetTag(7)->GetLabelPackage()->IsVisible());

    // A release over nothing does nothing.
    dialog->OnMouseDown(TPoint(5, 5));
    dialog->OnMouseUp(TPoint(5, 5));
    EXPECT_EQ(App().GetCurrentUserIndex(), 0);
    EXPECT_FALSE(dialog->IsClosing());

    Grow(*dialog);
    EXPECT_TRUE(dialog->GetTag(7)->GetLabelPackage()->IsVisible());
    EXPECT_TRUE(dialog->GetAcceptButton()->GetLabelPackage()->IsVisible());
    dialog->RunClick(dialog->GetTag(7));
    EXPECT_EQ(SelectedTag(*dialog), 7);
    // The default of -1 differs from the expected row, so a missing entry cannot pass for it.
    EXPECT_EQ(App().GetPrefs().GetInt("curuser", -1, -1), 7);
    EXPECT_EQ(dialog->GetCurrentPlayerText()->GetText(), TString("Playing: Hal"));
    EXPECT_EQ(g_refreshes, 1);

    dialog->RunClick(dialog->GetAcceptButton());
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_EQ(App().GetPrefs().GetInt("curuser", -1, -1), 7);
    // The tag click refreshed once already; accept refreshes again although the player did not
    // change.
    EXPECT_EQ(g_refreshes, 2);
    EXPECT_FALSE(dialog->GetTag(7)->GetLabelPackage()->IsVisible());
    // Shrinking for 0.5 s: the dialog stays until the tick after.
    for (int tick = 0; tick < 24; ++tick) {
        // 24 ticks of 20 ms make 480 ms, just short of the 500 ms shrink. The two ticks after the
        // loop reach 500 and 520 ms.
        data->now += 20;
        dialog->Animate();
    }
    ASSERT_NE(TopNamed("chooseplayer"), nullptr);
    data->now += 20;
    dialog->Animate();
    data->now += 20;
    dialog->Animate();
    // The dialog is destroyed in here, so its pointer is not used after this.
    Settle();
    EXPECT_EQ(TopNamed("chooseplayer"), nullptr);
    EXPECT_EQ(Lua().GetGlobalString("closed"), TString("yes"));
}

TEST_F(ChoosePlayerTest, TheScriptFunctionsServeTheOpenDialogOnlyAndWithoutAStartMenuNothingIsAsked)
{
    TChoosePlayer::SetStartMenuRefresh(nullptr);
    Players(3, 2);
    TChoosePlayer* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The functions are kept in a table while the dialog is open, because their global names no
    // longer work once it has closed. The copies let the test call them afterwards.
    ASSERT_EQ(Lua().DoLuaString("keep = { GetCurrentSelectedUser, GetSelectedPlayerName, SetPlayerChoices } "
                                "row = GetCurrentSelectedUser() name = GetSelectedPlayerName()",
                  -1, 0),
        0);
    EXPECT_EQ(Lua().GetGlobalString("row"), TString("2"));
    EXPECT_EQ(Lua().GetGlobalString("name"), TString("Cy"));
    App().CreateNewUser("Dee");
    ASSERT_EQ(Lua().DoLuaString("SetPlayerChoices()", -1, 0), 0);
    // Creating Dee made her current in row 3, and SetPlayerChoices brings the tags into line with
    // that.
    EXPECT_EQ(SelectedTag(*dialog), 3);
    // A tag click and accept with no start menu to refresh.
    dialog->RunClick(dialog->GetTag(1));
    dialog->RunClick(dialog->GetAcceptButton());
    EXPECT_EQ(App().GetCurrentUserIndex(), 1);

    EXPECT_TRUE(CloseAndSeeTheScriptGoOn());
    // Taken just before the kept functions run, so that the message looked for below comes from
    // them.
    log.Take();
    // The kept functions outlive their dialog: they return nil and log a message instead of
    // raising an error, so the chunk still gives 0. Two nils put through tostring join to
    // "nilnil".
    ASSERT_EQ(Lua().DoLuaString("row = keep[1]() name = keep[2]() keep[3]() "
                                "gone = tostring(row) .. tostring(name)",
                  -1, 0),
        0);
    EXPECT_EQ(Lua().GetGlobalString("gone"), TString("nilnil"));
    EXPECT_TRUE(LogHas("no longer exists"));
    // Called by its global name, the function is a script error once the dialog is closed, hence a
    // result other than 0.
    EXPECT_NE(Lua().DoLuaString("GetCurrentSelectedUser()", -1, 0), 0);
}

} // namespace
