#include "ScriptFixture.h"

#include "core/ui/script/TAssetLoader.h"
#include "core/ui/script/TLuaBoundFunction.h"
#include "core/ui/script/TLuaCallBudget.h"
#include "core/ui/script/TLuaCallDeadline.h"
#include "core/ui/script/TLuaMemoryLimit.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

// Clocks for the call budget that the test moves: the steady clock moves on by kTick at
// every read when ticking, the processor clock only when the test sets it.
struct TestClocks {
    static constexpr double kTick = 0.01;
    static double steady;
    static double cpu;
    static int cpuReads;
    static bool ticking;

    static double Steady() { return ticking ? steady += kTick : steady; }
    static double Cpu()
    {
        ++cpuReads;
        return ticking ? steady : cpu;
    }
};
double TestClocks::steady = 0.0;
double TestClocks::cpu = 0.0;
int TestClocks::cpuReads = 0;
bool TestClocks::ticking = true;

class ScopedTestClocks {
public:
    explicit ScopedTestClocks(bool ticking)
    {
        TestClocks::steady = 0.0;
        TestClocks::cpu = 0.0;
        TestClocks::cpuReads = 0;
        TestClocks::ticking = ticking;
        TLuaCallDeadline::SetClocks(&kClocks);
    }
    ~ScopedTestClocks() { TLuaCallDeadline::SetClocks(nullptr); }

private:
    static constexpr TLuaCallDeadline::TClocks kClocks = {TestClocks::Steady, TestClocks::Cpu};
};

class ScriptBudget : public ScriptTest {
protected:
    // Runs text, which must stop with "script ran too long"; answers the script's global
    // "turns" afterwards.
    int RunUntilStopped(TScript& script, const std::string& text)
    {
        Run(script, "turns = 0");
        LogLines();
        EXPECT_EQ(LUA_ERRRUN, script.DoLuaString(text.c_str(), -1, 0)) << text;
        // The last line is the stopped call's (a state that the call ran may have logged
        // before it).
        const std::vector<std::string> lines = LogLines();
        EXPECT_FALSE(lines.empty()) << text;
        if (!lines.empty()) {
            EXPECT_NE(std::string::npos, lines.back().find(TLuaCallBudget::kRanTooLong)) << lines.back();
        }
        lua_settop(script.GetLuaState(), 0);
        return std::stoi(Global(script, "turns"));
    }

    ScopedNoJit noJit;
};

// Each turn of these loops is a few VM instructions around work that takes as long as
// thousands: without a look at the clock in the call (or, for the operators, in the
// instruction hook) a turn would pass unseen, and the loop would run for hours on the
// instruction budget alone. The test clock moves on at every look, so a loop stops after
// a few hundred looks: at most one turn per look where the library call looks itself.
TEST_F(ScriptBudget, LoopsOfLongLibraryCallsRunOutOfTime)
{
    struct Case {
        const char* what;
        const char* setUp;
        const char* turn;
        int mostTurns;
    };
    const char* kSetUp = "local s = ('x'):rep(1e5) local t = {} for i = 1, 1e4 do t[i] = i end ";
    const Case cases[] = {
        {"rep", "", "local r = s:rep(2)", 1000},
        {"upper", "", "local r = s:upper()", 1000},
        {"lower", "", "local r = s:lower()", 1000},
        {"reverse", "", "local r = s:reverse()", 1000},
        {"sub", "", "local r = s:sub(2)", 1000},
        {"format", "", "local r = string.format('%s%s', s, s)", 1000},
        {"table.concat", "local parts = {s, s, s}", "local r = table.concat(parts)", 1000},
        {"table.insert and remove at the front", "", "table.insert(t, 1, 0) table.remove(t, 1)", 1000},
        {"table.sort", "local u = {} for i = 1, 1e3 do u[i] = i end", "table.sort(u)", 1000},
        {"table.maxn", "", "local n = table.maxn(t)", 1000},
        {"collectgarbage", "", "collectgarbage()", 1000},
        // The operators are single instructions: the hook looks every
        // kInstructionsPerStep of them.
        {"concatenation", "local short = s:sub(1, 1e4)", "local r = short .. short", 100000},
        {"comparison", "local a, b = s:sub(1, 1e4) .. 'a', s:sub(1, 1e4) .. 'b'", "local r = a < b", 100000},
    };
    ScopedTestClocks clocks(true);
    TScript script;
    for (const Case& c : cases) {
        const std::string text = std::string(kSetUp) + c.setUp + " while true do " + c.turn + " turns = turns + 1 end";
        const int turns = RunUntilStopped(script, text);
        EXPECT_LT(turns, c.mostTurns) << c.what;
        Run(script, "after = ('y'):rep(3)");
        EXPECT_EQ("yyy", Global(script, "after")) << c.what;
    }
}

// A script state that an engine function makes and runs for a script (the asset loader's,
// which the window script's _Load runs) spends the budget of the call that runs the
// script: a loop of such calls stops, and a state that loops stops its caller too.
TEST_F(ScriptBudget, ScriptStatesRunForACallSpendTheCallersBudget)
{
    AddFile("scripts/work.lua", "local s = 0 for i = 1, 3000 do s = s + i end");
    AddFile("scripts/endless.lua", "while true do end");
    ScopedTestClocks clocks(true);
    TScript script;
    auto alive = std::make_shared<const int>(0);
    TLuaBoundFunction::SetGlobal(script.GetLuaState(), "LoadList", alive, [](lua_State* state) {
        TAssetLoader loader;
        lua_pushboolean(state, loader.Load(TLuaBoundFunction::StringArgument(state, 1), "") ? 1 : 0);
        return 1;
    });

    EXPECT_LT(0, RunUntilStopped(script, "while true do LoadList('scripts/work.lua') turns = turns + 1 end"));
    LogLines();
    Run(script, "ran = LoadList('scripts/work.lua')");
    EXPECT_EQ("true", Global(script, "ran"));

    Run(script, "turns = 0");
    EXPECT_EQ(LUA_ERRRUN,
        script.DoLuaString("while true do LoadList('scripts/endless.lua') turns = turns + 1 end", -1, 0));
    EXPECT_EQ("0", Global(script, "turns"));
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("Lua error: script ran too long", lines[0]);
    EXPECT_EQ("Failed to run script scripts/endless.lua: 2", lines[1]);
    EXPECT_EQ("Lua error: script ran too long", lines[2]);
}

// An error handler written in Lua (the console puts one in place of _ALERT) still reports
// the stop, and a pcall in the script still cannot swallow it.
TEST_F(ScriptBudget, AnErrorHandlerWrittenInLuaReportsTheStop)
{
    ScopedTestClocks clocks(true);
    TScript script;
    Run(script, "local alert = _ALERT function _ALERT(message) reported = message alert(message) end");
    // Stopped by the library call's look, not in the hook, where LuaJIT runs no hook.
    RunUntilStopped(script, "local s = ('x'):rep(1e4) while true do local r = s:rep(2) end");
    EXPECT_NE(std::string::npos, Global(script, "reported").find(TLuaCallBudget::kRanTooLong));

    EXPECT_GE(1, RunUntilStopped(script, "while true do pcall(function() while true do end end) turns = turns + 1 end"));
}

// LuaJIT runs an error handler at the point of the error, and for the stop itself that point
// is inside the instruction hook, where no hook runs: a handler that looped there, or that
// LuaJIT entered again after a pcall inside it, would never stop. Error handlers, the
// engine's _ALERT among them, run after the stack has unwound, where the budget holds.
TEST_F(ScriptBudget, ErrorHandlersThatLoopStopToo)
{
    struct Case {
        const char* what;
        const char* text;
    };
    const char* kEndless = "function() while true do end end";
    const Case cases[] = {
        {"a handler that loops after the body ran too long",
            "xpcall(ENDLESS, function(m) local k = 0 while true do k = k + 1 end end)"},
        {"a handler that loops around a pcall", "xpcall(ENDLESS, function() while true do pcall(error) end end)"},
        {"a handler that loops after an error", "xpcall(error, ENDLESS)"},
        {"the same in a coroutine", "coroutine.wrap(function() xpcall(ENDLESS, ENDLESS) end)()"},
    };
    ScopedTestClocks clocks(true);
    TScript script;
    for (const Case& c : cases) {
        std::string text = c.text;
        for (std::size_t at; (at = text.find("ENDLESS")) != std::string::npos;) {
            text.replace(at, 7, kEndless);
        }
        EXPECT_GE(1, RunUntilStopped(script, "while true do " + text + " turns = turns + 1 end")) << c.what;
    }
    // xpcall answers as before, and a coroutine still yields across it.
    Run(script, "a, b = xpcall(function(x) return x + 1 end, print, 1) "
                "c, d = xpcall(function() error('hiss', 0) end, function(m) return m .. '!' end) "
                "e, f = xpcall(error, error) "
                "local co = coroutine.wrap(function() return xpcall(function() coroutine.yield(3) return 4 end, print) end) "
                "g = co() h = select(2, co())");
    EXPECT_EQ("true 2 false hiss! false error in error handling 3 4",
        Global(script, "a") + " " + Global(script, "b") + " " + Global(script, "c") + " " + Global(script, "d")
            + " " + Global(script, "e") + " " + Global(script, "f") + " " + Global(script, "g") + " "
            + Global(script, "h"));

    Run(script, "_ALERT = function() while true do end end");
    RunUntilStopped(script, "while true do end");
}

// A new script thread opens the libraries again on the globals it shares, which runs a
// metamethod that a script put on them; that code spends a budget too.
TEST_F(ScriptBudget, AMetamethodThatANewThreadsLibrariesRunStops)
{
    ScopedTestClocks clocks(true);
    TScript script;
    EXPECT_EQ(0, script.DoLuaString("package.loaded.table = nil table = nil "
                                    "setmetatable(_G, {__newindex = function() while true do end end}) "
                                    "return function() coroutine.yield() end",
                     -1, 0));
    EXPECT_TRUE(script.IsYielded());
    Run(script, "setmetatable(_G, nil) after = ('y'):rep(3)");
    EXPECT_EQ("yyy", Global(script, "after"));
}

// The limit is processor time: a thread held off the processor (the steady clock runs
// on, the processor clock does not) keeps its time, and the processor clock, a system call,
// is read only once the steady clock says the time may be spent.
TEST_F(ScriptBudget, TheDeadlineCountsProcessorTimeAndReadsItRarely)
{
    ScopedTestClocks clocks(false);
    TLuaCallDeadline deadline;
    deadline.Start(2.0);
    TestClocks::steady = TLuaCallDeadline::kFirstLook / 2;
    EXPECT_FALSE(deadline.HasPassed());
    EXPECT_EQ(0, TestClocks::cpuReads);

    // Held off the processor for ten seconds: half a second of work so far at most.
    TestClocks::steady = 10.0;
    TestClocks::cpu = 0.5;
    EXPECT_FALSE(deadline.HasPassed());
    EXPECT_EQ(1, TestClocks::cpuReads);
    // Two more seconds of processor time cannot pass in less than two seconds.
    TestClocks::steady = 11.9;
    TestClocks::cpu = 5.0;
    EXPECT_FALSE(deadline.HasPassed());
    EXPECT_EQ(1, TestClocks::cpuReads);

    TestClocks::steady = 12.0;
    TestClocks::cpu = 2.4;
    EXPECT_FALSE(deadline.HasPassed());
    TestClocks::steady = 12.5;
    TestClocks::cpu = 2.5;
    EXPECT_TRUE(deadline.HasPassed());
}

// A closed state gives every byte back to the heap it came from: nothing stays in an
// allocator of LuaJIT's own that outlives the state.
TEST_F(ScriptBudget, AClosedStateGivesBackEveryByte)
{
    TLuaMemoryLimit limit(std::size_t(64) << 20);
    lua_State* state = limit.NewState();
    ASSERT_NE(nullptr, state);
    luaL_openlibs(state);
    ASSERT_EQ(0, luaL_dostring(state, "t = {} for i = 1, 1e4 do t[i] = tostring(i) .. 'x' end"));
    EXPECT_LT(std::size_t(100000), limit.GetBytesInUse());
    lua_close(state);
    EXPECT_EQ(0u, limit.GetBytesInUse());
}

} // namespace
