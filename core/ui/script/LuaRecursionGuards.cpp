/*
 * Runs embedded Lua chunks that replace library functions with guarded closures, and supplies the
 * chunk for coroutines. There, resume is wrapped directly, while wrap is replaced by a function
 * that guards each function it makes. A wrap argument that is not a function goes straight to the
 * original, which raises its own error.
 */
#include "core/ui/script/LuaRecursionGuards.h"

#include "core/ui/script/TLuaNativeStack.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Called with the check and the globals table. A tail call leaves the original function
// in the guard's place, for error positions and names alike.
const char kGuardSource[] = R"lua(
local Check, globals = ...
local type, rawget, rawset = type, rawget, rawset
local function Guarded(f)
    return function(...)
        Check()
        return f(...)
    end
end
local function Guard(library, name)
    local f = type(library) == "table" and rawget(library, name)
    if type(f) == "function" then
        rawset(library, name, Guarded(f))
    end
end
local coroutine = rawget(globals, "coroutine")
Guard(coroutine, "resume")
local wrap = type(coroutine) == "table" and rawget(coroutine, "wrap")
if type(wrap) == "function" then
    rawset(coroutine, "wrap", function(f)
        if type(f) ~= "function" then
            return wrap(f)
        end
        return Guarded(wrap(f))
    end)
end
)lua";

int CheckNativeStack(lua_State* state)
{
    TLuaNativeStack::Check(state);
    return 0;
}

} // namespace

void RunGuardSource(lua_State* state, const char* source, std::size_t length, const char* chunkName,
    int (*check)(lua_State*))
{
    // The saved top lets the final settop drop whatever a failed load or call leaves, such as its
    // error message.
    int top = lua_gettop(state);
    if (luaL_loadbuffer(state, source, length, chunkName) == 0) {
        lua_pushcfunction(state, check);
        // The globals table goes in as an argument, so the chunk can reach the libraries with
        // rawget.
        lua_pushvalue(state, LUA_GLOBALSINDEX);
        lua_pcall(state, 2, 0, 0);
    }
    lua_settop(state, top);
}

void GuardNativeRecursion(lua_State* state)
{
    RunGuardSource(state, kGuardSource, sizeof(kGuardSource) - 1, "=guards", CheckNativeStack);
}

} // namespace Velt
