// The window script: dialogs built from Lua descriptions and driven by the window library,
// waiting for messages and commands, script messages, and the bad input it survives.
#include "ScriptFixture.h"
#include "UiFixture.h"

#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TSlider.h"
#include "core/ui/TText.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/TLuaGlobalBindings.h"

#include <list>

using namespace Velt;
using namespace VeltTest;

namespace {

class WindowScriptTest : public UiTest {
protected:
    WindowScriptTest()
    {
        lua = new TWindowScript();
        manager->SetScript(lua);
        log.Take();
    }

    // A chunk that returns a function has that function run as the script's thread, which may
    // still be waiting when Run returns. Zero therefore means that the chunk itself ran, not that
    // the thread finished or succeeded: an error inside the thread shows up in the log.
    void Run(const std::string& text) { ASSERT_EQ(0, lua->DoLuaString(text.c_str(), -1, 0)) << text; }

    // Works on the main state, so a global can be read while the script's thread is suspended. The
    // value goes through Lua's tostring: an unset global reads as "nil" and the number 1000 as
    // "1000". The text is copied before the pop, since Lua may free the string once it is off the
    // stack.
    std::string Global(const char* name)
    {
        lua_State* state = GetMainState(lua->GetLuaState());
        lua_getglobal(state, "tostring");
        lua_getglobal(state, name);
        lua_call(state, 1, 1);
        std::string text = lua_tostring(state, -1);
        lua_pop(state, 1);
        return text;
    }

    // The memory file is given a pointer into the kept string, so the string must neither move nor
    // die first. A list keeps its elements in place as it grows, and m_files is declared after
    // m_texts and so is destroyed before it.
    void AddFile(const std::string& name, const std::string& text)
    {
        m_texts.push_back(text);
        const std::string& kept = m_texts.back();
        m_files.push_back(std::make_unique<ScopedMemoryFile>(
            name.c_str(), reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
    }

    // Lets the window manager dispatch what is queued and destroy what was popped.
    void Settle()
    {
        // Handling a message can post another one or pop a window, so one pass may not be enough.
        // A fixed four rounds let such chains run out without the risk of an endless loop.
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    // Looks below the top modal only. A window in a dialog further down the stack is not found,
    // even if it exists.
    template <typename Window>
    Window* Find(const char* name)
    {
        TModalWindow* top = manager->GetTopModal();
        TWindow* found = top != nullptr ? top->FindChild(name, -1) : nullptr;
        return KindCast<Window>(found);
    }

    // Take empties the log, so each call uses up the lines it searched, matching or not. To check
    // two things about the same output, keep the result of a single Take.
    bool LogHas(const std::string& text)
    {
        for (const std::string& line : log.Take()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TWindowScript* lua = nullptr;

private:
    std::list<std::string> m_texts;
    std::list<std::unique_ptr<ScopedMemoryFile>> m_files;
};

const char kAskDialog[] = R"lua(
MakeDialog {
    Window {
        name = "ask", x = 0, y = 0, w = 400, h = 200,
        Text { name = "question", x = 10, y = 10, w = 380, h = 40, label = "#Name your cat" },
        TextEdit { name = "name", x = 10, y = 60, w = 380, h = 30 },
        Slider { name = "fluff", x = 10, y = 100, w = 380, h = 20 },
        Button { name = "ok", close = true, x = 10, y = 140, w = 120, h = 40 },
        Button { name = "cancel", close = true, x = 200, y = 140, w = 120, h = 40 },
    },
}
)lua";

TEST_F(WindowScriptTest, ADialogScriptWaitsForItsButtonAndGetsTheButtonsNameBack)
{
    AddFile("dialogs/ask.lua", kAskDialog);
    const int depth = [&] {
        int count = 0;
        // Counts the top modal and its ancestors, so the comparison at the end catches a dialog
        // that was left on the stack.
        for (TWindow* w = manager->GetTopModal(); w != nullptr; w = w->GetParent()) {
            ++count;
        }
        return count;
    }();
    Run("return function() answer = DoModal('dialogs/ask.lua') after = tostring(gReturnValue) end");
    ASSERT_TRUE(lua->IsYielded());
    EXPECT_NE(nullptr, Find<TText>("question"));
    EXPECT_NE(nullptr, Find<TTextEdit>("name"));
    EXPECT_NE(nullptr, Find<TSlider>("fluff"));
    TButton* cancel = Find<TButton>("cancel");
    ASSERT_NE(nullptr, cancel);

    // Messages other than the dialog's closing are consumed while it waits.
    Run("PostMessage(CreateNamedMessage(kUserMessageBase, 'noise'))");
    Settle();
    EXPECT_EQ("nil", Global("answer"));

    cancel->Click();
    Settle();
    EXPECT_FALSE(lua->IsYielded());
    EXPECT_EQ("cancel", Global("answer"));
    // gReturnValue is already cleared when DoModal returns, so an old answer cannot be mistaken
    // for that of a later dialog.
    EXPECT_EQ("nil", Global("after"));
    int after = 0;
    for (TWindow* w = manager->GetTopModal(); w != nullptr; w = w->GetParent()) {
        ++after;
    }
    EXPECT_EQ(depth, after);
}

// One file does not exist and the other has a syntax error. Each call must end its thread at once:
// reached stays nil because the statement after the call does not run, and the top modal is the
// same as before.
TEST_F(WindowScriptTest, ADialogWhoseScriptIsMissingOrBrokenPushesNoModal)
{
    AddFile("dialogs/broken.lua", "MakeDialog { name = = 1 }");
    TModalWindow* const top = manager->GetTopModal();
    for (const char* call : {"DoModal('dialogs/missing.lua')", "DoModal('dialogs/broken.lua')",
             "DisplayDialog { 'dialogs/missing.lua' }", "DoMainWindow('dialogs/missing.lua')"}) {
        log.Take();
        Run(std::string("return function() ") + call + " reached = true end");
        EXPECT_TRUE(LogHas("Lua error: ")) << call;
        EXPECT_FALSE(lua->IsYielded()) << call;
        EXPECT_EQ("nil", Global("reached")) << call;
        EXPECT_EQ(top, manager->GetTopModal()) << call;
    }
}

// Two waits in one thread. The first has an interval and ends through Tick, giving nil; the second
// has none and ends when a message arrives.
TEST_F(WindowScriptTest, WaitingTimesOutWithNilAndAMessageArrivesAtOnce)
{
    Run("return function() first = tostring(WaitForMessage(10)) second = WaitForMessage() end");
    ASSERT_TRUE(lua->IsYielded());
    // The task's run when the interval has passed resumes the thread without values.
    lua->Tick();
    EXPECT_EQ("nil", Global("first"));
    ASSERT_TRUE(lua->IsYielded());

    Run("PostMessage(CreateNamedMessage(1000, 'purr'))");
    Settle();
    EXPECT_FALSE(lua->IsYielded());
    EXPECT_EQ("purr", [&] {
        Run("secondName = second.name secondType = second.type secondOther = tostring(second.colour)");
        return Global("secondName");
    }());
    EXPECT_EQ("1000", Global("secondType"));
    EXPECT_EQ("nil", Global("secondOther"));
}

TEST_F(WindowScriptTest, APostedMessageComesBackAsTheSameValueAndQueuedOnesNewestFirst)
{
    Run("posted = CreateNamedMessage(kGeneric, 'mine')");
    Run("return function() same = (WaitForMessage() == posted) "
        "Yield() a = WaitForMessage().name b = WaitForMessage().name end");
    Run("PostMessage(posted)");
    Settle();
    EXPECT_EQ("true", Global("same"));
    // The thread now sits in a plain yield: messages queue up for it.
    ASSERT_TRUE(lua->IsYielded());
    // No wait is pending here, so both messages stay in the queue. The single Tick resumes the
    // thread, and each of its two waits then takes a queued message without suspending, the newest
    // first.
    lua->DeliverMessage(new TMessage(kGeneric, "older", nullptr), nullptr);
    lua->DeliverMessage(new TMessage(kGeneric, "newer", nullptr), nullptr);
    lua->Tick();
    EXPECT_EQ("newer", Global("a"));
    EXPECT_EQ("older", Global("b"));
}

TEST_F(WindowScriptTest, ACallWhileTheThreadWaitsRunsInsideTheThreadThenItWaitsAgain)
{
    Run("return function() got = WaitForMessage().name end");
    ASSERT_TRUE(lua->IsYielded());
    Run("inThread = coroutine.running() ~= nil");
    EXPECT_EQ("true", Global("inThread"));
    EXPECT_TRUE(lua->IsYielded());

    // A command that itself waits: the thread stays in it until its own message comes.
    Run("nested = tostring(WaitForMessage(5))");
    EXPECT_EQ("nil", Global("nested"));
    // Tick ends the inner wait by timeout. The outer wait must go on, which the unset got shows.
    lua->Tick();
    EXPECT_EQ("nil", Global("nested"));
    EXPECT_EQ("nil", Global("got"));

    lua->DeliverMessage(new TMessage(kGeneric, "done", nullptr), nullptr);
    EXPECT_EQ("done", Global("got"));
    EXPECT_FALSE(lua->IsYielded());
}

// A call made while the thread waits runs once, in the thread, also when it fails there and
// so ends the thread (a failing console line ran a second time on the main state).
TEST_F(WindowScriptTest, ACallThatFailsInsideTheWaitingThreadRunsOnce)
{
    Run("return function() WaitForMessage() end");
    ASSERT_TRUE(lua->IsYielded());
    log.Take();
    // Calls DoLuaString directly because Run asserts a zero result. The chunk counts its own
    // executions before it fails, so a second run on the main state would leave 2 in runs.
    lua->DoLuaString("runs = (runs or 0) + 1 error('hiss')", -1, 0);
    EXPECT_EQ("1", Global("runs"));
    EXPECT_TRUE(LogHas("hiss"));
    EXPECT_FALSE(lua->IsYielded());
}

TEST_F(WindowScriptTest, AButtonCommandDeliveredWhileWaitingRunsInTheThreadAndIsNotReturned)
{
    AddFile("dialogs/ask.lua", kAskDialog);
    Run("return function() PushModal('ask') ReadFile('dialogs/ask.lua') "
        "SetCommand('ok', function() commandRan = GetButtonName() end) "
        "local m = WaitForMessage() got = m.type .. ' ' .. m.name end");
    TButton* ok = Find<TButton>("ok");
    ASSERT_NE(nullptr, ok);
    ok->Click();
    // Checked before Settle: the command has run by the time Click returns, while the press itself
    // still has to be dispatched to the waiting thread.
    EXPECT_EQ("ok", Global("commandRan"));
    Settle();
    // The command's own message (kCommandOnly) was not returned; the press was.
    EXPECT_EQ(std::to_string(kButtonPress) + " ok", Global("got"));
}

TEST_F(WindowScriptTest, TheMovieWrappersReturnTheirNativeResultAfterOneYield)
{
    Run("return function() started = StartMovie('intro.swf', false, false) "
        "playing = IsMoviePlaying() variable = GetMovieVariable('x', 'fallback') end");
    EXPECT_FALSE(lua->IsYielded());
    EXPECT_EQ("false", Global("started"));
    EXPECT_EQ("false", Global("playing"));
    EXPECT_EQ("fallback", Global("variable"));
}

TEST_F(WindowScriptTest, TheLibraryBuildsStylesColoursAndGroups)
{
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Color scales 0 to 255 down to 0 to 1 and adds an alpha of 1 when none is given, so 255, 0, 0
    // gives 1,0,0,1. DistributeX(3) splits the width of 400 into 3 + 1 parts of 100, hence 100,
    // 200, 300 and the divisor 4. A tag that is false counts as unset and falls back to the
    // default style. TagHotKey matches @s to the capital S.
    const Case cases[] = {
        {"table.concat(Color(255, 0, 0), ',')", "1,0,0,1"},
        {"Color(255, 255, 255, 0)[4]", "0"},
        {"FColor(0.5, 0.5, 0.5)[4]", "1"},
        {"GetTag({ font = false }, 'font')", "style"},
        {"(function() PushModal('d') MakeDialog { Window { w = 400, h = 100 } } "
         "return table.concat(DistributeX(3), ',') .. '/' .. divisor end)()",
            "100,200,300/4"},
        {"StripKeyFromLabel('&Save')", "Save"},
        {"select(2, StripKeyFromLabel('&Save'))", "@S"},
        {"select(2, StripKeyFromLabel('Plain'))", ""},
        {"TagHotKey('@s', 'Save', '')", "<u>S</u>ave"},
        {"GetString('#raw', nil, 3)", "raw"},
        {"GetConfig('encryptionkey', 'hidden')", "hidden"},
        {"tostring(IsEnabled('encryptionkey'))", "false"},
        {"GetConfig('gamename', 'none')", "Kittens"},
    };
    // With a value set, the expected default shows that GetConfig withholds this setting from
    // scripts, not that it is missing.
    SetSetting("encryptionkey", "SECRET");
    SetSetting("gamename", "Kittens");
    Run("gCurrentDefaultStyle = { font = 'style' }");
    for (const Case& c : cases) {
        // The expression becomes the right side of an assignment, so only its first value is
        // compared; select(2, ...) reaches the second one.
        Run(std::string("result = ") + c.expression);
        EXPECT_EQ(c.expected, Global("result")) << c.expression;
    }
}

// Creating is replaced by a function that collects each window's description, and emptied again at
// the end. BeginGroup marks just the next window: the flags read 0, 1, 0, with the 7 that the
// script wrote itself overwritten. The style set inside MakeDialog is gone once the dialog is
// made.
TEST_F(WindowScriptTest, BeginGroupAndStylesApplyToLaterChildrenOnly)
{
    Run(R"lua(
        PushModal('group')
        local seen = {}
        function Creating(typeName, description) table.insert(seen, description) end
        MakeDialog {
            Window { name = "first" },
            SetStyle { sound = "chime" },
            BeginGroup(),
            Window { name = "second", beginGroup = 7 },
            Window { name = "third" },
            ModifyStyle { colour = "red" },
        }
        groups = seen[1].beginGroup .. seen[2].beginGroup .. seen[3].beginGroup
        styleAfter = tostring(gCurrentDefaultStyle.sound)
        function Creating() end
    )lua");
    EXPECT_EQ("010", Global("groups"));
    EXPECT_EQ("nil", Global("styleAfter"));
    ASSERT_NE(nullptr, Find<TWindow>("second"));
}

// A style cannot become its own parent: appending the style in force again is refused and
// logged, and a loop made by hand is read no further than the reader's limit. Either way
// the window is made and the script goes on.
TEST_F(WindowScriptTest, AStyleChainThatWouldLoopIsRefusedOrReadNoFurther)
{
    Run("PushModal('twice') s = { scale = 1 } "
        "MakeDialog { AppendStyle(s), AppendStyle(s), Bitmap { name = 'first' } } "
        "loops = tostring(rawequal(s.parent, s))");
    EXPECT_EQ("false", Global("loops"));
    EXPECT_TRUE(LogHas("AppendStyle: the style is in force already"));
    EXPECT_NE(nullptr, Find<TImage>("first"));

    // Here the loop exists before SetStyle sees the table, so the reader's limit of 100 styles has
    // to end the walk.
    Run("PushModal('byhand') t = {} t.parent = t MakeDialog { SetStyle(t), Bitmap { name = 'second' } }");
    EXPECT_TRUE(LogHas("loops or is longer than 100 styles"));
    EXPECT_NE(nullptr, Find<TImage>("second"));
}

TEST_F(WindowScriptTest, BadInputIsReportedAndTheScriptGoesOn)
{
    // The instruction budget that stops endless loops holds with the JIT compiler off.
    ScopedNoJit noJit;
    // 32 MiB, set before the script is made so that its Lua state starts with this limit. The
    // allocating case stores strings of about a million characters and so reaches it after some
    // thirty of them.
    ScopedSetting memoryMax("luamemorymax", "33554432");
    lua = new TWindowScript();
    manager->SetScript(lua);
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    // The thread cases begin with Yield, so DoLuaString returns first and the Tick below runs the
    // part that goes wrong. The pattern case has forty a* items and no b to find, which makes the
    // matcher try an enormous number of splits.
    const Case cases[] = {
        {"a syntax error", "x = = 1", "DoLuaString Lua Error: "},
        {"a runtime error in a thread", "return function() Yield() error('hiss') end", "Lua error: "},
        {"a thread that never yields", "return function() Yield() while true do end end",
            "script ran too long"},
        {"recursion through gsub",
            "return function() Yield() local function f(s) return (s:gsub('.', f)) end f('aa') end",
            "C stack overflow"},
        {"a pattern that backtracks without end",
            "return function() Yield() string.find(('a'):rep(40), ('a*'):rep(40) .. 'b') end",
            "script ran too long"},
        {"a thread that keeps allocating",
            "return function() Yield() local t = {} for i = 1, 1e6 do t[i] = ('x'):rep(1e6) .. i end end",
            "Lua error: not enough memory"},
        {"a faked message", "PostMessage(newproxy(true))", "PostMessage: the argument is not a message"},
        {"a table as a message", "PostMessageToParent({ type = 1 })",
            "PostMessageToParent: the argument is not a message"},
    };
    for (const Case& c : cases) {
        log.Take();
        // Not Run, which would count a failing chunk as a failure of the test.
        lua->DoLuaString(c.text, -1, 0);
        if (lua->IsYielded()) {
            lua->Tick();
        }
        EXPECT_TRUE(LogHas(c.logged)) << c.what;
        EXPECT_FALSE(lua->IsYielded()) << c.what;
        Run("alive = 1");
        EXPECT_EQ("1", Global("alive")) << c.what;
    }
    // Nothing was posted by the refused messages.
    manager->ProcessMessages();
    EXPECT_TRUE(delivered.empty());
}

// An engine object that publishes one of its functions to scripts.
class Counter {
public:
    // Publishes Add as a script global bound to this object. When the object is destroyed, the
    // bindings member goes with it and clears the global.
    explicit Counter(lua_State* state) : bindings(state) { bindings.BindMember("Add", this, &Counter::Add); }
    int Add(int amount) { return total += amount; }

    int total = 0;
    TLuaGlobalBindings bindings;
};

TEST_F(WindowScriptTest, AGoneObjectsGlobalIsClearedAndAKeptCopyDoesNothing)
{
    lua_State* state = lua->GetLuaState();
    auto counter = std::make_unique<Counter>(state);
    // Add(2) brings the total to 2; 1.9 is cut to the int 1, so the next call returns 3. kept is a
    // second reference to the same function and survives the clearing of the global.
    Run("kept = Add Add(2) three = Add(1.9)");
    EXPECT_EQ("3", Global("three"));
    counter.reset();
    EXPECT_EQ("nil", Global("Add"));
    log.Take();
    Run("afterwards = select('#', kept(5))");
    EXPECT_EQ("0", Global("afterwards"));
    EXPECT_TRUE(LogHas("Add: its engine object no longer exists"));

    // A global that a script replaced is not the object's to clear.
    counter = std::make_unique<Counter>(state);
    Run("Add = function() return 'script' end");
    counter.reset();
    Run("replaced = Add()");
    EXPECT_EQ("script", Global("replaced"));
}

} // namespace

namespace {

// A message that notes its deletion.
class CountedMessage : public TMessage {
public:
    CountedMessage(int& deleted) : TMessage(kGeneric, "counted", nullptr), m_deleted(deleted) {}
    ~CountedMessage() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST_F(WindowScriptTest, CollectingAMessageDeletesItButAPostedCopyKeepsItAlive)
{
    int deleted = 0;
    lua_State* state = GetMainState(lua->GetLuaState());
    PushMessageToLua(state, new CountedMessage(deleted));
    lua_setglobal(state, "m");
    // m is dropped, but the posted copy holds the same userdata, so even two full collections must
    // not delete the message.
    Run("PostMessage(m) m = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(0, deleted);
    // Nobody waits: the copy reaches the script's queue, which still holds the value.
    manager->ProcessMessages();
    // Replacing the queue table removes the last reference, and the collector deletes the message.
    Run("gMessageQueue = {} collectgarbage() collectgarbage()");
    EXPECT_EQ(1, deleted);

    // The metatable's functions called by hand refuse what is not a message and free a
    // message once. (Scripts cannot reach the metatable: getmetatable shows no userdata's.)
    PushMessageToLua(state, new CountedMessage(deleted));
    lua_setglobal(state, "m");
    lua_getfield(state, LUA_REGISTRYINDEX, "vgMessageMetatable");
    lua_setglobal(state, "meta");
    // newproxy(true) is a userdata and {} a table, neither a message, so __gc must leave them
    // alone. The two calls on m may delete it once, taking the count from 1 to 2; after that its
    // type reads as nil.
    Run("meta.__gc(newproxy(true)) meta.__gc({}) meta.__gc(m) meta.__gc(m) "
        "gone = tostring(m.type) faked = select('#', meta.__index(newproxy(true), 'type'))");
    EXPECT_EQ(2, deleted);
    EXPECT_EQ("nil", Global("gone"));
    EXPECT_EQ("0", Global("faked"));
    Run("m = nil collectgarbage()");
    EXPECT_EQ(2, deleted);
}

TEST_F(WindowScriptTest, TheWindowGlobalsFindWindowsByName)
{
    Run(R"lua(
        lower = PushModal('lower')
        MakeDialog { Window { name = "under", w = 10, h = 10 } }
        upper = PushModal('upper')
        MakeDialog {
            Window { name = "plain", w = 10, h = 10 },
            Text { name = "caption", w = 100, h = 20, label = "Hello" },
        }
    )lua");
    struct Case {
        const char* expression;
        const char* expected;
    };
    // SetWindowVisible finds under although it belongs to the lower modal. GetLabel reports a
    // missing window, or one without a label, through the text it returns and not through an
    // error.
    const Case cases[] = {
        {"string.len(upper)", "8"},
        {"GetLabel('caption')", "Hello"},
        {"GetLabel('plain')", "plain_is_not_a_TText_window_or_TButton"},
        {"GetLabel('nowhere')", "nowhere_is_not_found"},
        {"tostring(SetWindowVisible('under', false))", "true"},
        {"tostring(SetWindowVisible('nowhere', false))", "false"},
        {"tostring(ImageLoaded('plain'))", "false"},
        {"(function() PopWindow() PopWindow() return 'popped' end)()", "popped"},
    };
    for (const Case& c : cases) {
        Run(std::string("result = ") + c.expression);
        EXPECT_EQ(c.expected, Global("result")) << c.expression;
    }
    // The stack keeps its first entry: windows still go into the top modal.
    Run("MakeDialog { Window { name = 'late', w = 5, h = 5 } }");
    EXPECT_NE(nullptr, Find<TWindow>("late"));
    // Closes upper by the value PushModal returned, which brings lower back to the top and puts
    // under within reach of FindChild.
    Run("SetLabel('caption', 'Bye') DoPopModal(upper)");
    TModalWindow* top = manager->GetTopModal();
    ASSERT_NE(nullptr, top);
    EXPECT_STREQ("lower", top->GetName().c_str());
    TWindow* under = top->FindChild("under", -1);
    ASSERT_NE(nullptr, under);
    EXPECT_FALSE(under->HasFlags(TWindow::kFlagVisible));
}

} // namespace

TEST_F(WindowScriptTest, AWindowTypeThatMakesNoWindowLogsOneLineNamingIt)
{
    // TModalWindow serves as a registered type that cannot be made without arguments, the third
    // way to fail beside an unknown type and no type at all.
    lua->RegisterCreator("Modal", &TModalWindow::ClassId);
    struct Case {
        const char* description;
        const char* logged;
    };
    const Case cases[] = {
        {"{ typename = 'Kennel', name = 'a' }", "no window type \"Kennel\" is registered"},
        {"{ name = 'b' }", "no window type \"\" is registered"},
        {"{ typename = 'Modal', name = 'c' }", "windows of type \"Modal\" cannot be made without arguments"},
    };
    Run("PushModal('dialog')");
    log.Take();
    for (const Case& c : cases) {
        Run(std::string("GenericCreate(") + c.description + ")");
        const std::vector<std::string> lines = log.Take();
        ASSERT_EQ(1u, lines.size()) << c.description;
        EXPECT_NE(std::string::npos, lines[0].find(c.logged)) << lines[0];
    }
    EXPECT_TRUE(manager->GetTopModal()->GetChildren().IsEmpty());
    Run("GenericCreate({ typename = 'Window', name = 'made' })");
    EXPECT_NE(nullptr, Find<TWindow>("made"));
    EXPECT_TRUE(log.Take().empty());
}
