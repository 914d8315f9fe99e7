#include "game/screens/dialogs/TPause.h"

#include "core/foundation/TStringTable.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/tests/SourceAssets.h"
#include "game/shop/tests/ShopFixture.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A live screen that notes the commands it gets.
class CommandedScreen : public LiveScreen {
public:
    // The list is held by reference, so it must outlive the screen. Several screens may share one
    // list when a case only cares whether anything was heard at all.
    explicit CommandedScreen(std::vector<std::string>& heard) : m_heard(heard) {}
    void SetPaused(bool /*paused*/) override {}
    // The message is only recorded. Nothing is closed in response, which is why a quit that
    // reaches this screen leaves the pause dialog on the stack.
    void OnGameMessage(TString message) override { m_heard.push_back(message.c_str()); }

private:
    std::vector<std::string>& m_heard;
};

// The screen point of a button's resting place: the panel's centre is (400, 300).
TPoint At(float x, float y)
{
    // Button positions are offsets from the panel's centre at rest, so At(70, 35) gives (470,
    // 335). These points match the buttons only once the fly-in has brought the panel to (400,
    // 300) at full scale.
    return TPoint(int(400.0f + x), int(300.0f + y));
}

// The dialog in its own screen script with the game's yes/no question and quit question;
// the options and help scripts are small fakes that note that they ran. The live-screen slots
// a case fills are emptied afterwards.
class PauseTest : public ShopTest::ShopFixture {
protected:
    PauseTest()
    {
        AddStrings({{"pause", "Paused"}, {"resume", "Resume"}, {"restart", "Restart"}, {"options", "Options"},
            {"help", "Help"}, {"quit", "Quit"}, {"yes", "Yes"}, {"no", "No"}});
        // The real scripts are read from the source assets, so the window names and the answer
        // handling under test are those of the game. An empty read is reported with the script's
        // name, because the later failures would not point to the cause.
        for (const char* script : {"scripts/pause.lua", "scripts/yesno.lua", "scripts/quitverify2.lua"}) {
            const std::string text = ReadSourceAsset(script);
            EXPECT_FALSE(text.empty()) << script;
            AddFile(script, text);
        }
        // Both fakes append to one Lua global instead of setting it, so a case can check which
        // scripts ran, in what order and how often. The "or ''" covers the first run, when the
        // global is still nil.
        AddFile("scripts/options.lua", "opened = (opened or '') .. 'options;'");
        AddFile("scripts/help.lua", "opened = (opened or '') .. 'help;'");
        // The scripts create windows by class name, so the factories of both tables must be
        // registered before a case runs any script.
        for (const std::vector<GameWindowClass>* table :
            {&GetGameWindowClasses(), &GetScreenWindowClasses()}) {
            for (const GameWindowClass& windowClass : *table) {
                manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
            }
        }
        m_assets.ReleaseFinishedLoads();
        // The buttons' hit test renders into a probe texture.
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        Picture("backgrounds/pausedialog.png", 300, 250);
        // The picture size sets the area a button answers to. At 140 by 40, centred on its
        // position, a button at (70, 35) covers x 0 to 140 and y 15 to 55 relative to the panel's
        // centre.
        for (const char* button :
            {"buttons/buttonup.png", "buttons/buttonrollover.png", "buttons/buttondown.png"}) {
            Picture(button, 140, 40);
        }
        Game();
    }

    // A derived destructor body runs before the base fixture is torn down, so no slot still points
    // to a case's screen by then.
    ~PauseTest() override { EmptySlots(); }

    static void EmptySlots()
    {
        for (int screen = 0; screen < LiveScreens::kScreenCount; ++screen) {
            LiveScreens::SetLive(LiveScreens::Screen(screen), nullptr);
        }
    }

    void Picture(const char* name, int width, int height)
    {
        auto picture = std::make_shared<PixelTexture>(width, height, name);
        // Every pixel is opaque white, so no part of the picture is transparent.
        std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFFFFFFFFu);
        m_assets.RegisterAsset(name, picture, false);
        m_pictures.push_back(picture);
    }

    // The cast is unchecked and relies on the manager's script being a TWindowScript.
    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }

    // Looks at the top of the stack only. A non-null result for "gamemode1" therefore also shows
    // that the pause dialog above it has gone, while null does not mean the dialog is missing
    // further down.
    TModalWindow* TopNamed(const char* name)
    {
        TModalWindow* top = manager->GetTopModal();
        return top != nullptr && top->GetName() == TString(name) ? top : nullptr;
    }

    // A plain dialog of that name on top, as a screen's own dialog stands under the pause.
    void PushDialog(const char* name)
    {
        auto* modal = new TModalWindow();
        modal->SetName(name);
        manager->PushModal(modal);
    }

    // Opens the dialog as a screen's pause button does. The recording device draws no
    // pixels for the buttons' alpha test: a threshold of 0 makes their boxes count.
    TPause* Open()
    {
        // The chunk returns a function that calls DoModal, and the dialog is expected on top of
        // the stack straight afterwards, with no messages processed in between.
        EXPECT_EQ(Lua().DoLuaString("return function() DoModal('scripts/pause.lua') end", -1, 0), 0);
        TModalWindow* top = TopNamed("pause");
        EXPECT_NE(top, nullptr);
        TPause* dialog = top != nullptr ? KindCast<TPause>(top->FindChild("pausewindow", -1)) : nullptr;
        // The null test in the loop condition lets a failed open fall through to the return, so
        // callers must check the result before using it.
        for (int button = 0; dialog != nullptr && button < TPause::kButtonCount; ++button) {
            dialog->GetButton(TPause::Button(button))->SetHitThreshold(0);
        }
        return dialog;
    }

    // One tick 20 ms after the last.
    void Tick(TWindow& window)
    {
        // The clock must move before Animate, which would otherwise see no time pass. The clock is
        // shared by all windows, so ticking a question also ages the pause dialog beneath it.
        data->now += 20;
        window.Animate();
    }

    // Ticks until the fly-in has ended.
    void Rest(TPause& dialog)
    {
        // The limit of 100 ticks, 2 s of game time, turns a fly-in that never ends into a failed
        // expectation instead of a hang.
        for (int tick = 0; tick < 100 && dialog.IsOpening(); ++tick) {
            Tick(dialog);
        }
        EXPECT_FALSE(dialog.IsOpening());
    }

    // Ticks until the outcome has run (the dialog no longer closing); the ticks taken.
    int TicksToOutcome(TPause& dialog)
    {
        int ticks = 0;
        // Opening counts as well as closing, because a button released during the fly-in can leave
        // both phases to run. A dialog in neither phase gives 0 ticks, so the closing must have
        // been started first. The limit of 500 ticks is 10 s of game time.
        while (ticks < 500 && (dialog.IsOpening() || dialog.IsClosing())) {
            Tick(dialog);
            ++ticks;
        }
        EXPECT_LT(ticks, 500);
        return ticks;
    }

    // Press and release points are separate so that a case can drag on or off a button. The move
    // in between tells the dialog where the pointer is before the release.
    void Click(TPause& dialog, const TPoint& down, const TPoint& up)
    {
        dialog.OnMouseDown(down);
        dialog.OnMouseMove(up);
        dialog.OnMouseUp(up);
    }

    void Settle()
    {
        // Handling a message can close windows or post further messages, so several rounds are run
        // to let follow-up work finish. Pointers to closed dialogs must not be used after this,
        // since the deferred destroys have run.
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    // The yes/no question on top; null when the top is something else.
    TYesNo* Question()
    {
        // Recognises the question by its "yesno" child and not by the modal's name, so it works
        // for the restart and the quit question alike.
        TModalWindow* top = manager->GetTopModal();
        return top != nullptr ? KindCast<TYesNo>(top->FindChild("yesno", -1)) : nullptr;
    }

    // The label of the question's body, as the asking script gave it.
    TString QuestionBody()
    {
        // Reads the body from the Lua table given to the question, which holds the string label,
        // such as "restart_msg", and not the text shown on screen. The "and" keeps a missing table
        // from raising an error.
        EXPECT_EQ(Lua().DoLuaString("askedBody = gDialogTable and gDialogTable.body", -1, 0), 0);
        return Lua().GetGlobalString("askedBody");
    }

    // Answers the question on top by a click on its yes or no button, as the player does.
    void AnswerQuestion(bool yes)
    {
        TYesNo* question = Question();
        // A failed ASSERT leaves only this helper, not the calling case, so the case goes on to
        // its own checks.
        ASSERT_NE(question, nullptr);
        for (int tick = 0; tick < 100 && question->IsOpening(); ++tick) {
            Tick(*question);
        }
        // The answer goes straight to the question's closing call and no mouse events are sent.
        // The question still flies out, so the loop below ticks until the modal count drops.
        question->StartClosing(yes);
        const int count = manager->GetModalCount();
        for (int tick = 0; tick < 100 && manager->GetModalCount() == count; ++tick) {
            Tick(*question);
        }
        ASSERT_EQ(manager->GetModalCount(), count - 1);
        // The pause dialog learns the answer only when the messages have been processed, so
        // callers can check its state right after this returns.
        Settle();
    }

    // Closes the question on top with the answer left in "gReturnValue" (none for null).
    void CloseQuestion(const char* answer)
    {
        ASSERT_NE(Question(), nullptr) << (answer != nullptr ? answer : "no answer");
        if (answer != nullptr) {
            Lua().SetGlobalString("gReturnValue", answer);
        } else {
            // The global is cleared explicitly, since an answer from an earlier question would
            // otherwise still be there.
            ASSERT_EQ(Lua().DoLuaString("gReturnValue = nil", -1, 0), 0);
        }
        // Popping directly skips the question's own buttons and fly-out, so any string at all can
        // be left as the answer.
        manager->PopTopModal();
        Settle();
    }

    void CloseAll()
    {
        // The lowest modal stays, as it is the screen that the next round of a case opens over. A
        // question still open above the pause dialog is popped too.
        while (manager->GetModalCount() > 1) {
            manager->PopTopModal();
        }
        Settle();
    }

private:
    TAssetManager m_assets;
    // Holds a share of each picture so that the textures live as long as the fixture.
    std::vector<std::shared_ptr<PixelTexture>> m_pictures;
};

TEST_F(PauseTest, RestartIsOfferedOnlyOverTheScreensThatCanStartAgain)
{
    const struct {
        // The last row, "gamemode1_5x", differs from an excluded name by one trailing letter and
        // still gets a restart, so the names must be compared whole and not by their beginning.
        const char* under; // null: straight over the screen at the bottom of the stack
        bool restart;
    } cases[] = {
        {"gamemode1", true},
        {"minigame_platform", true},
        {nullptr, true},
        {"gamemode1_5", false},
        {"progresswindow", false},
        {"newsblurbwindow", false},
        {"shoppingwindow", false},
        {"sct_modal", false},
        {"gamemode1_5x", true},
    };
    for (const auto& c : cases) {
        const std::string name = c.under != nullptr ? c.under : "the screen";
        if (c.under != nullptr) {
            PushDialog(c.under);
        }
        TPause* dialog = Open();
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->GetButton(TPause::kRestart)->IsActive(), c.restart) << name;
        const TVec2 help = dialog->GetButton(TPause::kHelp)->GetSpritePosition();
        const TVec2 quit = dialog->GetButton(TPause::kQuit)->GetSpritePosition();
        // Without restart, the remaining buttons close up: help drops from y 35 to 60, and quit
        // moves from (0, 80) to (70, 60) beside it. Resume and options keep their places in both
        // layouts.
        EXPECT_EQ(help, c.restart ? TVec2(-75, 35) : TVec2(-75, 60)) << name;
        EXPECT_EQ(quit, c.restart ? TVec2(0, 80) : TVec2(70, 60)) << name;
        EXPECT_EQ(dialog->GetButton(TPause::kResume)->GetSpritePosition(), TVec2(-75, -10)) << name;
        EXPECT_EQ(dialog->GetButton(TPause::kOptions)->GetSpritePosition(), TVec2(70, -10)) << name;
        EXPECT_EQ(manager->GetFocus(), static_cast<TWindow*>(dialog)) << name;

        // Where restart would be, nothing answers when it is not offered.
        Rest(*dialog);
        // The point (120, 20) is inside the restart button, which covers y 15 to 55. Without
        // restart, options ends at y 10 and quit starts at y 40, so the same point falls between
        // them and no question opens.
        Click(*dialog, At(120, 20), At(120, 20));
        EXPECT_EQ(dialog->IsConfirmationPending(), c.restart) << name;
        CloseAll();
    }

    // A pause dialog with no dialog at all under its own.
    TModalWindow alone;
    alone.SetName("pause");
    auto* dialog = new TPause();
    // This modal is never pushed on the manager's stack, so the dialog finds nothing beneath its
    // own window and must still fall back to offering restart.
    alone.AddChild(dialog, true);
    TWindowStyle style;
    dialog->Init(style);
    EXPECT_TRUE(dialog->GetButton(TPause::kRestart)->IsActive());
}

TEST_F(PauseTest, TheTextsShowOnlyOnceTheFlyInHasEndedAndTheTitleIsThePauseLabel)
{
    PushDialog("gamemode1");
    TPause* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The panel starts off the left edge at a hundredth of its size, and the texts stay hidden
    // until it is at rest. Title and labels already have their contents at this point; only their
    // visibility changes.
    EXPECT_EQ(dialog->GetPanelPosition(), TVec2(-20, 386));
    EXPECT_FLOAT_EQ(dialog->GetPanelScale().x, 0.01f);
    EXPECT_FALSE(dialog->GetTitle()->IsVisible());
    EXPECT_FALSE(dialog->GetButton(TPause::kResume)->GetLabelPackage()->IsVisible());
    EXPECT_EQ(dialog->GetTitle()->GetText(), TString("Paused"));
    EXPECT_EQ(dialog->GetButton(TPause::kHelp)->GetLabel(), TString("Help"));
    EXPECT_EQ(dialog->GetButton(TPause::kHelp)->GetLabelPackage()->GetFont(), TString("fonts/advert.mvec"));
    EXPECT_FLOAT_EQ(dialog->GetCover()->GetSpec().alpha, 0.5f);

    Rest(*dialog);
    EXPECT_EQ(dialog->GetPanelPosition(), TVec2(400, 300));
    EXPECT_FLOAT_EQ(dialog->GetPanelScale().x, 1.0f);
    EXPECT_TRUE(dialog->GetTitle()->IsVisible());
    for (int button = 0; button < TPause::kButtonCount; ++button) {
        EXPECT_TRUE(dialog->GetButton(TPause::Button(button))->GetLabelPackage()->IsVisible()) << button;
    }
    EXPECT_TRUE(dialog->IsAnimating()) << "the sparkle run";
}

TEST_F(PauseTest, TheOutcomeWaitsForTheFlyOutAndAReleaseDuringTheFlyInForTheSparkleRunAfterIt)
{
    std::vector<std::string> heard;
    CommandedScreen mode(heard);
    LiveScreens::SetLive(LiveScreens::kGameMode1, &mode);
    const struct {
        const char* name;
        int releaseAfterTicks;
        // At 20 ms a tick, 25 to 27 ticks are 0.50 to 0.54 s, the fly-out alone. In the second
        // row, 0.5 s of fly-out and 1.25 s of sparkles make 1.75 s, or 87.5 ticks, inside 86 to
        // 90. The margins absorb rounding to whole ticks.
        int minTicks, maxTicks; // from the release to the dialog's close
    } cases[] = {
        // The sparkle run after the fly-in outlasts the fly-out: 1.25 s from the fly-in's end.
        {"at rest, sparkles done", 100, 25, 27},
        // Released 0.2 s in: the fly-out ends at 0.7 s, then the 1.25-s sparkle run.
        {"during the fly-in", 10, 86, 90},
    };
    for (const auto& c : cases) {
        PushDialog("gamemode1");
        // The music manager is a single shared object, so the paused state is set again in each
        // round; otherwise the first resume would make the second round's check pass by itself.
        MusicManager::GetInstance()->SetPaused(true);
        TPause* dialog = Open();
        ASSERT_NE(dialog, nullptr) << c.name;
        for (int tick = 0; tick < c.releaseAfterTicks; ++tick) {
            Tick(*dialog);
        }
        Click(*dialog, At(-75, -10), At(-75, -10));
        EXPECT_TRUE(dialog->IsClosing()) << c.name;
        const int ticks = TicksToOutcome(*dialog);
        EXPECT_GE(ticks, c.minTicks) << c.name;
        EXPECT_LE(ticks, c.maxTicks) << c.name;
        EXPECT_FALSE(dialog->GetTitle()->IsVisible()) << c.name << ": no texts on the flying panel";
        EXPECT_FALSE(dialog->GetButton(TPause::kQuit)->GetLabelPackage()->IsVisible()) << c.name;
        EXPECT_NE(TopNamed("gamemode1"), nullptr) << c.name << ": resume closes the pause only";
        EXPECT_FALSE(MusicManager::GetInstance()->IsPaused()) << c.name;
        // Comes after the last use of the dialog pointer: the dialog has already left the stack,
        // and settling carries out its deferred destruction.
        Settle();
        CloseAll();
    }
    // Resuming must not send the live screen any command.
    EXPECT_TRUE(heard.empty());
}

TEST_F(PauseTest, ResumeLeavesTheMusicAloneWithoutAGameMode)
{
    PushDialog("newsblurbwindow");
    MusicManager::GetInstance()->SetPaused(true);
    TPause* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rest(*dialog);
    // Starts the closing directly, so the case depends on the outcome alone and not on the
    // button's position. With no game mode in its slot, the paused music must stay paused.
    dialog->StartClosing(TPause::kResumeAfterClose);
    TicksToOutcome(*dialog);
    EXPECT_NE(TopNamed("newsblurbwindow"), nullptr);
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
}

TEST_F(PauseTest, ADeclinedQuestionLeavesTheDialogWorkingAndALaterOneIsAccepted)
{
    std::vector<std::string> heard;
    CommandedScreen mode(heard);
    LiveScreens::SetLive(LiveScreens::kGameMode1, &mode);
    PushDialog("gamemode1");
    TPause* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rest(*dialog);
    // 80 ticks are 1.6 s, longer than the 1.25 s sparkle run, so the dialog is completely idle
    // before the first question.
    for (int tick = 0; tick < 80; ++tick) {
        Tick(*dialog);
    }
    ASSERT_FALSE(dialog->IsAnimating());

    // Restart, then no.
    Click(*dialog, At(70, 35), At(70, 35));
    EXPECT_TRUE(dialog->IsConfirmationPending());
    EXPECT_EQ(QuestionBody(), TString("restart_msg"));
    AnswerQuestion(false);
    EXPECT_FALSE(dialog->IsConfirmationPending());
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_NE(TopNamed("pause"), nullptr);

    // Options and help open over it, and their closing leaves it as it is.
    const int modals = manager->GetModalCount();
    for (const TPoint& at : {At(70, -10), At(-75, 35)}) {
        Click(*dialog, at, at);
        EXPECT_EQ(manager->GetModalCount(), modals + 1);
        // Leaves a confirming answer behind on purpose. Closing options or help with it must not
        // be taken for a reply, because no question was pending.
        Lua().SetGlobalString("gReturnValue", "yes");
        manager->PopTopModal();
        Settle();
    }
    // Shows that each script ran once, in the order of the clicks.
    EXPECT_EQ(Lua().GetGlobalString("opened"), TString("options;help;"));
    EXPECT_FALSE(dialog->IsConfirmationPending());
    EXPECT_FALSE(dialog->IsClosing());

    // Quit, then no: still working; quit again, then yes.
    Click(*dialog, At(0, 80), At(0, 80));
    EXPECT_TRUE(dialog->IsConfirmationPending());
    EXPECT_EQ(QuestionBody(), TString("quit_screen_question"));
    AnswerQuestion(false);
    EXPECT_FALSE(dialog->IsConfirmationPending());
    EXPECT_FALSE(dialog->IsClosing());
    Click(*dialog, At(0, 80), At(0, 80));
    AnswerQuestion(true);
    EXPECT_FALSE(dialog->IsConfirmationPending());
    ASSERT_TRUE(dialog->IsClosing());
    TicksToOutcome(*dialog);
    // A single "quit" after two declined questions and one accepted shows that declining sends
    // nothing to the live screen.
    EXPECT_EQ(heard, std::vector<std::string>{"quit"});
}

TEST_F(PauseTest, AnyAnswerButTheTwoConfirmationsChangesNothing)
{
    PushDialog("gamemode1");
    TPause* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rest(*dialog);
    // "YES" and "yes_quit " check that neither letter case nor a trailing blank is forgiven. The
    // cast gives the null the same type as the strings, without which the list's element type
    // could not be deduced.
    for (const char* answer : {"no", "", "YES", "yes_quit ", "quit", static_cast<const char*>(nullptr)}) {
        const std::string name = answer != nullptr ? answer : "no answer";
        // Each round reopens the restart question on the same dialog, so an answer that left it
        // stuck would also fail the next round.
        Click(*dialog, At(70, 35), At(70, 35));
        CloseQuestion(answer);
        EXPECT_FALSE(dialog->IsConfirmationPending()) << name;
        EXPECT_FALSE(dialog->IsClosing()) << name;
    }
}

TEST_F(PauseTest, OnlyAReleaseOverAButtonActs)
{
    PushDialog("gamemode1");
    TPause* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rest(*dialog);
    Click(*dialog, At(-75, -10), At(-300, -250));
    EXPECT_FALSE(dialog->IsClosing()) << "pressed on resume, released outside";
    Click(*dialog, At(0, 0), At(0, 0));
    EXPECT_FALSE(dialog->IsClosing()) << "between the buttons";
    // Only the place of the release counts, so a press outside that ends on resume acts. This
    // comes last because it starts the closing.
    Click(*dialog, At(-300, -250), At(-75, -10));
    EXPECT_TRUE(dialog->IsClosing()) << "pressed outside, released on resume";
}

TEST_F(PauseTest, AQuitGoesToTheFirstLiveScreenOfTheQuitOrderOnly)
{
    using L = LiveScreens;
    const struct {
        const char* name;
        // In the rows with two live screens the expected receiver is listed second, so a dialog
        // that simply picked the screen set first would fail.
        std::vector<L::Screen> live;
        L::Screen receiver; // kScreenCount: none
        bool musicResumed;
    } cases[] = {
        {"minigame platform before its minigame", {L::kCatSlots, L::kMinigamePlatform}, L::kMinigamePlatform,
            true},
        {"road-laying game before a minigame", {L::kCatMemoryGame, L::kLineGame}, L::kLineGame, true},
        {"minigame before the newspaper", {L::kNewsBlurb, L::kCatCount}, L::kCatCount, true},
        {"newspaper before progress", {L::kProgress, L::kNewsBlurb}, L::kNewsBlurb, true},
        {"upgrade shop before the game mode", {L::kGameMode1, L::kShopping}, L::kShopping, true},
        {"the game mode", {L::kGameMode1}, L::kGameMode1, true},
        {"minigame over the minigame menu", {L::kMinigameMenu, L::kSCT}, L::kSCT, true},
        {"the minigame menu keeps the music paused", {L::kMinigameMenu}, L::kMinigameMenu, false},
        {"no screen at all", {}, L::kScreenCount, false},
    };
    for (const auto& c : cases) {
        // One list per slot, so that a command sent to the wrong screen shows which one got it.
        // The full size is set up front because the screens keep references to the elements, which
        // growing the vector would invalidate.
        std::vector<std::vector<std::string>> heard(L::kScreenCount);
        std::vector<std::unique_ptr<CommandedScreen>> screens;
        for (L::Screen screen : c.live) {
            screens.push_back(std::make_unique<CommandedScreen>(heard[screen]));
            L::SetLive(screen, screens.back().get());
        }
        MusicManager::GetInstance()->SetPaused(true);
        PushDialog("screen");
        TPause* dialog = Open();
        ASSERT_NE(dialog, nullptr) << c.name;
        Rest(*dialog);
        dialog->StartClosing(TPause::kQuitAfterClose);
        TicksToOutcome(*dialog);
        // Extra ticks after the outcome would add a second "quit" to the receiver's list if the
        // action were repeated.
        for (int tick = 0; tick < 5; ++tick) {
            Tick(*dialog); // the outcome runs once
        }
        for (int screen = 0; screen < L::kScreenCount; ++screen) {
            // When no receiver is expected, kScreenCount matches no index in this loop, so every
            // slot must be empty.
            const std::vector<std::string> expected
                = screen == c.receiver ? std::vector<std::string>{"quit"} : std::vector<std::string>{};
            EXPECT_EQ(heard[std::size_t(screen)], expected) << c.name << ", slot " << screen;
        }
        EXPECT_EQ(!MusicManager::GetInstance()->IsPaused(), c.musicResumed) << c.name;
        // The screen that quits closes its own dialog; with none, the pause closes itself.
        EXPECT_EQ(TopNamed("pause") != nullptr, c.receiver != L::kScreenCount) << c.name;
        CloseAll();
        // The slots must be cleared before the round ends, because the screens they point to are
        // destroyed with the local vector.
        EmptySlots();
    }
}

TEST_F(PauseTest, ARestartClosesTheScreensDialogQueuesItsScriptAndPlaysTheLevelAgain)
{
    using L = LiveScreens;
    const struct {
        const char* name;
        std::vector<L::Screen> live;
        const char* dialog; // the screen's dialog, closed by the restart
        // Expected script queue after the restart. An empty list also stands for the case where no
        // screen can restart, which the modal count below relies on.
        std::vector<std::string> queued;
        bool musicResumed;
    } cases[] = {
        {"game mode", {L::kGameMode1, L::kMinigamePlatform}, "gamemode1", {"scripts/gamemode1.lua"}, true},
        {"minigame platform", {L::kMinigamePlatform, L::kMinigameMenu, L::kCatSlots}, "minigame_platform",
            {"scripts/minigame_platform.lua"}, false},
        {"minigame menu", {L::kMinigameMenu, L::kSCT}, "gamemode1_5", {"scripts/gamemode1.5.lua"}, false},
        {"none", {L::kNewsBlurb}, "somewhere", {}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        std::vector<std::unique_ptr<CommandedScreen>> screens;
        for (L::Screen screen : c.live) {
            screens.push_back(std::make_unique<CommandedScreen>(heard));
            L::SetLive(screen, screens.back().get());
        }
        Game().ClearQueue();
        // Reset to 0 in each round so that the 2 expected afterwards must come from this restart.
        // It is expected even when no screen is there to restart.
        Record().LevelStartMode = 0;
        MusicManager::GetInstance()->SetPaused(true);
        PushDialog(c.dialog);
        // Puts another dialog between the pause and the one to be closed, so the restart has to
        // close down through it and not just the one directly beneath.
        PushDialog("minigame"); // a screen run inside the one that restarts
        TPause* dialog = Open();
        ASSERT_NE(dialog, nullptr) << c.name;
        Rest(*dialog);
        dialog->StartClosing(TPause::kRestartAfterClose);
        TicksToOutcome(*dialog);
        std::vector<std::string> queued;
        for (const TString& script : Game().GetQueue()) {
            queued.push_back(script.c_str());
        }
        EXPECT_EQ(queued, c.queued) << c.name;
        EXPECT_EQ(Record().LevelStartMode, 2) << c.name;
        EXPECT_EQ(TopNamed("pause"), nullptr) << c.name;
        // Before the outcome the stack holds four modals: the bottom screen, the row's dialog,
        // "minigame" and the pause. A restart closes the upper three and leaves 1; with nothing to
        // restart only the pause closes, leaving 3.
        EXPECT_EQ(manager->GetModalCount(), c.queued.empty() ? 3 : 1) << c.name;
        EXPECT_EQ(!MusicManager::GetInstance()->IsPaused(), c.musicResumed) << c.name;
        // Restarting works through the modal stack and the script queue, so no live screen may
        // receive a message.
        EXPECT_TRUE(heard.empty()) << c.name;
        CloseAll();
        EmptySlots();
    }
}

TEST_F(PauseTest, TheGamesStringTableHasEveryLabelTheDialogAndItsQuestionsShow)
{
    // Uses the game's own string table, unlike the other cases, whose short label list comes from
    // the fixture and lacks the question texts.
    const std::string xml = ReadSourceAsset("strings.xml");
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTableData(xml.data(), xml.size()));
    for (const char* label : {"pause", "resume", "restart", "options", "help", "quit", "restart_msg",
             "restart_cont", "quit_screen_title", "quit_screen_question", "no"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        // A label fails if its text is empty or is "#####", so both results count as a missing
        // entry.
        EXPECT_NE(text, TString("#####")) << label;
    }
}

} // namespace
