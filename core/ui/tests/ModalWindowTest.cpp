/*
 * Checks how a modal dialog turns keys, characters and clicks into button presses, and what
 * reaches the scripts afterwards. Input goes in through the dialog or the window manager, and the
 * messages it causes wait in a queue until they are processed. The tests then compare two records:
 * delivered, with what arrived at the scripts, and the events that the noting windows saw on the
 * way. Both keep their order, so the sequence of messages is tested along with their content.
 */
#include "UiFixture.h"

#include "core/foundation/TEvent.h"
#include "core/ui/TButton.h"

using namespace Velt;
using namespace VeltTest;

namespace {

TEST(ModalWindow, NormalizeHotKeyGivesOneFormPerKey)
{
    // Modifiers come out in lower case in the order shift, ctrl, alt, whatever order they were
    // written in. A single letter becomes upper case and a longer key name lower case, so
    // "ctrl-alt-shift-Delete" gives "shift-ctrl-alt-delete".
    const struct {
        const char* key;
        const char* normalized;
    } cases[] = {
        {"Ctrl-S", "ctrl-S"},
        {"control-s", "ctrl-S"},
        {"ctrl-s", "ctrl-S"},
        {"alt-shift-x", "shift-alt-X"},
        {"Shift-Enter", "shift-enter"},
        {"@enter", "@enter"},
        {"@Q", "@Q"},
        {"@", "@"},
        {"F5", "f5"},
        {"q", "Q"},
        {"ctrl-alt-shift-Delete", "shift-ctrl-alt-delete"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TString(c.normalized), TModalWindow::NormalizeHotKey(c.key)) << c.key;
    }
}

// A dialog at (100, 100)-(500, 400) with buttons that the tests name.
class ModalWindowTest : public UiTest {
protected:
    ModalWindowTest() { dialog = PushDialog("dialog", TRect(100, 100, 500, 400)); }

    TButton* AddButton(const char* name, std::uint32_t flags = 0)
    {
        TButton* button = new TButton();
        button->SetName(name);
        button->SetSize(20, 20);
        dialog->AddChild(button, true);
        // Adds to the flags that the button already has, since replacing them would also drop
        // those it needs to be shown.
        button->SetFlags(button->GetFlags() | flags);
        return button;
    }

    // Presses the key on the dialog and answers which button presses reached the scripts.
    Events Press(std::uint8_t key, std::uint32_t modifiers)
    {
        delivered.clear();
        dialog->OnKeyDown(key, modifiers);
        // Takes the mark that a handled key may leave for the character after it, so that one
        // press does not affect the next.
        manager->TakeSwallowNextCharacter();
        // The press is only queued by OnKeyDown; without this step delivered would stay empty.
        manager->ProcessMessages();
        return delivered;
    }

    NotingModal* dialog = nullptr;
};

TEST_F(ModalWindowTest, HotKeysFireOnTheirModifiersOrOnAnyWithTheAtSign)
{
    AddButton("save");
    AddButton("big");
    AddButton("any");
    AddButton("mix");
    dialog->RegisterHotKey("Ctrl-S", "save");
    dialog->RegisterHotKey("shift-enter", "big");
    dialog->RegisterHotKey("@q", "any");
    dialog->RegisterHotKey("alt-shift-x", "mix");

    EXPECT_EQ((Events{"3 save"}), Press('S', kModifierCtrl));
    EXPECT_EQ((Events{}), Press('S', 0));
    EXPECT_EQ((Events{"3 big"}), Press(kKeyEnter, kModifierShift));
    EXPECT_EQ((Events{}), Press(kKeyEnter, 0));
    EXPECT_EQ((Events{"3 any"}), Press('Q', kModifierCtrl | kModifierAlt));
    EXPECT_EQ((Events{"3 mix"}), Press('X', kModifierShift | kModifierAlt));
    EXPECT_EQ((Events{}), Press('X', kModifierAlt));

    // An empty button name removes the hot key. It was registered as "Ctrl-S" and is found again
    // because both spellings normalize to "ctrl-S".
    dialog->RegisterHotKey("control-s", "");
    EXPECT_EQ((Events{}), Press('S', kModifierCtrl));
}

TEST_F(ModalWindowTest, AHotKeyWithoutItsButtonLogsAndStillCounts)
{
    dialog->RegisterHotKey("k", "nowhere");
    // The key counts as handled even though no button answers to the name, so it is not passed on
    // as unused.
    EXPECT_TRUE(dialog->OnKeyDown('K', 0));
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("ERROR: Hot key button not found. Button:'nowhere'"));
}

TEST_F(ModalWindowTest, EnterAndEscapeClickTheShownDefaultAndCancelButtons)
{
    AddButton("ok", TWindow::kFlagDefault);
    AddButton("no", TWindow::kFlagCancel);
    TButton* hiddenDefault = AddButton("hidden", TWindow::kFlagDefault);
    // Clears the visible bit alone; the button remains a default button, but one that Enter must
    // pass over.
    hiddenDefault->SetFlags(hiddenDefault->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));

    Send(kEventCharacter, 0, 0, kKeyEnter);
    // The default action, "2 ", is delivered ahead of the button press, and Escape gives the same
    // order.
    EXPECT_EQ((Events{"2 ", "3 ok"}), delivered);
    delivered.clear();
    Send(kEventCharacter, 0, 0, kKeyEscape);
    EXPECT_EQ((Events{"2 ", "3 no"}), delivered);
}

TEST_F(ModalWindowTest, EnterWithTwoDefaultsClicksTheOneMetLaterInChildOrder)
{
    AddButton("first", TWindow::kFlagDefault);
    AddButton("second", TWindow::kFlagDefault);
    Send(kEventCharacter, 0, 0, kKeyEnter);
    // One press arrives, not two, and it is from the button that was added first.
    EXPECT_EQ((Events{"2 ", "3 first"}), delivered);
}

TEST_F(ModalWindowTest, EnterWithoutADefaultButtonSendsTheDefaultActionFromTheFocus)
{
    NotingWindow* field = AddWindow(dialog, "field", TRect(0, 0, 10, 10));
    manager->SetFocus(field);
    // Drops the events that the focus change itself caused.
    TakeEvents();
    EXPECT_TRUE(dialog->OnChar(TString(27u)));
    // With no button to click, the message starts at the focused field and climbs to the dialog
    // before it reaches the scripts.
    EXPECT_EQ((Events{"field message 2 ", "dialog message 2"}), TakeEvents());
    EXPECT_EQ((Events{"2 "}), delivered);
    EXPECT_FALSE(dialog->OnChar("a"));
}

TEST_F(ModalWindowTest, ACloseButtonClosesItsDialogBeforeItsPressIsDelivered)
{
    TButton* close = AddButton("close", TWindow::kFlagClose);
    close->Press();
    manager->ProcessMessages();
    EXPECT_EQ(screen, manager->GetTopModal());
    // The press message was meant for the dialog; once the dialog was closed it went to the
    // focus window instead.
    EXPECT_EQ((Events{"dialog message 1"}), TakeEvents());
    // The global gReturnValue already holds the button's name when the press arrives, so a script
    // can read it there.
    EXPECT_EQ((Events{"global gReturnValue=close", "3 close"}), delivered);
}

TEST_F(ModalWindowTest, LinkMessagesOpenOnlyAnAddress)
{
    dialog->SendMessageUp(new TMessage(kButtonPress, "http=https://example.org/shop", nullptr));
    // Nothing follows the equals sign, so no program is started; the list below holds the first
    // link alone.
    dialog->SendMessageUp(new TMessage(kButtonPress, "http=", nullptr));
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/shop"}}), data->programs);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(ModalWindowTest, DestroyingAModalQueuesOneClosedMessage)
{
    // Read now, because the dialog no longer exists when the message is compared.
    const TString idText = dialog->GetIdText();
    manager->PopTopModal();
    manager->SafeDestroyWindow(dialog);
    manager->Update(0);
    // A second update, to show that the closed message does not come again.
    manager->Update(0);
    EXPECT_EQ((Events{std::string("6 ") + idText.c_str()}), delivered);
}

TEST_F(ModalWindowTest, AClickThatReachesTheModalGivesTheFocusBackToItsFocusChild)
{
    NotingWindow* field = AddWindow(dialog, "field", TRect(0, 0, 10, 10));
    dialog->SetFocusChild(field);
    manager->SetFocus(nullptr);
    // The point is inside the dialog but away from the small field, so the click lands on the
    // dialog itself. The focus was cleared before, so it can only come back through this click.
    Send(kEventLeftButtonDown, 450, 350);
    EXPECT_EQ(field, manager->GetFocus());
}

} // namespace
