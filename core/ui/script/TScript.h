#pragma once

#include "core/foundation/TAnimTask.h"
#include "core/foundation/TString.h"

#include <map>
#include <memory>
#include <vector>

struct lua_State;

namespace Velt {

class TLuaMemoryLimit;
class TLuaObjectWrapper;
class TLuaThread;
class TScriptCode;

// A Lua script run as a timed task. A script made without a state creates a Lua state and
// owns it: it opens the base library with coroutines, "package", "table", "string" and
// "jit" (not with the setting "nojit", which also switches the JIT compiler off), defines
// the globals _SCRIPT, _ALERT, DebugOut, toparams, DumpTable, Dumptable and GetClosure,
// and sets package.path. The io, os, math, debug and ffi libraries are not opened, and
// what the opened ones offer beyond what scripts may reach (pointers, callbacks outside the
// instruction budget) is taken out (LuaSandbox.h); files load through the engine's file
// layer only, and native code never loads (LuaFileLoading.h).
//
// The script model: when a function that the script runs for the engine returns a
// function, that function becomes the script's thread (a TLuaThread, nested in the
// script), started at once; while it is suspended the task resumes it once per update,
// and a finished or failed thread is deleted. A new thread replaces the old one. Engine
// calls made while the thread is suspended are packed into a closure and offered to the
// thread (InjectFunction); a plain TScript refuses, and the closure runs at once.
//
// Errors: runtime errors go to the log through _ALERT ("Lua error: %s"), called after the
// failing call has unwound (LuaErrorHandlers.h); the failing call returns the Lua error
// code. Every engine call into Lua runs with a budget of instructions and processor time
// (TLuaCallBudget), shared by the calls nested in it, and a state that
// the script makes has a memory limit, the setting "luamemorymax" (TLuaMemoryLimit): past
// it the script fails with "not enough memory". The state's memory comes from the system
// heap and all of it goes back there when the state closes.
// Main thread only; no locks.
class TScript : public TAnimTask {
public:
    static const char* const kDefaultPackagePath;
    // The native stack size asked for a script thread (LuaJIT 2.1 gives it none).
    static const int kThreadStackSize = 50000;

    // With a null state the script creates and owns a new one; otherwise it runs on the
    // given state and does not close it.
    explicit TScript(lua_State* state = nullptr);
    // Deletes the nested script and the pending objects; closes an owned state after a
    // full garbage collection, both under the memory limit.
    ~TScript() override;

    // The state to run in now: the innermost nested script's state.
    lua_State* GetLuaState() const;

    // Calls the function below nargs arguments on the current state's stack; nresults
    // results are left. 0 on success, else the Lua error code (the stack then holds nil
    // in place of the results).
    int RunFunction(int nargs, int nresults);
    // Compiles and runs Lua source text (length -1: the whole text) with the text as chunk
    // name. A compile error is logged as "DoLuaString <message> <text>" and handed to a
    // global LuaErrorMessage; its message stays on the stack. 0 on success, else the
    // Lua error code.
    int DoLuaString(const TString& text, int length, int nresults);
    // Runs a script file through the compile cache (LoadScriptCode). False, silently, for
    // an empty name or a missing file; false with a log line when it does not compile or
    // fails to run. The stack is left as it was.
    bool RunScript(const TString& fileName);

    // The task's step: resumes the thread; stops the task once there is none waiting.
    bool Tick() override;
    // Offered a packed call (a function on the stack top, popped) while the thread is
    // suspended: true when the script took it, to run in the thread now or later, whatever
    // became of the thread; the caller must not run it again then. False when the script
    // refused it without running it: a plain script refuses, and the caller runs it at once.
    virtual bool InjectFunction();
    // Resumes the innermost thread with nargs values from its stack; a finished or failed
    // thread is deleted. The Lua answer: 1 while suspended, 0 finished, else an error.
    virtual int Resume(int nargs);
    virtual bool IsThread() const;
    // Ends the script's thread, if any, without resuming it, and stops the task.
    void EndThread();

    // Whether the current state is a coroutine suspended by a yield.
    bool IsYielded() const;

    // Sets a global of the current state to the string.
    virtual void SetGlobalString(const TString& name, const TString& value);
    // The global as text; a null string when it is nil (or has no text form).
    TString GetGlobalString(const TString& name);
    // Convert and pop the value on top of the current state's stack: nil gives 0 and a
    // null string.
    double PopNumber();
    TString PopString();
    // nil false, booleans as they are, numbers true unless 0 (these are popped); a string
    // is false with the log line "PopBool used on lua string %s" (popped), any other kind
    // false with "PopBool used on a type that isn't a number, a boolean, or nil. (type:
    // %d)" and stays on the stack.
    bool PopBool();

    // Sets package.path in the script's own state when it differs from the last one given
    // and passes it on to the nested script.
    void SetPackagePath(const TString& path);

    // Deferred deletion of holders of Lua values that an engine call received: they are
    // deleted at the next entry into the script (RunFunction, Resume) or with the script.
    void AddPendingObject(TLuaObjectWrapper* object);
    // Deletes the pending objects of the script that _SCRIPT names in the current state.
    void ReleasePendingObjects();

    // A new thread on this script's own state; the caller owns it. A negative stack size
    // makes a plain coroutine and switches the JIT compiler off.
    TLuaThread* CreateThread(int stackSize);

    // The script that created state's Lua world, when its _SCRIPT global still names it;
    // null otherwise.
    static TScript* FromState(lua_State* state);

    // Whether the setting "nojit" is enabled for this run: read at the first call and
    // remembered, so that later changes of the setting reach no script.
    static bool IsNoJitSet();
    // Test hook: the next IsNoJitSet reads the setting again.
    static void ForgetNoJitSetting();

protected:
    // The state this script was made with (a coroutine for a thread).
    lua_State* GetOwnState() const { return m_state; }
    // Forgets the state without closing it (a thread's coroutine belongs to its parent).
    void DetachState() { m_state = nullptr; }
    void DeletePendingObjects();
    void DeleteNestedScript();
    // Told the error message of a nested thread that failed while being resumed, just before
    // the thread is deleted. This script drops it.
    virtual void ReportThreadFailure(const TString& message);

private:
    void CreateOwnState();
    void OpenLibraries();
    void DefineBaseFunctions();
    // Runs the packed form of a call made while the current state is suspended.
    int RunPackedCall(lua_State* state, int nargs, int nresults);
    int CallProtected(lua_State* state, int nargs, int nresults);
    void StartThread(lua_State* state);
    bool IsResumable(lua_State* state, int nargs) const;

    lua_State* m_state = nullptr;
    TScript* m_nested = nullptr;
    std::vector<TLuaObjectWrapper*> m_pendingObjects;
    TString m_packagePath;
    // The error message of this script's last failed resume.
    TString m_failure;
    // The compiled files this script ran, kept so that the asset manager, which holds
    // only weak references, finds them on the next run.
    std::map<TString, std::shared_ptr<TScriptCode>> m_compiledFiles;
    // The allocator of an owned state; it outlives the state, which frees through it.
    std::unique_ptr<TLuaMemoryLimit> m_memoryLimit;
    bool m_ownsState = false;
};

// Switches the JIT compiler of state's Lua world off: "jit.off()" when the global jit
// exists, else through the library directly.
void SwitchOffJit(lua_State* state);

} // namespace Velt
