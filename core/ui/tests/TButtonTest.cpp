/*
 * Drives buttons, and the layered windows whose layers show their states, with direct calls and
 * with input events sent through a window manager. A click or press puts messages in the manager's
 * queue, and the script notes them as "<type> <text>" strings in the fixture's list once the queue
 * is worked off. The tests therefore act first, then drain the queue, then compare the list, the
 * sounds played and the button's state or layer. Press, Click, Enter, hot keys and the mouse are
 * checked apart, since they differ in whether they toggle or sound. The later tests replace the
 * script to run Lua commands and use a layered window without a manager.
 */
#include "UiFixture.h"

#include "TestFonts.h"

#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TText.h"
#include "core/ui/TUiSoundPlayer.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TScript.h"

#include <lua.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Velt;
using namespace VeltTest;

namespace {

// Notes the sounds played, installed for one test.
class NotingSounds : public TUiSoundPlayer {
public:
    // Installs this object as the player for as long as it lives. The destructor puts null back,
    // as the installed pointer would otherwise point at a dead object in the next test.
    NotingSounds() { Install(this); }
    ~NotingSounds() override { Install(nullptr); }
    void PlayOnce(const TString& name) override { played.push_back(name.c_str()); }
    // Hands over the names since the last call and leaves the list empty, so each expectation
    // covers only the sounds of its own step.
    std::vector<std::string> Take() { return std::exchange(played, {}); }
    std::vector<std::string> played;
};

// Adds to the UI fixture a recording sound player and two ways of draining the queue. Both empty
// the list of delivered messages, so a test can't ask for the same messages twice.
class ButtonTest : public UiTest {
protected:
    // The script's messages and globals so far, after the queue has been worked off.
    Events Delivered()
    {
        // Messages wait in the queue until this call; without it the list would lack whatever the
        // last action posted.
        manager->ProcessMessages();
        return std::exchange(delivered, {});
    }

    // The kButtonPress messages among them.
    Events Presses()
    {
        // Built on Delivered, so messages of other types are taken off the list too and are gone
        // afterwards.
        Events presses;
        for (const std::string& message : Delivered()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The space belongs to it: "3 go" passes, "30 go" does not.
            if (message.rfind("3 ", 0) == 0) {
                presses.push_back(message);
            }
        }
        return presses;
    }

    // As a member of the derived fixture it is built after the base fixture and destroyed before
    // it, so sounds are caught during the whole test body.
    NotingSounds sounds;
};

// Makes a button without running Init, so a test sets up only what it needs. The tests never
// delete the result, as it belongs to the window tree once it is a child. The order of calls sets
// the order of the children, which decides the radio groups.
TButton* MakeButton(TWindow* parent, const char* name, int type, std::uint32_t flags = 0)
{
    TButton* button = new TButton();
    button->SetName(name);
    button->SetType(type);
    parent->AddChild(button, true);
    // The flags are added to those the button already has; setting them alone would wipe those
    // out.
    button->SetFlags(button->GetFlags() | flags);
    return button;
}

// A group runs from a button with kFlagBeginsGroup up to the next such button, so a, b and c form
// one group and d starts another. Switching b on turns a off, d changes nothing in the first
// group, and pressing c then turns b off while d stays on.
TEST_F(ButtonTest, ARadioButtonSwitchesOffTheOthersOfItsGroupOnly)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* a = MakeButton(dialog, "a", TButton::kRadio, TWindow::kFlagBeginsGroup);
    TButton* b = MakeButton(dialog, "b", TButton::kRadio);
    TButton* c = MakeButton(dialog, "c", TButton::kRadio);
    TButton* d = MakeButton(dialog, "d", TButton::kRadio, TWindow::kFlagBeginsGroup);
    a->SetToggleState(true);
    b->SetToggleState(true);
    d->SetToggleState(true);
    EXPECT_FALSE(a->IsToggledOn());

    c->Press();
    EXPECT_FALSE(a->IsToggledOn());
    EXPECT_FALSE(b->IsToggledOn());
    EXPECT_TRUE(c->IsToggledOn());
    EXPECT_TRUE(d->IsToggledOn());
}

// Follows one toggle through its layers: 0 when off, 1 after the press, 3 when hovered while on.
// Press both toggles and clicks, whereas Click leaves the toggle state alone.
TEST_F(ButtonTest, PressTogglesAndShowsTheLayerOfTheState)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* toggle = MakeButton(dialog, "toggle", TButton::kToggle);
    EXPECT_EQ(0, toggle->GetSelectedLayer());
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->IsToggledOn());
    EXPECT_EQ(1, toggle->GetSelectedLayer()) << "normal while on";
    toggle->SetState(TButton::kHover);
    EXPECT_EQ(3, toggle->GetSelectedLayer());

    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->IsToggledOn()) << "a click alone does not toggle";
}

// Takes the top modal down while the button's own click is still running, so the click has to cope
// with its dialog being closed under it.
class PoppingAction : public TButton::Action {
public:
    void Execute(TButton* /*button*/) override { GetWindowManager()->PopTopModal(); }
};

// Runs the same click twice, without and with kFlagSendToParent. The press is dropped with the
// closed dialog in the first pass and still arrives as "3 go" in the second. Click returns true in
// both, unlike in the tests where the dialog stays open.
TEST_F(ButtonTest, AnActionThatClosesTheDialogDropsThePressUnlessSentToTheParent)
{
    for (bool sendToParent : {false, true}) {
        // Removes what the earlier pass left, which would otherwise be counted among this pass's
        // messages.
        delivered.clear();
        NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
        TButton* button = MakeButton(
            dialog, "go", TButton::kPush, sendToParent ? std::uint32_t(TWindow::kFlagSendToParent) : 0u);
        button->SetAction(new PoppingAction());
        EXPECT_TRUE(button->Click());
        manager->Update(0);
        manager->Update(0);
        Events presses;
        // Reads the list directly instead of calling Presses, which would work off the queue once
        // more. Only what the two updates delivered counts here.
        std::copy_if(delivered.begin(), delivered.end(), std::back_inserter(presses),
            [](const std::string& m) { return m.rfind("3 ", 0) == 0; });
        EXPECT_EQ(sendToParent ? Events{"3 go"} : Events{}, presses) << sendToParent;
    }
}

// The table gives the whole mapping. A button that is off uses layers 0, 1 and 2 for normal,
// pressed and hover. When it is on, normal and pressed change places, so holding it down shows the
// look of the other toggle state, and hover gets layer 3 of its own.
TEST_F(ButtonTest, TheLayerFollowsTypeToggleAndState)
{
    struct Case {
        int type;
        bool on;
        int state;
        int layer;
    };
    const Case cases[] = {
        {TButton::kPush, false, TButton::kNormal, 0},
        {TButton::kPush, false, TButton::kPressed, 1},
        {TButton::kPush, false, TButton::kHover, 2},
        {TButton::kToggle, false, TButton::kNormal, 0},
        {TButton::kToggle, false, TButton::kPressed, 1},
        {TButton::kToggle, false, TButton::kHover, 2},
        {TButton::kToggle, true, TButton::kNormal, 1},
        {TButton::kToggle, true, TButton::kPressed, 0},
        {TButton::kToggle, true, TButton::kHover, 3},
        {TButton::kRadio, true, TButton::kNormal, 1},
        {TButton::kRadio, true, TButton::kPressed, 0},
        {TButton::kRadio, true, TButton::kHover, 3},
    };
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    for (const Case& c : cases) {
        // The buttons pile up in one dialog under one name. A later radio button may switch off an
        // earlier one, which doesn't matter because each is checked before the next is made.
        TButton* button = MakeButton(dialog, "b", c.type);
        button->SetToggleState(c.on);
        button->SetState(c.state);
        EXPECT_EQ(c.layer, button->GetSelectedLayer()) << c.type << " " << c.on << " " << c.state;
        // 3 is a layer number but not a state. A push button hovered on layer 2 has to stay on 2
        // rather than move to 3.
        button->SetState(3);
        EXPECT_EQ(c.layer, button->GetSelectedLayer()) << "an unknown state keeps the layer";
    }
}

// Reaches the same button in two ways. Enter goes through the dialog to its default button and
// only clicks it, while Press also toggles it and plays the click sound. Both end in one press
// message.
TEST_F(ButtonTest, PressPlaysTheClickAndTogglesWhileEnterOnlyClicks)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* toggle = MakeButton(dialog, "mute", TButton::kToggle, TWindow::kFlagDefault);
    toggle->SetSound(TButton::kClickSound, "audio/click");
    toggle->SetSize(50, 20);
    // Enter is sent as a character event to the focused window, so the dialog needs the focus
    // before it can pass the key to its default button.
    manager->SetFocus(dialog);

    Send(kEventCharacter, 0, 0, kKeyEnter);
    EXPECT_FALSE(toggle->IsToggledOn()) << "Enter clicks the default button without toggling";
    EXPECT_EQ(std::vector<std::string>{}, sounds.Take()) << "and without its sound";
    EXPECT_EQ(Events{"3 mute"}, Presses());

    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->IsToggledOn());
    // The name reaches the player with "?inmemory" appended to the one that was set.
    EXPECT_EQ(std::vector<std::string>{"audio/click?inmemory"}, sounds.Take());
    EXPECT_EQ(Events{"3 mute"}, Presses());
}

// A hot key acts like Press, with toggle and sound, and not like Enter.
TEST_F(ButtonTest, AHotKeyPressesItsButtonWithSoundAndToggle)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* toggle = MakeButton(dialog, "music", TButton::kToggle);
    toggle->SetSound(TButton::kClickSound, "audio/click");
    // The key is tied to the button by name, so this must match the name given to MakeButton.
    dialog->RegisterHotKey("Ctrl-M", "music");
    manager->SetFocus(dialog);

    Send(kEventKeyDown, 0, 0, 'M', kModifierCtrl);
    EXPECT_TRUE(toggle->IsToggledOn());
    EXPECT_EQ(std::vector<std::string>{"audio/click?inmemory"}, sounds.Take());
    // A real key press brings a character event after the key-down. Delivered is used here rather
    // than Presses, so that a message of another type caused by this character would also fail the
    // test.
    Send(kEventCharacter, 0, 0, 'm', kModifierCtrl);
    EXPECT_EQ(Events{"3 music"}, Delivered()) << "the key's character is swallowed";
}

// What a dialog saw of its close message: the text and what the scripts had received by then.
struct CloseSeen {
    std::string text;
    // A copy made when the close message arrives, because the list it comes from goes on growing.
    Events deliveredBefore;
};

// Looks at the close message as it passes and records how far delivery had got. It keeps
// references to the fixture's list and to the test's CloseSeen, so both must outlive the dialog.
class ClosingDialog : public TModalWindow {
public:
    ClosingDialog(const Events& delivered, CloseSeen& seen) : m_delivered(delivered), m_seen(seen)
    {
        SetSize(400, 300);
    }
    bool OnMessage(TMessage* message) override
    {
        if (message->GetType() == kCloseWindow) {
            m_seen.text = message->GetText().c_str();
            m_seen.deliveredBefore = m_delivered;
        }
        // The base class still has to get the message, since it does the actual closing.
        return TModalWindow::OnMessage(message);
    }

private:
    const Events& m_delivered;
    CloseSeen& m_seen;
};

// Pins the order of three effects of one click: the return value is set, the dialog closes, and
// only then does the script get the press. The close message carries the dialog's id text.
TEST_F(ButtonTest, ACloseButtonSetsTheReturnValueAndClosesBeforeItsPress)
{
    CloseSeen seen;
    ClosingDialog* dialog = new ClosingDialog(delivered, seen);
    manager->PushModal(dialog);
    // Copied into a string now, because the dialog has closed by the time the text is compared.
    const std::string id = dialog->GetIdText().c_str();
    TButton* ok = MakeButton(dialog, "ok", TButton::kPush, TWindow::kFlagClose);
    EXPECT_FALSE(ok->Click());
    manager->ProcessMessages();
    EXPECT_EQ(id, seen.text);
    EXPECT_EQ(Events{"global gReturnValue=ok"}, seen.deliveredBefore) << "the close comes before the press";
    EXPECT_EQ(1, manager->GetModalCount()) << "the dialog closed";
    EXPECT_EQ(Events({"global gReturnValue=ok", "3 ok"}), Delivered());
}

// The button covers x 100 to 180 and y 100 to 130 of the dialog. Leaving it with the mouse button
// held ends the press for good: going back to (120, 115) and releasing there posts nothing.
TEST_F(ButtonTest, TheMouseMustGoDownAndUpOverTheButtonToPressIt)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* button = MakeButton(dialog, "go", TButton::kPush);
    button->SetPosition(100, 100);
    button->SetSize(80, 30);
    button->SetSound(TButton::kHoverSound, "audio/hover");

    Send(kEventPointerMoved, 110, 110);
    EXPECT_EQ(TButton::kHover, button->GetState());
    // Still inside, so this move must not play the hover sound a second time.
    Send(kEventPointerMoved, 120, 115);
    EXPECT_EQ(std::vector<std::string>{"audio/hover?inmemory"}, sounds.Take()) << "once on entering";

    Send(kEventLeftButtonDown, 120, 115);
    EXPECT_EQ(1, button->GetSelectedLayer());
    Send(kEventLeftButtonUp, 120, 115);
    EXPECT_EQ(TButton::kHover, button->GetState());
    EXPECT_EQ(Events{"3 go"}, Delivered());
    // Throws away the sounds of the first press, which are not under test.
    sounds.Take();

    Send(kEventLeftButtonDown, 120, 115);
    Send(kEventPointerMoved, 300, 250);
    EXPECT_EQ(TButton::kNormal, button->GetState()) << "moving out while pressed";
    Send(kEventLeftButtonUp, 120, 115);
    EXPECT_EQ(Events{}, Delivered()) << "no press without a new press inside";
}

// The 4 by 4 mask is stretched over the 40 by 40 button, so one mask pixel covers 10 by 10 points.
// The dark pixel 0 covers 0 to 9 each way: (9, 9) is outside, while (10, 9) falls on the bright
// pixel next to it.
TEST_F(ButtonTest, OnlyBrightMaskPixelsAreClickable)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* button = MakeButton(dialog, "round", TButton::kPush);
    button->SetSize(40, 40);
    button->SetSound(TButton::kHoverSound, "audio/hover");
    auto mask = std::make_shared<TextTest::PixelTexture>(4, 4);
    std::fill(mask->pixels.begin(), mask->pixels.end(), 0xFFFFFFFFu);
    mask->pixels[0] = 0xFF101010u; // the top-left corner is dark
    button->SetMask(mask);
    ASSERT_TRUE(button->HasMask());
    // Each lock taken to read the pixels has to be given back.
    EXPECT_EQ(mask->locks, mask->unlocks);

    EXPECT_TRUE(button->OnMouseMove(TPoint(20, 20)));
    EXPECT_EQ(TButton::kHover, button->GetState());
    EXPECT_FALSE(button->OnMouseMove(TPoint(5, 5))) << "a dark pixel is outside";
    EXPECT_EQ(TButton::kNormal, button->GetState());
    EXPECT_TRUE(button->IsPointOutside(TPoint(9, 9)));
    EXPECT_FALSE(button->IsPointOutside(TPoint(10, 9)));
    EXPECT_EQ(std::vector<std::string>{"audio/hover?inmemory"}, sounds.Take());
    // Moving onto the dark pixel counted as leaving, so coming back to a bright one is a new entry
    // and sounds again.
    button->OnMouseMove(TPoint(30, 30));
    EXPECT_EQ(std::vector<std::string>{"audio/hover?inmemory"}, sounds.Take()) << "re-entered";

    auto locked = std::make_shared<TextTest::PixelTexture>(2, 2);
    locked->lockable = false;
    // (5, 5) lies within the button, so it can only count as outside if the first mask is still in
    // use.
    button->SetMask(locked);
    EXPECT_TRUE(button->IsPointOutside(TPoint(5, 5))) << "an unlockable texture keeps the old mask";
}

// Init reads the type, flags and sounds from the keys, and PostChildrenInit then settles the
// visible layer. The new button begins a group of its own, so being switched on by its key must
// not touch the radio button before it.
TEST_F(ButtonTest, CreationKeysSetTypeFlagsSoundsAndTheOnState)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    // A complete earlier group with its selection.
    TButton* first = MakeButton(dialog, "first", TButton::kRadio, TWindow::kFlagBeginsGroup);
    first->SetToggleState(true);

    TButton* button = new TButton();
    dialog->AddChild(button, true);
    MapStyle style({{"type", 2}, {"beginGroup", 1}, {"on", 1}, {"close", 1}, {"default", 1}, {"cancel", 1},
                       {"sendToParent", 1}},
        {{"name", "easy"}, {"sound", "audio/click"}, {"rolloversound", "audio/hover"}});
    button->Init(style);
    // Has to follow Init, which leaves layer -1 selected so that children made in between join
    // every layer. After this call the button shows layer 1, as it is on.
    button->PostChildrenInit(style);
    EXPECT_EQ(TButton::kRadio, button->GetType());
    EXPECT_TRUE(button->HasFlags(TWindow::kFlagBeginsGroup | TWindow::kFlagClose | TWindow::kFlagDefault
        | TWindow::kFlagCancel | TWindow::kFlagSendToParent));
    EXPECT_TRUE(button->IsToggledOn());
    EXPECT_TRUE(first->IsToggledOn()) << "a new group leaves the earlier one alone";
    EXPECT_STREQ("audio/click?inmemory", button->GetSound(TButton::kClickSound).c_str());
    EXPECT_STREQ("audio/hover?inmemory", button->GetSound(TButton::kHoverSound).c_str());
    // 0 stands for neither of the two sounds set above, and asking for it gives an empty name.
    EXPECT_TRUE(button->GetSound(0).IsEmpty());
    EXPECT_EQ(1, button->GetSelectedLayer()) << "normal while on";

    TButton* plain = new TButton();
    dialog->AddChild(plain, true);
    MapStyle none({});
    plain->Init(none);
    EXPECT_EQ(TButton::kPush, plain->GetType());
    EXPECT_EQ(-1, plain->GetSelectedLayer()) << "children made next join every layer";
    EXPECT_TRUE(plain->GetSound(TButton::kClickSound).IsEmpty());
}

// The position in the list is the layer, and each picture becomes a child named after it, such as
// "image2" in layer 2. The numbering has no shift for the empty entry: layer 1 stays bare and the
// next picture is still "image2".
TEST_F(ButtonTest, StatePicturesGoIntoTheirLayersAndTheButtonEnclosesThem)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* button = MakeButton(dialog, "pic", TButton::kToggle);
    button->SetGraphics({"missing/up", "", "missing/hover", "missing/onhover"}, 2.0f, 0x11, false);
    EXPECT_EQ(4, button->GetLayerCount());
    EXPECT_EQ(nullptr, button->FindChild("image1", 1)) << "an empty entry leaves its layer bare";
    for (int i : {0, 2, 3}) {
        TWindow* image = button->FindChild(TString::Format("image%d", i), 1);
        // Stops the test here, as the lines below use the pointer.
        ASSERT_NE(nullptr, image) << i;
        EXPECT_TRUE(button->IsInLayer(image, i));
        EXPECT_TRUE(image->IsKindOf(&TImage::ClassId));
        EXPECT_EQ(0x11u, static_cast<TImage*>(image)->GetDrawFlags());
        EXPECT_TRUE(image->HasFlags(TWindow::kFlagPassive));
    }
}

// Without a text child named "label", setting a label does nothing and reading it gives an empty
// text.
TEST_F(ButtonTest, TheLabelIsTheTextChildNamedLabel)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* bare = MakeButton(dialog, "bare", TButton::kPush);
    bare->SetLabel("ignored");
    EXPECT_TRUE(bare->GetLabel().IsEmpty());

    TButton* labelled = MakeButton(dialog, "labelled", TButton::kPush);
    TWindow* holder = new TWindow();
    // Puts a window between button and label, so the label is found only if the search goes below
    // the direct children.
    labelled->AddChild(holder, false);
    TText* label = new TText(true);
    label->SetName("label");
    holder->AddChild(label, false);
    MapStyle style({{"w", 80}, {"h", 20}}, {{"name", "label"}, {"label", "Play"}});
    label->Init(style);
    EXPECT_STREQ("Play", labelled->GetLabel().c_str());
    labelled->SetLabel("Again");
    EXPECT_STREQ("Again", label->GetLabel().c_str());
}

// A window script that runs the commands delivered with messages at once and notes the
// messages as "<type> <text>".
class CommandRunningScript : public TWindowScript {
public:
    CommandRunningScript() : TWindowScript() {}
    // Takes over both pointers: the command is deleted once it has run and the message at the end.
    // The message is noted before its command runs, and a message without a command comes with
    // null.
    void DeliverMessage(TMessage* message, TLuaFunction* command) override
    {
        messages.push_back(std::to_string(message->GetType()) + " " + message->GetText().c_str());
        if (command != nullptr) {
            command->Call(0);
            delete command;
        }
        delete message;
    }

    Events messages;
};

// Clicks twice before working off the queue. Each command is deleted after its run, so the second
// click must send a command of its own for the count to reach 2.
TEST_F(ButtonTest, ALuaCommandRunsOnEveryClickAndCanAskWhichButtonCalledIt)
{
    CommandRunningScript* commands = new CommandRunningScript();
    manager->SetScript(commands);
    ASSERT_EQ(0, commands->DoLuaString(
        "clicks = 0; function onClick() clicks = clicks + 1; who = GetButtonName() end", -1, 0));
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    // The name contains a closing long bracket and a quote, either of which could end a Lua string
    // literal. It comes back whole only if it is never pasted into script source.
    TButton* button = MakeButton(dialog, "go]]..'x", TButton::kPush);
    lua_State* state = commands->GetLuaState();
    // Leaves the function on top of the Lua stack, where the TLuaFunction built from the same
    // state picks it up.
    lua_getglobal(state, "onClick");
    button->SetAction(new TButton::LuaAction(new TLuaFunction(state)));

    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(button->Click());
    manager->ProcessMessages();
    EXPECT_STREQ("2", commands->GetGlobalString("clicks").c_str());
    EXPECT_STREQ("go]]..'x", commands->GetGlobalString("who").c_str());
    // Both type 8 messages come before both presses, although the clicks were made one after the
    // other. Delivery therefore doesn't simply follow the order of the clicks.
    EXPECT_EQ(Events({"8 LuaAction:go]]..'x", "8 LuaAction:go]]..'x", "3 go]]..'x", "3 go]]..'x"}),
        commands->messages);
}

// A child joins the layer selected when it is added. Selecting -1 shows layer 0 and makes children
// added from then on members of every layer.
TEST(LayeredWindow, LayersShowTheirChildrenAndRefuseUnknownLayers)
{
    LogCapture log;
    TLayeredWindow layered(2);
    TWindow* zero = new TWindow();
    layered.AddChild(zero, false);
    layered.SelectLayer(1);
    TWindow* one = new TWindow();
    layered.AddChild(one, false);
    EXPECT_FALSE(zero->HasFlags(TWindow::kFlagVisible));
    EXPECT_TRUE(one->HasFlags(TWindow::kFlagVisible));

    layered.SelectLayer(-1);
    EXPECT_TRUE(zero->HasFlags(TWindow::kFlagVisible));
    EXPECT_FALSE(one->HasFlags(TWindow::kFlagVisible));
    TWindow* everywhere = new TWindow();
    layered.AddChild(everywhere, false);
    EXPECT_TRUE(layered.IsInLayer(everywhere, 0));
    EXPECT_TRUE(layered.IsInLayer(everywhere, 1));

    // Removal ends the child's membership in both layers and gives it back to the caller, which is
    // why it is deleted below. The other two children stay with the layered window.
    EXPECT_TRUE(layered.RemoveChild(everywhere));
    EXPECT_FALSE(layered.IsInLayer(everywhere, 0));
    EXPECT_FALSE(layered.IsInLayer(everywhere, 1));
    delete everywhere;

    EXPECT_TRUE(log.Take().empty());
    // With two layers, -1 to 1 is the accepted range. 2 and -2 fall just outside it: each adds one
    // entry to the log and leaves the selection at -1.
    layered.SelectLayer(2);
    layered.SelectLayer(-2);
    EXPECT_EQ(-1, layered.GetSelectedLayer());
    EXPECT_EQ(2u, log.Take().size());
}

} // namespace
