// The developer console: present only in developer mode, F4 toggling it and moving the focus,
// typed lines running in the window script with "=expr" printing, and print's output form.
#include "ScriptFixture.h"
#include "UiFixture.h"

#include "core/ui/TLuaConsole.h"
#include "core/ui/TLuaConsoleWindow.h"
#include "core/ui/TTextEdit.h"

using namespace Velt;
using namespace VeltTest;

namespace {

// The function keys have consecutive codes, so F4 is three after F1.
const int kF4 = kKeyF1 + 3;

class LuaConsoleTest : public UiTest {
protected:
    LuaConsoleTest()
    {
        luaScript = new TWindowScript();
        manager->SetScript(luaScript);
    }

    // A console made in developer mode (or not), of 600 x 450.
    std::unique_ptr<TLuaConsole> MakeConsole(bool developer)
    {
        // The setting has to be in place before the console is built, since it decides whether a
        // window is made at all.
        SetSetting("cheatmode", developer ? "1" : "0");
        auto console = std::make_unique<TLuaConsole>();
        console->Create(600, 450);
        // Throws away what was logged during creation, so that a test reads only its own lines.
        log.Take();
        return console;
    }

    // Gives the event to the console alone and returns its answer: true means the console used it
    // up, false that it would go on to the windows.
    bool Offer(TLuaConsole& console, int type, int param, int modifiers = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        event.modifiers = modifiers;
        return console.HandleEvent(event);
    }

    // Plays the part of the game's event chain: each character is offered to the console first and
    // goes to the manager, and so to the focused input line, only when the console declines it.
    // The closing Enter is offered to the console alone. The console must be open, or the text
    // lands in whatever window has the focus.
    void Type(TLuaConsole& console, const std::string& text)
    {
        for (char c : text) {
            TEvent event;
            event.type = kEventCharacter;
            // Going through unsigned char keeps bytes above 127 from turning into negative codes.
            event.param = static_cast<unsigned char>(c);
            if (!console.HandleEvent(event)) {
                manager->HandleEvent(event);
            }
        }
        Offer(console, kEventCharacter, 13);
    }

    // The output text added since the console was made.
    static std::string Added(const TLuaConsole& console)
    {
        const std::string text = console.GetOutputText().c_str();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix. The four characters cut off are the word that a fresh console shows.
        return text.rfind("test", 0) == 0 ? text.substr(4) : text;
    }

    TWindowScript* luaScript = nullptr;
};

TEST_F(LuaConsoleTest, WithoutDeveloperModeThereIsNoConsoleAndPrintIsLeftAlone)
{
    lua_State* state = luaScript->GetLuaState();
    // Leaves the function on the Lua stack, to be compared by identity with the one fetched after
    // the console was made.
    lua_getglobal(state, "print");
    std::unique_ptr<TLuaConsole> console = MakeConsole(false);
    EXPECT_EQ(nullptr, console->GetWindow());
    EXPECT_FALSE(Offer(*console, kEventKeyDown, kF4));
    EXPECT_FALSE(Offer(*console, kEventLeftButtonDown, 0));
    EXPECT_FALSE(console->IsVisible());
    lua_getglobal(state, "print");
    EXPECT_TRUE(lua_rawequal(state, -1, -2)) << "the standard print stays";
    // Takes both functions off again, so that the script's stack is left as it was found empty.
    lua_settop(state, 0);
}

TEST_F(LuaConsoleTest, F4WithoutAltTogglesTheConsoleAndMovesTheFocus)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* focused = AddWindow(dialog, "focused", TRect(0, 0, 100, 100));
    // Set before the console opens, because that is the focus it has to give back on closing.
    manager->SetFocus(focused);
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    ASSERT_NE(nullptr, console->GetWindow());
    ASSERT_NE(nullptr, console->GetEditField());
    EXPECT_FALSE(console->GetWindow()->HasFlags(TWindow::kFlagVisible));
    EXPECT_EQ("test", std::string(console->GetOutputText().c_str())) << "a fresh console shows test";

    EXPECT_FALSE(Offer(*console, kEventKeyDown, kF4, kModifierAlt));
    EXPECT_FALSE(console->IsVisible());
    // Alt alone blocks the key; Shift and Ctrl together do not.
    EXPECT_TRUE(Offer(*console, kEventKeyDown, kF4, kModifierShift | kModifierCtrl));
    EXPECT_TRUE(console->IsVisible());
    EXPECT_TRUE(console->GetWindow()->HasFlags(TWindow::kFlagVisible));
    EXPECT_EQ(console->GetEditField(), manager->GetFocus());

    for (int type : {kEventLeftButtonDown, kEventLeftButtonUp, kEventPointerMoved}) {
        EXPECT_TRUE(Offer(*console, type, 0)) << "nothing beneath sees the pointer, type " << type;
    }
    // Declined on purpose: the character reaches the input line through the manager, as the line
    // holds the focus.
    EXPECT_FALSE(Offer(*console, kEventCharacter, 'a')) << "characters go on to the input line";

    EXPECT_TRUE(Offer(*console, kEventKeyDown, kF4));
    EXPECT_FALSE(console->IsVisible());
    EXPECT_EQ(focused, manager->GetFocus());
    EXPECT_FALSE(Offer(*console, kEventLeftButtonDown, 0));
}

TEST_F(LuaConsoleTest, ACloseRequestHidesTheConsoleAndGoesOn)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    NotingWindow* focused = AddWindow(dialog, "focused", TRect(0, 0, 100, 100));
    manager->SetFocus(focused);
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    Offer(*console, kEventKeyDown, kF4);
    ASSERT_TRUE(console->IsVisible());

    // The console reacts to the request and yet declines it, so hiding and passing on happen
    // together.
    EXPECT_FALSE(Offer(*console, kEventClose, 0)) << "the game still sees the request";
    EXPECT_FALSE(console->IsVisible());
    EXPECT_FALSE(console->GetWindow()->HasFlags(TWindow::kFlagVisible));
    EXPECT_EQ(focused, manager->GetFocus());
    EXPECT_FALSE(Offer(*console, kEventLeftButtonDown, 0)) << "the question beneath takes the clicks";

    // A second request must not act as a toggle and open the console again.
    EXPECT_FALSE(Offer(*console, kEventClose, 0));
    EXPECT_FALSE(console->IsVisible()) << "a hidden console stays hidden";
}

// The game opens its quit question before the console sees the close request: the
// question's focus stays.
TEST_F(LuaConsoleTest, AQuestionOpenedOverTheConsoleKeepsTheFocusWhenTheConsoleHides)
{
    NotingWindow* focused = AddWindow(screen, "focused", TRect(0, 0, 100, 100));
    manager->SetFocus(focused);
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    Offer(*console, kEventKeyDown, kF4);
    ASSERT_EQ(console->GetEditField(), manager->GetFocus());
    NotingModal* question = PushDialog("question", TRect(0, 0, 400, 300));
    // Opening the question has taken the focus away from the input line. That is the difference
    // from the test above: the console no longer holds the focus when it hides.
    ASSERT_EQ(question, manager->GetFocus());

    EXPECT_FALSE(Offer(*console, kEventClose, 0));
    EXPECT_FALSE(console->IsVisible());
    // The window remembered from before the console opened must not get the focus back here, since
    // that would take it from the topmost dialog.
    EXPECT_EQ(question, manager->GetFocus());
}

TEST_F(LuaConsoleTest, HidingAfterTheFocusedWindowClosedFocusesNothing)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    manager->SetFocus(AddWindow(dialog, "focused", TRect(0, 0, 100, 100)));
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    Offer(*console, kEventKeyDown, kF4);
    // Closes the dialog together with the window whose focus the console remembered, while the
    // console is still open.
    manager->PopTopModal();
    manager->Update(0);
    Offer(*console, kEventKeyDown, kF4);
    EXPECT_FALSE(console->IsVisible());
    // The remembered window is gone, so hiding leaves the focus empty instead of going back to it.
    EXPECT_EQ(nullptr, manager->GetFocus());
}

TEST_F(LuaConsoleTest, ATypedLineIsEchoedAndRunAndAnEqualsSignPrintsTheValue)
{
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    Offer(*console, kEventKeyDown, kF4);
    Type(*console, "=1+2");
    // Each line is written with a newline in front: first the echo of what was typed, then the
    // result.
    EXPECT_EQ("\n=1+2\n3", Added(*console));
    EXPECT_TRUE(console->GetEditField()->GetLabel().IsEmpty()) << "the input line is emptied";

    Type(*console, "answer = 6 * 7");
    // A global set by one line is still there for the next, since both run in the same window
    // script. The assignment itself prints nothing beyond its echo.
    Type(*console, "p(answer)");
    EXPECT_EQ("\n=1+2\n3\nanswer = 6 * 7\np(answer)\n42", Added(*console));
}

TEST_F(LuaConsoleTest, PrintJoinsStringsAndNumbersAndSkipsOtherValues)
{
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    struct Case {
        const char* line;
        const char* printed;
    };
    // A skipped value can still leave its separator: 'a' followed by true prints "a " with the
    // blank, while a leading nil leaves none before x. No argument at all still starts a new line.
    const Case cases[] = {
        {"print('a', 1, 'b')", "\na 1 b"},
        {"print('a', true)", "\na "},
        {"p(nil, 'x')", "\nx"},
        {"print()", "\n"},
    };
    for (const Case& c : cases) {
        // The output grows from case to case, so each one is compared with the text as it stood
        // just before.
        const std::string before = console->GetOutputText().c_str();
        // Run directly in the script, not typed, so there is no echo and the added text is print's
        // alone.
        ASSERT_EQ(0, luaScript->DoLuaString(c.line, -1, 0)) << c.line;
        EXPECT_EQ(before + c.printed, std::string(console->GetOutputText().c_str())) << c.line;
    }
}

TEST_F(LuaConsoleTest, PrintDumpsATableBeforeTheLineOfItsOtherArguments)
{
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    ASSERT_EQ(0, luaScript->DoLuaString("print({ fur = 'tabby' }, 'done')", -1, 0));
    const std::string added = Added(*console);
    const std::size_t dump = added.find("tabby");
    ASSERT_NE(std::string::npos, dump) << added;
    // The last five characters are the newline and "done", so nothing of the dump may follow them.
    EXPECT_EQ("\ndone", added.substr(added.size() - 5)) << added;
    EXPECT_LT(dump, added.size() - 5);
}

TEST_F(LuaConsoleTest, ErrorsOfTypedLinesAreShownAndTheConsoleGoesOn)
{
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    Offer(*console, kEventKeyDown, kF4);
    Type(*console, "this is not lua");
    const std::string afterCompileError = Added(*console);
    // The wording of the error is left open; there must only be more text than the echo.
    EXPECT_GT(afterCompileError.size(), std::string("\nthis is not lua").size()) << afterCompileError;
    Type(*console, "error('boom')");
    EXPECT_NE(std::string::npos, Added(*console).find("boom"));
    Type(*console, "=2*3");
    // Seven characters make up the newline, the echoed "=2*3", another newline and the 6. Their
    // presence shows that neither error before stopped the console.
    EXPECT_EQ("\n=2*3\n6", Added(*console).substr(Added(*console).size() - 7));
    log.Take();
}

// A line typed while the window script's thread waits runs inside the thread; one that fails
// there ends the thread and has run once.
TEST_F(LuaConsoleTest, ALineThatFailsInsideTheWaitingThreadRunsOnce)
{
    std::unique_ptr<TLuaConsole> console = MakeConsole(true);
    // It waits again after every message (the keys typed reach the script as messages).
    ASSERT_EQ(0, luaScript->DoLuaString("return function() while true do WaitForMessage() end end", -1, 0));
    ASSERT_TRUE(luaScript->IsYielded());
    Offer(*console, kEventKeyDown, kF4);
    // The counter tells how often the line ran: a second attempt after the failure would find cnt
    // at 1 and print "cnt 2". It prints before the error is raised, so the output shows each run.
    Type(*console, "cnt = (cnt or 0) + 1 p('cnt', cnt) error('boom')");
    const std::string added = Added(*console);
    EXPECT_NE(std::string::npos, added.find("cnt 1")) << added;
    EXPECT_EQ(std::string::npos, added.find("cnt 2")) << added;
    bool logged = false;
    // Take empties the log, so all lines are looked through in this one pass.
    for (const std::string& line : log.Take()) {
        logged = logged || line.find("boom") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

} // namespace
