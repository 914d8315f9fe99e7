/*
 * Exercises the bridge between C++ and Lua: Lua snippets run in a TScript, and their results are
 * read back from globals, from the Lua stack or from the collected log. TLuaFunction and TLuaTable
 * are built from the value on top of the stack, so a test first pushes a value and then makes the
 * holder. Stack heights are compared along the way, because a value left behind would shift later
 * reads. The last tests follow compiled script files through the asset manager, which finds them
 * again as long as somebody holds the code.
 */
#include "ScriptFixture.h"

#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaTable.h"
#include "core/ui/script/TScriptCode.h"

using namespace Velt;

namespace {

using LuaValue = ScriptTest;

TEST_F(LuaValue, ToParamsGivesTheElementsUpToTheLengthNilsIncluded)
{
    TScript script;
    // The constructor fills four array slots and the last one stays set, so #t is still 4 after
    // t[2] becomes nil. toparams must therefore give four values, with nil in second place.
    Run(script, R"lua(
        local t = {1, 2, 3, 4}
        t[2] = nil
        count = select("#", toparams(t)) .. "/" .. #t
        second = select(2, toparams(t))
        none = select("#", toparams({}))
    )lua");
    EXPECT_EQ("4/4", Global(script, "count"));
    EXPECT_EQ("nil", Global(script, "second"));
    EXPECT_EQ("0", Global(script, "none"));
}

TEST_F(LuaValue, EachClosureKeepsItsOwnArguments)
{
    TScript script;
    // The closure made last is called first, so arguments kept in one shared place would show up
    // as a wrong result. The nil in the middle of holes must survive too: 1, nil, 3 gives "1nil3".
    Run(script, R"lua(
        local function join(...) return table.concat({...}, ",") .. ":" .. select("#", ...) end
        local first = GetClosure(join, "a", "b")
        local second = GetClosure(join, "c")
        local holes = GetClosure(function(a, b, c) return tostring(a) .. tostring(b) .. tostring(c) end, 1, nil, 3)
        results = second() .. " " .. first() .. " " .. holes()
    )lua");
    EXPECT_EQ("c:1 a,b:2 1nil3", Global(script, "results"));
}

TEST_F(LuaValue, DumpTableWritesNestedEntriesThroughDebugOutUpToItsDepth)
{
    TScript script;
    // The script supplies DebugOut itself and so catches the dump in a global. Both spellings,
    // Dumptable and DumpTable, are called.
    Run(script, R"lua(
        function DebugOut(text) dumped = text end
        Dumptable({k = "v"})
        short = dumped
        DumpTable({a = {b = {c = {d = {e = {f = 1}}}}}})
    )lua");
    EXPECT_EQ("Dump Table: \n  k -> v\n", Global(script, "short"));
    // Five nested tables, a to e, are opened; what lies inside the fifth is replaced by "...", so
    // f does not appear.
    EXPECT_EQ("Dump Table: \n"
              "  a -> {\n"
              "    b -> {\n"
              "      c -> {\n"
              "        d -> {\n"
              "          e -> {\n"
              "            ...\n"
              "          }\n"
              "        }\n"
              "      }\n"
              "    }\n"
              "  }\n",
        Global(script, "dumped"));
}

TEST_F(LuaValue, CallRunsInTheScriptNamedByScriptOrDirectlyWithoutIt)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    luaL_dostring(
        state, "return function() calls = (calls or 0) + 1 return function() coroutine.yield() end end");
    TLuaFunction function(state);

    // Through the script: a function result starts a thread.
    EXPECT_EQ(0, function.Call(1));
    // The called function returns a second function, which the script starts as a thread. That
    // thread yields at once, so the script counts as yielded until Tick resumes it and it runs to
    // its end.
    EXPECT_TRUE(script.IsYielded());
    EXPECT_EQ(0, lua_gettop(state));
    script.Tick();
    EXPECT_FALSE(script.IsYielded());

    // Without _SCRIPT: a direct call whose one result stays on the stack.
    Run(script, "_SCRIPT = nil");
    // The returned function is now just a value: it is not started, so nothing yields, and the
    // caller has to pop it. The counter reads 2 at the end, one for each Call.
    EXPECT_EQ(0, function.Call(1));
    EXPECT_FALSE(script.IsYielded());
    ASSERT_EQ(1, lua_gettop(state));
    EXPECT_TRUE(lua_isfunction(state, -1));
    lua_pop(state, 1);
    EXPECT_EQ("2", Global(script, "calls"));

    // Empties the log so that the comparison below sees the failing call alone. Level 0 in error()
    // leaves out the source position, which makes the logged text exactly "Lua error: direct".
    LogLines();
    luaL_dostring(state, "return function() error('direct', 0) end");
    TLuaFunction failing(state);
    EXPECT_EQ(LUA_ERRRUN, failing.Call(1));
    EXPECT_EQ((std::vector<std::string>{"Lua error: direct"}), LogLines());
    lua_settop(state, 0);

    // The holder accepts a number as well. Calling it reports 0 and pushes nothing, although one
    // result was asked for.
    lua_pushnumber(state, 3);
    TLuaFunction notAFunction(state);
    EXPECT_EQ(0, notAFunction.Call(1));
    EXPECT_EQ(0, lua_gettop(state));
}

TEST_F(LuaValue, TableReadersTakeDefaultsForNilAndConvertOtherKinds)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    // Keys 1 to 6 hold one value of each kind that the readers have to deal with; key 9, used
    // below, is absent and reads as nil.
    luaL_dostring(
        state, "return {'text', 4.5, {1, 0, 0.5}, '12', {0.25}, setmetatable({}, {__index = error})}");
    TLuaTable table(state);
    const TColor fallback(0.1f, 0.2f, 0.3f, 0.4f);

    EXPECT_STREQ("text", table.GetString(1, "none").c_str());
    EXPECT_STREQ("4.5", table.GetString(2, "none").c_str());
    EXPECT_STREQ("none", table.GetString(9, "none").c_str());
    // The default stands in for nil only. A table read as a string gives an empty string, and the
    // word 'text' read as a number gives 0, not -1.
    EXPECT_TRUE(table.GetString(3, "none").IsEmpty());
    EXPECT_EQ(4.5, table.GetNumber(2, -1));
    EXPECT_EQ(12, table.GetNumber(4, -1));
    EXPECT_EQ(-1, table.GetNumber(9, -1));
    EXPECT_EQ(0, table.GetNumber(1, -1));

    // Components that the list lacks come from the fallback: {1, 0, 0.5} takes its alpha 0.4 from
    // there, and {0.25} takes everything but red.
    EXPECT_TRUE(table.GetColor(3, fallback) == TColor(1, 0, 0.5f, 0.4f));
    EXPECT_TRUE(table.GetColor(5, fallback) == TColor(0.25f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(table.GetColor(1, fallback) == fallback);
    EXPECT_TRUE(table.GetColor(9, fallback) == fallback);

    EXPECT_EQ(nullptr, table.GetTable(1));
    // GetTable hands over a new holder that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TLuaTable> inner(table.GetTable(6));
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(-1, inner->GetNumber(1, -1)); // the metatable is not consulted
    // A failed PushIndex must push nothing. One value is popped for the two calls, so anything
    // left by the first would show in the final height.
    EXPECT_FALSE(table.PushIndex(9));
    EXPECT_TRUE(table.PushIndex(1));
    lua_pop(state, 1);
    EXPECT_EQ(0, lua_gettop(state));
}

TEST_F(LuaValue, ACopiedTableHolderOutlivesTheOriginal)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    luaL_dostring(state, "return {'kept'}");
    auto original = std::make_unique<TLuaTable>(state);
    TLuaTable copy(*original);
    original.reset();
    // A full collection after the original is gone: the table survives only if the copy holds a
    // reference of its own.
    lua_gc(state, LUA_GCCOLLECT, 0);
    EXPECT_STREQ("kept", copy.GetString(1, "gone").c_str());
}

TEST_F(LuaValue, ADeferredTableIsDeletedAtTheNextEntryIntoItsScript)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    // The watch table has weak values, so watch[1] turns nil once the last strong reference to the
    // inner table, the one in the holder, is dropped.
    Run(script, "watch = setmetatable({}, {__mode = 'v'}) watch[1] = {}");
    lua_getglobal(state, "watch");
    lua_rawgeti(state, -1, 1);
    lua_remove(state, -2);
    auto* table = new TLuaTable(state);
    // True means the script has taken over the holder, so the test does not delete it.
    EXPECT_TRUE(table->DeferDelete());
    Run(script, "collectgarbage() present = tostring(watch[1] ~= nil)");
    // This second entry overwrites present, so the check sees the state after the holder's
    // deletion and a full collection.
    Run(script, "collectgarbage() present = tostring(watch[1] ~= nil)");
    EXPECT_EQ("false", Global(script, "present"));

    Run(script, "_SCRIPT = nil");
    lua_newtable(state);
    TLuaTable unowned(state);
    // Without _SCRIPT there is no script to take the holder. It stays with the caller, here as a
    // local that cleans up after itself.
    EXPECT_FALSE(unowned.DeferDelete());
}

TEST_F(LuaValue, PopConversions)
{
    struct Case {
        const char* value;
        bool result;
        int popped;
        const char* line;
    };
    // A string is popped but logged and read as false, even 'true'. A table or function is logged
    // and stays on the stack, so popped is 0; the types 5 and 6 are Lua's numbers for these two.
    const Case cases[] = {
        {"nil", false, 1, nullptr},
        {"true", true, 1, nullptr},
        {"false", false, 1, nullptr},
        {"0", false, 1, nullptr},
        {"2", true, 1, nullptr},
        {"-0.5", true, 1, nullptr},
        {"'true'", false, 1, "PopBool used on lua string true"},
        {"{}", false, 0, "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"},
        {"print", false, 0, "PopBool used on a type that isn't a number, a boolean, or nil. (type: 6)"},
    };
    TScript script;
    lua_State* state = script.GetLuaState();
    for (const Case& test : cases) {
        lua_settop(state, 0);
        LogLines();
        luaL_dostring(state, (std::string("return ") + test.value).c_str());
        EXPECT_EQ(test.result, script.PopBool()) << test.value;
        EXPECT_EQ(1 - test.popped, lua_gettop(state)) << test.value;
        std::vector<std::string> expected;
        if (test.line != nullptr) {
            expected.push_back(test.line);
        }
        EXPECT_EQ(expected, LogLines()) << test.value;
    }

    lua_settop(state, 0);
    luaL_dostring(state, "return nil, '2.5', nil, 'word', 7");
    // Values come off in reverse order: 7, 'word' and nil as strings, then '2.5' and nil as
    // numbers.
    EXPECT_STREQ("7", script.PopString().c_str());
    EXPECT_STREQ("word", script.PopString().c_str());
    EXPECT_TRUE(script.PopString().IsEmpty());
    EXPECT_EQ(2.5, script.PopNumber());
    EXPECT_EQ(0, script.PopNumber());
    EXPECT_EQ(0, lua_gettop(state));

    script.SetGlobalString("gReturnValue", "done");
    EXPECT_STREQ("done", script.GetGlobalString("gReturnValue").c_str());
    EXPECT_TRUE(script.GetGlobalString("unset").IsEmpty());
}

TEST_F(LuaValue, AScriptFileIsCompiledOnceWhileItsCodeIsKept)
{
    AddFile("scripts/count.lua", "runs = (runs or 0) + 1");
    TScript script;
    ASSERT_TRUE(script.RunScript("scripts/count.lua"));
    std::shared_ptr<TScriptCode> code = CastToScriptCode(manager.FindAsset("scripts/count.lua"));
    ASSERT_NE(nullptr, code);
    EXPECT_EQ(TAsset::kLoaded, code->GetLoadState());

    AddFile("scripts/count.lua", "runs = 100"); // not read again: the cached code runs
    ASSERT_TRUE(script.RunScript("scripts/count.lua"));
    EXPECT_EQ("2", Global(script, "runs"));
    // The part from the question mark on does not count in the look-up, so this finds the same
    // code object.
    EXPECT_EQ(code, LoadScriptCode("scripts/count.lua?options"));

    code.reset();
    TScript other; // a new compile once nobody keeps the code
    ASSERT_TRUE(other.RunScript("scripts/count.lua"));
    EXPECT_EQ("2", Global(script, "runs"));
}

TEST_F(LuaValue, TheAssetManagerMakesScriptCodeForLuaFiles)
{
    AddFile("scripts/asset.lua", "return 1");
    TScriptCode::RegisterAssetCreator();
    std::shared_ptr<TAsset> asset = manager.LoadAsset("scripts/asset.lua", false, true);
    // The creator was registered through a static call and would outlast this test, so it is
    // replaced with null right after the load.
    TAssetManager::RegisterCreator("lua", nullptr);
    ASSERT_NE(nullptr, CastToScriptCode(asset));
    EXPECT_EQ(asset, LoadScriptCode("scripts/asset.lua"));
    EXPECT_EQ(nullptr, CastToScriptCode(std::make_shared<TAsset>()));
}

TEST_F(LuaValue, LoadScriptCodeHandsBackTheCompileError)
{
    AddFile("scripts/broken.lua", "if then");
    TString error;
    EXPECT_EQ(nullptr, LoadScriptCode("scripts/broken.lua", &error));
    EXPECT_STREQ("scripts/broken.lua:1: unexpected symbol near 'then'", error.c_str());
    EXPECT_EQ(nullptr, LoadScriptCode("scripts/none.lua", &error));
    EXPECT_STREQ("cannot open scripts/none.lua", error.c_str());
    // A file that failed to compile must not stay behind in the manager as an asset.
    EXPECT_EQ(nullptr, manager.FindAsset("scripts/broken.lua"));
}

} // namespace
