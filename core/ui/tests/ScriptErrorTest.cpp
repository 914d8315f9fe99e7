#include "ScriptFixture.h"

#include "core/ui/TMessage.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/TLuaCallBudget.h"
#include "core/ui/script/TLuaThread.h"

#include <string>

using namespace Velt;

namespace {

class ScriptError : public ScriptTest {
protected:
    // Runs text, which must fail with the code, leave nil for its error and log one line
    // that holds message; the stack is emptied afterwards.
    void ExpectFailure(TScript& script, const char* text, int code, const char* message)
    {
        LogLines();
        EXPECT_EQ(code, script.DoLuaString(text, -1, 0)) << text;
        EXPECT_TRUE(lua_isnil(script.GetLuaState(), -1)) << text;
        const std::vector<std::string> lines = LogLines();
        ASSERT_EQ(1u, lines.size()) << text;
        EXPECT_NE(std::string::npos, lines[0].find(message)) << lines[0];
        lua_settop(script.GetLuaState(), 0);
    }
};

TEST_F(ScriptError, ACompileErrorOfAStringIsLoggedHandedToTheHookAndLeftOnTheStack)
{
    TScript script;
    Run(script, "function LuaErrorMessage(message) hookMessage = message end");
    lua_State* state = script.GetLuaState();
    LogLines();

    EXPECT_EQ(LUA_ERRSYNTAX, script.DoLuaString("x = = 1", -1, 0));

    const char* error = "[string \"x = = 1\"]:1: unexpected symbol near '='";
    EXPECT_EQ(
        (std::vector<std::string>{std::string("DoLuaString Lua Error: ") + error, "\twhen parsing x = = 1"}),
        LogLines());
    EXPECT_EQ(std::string("Lua Error: ") + error + "\n\twhen parsing", Global(script, "hookMessage"));
    ASSERT_EQ(1, lua_gettop(state));
    EXPECT_STREQ(error, lua_tostring(state, -1));
}

TEST_F(ScriptError, AFailingErrorHookIsNotFatal)
{
    TScript script;
    Run(script, "function LuaErrorMessage(message) error('hook fails too') end");
    EXPECT_EQ(LUA_ERRSYNTAX, script.DoLuaString("(", -1, 0));
    Run(script, "after = 1");
}

TEST_F(ScriptError, RuntimeErrorsGoThroughAlert)
{
    struct Case {
        const char* text;
        int nresults;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"error('boom')", 0, {"Lua error: [string \"error('boom')\"]:1: boom"}},
        {"error({})", 0, {"Lua error: table"}},
        {"error('two', 0)", 2,
            {"Lua error: two", "TScript::RunFunction failure. Too many return results? (2, FAILURE CODE 2)"}},
    };
    for (const Case& test : cases) {
        TScript script;
        lua_State* state = script.GetLuaState();
        LogLines();
        EXPECT_EQ(LUA_ERRRUN, script.DoLuaString(test.text, -1, test.nresults)) << test.text;
        EXPECT_EQ(test.lines, LogLines()) << test.text;
        EXPECT_TRUE(lua_isnil(state, -1)) << test.text; // in place of the error value
    }
}

TEST_F(ScriptError, ARuntimeErrorInsideAStartingThreadIsDroppedWithTheThread)
{
    TScript script;
    LogLines();
    Run(script, "return function() error('in the thread') end");
    EXPECT_FALSE(script.IsYielded());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ScriptError, ScriptFilesThatDoNotCompileOrFailToRunAreReported)
{
    AddFile("scripts/syntax.lua", "x = = 1");
    AddFile("scripts/fails.lua", "error('in the file')");
    TScript script;
    lua_State* state = script.GetLuaState();
    LogLines();

    EXPECT_FALSE(script.RunScript("scripts/syntax.lua"));
    EXPECT_EQ((std::vector<std::string>{"Lua error: scripts/syntax.lua:1: unexpected symbol near '='"}),
        LogLines());

    EXPECT_FALSE(script.RunScript("scripts/fails.lua"));
    // Cached chunks are stripped: the message carries no line.
    EXPECT_EQ((std::vector<std::string>{"Lua error: scripts/fails.lua:0: in the file",
                  "Failed to run script scripts/fails.lua: 2"}),
        LogLines());

    EXPECT_FALSE(script.RunScript("scripts/missing.lua"));
    EXPECT_FALSE(script.RunScript(""));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(0, lua_gettop(state));
}

TEST_F(ScriptError, TheBudgetStopsEndlessLoopsAndTheNextCallWorks)
{
    ScopedNoJit noJit;
    const char* loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
    };
    TScript script;
    for (const char* loop : loops) {
        ExpectFailure(script, loop, LUA_ERRRUN, TLuaCallBudget::kRanTooLong);
        Run(script, "counted = 0 for i = 1, 1000 do counted = counted + 1 end");
        EXPECT_EQ("1000", Global(script, "counted"));
    }
}

TEST_F(ScriptError, TheBudgetStopsRunawayPatternMatches)
{
    ScopedNoJit noJit;
    const char* matches[] = {
        "string.find(('a'):rep(40), ('a*'):rep(40) .. 'b')",
        "for w in ('a'):rep(40):gmatch(('a-'):rep(40) .. 'b') do end",
        // The error stays raised: pcall cannot swallow it.
        "pcall(string.gsub, ('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b', '') while true do end",
        "string.find(('a'):rep(4000000), ('a'):rep(2000000) .. 'b', 1, true)",
    };
    TScript script;
    for (const char* match : matches) {
        ExpectFailure(script, match, LUA_ERRRUN, TLuaCallBudget::kRanTooLong);
        Run(script, "found = string.find('key = value', '(%w+)%s*=%s*(%w+)')");
        EXPECT_EQ("1", Global(script, "found"));
    }
}

// Recursion through library functions that call back into Lua from native code; without
// the native stack checks the gsub and coroutine cases crash the program.
TEST_F(ScriptError, RecursionThroughLibraryFunctionsEndsInALuaError)
{
    const char* recursions[] = {
        "local function f(s) return (string.gsub(s, '.', f)) end f('aa')",
        "local t = setmetatable({}, {__index = function(t, k) return (string.gsub(k, '.', t)) end}) x = t.a",
        "local t = setmetatable({}, {__tostring = function(t) return string.format('%s', t) end}) "
        "string.format('%s', t)",
        // Chains of coroutines made beforehand: every resume checks, not only the first.
        "local all = {} for i = 1, 20000 do "
        "all[i] = coroutine.create(function() coroutine.yield() "
        "local ok, message = coroutine.resume(all[i + 1]) error(message, 0) end) "
        "coroutine.resume(all[i]) end "
        "local ok, message = coroutine.resume(all[1]) error(message, 0)",
        // (Each wrap adds the caller's position to an error; the message is kept short.)
        "local all = {} for i = 1, 20000 do "
        "all[i] = coroutine.wrap(function() local ok, message = pcall(all[i + 1]) "
        "error(string.match(message, 'C stack overflow') or message, 0) end) end "
        "all[1]()",
    };
    TScript script;
    for (const char* recursion : recursions) {
        ExpectFailure(script, recursion, LUA_ERRRUN, "stack overflow");
        Run(script, "replaced = string.gsub('a-b', '%-', function() return '+' end)");
        EXPECT_EQ("a+b", Global(script, "replaced"));
    }
}

TEST_F(ScriptError, TheMemoryLimitEndsAScriptThatKeepsAllocating)
{
    const double limit = 16 << 20;
    ScopedSetting memoryMax("luamemorymax", "16777216");
    TScript script;
    const char* hogs[] = {
        "local t = {} for i = 1, 1e6 do t[i] = string.rep('x', 1e6) .. i end",
        "local t = {} for i = 1, 1e8 do t[i] = {i} end",
        "local s = 'x' while true do s = s .. s end",
    };
    for (const char* hog : hogs) {
        ExpectFailure(script, hog, LUA_ERRMEM, "Lua error: not enough memory");
        Run(script, "used = collectgarbage('count') * 1024 text = string.rep('z', 1000)");
        // What the failed script left is collected (LuaJIT keeps some buffers).
        EXPECT_GT(limit / 2, std::stod(Global(script, "used"))) << hog;
    }

    // Memory that the script keeps stays taken: scripts fail, the engine's own work goes on.
    ExpectFailure(script, "kept = {} for i = 1, 1e6 do kept[i] = ('y'):rep(1e5) .. i end", LUA_ERRMEM,
        "not enough memory");
    Run(script, "used = collectgarbage('count') * 1024");
    EXPECT_GE(limit, std::stod(Global(script, "used")));
    script.SetGlobalString("engineText", TString(std::string(1 << 20, 'e').c_str()));
    delete script.CreateThread(-1);
    ExpectFailure(script, "more = ('y'):rep(1e6)", LUA_ERRMEM, "not enough memory");
    Run(script, "kept = nil collectgarbage()");
    Run(script, "length = #(('z'):rep(1e6) .. engineText)");
    EXPECT_EQ("2048576", Global(script, "length"));
}

TEST_F(ScriptError, TheBudgetStopsAThreadThatNeverYieldsAgain)
{
    ScopedNoJit noJit;
    TScript script;
    Run(script, "return function() coroutine.yield() while true do end end");
    EXPECT_TRUE(script.IsYielded());
    EXPECT_TRUE(script.Tick());
    EXPECT_FALSE(script.IsYielded());
    Run(script, "after = 1");
}

// Escape(): counts a run of a script's finalizer and ends it with an error, so that a
// finalizer that should never have run ends its endless loop instead of hanging the test.
int CountAndStopFinalizer(lua_State* state)
{
    ++*static_cast<int*>(lua_touserdata(state, lua_upvalueindex(1)));
    return luaL_error(state, "a finalizer of the script ran");
}

// LuaJIT runs finalizers (__gc) with hooks off, where the instruction budget never stops
// them: an endless one would freeze the game at a collection while a script runs, or when
// the state closes. Each way of putting one on a value fails or is ignored; of the two
// values made, the first is collected while the script runs and the second, kept in a
// global, when the state closes.
TEST_F(ScriptError, NoScriptGivesAValueAFinalizer)
{
    ScopedNoJit noJit;
    const char* const makers[] = {
        "return setmetatable({}, {__gc = Endless})",
        "local value = newproxy(true) getmetatable(value).__gc = Endless return value",
        "local value = newproxy(newproxy(true)) getmetatable(value).__gc = Endless return value",
        "local value = messages[i] getmetatable(value).__gc = Endless return value",
    };
    for (const char* maker : makers) {
        int finalizerRuns = 0;
        {
            TScript script;
            lua_State* state = script.GetLuaState();
            InstallMessageMetatable(state);
            lua_newtable(state);
            for (int i = 1; i <= 2; ++i) {
                PushMessageToLua(state, new TMessage(kGeneric, "message", nullptr));
                lua_rawseti(state, -2, i);
            }
            lua_setglobal(state, "messages");
            lua_pushlightuserdata(state, &finalizerRuns);
            lua_pushcclosure(state, CountAndStopFinalizer, 1);
            lua_setglobal(state, "Escape");
            Run(script, "function Endless() while true do Escape() end end");
            const std::string text = std::string("local function Make(i) ") + maker
                + " end for i = 1, 2 do kept = Make(i) end collectgarbage() collectgarbage()";
            script.DoLuaString(text.c_str(), -1, 0);
            lua_settop(state, 0);
            Run(script, "alive = 1");
        }
        EXPECT_EQ(0, finalizerRuns) << maker;
    }
}

// What the finalizer of a test userdata did: it asks for `size` bytes of Lua memory.
struct FinalizerAllocation {
    std::size_t size;
    bool ran;
    bool allocated;
};

int AllocateInFinalizer(lua_State* state)
{
    auto* allocation = static_cast<FinalizerAllocation*>(lua_touserdata(state, lua_upvalueindex(1)));
    allocation->ran = true;
    lua_newuserdata(state, allocation->size);
    allocation->allocated = true;
    return 0;
}

// The memory limit holds while the state closes: an allocation past it fails there too,
// both in a finalizer that the full collection before the close runs and in one that the
// close itself runs, and the close goes on (the sanitizer build would report what stayed
// allocated). An allocation within the limit still succeeds, unless the engine's own work
// has taken the world past the limit already.
TEST_F(ScriptError, TheMemoryLimitHoldsWhileTheStateCloses)
{
    const std::size_t limit = 16 << 20;
    ScopedSetting memoryMax("luamemorymax", std::to_string(limit).c_str());
    struct Case {
        const char* what;
        bool keptUntilClose;
        std::size_t size;
        std::size_t engineText;
        bool allocated;
    };
    const Case cases[] = {
        {"collected before the close, past the limit", false, 2 * limit, 0, false},
        {"finalized by the close, past the limit", true, 2 * limit, 0, false},
        {"collected before the close, within the limit", false, 1024, 0, true},
        {"finalized by the close, within the limit", true, 1024, 0, true},
        {"collected before the close, the engine past the limit", false, 1024, limit, false},
        {"finalized by the close, the engine past the limit", true, 1024, limit, false},
    };
    for (const Case& c : cases) {
        FinalizerAllocation allocation{c.size, false, false};
        {
            TScript script;
            script.SetGlobalString("engineText", TString(std::string(c.engineText, 'e').c_str()));
            lua_State* state = script.GetLuaState();
            lua_newuserdata(state, 1);
            lua_newtable(state);
            lua_pushlightuserdata(state, &allocation);
            lua_pushcclosure(state, AllocateInFinalizer, 1);
            lua_setfield(state, -2, "__gc");
            lua_setmetatable(state, -2);
            if (c.keptUntilClose) {
                lua_setglobal(state, "kept");
            } else {
                lua_pop(state, 1);
            }
        }
        EXPECT_TRUE(allocation.ran) << c.what;
        EXPECT_EQ(c.allocated, allocation.allocated) << c.what;
    }
}

} // namespace
