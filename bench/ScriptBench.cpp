// The script binding against bare LuaJIT on the same work, with the JIT compiler off in
// both (as the instruction budget needs it):
// - BM_ScriptRunFunction: a Lua function that sums 1..1000, called through
//   TScript::RunFunction (error handler, pending objects, the budget's count hook) against
//   lua_pcall in a plain state without a hook;
// - BM_ScriptRunScriptCached: a small script file run through TScript::RunScript, whose
//   compiled code is cached, against compiling and running the same source each time;
// - BM_ScriptBoundMemberCall: a Lua loop calling an engine member function 1000 times
//   through its global binding (the typed thunk: the guard of the object's life, the
//   argument and result conversions) against a bare lua_CFunction doing the same work.
// - BM_ScriptStringPatterns: ordinary find, match, gmatch and gsub calls on a short line
//   with the engine's bounded pattern functions (LuaStringMatching.h) against LuaJIT's own,
//   each in a plain state.
// Each reports the counter "ratio": its own time over the bare baseline's, both timed
// after the benchmark loop in alternating blocks of the same size (the best block of each
// side counts), so that a busy machine slows both alike.
#include "BenchCommon.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/script/LuaStringMatching.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "core/ui/script/TScript.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

using namespace Velt;

namespace {

const char kSumSource[] = "return function() local s = 0 for i = 1, 1000 do s = s + i end return s end";
const char kScriptSource[] = "local t = {} for i = 1, 20 do t[i] = i * 2 end total = #t";
const char kCallLoopSource[]
    = "return function() local s = 0 for i = 1, 1000 do s = Add(i) end return s end";

// The engine object whose member function scripts call.
class Accumulator {
public:
    int Add(int amount) { return m_total = (m_total + amount) & 0xFFFF; }

private:
    int m_total = 0;
};

Accumulator g_bareAccumulator;

// The same work as the bound member's thunk, written by hand.
int BareAdd(lua_State* state)
{
    lua_pushnumber(state, g_bareAccumulator.Add(int(lua_tonumber(state, 1))));
    return 1;
}

// Sets "nojit" for the scripts made next (they read it once per run otherwise).
void SetNoJit(const char* value)
{
    SetSetting("nojit", value);
    TScript::ForgetNoJitSetting();
}

// Runs the benchmark loop on ours, then reports ours / baseline as "ratio".
template <typename Ours, typename Baseline>
void RunWithRatio(benchmark::State& state, Ours ours, Baseline baseline)
{
    for (auto _ : state) {
        ours();
    }
    state.counters["ratio"] = TimeBestBlocks(state, ours, baseline, 5).Ratio();
}

// A plain state with the JIT compiler off and the base library open.
lua_State* NewBareState()
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    return state;
}

void BM_ScriptRunFunction(benchmark::State& state)
{
    SetNoJit("1");
    TScript script;
    lua_State* scriptState = script.GetLuaState();
    luaL_dostring(scriptState, kSumSource);
    lua_setglobal(scriptState, "Sum");
    lua_State* bare = NewBareState();
    luaL_dostring(bare, kSumSource);
    lua_setglobal(bare, "Sum");

    auto ours = [&] {
        lua_getglobal(scriptState, "Sum");
        script.RunFunction(0, 0);
    };
    auto baseline = [&] {
        lua_getglobal(bare, "Sum");
        lua_pcall(bare, 0, 0, 0);
    };
    RunWithRatio(state, ours, baseline);
    lua_close(bare);
    SetNoJit("");
}
BENCHMARK(BM_ScriptRunFunction);

void BM_ScriptRunScriptCached(benchmark::State& state)
{
    SetNoJit("1");
    TAssetManager manager;
    RegisterMemoryFile("bench/script.lua", kScriptSource, int(sizeof(kScriptSource) - 1));
    TScript script;
    lua_State* bare = NewBareState();

    auto ours = [&] { script.RunScript("bench/script.lua"); };
    auto baseline = [&] {
        luaL_loadbuffer(bare, kScriptSource, sizeof(kScriptSource) - 1, "bench/script.lua");
        lua_pcall(bare, 0, 0, 0);
    };
    RunWithRatio(state, ours, baseline);
    lua_close(bare);
    RegisterMemoryFile("bench/script.lua", nullptr, 0);
    SetNoJit("");
}
BENCHMARK(BM_ScriptRunScriptCached);

const char kStringPatternSource[] = R"lua(
return function()
    local line = "  key_name = some value 42 ; a comment"
    local count = 0
    for i = 1, 100 do
        local key, value = line:match("^%s*([%w_]+)%s*=%s*([^;]-)%s*;")
        if line:find("comment", 1, true) then count = count + 1 end
        if string.find(line, "%d+") then count = count + 1 end
        local spaced = line:gsub("%s+", " ")
        for word in line:gmatch("%a+") do count = count + 1 end
    end
    return count
end
)lua";

void BM_ScriptStringPatterns(benchmark::State& state)
{
    lua_State* ours = NewBareState();
    InstallStringMatching(ours);
    lua_State* bare = NewBareState();
    for (lua_State* each : {ours, bare}) {
        luaL_dostring(each, kStringPatternSource);
        lua_setglobal(each, "Patterns");
    }
    auto run = [](lua_State* each) {
        lua_getglobal(each, "Patterns");
        lua_pcall(each, 0, 0, 0);
    };
    auto oursRun = [&] { run(ours); };
    auto bareRun = [&] { run(bare); };
    RunWithRatio(state, oursRun, bareRun);
    lua_close(ours);
    lua_close(bare);
}
BENCHMARK(BM_ScriptStringPatterns);

// Leaves the function that kCallLoopSource returns in the global "Loop".
void DefineCallLoop(lua_State* state)
{
    luaL_dostring(state, kCallLoopSource);
    lua_setglobal(state, "Loop");
}

void BM_ScriptBoundMemberCall(benchmark::State& state)
{
    // Two plain states alike, so that only the binding differs (a script's state would add
    // its budget's count hook to every instruction).
    lua_State* scriptState = NewBareState();
    Accumulator accumulator;
    auto bindings = std::make_unique<TLuaGlobalBindings>(scriptState);
    bindings->BindMember("Add", &accumulator, &Accumulator::Add);
    DefineCallLoop(scriptState);
    lua_State* bare = NewBareState();
    lua_register(bare, "Add", BareAdd);
    DefineCallLoop(bare);

    auto ours = [&] {
        lua_getglobal(scriptState, "Loop");
        lua_pcall(scriptState, 0, 0, 0);
    };
    auto baseline = [&] {
        lua_getglobal(bare, "Loop");
        lua_pcall(bare, 0, 0, 0);
    };
    RunWithRatio(state, ours, baseline);
    bindings.reset();
    lua_close(scriptState);
    lua_close(bare);
}
BENCHMARK(BM_ScriptBoundMemberCall);

} // namespace
