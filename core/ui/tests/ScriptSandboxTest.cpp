/*
 * Checks what a script run by TScript can reach: which libraries it sees, how chunks and modules
 * are loaded, and how C++ functions bound as Lua globals behave while their owner lives, when they
 * throw and after the owner is gone. A typical test runs Lua text that leaves its findings in
 * globals and reads them back through Global, so booleans and numbers are compared as strings. The
 * pack file test uses a fixture of its own because it builds a pack and a file registry.
 */
#include "ScriptFixture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/tests/FileLayerFixture.h"
#include "core/ui/script/TLuaBoundFunction.h"
#include "core/ui/script/TLuaFunctionBinder.h"
#include "core/ui/script/TLuaGlobalBindings.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

using ScriptSandbox = ScriptTest;

TEST_F(ScriptSandbox, OnlyTheChosenLibrariesAndNoNativeLoadingAreThere)
{
    TScript script;
    Run(script, R"lua(
        absent = tostring(io == nil and os == nil and debug == nil and math == nil
            and package.loadlib == nil and package.cpath == "")
        present = tostring(type(coroutine) == "table" and type(table) == "table" and type(string) == "table")
        loaders = #package.loaders
        path = package.path
    )lua");
    EXPECT_EQ("true", Global(script, "absent"));
    EXPECT_EQ("true", Global(script, "present"));
    // Stock Lua 5.1 has four loaders: preload, Lua files and two for native libraries. Two are
    // left here.
    EXPECT_EQ("2", Global(script, "loaders"));
    EXPECT_EQ(TScript::kDefaultPackagePath, Global(script, "path"));
}

// Modules and functions that would hand a script raw memory pointers (string buffers: ref
// and reserve), machine addresses (jit.util), or run script callbacks where the instruction
// budget does not count (the profiler, compiler events): none is reachable, neither in the
// main state nor after a script thread has opened the libraries again, and reaching for
// one is an ordinary Lua error after which the script goes on.
TEST_F(ScriptSandbox, NoScriptReachesAPointerOrAnUncountedCallback)
{
    // Each line is a chunk of its own that has to compile and then fail while running: a syntax
    // slip would give LUA_ERRSYNTAX and fail the test instead of passing as a refusal.
    const char* const reaches[] = {
        "local pointer = require('string.buffer').new():ref()",
        "local pointer = require('string.buffer').new():reserve(16)",
        "local buffer = package.preload['string.buffer']('string.buffer')",
        "local address = require('jit.util').funcinfo(DebugOut).addr",
        "local util = package.preload['jit.util']('jit.util')",
        "require('jit.profile').start('i1', function() end)",
        "jit.attach(function() end, 'bc')",
        "local pointer = require('ffi').cast('int *', 0)",
        "local open = package.loadlib('libc.so.6', 'abort')",
        "local registry = debug.getregistry()",
    };
    TScript script;
    // Both passes share one script, so the main state is probed before the thread is started.
    for (const bool inThread : {false, true}) {
        if (inThread) {
            Run(script, "return function() coroutine.yield() end");
            ASSERT_TRUE(script.IsYielded());
        }
        for (const char* reach : reaches) {
            // Empties the capture, so that the check below sees just the lines of this one reach.
            LogLines();
            EXPECT_EQ(LUA_ERRRUN, script.DoLuaString(reach, -1, 0)) << reach << (inThread ? " (thread)" : "");
            // Drops whatever the failed call may have left, so that nothing piles up from one
            // reach to the next.
            lua_settop(script.GetLuaState(), 0);
            EXPECT_FALSE(LogLines().empty()) << reach;
            Run(script, "alive = 1");
        }
    }
}

TEST_F(ScriptSandbox, PrecompiledChunksAreRefused)
{
    // The text starts with the header of a LuaJIT bytecode dump. The hex escape ends before
    // "garbage" because g is no hex digit; a letter from a to f there would be read as part of the
    // escape.
    AddFile("scripts/binary.lua", "\x1bLJ\x02garbage");
    TScript script;
    // Here dumped is well-formed bytecode, so its refusal comes from the load mode and not from
    // damaged content. The three loading functions report it by returning nil rather than by
    // raising an error.
    Run(script, R"lua(
        local dumped = string.dump(function() return 1 end)
        local f1, e1 = loadstring(dumped)
        local f2, e2 = load(dumped)
        local f3, e3 = loadfile("scripts/binary.lua")
        refused = tostring(f1 == nil and f2 == nil and f3 == nil)
        message = e1
    )lua");
    EXPECT_EQ("true", Global(script, "refused"));
    EXPECT_NE(std::string::npos, Global(script, "message").find("wrong mode")) << Global(script, "message");
    LogLines();
    EXPECT_FALSE(script.RunScript("scripts/binary.lua"));
    EXPECT_EQ(1u, LogLines().size());
}

TEST_F(ScriptSandbox, LoadfileAndDofileReadThroughTheFileLayer)
{
    // The global partRuns counts executions, not loads: loadfile just compiles, calling the chunk
    // makes it 1 and dofile makes it 2.
    AddFile("scripts/part.lua", "partRuns = (partRuns or 0) + 1 return 'part', ...");
    TScript script;
    // The dofile path differs from the registered name in letter case and must still find the
    // file. For a missing file loadfile returns nil while dofile raises an error, hence the pcall.
    Run(script, R"lua(
        local chunk = loadfile("scripts/part.lua")
        first = select(1, chunk("x"))
        second = dofile("Scripts/Part.lua")
        missing = tostring(loadfile("scripts/none.lua") == nil)
        local ok, message = pcall(dofile, "scripts/none.lua")
        dofileFails = tostring(not ok)
    )lua");
    EXPECT_EQ("part", Global(script, "first"));
    EXPECT_EQ("part", Global(script, "second"));
    EXPECT_EQ("2", Global(script, "partRuns"));
    EXPECT_EQ("true", Global(script, "missing"));
    EXPECT_EQ("true", Global(script, "dofileFails"));
}

// Run and Global belong to ScriptTest, which is not a base here, so the test below calls
// DoLuaString and reads the Lua stack itself.
class ScriptPackage : public FileLayerTest {
protected:
    LogCapture log;
};

TEST_F(ScriptPackage, RequireFindsAModuleInsideAPackFile)
{
    WriteTextFile("assets/code.vgp",
        PackWriter()
            .Add("scripts/tools/helper.lua", "return {name = 'helper', count = (helperLoads or 0)}")
            .Add("widgets.lua", "helperLoads = (helperLoads or 0) + 1 return 'widgets'")
            .Build());
    BuildFileRegistry();
    TScript script;
    // The dot in "tools.helper" becomes a directory separator. The second require of "widgets" is
    // answered from package.loaded without running the file again, so helperLoads stays 1 and
    // found is "helper,widgets,1".
    ASSERT_EQ(0,
        script.DoLuaString(R"lua(
        local helper = require("tools.helper")
        local widgets = require("widgets")
        require("widgets")
        found = helper.name .. "," .. widgets .. "," .. helperLoads
        local ok, message = pcall(require, "nowhere")
        missingMessage = message
    )lua",
            -1, 0));
    lua_State* state = script.GetLuaState();
    lua_getglobal(state, "found");
    EXPECT_STREQ("helper,widgets,1", lua_tostring(state, -1));
    lua_getglobal(state, "missingMessage");
    // The error text of require lists the paths it tried, which shows how the default path turns a
    // module name into a file name.
    EXPECT_NE(nullptr, std::strstr(lua_tostring(state, -1), "no file 'scripts/nowhere.lua'"));
}

TEST_F(ScriptSandbox, SetPackagePathTakesThePathAsPlainText)
{
    AddFile("mods/quoted.lua", "return 'quoted'");
    TScript script;
    // If this text were pasted into Lua source, its quote would close the string literal and the
    // assignment would run. As a plain path it is a list of templates split at the semicolons, and
    // the first one already finds mods/quoted.lua.
    script.SetPackagePath("mods/?.lua;x' ; injected = true ; '");
    Run(script, "result = require('quoted') path = package.path");
    EXPECT_EQ("quoted", Global(script, "result"));
    EXPECT_EQ("nil", Global(script, "injected"));
    EXPECT_EQ("mods/?.lua;x' ; injected = true ; '", Global(script, "path"));
}

TEST_F(ScriptSandbox, AScriptThreadKeepsThePackagePathInForce)
{
    TScript script;
    script.SetPackagePath("mods/?.lua");
    // Starting the thread opens the libraries again, which must not bring the default package.path
    // back.
    Run(script, "return function() coroutine.yield() end");
    Run(script, "path = package.path");
    EXPECT_EQ("mods/?.lua", Global(script, "path"));
}

TEST_F(ScriptSandbox, BoundFunctionsRunOnlyWhileTheirObjectLives)
{
    TScript script;
    std::string pairKey;
    std::string pairValue;
    // Held by pointer so that the test can destroy the binder while the script lives on. The
    // lambdas write to pairKey and pairValue, which are declared earlier and so outlive it.
    auto binder = std::make_unique<TLuaFunctionBinder>(script);
    binder->BindStringFunction("Echo", [](const TString& text) { return text + "!"; });
    binder->BindStringPairFunction("Pair", [&](const TString& key, const TString& value) {
        pairKey = key.c_str();
        pairValue = value.c_str();
    });
    binder->BindBoolFunction("Yes", [] { return true; });

    // A nil or missing string argument arrives as an empty string: Pair gets "" as its value and
    // Echo() returns just "!".
    Run(script, "echo = Echo('hi') Pair('k', nil) yes = tostring(Yes()) empty = Echo()");
    EXPECT_EQ("hi!", Global(script, "echo"));
    EXPECT_EQ("!", Global(script, "empty"));
    EXPECT_EQ("true", Global(script, "yes"));
    EXPECT_EQ("k", pairKey);
    EXPECT_EQ("", pairValue);

    // The global Echo outlives the binder. Calling it now raises a Lua error that names the
    // function, instead of running a lambda whose owner is gone.
    binder.reset();
    LogLines();
    EXPECT_EQ(LUA_ERRRUN, script.DoLuaString("Echo('late')", -1, 0));
    EXPECT_EQ((std::vector<std::string>{"Lua error: Echo: its engine object no longer exists"}), LogLines());
}

TEST_F(ScriptSandbox, VoidAndNumberFunctionsReadTheirArguments)
{
    TScript script;
    int calls = 0;
    std::vector<double> numbers;
    TLuaFunctionBinder binder(script);
    binder.BindVoidFunction("Tick", [&] { ++calls; });
    binder.BindNumberFunction("Take", [&](double value) { numbers.push_back(value); });

    Run(script, "Tick() Tick('ignored') Take(2.75) Take(-1) Take('3') Take() Take({})");
    EXPECT_EQ(2, calls);
    // An assertion, because the lines below index up to numbers[4].
    ASSERT_EQ(5u, numbers.size());
    EXPECT_EQ(2.75, numbers[0]);
    EXPECT_EQ(-1.0, numbers[1]);
    // Only numbers count: a numeric string, nothing and a table read as NaN.
    EXPECT_TRUE(std::isnan(numbers[2]));
    EXPECT_TRUE(std::isnan(numbers[3]));
    EXPECT_TRUE(std::isnan(numbers[4]));
}

TEST_F(ScriptSandbox, AnExceptionOfABoundFunctionBecomesALuaError)
{
    TScript script;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    TLuaBoundFunction::SetGlobal(script.GetLuaState(), "Throws", alive,
        [](lua_State*) -> int { throw std::runtime_error("out of range"); });
    // The exception has to be turned into a Lua error before it leaves the bound function; pcall
    // then gets its text with the function's name in front.
    Run(script, "ok, message = pcall(Throws)");
    EXPECT_EQ("Throws: out of range", Global(script, "message"));
}

// An engine object with one bound member function of its own name.
class Tally {
public:
    // Gives each object a global of its own, such as Add7 for number 7. The binding keeps this
    // pointer, so the object must stay at its address.
    Tally(lua_State* state, int number) : m_bindings(state)
    {
        m_bindings.BindMember(("Add" + std::to_string(number)).c_str(), this, &Tally::Add);
    }
    int Add(int amount) { return total += amount; }

    int total = 0;

private:
    // Declared last, so the bindings are destroyed before the total that Add writes to.
    TLuaGlobalBindings m_bindings;
};

// More bindings than have a dispatch slot of their own: each call reaches its own object,
// and a slot freed by a collected binding, when bound again, never serves a copy of the old
// function that a script kept.
TEST_F(ScriptSandbox, EveryBoundFunctionReachesItsOwnObject)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    const int count = int(2 * LuaThunks::kDispatchSlotCount);
    std::vector<std::unique_ptr<Tally>> tallies;
    for (int number = 0; number < count; ++number) {
        tallies.push_back(std::make_unique<Tally>(state, number));
    }
    // Object i gets i and then 1, so its total becomes i + 1, for example 6 for Add5. A call that
    // reached a wrong object would upset the totals. The table kept holds a second reference to
    // each function.
    const std::string calls = "kept = {} for i = 0, " + std::to_string(count - 1)
        + " do local add = _G['Add' .. i] kept[i] = add add(i) add(1) end";
    Run(script, calls.c_str());
    for (int number = 0; number < count; ++number) {
        ASSERT_EQ(number + 1, tallies[number]->total) << number;
    }

    // The first half goes. Its functions become garbage, all but the copies that Lua keeps
    // beyond the first ten, and are bound anew: the new ones take the slots of the collected.
    const int half = count / 2;
    for (int number = 0; number < half; ++number) {
        tallies[number].reset();
    }
    // Lua finalizes an object with a __gc method in one full collection and frees it in a later
    // one, hence two.
    Run(script, "for i = 0, 9 do kept[i] = nil end collectgarbage() collectgarbage()");
    for (int number = 0; number < half; ++number) {
        tallies[number] = std::make_unique<Tally>(state, number);
    }
    LogLines();
    // These stale copies log one line each and return; an error raised by the first would end the
    // loop and fail Run. Had one reached a new object in a reused slot, the 1000 would show in the
    // totals below.
    Run(script, ("for i = 10, " + std::to_string(half - 1) + " do kept[i](1000) end").c_str());
    EXPECT_EQ(std::size_t(half - 10), LogLines().size());
    Run(script, calls.c_str());
    for (int number = 0; number < count; ++number) {
        // The rebuilt first half has been through the calls once, the second half twice: object 0
        // ends at 1, object half at 2 * (half + 1).
        EXPECT_EQ(number < half ? number + 1 : 2 * (number + 1), tallies[number]->total) << number;
    }
}

} // namespace
