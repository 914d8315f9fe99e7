#include "core/ui/script/LuaSandbox.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

namespace Velt {

namespace {

const char* const kUnsafeModules[] = {"string.buffer", "jit.util", "jit.profile"};

// Sets the field of the value on the stack top to nil when that value is a table; pops it.
// Raw, as every access here: the tables are the scripts' too (package.preload,
// package.loaded), and a metamethod that a script set there must not run.
void ClearField(lua_State* state, const char* name)
{
    if (lua_istable(state, -1)) {
        lua_pushstring(state, name);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
}

// getmetatable as the base library's, except that a userdata shows no metatable.
int GetMetatableFunction(lua_State* state)
{
    luaL_checkany(state, 1);
    if (lua_type(state, 1) == LUA_TUSERDATA || !lua_getmetatable(state, 1)) {
        lua_pushnil(state);
        return 1;
    }
    luaL_getmetafield(state, 1, "__metatable");
    return 1;
}

} // namespace

void RemoveUnsafeLibraryParts(lua_State* state)
{
    // The libraries register into the registry's tables, which stay whatever a script did to
    // the globals package.preload, package.loaded and jit.
    for (const char* module : kUnsafeModules) {
        luaL_findtable(state, LUA_REGISTRYINDEX, "_PRELOAD", 0);
        ClearField(state, module);
    }
    luaL_findtable(state, LUA_REGISTRYINDEX, "_LOADED", 0);
    lua_pushstring(state, "jit");
    lua_rawget(state, -2);
    ClearField(state, "attach");
    lua_pop(state, 1);
    lua_pushcfunction(state, GetMetatableFunction);
    SetRawGlobal(state, "getmetatable");
}

} // namespace Velt
