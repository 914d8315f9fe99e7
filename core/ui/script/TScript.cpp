/*
 * Creates or borrows a Lua state, fills it with libraries, guards and base functions, and runs
 * engine calls and coroutines on it. DoLuaString and RunScript load a chunk and hand it to
 * RunFunction, which calls it through CallProtected, or through RunPackedCall while the current
 * state is suspended. A single function result goes to StartThread, which moves it into a nested
 * script that Resume and Tick drive until it finishes or fails. The nested chain decides which
 * stack is current, so these three entry points anchor the state they began with before running
 * anything on it.
 */
#include "core/ui/script/TScript.h"

#include "core/foundation/Log.h"
#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/ui/script/LuaErrorHandlers.h"
#include "core/ui/script/LuaFileLoading.h"
#include "core/ui/script/LuaLongCallGuards.h"
#include "core/ui/script/LuaRecursionGuards.h"
#include "core/ui/script/LuaSandbox.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/LuaStringMatching.h"
#include "core/ui/script/TLuaCallBudget.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaMemoryLimit.h"
#include "core/ui/script/TLuaObjectWrapper.h"
#include "core/ui/script/TLuaStateAnchor.h"
#include "core/ui/script/TLuaThread.h"
#include "core/ui/script/TScriptCode.h"

#include <lua.hpp>

namespace Velt {

// Templates in the form package.path uses, separated by semicolons, with the module name put in
// place of the question mark: for a module ui the first two give ui.lua and scripts/ui.lua.
const char* const TScript::kDefaultPackagePath = "?.lua;scripts/?.lua;../?.lua;../../?.lua";

namespace {

// The registry key under which a main state names the script that created it.
const char kScriptKey = 0;

// The setting "nojit" as read for this run: -1 until a script asks for it.
int g_noJitSetting = -1;

// The indent starts at two spaces and grows by two per level. Indents up to 10 are printed, so
// five levels of tables appear and a sixth, at 12, becomes three dots; the limit also ends the
// recursion for a table that contains itself.
const char kDumpTableSource[] = R"lua(
local function DumpEntries(t, indent)
    if string.len(indent) > 10 then
        return indent .. "...\n"
    end
    local text = ""
    table.foreach(t, function(key, value)
        if type(value) == "table" then
            text = text .. indent .. tostring(key) .. " -> {\n" .. DumpEntries(value, indent .. "  ") .. indent .. "}\n"
        else
            text = text .. indent .. tostring(key) .. " -> " .. tostring(value) .. "\n"
        end
    end)
    return text
end
function DumpTable(t)
    DebugOut("Dump Table: \n" .. DumpEntries(t, "  "))
end
Dumptable = DumpTable
)lua";

// Each closure keeps its own arguments, nils included.
const char kGetClosureSource[] = R"lua(
function GetClosure(f, ...)
    local arguments = {n = select("#", ...), ...}
    return function()
        return f(unpack(arguments, 1, arguments.n))
    end
end
)lua";

// An opener and the name that OpenLibraries passes to it as its single argument.
struct Library {
    const char* name;
    lua_CFunction open;
};

const Library kLibraries[] = {
    {"", luaopen_base}, // with the coroutine library
    {LUA_LOADLIBNAME, luaopen_package},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_JITLIBNAME, luaopen_jit},
};

int AlertFunction(lua_State* state)
{
    LogMessage(TString::Format("Lua error: %s", LuaValueAsText(state, 1)));
    return 0;
}

int DebugOutFunction(lua_State* /*state*/)
{
    return 0;
}

// Returns the array elements as separate results: {10, 20, 30} pushes three values and returns 3.
// An argument that is not a table gives no results. The count comes from lua_objlen, so a hole
// below it comes out as nil.
int ToParamsFunction(lua_State* state)
{
    if (!lua_istable(state, 1)) {
        return 0;
    }
    int count = int(lua_objlen(state, 1));
    // A C function is assured of only a small number of free stack slots, and lua_rawgeti does not
    // check for room, so a long table would write past the stack without this.
    if (!lua_checkstack(state, count)) {
        return luaL_error(state, "toparams: too many elements");
    }
    for (int index = 1; index <= count; ++index) {
        lua_rawgeti(state, 1, index);
    }
    return count;
}

void SetFunction(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushcfunction(state, function);
    SetRawGlobal(state, name);
}

// Runs a piece of the base functions' Lua source; a compile error leaves it undefined.
void RunBaseSource(lua_State* state, const char* source, size_t length, const char* chunkName)
{
    int top = lua_gettop(state);
    if (luaL_loadbuffer(state, source, length, chunkName) == 0) {
        lua_pcall(state, 0, LUA_MULTRET, 0);
    }
    // Drops whatever the chunk returned, or the message of a failed load or run.
    lua_settop(state, top);
}

// Calls the global LuaErrorMessage with the message, protected; its errors are dropped.
void CallErrorMessageHook(lua_State* state, const TString& message)
{
    int top = lua_gettop(state);
    PushRawGlobal(state, "LuaErrorMessage");
    if (lua_isfunction(state, -1)) {
        lua_pushstring(state, message.c_str());
        // The hook is script code, so it gets a budget like other calls into Lua.
        TLuaCallBudget budget(state);
        lua_pcall(state, 1, 0, 0);
    }
    lua_settop(state, top);
}

// Calls the global _ALERT with the text, protected.
void Alert(lua_State* state, const TString& text)
{
    int top = lua_gettop(state);
    PushRawGlobal(state, "_ALERT");
    if (lua_isfunction(state, -1)) {
        lua_pushstring(state, text.c_str());
        TLuaCallBudget budget(state);
        lua_pcall(state, 1, 0, 0);
    }
    lua_settop(state, top);
}

// Wraps the full collection in a C function, the form that lua_cpcall takes.
int CollectAllGarbage(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

} // namespace

void SwitchOffJit(lua_State* state)
{
    int top = lua_gettop(state);
    PushRawGlobal(state, "jit");
    bool hasJitTable = lua_istable(state, -1);
    lua_settop(state, top);
    // Called without arguments, jit.off() acts on the whole compiler and not on one function. The
    // other branch has the same reach through the C API, with the engine mode and stack index 0.
    if (hasJitTable) {
        static const char kJitOff[] = "jit.off()";
        if (luaL_loadbuffer(state, kJitOff, sizeof(kJitOff) - 1, "Disabling LuaJIT because I don't trust it")
            == 0) {
            lua_pcall(state, 0, 0, 0);
        }
        // A failed load or call leaves its message on the stack; the caller's height is restored.
        lua_settop(state, top);
    } else {
        luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    }
}

TScript::TScript(lua_State* state) : TAnimTask(nullptr), m_state(state)
{
    // A new script has nothing to resume; StartThread sets an interval when a call returns a
    // function.
    Stop();
    TString packagePath = kDefaultPackagePath;
    if (m_state == nullptr) {
        CreateOwnState();
        // Without a state the object can still be called: RunFunction and DoLuaString answer
        // LUA_ERRRUN, RunScript answers false, and the Pop methods give zero, false or a null
        // string.
        if (m_state == nullptr) {
            return;
        }
    } else {
        // A thread keeps the path in force in the globals it shares. Read raw: no script
        // code runs from here.
        int top = lua_gettop(m_state);
        PushRawGlobal(m_state, "package");
        if (lua_istable(m_state, -1)) {
            lua_pushstring(m_state, "path");
            lua_rawget(m_state, -2);
            if (lua_isstring(m_state, -1)) {
                packagePath = lua_tostring(m_state, -1);
            }
        }
        lua_settop(m_state, top);
    }
    // luaopen_package writes package.path anew, so the path in force has to be read before this
    // call and set again after it.
    OpenLibraries();
    SetPackagePath(packagePath);
}

TScript::~TScript()
{
    // The nested script and the pending holders refer to values in this state, so they must be
    // gone before it closes.
    DeleteNestedScript();
    DeletePendingObjects();
    m_compiledFiles.clear();
    // False for a thread, which has detached its state by now, and for a state that was passed in.
    if (m_state != nullptr && m_ownsState) {
        m_memoryLimit->BeginClose();
        // Protected: a finalizer's error (a refused allocation among them) would otherwise
        // end the program. lua_close runs its finalizers protected by itself.
        lua_cpcall(m_state, CollectAllGarbage, nullptr);
        lua_close(m_state);
    }
}

void TScript::CreateOwnState()
{
    m_memoryLimit = std::make_unique<TLuaMemoryLimit>(TLuaMemoryLimit::GetLimitSetting());
    m_state = m_memoryLimit->NewState();
    if (m_state == nullptr) {
        TFatalProblem::ReportMemoryShortage("start a Lua state for the scripts");
        return;
    }
    m_ownsState = true;
    bool noJit = IsNoJitSet();
    RecordMainState(m_state, noJit);
    TLuaCallBudget::Install(m_state);
    // The script's pointer is stored twice: in the registry under the address of kScriptKey, and
    // in the global _SCRIPT, which a script can overwrite. FromState compares the two.
    lua_pushlightuserdata(m_state, const_cast<char*>(&kScriptKey));
    lua_pushlightuserdata(m_state, this);
    lua_rawset(m_state, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(m_state, this);
    SetRawGlobal(m_state, "_SCRIPT");
    if (noJit) {
        SwitchOffJit(m_state);
    }
}

void TScript::OpenLibraries()
{
    lua_State* state = m_state;
    bool noJit = IsJitSwitchedOffIn(state);
    // Opening them again (a new thread does, on the globals it shares) can run script code
    // through metatables that a script set on the globals or on package.loaded. Each step
    // that can has a call budget of its own, so that such code neither loops for ever nor
    // leaves the later steps without time; the engine's own accesses are raw or protected.
    // The memory limit stays out of force, as for all of the engine's own work.
    const auto unlimited = TLuaCallBudget::TMemory::kUnlimited;
    {
        TLuaCallBudget budget(state, unlimited);
        int top = lua_gettop(state);
        for (const Library& library : kLibraries) {
            if (noJit && library.open == luaopen_jit) {
                continue;
            }
            lua_pushcfunction(state, library.open);
            lua_pushstring(state, library.name);
            // Protected for each library separately: an opener that fails costs only its own
            // library, and lua_settop drops the message before the next one.
            lua_pcall(state, 1, 0, 0);
            lua_settop(state, top);
        }
    }
    // Has to follow the loop above, because opening a library writes its functions into the
    // library table again, including ones taken out by an earlier pass on the same globals.
    RemoveUnsafeLibraryParts(state);
    InstallDeferredErrorHandlers(state);
    if (noJit) {
        TLuaCallBudget budget(state, unlimited);
        SwitchOffJit(state);
    }
    InstallStringMatching(state);
    GuardNativeRecursion(state);
    GuardLongLibraryCalls(state);
    {
        TLuaCallBudget budget(state, unlimited);
        DefineBaseFunctions();
    }
    InstallEngineFileLoading(state);
}

void TScript::DefineBaseFunctions()
{
    SetFunction(m_state, "_ALERT", AlertFunction);
    SetFunction(m_state, "DebugOut", DebugOutFunction);
    SetFunction(m_state, "toparams", ToParamsFunction);
    RunBaseSource(m_state, kDumpTableSource, sizeof(kDumpTableSource) - 1, "DumpTable");
    RunBaseSource(m_state, kGetClosureSource, sizeof(kGetClosureSource) - 1, "GetClosure");
}

bool TScript::IsNoJitSet()
{
    // The cached value has three states: -1 not read yet, 0 disabled, 1 enabled.
    if (g_noJitSetting < 0) {
        g_noJitSetting = IsSettingEnabled(TSettingKeys::kNoJit) ? 1 : 0;
    }
    return g_noJitSetting != 0;
}

void TScript::ForgetNoJitSetting()
{
    g_noJitSetting = -1;
}

TScript* TScript::FromState(lua_State* state)
{
    if (state == nullptr) {
        return nullptr;
    }
    int top = lua_gettop(state);
    PushRawGlobal(state, "_SCRIPT");
    lua_pushlightuserdata(state, const_cast<char*>(&kScriptKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    // The pointer is cast only when both places agree, since a script may have assigned something
    // else to _SCRIPT. A coroutine shares globals and registry with its main state, so for a
    // thread's state the answer is the script that created the main state, not the TLuaThread.
    void* named = lua_islightuserdata(state, -2) ? lua_touserdata(state, -2) : nullptr;
    void* creator = lua_touserdata(state, -1);
    lua_settop(state, top);
    return named != nullptr && named == creator ? static_cast<TScript*>(named) : nullptr;
}

lua_State* TScript::GetLuaState() const
{
    const TScript* script = this;
    while (script->m_nested != nullptr) {
        script = script->m_nested;
    }
    return script->m_state;
}

bool TScript::IsYielded() const
{
    lua_State* state = GetLuaState();
    return state != nullptr && lua_status(state) == LUA_YIELD;
}

int TScript::CallProtected(lua_State* state, int nargs, int nresults)
{
    // A suspended (or failed) coroutine takes no calls: the call runs on the main state
    // and its results move back.
    lua_State* target = state;
    if (lua_status(state) != 0) {
        target = GetMainState(state);
        lua_xmove(state, target, nargs + 1);
    }
    // Index of the function, which is also where the first result lands. With 5 values below and
    // nargs 2 the top is 8 and the function is at 6; one result, or the nil of a failure, leaves
    // the top at 6, so 6 - 6 + 1 = 1 value moves back.
    const int function = lua_gettop(target) - nargs;
    const int result = CallReportingErrors(target, nargs, nresults);
    if (target != state) {
        lua_xmove(target, state, lua_gettop(target) - function + 1);
    }
    return result;
}

int TScript::RunPackedCall(lua_State* state, int nargs, int nresults)
{
    lua_State* main = GetMainState(state);
    const int base = lua_gettop(main);
    PushRawGlobal(main, "GetClosure");
    // The function and its arguments all become arguments of GetClosure, hence nargs + 1: a call
    // with two arguments moves three values.
    lua_xmove(state, main, nargs + 1);
    const int result = CallReportingErrors(main, nargs + 1, 1);
    if (result != 0) {
        // The failure's nil is dropped from the main stack and a nil is pushed on the caller's
        // stack instead, where RunFunction's callers expect it.
        lua_settop(main, base);
        lua_pushnil(state);
        return result;
    }
    // InjectFunction consumes the copy it is offered, so the closure is held by reference and can
    // be pushed a second time when the offer is refused.
    auto* closure = new TLuaFunction(main);
    closure->PushValue(state);
    if (InjectFunction()) {
        delete closure;
        // Not a Lua status code, so RunFunction can tell a call that was taken from one that ran.
        return -1;
    }
    closure->PushValue(state);
    delete closure;
    // The closure carries its arguments, so it is called with none. CallProtected moves it to the
    // main state if this one is still suspended.
    return CallProtected(state, 0, nresults);
}

int TScript::RunFunction(int nargs, int nresults)
{
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return LUA_ERRRUN;
    }
    // The call may end the nested thread that this state belongs to, yet the state's status and
    // stack are read again afterwards; the anchor keeps the coroutine alive until then.
    TLuaStateAnchor anchor(state);
    ReleasePendingObjects();
    int result;
    // Only a call that wants at most one result is packed. One that wants more goes to
    // CallProtected, which runs it on the main state and brings the results back.
    if (lua_status(state) == LUA_YIELD && nresults <= 1) {
        result = RunPackedCall(state, nargs, nresults);
        if (result == -1) {
            return 0;
        }
    } else {
        result = CallProtected(state, nargs, nresults);
    }
    if (result != 0) {
        if (nresults > 1) {
            LogMessage(TString::Format(
                "TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)", nresults,
                result));
        }
        return result;
    }
    // Only a request for exactly one result can start a thread, which is why DoLuaString asks for
    // one when its caller wants none.
    if (lua_status(state) != LUA_YIELD && nresults == 1 && lua_isfunction(state, -1)) {
        StartThread(state);
    }
    return 0;
}

void TScript::StartThread(lua_State* state)
{
    // With any other answer the task keeps the interval it has.
    if (GetTimeSinceDue() == -1) {
        SetInterval(0, kFromLastRun);
    }
    // A thread that is running (the call came from inside it) is never replaced under
    // itself: the function stays an ordinary result.
    if (m_nested != nullptr && state != m_state) {
        return;
    }
    // The old thread goes before the new one is made. For a script that is itself a thread the
    // work ends at the next check, and the function stays on the stack as a result.
    DeleteNestedScript();
    if (IsThread()) {
        return;
    }
    TLuaThread* thread = CreateThread(IsJitSwitchedOffIn(m_state) ? -1 : kThreadStackSize);
    // Set before the resume, so that Resume forwards to the thread and GetLuaState names its
    // coroutine while it runs. The function has to be on the coroutine's stack by then, where
    // IsResumable looks for it.
    m_nested = thread;
    lua_xmove(state, thread->GetLuaState(), 1);
    Resume(0);
}

bool TScript::IsResumable(lua_State* state, int nargs) const
{
    if (state == nullptr || state == GetMainState(state)) {
        return false;
    }
    if (lua_status(state) == LUA_YIELD) {
        return true;
    }
    // Not started yet: nothing runs in it and the function lies below the arguments.
    lua_Debug frame;
    // With nargs 2 the function is expected at index -3. A coroutine that has finished also has
    // status 0 and no active frame, so an empty stack or another kind of value in that place is
    // refused.
    return lua_status(state) == 0 && lua_getstack(state, 0, &frame) == 0 && lua_gettop(state) > nargs
        && lua_isfunction(state, -nargs - 1);
}

int TScript::Resume(int nargs)
{
    ReleasePendingObjects();
    // The request passes down the chain, and the script without a nested one calls lua_resume. On
    // the way back a nested script that is no longer suspended is deleted.
    if (m_nested != nullptr) {
        int result = m_nested->Resume(nargs);
        if (result != LUA_YIELD) {
            if (result != 0) {
                // The message is stored in the nested script, so it must be reported before the
                // deletion below.
                ReportThreadFailure(m_nested->m_failure);
            }
            DeleteNestedScript();
        }
        return result;
    }
    lua_State* state = m_state;
    if (!IsResumable(state, nargs)) {
        if (state != nullptr) {
            // The arguments are removed on refusal too, so the caller has nothing to clean up.
            lua_pop(state, nargs);
        }
        return LUA_ERRRUN;
    }
    int result;
    {
        TLuaCallBudget budget(state);
        result = lua_resume(state, nargs);
    }
    if (result != 0 && result != LUA_YIELD) {
        m_failure = LuaValueAsText(state, -1);
        lua_pop(state, 1);
    }
    return result;
}

bool TScript::Tick()
{
    if (Resume(0) != LUA_YIELD) {
        Stop();
        DeleteNestedScript();
    }
    // Asked separately from Resume's answer, because the code just run can change which state is
    // current. The task goes on only while that state is suspended.
    if (!IsYielded()) {
        Stop();
        DeleteNestedScript();
    }
    return true;
}

bool TScript::InjectFunction()
{
    // The offered copy is popped even though the call is refused; RunPackedCall then pushes
    // another one to run.
    if (lua_State* state = GetLuaState()) {
        lua_pop(state, 1);
    }
    return false;
}

void TScript::EndThread()
{
    Stop();
    DeleteNestedScript();
}

void TScript::ReportThreadFailure(const TString& /*message*/)
{}

bool TScript::IsThread() const
{
    return false;
}

int TScript::DoLuaString(const TString& text, int length, int nresults)
{
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return LUA_ERRRUN;
    }
    TLuaStateAnchor anchor(state);
    // A negative length or one beyond the text means the whole text: for 10 bytes, -1 and 25 both
    // give 10, while 4 gives 4.
    int byteLength = length < 0 || length > text.ByteLength() ? text.ByteLength() : length;
    const char* stage = "parsing";
    // The mode "t" admits source text only, so precompiled code in the string fails to load.
    int result = luaL_loadbufferx(state, text.c_str(), size_t(byteLength), text.c_str(), "t");
    if (result == 0) {
        stage = "running";
        int top = lua_gettop(state) - 1;
        // One result is requested even when the caller wants none, so that a returned function can
        // start a thread. The surplus is popped only if the stack is above the height below the
        // chunk; a function moved into a thread has already left it.
        result = RunFunction(0, nresults == 0 ? 1 : nresults);
        if (result == 0 && nresults == 0 && lua_gettop(state) > top) {
            lua_pop(state, 1);
        }
    }
    // A failed run leaves nil on the stack, so a string here is the message of a failed load. The
    // height is restored after the hook, which keeps that message on top for the caller.
    if (result != 0 && lua_type(state, -1) == LUA_TSTRING) {
        int failedTop = lua_gettop(state);
        TString message = TString::Format("Lua Error: %s\n\twhen %s", lua_tostring(state, -1), stage);
        LogMessage(TString::Format("DoLuaString %s %s", message, text));
        CallErrorMessageHook(state, message);
        lua_settop(state, failedTop);
    }
    return result;
}

bool TScript::RunScript(const TString& fileName)
{
    if (fileName.IsEmpty() || !FileExists(fileName)) {
        return false;
    }
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return false;
    }
    TLuaStateAnchor anchor(state);
    int top = lua_gettop(state);
    TString compileError;
    std::shared_ptr<TScriptCode> code = LoadScriptCode(fileName, &compileError);
    int loaded = LUA_ERRSYNTAX;
    if (code != nullptr) {
        m_compiledFiles[fileName] = code;
        // A leading @ is Lua's mark for a chunk name that is a file name.
        TString chunkName = TString("@") + fileName;
        loaded = luaL_loadbufferx(
            state, code->GetBytecode().data(), code->GetBytecode().size(), chunkName.c_str(), "b");
    }
    if (loaded != 0) {
        // A failure in LoadScriptCode fills compileError, while a failure in luaL_loadbufferx
        // leaves its message on the stack. The stack is read only when the first source is empty.
        if (compileError.IsEmpty() && lua_isstring(state, -1)) {
            compileError = lua_tostring(state, -1);
        }
        Alert(state, compileError);
        lua_settop(state, top);
        return false;
    }
    int result = RunFunction(0, 1);
    if (result != 0) {
        LogMessage(TString::Format("Failed to run script %s: %d", fileName, result));
        lua_settop(state, top);
        return false;
    }
    // The run may have started or ended a thread, so another state can be current now. The
    // original stack is trimmed only if its state is still the current one.
    if (GetLuaState() == state) {
        lua_settop(state, top);
    }
    return true;
}

void TScript::SetGlobalString(const TString& name, const TString& value)
{
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return;
    }
    // Pushed with its byte length, so a zero byte inside the value does not cut it short.
    lua_pushlstring(state, value.c_str(), size_t(value.ByteLength()));
    SetRawGlobal(state, name.c_str());
}

TString TScript::GetGlobalString(const TString& name)
{
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return TString();
    }
    PushRawGlobal(state, name.c_str());
    TString value;
    // Numbers pass this test as well. lua_tolstring turns the pushed copy into a string, and the
    // global itself stays a number.
    if (lua_isstring(state, -1)) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        value = TString(text, int(length));
    }
    lua_pop(state, 1);
    return value;
}

double TScript::PopNumber()
{
    lua_State* state = GetLuaState();
    // An empty stack is answered before the pop, which would otherwise move the top below its
    // base.
    if (state == nullptr || lua_gettop(state) == 0) {
        return 0.0;
    }
    double value = lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

TString TScript::PopString()
{
    lua_State* state = GetLuaState();
    if (state == nullptr || lua_gettop(state) == 0) {
        return TString();
    }
    TString value;
    if (lua_isstring(state, -1)) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        value = TString(text, int(length));
    }
    lua_pop(state, 1);
    return value;
}

bool TScript::PopBool()
{
    lua_State* state = GetLuaState();
    if (state == nullptr || lua_gettop(state) == 0) {
        return false;
    }
    int type = lua_type(state, -1);
    bool value = false;
    switch (type) {
    case LUA_TNIL:
        break;
    case LUA_TBOOLEAN:
        value = lua_toboolean(state, -1) != 0;
        break;
    case LUA_TNUMBER:
        value = lua_tonumber(state, -1) != 0.0;
        break;
    case LUA_TSTRING:
        LogMessage(TString::Format("PopBool used on lua string %s", lua_tostring(state, -1)));
        break;
    default:
        LogMessage(TString::Format(
            "PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)", type));
        // Leaves before the shared pop below, which the other cases reach.
        return false;
    }
    lua_pop(state, 1);
    return value;
}

void TScript::SetPackagePath(const TString& path)
{
    if (m_state == nullptr || path == m_packagePath) {
        return;
    }
    m_packagePath = path;
    // Set directly, not by running text, so that a quote in the path is only a character.
    int top = lua_gettop(m_state);
    PushRawGlobal(m_state, "package");
    if (lua_istable(m_state, -1)) {
        lua_pushstring(m_state, "path");
        lua_pushlstring(m_state, path.c_str(), size_t(path.ByteLength()));
        lua_rawset(m_state, -3);
    }
    lua_settop(m_state, top);
    // The nested script remembers its last path itself, so it has to be told as well. An unchanged
    // path has already returned above and is not passed on.
    if (m_nested != nullptr) {
        m_nested->SetPackagePath(path);
    }
}

// Takes ownership: the object must come from new and be added only once, since each entry is
// deleted.
void TScript::AddPendingObject(TLuaObjectWrapper* object)
{
    m_pendingObjects.push_back(object);
}

void TScript::ReleasePendingObjects()
{
    // The list belongs to the script found through the state, which need not be this object: when
    // a thread runs this, the holders queued by TLuaTable::DeferDelete are with the script that
    // _SCRIPT names.
    if (TScript* owner = FromState(GetLuaState())) {
        owner->DeletePendingObjects();
    }
}

void TScript::DeletePendingObjects()
{
    // The list is emptied before the first deletion, so an object added meanwhile goes to the
    // fresh list and waits for the next call, and the loop's iterators stay valid.
    std::vector<TLuaObjectWrapper*> objects;
    objects.swap(m_pendingObjects);
    for (TLuaObjectWrapper* object : objects) {
        delete object;
    }
}

void TScript::DeleteNestedScript()
{
    // Unlinked before it is deleted, so that GetLuaState and Resume do not reach a script that is
    // being destroyed.
    TScript* nested = m_nested;
    m_nested = nullptr;
    delete nested;
}

TLuaThread* TScript::CreateThread(int stackSize)
{
    return new TLuaThread(m_state, stackSize);
}

} // namespace Velt
