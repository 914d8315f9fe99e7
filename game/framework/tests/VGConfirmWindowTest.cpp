/*
 * Tests a confirmation dialog with a tick box inside a modal window. Releases are handed to the
 * dialog directly: one over the box stores its state in the current player's preferences, and one
 * over a button writes the answer through a pointer and closes the window. The fixture needs the
 * pictures and the game application in place before it builds the dialog.
 */
#include "SpriteWidgetFixture.h"

#include "core/services/TPrefsDB.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowStyle.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/dialogs/VGConfirmWindow.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

// Builds a fresh modal window with the dialog as its child for each test. The tests never delete
// either window themselves.
class VGConfirmWindowTest : public SpriteWidgetTest {
protected:
    VGConfirmWindowTest()
    {
        Picture("buttons/buttonup.png", 120, 40);
        Picture("buttons/buttondown.png", 120, 40);
        Picture("buttons/buttonrollover.png", 120, 40);
        for (const char* box : {"buttons/checkup.png", "buttons/checkdown.png", "buttons/checkover.png", "buttons/checkdownover.png"}) {
            Picture(box, 30, 30);
        }
        application = CreateGameApplication(manager->GetScript()->GetLuaState());
        modal = new TModalWindow();
        manager->PushModal(modal);
        confirm = new VGConfirmWindow();
        modal->AddChild(confirm, true);
        TWindowStyle style;
        confirm->Init(style);
        // The dialog keeps a pointer to this fixture's field and writes the answer there, so the
        // result can be read after the window has closed.
        confirm->SetAnswerFlag(&answer);
    }
    ~VGConfirmWindowTest() override { DestroyGameApplication(); }

    // A click on the box as the registry routes it: the box toggles itself, then the
    // dialog acts on the release.
    void ClickBox()
    {
        const std::shared_ptr<SpriteRadio>& box = confirm->GetDontShowBox();
        box->SetChecked(!box->IsChecked());
        confirm->OnReleasedOver(box);
    }
    // The default -99 is neither of the stored values 0 and 1, so it shows that nothing was
    // written for that player.
    int Pref(const char* key, int player) { return application->GetPrefs().GetInt(key, -99, player); }

    GameApplication* application = nullptr;
    TModalWindow* modal = nullptr;
    VGConfirmWindow* confirm = nullptr;
    bool answer = true;
};

TEST_F(VGConfirmWindowTest, TheBoxStoresItsStateForTheCurrentPlayerOnEveryClick)
{
    EXPECT_FALSE(confirm->GetDontShowBox()->IsActive()); // until its creator shows it
    confirm->SetDontShowActive(true);
    ClickBox(); // no key: nothing stored
    EXPECT_EQ(Pref("k", -1), -99);

    confirm->SetPreferenceKey("k");
    application->GetPrefs().SetInt("curuser", 2, TPrefsDB::kGlobalPrefs, true);
    // The click without a key had already ticked the box, so this one clears it and stores 0.
    ClickBox();
    EXPECT_FALSE(confirm->GetDontShowBox()->IsChecked());
    EXPECT_EQ(Pref("k", 2), 0);
    ClickBox();
    EXPECT_TRUE(confirm->GetDontShowBox()->IsChecked());
    EXPECT_EQ(Pref("k", 2), 1);
    ClickBox();
    EXPECT_EQ(Pref("k", 2), 0);
    EXPECT_EQ(Pref("k", 1), -99);

    // Another player's choice is kept apart.
    application->GetPrefs().SetInt("curuser", 1, TPrefsDB::kGlobalPrefs, true);
    // The box was left cleared by the last click, so this one ticks it and stores 1. The current
    // player is looked up at the click, so player 2 keeps 0.
    ClickBox();
    EXPECT_EQ(Pref("k", 1), 1);
    EXPECT_EQ(Pref("k", 2), 0);
}

TEST_F(VGConfirmWindowTest, TheReleaseOverAButtonAnswersAndClosesTheDialog)
{
    const int modals = manager->GetModalCount();
    confirm->OnMouseDown(TPoint(200, 10));
    // Neither a click on an empty spot nor a release over no widget may answer or close the
    // dialog.
    confirm->OnMouseUp(TPoint(200, 10)); // over nothing
    confirm->OnReleasedOver(nullptr);
    EXPECT_TRUE(answer);
    EXPECT_EQ(manager->GetModalCount(), modals);
    confirm->OnReleasedOver(confirm->GetNoButton());
    // The flag started as true, so false can only come from the No button. Nothing is read from
    // the dialog any more, as its window has been closed.
    EXPECT_FALSE(answer);
    EXPECT_EQ(manager->GetModalCount(), modals - 1);
}

} // namespace
