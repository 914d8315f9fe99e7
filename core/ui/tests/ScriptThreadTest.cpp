/*
 * Checks how TScript turns a function returned by a chunk into its one script thread, how Tick
 * resumes that thread, and what becomes of calls made while it waits. As long as the thread
 * exists, GetLuaState gives the thread's state instead of the main one. A call made meanwhile is
 * offered to InjectFunction: InjectingScript resumes the thread with it, whereas a plain TScript
 * runs it at once and leaves the thread waiting. Further tests cover the "nojit" setting and the
 * deletion of pending objects.
 */
#include "ScriptFixture.h"

#include "core/ui/script/TLuaBoundFunction.h"
#include "core/ui/script/TLuaObjectWrapper.h"
#include "core/ui/script/TLuaThread.h"

using namespace Velt;

namespace {

// A script that takes injected calls the way the window script does: the thread waits in
// coroutine.yield() for (message, command) and runs the command inside itself. The call is
// taken whatever becomes of the thread.
class InjectingScript : public TScript {
public:
    // The packed call lies on top of the stack. Putting nil beneath it gives the pair (nil,
    // command), which Resume(2) hands to the waiting coroutine.yield() as message and command.
    bool InjectFunction() override
    {
        ++injected;
        lua_State* state = GetLuaState();
        lua_pushnil(state);
        lua_insert(state, -2);
        Resume(2);
        return true;
    }
    int injected = 0;
};

// The chunk returns the function instead of calling it, which is what makes the script start a
// thread. Resuming without values leaves command nil, so the loop ends and finished is set.
const char kWaitingThread[] = R"lua(
return function()
    started = (started or 0) + 1
    while true do
        local message, command = coroutine.yield()
        if command then command() else break end
    end
    finished = true
end
)lua";

using ScriptThread = ScriptTest;

TEST_F(ScriptThread, FileReturningAFunctionStartsExactlyOneThreadThatTheTaskResumesToItsEnd)
{
    AddFile("scripts/wait.lua", kWaitingThread);
    TScript script;
    lua_State* main = script.GetLuaState();
    EXPECT_EQ(-1, script.GetTimeSinceDue()); // idle until a thread starts

    ASSERT_TRUE(script.RunScript("scripts/wait.lua"));
    // RunScript itself runs the thread up to its first yield, so started is set before any Tick.
    EXPECT_EQ("1", Global(script, "started"));
    EXPECT_TRUE(script.IsYielded());
    EXPECT_NE(main, script.GetLuaState());
    EXPECT_EQ(0, lua_gettop(main));
    EXPECT_NE(-1, script.GetTimeSinceDue()); // scheduled

    EXPECT_TRUE(script.Tick()); // resumed without a command: the thread ends
    EXPECT_EQ("true", Global(script, "finished"));
    EXPECT_FALSE(script.IsYielded());
    EXPECT_EQ(main, script.GetLuaState());
    EXPECT_EQ(-1, script.GetTimeSinceDue());
    EXPECT_EQ("1", Global(script, "started"));
}

TEST_F(ScriptThread, FileReturningNothingLeavesNoThreadAndTheStackAsItWas)
{
    AddFile("scripts/plain.lua", "value = 7");
    TScript script;
    lua_State* main = script.GetLuaState();
    // A value of the caller's below the call: the count of 1 afterwards shows that RunScript
    // neither takes it nor leaves anything above it.
    lua_pushinteger(main, 1);

    ASSERT_TRUE(script.RunScript("scripts/plain.lua"));
    EXPECT_EQ("7", Global(script, "value"));
    EXPECT_EQ(1, lua_gettop(main));
    EXPECT_EQ(main, script.GetLuaState());
    EXPECT_EQ(-1, script.GetTimeSinceDue());
}

TEST_F(ScriptThread, AFunctionReturnedWhileAThreadExistsStartsNoSecondThread)
{
    TScript script;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Calls back into the script from inside its running thread, with a chunk whose returned
    // function would otherwise start a thread.
    TLuaBoundFunction::SetGlobal(script.GetLuaState(), "EngineCall", alive, [&script](lua_State*) {
        script.DoLuaString("return function() replaced = true end", -1, 0);
        return 0;
    });
    // The first EngineCall runs while the thread is being started, the second when Tick has
    // resumed it, so both kinds of nested entry are covered.
    Run(script, "return function() EngineCall() coroutine.yield() EngineCall() coroutine.yield() end");
    lua_State* thread = script.GetLuaState();
    EXPECT_TRUE(script.IsYielded()); // the running thread was not replaced under itself

    Run(script, "return function() replaced = true end"); // while it waits: a packed call
    EXPECT_EQ(thread, script.GetLuaState());
    EXPECT_TRUE(script.Tick());
    EXPECT_EQ(thread, script.GetLuaState());
    EXPECT_EQ("nil", Global(script, "replaced"));
}

TEST_F(ScriptThread, AThreadStartsNoThreadsOfItsOwn)
{
    TScript script;
    // The caller owns the thread. It is declared after the script and so destroyed before it.
    std::unique_ptr<TLuaThread> thread(script.CreateThread(-1));
    EXPECT_TRUE(thread->IsThread());
    lua_State* state = thread->GetLuaState();
    luaL_loadstring(state, "return function() end");
    ASSERT_EQ(0, thread->RunFunction(0, 1));
    EXPECT_TRUE(lua_isfunction(state, -1)); // an ordinary result
    EXPECT_EQ(state, thread->GetLuaState());
}

TEST_F(ScriptThread, ACallWhileTheThreadWaitsIsInjectedIntoTheThreadWithItsArguments)
{
    InjectingScript script;
    Run(script, kWaitingThread);
    lua_State* thread = script.GetLuaState();

    // Function and arguments are packed into one command, so the thread can run it with a plain
    // command(). In Lua 5.1 coroutine.running() gives nil in the main state, so a value proves
    // that the call ran inside the thread.
    luaL_loadstring(thread, "local a, b = ... joined = a .. b inThread = coroutine.running() ~= nil");
    lua_pushstring(thread, "x");
    lua_pushstring(thread, "y");
    EXPECT_EQ(0, script.RunFunction(2, 0));

    EXPECT_EQ(1, script.injected);
    EXPECT_EQ("xy", Global(script, "joined"));
    EXPECT_EQ("true", Global(script, "inThread"));
    EXPECT_TRUE(script.IsYielded()); // back to waiting
    EXPECT_EQ(thread, script.GetLuaState());
}

TEST_F(ScriptThread, AnInjectedCallThatEndsTheThreadLeavesTheScriptUsable)
{
    InjectingScript script;
    Run(script, R"lua(
        return function()
            while true do
                local message, command = coroutine.yield()
                command()
                if stop then return end
            end
        end
    )lua");
    lua_State* thread = script.GetLuaState();
    // The command collects garbage while the thread is still running it, and sets stop so that the
    // thread ends during the injection. RunFunction must then return normally although its thread
    // is gone.
    luaL_loadstring(thread, "stop = true runs = (runs or 0) + 1 collectgarbage() collectgarbage()");
    EXPECT_EQ(0, script.RunFunction(0, 0));
    EXPECT_FALSE(script.IsYielded());
    EXPECT_EQ("1", Global(script, "runs"));
    Run(script, "after = 1");
    EXPECT_EQ(0, lua_gettop(script.GetLuaState()));
}

TEST_F(ScriptThread, APlainScriptRefusesTheInjectionAndRunsThePackedCallAtOnce)
{
    TScript script;
    Run(script, kWaitingThread);
    lua_State* thread = script.GetLuaState();
    int top = lua_gettop(thread);

    luaL_loadstring(thread, "local a, b = ... joined = a .. b return 5");
    lua_pushstring(thread, "x");
    lua_pushstring(thread, "y");
    EXPECT_EQ(0, script.RunFunction(2, 1));

    EXPECT_EQ("xy", Global(script, "joined"));
    ASSERT_EQ(top + 1, lua_gettop(thread));
    EXPECT_EQ(5, lua_tointeger(thread, -1)); // the result on the stack it was asked on
    // Restores the thread's stack to what it was before Tick resumes it.
    lua_pop(thread, 1);
    EXPECT_TRUE(script.IsYielded());
    EXPECT_TRUE(script.Tick()); // still the same thread, which now ends
    EXPECT_EQ("true", Global(script, "finished"));
}

TEST_F(ScriptThread, AThreadThatFailsWhenResumedIsDroppedSilently)
{
    TScript script;
    // The error comes after the yield, so the start succeeds and the failure falls into the
    // resume.
    Run(script, "return function() coroutine.yield() error('boom') end");
    LogLines();

    EXPECT_TRUE(script.Tick());
    EXPECT_FALSE(script.IsYielded());
    EXPECT_EQ(-1, script.GetTimeSinceDue());
    EXPECT_TRUE(LogLines().empty());
    Run(script, "after = 1"); // the script goes on
}

TEST_F(ScriptThread, NoJitLeavesNoJitLibraryAndAPlainCoroutine)
{
    {
        TScript script;
        Run(script, "hasJit = type(jit) == 'table'");
        EXPECT_EQ("true", Global(script, "hasJit"));
    }
    // The setting may already have been read for the script above; ScopedNoJit makes the next
    // script read it anew.
    ScopedNoJit noJit;
    TScript script;
    Run(script, "hasJit = type(jit) == 'table'");
    EXPECT_EQ("false", Global(script, "hasJit"));
    Run(script, "return function() coroutine.yield() end");
    Run(script, "threadHasJit = type(jit) == 'table'"); // runs packed, from the main state
    EXPECT_EQ("false", Global(script, "threadHasJit"));
}

TEST_F(ScriptThread, NoJitIsReadOncePerRun)
{
    ScopedNoJit noJit;
    TScript first;
    // The first script has already read "1", so this change must reach neither the second script
    // nor the thread it starts.
    SetSetting("nojit", "0");
    TScript second;
    Run(second, "hasJit = type(jit) == 'table'");
    EXPECT_EQ("false", Global(second, "hasJit"));
    Run(second, "return function() coroutine.yield() end");
    Run(second, "threadHasJit = type(jit) == 'table'");
    EXPECT_EQ("false", Global(second, "threadHasJit"));
}

TEST_F(ScriptThread, PendingObjectsAreDeletedAtTheNextEntryIntoTheScript)
{
    struct CountedObject : TLuaObjectWrapper {
        CountedObject(lua_State* state, int& deleted) : TLuaObjectWrapper(state), m_deleted(deleted) {}
        ~CountedObject() override { ++m_deleted; }
        int& m_deleted;
    };
    TScript script;
    int deleted = 0;
    lua_newtable(script.GetLuaState());
    // The script takes over the raw pointer and deletes the object when it is next entered, not at
    // the handover: the count is 0 before Run and 1 after it.
    script.AddPendingObject(new CountedObject(script.GetLuaState(), deleted));
    EXPECT_EQ(0, deleted);
    Run(script, "x = 1");
    EXPECT_EQ(1, deleted);
}

} // namespace
