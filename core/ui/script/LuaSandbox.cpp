#include "core/ui/script/LuaSandbox.h"

#include <lua.hpp>

namespace Velt {

namespace {

const char* const kUnsafeModules[] = {"string.buffer", "jit.util", "jit.profile"};

// Sets the field of the value on the stack top to nil when that value is a table; pops it.
void ClearField(lua_State* state, const char* name)
{
    if (lua_istable(state, -1)) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    lua_pop(state, 1);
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
    lua_getfield(state, -1, "jit");
    ClearField(state, "attach");
    lua_pop(state, 1);
}

} // namespace Velt
