/*
 * Stores per-world facts in the Lua registry under light userdata keys, and reads and writes
 * globals raw. Recording comes first; the getters fall back to a default when no record exists.
 */
#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Registry keys: the addresses of these objects, as light userdata.
const char kMainStateKey = 0;
// Both keys hold 0; their distinct addresses tell them apart, and nothing writes through them.
const char kJitOffKey = 0;

void PushKey(lua_State* state, const char* key)
{
    lua_pushlightuserdata(state, const_cast<char*>(key));
}

} // namespace

void RecordMainState(lua_State* state, bool jitSwitchedOff)
{
    PushKey(state, &kMainStateKey);
    // Pushes the very thread passed in, so a coroutine given here would be recorded as the main
    // state.
    lua_pushthread(state);
    lua_rawset(state, LUA_REGISTRYINDEX);
    PushKey(state, &kJitOffKey);
    lua_pushboolean(state, jitSwitchedOff ? 1 : 0);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

lua_State* GetMainState(lua_State* state)
{
    PushKey(state, &kMainStateKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    lua_State* main = lua_tothread(state, -1);
    lua_pop(state, 1);
    return main != nullptr ? main : state;
}

bool IsJitSwitchedOffIn(lua_State* state)
{
    PushKey(state, &kJitOffKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    // An absent record is nil, which reads as false.
    bool off = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return off;
}

void PushRawGlobal(lua_State* state, const char* name)
{
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
}

void SetRawGlobal(lua_State* state, const char* name)
{
    lua_pushstring(state, name);
    // Moves the name below the value, the order lua_rawset expects.
    lua_insert(state, -2);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

} // namespace Velt
