#include "core/ui/script/LuaErrorHandlers.h"

#include "core/foundation/Log.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaCallBudget.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Called with LuaJIT's xpcall, pcall and type; answers the xpcall that scripts get.
const char kDeferredXpcallSource[] = R"lua(
local original, pcall, type = ...
local function Finish(handler, ok, ...)
    if ok then
        return true, ...
    end
    local handled, result = pcall(handler, (...))
    if handled then
        return false, result
    end
    return false, "error in error handling"
end
return function(f, handler, ...)
    if type(handler) ~= "function" then
        -- Its own argument errors; it calls no script code with such a handler.
        return original(f, handler, ...)
    end
    return Finish(handler, pcall(f, ...))
end
)lua";

// The registry key of the xpcall that scripts get, made once per Lua world: a thread that
// opens the base library again gets it back without running any Lua code (which a spent call
// budget would stop).
const char kXpcallKey = 0;

// Pushes the xpcall that scripts get, made from LuaJIT's, and keeps it in the registry;
// pushes nil when it cannot be made.
void MakeDeferredXpcall(lua_State* state)
{
    const int top = lua_gettop(state);
    PushRawGlobal(state, "xpcall");
    if (!lua_isfunction(state, -1)
        || luaL_loadbuffer(state, kDeferredXpcallSource, sizeof(kDeferredXpcallSource) - 1, "=xpcall") != 0) {
        lua_settop(state, top);
        lua_pushnil(state);
        return;
    }
    lua_insert(state, -2);
    PushRawGlobal(state, "pcall");
    PushRawGlobal(state, "type");
    if (lua_pcall(state, 3, 1, 0) != 0 || !lua_isfunction(state, -1)) {
        lua_settop(state, top);
        lua_pushnil(state);
        return;
    }
    lua_pushlightuserdata(state, const_cast<char*>(&kXpcallKey));
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

// Hands the error value on the stack top to _ALERT; logs it when _ALERT cannot. Leaves nil in
// its place.
void ReportError(lua_State* state)
{
    const int error = lua_gettop(state);
    PushRawGlobal(state, "_ALERT");
    bool reported = false;
    if (lua_isfunction(state, -1)) {
        lua_pushvalue(state, error);
        TLuaCallBudget::GrantGrace();
        reported = lua_pcall(state, 1, 0, 0) == 0;
    }
    if (!reported) {
        LogMessage(TString::Format("Lua error: %s", LuaValueAsText(state, error)));
    }
    lua_settop(state, error - 1);
    lua_pushnil(state);
}

} // namespace

void InstallDeferredErrorHandlers(lua_State* state)
{
    const int top = lua_gettop(state);
    lua_pushlightuserdata(state, const_cast<char*>(&kXpcallKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        MakeDeferredXpcall(state);
    }
    // Without one, scripts get no xpcall rather than LuaJIT's.
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        lua_pushnil(state);
    }
    SetRawGlobal(state, "xpcall");
    lua_settop(state, top);
}

int CallReportingErrors(lua_State* state, int nargs, int nresults)
{
    TLuaCallBudget budget(state);
    const int result = lua_pcall(state, nargs, nresults, 0);
    if (result != 0) {
        ReportError(state);
    }
    return result;
}

TString LuaValueAsText(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return TString(text, int(length));
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(state, index) ? "true" : "false";
    default:
        return lua_typename(state, lua_type(state, index));
    }
}

} // namespace Velt
